#pragma once

#include "VentanasTransferencia.h"

#include <QPointer>

class FrmMsg;
class FrmNotificacionRecepcioon;

// The two progress windows of the run (session state: Sesion::Actual().Modulo<
// VentanasProgreso>()): each one is made, hidden, the first time something is written in it.
class VentanasProgreso
{
public:
    VentanasProgreso() = default;
    ~VentanasProgreso();
    VentanasProgreso(const VentanasProgreso &) = delete;
    VentanasProgreso &operator=(const VentanasProgreso &) = delete;

    FrmMsg &Msg();
    FrmNotificacionRecepcioon &Notificacion();
    // Without making them.
    FrmMsg *MsgSiExiste() const;
    FrmNotificacionRecepcioon *NotificacionSiExiste() const;

private:
    QPointer<FrmMsg> msg_;
    QPointer<FrmNotificacionRecepcioon> notificacion_;
};

// What an FTP session writes, into those two windows.
class EscritorVentanasProgreso : public VentanasTransferencia
{
public:
    void IniciarBarra(bool ocultarMsg, qint64 maximo) override;
    void AvanzarBarra(bool ocultarMsg, qint64 valor) override;
    void TextoProgreso(const QString &texto) override;
    void RespuestaServidor(const QString &texto) override;
};
