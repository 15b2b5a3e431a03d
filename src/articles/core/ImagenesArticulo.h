#pragma once

#include <QString>
#include <optional>

// The fitted size of a picture of W x H in a box of MW x MH: never enlarged, proportions
// kept, the side that overflows reduced first (single precision, as the screen computes it).
struct TamanoEscalado
{
    float Ancho;
    float Alto;
};
TamanoEscalado CalcularEscala(float W, float H, float MW, float MH);

// A name from the service or the operator reduced to a plain file name: no folders, no
// "..", no control or reserved characters; nothing left gives "_".
QString NombreArchivoSeguro(const QString &nombre);
// The path of that safe name inside `carpeta`.
QString RutaEnCarpeta(const QString &carpeta, const QString &nombre);

// Stands in for the document-sending thumbnails until that subsystem lands: the picture is
// stored as <nombre>.jpg in the pictures folder and five bitmap thumbnails <nombre>.bmp are
// written into thumbs0 .. thumbs4, fitted into 20x24, 60x80, 100x120, 200x240 and 300x360.
// Gives the stored path, or nullopt with the reason in `error` (a file that is not a
// picture, a folder that cannot be written); each file is replaced whole or not at all.
std::optional<QString> GuardarImagenConThumbs(
    const QString &carpeta, const QString &origen, const QString &nombre, QString &error);

// Deletes the stored picture files of `nombre` (jpg, jpeg, bmp, gif, png) and its five
// thumbnails, each only when it exists.
void BorrarImagenConThumbs(const QString &carpeta, const QString &nombre);
