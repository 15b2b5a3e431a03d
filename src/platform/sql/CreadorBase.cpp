/*
 * Builds a new database under a temporary name and gives it its final name only when complete, so
 * a failed run leaves no half-made database there. The scripts run in name order inside one
 * transaction, and the first error stops the loop. A non-empty error text then skips the commit,
 * and the temporary file is deleted.
 */
#include "CreadorBase.h"

#include "FuncionesSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// "90_datos.sql" gives 90 and counts as demo; "10_tablas.sql" does not, nor does "9_x.sql", whose
// second character is no digit.
bool EsDemo(const QString &nombre)
{
    return nombre.size() >= 2 && nombre[0].isDigit() && nombre[1].isDigit()
        && nombre.left(2).toInt() >= 90;
}

} // namespace

QString CreadorBase::Crear(const QString &archivo, const QString &carpetaScripts, bool conDemo)
{
    if (QFileInfo::exists(archivo))
        return QStringLiteral("La base de datos ya existe: %1").arg(archivo);
    const QDir carpeta(carpetaScripts);
    const QStringList scripts
        = carpeta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (scripts.isEmpty())
        return QStringLiteral("No hay scripts de base de datos en %1").arg(carpetaScripts);
    QDir().mkpath(QFileInfo(archivo).absolutePath());
    const QString temporal = archivo + QStringLiteral(".creando");
    // A leftover from an interrupted run would be opened with its old tables still inside.
    QFile::remove(temporal);
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(temporal).constData(), &db,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. SQLite usually
        // hands back a handle even when opening fails.
        const QString motivo = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return QStringLiteral("No se pudo crear %1: %2").arg(archivo, motivo);
    }
    // The file holds every user's password: only its owner reads it (the engine gives its
    // -wal and -shm the same mode).
    ::chmod(QFile::encodeName(temporal).constData(), 0600);
    RegistrarFuncionesQV(db);
    QString error;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const QString &nombre : scripts) {
        if (EsDemo(nombre) && !conDemo)
            continue;
        QFile f(carpeta.filePath(nombre));
        if (!f.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("No se pudo leer %1").arg(nombre);
            break;
        }
        char *mensaje = nullptr;
        if (sqlite3_exec(db, f.readAll().constData(), nullptr, nullptr, &mensaje) != SQLITE_OK) {
            error = QStringLiteral("%1: %2").arg(nombre, QString::fromUtf8(mensaje));
            sqlite3_free(mensaje);
            break;
        }
    }
    if (error.isEmpty() && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    // SQLite cannot switch to WAL inside a transaction, so this follows the commit; the mode stays
    // recorded in the file.
    if (error.isEmpty())
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (!error.isEmpty()) {
        QFile::remove(temporal);
        return error;
    }
    // QFile::rename never overwrites, so a database that appeared meanwhile is kept.
    if (!QFile::rename(temporal, archivo)) {
        QFile::remove(temporal);
        return QStringLiteral("No se pudo dejar la base en %1").arg(archivo);
    }
    return {};
}
