#pragma once

#include "Moneda.h"

#include <QString>

// How an invoice paid at the counter was paid: the first counter receipt ("CBFP" for an
// "FP", else "CBCT") applied to the invoice (type and 13-character id) and the net amounts
// of its entry lines by payment means, "EF" cash, "TJ" card, "CH" cheque, any other code
// other, with a description per kind: that of its lines, or its general word when its last
// line's differs from its first's. The results start at 0 and empty. Traps no errors: a
// line that cannot be read leaves the results summed so far.
void ObtieneMediosPagoRecibo(const QString &tc, const QString &idcomprobante,
    Moneda &importeEfectivo, Moneda &importeTarjeta, QString &detalleEfectivo,
    QString &detalleTarjeta, QString &detalleOtros, Moneda &importeOtros, QString &detalleCheque,
    Moneda &importeCheque);
