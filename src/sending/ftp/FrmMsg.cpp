/*
 * Lays out a small fixed-size dialog with two centred text lines and a bar, whose positions are
 * given in twips and turned into pixels.
 */
#include "FrmMsg.h"

#include "AplicarSkin.h"
#include "ColocarVB.h"
#include "UnidadesVB.h"

#include <QLabel>
#include <QProgressBar>

// The customised window flags ask for a title only, so no close button is requested.
FrmMsg::FrmMsg(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , lbllinea1(new QLabel(QStringLiteral("..."), this))
    , Label1(new QLabel(QStringLiteral("..."), this))
    , pb(new QProgressBar(this))
{
    setWindowTitle(QStringLiteral("Ostrade"));
    setFixedSize(UnidadesVB::Pixeles(6585), UnidadesVB::Pixeles(1740));
    lbllinea1->setAlignment(Qt::AlignCenter);
    Label1->setAlignment(Qt::AlignCenter);
    Colocar(lbllinea1, 120, 120, 6375, 255);
    Colocar(Label1, 120, 480, 6375, 255);
    Colocar(pb, 120, 1080, 6375, 495);
    pb->setTextVisible(false);
    pb->setValue(0);
    AplicarSkin(this);
}
