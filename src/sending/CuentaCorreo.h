#pragma once

#include "AjustesEnvio.h"

#include <QString>

// The sender account of the sending screen: the user's own account in TA_USUARIOS, else the
// company account in the settings. No account ships with the program: without one, Usuario
// stays empty and the send says so.
struct CuentaCorreo
{
    QString Servidor; // "Gmail", "Hotmail", "OTRO" or a configured kind
    QString Usuario; // login and sender address
    QString Clave; // the password; never shown or logged
    QString Autenticacion;
    QString Nombre;
    QString ServidorOtro; // the host for every kind but Gmail and Hotmail
    QString Puerto;
    QString De; // the "from" offered in the De box when it is empty
};

// Fills the account in place (Puerto and Autenticacion keep what they held when nothing gives
// them). The password is read as stored, in plain text or encoded ("b64:"). The text fields
// come out trimmed, so that a kind "Gmail " is Gmail's. A failing read raises its ErrorVB and
// leaves the fields read until then as they were read.
void CargarCuentaMail(CuentaCorreo &cuenta);
// The same on a copy of `anterior`.
CuentaCorreo CargarCuentaMail(const CuentaCorreo &anterior = {});

// Host and port of a send: the port setting "email_puerto" when it holds a number, else the
// account's port, else the kind's usual port (Gmail 465, Hotmail and others 25); the host by
// kind (Gmail and Hotmail from the workstation's settings, any other kind ServidorOtro).
struct DestinoSmtp
{
    QString host;
    int puerto = 0;
};
DestinoSmtp ResolverServidor(
    const CuentaCorreo &cuenta, const AjustesEnvio &ajustes, const QString &puertoConfigurado);
