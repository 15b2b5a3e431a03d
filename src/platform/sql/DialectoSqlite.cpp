#include "DialectoSqlite.h"

#include "ErroresNativos.h"
#include "TokenizadorSql.h"

#include <QRegularExpression>
#include <QVarLengthArray>
#include <optional>
#include <sqlite3.h>
#include <utility>
#include <vector>

// The rewrite reads the statement once into tokens and writes the result in one pass.
// Blanks and comments are held back until the next token that means something is
// written, so that text the rewrite adds at the end of a clause (a LIMIT, a closing
// parenthesis) lands before them and a trailing "--" comment never swallows it; when a
// construct is removed, the blanks before it go with it.
//
// What it rewrites, outside literals, bracketed names and comments:
//   WITH(NOLOCK), WITH (ROWLOCK, UPDLOCK)..., (NOLOCK)       removed
//   SELECT [DISTINCT] TOP n | TOP (n)                         LIMIT n at the end of that
//                                                             query level, after ORDER BY
//   TOP 100 PERCENT                                           removed
//   TOP p PERCENT                                             LIMIT of ceil(count * p / 100)
//   a TOP query that is part of a UNION                       SELECT * FROM (... LIMIT n)
//                                                             (the union's ORDER BY outside)
//   DELETE t [WHERE ...]                                      DELETE FROM t [WHERE ...]
//   N'...'                                                    '...'
//   dbo.t                                                     t
//   db.dbo.t, [db].DBO.t, db..t                               db.t (db reported)
//   @ADMIN_t                                                  t
//   getDate()                                                 datetime('now','localtime')
//   ISNULL(a, b)                                              IFNULL(a, b)
//   LEN(x)                                                    LENGTH(RTRIM(x))
//   SUBSTRING(                                                SUBSTR(
//   CHARINDEX(a, b[, n])                                      FN_CHARINDEX(a, b[, n])
//   CONVERT(type, x, style)                                   FN_CONVERTIR('type', x, style)
//   CONVERT(type, x)                                          CAST to the type's affinity
//                                                             (decimals rounded to their
//                                                             scale; dates FN_CONVERTIR)
//   LEFT(x, n)                                                SUBSTR(x, 1, n)
//   RIGHT(x, n)                                               SUBSTR(x, -(n), n)
//   the data grid's page: (SELECT TOP n * FROM t WHERE k      (SELECT * FROM t WHERE k IN
//   NOT IN (SELECT TOP s k FROM t w o) ... o) AS Paginacion   (SELECT k FROM t w o LIMIT n
//                                                             OFFSET s) o LIMIT n) AS
//                                                             Paginacion, when the rows are
//                                                             the same (see
//                                                             PaginarPorDesplazamiento)
//   IF cond INSERT ... VALUES (v)                             INSERT ... SELECT v WHERE cond
//   IF cond INSERT ... SELECT ...                             INSERT ... SELECT * FROM
//                                                             (SELECT ...) WHERE cond
//   IF cond UPDATE|DELETE ... [WHERE w]                       ... WHERE (w) AND cond
//   (the statement may be wrapped in BEGIN ... END)
//   @@IDENTITY, SCOPE_IDENTITY()                              last_insert_rowid()
//   BEGIN [DISTRIBUTED] TRAN[SACTION] [name]                  BEGIN IMMEDIATE TRANSACTION
//   COMMIT|ROLLBACK TRAN[SACTION]|WORK [name]                 COMMIT|ROLLBACK
//   COLLATE <server collation>                                COLLATE QV (QV_AI for _AI)
// "+" is left alone: concatenation is written with Concatenar at the call site.

using namespace Qt::StringLiterals;

namespace {

using Tipo = TokenSql::Tipo;
constexpr std::size_t Ninguno = std::size_t(-1);

bool EsPegable(QChar c)
{
    return TokenizadorSql::EsCaracterPalabra(c) || c == u'\'' || c == u'"' || c == u'['
        || c == u']';
}

// Two pieces written one after the other that would read as one token.
bool NecesitaSeparacion(QChar a, QChar b)
{
    return (EsPegable(a) && EsPegable(b)) || (a == u'-' && b == u'-') || (a == u'/' && b == u'*')
        || (a == u'*' && b == u'/');
}

// The text being written, with the blanks and comments since the last token held back.
class Salida
{
public:
    // sinComentarios: comments become a blank (for pieces that are copied into other
    // text, where a line comment would swallow what follows).
    Salida(qsizetype capacidad, bool sinComentarios)
        : sinComentarios_(sinComentarios)
    {
        texto_.reserve(capacidad);
    }

    void Trivia(const TokenSql &t, QStringView sql)
    {
        if (sinComentarios_ && t.tipo != Tipo::Espacio)
            pendiente_.append(QStringView(u" "));
        else
            pendiente_.append(t.Texto(sql));
    }

    // A token or a piece that takes a token's place.
    void Emitir(QStringView texto)
    {
        if (texto.isEmpty())
            return;
        if (pendiente_.isEmpty()) {
            if (!texto_.isEmpty() && NecesitaSeparacion(texto_.back(), texto.front()))
                texto_.append(u' ');
        } else {
            for (QStringView v : pendiente_)
                texto_.append(v);
            pendiente_.clear();
        }
        texto_.append(texto);
    }

    // Text the rewrite adds: before the held-back blanks and comments, with a blank
    // before it unless it starts with a blank, ")" or "," or follows a blank or "(".
    void Agregar(QStringView texto)
    {
        if (texto.isEmpty())
            return;
        const QChar primero = texto.front();
        if (!texto_.isEmpty() && !texto_.back().isSpace() && texto_.back() != u'('
            && primero != u' ' && primero != u')' && primero != u',')
            texto_.append(u' ');
        texto_.append(texto);
    }

    // Drops the held-back blanks (what followed them was removed); comments stay.
    void Descartar()
    {
        QVarLengthArray<QStringView, 8> quedan;
        for (QStringView v : pendiente_) {
            if (v.startsWith(u"--")) {
                quedan.append(v);
                quedan.append(QStringView(u"\n"));
            } else if (v.startsWith(u"/*")) {
                quedan.append(v);
            }
        }
        pendiente_ = quedan;
    }

