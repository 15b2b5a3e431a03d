#pragma once

#include <QString>

// The number of a receipt ("CB") for a customer: the letter from the IVA conditions of the
// business unit and of the customer (MA_CUENTASADIC), then the branch (four digits) and
// the number (eight digits) that the receipt's book gives for it. Errors go to the
// data-access error box ("AsignarNumeroComprobante"): retry, go on, or leave. True when a
// number was given.
bool AsignarNumeroComprobante(
    const QString &cuenta, QString &sucursal, QString &numero, QString &letra);
