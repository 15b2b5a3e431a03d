#pragma once

#include "CadenaParametros.h" // ExtraerServidor

#include <QString>
#include <memory>

// The session start of a window, and the connection settings it relies on.

// --- The session start ---

// Opens the session of a window: shows the banner, takes the session parameter string
// (`cadenaParametros`, else the command line; with `permitirIni` an empty one is built
// from the INI), forms the workstation key, connects the main and statistics databases
// unless the main one is open, sets up the report text and the lookup engine, loads the
// settings, checks the user (with up to three tries in the connection dialog), writes
// one access row and closes the banner. It returns only with a usable session; otherwise
// it tells the operator why and ends the program (TerminarPrograma). `cadenaConexion`,
// when given, is a full connection text to use and may be filled by the Oracle rule;
// `opciones` goes to the component's Conectar.
void IniciarAplicacion(bool permitirIni = false, const QString &cadenaParametros = {},
    QString *cadenaConexion = nullptr, long opciones = 3);

// Opens the statistics database on the main server and sets gTimeOut from its setting
// "TimeOut" (90 seconds when missing, 0 or not a number; such a value is written back
// as "0"). Never reports a failure: without the database gTimeOut stays 90.
void ConectarBaseSecundaria();

// --- Helpers ---

// True when the path names a file that can be opened for reading; a folder, a missing
// file and an empty path give false.
bool ExisteArchivo(const QString &ruta);
