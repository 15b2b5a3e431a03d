/*
 * Lists ODBC drivers by collecting section names from the system file and then the user's file
 * into one list, which the lookup by name searches.
 */
#include "ControladoresOdbc.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

void AgregarSecciones(const QString &archivo, QStringList &nombres)
{
    QFile ini(archivo);
    // A missing or unreadable file adds no names and is not an error.
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream lector(&ini);
    QString linea;
    while (lector.readLineInto(&linea)) {
        const QString limpia = linea.trimmed();
        if (limpia.startsWith(QLatin1Char('[')) && limpia.endsWith(QLatin1Char(']'))) {
            // "[ FreeTDS ]" gives "FreeTDS". Names differing only in case count as one, and the
            // first spelling found stays.
            const QString nombre = limpia.mid(1, limpia.size() - 2).trimmed();
            // "[ODBC]" holds the driver manager's own options, not a driver.
            if (!nombre.isEmpty()
                && nombre.compare(QStringLiteral("ODBC"), Qt::CaseInsensitive) != 0
                && !nombres.contains(nombre, Qt::CaseInsensitive))
                nombres << nombre;
        }
    }
}

} // namespace

QStringList ControladoresOdbcInstalados()
{
    const QString carpeta = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    const QString archivo = qEnvironmentVariable("ODBCINSTINI", QStringLiteral("odbcinst.ini"));
    QStringList nombres;
    // filePath returns an absolute file name unchanged, so the folder then plays no part.
    AgregarSecciones(QDir(carpeta).filePath(archivo), nombres);
    AgregarSecciones(QDir::home().filePath(QStringLiteral(".odbcinst.ini")), nombres);
    return nombres;
}

bool ControladorOdbcInstalado(const QString &nombre)
{
    return ControladoresOdbcInstalados().contains(nombre.trimmed(), Qt::CaseInsensitive);
}
