#pragma once

#include <QString>
#include <QtGlobal>

// A Windows file time (100-ns units since 1 January 1601, UTC) as a VB date serial of local
// time: days since 30 December 1899, the time of day as the fraction. A negative time gives 0.
double FileTimeToDate(qint64 fileTime);

// A byte count in megabytes with the pattern "###,###,###,###.#0" in the locale's separators
// (no digit before the decimal separator below 1 MB: ",50").
QString MegabytesVB(qint64 bytes);
// Seconds with the pattern "###,##0.00".
QString SegundosVB(double segundos);

class QDateTime;
// A date and time in the general date format: "dd/MM/yyyy HH:mm:ss", the date alone at
// midnight; empty for a null date.
QString FechaGeneral(const QDateTime &fecha);
