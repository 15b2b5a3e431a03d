/*
 * Sets up one high-resolution printer for the pages and opens a preview dialog over it. Each
 * paintRequested signal runs ImprimirLista on the printer the dialog passes, so the pages are
 * painted on demand.
 */
#include "VistaPreviaReporte.h"

#include "ImpresionReporte.h"
#include "ServicioDialogos.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void VistaPreviaQt::Mostrar(std::shared_ptr<const ListaVisual> lista, bool modal)
{
    auto impresora = std::make_shared<QPrinter>(QPrinter::HighResolution);
    PrepararImpresora(*impresora, *lista);
    auto *dialogo = new QPrintPreviewDialog(impresora.get());
    dialogo->setWindowTitle(lista->titulo);
    QObject::connect(dialogo, &QPrintPreviewDialog::paintRequested, dialogo,
        [lista, impresora](QPrinter *destino) { ImprimirLista(*lista, *destino); });
    if (modal) {
        // Owned here, the dialog is deleted on return, even when the modal run throws.
        std::unique_ptr<QPrintPreviewDialog> dueno(dialogo);
        Dialogos().EjecutarDialogo(*dueno);
        return;
    }
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    // The connection above keeps the pages and the printer for as long as the dialog lives.
    dialogo->show();
}
