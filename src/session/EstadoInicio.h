#pragma once

#include <QString>

// What the session start keeps for the whole run, beside the session values of Sesion
// (reached through Sesion::Actual().Modulo<EstadoInicio>()).
struct EstadoInicio
{
    // Numeric value of the workstation's INI entry "FlatToolbars" (default 1).
    double gFlatToolbars = 1;
    // The help file and the report folder (the program folder).
    QString ArchivoAyuda;
    QString RutaReportes;
};
