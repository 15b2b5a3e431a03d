// The route closing report's collections on receipts the program's own recording wrote on
// the demo trip, beside the rows other desks of the suite leave (a second application, an
// advance on account).

#include "../../collections/AccesoVentana.h"
#include "../../collections/BaseGrabacion.h"
#include "../../collections/CobroEnViaje.h"
#include "FrmControlReparto.h"
#include "FrmModificaImporte.h"
#include "InformeCierreReparto.h"
#include "ListaVista.h"
#include "PantallasSuite.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using CobroEnViaje::FilaFc103;
using CobroEnViaje::Panaderia;
using CobroEnViaje::Viaje;

class CierreGrabado : public BaseGrabacion
{
protected:
    void SetUp() override
    {
        BaseGrabacion::SetUp();
        Sesion::Actual().gClaveEstacion = u"CAJA1|OPERADOR"_s;
        hoy = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    }

    // The collections window with the demo trip loaded as the operator loads it, the cash
    // account chosen, and the route closing report as its F4 opens it.
    std::unique_ptr<FrmCobranzasReparto> AbrirConViaje()
    {
        Sesion::Actual().Modulo<PantallasSuite>().controlReparto = MostrarControlReparto;
        auto v = std::make_unique<FrmCobranzasReparto>();
        v->Form_Load();
        Cargar(*v, Viaje);
        bool cuenta = false;
        for (int i = 0; i < Vista(v).CmbMediosDePago->count() && !cuenta; ++i) {
            Vista(v).CmbMediosDePago->setCurrentIndex(i);
            cuenta = v->CuentaMedioDePago() == u"1110101"_s;
        }
        EXPECT_TRUE(cuenta);
        return v;
    }
    void TearDown() override
    {
        Sesion::Actual().Modulo<PantallasSuite>() = PantallasSuite{};
        BaseGrabacion::TearDown();
    }
    static void Escribir(FrmCobranzasReparto &v, const QString &guia)
    {
        QLineEdit *caja = Vista(v).txtFields[0];
        caja->setFocus();
        caja->selectAll();
        QTest::keyClicks(caja, guia);
    }
    static void Cargar(FrmCobranzasReparto &v, const QString &guia)
    {
        Escribir(v, guia);
        QTest::mouseClick(Vista(v).CmdBuscar, Qt::LeftButton);
    }
    // "Ver detallado" of the report F4 opens; its grid's last row, TOTAL CTA CTE.
    static FrmControlReparto *Informe(FrmCobranzasReparto &v)
    {
        QTest::keyClick(Vista(v).ListView1, Qt::Key_F4);
        return v.findChild<FrmControlReparto *>();
    }
    static QString TotalCtaCte(FrmControlReparto &informe)
    {
        QTest::keyClick(&informe, Qt::Key_Return);
        const QTableWidget *g = informe.Grid;
        EXPECT_EQ(g->item(g->rowCount() - 1, 0)->text(), u"TOTAL CTA CTE"_s);
        return g->item(g->rowCount() - 1, 1)->text();
    }
    QString Uno(const QString &sql) { return UnoEn(Sesion::Actual().gBD(), sql); }

    static TotalesCierre Totales()
    {
        EntradaCierre entrada;
        entrada.nroReparto = Viaje;
        InformeCierreReparto informe(entrada);
        informe.Armar();
        return informe.Totales();
    }

    QString hoy;
};

} // namespace

