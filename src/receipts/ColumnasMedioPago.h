#pragma once

#include "EstadoRecibo.h"

// The right-hand half of a receipt's print row: the current entry line of the receipt shown
// as a means of payment (cash, cheque or bank document, card, DC account), or added to the
// withholding and discount totals, or passed over for the next line when it is of no
// payment kind (the customer's own account among them). Works on the receipt's shared
// state; a failing lookup raises ErrorVB to the caller.
void ColumnasMedioPago(EstadoRecibo &e, FilaRecibo &fila);

// The account as given when MA_CUENTAS holds it with that payment-method code ("RI", "RG",
// "RB", "RO"); else an empty text. An empty code asks nothing.
QString ObtenerCuentaMedio(const QString &cuenta, const QString &medioDePago);
