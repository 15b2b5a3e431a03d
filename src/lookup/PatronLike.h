#pragma once

#include <QString>

// LIKE patterns built from text the operator typed: the typed text is searched for as
// written (an apostrophe, "%", "_" or "[" is literal), while the wildcards the lookup
// itself adds keep their meaning. The escape clause is understood by both engines.
class PatronLike
{
public:
    PatronLike() = delete;

    // The text with LIKE's wildcards and the escape character escaped; true when there
    // was any.
    static bool Escapar(QString &texto);

    // The quoted pattern `antes` + texto + `despues` through FormatoSql, followed by
    // " ESCAPE '\'" when the text needed escaping. With `blancos`, the blanks of the text
    // become "%".
    static QString Literal(
        const QString &antes, const QString &texto, const QString &despues, bool blancos = false);
};
