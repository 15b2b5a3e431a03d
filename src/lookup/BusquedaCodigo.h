#pragma once

#include <QFrame>
#include <QString>

class QLineEdit;
class QTreeWidget;

// The code-search box: a small pop-up placed over an entry box that lists the rows of a
// table whose code begins with, or whose description contains, the text typed, and tells
// its form when the operator picks one (Enter or a double click). The table's code and
// description columns come from its query definition (the first column is the description,
// the second the code) or, for tables without one, from the lookup definitions by name.
// Positions and sizes are in twips, as the placing routine computes them.
class BusquedaCodigo : public QFrame
{
    Q_OBJECT

public:
    explicit BusquedaCodigo(QWidget *padre = nullptr);

    // True when the box can search the table ("FIS_" + a table counts as that table).
    bool BusquedaDisponible(const QString &tabla) const;

    // The table searched (set by the placing routine only while it is empty), the text to
    // search for, and what the screen hands over: its connection text (the box searches
    // through the session's main connection and keeps it for nothing else) and the entry
    // box's text.
    QString Tabla;
    QString Buscar;
    QString Conexion;
    QString Texto;

    // Runs the search for Buscar.
    void Busqueda();
    // The text the last search started from: written back into the entry box, it leaves
    // what the operator typed.
    QString CodigoAnt() const { return codigoAnt_; }
    // The code of the row the operator picked.
    QString CodigoSeleccionado() const { return codigoSeleccionado_; }

    void Move(double izquierda, double arriba);
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetWidth(double twips);
    void SetHeight(double twips);

    // The rows listed: code and description.
    QTreeWidget *Lista() const { return lista_; }
    QLineEdit *Filtro() const { return filtro_; }

signals:
    void CodigoElegido();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Columnas
    {
        QString tabla;
        QString codigo;
        QString descripcion;
        QString filtro;
    };
    bool ColumnasDe(const QString &tabla, Columnas &columnas) const;
    void Elegir();

    QLineEdit *filtro_ = nullptr;
    QTreeWidget *lista_ = nullptr;
    QString codigoAnt_;
    QString codigoSeleccionado_;
};