    QString Terminar()
    {
        for (QStringView v : pendiente_)
            texto_.append(v);
        pendiente_.clear();
        return std::move(texto_);
    }

private:
    QString texto_;
    QVarLengthArray<QStringView, 8> pendiente_;
    bool sinComentarios_;
};

class AdaptadorSqlite
{
public:
    AdaptadorSqlite(QStringView sql, QStringList *bases);
    QString Adaptar();

private:
    // Text to add before the token at an index; the smallest index last.
    using Acciones = std::vector<std::pair<std::size_t, QString>>;

    void Rango(std::size_t i, std::size_t fin, Salida &out) const;
    QString Texto(std::size_t i, std::size_t fin) const;
    std::size_t Palabra(std::size_t i, std::size_t fin, Salida &out, Acciones &acciones) const;
    std::size_t Seleccion(std::size_t i, std::size_t fin, Salida &out, Acciones &acciones) const;
    std::size_t Si(std::size_t i, std::size_t fin, Salida &out) const;
    std::size_t Convertir(std::size_t j, Salida &out) const;
    std::size_t Transaccion(std::size_t i, std::size_t fin, Salida &out) const;
    std::size_t Nombre(std::size_t i, std::size_t fin, Salida &out) const;
    void EmitirNombre(std::size_t i, Salida &out) const;

    static void Programar(Acciones &acciones, std::size_t indice, QString texto);

    std::size_t Primero(std::size_t i, std::size_t fin) const;
    std::size_t Sig(std::size_t i, std::size_t fin) const { return Primero(i + 1, fin); }
    std::size_t Ant(std::size_t i) const;
    bool Es(std::size_t k, std::string_view palabra) const
    {
        return k < t_.size() && t_[k].Es(sql_, palabra);
    }
    bool EsTipo(std::size_t k, Tipo tipo) const { return k < t_.size() && t_[k].tipo == tipo; }
    bool EsNombre(std::size_t k) const;
    bool EsDbo(std::size_t k) const;
    bool EsSugerencia(std::size_t k) const;
    bool SoloSugerencias(std::size_t a, std::size_t b, bool conIndices) const;
    bool TerminaConsulta(std::size_t k) const;
    bool AbreSentencia(std::size_t k) const;
    std::size_t Coma(std::size_t desde, std::size_t hasta) const;
    std::size_t FinDeConsulta(std::size_t desde, std::size_t fin, std::size_t *orden) const;
    std::size_t FinDeSentencia(std::size_t desde, std::size_t fin) const;
    std::size_t FinDeBloque(std::size_t comienzo, std::size_t fin) const;
    std::size_t PalabraEnNivel(std::size_t desde, std::size_t fin, std::string_view palabra) const;

