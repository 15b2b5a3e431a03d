#pragma once

#include "Pasos.h"

#include <QString>
#include <functional>
#include <vector>

// Writes the steps of a procedure in order, one statement to a step:
// `const AgregaPaso paso{pasos}; paso("nombre", [&] { ... });`.
struct AgregaPaso
{
    std::vector<Paso> &pasos;

    void operator()(const char *nombre, std::function<void()> accion) const
    {
        pasos.push_back({QString::fromLatin1(nombre), std::move(accion)});
    }
    void operator()(const QString &nombre, std::function<void()> accion) const
    {
        pasos.push_back({nombre, std::move(accion)});
    }
};