// The first application decides: the recorded receipt of FC 103 is a route collection until
// a row to a voucher of another trip comes before it (by the origin's key), whatever rows
// follow.
TEST_F(CierreGrabado, LaPrimeraAplicacionDecideRutaOCuentaCorriente)
{
    const ReciboGrabado pleno = CobroEnViaje::Grabar(guion, FilaFc103("650", "650"), hoy);
    ASSERT_EQ(pleno.tipo + u' ' + pleno.numero, u"CBCT 000100000002X"_s);
    const TotalesCierre antes = Totales();

    struct Caso
    {
        const char *numeroOrigen; // of a voucher that is on no trip
        Moneda ruta;
        Moneda ctaCte;
    };
    const Moneda demo = antes.cobranzasReparto - Moneda::DesdeEntero(650);
    for (const Caso &c : {Caso{"00000900", antes.cobranzasReparto, antes.cobranzasCtaCte},
             Caso{"00000050", demo, antes.cobranzasCtaCte + Moneda::DesdeEntero(650)}}) {
        SCOPED_TRACE(c.numeroOrigen);
        Ejecutar(u"DELETE FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO = '00000002' AND "
                 "NUMERO_ORIGEN <> '00000103'"_s);
        Ejecutar(u"INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
                 "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
                 "IDCOMPROBANTE_ORIGEN) VALUES ('%1', 'CBCT', '0001', '00000002', 'X', 'FC', "
                 "'0001', '%2', 'A', 0, '000100000002X', '0001%2A')"_s.arg(
                     Panaderia, QString::fromLatin1(c.numeroOrigen)));
        const TotalesCierre t = Totales();
        EXPECT_EQ(t.cobranzasReparto, c.ruta);
        EXPECT_EQ(t.cobranzasCtaCte, c.ctaCte);
        EXPECT_EQ(t.diferencia, antes.diferencia);
    }
}

// An advance of 200 on account, paid by transfer: the transfer counts among the non-cash
// means, so DIFERENCIA does not ask the driver for 200 in cash that never reached him.
TEST_F(CierreGrabado, UnAnticipoPorTransferenciaNoSePideEnEfectivo)
{
    CobroEnViaje::Grabar(guion, FilaFc103("650", "650"), hoy);
    const TotalesCierre antes = Totales();
    const QString linea = u"INSERT INTO MV_ASIENTOS (FECHA, CUENTA, SECUENCIA, [Debe-Haber], "
                          "IMPORTE, TC, SUCURSAL, NUMERO, LETRA) VALUES (date('now'), '%1', %2, "
                          "'%3', 200, 'CBCT', '0001', '00000090', 'X')"_s;
    Ejecutar(linea.arg(Panaderia, u"1"_s, u"H"_s));
    Ejecutar(linea.arg(u"1120103"_s, u"2"_s, u"D"_s));
    Ejecutar(u"INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
             "IDCOMPROBANTE_ORIGEN) VALUES ('%1', 'VJ', '%2', '%3', '%4', 'CBCT', '0001', "
             "'00000090', 'X', 0, '%5', '000100000090X')"_s.arg(
                 Panaderia, Viaje.left(4), Viaje.mid(4, 8), Viaje.right(1), Viaje));

    const TotalesCierre t = Totales();
    EXPECT_EQ(t.cobranzasReparto, antes.cobranzasReparto);
    EXPECT_EQ(t.cobranzasCtaCte, antes.cobranzasCtaCte + Moneda::DesdeEntero(200));
    EXPECT_EQ(t.noEfectivo, antes.noEfectivo + Moneda::DesdeEntero(200));
    EXPECT_EQ(t.diferencia, antes.diferencia);
}

