#include "ReescrituraOracle.h"

#include "ErrorVB.h"
#include "TokenizadorSql.h"
#include "clsUtilidades.h"

#include <vector>

namespace {

using Tipo = TokenSql::Tipo;

// The next token that is not a blank or a comment, from k on; tokens.size() if none.
size_t Significativo(const std::vector<TokenSql> &tokens, size_t k)
{
    while (k < tokens.size() && tokens[k].EsTrivia())
        ++k;
    return k;
}

// Whether the statement from token k on has a clause that a trailing condition on
// ROWNUM would not combine with (at the top level, outside parentheses).
bool TieneClausulaPropia(QStringView sql, const std::vector<TokenSql> &tokens, size_t k)
{
    int nivel = 0;
    for (; k < tokens.size(); ++k) {
        const TokenSql &t = tokens[k];
        if (t.tipo == Tipo::AbreParentesis)
            ++nivel;
        else if (t.tipo == Tipo::CierraParentesis)
            --nivel;
        else if (nivel == 0
            && (t.Es(sql, "WHERE") || t.Es(sql, "ORDER") || t.Es(sql, "GROUP")
                || t.Es(sql, "HAVING") || t.Es(sql, "UNION")))
            return true;
    }
    return false;
}

// Whether the token at k is "TOP" followed by a row limit (a number, or one in parentheses).
bool EsLimiteTop(QStringView sql, const std::vector<TokenSql> &tokens, size_t k)
{
    if (!tokens[k].Es(sql, "TOP"))
        return false;
    size_t j = Significativo(tokens, k + 1);
    if (j < tokens.size() && tokens[j].tipo == Tipo::AbreParentesis)
        j = Significativo(tokens, j + 1);
    return j < tokens.size() && tokens[j].tipo == Tipo::Numero;
}

} // namespace

QString AdaptaSqlOracle(const QString &sql, const QString &cadenaConexion)
{
    if (!cadenaConexion.contains(QLatin1String("oracle"), Qt::CaseInsensitive))
        return sql;

    int palabras = 0;
    clsUtilidades::ContarPalabras(sql, palabras);
    if (palabras <= 1)
        return sql.trimmed().compare(QLatin1String("LEN"), Qt::CaseInsensitive) == 0
            ? QStringLiteral("LENGTH")
            : sql;

    const std::vector<TokenSql> tokens = TokenizadorSql::Tokenizar(sql);
    size_t top = 0;
    while (top < tokens.size() && !tokens[top].Es(sql, "TOP"))
        ++top;
    if (top == tokens.size())
        return sql;
    // A row limit inside parentheses limits a subquery, which a condition on the
    // statement's ROWNUM cannot express.
    int nivel = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        if (tokens[k].tipo == Tipo::AbreParentesis)
            ++nivel;
        else if (tokens[k].tipo == Tipo::CierraParentesis)
            --nivel;
        else if (nivel > 0 && EsLimiteTop(sql, tokens, k))
            throw ErrorVB(ErrorVB::LlamadaNoValida,
                QStringLiteral("Un límite TOP dentro de una subconsulta no tiene equivalente en "
                               "Oracle."),
                QStringLiteral("AdaptaSqlOracle"));
    }

    // The limit: a number, or a number in parentheses.
    size_t k = Significativo(tokens, top + 1);
    const bool entreParentesis = k < tokens.size() && tokens[k].tipo == Tipo::AbreParentesis;
    if (entreParentesis)
        k = Significativo(tokens, k + 1);
    if (k == tokens.size() || tokens[k].tipo != Tipo::Numero)
        return sql; // "top" as a name, not a row limit
    const QString limite = tokens[k].Texto(sql).toString();
    size_t finLimite = k;
    if (entreParentesis) {
        finLimite = Significativo(tokens, k + 1);
        if (finLimite == tokens.size() || tokens[finLimite].tipo != Tipo::CierraParentesis)
            return sql;
    }
    const size_t siguiente = Significativo(tokens, finLimite + 1);
    if (siguiente < tokens.size() && tokens[siguiente].Es(sql, "PERCENT"))
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Un límite TOP en porcentaje no tiene equivalente en Oracle."),
            QStringLiteral("AdaptaSqlOracle"));

    const QString antes = sql.left(tokens[top].inicio);
    const bool propia = TieneClausulaPropia(sql, tokens, siguiente);
    if (!propia && !entreParentesis && siguiente < tokens.size()
        && tokens[siguiente].tipo == Tipo::Operador && tokens[siguiente].Texto(sql) == u"*") {
        // select TOP n * from table: the blanks of each part stay where they are.
        const QString limiteConBlancos
            = sql.mid(tokens[top].Fin(), tokens[siguiente].inicio - tokens[top].Fin());
        const QString despues = sql.mid(tokens[siguiente].Fin());
        return antes + QStringLiteral(" * ") + despues + QStringLiteral(" WHERE ROWNUM <= ")
            + limiteConBlancos;
    }

    QString sinTop
        = antes + sql.mid(siguiente < tokens.size() ? tokens[siguiente].inicio : sql.size());
    // A final ";" would end the statement before the limit.
    sinTop = sinTop.trimmed();
    while (sinTop.endsWith(QLatin1Char(';')))
        sinTop = sinTop.chopped(1).trimmed();
    if (!propia)
        return sinTop + QStringLiteral(" WHERE ROWNUM <= ") + limite;
    return QStringLiteral("SELECT * FROM (") + sinTop + QStringLiteral(") WHERE ROWNUM <= ")
        + limite;
}
