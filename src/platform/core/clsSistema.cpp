/*
 * Takes the host name from Qt and the user name from the system's user database.
 */
#include "clsSistema.h"

#include "Carpetas.h"

#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

QString clsSistema::NombreEquipo()
{
    QString nombre = QSysInfo::machineHostName();
    const int punto = nombre.indexOf(QLatin1Char('.'));
    // A dot at position 0 does not cut, which would leave an empty name.
    if (punto > 0)
        nombre.truncate(punto);
    return nombre;
}

QString clsSistema::NombreUsuario()
{
    if (const passwd *pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString clsSistema::CarpetaTemporal()
{
    return Carpetas::Temporal() + QLatin1Char('/');
}
