#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One mail sent through SMTP with libcurl: our stand-in for the outside mail component. The
// calls follow that component's (connect, create, sender, reply-to, recipients, subject,
// bodies, attachments, send); the message is built here as UTF-8 MIME (multipart/mixed with a
// multipart/alternative of the text and HTML bodies, then the attachments), the subject and
// file names encoded per RFC 2047/2231, header values without line breaks.
// Port 465 speaks TLS from the start; any other port requires STARTTLS. Certificates are
// verified; every call has connect and total time-outs. The password is never kept in a
// text that is shown or logged.
class SesionCorreo
{
public:
    enum class Falla {
        Ninguna,
        Autenticacion, // the server refused the login
        Conexion, // no route, no answer, time-out
        Destinatario, // the server refused a recipient
        Datos, // missing or unusable data of ours (host, address, file)
        Otra,
    };

    struct Tiempos
    {
        int segundosConexion = 15;
        int segundosTotal = 120;
    };

    SesionCorreo(Tiempos tiempos, QString certificadosCA);

    // Checks the account: TLS, greeting and login. False with the reason in Error().
    bool Conectar(const QString &host, const QString &usuario, const QString &clave, int puerto);
    bool Crear();
    void Remitente(const QString &direccion);
    void ResponderA(const QString &direccion);
    // False (and nothing added) for a text that is no address: no "@", blanks or line breaks.
    bool AgregarDestinatario(const QString &direccion);
    void Motivo(const QString &asunto);
    void MensajeTexto(const QString &texto);
    void MensajeHTML(const QString &html);
    // Reads the file now; false for a missing, unreadable or empty file.
    bool Adjuntar(const QString &ruta);
    bool Enviar();

    Falla UltimaFalla() const { return falla_; }
    // Why the last call failed, in Spanish, without the password.
    const QString &Error() const { return error_; }

    // The message as it goes out (tests read it; the send uses it).
    QByteArray ArmarMensaje() const;

    static bool EsDireccion(const QString &texto);

private:
    struct Adjunto
    {
        QString nombre;
        QByteArray datos;
    };
    bool Fallar(Falla falla, const QString &texto);
    bool Ejecutar(bool soloConectar);

    Tiempos tiempos_;
    QString certificadosCA_;
    QString host_;
    QString usuario_;
    QByteArray clave_;
    int puerto_ = 0;
    bool creado_ = false;
    QString remitente_;
    QString responderA_;
    QStringList destinatarios_;
    QString asunto_;
    QString texto_;
    QString html_;
    QList<Adjunto> adjuntos_;
    Falla falla_ = Falla::Ninguna;
    QString error_;
};
