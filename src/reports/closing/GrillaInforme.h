#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// One cell of the route closing report as the grid shows it.
struct CeldaInforme
{
    QString texto;
    QColor fondo; // not valid: the grid's default background
    bool negrita = false;
    int puntos = 0; // 0: the grid's default font size
    bool derecha = false; // right and top; else left and top
    bool estilada = false; // a row style set its black text
};

// The report's flex grid apart from any window: rows of two or three cells, a style per
// cell, and the "next row" the report writes into (always the last one while the
// sections up to the difference are written).
class GrillaInforme
{
public:
    enum class Estilo { Encabezado, Detalle, Total, AlertaTotal };

    static const QColor Verde;
    static const QColor Rojo;
    static const QColor Cian;
    static const QColor Blanco;

    explicit GrillaInforme(int columnas = 2);

    // Empties the grid: one row of `columnas` cells.
    void Vaciar(int columnas);
    int Filas() const { return static_cast<int>(filas_.size()); }
    int Columnas() const { return columnas_; }
    // The last row, where the next row is written.
    int Siguiente() const { return Filas() - 1; }
    // Opens one more row at the end.
    void AgregarFila();

    // The style on the cells of columns 0 and 1 of the row (column 2 is never styled).
    void FijarEstilo(int fila, Estilo estilo);
    void FijarEstilo(Estilo estilo) { FijarEstilo(Siguiente(), estilo); }

    void FijarTexto(int fila, int columna, const QString &texto);
    void AlinearDerecha(int fila, int columna);
    void FijarFondo(int fila, int columna, const QColor &color);

    const CeldaInforme &Celda(int fila, int columna) const;
    QString Texto(int fila, int columna) const { return Celda(fila, columna).texto; }
    // Every row's cell texts, for a reader or a test.
    QList<QStringList> Textos() const;

private:
    CeldaInforme &CeldaEditable(int fila, int columna);

    int columnas_ = 2;
    std::vector<std::vector<CeldaInforme>> filas_;
};
