#include "ErrorVB.h"
#include "ProcesoAcotado.h"
#include "cFormulas.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

cFormulas Formulas()
{
    return cFormulas(QLocale(QLocale::Spanish, QLocale::Argentina));
}

// The evaluator's worked examples: its precedence is the one its rewriting gives.
TEST(Formulas, EjemplosDelEvaluador)
{
    struct Caso
    {
        const char *entrada;
        const char *resultado;
    };
    const Caso casos[] = {
        {"", ""},
        {"1500", "1500"},
        {"1.500,50", "1.500,50"},
        {"  $ 1500  ", "1500"},
        {"12abc", "12abc"},
        {"1500+300", "1800"},
        {"1500,50+100", "1600,5"},
        {"1.500,00+100", "1600"},
        {"2+3*4", "14"},
        {"2*3+4", "10"},
        {"10-2*3", "4"},
        {"2+3*4*5", "62"},
        {"3*150+2*200", "850"},
        {"6/2*3", "1"},
        {"8/2/2", "8"},
        {"2^3^2", "512"},
        {"2^3*4", "32"},
        {"2*3-8/4", "-0,5"},
        {"1+2^2+3*4", "32"},
        {"4+(1+2)*3", "21"},
        {"5*(2+3)", "25"},
        {"2+3*(4+1)", "17"},
        {"2+3/(4+1)", "7"},
        {"2*-3", "-6"},
        {"1+2*-3", "-9"},
        {"10/4", "2,5"},
        {"10/0", "0"},
        {"10\\3", "3"},
        {"7,5\\2", "4"},
        {"2^10", "1024"},
        {"1500%21", "315"},
        {"1000-10%", "1000"},
        {"-5+3", "-2"},
        {"5-", "5"},
        {"*5", "0"},
        {"(2+3", "5"},
        {"-(2+3)", "-5"},
        {"1,5E+03+1", "1501"},
    };
    cFormulas f = Formulas();
    for (const auto &c : casos)
        EXPECT_EQ(f.Calcular(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.resultado))
            << c.entrada;
}

TEST(Formulas, AritmeticaDecimalYFormasDeNumero)
{
    cFormulas f = Formulas();
    // Decimal arithmetic: 28 decimals, rounded half to even; no binary noise.
    EXPECT_EQ(f.Calcular("10/3"), QStringLiteral("3,3333333333333333333333333333"));
    EXPECT_EQ(f.Calcular("2/3"), QStringLiteral("0,6666666666666666666666666667"));
    EXPECT_EQ(f.Calcular("0,1+0,2"), QStringLiteral("0,3"));
    EXPECT_EQ(f.Calcular("1.234.567+1"), QStringLiteral("1235,567"));
    // "^" is double precision, shown as VB shows a double.
    EXPECT_EQ(f.Calcular("10^15"), QStringLiteral("1E+15"));
    EXPECT_EQ(f.Calcular("10^-5"), QStringLiteral("1E-05"));
    EXPECT_EQ(f.Calcular("2^0,5"), QStringLiteral("1,4142135623731"));
    // A text whose first ")" comes before every "(" ends.
    EXPECT_EQ(f.Calcular("2)+(3"), QStringLiteral("5"));
    // Quoted text is carried through.
    EXPECT_EQ(f.Calcular("\"ab\""), QStringLiteral("\"ab\""));
    // An exponent reads two digits; the rest of it is read as what follows. A power too
    // small for a double gives 0, never the number before it.
    EXPECT_EQ(f.Calcular("47E-02"), QStringLiteral("0,47"));
    EXPECT_EQ(f.Calcular("47E-921"), QStringLiteral("0"));
    EXPECT_EQ(f.Calcular("5-1E-400"), QStringLiteral("5"));
    EXPECT_EQ(f.Calcular("3+1E-309"), QStringLiteral("3"));
    EXPECT_EQ(f.Calcular("0E+400+2"), QStringLiteral("2"));
}

