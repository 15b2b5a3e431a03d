#include "BaseNucleo.h"
#include "clsUtilidades.h"

namespace {

// The screen's perceptions after a change of the general discount, as the engine would
// compute them: a sale of 1000 taxed net with both regimes set.
class Percepciones : public BaseNucleo
{
protected:
    void SetUp() override
    {
        BaseNucleo::SetUp();
        Ejecutar(QStringLiteral(
            "DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'AGENTE%';"
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
            "('DATOS', 'AGENTEDERETENCION', 'SI'), ('DATOS', 'AGENTEDERETENCIONGAN', 'SI')"));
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

TEST_F(Percepciones, SeRecalculanComoElMotor)
{
    struct Caso
    {
        const char *tasaIva, *minimoIva, *excluir, *tasaIb, *minimoIb;
        const char *iva, *ib, *total;
    };
    const Caso casos[] = {
        {"3", "500", "0", "2.5", "500", "30,00", "25,00", "1265,00"},
        // The net equal to the minimum bears no perception.
        {"3", "1000", "0", "2.5", "1000", "0,00", "0,00", "1210,00"},
        // A negative minimum: the VAT one counts by its size, the gross-income one never
        // stops the perception.
        {"3", "-1000", "0", "2.5", "-1000", "0,00", "25,00", "1235,00"},
        // A regime that leaves this customer out; a rate of 0.
        {"3", "0", "1", "0", "0", "0,00", "0,00", "1210,00"},
        // Four decimals of the rate round to the configured two (a half to even), as the engine
        // rounds.
        {"1.2345", "0", "0", "0.3333", "0", "12,34", "3,33", "1225,67"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tasaIva) + " " + c.minimoIva);
        Ejecutar(QStringLiteral("DELETE FROM V_TA_PERCEPCION"));
        Regimen("PIV", c.tasaIva, c.minimoIva, c.excluir);
        Regimen("PIB", c.tasaIb, c.minimoIb, "0");
        p.pPercepcionIVA = p.pPercepcionIBrutos = M("1");
        nucleo.RecalculaPercepcion(false);
        EXPECT_EQ(Caja("PercepIVA"), QString::fromLatin1(c.iva));
        EXPECT_EQ(Caja("PercepIb"), QString::fromLatin1(c.ib));
        EXPECT_EQ(Caja("TOTAL"), QString::fromLatin1(c.total));
        EXPECT_EQ(p.pTotal, clsUtilidades::ValorMoneda(QString::fromLatin1(c.total)));
    }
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
    // Not an agent of gross-income perception: that one is 0, as the engine has it.
    p.pEsProveedores = false;
    Ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = 'NO' WHERE CLAVE = "
                            "'AGENTEDERETENCION'"));
    nucleo.RecalculaPercepcion(true);
    EXPECT_EQ(p.pPercepcionIVA, M("30"));
    EXPECT_EQ(p.pPercepcionIBrutos, Moneda());
}

} // namespace
