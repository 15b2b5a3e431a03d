/*
 * Parses a selection condition into a tree, which can then become SQL or be evaluated on a row in
 * memory; it also parses sort lists. Tokens cuts the text into pieces, Analizador builds Nodo
 * objects from them, and Sql, Evaluar and Campos walk the result. Sql writes a question mark for
 * each literal and appends its value to the parameter list, so marks and values must keep the same
 * order. Column names and row values come from callbacks, which keeps the database out of this
 * code. Text outside the small grammar is refused with ErrorVB.
 */
#include "FormulaSeleccion.h"

#include "ErrorVB.h"
#include "NivelAnidado.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

// Which fields count depends on tipo: Y, O and No use only hijos, while Comparacion and En use the
// field and valores. A comparison has one value, an En at least one. Nodes are handed on as
// pointers to const, so a tree doesn't change once it is parsed.
struct FormulaSeleccion::Nodo
{
    enum class Tipo { Y, O, No, Comparacion, En };
    Tipo tipo = Tipo::Comparacion;
    // Y, O: two or more terms, in the order of the text; No: one.
    std::vector<std::shared_ptr<const Nodo>> hijos;
    QString tabla;
    QString campo;
    // When set, campo is the formula's name and tabla is empty.
    bool esFormula = false;
    QString operador;
    QVariantList valores;
};

namespace {

using Nodo = FormulaSeleccion::Nodo;
using NodoP = std::shared_ptr<const Nodo>;

// A piece of the text as a message quotes it.
QString Extracto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() <= FormulaSeleccion::LargoMaximoExtracto)
        return t;
    return t.left(FormulaSeleccion::LargoMaximoExtracto) + QStringLiteral("…");
}

[[noreturn]] void Rechazar(const QString &motivo, const QString &texto)
{
    // The two texts go in one arg call, so a "%2" typed inside the formula is not taken for a
    // place to fill.
    throw ErrorVB(ErrorVB::LlamadaNoValida,
        QStringLiteral("Fórmula de selección no válida (%1): %2").arg(motivo, Extracto(texto)),
        QStringLiteral("clsReportes"));
}

struct Token
{
    enum class Tipo { Campo, Texto, Numero, Operador, Abre, Cierra, Coma, Palabra, Fin };
    // A Token left as it is created is the end mark that Tokens puts last.
    Tipo tipo = Tipo::Fin;
    QString texto; // field: table; word: upper case; operator
    QString campo;
    bool esFormula = false;
    QVariant valor;
};

// Only the digits 0 to 9 make a number: other scripts' digits are text outside the shapes.
bool EsDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A letter, digit or underscore of ASCII: what continues a word after AND / OR.
bool EsDeUnaPalabra(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || EsDigito(c) || u == '_';
}

// Whether `resto` starts with the word AND or OR, in any case. Only the first characters
// are looked at, so that a long text is read in one pass.
bool EsPalabraDeUnion(QStringView resto)
{
    for (const QLatin1StringView palabra : {QLatin1StringView("AND"), QLatin1StringView("OR")}) {
        // The character after the word decides: "OR {" is a union, "ORDEN" is not.
        if (resto.startsWith(palabra, Qt::CaseInsensitive)
            && (resto.size() == palabra.size() || !EsDeUnaPalabra(resto[palabra.size()])))
            return true;
    }
    return false;
}

// The end of the number [-+]?[0-9]+(\.[0-9]+)? that starts at `i`, and whether it has a
// decimal part.
std::pair<qsizetype, bool> FinDeNumero(const QString &t, qsizetype i)
{
    // The caller has checked that a digit starts here, after the sign if there is one. For
    // "-12.50)" the result is 6 and true.
    qsizetype j = i;
    if (t[j] == QLatin1Char('-') || t[j] == QLatin1Char('+'))
        ++j;
    while (j < t.size() && EsDigito(t[j]))
        ++j;
    // A point counts only with a digit behind it; in "3.x" the number ends after the 3 and the
    // point is left for Tokens to refuse.
    if (j + 1 < t.size() && t[j] == QLatin1Char('.') && EsDigito(t[j + 1])) {
        j += 2;
        while (j < t.size() && EsDigito(t[j]))
            ++j;
        return {j, true};
    }
    return {j, false};
}

