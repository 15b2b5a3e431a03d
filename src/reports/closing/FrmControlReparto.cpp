/*
 * Shows the route closing report in a modeless dialog, exports it and opens vouchers from it.
 * MostrarControlReparto finds or creates the single window, sets the trip members and starts the
 * summary pass for a new one; "Ver detallado" runs the detailed pass. A pass empties the grid, has
 * InformeCierreReparto build rows and totals, and keeps both in informe_ and totales_ before
 * Mostrar paints them. Double clicks and customer lookups read informe_ by grid row, so the two
 * must stay in step.
 */
#include "FrmControlReparto.h"

#include "ClaveComprobante.h"
#include "ErrorVB.h"
#include "ManejoErrores.h"
#include "ModExportarExcel.h"
#include "PantallasSuite.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "UnidadesVB.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The one report window of the run.
struct EstadoControlReparto
{
    // Turns null by itself when the closed window is deleted, so the next command builds a new one
    // instead of using a dead pointer.
    QPointer<FrmControlReparto> ventana;
};

void PintarCelda(QTableWidgetItem *item, const CeldaInforme &celda, const QFont &base)
{
    if (celda.fondo.isValid())
        item->setBackground(celda.fondo);
    // Styled rows have fixed light or bright backgrounds, so their text is pinned to black and
    // stays readable under a dark palette.
    if (celda.estilada)
        item->setForeground(Qt::black);
    QFont letra = base;
    letra.setBold(celda.negrita);
    if (celda.puntos > 0)
        letra.setPointSize(celda.puntos);
    item->setFont(letra);
    item->setTextAlignment((celda.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
}

} // namespace

FrmControlReparto::FrmControlReparto(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(u"FrmControlReparto"_s);
    setWindowTitle(u"Informe Cierre de Reparto"_s);
    setModal(false);
    // Deleting on close is what empties EstadoControlReparto::ventana; without it the next command
    // would find the hidden window and show its old report again.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(UnidadesVB::Pixeles(11265), UnidadesVB::Pixeles(9075));
    QFont letra(u"MS Sans Serif"_s);
    letra.setPointSizeF(8.25);
    Grid = new QTableWidget(this);
    Grid->setObjectName(u"Grid"_s);
    Grid->setFont(letra);
    Grid->horizontalHeader()->hide();
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    CmdDetallado = new QPushButton(u"Ver detallado"_s, this);
    CmdDetallado->setObjectName(u"CmdDetallado"_s);
    CmdDetallado->setDefault(true);
    CmdAceptar = new QPushButton(u"Aceptar"_s, this);
    CmdAceptar->setObjectName(u"CmdAceptar"_s);
    // In a QDialog a focused auto-default button takes over Enter; with this off here and on
    // CmdExcel, Enter stays with "Ver detallado".
    CmdAceptar->setAutoDefault(false);
    CmdExcel = new QPushButton(u"Exportar a Excel"_s, this);
    CmdExcel->setObjectName(u"CmdExcel"_s);
    CmdExcel->setAutoDefault(false);
    for (QPushButton *b : {CmdDetallado, CmdAceptar})
        b->setMinimumSize(UnidadesVB::Pixeles(1575), UnidadesVB::Pixeles(495));
    CmdExcel->setMinimumSize(UnidadesVB::Pixeles(2415), UnidadesVB::Pixeles(495));
    auto *botones = new QHBoxLayout;
    botones->addSpacing(UnidadesVB::Pixeles(2205));
    botones->addWidget(CmdDetallado);
    botones->addWidget(CmdAceptar);
    botones->addWidget(CmdExcel);
    botones->addStretch();
    auto *disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, UnidadesVB::Pixeles(150));
    disposicion->addWidget(Grid, 1);
    disposicion->addLayout(botones);

    connect(CmdDetallado, &QPushButton::clicked, this,
        [this] { EjecutarEvento(u"CmdDetallado_Click"_s, [this] { CmdDetallado_Click(); }); });
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdExcel, &QPushButton::clicked, this,
        [this] { EjecutarEvento(u"CmdExcel_Click"_s, [this] { CmdExcel_Click(); }); });
    // The column is dropped: a double click anywhere in a row refers to the key text in its column
    // 0.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) {
        EjecutarEvento(u"Grid_DblClick"_s, [this, fila] { Grid_DblClick(fila); });
    });
}

