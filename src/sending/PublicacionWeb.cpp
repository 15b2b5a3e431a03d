/*
 * Sends a local file to a document server over HTTPS and works out its public link.
 * uploadAdjuntoWeb checks the settings, chooses the remote name and folder, sets LinkDocumento and
 * calls SubirArchivoHTTPS, which builds the multipart body and the address and runs one blocking
 * libcurl request. Failures of the upload go through FallaSubida, after which the link is replaced
 * by an error text. The caller learns the outcome from LinkDocumento, which the early exits for
 * missing settings leave as it was.
 */
#include "PublicacionWeb.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "Configuracion.h"
#include "FechaServidor.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <cmath>
#include <curl/curl.h>
#include <memory>

namespace {

// Held as a static inside SubirArchivoHTTPS, so libcurl's global setup runs once, at the first
// upload and before any handle is made.
struct IniciaCurl
{
    IniciaCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// Write callback for libcurl. It reports the full size even when it drops the data, because a
// smaller number would make libcurl abort the transfer. The size is tested before appending, so
// the last piece kept may take the body past 64 KiB.
size_t Recibir(char *datos, size_t tamano, size_t cantidad, void *destino)
{
    auto *cuerpo = static_cast<QByteArray *>(destino);
    if (cuerpo->size() < 64 * 1024)
        cuerpo->append(datos, static_cast<qsizetype>(tamano * cantidad));
    return tamano * cantidad;
}

void Ceder()
{
    // Pending window events run here, so other code of the program may be entered in the middle of
    // a publication.
    QCoreApplication::processEvents();
}

// The address as libcurl takes it: what is not printable ASCII goes percent-encoded as UTF-8;
// the rest (the escapes already made included) stays.
QByteArray BytesDeDireccion(const QString &direccion)
{
    QByteArray r;
    for (const char c : direccion.toUtf8()) {
        const auto b = static_cast<unsigned char>(c);
        // The blank (0x20) and 0x7F fall outside the range and are escaped as well: a blank gives
        // "%20" and "ñ" gives "%C3%B1".
        if (b > 0x20 && b < 0x7F)
            r += c;
        else
            r += '%' + QByteArray::number(b, 16).rightJustified(2, '0').toUpper();
    }
    return r;
}

QString AzarPorDefecto()
{
    // The look-alikes "l", "o", "0" and "1" are absent, which leaves 32 characters.
    static const char letras[] = "abcdefghijkmnpqrstuvwxyz23456789";
    QString r;
    // sizeof counts the closing null, hence the minus one: bounded(32) gives 0 to 31. Ten draws
    // allow 32^10, that is 2^50, different texts.
    for (int i = 0; i < 10; ++i)
        r += QLatin1Char(letras[QRandomGenerator::system()->bounded(int(sizeof letras) - 1)]);
    return r;
}

} // namespace

QString URLEncode(const QString &texto)
{
    QString r;
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Letters beyond ASCII stay as they are here and are escaped later by BytesDeDireccion.
        // The slash is not in the list, so "a b/c" becomes "a+b%2Fc".
        if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
            || (u > 0x7F && c.isLetter()) || u == '-' || u == '_' || u == '.' || u == '!') {
            r += c;
        } else if (u == ' ') {
            r += QLatin1Char('+');
        } else {
            // Only the first byte is used, so the codec must return at least one byte for a single
            // character.
            const QByteArray b = CodecWindows1252::Codificar(QString(c));
            r += QLatin1Char('%')
                + QStringLiteral("%1").arg(uchar(b.at(0)), 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    return r;
}

QByteArray FronteraMultipart(const QTime &hora)
{
    // Seconds since midnight (with their fraction) in single precision, times 1000.
    const float segundos = float(hora.msecsSinceStartOfDay()) / 1000.0f;
    // At 00:00:01.500 this is 1500, so the boundary ends in "5DC". From 65536 seconds on (after
    // 18:12) a float moves in steps of about 8 ms, so times close together can give the same
    // boundary.
    const auto ms = static_cast<qint64>(std::nearbyint(segundos * 1000.0f));
    return QByteArray(27, '-') + QByteArray::number(ms, 16).toUpper();
}

QByteArray CuerpoMultipart(
    const QByteArray &frontera, const QString &nombreArchivo, const QByteArray &datos)
{
    // The file name goes inside quotes on a header line: no quote or line break may end it.
    QString nombre = nombreArchivo;
    nombre.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    // Inside the body the boundary carries two more dashes than in the request header, as
    // multipart demands. The empty line ends the part's headers; without it the file's bytes would
    // be read as headers.
    const QByteArray cabeza = "--" + frontera + "\r\n"
        + "Content-Disposition: form-data; name=\"archivo\"; filename=\""
        + CodecWindows1252::Codificar(nombre) + "\"\r\n"
        + "Content-Type: application/octet-stream\r\n" + "\r\n";
    // The leading CR LF belongs to the delimiter and not to the file, so the content arrives
    // without extra bytes. The two dashes at the end mark the last part.
    const QByteArray cola = "\r\n--" + frontera + "--\r\n";
    return cabeza + datos + cola;
}

QString ExtensionPublicada(const QString &ruta, const QString &pedida)
{
    QString carpeta, archivo, propia, nombre;
    clsUtilidades::SepararRuta(
        clsUtilidades::RecortarBlancos(ruta), carpeta, archivo, propia, nombre);
    const auto es = [&propia](const char *clase) {
        return propia.compare(QLatin1String(clase), Qt::CaseInsensitive) == 0;
    };
    // Case is ignored and a match returns the spelling of `pedida`: "a.htm" asked for as "HTML"
    // gives "HTML", while "a.xls" asked for as "PDF" keeps "xls".
    const bool deEsaClase = propia.compare(pedida, Qt::CaseInsensitive) == 0
        || (pedida.compare(QLatin1String("HTML"), Qt::CaseInsensitive) == 0 && es("htm"));
    return propia.isEmpty() || deEsaClase ? pedida : propia;
}

void crearArchivo(const QString &ruta, const QString &dato, bool noAgrega)
{
    QFile archivo(ruta);
    if (!archivo.open(noAgrega ? QIODevice::WriteOnly | QIODevice::Truncate
                               : QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The file is not opened in text mode, so CR LF is written exactly so on every platform.
    archivo.write(CodecWindows1252::Codificar(dato + QStringLiteral("\r\n")));
    Ceder();
}

PublicacionWeb::PublicacionWeb(AjustesEnvio ajustes)
    : reloj([] { return FechaServidor(); })
    , azar(AzarPorDefecto)
    , ajustes_(std::move(ajustes))
{ }

QString PublicacionWeb::NombreRemoto(
    const QString &nombre, const QString &ext, bool mantenerNombre) const
{
    // A kept name gives "FACTURA.PDF", the same remote path at each upload. Otherwise 14 digits of
    // time and the random part stand between name and extension.
    if (mantenerNombre)
        return nombre + QLatin1Char('.') + ext;
    return nombre + QLatin1Char('_') + reloj().toString(QStringLiteral("yyyyMMddHHmmss"))
        + QLatin1Char('_') + azar() + QLatin1Char('.') + ext;
}

void PublicacionWeb::uploadAdjuntoWeb(const QString &archivoOriginal, QString &NombreArchivo,
    QString &Ext, bool &MantenerNombre, bool EsContrato, bool EsPresupuesto)
{
    // The customer code is a setting of the statistics database.
    QString codigo;
    // Without a connection to the secondary database the code stays empty, and the check below
    // ends the publication.
    if (Sesion::Actual().gBDSecundaria().Conectado()) {
        codigo = CfgQV(QStringLiteral("FTP_CODIGOCTA"));
        if (codigo.isEmpty())
            codigo = CfgQV(QStringLiteral("FTP_CODIGOCTA"));
    }
    // This also changes the caller's variable, as do the new values given to NombreArchivo and Ext
    // further down.
    if (EsContrato)
        MantenerNombre = true;
    if (clsUtilidades::RecortarBlancos(codigo).isEmpty()) {
        if (!silencioso)
            Dialogos().MsgBox(QStringLiteral("Debe configurar el codigo de cliente!\r\n"
                                             "Comuniquese con Quorvan."),
                vb::Information, QStringLiteral("Aviso"));
        return;
    }
    if (NombreArchivo.isEmpty())
        NombreArchivo = QStringLiteral("DOCUMENTO_TMP");
    Ext.remove(QLatin1Char('.'));
    QString remoto = NombreRemoto(NombreArchivo, Ext, MantenerNombre);
    // Pages and style sheets drop the name just built and go up under their own, so a page that
    // names its style sheet can still find it. Ext takes the file's own extension.
    if (archivoOriginal.contains(QLatin1String(".html"), Qt::CaseInsensitive)
        || archivoOriginal.contains(QLatin1String(".css"), Qt::CaseInsensitive)) {
        QString carpeta, archivo, extension, nombre;
        clsUtilidades::SepararRuta(archivoOriginal, carpeta, archivo, extension, nombre);
        remoto = archivo;
        Ext = extension;
    }
    // The gate of publication is a setting of the workstation.
    if (!ajustes_.publicacion) {
        if (!silencioso)
            Dialogos().MsgBox(QStringLiteral("La publicación de documentos no está habilitada "
                                             "en este equipo (Morvelt.INI, [Envio] "
                                             "Publicacion), comuniquelo a su proveedor de "
                                             "sistemas."),
                vb::Information, QStringLiteral("Aviso"));
        return;
    }
    const QString host = ajustes_.servidorDocumentos.trimmed();
    if (host.isEmpty()) {
        if (!silencioso)
            Dialogos().MsgBox(QStringLiteral("Debe configurar el servidor de documentos "
                                             "(Morvelt.INI, [Envio] ServidorDocumentos)."),
                vb::Information, QStringLiteral("Aviso"));
        return;
    }
    Ceder();
    const QString comandos = Carpetas::Unir(Carpetas::Programa(), QStringLiteral("ComandosI.txt"));
    // The file is removed first because the next call appends; after that it holds just the remote
    // name of this publication.
    QFile::remove(comandos);
    Ceder();
    crearArchivo(comandos, remoto, false);

    QString carpeta;
    // With code "C01" a contract goes to "/Clientes/C01/CONTRATOS/" and an ordinary document to
    // "/Clientes/C01/<yyyyMM>/". That month is the workstation's, whereas the stamp in the name
    // comes from `reloj`.
    if (EsContrato)
        carpeta = QStringLiteral("/Clientes/") + codigo.trimmed() + QStringLiteral("/CONTRATOS/");
    else if (EsPresupuesto)
        carpeta
            = QStringLiteral("/Clientes/") + codigo.trimmed() + QStringLiteral("/PRESUPUESTOS/");
    else
        carpeta = QStringLiteral("/Clientes/") + codigo + QLatin1Char('/')
            + QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QLatin1Char('/');
    // Built from the same folder and name that are sent to the server, before the upload runs; a
    // failure overwrites it below.
    LinkDocumento = QStringLiteral("https://") + host + carpeta + remoto;
    const bool ok = SubirArchivoHTTPS(QStringLiteral("https://") + host + ajustes_.paginaSubida,
        archivoOriginal, carpeta + remoto);
    Ceder();
    if (!ok)
        LinkDocumento = QStringLiteral("** Error al subir el archivo ") + remoto;
}

// Keeps and shows the same text, and returns false so that a failing step can leave with a single
// return statement.
bool PublicacionWeb::FallaSubida(const QString &texto)
{
    ultimoError_ = texto;
    Dialogos().MsgBox(texto, vb::Critical, QStringLiteral("Error"));
    return false;
}

bool PublicacionWeb::SubirArchivoHTTPS(
    const QString &sURL, const QString &sRutaArchivo, const QString &sRutaDestino)
{
    static IniciaCurl inicio;
    // Cleared at the start, so after a successful upload UltimoError() is empty whatever happened
    // before.
    ultimoError_.clear();
    QFile archivo(sRutaArchivo);
    if (!QFileInfo(sRutaArchivo).isFile())
        return FallaSubida(
            QStringLiteral("Error: El archivo especificado no existe: ") + sRutaArchivo);
    if (!archivo.open(QIODevice::ReadOnly))
        return FallaSubida(
            QStringLiteral("Se produjo un error: no se puede leer el archivo ") + sRutaArchivo);
    const QByteArray datos = archivo.readAll();
    // A read that yields nothing ends here too, not only a file of zero bytes.
    if (datos.isEmpty())
        return FallaSubida(
            QStringLiteral("Se produjo un error: el archivo %1 está vacío").arg(sRutaArchivo));
    const QByteArray frontera = FronteraMultipart(QTime::currentTime());
    const QByteArray cuerpo = CuerpoMultipart(frontera, QFileInfo(sRutaArchivo).fileName(), datos);
    // The remote path is first encoded as a query value; BytesDeDireccion then treats the whole
    // address and leaves those escapes alone.
    const QByteArray url
        = BytesDeDireccion(sURL + QStringLiteral("?ruta_destino=") + URLEncode(sRutaDestino));

    // The handle is released on each way out, the error returns included.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(
        curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return FallaSubida(
            QStringLiteral("Se produjo un error: no se pudo iniciar el cliente HTTP"));
    CURL *c = curl.get();
    char errorCurl[CURL_ERROR_SIZE] = {};
    QByteArray respuesta;
    const QByteArray ca = ajustes_.certificadosCA.toLocal8Bit();
    curl_slist *encabezados = nullptr;
    encabezados = curl_slist_append(
        encabezados, ("Content-Type: multipart/form-data; boundary=" + frontera).constData());
    encabezados = curl_slist_append(encabezados, "Cache-Control: no-cache");
    // A header without a value removes the "Expect: 100-continue" that libcurl may add to larger
    // posts, so the body is sent without waiting for an interim reply.
    encabezados = curl_slist_append(encabezados, "Expect:");
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // An address with another scheme makes the request fail instead of sending the file
    // unencrypted.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to carry the host's name; the option above checks the
    // chain that signed it.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // With no file configured, libcurl stays with its default certificates.
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // The first limit covers connecting alone, the second the whole request, so segundosTotal must
    // leave time for the largest file. Zero in the second means no limit.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(ajustes_.segundosConexion));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(ajustes_.segundosTotal));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so `cuerpo` must live and stay unchanged until the request
    // is done.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, cuerpo.constData());
    // The size is given because the file may contain zero bytes, at which libcurl would otherwise
    // end the body.
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, encabezados);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Recibir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &respuesta);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorCurl);
    const CURLcode codigo = curl_easy_perform(c);
    // The list may be freed only after the request, since libcurl does not copy it.
    curl_slist_free_all(encabezados);
    // This covers failures of the transfer itself; a server that answers with an error status
    // still gives CURLE_OK and is judged further down.
    if (codigo != CURLE_OK) {
        QString causa;
        switch (codigo) {
        case CURLE_COULDNT_RESOLVE_HOST:
            causa = QStringLiteral("no se encontró el servidor de documentos");
            break;
        case CURLE_COULDNT_CONNECT:
            causa = QStringLiteral("no se pudo conectar con el servidor de documentos");
            break;
        case CURLE_OPERATION_TIMEDOUT:
            causa = QStringLiteral("el servidor de documentos no respondió a tiempo");
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
            causa
                = QStringLiteral("no se pudo verificar el certificado del servidor de documentos");
            break;
        default:
            // The buffer starts zeroed, so an empty first byte means libcurl left no detail and
            // its general text for the code is used.
            causa = QString::fromUtf8(errorCurl[0] ? errorCurl : curl_easy_strerror(codigo));
        }
        return FallaSubida(QStringLiteral("Se produjo un error: ") + causa);
    }
    long estado = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &estado);
    // Redirects are not followed, so a 301 counts as a failure, and so does a 201. The message
    // quotes at most 300 bytes of the reply.
    if (estado == 200)
        return true;
    return FallaSubida(QStringLiteral("Error en la subida: %1 - %2")
                           .arg(estado)
                           .arg(QString::fromUtf8(respuesta.left(300))));
}
