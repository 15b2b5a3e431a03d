#pragma once

class QWidget;

// Gives a form the program icon ("dalvect.ico" in the program folder, else the
// application's icon) and, unless the form is the main MDI window (class or object name
// FRMMDI), the workstation's toolbar style (FlatToolbars) on its tool bars named Vantrel1,
// TBarRep1 and Util0011; then lets the event loop run once. Every step ignores its own
// failure.
void FormatearFormulario(QWidget *formulario);
