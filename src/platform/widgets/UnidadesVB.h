#pragma once

#include <QColor>
#include <QString>

// The units and colour numbers of the original forms: positions and sizes in twips (15 per
// pixel) and colours as VB's &HBBGGRR numbers.
class UnidadesVB
{
public:
    static constexpr int TwipsPorPixel = 15;

    UnidadesVB() = delete;

    // Twips to pixels, to the nearest pixel.
    static int Pixeles(double twips);
    static double Twips(int pixeles) { return static_cast<double>(pixeles) * TwipsPorPixel; }
    // A VB colour number (&HBBGGRR; the high byte of a system colour is ignored).
    static QColor Color(qint64 colorVB);
    // A caption as VB shows it in a control that takes no access key from it (a label without
    // a companion box, a list heading, a status line): each "&" marks the next character and
    // is not shown, "&&" shows one "&". Buttons, menus and check boxes read the caption as it
    // is.
    static QString TextoVisible(const QString &caption);
};
