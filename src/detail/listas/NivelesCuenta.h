#pragma once

#include <QString>
#include <QtGlobal>

// The level of an account code in the chart of accounts, told by its length against the end
// positions of the six levels. Each call reloads the digit counts from the settings first, so
// a changed setting counts at the next call. Errors while loading (a count past 16 bits)
// reach the caller. The members of these names of clsConsCptesVtas and clsCtrlDiff_HTM answer
// with these.

// The background colour a listing gives an account of that level ("#f9aba9" ... "#f0cac0").
QString ObtenerColorNivel(const QString &Cuenta);
// The code length of the next deeper level (never more than the last level's end).
qint16 ObtenerProximaCuenta(const QString &Cuenta);
// The code length of the parent account's level; 0 for level 1 and the empty code.
qint16 ObtenerAnteriorCuenta(const QString &Cuenta);