// Whether a quote at `i` closes the literal: what follows it (blanks skipped) is the end, a
// closing parenthesis, a comma, or AND / OR.
bool CierraLiteral(const QString &t, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < t.size() && t[j].isSpace())
        ++j;
    if (j >= t.size())
        return true;
    const QChar c = t[j];
    if (c == QLatin1Char(')') || c == QLatin1Char(',') || c == QLatin1Char(']'))
        return true;
    // The word must be set off by a blank, so the quote in 'O'Higgins' that has an H behind it
    // stays part of the value. The rest is passed as a view, which copies nothing.
    return j > i + 1 && EsPalabraDeUnion(QStringView(t).mid(j));
}

// Turns the whole text into tokens before any parsing, and refuses the first piece that fits no
// shape. The list always ends with a Fin token, so the parser can look at the current one without
// checking for the end.
std::vector<Token> Tokens(const QString &t, bool conFormulas)
{
    std::vector<Token> tokens;
    static const QRegularExpression nombreTabla(QStringLiteral(R"(^[A-Za-z_@#][\w@#$]*$)"));
    qsizetype i = 0;
    while (i < t.size()) {
        const QChar c = t[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token k;
        if (c == QLatin1Char('{')) {
            // The first closing brace ends the field, so a name can't contain one.
            const qsizetype fin = t.indexOf(QLatin1Char('}'), i);
            if (fin < 0)
                Rechazar(QStringLiteral("falta '}'"), t);
            const QString dentro = t.mid(i + 1, fin - i - 1).trimmed();
            k.tipo = Token::Tipo::Campo;
            if (dentro.startsWith(QLatin1Char('@'))) {
                // The caller decides whether formulas are allowed; if they are not, the text is
                // refused here, before a tree exists.
                if (!conFormulas)
                    Rechazar(QStringLiteral("fórmula en lugar de campo"), t);
                k.esFormula = true;
                k.campo = dentro.mid(1).trimmed();
                if (k.campo.isEmpty())
                    Rechazar(QStringLiteral("fórmula sin nombre"), t);
            } else {
                // The first point separates table and field, and later ones belong to the field:
                // {T.a.b} is table T, field a.b. A point in first place means there is no table.
                const qsizetype punto = dentro.indexOf(QLatin1Char('.'));
                if (punto <= 0)
                    Rechazar(QStringLiteral("campo sin tabla: {%1}").arg(Extracto(dentro)), t);
                k.texto = dentro.left(punto).trimmed();
                k.campo = dentro.mid(punto + 1).trimmed();
                if (!nombreTabla.match(k.texto).hasMatch() || k.campo.isEmpty()
                    || k.campo.contains(QLatin1Char('[')) || k.campo.contains(QLatin1Char(']')))
                    Rechazar(QStringLiteral("campo no válido: {%1}").arg(Extracto(dentro)), t);
            }
            i = fin + 1;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString valor;
            qsizetype j = i + 1;
            bool cerrado = false;
            while (j < t.size()) {
                if (t[j] == c) {
                    // A doubled quote stands for one quote in the value. This is tested before the
                    // closing rule, so '''' gives a single quote and '' an empty text.
                    if (j + 1 < t.size() && t[j + 1] == c) {
                        valor += c;
                        j += 2;
                        continue;
                    }
                    // A double quote closes at once. A single one closes only if what follows
                    // looks like the end of a value, which lets names with an apostrophe through
                    // undoubled. An apostrophe inside the value that comes right before a comma or
                    // a closing parenthesis still has to be doubled.
                    if (c == QLatin1Char('"') || CierraLiteral(t, j)) {
                        cerrado = true;
                        break;
                    }
                }
                valor += t[j];
                ++j;
            }
            if (!cerrado)
                Rechazar(QStringLiteral("texto sin cerrar"), t);
            k.tipo = Token::Tipo::Texto;
            k.valor = valor;
            i = j + 1;
        } else if (EsDigito(c)
            || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && i + 1 < t.size()
                && EsDigito(t[i + 1]))) {
            const auto [fin, decimal] = FinDeNumero(t, i);
            // Stops "12abc" from being read as the number 12 followed by a word.
            if (fin < t.size() && (t[fin].isLetter() || t[fin] == QLatin1Char('_')))
                Rechazar(QStringLiteral("número no válido"), t);
            const QString n = t.mid(i, fin - i);
            k.tipo = Token::Tipo::Numero;
            // Whole numbers stay integers and only those with decimals become doubles: 12 and 12.0
            // reach the parameters with different types.
            if (decimal)
                k.valor = n.toDouble();
            else
                k.valor = n.toLongLong();
            i = fin;
        } else if (c == QLatin1Char('=') || c == QLatin1Char('<') || c == QLatin1Char('>')) {
            QString op(c);
            // Takes the longest operator, so "<=" is one token. "=<" gives two, and the parser
            // then refuses the second because it expects a value.
            if (i + 1 < t.size()
                && ((c == QLatin1Char('<')
                        && (t[i + 1] == QLatin1Char('>') || t[i + 1] == QLatin1Char('=')))
                    || (c == QLatin1Char('>') && t[i + 1] == QLatin1Char('='))))
                op += t[i + 1];
            k.tipo = Token::Tipo::Operador;
            k.texto = op;
            i += op.size();
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            // Square brackets give the same tokens as parentheses, so IN [1, 2] reads as IN (1,
            // 2).
            k.tipo = Token::Tipo::Abre;
            ++i;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            k.tipo = Token::Tipo::Cierra;
            ++i;
        } else if (c == QLatin1Char(',')) {
            k.tipo = Token::Tipo::Coma;
            ++i;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < t.size() && (t[j].isLetter() || EsDigito(t[j]) || t[j] == QLatin1Char('_')))
                ++j;
            // Upper case lets the parser compare the words directly; the message below quotes them
            // as they were typed.
            const QString palabra = t.mid(i, j - i).toUpper();
            if (palabra != QLatin1String("AND") && palabra != QLatin1String("OR")
                && palabra != QLatin1String("NOT") && palabra != QLatin1String("IN"))
                Rechazar(QStringLiteral("texto no admitido: %1").arg(Extracto(t.mid(i, j - i))), t);
            k.tipo = Token::Tipo::Palabra;
            k.texto = palabra;
            i = j;
        } else {
            Rechazar(QStringLiteral("carácter no admitido: %1").arg(c), t);
        }
        tokens.push_back(std::move(k));
    }
    tokens.push_back(Token{});
    return tokens;
}

