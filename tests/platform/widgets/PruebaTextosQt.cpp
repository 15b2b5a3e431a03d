/*
 * Checks the texts that Qt controls show to the operator: captions stripped of their access-key
 * marks, and the standard buttons of a question box in Spanish. Both tests go through the same
 * stripping function, the second because a button's text may carry a mark of its own.
 */
#include "RevisionVentana.h"
#include "UnidadesVB.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

// A caption's access-key marks, where the control shows no access key.
TEST(TextosQt, UnCaptionSinSusMarcasDeAcceso)
{
    const struct
    {
        // A doubled mark stands for one literal ampersand and a single one is dropped, even at the
        // end. In "&&&Uno&" the first two give "&", the third and the last vanish, leaving "&Uno".
        const char *caption;
        const char *visible;
    } casos[] = {
        {"&Cargar Datos >>>", "Cargar Datos >>>"},
        {"SALDO DEL COMPROBANTE& , EL SISTEMA", "SALDO DEL COMPROBANTE , EL SISTEMA"},
        {"Cobranzas && Gastos", "Cobranzas & Gastos"},
        {"&&&Uno&", "&Uno"},
        {"sin marcas", "sin marcas"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(
            UnidadesVB::TextoVisible(QString::fromUtf8(c.caption)), QString::fromUtf8(c.visible))
            << c.caption;
}

// The standard buttons of a question speak Spanish: Qt's translation is loaded.
TEST(TextosQt, LosBotonesEstandarEstanEnCastellano)
{
    QMessageBox caja;
    caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const auto texto = [&](QMessageBox::StandardButton b) {
        return UnidadesVB::TextoVisible(caja.button(b)->text());
    };
    EXPECT_EQ(texto(QMessageBox::Yes), QStringLiteral("Sí"));
    EXPECT_EQ(texto(QMessageBox::No), QStringLiteral("No"));
    EXPECT_EQ(texto(QMessageBox::Cancel), QStringLiteral("Cancelar"));
    caja.setIcon(QMessageBox::Question);
    caja.setWindowTitle(QStringLiteral("Atencion"));
    caja.setText(QStringLiteral("Este proceso Finaliza el reparto, ya no será posible "
                                "modificarlo\r\nDesea finalizar el reparto?"));
    RevisarVentana(caja, QStringLiteral("mensaje_si_no"));
}
