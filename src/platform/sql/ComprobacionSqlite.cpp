#include "ComprobacionSqlite.h"

#include <QByteArray>
#include <QStringList>
#include <sqlite3.h>

namespace {

// The engine's own handle on the main file. Reading through it, and never through a handle of
// our own, keeps the engine's locks: on Linux closing any other handle to the file would drop
// every lock the process holds on it.
sqlite3_file *ArchivoPrincipal(sqlite3 *db)
{
    sqlite3_file *archivo = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &archivo) != SQLITE_OK
        || !archivo || !archivo->pMethods)
        return nullptr;
    return archivo;
}

// The check visits the pages in tree order, which on a file not yet in the system's cache
// is a seek per page; one sequential read first brings the file into the cache at the
// disk's full speed (on a 1 GB file, seconds instead of half a minute).
void LeerDeCorrido(sqlite3 *db)
{
    sqlite3_file *archivo = ArchivoPrincipal(db);
    sqlite3_int64 tamano = 0;
    if (!archivo || archivo->pMethods->xFileSize(archivo, &tamano) != SQLITE_OK)
        return;
    constexpr int Bloque = 4 * 1024 * 1024;
    QByteArray bloque(Bloque, Qt::Uninitialized);
    for (sqlite3_int64 desde = 0; desde < tamano; desde += Bloque) {
        const int n = static_cast<int>(qMin<sqlite3_int64>(Bloque, tamano - desde));
        if (archivo->pMethods->xRead(archivo, bloque.data(), n, desde) != SQLITE_OK)
            return;
    }
}

} // namespace

CabeceraSqlite LeerCabeceraSqlite(sqlite3 *db)
{
    sqlite3_file *archivo = db ? ArchivoPrincipal(db) : nullptr;
    if (!archivo)
        return CabeceraSqlite::Ilegible;
    static const QByteArray esperada("SQLite format 3\0", 16);
    QByteArray leida(esperada.size(), '\0');
    // A short read fills the rest with zeros and says so: the file is shorter than a header.
    const int codigo = archivo->pMethods->xRead(archivo, leida.data(), leida.size(), 0);
    if (codigo != SQLITE_OK && codigo != SQLITE_IOERR_SHORT_READ)
        return CabeceraSqlite::Ilegible;
    return codigo == SQLITE_OK && leida == esperada ? CabeceraSqlite::Valida
                                                    : CabeceraSqlite::Ajena;
}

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
