#pragma once

#include <QString>

// The application user's check against TA_USUARIOS and the access row of a session.

// True when the user (looked up trimmed, among the users of this program's system codes
// "morvelt" and "QUORVAN") exists and the stored password, decoded, equals `clave`
// without regard to case. Whenever the user's row is found gUsuario becomes `usuario`
// as passed. No user passes without the password. A failing query is a run-time error
// (ErrorVB) for the caller.
bool ValidarUsuario(const QString &usuario, const QString &clave);

// Writes the Control_Acceso row of a window opened by gUsuario on this machine, with the
// menu task under which the program runs for the user. `formulario` empty names the
// program. Every step's failure is skipped; a failed INSERT is rolled back, recorded and
// shown by the script runner, and the session goes on without the row.
void RegistrarAcceso(const QString &formulario = {});
