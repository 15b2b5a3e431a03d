/*
 * Reports the machine and user names and opens files or addresses through the desktop.
 */
#include "clsSistema.h"

#include "Carpetas.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSysInfo>
#include <QUrl>

#include <pwd.h>
#include <unistd.h>

QString clsSistema::NombreEquipo()
{
    QString nombre = QSysInfo::machineHostName();
    // Keeps the first label of the host name: "caja1.local" gives "caja1", while a leading dot
    // cuts nothing.
    const int punto = nombre.indexOf(QLatin1Char('.'));
    if (punto > 0)
        nombre.truncate(punto);
    return nombre;
}

QString clsSistema::NombreUsuario()
{
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    // Reached when the uid has no usable password entry.
    return qEnvironmentVariable("USER");
}

QString clsSistema::CarpetaTemporal()
{
    return Carpetas::Temporal() + QLatin1Char('/');
}

bool clsSistema::Ejecutar(const QString &archivoODireccion)
{
    const QString limpio = archivoODireccion.trimmed();
    if (limpio.isEmpty())
        return false;
    // An existing path wins over reading the text as an address.
    const QUrl url
        = QFileInfo::exists(limpio) ? QUrl::fromLocalFile(limpio) : QUrl::fromUserInput(limpio);
    return QDesktopServices::openUrl(url);
}
