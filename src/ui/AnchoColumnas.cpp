/*
 * Converts column widths between twips and pixels and measures cell texts. The DeTwips overload
 * that takes a font gets its factor from Escala, which rests on AnchoCifra, and passes it to the
 * other. ParaTexto works apart from the factors, asking the view's style for a size, and
 * ConFechaHora builds on it.
 */
#include "AnchoColumnas.h"

#include "UnidadesVB.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>
#include <cmath>

double AnchoColumnas::AnchoCifra(const QFont &fuente)
{
    return QFontMetricsF(fuente).horizontalAdvance(QStringLiteral("0123456789")) / 10.0;
}

double AnchoColumnas::Escala(const QFont &fuente)
{
    return std::max(1.0, AnchoCifra(fuente) / CifraReferencia);
}

double AnchoColumnas::Escala(const QFont &fuente, const QFont &medida)
{
    const double cifraMedida = AnchoCifra(medida);
    // A font that measures zero gives factor 1 instead of a division by zero.
    return cifraMedida > 0 ? std::max(1.0, AnchoCifra(fuente) / cifraMedida) : 1.0;
}

int AnchoColumnas::DeTwips(double twips, const QFont &fuente)
{
    return DeTwips(twips, Escala(fuente));
}

int AnchoColumnas::DeTwips(double twips, double escala)
{
    const double pixeles = twips / UnidadesVB::TwipsPorPixel;
    // At factor 1.2, 1500 twips are 100 pixels and become 120; a factor under 1 counts as 1.
    return std::max(
        UnidadesVB::Pixeles(twips), static_cast<int>(std::lround(pixeles * std::max(1.0, escala))));
}

double AnchoColumnas::ATwips(int pixeles, double escala)
{
    // Uses the same floor of 1 as DeTwips, so the two stay inverse: 120 pixels at 1.2 give back
    // 1500 twips.
    return UnidadesVB::Twips(pixeles) / std::max(1.0, escala);
}

int AnchoColumnas::ParaTexto(const QAbstractItemView &vista, const QString &texto, bool casilla)
{
    // The same measure the view's delegate takes for a cell's size.
    QStyleOptionViewItem opcion;
    opcion.initFrom(&vista);
    opcion.widget = &vista;
    opcion.font = vista.font();
    opcion.fontMetrics = QFontMetrics(opcion.font);
    opcion.features = QStyleOptionViewItem::HasDisplay;
    opcion.text = texto;
    opcion.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    if (casilla) {
        // Without this feature the style leaves out the check box's width.
        opcion.features |= QStyleOptionViewItem::HasCheckIndicator;
        opcion.checkState = Qt::Checked;
    }
    return vista.style()
        ->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), &vista)
        .width();
}

int AnchoColumnas::ConFechaHora(const QAbstractItemView &vista, int ancho, bool casilla)
{
    return std::max(ancho, ParaTexto(vista, MuestraFechaHora, casilla));
}
