#pragma once

#include <QString>
#include <optional>

struct sqlite3;

// SQLite's quick check of a whole database file (every page, without the index-to-table
// cross-check of the full integrity check). None when the file passes; else what SQLite
// reported, its first lines joined.
std::optional<QString> FallaComprobacionRapida(sqlite3 *db);
