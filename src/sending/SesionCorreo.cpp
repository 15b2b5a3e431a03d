/*
 * Builds a MIME message and delivers it over SMTP with libcurl. Conectar stores the account and
 * tries it; Crear empties the message, the setters and Adjuntar fill it, and Enviar sends it with
 * the stored account. Conectar and Enviar both end in Ejecutar, which opens a new curl handle each
 * time, so no connection is kept between calls. Failures detected here pass through Fallar, which
 * leaves the kind and the text for the caller to read.
 */
#include "SesionCorreo.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QUrl>
#include <curl/curl.h>
#include <memory>

namespace {

// Keeps the last 4xx or 5xx line the server sent.
int AlDepurar(CURL *, curl_infotype tipo, char *datos, size_t largo, void *destino)
{
    // libcurl also reports outgoing data and its own notes to this callback; only lines received
    // from the server pass. Returning 0 is what libcurl requires of a debug callback.
    if (tipo != CURLINFO_HEADER_IN || largo < 3 || (datos[0] != '4' && datos[0] != '5'))
        return 0;
    // The buffer has no closing zero, so the length must be given. A later refusal replaces an
    // earlier one.
    QByteArray linea(datos, static_cast<qsizetype>(largo));
    *static_cast<QByteArray *>(destino) = linea.trimmed().left(200);
    return 0;
}

// Its constructor starts libcurl's global state; Ejecutar holds one static instance, so this
// happens once per process.
struct IniciaCurl
{
    IniciaCurl() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// A header value on one line: line breaks and other control characters become blanks.
QString UnaLinea(const QString &texto)
{
    QString r = texto;
    for (QChar &c : r)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    return r.trimmed();
}

bool EsAsciiImprimible(const QString &texto)
{
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

// RFC 2047 encoded words of at most 45 bytes of UTF-8 each (never splitting a character),
// joined by folding white space.
QByteArray PalabrasCodificadas(const QString &texto)
{
    QByteArrayList palabras;
    QByteArray actual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        QString caracter(texto.at(i));
        // A character outside the basic plane takes two UTF-16 units. Both are converted together,
        // as half a pair has no valid UTF-8 form.
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size())
            caracter += texto.at(++i);
        const QByteArray bytes = caracter.toUtf8();
        // 45 bytes become 60 base64 characters, and the 12 of the wrapper make 72, within the 75
        // that RFC 2047 allows for one word. A character has at most 4 bytes, so the word stored
        // here is never empty.
        if (actual.size() + bytes.size() > 45) {
            palabras << actual;
            actual.clear();
        }
        actual += bytes;
    }
    if (!actual.isEmpty() || palabras.isEmpty())
        palabras << actual;
    QByteArray r;
    for (const QByteArray &p : palabras) {
        // The line break followed by a blank continues the same header. Readers drop the white
        // space between neighbouring encoded words, so the text joins up again.
        if (!r.isEmpty())
            r += "\r\n ";
        r += "=?UTF-8?B?" + p.toBase64() + "?=";
    }
    return r;
}

QByteArray ValorEncabezado(const QString &texto)
{
    // Control characters go before the choice of form, so a line break in the text cannot start
    // another header. The Latin-1 conversion loses nothing, because only printable ASCII reaches
    // it.
    const QString limpio = UnaLinea(texto);
    return EsAsciiImprimible(limpio) ? limpio.toLatin1() : PalabrasCodificadas(limpio);
}

QByteArray Base64EnLineas(const QByteArray &datos)
{
    const QByteArray b64 = datos.toBase64();
    QByteArray r;
    // Room for the text plus two bytes per line: 100 bytes give 136 characters, in lines of 76 and
    // 60, and 140 bytes with the line ends.
    r.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        r += b64.mid(i, 76);
        r += "\r\n";
    }
    return r;
}