// F4 on the trip the collections window loaded, then the window's own F2 records the whole
// trip, then "Ver detallado": the new receipts count under the collections and no voucher is
// left owed under CTA CTE, so the receipts and the invoices agree.
TEST_F(CierreGrabado, VerDetalladoLeeLaListaAlPulsarlo)
{
    Sesion::Actual().Modulo<PantallasSuite>().controlReparto = MostrarControlReparto;
    FrmCobranzasReparto v;
    v.Form_Load();
    QLineEdit *guia = Vista(v).txtFields[0];
    guia->clear();
    QTest::keyClicks(guia, Viaje);
    QTest::keyClick(guia, Qt::Key_Return);
    ASSERT_EQ(Vista(v).ListView1->CantidadFilas(), 5);

    QTest::keyClick(Vista(v).ListView1, Qt::Key_F4);
    auto *informe = v.findChild<FrmControlReparto *>();
    ASSERT_NE(informe, nullptr);
    const TotalesCierre antes = informe->Totales();
    EXPECT_EQ(antes.saldoCtaCte, *Moneda::Leer(u"4950"_s)) << "FC 101, FC 102, FP 201, FC 103";

    bool cuenta = false;
    for (int i = 0; i < Vista(v).CmbMediosDePago->count() && !cuenta; ++i) {
        Vista(v).CmbMediosDePago->setCurrentIndex(i);
        cuenta = v.CuentaMedioDePago() == u"1110101"_s;
    }
    ASSERT_TRUE(cuenta);
    QTest::mouseClick(Vista(v).CmdMarcarTodos, Qt::LeftButton);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::mouseClick(Vista(v).CmdCobrar, Qt::LeftButton);
    ASSERT_FALSE(guion->Pendientes());

    QTest::keyClick(informe, Qt::Key_Return);
    const TotalesCierre t = informe->Totales();
    EXPECT_EQ(t.cobranzasReparto + t.cobranzasCtaCte,
        antes.cobranzasReparto + antes.cobranzasCtaCte + antes.saldoCtaCte);
    EXPECT_EQ(t.saldoCtaCte, Moneda());
    const QTableWidget *g = informe->Grid;
    ASSERT_EQ(g->columnCount(), 3);
    EXPECT_EQ(g->item(g->rowCount() - 2, 0)->text(), u"CTA CTE"_s) << "no voucher owed";
    EXPECT_EQ(g->item(g->rowCount() - 1, 0)->text(), u"TOTAL CTA CTE"_s);
    EXPECT_EQ(g->item(g->rowCount() - 1, 1)->text(), u"0,00"_s);
    Sesion::Actual().Modulo<PantallasSuite>() = PantallasSuite{};
}

// One report, one trip: F4 with a guide typed over the loaded one is refused (no report is
// headed with one trip over the other's vouchers); loaded, the report is that trip's. With the
// report open and another trip loaded, "Ver detallado" refuses and names F4 then "Ver
// detallado", which builds the loaded trip's report.
TEST_F(CierreGrabado, UnInformeUnViaje)
{
    auto v = AbrirConViaje();
    Escribir(*v, u"000100000001X"_s);
    guion->MsgBox(vb::OK, u"La lista muestra la guía 000100000002X, no la 000100000001X"_s);
    EXPECT_EQ(Informe(*v), nullptr);
    EXPECT_FALSE(guion->Pendientes());

    Escribir(*v, Viaje);
    FrmControlReparto *informe = Informe(*v);
    ASSERT_NE(informe, nullptr);
    EXPECT_EQ(informe->Grid->item(0, 1)->text(), Viaje);
    EXPECT_EQ(TotalCtaCte(*informe), u"4.950,00"_s);

    // Trip 1X loaded (finished: the list is for reading); the open report is still 2X's.
    Cargar(*v, u"000100000001X"_s);
    guion->MsgBox(vb::OK,
        u"tiene cargada la guía 000100000001X, no la 000100000002X de este informe. Para el "
        "informe de la guía cargada, pulse F4 en esa ventana y luego \"Ver detallado\"."_s);
    QTest::keyClick(informe, Qt::Key_Return);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(informe->Grid->item(0, 1)->text(), Viaje);
    ASSERT_EQ(Informe(*v), informe);
    EXPECT_EQ(TotalCtaCte(*informe), u"412,80"_s) << "trip 1X's vouchers";
    EXPECT_EQ(informe->Grid->item(0, 1)->text(), u"000100000001X"_s);
}

// A collection the window recorded and then deleted: the voucher owes its amount again, in
// the list and in the report's CTA CTE.
TEST_F(CierreGrabado, UnaCobranzaBorradaVuelveALaCuentaCorriente)
{
    auto v = AbrirConViaje();
    QTreeWidgetItem *fc101 = FilaDeComprobante(*v, u"FC 000100000101A"_s);
    ASSERT_NE(fc101, nullptr);
    fc101->setCheckState(0, Qt::Checked);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F2);
    const QString id = Uno(
        u"SELECT IDCOMPROBANTE FROM V_MV_CPTE WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1"_s);
    ASSERT_FALSE(id.isEmpty());
    ElegirCobranza(*v, u"CBCT "_s + id);
    guion->MsgBox(vb::Yes, u"Confirma la anulacion del comprobante CBCT "_s + id);
    guion->MsgBox(vb::OK, u"Comprobante Anulado"_s);
    QTest::mouseClick(Vista(v).CmdBorrar, Qt::LeftButton);
    ASSERT_FALSE(guion->Pendientes());

    FrmControlReparto *informe = Informe(*v);
    ASSERT_NE(informe, nullptr);
    EXPECT_EQ(TotalCtaCte(*informe), u"4.950,00"_s);
}

