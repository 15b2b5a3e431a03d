/*
 * Converts a finished report file into another format for sending and supplies the temporary path
 * it goes to. Both exports check the report first and differ in what a failure does:
 * ExportarArchivo asks the operator, ExportarReporte goes on in silence. Neither returns a result,
 * so a caller has to look for the target file.
 */
#include "ExportacionReporte.h"

#include "ErrorVB.h"
#include "SalidasReporte.h"
#include "ServicioDialogos.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QFile>
#include <QFileInfo>
#include <QTime>

namespace {

bool Existe(const QString &rutaReporte)
{
    if (QFileInfo(rutaReporte).isFile())
        return true;
    Dialogos().MsgBox(QStringLiteral("No se encontró el Reporte: \r\n") + rutaReporte,
        vb::Information, QStringLiteral("Aviso al Operador!!!"));
    return false;
}

} // namespace

QString CarpetaTemporalEnvio()
{
    QString temporal;
    if (!qEnvironmentVariable("temp").isEmpty())
        temporal = qEnvironmentVariable("tmp").trimmed();
    if (temporal.isEmpty())
        temporal = clsSistema::CarpetaTemporal();
    return clsUtilidades::RutaConBarra(temporal);
}

QString RutaTemporal(const QString &nombre, QString &extension)
{
    if (!extension.startsWith(QLatin1Char('.')))
        extension.prepend(QLatin1Char('.'));
    const QString carpeta = CarpetaTemporalEnvio();
    const QString ruta = carpeta
        + (nombre.isEmpty() ? QTime::currentTime().toString(QStringLiteral("HHmmss")) : nombre)
        + extension;
    // A file left at this path could otherwise pass for the result of an export that failed.
    if (QFileInfo::exists(ruta))
        QFile::remove(ruta);
    return ruta;
}

void ExportarArchivo(const QString &rutaReporte, const QString &rutaDestino, int tipoFormato)
{
    if (!Existe(rutaReporte))
        return;
    // Only Retry goes round again. Abort and Ignore both give the export up without an error, so
    // ObtenerLink checks for the file afterwards.
    for (;;) {
        try {
            ExportarInstantanea(rutaReporte, rutaDestino, tipoFormato);
            return;
        } catch (const ErrorVB &e) {
            const int respuesta = Dialogos().MsgBox(
                QStringLiteral(
                    "Ha ocurrido el siguiente error al intentar exportar el Archivo %1 %2")
                    .arg(e.Number())
                    .arg(e.Description()),
                vb::AbortRetryIgnore | vb::Question, QStringLiteral("ExportarArchivo"));
            if (respuesta != vb::Retry)
                return;
        }
    }
}

void ExportarReporte(const QString &rutaReporte, const QString &rutaDestino, int tipoFormato)
{
    if (!Existe(rutaReporte))
        return;
    try {
        ExportarInstantanea(rutaReporte, rutaDestino, tipoFormato);
    } catch (const ErrorVB &) { }
}
