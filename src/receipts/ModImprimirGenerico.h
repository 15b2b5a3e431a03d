#pragma once

#include <QString>

// Prints a voucher again through the report of its type, on the screen (copies and printer
// text as configured for the type and the user; a kitchen-printer, "Selectivo" or fiscal
// destination word still decides). Receipts ("CB", "CBCT", "CBFP") and payment
// orders ("PG", "PGFP", "OPG", report "LiqOPG") get their print rows first, one copy per
// page and "CobranzasItems" rows; a purchase invoice ("FCC") prints its own tables limited
// to the account; any other type gets its rows from the voucher print builder.
//
// `tc` is trimmed (also in the caller's variable); `idComprobante` is branch (4), number
// (8) and letter (1); `cuenta` limits a receipt's lookups or a purchase invoice's report;
// `fecha` goes to the dispatcher for a purchase invoice.
//
// Returns true when the voucher was handed to the dispatcher. A voucher that no longer
// exists, or a receipt with nothing to print, is told to the operator and nothing prints.
bool ReimprimirComprobante(
    QString &tc, const QString &idComprobante, const QString &cuenta, const QString &fecha);
