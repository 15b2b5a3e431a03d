#include "ImpresionReporte.h"

#include "ErrorVB.h"
#include "PintorReporte.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

void PrepararImpresora(QPrinter &impresora, const ListaVisual &lista)
{
    impresora.setFullPage(true);
    impresora.setDocName(lista.titulo);
    // A page layout turns its page size by the orientation, so a wide page is given as its
    // upright size turned to landscape (a wide size turned again would print upright).
    const bool apaisada = lista.tamano.width() > lista.tamano.height();
    const QPageSize tam(apaisada ? lista.tamano.transposed() : lista.tamano, QPageSize::Millimeter);
    impresora.setPageLayout(
        QPageLayout(tam, apaisada ? QPageLayout::Landscape : QPageLayout::Portrait,
            QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

void ImprimirLista(const ListaVisual &lista, QPrinter &impresora)
{
    QPainter p;
    if (!p.begin(&impresora))
        throw ErrorVB(482,
            QStringLiteral("No se pudo imprimir en la impresora %1.").arg(impresora.printerName()),
            QStringLiteral("clsReportes"));
    // With full page on, the painter's origin is the paper's corner.
    for (size_t i = 0; i < lista.paginas.size(); ++i) {
        if (i > 0)
            impresora.newPage();
        PintarPagina(p, lista.paginas[i], impresora.logicalDpiX(), impresora.logicalDpiY());
    }
    p.end();
}