// The underscore is not in the base64 alphabet, so a boundary cannot turn up inside an encoded
// body. The two random numbers keep the outer and inner boundaries of a message apart.
QByteArray Frontera()
{
    return "=_qv_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "_"
        + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

QByteArray ParametroArchivo(const char *nombre, const QString &archivo)
{
    const QString limpio = UnaLinea(archivo);
    if (EsAsciiImprimible(limpio)) {
        QByteArray v = limpio.toLatin1();
        // Backslashes are doubled first; in the other order the one put before a quote would be
        // doubled as well.
        v.replace('\\', "\\\\").replace('"', "\\\"");
        return QByteArray(nombre) + "=\"" + v + "\"";
    }
    // The extended form carries percent-encoded UTF-8 without quotes: "año.pdf" as filename
    // becomes filename*=UTF-8''a%C3%B1o.pdf.
    return QByteArray(nombre) + "*=UTF-8''" + QUrl::toPercentEncoding(limpio);
}

// Reading position over a message that it does not own; the bytes must outlive the transfer.
struct Lectura
{
    const QByteArray *datos;
    qsizetype posicion = 0;
};

// libcurl calls this repeatedly for the next piece of the message. Each call copies what fits and
// moves the position on; 0 tells libcurl that the data has ended.
size_t Leer(char *destino, size_t tamano, size_t cantidad, void *fuente)
{
    auto *l = static_cast<Lectura *>(fuente);
    const qsizetype lugar = static_cast<qsizetype>(tamano * cantidad);
    const qsizetype n = std::min(lugar, l->datos->size() - l->posicion);
    if (n <= 0)
        return 0;
    memcpy(destino, l->datos->constData() + l->posicion, static_cast<size_t>(n));
    l->posicion += n;
    return static_cast<size_t>(n);
}

} // namespace

SesionCorreo::SesionCorreo(Tiempos tiempos, QString certificadosCA)
    : tiempos_(tiempos)
    , certificadosCA_(std::move(certificadosCA))
{ }

// Always returns false, so a failing method can record the reason and leave in one statement.
bool SesionCorreo::Fallar(Falla falla, const QString &texto)
{
    falla_ = falla;
    error_ = texto;
    return false;
}

// Asks for exactly one "@" with something on both sides, and refuses blanks, angle brackets,
// commas, semicolons and quotes, which would break the envelope or the recipient list. It is no
// full syntax check: "a@b" passes.
bool SesionCorreo::EsDireccion(const QString &texto)
{
    const qsizetype arroba = texto.indexOf(QLatin1Char('@'));
    if (arroba <= 0 || arroba != texto.lastIndexOf(QLatin1Char('@')) || arroba == texto.size() - 1)
        return false;
    for (const QChar c : texto)
        if (c.isSpace() || c.unicode() < 0x20 || c == QLatin1Char('<') || c == QLatin1Char('>')
            || c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('"'))
            return false;
    return true;
}

bool SesionCorreo::Conectar(
    const QString &host, const QString &usuario, const QString &clave, int puerto)
{
    host_ = host.trimmed();
    usuario_ = usuario.trimmed();
    // The password is not trimmed, unlike host and user, since blanks may belong to it.
    clave_ = clave.toUtf8();
    puerto_ = puerto;
    // The account is stored before this test, so a refused call still replaces the previous one.
    if (host_.isEmpty() || puerto_ <= 0 || puerto_ > 65535 || usuario_.isEmpty())
        return Fallar(Falla::Datos, QStringLiteral("Faltan Datos. Verifique su Configuracion"));
    return Ejecutar(true);
}

// Empties the message but keeps the account, so several mails can follow one Conectar. Without
// this call Enviar refuses to send.
bool SesionCorreo::Crear()
{
    creado_ = true;
    remitente_.clear();
    responderA_.clear();
    destinatarios_.clear();
    asunto_.clear();
    texto_.clear();
    html_.clear();
    adjuntos_.clear();
    return true;
}

void SesionCorreo::Remitente(const QString &direccion)
{
    remitente_ = UnaLinea(direccion);
}

void SesionCorreo::ResponderA(const QString &direccion)
{
    responderA_ = UnaLinea(direccion);
}

bool SesionCorreo::AgregarDestinatario(const QString &direccion)
{
    const QString limpia = direccion.trimmed();
    if (!EsDireccion(limpia))
        return Fallar(Falla::Datos,
            QStringLiteral("La dirección \"%1\" no es una dirección de correo")
                .arg(UnaLinea(limpia)));
    destinatarios_ << limpia;
    return true;
}

void SesionCorreo::Motivo(const QString &asunto)
{
    asunto_ = asunto;
}

