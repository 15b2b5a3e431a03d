/*
 * Shows a trip's liquidation control as one flat list under three tabs. A tab change reaches
 * SSTab1_Click, whose loader has ControlLiquidacion fill lista_, and Mostrar then rebuilds the
 * tree from it. The Excel button exports the tree itself, so the file follows the tab last loaded.
 * Guia must be set before Form_Load, because every load reads it.
 */
#include "frmControlLiquidacion.h"

#include "ErrorVB.h"
#include "ManejoErrores.h"
#include "ModExportarExcel.h"
#include "ServicioDialogos.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

frmControlLiquidacion::frmControlLiquidacion(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(u"frmControlLiquidacion"_s);
    setWindowTitle(u"Control Liquidacion"_s);
    resize(UnidadesVB::Pixeles(16455), UnidadesVB::Pixeles(6240));
    CmdExcel = new QPushButton(u"Excel"_s, this);
    CmdExcel->setObjectName(u"CmdExcel"_s);
    cmdSalir = new QPushButton(u"Salir"_s, this);
    cmdSalir->setObjectName(u"cmdSalir"_s);
    for (QPushButton *b : {CmdExcel, cmdSalir}) {
        // In a dialog, push buttons are auto-default, so Enter could otherwise start an export or
        // close the window.
        b->setAutoDefault(false);
        b->setMinimumSize(UnidadesVB::Pixeles(1575), UnidadesVB::Pixeles(375));
    }
    SSTab1 = new QTabBar(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    SSTab1->setExpanding(false);
    // The tabs are added before the signal is connected: the first one added becomes current and
    // emits currentChanged, which would start a load while Guia is still empty. SSTab1_Click
    // relies on this order of tabs.
    SSTab1->addTab(u"Resumido"_s);
    SSTab1->addTab(u"Detallado por comprobante"_s);
    SSTab1->addTab(u"Detallado por Cliente"_s);
    lstResumen = new QTreeWidget(this);
    lstResumen->setObjectName(u"lstResumen"_s);
    lstResumen->setRootIsDecorated(false);
    // Rows stay in the order in which ControlLiquidacion delivers them.
    lstResumen->setSortingEnabled(false);
    lstResumen->setUniformRowHeights(true);
    // A stretched last column would override the width that Mostrar sets for it.
    lstResumen->header()->setStretchLastSection(false);
    auto *arriba = new QHBoxLayout;
    arriba->addStretch();
    arriba->addWidget(CmdExcel);
    arriba->addWidget(cmdSalir);
    auto *disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(
        UnidadesVB::Pixeles(120), 0, UnidadesVB::Pixeles(120), UnidadesVB::Pixeles(120));
    disposicion->addLayout(arriba);
    disposicion->addWidget(SSTab1);
    disposicion->addWidget(lstResumen, 1);

    // A tab chosen by a click or by the keyboard: its list is loaded again.
    connect(SSTab1, &QTabBar::currentChanged, this, [this](int pestana) {
        EjecutarEvento(u"SSTab1_Click"_s, [this, pestana] { SSTab1_Click(pestana); });
    });
    connect(CmdExcel, &QPushButton::clicked, this,
        [this] { EjecutarEvento(u"CmdExcel_Click"_s, [this] { CmdExcel_Click(); }); });
    connect(cmdSalir, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void frmControlLiquidacion::Form_Load()
{
    // On a new window tab 0 is already current, so this emits nothing and the explicit load below
    // is what fills the list.
    SSTab1->setCurrentIndex(0);
    lstResumen->setVisible(true);
    EjecutarEvento(u"Form_Load"_s, [this] { CargarResumen(); });
}

void frmControlLiquidacion::SSTab1_Click(int pestana)
{
    // QTabBar reports -1 when no tab is current.
    if (pestana < 0)
        return;
    // When the signal led here, the bar already stands on this tab, so this emits nothing and the
    // method does not re-enter.
    SSTab1->setCurrentIndex(pestana);
    if (pestana == 0)
        CargarResumen();
    else if (pestana == 1)
        CargarDetalle();
    else
        CargarDetalleCliente();
}

void frmControlLiquidacion::CargarResumen()
{
    // Unlike the detail, the summary receives an error handler: the message is shown from inside
    // Resumen, which gets MostrarError's answer back.
    ControlLiquidacion::Resumen(Guia, lista_,
        [](const ErrorVB &error, const QString &) { return clsUtilidades::MostrarError(error); });
    Mostrar();
}

void frmControlLiquidacion::CargarDetalle()
{
    CargarDetalleDe(false);
}

void frmControlLiquidacion::CargarDetalleCliente()
{
    CargarDetalleDe(true);
}

void frmControlLiquidacion::CargarDetalleDe(bool porCliente)
{
    // What was read before an error stays in the list.
    try {
        ControlLiquidacion::Detalle(Guia, porCliente, lista_);
    } catch (...) {
        Mostrar();
        // Passed on after the partial list is drawn, so that EjecutarEvento still receives the
        // error when a tab click started the load.
        throw;
    }
    Mostrar();
}

void frmControlLiquidacion::Mostrar()
{
    lstResumen->clear();
    // Set on each load because the columns come with the list and can differ between tabs.
    lstResumen->setColumnCount(static_cast<int>(lista_.columnas.size()));
    QStringList titulos;
    for (const ColumnaLista &c : lista_.columnas)
        titulos << c.titulo;
    lstResumen->setHeaderLabels(titulos);
    QList<QTreeWidgetItem *> items;
    for (const auto &fila : lista_.filas) {
        // Created without a parent; the tree takes ownership in addTopLevelItems.
        auto *item = new QTreeWidgetItem;
        for (size_t c = 0; c < fila.size(); ++c) {
            const int col = static_cast<int>(c);
            item->setText(col, fila[c].texto);
            // An invalid colour means the cell keeps the list's own text colour.
            if (fila[c].color.isValid())
                item->setForeground(col, fila[c].color);
            if (fila[c].negrita) {
                QFont letra = lstResumen->font();
                letra.setBold(true);
                item->setFont(col, letra);
            }
        }
        items << item;
    }
    lstResumen->addTopLevelItems(items);
    // The designed widths, or wider where this font's texts need it.
    for (size_t c = 0; c < lista_.columnas.size(); ++c) {
        const int col = static_cast<int>(c);
        lstResumen->resizeColumnToContents(col);
        // The column must be fitted to its contents first, since columnWidth reads that result.
        // With a designed width of 80 pixels, contents of 90 give 96, while contents of 60 give 66
        // and the column stays at 80.
        lstResumen->setColumnWidth(col,
            std::max(UnidadesVB::Pixeles(lista_.columnas[c].anchoTwips),
                lstResumen->columnWidth(col) + 6));
    }
}

QString frmControlLiquidacion::CmdExcel_Click(const QString &ruta)
{
    return ExportarListViewAExcel(lstResumen, true, false, -1, -1, -1, ruta);
}

void MostrarControlLiquidacion(QWidget *padre, const QString &guia)
{
    // The window lives on the stack and is destroyed on return, so the dialog has to run to its
    // end inside EjecutarDialogo.
    frmControlLiquidacion ventana(padre);
    ventana.Guia = guia;
    ventana.Form_Load();
    Dialogos().EjecutarDialogo(ventana);
}
