#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

// The arithmetic expression evaluator behind the amount boxes. It is not a parser: it
// brackets the operations of "%", "^", "*", "/" and "\" by a fixed rewriting rule, replaces
// every bracketed group by its value (innermost first) and reads what is left strictly
// from left to right, so its precedence is the one that rewriting gives ("2*3-8/4" is
// -0,5, "6/2*3" is 1). Arithmetic is done in OLE Automation's 96-bit decimal type (28
// decimals at most), "^" in double precision. Numbers are read and written with the
// locale's decimal mark; the other of "," and "." counts as a thousands separator.
//
// Positions taken and returned by the text helpers count from 1, 0 meaning none.
class cFormulas
{
public:
    // The locale whose decimal mark is used (the program's default locale when not given).
    cFormulas();
    explicit cFormulas(const QLocale &local);

    bool NotacionCientifica = true;

    // The value of an expression as text; a text without arithmetic operators comes back
    // without its stray characters. Arithmetic failures (a value beyond the decimal
    // range, a negative number raised to a fraction, an integer division whose operands
    // do not fit in 32 bits or whose divisor rounds to 0) raise ErrorVB. So does a text the
    // rewriting cannot bring to an end (ErrorVB::ExpresionDemasiadoCompleja): one whose
    // evaluation is handed its own text again, or whose rewriting ("2*-*3-1") doubles the
    // working text at every nested call, past bounds far above what texts that end need.
    QString Calcular(const QString &sFormula);

    // The leftmost position at or after `start` at which one of the blank-separated
    // symbols of `string2` occurs in `string1`; the symbol goes to `sSimb`. On a tie the
    // symbol listed first wins. 0 (sSimb untouched) when none occurs.
    int MultInStr(
        const QString &string1, const QString &string2, QString &sSimb, int start = 1) const;
    // The start of the last occurrence of `buscado` in `texto`.
    static int RInStr(const QString &texto, const QString &buscado);
    // The start of the last occurrence of `buscado` in `texto` that ends at or before
    // `fin`; 0 when none (or when `fin` is shorter than `buscado`).
    static int RInStr(int fin, const QString &texto, const QString &buscado);
    // The number text with its separators normalised to the locale's decimal mark (which
    // goes to `sDecimal`, the other mark to `sDecimalNo`).
    QString ConvDecimal(const QString &strNum, QString &sDecimal, QString &sDecimalNo) const;
    // True when at least two of the characters of `str2` occur in `str1`.
    static bool MultipleStr2InStr1(const QString &str1, const QString &str2);
    // The text without blanks, tabs and NULs, except inside stretches quoted by `noEval`
    // (an open stretch at the end gets its closing character).
    static QString MTrim(const QString &sVar, const QString &noEval);

    // --- The formula language: variables, assignments, functions ---
    // A formula with assignments written in front of or behind the expression
    // ("a=5:b=3:a+b", "a+b:a=1:b=2"), variables and function calls ("Max(3,7)",
    // "Sum(1,2,3)"). A formula that refers to itself, or nests calls too deeply, raises
    // ErrorVB 28.
    QString Formula(const QString &sExpresion);
    // Carries out the assignments of the text and returns the expression that remains.
    QString AsignarVariables(const QString &sVar, const QString &NoEval);
    // Variables replaced by their values, function calls expanded.
    QString ParseFormula(const QString &sF);
    // The "@" routines of a formula text evaluated.
    QString FunctionVal(const QString &sName);
    // The arguments that open sF put into the function's formula (removed from sF).
    QString ConvertirParametros(const QString &sFunFormula, const QString &sVar, QString &sF);
    // A built-in (the first 36) is never redefined; a user function is replaced.
    void NewFunction(const QString &sName, const QString &sParams, const QString &sFormula);
    void NewVariable(const QString &sName, const QString &sValue);
    int IsVariable(const QString &sName) const;
    int IsFunction(const QString &sName) const;
    QString VariableVal(const QString &sName) const;
    QString FunctionParams(const QString &sName) const;
    QString FunctionFormula(const QString &sName) const;
    bool IsFuncOrVar(const QString &sName) const;
    bool IsFunVB(const QString &sName) const;
    // One line per function ("name = formula | parameters") or variable ("name = value").
    void ShowFunctions(QStringList &aList) const;
    void ShowVariables(QStringList &aList) const;
    // The nCifras lowest binary digits of n, the most significant first.
    static QString Dec2Bin(std::int32_t n, std::int32_t nCifras = 16);
    // From the right each "1" adds 2 to the power of its place; a blank takes no place.
    static std::int32_t Bin2Dec(const QString &sDec);
    // The text inside the bracket that opens the text; the text keeps what follows it.
    static QString ExtraerParentesis(QString &texto);

    // The built-in functions and variables the formula language starts with.
    int FuncionesPropias() const { return mFuncionesPropias; }
    int CantidadVariables() const { return static_cast<int>(mVariables.size()) - 1; }

private:
    struct Variable
    {
        QString nombre;
        QString valor;
    };
    struct Funcion
    {
        QString nombre;
        QString parametros;
        QString formula;
    };

    void LeerNumero(QString &texto, QString &numero) const;
    QString ExtraerToken(QString &texto, QString &sSimb) const;
    void Registrar(const QString &nombre, const QString &parametros, const QString &formula);
    QString Corchetes(QString t);
    // One unit of work of the current evaluation; past its budget the text is not
    // computable.
    void Paso();
    [[noreturn]] static void NoComputable();

    // The evaluation in course: the texts of Calcular's nested calls, outermost first, the
    // work still allowed and the longest working text, both fixed by the outermost text.
    std::vector<QString> textosEnCurso_;
    long pasosRestantes_ = 0;
    qsizetype largoMaximo_ = 0;

    QString TextoDeDoble(double valor) const;
    std::optional<double> DobleDeTexto(const QString &texto) const;
    QString Expandir(const QString &sF);

    QLocale local_;
    QString mOperadores;
    QString mSeparadores;
    std::vector<Variable> mVariables;
    std::vector<Funcion> mFunciones;
    int mFuncionesPropias = 0;
    bool mResultadoFuncion = false;
    int profundidad_ = 0; // nesting of ParseFormula, bounded
};
