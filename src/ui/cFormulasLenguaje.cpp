// The formula language of cFormulas: variables, assignments and functions over Calcular.

#include "ErrorVB.h"
#include "cFormulas.h"
#include "clsUtilidades.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The call openings of the built-ins that FunctionVal evaluates itself.
const QString kLlamadasVB = u"Int( Fix( Abs( Sgn( Sqr( Cos( Sin( Tan( Atn( Exp( Log( Ln( "
                            "Log10( Round( Hex( Dec2Hex( Oct( Dec2Oct( Bin2Dec( Hex2Dec( "
                            "Oct2Dec( "_s;
// This counts nested ParseFormula calls, not parentheses: a variable's value, an argument list, a
// function's formula and the text after a call each add a level.
constexpr int kProfundidadMaxima = 64;

bool Igual(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

[[noreturn]] void ArgumentoNoValido()
{
    throw ErrorVB(ErrorVB::LlamadaNoValida, u"Llamada a procedimiento o argumento no válidos"_s,
        u"cFormulas"_s);
}

double Finito(double v)
{
    if (std::isnan(v))
        ArgumentoNoValido();
    if (std::isinf(v))
        throw ErrorVB(ErrorVB::Desbordamiento, u"Desbordamiento"_s, u"cFormulas"_s);
    return v;
}

// VB CLng: half to even, within 32 bits.
std::int32_t Largo(double v)
{
    const double r = std::nearbyint(Finito(v));
    // The range is tested on the rounded value and before the cast, because converting a double
    // outside the range is undefined: 2147483647.4 passes, while 2147483647.5 rounds to 2147483648
    // and overflows.
    if (r > std::numeric_limits<std::int32_t>::max()
        || r < std::numeric_limits<std::int32_t>::min())
        throw ErrorVB(ErrorVB::Desbordamiento, u"Desbordamiento"_s, u"cFormulas"_s);
    return static_cast<std::int32_t>(r);
}

// Every occurrence of a parameter name in the formula replaced by "(" + argument + ")",
// the first one again and again while the formula is shorter than 3072 characters: an
// argument that holds the parameter's own name ends there instead of growing for ever.
void Sustituir(QString &formula, const QString &parametro, const QString &argumento)
{
    // indexOf finds an empty text at position 0 each time, so an empty parameter would only pad
    // the formula up to the length limit.
    if (parametro.isEmpty())
        return;
    const QString reemplazo = u'(' + argumento + u')';
    qsizetype i = 0;
    while (formula.size() < 3072 && (i = formula.indexOf(parametro, 0, Qt::CaseInsensitive)) >= 0)
        formula.replace(i, parametro.size(), reemplazo);
}

} // namespace

// Stores the assignments first, expands the names in what remains with ParseFormula and lets
// Calcular work out the result. NotacionCientifica may change during the run, so its old value is
// put back on both the normal and the failing way out.
QString cFormulas::Formula(const QString &sExpresion)
{
    const bool notacion = NotacionCientifica;
    QString s = AsignarVariables(sExpresion, u"\""_s);
    QString simbolo;
    // Digit texts in another base must not be reformatted as decimal numbers below: 485 in
    // hexadecimal is 1E5, which also has the form of a number in scientific notation.
    if (MultInStr(s, u"Bin( Bin2Dec Dec2Bin Hex( Oct("_s, simbolo) > 0)
        NotacionCientifica = false;
    QString r;
    try {
        s = ParseFormula(s);
        r = Calcular(s);
    } catch (...) {
        NotacionCientifica = notacion;
        throw;
    }
    if (NotacionCientifica) {
        if (const auto d = DobleDeTexto(r))
            r = TextoDeDoble(*d);
    }
    NotacionCientifica = notacion;
    return r;
}

