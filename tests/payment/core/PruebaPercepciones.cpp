#include "BaseNucleo.h"
#include "ErrorVB.h"
#include "clsUtilidades.h"

namespace {

// The screen's perceptions after a change of the general discount: a sale of 1000 taxed
// net with both regimes set.
class Percepciones : public BaseNucleo
{
protected:
    void SetUp() override
    {
        BaseNucleo::SetUp();
        p.pIdPercepIVA = QStringLiteral("PIV");
        p.pIdPercepIB = QStringLiteral("PIB");
        p.pPercepcionIVA = M("1");
        p.pPercepcionIBrutos = M("1");
        campos.FijarTexto(QStringLiteral("NetoGravado"), QStringLiteral("1000"));
        campos.FijarTexto(QStringLiteral("ImporteIVA"), QStringLiteral("210"));
        campos.FijarTexto(QStringLiteral("PorcentDescuento"), QStringLiteral("10"));
    }
    void Regimen(const char *codigo, const char *tasa, const char *minimo, const char *excluir)
    {
        Ejecutar(QStringLiteral("INSERT INTO V_TA_PERCEPCION (IDPERCEPCION, PERCEPCION, "
                                "MINIMONOIMPONIBLE, CIVA_EXCLUIR3) VALUES ('%1', %2, %3, '%4')")
                     .arg(QString::fromLatin1(codigo), QString::fromLatin1(tasa),
                         QString::fromLatin1(minimo), QString::fromLatin1(excluir)));
    }
};

TEST_F(Percepciones, SeRecalculanSobreElNetoConSusDecimales)
{
    struct Caso
    {
        const char *tasaIva, *minimoIva, *excluir, *tasaIb, *minimoIb, *interno;
        const char *iva, *ib, *total, *pTotal;
    };
    const Caso casos[] = {
        {"3", "500", "0", "2.5", "500", "0", "30", "25", "1265,00", "1265"},
        // The net equal to the minimum bears no perception.
        {"3", "1000", "0", "2.5", "1000", "0", "0", "0", "1210,00", "1210"},
        // A negative minimum: the VAT one counts by its size, the gross-income one never
        // stops the perception.
        {"3", "-1000", "0", "2.5", "-1000", "0", "0", "25", "1235,00", "1235"},
        // A regime's customer exclusion is the engine's business; a rate of 0 gives 0.
        {"3", "0", "1", "0", "0", "0", "30", "0", "1240,00", "1240"},
        // The VAT perception keeps the four decimals of the rate, the gross-income one is
        // rounded to the configured two; the total box is rounded, the member is not.
        {"1.2345", "0", "0", "0.3333", "0", "0", "12,345", "3,33", "1225,68", "1225.675"},
        // The internal taxes are part of the base, not of the minimum test.
        {"3", "500", "0", "2.5", "1050", "100", "33", "0", "1343,00", "1343"},
        {"3", "1050", "0", "2.5", "500", "100", "0", "27,5", "1337,50", "1337.5"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tasaIva) + " " + c.minimoIva + " " + c.interno);
        Ejecutar(QStringLiteral("DELETE FROM V_TA_PERCEPCION"));
        Regimen("PIV", c.tasaIva, c.minimoIva, c.excluir);
        Regimen("PIB", c.tasaIb, c.minimoIb, "0");
        campos.FijarTexto(QStringLiteral("ImpuestoInt"), QString::fromLatin1(c.interno));
        p.pPercepcionIVA = p.pPercepcionIBrutos = M("1");
        nucleo.RecalculaPercepcion(false);
        EXPECT_EQ(Caja("PercepIVA"), QString::fromLatin1(c.iva));
        EXPECT_EQ(Caja("PercepIb"), QString::fromLatin1(c.ib));
        EXPECT_EQ(p.pPercepcionIVA, clsUtilidades::ValorMoneda(QString::fromLatin1(c.iva)));
        EXPECT_EQ(Caja("TOTAL"), QString::fromLatin1(c.total));
        EXPECT_EQ(p.pTotal, M(c.pTotal));
    }
}

// A credit note's nets are negative: both minimum tests take the size of the taxed net, the
// base keeps its sign, and the perceptions come out negative.
TEST_F(Percepciones, LaNotaDeCreditoComparaElMinimoConElTamanoDelNeto)
{
    Regimen("PIV", "3", "500", "0");
    Regimen("PIB", "2.5", "500", "0");
    campos.FijarTexto(QStringLiteral("NetoGravado"), QStringLiteral("-1000"));
    campos.FijarTexto(QStringLiteral("ImporteIVA"), QStringLiteral("-210"));
    nucleo.RecalculaPercepcion(false);
    EXPECT_EQ(p.pPercepcionIVA, M("-30"));
    EXPECT_EQ(p.pPercepcionIBrutos, M("-25"));
    EXPECT_EQ(Caja("PercepIb"), QStringLiteral("-25"));
    EXPECT_EQ(p.pTotal, M("-1265"));
}

TEST_F(Percepciones, SinDescuentoEnComprasONingunaNadaCambia)
{
    Regimen("PIV", "3", "0", "0");
    Regimen("PIB", "3", "0", "0");
    campos.FijarTexto(QStringLiteral("PorcentDescuento"), QStringLiteral("0"));
    nucleo.RecalculaPercepcion(false);
    EXPECT_EQ(p.pPercepcionIVA, M("1"));
    nucleo.RecalculaPercepcion(true);
    EXPECT_EQ(p.pPercepcionIVA, M("30"));
    // Both at 0: a perception the engine left out is not brought back.
    p.pPercepcionIVA = p.pPercepcionIBrutos = Moneda();
    nucleo.RecalculaPercepcion(true);
    EXPECT_EQ(p.pPercepcionIVA, Moneda());
    p.pPercepcionIVA = M("1");
    p.pEsProveedores = true;
    nucleo.RecalculaPercepcion(true);
    EXPECT_EQ(p.pPercepcionIVA, M("1"));
    // Who is an agent was settled by the engine, and the card surcharge's net stays in the
    // base: both perceptions follow the discount on the whole taxed net.
    p.pEsProveedores = false;
    GrabaDfg(QStringLiteral("AGENTEDERETENCION"), QStringLiteral("NO"));
    GrabaDfg(QStringLiteral("AGENTEDERETENCIONGAN"), QStringLiteral("NO"));
    nucleo.mRecargoTarjetaNeto = M("100");
    nucleo.RecalculaPercepcion(true);
    EXPECT_EQ(p.pPercepcionIVA, M("30"));
    EXPECT_EQ(p.pPercepcionIBrutos, M("30"));
}

TEST_F(Percepciones, UnaTasaDeIngresosBrutosNulaCortaElRecalculo)
{
    Regimen("PIV", "3", "0", "0");
    Regimen("PIB", "NULL", "0", "0");
    EXPECT_THROW(nucleo.RecalculaPercepcion(true), ErrorVB);
    // What was written before the fault stays.
    EXPECT_EQ(p.pPercepcionIVA, M("30"));
    EXPECT_EQ(p.pPercepcionIBrutos, M("1"));
}

} // namespace
