#include "ClaveComprobante.h"
#include "FixtureCierre.h"
#include "InformeCierreReparto.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class InformeCierre : public FixtureCierre
{
protected:
    static EntradaCierre Entrada(bool detallado, bool esReparto = true)
    {
        EntradaCierre e;
        e.esReparto = esReparto;
        e.nroReparto = esReparto ? Guia : Seudoguia;
        if (!esReparto) {
            e.fhd = u"01/12/2026"_s;
            e.fhh = u"18/12/2026"_s;
        }
        e.detallado = detallado;
        // The route-collections window's list: one voucher with a balance, one paid, one with
        // a negative balance, and the totals line.
        e.lista = {{u"ALMACEN GARCIA (0001)"_s, u"FC   000100000101A"_s, u"       4.000,00"_s},
            {u"KIOSCO LOPEZ (0002)"_s, u"FC   000100000102A"_s, u"           0,00"_s},
            {u"ALMACEN GARCIA (0001)"_s, u"NC   000100000011A"_s, u"        -500,00"_s},
            {u"TOTALES "_s, QString(), u"       3.500,00"_s}};
        return e;
    }
};

// Rows as texts: "a|b" per row, for a readable failure.
QStringList Renglones(const GrillaInforme &g)
{
    QStringList r;
    for (const QStringList &fila : g.Textos())
        r << fila.join(u'|');
    return r;
}

const QStringList Saldo{
    u"|"_s,
    u"TOTALES|"_s,
    u"|"_s,
    u"BILLETES|10.000,00"_s,
    u"TOTAL A CHEQUES/TRANSF/OTROS|2.500,00"_s,
    u"TOTAL A GASTOS|1.500,00"_s,
    u"TOTAL A RENDIR|-14.500,00"_s,
    u"DIFERENCIA|-500,00"_s,
};

} // namespace

// The summary report of the trip, row by row: route and current-account collections told
// apart by their applications, a transfer of an unapplied receipt among the non-cash means,
// and the difference of -500 on a red cell.
TEST_F(InformeCierre, ResumenDelViajeFilaPorFila)
{
    InformeCierreReparto informe(Entrada(false));
    const GrillaInforme g = informe.Armar();
    QStringList esperado{
        u"GUIA DE CARGA |000100000007X"_s,
        u"PEREZ JUAN|18/12/2026"_s,
        u"|"_s,
        u"COMPROBANTE|IMPORTE"_s,
        u"FC|15.000,00"_s,
        u"FC|0"_s,
        u"NC|-500,00"_s,
        u"TOTAL REPARTO|14.500,00"_s,
        u"|"_s,
        u"COBRANZAS|IMPORTE"_s,
        u"COBRANZAS DEL REPARTO|6.000,00"_s,
        u"COBRANZAS CTA.CTE|8.500,00"_s,
        u"TOTAL COBRANZAS|14.500,00"_s,
        u"|"_s,
        u"GASTOS|IMPORTE"_s,
        u"Gastos Reparto 000100000007X|1200,5"_s,
        u"Peaje|299,5"_s,
        u"TOTAL GASTOS|1.500,00"_s,
    };
    esperado << Saldo << u"TOTAL CTA CTE|4.000,00"_s << u"|"_s;
    EXPECT_EQ(Renglones(g), esperado);
    EXPECT_EQ(g.Columnas(), 2);

    const TotalesCierre &t = informe.Totales();
    EXPECT_EQ(t.noEfectivo, Moneda::DesdeEntero(2500));
    EXPECT_EQ(t.diferencia, Moneda::DesdeEntero(-500));

    // Styles: the headings green, the totals' amounts green, the negative difference red;
    // amounts right-aligned, labels left.
    const int dif = static_cast<int>(esperado.indexOf(u"DIFERENCIA|-500,00"_s));
    EXPECT_EQ(g.Celda(dif, 1).fondo, GrillaInforme::Rojo);
    EXPECT_EQ(g.Celda(dif, 0).fondo, GrillaInforme::Blanco);
    EXPECT_TRUE(g.Celda(dif, 1).negrita);
    EXPECT_TRUE(g.Celda(dif, 1).derecha);
    EXPECT_EQ(g.Celda(0, 0).fondo, GrillaInforme::Verde);
    EXPECT_EQ(g.Celda(0, 1).fondo, GrillaInforme::Verde);
    EXPECT_EQ(g.Celda(7, 1).fondo, GrillaInforme::Verde); // TOTAL REPARTO
    EXPECT_EQ(g.Celda(7, 0).fondo, GrillaInforme::Blanco);
    EXPECT_EQ(g.Celda(4, 1).puntos, 9);
    EXPECT_TRUE(g.Celda(4, 1).derecha);
    EXPECT_FALSE(g.Celda(15, 1).derecha) << "an expense's own amount stays as it came";
    EXPECT_EQ(g.Celda(10, 1).fondo, GrillaInforme::Blanco) << "no cyan in the summary";
}