// Recursive descent with one method for each level of precedence: O calls Y, Y calls Factor, and
// Factor goes back to O inside parentheses. AND therefore binds tighter than OR: a OR b AND c is a
// OR (b AND c). pos_ only moves forward, and only past a token already recognised, so it never
// passes the final Fin.
class Analizador
{
public:
    Analizador(std::vector<Token> tokens, const QString &texto)
        : tokens_(std::move(tokens))
        , texto_(texto)
    { }

    NodoP Todo()
    {
        NodoP n = O();
        // O stops at the first token it can't use. Without this test "{T.A} = 1 2" would be
        // accepted and the 2 ignored.
        if (Actual().tipo != Token::Tipo::Fin)
            Rechazar(QStringLiteral("texto de más"), texto_);
        return n;
    }

private:
    const Token &Actual() const { return tokens_[pos_]; }
    bool EsPalabra(const char *p) const
    {
        return Actual().tipo == Token::Tipo::Palabra && Actual().texto == QLatin1String(p);
    }

    // Terms joined by `palabra`: one node holding them all, read in a loop however many
    // there are; a single term stands alone.
    template <typename Termino>
    NodoP Cadena(const char *palabra, Nodo::Tipo tipo, Termino termino)
    {
        NodoP primero = termino();
        // Returning the term itself keeps single-term chains out of the tree, so Y and O nodes
        // have at least two children, as SqlCadena needs.
        if (!EsPalabra(palabra))
            return primero;
        auto n = std::make_shared<Nodo>();
        n->tipo = tipo;
        n->hijos.push_back(std::move(primero));
        while (EsPalabra(palabra)) {
            ++pos_;
            n->hijos.push_back(termino());
        }
        return n;
    }

