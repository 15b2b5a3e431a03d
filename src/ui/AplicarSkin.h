#pragma once

#include <QString>

class QWidget;

// The window skin and the form look.
//
// The skin style is chosen per Windows user and database: "Morvelt.INI", section
// <USER>_<DATABASE>Styles, key "Styles", default 4. Each style names a Qt style sheet in the
// program folder's "Styles" folder (found without regard to case): 1 "Vista.qss",
// 2 "WinXP.Luna.qss", 3 "WinXP.Royale.qss", 4 "iTunes.qss", any other number
// "Office2007.qss". A missing sheet leaves the plain Qt style.

// The session's skin state: the style number last read.
struct EstadoSkin
{
    int gEstiloSkin = 0;
};

// The style sheet file of a style number (the path in the program folder's "Styles").
QString ArchivoEstilo(int estilo);

// Applies the user's skin to the form; every step ignores its own failure.
void AplicarSkin(QWidget *formulario);
