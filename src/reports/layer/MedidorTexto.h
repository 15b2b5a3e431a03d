#pragma once

#include "ListaVisual.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <optional>

// Breaks the growing texts of a layout run into the lines that fit their width, keeping
// what it measured of each font for the next text: the measuring device, the font set on
// it and the width of every character met so far.
class MedidorTexto
{
public:
    MedidorTexto();
    MedidorTexto(const MedidorTexto &) = delete;
    MedidorTexto &operator=(const MedidorTexto &) = delete;

    // See LineasTexto.
    QStringList Lineas(const ElementoVisual &e, double *altoMm = nullptr);

private:
    struct Medidas
    {
        QFont fuente;
        std::optional<QFontMetricsF> metricas;
        QHash<char16_t, double> anchos;
    };
    Medidas &DeElemento(const ElementoVisual &e);
    // Whether the paragraph surely takes one line of that width: its characters' widths
    // add up to well under it. Only plain characters are added up; any other text is
    // laid out.
    bool CabeEnUnaLinea(Medidas &m, const QString &parrafo, double ancho);

    QImage dispositivo_;
    QHash<QString, Medidas> fuentes_;
};
