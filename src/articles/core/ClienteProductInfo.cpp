/*
 * Fetches product data and pictures over HTTP and turns the answers into public fields of the
 * client or into files. The settings go onto the client first, since its requests build their
 * addresses from URL_SERVICE and API_KEY and take their limits from Tiempos and MaximoBytes. The
 * product call reads JSON through small converters that raise ErrorVB on a null, a wrong type or
 * an overflow, then catches that error and leaves its text in ErrMessage. The picture calls share
 * one download routine and report through the caller's error string.
 */
#include "ClienteProductInfo.h"

#include "Configuracion.h"
#include "ErrorVB.h"
#include "LectorJson.h"

#include <QSaveFile>
#include <QUrl>
#include <limits>

namespace {

const QString OrigenEncode = QStringLiteral("URLUtility.URLEncode");

// For texts that must not be null: a null raises an error instead of passing as an empty text.
QString ComoTextoONulo(const JsonValor &v)
{
    if (v.EsNulo())
        throw ErrorVB(ErrorVB::UsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    return v.ComoTexto();
}

// What the answer holds where an object is read; anything else fails the call.
const JsonValor &Objeto(const JsonValor &v, const QString &nombre)
{
    if (!v.EsObjeto())
        throw ErrorVB(424, QStringLiteral("Se requiere un objeto: ") + nombre);
    return v;
}

// Brings a JSON value to one exact decimal, so amounts never pass through a double. Empty counts
// as zero and true as -1, the Visual Basic convention. Text is trimmed and must then be a number
// from end to end: " 12.5 " is read, while "12 u" or a blank text raises the type error.
DecimalJson ComoDecimal(const JsonValor &v)
{
    switch (v.tipo()) {
    case JsonValor::Tipo::Numero:
        return v.ComoNumero();
    case JsonValor::Tipo::Vacio:
        return {};
    case JsonValor::Tipo::Nulo:
        throw ErrorVB(ErrorVB::UsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    case JsonValor::Tipo::Booleano:
        return DecimalJson::Leer(v.ComoBooleano() ? QStringLiteral("-1") : QStringLiteral("0"));
    default:
        return DecimalJson::Leer(v.ComoTexto().trimmed());
    }
}

// Gives the value as a whole number of 10^-decimales units: 12.5 with 4 decimals is 125000. A
// result that does not fit in 64 bits becomes the overflow error.
qint64 Escalado(const JsonValor &v, int decimales)
{
    const auto r = ComoDecimal(v).Escalado(decimales);
    if (!r)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return *r;
}

// A value that is not a JSON boolean is judged as a number at four decimals: 1 and "-1" are true,
// 0.00004 is false. The text "true" is no number and raises the type error.
bool ComoBooleano(const JsonValor &v)
{
    if (v.tipo() == JsonValor::Tipo::Booleano)
        return v.ComoBooleano();
    return Escalado(v, 4) != 0;
}

// Takes year, month and day by position, characters 0-3, 5-6 and 8-9, so a time after them is
// ignored. A piece that is no number reads as 0, which makes the date invalid and raises the type
// error.
QDate FechaDePrecio(const JsonValor &v)
{
    const QString t = ComoTextoONulo(v);
    const QDate d(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
    if (!d.isValid())
        throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return d;
}

} // namespace

bool ClienteProductInfo::GetProductInfo(const QString &EAN)
{
    ErrMessage.clear();
    const RespuestaHttp r
        = GetHttp(Direccion(QStringLiteral("/ProductInfo/"), EAN), Tiempos, MaximoBytes);
    if (!r.ok) {
        ErrMessage = r.error;
        return false;
    }
    // The body is read only under status 200; with another status the message holds just the
    // number, even if the body carries an error object.
    if (r.estado != 200) {
        ErrMessage = QStringLiteral("HTTP Status = %1").arg(r.estado);
        return false;
    }
    const QString texto = QString::fromUtf8(r.cuerpo);
    try {
        // The kind of answer is chosen by searching the raw text, before parsing. The marker must
        // appear without blanks inside it, and the data marker wins over the error one tested
        // further down.
        if (texto.contains(QLatin1String("{\"data\":"), Qt::CaseInsensitive)) {
            const auto raiz = JsonParse(texto);
            if (!raiz || !raiz->EsObjeto()) {
                ErrMessage = QStringLiteral("Error parsing JSON");
                return false;
            }
            const JsonValor &data
                = Objeto(raiz->Item(QStringLiteral("data")), QStringLiteral("data"));
            // A null description fails the whole call; the four texts after it are read without
            // that check.
            Description = ComoTextoONulo(data.Item(QStringLiteral("description")));
            ImageLinkToDownload = data.Item(QStringLiteral("imageLinkToDownload")).ComoTexto();
            ImageName = data.Item(QStringLiteral("imageName")).ComoTexto();
            DescriptionBrand = data.Item(QStringLiteral("descriptionBrand")).ComoTexto();
            DescriptionUnitOfMeasurement
                = data.Item(QStringLiteral("descriptionUnitOfMeasurement")).ComoTexto();
            // Emptied so that a second call on the same client does not add its offers to those of
            // the first.
            PreciosReferencia.clear();
            const JsonValor &precios = data.Item(QStringLiteral("prices"));
            if (!precios.EsArreglo())
                throw ErrorVB(424, QStringLiteral("La respuesta no trae la lista de precios"));
            // The JSON list counts from 1, so the last position is Count() itself.
            for (int i = 1; i <= precios.Count(); ++i) {
                const JsonValor &p = Objeto(precios.Item(i), QStringLiteral("prices"));
                PrecioReferencia &pr = PreciosReferencia.emplace_back();
                pr.commerce = ComoTextoONulo(p.Item(QStringLiteral("commerce")));
                pr.priceDate = FechaDePrecio(p.Item(QStringLiteral("priceDate")));
                pr.isAvailable = ComoBooleano(p.Item(QStringLiteral("isAvailable")));
                // Scaled with 0 decimals, so a fraction is rounded with halves to even: 2.5 gives
                // 2. The range test must come before the cast to 32 bits, which would otherwise
                // change a larger number without notice.
                const qint64 cantidad = Escalado(p.Item(QStringLiteral("availableQuantity")), 0);
                if (cantidad > std::numeric_limits<qint32>::max()
                    || cantidad < std::numeric_limits<qint32>::min())
                    throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
                pr.availableQuantity = static_cast<qint32>(cantidad);
                pr.currentPrice
                    = Moneda::DesdeCrudo(Escalado(p.Item(QStringLiteral("currentPrice")), 4));
                pr.url = ComoTextoONulo(p.Item(QStringLiteral("url")));
            }
            return true;
        }
        if (texto.contains(QLatin1String("{\"error\":"), Qt::CaseInsensitive)) {
            const auto raiz = JsonParse(texto);
            // Held by value on purpose: the conditional yields a temporary and Objeto returns a
            // reference to it, which would dangle once this statement ends.
            const JsonValor error = Objeto(
                raiz ? raiz->Item(QStringLiteral("error")) : JsonValor(), QStringLiteral("error"));
            const QString mensaje = ComoTextoONulo(error.Item(QStringLiteral("message")));
            // The service's wording for an unknown barcode is replaced by a message for the
            // operator. Other messages pass as they came, and a blank one gives way to the whole
            // answer.
            if (mensaje.compare(QLatin1String("BARCODE NOT FOUND"), Qt::CaseInsensitive) == 0)
                ErrMessage = QStringLiteral(
                    "No se ha encontrado el CODIGO de BARRAS en nuestro web service");
            else
                ErrMessage = mensaje.trimmed().isEmpty() ? texto : mensaje;
            return false;
        }
        // With neither marker present, the raw answer is the only explanation there is to show.
        ErrMessage = texto;
    } catch (const ErrorVB &e) {
        ErrMessage = e.Description();
    }
    return false;
}

bool ClienteProductInfo::Descargar(const QString &direccion, const QString &archivo, QString &error)
{
    const RespuestaHttp r = GetHttp(direccion, Tiempos, MaximoBytes);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    if (r.estado != 200) {
        error = QStringLiteral("HTTP Status: %1").arg(r.estado);
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the target at commit. The tests run in
    // this order, so a failed open or a short write never reaches commit and an existing file
    // stays as it was.
    QSaveFile f(archivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(r.cuerpo) != r.cuerpo.size() || !f.commit()) {
        error = QStringLiteral("No se pudo grabar el archivo %1: %2").arg(archivo, f.errorString());
        return false;
    }
    return true;
}

// The key is always the first parameter, which is why the format can be joined with "&". `ruta`
// brings its own leading slash.
QString ClienteProductInfo::Direccion(
    const QString &ruta, const QString &valor, const QString &formato) const
{
    const QString d = URL_SERVICE + ruta + valor + QStringLiteral("?ApiKey=") + API_KEY;
    return formato.isEmpty() ? d : d + QStringLiteral("&format=") + formato;
}

bool ClienteProductInfo::DownloadProductImage(const QString &EAN, const QString &Filename,
    QString &error, const std::optional<QString> &Format)
{
    error.clear();
    return Descargar(Direccion(QStringLiteral("/ProductImage/"), EAN,
                         Format ? QStringLiteral("JPG") : QString()),
        Filename, error);
}

bool ClienteProductInfo::DownloadCommerceFavIcon(const QString &commerce, const QString &Filename,
    QString &error, const std::optional<QString> &Format)
{
    error.clear();
    QString direccion;
    // The complete address is escaped, not just the commerce, so the length limit counts the base
    // address and the key too. Exceeding it ends here as an error text, before any request.
    try {
        direccion = URLEncode(Direccion(QStringLiteral("/CommerceFavIcon/"), commerce,
                                  Format ? QStringLiteral("ICO") : QString()),
            true);
    } catch (const ErrorVB &e) {
        error = e.Description();
        return false;
    }
    return Descargar(direccion, Filename, error);
}

QString URLEncode(const QString &texto, bool formStyle)
{
    // Counts the text before escaping; exactly 2048 characters still pass.
    if (texto.size() > 2048)
        throw ErrorVB(
            static_cast<int>(0x8004D700), QStringLiteral("URL parameter too long"), OrigenEncode);
    // Characters an address may hold stay; the rest, and "%", go as %XX of their UTF-8 bytes.
    static const QByteArray seguros
        = QByteArrayLiteral("-_.~!*'();:@&=+$,/?#[]"
                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString r = QString::fromLatin1(texto.toUtf8().toPercentEncoding(seguros));
    if (formStyle) {
        // "+" is among the characters kept above, so it is escaped here, because form decoding
        // would read it as a blank.
        r.replace(QLatin1Char('+'), QLatin1String("%2B"));
        r.replace(QLatin1Char(' '), QLatin1Char('+'));
    }
    return r;
}

QString URLDecode(const QString &texto, bool formStyle)
{
    // Plus signs turn into blanks before the %XX sequences are decoded, so an escaped plus
    // survives: "a%2Bb+c" gives "a+b c". In the other order both would end as blanks.
    QString t = texto;
    if (formStyle)
        t.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QString::fromUtf8(QByteArray::fromPercentEncoding(t.toUtf8()));
}

void ConfigurarServicioProductInfo(ClienteProductInfo &cliente)
{
    const QString url = Cfg(QStringLiteral("WS_PRODUCTINFO_URL")).trimmed();
    cliente.URL_SERVICE = url.isEmpty() ? QStringLiteral("http://localhost:5712/api/v1") : url;
    cliente.API_KEY = Cfg(QStringLiteral("WS_PRODUCTINFO_API_KEY")).trimmed();
    bool ok = false;
    // Kilobytes become bytes, 100 giving 102400. The upper bound keeps the multiplication by 1024
    // from overflowing; text that is not a number leaves `ok` false and takes the default.
    const qint64 kb = Cfg(QStringLiteral("WS_PRODUCTINFO_MAX_KB")).trimmed().toLongLong(&ok);
    cliente.MaximoBytes = ok && kb > 0 && kb <= std::numeric_limits<qint64>::max() / 1024
        ? kb * 1024
        : kMaximoRespuestaHttp;
}
