#pragma once

#include "ListaVisual.h"

#include <QFont>
#include <QImage>

class QPainter;
class QPaintDevice;

// The font of a text of the display list, in points.
QFont FuenteElemento(const ElementoVisual &e);
// A text broken into the lines that fit its width (at word boundaries, or anywhere in a
// word longer than the width), and the height in millimetres those lines take. Growing
// texts are laid out with these breaks, so every output shows the same lines. A layout
// run measures its texts with one MedidorTexto, which keeps what it measured.
QStringList LineasTexto(const ElementoVisual &e, double *altoMm = nullptr);

// Paints one page on a painter whose device has the given resolution; `origen` (device
// pixels) places the page's top left corner.
void PintarPagina(
    QPainter &p, const PaginaVisual &pagina, double dpiX, double dpiY, QPointF origen = {});
// One page as an image at `dpi` (white background).
QImage ImagenPagina(const ListaVisual &lista, int pagina, double dpi = 96);
