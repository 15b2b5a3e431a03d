#include "BaseCobranzas.h"
#include "CargaPlanilla.h"
#include "Configuracion.h"
#include "DisenoListas.h"
#include "ErrorVB.h"
#include "FhOcx.h"
#include "GuiaDeCarga.h"
#include "ListaVista.h"
#include "Recordset.h"
#include "ResumenRemitos.h"
#include "clsUtilidades.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QString Viaje2 = QStringLiteral("000100000002X");
const QString Pseudo1 = QStringLiteral("999900000001X");

// The banner and error box of a load, as a script: it records what the load reported.
class AvisoPrueba : public CargaPlanilla::Aviso
{
public:
    void Inicio() override { ++inicios; }
    bool Mostrar(const QString &linea) override
    {
        lineas << linea;
        return cancelarEn >= 0 && lineas.size() > cancelarEn;
    }
    void Cerrar() override { ++cierres; }
    int Error(const ErrorVB &error) override
    {
        errores << error.Description();
        return respuesta;
    }

    int inicios = 0;
    int cierres = 0;
    QStringList lineas;
    QStringList errores;
    int cancelarEn = -1; // cancel once this many lines were shown
    int respuesta = 3; // the error box's answer
};

struct Listas
{
    ListaVista comprobantes;
    ListaVista gastos;
    ListaVista cobranzas;
    Listas()
    {
        comprobantes.SetCasillas(true);
        DisenoListas::Encolumnar(comprobantes, gastos, cobranzas);
    }
    CargaPlanilla::Listas Destino() { return {&comprobantes, &gastos, &cobranzas}; }
};

QStringList Columna(const ListaVista &lista, const QString &clave)
{
    QStringList textos;
    for (int i = 0; i < lista.CantidadFilas(); ++i)
        textos << lista.Celda(lista.Fila(i), clave).trimmed();
    return textos;
}

class PruebaCarga : public BaseCobranzas
{
protected:
    CargaPlanilla::Resultado Cargar(
        const CargaPlanilla::Parametros &p, bool c = true, bool g = true, bool r = true)
    {
        const ResumenRemitos cantidades(bd());
        return CargaPlanilla(bd(), cantidades)
            .Cargar(p, c, g, r, listas->Destino(), totales, aviso);
    }
    static CargaPlanilla::Parametros Viaje(const QString &guia = Viaje2)
    {
        CargaPlanilla::Parametros p;
        p.guia = guia;
        p.tcCreditoCaja = QStringLiteral("EGRC");
        return p;
    }
    static CargaPlanilla::Parametros Periodo(const QString &periodo)
    {
        CargaPlanilla::Parametros p = Viaje(Pseudo1);
        p.modoViaje = false;
        FhOcx::CalcularPeriodo(periodo, QDate::currentDate(), p.fhDesde, p.fhHasta);
        return p;
    }

    std::unique_ptr<Listas> listas = std::make_unique<Listas>();
    TotalesCarga totales;
    AvisoPrueba aviso;
};

} // namespace

// Every query the load writes runs on the embedded engine, the string concatenation of the
// voucher number included (with "+" SQLite would add the parts as numbers).
TEST_F(PruebaCarga, LasConsultasCorrenYArmanElNumeroDeComprobante)
{
    const ResumenRemitos cantidades(bd());
    const CargaPlanilla carga(bd(), cantidades);
    Recordset rs;
    ASSERT_NO_THROW(bd().AbrirRecordset(carga.SqlViaje(Viaje2), rs));
    ASSERT_FALSE(rs.Eof());
    QStringList numeros;
    for (; !rs.Eof(); rs.MoveNext()) {
        numeros << rs.Valor(QStringLiteral("IdComprobante")).toString();
        Recordset otra;
        const auto abrir = [&](const CargaPlanilla::ConsultaFila &c) {
            bd().Conexion().AbrirConsultaLectura(c.sql, c.valores, otra);
        };
        EXPECT_NO_THROW(abrir(carga.SqlVinculoViaje(rs)));
        EXPECT_FALSE(otra.Eof()) << "every row of the trip view has its trip link";
        EXPECT_NO_THROW(abrir(carga.SqlSaldo(rs)));
        EXPECT_NO_THROW(abrir(carga.SqlLineaCliente(rs)));
    }
    EXPECT_TRUE(numeros.contains(QStringLiteral("000100000101A")));
    EXPECT_NO_THROW(bd().AbrirRecordset(carga.SqlPeriodo(Periodo(QStringLiteral("Todo"))), rs));
    EXPECT_NO_THROW(bd().AbrirRecordset(ResumenRemitos(bd()).Sql(Viaje2), rs));
    EXPECT_NO_THROW(bd().AbrirRecordset(GuiaDeCarga::SqlConsultaViajes(), rs));
    EXPECT_NO_THROW(bd().AbrirRecordset(GuiaDeCarga::SqlConsultaPseudoGuias(), rs));
}

