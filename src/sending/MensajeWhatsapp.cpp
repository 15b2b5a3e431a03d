/*
 * Builds the strings for a WhatsApp web send: message, number and page address. The functions
 * share no state; DireccionWhatsapp encodes its values, so they must arrive unencoded.
 */
#include "MensajeWhatsapp.h"

#include "clsUtilidades.h"

#include <QUrl>

QString ArmarMensajeWhatsapp(
    const QString &mensaje, const QString &asunto, const QString &linkDocumento)
{
    const QString crlf = QStringLiteral("\r\n");
    QString m;
    if (!clsUtilidades::RecortarBlancos(mensaje).isEmpty())
        m = mensaje + crlf;
    if (m.contains(QLatin1String("SALDO CONSOLIDADO DE CAJA "), Qt::CaseInsensitive))
        m.clear();
    // Only these marks go; the address between them stays as plain text. A longer mark must come
    // before the shorter one inside it: removing "'>" first would leave " '" behind from "'> '".
    for (const char *marca : {"<a href='", "'> '", "'>", "' </a>.", "</a>."})
        m.remove(QLatin1String(marca), Qt::CaseInsensitive);
    const QString leyenda = QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI");
    m.replace(leyenda, crlf + leyenda, Qt::CaseInsensitive);
    if (!clsUtilidades::RecortarBlancos(m).isEmpty())
        m += QStringLiteral(" ") + crlf;
    m += crlf + clsUtilidades::RecortarBlancos(asunto);
    if (!linkDocumento.isEmpty())
        m += crlf + crlf + QStringLiteral("Link del documento : ")
            + clsUtilidades::RecortarBlancos(linkDocumento);
    return m + crlf;
}

QString NumeroWhatsapp(const QString &numero)
{
    QString n = clsUtilidades::SoloNumeros(numero);
    // Only the prefix is tested: "1145" gives "+5491145" and an empty number "+549".
    if (!n.startsWith(QLatin1String("549")))
        n.prepend(QLatin1String("549"));
    return QLatin1Char('+') + n;
}

QString DireccionWhatsapp(const QString &host, const QString &numero, const QString &texto)
{
    QString sinRetornos = texto;
    // CR LF goes first; replacing single CRs first would make two line feeds of each pair.
    sinRetornos.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return QStringLiteral("https://") + host.trimmed() + QStringLiteral("/send?phone=")
        + QString::fromLatin1(QUrl::toPercentEncoding(numero)) + QStringLiteral("&text=")
        + QString::fromLatin1(QUrl::toPercentEncoding(sinRetornos));
}
