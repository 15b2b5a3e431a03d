/*
 * Builds the web link of a mailed budget and keeps it as one line of the message.
 * LinkPresupuestoWeb makes the address with the account mixed by MezclarId, LeyendaLink decides
 * whether there is a link line, and CambiarLinkMensaje puts it in place of the earlier one.
 */
#include "EnlaceDocumento.h"

QString MezclarId(const QString &id, const std::function<int()> &digito)
{
    QString r;
    // "ABC" with the digits 1 to 6 gives "A12", "3B4" and "56C", so A123B456C. digito is called
    // twice per character, and the text comes out three times as long.
    for (qsizetype i = 0; i < id.size(); ++i) {
        const QChar c = id.at(i);
        const QChar d1 = QChar(u'0' + digito());
        const QChar d2 = QChar(u'0' + digito());
        switch (i % 3) {
        case 0:
            r += c, r += d1, r += d2;
            break;
        case 1:
            r += d1, r += c, r += d2;
            break;
        default:
            r += d1, r += d2, r += c;
        }
    }
    return r;
}

QString LinkPresupuestoWeb(const QString &portal, const QString &cuenta, const QString &idContacto,
    const QString &idBaseWeb, const std::function<int()> &digito)
{
    const QString base
        = idBaseWeb.trimmed().isEmpty() ? QStringLiteral("106") : idBaseWeb.trimmed();
    return QStringLiteral("https://") + portal.trimmed() + QStringLiteral("/ac/budget_file?id=")
        + MezclarId(cuenta, digito) + QStringLiteral("&ib=") + base + QStringLiteral("&idc=")
        + idContacto.trimmed();
}

QString LeyendaLink(const QString &tc, const QString &generaLink)
{
    if (tc.trimmed().compare(QLatin1String("PR"), Qt::CaseInsensitive) == 0
        && generaLink.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI");
    return {};
}

QString CambiarLinkMensaje(const QString &mensaje, const QString &leyenda, const QString &link)
{
    if (leyenda.isEmpty())
        return mensaje;
    QString texto = mensaje;
    const qsizetype p = texto.indexOf(QLatin1String("<a href='"), 0, Qt::CaseInsensitive);
    // Both marks must be found, the end after the start; otherwise nothing is cut and the new line
    // is only appended. The 7 used below is the length of the end mark.
    const qsizetype q = p < 0 ? -1 : texto.indexOf(QLatin1String("' </a>."), p + 1);
    if (p >= 0 && q > p) {
        // The message box gives its line breaks back as LF alone.
        QString antes = texto.left(p);
        if (antes.endsWith(QLatin1String("\r\n")))
            antes.chop(2);
        else if (antes.endsWith(QLatin1Char('\n')))
            antes.chop(1);
        texto = antes + texto.mid(q + 7);
    }
    return texto + QStringLiteral("\r\n<a href='") + link + QStringLiteral("'> '") + leyenda
        + QStringLiteral("' </a>.");
}
