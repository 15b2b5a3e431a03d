/*
 * Escapes the typed text before the caller's wildcards are joined to it, then has the session's
 * database quote the whole pattern.
 */
#include "PatronLike.h"

#include "Sesion.h"

bool PatronLike::Escapar(QString &texto)
{
    QString resultado;
    bool escapado = false;
    for (const QChar c : texto) {
        if (c == u'%' || c == u'_' || c == u'[' || c == u'\\') {
            resultado += QLatin1Char('\\');
            escapado = true;
        }
        resultado += c;
    }
    texto = resultado;
    return escapado;
}

QString PatronLike::Literal(
    const QString &antes, const QString &texto, const QString &despues, bool blancos)
{
    QString patron = texto;
    const bool escapado = Escapar(patron);
    // Must follow Escapar, or these wildcards would be escaped too: "5% a" becomes "5\%%a".
    if (blancos)
        patron.replace(QLatin1Char(' '), QLatin1Char('%'));
    return Sesion::Actual().gBD().FormatoSql(antes + patron + despues, QStringLiteral("'"))
        + (escapado ? QStringLiteral(" ESCAPE '\\'") : QString());
}
