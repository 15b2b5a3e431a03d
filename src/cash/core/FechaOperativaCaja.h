#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <functional>

// The operating date of the cash desk: the business day whose cash closing and banknote
// lines are being recorded. Dates travel as dates, never through a two-digit-year text.

// A date or date-time value read from the database (a date-time, an ISO text or an es-AR
// text); an invalid date when it is none.
QDateTime FechaDeCampo(const QVariant &valor);
// The day of the latest sales voucher (tk, tkfc, fp, fc), or the server's day when there
// is none.
QDate UltimaFechaConMov();
// The current operating day: from the day of UltimaFechaConMov, the first day that is not
// closed in V_MV_COMANDACAB; that day is added to the register when it has no row.
QDate UltimaFecha();
// The hours between two moments as VB's DateDiff("h") counts them: hour boundaries passed.
qint64 HorasEntre(const QDateTime &desde, const QDateTime &hasta);
// Checks an operating day typed by the operator: the sales closing (CIERREVENTAS) and a
// closed day reject it with their messages; a pending open day and a cash closing older
// than 24 hours only warn. True when the day is accepted.
bool ValidaFhOperativa(const QDate &dia);

// The clock the operating-date routines ask the server's date and time from (FechaServidor
// unless replaced); returns the one it replaces. An empty function restores FechaServidor.
std::function<QDateTime()> FijarRelojFechaOperativa(std::function<QDateTime()> reloj);