// One more banknote line of 500 balances the trip: DIFERENCIA 0,00 on green.
TEST_F(InformeCierre, DiferenciaCeroEnVerde)
{
    Ejecutar(u"INSERT INTO V_MV_CIERRECAJA00 (IDCIERRE, CUENTAMONEDA, DENOMINACION, CANTIDAD, "
             "VALOR, NROGUIACARGA) VALUES (1, '1110101', 100, 5, 500, '"_s
        + Guia + u"')"_s);
    InformeCierreReparto informe(Entrada(false));
    const GrillaInforme g = informe.Armar();
    const QStringList r = Renglones(g);
    const int dif = static_cast<int>(r.indexOf(u"DIFERENCIA|0,00"_s));
    ASSERT_GE(dif, 0) << r.join(u'\n').toStdString();
    EXPECT_EQ(g.Texto(dif - 4, 1), u"10.500,00"_s);
    EXPECT_EQ(g.Celda(dif, 1).fondo, GrillaInforme::Verde);
}

// The detailed report: the route receipts with their customers, the voided one marked, the
// current-account receipts with the names the guide view gives, cyan totals, and the
// listing of the vouchers that keep a balance.
TEST_F(InformeCierre, DetalladoConRecibosYCuentaCorriente)
{
    InformeCierreReparto informe(Entrada(true));
    const GrillaInforme g = informe.Armar();
    QStringList esperado{
        u"GUIA DE CARGA |000100000007X|"_s,
        u"PEREZ JUAN|18/12/2026|"_s,
        u"||"_s,
        u"COMPROBANTE|IMPORTE|"_s,
        u"FC|15.000,00|"_s,
        u"FC|0|"_s,
        u"NC|-500,00|"_s,
        u"TOTAL REPARTO|14.500,00|"_s,
        u"||"_s,
        u"COBRANZAS|IMPORTE|"_s,
        u"CB_000100000001X|6000|ALMACEN GARCIA"_s,
        u"CB_000100000004X|**ANULADA**700|ALMACEN GARCIA"_s,
        u"TOTAL CB DEL REPARTO|6.000,00|"_s,
        u"CB_000100000002X|4000|KIOSCO LOPEZ"_s,
        u"CB_000100000003X|4500|SUPERMERCADO EL SOL"_s,
        u"CB_000100000005X|0|KIOSCO LOPEZ"_s,
        u"TOTAL CB CTA.CTE|8.500,00|"_s,
        u"TOTAL COBRANZAS|14.500,00|"_s,
        u"||"_s,
        u"GASTOS|IMPORTE|"_s,
        u"Gastos Reparto 000100000007X|1200,5|"_s,
        u"Peaje|299,5|"_s,
        u"TOTAL GASTOS|1.500,00|"_s,
    };
    for (const QString &s : Saldo)
        esperado << s + u"|"_s;
    esperado << u"||"_s << u"CTA CTE||"_s
             << u"FC___000100000101A|       4.000,00|ALMACEN GARCIA (0001)"_s
             << u"TOTAL CTA CTE|4.000,00|"_s;
    EXPECT_EQ(Renglones(g), esperado);
    EXPECT_EQ(g.Celda(12, 0).fondo, GrillaInforme::Cian);
    EXPECT_EQ(g.Celda(12, 1).fondo, GrillaInforme::Cian);
    EXPECT_EQ(g.Celda(16, 1).fondo, GrillaInforme::Cian);
    const int ultima = g.Filas() - 1;
    EXPECT_EQ(g.Celda(ultima - 2, 0).fondo, GrillaInforme::Verde);
    EXPECT_EQ(g.Celda(ultima, 1).fondo, GrillaInforme::Cian);
    EXPECT_TRUE(g.Celda(ultima - 1, 1).derecha);
    EXPECT_FALSE(g.Celda(ultima, 1).derecha);
    EXPECT_FALSE(g.Celda(0, 2).estilada) << "column 2 is never styled";
}

// The period mode: the company's name and the period in the heading, no vouchers, the
// receipts of the pseudo guide, and an income of the expense type lowering the expenses.
TEST_F(InformeCierre, ModoPeriodo)
{
    InformeCierreReparto resumen(Entrada(false, false));
    QStringList esperado{
        u"DISTRIBUIDORA DEL SUR|999900000123X"_s,
        u"Del 01/12/2026 al 18/12/2026|"_s,
        u"|"_s,
        u"COMPROBANTE|IMPORTE"_s,
        u"|"_s,
        u"COBRANZAS|IMPORTE"_s,
        u"COBRANZAS DEL REPARTO|0,00"_s,
        u"TOTAL COBRANZAS|2.000,00"_s,
        u"|"_s,
        u"GASTOS|IMPORTE"_s,
        u"Combustible|100"_s,
        u"Devolucion|-40"_s,
        u"TOTAL GASTOS|60,00"_s,
        u"|"_s,
        u"TOTALES|"_s,
        u"|"_s,
        u"BILLETES|0,00"_s,
        u"TOTAL A CHEQUES/TRANSF/OTROS|0,00"_s,
        u"TOTAL A GASTOS|60,00"_s,
        u"TOTAL A RENDIR|-2.000,00"_s,
        u"DIFERENCIA|-1.940,00"_s,
        u"TOTAL CTA CTE|4.000,00"_s,
        u"|"_s,
    };
    EXPECT_EQ(Renglones(resumen.Armar()), esperado);

    InformeCierreReparto detallado(Entrada(true, false));
    const QStringList r = Renglones(detallado.Armar());
    EXPECT_TRUE(r.contains(u"CB_000100000009X|2000|Cobranza ALMACEN GARCIA"_s))
        << r.join(u'\n').toStdString();
}

