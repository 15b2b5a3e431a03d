#pragma once

#include <QTableWidget>

// A flex grid as the program's code reads it: row 0 is the heading row and the data rows
// count from 1, column 0 is the fixed row-number column; widths in twips. Row is where a
// selection starts and RowSel where it ends.
class FlexGrilla : public QTableWidget
{
    Q_OBJECT

public:
    explicit FlexGrilla(QWidget *padre = nullptr);

    // The heading row included.
    int Rows() const { return rowCount() + 1; }
    int Cols() const { return columnCount(); }
    QString TextMatrix(int fila, int columna) const;
    void SetTextMatrix(int fila, int columna, const QString &texto);
    // 0 when no data row is current.
    int Row() const;
    void SetRow(int fila);
    int RowSel() const;
    // Selects the rows from Row to `fila`.
    void SetRowSel(int fila);
    int Col() const { return currentColumn() < 0 ? 0 : currentColumn(); }
    void SetCol(int columna);
    int ColWidth(int columna) const;
    void SetColWidth(int columna, int twips);
    // The first column whose trimmed heading equals the title (letter case ignored); the
    // column count when none does.
    int IndiceColumna(const QString &titulo) const;

private:
    int ancla_ = -1;
};
