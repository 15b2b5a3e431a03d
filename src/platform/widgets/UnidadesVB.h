#pragma once

#include <QColor>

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
};
