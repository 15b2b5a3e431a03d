#pragma once

#include <QDateTime>
#include <QString>

// Operating dates and the letter of sales vouchers.

// True when the date lies within the operating window, from the setting "FECHAOPERDESDE"
// to "FECHAOPERHASTA" (group "DATOS"), both days included and taken at midnight, so a
// time past midnight of the last day falls outside. A setting that is not a date is
// reported to the operator ("Verifique la configuración ...") and counts as day zero
// (30/12/1899): a broken start leaves the window open downwards, a broken end rejects
// every date.
bool ValidarFechaOperativa(const QDateTime &fecha);

// The letter of a sales voucher from the IVA condition of the issuer and that of the
// customer (each read by its leading number): "C" unless the issuer's is 1; then "A" for
// a customer of condition 1, and for condition 5 from 1 July 2021 on (server clock);
// "B" otherwise.
QString LetraComprobante(const QString &condicionEmisor, const QString &condicionCliente);
// The same, with the moment that decides the cut-over given.
QString LetraComprobante(
    const QString &condicionEmisor, const QString &condicionCliente, const QDateTime &ahora);
