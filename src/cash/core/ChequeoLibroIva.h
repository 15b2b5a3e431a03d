#pragma once

#include "CamposLibroIva.h"

// The check of one box of the purchase VAT-book dialog, by its index: amount and rate
// boxes are formatted first, branch and number padded with zeros when they pass. The
// message of the first failing check, or empty when the box passes. A VAT condition that
// passes leaves its description in `descripcionCondicion`.
QString ChequeoCampoLibroIva(
    CajasLibroIva &cajas, int indice, QString *descripcionCondicion = nullptr);