// Pixels for that many X characters plus a margin of 8, measured in the grid's font, which must be
// set before.
int FrmControlReparto::AnchoX(int caracteres) const
{
    return Grid->fontMetrics().horizontalAdvance(QString(caracteres, u'X')) + 8;
}

// Takes the layout from detallado_, so the flag must be set before the call. Rows and totals are
// emptied together, so a pass that fails afterwards leaves no old figures.
void FrmControlReparto::Encolumnar()
{
    informe_.Vaciar(detallado_ ? 3 : 2);
    totales_ = {};
    Mostrar();
}

void FrmControlReparto::Form_Load()
{
    detallado_ = false;
    Encolumnar();
    EjecutarEvento(u"Form_Load"_s, [this] { CargarTotalReparto(false); });
}

bool FrmControlReparto::PrincipalMuestraElViaje() const
{
    const std::optional<QString> cargada = LeerGuiaCargada(parentWidget());
    // Without a list there is nothing to contradict the report. An empty guide is not the same as
    // no list: it is compared like any other and leads to the notice. Case and outer spaces do not
    // count, so " a12 " matches "A12".
    if (!cargada || cargada->trimmed().compare(NroReparto.trimmed(), Qt::CaseInsensitive) == 0)
        return true;
    // F4 in the collections window hands the report the guide its list was loaded for: the
    // road that gives the report of the list's trip.
    const QString mensaje = cargada->trimmed().isEmpty()
        ? u"La ventana de cobranzas no tiene cargada la guía %1 de este informe. Cárguela allí "
          "con \"Cargar Datos >>>\" y pulse F4 en esa ventana para su informe."_s.arg(
              NroReparto.trimmed())
        : u"La ventana de cobranzas tiene cargada la guía %2, no la %1 de este informe. Para el "
          "informe de la guía cargada, pulse F4 en esa ventana y luego \"Ver detallado\"."_s.arg(
              NroReparto.trimmed(), cargada->trimmed());
    Dialogos().MsgBox(mensaje, vb::OKOnly | vb::Exclamation, u"Informe Cierre de Reparto"_s);
    return false;
}

void FrmControlReparto::CargarTotalReparto(bool detalle)
{
    EntradaCierre entrada;
    entrada.esReparto = EsReparto;
    entrada.nroReparto = NroReparto;
    entrada.fhd = Fhd;
    entrada.fhh = FHH;
    entrada.detallado = detalle;
    entrada.lista = LeerListaCtaCte(parentWidget());
    InformeCierreReparto informe(std::move(entrada));
    // Armar writes the rows and adds up the totals in one go, so Totales is read after it. If
    // Armar throws, informe_ and totales_ keep what they held before.
    informe_ = informe.Armar();
    totales_ = informe.Totales();
    Mostrar();
}

QString FrmControlReparto::ElCliente(qint16 fila) const
{
    return InformeCierreReparto::ElCliente(informe_, fila);
}

QString FrmControlReparto::ElCliente2(qint16 fila) const
{
    return InformeCierreReparto::ElCliente2(informe_, fila);
}

void FrmControlReparto::Mostrar()
{
    Grid->clear();
    Grid->setColumnCount(informe_.Columnas());
    Grid->setRowCount(informe_.Filas());
    Grid->setColumnWidth(0, AnchoX(40));
    Grid->setColumnWidth(1, AnchoX(20));
    if (informe_.Columnas() > 2)
        Grid->setColumnWidth(2, AnchoX(60));
    const QFont base = Grid->font();
    for (int f = 0; f < informe_.Filas(); ++f)
        for (int c = 0; c < informe_.Columnas(); ++c) {
            const CeldaInforme &celda = informe_.Celda(f, c);
            auto *item = new QTableWidgetItem(celda.texto);
            PintarCelda(item, celda, base);
            // The table owns the item from here on and deletes it in the clear() of the next pass.
            Grid->setItem(f, c, item);
        }
    Grid->resizeRowsToContents();
}

void FrmControlReparto::CmdDetallado_Click()
{
    // The current-account block is read from the opener's list: refused before anything is
    // cleared when that list now belongs to another trip.
    if (!PrincipalMuestraElViaje())
        return;
    // The flag is true only during this pass, for Encolumnar to open three columns. It is put back
    // on both ways out, and an exception still reaches the caller.
    detallado_ = true;
    try {
        Encolumnar();
        CargarTotalReparto(true);
    } catch (...) {
        detallado_ = false;
        throw;
    }
    detallado_ = false;
}

