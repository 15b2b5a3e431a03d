#pragma once

#include <QString>

// Copies the settings the program reads often, and the user's business unit, into the
// session values, once per session start. `carpetaPrograma` is the program folder.
// Every step runs even when an earlier one failed; a value whose conversion fails keeps
// its previous value.
void CargarConfiguracion(const QString &carpetaPrograma);
