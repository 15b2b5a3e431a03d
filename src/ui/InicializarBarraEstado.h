#pragma once

#include <QString>

class BarraEstado;

// Fills a window's status bar with the session's facts: the message in "MENSAJE"; on the
// first call for the bar (its "SERVER" panel still empty) also the panel widths, the
// server, user, database, cash-register and version panels, creating the session's cash
// register row when it is missing. Every step ignores its own failure.
void InicializarBarraEstado(BarraEstado &barra, const QString &mensaje);
