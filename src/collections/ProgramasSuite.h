#pragma once

#include <QString>

// The suite's programs that the route-collections window starts, and the menu-task rights
// of the logged-in user.

enum class ProgramaSuite { Ventas, Cobranzas, Anulaciones, CuentaCorriente };

// The file name of the program of that role (without ".EXE"), as the suite is installed:
// "Morvelt.INI", section "Programas", keys "Ventas", "Cobranzas", "Anulaciones" and
// "CuentaCorriente"; absent or empty, the role's name ("Ventas", "Cobranzas",
// "Anulaciones", "CuentaCorriente").
QString NombrePrograma(ProgramaSuite rol);

// Whether the user may use the suite's menu entry of that title: every entry when the
// program has exactly one user; otherwise the entry's task key (TA_MENU of menu "QUORVAN")
// must be granted to the user for the program (TA_TAREAS, system "MORVELT"). An entry that
// is not there is refused. Errors go to the utility error box (routine
// "TareaMenuAutorizada"): retry the step, go on with the next, or leave refused.
bool TareaMenuAutorizada(const QString &titulo);
