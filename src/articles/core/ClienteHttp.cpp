/*
 * Runs one GET from address check to filled RespuestaHttp. GetHttp rejects an unusable address
 * before creating a curl handle, then libcurl hands each piece of the answer to Recibir, which
 * appends it to the result's body through a Destino on GetHttp's stack. When the transfer ends,
 * the curl code is turned into a message and an empty body, or the HTTP status is stored beside
 * the body.
 */
#include "ClienteHttp.h"

#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

struct Destino
{
    QByteArray *cuerpo;
    // Zero or less means no limit.
    qint64 maximo;
    // Tells a stop made by Recibir from other write failures, since libcurl reports both with the
    // same code.
    bool excedido = false;
};

// Stops the transfer as soon as the answer grows past its maximum.
size_t Recibir(char *datos, size_t tamano, size_t cantidad, void *destino)
{
    auto &d = *static_cast<Destino *>(destino);
    const qint64 n = static_cast<qint64>(tamano * cantidad);
    // The piece is tested before it is stored: with a maximum of 1000 and 900 bytes held, 100 more
    // are accepted, but 200 are refused whole.
    if (d.maximo > 0 && d.cuerpo->size() + n > d.maximo) {
        d.excedido = true;
        // Returning a count other than the one received makes libcurl abort the transfer.
        return 0;
    }
    d.cuerpo->append(datos, static_cast<qsizetype>(n));
    return tamano * cantidad;
}

struct IniciaCurl
{
    IniciaCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

RespuestaHttp GetHttp(const QString &direccion, const TiemposHttp &tiempos, qint64 maximoBytes)
{
    // A function static is built once, on the first call, even if several threads arrive together.
    static IniciaCurl inicio;
    RespuestaHttp r;
    const QUrl url(direccion);
    const QString esquema = url.scheme().toLower();
    if (!url.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        || url.host().isEmpty()) {
        r.error
            = QStringLiteral("La dirección del servicio no es una dirección http o https válida");
        return r;
    }
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(
        curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        r.error = QStringLiteral("No se pudo iniciar el cliente HTTP");
        return r;
    }
    const QByteArray texto = direccion.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, texto.constData());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps libcurl from using signals for its time-outs, which is unsafe in a program with
    // threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, long(tiempos.segundosConexion));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(tiempos.segundosTotal));
    Destino destino{&r.cuerpo, maximoBytes};
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Recibir);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &destino);
    // Refuses an answer early when the server announces its size; Recibir covers those with no
    // announced length.
    if (maximoBytes > 0)
        curl_easy_setopt(curl.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maximoBytes));
    const CURLcode codigo = curl_easy_perform(curl.get());
    if (codigo != CURLE_OK) {
        const QString host = url.host();
        if (destino.excedido || codigo == CURLE_FILESIZE_EXCEEDED) {
            // Rounds up to whole KB: 1500 bytes are shown as 2.
            r.error = QStringLiteral("La respuesta del servidor %1 supera el máximo de %2 KB")
                          .arg(host)
                          .arg((maximoBytes + 1023) / 1024);
            r.cuerpo.clear();
            return r;
        }
        switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST:
            r.error = QStringLiteral("No se encontró el servidor %1").arg(host);
            break;
        case CURLE_COULDNT_CONNECT:
            r.error = QStringLiteral("No se pudo conectar con el servidor %1").arg(host);
            r.sinConexion = true;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            r.error = QStringLiteral("El servidor %1 no respondió en %2 segundos")
                          .arg(host)
                          .arg(tiempos.segundosTotal);
            break;
        default:
            r.error = QStringLiteral("Falló la comunicación con el servidor %1: %2")
                          .arg(host, QString::fromUtf8(curl_easy_strerror(codigo)));
        }
        r.cuerpo.clear();
        return r;
    }
    long estado = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &estado);
    // A status such as 404 also gets here, so callers must check estado as well as ok.
    r.ok = true;
    r.estado = static_cast<int>(estado);
    return r;
}
