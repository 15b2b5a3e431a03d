#pragma once

#include <QColor>
#include <QString>

class QLabel;

// Small file and screen helpers of the general module.

// Copies the whole file; true when it was copied. The copy is written aside and takes the
// destination's place only once complete: a missing source, or any failure on the way,
// gives false and leaves the destination as it was.
bool CopiarArchivo(const QString &origen, const QString &destino);

// True when the path names a file that can be opened for reading; double quotes
// anywhere in the path are removed first. A folder, a missing or unreadable file and an
// empty path give false. Never raises.
bool ExisteArchivoSinComillas(const QString &ruta);

// The decimal separator of the regional settings: "," or ".".
QString SeparadorDecimal();

// Draws a percentage bar on the picture box: the caption, a blank and the percentage
// with "%" centred, then a bar of the given colour from the left edge to the
// percentage of the width that inverts what lies under it.
void DibujaProgreso(QLabel &cuadro, double porcentaje, const QColor &color, const QString &titulo);
// The text DibujaProgreso prints: "Copiando 45%"; a zero percentage prints no digits.
QString TextoProgreso(double porcentaje, const QString &titulo);

// Opens a document or an address with the program associated with it. The text goes to
// the system as one argument, so a path with blanks needs no quotes (quotes around it
// are removed). There is no window state to choose on this platform: the show flag is
// accepted and has no effect. False when nothing could be started.
bool AbrirArchivoAsociado(const QString &archivo, bool mostrar = false);
