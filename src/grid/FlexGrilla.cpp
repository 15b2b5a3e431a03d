/*
 * Gives a QTableWidget the row numbering of a grid whose row 0 is the header, so data row 1 is
 * widget row 0. Row() reports the anchor of the selection and RowSel() its moving end, which is
 * the current row. Both return 0 when there is no row.
 */
#include "FlexGrilla.h"

#include "UnidadesVB.h"

#include <QGuiApplication>
#include <QHeaderView>

FlexGrilla::FlexGrilla(QWidget *padre)
    : QTableWidget(padre)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // The anchor follows the current row unless Shift is held, which extends a selection from
    // where it began.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) {
        if (!(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) || ancla_ < 0)
            ancla_ = fila;
    });
}

QString FlexGrilla::TextMatrix(int fila, int columna) const
{
    if (fila == 0) {
        const QTableWidgetItem *h = horizontalHeaderItem(columna);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem *i = item(fila - 1, columna);
    return i ? i->text() : QString();
}

void FlexGrilla::SetTextMatrix(int fila, int columna, const QString &texto)
{
    if (fila == 0) {
        setHorizontalHeaderItem(columna, new QTableWidgetItem(texto));
        return;
    }
    if (QTableWidgetItem *i = item(fila - 1, columna))
        i->setText(texto);
    else
        setItem(fila - 1, columna, new QTableWidgetItem(texto));
}

int FlexGrilla::Row() const
{
    // Removing rows can leave the anchor past the end; the current row then takes its place.
    const int fila = ancla_ >= 0 && ancla_ < rowCount() ? ancla_ : currentRow();
    return fila < 0 ? 0 : fila + 1;
}

void FlexGrilla::SetRow(int fila)
{
    if (fila < 1 || fila > rowCount())
        return;
    setCurrentCell(fila - 1, Col());
    // Set explicitly because the signal handler leaves the anchor alone while Shift is down.
    ancla_ = fila - 1;
}

int FlexGrilla::RowSel() const
{
    const int fila = currentRow();
    return fila < 0 ? 0 : fila + 1;
}

void FlexGrilla::SetRowSel(int fila)
{
    if (fila < 1 || fila > rowCount())
        return;
    // Saved first, since changing the current cell below can move the anchor. With the anchor on
    // grid row 3, SetRowSel(6) selects rows 3 to 6, and Row() remains 3.
    const int desde = ancla_ < 0 ? fila - 1 : ancla_;
    clearSelection();
    setCurrentCell(fila - 1, Col(), QItemSelectionModel::NoUpdate);
    setRangeSelected(QTableWidgetSelectionRange(std::min(desde, fila - 1), 0,
                         std::max(desde, fila - 1), columnCount() - 1),
        true);
    ancla_ = desde;
}

void FlexGrilla::SetCol(int columna)
{
    if (columna >= 0 && columna < columnCount())
        setCurrentCell(std::max(currentRow(), 0), columna);
}

int FlexGrilla::ColWidth(int columna) const
{
    return static_cast<int>(UnidadesVB::Twips(isColumnHidden(columna) ? 0 : columnWidth(columna)));
}

void FlexGrilla::SetColWidth(int columna, int twips)
{
    setColumnWidth(columna, UnidadesVB::Pixeles(twips));
}

int FlexGrilla::IndiceColumna(const QString &titulo) const
{
    for (int c = 0; c < columnCount(); ++c)
        if (TextMatrix(0, c).trimmed().compare(titulo.trimmed(), Qt::CaseInsensitive) == 0)
            return c;
    // Not found gives one past the last column, so callers must compare with columnCount().
    return columnCount();
}