// Stores each "name=value" part, separated by colons, and returns the text left to compute. With
// "a=2:b=3:a*b" the first pass stores a as 2, the second b as 3, and "a*b" is returned. Text
// before a name and its colon is set aside in q: "x+1:a=2" returns "x+1".
QString cFormulas::AsignarVariables(const QString &sVar, const QString &NoEval)
{
    QString c = MTrim(sVar, NoEval);
    QString q;
    // Text between NoEval marks is cut out first, so that an = or : inside it does not count as an
    // assignment; an unclosed mark takes everything to the end. The pieces come back at the end of
    // the result, not in their old place.
    if (!NoEval.isEmpty()) {
        for (;;) {
            const qsizetype p = c.indexOf(NoEval);
            if (p < 0)
                break;
            qsizetype fin = c.indexOf(NoEval, p + NoEval.size());
            fin = fin < 0 ? c.size() : fin + NoEval.size();
            q += c.mid(p, fin - p);
            c.remove(p, fin - p);
        }
    }
    while (c.contains(u'=')) {
        const qsizetype igual = c.indexOf(u'=');
        QString nombre = c.left(igual);
        const qsizetype dosPuntos = nombre.indexOf(u':');
        if (dosPuntos >= 0) {
            q += nombre.left(dosPuntos);
            nombre = nombre.mid(dosPuntos + 1);
        }
        const QString resto = c.mid(igual + 1);
        const qsizetype fin = resto.indexOf(u':');
        const QString valor = fin < 0 ? resto : resto.left(fin);
        c = fin < 0 ? QString() : resto.mid(fin + 1);
        const int i = IsVariable(nombre);
        if (i == 0) {
            NewVariable(nombre, valor);
        } else {
            // Only a value that begins with the variable's own name is computed at once, with the
            // old value in its place: with a at 2, "a=a+1" becomes "2+1" and stores 3. Kept as
            // text, a would refer to itself.
            QString despues = valor, simbolo;
            const QString primero = ExtraerToken(despues, simbolo);
            if (!Igual(primero.trimmed(), nombre.trimmed()))
                // The whole value as written, as a new variable keeps it.
                NewVariable(nombre, valor);
            else
                NewVariable(nombre,
                    Calcular(ParseFormula(mVariables[size_t(i)].valor + simbolo + despues)));
        }
        if (c.isEmpty())
            break;
    }
    return c + q;
}

// Guards Expandir, which calls back here for nested parts, against endless recursion, such as a
// variable whose value names itself. The counter belongs to the object, so each level has to be
// given back on the way out.
QString cFormulas::ParseFormula(const QString &sF)
{
    if (++profundidad_ > kProfundidadMaxima) {
        // This call has no Salida yet, so the counter is cleared by hand; the outer calls that
        // unwind afterwards find 0, and their n > 0 test keeps it from going negative.
        profundidad_ = 0;
        throw ErrorVB(
            28, u"La fórmula se refiere a sí misma o anida demasiadas funciones"_s, u"cFormulas"_s);
    }
    struct Salida
    {
        int &n;
        ~Salida()
        {
            if (n > 0)
                --n;
        }
    } salida{profundidad_};
    return Expandir(sF);
}

// Copies the text token by token, with variables replaced by their computed values, until it meets
// a function. The function's formula and the text after it then normally go together through a
// nested ParseFormula and Calcular, and the loop ends.
QString cFormulas::Expandir(const QString &sF)
{
    QString p = sF;
    QString salida;
    while (!p.isEmpty()) {
        QString s;
        QString token = ExtraerToken(p, s);
        if (token.isEmpty() || clsUtilidades::EsNumero(token) || !IsFuncOrVar(token)) {
            salida += token + s;
            continue;
        }
        const int v = IsVariable(token);
        if (v > 0 && !mVariables[size_t(v)].valor.isEmpty())
            token = Calcular(ParseFormula(mVariables[size_t(v)].valor));
        const int f = IsFunction(token);
        if (f == 0) {
            salida += token + s;
            continue;
        }
        const QString parametros = mFunciones[size_t(f)].parametros;
        QString formula = mFunciones[size_t(f)].formula;
        if (!parametros.isEmpty()) {
            // ExtraerToken has already taken the parenthesis off as the separator; it goes back to
            // p because ExtraerParentesis expects the argument list to start with it.
            if (s == u"(") {
                p.prepend(u'(');
                s.clear();
            }
            formula = ConvertirParametros(formula, parametros, p);
        }
        const QString evaluada = FunctionVal(formula);
        // A call that could not be evaluated is an error, never a text to compute on.
        if (evaluada.startsWith(u"Error: "_s))
            throw ErrorVB(ErrorVB::LlamadaNoValida, evaluada, u"cFormulas"_s);
        if (!evaluada.isEmpty())
            formula = ParseFormula(evaluada);
        if (s != u"\"") {
            QString t = formula + s + p;
            if (salida == u"(") {
                t.prepend(u'(');
                salida.clear();
            }
            salida += Calcular(ParseFormula(t));
        } else {
            salida += Calcular(formula) + s + p;
        }
        // The rest of the text was used above, expanded or, after a quote, copied as it stands;
        // clearing p keeps it from being added twice.
        p.clear();
    }
    return salida;
}

