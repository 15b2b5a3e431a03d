/*
 * Checks, by plain calls against literal results and with no shared state, how decimal text
 * becomes a fixed-width digit field and comes back, and which AFIP codes voucher and document
 * types get.
 */
#include "NumerosAfip.h"

#include <gtest/gtest.h>

namespace {

TEST(NumerosAfip, FormatearNumeroAS400)
{
    struct Caso
    {
        const char *texto;
        // Counts integer digits only: 13 with 2 decimals gives 15 characters, and a minus sign
        // adds one more in front.
        int ancho;
        int decimales;
        const char *esperado;
    };
    // Surplus decimals are cut, not rounded, so 1234,567 ends in 123456. An integer part longer
    // than the width keeps every digit: 14 digits at width 13 give 16 characters.
    const Caso casos[] = {
        {"1234,56", 13, 2, "000000000123456"},
        {"1234,5", 13, 2, "000000000123450"},
        {"1234,567", 13, 2, "000000000123456"},
        {"1234", 13, 2, "000000000123400"},
        {"-12,5", 13, 2, "-000000000001250"},
        {"-0,5", 13, 2, "-000000000000050"},
        {"1050,5", 13, 6, "0000000001050500000"},
        {"12345678901234", 13, 2, "1234567890123400"},
        // Without the regional separator the text is read whole and rounded.
        {"1234.56", 13, 2, "000000000123500"},
        {"1234,56", 13, 0, "0000000001234"},
        {"1234,56", 0, 2, "123456"},
        {"abc", 5, 2, "0000000"},
        {",5", 3, 2, "00050"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FormatearNumeroAS400(QString::fromUtf8(c.texto), c.ancho, c.decimales),
            QString::fromUtf8(c.esperado))
            << c.texto << " " << c.ancho << " " << c.decimales;
}

TEST(NumerosAfip, CamposDeVueltaADecimales)
{
    EXPECT_EQ(DecimalDeCampoAS400(QStringLiteral("000000000123456"), 2), QStringLiteral("1234.56"));
    EXPECT_EQ(DecimalDeCampoAS400(QStringLiteral("-000000000001250"), 2), QStringLiteral("-12.50"));
    EXPECT_EQ(DecimalDeCampoAS400(QStringLiteral("0000000001050500000"), 6),
        QStringLiteral("1050.500000"));
    // A zero field loses its minus sign on the way back.
    EXPECT_EQ(DecimalDeCampoAS400(QStringLiteral("-000000000000000"), 2), QStringLiteral("0.00"));
}

TEST(NumerosAfip, CodigosDeComprobanteYDocumento)
{
    EXPECT_EQ(ObtenerTipoCpteAfip(QStringLiteral("FC  "), QStringLiteral("A"), false), 1);
    EXPECT_EQ(ObtenerTipoCpteAfip(QStringLiteral("FC"), QStringLiteral("B"), false), 6);
    EXPECT_EQ(ObtenerTipoCpteAfip(QStringLiteral("nc"), QStringLiteral("c"), false), 13);
    // The flag takes a debit note A to 202; the FCE type reaches that range with the flag off.
    EXPECT_EQ(ObtenerTipoCpteAfip(QStringLiteral("ND"), QStringLiteral("A"), true), 202);
    EXPECT_EQ(ObtenerTipoCpteAfip(QStringLiteral("FCE"), QStringLiteral("B"), false), 206);
    EXPECT_EQ(ObtenerTipoCpteAfip(QStringLiteral("RM"), QStringLiteral("X"), false), 0);

    EXPECT_EQ(ObtenerTipoDocAfip(QStringLiteral("CUIT")), 80);
    EXPECT_EQ(ObtenerTipoDocAfip(QStringLiteral(" cuil ")), 86);
    EXPECT_EQ(ObtenerTipoDocAfip(QStringLiteral("DNI")), 96);
    // A text that is already a code is accepted; an unknown name falls to 99.
    EXPECT_EQ(ObtenerTipoDocAfip(QStringLiteral("96")), 96);
    EXPECT_EQ(ObtenerTipoDocAfip(QStringLiteral("LIBRETA")), 99);
}

} // namespace
