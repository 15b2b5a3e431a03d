#include "AbrirBilletes.h"
#include "AperturaCaja.h"
#include "BarraEstado.h"
#include "Capturas.h"
#include "ConteoBilletes.h"
#include "DialogosGuion.h"
#include "FechaOperativaCaja.h"
#include "FrmBilletes.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "core/SesionCaja.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Guia = u"000100000002X"_s;

class Billetes : public SesionCaja
{
protected:
    void SetUp() override { SesionCaja::SetUp(); }
    GuionDialogos guion;
};

} // namespace

// "Billetes" opens the count of the trip on tab "Cantidad" with the cash account's
// denominations; F2 saves it under the guide and closes.
TEST_F(Billetes, ConteoDelViajeSeGrabaConF2)
{
    const int cierres = Cuenta(u"FROM V_MV_CIERRECAJA"_s);
    guion->Dialogo([&](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        b.show();
        QApplication::setActiveWindow(&b);
        EXPECT_EQ(b.windowTitle(), u"Conteo de Billetes"_s);
        EXPECT_TRUE(b.Command1->isHidden());
        EXPECT_EQ(b.SSTab1->currentIndex(), 1);
        EXPECT_EQ(b.ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(b.LblEfectivo->text(), u"CAJA PESOS"_s);
        EXPECT_EQ(b.TxtBilletes[0]->text(), u"1000"_s);
        EXPECT_EQ(b.TxtBilletes[10]->text(), u"0,5"_s);
        EXPECT_TRUE(b.TxtTotal->text().isEmpty()) << "nothing counted yet";
        EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), cierres + 1) << "opening creates the header";
        EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB WHERE CERRADA IS NULL"_s), 1)
            << "and registers the operating day";
        b.SSTab1->setCurrentIndex(0);
        EXPECT_TRUE(CapturarPantalla(&b, nullptr, u"FrmBilletes_Moneda.png"_s));
        b.SSTab1->setCurrentIndex(1); // the tab change loads the selected account
        b.TxtCantidad[0]->setFocus();
        QTest::keyClicks(b.TxtCantidad[0], u"3"_s);
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), b.TxtCantidad[1]);
        QTest::keyClicks(b.TxtCantidad[1], u"2"_s);
        b.TxtCantidad[10]->setText(u"3"_s);
        EXPECT_EQ(b.TxtTotal->text(), u"4001,50"_s);
        EXPECT_TRUE(CapturarPantalla(&b, nullptr, u"FrmBilletes.png"_s));
        QTest::keyClick(b.TxtCantidad[1], Qt::Key_F2);
        EXPECT_FALSE(b.isVisible());
        return d.result();
    });
    ContarBilletes(nullptr, Guia, QDate::currentDate().toString(u"dd/MM/yyyy"_s), true);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(
        Uno(u"SELECT SUM(VALOR) FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + Guia + u"'"_s),
        u"4001.5"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), cierres + 1);

    // Opening it again shows the stored count and the counted amount of the account.
    guion->Dialogo([](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        EXPECT_EQ(b.TxtCantidad[0]->text(), u"3"_s);
        EXPECT_EQ(b.TxtTotal->text(), u"4001,50"_s);
        EXPECT_EQ(b.ListView1->topLevelItem(0)->text(2), u"4001,5"_s);
        return int(QDialog::Rejected);
    });
    ContarBilletes(nullptr, Guia, QString(), true);
}

// An empty guide stops before the screen loads; a guide that is no trip is looked up once the
// screen has loaded (its load registers the operating day and its first account takes the day's
// closing header), and the screen is not shown.
TEST_F(Billetes, GuiaVaciaOInexistenteNoAbre)
{
    guion->MsgBox(vb::OK, u"Primero debe seleccionar una Guia de Carga!!"_s);
    ContarBilletes(nullptr, u"  "_s, QString(), true);
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB"_s), 0);
    guion->MsgBox(vb::OK, u"El numero de Guia ingresado no existe!!!"_s);
    ContarBilletes(nullptr, u"000100000099X"_s, QString(), true);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 0);
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB"_s), 1);
}

