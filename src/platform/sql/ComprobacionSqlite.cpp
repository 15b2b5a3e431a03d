#include "ComprobacionSqlite.h"

#include <QStringList>
#include <sqlite3.h>

std::optional<QString> FallaComprobacionRapida(sqlite3 *db)
{
    if (!db)
        return QStringLiteral("sin conexión");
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
