#pragma once

#include "Moneda.h"

#include <QString>

class RejillaTexto;

// How the totals engine reads and writes the cells of an item grid. A blank cell reads as
// 0; a cell holding text that is no number raises ErrorVB 13 naming the row, the column
// and the text, so that a typing mistake never passes as a zero. Number texts follow the
// amount reading of the utility component (es-AR "1.234,56", "1234,5", or "1234.5").

Moneda ImporteCelda(const RejillaTexto &rejilla, int fila, int columna);
double NumeroCelda(const RejillaTexto &rejilla, int fila, int columna);
// A VAT rate in percent; also ErrorVB 5 for a rate below 0 or above 100.
double AlicuotaCelda(const RejillaTexto &rejilla, int fila, int columna);
// The same check for a rate that does not come from a cell.
double AlicuotaValida(double alicuota);

// The plain text of an amount: the decimal comma, no thousands separators, no trailing
// zeros ("100,5").
QString TextoImporte(const Moneda &importe);
// The plain text of a Double, at most fifteen significant digits, decimal comma.
QString TextoDoble(double valor);
// The amount formatted by FmtMoneda with the decimals code (-1 the configured decimals,
// -3 unchanged, n decimals), no thousands separators, no width.
QString TextoFormateado(const Moneda &importe, int decimales);
// The amount rounded as FmtMoneda rounds it with the decimals code, read back.
Moneda Redondeado(const Moneda &importe, int decimales);
