/*
 * Keeps a tree widget, used as a flat list, in step with two indexes of its own: the column keys
 * by position and the rows by key. Access by column key turns the key into a position and then
 * goes through the subitem methods. Changes made here run with the list's signals blocked, and
 * each row with a box stores the check state last known, so that AlCambiar can tell the operator's
 * click from other changes. SetCasillas has to come before the rows are added, since AgregarFila
 * gives a row its box.
 */
#include "ListaVista.h"

#include "ErrorVB.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>

namespace {
constexpr int RolClave = Qt::UserRole;
constexpr int RolMarca = Qt::UserRole + 1; // the check state the list last knew

} // namespace

ListaVista::ListaVista(QWidget *padre)
    : QTreeWidget(padre)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(true);
    header()->setSectionsClickable(true);
    // A new QTreeWidget starts with one column; with none, the first AgregarColumna gets position
    // 0.
    setColumnCount(0);
    // Opaque scroll bars: a bar's repaint stays in the bar instead of repainting the list's
    // frame and every container of the window behind it.
    for (QScrollBar *barra : {horizontalScrollBar(), verticalScrollBar()}) {
        barra->setAutoFillBackground(true);
        // The bar may sit in a container of its own, which has to be opaque as well; the list
        // itself is left as it is.
        if (QWidget *caja = barra->parentWidget(); caja && caja != this)
            caja->setAutoFillBackground(true);
    }
    connect(this, &QTreeWidget::itemChanged, this, &ListaVista::AlCambiar);
}

void ListaVista::LimpiarColumnas()
{
    clavesColumnas_.clear();
    setColumnCount(0);
    setHeaderLabels({});
}

// A key's index in clavesColumnas_ is its column's logical position, so dragging a header section
// does not break the match. The column count must grow before the title and width are set.
void ListaVista::AgregarColumna(const QString &clave, const QString &titulo, int ancho)
{
    clavesColumnas_.append(clave);
    const int posicion = clavesColumnas_.size() - 1;
    setColumnCount(clavesColumnas_.size());
    headerItem()->setText(posicion, titulo);
    setColumnWidth(posicion, ancho);
}

int ListaVista::AnchoX(int caracteres) const
{
    return QFontMetrics(font()).horizontalAdvance(QString(caracteres, QLatin1Char('X')));
}

// With repeated keys the first column wins. The -1 for an unknown key makes Celda return an empty
// text and SetCelda do nothing.
int ListaVista::IndiceColumna(const QString &clave) const
{
    for (int i = 0; i < clavesColumnas_.size(); ++i)
        if (clavesColumnas_.at(i).compare(clave, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString ListaVista::ClaveColumna(int posicion) const
{
    return clavesColumnas_.value(posicion);
}

QString ListaVista::TituloColumna(int posicion) const
{
    return posicion >= 0 && posicion < columnCount() ? headerItem()->text(posicion) : QString();
}

// Unlike column keys, row keys are compared with regard to case: "a1" and "A1" are two rows. The
// row goes at the end even when a sort was chosen, until AplicarOrden runs.
QTreeWidgetItem *ListaVista::AgregarFila(const QString &clave, const QString &texto)
{
    if (porClave_.contains(clave))
        throw ErrorVB(ErrorVB::ClaveNoUnica, QStringLiteral("La clave no es única en la colección"),
            objectName());
    auto *fila = new QTreeWidgetItem;
    fila->setText(0, texto);
    fila->setData(0, RolClave, clave);
    if (casillas_) {
        fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
        fila->setCheckState(0, Qt::Unchecked);
        fila->setData(0, RolMarca, false);
    }
    {
        const QSignalBlocker bloqueo(this);
        addTopLevelItem(fila);
    }
    porClave_.insert(clave, fila);
    return fila;
}

QString ListaVista::Clave(const QTreeWidgetItem *fila)
{
    return fila ? fila->data(0, RolClave).toString() : QString();
}

void ListaVista::LimpiarFilas()
{
    const QSignalBlocker bloqueo(this);
    // clear() deletes the items, so the pointers to them are dropped first.
    porClave_.clear();
    clear();
}

QString ListaVista::SubItem(const QTreeWidgetItem *fila, int posicion)
{
    return fila && posicion >= 0 ? fila->text(posicion) : QString();
}

void ListaVista::SetSubItem(QTreeWidgetItem *fila, int posicion, const QString &texto)
{
    if (!fila || posicion < 0)
        return;
    const QSignalBlocker bloqueo(this);
    fila->setText(posicion, texto);
}

QString ListaVista::Celda(const QTreeWidgetItem *fila, const QString &claveColumna) const
{
    return SubItem(fila, IndiceColumna(claveColumna));
}

void ListaVista::SetCelda(QTreeWidgetItem *fila, const QString &claveColumna, const QString &texto)
{
    SetSubItem(fila, IndiceColumna(claveColumna), texto);
}

bool ListaVista::Marcada(const QTreeWidgetItem *fila)
{
    return fila && fila->checkState(0) == Qt::Checked;
}

void ListaVista::SetMarcada(QTreeWidgetItem *fila, bool marcada)
{
    if (!fila || !casillas_)
        return;
    const QSignalBlocker bloqueo(this);
    fila->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
    // The stored state must follow the box; otherwise the next change of the row's text would look
    // like a click and raise ItemCheck.
    fila->setData(0, RolMarca, marcada);
    // The view repaints the box: the model's signals were blocked.
    viewport()->update();
}

// The order flips whichever column is chosen. It starts ascending, so the first call sorts
// descending, and a second call sorts ascending even on another column.
void ListaVista::OrdenarPorColumna(int posicion)
{
    if (posicion < 0 || posicion >= columnCount())
        return;
    columnaOrden_ = posicion;
    orden_ = orden_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    ordenActivo_ = true;
    AplicarOrden();
}

void ListaVista::AplicarOrden()
{
    // The columns may have been cleared or reduced since the sort was chosen.
    if (!ordenActivo_ || columnaOrden_ >= columnCount())
        return;
    const QSignalBlocker bloqueo(this);
    sortItems(columnaOrden_, orden_);
    header()->setSortIndicatorShown(true);
    header()->setSortIndicator(columnaOrden_, orden_);
}

// itemChanged arrives for a change of any item data, so the box is compared with the stored state.
// A tick on a new row finds true against false, stores true and raises ItemCheck.
void ListaVista::AlCambiar(QTreeWidgetItem *fila, int columna)
{
    if (!casillas_ || columna != 0 || !fila)
        return;
    const bool ahora = fila->checkState(0) == Qt::Checked;
    if (ahora == fila->data(0, RolMarca).toBool())
        return; // a change of text, not of the box
    {
        // Storing the state is itself an item change. The block ends before the emit, because it
        // would silence ItemCheck too.
        const QSignalBlocker bloqueo(this);
        fila->setData(0, RolMarca, ahora);
    }
    emit ItemCheck(fila);
}