TEST(Formulas, FallasAritmeticas)
{
    cFormulas f = Formulas();
    const QString nueves29(29, u'9');
    const QString nueves309(309, u'9');
    const struct
    {
        QString entrada;
        int numero;
    } casos[] = {
        {u"7\\0,4"_s, 11},
        {u"3000000000\\2"_s, ErrorVB::Desbordamiento},
        {u"(-8)^0,5"_s, ErrorVB::LlamadaNoValida},
        {u"79228162514264337593543950335*10"_s, ErrorVB::Desbordamiento},
        // An operand beyond the decimal range overflows, also one beyond the double range
        // that the number reading cannot hold.
        {u"5-"_s + nueves29, ErrorVB::Desbordamiento},
        {u"5-"_s + nueves309, ErrorVB::Desbordamiento},
        {nueves309 + u"*2"_s, ErrorVB::Desbordamiento},
        {u"1+2-"_s + nueves309 + u",5"_s, ErrorVB::Desbordamiento},
        {u"1+"_s + QString(500, u'9') + u"+1"_s, ErrorVB::Desbordamiento},
        // So does one whose exponent is beyond the double range.
        {u"5-1E+400"_s, ErrorVB::Desbordamiento},
        {u"-1E+400"_s, ErrorVB::Desbordamiento},
        {u"-"_s + nueves309, ErrorVB::Desbordamiento},
        {u"47E+921"_s, ErrorVB::Desbordamiento},
        {u"2*1E--400"_s, ErrorVB::Desbordamiento},
    };
    for (const auto &c : casos) {
        try {
            f.Calcular(c.entrada);
            ADD_FAILURE() << c.entrada.left(40).toStdString() << " no falló";
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), c.numero) << c.entrada.left(40).toStdString();
        }
    }
    // Many digits are not by themselves out of range.
    EXPECT_EQ(f.Calcular(QString(400, u'0') + u"1+1"_s), u"2"_s);
    // An operand too small for a double counts as zero, never as the number before it.
    EXPECT_EQ(f.Calcular(u"3+2-0,"_s + QString(400, u'0') + u"1"_s), u"5"_s);
}

// What Calcular gives for a text: its figure, or "#error N".
QString Evaluar(cFormulas &f, const QString &texto)
{
    try {
        return f.Calcular(texto);
    } catch (const ErrorVB &e) {
        return u"#error %1"_s.arg(e.Number());
    }
}

// The outcomes of the texts, evaluated in order by one calculator in a child process with a
// cap of processor time per text (see ProcesoAcotado.h).
SalidasAcotadas EvaluarAcotado(const std::vector<QString> &textos)
{
    cFormulas f = Formulas();
    return EjecutarAcotado(
        textos.size(), [&](std::size_t i) { return Evaluar(f, textos[i]); },
        [&](std::size_t i) { return textos[i].left(80).toStdString(); });
}

// Texts an operator can type or paste whose rewriting grew or recursed without end: each
// ends with a result or as not computable, and the evaluator goes on working afterwards.
TEST(Formulas, TextosQueNoTerminabanSonNoComputables)
{
    const char *casos[] = {"2*-*3-1", "8/--/9-9", "/--/,8-,", "2-/-/1-0)", "(*-*9-*", "*-*0E+2",
        "1*-*1E+1", "\\-^\"%-12345", "2*-*3-1*-*3-1*-*3-1*-*3-1"};
    // Texts that end give their figure, also long ones and those that nest deep.
    QString suma = u"1"_s;
    for (int i = 0; i < 2000; ++i)
        suma += u"+1"_s;
    QString citas, citasLlevadas;
    for (int i = 1; i <= 20; ++i) {
        citas += (i > 1 ? u"+"_s : QString()) + u"\"t%1\""_s.arg(i);
        citasLlevadas += u"\"t%1\""_s.arg(i);
    }
    const struct
    {
        QString entrada;
        QString resultado;
    } sanos[] = {
        // The working text reaches 336 characters three calls deep.
        {u"545\\-389/644,06\\5930,63*449-87"_s, u"-87"_s},
        {suma, u"2001"_s},
        {QString(200, u'(') + u"2*3"_s + QString(200, u')'), u"6"_s},
        // Each quoted stretch is carried through one nested evaluation: 21 deep.
        {citas, citasLlevadas},
    };
    std::vector<QString> textos;
    for (const char *c : casos) {
        textos.push_back(QString::fromUtf8(c));
        textos.push_back(u"2+3*4"_s);
    }
    for (const auto &s : sanos)
        textos.push_back(s.entrada);

    const SalidasAcotadas e = EvaluarAcotado(textos);
    ASSERT_TRUE(e.falla.empty()) << e.falla;
    size_t i = 0;
    for (const char *c : casos) {
        EXPECT_EQ(e.resultados[i++], u"#error %1"_s.arg(ErrorVB::ExpresionDemasiadoCompleja)) << c;
        EXPECT_EQ(e.resultados[i++], u"14"_s) << "después de " << c;
    }
    for (const auto &s : sanos)
        EXPECT_EQ(e.resultados[i++], s.resultado) << s.entrada.left(40).toStdString();
}

