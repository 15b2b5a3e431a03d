/*
 * Keeps a rectangular block of strings whose size is fixed at construction; the reader and the
 * writer both run the same range check first, so a bad index raises ErrorVB before the vectors are
 * touched.
 */
#include "RejillaTexto.h"

#include "ErrorVB.h"

RejillaMemoria::RejillaMemoria(int filas, int columnas)
    : columnas_(columnas)
    , celdas_(static_cast<size_t>(filas), std::vector<QString>(static_cast<size_t>(columnas)))
{ }

void RejillaMemoria::Validar(int fila, int columna) const
{
    // Rows and columns count from 0, so Filas() itself is out of range.
    if (fila < 0 || fila >= Filas() || columna < 0 || columna >= columnas_)
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Subíndice fuera del intervalo (fila %1, columna %2)")
                .arg(fila)
                .arg(columna));
}

QString RejillaMemoria::Texto(int fila, int columna) const
{
    Validar(fila, columna);
    return celdas_[static_cast<size_t>(fila)][static_cast<size_t>(columna)];
}

void RejillaMemoria::FijarTexto(int fila, int columna, const QString &texto)
{
    Validar(fila, columna);
    celdas_[static_cast<size_t>(fila)][static_cast<size_t>(columna)] = texto;
}
