#pragma once

#include <QString>

// One row of the send log V_MA_EMAILMOV: every mail sent or failed and every instant message
// handed to the browser.
struct FilaEnvio
{
    QString De;
    QString Para;
    QString Asunto;
    QString Mensaje;
    QString Adjunto;
    QString CodigoActivador;
    QString TC;
    QString IdComprobante;
    QString Status; // "OK" or the failure text
    QString Cuenta;
    QString CuentaEmail; // the sending account, or "Whatsapp"
};

// Appends the row with the server's date and time, the user and the type "E". Failures go to
// RegistraError under "RegistrarEnvio" (retry, go on, or leave the row).
void RegistrarEnvio(const FilaEnvio &fila);

// Appends the detail of a failed send (a server's answer, a file that cannot be read) to the
// error log QVERR.LOG under the routine's name, secrets masked; nothing is shown.
void AnotarFallaEnvio(const QString &rutina, const QString &detalle);
