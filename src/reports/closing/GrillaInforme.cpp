/*
 * Holds the report as plain rows of cells, apart from any widget. Vaciar leaves one blank row and
 * AgregarFila adds another, so a writer fills the last row and then opens the next. The setters
 * reach their cell through Celda, whose range check thus guards reads and writes alike.
 */
#include "GrillaInforme.h"

#include "ErrorVB.h"

const QColor GrillaInforme::Verde(0, 255, 0);
const QColor GrillaInforme::Rojo(255, 0, 0);
const QColor GrillaInforme::Cian(0, 255, 255);
const QColor GrillaInforme::Blanco(255, 255, 255);

GrillaInforme::GrillaInforme(int columnas)
{
    Vaciar(columnas);
}

void GrillaInforme::Vaciar(int columnas)
{
    columnas_ = columnas;
    filas_.assign(1, std::vector<CeldaInforme>(static_cast<size_t>(columnas_)));
}

void GrillaInforme::AgregarFila()
{
    filas_.emplace_back(static_cast<size_t>(columnas_));
}

// Overwrites background, alignment, weight and size but not the text, so AlinearDerecha and
// FijarFondo must come after it. A heading is green in both cells; a total is white in column 0
// and green in column 1, or red there for AlertaTotal.
void GrillaInforme::FijarEstilo(int fila, Estilo estilo)
{
    const bool encabezado = estilo == Estilo::Encabezado;
    const QColor fondo1 = encabezado || estilo == Estilo::Total ? Verde
        : estilo == Estilo::AlertaTotal                         ? Rojo
                                                                : Blanco;
    for (int c = 0; c < 2 && c < columnas_; ++c) {
        CeldaInforme &celda = CeldaEditable(fila, c);
        celda.estilada = true;
        celda.fondo = c == 0 ? (encabezado ? Verde : Blanco) : fondo1;
        celda.derecha = false;
        celda.negrita = estilo != Estilo::Detalle;
        celda.puntos = estilo == Estilo::Detalle ? 9 : 10;
    }
}

void GrillaInforme::FijarTexto(int fila, int columna, const QString &texto)
{
    CeldaEditable(fila, columna).texto = texto;
}

void GrillaInforme::AlinearDerecha(int fila, int columna)
{
    CeldaEditable(fila, columna).derecha = true;
}

void GrillaInforme::FijarFondo(int fila, int columna, const QColor &color)
{
    CeldaEditable(fila, columna).fondo = color;
}

const CeldaInforme &GrillaInforme::Celda(int fila, int columna) const
{
    if (fila < 0 || fila >= Filas() || columna < 0 || columna >= columnas_)
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Subíndice fuera del intervalo (fila %1, columna %2)")
                .arg(fila)
                .arg(columna));
    return filas_[static_cast<size_t>(fila)][static_cast<size_t>(columna)];
}

CeldaInforme &GrillaInforme::CeldaEditable(int fila, int columna)
{
    // Dropping const is allowed because this method runs on a non-const grid, whose cells are not
    // const either.
    return const_cast<CeldaInforme &>(Celda(fila, columna));
}

QList<QStringList> GrillaInforme::Textos() const
{
    QList<QStringList> textos;
    for (const auto &fila : filas_) {
        QStringList celdas;
        for (const CeldaInforme &celda : fila)
            celdas << celda.texto;
        textos << celdas;
    }
    return textos;
}
