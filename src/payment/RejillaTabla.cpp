/*
 * Translates between grid rows, where row 0 is the header, and the QTableWidget's own rows, which
 * start at 0 below it. Reads accept the header row; writes, moves of the cursor and removals start
 * at row 1. A row or column outside the bounds checked raises ErrorVB instead of reaching the
 * table. Rows added here get their items at once through Llenar.
 */
#include "RejillaTabla.h"

#include "ErrorVB.h"

#include <QTableWidget>
#include <algorithm>

namespace {

// Gives every empty cell of a table row an item, because QTableWidget inserts rows without any.
// The row is counted from 0 as the table does; items already there are left alone.
void Llenar(QTableWidget &t, int fila, int derecha)
{
    for (int c = 0; c < t.columnCount(); ++c)
        if (!t.item(fila, c)) {
            auto *item = new QTableWidgetItem;
            // The alignment belongs to the item, so a change of the right-aligned column reaches
            // only cells created later.
            if (c == derecha)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t.setItem(fila, c, item);
        }
}

} // namespace

int RejillaTabla::Filas() const
{
    // One more than the table's rows, for the header: a table of 3 rows has 4 grid rows, 0 to 3.
    return t_.rowCount() + 1;
}

int RejillaTabla::Columnas() const
{
    return t_.columnCount();
}

int RejillaTabla::FilaActual() const
{
    // Qt gives -1 when no cell is current, which becomes 0, a row that FijarActual and QuitarFila
    // refuse.
    return t_.currentRow() + 1;
}

int RejillaTabla::ColumnaActual() const
{
    return std::max(0, t_.currentColumn());
}

QString RejillaTabla::Texto(int fila, int columna) const
{
    if (fila < 0 || fila >= Filas() || columna < 0 || columna >= Columnas())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Celda %1, %2 fuera de la grilla").arg(fila).arg(columna));
    if (fila == 0) {
        // Qt returns null for a header never set; it reads as empty text.
        const auto *h = t_.horizontalHeaderItem(columna);
        return h ? h->text() : QString();
    }
    const auto *item = t_.item(fila - 1, columna);
    return item ? item->text() : QString();
}

void RejillaTabla::FijarTexto(int fila, int columna, const QString &texto)
{
    // Row 0 is refused here, unlike in Texto, so the headings cannot be changed through the grid.
    if (fila < 1 || fila >= Filas() || columna < 0 || columna >= Columnas())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Celda %1, %2 fuera de la grilla").arg(fila).arg(columna));
    auto *item = t_.item(fila - 1, columna);
    if (!item) {
        item = new QTableWidgetItem;
        t_.setItem(fila - 1, columna, item);
    }
    item->setText(texto);
}

void RejillaTabla::FijarActual(int fila, int columna)
{
    if (fila < 1 || fila >= Filas())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Fila %1 fuera de la grilla").arg(fila));
    // The row is checked but the column is not; a negative one stands for the current column.
    t_.setCurrentCell(fila - 1, columna >= 0 ? columna : ColumnaActual());
}

int RejillaTabla::AgregarFila()
{
    const int f = t_.rowCount();
    t_.insertRow(f);
    Llenar(t_, f, derecha_);
    return f + 1;
}

void RejillaTabla::InsertarFila(int fila)
{
    // An out-of-range row is clamped, not refused: with 3 data rows, grid row 2 inserts at table
    // row 1, row 9 at the end and row 0 at the top.
    const int f = std::clamp(fila - 1, 0, t_.rowCount());
    t_.insertRow(f);
    Llenar(t_, f, derecha_);
}

void RejillaTabla::QuitarFila(int fila)
{
    if (fila < 1 || fila >= Filas())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("Fila %1 fuera de la grilla").arg(fila));
    t_.removeRow(fila - 1);
}
