/*
 * Converts the measures, colours and captions of VB forms into what Qt takes.
 */
#include "UnidadesVB.h"

#include <cmath>

// Halves round away from zero: 100 twips give 7 pixels (6.67).
int UnidadesVB::Pixeles(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPorPixel));
}

QColor UnidadesVB::Color(qint64 colorVB)
{
    // Red is the low byte: &H0000FF is pure red.
    const auto bgr = static_cast<quint32>(colorVB & 0xFFFFFF);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
        static_cast<int>((bgr >> 16) & 0xFF));
}

// "&Uno && Dos" gives "Uno & Dos"; a lone "&" at the end is dropped.
QString UnidadesVB::TextoVisible(const QString &caption)
{
    QString texto;
    texto.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&')
                ++i;
            else
                continue;
        }
        texto += caption[i];
    }
    return texto;
}
