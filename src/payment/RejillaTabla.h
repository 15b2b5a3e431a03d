#pragma once

#include "RejillaTexto.h"

class QTableWidget;

// A QTableWidget seen as a text grid: row 0 is the header, the table's rows 0 … n-1 are
// the grid's data rows 1 … n. Every data row holds an item in every column.
class RejillaTabla : public RejillaTexto
{
public:
    explicit RejillaTabla(QTableWidget &tabla)
        : t_(tabla)
    { }
    int Filas() const override;
    int Columnas() const override;
    int FilaActual() const override;
    QString Texto(int fila, int columna) const override;
    void FijarTexto(int fila, int columna, const QString &texto) override;

    int ColumnaActual() const;
    // The current cell; a column below 0 keeps the current column (0 when none).
    void FijarActual(int fila, int columna = -1);
    // A blank line at the end (returned) or before grid row `fila`; a line removed.
    int AgregarFila();
    void InsertarFila(int fila);
    void QuitarFila(int fila);
    QTableWidget &Tabla() { return t_; }
    // A column whose new cells are right-aligned (amounts).
    void AlinearDerecha(int columna) { derecha_ = columna; }

private:
    QTableWidget &t_;
    int derecha_ = -1;
};
