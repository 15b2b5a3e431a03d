#pragma once

#include <QString>

// The sending screen's VerificaeMail: has one voucher e-mailed.
//
// Direct mode (`ForzarEnvio`, or the screen's "ENVIO AUTOMATICO" ticked): the voucher's
// documents are prepared when `TC` is given and the screen's defaults complete the message;
// it goes out at once when the last send ran with "ENVIO AUTOMATICO" ticked, else the
// screen is shown for the operator. Rule mode: the first active sending rule that names the
// voucher type decides; without one nothing happens. The rule gives sender, fallback
// recipients, subject text and body, and whether the mail goes out without the screen;
// `PorPantalla` shows the report runs in the report window instead and sends nothing.
//
// `eMailFijo` replaces the contacts' addresses. A preparation that fails (no such voucher,
// no folder, a document not produced) has been told to the operator and nothing is sent.
// Every step's run-time error goes to the error handler ("VerificaeMail"): retry, go on, or
// end the call. `ForzarEnvio` comes back True when the box was ticked, `PorPantalla` False in
// the direct mode, and a blank `Cuenta` as the voucher id once its documents were prepared.
void VerificaeMail(QString &Cuenta, const QString &TC, const QString &IdComprobante,
    bool &PorPantalla, bool &ForzarEnvio, const QString &eMailFijo);
