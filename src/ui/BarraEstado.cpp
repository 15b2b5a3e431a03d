#include "BarraEstado.h"

#include <QLabel>
#include <QResizeEvent>

BarraEstado::BarraEstado(QWidget *padre)
    : QStatusBar(padre)
{
    setSizeGripEnabled(true);
}

QLabel *BarraEstado::AgregarPanel(const QString &clave)
{
    auto *panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("Panel") + clave);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setTextFormat(Qt::PlainText);
    addWidget(panel);
    paneles_.push_back(panel);
    claves_.append(clave);
    fracciones_.push_back(0);
    return panel;
}

QLabel *BarraEstado::Panel(const QString &clave) const
{
    for (int i = 0; i < claves_.size(); ++i)
        if (claves_.at(i).compare(clave, Qt::CaseInsensitive) == 0)
            return paneles_[static_cast<std::size_t>(i)];
    return nullptr;
}

QLabel *BarraEstado::Panel(int posicion) const
{
    if (posicion < 1 || posicion > CantidadPaneles())
        return nullptr;
    return paneles_[static_cast<std::size_t>(posicion - 1)];
}

void BarraEstado::SetAnchoRelativo(int posicion, double fraccion)
{
    if (posicion < 1 || posicion > CantidadPaneles())
        return;
    fracciones_[static_cast<std::size_t>(posicion - 1)] = fraccion;
    AplicarAnchos();
}

void BarraEstado::resizeEvent(QResizeEvent *evento)
{
    QStatusBar::resizeEvent(evento);
    AplicarAnchos();
}

void BarraEstado::AplicarAnchos()
{
    for (std::size_t i = 0; i < paneles_.size(); ++i) {
        if (fracciones_[i] <= 0)
            continue;
        const int ancho = static_cast<int>(width() * fracciones_[i]);
        paneles_[i]->setMinimumWidth(0);
        paneles_[i]->setFixedWidth(qMax(ancho, 10));
    }
}