// The demo trip: four vouchers with their balances and the totals row, the expense, the
// receipt, and the totals line.
TEST_F(PruebaCarga, ViajeDeDemostracion)
{
    ASSERT_EQ(Cargar(Viaje()), CargaPlanilla::Resultado::Completa);
    EXPECT_EQ(aviso.inicios, 1);
    EXPECT_EQ(aviso.cierres, 1);
    EXPECT_TRUE(aviso.errores.isEmpty());

    const ListaVista &l1 = listas->comprobantes;
    ASSERT_EQ(l1.CantidadFilas(), 5);
    QStringList comprobantes = Columna(l1, QStringLiteral("TC_SNL"));
    EXPECT_EQ(comprobantes.last(), QString());
    comprobantes.removeLast();
    comprobantes.sort();
    EXPECT_EQ(comprobantes,
        (QStringList{QStringLiteral("FC 000100000101A"), QStringLiteral("FC 000100000102A"),
            QStringLiteral("FC 000100000103A"), QStringLiteral("FP 000100000201X")}));

    const QTreeWidgetItem *fc102 = l1.FilaPorClave(QStringLiteral("dFC  000100000102A1130002"));
    ASSERT_NE(fc102, nullptr);
    EXPECT_EQ(
        l1.Celda(fc102, QStringLiteral("Cliente")), QStringLiteral("LOPEZ MARIA ELENA (0002)"));
    EXPECT_EQ(l1.Celda(fc102, QStringLiteral("Importe")), QStringLiteral("         800,00"));
    EXPECT_EQ(l1.Celda(fc102, QStringLiteral("Pagado")), QStringLiteral("         300,00"));
    EXPECT_EQ(l1.Celda(fc102, QStringLiteral("Saldo")), QStringLiteral("         500,00"));
    EXPECT_EQ(l1.Celda(fc102, QStringLiteral("Cobrado")), QStringLiteral("0"));
    EXPECT_EQ(l1.Celda(fc102, QStringLiteral("Guia")), QStringLiteral("0"));
    EXPECT_EQ(l1.Celda(fc102, QStringLiteral("Cant_Bl")), QStringLiteral("        2,00"));
    EXPECT_FALSE(ListaVista::Marcada(fc102));

    // Kilograms are summed exactly: 200 + 43,2 for the proforma.
    const QTreeWidgetItem *fp = l1.FilaPorClave(QStringLiteral("dFP  000100000201X1130003"));
    ASSERT_NE(fp, nullptr);
    EXPECT_EQ(l1.Celda(fp, QStringLiteral("Cant_Kg")), QStringLiteral("      243,20"));

    const QTreeWidgetItem *total = l1.Fila(4);
    EXPECT_TRUE(ListaVista::Clave(total).startsWith(QLatin1Char('m')));
    EXPECT_EQ(ListaVista::SubItem(total, 1), DisenoListas::Totales);
    EXPECT_EQ(l1.Celda(total, QStringLiteral("Importe")).trimmed(), QStringLiteral("5.250,00"));
    EXPECT_EQ(l1.Celda(total, QStringLiteral("Pagado")).trimmed(), QStringLiteral("300,00"));
    EXPECT_EQ(l1.Celda(total, QStringLiteral("Saldo")).trimmed(), QStringLiteral("4.950,00"));
    EXPECT_EQ(l1.Celda(total, QStringLiteral("Cant_Kg")).trimmed(), QStringLiteral("534,00"));

    EXPECT_EQ(Columna(listas->gastos, QStringLiteral("Concepto")),
        QStringList{QStringLiteral("Combustible")});
    EXPECT_EQ(
        Columna(listas->gastos, QStringLiteral("Importe")), QStringList{QStringLiteral("450,00")});
    EXPECT_EQ(Columna(listas->cobranzas, QStringLiteral("TC_SNL")),
        QStringList{QStringLiteral("CBCT 000100000001X")});
    EXPECT_EQ(Columna(listas->cobranzas, QStringLiteral("Importe")),
        QStringList{QStringLiteral("300,00")});

    EXPECT_EQ(totales.Texto(),
        QStringLiteral("    TOTAL REPARTO:        5.250,00      TOTAL COBRADO:          300,00"
                       "      TOTAL GASTOS:          450,00"));
}