// Takes the argument list off the front of sF and returns the function's formula with the
// arguments in place of its parameters. A missing, empty or unclosed list gives an empty text.
QString cFormulas::ConvertirParametros(const QString &sFunFormula, const QString &sVar, QString &sF)
{
    QString a = ExtraerParentesis(sF);
    if (a.isEmpty())
        return QString();
    a = ParseFormula(a);
    QString formula = sFunFormula;
    if (!sVar.contains(u',')) {
        // A function of one parameter uses the first argument only. If the cut loses a closing
        // parenthesis it is added again: "(3,4)" is cut to "(3" and becomes "(3)".
        if (a.contains(u',')) {
            a = a.left(a.indexOf(u',')).trimmed();
            if (a.startsWith(u'(') && !a.endsWith(u')'))
                a += u')';
        }
        Sustituir(formula, sVar.trimmed(), a);
        return formula;
    }
    QString lista = sVar + u',';
    const QString argumentos = a + u',';
    // A formula ending in "..." is lengthened to fit the arguments by repeating the operator
    // before the dots. With parameters "A,B,...", formula "A+B+..." and four arguments, j is 4,
    // the texts are cut to "A,B" and "A+B", and two names are added: "A+B+NumX00+NumX01". The loop
    // adds at most 100 names.
    if (formula.contains(u"..."_s)) {
        const qsizetype j = argumentos.count(u',');
        const QString operador = formula.right(4).left(1);
        formula.chop(4);
        lista.chop(5);
        for (int contador = 0; lista.count(u',') < j - 1 && contador < 100; ++contador) {
            const QString nuevo = u"NumX"_s + QString::number(contador).rightJustified(2, u'0');
            lista += u',' + nuevo;
            formula += operador + nuevo;
        }
        lista += u',';
    }
    QStringList parametros = lista.split(u',');
    parametros.removeLast();
    for (QString &p : parametros)
        p = p.trimmed();
    // Surplus arguments are ignored, and a parameter without an argument is replaced by "()".
    QStringList valores = argumentos.split(u',');
    valores.removeLast();
    // Pairwise from the left, each parameter in turn over the whole formula.
    for (qsizetype k = 0; k < parametros.size(); ++k)
        Sustituir(formula, parametros[k], valores.value(k).trimmed());
    return formula;
}

// Returns what stands between the opening parenthesis and its match and leaves in texto what
// follows: "(1+(2))*3" returns "1+(2)" and leaves "*3". An empty result means no opening
// parenthesis, no match or nothing in between; without a match the opening one has already been
// removed.
QString cFormulas::ExtraerParentesis(QString &texto)
{
    texto = texto.trimmed();
    if (!texto.startsWith(u'('))
        return QString();
    texto.remove(0, 1);
    int nivel = 1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == u'(') {
            ++nivel;
        } else if (texto.at(i) == u')' && --nivel == 0) {
            const QString dentro = texto.left(i);
            texto = texto.mid(i + 1);
            return dentro;
        }
    }
    return QString();
}

