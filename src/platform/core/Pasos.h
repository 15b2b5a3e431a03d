#pragma once

#include "ErrorVB.h"
#include "ServicioDialogos.h"

#include <QString>
#include <functional>
#include <vector>

// A procedure of substance runs as named steps. When a step raises a run-time error the
// handler is asked what to do and answers as the error handlers do: vb::Retry runs the
// step again, vb::Ignore goes on with the next step, anything else leaves.
struct Paso
{
    QString nombre;
    std::function<void()> accion;
};

using ManejadorPaso = std::function<int(const ErrorVB &error, const QString &paso)>;

// How a procedure takes the handler's answers where it departs from the usual ones.
struct OpcionesPaso
{
    // False where the procedure never runs a failing step again: a vb::Retry answer then
    // leaves, as vb::Abort does.
    bool reintenta = true;
    // The source an error that carries none is given (empty: the program's name).
    QString origen;
};

// True when every step ran to its end (none left the procedure).
bool EjecutarPasos(
    const std::vector<Paso> &pasos, const ManejadorPaso &manejador, OpcionesPaso opciones = {});

// One statement whose failure is skipped, as "On Error Resume Next" does: a run-time error is
// dropped and the caller goes on; ending the program (FinPrograma) is not an error and goes
// through.
void SeguirSiFalla(const std::function<void()> &accion);

// The same for one statement block: runs it, asking the handler on each error.
bool EjecutarPaso(const QString &nombre, const std::function<void()> &accion,
    const ManejadorPaso &manejador, OpcionesPaso opciones = {});