void SesionCorreo::MensajeTexto(const QString &texto)
{
    texto_ = texto;
}

void SesionCorreo::MensajeHTML(const QString &html)
{
    html_ = html;
}

bool SesionCorreo::Adjuntar(const QString &ruta)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return Fallar(Falla::Datos, QStringLiteral("No se puede leer el archivo %1").arg(ruta));
    // Only the file name is kept, so the folder does not travel with the mail.
    Adjunto a{QFileInfo(ruta).fileName(), archivo.readAll()};
    if (a.datos.isEmpty())
        return Fallar(Falla::Datos, QStringLiteral("El archivo %1 está vacío").arg(ruta));
    adjuntos_ << std::move(a);
    return true;
}

QByteArray SesionCorreo::ArmarMensaje() const
{
    const QByteArray mixta = Frontera();
    const QByteArray alternativa = Frontera();
    // The part of the user name after the "@" serves as the domain of the Message-ID; a user name
    // without one falls back to "localhost".
    const QString dominio = usuario_.section(QLatin1Char('@'), 1).trimmed();
    QByteArray m;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    m += "From: " + ValorEncabezado(remitente_.isEmpty() ? usuario_ : remitente_) + "\r\n";
    if (!responderA_.isEmpty())
        m += "Reply-To: " + ValorEncabezado(responderA_) + "\r\n";
    m += "To: " + ValorEncabezado(destinatarios_.join(QStringLiteral(", "))) + "\r\n";
    m += "Subject: " + ValorEncabezado(asunto_) + "\r\n";
    m += "Message-ID: <" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) + "."
        + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + "@"
        + (dominio.isEmpty() ? QByteArray("localhost") : ValorEncabezado(dominio)) + ">\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: multipart/mixed; boundary=\"" + mixta + "\"\r\n\r\n";
    // The outer container's first part is itself a container with the two bodies. The plain text
    // comes before the HTML because mail readers prefer the last alternative they can show.
    m += "--" + mixta + "\r\n";
    m += "Content-Type: multipart/alternative; boundary=\"" + alternativa + "\"\r\n\r\n";
    m += "--" + alternativa + "\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64EnLineas(texto_.toUtf8());
    m += "--" + alternativa + "\r\n";
    m += "Content-Type: text/html; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    m += Base64EnLineas(html_.toUtf8());
    // The trailing "--" closes the inner container. It has to come before the attachments, which
    // belong to the outer one.
    m += "--" + alternativa + "--\r\n";
    const QMimeDatabase tipos;
    for (const Adjunto &a : adjuntos_) {
        m += "--" + mixta + "\r\n";
        // The type is taken from the extension alone, as only the name is at hand here; an unknown
        // extension gives the general binary type.
        m += "Content-Type: "
            + tipos.mimeTypeForFile(a.nombre, QMimeDatabase::MatchExtension).name().toLatin1()
            + "; " + ParametroArchivo("name", a.nombre) + "\r\n";
        m += "Content-Disposition: attachment; " + ParametroArchivo("filename", a.nombre) + "\r\n";
        m += "Content-Transfer-Encoding: base64\r\n\r\n";
        m += Base64EnLineas(a.datos);
    }
    m += "--" + mixta + "--\r\n";
    return m;
}

bool SesionCorreo::Enviar()
{
    if (!creado_)
        return Fallar(Falla::Datos, QStringLiteral("El correo no fue creado"));
    if (destinatarios_.isEmpty())
        return Fallar(Falla::Destinatario, QStringLiteral("El correo no tiene destinatarios"));
    return Ejecutar(false);
}

