#pragma once

#include "CamposLibroIva.h"

// The amounts panel of the purchase VAT-book dialog, over the texts of its boxes. Amounts
// and rates are read as currency and written back with the configured decimals, without
// thousands separators.

// Sums the amount boxes into TOTAL2; true when TOTAL and that sum agree once formatted.
bool AsientoBalancea(CajasLibroIva &cajas);
// True when TOTAL and TOTAL2 read the same as texts (the balance colour of TOTAL2).
bool TotalesCoinciden(const CajasLibroIva &cajas);
// NetoGravado absorbs the difference between TOTAL and the other amount boxes; then
// AsientoBalancea.
void RecalculaNetoGravado(CajasLibroIva &cajas);
// The net taxed amount and each rate's VAT amount from TOTAL and the rates: net =
// TOTAL / (1 + sum of rates / 100), to four decimals; each VAT amount = rate × net / 100.
// The combined rate is kept whole (10.5 % divides by 1.105, not by a rate cut to the
// configured decimals). Internal taxes, untaxed net and perceptions are not subtracted.
// Then AsientoBalancea.
void CalculaImportesIVA(CajasLibroIva &cajas);
