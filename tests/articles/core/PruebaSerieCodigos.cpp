/*
 * Checks which code follows the highest ones in use when codes are split into series by their
 * first character. The highest code of each series comes from a map through a callback, so no
 * database is needed, and a series missing from the map answers with no value.
 */
#include "ErrorVB.h"
#include "SerieCodigos.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The highest code per series, as the highest-value query answers it.
std::optional<QString> Siguiente(const QMap<QChar, QString> &maximos)
{
    return SiguienteCodigoSerie([&](QChar serie) -> std::optional<QString> {
        if (maximos.contains(serie))
            return maximos.value(serie);
        return std::nullopt;
    });
}

TEST(SerieCodigos, CasosDeLasSeries)
{
    struct Caso
    {
        QMap<QChar, QString> maximos;
        std::optional<QString> esperado;
    };
    QMap<QChar, QString> llenas;
    for (char c = '1'; c <= '9'; ++c)
        llenas.insert(QLatin1Char(c), QLatin1Char(c) + QStringLiteral("999"));
    QMap<QChar, QString> llenasConA = llenas;
    llenasConA.insert(QLatin1Char('A'), QStringLiteral("A999"));
    QMap<QChar, QString> todoLleno = llenas;
    for (const QChar c : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))
        todoLleno.insert(c, QString(c) + QStringLiteral("999"));
    // The number after the series character goes up by one and is padded to three digits: a blank
    // series at 9 gives 010 after its blank. A series at 999 passes on to the next, 1 to 2 and 9
    // to A, and with z also full there is no code left.
    const Caso casos[] = {
        {{}, QStringLiteral("1000")}, // an empty table
        {{{QLatin1Char(' '), QStringLiteral("   9")}}, QStringLiteral(" 010")},
        {{{QLatin1Char(' '), QStringLiteral(" 010")}}, QStringLiteral(" 011")},
        {{{QLatin1Char(' '), QStringLiteral(" 999")}}, QStringLiteral("1000")},
        {{{QLatin1Char('1'), QStringLiteral("1234")}}, QStringLiteral("1235")},
        {{{QLatin1Char('1'), QStringLiteral("1999")}}, QStringLiteral("2000")},
        {{{QLatin1Char('1'), QStringLiteral("1999")}, {QLatin1Char('2'), QStringLiteral("2345")}},
            QStringLiteral("2346")},
        {llenas, QStringLiteral("A001")},
        {llenasConA, QStringLiteral("B001")},
        {todoLleno, std::nullopt},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Siguiente(c.maximos), c.esperado) << qPrintable(c.maximos.values().join(','));
}

TEST(SerieCodigos, MaximoQueNoEsNumeroEsUnError)
{
    try {
        Siguiente({{QLatin1Char('1'), QStringLiteral("1A")}});
        // Reached only if no error was raised for 1A, whose part after the series character is not
        // a number.
        ADD_FAILURE();
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Number(), ErrorVB::TiposNoCoinciden);
    }
}

} // namespace
