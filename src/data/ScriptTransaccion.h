#pragma once

#include "ErrorVB.h"

#include <QString>
#include <QStringList>

// Runs the statement array (blank entries skipped) as one transaction on gBD: "BEGIN
// TRANSACTION", the statements, then COMMIT, or ROLLBACK with one AUX_ERR row and, with
// `mostrar`, the box "Aviso al Operador!" listing every connection error as
// "<native> : <description>". `error` tells whether the script failed (a failed COMMIT
// and a closed connection count), `errorNativo` the first error's native number (0 when
// none), `script` the text sent and `descripcion` the error text. With
// `claveDuplicada` (2627) or `restriccion` (547) that first error is the caller's to
// report: no box, the row without a description, and the server's description in
// `descripcion`. No transaction of the script is ever left open. Inside a transaction the
// caller already has open, the statements run in it without BEGIN, COMMIT or ROLLBACK:
// a failure is reported and recorded as above, and committing or rolling back stays the
// caller's.
void GActualizarDatoScript(const QStringList &sentencias, bool &error, int &errorNativo,
    bool claveDuplicada, bool restriccion, QString &script, QString &descripcion, bool mostrar);
// The same as callers of the program use it (no check flags, the box shown); true when
// the script was committed.
bool GActualizarDatoScript(const QStringList &sentencias);

// The error message of a save: conversion (3421, or the server's 1010), Null (515) and
// duplicate-key (2627) errors are explained in Spanish and give 0; any other error goes
// to the error box under "Actualizar Datos" and its answer (4, 5 or 3) is returned, else
// 0.
int MostrarErrorDatos(const ErrorVB &error, const QString &campo);
