#pragma once

#include <QString>

// Where an FTP session writes a transfer's progress: the two progress windows (FrmMsg, or
// FrmNotificacionRecepcioon when the session's OcultarMsg is set). The session itself knows
// no window; the FTP client window installs the writer into the real ones.
class VentanasTransferencia
{
public:
    virtual ~VentanasTransferencia() = default;
    // A transfer starts: the bar of the chosen window from 0 to `maximo` bytes, at 0.
    virtual void IniciarBarra(bool ocultarMsg, qint64 maximo) = 0;
    virtual void AvanzarBarra(bool ocultarMsg, qint64 valor) = 0;
    // The megabytes line of FrmNotificacionRecepcioon.
    virtual void TextoProgreso(const QString &texto) = 0;
    // The server's answer to a refused command, on FrmMsg (only when OcultarMsg is off).
    virtual void RespuestaServidor(const QString &texto) = 0;
};
