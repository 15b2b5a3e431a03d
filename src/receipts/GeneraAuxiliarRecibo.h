#pragma once

#include <QString>
#include <QStringList>

// The print rows of one collection receipt ("CB", "CBCT", "CBFP") or payment order ("PG",
// "PGFP", "OPG") in AUX_MV_CPTE, under the workstation's print user, and the values of its
// report's formulas.
//
// The body pairs the documents the voucher applies (date, reference, amount, applied,
// balance) with its entry lines shown as means of payment; withholding and discount lines
// go to totals. Then come the other vouchers used as payment, filler rows up to
// `ItemsPorPagina` (-1: none) and copies 2 to `CopiasPorPagina` (Tipo "2", "3", ...).
// `Cuenta`, when not blank, limits the document lookups to that account.
//
// Everything is read first and written in one transaction that first removes the
// workstation's earlier print rows, so the rows of one voucher never mix with another's.
// A failing read goes to the error handler (retry, go on, leave); a failing write is
// reported and rolled back. `Formulas` gets positions 1 to 12 (position 0 is the
// caller's) only when the rows were written.
//
// Returns true when the rows are in place. False when the voucher does not exist or has
// neither applications nor entry lines (the workstation's earlier rows are removed and the
// operator is told), or when the operator left after an error (nothing written).
bool GeneraAuxiliarRecibo_PagoCobranza(const QString &TC, const QString &Sucursal,
    const QString &Numero, const QString &Letra, const QString &Cuenta, QStringList &Formulas,
    int CopiasPorPagina, int ItemsPorPagina);
