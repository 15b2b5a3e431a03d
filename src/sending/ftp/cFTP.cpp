/*
 * Runs an FTP session on a libcurl handle: connecting, changing folders, listing, and moving
 * files. Requests pass the checks in Disponible, get an absolute path from RutaRemota and go to
 * Ejecutar, the one place that performs them; its callbacks collect the server's answers and the
 * listing, or move file bytes through Enviar and Recibir. Failures come back as false, null or a
 * negative size, with the text in error_. OpenConnection has to succeed first. Progress runs
 * application events in mid-transfer, so ocupada_ marks the session as busy and Disponible turns
 * new requests away.
 */
#include "cFTP.h"

#include "Carpetas.h"
#include "ListadoFtp.h"
#include "ManejoErrores.h"
#include "ServicioDialogos.h"
#include "VentanasTransferencia.h"
#include "clsArchivoIni.h"
#include "modFTP.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>

namespace {

// Progress is reported in steps of this many bytes in both directions; an upload also reads its
// file in blocks of this size.
constexpr qint64 Bloque = 255;

CURL *Curl(void *manija)
{
    return static_cast<CURL *>(manija);
}

QString Entre(const QString &nombre)
{
    return QStringLiteral("«%1»").arg(nombre);
}

// Why a request failed, for the operator.
QString Motivo(CURLcode codigo)
{
    switch (codigo) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("No se encontró el servidor.");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("El servidor no acepta conexiones en ese puerto.");
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("El servidor rechazó el usuario o la contraseña.");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("El servidor no respondió a tiempo.");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("El archivo no existe en el servidor.");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("El servidor negó el acceso.");
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_FTP_WEIRD_SERVER_REPLY:
        return QStringLiteral("Se cortó la conexión con el servidor.");
    case CURLE_PEER_FAILED_VERIFICATION:
        return QStringLiteral("No se pudo verificar el certificado del servidor.");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Falló la conexión segura con el servidor.");
    case CURLE_WRITE_ERROR:
        return QStringLiteral("No se pudo escribir el archivo local.");
    case CURLE_READ_ERROR:
        return QStringLiteral("No se pudo leer el archivo local.");
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return QStringLiteral("El servidor no pudo abrir la conexión de datos en modo activo.");
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("No se pudo abrir la conexión de datos en modo pasivo.");
    case CURLE_UPLOAD_FAILED:
        return QStringLiteral("El servidor no aceptó el archivo.");
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("El servidor rechazó la orden.");
    // Any other code keeps its number in the text: a null handle, which Ejecutar reports as
    // CURLE_FAILED_INIT, shows as error 2.
    default:
        return QStringLiteral("Falló la comunicación con el servidor (error %1).")
            .arg(static_cast<int>(codigo));
    }
}

// The path of a "257" answer: between the first quote and its closing one ("" is a quote).
QString RutaDe257(const QString &linea)
{
    const qsizetype inicio = linea.indexOf(u'"');
    if (inicio < 0)
        return {};
    QString ruta;
    for (qsizetype i = inicio + 1; i < linea.size(); ++i) {
        // In 257 "/a""b" is current, the doubled quote adds one quote and skips its twin, and the
        // quote before the blank ends the loop, which gives /a"b. A line without quotes gives an
        // empty path, which the callers take as no answer.
        if (linea.at(i) != u'"') {
            ruta.append(linea.at(i));
        } else if (i + 1 < linea.size() && linea.at(i + 1) == u'"') {
            ruta.append(u'"');
            ++i;
        } else {
            break;
        }
    }
    return ruta;
}

// The last line of an answer has three digits followed by a blank or by nothing: "226 Done"
// counts, while "211-Features" or an indented line of a longer answer does not.
bool EsRespuestaFinal(const QString &linea)
{
    return linea.size() >= 3 && linea.at(0).isDigit() && linea.at(1).isDigit()
        && linea.at(2).isDigit() && (linea.size() == 3 || linea.at(3) == u' ');
}

} // namespace

