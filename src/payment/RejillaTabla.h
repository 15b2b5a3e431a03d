#pragma once

#include "RejillaTexto.h"

class QTableWidget;

// A QTableWidget seen as a text grid: row 0 is the header, the table's rows 0 … n-1 are
// the grid's data rows 1 … n.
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

private:
    QTableWidget &t_;
};
