/*
 * Holds the one session object in a function-local static and creates each of its data-access
 * objects on first request.
 */
#include "Sesion.h"

namespace {

std::unique_ptr<Sesion> &Instancia()
{
    static std::unique_ptr<Sesion> sesion = std::make_unique<Sesion>();
    return sesion;
}

clsAccesoDatos &Crear(std::unique_ptr<clsAccesoDatos> &objeto)
{
    if (!objeto)
        objeto = std::make_unique<clsAccesoDatos>();
    return *objeto;
}

} // namespace

Sesion &Sesion::Actual()
{
    return *Instancia();
}

void Sesion::Reiniciar()
{
    // Destroys the old session with its data-access objects and module states, so references
    // obtained earlier must not be used afterwards.
    Instancia() = std::make_unique<Sesion>();
}

QString Sesion::NombreEjecutable()
{
    return QStringLiteral("CobranzasReparto");
}

clsAccesoDatos &Sesion::gBD()
{
    return Crear(bd_);
}

clsAccesoDatos &Sesion::gBDSecundaria()
{
    return Crear(bdSecundaria_);
}

clsAccesoDatos &Sesion::gBDRemota()
{
    return Crear(bdRemota_);
}

clsAccesoDatos &Sesion::gBDGrupo()
{
    return Crear(bdGrupo_);
}
