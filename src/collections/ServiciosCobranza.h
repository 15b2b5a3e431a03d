#pragma once

#include "Moneda.h"

#include <QString>

// Currency conversion and receipt numbering helpers of the route-collections window.

// The amount converted by the exchange rate of a currency for a date. The local currency
// ("1" after trimming) takes the rate 1. A rate of -1 asks for the day's rate in
// TA_COTIZACION (the last row of the day); a missing rate shows "No se ha informado la
// cotización de ..." and sets lHayError, unless ignoraError, and gives 0. An empty date
// is replaced by today's (dd/mm/yyyy). "/" as operador divides by the rate, anything else
// multiplies; a rate of 0 with "/" raises ErrorVB 11 to the caller.
Moneda ImporteMoneda(const Moneda &importe, bool &lHayError, const QString &moneda,
    Moneda &cotizacion, qint32 &idCotizacion, QString &fecha, const QString &operador,
    bool ignoraError);

// The next number of a "CBCT" receipt of the branch and letter from the entry lines
// already written: the highest NUMERO plus one, eight digits with leading zeros;
// "00000001" when there is none. Errors go to the connection's error box under
// "AsignarNumeroComprobanteCBCT" (4 retries, 5 goes on, anything else leaves with numero
// as it was); going past a failed read of the highest number gives "00000001". esContado
// is not used.
void ObtenerNumeroComprobanteCBCT(
    const QString &sucursal, QString &numero, const QString &letra, bool esContado = false);
