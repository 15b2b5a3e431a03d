#pragma once

#include "Moneda.h"

#include <QString>

// How an invoice paid at the counter was paid: the net amounts of its receipt's entry
// lines by kind of payment means, with a description per kind.
struct MediosPagoRecibo
{
    Moneda importeEfectivo, importeTarjeta, importeCheque, importeOtros;
    QString detalleEfectivo, detalleTarjeta, detalleCheque, detalleOtros;
};

// The first counter receipt ("CBFP" for an "FP", else "CBCT") applied to the invoice
// (type and 13-character id) and its lines by payment means: "EF" cash, "TJ" card, "CH"
// cheque, any other code other. A kind shows the description of its lines, or its
// general word when its last line's differs from its first's. Traps no errors.
MediosPagoRecibo ObtieneMediosPagoRecibo(const QString &tc, const QString &idComprobante);
