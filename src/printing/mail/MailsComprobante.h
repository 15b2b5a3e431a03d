#pragma once

#include <QString>

// The recipients proposed for a voucher sent by mail: the addresses of the account's
// contacts marked for payment orders and receipts that are also marked for the voucher's
// kind (payment orders and receipts, work orders "OT", purchase orders "OC", any other
// type: every such contact), joined by ";"; without any, the account's own address. Any
// final ";" is dropped. Errors reach the caller.
QString ObtieneMailsComprobante(const QString &tc, const QString &cuenta);
