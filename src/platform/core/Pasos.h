#pragma once

#include "ErrorVB.h"

#include <QString>
#include <functional>
#include <vector>

// A procedure of substance runs as named steps. When a step raises a run-time error the
// handler is asked what to do and answers as the error handlers do: 4 (retry) runs the
// step again, 5 (ignore) goes on with the next step, anything else leaves.
struct Paso
{
    QString nombre;
    std::function<void()> accion;
};

using ManejadorPaso = std::function<int(const ErrorVB &error, const QString &paso)>;

// True when every step ran to its end (none left the procedure).
bool EjecutarPasos(const std::vector<Paso> &pasos, const ManejadorPaso &manejador);

// One statement whose failure is skipped, as "On Error Resume Next" does: a run-time error is
// dropped and the caller goes on; ending the program (FinPrograma) is not an error and goes
// through.
void SeguirSiFalla(const std::function<void()> &accion);

// The same for one statement block: runs it, asking the handler on each error. `origen` is
// the source an error that carries none is given (empty: the program's name).
bool EjecutarPaso(const QString &nombre, const std::function<void()> &accion,
    const ManejadorPaso &manejador, const QString &origen = {});
