/*
 * Checks the spelling out of numbers and money amounts in Spanish with tables of literal inputs
 * and expected texts. The inputs are strings, so sign, separators and missing decimals reach the
 * functions just as written.
 */
#include "ImporteEnLetras.h"

#include <gtest/gtest.h>

namespace {

struct Caso
{
    // In es-AR notation: a comma before the decimals, and dots or blanks may group the thousands.
    const char *importe;
    const char *moneda; // nullptr: no currency name
    const char *esperado;
};

// The vectors of the amount in words: whole numbers through EnteroEnLetras, amounts
// (es-AR notation) through ImporteEnLetras.
TEST(ImporteEnLetras, EnterosEnPalabras)
{
    // The fraction is dropped, and a value with nothing left of it loses its sign too: "-0,5"
    // gives "cero", not "menos cero". Empty or non-numeric text also counts as zero.
    const std::pair<const char *, const char *> casos[] = {
        {"0", "cero"},
        {"0,4", "cero"},
        {"", "cero"},
        {"-0,5", "cero"},
        {"abc", "cero"},
        {"1", "un"},
        {"11", "once"},
        {"15", "quince"},
        {"16", "dieciseis"},
        {"20", "veinte"},
        {"21", "veintiun"},
        {"22", "veintidos"},
        {"31", "treinta y un"},
        {"100", "cien"},
        {"101", "ciento un"},
        {"110", "ciento diez"},
        {"555", "quinientos cincuenta y cinco"},
        {"1000", "un mil"},
        {"1100", "un mil cien"},
        {"21000", "veintiun mil"},
        {"100000", "cien mil"},
        {"101000", "ciento un mil"},
        {"1000000", "un millón"},
        {"1500000", "un millón quinientos mil"},
        {"1999999", "un millón novecientos noventa y nueve mil novecientos noventa y nueve"},
        {"2000000", "dos millones"},
        {"100000000", "cien millones"},
        {"1000000000", "un mil millones"},
        {"5000000000", "cinco mil millones"},
        {"-1234", "menos un mil doscientos treinta y cuatro"},
        {"1.234", "un mil doscientos treinta y cuatro"},
    };
    for (const auto &[numero, esperado] : casos)
        EXPECT_EQ(EnteroEnLetras(QString::fromUtf8(numero)), QString::fromUtf8(esperado)) << numero;
}

TEST(ImporteEnLetras, ImportesConMonedaYCentavos)
{
    // Decimals are cut to two digits, not rounded: "10,567" ends in 56/100. A single digit counts
    // as tenths, so "1234,5" ends in 50/100. With a currency, written zeros drop the ending
    // ("120,00") while absent decimals keep "con 00/100" ("120").
    const Caso casos[] = {
        {"1234,5", "Pesos", "un mil doscientos treinta y cuatro Pesos con 50/100"},
        {"120", "Pesos", "ciento veinte Pesos con 00/100"},
        {"120,00", "Pesos", "ciento veinte Pesos"},
        {",5", "Pesos", "cero Pesos con 50/100"},
        {"-120,25", "Pesos", "menos ciento veinte Pesos con 25/100"},
        {"1 500 000,05", "Pesos", "un millón quinientos mil Pesos con 05/100"},
        {"10,567", " Pesos ", "diez Pesos con 56/100"},
        {"12,345", nullptr, "doce con 34/100"},
        {"120", nullptr, "ciento veinte con 00/100"},
        {"", "Pesos", "cero Pesos con 00/100"},
    };
    for (const Caso &c : casos) {
        const QString moneda = c.moneda ? QString::fromUtf8(c.moneda) : QString();
        EXPECT_EQ(
            ImporteEnLetras(QString::fromUtf8(c.importe), 0, moneda, QStringLiteral("Centavos")),
            QString::fromUtf8(c.esperado))
            << c.importe;
    }
}

TEST(ImporteEnLetras, AnchoDeCampo)
{
    // The width pads the whole text: 15 characters plus 5 blanks make 20. When it is too short it
    // cuts the words but not the cents: "ciento veinte" shrinks to the 8 characters "ciento v" and
    // " con 00/100" still follows.
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("12,5"), 20), QStringLiteral("doce con 50/100     "));
    EXPECT_EQ(ImporteEnLetras(QStringLiteral("120"), 8), QStringLiteral("ciento v con 00/100"));
}

} // namespace