// A reload of one kind rewrites every total: the kinds it leaves out show zero.
TEST_F(PruebaCarga, RecargaParcialPoneEnCeroLosTotalesNoRecargados)
{
    ASSERT_EQ(Cargar(Viaje()), CargaPlanilla::Resultado::Completa);
    const TotalesCarga antes = totales;

    listas->cobranzas.LimpiarFilas();
    ASSERT_EQ(Cargar(Viaje(), true, false, false), CargaPlanilla::Resultado::Completa);
    EXPECT_EQ(totales.reparto, antes.reparto);
    EXPECT_EQ(totales.cobrado, antes.cobrado);
    EXPECT_EQ(totales.gastos, Moneda());
    EXPECT_EQ(listas->comprobantes.CantidadFilas(), 5) << "no second totals row";
    EXPECT_EQ(listas->cobranzas.CantidadFilas(), 1);
    EXPECT_EQ(listas->gastos.CantidadFilas(), 1) << "the expenses list is left as it was";

    listas->gastos.LimpiarFilas();
    ASSERT_EQ(Cargar(Viaje(), false, true, false), CargaPlanilla::Resultado::Completa);
    EXPECT_EQ(totales.Texto(),
        QStringLiteral("    TOTAL REPARTO:        5.250,00      TOTAL COBRADO:            0,00"
                       "      TOTAL GASTOS:          450,00"));
}

// A voucher linked twice to the trip comes twice from the query: its second row stops at
// the duplicate key through the error box. Going on goes on with the statements after the
// row's: it is listed once, and both rows count in the totals row's sums and in the trip
// total, which agree; leaving stops the load there.
TEST_F(PruebaCarga, ComprobanteVinculadoDosVecesVaAlCuadroDeError)
{
    Ejecutar(QStringLiteral("DROP INDEX UX_MV_APLICACION"));
    Ejecutar(QStringLiteral(
        "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
        "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
        "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES ('1130001', 'VJ', '0001', "
        "'00000002', 'X', 'FC', '0001', '00000101', 'A', 0, '000100000002X', '000100000101A', 0)"));
    aviso.respuesta = 5;
    ASSERT_EQ(Cargar(Viaje()), CargaPlanilla::Resultado::Completa);
    ASSERT_EQ(aviso.errores.size(), 1);
    EXPECT_TRUE(aviso.errores.first().contains(QStringLiteral("clave")))
        << aviso.errores.first().toStdString();
    EXPECT_EQ(listas->comprobantes.CantidadFilas(), 5);
    EXPECT_EQ(totales.reparto, Moneda::DesdeEntero(5250 + 1500));
    EXPECT_EQ(Columna(listas->comprobantes, QStringLiteral("Importe")).last(),
        QStringLiteral("6.750,00"));
    EXPECT_TRUE(totales.Texto().contains(QStringLiteral("TOTAL REPARTO:        6.750,00")))
        << totales.Texto().toStdString();

    listas = std::make_unique<Listas>();
    aviso = {};
    aviso.respuesta = 3;
    EXPECT_EQ(Cargar(Viaje()), CargaPlanilla::Resultado::Abandonada);
    EXPECT_EQ(aviso.errores.size(), 1);
    EXPECT_EQ(aviso.cierres, 1);
    for (int i = 0; i < listas->comprobantes.CantidadFilas(); ++i)
        EXPECT_FALSE(ListaVista::Clave(listas->comprobantes.Fila(i)).startsWith(QLatin1Char('m')))
            << "no totals row";
}

