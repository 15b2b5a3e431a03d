#pragma once

#include "Moneda.h"

#include <QString>

// The exchange rate of one of the company's currencies ("1" to "5") at a date and time,
// from the rate table ta_cotizacion (one row per load, the rate of currency n in column
// Monedan).
//
// The currency code is trimmed in the caller's variable; an empty code gives 1 without a
// query. An empty date-time receives today's date (dd/mm/yyyy) in the caller's variable.
// A row at exactly that date-time gives its rate for codes "2" to "5" and 1 for any other
// code; otherwise the latest row before it gives the column of the code's number (0 for a
// number outside 1 to 5), and no such row gives 1. Errors are not reported: a failing
// query, or a rate column holding Null, leaves the result at 0.
Moneda ObtenerCotizacion(QString &moneda, QString &fechaHora);
