/*
 * Runs actions under a handler that decides whether a failure is retried, skipped or ends the
 * procedure. Correr holds that loop for both the single step and the list. FinPrograma is not a
 * std::exception, so it passes through Correr untouched.
 */
#include "Pasos.h"

#include "ServicioSalida.h"

namespace {

enum class Resultado { Terminado, Siguiente, Salir };

Resultado Correr(const Paso &paso, const ManejadorPaso &manejador, OpcionesPaso opciones)
{
    for (;;) {
        try {
            // A retry runs the whole action again, including whatever it did before failing.
            paso.accion();
            return Resultado::Terminado;
        } catch (const std::exception &) {
            const ErrorVB error = ErrorVB::DesdeActual(opciones.origen);
            // Without a handler the first error leaves the procedure.
            const int respuesta = manejador ? manejador(error, paso.nombre) : vb::Abort;
            if (respuesta == vb::Retry && opciones.reintenta)
                continue;
            if (respuesta == vb::Ignore)
                return Resultado::Siguiente;
            return Resultado::Salir;
        }
    }
}

} // namespace

bool EjecutarPasos(
    const std::vector<Paso> &pasos, const ManejadorPaso &manejador, OpcionesPaso opciones)
{
    for (const auto &paso : pasos) {
        // A step skipped by vb::Ignore doesn't make the result false.
        if (Correr(paso, manejador, opciones) == Resultado::Salir)
            return false;
    }
    return true;
}

bool EjecutarPaso(const QString &nombre, const std::function<void()> &accion,
    const ManejadorPaso &manejador, OpcionesPaso opciones)
{
    return Correr(Paso{nombre, accion}, manejador, opciones) != Resultado::Salir;
}

void SeguirSiFalla(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const FinPrograma &) {
        // This clause must come first, or the catch-all below would swallow the end of the
        // program.
        throw;
    } catch (...) {
        // The statement is skipped.
    }
}
