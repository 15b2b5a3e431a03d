#include "Pasos.h"

#include "ServicioSalida.h"

namespace {

enum class Resultado { Terminado, Siguiente, Salir };

Resultado Correr(const Paso &paso, const ManejadorPaso &manejador, const QString &origen = {})
{
    for (;;) {
        try {
            paso.accion();
            return Resultado::Terminado;
        } catch (const std::exception &) {
            const ErrorVB error = ErrorVB::DesdeActual(origen);
            const int respuesta = manejador ? manejador(error, paso.nombre) : 3;
            if (respuesta == 4)
                continue;
            if (respuesta == 5)
                return Resultado::Siguiente;
            return Resultado::Salir;
        }
    }
}

} // namespace

bool EjecutarPasos(const std::vector<Paso> &pasos, const ManejadorPaso &manejador)
{
    for (const auto &paso : pasos) {
        if (Correr(paso, manejador) == Resultado::Salir)
            return false;
    }
    return true;
}

bool EjecutarPaso(const QString &nombre, const std::function<void()> &accion,
    const ManejadorPaso &manejador, const QString &origen)
{
    return Correr(Paso{nombre, accion}, manejador, origen) != Resultado::Salir;
}

void SeguirSiFalla(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const FinPrograma &) {
        throw;
    } catch (...) {
        // The statement is skipped.
    }
}
