#include "UnidadesVB.h"

#include <cmath>

int UnidadesVB::Pixeles(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPorPixel));
}

QColor UnidadesVB::Color(qint64 colorVB)
{
    const auto bgr = static_cast<quint32>(colorVB & 0xFFFFFF);
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
        static_cast<int>((bgr >> 16) & 0xFF));
}
