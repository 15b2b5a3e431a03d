#include "AbrirBilletes.h"
#include "Capturas.h"
#include "DialogosGuion.h"
#include "FechaOperativaCaja.h"
#include "FrmBilletes.h"
#include "core/SesionCaja.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The banknote count window and the cash closing of its day: the header its load finds or
// creates, and the change fund it proposes and records.
class CierreBilletes : public SesionCaja
{
protected:
    static QString Texto(const QDate &dia) { return dia.toString(u"dd/MM/yyyy"_s); }
    // The register's closing number of a day; 0 when it has none.
    static int Cierre(const QDate &dia)
    {
        return Uno(u"SELECT IDCIERRE FROM V_MV_CIERRECAJA WHERE IDCAJA = '   1' AND "
                   "FECHAOPERATIVA = '"_s
            + dia.toString(u"yyyy-MM-dd"_s) + u" 00:00:00'"_s)
            .toInt();
    }
    static void Falla(const QString &tabla)
    {
        Ejecutar(u"CREATE TRIGGER T_FALLA BEFORE INSERT ON "_s + tabla
            + u" BEGIN SELECT RAISE(ABORT, 'rechazado por la prueba'); END"_s);
    }
    static std::vector<bool> Habilitadas(const FrmBilletes &b)
    {
        std::vector<bool> h;
        for (const QLineEdit *c : b.TxtCantidad)
            h.push_back(c->isEnabled());
        return h;
    }
    GuionDialogos guion;
};

} // namespace

// The load finds the closing header of the preset day or creates it (the next number, the
// user, unit and register of the session), and the operating day goes into the register
// of days; an account loaded later, the one in the boxes too, looks the header up by the
// operating day and creates that one when it is missing. A preset that is no date names no
// closing.
TEST_F(CierreBilletes, LaCargaCreaLaCabeceraDelDia)
{
    const QDate operativo = UltimaFecha();
    const QDate ayer = operativo.addDays(-1);
    Ejecutar(u"DELETE FROM V_MV_COMANDACAB"_s);
    Ejecutar(u"INSERT INTO V_MV_CIERRECAJA (IDCIERRE, FECHAOPERATIVA, IDCAJA) VALUES (7, "
             "'2020-01-01 00:00:00', '   2')"_s);
    Ejecutar(u"INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION) VALUES ('1110102', 100)"_s);

    auto b = AbrirBilletes(Texto(ayer));
    EXPECT_EQ(b->IdCierreActual, 8);
    EXPECT_TRUE(FilasSon(u"SELECT IDCIERRE, USUARIO, UNEGOCIO, IDCAJA, FECHAAPERTURA IS NOT NULL "
                         "FROM V_MV_CIERRECAJA WHERE IDCIERRE > 7"_s,
        {{"8", "DEMO", "   1", "   1", "1"}}));
    EXPECT_EQ(Cierre(ayer), 8);
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB WHERE FECHA = '"_s + operativo.toString(u"yyyy-MM-dd"_s)
                  + u" 00:00:00' AND CERRADA IS NULL"_s),
        1)
        << "the account load registers the operating day";
    EXPECT_EQ(b->txtFields[0]->text(), Texto(operativo));
    EXPECT_EQ(Cierre(operativo), 0) << "the first account load looks up the preset day";

    // The account in the boxes loaded again, now by the operating day of the date field:
    // its header is created, and the count typed stays in the boxes.
    ASSERT_EQ(b->ListView1->topLevelItemCount(), 2);
    b->TxtCantidad[0]->setText(u"3"_s);
    b->CmdSiguiente->click();
    EXPECT_EQ(b->FechaOperativa, Texto(operativo));
    EXPECT_EQ(Cierre(operativo), 9);
    EXPECT_EQ(b->IdCierreActual, 9);
    EXPECT_EQ(b->TxtCantidad[0]->text(), u"3"_s);
    b->ListView1->setCurrentItem(b->ListView1->topLevelItem(1));
    b->CmdSiguiente->click();
    EXPECT_EQ(b->IdCierreActual, 9);
    EXPECT_EQ(b->TxtBilletes[0]->text(), u"100"_s);
    EXPECT_TRUE(b->TxtCantidad[0]->text().isEmpty()) << "another account's boxes";
    b.reset();

    // Opened again: the same headers, no new one.
    b = AbrirBilletes(Texto(operativo));
    EXPECT_EQ(b->IdCierreActual, 9);
    b = AbrirBilletes(u""_s);
    EXPECT_EQ(b->IdCierreActual, 9) << "its account load takes the operating day's header";
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 3);
    EXPECT_FALSE(guion->Pendientes());
}

