/*
 * Shows a notice that closes by its button or by a timer, whichever comes first. Form_Load copies
 * Titulo and Mensaje into the window, and showEvent starts the countdown, so both texts and Espera
 * must be set beforehand. Button and timer both end in accept, so the dialog's result does not
 * tell them apart.
 */
#include "FrmMsgBox.h"

#include "UnidadesVB.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

using namespace Qt::StringLiterals;

FrmMsgBox::FrmMsgBox(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"FrmMsgBox"_s);
    setWindowTitle(u"Aviso al operador"_s);
    auto *imagen = new QLabel(this);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48));
    LblMensaje = new QLabel(u"Atencion!"_s, this);
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setWordWrap(true);
    LblMensaje->setMinimumWidth(UnidadesVB::Pixeles(4935));
    auto *linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    CmdAceptar = new QPushButton(u"&Aceptar"_s, this);
    CmdAceptar->setDefault(true);
    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(imagen, 0, 0);
    rejilla->addWidget(LblMensaje, 0, 1);
    rejilla->addWidget(linea, 1, 0, 1, 2);
    rejilla->addWidget(CmdAceptar, 2, 1, Qt::AlignRight);
    setFixedSize(UnidadesVB::Pixeles(6720), UnidadesVB::Pixeles(2010));
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    connect(espera_, &QTimer::timeout, this, &QDialog::accept);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        setWindowTitle(u"ATENCION"_s);
        LblMensaje->clear();
        // Stopped so that no timeout calls accept again on a dialog already closed or shown anew.
        espera_->stop();
        accept();
    });
}

void FrmMsgBox::Form_Load()
{
    setWindowTitle(Titulo);
    LblMensaje->setText(Mensaje);
}

void FrmMsgBox::ActualizarLeyenda()
{
    setWindowTitle(Titulo);
    LblMensaje->setText(Mensaje);
    // Paints now rather than at the next event loop pass, for a caller busy with work.
    LblMensaje->repaint();
}

// Espera 5 waits 5000 ms; even the largest qint16, 32767, gives 32767000, which int holds.
void FrmMsgBox::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A timer, not the time of day: the wait ends after Espera seconds, midnight or not.
    if (Espera > 0)
        espera_->start(int(Espera) * 1000);
}