    QStringView sql_;
    std::vector<TokenSql> t_;
    std::vector<std::size_t> pareja_; // for "(": its ")"; unmatched: t_.size()
    QStringList *bases_;
};

AdaptadorSqlite::AdaptadorSqlite(QStringView sql, QStringList *bases)
    : sql_(sql)
    , t_(TokenizadorSql::Tokenizar(sql))
    , pareja_(t_.size(), Ninguno)
    , bases_(bases)
{
    QVarLengthArray<std::size_t, 32> abiertos;
    for (std::size_t i = 0; i < t_.size(); ++i) {
        if (t_[i].tipo == Tipo::AbreParentesis) {
            abiertos.append(i);
        } else if (t_[i].tipo == Tipo::CierraParentesis && !abiertos.isEmpty()) {
            pareja_[abiertos.back()] = i;
            abiertos.removeLast();
        }
    }
    for (std::size_t a : abiertos)
        pareja_[a] = t_.size();
}

QString AdaptadorSqlite::Adaptar()
{
    Salida out(sql_.size() + 16, false);
    Rango(0, t_.size(), out);
    return out.Terminar();
}

QString AdaptadorSqlite::Texto(std::size_t i, std::size_t fin) const
{
    Salida out(64, true);
    Rango(i, fin, out);
    return out.Terminar().trimmed();
}

std::size_t AdaptadorSqlite::Primero(std::size_t i, std::size_t fin) const
{
    for (; i < fin; ++i)
        if (!t_[i].EsTrivia())
            return i;
    return fin;
}

std::size_t AdaptadorSqlite::Ant(std::size_t i) const
{
    while (i-- > 0)
        if (!t_[i].EsTrivia())
            return i;
    return Ninguno;
}

bool AdaptadorSqlite::EsNombre(std::size_t k) const
{
    return EsTipo(k, Tipo::Palabra) || EsTipo(k, Tipo::NombreCorchetes)
        || EsTipo(k, Tipo::NombreComillas);
}

bool AdaptadorSqlite::EsDbo(std::size_t k) const
{
    if (EsTipo(k, Tipo::NombreCorchetes))
        return TokenizadorSql::IgualPalabra(t_[k].Texto(sql_).mid(1, t_[k].largo - 2), "DBO");
    return Es(k, "DBO");
}

bool AdaptadorSqlite::EsSugerencia(std::size_t k) const
{
    static constexpr std::string_view sugerencias[]
        = {"NOLOCK", "READUNCOMMITTED", "UPDLOCK", "ROWLOCK", "PAGLOCK", "TABLOCK", "TABLOCKX",
            "HOLDLOCK", "NOWAIT", "READCOMMITTED", "READCOMMITTEDLOCK", "READPAST",
            "REPEATABLEREAD", "SERIALIZABLE", "XLOCK", "NOEXPAND", "FORCESCAN"};
    for (std::string_view s : sugerencias)
        if (Es(k, s))
            return true;
    return false;
}

// Tokens [a, b) are only table hints: WITH (...) also takes INDEX(...), INDEX = x and
// FORCESEEK(...).
bool AdaptadorSqlite::SoloSugerencias(std::size_t a, std::size_t b, bool conIndices) const
{
    bool alguna = false;
    bool esperaSugerencia = true;
    for (std::size_t k = Primero(a, b); k < b; k = Sig(k, b)) {
        if (EsTipo(k, Tipo::Coma) && !esperaSugerencia) {
            esperaSugerencia = true;
            continue;
        }
        if (conIndices && (Es(k, "INDEX") || Es(k, "FORCESEEK"))) {
            const std::size_t s = Sig(k, b);
            if (EsTipo(s, Tipo::AbreParentesis) && s < b) {
                if (pareja_[s] >= b)
                    return false;
                k = pareja_[s];
            } else if (Es(k, "INDEX") && s < b && t_[s].Texto(sql_) == u"=") {
                k = Sig(s, b);
                if (k >= b)
                    return false;
            } else if (Es(k, "INDEX")) {
                return false;
            }
        } else if (!EsSugerencia(k)) {
            return false;
        }
        alguna = true;
        esperaSugerencia = false;
    }
    return alguna && !esperaSugerencia;
}

// Words that end a query level (besides ")" and ";").
bool AdaptadorSqlite::TerminaConsulta(std::size_t k) const
{
    return Es(k, "UNION") || Es(k, "EXCEPT") || Es(k, "INTERSECT") || AbreSentencia(k);
}

bool AdaptadorSqlite::AbreSentencia(std::size_t k) const
{
    static constexpr std::string_view palabras[] = {"INSERT", "UPDATE", "DELETE", "IF", "BEGIN",
        "COMMIT", "ROLLBACK", "DECLARE", "EXEC", "EXECUTE", "SET"};
    if (!EsTipo(k, Tipo::Palabra))
        return false;
    for (std::string_view p : palabras)
        if (t_[k].Es(sql_, p))
            return true;
    return false;
}

// The first "," at this level in [desde, hasta).
std::size_t AdaptadorSqlite::Coma(std::size_t desde, std::size_t hasta) const
{
    for (std::size_t k = desde; k < hasta; ++k) {
        if (t_[k].tipo == Tipo::AbreParentesis) {
            if (pareja_[k] >= hasta)
                return Ninguno;
            k = pareja_[k];
        } else if (t_[k].tipo == Tipo::Coma) {
            return k;
        }
    }
    return Ninguno;
}

// Where the query that goes on at `desde` ends: the ")" closing its level, ";", a
// UNION or the next statement. *orden gets its own ORDER BY.
std::size_t AdaptadorSqlite::FinDeConsulta(
    std::size_t desde, std::size_t fin, std::size_t *orden) const
{
    for (std::size_t k = desde; k < fin; ++k) {
        switch (t_[k].tipo) {
        case Tipo::AbreParentesis:
            if (pareja_[k] >= fin)
                return fin;
            k = pareja_[k];
            break;
        case Tipo::CierraParentesis:
        case Tipo::PuntoYComa:
            return k;
        case Tipo::Palabra:
            if (TerminaConsulta(k))
                return k;
            if (orden && *orden == Ninguno && Es(k, "ORDER") && Es(Sig(k, fin), "BY"))
                *orden = k;
            break;
        default:
            break;
        }
    }
    return fin;
}

// The end of the statement that starts at `desde`: ";" or ELSE or END at its level
// (CASE ... END inside it counted), or `fin`.
std::size_t AdaptadorSqlite::FinDeSentencia(std::size_t desde, std::size_t fin) const
{
    int casos = 0;
    for (std::size_t k = desde; k < fin; ++k) {
        if (t_[k].tipo == Tipo::AbreParentesis) {
            if (pareja_[k] >= fin)
                return fin;
            k = pareja_[k];
        } else if (t_[k].tipo == Tipo::PuntoYComa) {
            return k;
        } else if (Es(k, "CASE")) {
            ++casos;
        } else if (Es(k, "END")) {
            if (casos == 0)
                return k;
            --casos;
        } else if (Es(k, "ELSE") && casos == 0) {
            return k;
        }
    }
    return fin;
}

// The END closing the BEGIN at `comienzo`, or Ninguno.
std::size_t AdaptadorSqlite::FinDeBloque(std::size_t comienzo, std::size_t fin) const
{
    int abiertos = 0;
    for (std::size_t k = comienzo; k < fin; ++k) {
        if (t_[k].tipo == Tipo::AbreParentesis) {
            if (pareja_[k] >= fin)
                return Ninguno;
            k = pareja_[k];
        } else if (Es(k, "CASE")) {
            ++abiertos;
        } else if (Es(k, "BEGIN")) {
            const std::size_t s = Sig(k, fin);
            if (!Es(s, "TRAN") && !Es(s, "TRANSACTION") && !Es(s, "DISTRIBUTED"))
                ++abiertos;
        } else if (Es(k, "END")) {
            if (--abiertos == 0)
                return k;
        }
    }
    return Ninguno;
}

// The first occurrence of a word at this level in [desde, fin).
std::size_t AdaptadorSqlite::PalabraEnNivel(
    std::size_t desde, std::size_t fin, std::string_view palabra) const
{
    for (std::size_t k = desde; k < fin; ++k) {
        if (t_[k].tipo == Tipo::AbreParentesis) {
            if (pareja_[k] >= fin)
                return Ninguno;
            k = pareja_[k];
        } else if (Es(k, palabra)) {
            return k;
        }
    }
    return Ninguno;
}

void AdaptadorSqlite::Programar(Acciones &acciones, std::size_t indice, QString texto)
{
    // Sorted from the largest index to the smallest; among equal indices the later one
    // (an inner construct) comes out first.
    auto pos = acciones.end();
    while (pos != acciones.begin() && std::prev(pos)->first < indice)
        --pos;
    acciones.insert(pos, {indice, std::move(texto)});
}

void AdaptadorSqlite::Rango(std::size_t i, std::size_t fin, Salida &out) const
{
    Acciones acciones;
    while (i < fin) {
        while (!acciones.empty() && acciones.back().first <= i) {
            out.Agregar(acciones.back().second);
            acciones.pop_back();
        }
        const TokenSql &t = t_[i];
        switch (t.tipo) {
        case Tipo::Espacio:
        case Tipo::ComentarioLinea:
        case Tipo::ComentarioBloque:
            out.Trivia(t, sql_);
            ++i;
            break;
        case Tipo::LiteralUnicode:
            out.Emitir(t.Texto(sql_).mid(1));
            ++i;
            break;
        case Tipo::Palabra:
            i = Palabra(i, fin, out, acciones);
            break;
        case Tipo::NombreCorchetes:
            i = Nombre(i, fin, out);
            break;
        case Tipo::AbreParentesis: {
            // table (NOLOCK), the old form of the hint
            const std::size_t previo = Ant(i);
            if (pareja_[i] < fin && (EsTipo(previo, Tipo::Palabra) || EsNombre(previo))
                && SoloSugerencias(i + 1, pareja_[i], false)) {
                out.Descartar();
                i = pareja_[i] + 1;
            } else {
                out.Emitir(t.Texto(sql_));
                ++i;
            }
            break;
        }
        default:
            out.Emitir(t.Texto(sql_));
            ++i;
            break;
        }
    }
    while (!acciones.empty()) {
        out.Agregar(acciones.back().second);
        acciones.pop_back();
    }
}

void AdaptadorSqlite::EmitirNombre(std::size_t i, Salida &out) const
{
    const QStringView nombre = t_[i].Texto(sql_);
    if (t_[i].tipo == Tipo::NombreCorchetes) {
        const QStringView resto = DialectoSql::SinPrefijoAdmin(nombre.mid(1));
        if (resto.size() + 1 != nombre.size()) {
            out.Emitir(u'[' + resto.toString());
            return;
        }
    } else if (t_[i].tipo == Tipo::Palabra) {
        out.Emitir(DialectoSql::SinPrefijoAdmin(nombre));
        return;
    }
    out.Emitir(nombre);
}

// Names: three-part names lose their schema, dbo. goes, @ADMIN_ goes. Ninguno when the
// token is not such a name (a word goes on to the keywords).
std::size_t AdaptadorSqlite::Nombre(std::size_t i, std::size_t fin, Salida &out) const
{
    const bool trasPunto = i > 0 && t_[i - 1].tipo == Tipo::Punto;
    if (!trasPunto && i + 2 < fin && t_[i + 1].tipo == Tipo::Punto) {
        std::size_t tabla = Ninguno;
        if (t_[i + 2].tipo == Tipo::Punto && i + 3 < fin && EsNombre(i + 3))
            tabla = i + 3; // db..table
        else if (EsDbo(i + 2) && i + 4 < fin && t_[i + 3].tipo == Tipo::Punto && EsNombre(i + 4))
            tabla = i + 4; // db.dbo.table
        if (tabla != Ninguno) {
            DialectoSql::AnotarBase(bases_, t_[i].Texto(sql_));
            EmitirNombre(i, out);
            out.Emitir(u".");
            return tabla;
        }
        if (EsDbo(i) && EsNombre(i + 2))
            return i + 2; // dbo.table
    }
    if (t_[i].tipo == Tipo::Palabra)
        return Ninguno;
    EmitirNombre(i, out);
    return i + 1;
}

std::size_t AdaptadorSqlite::Palabra(
    std::size_t i, std::size_t fin, Salida &out, Acciones &acciones) const
{
    const std::size_t comoNombre = Nombre(i, fin, out);
    if (comoNombre != Ninguno)
        return comoNombre;
    const TokenSql &t = t_[i];
    const QStringView texto = t.Texto(sql_);
    if (texto.startsWith(u'@')) {
        if (t.Es(sql_, "@@IDENTITY"))
            out.Emitir(u"last_insert_rowid()");
        else
            EmitirNombre(i, out);
        return i + 1;
    }

    // Every word the rewrite knows starts with one of these letters.
    const char16_t inicial = texto.front().unicode() & ~char16_t(0x20);
    if (!QStringView(u"BCDGILRSW").contains(QChar(inicial))) {
        out.Emitir(texto);
        return i + 1;
    }

    const std::size_t j = Sig(i, fin);
    const bool funcion = EsTipo(j, Tipo::AbreParentesis) && j < fin && pareja_[j] < fin
        && !EsTipo(Ant(i), Tipo::Punto);
    if (funcion) {
        const std::size_t cierre = pareja_[j];
        const bool sinArgumentos = Sig(j, fin) == cierre;
        if (t.Es(sql_, "GETDATE") && sinArgumentos) {
            out.Emitir(u"datetime('now','localtime')");
            return cierre + 1;
        }
        if (t.Es(sql_, "SCOPE_IDENTITY") && sinArgumentos) {
            out.Emitir(u"last_insert_rowid()");
            return cierre + 1;
        }
        if (t.Es(sql_, "ISNULL")) {
            out.Emitir(u"IFNULL");
            return i + 1;
        }
        if (t.Es(sql_, "SUBSTRING")) {
            out.Emitir(u"SUBSTR");
            return i + 1;
        }
        if (t.Es(sql_, "CHARINDEX")) {
            out.Emitir(u"FN_CHARINDEX");
            return i + 1;
        }
        if (t.Es(sql_, "LEN")) {
            // The server's LEN does not count trailing blanks.
            out.Emitir(u"LENGTH(RTRIM(");
            Programar(acciones, cierre, QStringLiteral(")"));
            return j + 1;
        }
        if (t.Es(sql_, "LEFT") || t.Es(sql_, "RIGHT")) {
            const std::size_t coma = Coma(j + 1, cierre);
            if (coma != Ninguno) {
                out.Emitir(u"SUBSTR(");
                if (t.Es(sql_, "LEFT")) {
                    Programar(acciones, coma, QStringLiteral(", 1"));
                    return j + 1;
                }
                // SUBSTR(x, -n) would give the whole text for n = 0.
                Rango(Primero(j + 1, coma), coma, out);
                const QString n = Texto(coma + 1, cierre);
                out.Agregar(QString(u", -("_s + n + u"), "_s + n + u')'));
                return cierre + 1;
            }
        }
        if (t.Es(sql_, "CONVERT")) {
            const std::size_t siguiente = Convertir(j, out);
            if (siguiente != Ninguno)
                return siguiente;
        }
    }

    if (t.Es(sql_, "SELECT"))
        return Seleccion(i, fin, out, acciones);
    if (t.Es(sql_, "WITH") && EsTipo(j, Tipo::AbreParentesis) && j < fin && pareja_[j] < fin
        && SoloSugerencias(j + 1, pareja_[j], true)) {
        out.Descartar();
        return pareja_[j] + 1;
    }
    if (t.Es(sql_, "DELETE")) {
        const std::size_t previo = Ant(i);
        const bool clausula = Es(previo, "ON") || Es(previo, "OF") || Es(previo, "OR")
            || Es(previo, "FOR") || Es(previo, "AFTER") || Es(previo, "BEFORE")
            || Es(previo, "INSTEAD") || EsTipo(previo, Tipo::Coma);
        if (!clausula && EsNombre(j) && j < fin && !Es(j, "FROM") && !Es(j, "TOP")) {
            std::size_t k = j + 1; // past the (dotted) name
            while (k < fin && t_[k].tipo == Tipo::Punto) {
                ++k;
                if (k < fin && EsNombre(k))
                    ++k;
            }
            if (!Es(Primero(k, fin), "FROM")) {
                out.Emitir(texto);
                out.Agregar(u"FROM");
                return i + 1;
            }
        }
    }
    if (t.Es(sql_, "IF")) {
        const std::size_t siguiente = Si(i, fin, out);
        if (siguiente != Ninguno)
            return siguiente;
    }
    if (t.Es(sql_, "BEGIN") || t.Es(sql_, "COMMIT") || t.Es(sql_, "ROLLBACK"))
        return Transaccion(i, fin, out);
    if (t.Es(sql_, "COLLATE") && j < fin && EsTipo(j, Tipo::Palabra) && !Es(j, "QV")
        && !Es(j, "QV_AI") && !Es(j, "NOCASE") && !Es(j, "BINARY") && !Es(j, "RTRIM")) {
        out.Emitir(texto);
        for (std::size_t k = i + 1; k < j; ++k)
            out.Trivia(t_[k], sql_);
        const bool sinAcentos = t_[j].Texto(sql_).contains(u"_AI", Qt::CaseInsensitive);
        out.Emitir(sinAcentos ? u"QV_AI" : u"QV");
        return j + 1;
    }
    out.Emitir(texto);
    return i + 1;
}

// SELECT [DISTINCT|ALL] TOP n [PERCENT]: TOP goes, LIMIT goes at the end of the level.
std::size_t AdaptadorSqlite::Seleccion(
    std::size_t i, std::size_t fin, Salida &out, Acciones &acciones) const
{
    std::size_t d = Ninguno;
    std::size_t top = Sig(i, fin);
    if (Es(top, "DISTINCT") || Es(top, "ALL")) {
        d = top;
        top = Sig(top, fin);
    }
    auto comoEsta = [&] {
        out.Emitir(t_[i].Texto(sql_));
        return i + 1;
    };
    if (!Es(top, "TOP") || top >= fin)
        return comoEsta();

    const std::size_t k = Sig(top, fin);
    QString cuenta;
    bool cuentaNumerica = false;
    std::size_t despues;
    if (EsTipo(k, Tipo::Numero) && k < fin) {
        cuenta = t_[k].Texto(sql_).toString();
        cuentaNumerica = true;
        despues = k + 1;
    } else if (EsTipo(k, Tipo::AbreParentesis) && k < fin && pareja_[k] < fin) {
        const std::size_t a = Sig(k, fin);
        if (EsTipo(a, Tipo::Numero) && Sig(a, fin) == pareja_[k]) {
            cuenta = t_[a].Texto(sql_).toString();
            cuentaNumerica = true;
        } else {
            cuenta = u'(' + Texto(k + 1, pareja_[k]) + u')';
        }
        despues = pareja_[k] + 1;
    } else {
        return comoEsta();
    }
    const std::size_t p = Primero(despues, fin);
    const bool porcentaje = Es(p, "PERCENT");
    if (porcentaje)
        despues = p + 1;
    const std::size_t w = Primero(despues, fin);
    if (Es(w, "WITH") && Es(Sig(w, fin), "TIES"))
        return comoEsta();
    if (porcentaje && !cuentaNumerica)
        return comoEsta();

    std::size_t orden = Ninguno;
    std::size_t finNivel = FinDeConsulta(despues, fin, &orden);
    const std::size_t previo = Ant(i);
    const bool compuesta = Es(previo, "UNION") || Es(previo, "ALL") || Es(previo, "EXCEPT")
        || Es(previo, "INTERSECT") || Es(finNivel, "UNION") || Es(finNivel, "EXCEPT")
        || Es(finNivel, "INTERSECT");
    // In a UNION the ORDER BY after the last query orders the whole union.
    if (compuesta && orden != Ninguno) {
        finNivel = orden;
        orden = Ninguno;
    }

    QString limite;
    if (!porcentaje) {
        limite = u"LIMIT "_s + cuenta;
    } else if (cuenta.toDouble() < 100) {
        // ceil(rows * p / 100) in integers: p = 12.5 is 125 / 1000.
        const qsizetype punto = cuenta.indexOf(u'.');
        const qsizetype decimales = punto < 0 ? 0 : cuenta.size() - punto - 1;
        QString numerador = cuenta;
        numerador.remove(u'.');
        while (numerador.size() > 1 && numerador.front() == u'0')
            numerador.remove(0, 1);
        const QString divisor = u"100"_s + QString(decimales, u'0');
        const QString filas = Texto(despues, orden != Ninguno ? orden : finNivel);
        limite = u"LIMIT (SELECT (COUNT(*) * "_s + numerador + u" + "_s + divisor + u" - 1) / "_s
            + divisor + u" FROM (SELECT "_s + (d != Ninguno ? u"DISTINCT "_s : u""_s) + filas
            + u"))"_s;
    }
    if (limite.isEmpty()) {
        // TOP 100 PERCENT: every row.
    } else if (compuesta) {
        out.Emitir(u"SELECT * FROM (");
        Programar(acciones, finNivel, limite + u')');
    } else {
        Programar(acciones, finNivel, limite);
    }
    out.Emitir(t_[i].Texto(sql_));
    if (d != Ninguno) {
        for (std::size_t x = i + 1; x < d; ++x)
            out.Trivia(t_[x], sql_);
        out.Emitir(t_[d].Texto(sql_));
    }
    out.Descartar();
    return despues;
}

// IF cond statement, with the statement INSERT, UPDATE or DELETE (alone or in
// BEGIN ... END): one statement that does the same. Ninguno when it is another shape.
std::size_t AdaptadorSqlite::Si(std::size_t i, std::size_t fin, Salida &out) const
{
    const std::size_t c0 = Sig(i, fin);
    std::size_t s = Ninguno;
    for (std::size_t k = c0; k < fin && s == Ninguno; ++k) {
        if (t_[k].tipo == Tipo::AbreParentesis) {
            if (pareja_[k] >= fin)
                return Ninguno;
            k = pareja_[k];
        } else if (t_[k].tipo == Tipo::CierraParentesis || t_[k].tipo == Tipo::PuntoYComa) {
            return Ninguno;
        } else if (Es(k, "INSERT") || Es(k, "UPDATE") || Es(k, "DELETE") || Es(k, "BEGIN")) {
            s = k;
        }
    }
    if (s == Ninguno || s == c0)
        return Ninguno;

    std::size_t b0 = s;
    std::size_t b1;
    std::size_t siguiente;
    if (Es(s, "BEGIN")) {
        const std::size_t e = FinDeBloque(s, fin);
        if (e == Ninguno || Es(Sig(e, fin), "ELSE"))
            return Ninguno;
        b0 = Sig(s, fin);
        b1 = e;
        const std::size_t ultimo = Ant(e);
        if (EsTipo(ultimo, Tipo::PuntoYComa) && ultimo > b0)
            b1 = ultimo;
        if (FinDeSentencia(b0, b1) != b1)
            return Ninguno; // more than one statement
        siguiente = e + 1;
    } else {
        b1 = FinDeSentencia(s, fin);
        if (Es(b1, "ELSE") || Es(b1, "END"))
            return Ninguno;
        siguiente = b1;
    }
    if (!Es(b0, "INSERT") && !Es(b0, "UPDATE") && !Es(b0, "DELETE"))
        return Ninguno;

    // The condition as it goes after WHERE.
    std::size_t e0 = c0;
    if (Es(e0, "NOT"))
        e0 = Sig(e0, fin);
    const std::size_t p = Sig(e0, fin);
    const bool existe
        = Es(e0, "EXISTS") && EsTipo(p, Tipo::AbreParentesis) && Primero(pareja_[p] + 1, s) == s;
    QString condicion = Texto(c0, s);
    if (!existe)
        condicion = u'(' + condicion + u')';

    if (Es(b0, "INSERT")) {
        const std::size_t valores = PalabraEnNivel(b0, b1, "VALUES");
        const std::size_t seleccion = PalabraEnNivel(b0, b1, "SELECT");
        if (valores != Ninguno && (seleccion == Ninguno || valores < seleccion)) {
            const std::size_t a = Sig(valores, b1);
            if (!EsTipo(a, Tipo::AbreParentesis) || pareja_[a] >= b1)
                return Ninguno;
            const std::size_t tras = Sig(pareja_[a], b1);
            if (tras == b1) {
                Rango(b0, valores, out);
                out.Descartar();
                out.Agregar(u"SELECT ");
                Rango(Sig(a, b1), pareja_[a], out);
                out.Agregar(QString(u"WHERE "_s + condicion));
                Rango(pareja_[a] + 1, b1, out); // comments after the values
            } else if (EsTipo(tras, Tipo::Coma)) {
                Rango(b0, valores, out);
                out.Descartar();
                out.Agregar(u"SELECT * FROM (");
                Rango(valores, b1, out);
                out.Agregar(QString(u") WHERE "_s + condicion));
            } else {
                return Ninguno;
            }
        } else if (seleccion != Ninguno) {
            Rango(b0, seleccion, out);
            out.Descartar();
            out.Agregar(u"SELECT * FROM (");
            Rango(seleccion, b1, out);
            out.Agregar(QString(u") WHERE "_s + condicion));
        } else {
            return Ninguno;
        }
    } else {
        const std::size_t donde = PalabraEnNivel(b0, b1, "WHERE");
        if (donde != Ninguno) {
            Rango(b0, donde + 1, out);
            out.Agregar(u"(");
            Rango(Sig(donde, b1), b1, out);
            out.Agregar(QString(u") AND "_s + condicion));
        } else {
            Rango(b0, b1, out);
            out.Agregar(QString(u"WHERE "_s + condicion));
        }
    }
    return siguiente;
}

// CONVERT(type, x[, style]). Ninguno when the arguments do not have that shape.
std::size_t AdaptadorSqlite::Convertir(std::size_t j, Salida &out) const
{
    const std::size_t cierre = pareja_[j];
    const std::size_t c1 = Coma(j + 1, cierre);
    if (c1 == Ninguno)
        return Ninguno;
    const std::size_t c2 = Coma(c1 + 1, cierre);
    const std::size_t a = Sig(j, c1);
    const std::size_t b = Ant(c1);
    if (a >= c1 || b == Ninguno || b < a)
        return Ninguno;
    const QString tipo = sql_.mid(t_[a].inicio, t_[b].Fin() - t_[a].inicio).toString();
    if (tipo.contains(u'\'') || tipo.contains(u"--") || tipo.contains(u"/*"))
        return Ninguno;
    const QString valor = Texto(c1 + 1, c2 != Ninguno ? c2 : cierre);
    if (c2 != Ninguno) {
        out.Emitir(QString(u"FN_CONVERTIR('"_s + tipo + u"', "_s + valor + u", "_s
            + Texto(c2 + 1, cierre) + u')'));
        return cierre + 1;
    }

    // No style: a cast to the affinity of the type.
    const std::size_t nombre = a;
    auto es = [&](std::string_view n) { return Es(nombre, n); };
    auto cast = [&](const QString &afinidad) {
        return QString(u"CAST("_s + valor + u" AS "_s + afinidad + u')');
    };
    QString resultado;
    if (es("CHAR") || es("NCHAR") || es("VARCHAR") || es("NVARCHAR") || es("TEXT") || es("NTEXT")
        || es("SYSNAME") || es("UNIQUEIDENTIFIER")) {
        resultado = cast(u"TEXT"_s);
    } else if (es("INT") || es("INTEGER") || es("BIGINT") || es("SMALLINT") || es("TINYINT")) {
        resultado = cast(u"INTEGER"_s);
    } else if (es("BIT")) {
        resultado = u'(' + cast(u"INTEGER"_s) + u" <> 0)"_s;
    } else if (es("FLOAT") || es("REAL")) {
        resultado = cast(u"REAL"_s);
    } else if (es("MONEY") || es("SMALLMONEY")) {
        resultado = u"ROUND("_s + valor + u", 4)"_s;
    } else if (es("DECIMAL") || es("NUMERIC") || es("DEC")) {
        // Rounded to the type's scale as the server does (the scale defaults to 0).
        QString escala;
        const std::size_t abre = Sig(nombre, c1);
        if (EsTipo(abre, Tipo::AbreParentesis)) {
            const std::size_t coma = Coma(abre + 1, pareja_[abre]);
            const std::size_t e = coma == Ninguno ? Ninguno : Sig(coma, c1);
            if (EsTipo(e, Tipo::Numero))
                escala = t_[e].Texto(sql_).toString();
        }
        if (escala.isEmpty() || escala == u"0")
            resultado = u"CAST(ROUND("_s + valor + u") AS INTEGER)"_s;
        else
            resultado = u"ROUND("_s + valor + u", "_s + escala + u')';
    } else if (es("BINARY") || es("VARBINARY") || es("IMAGE")) {
        resultado = cast(u"BLOB"_s);
    } else {
        // Dates and anything else: the function knows the types.
        resultado = u"FN_CONVERTIR('"_s + tipo + u"', "_s + valor + u')';
    }
    out.Emitir(resultado);
    return cierre + 1;
}

// BEGIN TRAN, COMMIT TRAN, ROLLBACK TRAN. BEGIN IMMEDIATE takes the write lock at once,
// so two workstations recording at the same time wait for each other at the start.
std::size_t AdaptadorSqlite::Transaccion(std::size_t i, std::size_t fin, Salida &out) const
{
    const bool comienzo = Es(i, "BEGIN");
    std::size_t k = Sig(i, fin);
    if (comienzo && Es(k, "DISTRIBUTED"))
        k = Sig(k, fin);
    const bool tran = Es(k, "TRAN") || Es(k, "TRANSACTION");
    if (!tran && (comienzo || !Es(k, "WORK"))) {
        out.Emitir(t_[i].Texto(sql_));
        return i + 1;
    }
    std::size_t siguiente = k + 1;
    const std::size_t nombre = Sig(k, fin);
    if (tran && nombre < fin
        && ((EsTipo(nombre, Tipo::Palabra) && !AbreSentencia(nombre) && !Es(nombre, "SELECT")
                && !Es(nombre, "ELSE") && !Es(nombre, "END") && !Es(nombre, "WITH")
                && !Es(nombre, "SAVE") && !Es(nombre, "GO"))
            || EsTipo(nombre, Tipo::NombreCorchetes)))
        siguiente = nombre + 1;
    if (comienzo)
        out.Emitir(u"BEGIN IMMEDIATE TRANSACTION");
    else
        out.Emitir(Es(i, "COMMIT") ? u"COMMIT" : u"ROLLBACK");
    return siguiente;
}

// True when the text holds nothing the rewrite would change, read token by token without
// keeping them: no word the rewrite knows (the hints of the old "(NOLOCK)" form among
// them), no N'...', no @ word, no [@ADMIN_...] name, no "..", no two tokens written
// together that the rewrite would part with a blank. Most of the statements the program
// sends are plain ones; they run as written. Erring only to the safe side: a word in a
// literal or a comment sends the text through the whole rewrite.
bool NadaQueAdaptar(QStringView sql)
{
    static constexpr std::string_view palabras[]
        = {"TOP", "DELETE", "DBO", "GETDATE", "SCOPE_IDENTITY", "ISNULL", "LEN", "SUBSTRING",
            "CHARINDEX", "CONVERT", "LEFT", "RIGHT", "IF", "BEGIN", "COMMIT", "ROLLBACK", "COLLATE",
            "WITH", "NOLOCK", "READUNCOMMITTED", "UPDLOCK", "ROWLOCK", "PAGLOCK", "TABLOCK",
            "TABLOCKX", "HOLDLOCK", "NOWAIT", "READCOMMITTED", "READCOMMITTEDLOCK", "READPAST",
            "REPEATABLEREAD", "SERIALIZABLE", "XLOCK", "NOEXPAND", "FORCESCAN"};
    TokenizadorSql lector(sql);
    TokenSql t;
    TokenSql previo; // the last token that means something
    bool hayPrevio = false;
    bool separados = false; // blanks or comments since it
    while (lector.Siguiente(t)) {
        if (t.EsTrivia()) {
            separados = true;
            continue;
        }
        const QStringView texto = t.Texto(sql);
        if (hayPrevio && !separados && !texto.isEmpty() && previo.largo > 0
            && NecesitaSeparacion(sql[previo.Fin() - 1], texto.front()))
            return false;
        switch (t.tipo) {
        case Tipo::LiteralUnicode:
            return false;
        case Tipo::Palabra:
            if (texto.startsWith(u'@'))
                return false;
            for (std::string_view palabra : palabras)
                if (t.Es(sql, palabra))
                    return false;
            break;
        case Tipo::NombreCorchetes:
            if (DialectoSql::SinPrefijoAdmin(texto.mid(1)).size() + 1 != texto.size())
                return false;
            break;
        case Tipo::Punto:
            if (hayPrevio && previo.tipo == Tipo::Punto)
                return false;
            break;
        default:
            break;
        }
        previo = t;
        hayPrevio = true;
        separados = false;
    }
    return true;
}

// The conditions of a WHERE text (without its WHERE or a leading AND), split at the ANDs
// outside parentheses and literals, each with its blanks run together, sorted; nullopt when
// one of them holds an OR outside parentheses (what it binds would depend on the order).
std::optional<QStringList> Conjunciones(QString texto)
{
    static const QRegularExpression inicio(
        QStringLiteral(R"(^\s*(where|and)\s+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression o(
        QStringLiteral(R"(\bOR\b)"), QRegularExpression::CaseInsensitiveOption);
    texto.remove(inicio);
    QStringList partes;
    QString actual, fuera; // the condition, and its text outside parentheses
    int nivel = 0;
    bool literal = false;
    const auto cerrar = [&] {
        const QString parte = actual.simplified();
        const bool conO = o.match(fuera).hasMatch();
        actual.clear();
        fuera.clear();
        if (!parte.isEmpty())
            partes << parte;
        return !conO;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\'')
            literal = !literal;
        else if (!literal && c == u'(')
            ++nivel;
        else if (!literal && c == u')')
            --nivel;
        if (!literal && nivel == 0
            && QStringView(texto).mid(i, 5).compare(u" and ", Qt::CaseInsensitive) == 0) {
            if (!cerrar())
                return std::nullopt;
            i += 3;
            continue;
        }
        actual += c;
        if (!literal && nivel == 0 && c != u')')
            fuera += c;
    }
    if (!cerrar() || nivel != 0 || literal)
        return std::nullopt;
    partes.sort(Qt::CaseInsensitive);
    return partes;
}

// The data grid pages its rows as "(SELECT TOP n * FROM t WHERE k NOT IN (SELECT TOP s k FROM
// t w o) [and the conditions of w] o) AS Paginacion": the n rows that follow the first s of
// the filtered rows in the order o, whose last term is the key. Reading the first s keys
// into a list and testing every row against it costs more with every page; SQLite skips
// them along the order instead, LIMIT n OFFSET s, and gives the same rows in the same
// order. Only the keys are skipped, so that an index on the order's columns (which holds
// the key) walks past the earlier pages without reading their rows; the page's n rows are
// then read by key and put in the order (at most n of them, as TOP n, should the key
// repeat). Only a text of exactly that shape is rewritten: the same
// table and key inside and out, the same order, the same conditions (in any order) on both levels,
// no OR outside parentheses and no parenthesis in the order; any other text is left as it is.
QString PaginarPorDesplazamiento(const QString &sql)
{
    if (!sql.contains(QLatin1String("Paginacion"), Qt::CaseInsensitive))
        return sql;
    static const QRegularExpression pagina(
        QStringLiteral(
            R"(\(\s*SELECT\s+TOP\s+(\d+)\s+\*\s+FROM\s+(\S+)\s+WHERE\s+(\S+)\s+NOT\s+IN\s*)"
            R"(\(\s*SELECT\s+TOP\s+(\d+)\s+(\S+)\s+FROM\s+(\S+)(.*?)\s(ORDER\s+BY\s[^()']*?)\s*\))"
            R"((.*?)\s(ORDER\s+BY\s[^()']*?)\s*\)\s*AS\s+Paginacion\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = pagina.match(sql);
    if (!m.hasMatch())
        return sql;
    const auto igual = [](const QString &a, const QString &b) {
        return a.simplified().compare(b.simplified(), Qt::CaseInsensitive) == 0;
    };
    const QString tabla = m.captured(2);
    const QString donde = m.captured(7).trimmed();
    const QString resto = m.captured(9).trimmed();
    if (!igual(tabla, m.captured(6)) || !igual(m.captured(3), m.captured(5))
        || !igual(m.captured(8), m.captured(10)))
        return sql;
    if ((!donde.isEmpty() && !donde.startsWith(QLatin1String("where "), Qt::CaseInsensitive))
        || (!resto.isEmpty() && !resto.startsWith(QLatin1String("and "), Qt::CaseInsensitive)))
        return sql;
    const auto dentro = Conjunciones(donde);
    const auto fuera = Conjunciones(resto);
    if (!dentro || !fuera || *dentro != *fuera)
        return sql;
    const QString orden = m.captured(10).simplified();
    const QString desplazada = QStringLiteral("(SELECT * FROM ") + tabla + QStringLiteral(" WHERE ")
        + m.captured(3) + QStringLiteral(" IN (SELECT ") + m.captured(3) + QStringLiteral(" FROM ")
        + tabla + (donde.isEmpty() ? QString() : QLatin1Char(' ') + donde) + QLatin1Char(' ')
        + orden + QStringLiteral(" LIMIT ") + m.captured(1) + QStringLiteral(" OFFSET ")
        + m.captured(4) + QStringLiteral(") ") + orden + QStringLiteral(" LIMIT ") + m.captured(1)
        + QStringLiteral(") AS Paginacion");
    return sql.left(m.capturedStart(0)) + desplazada + sql.mid(m.capturedEnd(0));
}

} // namespace

QString DialectoSqlite::AdaptarSql(const QString &sql, QStringList *basesReferenciadas) const
{
    const auto anotar = [&](const QStringList &bases) {
        for (const QString &base : bases)
            AnotarBase(basesReferenciadas, base);
    };
    if (auto it = adaptadas_.constFind(sql); it != adaptadas_.constEnd()) {
        anotar(it->bases);
        return it->texto;
    }
    Adaptada a;
    const QString texto = PaginarPorDesplazamiento(sql);
    if (NadaQueAdaptar(texto))
        a.texto = texto;
    else
        a.texto = AdaptadorSqlite(texto, &a.bases).Adaptar();
    anotar(a.bases);
    // Texts built around their values come once: the store is emptied rather than let grow.
    if (adaptadas_.size() >= 512)
        adaptadas_.clear();
    adaptadas_.insert(sql, a);
    return a.texto;
}

QString DialectoSqlite::LiteralFecha(const QDate &fecha) const
{
    if (!fecha.isValid())
        return QStringLiteral("NULL");
    return u'\'' + fecha.toString(u"yyyy-MM-dd") + u" 00:00:00'"_s;
}

QString DialectoSqlite::LiteralFechaHora(const QDateTime &fechaHora) const
{
    if (!fechaHora.isValid())
        return QStringLiteral("NULL");
    return u'\'' + fechaHora.toString(u"yyyy-MM-dd HH:mm:ss") + u'\'';
}

QString DialectoSqlite::LiteralBytes(const QByteArray &bytes) const
{
    return u"X'"_s + QString::fromLatin1(bytes.toHex()) + u'\'';
}

QString DialectoSqlite::Concatenar(const QStringList &expresiones) const
{
    return expresiones.join(u" || ");
}

int DialectoSqlite::NumeroErrorNativo(int codigoMotor, const QString &mensaje) const
{
    switch (codigoMotor) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return NativoSql::ClaveDuplicada;
    case SQLITE_CONSTRAINT_FOREIGNKEY:
    case SQLITE_CONSTRAINT_CHECK:
        return NativoSql::Restriccion;
    case SQLITE_CONSTRAINT_NOTNULL:
        return NativoSql::NuloNoPermitido;
    default:
        break;
    }
    const int primario = codigoMotor >= 0 ? (codigoMotor & 0xff) : codigoMotor;
    auto dice = [&](const char16_t *texto) {
        return mensaje.contains(QStringView(texto), Qt::CaseInsensitive);
    };
    if (primario == SQLITE_CONSTRAINT) {
        if (dice(u"UNIQUE constraint") || dice(u"PRIMARY KEY") || dice(u"not unique"))
            return NativoSql::ClaveDuplicada;
        if (dice(u"FOREIGN KEY constraint") || dice(u"CHECK constraint"))
            return NativoSql::Restriccion;
        if (dice(u"NOT NULL constraint"))
            return NativoSql::NuloNoPermitido;
    }
    if (primario == SQLITE_BUSY || primario == SQLITE_LOCKED)
        return NativoSql::Bloqueo;
    if (dice(u"no such column") || dice(u"has no column named"))
        return NativoSql::ColumnaInexistente;
    if (dice(u"no such table"))
        return NativoSql::TablaInexistente;
    if (dice(u"syntax error") || dice(u"incomplete input"))
        return NativoSql::Sintaxis;
    return primario;
}
