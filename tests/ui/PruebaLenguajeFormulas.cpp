#include "ErrorVB.h"
#include "ProcesoAcotado.h"
#include "cFormulas.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

cFormulas Formulas()
{
    return cFormulas(QLocale(QLocale::Spanish, QLocale::Argentina));
}

TEST(LenguajeFormulas, EjemplosResueltos)
{
    struct Caso
    {
        const char16_t *formula;
        const char16_t *resultado;
    };
    const Caso casos[] = {
        {u"a=5:b=3:a+b", u"8"},
        {u"a+b:a=1:b=2", u"3"},
        {u"a=5", u""},
        {u"Max(3,7)", u"7"},
        {u"Min(7,3)", u"3"},
        {u"Min(3,3)", u"3"},
        {u"Sum(1,2,3,4)", u"10"},
        {u"Subs(10,2,3)", u"5"},
        {u"Mult(2,3,4)", u"24"},
        {u"Dec2Bin(5)", u"0000000000000101"},
        {u"Dec2Bin2(5,4)", u"0101"},
        {u"Abs(-4)", u"4"},
        {u"Int(-2.5)", u"-3"},
        {u"Fix(-2.5)", u"-2"},
        {u"Round(2.5)", u"2"},
        {u"Int(-2,5)", u"-2"}, // the comma separates arguments,
        {u"Sgn(-9)", u"-1"},
        {u"Sqr(16)", u"4"},
        {u"Hex(255)", u"FF"},
        {u"Oct(8)", u"10"},
        {u"Hex2Dec(FF)", u"255"},
        {u"Bin2Dec(101)", u"5"},
        {u"Radianes2Grados(Pi)", u"180"},
        {u"x=2:Sum(x,3)", u"5"},
        {u"2+Abs(-3)", u"5"},
    };
    for (const Caso &c : casos) {
        cFormulas f = Formulas();
        EXPECT_EQ(f.Formula(QString::fromUtf16(c.formula)), QString::fromUtf16(c.resultado))
            << QString::fromUtf16(c.formula).toStdString();
    }
    // Calls nested twenty deep are evaluated, far from the bound on nesting.
    QString anidada = u"-3"_s;
    for (int i = 0; i < 20; ++i)
        anidada = u"Abs("_s + anidada + u')';
    cFormulas f = Formulas();
    EXPECT_EQ(f.Formula(anidada), u"3"_s);
}

