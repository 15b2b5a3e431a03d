/*
 * Keeps the program's one dialog service, created as the Qt one on first use and replaceable at
 * run time.
 */
#include "ServicioDialogos.h"

#include "DialogosQt.h"

namespace {

std::unique_ptr<ServicioDialogos> &Instalado()
{
    static std::unique_ptr<ServicioDialogos> servicio = std::make_unique<DialogosQt>();
    return servicio;
}

} // namespace

ServicioDialogos &Dialogos()
{
    return *Instalado();
}

std::unique_ptr<ServicioDialogos> InstalarDialogos(std::unique_ptr<ServicioDialogos> servicio)
{
    auto anterior = std::move(Instalado());
    // Null installs fresh Qt dialogs, so the pointer stays set.
    Instalado() = servicio ? std::move(servicio) : std::make_unique<DialogosQt>();
    return anterior;
}