// Evaluates a built-in call in a formula marked with @; a text without the mark comes back
// trimmed. For "@Sgn(-3)+1" the mark goes, the argument "-3" gives -1, and "(-1)+1" is returned
// for Expandir to go on with. The parentheses keep a negative result a single operand.
QString cFormulas::FunctionVal(const QString &sName)
{
    QString s = sName.trimmed();
    mResultadoFuncion = false;
    const qsizetype arroba = s.indexOf(u'@');
    if (arroba < 0)
        return s;
    QString t = s.left(arroba) + s.mid(arroba + 1);

    const qsizetype rnd = t.indexOf(u"Rnd"_s, 0, Qt::CaseInsensitive);
    if (rnd >= 0) {
        const float azar = static_cast<float>(QRandomGenerator::global()->generateDouble());
        QString numero = QString::number(azar, 'g', 7);
        // QString::number writes a decimal point in any locale, so it is exchanged for the
        // separator of local_.
        numero.replace(u'.', local_.decimalPoint().at(0));
        s = t.left(rnd) + u'(' + numero + u')' + t.mid(rnd + 3);
    }

    QString llamada;
    const int enVB = MultInStr(t, kLlamadasVB, llamada);
    if (enVB > 0) {
        QString desde = t.mid(enVB - 1 + llamada.size() - 1);
        const QString a = ExtraerParentesis(desde);
        const QString v = Calcular(a);
        const QString nombre = llamada.chopped(1).toUpper();
        // Only a digit text (hexadecimal, octal) must not be computed again as a number;
        // a numeric result takes part in the rest of the expression ("2+Abs(-3)" is 5).
        mResultadoFuncion
            = nombre == u"HEX" || nombre == u"DEC2HEX" || nombre == u"OCT" || nombre == u"DEC2OCT";
        QString resultado;
        if (nombre == u"HEX2DEC" || nombre == u"OCT2DEC") {
            bool ok = false;
            const qlonglong n = v.trimmed().toLongLong(&ok, nombre == u"HEX2DEC" ? 16 : 8);
            if (!ok)
                throw ErrorVB(
                    ErrorVB::TiposNoCoinciden, u"No coinciden los tipos"_s, u"cFormulas"_s);
            resultado = QString::number(n);
        } else if (nombre == u"BIN2DEC") {
            resultado = QString::number(Bin2Dec(v));
        } else {
            const auto leido = DobleDeTexto(v);
            if (!leido)
                throw ErrorVB(
                    ErrorVB::TiposNoCoinciden, u"No coinciden los tipos"_s, u"cFormulas"_s);
            const double x = *leido;
            // The cast to unsigned writes a negative number as its 32-bit two's complement: -1
            // gives FFFFFFFF.
            if (nombre == u"HEX" || nombre == u"DEC2HEX")
                resultado = QString::number(static_cast<std::uint32_t>(Largo(x)), 16).toUpper();
            else if (nombre == u"OCT" || nombre == u"DEC2OCT")
                resultado = QString::number(static_cast<std::uint32_t>(Largo(x)), 8);
            else if (nombre == u"SGN")
                resultado = QString::number(x > 0 ? 1 : (x < 0 ? -1 : 0));
            else {
                // In the domain checks the comma expression only gives both branches the type
                // double, as ArgumentoNoValido throws and never returns. Int and Fix differ below
                // zero: -2.5 gives -3 and -2. Log and Ln are both the natural logarithm.
                double r = 0;
                if (nombre == u"INT")
                    r = std::floor(x);
                else if (nombre == u"FIX")
                    r = std::trunc(x);
                else if (nombre == u"ABS")
                    r = std::fabs(x);
                else if (nombre == u"SQR")
                    r = x < 0 ? (ArgumentoNoValido(), 0.0) : std::sqrt(x);
                else if (nombre == u"COS")
                    r = std::cos(x);
                else if (nombre == u"SIN")
                    r = std::sin(x);
                else if (nombre == u"TAN")
                    r = std::tan(x);
                else if (nombre == u"ATN")
                    r = std::atan(x);
                else if (nombre == u"EXP")
                    r = std::exp(x);
                else if (nombre == u"LOG" || nombre == u"LN")
                    r = x <= 0 ? (ArgumentoNoValido(), 0.0) : std::log(x);
                else if (nombre == u"LOG10")
                    r = x <= 0 ? (ArgumentoNoValido(), 0.0) : std::log(x) / std::log(10.0);
                else if (nombre == u"ROUND")
                    r = std::nearbyint(x);
                resultado = TextoDeDoble(Finito(r));
            }
        }
        return u'(' + resultado + u')' + desde;
    }

    QString nombre;
    const int otra = MultInStr(t, u"Max( Min( Bin("_s, nombre);
    if (otra > 0) {
        QString desde = t.mid(otra - 1 + nombre.size() - 1);
        const QString a = ExtraerParentesis(desde);
        if (!a.contains(u','))
            return a;
        try {
            const QString primero = Calcular(ParseFormula(a.left(a.indexOf(u','))));
            const QString segundo = Calcular(ParseFormula(a.mid(a.indexOf(u',') + 1)));
            const QString clave = nombre.chopped(1).toUpper();
            if (clave == u"BIN") {
                mResultadoFuncion = true;
                const auto n = DobleDeTexto(primero);
                const auto cifras = DobleDeTexto(segundo);
                if (!n || (!segundo.trimmed().isEmpty() && !cifras))
                    throw ErrorVB(ErrorVB::TiposNoCoinciden, u"No coinciden los tipos"_s);
                return Dec2Bin(Largo(*n), segundo.trimmed().isEmpty() ? 16 : Largo(*cifras));
            }
            const auto x = DobleDeTexto(primero);
            const auto y = DobleDeTexto(segundo);
            if (!x || !y)
                throw ErrorVB(ErrorVB::TiposNoCoinciden, u"No coinciden los tipos"_s);
            if (clave == u"MAX")
                return *x > *y ? primero : segundo;
            return *x < *y ? primero : segundo;
        } catch (const ErrorVB &e) {
            // The depth error must reach the caller; any other ErrorVB becomes a text beginning
            // "Error: ", which Expandir turns into an exception.
            if (e.Number() == 28)
                throw;
            return u"Error: hay que usarla con @ o alguna variable no está definida"_s;
        }
    }
    return s;
}

