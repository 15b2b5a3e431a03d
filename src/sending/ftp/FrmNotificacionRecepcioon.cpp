/*
 * Lays out a fixed-size dialog with three centred labels over a progress bar, starting from
 * placeholder texts that the public members let other code replace.
 */
#include "FrmNotificacionRecepcioon.h"

#include "AplicarSkin.h"
#include "ColocarVB.h"
#include "UnidadesVB.h"

#include <QLabel>
#include <QProgressBar>

// The widgets get this dialog as parent, so Qt deletes them along with it.
FrmNotificacionRecepcioon::FrmNotificacionRecepcioon(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , LblTitulo(new QLabel(QStringLiteral("Recepcionando información de Puntos de Venta"), this))
    , LblInfo(new QLabel(QStringLiteral("..."), this))
    , LblProgreso(new QLabel(QStringLiteral("."), this))
    , pb(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Recepcionando..."));
    setFixedSize(UnidadesVB::Pixeles(6285), UnidadesVB::Pixeles(1830));
    for (QLabel *l : {LblTitulo, LblInfo, LblProgreso})
        l->setAlignment(Qt::AlignCenter);
    Colocar(LblTitulo, 0, 0, 6255, 255);
    Colocar(LblInfo, 0, 360, 6255, 495);
    Colocar(LblProgreso, 0, 960, 6255, 255);
    Colocar(pb, 0, 1200, 6255, 615);
    pb->setTextVisible(false);
    pb->setValue(0);
    // Comes last, when the child widgets already exist and have their places.
    CargarSkin(this);
}

void FrmNotificacionRecepcioon::CargarSkin(QWidget *Formulario)
{
    AplicarSkin(Formulario);
}
