#pragma once

#include <QString>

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
