/*
 * Builds a small HTML page with the company's name and saves it for use as a mail footer. Three
 * steps run in order under the error handler, each using what the one before left in `ruta` or
 * `contenido`. The caller's `archivo` is set only at the end, so leaving at a step keeps its old
 * value.
 */
#include "ArchivoPie.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "Configuracion.h"
#include "ErrorVB.h"
#include "ManejoErrores.h"
#include "Pasos.h"

#include <QSaveFile>

void GeneraArchivoPie(QString &archivo)
{
    QString ruta;
    QByteArray contenido;
    const bool completo = EjecutarPasos(
        {
            // Always the private folder: a fixed name in a shared one could be redirected.
            {QStringLiteral("Carpeta"),
                [&] { ruta = Carpetas::Unir(Carpetas::Temporal(), QStringLiteral("PiePag.htm")); }},
            {QStringLiteral("Contenido"),
                [&] {
                    const QString nombre
                        = Cfg(QStringLiteral("NOMBRE"), nullptr, QStringLiteral("DATOS"));
                    // The name is escaped so that a "&" or "<" in it shows as text and is not read
                    // as HTML.
                    const QStringList lineas{QStringLiteral("<HTML>"), QStringLiteral("<HEAD>"),
                        QStringLiteral("</HEAD>"), QStringLiteral("<BODY>"), QStringLiteral("<BR>"),
                        QStringLiteral("<B>") + nombre.toHtmlEscaped() + QStringLiteral("</B><BR>"),
                        QStringLiteral("<BR>"), QStringLiteral("<BR>"), QStringLiteral("</BODY>"),
                        QStringLiteral("</HTML>")};
                    // A retry runs the whole step again; without clearing, lines added before the
                    // failure would appear twice.
                    contenido.clear();
                    for (const QString &l : lineas)
                        contenido += CodecWindows1252::Codificar(l) + "\r\n";
                }},
            {QStringLiteral("Escritura"),
                [&] {
                    // QSaveFile writes to a temporary file and replaces the target on commit, so a
                    // failed write leaves an earlier page as it was.
                    QSaveFile f(ruta);
                    if (!f.open(QIODevice::WriteOnly) || f.write(contenido) != contenido.size()
                        || !f.commit())
                        throw ErrorVB(ErrorVB::AccesoArchivo,
                            QStringLiteral("No se pudo escribir el archivo ") + ruta
                                + QStringLiteral(": ") + f.errorString());
                }},
        },
        [](const ErrorVB &error, const QString &) {
            return RegistraError(error, -1, QStringLiteral("GeneraArchivoPie"));
        });
    if (completo)
        archivo = ruta;
}