// Looking at the "Moneda" tab and coming back keeps the counts typed; a count that is no
// number is refused with a message and nothing counted is lost; what F2 stores is what the
// boxes showed, and the route closing report's banknotes of the trip are its sum.
TEST_F(Billetes, VolverDeMonedaConservaLoContadoYRechazaLetras)
{
    const QString hoy = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    guion->Dialogo([&](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        b.show();
        QApplication::setActiveWindow(&b);
        // The hidden operating date: the preset went in, the account load put the
        // operating day there; the status bar carries the session.
        EXPECT_TRUE(b.txtFields[0]->isHidden());
        EXPECT_TRUE(b.Label2->isHidden());
        EXPECT_EQ(b.FechaOperativa, hoy);
        EXPECT_EQ(b.txtFields[0]->text(), UltimaFecha().toString(u"dd/MM/yyyy"_s));
        EXPECT_EQ(b.sbStatusBar->Panel(u"USUARIO"_s)->text(), u"Uid: DEMO"_s);
        EXPECT_FALSE(b.sbStatusBar->Panel(u"CAJA"_s)->text().isEmpty());
        b.TxtCantidad[0]->setText(u"3"_s);
        b.TxtCantidad[1]->setText(u"2"_s);
        b.SSTab1->setCurrentIndex(0);
        b.SSTab1->setCurrentIndex(1);
        EXPECT_EQ(b.TxtCantidad[0]->text(), u"3"_s);
        EXPECT_EQ(b.TxtCantidad[1]->text(), u"2"_s);
        EXPECT_EQ(b.TxtTotal->text(), u"4000,00"_s);
        // Letters in a count: refused at Enter and at F2, the screen stays with its boxes.
        b.TxtCantidad[2]->setFocus();
        QTest::keyClicks(b.TxtCantidad[2], u"x5"_s);
        guion->MsgBox(vb::OK, u"La cantidad ingresada no es un número válido: x5"_s);
        QTest::keyClick(b.TxtCantidad[2], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), b.TxtCantidad[2]);
        guion->MsgBox(vb::OK, u"La cantidad ingresada no es un número válido: x5"_s);
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_F2);
        EXPECT_TRUE(b.isVisible());
        EXPECT_EQ(b.TxtCantidad[0]->text(), u"3"_s);
        EXPECT_EQ(b.TxtCantidad[2]->text(), u"x5"_s);
        b.TxtCantidad[2]->clear();
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_F2);
        EXPECT_FALSE(b.isVisible());
        return d.result();
    });
    ContarBilletes(nullptr, Guia, hoy, true);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + Guia
                  + u"' AND CANTIDAD IS NOT NULL"_s),
        2);
    EXPECT_EQ(
        Uno(u"SELECT SUM(VALOR) FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + Guia + u"'"_s),
        u"4000"_s);
}

// A count of more digits than an amount holds: typing it leaves the total empty, Enter and
// F2 refuse it with their message and the screen stays with its boxes; corrected, it saves.
TEST_F(Billetes, UnaCantidadFueraDeRangoSeRechazaSinSalirDelTeclado)
{
    const QString hoy = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    const QString enorme(20, u'9');
    guion->Dialogo([&](QDialog &d) {
        auto &b = dynamic_cast<FrmBilletes &>(d);
        b.show();
        QApplication::setActiveWindow(&b);
        b.TxtCantidad[0]->setFocus();
        QTest::keyClicks(b.TxtCantidad[0], enorme);
        EXPECT_EQ(b.TxtCantidad[0]->text(), enorme);
        EXPECT_TRUE(b.TxtTotal->text().isEmpty());
        guion->MsgBox(vb::OK, u"La cantidad ingresada no es un número válido: "_s + enorme);
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), b.TxtCantidad[0]);
        guion->MsgBox(vb::OK, u"La cantidad ingresada no es un número válido: "_s + enorme);
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_F2);
        EXPECT_TRUE(b.isVisible());
        // Fifteen digits read as a count, but by 1000 they exceed the amount range.
        b.TxtCantidad[0]->selectAll();
        QTest::keyClicks(b.TxtCantidad[0], QString(15, u'9'));
        EXPECT_TRUE(b.TxtTotal->text().isEmpty());
        guion->MsgBox(vb::OK, u"La cantidad ingresada no es un número válido"_s);
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_Return);
        b.TxtCantidad[0]->selectAll();
        QTest::keyClicks(b.TxtCantidad[0], u"2"_s);
        EXPECT_EQ(b.TxtTotal->text(), u"2000,00"_s);
        QTest::keyClick(b.TxtCantidad[0], Qt::Key_F2);
        EXPECT_FALSE(b.isVisible());
        return d.result();
    });
    ContarBilletes(nullptr, Guia, hoy, true);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(
        Uno(u"SELECT SUM(VALOR) FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + Guia + u"'"_s),
        u"2000"_s);
}

