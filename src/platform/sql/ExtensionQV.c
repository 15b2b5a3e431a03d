/* Entry point of the loadable SQLite extension with the QV collations and functions:
 *     sqlite3 -cmd '.load build/lib/libqvsqlite' file.db
 * SQLite derives the entry point's name from the file name (libqvsqlite ->
 * sqlite3_qvsqlite_init). */
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "FuncionesSqlite.h"

#ifdef _WIN32
__declspec(dllexport)
#endif
    int sqlite3_qvsqlite_init(sqlite3 *db, char **mensajeError, const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    (void)mensajeError;
    return RegistrarFuncionesQV(db);
}
