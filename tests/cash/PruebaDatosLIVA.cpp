#include "Capturas.h"
#include "DialogosGuion.h"
#include "EstadoInicio.h"
#include "Lib_FrmCons3.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "frmDatosLIVA.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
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
    EXPECT_EQ(d.lblDesc->text(), u"RESPONSABLE INSCRIPTO"_s);
}

// The amount and rate boxes open with "0.00", which reads as zero: Enter in an untouched rate
// leaves the whole total as net.
TEST_F(DatosLIVA, CajasDeImportesEmpiezanEnCero)
{
    const frmDatosLIVA nuevo;
    for (int i = liva::AlicIva; i <= liva::TOTAL2; ++i)
        EXPECT_EQ(nuevo.txtFields[static_cast<size_t>(i)]->text(), u"0.00"_s) << i;
    Enter(liva::AlicIva);
    EXPECT_EQ(Caja(liva::NetoGravado)->text(), u"121,00"_s);
    EXPECT_EQ(Caja(liva::ImporteIVA)->text(), u"0,00"_s);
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

namespace {

// The lookup list answered by choosing the row whose first column holds `texto` (none:
// cancelled).
std::function<int(QDialog &)> Elegir(const QString &texto, QString *sql = nullptr)
{
    return [=](QDialog &d) {
        auto &f = dynamic_cast<Lib_FrmCons3 &>(d);
        if (sql)
            *sql = f.Sql;
        if (texto.isEmpty()) {
            f.reject();
            return f.result();
        }
        const auto items = f.ListView1->findItems(texto, Qt::MatchExactly, 0);
        EXPECT_FALSE(items.isEmpty()) << texto.toStdString();
        if (!items.isEmpty())
            f.ListView1->setCurrentItem(items.first());
        f.CmdAceptar->click();
        return f.result();
    };
}

} // namespace

// F5 on the VAT condition takes the chosen code, checks it and moves on; a cancelled lookup
// empties the box and its check says so. F5 on the supplier fills name, condition and CUIT
// and leaves the condition's description as it was.
TEST_F(DatosLIVA, ConsultasDeCondicionYProveedor)
{
    Caja(liva::CONDIVA)->setFocus();
    guion->Dialogo(Elegir(u"MONOTRIBUTO"_s));
    QTest::keyClick(Caja(liva::CONDIVA), Qt::Key_F5);
    EXPECT_EQ(Caja(liva::CONDIVA)->text(), u"   5"_s);
    EXPECT_EQ(d.lblDesc->text(), u"MONOTRIBUTO"_s);
    EXPECT_EQ(QApplication::focusWidget(), Caja(liva::ivacuit));

    Caja(liva::ivacuit)->setText(u"20-12345678-6"_s);
    Caja(liva::CONDIVA)->setFocus();
    guion->Dialogo(Elegir({}));
    guion->MsgBox(vb::OK, u"Debe ingresar una condición de iva."_s);
    QTest::keyClick(Caja(liva::CONDIVA), Qt::Key_F5);
    EXPECT_TRUE(Caja(liva::CONDIVA)->text().isEmpty());
    EXPECT_FALSE(guion->Pendientes());

    Caja(liva::CONDIVA)->setText(u"1"_s);
    Enter(liva::CONDIVA);
    Caja(liva::CuentaDesc)->setFocus();
    EXPECT_EQ(d.lblDesc->text(), u"RESPONSABLE INSCRIPTO"_s);
    QString sql;
    guion->Dialogo(Elegir(u"KIOSCO DON PEDRO"_s, &sql));
    QTest::keyClick(Caja(liva::CuentaDesc), Qt::Key_F5);
    EXPECT_TRUE(sql.contains(u"FROM V_TA_PROVEVENTUALES"_s)) << sql.toStdString();
    EXPECT_EQ(Caja(liva::CuentaDesc)->text(), u"KIOSCO DON PEDRO"_s);
    EXPECT_EQ(Caja(liva::CONDIVA)->text(), u"5"_s);
    EXPECT_EQ(Caja(liva::ivacuit)->text(), u"20-23456789-2"_s);
    EXPECT_EQ(d.lblDesc->text(), u"RESPONSABLE INSCRIPTO"_s);
    EXPECT_EQ(QApplication::focusWidget(), Caja(liva::CuentaDesc));

    // A cancelled supplier lookup changes nothing.
    guion->Dialogo(Elegir({}));
    QTest::keyClick(Caja(liva::CuentaDesc), Qt::Key_F5);
    EXPECT_EQ(Caja(liva::CuentaDesc)->text(), u"KIOSCO DON PEDRO"_s);
}

// Enter on the voucher-type list presses no button: the suppliers window does not open.
TEST_F(DatosLIVA, EnterEnLaListaDeComprobantesNoAbreProveedores)
{
    d.cboTC->setFocus();
    QTest::keyClick(d.cboTC, Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Caja(liva::LIVA_TC)->text(), u"FCC"_s);
    EXPECT_TRUE(guion->Mostrados().empty());
}

// F5 on the VAT condition whose check cannot read the conditions: the error stays inside
// the key's handling, the chosen code stays in the box and the focus with it.
TEST_F(DatosLIVA, CondicionQueNoSePuedeComprobarTrasF5)
{
    Caja(liva::CONDIVA)->setFocus();
    guion->Dialogo([](QDialog &dialogo) {
        const int r = Elegir(u"MONOTRIBUTO"_s)(dialogo);
        Ejecutar(u"ALTER TABLE TA_CONDIVA RENAME TO TA_CONDIVA_FUERA"_s);
        return r;
    });
    EXPECT_NO_THROW(QTest::keyClick(Caja(liva::CONDIVA), Qt::Key_F5));
    EXPECT_EQ(Caja(liva::CONDIVA)->text(), u"5"_s);
    EXPECT_EQ(QApplication::focusWidget(), Caja(liva::CONDIVA));
    Ejecutar(u"ALTER TABLE TA_CONDIVA_FUERA RENAME TO TA_CONDIVA"_s);
}

// An amount or rate typed beyond the currency's range (sixteen digits) is refused for its box,
// as the operator leaves it, presses Enter or F2: the box keeps what was typed and the focus,
// the other boxes stay as they were, and nothing is accepted.
TEST_F(DatosLIVA, UnImporteFueraDeRangoSeRechazaEnSuCaja)
{
    const QString enorme(16, u'9');
    for (int i : {liva::CONDIVA, liva::ivacuit}) {
        Caja(i)->setFocus();
        QTest::keyClicks(Caja(i), i == liva::CONDIVA ? u"1"_s : u"20-12345678-6"_s);
    }
    const std::pair<int, QString> casos[] = {
        {liva::ImpuestoInt, u"El importe ingresado no es un número válido: "_s + enorme},
        {liva::AlicIVA2, u"Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"_s},
    };
    for (const auto &[i, mensaje] : casos) {
        const QString neto = Caja(liva::NetoGravado)->text();
        Caja(i)->setFocus();
        QTest::keyClicks(Caja(i), enorme);
        ASSERT_EQ(Caja(i)->text(), enorme) << i;
        guion->MsgBox(vb::OK, mensaje);
        QTest::keyClick(Caja(i), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Caja(i)) << i;
        guion->MsgBox(vb::OK, mensaje);
        QTest::keyClick(Caja(i), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Caja(i)) << i;
        guion->MsgBox(vb::OK, mensaje);
        QTest::keyClick(Caja(i), Qt::Key_F2);
        EXPECT_FALSE(guion->Pendientes()) << i;
        EXPECT_EQ(guion->Mostrados().back().titulo, u"Atención"_s) << i;
        EXPECT_EQ(Caja(i)->text(), enorme) << i;
        EXPECT_EQ(QApplication::focusWidget(), Caja(i)) << i;
        EXPECT_EQ(Caja(liva::NetoGravado)->text(), neto) << i;
        EXPECT_FALSE(d.aceptar) << i;
        EXPECT_TRUE(d.isVisible()) << i;
        // Corrected, the box passes and Enter moves on.
        Caja(i)->selectAll();
        QTest::keyClicks(Caja(i), u"0"_s);
        QTest::keyClick(Caja(i), Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), Caja(i)) << i;
    }
}