// Random and mutated texts with a fixed seed: every one ends, with a result or an ErrorVB,
// and gives the same outcome when evaluated again.
TEST(Formulas, TextosAlAzarTerminan)
{
    std::vector<QString> semillas
        = {QStringLiteral("1.500,50+100"), QStringLiteral("2+3*(4+1)"), QStringLiteral("2*3-8/4"),
            QStringLiteral("1+2^2+3*4"), QStringLiteral("7,5\\2"), QStringLiteral("1500%21"),
            QStringLiteral("-(2+3)"), QStringLiteral("1,5E+03+1"), QStringLiteral("2*-*3-1"),
            QStringLiteral("\\-^\"%-12345"), QStringLiteral("\"ab\"+1"), QStringLiteral("2)+(3")};
    const QString alfabeto = QStringLiteral("0123456789,.+-*/\\^%()\"Ee $a");
    std::mt19937 azar(20261219);
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    auto caracter = [&]() -> QChar {
        if (entre(0, 20) == 0)
            return QChar(static_cast<char16_t>(entre(1, 0x2FF)));
        return alfabeto.at(entre(0, static_cast<int>(alfabeto.size()) - 1));
    };
    constexpr int Entradas = 30000;
    // Each text twice in a row, to see the second evaluation give the same outcome.
    std::vector<QString> textos;
    for (int i = 0; i < Entradas; ++i) {
        QString t;
        if (entre(0, 1) == 0) {
            t = semillas[static_cast<size_t>(entre(0, static_cast<int>(semillas.size()) - 1))];
            for (int m = entre(1, 4); m > 0; --m) {
                const int p = t.isEmpty() ? 0 : entre(0, static_cast<int>(t.size()) - 1);
                switch (entre(0, 3)) {
                case 0:
                    t.insert(p, caracter());
                    break;
                case 1:
                    t.remove(p, 1);
                    break;
                case 2:
                    if (!t.isEmpty())
                        t[p] = caracter();
                    break;
                default:
                    t.insert(p, t.mid(p, entre(1, 8)));
                }
            }
        } else {
            const int largo = entre(0, 9) == 0 ? entre(25, 300) : entre(1, 24);
            for (int k = 0; k < largo; ++k)
                t += caracter();
        }
        textos.push_back(t);
        textos.push_back(t);
        if (semillas.size() < 200 && entre(0, 500) == 0)
            semillas.push_back(t);
    }
    const SalidasAcotadas e = EvaluarAcotado(textos);
    ASSERT_TRUE(e.falla.empty()) << e.falla;
    int noComputables = 0;
    for (size_t i = 0; i < textos.size(); i += 2) {
        if (e.resultados[i] == u"#error %1"_s.arg(ErrorVB::ExpresionDemasiadoCompleja))
            ++noComputables;
        ASSERT_EQ(e.resultados[i + 1], e.resultados[i]) << textos[i].toStdString();
    }
    RecordProperty("entradas", Entradas);
    RecordProperty("no_computables", noComputables);
}

TEST(Formulas, AyudantesDeTexto)
{
    cFormulas f = Formulas();
    QString simbolo = QStringLiteral("sin cambio");
    EXPECT_EQ(f.MultInStr("1+2*3", "* + ", simbolo, 1), 2);
    EXPECT_EQ(simbolo, QStringLiteral("+"));
    EXPECT_EQ(f.MultInStr("a>=b", "> >= ", simbolo, 1), 2);
    EXPECT_EQ(simbolo, QStringLiteral(">"));
    simbolo = QStringLiteral("sin cambio");
    EXPECT_EQ(f.MultInStr("1+2", "+ ", simbolo, 9), 0);
    EXPECT_EQ(simbolo, QStringLiteral("sin cambio"));

    EXPECT_EQ(cFormulas::RInStr("a+b+c", "+"), 4);
    EXPECT_EQ(cFormulas::RInStr(3, "a+b+c", "+"), 2);
    EXPECT_EQ(cFormulas::RInStr(1, "ab", "ab"), 0);

    QString dec, otro;
    const struct
    {
        const char *entrada;
        const char *salida;
    } numeros[] = {{"1500.50", "1500,50"}, {"1.500,50", "1500,50"}, {"1.234.567", "1234,567"},
        {"1,500.50", "1,50050"}, {".5", ",5"}};
    for (const auto &n : numeros)
        EXPECT_EQ(f.ConvDecimal(n.entrada, dec, otro), QLatin1String(n.salida)) << n.entrada;
    EXPECT_EQ(dec, QStringLiteral(","));
    EXPECT_EQ(otro, QStringLiteral("."));

    EXPECT_TRUE(cFormulas::MultipleStr2InStr1("1+2*3", "*+"));
    EXPECT_FALSE(cFormulas::MultipleStr2InStr1("1+2", "*+"));
    EXPECT_TRUE(cFormulas::MultipleStr2InStr1("1+2", "++"));

    EXPECT_EQ(cFormulas::MTrim(" a = \" b c \" + 1\t", "\""), QStringLiteral("a=\" b c \"+1"));
    EXPECT_EQ(cFormulas::MTrim("x = \"abierto ", "\""), QStringLiteral("x=\"abierto \""));

    EXPECT_EQ(f.FuncionesPropias(), 36);
    EXPECT_EQ(f.CantidadVariables(), 1);
}

// With a point as the decimal mark the comma is the thousands separator.
TEST(Formulas, OtraConfiguracionRegional)
{
    cFormulas f(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(f.Calcular("1,500.50+100"), QStringLiteral("1600.5"));
    EXPECT_EQ(f.Calcular("10/4"), QStringLiteral("2.5"));
}

} // namespace