// What the screen shows is what is recorded, and no voucher is applied beyond its amount:
// F2 with the in-place editor still open records the amount typed in it; a computed amount
// is collected in cents, so that collecting the rest the list shows settles the voucher
// exactly.
TEST_F(CierreGrabado, LoQueLaPantallaMuestraEsLoQueSeGraba)
{
    auto v = AbrirConViaje();
    v->resize(1400, 800);
    v->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
    const auto aplicado = [&](const char *numero) {
        return Uno(u"SELECT SUM(IMPORTE) FROM MV_APLICACION WHERE TC = 'CBCT' AND TCO_ORIGEN = "
                   "'FC' AND NUMERO_ORIGEN = '%1'"_s.arg(QLatin1String(numero)));
    };
    const auto ultimo = [&] {
        return Uno(
            u"SELECT IMPORTE FROM V_MV_CPTE WHERE TC = 'CBCT' ORDER BY ROWID DESC LIMIT 1"_s);
    };

    // FC 101 ticked (1.500), its Cobrado cell edited to 500 and F2 pressed in the editor.
    QTreeWidgetItem *fc101 = FilaDeComprobante(*v, u"FC 000100000101A"_s);
    ASSERT_NE(fc101, nullptr);
    fc101->setCheckState(0, Qt::Checked);
    Vista(v).ListView1->setCurrentItem(fc101);
    DobleClicEnCelda(*v, fc101, u"Cobrado"_s);
    ASSERT_TRUE(Vista(v).txtEdit->isVisible());
    Vista(v).txtEdit->selectAll();
    QTest::keyClicks(Vista(v).txtEdit, u"500"_s);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::keyClick(Vista(v).txtEdit, Qt::Key_F2);
    ASSERT_FALSE(guion->Pendientes());
    EXPECT_EQ(ultimo(), u"500"_s);
    EXPECT_EQ(aplicado("00000101"), u"500"_s);

    // "100/3" in the amount dialog: 33,33; then the rest the list shows, 966,67.
    fc101 = FilaDeComprobante(*v, u"FC 000100000101A"_s);
    guion->Dialogo([](QDialog &d) {
        auto &dialogo = dynamic_cast<FrmModificaImporte &>(d);
        dialogo.show();
        dialogo.txtImporte->selectAll();
        QTest::keyClicks(dialogo.txtImporte, u"100/3"_s);
        QTest::keyClick(dialogo.txtImporte, Qt::Key_Return);
        return dialogo.result();
    });
    Vista(v).ListView1->setCurrentItem(fc101);
    DobleClicEnCelda(*v, fc101, u"Cliente"_s);
    EXPECT_EQ(Vista(v).ListView1->Celda(fc101, u"Cobrado"_s), u"33,33"_s);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F2);
    EXPECT_EQ(ultimo(), u"33,33"_s);
    fc101 = FilaDeComprobante(*v, u"FC 000100000101A"_s);
    ASSERT_EQ(Vista(v).ListView1->Celda(fc101, u"Saldo"_s).trimmed(), u"966,67"_s);
    fc101->setCheckState(0, Qt::Checked);
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    QTest::keyClick(Vista(v).ListView1, Qt::Key_F2);
    ASSERT_FALSE(guion->Pendientes());
    EXPECT_EQ(aplicado("00000101"), u"1500"_s);

    FrmControlReparto *informe = Informe(*v);
    ASSERT_NE(informe, nullptr);
    EXPECT_EQ(TotalCtaCte(*informe), u"3.450,00"_s) << "FC 101 owes nothing";
}
