/*
 * Makes the two progress windows on first use and writes a transfer's bar, megabytes text and
 * server answers into them. The writer holds no window itself: its calls go through Ventanas() to
 * the session's VentanasProgreso, so bar and texts land in the same pair. Only Msg() and
 * Notificacion() create a window; the two SiExiste methods just look and may give null.
 */
#include "VentanasProgreso.h"

#include "BarraProgreso.h"
#include "FrmMsg.h"
#include "FrmNotificacionRecepcioon.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

VentanasProgreso::~VentanasProgreso()
{
    // Windows can only go while the application still stands.
    if (QCoreApplication::instance()) {
        delete msg_.data();
        delete notificacion_.data();
    }
}

FrmMsg &VentanasProgreso::Msg()
{
    // The QPointer turns null when its window is deleted elsewhere, so the next call makes a new
    // one.
    if (!msg_)
        msg_ = new FrmMsg;
    return *msg_;
}

FrmNotificacionRecepcioon &VentanasProgreso::Notificacion()
{
    if (!notificacion_)
        notificacion_ = new FrmNotificacionRecepcioon;
    return *notificacion_;
}

FrmMsg *VentanasProgreso::MsgSiExiste() const
{
    return msg_;
}

FrmNotificacionRecepcioon *VentanasProgreso::NotificacionSiExiste() const
{
    return notificacion_;
}

namespace {

VentanasProgreso &Ventanas()
{
    return Sesion::Actual().Modulo<VentanasProgreso>();
}

QProgressBar *Barra(bool ocultarMsg)
{
    return ocultarMsg ? Ventanas().Notificacion().pb : Ventanas().Msg().pb;
}

} // namespace

void EscritorVentanasProgreso::IniciarBarra(bool ocultarMsg, qint64 maximo)
{
    QProgressBar *barra = Barra(ocultarMsg);
    RangoBarra(barra, maximo);
    barra->setValue(0);
}

void EscritorVentanasProgreso::AvanzarBarra(bool ocultarMsg, qint64 valor)
{
    ValorBarra(Barra(ocultarMsg), valor);
}

void EscritorVentanasProgreso::TextoProgreso(const QString &texto)
{
    Ventanas().Notificacion().LblProgreso->setText(texto);
}

void EscritorVentanasProgreso::RespuestaServidor(const QString &texto)
{
    FrmMsg &msg = Ventanas().Msg();
    msg.Label1->setText(texto);
    msg.repaint();
}
