/*
 * Cuts T-SQL text into tokens and uses them to split a script into statements. Siguiente picks a
 * token's kind from the character at pos_ and the one after it, then moves pos_ past it; Tokenizar
 * repeats this until the text ends. Tokens hold positions rather than text, so the same text must
 * stay alive and unchanged while they are read. DividirSentencias walks the tokens once, carrying
 * its state from word to word, and cuts at a semicolon or at a statement word that opens a line.
 */
#include "TokenizadorSql.h"

#include "DialectoSql.h"

bool TokenizadorSql::IgualPalabra(QStringView texto, std::string_view palabraMayusculas)
{
    // Equal lengths also keep the index into the keyword in range in the loop below.
    if (texto.size() != qsizetype(palabraMayusculas.size()))
        return false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        char16_t c = texto[i].unicode();
        // Only the text is folded, so a keyword passed in lower case does not match.
        if (c >= 'a' && c <= 'z')
            c = char16_t(c - 'a' + 'A');
        if (c != char16_t(palabraMayusculas[std::size_t(i)]))
            return false;
    }
    return true;
}

// Position just past the closing character of a quoted token opened before `desde`; a
// doubled closing character stands for itself.
qsizetype TokenizadorSql::HastaCierre(qsizetype desde, char16_t cierre) const
{
    qsizetype i = desde;
    const qsizetype n = sql_.size();
    while (i < n) {
        if (sql_[i].unicode() == cierre) {
            // In 'it''s' the scan starts at 1, jumps over the pair at 3 and 4, and returns 7, just
            // past the last quote. Stopping at the first of the pair would turn the rest of the
            // literal into code.
            if (i + 1 < n && sql_[i + 1].unicode() == cierre) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

bool TokenizadorSql::Siguiente(TokenSql &token)
{
    using Tipo = TokenSql::Tipo;
    const qsizetype n = sql_.size();
    if (pos_ >= n)
        return false;
    const qsizetype inicio = pos_;
    const char16_t c = sql_[pos_].unicode();
    // At the last character this is a null, so the two-character tests below fail without reading
    // past the end.
    const char16_t sig = pos_ + 1 < n ? sql_[pos_ + 1].unicode() : u'\0';
    auto esDigito = [](char16_t x) { return x >= '0' && x <= '9'; };
    // Tokenizar reuses one token object, so a line break noted for an earlier blank must be
    // cleared here.
    token.saltoLinea = false;

    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'
        || (c >= 128 && sql_[pos_].isSpace())) {
        token.tipo = Tipo::Espacio;
        while (pos_ < n) {
            const QChar x = sql_[pos_];
            if (x == u'\n' || x == u'\r')
                token.saltoLinea = true;
            else if (!x.isSpace())
                break;
            ++pos_;
        }
    } else if (c == '-' && sig == '-') {
        token.tipo = Tipo::ComentarioLinea;
        // The line break is left for the next blank token, whose saltoLinea tells
        // DividirSentencias that a new line began.
        while (pos_ < n && sql_[pos_] != u'\n' && sql_[pos_] != u'\r')
            ++pos_;
    } else if (c == '/' && sig == '*') {
        token.tipo = Tipo::ComentarioBloque;
        const qsizetype fin = sql_.indexOf(u"*/", pos_ + 2);
        pos_ = fin < 0 ? n : fin + 2;
    } else if (c == '\'') {
        token.tipo = Tipo::Literal;
        pos_ = HastaCierre(pos_ + 1, u'\'');
    } else if ((c == 'N' || c == 'n') && sig == '\'') {
        token.tipo = Tipo::LiteralUnicode;
        pos_ = HastaCierre(pos_ + 2, u'\'');
    } else if ((c == 'X' || c == 'x') && sig == '\'') {
        token.tipo = Tipo::Literal;
        pos_ = HastaCierre(pos_ + 2, u'\'');
    } else if (c == '[') {
        token.tipo = Tipo::NombreCorchetes;
        pos_ = HastaCierre(pos_ + 1, u']');
    } else if (c == '"') {
        token.tipo = Tipo::NombreComillas;
        pos_ = HastaCierre(pos_ + 1, u'"');
    } else if (esDigito(c) || (c == '.' && esDigito(sig))) {
        token.tipo = Tipo::Numero;
        if (c == '0' && (sig == 'x' || sig == 'X')) {
            pos_ += 2;
            while (pos_ < n && sql_[pos_].isLetterOrNumber() && sql_[pos_].unicode() < 128)
                ++pos_;
        } else {
            while (pos_ < n && esDigito(sql_[pos_].unicode()))
                ++pos_;
            if (pos_ < n && sql_[pos_] == u'.') {
                ++pos_;
                while (pos_ < n && esDigito(sql_[pos_].unicode()))
                    ++pos_;
            }
            if (pos_ < n && (sql_[pos_] == u'e' || sql_[pos_] == u'E')) {
                // The exponent is read ahead and pos_ moves only if a digit follows. "1e+5" is one
                // number, while "1e+" gives the number 1, the word e and an operator.
                qsizetype e = pos_ + 1;
                if (e < n && (sql_[e] == u'+' || sql_[e] == u'-'))
                    ++e;
                if (e < n && esDigito(sql_[e].unicode())) {
                    pos_ = e;
                    while (pos_ < n && esDigito(sql_[pos_].unicode()))
                        ++pos_;
                }
            }
        }
    } else if (EsCaracterPalabra(sql_[pos_])) {
        token.tipo = Tipo::Palabra;
        while (pos_ < n && EsCaracterPalabra(sql_[pos_]))
            ++pos_;
    } else {
        ++pos_;
        switch (c) {
        case '(':
            token.tipo = Tipo::AbreParentesis;
            break;
        case ')':
            token.tipo = Tipo::CierraParentesis;
            break;
        case ',':
            token.tipo = Tipo::Coma;
            break;
        case '.':
            token.tipo = Tipo::Punto;
            break;
        case ';':
            token.tipo = Tipo::PuntoYComa;
            break;
        default:
            token.tipo = Tipo::Operador;
            // Two-character operators: <> <= >= != !< !> || :: == and the compound
            // assignments (+= -= ...).
            if ((c == '<' && (sig == '>' || sig == '=')) || (c == '>' && sig == '=')
                || (c == '!' && (sig == '=' || sig == '<' || sig == '>'))
                || (c == '|' && sig == '|') || (c == ':' && sig == ':')
                || (sig == '=' && QStringView(u"+-*/%&|^=").contains(QChar(c))))
                ++pos_;
            break;
        }
    }
    // Each token starts where the previous one ended and has at least one character, so the tokens
    // cover the whole text and the loop in Tokenizar ends.
    token.inicio = inicio;
    token.largo = pos_ - inicio;
    return true;
}

std::vector<TokenSql> TokenizadorSql::Tokenizar(QStringView sql)
{
    std::vector<TokenSql> tokens;
    tokens.reserve(std::size_t(sql.size() / 4 + 8));
    TokenizadorSql tokenizador(sql);
    TokenSql token;
    while (tokenizador.Siguiente(token))
        tokens.push_back(token);
    return tokens;
}

namespace {

// Words that start a statement when they open a line.
bool AbreSentencia(const TokenSql &t, QStringView sql)
{
    // SELECT is left out, so an INSERT whose SELECT stands on the next line stays one statement.
    static constexpr std::string_view palabras[] = {"INSERT", "UPDATE", "DELETE", "BEGIN", "COMMIT",
        "ROLLBACK", "IF", "SET", "DECLARE", "EXEC", "EXECUTE"};
    if (t.tipo != TokenSql::Tipo::Palabra)
        return false;
    for (std::string_view p : palabras)
        if (t.Es(sql, p))
            return true;
    return false;
}

const TokenSql *SiguienteSignificativo(const std::vector<TokenSql> &tokens, std::size_t i)
{
    for (++i; i < tokens.size(); ++i)
        if (!tokens[i].EsTrivia())
            return &tokens[i];
    return nullptr;
}

} // namespace

// Besides the rules in the header, the split keeps together what T-SQL runs as one
// statement: an IF (or ELSE) with the statement that follows it, an UPDATE with a SET on
// the next line, and BEGIN ... END and CASE ... END blocks (no split at all inside them,
// which also keeps a trigger body whole). A BEGIN opening a statement is a transaction
// start unless BEGIN TRY / BEGIN CATCH. EXECUTE splits like EXEC.
QStringList DividirSentencias(const QString &sql)
{
    using Tipo = TokenSql::Tipo;
    const QStringView texto(sql);
    const std::vector<TokenSql> tokens = TokenizadorSql::Tokenizar(texto);
    QStringList sentencias;

    qsizetype inicio = 0;
    bool conContenido = false; // the current statement has more than blanks and comments
    bool saltoAntes = false; // a line break since the last token that means something
    int parentesis = 0;
    int bloques = 0; // open BEGIN ... END and CASE ... END
    bool esperaCuerpoIf = false; // IF or ELSE still waiting for its statement
    bool updateSinSet = false;

    // Keeps the text from inicio up to fin and restarts at siguiente with all statement state
    // cleared. A piece holding only blanks or comments is dropped, so ";;" adds nothing.
    auto cortar = [&](qsizetype fin, qsizetype siguiente) {
        if (conContenido)
            sentencias.append(texto.mid(inicio, fin - inicio).trimmed().toString());
        inicio = siguiente;
        conContenido = false;
        parentesis = 0;
        bloques = 0;
        esperaCuerpoIf = false;
        updateSinSet = false;
    };

    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const TokenSql &t = tokens[i];
        if (t.EsTrivia()) {
            saltoAntes = saltoAntes || t.saltoLinea;
            continue;
        }
        const bool despuesDeSalto = saltoAntes;
        saltoAntes = false;
        if (t.tipo == Tipo::PuntoYComa && bloques == 0) {
            cortar(t.inicio, t.Fin());
            continue;
        }
        if (t.tipo == Tipo::AbreParentesis) {
            ++parentesis;
        } else if (t.tipo == Tipo::CierraParentesis) {
            --parentesis;
        }
        // Words inside parentheses take no part in the split, so a CASE ... END there leaves the
        // block count alone.
        if (t.tipo != Tipo::Palabra || parentesis > 0) {
            conContenido = true;
            continue;
        }

        const bool abre = AbreSentencia(t, texto);
        // In "UPDATE t", "SET a = 1", "DELETE u" on three lines, SET stays with its UPDATE because
        // updateSinSet is true, and DELETE then cuts, giving two statements. Requiring
        // conContenido lets a comment ahead of the first statement stay attached to it.
        if (abre && despuesDeSalto && conContenido && bloques == 0 && !esperaCuerpoIf
            && !(updateSinSet && t.Es(texto, "SET")))
            cortar(t.inicio, t.inicio);
        // Read after the possible cut, which clears conContenido, so a BEGIN that has just started
        // a new statement counts as its first word.
        const bool primera = !conContenido;
        conContenido = true;

        if (t.Es(texto, "CASE")) {
            ++bloques;
        } else if (t.Es(texto, "END")) {
            // An END with no open block is ignored; a negative count would stop all later cuts,
            // which need exactly zero.
            if (bloques > 0)
                --bloques;
        } else if (t.Es(texto, "BEGIN")) {
            const TokenSql *s = SiguienteSignificativo(tokens, i);
            const bool tryCatch = s && (s->Es(texto, "TRY") || s->Es(texto, "CATCH"));
            const bool transaccion = s
                && (s->Es(texto, "TRAN") || s->Es(texto, "TRANSACTION")
                    || s->Es(texto, "DISTRIBUTED"));
            if (tryCatch || (!primera && !transaccion))
                ++bloques;
        }
        // Inside a block the IF and UPDATE flags stay untouched, so the ELSE of a CASE does not
        // wait for a statement. BEGIN passes through because it must end the wait of the IF it
        // belongs to.
        if (bloques > 0 && !t.Es(texto, "BEGIN") && !t.Es(texto, "CASE"))
            continue;
        if (t.Es(texto, "IF")) {
            esperaCuerpoIf = true;
        } else if (t.Es(texto, "ELSE")) {
            esperaCuerpoIf = true;
        } else if (esperaCuerpoIf && (abre || t.Es(texto, "SELECT"))) {
            // Once the body has begun, the next statement word opening a line can cut again.
            // SELECT is named here because AbreSentencia does not accept it.
            esperaCuerpoIf = false;
        }
        if (t.Es(texto, "UPDATE"))
            updateSinSet = true;
        else if (t.Es(texto, "SET"))
            updateSinSet = false;
    }
    // The last statement needs no semicolon; the end of the text closes it.
    cortar(texto.size(), texto.size());
    return sentencias;
}
