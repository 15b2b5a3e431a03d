#pragma once

// The collations and SQL functions the embedded database needs, for one SQLite
// connection. Plain C and the sqlite3 API only: the same code is built into the program
// and into the loadable extension (build/lib/libqvsqlite), so that the sqlite3 shell can
// read the databases: sqlite3 -cmd '.load build/lib/libqvsqlite' file.db
//
// Collations (text compared as UTF-8):
//   QV     case-insensitive (ASCII, Latin-1 Supplement, Latin Extended-A and B, Greek,
//          Cyrillic), trailing blanks ignored, accent-sensitive. Texts are ordered by
//          their letters without accents first and by the accents after, so 'ábaco'
//          comes before 'abeja'; the order is total and agrees with equality.
//   QV_AI  the same without regard to accents ('á' = 'a', 'ñ' = 'n').
//
// Functions:
//   GETDATE()                        the local date and time, 'YYYY-MM-DD HH:MM:SS'
//   FN_SOLO_FECHA(x)                 the day of a date-time, 'YYYY-MM-DD 00:00:00'
//   FN_CONVERTIR(type, x[, style])   the server's CONVERT: dates to text by style (1-5,
//                                    10-12, 101-105, 110-112, 8, 108, 14, 114, 20, 120,
//                                    21, 121, 23, 126), text to dates by style, and
//                                    numbers and text to the type
//   FN_CHARINDEX(a, b[, start])      the server's CHARINDEX: position (from 1) of a in b
//                                    from start on, 0 when absent, case as QV
// Every function gives NULL for a NULL argument.

#ifdef __cplusplus
extern "C" {
#endif

struct sqlite3;

// Registers the collations and functions on the connection; an SQLite result code.
int RegistrarFuncionesQV(struct sqlite3 *db);

#ifdef __cplusplus
}
#endif
