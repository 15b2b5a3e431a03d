/*
 * Tests Moneda, a fixed-point amount kept as a 64-bit integer of ten-thousandths: reading and
 * writing text, conversion from double, rounding, arithmetic and use inside QVariant. Amounts are
 * mostly built from the raw integer through M and compared through Crudo, so no conversion hides
 * an error of one unit. Failures arrive as ErrorVB, which NumeroDeError turns into a number: 5 for
 * a bad argument, 6 for overflow, 11 for division by zero.
 */
#include "ErrorVB.h"
#include "Moneda.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <limits>

namespace {

// As an amount this is 922337203685477,5807. The negative limit lies one unit further out, so it
// has no positive counterpart.
constexpr std::int64_t Maximo = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Minimo = std::numeric_limits<std::int64_t>::min();

// Takes ten-thousandths, not whole units: M(10000) is 1 and M(1) is 0,0001.
Moneda M(std::int64_t crudo)
{
    return Moneda::DesdeCrudo(crudo);
}

// Runs f and returns the VB error number it raised, or -1 when it raised nothing.
template <typename F>
int NumeroDeError(F &&f)
{
    // Other exception types are not caught here and make the test fail in gtest.
    try {
        f();
    } catch (const ErrorVB &e) {
        return e.Number();
    }
    return -1;
}

} // namespace

TEST(Moneda, LeeTextosEsArYTextosPlanos)
{
    // The comma is the decimal sign. A single "." is ambiguous: it groups thousands when one to
    // three digits precede it and exactly three follow, as in 1.234, but 0.500 is a half because a
    // group cannot start with a lone 0.
    const struct
    {
        const char *texto;
        std::int64_t crudo;
    } casos[] = {
        {"1.234,56", 12345600},
        {"  1.234,56  ", 12345600},
        {"1234,56", 12345600},
        {"1234,5", 12345000},
        {"1234.5", 12345000},
        {"1234.567", 12345670}, // four digits before the "." are no thousands group
        {"0.500", 5000},
        {"1.234", 12340000}, // a single "." followed by three digits groups thousands
        {"12.345.678", 123456780000},
        {"12.345.678,9", 123456789000},
        {"-1.234,56", -12345600},
        {"$1.234,56", 12345600},
        {"-$5", -50000},
        {"$-5", -50000},
        {"$ -5", -50000},
        {"- $ 5,25", -52500},
        {"+5", 50000},
        {",5", 5000},
        {".5", 5000},
        {"5,", 50000},
        {"007", 70000},
        {"0", 0},
        {"-0", 0},
        // Past four decimals: half to even, on the written digits.
        {"1,23455", 12346},
        {"1,23445", 12344},
        {"1,234451", 12345},
        {"0,00005", 0},
        {"0,00015", 2},
        {"-0,00015", -2},
        {"0,000050001", 1},
    };
    for (const auto &c : casos) {
        const auto leido = Moneda::Leer(QString::fromUtf8(c.texto));
        // Ends the test on an unread text, because the next line dereferences the optional.
        ASSERT_TRUE(leido.has_value()) << c.texto;
        EXPECT_EQ(leido->Crudo(), c.crudo) << c.texto;
    }
}

TEST(Moneda, TextosQueNoSonNumerosDanNada)
{
    // Wrong grouping is refused rather than repaired: 12.34,5 has a group of two digits,
    // 1234.567,5 a first group of four, and 1,234.56 has its point after the decimal comma. The
    // result is an empty optional, not an error.
    for (const char *texto : {"", "   ", "abc", "1,2,3", "1.2.3", "12.34,5", "1234.567,5",
             "1,234.56", "5-", "--5", "+-5", "$", "$$5", "1 234", "1e3", ",", "12a", "(5)"}) {
        EXPECT_FALSE(Moneda::Leer(QString::fromUtf8(texto)).has_value()) << texto;
    }
}

TEST(Moneda, LeerFueraDeRangoEsDesbordamiento)
{
    // Both limits must read exactly, which a detour through double could not give.
    EXPECT_EQ(Moneda::Leer("922337203685477,5807")->Crudo(), Maximo);
    EXPECT_EQ(Moneda::Leer("-922337203685477,5808")->Crudo(), Minimo);
    EXPECT_EQ(NumeroDeError([] { Moneda::Leer("922337203685477,5808"); }), 6);
    // The range is judged after rounding: the raw value ends in 5807,5, goes to the even 5808 and
    // passes the maximum.
    EXPECT_EQ(NumeroDeError([] { Moneda::Leer("922337203685477,58075"); }), 6); // rounds up
    EXPECT_EQ(NumeroDeError([] { Moneda::Leer("99999999999999999999999999"); }), 6);
}

