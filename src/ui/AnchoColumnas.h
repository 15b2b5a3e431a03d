#pragma once

#include <QString>

class QAbstractItemView;
class QFont;

// Widths of report-list columns that were laid out for another font.
//
// The original forms were drawn in MS Sans Serif 8 pt at 96 dpi, whose figures are 6 pixels
// wide. That is what their twips widths were chosen for: the delivery-note list's 1500-twip
// (100-pixel) voucher column held the 13 characters of a voucher number (78 pixels of
// figures plus the cell's margins), its 1100-twip date column a "27/12/2026". Our fonts draw
// figures wider, so a width given for that font is scaled by the ratio of the figure widths
// and the column holds the text it held there. A width measured in one font of ours and shown
// in another (a list whose widths are runs of "X" in its window's font) is scaled the same
// way, by the ratio of the two fonts' figures. A scaled column is never narrower than the
// width taken as it stands.
class AnchoColumnas
{
public:
    AnchoColumnas() = delete;

    // The figure width, in pixels, of the font the original widths were meant for.
    static constexpr double CifraReferencia = 6.0;
    // The widest date-and-time text the lists show: every figure has the same width.
    static inline const QString MuestraFechaHora = QStringLiteral("00/00/0000 00:00:00");

    // The mean advance of the figures 0 to 9 in the font, in pixels: the texts the lists are
    // read by (voucher numbers, dates, amounts) are mostly figures.
    static double AnchoCifra(const QFont &fuente);
    // The factor for a width given for the original font and shown in the font (1 at least).
    static double Escala(const QFont &fuente);
    // The factor for a width measured in `medida` and shown in `fuente` (1 at least).
    static double Escala(const QFont &fuente, const QFont &medida);

    // Pixels for a width in twips given for the original font, shown in the font.
    static int DeTwips(double twips, const QFont &fuente);
    // Pixels for a width in twips, scaled by the factor.
    static int DeTwips(double twips, double escala);
    // The twips DeTwips turns into the pixels with that factor (widths that are stored and
    // read back keep their size).
    static double ATwips(int pixeles, double escala);

    // The width a cell of the view needs to show the text whole in the view's font: the text,
    // the style's margins and, in a column with check boxes, the box.
    static int ParaTexto(
        const QAbstractItemView &vista, const QString &texto, bool casilla = false);
    // A date column's width: the width given, or that of a date and time where it is more,
    // so that a date stored with its time shows whole.
    static int ConFechaHora(const QAbstractItemView &vista, int ancho, bool casilla = false);
};
