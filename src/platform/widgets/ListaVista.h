#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

// A report-view list as the window's lists need it: columns with keys, rows with unique
// keys, subitems by position, check boxes. Column keys and row keys are kept apart from
// the texts; a row's key is also in its item data (Qt::UserRole of column 0).
//
// Check states set by code never raise ItemCheck; only the operator's change of a box
// does.
class ListaVista : public QTreeWidget
{
    Q_OBJECT

public:
    explicit ListaVista(QWidget *padre = nullptr);

    // --- Columns ---
    void LimpiarColumnas();
    // Adds a column at the end; the width in pixels.
    void AgregarColumna(const QString &clave, const QString &titulo, int ancho);
    // The width of a text of n capital letters "X" in the list's font.
    int AnchoX(int caracteres) const;
    // The subitem position (0 the row text) of the column with that key, without regard
    // to case; -1 when there is none.
    int IndiceColumna(const QString &clave) const;
    QString ClaveColumna(int posicion) const;
    QString TituloColumna(int posicion) const;
    int CantidadColumnas() const { return columnCount(); }

    // --- Rows ---
    // Adds a row at the end. A key already present raises ErrorVB 35602 ("La clave no es
    // única en la colección") and adds nothing.
    QTreeWidgetItem *AgregarFila(const QString &clave, const QString &texto);
    bool ExisteClave(const QString &clave) const { return porClave_.contains(clave); }
    QTreeWidgetItem *Fila(int indice) const { return topLevelItem(indice); }
    QTreeWidgetItem *FilaPorClave(const QString &clave) const { return porClave_.value(clave); }
    int CantidadFilas() const { return topLevelItemCount(); }
    static QString Clave(const QTreeWidgetItem *fila);
    void LimpiarFilas();

    static QString SubItem(const QTreeWidgetItem *fila, int posicion);
    void SetSubItem(QTreeWidgetItem *fila, int posicion, const QString &texto);
    // The text of the cell of the column with that key.
    QString Celda(const QTreeWidgetItem *fila, const QString &claveColumna) const;
    void SetCelda(QTreeWidgetItem *fila, const QString &claveColumna, const QString &texto);

    // --- Check boxes ---
    void SetCasillas(bool con) { casillas_ = con; }
    bool Casillas() const { return casillas_; }
    static bool Marcada(const QTreeWidgetItem *fila);
    // Sets the box without raising ItemCheck.
    void SetMarcada(QTreeWidgetItem *fila, bool marcada);

    // --- Sorting by the clicked column, one order for the whole list ---
    // Sets the sort key to the position, flips the order and sorts by the cell texts.
    void OrdenarPorColumna(int posicion);
    // Sorts again by the chosen column and order, once a column was chosen (the rows added
    // by a later load take the chosen order).
    void AplicarOrden();
    Qt::SortOrder OrdenActual() const { return orden_; }

signals:
    // The operator changed the check box of the row.
    void ItemCheck(QTreeWidgetItem *fila);

private:
    void AlCambiar(QTreeWidgetItem *fila, int columna);

    QStringList clavesColumnas_;
    QHash<QString, QTreeWidgetItem *> porClave_;
    bool casillas_ = false;
    Qt::SortOrder orden_ = Qt::AscendingOrder;
    int columnaOrden_ = 0;
    bool ordenActivo_ = false;
};
