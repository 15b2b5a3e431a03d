#pragma once

#include <QString>

// The number fields and codes of the tax agency's QR record of an electronic voucher.

// A number text in the regional format (es-AR "1234,56") as a fixed-width field without a
// decimal separator: the whole part zero-padded to at least `ancho` digits ("-" in front
// when the text is negative, also for "-0,5"), then exactly `decimales` decimal digits,
// cut, not rounded. A text without the regional separator is read whole and rounded to a
// whole number, its decimals all zeros. The whole part is never cut: more digits than
// `ancho` give a longer text. "1234,56", 13, 2 gives "000000000123456".
QString FormatearNumeroAS400(const QString &texto, int ancho, int decimales);

// The agency's voucher-type code of a voucher type and letter ("FC" "A" 1, "NC" "B" 8,
// credit invoices 201 to 213); 0 for a type the agency has no code for. The voucher's own
// stored code (its CodCpteAfip) comes first where there is one: the QR record asks this
// only when it is missing.
int ObtenerTipoCpteAfip(const QString &tipo, const QString &letra, bool facturaCredito);

// The agency's document-type code of a receiver's document, given by name ("CUIT" 80,
// "CUIL" 86, "DNI" 96, ...) or already as the agency's number; 99 (other document) for
// anything else.
int ObtenerTipoDocAfip(const QString &documento);

// The fixed-width number field back as a JSON decimal with the given decimals:
// "000000000123456", 2 gives "1234.56"; "-000000000001250", 2 gives "-12.50".
QString DecimalDeCampoAS400(const QString &campo, int decimales);