bool cFTP::SinCifrarPermitido(const QString &servidor)
{
    QString lista;
    try {
        const clsArchivoIni ini(
            Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Morvelt.INI")));
        lista = ini.Leer(QStringLiteral("FTP"), QStringLiteral("ServidoresSinCifrar"));
    } catch (const std::exception &) {
        return false; // no program folder: no site setting allows it
    }
    static const QRegularExpression separador(QStringLiteral("[;,\\s]+"));
    // Blanks, commas and semicolons all separate names, so "alfa; beta" holds two. A name has to
    // match whole, apart from case; there are no wildcards.
    for (const QString &nombre : lista.split(separador, Qt::SkipEmptyParts))
        if (nombre.compare(servidor.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

cFTP::cFTP(QObject *padre)
    : QObject(padre)
    , curl_(curl_easy_init())
{ }

cFTP::~cFTP()
{
    curl_easy_cleanup(Curl(curl_));
}

void cFTP::Falla(const QString &texto)
{
    error_ = texto;
}

QString cFTP::UltimaRespuesta() const
{
    // Searched from the end, since several answers pile up during one request and the last
    // complete one tells how it finished.
    for (qsizetype i = respuestas_.size() - 1; i >= 0; --i)
        if (EsRespuestaFinal(respuestas_.at(i)))
            return respuestas_.at(i);
    return {};
}

void cFTP::FallaCurl(int codigo, const QString &accion)
{
    // Has to run before another Ejecutar, which clears the answers this text is built from. With
    // "550 No such file" as the last answer, the operator gets the action, the reason for the code
    // and that line; after a 2xx answer only the first two.
    QString texto = accion + u'\n' + Motivo(static_cast<CURLcode>(codigo));
    // The server's own answer when it refused (a 4xx or 5xx reply was its last word).
    const QString respuesta = UltimaRespuesta();
    if (respuesta.size() >= 3 && (respuesta.at(0) == u'4' || respuesta.at(0) == u'5')) {
        texto += QStringLiteral("\nRespuesta del servidor: ") + respuesta;
        if (!OcultarMsg && ventanas_)
            ventanas_->RespuestaServidor(respuesta);
    }
    Falla(texto);
}

// The common gate of the requests on an open connection. A false result has already left its text
// in error_, so callers return at once without setting one.
bool cFTP::Disponible(const QString &nombre)
{
    // Tested first: a call that arrives through the events Avance runs must not reset the handle
    // libcurl is still working with.
    if (ocupada_) {
        Falla(QStringLiteral("Hay una transferencia en curso con el servidor; espere a que "
                             "termine."));
        return false;
    }
    if (!conectada_) {
        Falla(QStringLiteral("No hay conexión con un servidor FTP."));
        return false;
    }
    if (nombre.trimmed().isEmpty()) {
        Falla(QStringLiteral("Falta el nombre del archivo o de la carpeta."));
        return false;
    }
    // A line break would end the command and start another one on the server.
    static const QRegularExpression control(QStringLiteral("[\\r\\n\\x{0}]"));
    if (nombre.contains(control)) {
        Falla(QStringLiteral("El nombre %1 no es válido.").arg(Entre(nombre.simplified())));
        return false;
    }
    return true;
}

QString cFTP::RutaRemota(const QString &nombre) const
{
    // Names are taken from the folder held in directorioActual_, not from the server's own: with
    // "/a/b" as the current folder, "../c" becomes "/a/c", while "/c" stays as it is.
    const QString ruta = nombre.startsWith(u'/') ? nombre : directorioActual_ + u'/' + nombre;
    return QDir::cleanPath(ruta);
}

QByteArray cFTP::Url(const QString &ruta, bool carpeta) const
{
    // An IPv6 address needs brackets, or its colons would be read as the start of the port.
    QString servidor = servidor_;
    if (servidor.contains(u':') && !servidor.startsWith(u'['))
        servidor = u'[' + servidor + u']';
    // "%2F" makes the path absolute; with one command per path, the server's own current
    // directory does not matter.
    QByteArray url = "ftp://" + QUrl::toPercentEncoding(servidor, "[]:") + ':'
        + QByteArray::number(puerto_) + "/%2F";
    // Parts are encoded one by one so that their separating slashes stay slashes: "/ventas/mes 1"
    // on port 21 ends in ":21/%2Fventas/mes%201".
    const QStringList partes = ruta.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0)
            url += '/';
        url += QUrl::toPercentEncoding(partes.at(i));
    }
    // To libcurl a final slash means a folder and its absence a file. The root has no parts and
    // already ends in "%2F", so it gets none.
    if (carpeta && !partes.isEmpty())
        url += '/';
    return url;
}

int cFTP::AlDepurar(void *, int tipo, char *datos, size_t largo, void *yo)
{
    // Only what the server said (never what was sent: it holds the password).
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto *ftp = static_cast<cFTP *>(yo);
    QByteArray linea(datos, static_cast<qsizetype>(largo));
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    ftp->respuestas_.append(QString::fromUtf8(linea));
    return 0;
}

size_t cFTP::Descartar(char *, size_t tam, size_t n, void *)
{
    // libcurl takes any count other than the one it handed over as a write error, so the bytes
    // must be reported as consumed even though they are dropped.
    return tam * n;
}

size_t cFTP::AlRecibir(char *datos, size_t tam, size_t n, void *yo)
{
    return static_cast<cFTP *>(yo)->Recibir(datos, tam * n);
}

size_t cFTP::AlEnviar(char *datos, size_t tam, size_t n, void *yo)
{
    return static_cast<cFTP *>(yo)->Enviar(datos, tam * n);
}

// Performs one request and returns its CURLcode. The answers and the listing belong to this
// request alone: callers read respuestas_ and listado_ before the next call clears them.
int cFTP::Ejecutar(const QString &ruta, Pedido pedido, const QStringList &ordenes)
{
    CURL *c = Curl(curl_);
    if (!c)
        return CURLE_FAILED_INIT;
    // A reset drops the options but keeps the open connection, so the login usually carries over.
    // Nothing set for an earlier request remains, which is why the options are all set again here.
    curl_easy_reset(c);
    respuestas_.clear();
    listado_.clear();
    const QByteArray url = Url(ruta, pedido == Pedido::Listado || pedido == Pedido::Ordenes);
    const QByteArray usuario = usuario_.toUtf8();
    const QByteArray clave = clave_.toUtf8();
    const QByteArray ca = QFile::encodeName(archivoCA_);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, clave.constData());
    // The full path goes into the command itself, with no CWD before it; this is what lets the
    // absolute path built in Url stand alone.
    curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    curl_easy_setopt(c, CURLOPT_USE_SSL, modoTls_);
    if (!archivoCA_.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, 60L);
    curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, 30000L);
    // Ends a transfer that stays under one byte per second for 60 seconds, so a stalled data
    // connection cannot hold the caller forever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // "-" asks for active mode on this machine's default address; without the option libcurl uses
    // passive mode.
    if (!pasivoConexion_)
        curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    // Every answer of the server, those before the login too, through the debug channel.
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &cFTP::AlDepurar);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    // What libcurl makes of a size lookup ("Content-Length: ..."): not needed.
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &cFTP::Descartar);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &cFTP::Descartar);

    std::vector<QByteArray> textos;
    curl_slist *lista = nullptr;
    // The commands are sent in order before any transfer. A refused one ends the request with
    // CURLE_QUOTE_ERROR and the rest are not sent, unless it begins with "*", which tells libcurl
    // to carry on.
    for (const QString &orden : ordenes) {
        textos.push_back(orden.toUtf8());
        lista = curl_slist_append(lista, textos.back().constData());
    }
    if (lista)
        curl_easy_setopt(c, CURLOPT_QUOTE, lista);

    switch (pedido) {
    case Pedido::Ordenes:
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        break;
    case Pedido::Tamano:
        // Binary, since servers refuse SIZE in ASCII mode.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        break;
    case Pedido::Listado:
        // Without this libcurl sends LIST. GetDirectoryListing passes the same flag to
        // ListadoFtp::Leer, so the command and the format it reads have to change together.
        if (mlsd_)
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, "MLSD");
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &cFTP::AlRecibir);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
        break;
    // No size is announced to libcurl: the upload ends when Enviar returns 0 at the end of the
    // file.
    case Pedido::Subida:
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, &cFTP::AlEnviar);
        curl_easy_setopt(c, CURLOPT_READDATA, this);
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, asciiPedido_ ? 1L : 0L);
        break;
    case Pedido::Bajada:
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &cFTP::AlRecibir);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, asciiPedido_ ? 1L : 0L);
        break;
    }
    const CURLcode codigo = curl_easy_perform(c);
    // libcurl keeps the pointer to the list, not a copy, so the list must live through the request
    // and be taken off the handle before it is freed.
    curl_easy_setopt(c, CURLOPT_QUOTE, nullptr);
    curl_slist_free_all(lista);
    return static_cast<int>(codigo);
}

