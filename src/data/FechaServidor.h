#pragma once

#include <QDateTime>

// The current date and time as the database server sees it, to the second. When the
// server cannot answer: FechaSinServidor.
QDateTime FechaServidor();

// The date used when the server cannot answer: with the setting UTILIZARFECHADIA on, the
// operating date FECHAOPERHASTA at midnight when it holds a date (day first); otherwise
// the workstation's clock.
QDateTime FechaSinServidor();