// Two cash accounts, counted without a guide: "Grabar y Volver" stores the account in the
// boxes and goes back to the list with the amounts just stored; the operating date given
// names the closing the screen reads.
TEST_F(Billetes, VariasCuentasConGrabarYVolver)
{
    Ejecutar(u"INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION) VALUES ('1110102', 100), "
             "('1110102', 50)"_s);
    const QString dia = UltimaFecha().toString(u"dd/MM/yyyy"_s);
    auto b = AbrirBilletes(dia);
    ASSERT_EQ(b->ListView1->topLevelItemCount(), 2);
    EXPECT_EQ(b->ListView1->topLevelItem(1)->text(1), u"CAJA COBRADORES"_s);
    EXPECT_EQ(b->LblEfectivo->text(), u"CAJA PESOS"_s);
    b->TxtCantidad[0]->setText(u"2"_s);
    b->Command1->click();
    EXPECT_EQ(b->SSTab1->currentIndex(), 0);
    EXPECT_EQ(b->ListView1->topLevelItem(0)->text(2), u"2000"_s);

    b->ListView1->setCurrentItem(b->ListView1->topLevelItem(1));
    b->CmdSiguiente->click();
    EXPECT_EQ(b->SSTab1->currentIndex(), 1);
    EXPECT_EQ(b->LblEfectivo->text(), u"CAJA COBRADORES"_s);
    EXPECT_EQ(b->TxtBilletes[0]->text(), u"100"_s);
    EXPECT_EQ(b->TxtBilletes[1]->text(), u"50"_s);
    EXPECT_TRUE(b->TxtBilletes[2]->text().isEmpty());
    b->TxtCantidad[1]->setText(u"3"_s);
    EXPECT_EQ(b->TxtTotal->text(), u"150,00"_s);
    b->Command1->click();
    EXPECT_EQ(b->ListView1->topLevelItem(0)->text(2), u"2000"_s);
    EXPECT_EQ(b->ListView1->topLevelItem(1)->text(2), u"150"_s);
    ASSERT_TRUE(CapturarPantalla(b.get(), nullptr, u"FrmBilletes_VariasCuentas.png"_s));
    EXPECT_TRUE(FilasSon(u"SELECT CUENTAMONEDA, DENOMINACION, CANTIDAD, VALOR FROM "
                         "V_MV_CIERRECAJA00 WHERE CANTIDAD IS NOT NULL ORDER BY CUENTAMONEDA"_s,
        {{"1110101", "1000", "2", "2000"}, {"1110102", "50", "3", "150"}}));
    b.reset();

    // Opened again for that day the amounts are there; for another day nothing is counted
    // (an account of several denominations shows 0).
    b = AbrirBilletes(dia);
    EXPECT_EQ(b->ListView1->topLevelItem(1)->text(2), u"150"_s);
    b.reset();
    b = AbrirBilletes(
        QDate::fromString(dia, u"dd/MM/yyyy"_s).addDays(-1).toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(b->ListView1->topLevelItem(0)->text(2), u"0"_s);
    EXPECT_EQ(b->ListView1->topLevelItem(1)->text(2), u"0"_s);
}

// Accept without a guide hands back the cash account's counted amount and stores no
// guide line.
TEST_F(Billetes, SinGuiaDeCargaDevuelveElImporte)
{
    FrmBilletes b;
    b.NoEsGuiaCarga = true;
    b.NroGuia = Guia;
    b.FechaOperativa = UltimaFecha().toString(u"dd/MM/yyyy"_s);
    b.Cargar();
    b.TxtCantidad[0]->setText(u"2"_s);
    b.TxtCantidad[10]->setText(u"3"_s);
    b.CmdAceptar_Click();
    EXPECT_DOUBLE_EQ(b.ImporteBilletes, 2001.5);
    EXPECT_EQ(b.result(), int(QDialog::Accepted));
    EXPECT_EQ(b.TxtCantidad[0]->text(), u"2"_s) << "the boxes keep the count";
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + Guia + u"'"_s), 0);
    EXPECT_EQ(
        Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE CUENTAMONEDA = '1110101' AND CANTIDAD = 2"_s), 1);
}

