#pragma once

#include "EstadoRecibo.h"

#include <functional>

// The right-hand half of a receipt's print row: the current entry line of the receipt shown
// as a means of payment (cash, cheque or bank document, card, DC account), or added to the
// withholding and discount totals, or passed over for the next line when it is of no
// payment kind (the customer's own account among them). Works on the receipt's shared
// state. Each statement runs through `paso` (name, statement), which runs it under the
// routine's error handler: run again, passed over (a test that fails then does not hold) or
// left by raising.
using PasoMedio = std::function<void(const QString &, const std::function<void()> &)>;
void ColumnasMedioPago(EstadoRecibo &e, FilaRecibo &fila, const PasoMedio &paso);

// The account as given when MA_CUENTAS holds it with that payment-method code ("RI", "RG",
// "RB", "RO"); else an empty text. An empty code asks nothing.
QString ObtenerCuentaMedio(const QString &cuenta, const QString &medioDePago);
