#include "UCTecladoNum.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

UCTecladoNum::UCTecladoNum(QWidget *padre)
    : QWidget(padre)
{
    setObjectName(u"UCTecladoNum1"_s);
    auto *rejilla = new QGridLayout(this);
    rejilla->setSpacing(2);
    visor_ = new QLabel(this);
    visor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    visor_->setFrameShape(QFrame::Panel);
    visor_->setFrameShadow(QFrame::Sunken);
    rejilla->addWidget(visor_, 0, 0, 1, 4);
    const char16_t *teclas[] = {
        u"7", u"8", u"9", u"<-", u"4", u"5", u"6", u"C", u"1", u"2", u"3", u"OK", u"0", u",", u"-"};
    int i = 0;
    for (const char16_t *t : teclas) {
        auto *boton = new QPushButton(QString::fromUtf16(t), this);
        boton->setFocusPolicy(Qt::NoFocus);
        boton->setAutoDefault(false);
        boton->setMinimumSize(32, 28);
        const QString tecla = QString::fromUtf16(t);
        connect(boton, &QPushButton::clicked, this, [this, tecla] { Pulsar(tecla); });
        rejilla->addWidget(boton, 1 + i / 4, i % 4);
        ++i;
    }
}

void UCTecladoNum::SetTexto(const QString &texto)
{
    texto_ = texto;
    visor_->setText(texto);
}

void UCTecladoNum::Pulsar(const QString &tecla)
{
    if (tecla == u"OK") {
        emit Aceptar();
        return;
    }
    if (tecla == u"C")
        texto_.clear();
    else if (tecla == u"<-")
        texto_.chop(1);
    else
        texto_ += tecla;
    visor_->setText(texto_);
    emit TextoTecleado(texto_);
}
