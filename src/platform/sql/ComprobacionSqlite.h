#pragma once

#include <QString>
#include <optional>

struct sqlite3;

// What the first bytes of a connection's main file say, read through the engine's own handle.
enum class CabeceraSqlite { Valida, Ajena, Ilegible };
CabeceraSqlite LeerCabeceraSqlite(sqlite3 *db);

// SQLite's quick check of a whole database file (every page, without the index-to-table
// cross-check of the full integrity check). None when the file passes; else what SQLite
// reported, its first lines joined. The file is read through the engine's own handle.
std::optional<QString> FallaComprobacionRapida(sqlite3 *db);
