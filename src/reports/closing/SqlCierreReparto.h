#pragma once

#include "ClaveComprobante.h"

#include <QString>

// The statements of the route closing report, as the server takes them; every value goes
// in through FormatoSql of the session's main connection.
class SqlCierreReparto
{
public:
    // Any one row of the guide (heading rows).
    static QString EncabezadoGuia(const QString &guia);
    // The trip's vouchers by type and voided flag.
    static QString ComprobantesGuia(const QString &guia);
    // The collection receipts of the trip (load-guide mode) or of the pseudo guide.
    static QString Recibos(bool esReparto, const QString &guia);
    // The applications of a receipt.
    static QString Aplicaciones(const ClaveComprobante &recibo);
    // The voucher a receipt is applied to, when it is on this trip.
    static QString OrigenEnGuia(const QString &guia, const ClaveComprobante &origen);
    // The receipt's entry lines on accounts of a payment method other than cash.
    static QString SumaNoEfectivo(const ClaveComprobante &recibo);
    // The trip's expenses: detail, amount (an income of the expense type with its sign
    // turned) and, in the load-guide mode, the voided flag.
    static QString Gastos(bool esReparto, const QString &guia, const QString &tipoGasto);
    // The banknote count lines of the guide.
    static QString Billetes(const QString &guia);
    // The customer name of a voucher of the guide view, and an entry line of a voucher.
    static QString ElCliente(const ClaveComprobante &clave);
    static QString ElCliente2(const ClaveComprobante &clave);
};
