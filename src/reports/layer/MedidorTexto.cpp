#include "MedidorTexto.h"

#include "PintorReporte.h"

#include <QTextLayout>

namespace {

constexpr double kMmPorPulgada = 25.4;
constexpr double kDpiMedida = 1200;
// Kerning can set a pair of letters a little wider than the two alone (a dash before a J, by
// some 8 % or a twentieth of the font's height). A text counted as one line leaves a share of
// the width for it, and never less than a share of the font's height, which a short text in a
// narrow box needs.
constexpr double kHolguraUnaLinea = 0.95;
constexpr double kHolguraMinimaAlto = 0.25;

} // namespace

MedidorTexto::MedidorTexto()
    : dispositivo_(1, 1, QImage::Format_ARGB32)
{
    const int puntosPorMetro = qRound(kDpiMedida / kMmPorPulgada * 1000);
    dispositivo_.setDotsPerMeterX(puntosPorMetro);
    dispositivo_.setDotsPerMeterY(puntosPorMetro);
}

MedidorTexto::Medidas &MedidorTexto::DeElemento(const ElementoVisual &e)
{
    const QFont base = FuenteElemento(e);
    const QString clave = base.key();
    auto it = fuentes_.find(clave);
    if (it == fuentes_.end()) {
        it = fuentes_.insert(clave, Medidas{});
        it->fuente = QFont(base, &dispositivo_);
        it->metricas.emplace(it->fuente, &dispositivo_);
    }
    return *it;
}

bool MedidorTexto::CabeEnUnaLinea(Medidas &m, const QString &parrafo, double ancho)
{
    double suma = 0;
    for (const QChar c : parrafo) {
        const char16_t u = c.unicode();
        // Controls, combining marks and every script that is shaped are left to the layout.
        if (u < 0x20 || u >= 0x0300)
            return false;
        auto it = m.anchos.constFind(u);
        if (it == m.anchos.constEnd())
            it = m.anchos.insert(u, m.metricas->horizontalAdvance(c));
        suma += *it;
    }
    return suma <= ancho * kHolguraUnaLinea
        && suma + m.metricas->height() * kHolguraMinimaAlto <= ancho;
}

QStringList MedidorTexto::Lineas(const ElementoVisual &e, double *altoMm)
{
    Medidas &m = DeElemento(e);
    // A little narrower than the box, so that a device that sets the text a bit wider
    // still fits each line.
    const double ancho = e.rect.width() / kMmPorPulgada * kDpiMedida * 0.97;
    QStringList lineas;
    for (const QString &parrafo : e.texto.split(QLatin1Char('\n'))) {
        if (CabeEnUnaLinea(m, parrafo, ancho)) {
            lineas << parrafo.trimmed();
            continue;
        }
        QTextLayout layout(parrafo, m.fuente, &dispositivo_);
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opcion);
        layout.beginLayout();
        bool alguna = false;
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(ancho);
            lineas << parrafo.mid(l.textStart(), l.textLength()).trimmed();
            alguna = true;
        }
        layout.endLayout();
        if (!alguna)
            lineas << QString();
    }
    if (altoMm)
        *altoMm = lineas.size() * m.metricas->lineSpacing() / kDpiMedida * kMmPorPulgada;
    return lineas;
}
