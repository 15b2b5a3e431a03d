#pragma once

#include <QUrl>
#include <functional>

// The one seam through which the program hands a file or an address to the desktop (the
// associated program, the browser). The program opens through QDesktopServices; tests
// install a hook that records the call instead.
using AbridorEscritorio = std::function<bool(const QUrl &)>;

// Opens the address through the installed hook; false when it could not be opened.
bool AbrirEnEscritorio(const QUrl &url);

// Replaces the hook and returns the previous one; an empty function restores
// QDesktopServices.
AbridorEscritorio InstalarAbridorEscritorio(AbridorEscritorio abridor);
