#pragma once

#include <QString>
#include <vector>

// An item grid of a voucher-entry screen as the totals engine sees it: text cells by row
// and column, row 0 the header, item rows 1 to Filas() - 1, and a current row. The screens
// hand their grids to the engine through this interface; the engine never owns them.
class RejillaTexto
{
public:
    virtual ~RejillaTexto() = default;

    virtual int Filas() const = 0;
    virtual int Columnas() const = 0;
    // The row the screen is on (the price operations read and write its cells).
    virtual int FilaActual() const = 0;
    // A cell outside the grid raises ErrorVB 9.
    virtual QString Texto(int fila, int columna) const = 0;
    virtual void FijarTexto(int fila, int columna, const QString &texto) = 0;
};

// A grid held in memory: for the engine's callers that have no window, and for tests.
class RejillaMemoria : public RejillaTexto
{
public:
    RejillaMemoria(int filas, int columnas);

    int Filas() const override { return static_cast<int>(celdas_.size()); }
    int Columnas() const override { return columnas_; }
    int FilaActual() const override { return filaActual_; }
    void FijarFilaActual(int fila) { filaActual_ = fila; }
    QString Texto(int fila, int columna) const override;
    void FijarTexto(int fila, int columna, const QString &texto) override;

private:
    void Validar(int fila, int columna) const;

    int columnas_;
    int filaActual_ = 1;
    std::vector<std::vector<QString>> celdas_;
};
