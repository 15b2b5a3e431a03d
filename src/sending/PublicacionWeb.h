#pragma once

#include "AjustesEnvio.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

// Publication of a local file on the document server: one multipart POST to its upload page
// with the remote path in the query "ruta_destino", and the public link of the file.

// The remote path for the query: letters, digits and "-", "_", ".", "!" as they are, a blank
// as "+", anything else "%XX" of its Windows-1252 code.
QString URLEncode(const QString &texto);

// The multipart body of the upload: one part "archivo" holding the file's bytes.
QByteArray CuerpoMultipart(
    const QByteArray &frontera, const QString &nombreArchivo, const QByteArray &datos);
// "---------------------------" and the time of day in milliseconds in upper-case hex.
QByteArray FronteraMultipart(const QTime &hora);

// The extension a document is published under: `pedida` ("PDF" or "HTML") when the file is
// of that kind or its name has no extension, else the file's own extension, so a sheet, a
// picture or a page is never named as a PDF.
QString ExtensionPublicada(const QString &ruta, const QString &pedida);

// Writes `dato` and CR LF into the file, replacing it or appending to it; failures skipped.
void crearArchivo(const QString &ruta, const QString &dato, bool noAgrega);

class PublicacionWeb
{
public:
    explicit PublicacionWeb(AjustesEnvio ajustes);

    // No message boxes of the publication itself when set (upload failures still show).
    bool silencioso = false;
    // The link of the last published file, or "** Error al subir el archivo " + its name.
    QString LinkDocumento;

    // The clock of the stamps (the server's) and the random part of remote names; tests
    // replace them.
    std::function<QDateTime()> reloj;
    std::function<QString()> azar;

    // Publishes the file (see the sending screen): the remote name is the name, the
    // server-time stamp taken once (yyyyMMddHHmmss) and a random part, so documents never
    // overwrite each other; kept names for contracts and budgets; pages and style sheets keep
    // their own names. `Ext` loses its dots; an empty name becomes "DOCUMENTO_TMP".
    void uploadAdjuntoWeb(const QString &archivoOriginal, QString &NombreArchivo, QString &Ext,
        bool &MantenerNombre, bool EsContrato, bool EsPresupuesto);

    // One POST of the file to the address; true only for status 200. The failure is shown
    // (critical, "Error") and kept in UltimoError().
    bool SubirArchivoHTTPS(
        const QString &sURL, const QString &sRutaArchivo, const QString &sRutaDestino);

    // The remote name as uploadAdjuntoWeb builds it (before the page/style-sheet rule).
    QString NombreRemoto(const QString &nombre, const QString &ext, bool mantenerNombre) const;

    const QString &UltimoError() const { return ultimoError_; }
    const AjustesEnvio &Ajustes() const { return ajustes_; }

private:
    bool FallaSubida(const QString &texto);

    AjustesEnvio ajustes_;
    QString ultimoError_;
};