    NodoP O()
    {
        return Cadena("OR", Nodo::Tipo::O, [this] { return Y(); });
    }

    NodoP Y()
    {
        return Cadena("AND", Nodo::Tipo::Y, [this] { return Factor(); });
    }

    // The refusal of a NOT or parenthesis one level too deep.
    auto Anidado() const
    {
        return [this] {
            Rechazar(QStringLiteral("más de %1 niveles anidados")
                         .arg(FormulaSeleccion::MaximoAnidamiento),
                texto_);
        };
    }

    NodoP Factor()
    {
        if (EsPalabra("NOT")) {
            // The guard lives until this branch returns and so spans the recursive call. NOT and
            // parentheses share nivel_, so they count together towards one limit, which bounds the
            // recursion here and in the functions that walk the tree.
            const NivelAnidado nivel(nivel_, FormulaSeleccion::MaximoAnidamiento, Anidado());
            ++pos_;
            auto n = std::make_shared<Nodo>();
            n->tipo = Nodo::Tipo::No;
            // NOT takes only the next factor: NOT a AND b means (NOT a) AND b.
            n->hijos = {Factor()};
            return n;
        }
        if (Actual().tipo == Token::Tipo::Abre) {
            const NivelAnidado nivel(nivel_, FormulaSeleccion::MaximoAnidamiento, Anidado());
            ++pos_;
            // Parentheses leave no node of their own; the shape of the tree already holds the
            // grouping.
            NodoP n = O();
            if (Actual().tipo != Token::Tipo::Cierra)
                Rechazar(QStringLiteral("falta ')'"), texto_);
            ++pos_;
            return n;
        }
        return Comparacion();
    }

    QVariant Valor()
    {
        const Token &k = Actual();
        if (k.tipo != Token::Tipo::Texto && k.tipo != Token::Tipo::Numero)
            Rechazar(QStringLiteral("se esperaba un valor"), texto_);
        ++pos_;
        return k.valor;
    }

    NodoP Comparacion()
    {
        // A reference into tokens_, valid past the step forward because the list doesn't change
        // while parsing.
        const Token &campo = Actual();
        if (campo.tipo != Token::Tipo::Campo)
            Rechazar(QStringLiteral("se esperaba un campo {Tabla.Campo}"), texto_);
        auto n = std::make_shared<Nodo>();
        n->tabla = campo.texto;
        n->campo = campo.campo;
        n->esFormula = campo.esFormula;
        ++pos_;
        if (EsPalabra("IN")) {
            ++pos_;
            n->tipo = Nodo::Tipo::En;
            if (Actual().tipo != Token::Tipo::Abre)
                Rechazar(QStringLiteral("falta '(' después de IN"), texto_);
            ++pos_;
            // The first value is read outside the loop, so an empty list, IN (), is refused.
            n->valores << Valor();
            while (Actual().tipo == Token::Tipo::Coma) {
                ++pos_;
                n->valores << Valor();
            }
            if (Actual().tipo != Token::Tipo::Cierra)
                Rechazar(QStringLiteral("falta ')'"), texto_);
            ++pos_;
            return n;
        }
        if (Actual().tipo != Token::Tipo::Operador)
            Rechazar(QStringLiteral("se esperaba un operador de comparación"), texto_);
        n->operador = Actual().texto;
        ++pos_;
        n->valores << Valor();
        return n;
    }

    std::vector<Token> tokens_;
    QString texto_;
    size_t pos_ = 0;
    int nivel_ = 0;
};

