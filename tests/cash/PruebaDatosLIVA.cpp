#include "Capturas.h"
#include "DialogosGuion.h"
#include "EstadoInicio.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "frmDatosLIVA.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DatosLIVA : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        Sesion::Actual().gCantidadDecimales = u"2"_s;
        CajasLibroIva c;
        c[liva::TOTAL] = u"121,00"_s;
        c[liva::CuentaDesc] = u"GASTOS DE REPARTO"_s;
        c[liva::FechaSubDiario] = u"15/03/2031"_s;
        c[liva::LIVA_TC] = u"FCC"_s;
        d.Poner(c);
        d.show();
        QApplication::setActiveWindow(&d);
    }
    QLineEdit *Caja(int i) { return d.txtFields[static_cast<size_t>(i)]; }
    void Enter(int i)
    {
        Caja(i)->setFocus();
        QTest::keyClick(Caja(i), Qt::Key_Return);
    }
    GuionDialogos guion;
    frmDatosLIVA d;
};

} // namespace

// Enter in a rate computes net and VAT; GRABAR checks every box, then the balance.
TEST_F(DatosLIVA, AlicuotaCalculaYGrabarExigeBalance)
{
    EXPECT_EQ(d.windowTitle(), u"Datos para el Libro de Iva"_s);
    Caja(liva::AlicIva)->setText(u"21"_s);
    Enter(liva::AlicIva);
    EXPECT_EQ(Caja(liva::NetoGravado)->text(), u"100,00"_s);
    EXPECT_EQ(Caja(liva::ImporteIVA)->text(), u"21,00"_s);
    EXPECT_EQ(Caja(liva::TOTAL2)->text(), u"121,00"_s);
    EXPECT_EQ(Caja(liva::TOTAL2)->palette().color(QPalette::Text), QColor(0, 0, 255));

    // GRABAR stops at the first failing box in index order: the VAT condition.
    guion->MsgBox(vb::OK, u"Debe ingresar una condición de iva."_s);
    d.Comando(u"GRABAR"_s);
    EXPECT_FALSE(d.aceptar);

    Caja(liva::CONDIVA)->setText(u"1"_s);
    Caja(liva::ivacuit)->setText(u"20-12345678-6"_s);
    Caja(liva::LIVA_SUC)->setText(u"12"_s);
    Caja(liva::LIVA_NRO)->setText(u"345"_s);
    Caja(liva::LIVA_LET)->setText(u"x"_s);
    Caja(liva::ImpuestoInt)->setText(u"5"_s);
    ASSERT_TRUE(CapturarPantalla(&d, nullptr, u"frmDatosLIVA.png"_s));
    guion->MsgBox(vb::OK, u"El Asiento no balancea."_s);
    d.Comando(u"GRABAR"_s);
    EXPECT_FALSE(d.aceptar);
    EXPECT_EQ(Caja(liva::TOTAL2)->palette().color(QPalette::Text), QColor(255, 0, 0));

    Enter(liva::ImpuestoInt);
    EXPECT_EQ(Caja(liva::NetoGravado)->text(), u"95,00"_s);
    d.Comando(u"GRABAR"_s);
    EXPECT_TRUE(d.aceptar);
    const CajasLibroIva leidas = d.Leer();
    EXPECT_EQ(leidas[liva::LIVA_SUC], u"0012"_s);
    EXPECT_EQ(leidas[liva::LIVA_NRO], u"00000345"_s);
    EXPECT_EQ(leidas[liva::LIVA_LET], u"x"_s);
    EXPECT_EQ(d.lblDesc->text().isEmpty(), false);
}

// The command bar takes the workstation's toolbar style when the dialog loads.
TEST_F(DatosLIVA, LaBarraTomaElEstiloDelPuesto)
{
    for (const double plano : {0.0, 1.0}) {
        Sesion::Actual().Modulo<EstadoInicio>().gFlatToolbars = plano;
        frmDatosLIVA otro;
        const auto botones = otro.Vantrel1->findChildren<QToolButton *>();
        ASSERT_FALSE(botones.isEmpty());
        for (const QToolButton *b : botones)
            EXPECT_EQ(b->autoRaise(), plano != 0) << b->text().toStdString();
    }
}

TEST_F(DatosLIVA, EscAvisaYTerminaSinAceptar)
{
    guion->MsgBox(vb::OK, u"No se pueden omitir los datos para el libro de iva."_s);
    QTest::keyClick(Caja(liva::FechaSubDiario), Qt::Key_Escape);
    EXPECT_FALSE(d.aceptar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(guion->Mostrados().back().titulo, u"Aviso al usuario"_s);
}
