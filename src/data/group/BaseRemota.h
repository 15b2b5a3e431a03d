#pragma once

#include <QString>

// Opens the remote connection gBDRemota. With a server, on that point of sale: the
// result is recorded in V_TA_TPV (CONECTADO, and ULTIMA_DETECCION on failure) when a
// code is given. With the server "" exactly, on the remote database of the settings
// (grServer/grdbname/gruser/grpass, then the second set with "1"): a blank setting takes
// its default from the connection settings and, except the password, is written back.
// Port "3306" returns False at once. True when gBDRemota ends connected. Run-time errors
// go to RegistraError under "Conexion Base Remota" (retry or leave with False).
bool ConectarBaseRemota(const QString &servidor, const QString &baseDeDatos, const QString &usuario,
    const QString &clave, const QString &codigoPuntoVenta, const QString &puerto = {},
    bool reservado = true);