bool cFTP::OpenConnection(
    const QString &sServer, const QString &sUser, const QString &sPassword, int sPort)
{
    // Dropping the old connection makes the server greet and log in afresh, so the lines read
    // below belong to this server. During a transfer the call does nothing, and the next check
    // refuses.
    CloseConnection();
    if (ocupada_) {
        Falla(QStringLiteral("Hay una transferencia en curso con el servidor; espere a que "
                             "termine."));
        return false;
    }
    const QString servidor = sServer.trimmed();
    if (servidor.isEmpty()) {
        Falla(QStringLiteral("Falta el nombre o la dirección del servidor."));
        return false;
    }
    if (sPort < 1 || sPort > 65535) {
        Falla(QStringLiteral("El puerto %1 no es válido.").arg(sPort));
        return false;
    }
    servidor_ = servidor;
    usuario_ = sUser;
    clave_ = sPassword;
    puerto_ = sPort;
    // The mode is fixed for the life of the connection: a later change of pasivo_ takes effect at
    // the next OpenConnection.
    pasivoConexion_ = pasivo_;
    // FEAT tells whether the server lists with MLSD; a server without FEAT is not refused.
    const auto conectar = [this] {
        return Ejecutar(
            QStringLiteral("/"), Pedido::Ordenes, {QStringLiteral("*FEAT"), QStringLiteral("PWD")});
    };
    // 234 is the server's consent to TLS. It is looked up in the answers of the latest attempt, so
    // this must run before conectar is called again.
    const auto aceptoTls = [this] {
        for (const QString &linea : std::as_const(respuestas_))
            if (linea.startsWith(QLatin1String("234 ")))
                return true;
        return false;
    };
    // The login goes over TLS, and the data too where the server protects it. A server that
    // offers no TLS gets no login unless the site allows plain FTP for it.
    modoTls_ = CURLUSESSL_ALL;
    int codigo = conectar();
    // TLS was accepted but could not be had for everything, so it is still demanded for the
    // commands, login included, and no longer for the data. Only a server that never answered 234
    // reaches the list of SinCifrarPermitido.
    if (codigo == CURLE_USE_SSL_FAILED && aceptoTls()) {
        modoTls_ = CURLUSESSL_CONTROL;
        codigo = conectar();
    } else if (codigo == CURLE_USE_SSL_FAILED && SinCifrarPermitido(servidor)) {
        modoTls_ = CURLUSESSL_NONE;
        codigo = conectar();
    } else if (codigo == CURLE_USE_SSL_FAILED) {
        Falla(QStringLiteral("No se pudo conectar con el servidor %1.\nEl servidor no ofrece "
                             "conexión cifrada (TLS): el usuario y la contraseña no se envían "
                             "sin cifrar.\nSi el sitio lo admite para este servidor, agréguelo "
                             "en Morvelt.INI, sección [FTP], clave ServidoresSinCifrar.")
                  .arg(Entre(servidor)));
        clave_.clear();
        return false;
    }
    if (codigo != CURLE_OK) {
        FallaCurl(
            codigo, QStringLiteral("No se pudo conectar con el servidor %1.").arg(Entre(servidor)));
        clave_.clear();
        return false;
    }
    // All three are set back before the answers are read, so nothing learned from an earlier
    // server survives when this one stays silent.
    cifrada_ = false;
    mlsd_ = false;
    directorioActual_ = QStringLiteral("/");
    bool enFeat = false;
    // The features stand between "211-" and "211 ", and MLST among them also announces MLSD. After
    // "211-Features", " MLST size*;type*;" and "211 End", mlsd_ is true; the same word outside
    // that block is ignored.
    for (const QString &linea : std::as_const(respuestas_)) {
        if (linea.startsWith(QLatin1String("234 ")))
            cifrada_ = true;
        else if (linea.startsWith(QLatin1String("211-")))
            enFeat = true;
        else if (linea.startsWith(QLatin1String("211 ")))
            enFeat = false;
        else if (enFeat && linea.trimmed().startsWith(QLatin1String("MLST"), Qt::CaseInsensitive))
            mlsd_ = true;
        else if (linea.startsWith(QLatin1String("257 ")) && !RutaDe257(linea).isEmpty())
            directorioActual_ = RutaDe257(linea);
    }
    conectada_ = true;
    return true;
}

