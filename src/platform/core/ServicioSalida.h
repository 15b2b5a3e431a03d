#pragma once

#include <QString>
#include <functional>

// "End the program": thrown by TerminarPrograma and caught where the program's control
// returns to the event loop or to main. It is not a std::exception, so the handlers of
// run-time errors never swallow it.
struct FinPrograma
{
    int codigo = 0;
};

// Ends the program: the operator has already been told why. Runs the exit hook (the
// program quits its event loop; tests may record the call) and throws FinPrograma.
[[noreturn]] void TerminarPrograma(int codigo = 0);

// Replaces the hook that runs before FinPrograma is thrown; returns the previous one.
std::function<void(int)> InstalarSalida(std::function<void(int)> gancho);

// Runs a slot body: FinPrograma quits the application; any other exception is shown
// to the operator. Nothing leaves a Qt slot.
void EjecutarProtegido(const std::function<void()> &cuerpo, const QString &rutina = {});

// A slot for the command `orden` of `objeto`: it runs under EjecutarProtegido, its errors
// told under `rutina`.
template <class T>
auto Protegido(T *objeto, void (T::*orden)(), const char *rutina)
{
    return [objeto, orden, rutina] {
        EjecutarProtegido([objeto, orden] { (objeto->*orden)(); }, QString::fromLatin1(rutina));
    };
}
