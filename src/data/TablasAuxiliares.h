#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class Recordset;

// Small read helpers over the session's main connection.

// True when the table has at least one row whose key column holds the value. The type
// code tells the value's kind as VB's variant types do: 8 text (compared with the column
// trimmed of blanks), 7 date, 3, 4 and 5 numbers (the number the value begins with); any
// other code compares the value as a number when it is one, else as a text. A condition,
// when given, replaces the key test (" WHERE " is put before it unless it holds one).
// Values always reach SQL as literals. With `rs` the rows stay open in it (read-only and
// forward-only when `soloLectura`, else updatable); without it they are only tested.
// A run-time error shows the error box ("Aviso al Operador", Abort/Retry/Ignore): Retry
// repeats the failing step, Ignore goes on, Abort returns the result as it stands.
bool AbrirTabla(const QString &tabla, const QVariant &valor, const QString &campoClave,
    Recordset *rs = nullptr, int tipo = 8, const QString &condicion = {}, bool soloLectura = true);

// True when the account exists in MA_CUENTAS, by its code or by its optional code. The
// search is by CodigoOpcional first when *porCodigoOpcional is true, by Codigo first
// otherwise, and then by the other column. On success `codigo` receives the account's
// Codigo, except when it was found by Codigo after the optional-code search; when it was
// found by its optional code although the flag was false, the flag is set true. `rs`
// receives the recordset of the last search, still open (updatable unless `soloLectura`).
// Nothing is trapped: a run-time error (a failing query, a closed connection) reaches the
// caller as ErrorVB.
bool ExisteCuenta(QString &codigo, Recordset *rs = nullptr, bool soloLectura = true,
    bool *porCodigoOpcional = nullptr);

// The period of the fiscal year in MV_EJERCICIOS that contains the date (a date text,
// "dd/mm/yyyy" or ISO); 1 when none does. Errors (a text that is no date) reach the
// caller.
qint16 ObtienePeriodoEjercicio(const QString &fecha);

// column + operator + item 0, then connector + column + operator + item for every further
// item (an item blank after trimming is skipped when `omitirVacios`), then, when
// `incluirNulo`, connector + column + " is null ". Each item stands between the delimiters;
// with the delimiter "'" it is a quoted literal (apostrophes doubled), with no delimiter it
// must be a number. "1=1" on any error (an empty list, an item that is not a number).
QString ArmaCondicionLista(const QString &columna, const QString &operador,
    const QStringList &lista, const QString &conector, const QString &delimitador, bool incluirNulo,
    bool omitirVacios);

// The user's ADMINCENTRAL switch in TA_USUARIOS; false for a user without a row or an empty
// value. A value that is neither a number nor a Boolean raises ErrorVB 13 to the caller.
bool EsAdminCentral(const QString &usuario);