// A run-time error the operator leaves on: the banner is closed and the totals are those
// of what the lists received, not of the previous load.
TEST_F(PruebaCarga, ErrorAbandonadoCierraElCartelYNoDejaTotalesViejos)
{
    totales.reparto = totales.cobrado = totales.gastos = Moneda::DesdeEntero(99999);
    Ejecutar(QStringLiteral("DROP VIEW VE_CPTES_IMPAGOS"));
    aviso.respuesta = 3;
    EXPECT_EQ(Cargar(Viaje()), CargaPlanilla::Resultado::Abandonada);
    EXPECT_EQ(aviso.errores.size(), 1);
    EXPECT_EQ(aviso.cierres, 1);
    EXPECT_EQ(totales.reparto, Moneda());
    Moneda listado;
    for (int i = 0; i < listas->gastos.CantidadFilas(); ++i)
        listado += clsUtilidades::ValorMoneda(
            listas->gastos.Celda(listas->gastos.Fila(i), QStringLiteral("Importe")));
    EXPECT_EQ(totales.gastos, listado);
    EXPECT_NE(totales.cobrado, Moneda::DesdeEntero(99999));

    // Going on past each error goes on with the statement after the balance query: every
    // voucher is listed, with nothing known to be paid (its whole amount as its balance,
    // which the recording reads again), and the trip total counts every voucher row.
    listas = std::make_unique<Listas>();
    aviso = {};
    aviso.respuesta = 5;
    EXPECT_EQ(Cargar(Viaje()), CargaPlanilla::Resultado::Completa);
    EXPECT_EQ(aviso.errores.size(), 4);
    EXPECT_EQ(listas->comprobantes.CantidadFilas(), 5) << "the four vouchers and the totals row";
    EXPECT_EQ(Columna(listas->comprobantes, QStringLiteral("Pagado")),
        (QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_EQ(Columna(listas->comprobantes, QStringLiteral("Saldo")),
        Columna(listas->comprobantes, QStringLiteral("Importe")));
    EXPECT_EQ(totales.gastos, Moneda::DesdeEntero(450));
    EXPECT_EQ(totales.reparto, Moneda::DesdeEntero(5250));
}

// A row whose DETALLE is null, and a row counter past 32.767, raise no error: the null
// concept is the empty text, and an "RN" row read after 32.770 others keeps its row number
// in its key.
TEST_F(PruebaCarga, DetalleNuloYMasDe32767Filas)
{
    Ejecutar(u"UPDATE MV_ASIENTOS SET DETALLE = NULL WHERE CPTE_ORIGEN = '999900000001X'"_s);
    ASSERT_EQ(Cargar(Periodo(QStringLiteral("Mes Actual"))), CargaPlanilla::Resultado::Completa);
    EXPECT_TRUE(aviso.errores.isEmpty()) << aviso.errores.join(u'\n').toStdString();
    EXPECT_EQ(Columna(listas->gastos, QStringLiteral("Concepto")), QStringList{QString()});

    // 32.770 receipts of the trip (not listed: only the expenses are asked for), then an RN.
    Ejecutar(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32770) "
             "INSERT INTO MV_ASIENTOS (FECHA, CUENTA, SECUENCIA, IMPORTE, [Debe-Haber], TC, "
             "SUCURSAL, NUMERO, LETRA, DETALLE) SELECT datetime('now'), '1130001', 1, 1, 'H', "
             "'CBCT', '0077', printf('%08d', i), 'X', NULL FROM n"_s);
    Ejecutar(u"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32770) "
             "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE) SELECT "
             "'1130001', 'VJ', '0001', '00000002', 'X', 'CBCT', '0077', printf('%08d', i), 'X', 0, "
             "'000100000002X' FROM n"_s);
    Ejecutar(u"INSERT INTO MV_ASIENTOS (FECHA, CUENTA, SECUENCIA, IMPORTE, [Debe-Haber], TC, "
             "SUCURSAL, NUMERO, LETRA, DETALLE) VALUES (datetime('now'), '1130001', 1, 25, 'D', "
             "'RN', '0077', '00000001', 'R', NULL)"_s);
    Ejecutar(u"INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE) VALUES "
             "('1130001', 'VJ', '0001', '00000002', 'X', 'RN', '0077', '00000001', 'R', 0, "
             "'000100000002X')"_s);
    listas = std::make_unique<Listas>();
    aviso = {};
    ASSERT_EQ(Cargar(Viaje(), false, true, false), CargaPlanilla::Resultado::Completa);
    EXPECT_TRUE(aviso.errores.isEmpty()) << aviso.errores.join(u'\n').toStdString();
    QStringList claves;
    for (int i = 0; i < listas->gastos.CantidadFilas(); ++i)
        claves << ListaVista::Clave(listas->gastos.Fila(i));
    ASSERT_EQ(claves.size(), 2) << claves.join(u' ').toStdString();
    const QString rn = claves.filter(QStringLiteral("dRN")).value(0);
    EXPECT_TRUE(rn.startsWith(u"dRN  007700000001R1130001"_s)) << rn.toStdString();
    EXPECT_GT(rn.mid(25).toInt(), 32767) << rn.toStdString();
    EXPECT_EQ(totales.gastos, Moneda::DesdeEntero(450 + 25));
}

TEST_F(PruebaCarga, CancelarEnLaPrimeraFila)
{
    aviso.cancelarEn = 1; // "Obteniendo datos" is shown, the first row cancels
    EXPECT_EQ(Cargar(Viaje()), CargaPlanilla::Resultado::Cancelada);
    EXPECT_EQ(aviso.cierres, 1);
    EXPECT_EQ(listas->comprobantes.CantidadFilas(), 0);
    EXPECT_EQ(listas->gastos.CantidadFilas(), 0);
    EXPECT_EQ(listas->cobranzas.CantidadFilas(), 0);
    EXPECT_EQ(totales.Texto(), TotalesCarga{}.Texto());
}

// The period mode: the month's voucher on no trip, and the receipt and expense tied to the
// pseudo guide. The receipt shows its customer (the credit line), not the cash account, and
// the collected total is positive.
TEST_F(PruebaCarga, ModoPeriodo)
{
    ASSERT_EQ(Cargar(Periodo(QStringLiteral("Mes Actual"))), CargaPlanilla::Resultado::Completa);
    EXPECT_TRUE(aviso.errores.isEmpty()) << aviso.errores.join(u'\n').toStdString();
    EXPECT_EQ(Columna(listas->comprobantes, QStringLiteral("TC_SNL")),
        (QStringList{QStringLiteral("FC 000100000110A"), QString()}));
    ASSERT_EQ(listas->cobranzas.CantidadFilas(), 1);
    EXPECT_EQ(
        ListaVista::Clave(listas->cobranzas.Fila(0)), QStringLiteral("dCBCT000200000001X1130003"));
    EXPECT_TRUE(aviso.lineas.contains(QStringLiteral("1130003 - EL SOL SUPERMERCADO")));
    EXPECT_EQ(Columna(listas->cobranzas, QStringLiteral("Importe")),
        QStringList{QStringLiteral("250,00")});
    EXPECT_EQ(
        Columna(listas->gastos, QStringLiteral("Concepto")), QStringList{QStringLiteral("Peajes")});
    EXPECT_EQ(totales.cobrado, Moneda::DesdeEntero(250));
    EXPECT_EQ(totales.gastos, Moneda::DesdeEntero(120));
    EXPECT_EQ(totales.reparto, Moneda::Leer(QStringLiteral("975,20")).value());
}

// A period whose "from" box the operator cleared has no lower bound: it lists what a range
// from 01/01/1900 lists.
TEST_F(PruebaCarga, PeriodoSinFechaDesdeNoTieneLimiteInferior)
{
    for (const QString &desde : {QString(), QStringLiteral("01/01/1900")}) {
        listas = std::make_unique<Listas>();
        CargaPlanilla::Parametros p = Periodo(QStringLiteral("Mes Actual"));
        p.fhDesde = desde;
        ASSERT_EQ(Cargar(p), CargaPlanilla::Resultado::Completa) << desde.toStdString();
        EXPECT_TRUE(aviso.errores.isEmpty()) << aviso.errores.join(u'\n').toStdString();
        EXPECT_EQ(Columna(listas->comprobantes, QStringLiteral("TC_SNL")),
            (QStringList{QStringLiteral("FC 000100000110A"), QString()}))
            << desde.toStdString();
        EXPECT_EQ(totales.reparto, Moneda::Leer(QStringLiteral("975,20")).value())
            << desde.toStdString();
    }
}

// The last day of the range counts whole: a line recorded with a time on that day is in.
TEST_F(PruebaCarga, ElUltimoDiaDelPeriodoCuentaEntero)
{
    Ejecutar(QStringLiteral(
        "UPDATE MV_ASIENTOS SET FECHA = datetime('now', 'localtime', 'start of day', '+15 hours') "
        "WHERE TC = 'FC' AND NUMERO = '00000110'"));
    ASSERT_EQ(Cargar(Periodo(QStringLiteral("Fecha"))), CargaPlanilla::Resultado::Completa);
    EXPECT_EQ(Columna(listas->comprobantes, QStringLiteral("TC_SNL")).first(),
        QStringLiteral("FC 000100000110A"));

    CargaPlanilla::Parametros malo = Periodo(QStringLiteral("Fecha"));
    malo.fhHasta = QStringLiteral("31/02/2024");
    const ResumenRemitos cantidades(bd());
    EXPECT_THROW(CargaPlanilla(bd(), cantidades).SqlPeriodo(malo), ErrorVB);
}

// A guide reaches SQL as a literal: a guide that is an SQL condition finds nothing.
TEST_F(PruebaCarga, GuiaConComillasNoEncuentraNada)
{
    const QString guia = QStringLiteral("' OR ''='");
    ASSERT_EQ(Cargar(Viaje(guia)), CargaPlanilla::Resultado::Completa);
    EXPECT_EQ(listas->comprobantes.CantidadFilas(), 1) << "the totals row only";
    EXPECT_EQ(listas->gastos.CantidadFilas(), 0);
    EXPECT_EQ(listas->cobranzas.CantidadFilas(), 0);
    EXPECT_FALSE(GuiaDeCarga(bd()).Consultar(guia).existe);

    ListaVista resumen;
    ResumenRemitos(bd()).CargarDetalle(resumen, guia);
    EXPECT_EQ(resumen.CantidadFilas(), 0);
    EXPECT_EQ(resumen.CantidadColumnas(), 7);
    ResumenRemitos(bd()).CargarDetalle(resumen, Viaje2);
    EXPECT_EQ(resumen.CantidadFilas(), 2) << "two notes, the two equal lines of one summed";
}

// The trip's delivery notes: one row per note and line amount, every cell in its form, the
// type, number, date, quantities and amount in blue. LOPEZ's note has lines of two amounts:
// two rows, each with the quantities of its lines.
TEST_F(PruebaCarga, ResumenDeRemitosDelViaje)
{
    Ejecutar(u"INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
             "SECUENCIA, CANT_BL, CANT_KG, IMPORTE, TOTAL) VALUES ('RM  ', '000100000302R', 0, "
             "'HAR0050', 2, 1, 50.0, 275.00, 275.00)"_s);
    ListaVista resumen;
    ResumenRemitos(bd()).CargarDetalle(resumen, Viaje2);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QStringList esperadas[] = {
        {u"GARCIA ROBERTO DANIEL"_s, u"RM  "_s, u"000100000301R"_s, hoy, u"        4,00"_s,
            u"      200,00"_s, u"      275,00"_s},
        {u"LOPEZ MARIA ELENA"_s, u"RM  "_s, u"000100000302R"_s, hoy, u"        1,00"_s,
            u"       50,00"_s, u"      275,00"_s},
        {u"LOPEZ MARIA ELENA"_s, u"RM  "_s, u"000100000302R"_s, hoy, u"        5,00"_s,
            u"       15,00"_s, u"      137,60"_s},
    };
    QList<QStringList> filas;
    for (int i = 0; i < resumen.CantidadFilas(); ++i) {
        QStringList celdas;
        for (int c = 0; c < 7; ++c)
            celdas << ListaVista::SubItem(resumen.Fila(i), c);
        filas << celdas;
        const QTreeWidgetItem *fila = resumen.Fila(i);
        EXPECT_NE(fila->foreground(0).color(), QColor(Qt::blue)) << "the name keeps its colour";
        for (int c = 1; c < 7; ++c)
            EXPECT_EQ(fila->foreground(c).color(), QColor(Qt::blue)) << i << ' ' << c;
    }
    std::sort(filas.begin(), filas.end());
    EXPECT_EQ(filas, QList<QStringList>(std::begin(esperadas), std::end(esperadas)));
}

// Bundles and kilograms of one voucher: summed exactly, no 16-bit limit, nulls skipped.
TEST_F(PruebaCarga, BultosYKilosDeUnComprobante)
{
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, "
        "CANT_BL, CANT_KG, IMPORTE) VALUES "
        "('ND  ', '000100000900A', 0, 'A', 1, 1, 2.5, 1), "
        "('ND  ', '000100000900A', 0, 'A', 2, 1, 2.5, 1), "
        "('ND  ', '000100000900A', 0, 'A', 3, NULL, NULL, 1), "
        "('ND  ', '000100000901A', 0, 'A', 1, 30000, 30000, 1), "
        "('ND  ', '000100000901A', 0, 'A', 2, 5000, 5000.75, 1)"));
    const ResumenRemitos r(bd());
    struct Caso
    {
        const char *comprobante;
        bool bultos;
        std::optional<Moneda> esperado;
    };
    const Caso casos[] = {
        {"ND 000100000900A", false, Moneda::DesdeEntero(5)},
        {"ND 000100000900A", true, Moneda::DesdeEntero(2)},
        {"ND 000100000901A", false, Moneda::Leer(QStringLiteral("35000,75"))},
        {"ND 000100000901A", true, Moneda::DesdeEntero(35000)},
        {"ND 000100000999A", true, std::nullopt},
        {"ND000100000900A", true, std::nullopt},
    };
    for (const auto &c : casos)
        EXPECT_EQ(
            r.ObtenerCantBlYkG(QString::fromUtf8(c.comprobante), c.bultos, !c.bultos), c.esperado)
            << c.comprobante << (c.bultos ? " bultos" : " kilos");
}

