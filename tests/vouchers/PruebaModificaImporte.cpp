#include "DialogosGuion.h"
#include "FrmModificaImporte.h"
#include "RevisionVentana.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// A dialog after its load, shown (its default button needs it), with the proposal given.
std::unique_ptr<FrmModificaImporte> Abrir(
    const char *propuesta, const QString &concepto = QStringLiteral("Cob. FC 000100000101A"))
{
    auto d = std::make_unique<FrmModificaImporte>();
    d->pTipo = QStringLiteral("Ingrese el valor cobrado");
    d->pImporte = Moneda::Leer(QString::fromUtf8(propuesta)).value();
    d->Form_Load();
    d->TxtObservaciones->setText(concepto);
    d->show();
    return d;
}
} // namespace

TEST(FrmModificaImporte, PropuestaYExpresiones)
{
    auto d = Abrir("1234,5");
    EXPECT_EQ(d->Label3->text(), QStringLiteral("Ingrese el valor cobrado"));
    EXPECT_EQ(d->txtImporte->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(d->txtImporte->selectedText(), d->txtImporte->text());
    EXPECT_FALSE(d->pAcepto);

    // Leaving the box computes it and the dialog stays open.
    d->txtImporte->setText(QStringLiteral("10*3"));
    ASSERT_TRUE(d->EvaluarImporte());
    EXPECT_EQ(d->txtImporte->text(), QStringLiteral("30"));
    EXPECT_TRUE(d->isVisible());

    // Enter computes and accepts.
    d->txtImporte->setText(QStringLiteral("7+3*5"));
    QTest::keyClick(d->txtImporte, Qt::Key_Return);
    EXPECT_TRUE(d->pAcepto);
    EXPECT_EQ(d->pImporte, Moneda::DesdeEntero(22));
    EXPECT_EQ(d->TxtObservaciones->text(), QStringLiteral("Cob. FC 000100000101A"));
}

TEST(FrmModificaImporte, LasTeclasPasanPorElFiltroDeImportes)
{
    auto d = Abrir("0");
    d->txtImporte->clear();
    // Letters are dropped and "." becomes the decimal comma.
    QTest::keyClicks(d->txtImporte, QStringLiteral("12a.5x*2"));
    EXPECT_EQ(d->txtImporte->text(), QStringLiteral("12,5*2"));
    QTest::keyClick(d->txtImporte, Qt::Key_Return);
    EXPECT_TRUE(d->pAcepto);
    EXPECT_EQ(d->pImporte, Moneda::DesdeEntero(25));
}

TEST(FrmModificaImporte, CancelarVaciarYErrores)
{
    {
        auto d = Abrir("650");
        d->txtImporte->setText(QStringLiteral("999"));
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->pAcepto);
        EXPECT_EQ(d->pImporte, Moneda::DesdeEntero(650));
    }
    {
        auto d = Abrir("650");
        d->txtImporte->clear();
        d->TxtObservaciones->clear();
        QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
        EXPECT_TRUE(d->pAcepto);
        EXPECT_EQ(d->pImporte, Moneda());
        EXPECT_TRUE(d->TxtObservaciones->text().isEmpty());
    }
    {
        // An expression that cannot be computed is told and leaves the dialog usable.
        GuionDialogos guion;
        auto d = Abrir("650");
        d->txtImporte->setText(QStringLiteral("99999999999999999999*99999999999"));
        guion->MsgBox(vb::OK, QStringLiteral("No se puede calcular el importe ingresado"));
        QTest::mouseClick(d->CmdAceptar, Qt::LeftButton);
        EXPECT_FALSE(d->pAcepto);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->pImporte, Moneda::DesdeEntero(650));
    }
}

// As the operator sees it: both buttons whole, the heading and the boxes readable.
TEST(FrmModificaImporte, VistaDelDialogo)
{
    // The concept as the voucher list proposes it: longer than the box.
    const QString concepto
        = QStringLiteral("DISTRIBUIDORA LOS ALAMOS SRL ( Cob. FC   000100000101A");
    auto d = Abrir("1234,5", concepto);
    RevisarVentana(*d, QStringLiteral("modifica_importe"));
    // The box shows the concept from its start: the customer can be read.
    ASSERT_GT(d->TxtObservaciones->fontMetrics().horizontalAdvance(concepto),
        d->TxtObservaciones->width());
    EXPECT_EQ(d->TxtObservaciones->cursorPosition(), 0);
    EXPECT_LT(d->TxtObservaciones->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 10);
    EXPECT_EQ(d->TxtObservaciones->text(), concepto);
    for (QLabel *rotulo : {d->Label3, d->lblImporte, d->Label1})
        EXPECT_GE(rotulo->width(), rotulo->minimumSizeHint().width())
            << rotulo->objectName().toStdString();
}
