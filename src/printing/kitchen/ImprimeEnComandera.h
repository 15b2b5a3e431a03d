#pragma once

#include "Moneda.h"

#include <QString>

// Prints the voucher (type, 13-character id) as an ESC/POS order ticket on this
// workstation's kitchen printer named in the printer text ("Comandera : NAME", the marker
// in any case): a kitchen (`paraCocina`) or bar (`paraBarra`) ticket lists only that
// station's items with the quantity still to prepare or to invoice, without prices; any
// other ticket lists every item with price and amount and the voucher's total. The whole
// ticket is read first and then sent through the sales host form's serial port in one
// write, so that a failing query sends nothing. Failures are told to the operator; the
// voucher is never changed.
void ImprimeEnComandera(const QString &tc, const QString &idComprobante,
    const QString &textoImpresora, bool paraCocina, bool paraBarra);

// An amount line of `ancho` characters: the text cut or padded to ancho - 9, "$ " and the
// amount in "###0.00" right-aligned in 7.
QString FormatearLineaImporte(const QString &texto, const Moneda &importeLinea, int ancho);
