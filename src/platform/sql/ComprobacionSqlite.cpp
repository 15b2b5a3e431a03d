#include "ComprobacionSqlite.h"

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace {

// The check visits the pages in tree order, which on a file not yet in the system's cache
// is a seek per page; one sequential read first brings the file into the cache at the
// disk's full speed (on a 1 GB file, seconds instead of half a minute).
void LeerDeCorrido(sqlite3 *db)
{
    const char *nombre = sqlite3_db_filename(db, "main");
    if (!nombre || !*nombre)
        return;
    QFile archivo(QString::fromUtf8(nombre));
    if (!archivo.open(QIODevice::ReadOnly))
        return;
    constexpr qint64 Bloque = 4 * 1024 * 1024;
    QByteArray bloque(Bloque, Qt::Uninitialized);
    while (archivo.read(bloque.data(), Bloque) > 0) { }
}

} // namespace

std::optional<QString> FallaComprobacionRapida(sqlite3 *db)
{
    if (!db)
        return QStringLiteral("sin conexión");
    LeerDeCorrido(db);
    sqlite3_stmt *sentencia = nullptr;
    // Ten lines are enough to say what is wrong; SQLite stops there.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(10)", -1, &sentencia, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(db));
    QStringList lineas;
    int codigo = SQLITE_ROW;
    while ((codigo = sqlite3_step(sentencia)) == SQLITE_ROW)
        lineas << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(sentencia, 0)));
    if (codigo != SQLITE_DONE)
        lineas << QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(sentencia);
    if (lineas.size() == 1 && lineas.front() == QLatin1String("ok"))
        return std::nullopt;
    return lineas.isEmpty() ? QStringLiteral("sin respuesta") : lineas.join(QStringLiteral("; "));
}