// The pseudo guide stays while no cash closing names it, then moves on once.
TEST_F(PruebaCarga, PseudoGuia)
{
    const GuiaDeCarga guia(bd());
    EXPECT_EQ(guia.UltimaGuia(), Viaje2);
    EXPECT_EQ(guia.UltimaTarvessa(), Pseudo1);
    EXPECT_EQ(guia.UltimaTarvessa(), Pseudo1);
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CIERRECAJA00 (IDCIERRE, NROGUIACARGA) VALUES (1, '999900000001X')"));
    EXPECT_EQ(guia.UltimaTarvessa(), QStringLiteral("999900000002X"));
    EXPECT_EQ(guia.UltimaTarvessa(), QStringLiteral("999900000002X"));

    const auto finalizado = guia.Consultar(QStringLiteral("000100000001X"));
    EXPECT_TRUE(finalizado.existe);
    EXPECT_FALSE(finalizado.fechaFinalizacion.isEmpty());
    EXPECT_TRUE(guia.Consultar(Viaje2).fechaFinalizacion.isEmpty());
    EXPECT_FALSE(guia.Consultar(QStringLiteral("100000002X")).existe) << "no padding";
}

// A number beyond eight digits is still the period's number; a counter that cannot be
// written is an error, never a number handed out twice.
TEST_F(PruebaCarga, PseudoGuiaGrandeYContadorQueNoSeGraba)
{
    const GuiaDeCarga guia(bd());
    ASSERT_TRUE(GrabaDfg(QStringLiteral("UltimaTarvessa"), QStringLiteral("123456789")));
    EXPECT_EQ(guia.UltimaTarvessa(), QStringLiteral("9999123456789X"));
    for (const char *valor : {"abc", "0", "99999999999"}) {
        ASSERT_TRUE(GrabaDfg(QStringLiteral("UltimaTarvessa"), QString::fromLatin1(valor)));
        EXPECT_EQ(guia.UltimaTarvessa(), Pseudo1) << valor;
    }

    ASSERT_TRUE(GrabaDfg(QStringLiteral("UltimaTarvessa"), QStringLiteral("7")));
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CIERRECAJA00 (IDCIERRE, NROGUIACARGA) VALUES (1, '999900000007X')"));
    Ejecutar(QStringLiteral("CREATE TRIGGER SinGrabar BEFORE UPDATE ON TA_CONFIGURACION "
                            "BEGIN SELECT RAISE(ABORT, 'sin permiso'); END"));
    try {
        guia.UltimaTarvessa();
        ADD_FAILURE() << "the counter was not written and a guide was offered";
    } catch (const ErrorVB &e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("UltimaTarvessa"))) << e.what();
    }
    EXPECT_EQ(Cfg(QStringLiteral("UltimaTarvessa")), QStringLiteral("7"));
}