void FrmControlReparto::CmdAceptar_Click()
{
    close();
}

QString FrmControlReparto::CmdExcel_Click(const QString &ruta)
{
    // The grid's first row is the sheet's heading row.
    QTableWidget hoja;
    // Row 0 becomes the header and row f becomes f - 1, so a grid of 12 rows gives headings and 11
    // rows. Texts and column widths go along, colours and fonts do not.
    hoja.setColumnCount(Grid->columnCount());
    hoja.setRowCount(std::max(0, Grid->rowCount() - 1));
    for (int c = 0; c < Grid->columnCount(); ++c) {
        const QTableWidgetItem *titulo = Grid->item(0, c);
        // A table item belongs to one table only, so new ones are made from the text; a cell
        // without an item gives an empty heading.
        hoja.setHorizontalHeaderItem(c, new QTableWidgetItem(titulo ? titulo->text() : QString()));
        hoja.setColumnWidth(c, Grid->columnWidth(c));
        for (int f = 1; f < Grid->rowCount(); ++f)
            if (const QTableWidgetItem *i = Grid->item(f, c))
                hoja.setItem(f - 1, c, new QTableWidgetItem(i->text()));
    }
    return ExportaExcelHFlexGrid(&hoja, true, QString(), QString(), -1, -1, -1, ruta);
}

void FrmControlReparto::Grid_DblClick(int fila)
{
    if (fila < 0 || fila >= informe_.Filas())
        return;
    // Text that Partir cannot split into a voucher key ends the double click without a notice.
    const auto clave = ClaveComprobante::Partir(informe_.Texto(fila, 0));
    if (!clave)
        return;
    const auto &detalle = Sesion::Actual().Modulo<PantallasSuite>().detalleComprobante;
    if (!detalle) {
        PantallaNoDisponible(u"Detalle del Comprobante"_s);
        return;
    }
    detalle(this, clave->tc, clave->sucursal, clave->numero, clave->letra, true);
}

std::vector<ItemCtaCte> LeerListaCtaCte(const QWidget *ventana)
{
    std::vector<ItemCtaCte> items;
    // The list is found by object name at any depth below the window, so renaming it there gives
    // an empty result here, the same as no window at all.
    const auto *lista = ventana ? ventana->findChild<const QTreeWidget *>(u"ListView1"_s) : nullptr;
    if (!lista)
        return items;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lista->topLevelItem(i);
        items.push_back({item->text(1), item->text(2), item->text(5)});
    }
    return items;
}

std::optional<QString> LeerGuiaCargada(const QWidget *ventana)
{
    const auto *lista = ventana ? ventana->findChild<const QTreeWidget *>(u"ListView1"_s) : nullptr;
    if (!lista)
        return std::nullopt;
    // A list without the property gives an invalid QVariant and so an empty text, not nullopt;
    // PrincipalMuestraElViaje treats the two differently.
    return lista->property("GuiaCargada").toString();
}

void MostrarControlReparto(QWidget *padre, bool esReparto, const QString &fhd, const QString &fhh,
    const QString &nroReparto)
{
    // Period mode needs the number too: the statements for receipts and banknotes take it in both
    // modes.
    if (nroReparto.trimmed().isEmpty()) {
        Dialogos().MsgBox(esReparto
                ? u"No hay una guía de carga para el informe: ingrese la guía y cargue sus "
                  "datos."_s
                : u"No hay una cobranza por período cargada para el informe."_s,
            vb::OKOnly | vb::Information, u"Informe Cierre de Reparto"_s);
        return;
    }
    auto &estado = Sesion::Actual().Modulo<EstadoControlReparto>();
    const bool nueva = !estado.ventana;
    if (nueva)
        estado.ventana = new FrmControlReparto(padre);
    FrmControlReparto &ventana = *estado.ventana;
    // These members go in before Form_Load, which builds the report from them.
    ventana.EsReparto = esReparto;
    ventana.Fhd = fhd;
    ventana.FHH = fhh;
    ventana.NroReparto = nroReparto;
    // An open report only comes to the front: its grid keeps what it shows, and the members
    // just set are the next "Ver detallado"'s.
    if (nueva)
        ventana.Form_Load();
    ventana.show();
    ventana.raise();
    ventana.activateWindow();
}