TEST(LenguajeFormulas, VariablesYFunciones)
{
    cFormulas f = Formulas();
    EXPECT_EQ(f.Formula(u"a=5:b=3:a+b"_s), u"8"_s);
    EXPECT_EQ(f.VariableVal(u"a"_s), u"5"_s);
    EXPECT_EQ(f.VariableVal(u"b"_s), u"3"_s);
    // a self-reference takes the old value; a new value replaces it whole
    f.Formula(u"a=a+1"_s);
    EXPECT_EQ(f.VariableVal(u"a"_s), u"6"_s);
    f.Formula(u"a=2+3"_s);
    EXPECT_EQ(f.Formula(u"a*2"_s), u"10"_s);
    EXPECT_EQ(f.IsVariable(u"  pi "_s), 1);
    EXPECT_EQ(f.IsVariable(u"  "_s), 0);

    // Built-ins are never redefined; user functions are.
    f.NewFunction(u"Sum"_s, u"Num"_s, u"Num*100"_s);
    EXPECT_EQ(f.FunctionFormula(u"sum"_s), u"Num1+Num2+..."_s);
    f.NewFunction(u"Doble"_s, u"Num"_s, u"Num*2"_s);
    EXPECT_EQ(f.Formula(u"Doble(21)"_s), u"42"_s);
    f.NewFunction(u" doble "_s, u"Num"_s, u"Num*3"_s);
    EXPECT_EQ(f.Formula(u"Doble(2)"_s), u"6"_s);
    EXPECT_EQ(f.IsFunction(u"Doble"_s), f.FuncionesPropias() + 1);
    QStringList lineas;
    f.ShowFunctions(lineas);
    EXPECT_EQ(lineas.first(), u"Sum = Num1+Num2+... | Num1,Num2,..."_s);
    EXPECT_EQ(lineas.last(), u"Doble = Num*3 | Num"_s);
    lineas.clear();
    f.ShowVariables(lineas);
    EXPECT_EQ(lineas.first(), u"Pi = 3.1415926535897932384626433832795"_s);

    // A parameter name inside its own argument ends.
    f.NewFunction(u"Resta"_s, u"Num1,Num2"_s, u"Num1-Num2"_s);
    EXPECT_NO_THROW(f.Formula(u"Resta(Num2,Num1)"_s));

    // Arguments go in pairwise from the left, each parameter over the whole formula in
    // turn; the arguments leave the text they opened.
    QString resto = u"(1, 2 ,3,4)*2"_s;
    EXPECT_EQ(
        f.ConvertirParametros(u"Num1+Num2+..."_s, u"Num1,Num2,..."_s, resto), u"(1)+(2)+(3)+(4)"_s);
    EXPECT_EQ(resto, u"*2"_s);
    resto = u"(B,1)"_s;
    EXPECT_EQ(f.ConvertirParametros(u"A+B"_s, u"A,B"_s, resto), u"((1))+(1)"_s);
    // One parameter: its argument untrimmed; one that holds the parameter's name is put
    // in again until the formula reaches 3072 characters.
    resto = u"( 5 )"_s;
    EXPECT_EQ(f.ConvertirParametros(u"@Abs(Num)"_s, u"Num"_s, resto), u"@Abs(( 5 ))"_s);
    // Without that bound the formula grows without end: it runs under a cap of processor
    // time, so that such a fault fails here in seconds.
    const SalidasAcotadas e = EjecutarAcotado(
        1,
        [&](std::size_t) {
            QString argumento = u"(Num)"_s;
            return f.ConvertirParametros(u"@Abs(Num)"_s, u"Num"_s, argumento);
        },
        [](std::size_t) { return std::string("@Abs(Num) con (Num)"); });
    ASSERT_TRUE(e.falla.empty()) << e.falla;
    const QString crecida = e.resultados.front();
    EXPECT_GE(crecida.size(), 3072);
    EXPECT_LT(crecida.size(), 3072 + 8);
    EXPECT_TRUE(crecida.startsWith(u"@Abs(((((("_s));
}

TEST(LenguajeFormulas, AyudantesYFormulasMalFormadas)
{
    EXPECT_EQ(cFormulas::Bin2Dec(u"1 0 1"_s), 5);
    EXPECT_EQ(cFormulas::Bin2Dec(u"102"_s), 4);
    EXPECT_EQ(cFormulas::Dec2Bin(5, 4), u"0101"_s);
    EXPECT_EQ(cFormulas::Dec2Bin(1, 32), u"Error: Desbordamiento, al convertir 2^31"_s);
    QString t = u"(1+(2*3))+4"_s;
    EXPECT_EQ(cFormulas::ExtraerParentesis(t), u"1+(2*3)"_s);
    EXPECT_EQ(t, u"+4"_s);
    cFormulas f = Formulas();
    EXPECT_TRUE(f.IsFunVB(u"@Sqr(Num)"_s));
    EXPECT_FALSE(f.IsFunVB(u"Num1+Num2"_s));
    EXPECT_TRUE(f.IsFuncOrVar(u"pi"_s));
    EXPECT_FALSE(f.IsFuncOrVar(u"12"_s));

    // A formula that refers to itself, and arithmetic that cannot be done, raise a
    // Spanish error; the calculator is left as it was.
    f.NewVariable(u"x"_s, u"y+1"_s);
    f.NewVariable(u"y"_s, u"x+1"_s);
    try {
        f.Formula(u"x"_s);
        FAIL() << "sin error";
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Number(), 28);
        EXPECT_TRUE(e.Description().contains(u"sí misma"_s));
    }
    EXPECT_TRUE(f.NotacionCientifica);
    EXPECT_THROW(f.Formula(u"Sqr(-4)"_s), ErrorVB);
    try {
        f.Formula(u"Max(1)"_s);
        FAIL() << "sin error";
    } catch (const ErrorVB &e) {
        EXPECT_TRUE(e.Description().contains(u"hay que usarla con @"_s));
    }
    EXPECT_EQ(f.Formula(u"2+2"_s), u"4"_s);
}

} // namespace
