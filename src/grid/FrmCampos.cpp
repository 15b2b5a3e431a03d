/*
 * Runs the column chooser as a thin view over selector_: Cargar feeds the three input texts to the
 * model and MostrarLista draws its elements as checkable rows. Check marks the operator changes
 * live only in the list widget until LeerLista copies them back by row number, so the arrow and
 * apply handlers call it before they use the model. Applying writes the answer over gCamposSel and
 * gOrdinalSel, which also carried the input, and into gCamposOrden; leaving through reject raises
 * Cancelar and touches none of them.
 */
#include "FrmCampos.h"

#include "UnidadesVB.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

FrmCampos::FrmCampos(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmCampos"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    resize(UnidadesVB::Pixeles(3645), UnidadesVB::Pixeles(3180));
    // The rule names the dialog by the object name set above, so the border is drawn on the dialog
    // alone and not on its children; the two texts must stay equal.
    setStyleSheet(QStringLiteral("QDialog#FrmCampos { border: 1px solid #808080; }"));

    auto *Label1 = new QLabel(QStringLiteral("Seleccionar Columnas"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    QFont cursiva = Label1->font();
    cursiva.setItalic(true);
    Label1->setFont(cursiva);
    auto *Label2 = new QLabel(QStringLiteral("Control o Mayúscula para selección Múltiple"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    ImgCancelar = new QToolButton(this);
    ImgCancelar->setObjectName(QStringLiteral("ImgCancelar"));
    ImgCancelar->setText(QStringLiteral("×"));
    ImgCancelar->setToolTip(QStringLiteral("Cerrar"));
    ImgCancelar->setAutoRaise(true);
    LstLista = new QListWidget(this);
    LstLista->setObjectName(QStringLiteral("LstLista"));
    ImgSube = new QToolButton(this);
    ImgSube->setObjectName(QStringLiteral("ImgSube"));
    ImgSube->setArrowType(Qt::UpArrow);
    ImgBaja = new QToolButton(this);
    ImgBaja->setObjectName(QStringLiteral("ImgBaja"));
    ImgBaja->setArrowType(Qt::DownArrow);
    CmdAll = new QPushButton(QStringLiteral("Todos"), this);
    CmdAll->setObjectName(QStringLiteral("CmdAll"));
    CmdAplica = new QPushButton(QStringLiteral("Aplicar"), this);
    CmdAplica->setObjectName(QStringLiteral("CmdAplica"));
    CmdAplica->setDefault(true);

    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Label1, 1);
    arriba->addWidget(ImgCancelar, 0, Qt::AlignTop);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(ImgSube);
    abajo->addWidget(ImgBaja);
    abajo->addWidget(CmdAll);
    abajo->addWidget(CmdAplica, 1);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(8, 4, 8, 8);
    todo->addLayout(arriba);
    todo->addWidget(Label2);
    todo->addWidget(LstLista, 1);
    todo->addLayout(abajo);

    connect(CmdAplica, &QPushButton::clicked, this, &FrmCampos::CmdAplica_Click);
    connect(CmdAll, &QPushButton::clicked, this, &FrmCampos::CmdAll_Click);
    connect(ImgSube, &QToolButton::clicked, this, &FrmCampos::ImgSube_Click);
    connect(ImgBaja, &QToolButton::clicked, this, &FrmCampos::ImgBaja_Click);
    connect(ImgCancelar, &QToolButton::clicked, this, &FrmCampos::ImgCancelar_Click);
}

void FrmCampos::Cargar()
{
    Cancelar = false;
    selector_.Cargar(gCampos, gCamposSel, gOrdinalSel);
    // -1 asks for no selected row.
    MostrarLista(-1);
}

void FrmCampos::MostrarLista(int seleccionado)
{
    LstLista->clear();
    for (const auto &e : selector_.Elementos) {
        // Giving the list as parent appends the item and hands it to the list, whose clear deletes
        // it at the next redraw.
        auto *item = new QListWidgetItem(e.texto, LstLista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(e.marcado ? Qt::Checked : Qt::Unchecked);
    }
    if (seleccionado >= 0)
        LstLista->setCurrentRow(seleccionado);
}

void FrmCampos::LeerLista()
{
    // Rows and elements are paired by position; the double limit keeps the index inside both.
    for (int i = 0; i < LstLista->count() && i < static_cast<int>(selector_.Elementos.size()); ++i)
        selector_.Elementos[static_cast<size_t>(i)].marcado
            = LstLista->item(i)->checkState() == Qt::Checked;
}

void FrmCampos::CmdAplica_Click()
{
    LeerLista();
    const auto r = selector_.Aplicar();
    Cancelar = false;
    gCamposSel = r.CamposSel;
    gOrdinalSel = r.OrdinalSel;
    gCamposOrden = r.CamposOrden;
    accept();
}

void FrmCampos::CmdAll_Click()
{
    // The redraw must come before the apply: CmdAplica_Click reads the marks from the widget, and
    // without it LeerLista would put the old marks back over the ones just set.
    selector_.MarcarTodos();
    MostrarLista(LstLista->currentRow());
    CmdAplica_Click();
}

void FrmCampos::ImgSube_Click()
{
    // The marks go into the model first, as a successful move redraws the list from it and would
    // lose them. The selection follows the column: row 3 moved up is drawn again with row 2
    // selected.
    LeerLista();
    const int fila = LstLista->currentRow();
    if (selector_.Subir(fila))
        MostrarLista(fila - 1);
}

void FrmCampos::ImgBaja_Click()
{
    LeerLista();
    const int fila = LstLista->currentRow();
    if (selector_.Bajar(fila))
        MostrarLista(fila + 1);
}

void FrmCampos::ImgCancelar_Click()
{
    reject();
}

void FrmCampos::reject()
{
    // Esc and the window's close leave as the close image does: nothing chosen.
    Cancelar = true;
    QDialog::reject();
}