// The preset day's header could not be written at load: the account load finds none for
// that day and creates the operating day's (not the preset day's) and works with it.
TEST_F(CierreBilletes, LaCargaDeLaCuentaCreaLaCabeceraDelDiaOperativo)
{
    const QDate operativo = UltimaFecha();
    const QDate ayer = operativo.addDays(-1);
    Ejecutar(u"CREATE TRIGGER T_AYER BEFORE INSERT ON V_MV_CIERRECAJA WHEN "
             "date(NEW.FECHAOPERATIVA) = '"_s
        + ayer.toString(u"yyyy-MM-dd"_s)
        + u"' BEGIN SELECT RAISE(ABORT, 'rechazado por la prueba'); END"_s);
    guion->MsgBox(vb::OK, u"rechazado por la prueba"_s);
    auto b = AbrirBilletes(Texto(ayer));
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Cierre(ayer), 0);
    ASSERT_NE(Cierre(operativo), 0);
    EXPECT_EQ(b->IdCierreActual, Cierre(operativo));
}

// A preset that is no date: the load creates no header, and the account load that follows
// creates the operating day's, once.
TEST_F(CierreBilletes, SinFechaPresetLaCuentaCreaLaCabeceraDelDiaOperativo)
{
    for (const QString &preset : {u""_s, u"no es fecha"_s}) {
        SCOPED_TRACE(preset.toStdString());
        Ejecutar(u"DELETE FROM V_MV_CIERRECAJA"_s);
        auto b = AbrirBilletes(preset);
        EXPECT_EQ(Cierre(UltimaFecha()), 1);
        EXPECT_EQ(b->IdCierreActual, 1);
        EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);
    }
    EXPECT_FALSE(guion->Pendientes());
}

