#include "PintorReporte.h"

#include "MedidorTexto.h"

#include <QPainter>
#include <QPen>
#include <QStringList>

namespace {

constexpr double kMmPorPulgada = 25.4;

} // namespace

QFont FuenteElemento(const ElementoVisual &e)
{
    QFont f(e.fuente);
    f.setPointSizeF(e.puntos > 0 ? e.puntos : 9);
    f.setBold(e.negrita);
    f.setItalic(e.cursiva);
    // The same advances on every device, so that measured lines fit when painted.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QStringList LineasTexto(const ElementoVisual &e, double *altoMm)
{
    return MedidorTexto().Lineas(e, altoMm);
}

void PintarPagina(QPainter &p, const PaginaVisual &pagina, double dpiX, double dpiY, QPointF origen)
{
    const double sx = dpiX / kMmPorPulgada;
    const double sy = dpiY / kMmPorPulgada;
    auto rect = [&](const QRectF &mm) {
        return QRectF(
            origen.x() + mm.x() * sx, origen.y() + mm.y() * sy, mm.width() * sx, mm.height() * sy);
    };
    p.save();
    for (const auto &e : pagina.elementos) {
        switch (e.tipo) {
        case ElementoVisual::Tipo::Texto: {
            p.setFont(FuenteElemento(e));
            p.setPen(Qt::black);
            // Placed by the layout: a device whose lines come out a little taller must not cut
            // them, nor the lines of a text with line breaks; a text wider than its field is cut
            // at the field's sides, so it never runs into the field beside it.
            const QRectF r = rect(e.rect);
            const double margen = p.device() ? p.device()->height() : 1e6;
            p.save();
            p.setClipRect(QRectF(r.left(), r.top() - margen, r.width(), r.height() + 2 * margen),
                Qt::IntersectClip);
            p.drawText(r, e.alineacion | Qt::AlignTop | Qt::TextDontClip, e.texto);
            p.restore();
            break;
        }
        case ElementoVisual::Tipo::Imagen: {
            QImage img;
            if (!img.loadFromData(e.imagen))
                break;
            const QRectF destino = rect(e.rect);
            const QSizeF tam = QSizeF(img.size()).scaled(destino.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(destino.topLeft(), tam), img);
            break;
        }
        case ElementoVisual::Tipo::Linea:
            p.setPen(QPen(Qt::black, qMax(1.0, e.grosor * sx)));
            p.drawLine(rect(e.rect).topLeft(), rect(e.rect).bottomRight());
            break;
        case ElementoVisual::Tipo::Caja:
            p.setPen(QPen(Qt::black, qMax(1.0, e.grosor * sx)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect(e.rect));
            break;
        }
    }
    p.restore();
}

QImage ImagenPagina(const ListaVisual &lista, int pagina, double dpi)
{
    const QSize tam(qRound(lista.tamano.width() / kMmPorPulgada * dpi),
        qRound(lista.tamano.height() / kMmPorPulgada * dpi));
    QImage img(tam, QImage::Format_RGB32);
    const int puntosPorMetro = qRound(dpi / kMmPorPulgada * 1000);
    img.setDotsPerMeterX(puntosPorMetro);
    img.setDotsPerMeterY(puntosPorMetro);
    img.fill(Qt::white);
    if (pagina >= 0 && pagina < static_cast<int>(lista.paginas.size())) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        PintarPagina(p, lista.paginas[pagina], dpi, dpi);
    }
    return img;
}