// Closes the connection by discarding its handle. The password goes too, so a new OpenConnection
// has to supply it; during a transfer nothing is touched.
void cFTP::CloseConnection()
{
    if (ocupada_)
        return;
    curl_easy_cleanup(Curl(curl_));
    curl_ = curl_easy_init(); // null leaves every later request failing, with its text
    conectada_ = false;
    clave_.clear();
}

QString cFTP::GetFTPDirectory()
{
    if (!conectada_) {
        Falla(QStringLiteral("No hay conexión con un servidor FTP."));
        return {};
    }
    // Answers from memory, with no exchange with the server: the folder of the login or of the
    // last successful SetFTPDirectory.
    return directorioActual_;
}

bool cFTP::Ordenes(const QStringList &ordenes, const QString &accion)
{
    const int codigo = Ejecutar(QStringLiteral("/"), Pedido::Ordenes, ordenes);
    if (codigo != CURLE_OK) {
        FallaCurl(codigo, accion);
        return false;
    }
    return true;
}

// Moves the current folder only after the server has accepted CWD; after a refusal
// directorioActual_ stays as it was.
bool cFTP::SetFTPDirectory(const QString &sDir)
{
    if (!Disponible(sDir))
        return false;
    const QString ruta = RutaRemota(sDir);
    if (!Ordenes({QStringLiteral("CWD ") + ruta, QStringLiteral("PWD")},
            QStringLiteral("No se pudo entrar en la carpeta %1.").arg(Entre(sDir))))
        return false;
    QString nueva = ruta;
    // The server's own spelling of the path wins over the one asked for; that one is the fallback
    // when the 257 answer has no readable path.
    for (const QString &linea : std::as_const(respuestas_))
        if (linea.startsWith(QLatin1String("257 ")) && !RutaDe257(linea).isEmpty())
            nueva = RutaDe257(linea);
    directorioActual_ = nueva;
    return true;
}