// A header that cannot be stored is told with the server's description, by the load and
// again by its account load, and the window opens all the same, with its accounts.
TEST_F(CierreBilletes, CabeceraQueNoSeGrabaSeAvisa)
{
    Falla(u"V_MV_CIERRECAJA"_s);
    guion->MsgBox(vb::OK, u"rechazado por la prueba"_s);
    guion->MsgBox(vb::OK, u"rechazado por la prueba"_s);
    auto b = AbrirBilletes(Texto(UltimaFecha()));
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(guion->Mostrados().back().titulo.isEmpty());
    EXPECT_EQ(guion->Mostrados().back().botones, vb::OKOnly);
    EXPECT_EQ(b->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(b->TxtBilletes[0]->text(), u"1000"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 0);
}

// The change fund through the window. No closing known: the cash account's denominations
// with the counts of the settings, every count box open; recording them opens the day's
// closing. Loaded again, the window shows that change fund with its count boxes locked,
// and recording again writes nothing.
TEST_F(CierreBilletes, CambioPropuestoGrabadoYCargadoDeNuevo)
{
    Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES "
             "('DATOS', 'CANTIDAD_0', '2', 0), ('DATOS', 'CANTIDAD_10', '4', 0)"_s);
    auto b = AbrirBilletes(QString());
    // No closing known: the operating day's header that the account load created is gone.
    Ejecutar(u"DELETE FROM V_MV_CIERRECAJA"_s);
    b->IdCierreActual = 0;
    b->TxtCantidad[3]->setEnabled(false);
    b->CargarCierreCaja();
    EXPECT_TRUE(b->EsCambio);
    EXPECT_EQ(b->IdCierreActual, 0);
    EXPECT_EQ(Habilitadas(*b), std::vector<bool>(24, true));
    EXPECT_EQ(b->TxtBilletes[0]->text(), u"1000"_s);
    EXPECT_EQ(b->TxtCantidad[0]->text(), u"2"_s);
    EXPECT_EQ(b->TxtCantidad[10]->text(), u"4"_s);
    EXPECT_EQ(b->TxtCantidad[1]->text(), u" "_s) << "a count without its setting";
    EXPECT_EQ(b->TxtTotal->text(), u"2002,00"_s);
    ASSERT_TRUE(CapturarPantalla(b.get(), nullptr, u"FrmBilletes_CambioAbierto.png"_s));

    b->GrabaCambio();
    const int id = Cierre(UltimaFecha());
    ASSERT_GT(id, 0);
    EXPECT_EQ(b->IdCierreActual, id);
    EXPECT_TRUE(FilasSon(u"SELECT CUENTAMONEDA, DENOMINACION, CAMBIOINICIAL, CANTIDAD, VALOR, "
                         "CAMBIOFINAL, COTIZACION, NROGUIACARGA FROM V_MV_CIERRECAJA00 WHERE "
                         "CAMBIOINICIAL > 0 ORDER BY DENOMINACION DESC"_s,
        {{"1110101", "1000", "2", "0", "0", "0", "1", "<null>"},
            {"1110101", "0,5", "4", "0", "0", "0", "1", "<null>"}}));
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE IDCIERRE = "_s + QString::number(id)), 12);
    b.reset();

    b = AbrirBilletes(Texto(UltimaFecha()));
    EXPECT_EQ(b->IdCierreActual, id);
    EXPECT_TRUE(b->TxtCantidad[0]->isEnabled()) << "the account load leaves the boxes open";
    b->CargarCierreCaja();
    EXPECT_FALSE(b->EsCambio);
    EXPECT_EQ(b->TxtCantidad[0]->text(), u"2"_s);
    EXPECT_EQ(b->TxtCantidad[10]->text(), u"4"_s);
    EXPECT_EQ(b->TxtCantidad[11]->text(), u""_s);
    EXPECT_EQ(b->TxtTotal->text(), u"2002,00"_s);
    auto bloqueadas = std::vector<bool>(24, true);
    std::fill_n(bloqueadas.begin(), 12, false);
    EXPECT_EQ(Habilitadas(*b), bloqueadas) << "one locked count box per line of the closing";
    EXPECT_EQ(b->ObtieneCambio(Moneda::DesdeEntero(1000), u"1110101"_s), u"2"_s);
    EXPECT_EQ(b->ObtieneCambio(Moneda::DesdeEntero(1000), u"1110102"_s), u"0"_s);
    EXPECT_EQ(b->ObtieneInicial(Moneda::DesdeEntero(1000)), u"0"_s)
        << "the count carries no initial change over";
    ASSERT_TRUE(CapturarPantalla(b.get(), nullptr, u"FrmBilletes_CambioGrabado.png"_s));

    b->TxtCantidad[0]->setText(u"9"_s);
    b->GrabaCambio();
    EXPECT_EQ(b->IdCierreActual, id);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 12);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);
    EXPECT_FALSE(guion->Pendientes());
}