// A guide without rows in the view, and an empty list: the frame alone, with zeros.
TEST_F(InformeCierre, GuiaSinComprobantes)
{
    EntradaCierre e;
    e.nroReparto = u"000100000099X"_s;
    InformeCierreReparto informe(e);
    const QStringList r = Renglones(informe.Armar());
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(
        r.mid(0, 3), (QStringList{u"COMPROBANTE|IMPORTE"_s, u"TOTAL REPARTO|0,00"_s, u"|"_s}));
    EXPECT_TRUE(r.contains(u"TOTAL A RENDIR|-0,00"_s));
    EXPECT_TRUE(r.contains(u"DIFERENCIA|0,00"_s));
    EXPECT_EQ(r.at(r.size() - 2), u"TOTAL CTA CTE|0,00"_s);
}

// A voided cash movement of the trip is no expense.
TEST_F(InformeCierre, GastoAnuladoNoCuenta)
{
    Ejecutar(u"INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, ANULADO) VALUES ('EGRC', "
             "'000100000002X', 0, 1)"_s);
    InformeCierreReparto informe(Entrada(false));
    const QStringList r = Renglones(informe.Armar());
    EXPECT_FALSE(r.contains(u"Peaje|299,5"_s));
    EXPECT_TRUE(r.contains(u"TOTAL GASTOS|1.200,50"_s));
    EXPECT_TRUE(r.contains(u"DIFERENCIA|-799,50"_s));
}

// Null amounts and dates show empty or count as zero; a guide with an apostrophe is a
// literal, not SQL.
TEST_F(InformeCierre, NulosYApostrofo)
{
    Ejecutar(u"UPDATE MV_ASIENTOS SET FECHA = NULL, IMPORTE = NULL WHERE TC = 'NC'"_s);
    Ejecutar(u"UPDATE MV_VIAJES SET NOMBRE_CHOFER = NULL"_s);
    Ejecutar(u"UPDATE MV_ASIENTOS SET IMPORTE = NULL WHERE TC = 'EGRC' AND NUMERO = "
             "'00000002'"_s);
    InformeCierreReparto informe(Entrada(false));
    const QStringList r = Renglones(informe.Armar());
    EXPECT_TRUE(r.contains(u"NC|0,00"_s)) << r.join(u'\n').toStdString();
    EXPECT_TRUE(r.contains(u"Peaje|"_s));
    EXPECT_TRUE(r.contains(u"TOTAL GASTOS|1.200,50"_s));

    EntradaCierre e;
    e.nroReparto = u"0001' OR 1=1 --"_s;
    InformeCierreReparto raro(e);
    const QStringList r2 = Renglones(raro.Armar());
    EXPECT_EQ(r2.at(0), u"COMPROBANTE|IMPORTE"_s);
    EXPECT_EQ(r2.at(1), u"TOTAL REPARTO|0,00"_s);
}

// Key texts of the report's rows: the receipts', the list's with the blanks of a short type
// turned into "_", and labels that are none.
TEST(ClaveComprobante, PartirTextosDeClave)
{
    struct Caso
    {
        QString texto;
        QStringList partes; // empty: no key text
    };
    const Caso casos[] = {
        {u"CB_000100000001X"_s, {u"CB"_s, u"0001"_s, u"00000001"_s, u"X"_s}},
        {u"NCFP_000100001234B"_s, {u"NCFP"_s, u"0001"_s, u"00001234"_s, u"B"_s}},
        {u"FC___000100000101A"_s, {u"FC"_s, u"0001"_s, u"00000101"_s, u"A"_s}},
        {u"TOTAL COBRANZAS"_s, {}},
        {QString(), {}},
    };
    for (const Caso &c : casos) {
        const auto clave = ClaveComprobante::Partir(c.texto);
        if (c.partes.isEmpty()) {
            EXPECT_FALSE(clave) << c.texto.toStdString();
            continue;
        }
        ASSERT_TRUE(clave) << c.texto.toStdString();
        EXPECT_EQ((QStringList{clave->tc, clave->sucursal, clave->numero, clave->letra}), c.partes);
        EXPECT_EQ(ClaveComprobante::Partir(clave->Texto())->numero, c.partes[2]);
    }
}
