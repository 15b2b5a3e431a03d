#pragma once

// Makes sure the settings the cash desk needs are present: defaults for a missing
// destination register ("1"), cash payment method ("EF") and cash-outflow voucher type
// ("CC"); warnings for a missing balancing-difference account and for a voucher type the
// book table lacks; the program ends, with the operator told, when no account has the cash
// payment method's optional code; a cash account without denominations gets the default
// eleven, written together.
void DatosObligatorios();