bool cFTP::CreateFTPDirectory(const QString &sDirectory)
{
    if (!Disponible(sDirectory))
        return false;
    return Ordenes({QStringLiteral("MKD ") + RutaRemota(sDirectory)},
        QStringLiteral("No se pudo crear la carpeta %1.").arg(Entre(sDirectory)));
}

bool cFTP::RemoveFTPDirectory(const QString &sDirectory)
{
    if (!Disponible(sDirectory))
        return false;
    return Ordenes({QStringLiteral("RMD ") + RutaRemota(sDirectory)},
        QStringLiteral("No se pudo eliminar la carpeta %1.").arg(Entre(sDirectory)));
}

bool cFTP::DeleteFTPFile(const QString &sRemote)
{
    if (!Disponible(sRemote))
        return false;
    return Ordenes({QStringLiteral("DELE ") + RutaRemota(sRemote)},
        QStringLiteral("No se pudo eliminar el archivo %1.").arg(Entre(sRemote)));
}

bool cFTP::RenameFTPFile(const QString &sExisting, const QString &sNewName)
{
    if (!Disponible(sExisting) || !Disponible(sNewName))
        return false;
    // The two commands must go in one request and in this order: RNFR names the file and RNTO
    // completes the change. If RNFR is refused, RNTO is not sent.
    return Ordenes({QStringLiteral("RNFR ") + RutaRemota(sExisting),
                       QStringLiteral("RNTO ") + RutaRemota(sNewName)},
        QStringLiteral("No se pudo renombrar %1 como %2.").arg(Entre(sExisting), Entre(sNewName)));
}

void cFTP::FtpCreaArbolDirectorios(const QString &sDir)
{
    if (!Disponible(sDir))
        return;
    // Whether the whole path is there already; a refusal here is no failure.
    const QString error = error_;
    const bool existe = SetFTPDirectory(sDir);
    error_ = error;
    QString ruta;
    // For "/a/b" the steps run on "/a" and then on "/a/b". MKD is refused for a parent that is
    // already there, so single results are not checked; the current folder ends as the last one
    // that could be entered.
    for (const QString &parte : sDir.split(u'/')) {
        const QString nombre = parte.trimmed();
        if (nombre.isEmpty())
            continue;
        ruta += u'/' + nombre;
        if (existe) {
            SetFTPDirectory(ruta);
        } else {
            SetFTPDirectory(ruta);
            CreateFTPDirectory(ruta);
            SetFTPDirectory(ruta);
        }
    }
}

