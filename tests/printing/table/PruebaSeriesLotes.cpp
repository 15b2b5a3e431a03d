/*
 * Checks how a bar-separated list of lots is matched by position with a list of numbers to give
 * the lots whose number is above zero, and how such a list is split.
 */
#include "SeriesLotes.h"

#include <gtest/gtest.h>

namespace {

TEST(SeriesLotes, LotesConNumeroMayorQueCero)
{
    // A lot with no number is left out, while an empty lot with a positive number still adds its
    // space: L1||L3 gives two spaces between the names.
    const std::tuple<QString, QString, QString> casos[] = {
        {"L1|L2|L3", "5|0|2", "L1 L3 "},
        {"L1|L2", "1", "L1 "},
        {"L1", "1|2|3", "L1  "},
        {"|L1|L2", "|1|1", "L1 L2 "},
        {"L1 | L2", "1|1", "L1 L2 "},
        {"L1||L3", "1|1|1", "L1  L3 "},
        {"L1|L2", "", ""},
        {"", "1|2", " "},
        {"L1|L2", "0|-3", ""},
        {"", "", ""},
    };
    for (const auto &[lotes, numeros, esperado] : casos) {
        // The call can change its first argument, so it gets a copy and the table stays constant.
        QString l = lotes;
        EXPECT_EQ(Cuenta_Series_Lotes(l, numeros), esperado)
            << lotes.toStdString() << " / " << numeros.toStdString();
    }
}

TEST(SeriesLotes, CaracterFFQuitadoDeLaListaDelLlamador)
{
    QString lotes = QStringLiteral("L1\u00FF|L2");
    EXPECT_EQ(Cuenta_Series_Lotes(lotes, QStringLiteral("1|1")), QStringLiteral("L1 L2 "));
    EXPECT_EQ(lotes, QStringLiteral("L1|L2"));
}

// Positions and counts are not limited to 16 bits: a list of more than 32,767 elements, or
// a bar beyond that character, still gives its lots.
TEST(SeriesLotes, ListasLargas)
{
    QStringList lotes;
    QStringList numeros;
    for (int i = 0; i < 33000; ++i) {
        lotes << QStringLiteral("L%1").arg(i);
        // Only the last number is positive, so the result proves that the final pair was reached.
        numeros << (i == 32999 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    QString l = lotes.join(u'|');
    EXPECT_EQ(Cuenta_Series_Lotes(l, numeros.join(u'|')), QStringLiteral("L32999 "));
}

TEST(SeriesLotes, Division)
{
    QStringList lista;
    Cuenta_Series_Y_Lotes(QStringLiteral("a||b"), lista);
    // An empty element follows the last piece unless the text already ends in a bar. The same list
    // is reused to show that each call replaces its contents.
    EXPECT_EQ(lista, (QStringList{"a", "", "b", ""}));
    Cuenta_Series_Y_Lotes(QString(), lista);
    EXPECT_EQ(lista, QStringList{QString()});
    Cuenta_Series_Y_Lotes(QStringLiteral("a|"), lista);
    EXPECT_EQ(lista, (QStringList{"a", ""}));
}

} // namespace