TEST(Moneda, DesdeDoubleRedondeaMitadAlPar)
{
    // Values whose scaled form is exactly half way, so the rule is what is tested.
    EXPECT_EQ(Moneda::DesdeDouble(0.03125).Crudo(), 312);
    // 0.09375 is 3/32, exact in binary, and scales to 937,5: the even neighbour is 938. The line
    // before scales to 312,5 and goes down to 312.
    EXPECT_EQ(Moneda::DesdeDouble(0.09375).Crudo(), 938);
    EXPECT_EQ(Moneda::DesdeDouble(-0.03125).Crudo(), -312);
    EXPECT_EQ(Moneda::DesdeDouble(-0.09375).Crudo(), -938);
    EXPECT_EQ(Moneda::DesdeDouble(1234.56).Crudo(), 12345600);
    EXPECT_EQ(Moneda::DesdeDouble(-0.1).Crudo(), -1000);
    EXPECT_EQ(Moneda::DesdeDouble(562949953421312.0).Crudo(), 5629499534213120000); // 2^49
    // Scaled by 10000 this is 1e19, above the 64-bit limit of about 9,22e18.
    EXPECT_EQ(NumeroDeError([] { Moneda::DesdeDouble(1e15); }), 6);
    EXPECT_EQ(NumeroDeError([] { Moneda::DesdeDouble(-1e15); }), 6);
    // NaN compares false with any limit, so a plain range comparison would not stop it.
    EXPECT_EQ(
        NumeroDeError([] { Moneda::DesdeDouble(std::numeric_limits<double>::quiet_NaN()); }), 6);
    EXPECT_EQ(
        NumeroDeError([] { Moneda::DesdeDouble(std::numeric_limits<double>::infinity()); }), 6);
}

TEST(Moneda, RedondeoAlParYLejosDelCero)
{
    const struct
    {
        std::int64_t crudo;
        int decimales;
        std::int64_t alPar;
        std::int64_t lejos;
    } casos[] = {
        {25000, 0, 20000, 30000}, // 2,5
        {35000, 0, 40000, 40000}, // 3,5
        {-25000, 0, -20000, -30000},
        {-35000, 0, -40000, -40000},
        {10050, 2, 10000, 10100}, // 1,005
        {10150, 2, 10200, 10200}, // 1,015
        {10051, 2, 10100, 10100},
        {10049, 2, 10000, 10000},
        {-10050, 2, -10000, -10100},
        {12345, 3, 12340, 12350},
        {12345, 4, 12345, 12345},
        {4999, 0, 0, 0},
        {5000, 0, 0, 10000},
    };
    for (const auto &c : casos) {
        // Redondear sends an exact half to the even neighbour, RedondearLejos away from zero. At
        // two decimals raw 10050 is 100,5 hundredths: 100 by the first, 101 by the second. 10150
        // is 101,5, and both give 102.
        EXPECT_EQ(M(c.crudo).Redondear(c.decimales).Crudo(), c.alPar)
            << c.crudo << " a " << c.decimales;
        EXPECT_EQ(M(c.crudo).RedondearLejos(c.decimales).Crudo(), c.lejos)
            << c.crudo << " a " << c.decimales;
    }
    // Decimals run from 0 to 4, the amount's own precision; a value outside that raises error 5
    // instead of being clamped.
    EXPECT_EQ(NumeroDeError([] { M(1).Redondear(5); }), 5);
    EXPECT_EQ(NumeroDeError([] { M(1).RedondearLejos(-1); }), 5);
    // The fraction ,5807 rounds up to the next whole number, which no longer fits.
    EXPECT_EQ(NumeroDeError([] { M(Maximo).Redondear(0); }), 6);
}

TEST(Moneda, ProductoYCocienteRedondeanAlParACuatroDecimales)
{
    const struct
    {
        std::int64_t a;
        std::int64_t b;
        // The raw product is a x b / 10000, rounded once: 3 x 5000 / 10000 = 1,5 goes to 2.
        // Multiplying the limits by 1 returns them intact, although the unscaled product is far
        // beyond 64 bits.
        std::int64_t producto;
    } productos[] = {
        {1, 5000, 0}, // 0,0001 x 0,5 = 0,00005
        {3, 5000, 2}, // 0,0003 x 0,5 = 0,00015
        {-3, 5000, -2},
        {15000, 15000, 22500},
        {101234, 33333, 337443}, // 10,1234 x 3,3333 = 33,74433122
        {-101234, -33333, 337443},
        {Maximo, 10000, Maximo},
        {Minimo, 10000, Minimo},
    };
    for (const auto &c : productos)
        EXPECT_EQ((M(c.a) * M(c.b)).Crudo(), c.producto) << c.a << " x " << c.b;

    const struct
    {
        std::int64_t a;
        std::int64_t b;
        // The raw quotient is a x 10000 / b: 20000 x 10000 / 30000 = 6666,67 goes to 6667. The
        // maximum divided by 1 again needs a wider intermediate.
        std::int64_t cociente;
    } cocientes[] = {
        {10000, 30000, 3333},
        {20000, 30000, 6667},
        {-10000, 30000, -3333},
        {1, 20000, 0}, // 0,0001 / 2 = 0,00005
        {3, 20000, 2}, // 0,0003 / 2 = 0,00015
        {-3, 20000, -2},
        {10000, -30000, -3333},
        {Maximo, 10000, Maximo},
    };
    for (const auto &c : cocientes)
        EXPECT_EQ((M(c.a) / M(c.b)).Crudo(), c.cociente) << c.a << " / " << c.b;

    // The integer operand is a plain count and not a raw amount: 12345 x 3 = 37035. Taken as raw,
    // 3 would give 4.
    EXPECT_EQ((M(12345) * std::int64_t{3}).Crudo(), 37035);
}