// Removes spaces only, not tabs, and only at the end; leading ones still count in a comparison.
QString SinBlancosFinales(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Returns a negative number, 0 or a positive one, and callers may rely on the sign alone. The
// literal's type chooses the rule. With a number, the row's value is read as a number too, so the
// text "007" equals 7; if that fails, a null sorts below the number and any other text above it.
// With a text, case and trailing spaces don't count, so "ABC  " equals "abc".
int Comparar(const QVariant &fila, const QVariant &literal)
{
    if (literal.typeId() != QMetaType::QString) {
        bool ok = false;
        const double a = fila.toString().trimmed().toDouble(&ok);
        const double b = literal.toDouble();
        if (ok)
            return a < b ? -1 : (a > b ? 1 : 0);
        return fila.isNull() ? -1 : 1;
    }
    return SinBlancosFinales(fila.toString())
        .compare(SinBlancosFinales(literal.toString()), Qt::CaseInsensitive);
}

bool Evaluar(const Nodo &n, const FormulaSeleccion::ValorCampo &valor)
{
    switch (n.tipo) {
    case Nodo::Tipo::Y:
        // From the left, up to the first term that decides.
        return std::all_of(
            n.hijos.begin(), n.hijos.end(), [&](const NodoP &h) { return Evaluar(*h, valor); });
    case Nodo::Tipo::O:
        return std::any_of(
            n.hijos.begin(), n.hijos.end(), [&](const NodoP &h) { return Evaluar(*h, valor); });
    case Nodo::Tipo::No:
        return !Evaluar(*n.hijos[0], valor);
    case Nodo::Tipo::En: {
        // Asked once, before the loop, and not again for each value in the list.
        const QVariant v = valor(n.tabla, n.campo, n.esFormula);
        for (const QVariant &l : n.valores) {
            if (Comparar(v, l) == 0)
                return true;
        }
        return false;
    }
    case Nodo::Tipo::Comparacion: {
        // Passes esFormula on, so a formula can be evaluated here, whereas Sql refuses one.
        const int c = Comparar(valor(n.tabla, n.campo, n.esFormula), n.valores.first());
        const QString &op = n.operador;
        if (op == QLatin1String("="))
            return c == 0;
        if (op == QLatin1String("<>"))
            return c != 0;
        if (op == QLatin1String("<"))
            return c < 0;
        if (op == QLatin1String(">"))
            return c > 0;
        if (op == QLatin1String("<="))
            return c <= 0;
        // Tokens produces six operators and five are handled above, so what remains is ">=".
        return c >= 0;
    }
    }
    return false;
}

// Declared ahead because Sql and SqlCadena call each other.
QString Sql(const Nodo &n, const FormulaSeleccion::ColumnaSql &columna, QVariantList &parametros);

// Terms `desde` to `hasta` (not included) of a chain, grouped in halves, the first half one
// larger: (a AND b), ((a AND b) AND c), ((a AND b) AND (c AND d)). The statement then nests
// only as deep as the logarithm of the count of terms, since engines limit how deep a
// statement may nest (the embedded one refuses about a hundred parentheses); the values
// still follow the order of the text.
QString SqlCadena(const Nodo &n, size_t desde, size_t hasta,
    const FormulaSeleccion::ColumnaSql &columna, QVariantList &parametros)
{
    if (hasta - desde == 1)
        return Sql(*n.hijos[desde], columna, parametros);
    // Rounding up leaves at least one term in each half: five terms split into 3 and 2, two into 1
    // and 1. The recursion thus reaches the single-term case above.
    const size_t medio = desde + (hasta - desde + 1) / 2;
    // Both halves append to parametros, so they need separate statements in this order. As
    // arguments of one call they could run in either order, and the values would no longer match
    // their marks.
    const QString a = SqlCadena(n, desde, medio, columna, parametros);
    const QString b = SqlCadena(n, medio, hasta, columna, parametros);
    return QStringLiteral("(%1 %2 %3)")
        .arg(a, n.tipo == Nodo::Tipo::Y ? QStringLiteral("AND") : QStringLiteral("OR"), b);
}

QString Sql(const Nodo &n, const FormulaSeleccion::ColumnaSql &columna, QVariantList &parametros)
{
    switch (n.tipo) {
    case Nodo::Tipo::Y:
    case Nodo::Tipo::O:
        return SqlCadena(n, 0, n.hijos.size(), columna, parametros);
    case Nodo::Tipo::No:
        return QStringLiteral("(NOT %1)").arg(Sql(*n.hijos[0], columna, parametros));
    case Nodo::Tipo::En: {
        // A formula has no column to name in a statement, so it is an error here even though the
        // parser may have let it through.
        if (n.esFormula)
            throw ErrorVB(ErrorVB::LlamadaNoValida,
                QStringLiteral("Una fórmula no puede usarse en la selección de registros."),
                QStringLiteral("clsReportes"));
        QStringList marcas;
        // One mark for each value: a list of three gives "IN (?, ?, ?)" and three parameters.
        for (const QVariant &v : n.valores) {
            parametros << v;
            marcas << QStringLiteral("?");
        }
        return QStringLiteral("%1 IN (%2)")
            .arg(columna(n.tabla, n.campo), marcas.join(QStringLiteral(", ")));
    }
    case Nodo::Tipo::Comparacion:
        if (n.esFormula)
            throw ErrorVB(ErrorVB::LlamadaNoValida,
                QStringLiteral("Una fórmula no puede usarse en la selección de registros."),
                QStringLiteral("clsReportes"));
        const QString col = columna(n.tabla, n.campo);
        parametros << n.valores.first();
        // The operator goes in as written, since the ones Tokens accepts are spelled the same in
        // SQL.
        return QStringLiteral("%1 %2 ?").arg(col, n.operador);
    }
    return {};
}

// Lists fields in the order of the text and keeps repeats, so a caller that wants each one once
// must filter them. Formulas are left out because they have no table.
void Campos(const Nodo &n, std::vector<std::pair<QString, QString>> &campos)
{
    for (const auto &h : n.hijos)
        Campos(*h, campos);
    if ((n.tipo == Nodo::Tipo::Comparacion || n.tipo == Nodo::Tipo::En) && !n.esFormula)
        campos.emplace_back(n.tabla, n.campo);
}

} // namespace

