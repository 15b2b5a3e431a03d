#pragma once

#include "Moneda.h"

#include <QString>

// Prints the voucher (type, 13-character id) as an ESC/POS order ticket on this
// workstation's kitchen printer named in the printer text ("Comandera : NAME", the marker
// in any case): a kitchen (`paraCocina`) or bar (`paraBarra`) ticket lists only that
// station's items with the quantity still to prepare or to invoice, without prices; any
// other ticket lists every item with price and amount and the voucher's total. The port is
// opened first (a port that does not open is told and nothing is read); then the voucher is
// read and the ticket sent line by line. A run-time error goes to RegistraError: retry, go on
// with the next statement, or leave with the port closed; what went out stays printed. The
// voucher is never changed.
void ImprimeEnComandera(const QString &tc, const QString &idComprobante,
    const QString &textoImpresora, bool paraCocina, bool paraBarra);

// An amount line of `ancho` characters: the text cut or padded to ancho - 9, "$ " and the
// amount in "###0.00" right-aligned in 7.
QString FormatearLineaImporte(const QString &texto, const Moneda &importeLinea, int ancho);
