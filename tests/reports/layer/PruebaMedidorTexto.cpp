#include "MedidorTexto.h"
#include "PintorReporte.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// The lines QTextLayout gives the text on the measuring device (1200 dpi, 97 % of the box).
QStringList LineasDelLayout(const ElementoVisual &e)
{
    QImage dispositivo(1, 1, QImage::Format_ARGB32);
    const int puntosPorMetro = qRound(1200 / 25.4 * 1000);
    dispositivo.setDotsPerMeterX(puntosPorMetro);
    dispositivo.setDotsPerMeterY(puntosPorMetro);
    const QFont fuente(FuenteElemento(e), &dispositivo);
    const double ancho = e.rect.width() / 25.4 * 1200 * 0.97;
    QStringList lineas;
    for (const QString &parrafo : e.texto.split(QLatin1Char('\n'))) {
        QTextLayout layout(parrafo, fuente, &dispositivo);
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
    return lineas;
}

} // namespace

// One measurer over a whole run gives every text the lines the layout gives it: texts well
// inside the box, at its edge, a word longer than the box, accents, tabs, blank and
// several paragraphs, in two fonts and sizes, the same text measured again.
TEST(MedidorTexto, DaLasLineasDelLayout)
{
    const QStringList textos = {
        QStringLiteral("TORNILLO 8 X 1/2"),
        QStringLiteral("ARANDELA PLANA GALVANIZADA 3/8 CAJA X 100 UNIDADES"),
        QStringLiteral("CAÑO PVC 110 MM ÑANDÚ PERÚ CORAZÓN 3,2 MTS CON ACCESORIOS"),
        QStringLiteral("SUPERCALIFRAGILISTICOESPIALIDOSOSUPERCALIFRAGILISTICO"),
        QStringLiteral("Columna\tcon\ttabuladores y texto que sigue"),
        QStringLiteral("   "),
        QString(),
        QStringLiteral("Primera línea\n\nTercera línea, bastante más larga que las otras dos"),
        QStringLiteral("WAWAWAWAWA AVAVAVAVAV TOTOTOTOTO LTLTLTLTLT ffiffiffi"),
    };
    MedidorTexto medidor;
    for (const double puntos : {9.0, 14.0}) {
        for (const bool negrita : {false, true}) {
            for (const double ancho : {20.0, 45.0, 60.0, 120.0}) {
                for (int vez = 0; vez < 2; ++vez) {
                    for (const QString &texto : textos) {
                        ElementoVisual e;
                        e.texto = texto;
                        e.puntos = puntos;
                        e.negrita = negrita;
                        e.rect = QRectF(0, 0, ancho, 5);
                        double alto = 0;
                        EXPECT_EQ(medidor.Lineas(e, &alto), LineasDelLayout(e))
                            << texto.toStdString() << " " << ancho << " mm " << puntos;
                        double altoSuelto = 0;
                        EXPECT_EQ(LineasTexto(e, &altoSuelto), LineasDelLayout(e));
                        EXPECT_DOUBLE_EQ(alto, altoSuelto);
                        EXPECT_GT(alto, 0);
                    }
                }
            }
        }
    }
}

// Kerning can set a text wider than its characters added up: such a text whose characters
// fill 93 % or 97 % of its width takes two lines, as the layout gives it. A text of one kerned
// pair (a dash before a J, wider by some 8 %) in a narrow box, and one of many (some 4 %) in a
// wide one.
TEST(MedidorTexto, UnTextoQueElKerningEnsanchaNoSeCuentaComoUnaLinea)
{
    QImage dispositivo(1, 1, QImage::Format_ARGB32);
    const int puntosPorMetro = qRound(1200 / 25.4 * 1000);
    dispositivo.setDotsPerMeterX(puntosPorMetro);
    dispositivo.setDotsPerMeterY(puntosPorMetro);
    const struct
    {
        QString texto;
        double parte; // of the measured width that the characters fill
    } casos[] = {
        {QStringLiteral("-J"), 0.93},
        {QStringLiteral("-J").repeated(30), 0.97},
    };
    MedidorTexto medidor;
    for (const auto &caso : casos) {
        ElementoVisual e;
        e.texto = caso.texto;
        e.puntos = 9;
        const QFont fuente(FuenteElemento(e), &dispositivo);
        const QFontMetricsF metricas(fuente, &dispositivo);
        double suma = 0;
        for (const QChar c : caso.texto)
            suma += metricas.horizontalAdvance(c);
        e.rect = QRectF(0, 0, suma / caso.parte / 0.97 / 1200 * 25.4, 5);
        ASSERT_EQ(LineasDelLayout(e).size(), 2) << caso.texto.toStdString() << " " << caso.parte;
        EXPECT_EQ(medidor.Lineas(e), LineasDelLayout(e))
            << caso.texto.toStdString() << " " << caso.parte;
    }
}
