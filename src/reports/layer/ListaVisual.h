#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

// What a report run produces: pages of positioned texts, images, lines and boxes, in
// millimetres from the page's top left corner. Every output paints or writes this list.
struct ElementoVisual
{
    enum class Tipo { Texto, Imagen, Linea, Caja };
    Tipo tipo = Tipo::Texto;
    // Texts, images and boxes: their rectangle. Lines: from the top left to the bottom
    // right corner (a horizontal line has height 0).
    QRectF rect;
    // Texts break only at their line breaks (growing texts get theirs when laid out).
    QString texto;
    QString fuente = QStringLiteral("Sans");
    double puntos = 9;
    bool negrita = false;
    bool cursiva = false;
    int alineacion = 0x0001; // Qt::Alignment: left
    QByteArray imagen; // encoded image (PNG, JPEG...)
    double grosor = 0.2; // lines and box borders, mm

    bool operator==(const ElementoVisual &) const = default;
};

struct PaginaVisual
{
    std::vector<ElementoVisual> elementos;
    bool operator==(const PaginaVisual &) const = default;
};

struct ListaVisual
{
    QString titulo;
    QSizeF tamano{210, 297}; // page size, mm
    std::vector<PaginaVisual> paginas;
    bool operator==(const ListaVisual &) const = default;

    // The texts of a page in reading order (top to bottom, left to right).
    QStringList Textos(int pagina) const;
};

// The non-empty texts of a page as lines: texts whose tops lie within half a millimetre
// make one line, left to right; lines from the top down.
std::vector<std::vector<const ElementoVisual *>> LineasDeTexto(const PaginaVisual &pagina);