TEST(Moneda, DesbordamientoYDivisionPorCero)
{
    EXPECT_EQ(NumeroDeError([] { M(Maximo) + M(1); }), 6);
    EXPECT_EQ(NumeroDeError([] { M(Minimo) - M(1); }), 6);
    // The minimum has no positive twin, so even a change of sign can overflow.
    EXPECT_EQ(NumeroDeError([] { -M(Minimo); }), 6);
    EXPECT_EQ(NumeroDeError([] { M(Maximo) * std::int64_t{2}; }), 6);
    EXPECT_EQ(NumeroDeError([] { M(Maximo) * M(20000); }), 6);
    // Dividing by 0,5 doubles the amount.
    EXPECT_EQ(NumeroDeError([] { M(Maximo) / M(5000); }), 6);
    // One whole unit less still fits, as the negative case on the next line shows; 922337203685478
    // x 10000 does not.
    EXPECT_EQ(NumeroDeError([] { Moneda::DesdeEntero(922337203685478); }), 6);
    EXPECT_EQ(Moneda::DesdeEntero(-922337203685477).Crudo(), -9223372036854770000);
    EXPECT_EQ((M(Maximo) - M(Maximo) + M(Minimo)).Crudo(), Minimo);

    try {
        // A default Moneda is zero. FAIL is reached just when the division raises nothing.
        M(10000) / Moneda();
        FAIL() << "dividir por cero no falló";
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Number(), 11);
        EXPECT_EQ(e.Description(), QStringLiteral("División por cero"));
    }
    try {
        M(Maximo) + M(1);
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Desbordamiento"));
    }
}

TEST(Moneda, Textos)
{
    const struct
    {
        std::int64_t crudo;
        const char *texto;
        const char *local;
    } casos[] = {
        {12345000, "1234.5", "1234,5"},
        {-2500, "-0.25", "-0,25"},
        {0, "0", "0"},
        {1000000, "100", "100"},
        {1, "0.0001", "0,0001"},
        {-10010, "-1.0010", "-1,001"},
        {11250, "1.1250", "1,125"},
        {Minimo, "-922337203685477.5808", "-922337203685477,5808"},
        {Maximo, "922337203685477.5807", "922337203685477,5807"},
    };
    for (const auto &c : casos) {
        // ATexto writes a point and drops trailing zeros, but pads three decimals to four: 1,125
        // becomes 1.1250, since 1.125 would read back as 1125. ATextoLocal writes a comma and
        // needs no padding.
        EXPECT_EQ(M(c.crudo).ATexto(), QString::fromUtf8(c.texto));
        EXPECT_EQ(M(c.crudo).ATextoLocal(), QString::fromUtf8(c.local));
        // Both texts read back: the "." text never looks like a thousands group.
        EXPECT_EQ(Moneda::Leer(M(c.crudo).ATextoLocal())->Crudo(), c.crudo);
        EXPECT_EQ(Moneda::Leer(M(c.crudo).ATexto())->Crudo(), c.crudo);
    }
}

TEST(Moneda, EnQVariant)
{
    const QVariant a = QVariant::fromValue(M(12345000));
    // The variant must hold the type itself, not a double, or the last decimals of large amounts
    // would be lost.
    EXPECT_EQ(a.metaType(), QMetaType::fromType<Moneda>());
    EXPECT_EQ(a.value<Moneda>(), M(12345000));
    EXPECT_EQ(a, QVariant::fromValue(M(12345000)));
    EXPECT_NE(a, QVariant::fromValue(M(12345001)));
    // Ordering has to work inside the variant as well; a type without it would compare as
    // unordered.
    EXPECT_EQ(QVariant::compare(QVariant::fromValue(M(1)), QVariant::fromValue(M(2))),
        QPartialOrdering::Less);
    // The text conversion gives the form with the decimal comma.
    EXPECT_EQ(a.toString(), QStringLiteral("1234,5"));
    EXPECT_DOUBLE_EQ(a.toDouble(), 1234.5);
}
