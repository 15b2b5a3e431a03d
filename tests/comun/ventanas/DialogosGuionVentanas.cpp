/*
 * Hands a modal dialog to the script under its object name and title.
 */
#include "DialogosGuion.h"

#include <QDialog>

int DialogosGuion::EjecutarDialogo(QDialog &dialogo)
{
    return EjecutarScriptado(dialogo.objectName(), dialogo.windowTitle(), dialogo);
}
