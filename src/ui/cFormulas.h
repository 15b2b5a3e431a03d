#pragma once

#include <QLocale>
#include <QString>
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
    // rewriting cannot bring to an end (ErrorVB::ExpresionDemasiadoCompleja): the rewriting
    // of some malformed texts ("2*-*3-1") grows them or recurses without end, and an
    // evaluation that goes past its bounds of depth, work and length is not computable.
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

    // Bounds of the evaluation in course: the depth of Calcular's recursion, the work
    // still allowed and the longest working text, both fixed by the outermost text.
    int profundidad_ = 0;
    long pasosRestantes_ = 0;
    qsizetype largoMaximo_ = 0;

    QLocale local_;
    QString mOperadores;
    QString mSeparadores;
    std::vector<Variable> mVariables;
    std::vector<Funcion> mFunciones;
    int mFuncionesPropias = 0;
    bool mResultadoFuncion = false;
};