// Returns the size in bytes, -1 when libcurl reports the file as not found, and -2 for any other
// failure. Only -2 leaves a text in error_; for -1 the caller writes its own, as Bajar does.
qint64 cFTP::GetFTPFileSize(const QString &sFile)
{
    if (!Disponible(sFile))
        return -2;
    const int codigo = Ejecutar(RutaRemota(sFile), Pedido::Tamano);
    if (codigo == CURLE_REMOTE_FILE_NOT_FOUND)
        return -1;
    if (codigo != CURLE_OK) {
        FallaCurl(codigo,
            QStringLiteral("No se pudo averiguar el tamaño del archivo %1.").arg(Entre(sFile)));
        return -2;
    }
    curl_off_t tamano = -1;
    curl_easy_getinfo(Curl(curl_), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &tamano);
    if (tamano < 0) {
        Falla(QStringLiteral("El servidor no informa el tamaño del archivo %1.").arg(Entre(sFile)));
        return -2;
    }
    return static_cast<qint64>(tamano);
}

// The list belongs to this object and is emptied by the next call, so callers must not delete or
// keep it. Null means a failure, but also a folder where nothing matches; the second case sets no
// error text.
cDirList *cFTP::GetDirectoryListing(const QString &sFilter)
{
    directorio_.Clear();
    if (!Disponible())
        return nullptr;
    const int codigo = Ejecutar(directorioActual_, Pedido::Listado);
    if (codigo != CURLE_OK) {
        FallaCurl(codigo,
            QStringLiteral("No se pudo leer la carpeta %1 del servidor.")
                .arg(Entre(directorioActual_)));
        return nullptr;
    }
    const QString filtro = sFilter.trimmed();
    // "*.*" has to count as everything: as a wildcard it would ask for a dot and leave out a name
    // such as LEEME. Other filters must match the whole name, so "*.txt" takes VENTAS.TXT but not
    // a.txt.bak.
    const bool todos
        = filtro.isEmpty() || filtro == QLatin1String("*.*") || filtro == QLatin1String("*");
    const QRegularExpression patron(QRegularExpression::wildcardToRegularExpression(filtro),
        QRegularExpression::CaseInsensitiveOption);
    for (const EntradaListado &e : ListadoFtp::Leer(listado_, mlsd_)) {
        if (!todos && !patron.match(e.nombre).hasMatch())
            continue;
        directorio_.Add(e.atributos, {}, {}, e.modificado, e.tamano, e.nombre);
    }
    return directorio_.Count() > 0 ? &directorio_ : nullptr;
}

QString cFTP::MuestraMB(qint64 actual, qint64 total)
{
    return MegabytesVB(actual) + QStringLiteral(" de ") + MegabytesVB(total)
        + QStringLiteral(" MB");
}

void cFTP::Avance(qint64 cuenta, qint64 total, bool subida)
{
    if (!conAvance_)
        return;
    if (ventanas_) {
        ventanas_->AvanzarBarra(OcultarMsg, cuenta);
        if (subida && OcultarMsg)
            ventanas_->TextoProgreso(MuestraMB(cuenta, total));
    }
    emit FileTransferProgress(cuenta, total);
    // Lets the windows repaint while libcurl holds the thread. Slots run here can call this object
    // again, which is why Subir and Bajar set ocupada_ around the transfer.
    QCoreApplication::processEvents();
}

