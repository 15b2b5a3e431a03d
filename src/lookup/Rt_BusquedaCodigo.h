#pragma once

#include <QString>

class BusquedaCodigo;
class QLineEdit;

// Opens the code-search box over an entry box while the operator types into it: on the
// release of a blank, Backspace, Delete, a digit, a letter or a keypad or function key
// (Windows codes 8, 32, 46, 48-57, 65-90, 96-122), when the box's Tag names a table the
// control can search and the control is not open yet, the control is placed over the box
// ("0": by the box's position within the form, "1": within its own container, other: at
// the origin), sized, given the table and the box's text, and started; the box's text is
// then what the control's search started from. The box's Tag (its "Tag" property) is left
// as it was found.
void MostrarBusquedaCodigo(
    BusquedaCodigo &ControlBusqueda, QLineEdit &CajaTexto, int CodigoTecla, const QString &Modo);