// A trip's count the window stored is the final change of the day: loaded again, the
// day's lines carry no initial change, so the proposal is the counted final change,
// locked; the lines the trip's guide stores under the same closing are that trip's, not
// change, and take no box. With the day's closing and no change anywhere the count boxes
// are locked and read from the closing, "0" where a denomination has no line.
TEST_F(CierreBilletes, ElConteoGrabadoEsElCambioFinal)
{
    const QString dia = Texto(UltimaFecha());
    auto b = AbrirBilletes(dia);
    b->CargarCierreCaja();
    EXPECT_TRUE(b->EsCambio);
    EXPECT_EQ(Habilitadas(*b), std::vector<bool>(24, false));
    EXPECT_EQ(b->TxtCantidad[0]->text(), u"0"_s);
    EXPECT_EQ(b->TxtCantidad[23]->text(), u"0"_s);
    EXPECT_EQ(b->TxtTotal->text(), u"0,00"_s);
    b.reset();

    b = AbrirBilletes(dia);
    b->NroGuia = u"000100000002X"_s;
    b->TxtCantidad[0]->setText(u"3"_s);
    b->TxtCantidad[11]->setText(u"4"_s);
    b->CmdAceptar_Click();
    ASSERT_EQ(b->result(), int(QDialog::Accepted));
    ASSERT_EQ(
        Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '000100000002X' AND IDCIERRE = "_s
            + QString::number(Cierre(UltimaFecha()))),
        24);
    b = AbrirBilletes(dia);
    b->CargarCierreCaja();
    EXPECT_FALSE(b->EsCambio);
    EXPECT_EQ(b->TxtCantidad[0]->text(), u"3"_s);
    EXPECT_EQ(b->TxtBilletes[1]->text(), u"500"_s);
    EXPECT_EQ(b->TxtCantidad[1]->text(), u""_s);
    EXPECT_EQ(b->TxtBilletes[11]->text(), u"0,25"_s);
    EXPECT_EQ(b->TxtCantidad[11]->text(), u"4"_s);
    EXPECT_FALSE(b->TxtCantidad[0]->isEnabled());
    EXPECT_EQ(b->TxtTotal->text(), u"3001,00"_s);
}

// Recording the change fund fails: the header's failure is told with the server's text
// alone, the lines' failure with the critical "QV - Aviso al Usuario"; either way nothing
// of the closing remains, so the next try, once the fault is gone, records it.
TEST_F(CierreBilletes, CambioQueNoSeGrabaSeAvisaYSeReintenta)
{
    const struct
    {
        const char *tabla;
        const char *titulo;
        int botones;
    } casos[] = {
        {"V_MV_CIERRECAJA", "", vb::OKOnly},
        {"V_MV_CIERRECAJA00", "QV - Aviso al Usuario", vb::Critical | vb::OKOnly},
    };
    auto b = AbrirBilletes(QString());
    // The day's header its account load created is gone: the change fund creates it.
    Ejecutar(u"DELETE FROM V_MV_CIERRECAJA"_s);
    b->CargarCierreCaja();
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tabla);
        Falla(QString::fromUtf8(k.tabla));
        guion->MsgBox(vb::OK, u"rechazado por la prueba"_s);
        b->GrabaCambio();
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(guion->Mostrados().back().titulo, QString::fromUtf8(k.titulo));
        EXPECT_EQ(guion->Mostrados().back().botones, k.botones);
        EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 0);
        EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 0);
        Ejecutar(u"DROP TRIGGER T_FALLA"_s);
    }
    b->GrabaCambio();
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 12);
}

// A change count that is not a number is no count: the save stops at it with the error box
// (the operator may leave or go on) and stores nothing, not a line without its count; once
// the count is mended the change fund is recorded.
TEST_F(CierreBilletes, CambioConUnaCantidadQueNoEsNumeroNoSeGraba)
{
    auto b = AbrirBilletes(QString());
    Ejecutar(u"DELETE FROM V_MV_CIERRECAJA"_s);
    b->CargarCierreCaja();
    auto *caja = b->TxtCantidad[1];
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, u"dos"_s);
    ASSERT_EQ(caja->text(), u"dos"_s);
    for (const int respuesta : {vb::Abort, vb::Ignore}) {
        guion->MsgBox(respuesta, u"Ha ocurrido el Siguiente Error (13)"_s);
        b->GrabaCambio();
        EXPECT_FALSE(guion->Pendientes()) << respuesta;
        EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 0) << respuesta;
        EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 0) << respuesta;
    }
    caja->selectAll();
    QTest::keyClicks(caja, u"3"_s);
    b->GrabaCambio();
    EXPECT_EQ(
        Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE DENOMINACION = 500 AND CAMBIOINICIAL = 3"_s), 1);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 12);
}
