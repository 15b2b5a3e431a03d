#pragma once

#include "ListaVisual.h"

#include <memory>

// Where a run with the screen destination goes. The program's one shows a print preview;
// tests put their own in its place, so that nothing blocks.
class VistaPreviaReporte
{
public:
    virtual ~VistaPreviaReporte() = default;
    // Shows the pages; a modal preview returns when it is closed. The preview keeps its
    // own copy of the pages (the next print may delete the rows they came from).
    virtual void Mostrar(std::shared_ptr<const ListaVisual> lista, bool modal) = 0;
};

// QPrintPreviewDialog painting the display list: zoom, page navigation, page set-up and
// print come with it. Modal: through the dialog seam; otherwise shown and deleted when
// closed.
class VistaPreviaQt : public VistaPreviaReporte
{
public:
    void Mostrar(std::shared_ptr<const ListaVisual> lista, bool modal) override;
};
