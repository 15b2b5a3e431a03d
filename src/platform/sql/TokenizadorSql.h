#pragma once

#include <QStringView>
#include <cstdint>
#include <string_view>
#include <vector>

// One token of a T-SQL text: where it starts in the text, how long it is and its kind.
// Tokens do not copy the text; read it back with Texto().
struct TokenSql
{
    enum class Tipo : std::uint8_t {
        Espacio, // blanks, tabs and line breaks
        ComentarioLinea, // -- up to the line break (not included)
        ComentarioBloque, // /* ... */
        Palabra, // identifiers and keywords, @variables, @@functions, #temporaries
        Numero, // 12, 1.5, .5, 1e3, 0x1F
        Literal, // 'text' with '' for an apostrophe; X'0A1B', bytes in SQLite's form
        LiteralUnicode, // N'text'
        NombreCorchetes, // [name], ]] for a closing bracket
        NombreComillas, // "name", "" for a quote
        Operador, // + - * / % = <> <= >= != !< !> || ...
        AbreParentesis,
        CierraParentesis,
        Coma,
        Punto,
        PuntoYComa,
    };

    Tipo tipo = Tipo::Espacio;
    bool saltoLinea = false; // Espacio holding a line break
    qsizetype inicio = 0;
    qsizetype largo = 0;

    QStringView Texto(QStringView sql) const { return sql.mid(inicio, largo); }
    qsizetype Fin() const { return inicio + largo; }
    // Blanks and comments: what separates the tokens that mean something.
    bool EsTrivia() const
    {
        return tipo == Tipo::Espacio || tipo == Tipo::ComentarioLinea
            || tipo == Tipo::ComentarioBloque;
    }
    // A word equal to the given upper-case ASCII keyword, without regard to case.
    bool Es(QStringView sql, std::string_view palabraMayusculas) const;
};

// Reads a T-SQL text token by token. An unterminated literal, name or comment runs to
// the end of the text.
class TokenizadorSql
{
public:
    explicit TokenizadorSql(QStringView sql)
        : sql_(sql)
    { }

    // The next token; false at the end of the text.
    bool Siguiente(TokenSql &token);

    // Every token of the text, in order.
    static std::vector<TokenSql> Tokenizar(QStringView sql);

    // A word of an identifier: letters (any script), digits, _, @, # and $.
    static bool EsCaracterPalabra(QChar c)
    {
        const char16_t u = c.unicode();
        if (u < 128)
            return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                || u == '_' || u == '@' || u == '#' || u == '$';
        return c.isLetterOrNumber();
    }

    // ASCII case-insensitive comparison with an upper-case ASCII keyword.
    static bool IgualPalabra(QStringView texto, std::string_view palabraMayusculas);

private:
    qsizetype HastaCierre(qsizetype desde, char16_t cierre) const;

    QStringView sql_;
    qsizetype pos_ = 0;
};

inline bool TokenSql::Es(QStringView sql, std::string_view palabraMayusculas) const
{
    // The length first: most words are not the one asked for.
    return tipo == Tipo::Palabra && largo == qsizetype(palabraMayusculas.size())
        && TokenizadorSql::IgualPalabra(Texto(sql), palabraMayusculas);
}
