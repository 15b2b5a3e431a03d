#pragma once

#include <QString>

// The pictures of the system in an images folder and their thumbnails in the size folders
// "thumbs0" to "thumbs5" below it (BMP, 24 bits, smooth scaling of the whole picture).

// The absolute form of an image path or folder: "" for 2 characters or less; a path starting
// with "/", "\\" or with a drive ("X:") is absolute; with a "." after its first character it is
// a file (returned as it is, or after the program folder), else a folder (ending with "/").
QString RutaCompletaImagen(const QString &ruta);

// A file-safe name: ".jpeg" dropped; ".bmp", ".jpg", ".png", "jpeg", ".gif" kept; every other
// "." becomes "_".
QString NombreThumbnail(const QString &nombre);

// The fitted size in a box, never enlarged (single precision, the overflowing side first).
void AjustarMedidas(
    float ancho, float alto, float anchoCaja, float altoCaja, float &nuevoAncho, float &nuevoAlto);

// Deletes the stored picture of the name (every known extension) and its five standard
// thumbnails.
void RutaThumbnail(const QString &carpeta, const QString &nombre, int indice);

// Copies the picture into the images folder (as <name>[_<index>].<ext>, "jpg" with
// `comoJpg`) and writes its thumbnails in thumbs0..thumbs4 (20x24, 60x80, 100x120, 200x240,
// 300x360). The folder comes back ending with "/", the stored path in `guardada`. False, with
// the message shown, when the copy fails; false as well when a thumbnail cannot be made.
// Thumbnails of different indexes never share a file.
bool GeneraThumbs(QString &carpeta, const QString &origen, const QString &nombre, int indice,
    QString &guardada, bool comoJpg = false);

// The same for one thumbnail of the given box in "thumbs5"; the folder is relative to the
// program folder.
bool GeneraThumbMedida(const QString &carpeta, const QString &origen, const QString &nombre,
    int indice, QString &guardada, int anchoCaja, int altoCaja);