size_t cFTP::Enviar(char *datos, size_t largo)
{
    try {
        // What does not fit in libcurl's buffer waits in pendiente_, and the file is read again
        // only when that is empty. With room for 100 bytes, a block of 255 leaves in calls of 100,
        // 100 and 55.
        if (pendiente_.isEmpty()) {
            char bloque[Bloque];
            const qint64 leidos = origen_->read(bloque, Bloque);
            if (leidos < 0) {
                fallaLocal_ = true;
                return CURL_READFUNC_ABORT;
            }
            if (leidos == 0)
                return 0;
            cuenta_ += leidos;
            // In ASCII libcurl itself turns the LF line ends into the network's CR LF.
            pendiente_.append(bloque, leidos);
            // Only full blocks report: a file of 600 bytes gives 255 and 510 here, and Subir adds
            // the 600 at the end. The qMax keeps the total from falling below the count when the
            // file grows meanwhile.
            if (leidos == Bloque)
                Avance(cuenta_, qMax(total_, cuenta_), true);
        }
        const qsizetype n = qMin<qsizetype>(pendiente_.size(), static_cast<qsizetype>(largo));
        memcpy(datos, pendiente_.constData(), static_cast<size_t>(n));
        pendiente_.remove(0, n);
        return static_cast<size_t>(n);
    } catch (...) {
        return CURL_READFUNC_ABORT; // nothing may cross into libcurl
    }
}

size_t cFTP::Recibir(const char *datos, size_t largo)
{
    // With no file set the bytes are a listing, so destino_ has to be null outside a download.
    if (!destino_) {
        listado_.append(datos, static_cast<qsizetype>(largo));
        return largo;
    }
    try {
        // In ASCII libcurl has already turned the network's CR LF into LF.
        const QByteArray bytes = QByteArray::fromRawData(datos, static_cast<qsizetype>(largo));
        // Returning fewer bytes than were handed over makes libcurl stop. fallaLocal_ records that
        // the disk was the cause, for the text Bajar chooses.
        if (destino_->write(bytes) != bytes.size()) {
            fallaLocal_ = true;
            return 0;
        }
        cuenta_ += bytes.size();
        // One arrival can cover several steps: 1000 bytes at the start report 255, 510 and 765,
        // and the next step waits for 1020.
        while (conAvance_ && cuenta_ >= proximoBloque_) {
            Avance(proximoBloque_, qMax(total_, proximoBloque_), false);
            proximoBloque_ += Bloque;
        }
        return largo;
    } catch (...) {
        return 0; // nothing may cross into libcurl
    }
}

bool cFTP::Subir(const QString &sLocal, const QString &sRemote, bool conAvance)
{
    const QString local = sLocal.trimmed();
    const QString remoto = sRemote.trimmed();
    if (local.isEmpty()) {
        Falla(QStringLiteral("Falta el nombre del archivo local."));
        return false;
    }
    if (!Disponible(remoto))
        return false;
    QFile origen(local);
    if (!origen.open(QIODevice::ReadOnly)) {
        Falla(QStringLiteral("No se pudo leer el archivo local %1.").arg(Entre(local)));
        return false;
    }
    ocupada_ = true;
    origen_ = &origen;
    conAvance_ = conAvance;
    asciiPedido_ = ascii_;
    fallaLocal_ = false;
    pendiente_.clear();
    cuenta_ = 0;
    total_ = origen.size();
    if (conAvance_ && ventanas_)
        ventanas_->IniciarBarra(OcultarMsg, total_);
    const int codigo = Ejecutar(RutaRemota(remoto), Pedido::Subida);
    // The pointer leads to a local QFile, so it is cleared before this method can return.
    origen_ = nullptr;
    ocupada_ = false;
    // Tested before the code, since libcurl only knows that the callback stopped the upload, while
    // this flag says why.
    if (fallaLocal_) {
        // A cut-short copy on the server would pass for the file: it goes, if it can.
        Ejecutar(
            QStringLiteral("/"), Pedido::Ordenes, {QStringLiteral("*DELE ") + RutaRemota(remoto)});
        Falla(
            QStringLiteral("No se pudo leer el archivo local %1; no se subió.").arg(Entre(local)));
        return false;
    }
    if (codigo != CURLE_OK) {
        FallaCurl(codigo, QStringLiteral("No se pudo subir el archivo %1.").arg(Entre(remoto)));
        return false;
    }
    // Reports the last, partial block, which Enviar leaves out; a file shorter than one block gets
    // its only step here.
    if (conAvance_) {
        const qint64 total = qMax(total_, cuenta_);
        Avance(cuenta_, total, false);
        if (ventanas_)
            ventanas_->TextoProgreso(MuestraMB(cuenta_, total));
    }
    return true;
}