// A fixed dialog border at the form's design size (9045 x 5160 twips, 603 x 344 pixels), or
// larger where its controls need it: the operator cannot resize it and everything fits.
TEST_F(Billetes, BordeFijoDeDialogo)
{
    FrmBilletes b;
    b.FechaOperativa = UltimaFecha().toString(u"dd/MM/yyyy"_s);
    b.Cargar();
    EXPECT_EQ(b.minimumSize(), b.maximumSize());
    EXPECT_GE(b.minimumWidth(), 603);
    EXPECT_GE(b.minimumHeight(), 344);
    EXPECT_GE(b.minimumWidth(), b.minimumSizeHint().width());
    EXPECT_GE(b.minimumHeight(), b.minimumSizeHint().height());
    EXPECT_FALSE(b.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(b.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

// Opened without a guide the screen shows the closing's own count, in the list and in the
// boxes: the count a trip stored under the same closing is that trip's, not the desk's.
TEST_F(Billetes, SinGuiaMuestraSoloElConteoDelCierre)
{
    const QString dia = UltimaFecha().toString(u"dd/MM/yyyy"_s);
    const auto contar = [&](const QString &guia, bool sinGuia, const QString &mil) {
        FrmBilletes b;
        b.NroGuia = guia;
        b.NoEsGuiaCarga = sinGuia;
        b.FechaOperativa = dia;
        b.Cargar();
        b.TxtCantidad[0]->setText(mil);
        b.CmdAceptar_Click();
        EXPECT_EQ(b.result(), int(QDialog::Accepted));
    };
    contar(Guia, false, u"3"_s);
    contar(QString(), true, u"1"_s);
    ASSERT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE CUENTAMONEDA = '1110101' AND "
                     "DENOMINACION = 1000 AND CANTIDAD IS NOT NULL"_s),
        2)
        << "the trip's line and the closing's own";

    FrmBilletes b;
    b.FechaOperativa = dia;
    b.Cargar();
    ASSERT_EQ(b.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(b.ListView1->topLevelItem(0)->text(2), u"1000"_s);
    EXPECT_EQ(b.TxtCantidad[0]->text(), u"1"_s);
    EXPECT_EQ(b.TxtTotal->text(), u"1000,00"_s);
}

// The operating-date field (hidden in this program): a text that is no date is refused
// with its message; a day the desk may use passes; the search button takes it as the
// operating date.
TEST_F(Billetes, CampoDeFechaOperativa)
{
    FrmBilletes b;
    b.FechaOperativa = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    b.Cargar();
    auto *fecha = b.txtFields[0];
    EXPECT_EQ(fecha->maxLength(), 10);
    EXPECT_EQ(fecha->property("Tag").toString(), u"fecha"_s);
    fecha->setText(u"31/02/2031"_s);
    guion->MsgBox(vb::OK, u"La Fecha Ingresada no es válida!!!"_s);
    b.CampoValida(fecha);
    EXPECT_TRUE(b.CampoInvalido);
    EXPECT_EQ(guion->Mostrados().back().titulo, u"Aviso al operador..."_s);
    fecha->setText(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    b.CampoValida(fecha);
    EXPECT_FALSE(b.CampoInvalido);
    fecha->setText(u"01/03/2031"_s);
    b.CmdSearch_Click();
    EXPECT_EQ(b.FechaOperativa, u"01/03/2031"_s);
    EXPECT_FALSE(guion->Pendientes());
}

// A check of the typed date that fails on the database goes to the error box of the date
// check, which offers to try again or to go on: Reintentar runs the check again, Ignorar
// leaves the date accepted.
TEST_F(Billetes, FallaAlComprobarLaFechaOfreceReintentarOIgnorar)
{
    const auto b = AbrirBilletes(QDate::currentDate().toString(u"dd/MM/yyyy"_s));
    auto *fecha = b->txtFields[0];
    fecha->selectAll();
    QTest::keyClicks(fecha, u"20/03/2031"_s);
    ASSERT_EQ(fecha->text(), u"20/03/2031"_s);
    Ejecutar(u"ALTER TABLE V_MV_COMANDACAB RENAME TO DIAS_APARTE"_s);
    guion->MsgBox(vb::Retry, u"Ha ocurrido el Siguiente Error"_s);
    guion->MsgBox(vb::Ignore, u"Ha ocurrido el Siguiente Error"_s);
    QTest::keyClick(fecha, Qt::Key_Return);
    Ejecutar(u"ALTER TABLE DIAS_APARTE RENAME TO V_MV_COMANDACAB"_s);
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(guion->Mostrados().size(), 2u);
    for (const auto &m : guion->Mostrados()) {
        EXPECT_TRUE(m.titulo.endsWith(u"CAMPO_VALIDA"_s)) << m.titulo.toStdString();
        EXPECT_EQ(m.botones, vb::AbortRetryIgnore | vb::Critical);
    }
    EXPECT_FALSE(b->CampoInvalido) << "the date is taken";
}

// A count that cannot be stored is told and the screen stays open with what the operator
// typed, so nothing counted is lost; the trip's lines are not touched and the failure
// leaves its error row. Once the fault is gone F2 stores the same count and closes.
TEST_F(Billetes, GrabacionFallidaConservaElConteo)
{
    FrmBilletes b;
    b.NroGuia = Guia;
    b.FechaOperativa = UltimaFecha().toString(u"dd/MM/yyyy"_s);
    b.Cargar();
    b.show();
    b.TxtCantidad[0]->setText(u"3"_s);
    b.TxtCantidad[10]->setText(u"2"_s);
    Ejecutar(u"CREATE TRIGGER T_FALLA BEFORE INSERT ON V_MV_CIERRECAJA00 BEGIN SELECT "
             "RAISE(ABORT, 'rechazado por la prueba'); END"_s);
    guion->MsgBox(vb::OK, u" : rechazado por la prueba\r\n"_s);
    b.CmdAceptar_Click();
    EXPECT_FALSE(guion->Pendientes());
    // The server's number and description, as every failed save of a statement list shows it.
    EXPECT_TRUE(QRegularExpression(u"^\\d+ : rechazado por la prueba\r\n$"_s)
                    .match(guion->Mostrados().back().texto)
                    .hasMatch())
        << guion->Mostrados().back().texto.toStdString();
    EXPECT_EQ(guion->Mostrados().back().titulo, u"Aviso al Operador!"_s);
    EXPECT_TRUE(b.isVisible());
    EXPECT_NE(b.result(), int(QDialog::Accepted));
    EXPECT_EQ(b.TxtCantidad[0]->text(), u"3"_s);
    EXPECT_EQ(b.TxtCantidad[10]->text(), u"2"_s);
    EXPECT_EQ(b.TxtTotal->text(), u"3001,00"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 0);
    EXPECT_EQ(Cuenta(u"FROM AUX_ERR WHERE DESCRIPCION LIKE '%rechazado por la prueba%'"_s), 1);

    Ejecutar(u"DROP TRIGGER T_FALLA"_s);
    b.CmdAceptar_Click();
    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(
        Uno(u"SELECT SUM(VALOR) FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + Guia + u"'"_s),
        u"3001"_s);
}

// The window's check of the cash desk's settings gives the cash account its eleven default
// denominations in one transaction: a refused row leaves none of them, and the next check
// writes all eleven.
TEST_F(Billetes, DatosObligatoriosDenominacionesJuntas)
{
    Ejecutar(u"DELETE FROM TA_MONEDAS_BILLETE"_s);
    Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES "
             "('DATOS', 'TPV_CUENTADIF', '5110001', 0)"_s);
    Ejecutar(u"CREATE TRIGGER T_FALLA BEFORE INSERT ON TA_MONEDAS_BILLETE WHEN "
             "NEW.DENOMINACION = 0.05 BEGIN SELECT RAISE(ABORT, 'rechazado por la prueba'); END"_s);
    FrmBilletes b;
    b.DatosObligatorios();
    EXPECT_EQ(Cuenta(u"FROM TA_MONEDAS_BILLETE"_s), 0);
    Ejecutar(u"DROP TRIGGER T_FALLA"_s);
    b.DatosObligatorios();
    EXPECT_TRUE(FilasSon(u"SELECT CUENTA, COUNT(*), MIN(DENOMINACION), MAX(DENOMINACION) FROM "
                         "TA_MONEDAS_BILLETE GROUP BY CUENTA"_s,
        {{"1110101", "11", "0.05", "100"}}));
    EXPECT_FALSE(guion->Pendientes());
}
