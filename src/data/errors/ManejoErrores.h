#pragma once

#include "ErrorVB.h"

#include <QDateTime>
#include <QString>
#include <functional>

// The central error handler: every trapped run-time error is shown to the operator
// through it and logged.

// Shows the error box, appends its line to QVERR.LOG and returns the VB answer
// (3 Abort, 4 Retry, 5 Ignore). botones -1: Abort/Retry/Ignore with the critical icon.
int RegistraError(const ErrorVB &error, int botones = -1, const QString &rutina = {});

// Runs the body of an event (a Qt slot, a key or mouse handler): a run-time error is
// shown through RegistraError with the routine's name and an OK button, and logged; the
// end of the program goes through. Nothing leaves the event.
void EjecutarEvento(const QString &rutina, const std::function<void()> &cuerpo);

// The error log's path: QVERR.LOG in the private temporary folder.
QString RutaLogErrores();

// The clock the log lines are dated by (the workstation's unless replaced); returns the
// one it replaces. An empty function restores the workstation clock.
std::function<QDateTime()> FijarRelojErrores(std::function<QDateTime()> reloj);

// The text with the passwords masked where they stand as passwords: the value of "PWD=" or
// "Password=" in a connection text and of "@Password=" in the session parameter string;
// the value ends at its closing brace, quote or apostrophe (an SQL literal), else at the
// next ";" or line break. The rest stays whole (a statement, a table or column name that holds the
// database's name, which is often its password too). Everything that reaches a log, an error row or
// a message goes through it.
QString OcultarSecretos(const QString &texto);
