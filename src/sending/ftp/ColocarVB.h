#pragma once

#include "UnidadesVB.h"

#include <QWidget>

// Places a control at a VB position and size in twips.
inline void Colocar(QWidget *w, int x, int y, int ancho, int alto)
{
    w->setGeometry(UnidadesVB::Pixeles(x), UnidadesVB::Pixeles(y), UnidadesVB::Pixeles(ancho),
        UnidadesVB::Pixeles(alto));
}