bool SesionCorreo::Ejecutar(bool soloConectar)
{
    // A local static is built on the first pass, even with several threads, and before the first
    // handle is made.
    static IniciaCurl inicio;
    // Forgets the previous failure, so that after a success UltimaFalla and Error do not report an
    // old one.
    falla_ = Falla::Ninguna;
    error_.clear();
    // The handle is released on every way out of the method, including the early returns.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(
        curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return Fallar(Falla::Otra, QStringLiteral("No se pudo iniciar el cliente de correo"));
    CURL *c = curl.get();
    const bool implicito = puerto_ == 465;
    // toAce turns an international host name into the ASCII form that name lookup needs.
    const QByteArray url = (implicito ? QByteArray("smtps://") : QByteArray("smtp://"))
        + QUrl::toAce(host_) + ":" + QByteArray::number(puerto_);
    const QByteArray usuario = usuario_.toUtf8();
    const QByteArray ca = certificadosCA_.toLocal8Bit();
    char errorCurl[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // On a plain smtp address this demands the change to TLS; if the server does not offer it the
    // transfer fails and the login is not sent in clear.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl compare the certificate's name with the host, besides the check of
    // its chain above.
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without a file of our own, libcurl keeps its default certificate store.
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, clave_.constData());
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(tiempos_.segundosConexion));
    curl_easy_setopt(c, CURLOPT_TIMEOUT, long(tiempos_.segundosTotal));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorCurl);
    // The server's last refusal, for the detail of a failure (only what the server said:
    // what goes to it holds the password).
    QByteArray rechazo;
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &AlDepurar);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &rechazo);
    // The debug callback is only called in verbose mode; without this line the server's refusal
    // would be lost.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);

    QByteArray mensaje;
    // Holds a pointer to the byte array and not to its contents, so the message may be assigned
    // afterwards. Both must live until the transfer ends.
    Lectura lectura{&mensaje};
    curl_slist *rcpt = nullptr;
    // The envelope sender is the login account, even when the From header shows another address.
    const QByteArray de = "<" + usuario_.toUtf8() + ">";
    if (soloConectar) {
        // Ends after the connection phase, so the account is tried without a mail being sent.
        curl_easy_setopt(c, CURLOPT_CONNECT_ONLY, 1L);
    } else {
        mensaje = ArmarMensaje();
        curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
        // curl_slist_append copies the string, so the temporary may go at once. The list itself is
        // not copied by libcurl and has to stay until the transfer is over.
        for (const QString &d : std::as_const(destinatarios_))
            rcpt = curl_slist_append(rcpt, ("<" + d.toUtf8() + ">").constData());
        curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, Leer);
        curl_easy_setopt(c, CURLOPT_READDATA, &lectura);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(mensaje.size()));
    }
    const CURLcode codigo = curl_easy_perform(c);
    // Freed on success and failure alike; in the connection test the list is null, which this call
    // accepts.
    curl_slist_free_all(rcpt);
    if (codigo == CURLE_OK)
        return true;
    // The buffer starts with a zero, so an empty one means that libcurl wrote no detail and its
    // general text for the code is used.
    QString detalle = QString::fromUtf8(errorCurl[0] ? errorCurl : curl_easy_strerror(codigo));
    if (!rechazo.isEmpty())
        detalle += QStringLiteral(" (") + QString::fromUtf8(rechazo) + QLatin1Char(')');
    // These cases have a fixed text of their own; the detail is used only for the failures that
    // fall through to the end.
    switch (codigo) {
    case CURLE_LOGIN_DENIED:
        return Fallar(Falla::Autenticacion,
            QStringLiteral("El servidor %1 rechazó el usuario o la contraseña").arg(host_));
    case CURLE_COULDNT_RESOLVE_HOST:
        return Fallar(Falla::Conexion, QStringLiteral("No se encontró el servidor %1").arg(host_));
    case CURLE_COULDNT_CONNECT:
        return Fallar(Falla::Conexion,
            QStringLiteral("No se pudo conectar con el servidor %1 (puerto %2)")
                .arg(host_)
                .arg(puerto_));
    case CURLE_OPERATION_TIMEDOUT:
        return Fallar(
            Falla::Conexion, QStringLiteral("El servidor %1 no respondió a tiempo").arg(host_));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return Fallar(Falla::Otra,
            QStringLiteral("No se pudo verificar el certificado del servidor %1").arg(host_));
    default:
        break;
    }
    // A refused recipient has no case above and is recognised by the start of libcurl's message,
    // so this test depends on that wording.
    if (detalle.startsWith(QLatin1String("RCPT failed")))
        return Fallar(Falla::Destinatario,
            QStringLiteral("El servidor rechazó un destinatario (%1)").arg(detalle));
    return Fallar(
        Falla::Otra, QStringLiteral("Falló el envío por el servidor %1: %2").arg(host_, detalle));
}
