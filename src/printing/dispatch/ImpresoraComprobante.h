#pragma once

#include <QString>

// How a voucher of this type and letter prints for the user ("machine|user"; a blank user
// is the workstation's, and comes back filled): the user's row of TA_CONFIG_IMP_CPTE, else
// the shared row (user NULL). With no row the printer is "" and the copies 0, and lines and
// destination keep what the caller had. Errors go to the error handler (routine
// "ObtieneImpresoraComprobante"): retry, go on, or leave with what was read.
void ObtieneImpresoraComprobante(const QString &tc, const QString &letra, QString &impresora,
    short &copias, short &lineas, QString &destino, QString &usuario);