// The special members are defaulted here, where Nodo is a complete type.
FormulaSeleccion::FormulaSeleccion() = default;
FormulaSeleccion::~FormulaSeleccion() = default;
FormulaSeleccion::FormulaSeleccion(const FormulaSeleccion &) = default;
FormulaSeleccion &FormulaSeleccion::operator=(const FormulaSeleccion &) = default;

FormulaSeleccion FormulaSeleccion::Analizar(const QString &texto, bool conFormulas)
{
    FormulaSeleccion f;
    // A blank text is no error: it leaves raiz_ empty, which means no condition.
    if (texto.trimmed().isEmpty())
        return f;
    Analizador a(Tokens(texto, conFormulas), texto);
    f.raiz_ = a.Todo();
    return f;
}

QString FormulaSeleccion::Sql(const ColumnaSql &columna, QVariantList &parametros) const
{
    // An empty string means there is nothing to filter by, so the caller must check for it before
    // writing a WHERE. The leading :: picks the free function; without it the name would find this
    // method.
    return raiz_ ? ::Sql(*raiz_, columna, parametros) : QString();
}

bool FormulaSeleccion::Evaluar(const ValorCampo &valor) const
{
    // Without a condition every row passes.
    return !raiz_ || ::Evaluar(*raiz_, valor);
}

std::vector<std::pair<QString, QString>> FormulaSeleccion::Campos() const
{
    std::vector<std::pair<QString, QString>> campos;
    if (raiz_)
        ::Campos(*raiz_, campos);
    return campos;
}

std::vector<OrdenReporte> OrdenReporte::Analizar(const QStringList &lista)
{
    // An optional sign, then {Table.Field} with blanks allowed around each part. The table can't
    // contain a point, so the first one splits the two. The field is matched lazily so that blanks
    // before the closing brace stay out of it, and braces or square brackets inside it are
    // refused.
    static const QRegularExpression forma(QStringLiteral(
        R"(^\s*([+-]?)\s*\{\s*([A-Za-z_@#][\w@#$]*)\s*\.\s*([^{}\[\]]+?)\s*\}\s*$)"));
    std::vector<OrdenReporte> orden;
    for (const QString &entrada : lista) {
        if (entrada.trimmed().isEmpty())
            continue;
        const auto m = forma.match(entrada);
        if (!m.hasMatch())
            throw ErrorVB(ErrorVB::LlamadaNoValida,
                QStringLiteral("Orden de reporte no válido: %1").arg(entrada.trimmed()),
                QStringLiteral("clsReportes"));
        // The sign is the first capture but the last member: "-{T.F}" gives T, F, true, while "+"
        // or no sign gives false. Entries keep the order of the list, and repeats stay.
        orden.push_back({m.captured(2), m.captured(3), m.captured(1) == QLatin1String("-")});
    }
    return orden;
}
