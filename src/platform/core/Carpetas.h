#pragma once

#include <QString>

class QFileDevice;

// The program's folders and the path helpers every subsystem uses.
class Carpetas
{
public:
    // The program folder: $COBRANZAS_HOME when set, else the user's application data
    // folder. Created on first use and filled from the installed defaults.
    static QString Programa();
    // Where the embedded databases live: the program folder's "datos".
    static QString Datos();
    // The private temporary folder of this run (mode 0700): a folder of its own inside the
    // user's, so two copies of the program never share their pages, prints or spreadsheets.
    static QString Temporal();
    // The user's private temporary folder (mode 0700) under the system temp location, which
    // holds the runs' folders and the error log they all append to.
    static QString TemporalUsuario();

    // The path of the file named `nombre` in `carpeta`, found without regard to case;
    // when none exists, the path with the name as given.
    static QString BuscarArchivo(const QString &carpeta, const QString &nombre);
    // Joins path parts with the platform separator; "\" inside a part counts as one.
    static QString Unir(const QString &a, const QString &b);

    // Makes an open file readable and writable by its owner only (mode 0600; 0700 with
    // `ejecutable`), before anything is written to it: files that hold connection data.
    static bool SoloDelDueno(QFileDevice &archivo, bool ejecutable = false);

    // A folder installed with the program: `enFuentes` beside the build in the source tree,
    // or share/CobranzasReparto[/enShare] beside an installed binary; empty when neither is.
    static QString Instalada(const QString &enFuentes, const QString &enShare);

    // The installed defaults copied into a new program folder (tests point it elsewhere).
    static void FijarCarpetaDefectos(const QString &carpeta);
};
