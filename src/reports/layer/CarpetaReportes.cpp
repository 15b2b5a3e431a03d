/*
 * Locates the installed report layouts and fills the program's report folder with those it lacks,
 * raising ErrorVB 75 when a folder or a copy cannot be made.
 */
#include "CarpetaReportes.h"

#include "Carpetas.h"
#include "ErrorVB.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString ReportesInstalados()
{
    return Carpetas::Instalada(QStringLiteral("reportes"), QStringLiteral("reportes"));
}

namespace {

void CopiarSiFalta(const QDir &origen, const QString &archivo, const QString &carpeta)
{
    // The search ignores case, so a site's file spelled with other capitals also counts as present
    // and is not doubled.
    if (QFileInfo::exists(Carpetas::BuscarArchivo(carpeta, archivo)))
        return;
    if (!QFile::copy(origen.filePath(archivo), QDir(carpeta).filePath(archivo)))
        throw ErrorVB(
            75, QStringLiteral("No se pudo copiar el reporte %1 a %2").arg(archivo, carpeta));
}

} // namespace

QString PrepararCarpetaReportes(const QString &carpetaPrograma, const QString &instalados)
{
    const QString carpeta = Carpetas::BuscarArchivo(carpetaPrograma, QStringLiteral("Reportes"));
    if (!QFileInfo(carpeta).isDir() && !QDir().mkpath(carpeta))
        throw ErrorVB(
            75, QStringLiteral("No se pudo crear la carpeta de reportes: %1").arg(carpeta));
    // Without installed layouts the folder is still created and returned, just with nothing
    // copied.
    if (!instalados.isEmpty()) {
        const QDir origen(instalados);
        for (const QString &archivo : origen.entryList(QDir::Files))
            CopiarSiFalta(origen, archivo, carpeta);
        // The loop above has already offered these to the report folder; this is a second copy,
        // for the program folder.
        for (const QString &imagen : {QStringLiteral("AFIP.PNG"), QStringLiteral("ARCA.PNG")})
            if (origen.exists(imagen))
                CopiarSiFalta(origen, imagen, carpetaPrograma);
    }
    return QDir::cleanPath(carpeta) + QLatin1Char('/');
}
