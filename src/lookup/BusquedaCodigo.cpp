/*
 * Lets the operator search a table by code or description and pick a row. Typing in the filter
 * sets Buscar and runs Busqueda, which asks ColumnasDe for the table's columns, builds the query
 * and fills the list. Enter or a double click goes to Elegir, which stores the code and emits
 * CodigoElegido. Tabla has to be set before a search, or the list stays empty.
 */
#include "BusquedaCodigo.h"

#include "DefineConsulta.h"
#include "Lib_ClsCons3.h"
#include "MascaraConsulta.h"
#include "PatronLike.h"
#include "Recordset.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Upper limit of rows for one search, placed in the query's TOP clause so that the server stops
// there.
constexpr int FilasMaximas = 100;

} // namespace

BusquedaCodigo::BusquedaCodigo(QWidget *padre)
    : QFrame(padre)
{
    setObjectName(QStringLiteral("BusquedaCodigo"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto *capas = new QVBoxLayout(this);
    capas->setContentsMargins(1, 1, 1, 1);
    capas->setSpacing(1);
    filtro_ = new QLineEdit(this);
    filtro_->setObjectName(QStringLiteral("Filtro"));
    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("Lista"));
    lista_->setRootIsDecorated(false);
    lista_->setColumnCount(2);
    lista_->setHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->header()->setStretchLastSection(true);
    capas->addWidget(filtro_);
    capas->addWidget(lista_);
    // Giving focus to the box puts the cursor in the filter, so the operator can type at once.
    setFocusProxy(filtro_);
    // Both children are watched because either can hold the focus when Enter, Escape or an arrow
    // is pressed.
    filtro_->installEventFilter(this);
    lista_->installEventFilter(this);
    // textEdited fires for the operator's typing but not for setText, so Busqueda can write the
    // filter without starting itself again.
    connect(filtro_, &QLineEdit::textEdited, this, [this](const QString &texto) {
        EjecutarProtegido(
            [&] {
                Buscar = texto;
                Busqueda();
            },
            QStringLiteral("BusquedaCodigo"));
    });
    connect(lista_, &QTreeWidget::itemDoubleClicked, this,
        [this] { EjecutarProtegido([this] { Elegir(); }, QStringLiteral("BusquedaCodigo")); });
    hide();
}

bool BusquedaCodigo::ColumnasDe(const QString &tabla, Columnas &columnas) const
{
    QString nombre = tabla.trimmed();
    // A "FIS_" tag names the table after it, as the placing routine hands it over.
    if (nombre.contains(QLatin1String("FIS_"), Qt::CaseInsensitive))
        nombre = nombre.mid(4).trimmed();
    if (nombre.isEmpty())
        return false;
    // The query definition has priority over the rules by name. If looking it up throws, the table
    // counts as not searchable and the rules by name are not tried.
    try {
        const auto mascara = MascaraConsulta::Buscar(gConsultas().gRutaMascaraConsultas, nombre);
        if (mascara) {
            QStringList campos
                = mascara->Campos.trimmed().split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (QString &c : campos)
                c = c.trimmed();
            campos.removeAll(QString());
            // Both a description and a code are needed, so a definition with fewer than two named
            // columns is refused rather than completed from the rules by name.
            if (campos.size() < 2)
                return false;
            // The definition has the description first and the code second, the reverse of the
            // order in Columnas. "NOMBRE|CODIGO" therefore gives CODIGO as the code.
            columnas
                = {mascara->TablaLimpia(), campos.at(1), campos.at(0), mascara->FiltroLimpio()};
            return true;
        }
    } catch (...) {
        return false;
    }
    // The rules may replace the table name, so they work on a copy and the result is what goes
    // into the query: TA_COMPROBANTES is searched as VT_TA_Cpte.
    QString t = nombre, descripciones, campo, extra;
    if (!DefinicionPorNombre(t, descripciones, campo, extra))
        return false;
    // The list shows a single description column, so only the first name is kept: "APELLIDO,
    // NOMBRES" gives APELLIDO.
    const QString descripcion = descripciones.section(QLatin1Char(','), 0, 0).trimmed();
    if (campo.trimmed().isEmpty() || descripcion.isEmpty())
        return false;
    columnas = {t, campo, descripcion, QString()};
    return true;
}

bool BusquedaCodigo::BusquedaDisponible(const QString &tabla) const
{
    Columnas columnas;
    return ColumnasDe(tabla, columnas);
}

void BusquedaCodigo::Busqueda()
{
    // The earlier pick and the earlier rows are dropped before the columns are looked up, so a
    // table that cannot be searched leaves no stale answer behind.
    codigoAnt_ = Buscar;
    codigoSeleccionado_.clear();
    // Setting the text moves the cursor to the end, which would disturb typing in the middle of
    // the filter; the comparison avoids it when the text is already there.
    if (filtro_->text() != Buscar)
        filtro_->setText(Buscar);
    lista_->clear();
    Columnas c;
    if (!ColumnasDe(Tabla, c))
        return;
    const QString texto = Buscar.trimmed();
    QStringList condiciones;
    // The parentheses keep the OR together when the definition's filter is joined with AND;
    // without them a row matching on one side could escape the filter. An empty text adds no
    // condition, and the search then lists the first rows by code.
    if (!texto.isEmpty())
        condiciones << QLatin1Char('(') + c.codigo + QStringLiteral(" LIKE ")
                + PatronLike::Literal({}, texto, QStringLiteral("%")) + QStringLiteral(" OR ")
                + c.descripcion + QStringLiteral(" LIKE ")
                + PatronLike::Literal(QStringLiteral("%"), texto, QStringLiteral("%"))
                + QLatin1Char(')');
    if (!c.filtro.isEmpty())
        condiciones << QLatin1Char('(') + c.filtro + QLatin1Char(')');
    // The nolock hint reads without waiting for other users' locks, so rows not yet committed may
    // be listed.
    const QString sql = QStringLiteral("SELECT TOP %1 ").arg(FilasMaximas) + c.codigo
        + QStringLiteral(", ") + c.descripcion + QStringLiteral(" FROM ") + c.tabla
        + QStringLiteral(" with(nolock) ")
        + (condiciones.isEmpty()
                ? QString()
                : QStringLiteral(" WHERE ") + condiciones.join(QStringLiteral(" AND ")))
        + QStringLiteral(" ORDER BY ") + c.codigo;
    try {
        Recordset rs;
        Sesion::Actual().gBD().AbrirRecordset(sql, rs);
        for (; !rs.Eof(); rs.MoveNext()) {
            auto *fila = new QTreeWidgetItem(lista_);
            fila->setText(0, clsUtilidades::ValorCampo(rs.Fields(0).Value()).toString().trimmed());
            fila->setText(1, clsUtilidades::ValorCampo(rs.Fields(1).Value()).toString().trimmed());
        }
    } catch (...) {
        // A table that cannot be read lists nothing.
    }
    // With the first row current, Enter in the filter picks it without going to the list.
    if (lista_->topLevelItemCount() > 0)
        lista_->setCurrentItem(lista_->topLevelItem(0));
}

void BusquedaCodigo::Elegir()
{
    QTreeWidgetItem *fila = lista_->currentItem();
    if (!fila)
        return;
    // The code is stored before the signal goes out, so a connected slot can already read it
    // through CodigoSeleccionado.
    codigoSeleccionado_ = fila->text(0);
    emit CodigoElegido();
}

bool BusquedaCodigo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QFrame::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    bool consumida = false;
    EjecutarProtegido(
        [&] {
            switch (tecla->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                Elegir();
                consumida = true;
                break;
            case Qt::Key_Escape:
                hide();
                consumida = true;
                break;
            case Qt::Key_Down:
            case Qt::Key_Up:
                // An arrow in the filter moves the focus to the list and is sent on to it, so the
                // first press already moves the row. The event passes through this filter again
                // with the list as its object, is not consumed there and reaches the tree.
                if (objeto == filtro_) {
                    lista_->setFocus();
                    QCoreApplication::sendEvent(lista_, evento);
                    consumida = true;
                }
                break;
            default:
                break;
            }
        },
        QStringLiteral("BusquedaCodigo"));
    return consumida || QFrame::eventFilter(objeto, evento);
}

void BusquedaCodigo::Move(double izquierda, double arriba)
{
    move(UnidadesVB::Pixeles(izquierda), UnidadesVB::Pixeles(arriba));
}

double BusquedaCodigo::Left() const
{
    return UnidadesVB::Twips(x());
}

double BusquedaCodigo::Top() const
{
    return UnidadesVB::Twips(y());
}

double BusquedaCodigo::Width() const
{
    return UnidadesVB::Twips(width());
}

double BusquedaCodigo::Height() const
{
    return UnidadesVB::Twips(height());
}

void BusquedaCodigo::SetWidth(double twips)
{
    // A widget is resized in pixels as a whole, so the other dimension is passed back unchanged;
    // SetHeight does the same.
    resize(UnidadesVB::Pixeles(twips), height());
}

void BusquedaCodigo::SetHeight(double twips)
{
    resize(width(), UnidadesVB::Pixeles(twips));
}
