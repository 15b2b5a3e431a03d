#pragma once

#include <QString>

// Where the sending screen reaches its servers: Morvelt.INI, section [Envio]. Every host is
// a setting (none is built in); tests point them at 127.0.0.1.
//   Publicacion         publication of documents on the document server on/off (default off)
//   ServidorDocumentos  host[:port] of the document server (uploads and public links)
//   PaginaSubida        path of its upload page (default "/upload")
//   ServidorPortal      host[:port] of the web portal (budget links)
//   ServidorMensajeria  host of the instant-messaging web page (default "api.whatsapp.com")
//   SmtpGmail, SmtpHotmail  the two services' SMTP hosts
//   CertificadosCA      a CA bundle that verifies the servers (empty: the system's store)
//   SegundosConexion, SegundosTotal  time-outs of every network call
struct AjustesEnvio
{
    bool publicacion = false;
    QString servidorDocumentos;
    QString paginaSubida = QStringLiteral("/upload");
    QString servidorPortal;
    QString servidorMensajeria = QStringLiteral("api.whatsapp.com");
    QString smtpGmail = QStringLiteral("smtp.gmail.com");
    QString smtpHotmail = QStringLiteral("smtp-mail.outlook.com");
    QString certificadosCA;
    int segundosConexion = 15;
    int segundosTotal = 120;

    // Read from the program folder's Morvelt.INI on every call.
    static AjustesEnvio Leer();
};