bool cFTP::Bajar(const QString &sLocal, const QString &sRemote, bool conAvance)
{
    const QString local = sLocal.trimmed();
    const QString remoto = sRemote.trimmed();
    if (local.isEmpty()) {
        Falla(QStringLiteral("Falta el nombre del archivo local."));
        return false;
    }
    if (!Disponible(remoto))
        return false;
    // Asked before anything local is created, so a missing or empty remote file leaves the local
    // one alone. For -2 the text from GetFTPFileSize stands.
    const qint64 tamano = GetFTPFileSize(remoto);
    if (tamano == -1)
        Falla(QStringLiteral("El archivo %1 no existe en el servidor.").arg(Entre(remoto)));
    else if (tamano == 0)
        Falla(QStringLiteral("El archivo %1 del servidor está vacío.").arg(Entre(remoto)));
    if (tamano < 1)
        return false;
    // The new file is written beside the old one and takes its place only when complete.
    QSaveFile destino(local);
    // Where the temporary file cannot be made, open must fail instead of writing straight over the
    // existing file, which an interrupted download would then ruin.
    destino.setDirectWriteFallback(false);
    const QString sinArchivo = QStringLiteral("No se pudo crear el archivo local %1: la carpeta "
                                              "no existe o no admite escritura.")
                                   .arg(Entre(local));
    // Unbuffered hands the bytes on at once, so a full disk shows up as a failed write in Recibir.
    while (!destino.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        // A download with progress asks the operator, as for any error of its steps: Retry
        // opens the file again (the folder made meanwhile). Ignore cannot go on without the
        // file, which would report a download that wrote nothing: it ends as Abort does.
        if (!conAvance
            || RegistraError(ErrorVB(ErrorVB::AccesoArchivo, sinArchivo), -1,
                   QStringLiteral("ftpdownloadfile"))
                != vb::Retry) {
            Falla(sinArchivo);
            return false;
        }
    }
    ocupada_ = true;
    destino_ = &destino;
    conAvance_ = conAvance;
    // A copy, since a slot run during progress may change ascii_, and the size check below must go
    // by the mode this request used.
    asciiPedido_ = ascii_;
    fallaLocal_ = false;
    cuenta_ = 0;
    proximoBloque_ = Bloque;
    total_ = tamano;
    if (conAvance_ && ventanas_)
        ventanas_->IniciarBarra(OcultarMsg, total_);
    const int codigo = Ejecutar(RutaRemota(remoto), Pedido::Bajada);
    destino_ = nullptr;
    ocupada_ = false;
    if (fallaLocal_) {
        destino.cancelWriting();
        Falla(QStringLiteral("No se pudo escribir el archivo local %1 (¿disco lleno?); el "
                             "archivo anterior queda como estaba.")
                  .arg(Entre(local)));
        return false;
    }
    if (codigo != CURLE_OK) {
        destino.cancelWriting();
        FallaCurl(codigo, QStringLiteral("No se pudo bajar el archivo %1.").arg(Entre(remoto)));
        return false;
    }
    // Only binary can be compared: in ASCII the line ends change on the way, so a complete file
    // may differ from the size the server gave.
    if (!asciiPedido_ && cuenta_ != tamano) {
        destino.cancelWriting();
        Falla(QStringLiteral("No se pudo bajar el archivo %1.\nLlegaron %2 de %3 bytes.")
                  .arg(Entre(remoto))
                  .arg(cuenta_)
                  .arg(tamano));
        return false;
    }
    Avance(cuenta_, cuenta_, false);
    if (!destino.commit()) {
        Falla(QStringLiteral("No se pudo escribir el archivo local %1.").arg(Entre(local)));
        return false;
    }
    return true;
}

// The Simple pair shows no bar, sends no progress signal and runs no events; its download also
// fails at once when the local file cannot be created.
bool cFTP::SimpleFTPPutFile(const QString &sLocal, const QString &sRemote)
{
    return Subir(sLocal, sRemote, false);
}

bool cFTP::SimpleFTPGetFile(const QString &sLocal, const QString &sRemote)
{
    return Bajar(sLocal, sRemote, false);
}

bool cFTP::FTPUploadFile(const QString &sLocal, const QString &sRemote)
{
    return Subir(sLocal, sRemote, true);
}

// May wait for the operator's answer when the local file cannot be opened, and runs application
// events during the transfer, so callers must expect their slots to be entered meanwhile.
bool cFTP::FTPDownloadFile(const QString &sLocal, const QString &sRemote)
{
    return Bajar(sLocal, sRemote, true);
}
