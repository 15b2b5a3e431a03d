// The route closing report's collections on receipts the program's own recording wrote on
// the demo trip, beside the rows other desks of the suite leave (a second application, an
// advance on account).

#include "../../collections/AccesoVentana.h"
#include "../../collections/BaseGrabacion.h"
#include "../../collections/CobroEnViaje.h"
#include "FrmControlReparto.h"
#include "InformeCierreReparto.h"
#include "ListaVista.h"
#include "PantallasSuite.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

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
