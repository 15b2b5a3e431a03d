#pragma once

#include <QString>

class QWidget;

// The system component: machine and user names, the temporary folder and opening a
// file or address with its associated program; the form appearance.
class clsSistema
{
public:
    static QString NombreEquipo();
    static QString NombreUsuario();
    // With a trailing separator, as callers append file names to it.
    static QString CarpetaTemporal();
    // Opens a file or an address with its associated program; false when it could not.
    static bool Ejecutar(const QString &archivoODireccion);
    // The system's form appearance: the es-AR locale for the form's numbers and dates, and
    // the program's icon where the form has none.
    static void AplicarEstilo(QWidget *formulario);
};