// The first mFuncionesPropias functions cannot be redefined, and an attempt is ignored without an
// error. Later ones are overwritten in place.
void cFormulas::NewFunction(const QString &sName, const QString &sParams, const QString &sFormula)
{
    const int i = IsFunction(sName);
    if (i > 0 && i <= mFuncionesPropias)
        return;
    if (i > 0) {
        mFunciones[size_t(i)].parametros = sParams.trimmed();
        mFunciones[size_t(i)].formula = sFormula.trimmed();
        return;
    }
    Registrar(sName, sParams, sFormula);
}

void cFormulas::NewVariable(const QString &sName, const QString &sValue)
{
    const int i = IsVariable(sName);
    if (i > 0)
        mVariables[size_t(i)].valor = sValue.trimmed();
    else
        mVariables.push_back({sName.trimmed(), sValue.trimmed()});
}

// Indexes start at 1 so that 0 can mean not found; the element at 0 is never searched. IsFunction
// follows the same rule.
int cFormulas::IsVariable(const QString &sName) const
{
    const QString n = sName.trimmed();
    if (n.isEmpty())
        return 0;
    for (size_t i = 1; i < mVariables.size(); ++i)
        if (Igual(mVariables[i].nombre, n))
            return int(i);
    return 0;
}

int cFormulas::IsFunction(const QString &sName) const
{
    const QString n = sName.trimmed();
    if (n.isEmpty())
        return 0;
    for (size_t i = 1; i < mFunciones.size(); ++i)
        if (Igual(mFunciones[i].nombre, n))
            return int(i);
    return 0;
}

QString cFormulas::VariableVal(const QString &sName) const
{
    const int i = IsVariable(sName);
    return i ? mVariables[size_t(i)].valor : QString();
}

QString cFormulas::FunctionParams(const QString &sName) const
{
    const int i = IsFunction(sName);
    return i ? mFunciones[size_t(i)].parametros : QString();
}

QString cFormulas::FunctionFormula(const QString &sName) const
{
    const int i = IsFunction(sName);
    return i ? mFunciones[size_t(i)].formula : QString();
}

bool cFormulas::IsFuncOrVar(const QString &sName) const
{
    return !clsUtilidades::EsNumero(sName) && (IsFunction(sName) > 0 || IsVariable(sName) > 0);
}

bool cFormulas::IsFunVB(const QString &sName) const
{
    QString t = sName;
    const qsizetype arroba = t.indexOf(u'@');
    if (arroba >= 0)
        t.remove(arroba, 1);
    QString simbolo;
    return MultInStr(t, kLlamadasVB, simbolo) > 0;
}

void cFormulas::ShowFunctions(QStringList &aList) const
{
    for (size_t i = 1; i < mFunciones.size(); ++i)
        aList << mFunciones[i].nombre + u" = "_s + mFunciones[i].formula + u" | "_s
                + mFunciones[i].parametros;
}

void cFormulas::ShowVariables(QStringList &aList) const
{
    for (size_t i = 1; i < mVariables.size(); ++i)
        aList << mVariables[i].nombre + u" = "_s + mVariables[i].valor;
}

// Writes the lowest nCifras bits, highest first: 5 with 4 digits gives 0101, and -1 with 4 digits
// gives 1111.
QString cFormulas::Dec2Bin(std::int32_t n, std::int32_t nCifras)
{
    QString r;
    for (std::int32_t i = nCifras - 1; i >= 0; --i) {
        // i starts at its largest value, so a width above 31 fails on the first pass, before a
        // digit is written. The text begins with "Error: ", which Expandir treats as a failure.
        if (i >= 31)
            return u"Error: Desbordamiento, al convertir 2^"_s + QString::number(i);
        r += (n & (std::int32_t(1) << i)) ? u'1' : u'0';
    }
    return r;
}

// Adds up the digits from the right. Spaces take no place, so "1 0001" is 17; a character other
// than 1 or a space counts as a zero.
std::int32_t cFormulas::Bin2Dec(const QString &sDec)
{
    std::int64_t valor = 0;
    int lugar = 0;
    for (qsizetype i = sDec.size() - 1; i >= 0; --i) {
        const QChar c = sDec.at(i);
        if (c == u' ')
            continue;
        if (c == u'1') {
            // Leading zeros may go on beyond 31 places; only a 1 there overflows.
            if (lugar >= 31)
                throw ErrorVB(ErrorVB::Desbordamiento, u"Desbordamiento"_s, u"cFormulas"_s);
            valor += std::int64_t(1) << lugar;
        }
        ++lugar;
    }
    if (valor > std::numeric_limits<std::int32_t>::max())
        throw ErrorVB(ErrorVB::Desbordamiento, u"Desbordamiento"_s, u"cFormulas"_s);
    return static_cast<std::int32_t>(valor);
}
