/*
 * Turns a filled voucher record into the text a QR code carries. JsonQR writes the fields one by
 * one as a compact JSON object, with two helpers shaping digits and texts, and ContenidoQR puts
 * that object in base64 behind the agency's address.
 */
#include "RegistroQR.h"

#include "NumerosAfip.h"
#include "clsUtilidades.h"

#include <QStringList>

namespace {

// A JSON number of digits; 0 when there are none.
QString Entero(const QString &cifras)
{
    // Leading zeros go because JSON forbids them, but the last digit stays: "0012" gives 12 and
    // "000" gives 0.
    QString texto = clsUtilidades::SoloNumeros(cifras);
    while (texto.size() > 1 && texto.startsWith(u'0'))
        texto.remove(0, 1);
    return texto.isEmpty() ? QStringLiteral("0") : texto;
}

// A JSON text of the fixed sets of the record (dates, codes): quotes and backslashes
// escaped, control characters left out.
QString Texto(const QString &valor)
{
    QString texto;
    for (const QChar c : valor) {
        if (c == u'"' || c == u'\\')
            texto += u'\\';
        if (c.unicode() >= 0x20)
            texto += c;
    }
    return u'"' + texto + u'"';
}

} // namespace

QString JsonQR(const RegistroQR &r)
{
    // The default rate "1" is written as it stands; any other rate is taken as a fixed-width field
    // with 6 decimals.
    QStringList campos = {
        QStringLiteral("\"ver\":%1").arg(r.ver),
        QStringLiteral("\"fecha\":") + Texto(r.fecha),
        QStringLiteral("\"cuit\":") + Entero(r.cuit),
        QStringLiteral("\"ptoVta\":%1").arg(r.ptoVta),
        QStringLiteral("\"tipoCmp\":%1").arg(r.tipoCmp),
        QStringLiteral("\"nroCmp\":%1").arg(r.nroCmp),
        QStringLiteral("\"importe\":") + DecimalDeCampoAS400(r.importe, 2),
        QStringLiteral("\"moneda\":") + Texto(r.moneda),
        QStringLiteral("\"ctz\":")
            + (r.ctz.trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                     : DecimalDeCampoAS400(r.ctz, 6)),
    };
    // Type and number go in together or not at all, so a type whose number has no digits leaves
    // both out.
    if (r.tipoDocRec != 0 && !clsUtilidades::SoloNumeros(r.nroDocRec).isEmpty()) {
        campos << QStringLiteral("\"tipoDocRec\":%1").arg(r.tipoDocRec)
               << QStringLiteral("\"nroDocRec\":") + Entero(r.nroDocRec);
    }
    campos << QStringLiteral("\"tipoCodAut\":") + Texto(r.tipoCodAut)
           << QStringLiteral("\"codAut\":") + Entero(r.codAut);
    return u'{' + campos.join(u',') + u'}';
}

QString ContenidoQR(const RegistroQR &r)
{
    return QStringLiteral("https://www.afip.gob.ar/fe/qr/?p=")
        + QString::fromLatin1(JsonQR(r).toUtf8().toBase64());
}
