/*
 * Shows a query page by page in a grid, with search, sorting, totals, column choice and export
 * around it. LoadQvDBGrid resets the state and starts the chain: CargarPaginas counts the rows and
 * lists the pages, cboPagSelect_Click takes the page number from the combo, and CargarGrid reads
 * that page and fills the grid. c_ holds the query's settings and gives the SQL texts; setting its
 * row count to 0 makes the next CargarPaginas count again. ocupada_ turns away a second
 * CargarPaginas while one is running, because loads and exports let events through. Sorting calls
 * CargarGrid alone.
 */
#include "QvDbGrid.h"

#include "AjustesConexion.h"
#include "AplicarSkin.h"
#include "ArchivosPantalla.h"
#include "DisenoGrilla.h"
#include "ErrorVB.h"
#include "FlexGrilla.h"
#include "Formatos.h"
#include "FrmCampos.h"
#include "GuardaOcupado.h"
#include "ManejoErrores.h"
#include "ModExportarExcel.h"
#include "Moneda.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TeclasWindows.h"
#include "UnidadesVB.h"
#include "clsArchivoIni.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr auto CI = Qt::CaseInsensitive;
const QColor ColorBusqueda(192, 232, 232);
const QColor ColorAscendente(217, 246, 210);
const QColor ColorDescendente(238, 214, 238);
// The first entry is the page size SincronizarCombos picks when the host set none, so an unset
// grid pages by 5 rows.
const QStringList PorPagina{QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("15"),
    QStringLiteral("20"), QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("35"),
    QStringLiteral("40"), QStringLiteral("45"), QStringLiteral("50"), QStringLiteral("100"),
    QStringLiteral("500"), QStringLiteral("1000"), QStringLiteral("2000")};

clsAccesoDatos &BD()
{
    return Sesion::Actual().gBD();
}

// A cell's text as the grid shows it.
QString TextoCelda(const QVariant &v)
{
    // A database null and an empty text look alike from here on: the grid, the search in the page
    // and the totals all work on these texts.
    if (!v.isValid() || v.isNull())
        return {};
    // canConvert alone also holds for values of other types that can become a Moneda; the second
    // test lets through only those stored as one.
    if (v.canConvert<Moneda>() && v.metaType() == QMetaType::fromType<Moneda>())
        return v.value<Moneda>().ATexto();
    // A date with time reads 05/03/2024 14:07:09. A plain date is not caught here and takes the
    // general conversion below.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return v.toString();
}

QToolButton *BotonImagen(
    QWidget *padre, const QString &nombre, const QString &texto, const QString &ayuda)
{
    auto *b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    return b;
}

// The operator's cell: marked in yellow and bold, or back to white and plain.
void PintarCelda(QTableWidgetItem &celda, bool marcada)
{
    celda.setBackground(marcada ? UnidadesVB::Color(0xFFFF00) : QColor(Qt::white));
    QFont f = celda.font();
    f.setBold(marcada);
    celda.setFont(f);
}

} // namespace

QvDbGrid::QvDbGrid(QWidget *padre)
    : QWidget(padre)
{
    ConstruirControles();
    // Nothing can be used until LoadQvDBGrid enables the control.
    setEnabled(false);
}

// The control uses the session's connection and leaves it open: other windows go on
// with it after this one closes.
QvDbGrid::~QvDbGrid() = default;

void QvDbGrid::ConstruirControles()
{
    // Filter bar.
    auto *Label1 = new QLabel(QStringLiteral("Registros:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont negrita = Label1->font();
    negrita.setBold(true);
    Label1->setFont(negrita);
    CboRegistros = new QComboBox(this);
    CboRegistros->setObjectName(QStringLiteral("CboRegistros"));
    CboRegistros->setEditable(true);
    // A number typed and entered is not added to the list. The index -1 below leaves the box
    // blank, which together with a page size of 0 is how SincronizarCombos knows that no size was
    // chosen.
    CboRegistros->setInsertPolicy(QComboBox::NoInsert);
    CboRegistros->addItems(PorPagina);
    CboRegistros->setCurrentIndex(-1);
    // Lets digits or nothing through; the range of 1 to 2000 is checked later, in
    // CboRegistros_Enter.
    CboRegistros->lineEdit()->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]*")), CboRegistros));
    CboRegistros->setMinimumContentsLength(5);
    txtBuscar = new QLineEdit(this);
    txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    txtBuscar->setMinimumWidth(txtBuscar->fontMetrics().horizontalAdvance(TextoBuscar) + 16);
    CboFiltroCampo = new QComboBox(this);
    CboFiltroCampo->setObjectName(QStringLiteral("CboFiltroCampo"));
    CboFiltroCampo->setStyleSheet(QStringLiteral("QComboBox { background-color: #FFE0C0; }"));
    CboFiltroCampo->setMinimumContentsLength(12);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Toolbar1->setIconSize(QSize(18, 18));
    BtnBuscar = Toolbar1->addAction(QStringLiteral("Buscar"));
    // The object names of the four actions are the keys Toolbar1_ButtonClick compares, so a name
    // changed here must change there too.
    BtnBuscar->setObjectName(QStringLiteral("BUSCAR"));
    auto *menuBuscar = new QMenu(this);
    MnuBuscarActual = menuBuscar->addAction(QStringLiteral("  Buscar en Página Actual"));
    MnuBuscarActual->setObjectName(QStringLiteral("ActualPage"));
    MnuBuscarTodas = menuBuscar->addAction(QStringLiteral("  Buscar en todas las Páginas"));
    MnuBuscarTodas->setObjectName(QStringLiteral("AllPage"));
    BtnBuscar->setMenu(menuBuscar);
    // The tool bar makes the button itself, so it is looked up here. With this mode a click on it
    // searches and only its arrow opens the menu.
    if (auto *b = qobject_cast<QToolButton *>(Toolbar1->widgetForAction(BtnBuscar)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    BtnActualizar = Toolbar1->addAction(QStringLiteral("Actualizar"));
    BtnActualizar->setObjectName(QStringLiteral("ACTUALIZAR"));
    BtnAjustaCol = Toolbar1->addAction(QStringLiteral("Ajustar Columnas"));
    BtnAjustaCol->setObjectName(QStringLiteral("AJUSTACOL"));
    BtnExcel = Toolbar1->addAction(QStringLiteral("Exportar a Excel"));
    BtnExcel->setObjectName(QStringLiteral("Excel"));
    BtnBuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    BtnActualizar->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    BtnAjustaCol->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BtnExcel->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    for (QAction *a : {BtnBuscar, BtnActualizar, BtnAjustaCol, BtnExcel})
        a->setToolTip(a->text());
    CmdCancel = new QPushButton(QStringLiteral("Cancelar carga..."), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    CmdCancel->hide();
    PicMsg = new QLabel(this);
    PicMsg->setObjectName(QStringLiteral("PicMsg"));
    PicMsg->setFont(QFont(QStringLiteral("Calibri"), 9));
    // Its drawing never widens the bar: the box takes the room the bar leaves it.
    PicMsg->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    PicMsg->setMinimumWidth(UnidadesVB::Pixeles(3000));
    PicMsg->setFixedHeight(UnidadesVB::Pixeles(225));
    PicMsg->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    PicMsg->hide();
    Pbar = new QProgressBar(this);
    Pbar->setObjectName(QStringLiteral("Pbar"));
    Pbar->setRange(0, 100);
    Pbar->hide();

    // Grid.
    MSFlexGrid1 = new FlexGrilla(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MsFlexGrid = MSFlexGrid1;
    // Both are watched because Qt delivers keys and focus to the table and mouse presses to its
    // viewport.
    MSFlexGrid1->installEventFilter(this);
    MSFlexGrid1->viewport()->installEventFilter(this);

    // Command bar.
    cmdPrimero = BotonImagen(
        this, QStringLiteral("cmdPrimero"), QStringLiteral("|◀"), QStringLiteral("Primer Página"));
    cmdAnterior = BotonImagen(this, QStringLiteral("cmdAnterior"), QStringLiteral("◀"),
        QStringLiteral("Página Anterior"));
    lblPaginas = new QLabel(this);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    lblPaginas->setFont(negrita);
    lblPaginas->setAlignment(Qt::AlignCenter);
    // Room for the longest page text is kept from the start, so the buttons beside the label do
    // not shift as the page number grows.
    lblPaginas->setMinimumWidth(QFontMetrics(negrita).horizontalAdvance(
                                    QStringLiteral("        Página        9999 de 9999"))
        + 16);
    lblPaginas->setStyleSheet(QStringLiteral(
        "QLabel { background: white; border: 1px solid #808080; padding: 2px 8px; }"));
    cmdSiguiente = BotonImagen(this, QStringLiteral("cmdSiguiente"), QStringLiteral("▶"),
        QStringLiteral("Página Siguiente"));
    cmdUltimo = BotonImagen(
        this, QStringLiteral("cmdUltimo"), QStringLiteral("▶|"), QStringLiteral("Última Página"));
    lblPagSelect = new QLabel(QStringLiteral("Página:"), this);
    lblPagSelect->setObjectName(QStringLiteral("lblPagSelect"));
    cboPagSelect = new QComboBox(this);
    cboPagSelect->setObjectName(QStringLiteral("cboPagSelect"));
    cboPagSelect->setMinimumContentsLength(5);
    Toolbar2 = BotonImagen(this, QStringLiteral("Toolbar2"), QStringLiteral("Orden"),
        QStringLiteral("Opciones de Ordenamiento"));
    Toolbar2->setPopupMode(QToolButton::InstantPopup);
    auto *menuOrden = new QMenu(this);
    MnuOrdenIndividual = menuOrden->addAction(QStringLiteral("  Ordemaniento Individual"));
    MnuOrdenIndividual->setObjectName(QStringLiteral("ActualPage"));
    MnuOrdenMultiple = menuOrden->addAction(QStringLiteral("  Ordenamiento Múltiple"));
    MnuOrdenMultiple->setObjectName(QStringLiteral("AllPage"));
    Toolbar2->setMenu(menuOrden);
    ImgOrdenAsc = BotonImagen(this, QStringLiteral("ImgOrdenAsc"), QStringLiteral("▲"),
        QStringLiteral("Orden Ascendente"));
    ImgOrdenDesc = BotonImagen(this, QStringLiteral("ImgOrdenDesc"), QStringLiteral("▼"),
        QStringLiteral("Orden Descendente"));
    ImgOrdenN = BotonImagen(
        this, QStringLiteral("ImgOrdenN"), QStringLiteral("≡"), QStringLiteral("Orden Natural"));
    cmdColumnas = new QPushButton(QStringLiteral("Columnas"), this);
    cmdColumnas->setObjectName(QStringLiteral("cmdColumnas"));
    cmdColumnas->hide();
    LblTotalReg = new QLabel(QStringLiteral("Total Reg: "), this);
    LblTotalReg->setObjectName(QStringLiteral("LblTotalReg"));
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // A child of the viewport, so a cell's rectangle as the table gives it can be used as the
    // box's position unchanged.
    txtEdit1 = new QLineEdit(MSFlexGrid1->viewport());
    txtEdit1->setObjectName(QStringLiteral("txtEdit1"));
    txtEdit1->setFrame(false);
    txtEdit1->hide();
    txtEdit = txtEdit1;
    txtEdit1->installEventFilter(this);

    FrmFiltros = new QWidget(this);
    FrmFiltros->setObjectName(QStringLiteral("FrmFiltros"));
    auto *filtros = new QHBoxLayout(FrmFiltros);
    filtros->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{
             Label1, CboRegistros, txtBuscar, CboFiltroCampo, Toolbar1, CmdCancel, PicMsg, Pbar})
        w->setParent(FrmFiltros);
    filtros->addWidget(Label1);
    filtros->addWidget(CboRegistros);
    filtros->addWidget(txtBuscar, 2);
    filtros->addWidget(CboFiltroCampo, 1);
    filtros->addWidget(Toolbar1);
    filtros->addWidget(CmdCancel);
    filtros->addWidget(PicMsg, 1);
    filtros->addWidget(Pbar, 1);
    filtros->addStretch();
    FrmComandos = new QWidget(this);
    FrmComandos->setObjectName(QStringLiteral("FrmComandos"));
    auto *comandos = new QHBoxLayout(FrmComandos);
    comandos->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdPrimero, cmdAnterior, lblPaginas,
             cmdSiguiente, cmdUltimo, lblPagSelect, cboPagSelect, Toolbar2, ImgOrdenAsc,
             ImgOrdenDesc, ImgOrdenN, cmdColumnas}) {
        w->setParent(FrmComandos);
        comandos->addWidget(w);
    }
    comandos->addStretch();
    LblTotalReg->setParent(FrmComandos);
    comandos->addWidget(LblTotalReg);
    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(2);
    // Gives the empty layout its first arrangement; the same method runs again when a bar's
    // alignment changes.
    Reacomodar();

    ReiniciarBusqueda();
    MarcarMenus();

    // Every handler reports its own failure: nothing leaves an event.
    auto manejar = [this](auto *emisor, auto senal, const QString &rutina, auto accion) {
        // The routine's name and the action are copied into the connection, as the parameters are
        // gone by the time the signal comes. The control is the connection's context, so the
        // connection ends with it.
        connect(emisor, senal, this, [this, rutina, accion] { Protegido(rutina, accion); });
    };
    manejar(cmdPrimero, &QToolButton::clicked, QStringLiteral("cmdPrimero_Click"),
        [this] { cmdPrimero_Click(); });
    manejar(cmdAnterior, &QToolButton::clicked, QStringLiteral("cmdAnterior_Click"),
        [this] { cmdAnterior_Click(); });
    manejar(cmdSiguiente, &QToolButton::clicked, QStringLiteral("cmdSiguiente_Click"),
        [this] { cmdSiguiente_Click(); });
    manejar(cmdUltimo, &QToolButton::clicked, QStringLiteral("cmdUltimo_Click"),
        [this] { cmdUltimo_Click(); });
    manejar(ImgOrdenAsc, &QToolButton::clicked, QStringLiteral("ImgOrdenAsc_Click"),
        [this] { ImgOrdenAsc_Click(); });
    manejar(ImgOrdenDesc, &QToolButton::clicked, QStringLiteral("ImgOrdenDesc_Click"),
        [this] { ImgOrdenDesc_Click(); });
    manejar(ImgOrdenN, &QToolButton::clicked, QStringLiteral("ImgOrdenN_Click"),
        [this] { ImgOrdenN_Click(); });
    manejar(cmdColumnas, &QPushButton::clicked, QStringLiteral("cmdColumnas_Click"),
        [this] { cmdColumnas_Click(); });
    manejar(CmdCancel, &QPushButton::clicked, QStringLiteral("CmdCancel_Click"),
        [this] { CmdCancel_Click(); });
    // activated comes only from the operator's choice. When MostrarPaginaActual sets the combo's
    // index in code, this does not run and no second load starts.
    connect(cboPagSelect, &QComboBox::activated, this, [this](int) {
        Protegido(QStringLiteral("cboPagSelect_Click"), [this] { cboPagSelect_Click(); });
    });
    connect(CboRegistros, &QComboBox::activated, this, [this](int) {
        Protegido(QStringLiteral("CboRegistros_Click"), [this] { CboRegistros_Click(); });
    });
    CboRegistros->lineEdit()->installEventFilter(this);
    for (QAction *a : {BtnBuscar, BtnActualizar, BtnAjustaCol, BtnExcel})
        connect(a, &QAction::triggered, this, [this, a] {
            Protegido(QStringLiteral("Toolbar1_ButtonClick"),
                [this, a] { Toolbar1_ButtonClick(a->objectName()); });
        });
    // The setting itself is passed by reference, so ElegirEnMenu writes straight into c_ and
    // PropiedadCambiada is not emitted for a menu choice.
    connect(MnuBuscarActual, &QAction::triggered, this,
        [this] { ElegirEnMenu(MnuBuscarActual, MnuBuscarTodas, c_.Find, 1); });
    connect(MnuBuscarTodas, &QAction::triggered, this,
        [this] { ElegirEnMenu(MnuBuscarTodas, MnuBuscarActual, c_.Find, 2); });
    connect(MnuOrdenIndividual, &QAction::triggered, this,
        [this] { ElegirEnMenu(MnuOrdenIndividual, MnuOrdenMultiple, c_.Order, 1); });
    connect(MnuOrdenMultiple, &QAction::triggered, this,
        [this] { ElegirEnMenu(MnuOrdenMultiple, MnuOrdenIndividual, c_.Order, 2); });
    txtBuscar->installEventFilter(this);
    connect(txtBuscar, &QLineEdit::textChanged, this, [this](const QString &t) {
        QPalette p = txtBuscar->palette();
        p.setColor(QPalette::Text, t == TextoBuscar || t.isEmpty() ? QColor(2, 0, 0) : Qt::black);
        txtBuscar->setPalette(p);
    });

    // Events of the grid and of the edit box, forwarded to the host.
    connect(MSFlexGrid1, &QTableWidget::cellClicked, this, [this](int, int) {
        // A click on the cell that is already current changes no current cell, so the mark is put
        // on here too.
        Protegido(QStringLiteral("MsFlexGridClick"), [this] {
            MarcarCeldaActual();
            emit MsFlexGridClick();
        });
    });
    connect(MSFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        Protegido(QStringLiteral("MsFlexGridDblClick"), [this] { emit MsFlexGridDblClick(); });
    });
    connect(MSFlexGrid1, &QTableWidget::currentCellChanged, this,
        [this](int, int, int filaAnt, int colAnt) {
            // The host hears Leave, Enter and RowColChange in that order, after the old cell has
            // lost its mark. With no cell left behind, the position is -1 and item gives null, so
            // nothing is unpainted.
            Protegido(QStringLiteral("MsFlexGridEnterCell"), [&] {
                if (pPintaFilaSel)
                    if (auto *i = MSFlexGrid1->item(filaAnt, colAnt))
                        PintarCelda(*i, false);
                emit MSFlexGridLeaveCell();
                MSFlexGrid1_EnterCell();
                emit MSFlexGridRowColChange();
            });
        });
    connect(txtEdit1, &QLineEdit::textChanged, this, [this] { emit txtEditChange(); });
}

// The cell the operator is on, marked when the host asks for it.
void QvDbGrid::MarcarCeldaActual()
{
    if (pPintaFilaSel)
        if (auto *i = MSFlexGrid1->currentItem())
            PintarCelda(*i, true);
}

void QvDbGrid::MSFlexGrid1_EnterCell()
{
    MarcarCeldaActual();
    emit MsFlexGridEnterCell();
}

void QvDbGrid::Protegido(const QString &rutina, const std::function<void()> &accion)
{
    EjecutarEvento(rutina, accion);
}

// --- Properties ---

void QvDbGrid::SetSql(const QString &valor)
{
    // The blank closes the last word, so text joined after the query does not run into it.
    c_.Sql = valor + QLatin1Char(' ');
    emit PropiedadCambiada(QStringLiteral("SQL"));
}

void QvDbGrid::SetPrimaryKey(const QString &valor)
{
    c_.PrimaryKey = valor;
    emit PropiedadCambiada(QStringLiteral("PrimaryKey"));
}

void QvDbGrid::SetPageSize(int registros)
{
    c_.PageSize = registros;
    emit PropiedadCambiada(QStringLiteral("PageSize"));
}

// Each menu has items 1 and 2: another value is kept, and refused as the menu has no item
// to mark for it.
void QvDbGrid::SetFind(int valor)
{
    c_.Find = valor;
    // A refused value leaves by the exception, so the menu keeps its marks and PropiedadCambiada
    // is not emitted.
    if (valor != 1 && valor != 2)
        throw ErrorVB(9, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("Find"));
    MarcarMenu(valor == 1 ? MnuBuscarActual : MnuBuscarTodas,
        valor == 1 ? MnuBuscarTodas : MnuBuscarActual);
    emit PropiedadCambiada(QStringLiteral("Find"));
}

void QvDbGrid::SetOrder(int valor)
{
    c_.Order = valor;
    if (valor != 1 && valor != 2)
        throw ErrorVB(9, QStringLiteral("Subíndice fuera del intervalo"), QStringLiteral("Order"));
    MarcarMenu(valor == 1 ? MnuOrdenIndividual : MnuOrdenMultiple,
        valor == 1 ? MnuOrdenMultiple : MnuOrdenIndividual);
    emit PropiedadCambiada(QStringLiteral("Order"));
}

void QvDbGrid::SetColumnas(bool valor)
{
    columnas_ = valor;
    emit PropiedadCambiada(QStringLiteral("Columnas"));
}

void QvDbGrid::SetOcultarOrdenar(bool valor)
{
    ocultarOrdenar_ = valor;
    emit PropiedadCambiada(QStringLiteral("OcultarOrdenar"));
}

void QvDbGrid::SetOrderBy(const QString &valor)
{
    c_.OrderBy = valor;
    emit PropiedadCambiada(QStringLiteral("OrderBy"));
}

void QvDbGrid::SetOrdenSent(int valor)
{
    c_.OrdenSent = valor;
    emit PropiedadCambiada(QStringLiteral("OrdenSent"));
}

void QvDbGrid::SetCamposSel(const QString &campos)
{
    c_.CamposSel = campos;
    emit PropiedadCambiada(QStringLiteral("CamposSel"));
}

void QvDbGrid::SetCampos(const QString &campos)
{
    c_.Campos = campos;
    emit PropiedadCambiada(QStringLiteral("Campos"));
}

void QvDbGrid::SetOrdinalSel(const QString &ordinales)
{
    c_.OrdinalSel = ordinales;
    emit PropiedadCambiada(QStringLiteral("OrdinalSel"));
}

void QvDbGrid::SetAnchoColFijo(bool valor)
{
    anchoColFijo_ = valor;
    emit PropiedadCambiada(QStringLiteral("AnchoColFijo"));
}

void QvDbGrid::SetFormatDate(int valor)
{
    c_.FormatDate = valor;
    emit PropiedadCambiada(QStringLiteral("FormatDate"));
}

void QvDbGrid::SetConString(const QString &Valor)
{
    // The control keeps no connection text: it only makes sure the session's connection
    // is open.
    auto &bd = BD();
    // Valor counts only when no connection is open; with one open, another connection text changes
    // nothing.
    if (!bd.Conectado())
        bd.Conectar(false, 3, Valor, true, true);
    else
        (void)bd.BaseDeDatos;
    emit PropiedadCambiada(QStringLiteral("ConString"));
}

void QvDbGrid::SetAlignCommandBar(int valor)
{
    alignCommandBar_ = valor;
    SeguirSiFalla([this] { Reacomodar(); });
    emit PropiedadCambiada(QStringLiteral("AlignCommandBar"));
}

void QvDbGrid::SetAlignFilterBar(int valor)
{
    alignFilterBar_ = valor;
    SeguirSiFalla([this] { Reacomodar(); });
    emit PropiedadCambiada(QStringLiteral("AlignFilterBar"));
}

// The bars around the grid: the filter bar above it (under it with AlignFilterBar 2), the
// command bar and the status bar below. With AlignCommandBar 1 the grid starts right
// under the filter bar. The grid follows the control's size unless both values are
// outside 0 to 4.
void QvDbGrid::Reacomodar()
{
    auto *todo = qobject_cast<QVBoxLayout *>(layout());
    if (!todo)
        return;
    // takeAt hands over the layout's item, not the widget in it. Deleting the item leaves the bars
    // and the grid alive under their parents, ready to be added again in the new order.
    while (todo->count() > 0)
        delete todo->takeAt(0);
    const auto conocido = [](int v) { return v >= 0 && v <= 4; };
    // One known value is enough: 7 with 2 still follows the control's size, while 7 with 9 freezes
    // the grid at the size it has now. Going back to a known value must lift the fixed size, which
    // the first branch does.
    const bool sigue = conocido(alignCommandBar_) || conocido(alignFilterBar_);
    if (sigue) {
        MSFlexGrid1->setMinimumSize(0, 0);
        MSFlexGrid1->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        MSFlexGrid1->setFixedSize(MSFlexGrid1->size());
    }
    // 120 twips are 8 pixels at 15 twips each. The gap is used only when the filter bar stands
    // above the grid.
    const int separacion = alignCommandBar_ == 1 ? 0 : UnidadesVB::Pixeles(120);
    const auto grilla = [&] {
        if (sigue)
            todo->addWidget(MSFlexGrid1, 1);
        else
            todo->addWidget(MSFlexGrid1, 0, Qt::AlignLeft | Qt::AlignTop);
    };
    if (alignFilterBar_ == 2) {
        grilla();
        todo->addWidget(FrmFiltros);
    } else {
        todo->addWidget(FrmFiltros);
        todo->addSpacing(separacion);
        grilla();
    }
    todo->addWidget(FrmComandos);
    // A frozen grid takes no spare height, so the stretch does, and the status bar stays at the
    // bottom.
    if (!sigue)
        todo->addStretch();
    todo->addWidget(StatusBar1);
}

void QvDbGrid::inicializa()
{
    SeguirSiFalla([this] {
        MSFlexGrid1->clear();
        MSFlexGrid1->setRowCount(0);
    });
    SeguirSiFalla([this] { setEnabled(false); });
    SeguirSiFalla([this] {
        txtEdit1->clear();
        txtEdit1->hide();
    });
    // None of the three sort buttons sets 3 (they set 1, 2 and 0), and SincronizarCombos colours a
    // heading only for 1 and 2, so no column shows as sorted after this.
    c_.OrdenSent = 3;
    SeguirSiFalla([this] { CargarSkin(this); });
}

void QvDbGrid::CargarSkin(QWidget *Formulario)
{
    AplicarSkin(Formulario);
}

// The selected item of each menu carries "» "; a property assigned leaves the other item's
// text bare.
void QvDbGrid::MarcarMenu(QAction *elegido, QAction *otro)
{
    // An old mark is taken off before the new one goes on, so marking the same item twice still
    // leaves a single one.
    elegido->setText(QStringLiteral("» ") + elegido->text().remove(QStringLiteral("» ")).trimmed());
    otro->setText(otro->text().remove(QStringLiteral("» ")).trimmed());
}

void QvDbGrid::MarcarMenus()
{
    // Any value other than 1 marks the second item here without an error, unlike the setters,
    // which throw for values outside 1 and 2.
    if (c_.Find == 1)
        MarcarMenu(MnuBuscarActual, MnuBuscarTodas);
    else
        MarcarMenu(MnuBuscarTodas, MnuBuscarActual);
    if (c_.Order == 1)
        MarcarMenu(MnuOrdenIndividual, MnuOrdenMultiple);
    else
        MarcarMenu(MnuOrdenMultiple, MnuOrdenIndividual);
}

// The operator's choice in a menu: the value changes and acts at the next search or load;
// the item already marked does nothing.
void QvDbGrid::ElegirEnMenu(QAction *elegido, QAction *otro, int &valor, int item)
{
    if (elegido->text().contains(QStringLiteral("»")))
        return;
    // The item left behind gets two blanks in place of its mark, which keeps the texts in line.
    elegido->setText(QStringLiteral("» ") + elegido->text().trimmed());
    valor = item;
    otro->setText(otro->text().replace(QStringLiteral("» "), QStringLiteral("  ")));
}

// --- Load ---

void QvDbGrid::LoadQvDBGrid()
{
    // Without paging neither the column chooser nor the sort controls are offered, whatever the
    // host had asked for. This must come before the visibility calls below, which read both flags.
    if (c_.SinPaginar()) {
        columnas_ = false;
        ocultarOrdenar_ = true;
    }
    c_.Alias.Equias(c_.Sql);
    setEnabled(true);
    cmdColumnas->setVisible(columnas_);
    for (QWidget *w :
        std::initializer_list<QWidget *>{ImgOrdenN, ImgOrdenDesc, ImgOrdenAsc, Toolbar2})
        w->setVisible(!ocultarOrdenar_);
    c_.Sql += QLatin1Char(' ');
    c_.gTablaConsulta = ConsultaGrilla::TablaDe(c_.Sql);
    // What the last query left behind is dropped here: the zero count forces a new one, and a
    // search filter or condition kept from before would be applied to columns the new query may
    // not have.
    c_.gTotalRegistros = 0;
    paginaActual_ = 1;
    ultimaPagina_ = 0;
    c_.gFiltroBusqueda.clear();
    c_.gCondicionWhere.clear();
    c_.gColumnasFecha.clear();
    gColOrden_ = 0;
    CargarCampos();
    gCancelarCarga_ = false;
    // isHidden looks at the button's own flag. isVisible would be false as long as the window is
    // not on screen, and a grid loaded before its form is shown would miss its saved layout.
    if (!cmdColumnas->isHidden())
        LeerCampos();
    // Comes last: the saved choice of columns must be in c_ before the first page is read.
    CargarPaginas();
}

std::vector<ColumnaResultado> QvDbGrid::Sonda(const QString &sql)
{
    // The columns are copied out before the recordset is closed, so the answer outlives it. A
    // statement that fails throws from here: CargarCampos reports it in its step, and
    // cmdColumnas_Click lets it go up to Protegido.
    Recordset rs;
    BD().AbrirRecordset(sql, rs);
    std::vector<ColumnaResultado> columnas = rs.Columnas();
    BD().CerrarRecordset(rs);
    return columnas;
}

void QvDbGrid::CargarCampos()
{
    ReiniciarBusqueda();
    CboFiltroCampo->clear();
    CboFiltroCampo->addItem(QStringLiteral("Todos"));
    std::vector<ColumnaResultado> columnas;
    EjecutarPaso(
        QStringLiteral("CargarCampos"), [&] { columnas = Sonda(c_.SentenciaSonda()); },
        [](const ErrorVB &e, const QString &) { return RegistraError(e); });
    // Runs after a failed probe too, then with an empty set of columns.
    CboFiltroCampo->addItems(c_.CargarCampos(columnas));
}

void QvDbGrid::CargarPaginas()
{
    // A load that yields is under way: a second one waits for the next command. The one
    // asked for by the page's first records-per-page choice runs when it ends.
    if (ocupada_) {
        if (gSincronizando_)
            paginasPendientes_ = true;
        return;
    }
    {
        // The inner block frees ocupada_ before the pending request is looked at; otherwise the
        // call below would be turned away as well.
        GuardaOcupado guarda(ocupada_);
        ContarYListarPaginas();
    }
    if (paginasPendientes_) {
        // Cleared before the call, since that load may set it again. On a first load without a
        // page size, SincronizarCombos chooses 5 and its request is put off; this second round
        // then lists the pages by 5 and, unless the count was 0, does not count again.
        paginasPendientes_ = false;
        CargarPaginas();
    }
}

void QvDbGrid::ContarYListarPaginas()
{
    auto manejador = [](const ErrorVB &e, const QString &) {
        return RegistraError(e, -1, QStringLiteral("CargarPaginas"));
    };
    // Clicks that were waiting run here, while ocupada_ is set, so another load asked for now is
    // turned away. A press on the cancel button is seen by the test below, before any query is
    // run; the steps that follow do not look at the flag.
    QCoreApplication::processEvents();
    Pbar->setValue(30);
    Pbar->show();
    CmdCancel->show();
    PicMsg->hide();
    if (gCancelarCarga_)
        return;
    EjecutarPasos(
        {
            {QStringLiteral("Contar"),
                [this] {
                    // The count is kept when only the page size changes. Search, refresh and a new
                    // load set it to 0 to come past this point.
                    if (c_.gTotalRegistros != 0)
                        return;
                    QApplication::setOverrideCursor(Qt::WaitCursor);
                    // Override cursors pile up and each needs its own restore. The destructor
                    // gives it back also when a query throws and the step is left halfway.
                    struct Cursor
                    {
                        ~Cursor() { QApplication::restoreOverrideCursor(); }
                    } cursor;
                    // The text of the whole result, filter included, is kept at counting time;
                    // ExportarExcel uses it, so an export holds all the pages and not just the one
                    // on screen.
                    c_.gSqlExportar = c_.SentenciaResultado();
                    Recordset rs;
                    const QString conteo = c_.SentenciaConteo();
                    // When there is no counting statement for the query, the whole result is
                    // opened and its records are counted.
                    if (conteo.isEmpty()) {
                        BD().AbrirRecordset(c_.gSqlExportar, rs);
                        c_.gTotalRegistros = rs.RecordCount();
                    } else {
                        BD().AbrirRecordset(conteo, rs);
                        c_.gTotalRegistros = rs.Eof() ? 0 : rs.Fields(0).Value().toLongLong();
                    }
                    BD().CerrarRecordset(rs);
                    // A search that found nothing is dropped, so the next load does not start from
                    // the same empty result.
                    if (c_.gTotalRegistros == 0)
                        c_.gFiltroBusqueda.clear();
                }},
            {QStringLiteral("Paginas"),
                [this] {
                    Pbar->setValue(70);
                    const int paginas
                        = ConsultaGrilla::CantidadPaginas(c_.gTotalRegistros, c_.PageSize);
                    QStringList lista;
                    lista.reserve(paginas);
                    for (int p = 1; p <= paginas; ++p)
                        lista << QString::number(p);
                    // With no pages the combo still offers page 1, because cboPagSelect_Click
                    // reads its number from there.
                    if (lista.isEmpty())
                        lista << QStringLiteral("1");
                    const QSignalBlocker bloqueo(cboPagSelect);
                    cboPagSelect->clear();
                    cboPagSelect->addItems(lista);
                    Pbar->setValue(90);
                    // A filter can leave fewer pages than the one on screen: page 8 with 3 pages
                    // left becomes 3. With none it becomes 0, which MostrarPaginaActual raises to
                    // 1.
                    if (paginaActual_ > paginas)
                        paginaActual_ = paginas;
                    ultimaPagina_ = paginas;
                }},
            {QStringLiteral("Mostrar"),
                [this] {
                    Pbar->setValue(100);
                    // The order matters: the combo was just refilled, and cboPagSelect_Click takes
                    // the page from its text. Without showing paginaActual_ there first, the load
                    // would go to whatever entry the refill left selected.
                    MostrarPaginaActual();
                    cboPagSelect_Click();
                    CmdCancel->hide();
                    Pbar->hide();
                }},
        },
        manejador);
}

void QvDbGrid::MostrarPaginaActual()
{
    if (paginaActual_ < 1)
        paginaActual_ = 1;
    if (ultimaPagina_ < 1)
        ultimaPagina_ = 1;
    lblPaginas->setText(
        QStringLiteral("        Página        %1 de %2").arg(paginaActual_).arg(ultimaPagina_));
    const QSignalBlocker bloqueo(cboPagSelect);
    // Page n is entry n - 1, so the list must already hold the pages when this runs.
    cboPagSelect->setCurrentIndex(paginaActual_ - 1);
}

void QvDbGrid::cboPagSelect_Click()
{
    bool numero = false;
    // The combo's text has the last word over paginaActual_. A text that is no number leaves the
    // page as it was, and the load goes on with it.
    const int pagina = cboPagSelect->currentText().toInt(&numero);
    if (numero)
        paginaActual_ = pagina;
    MostrarPaginaActual();
    // While SincronizarCombos is setting the combos, CargarGrid is already running above this
    // call; a load here would start a second one inside it.
    if (!gSincronizando_)
        CargarGrid();
}

void QvDbGrid::CargarGrid()
{
    // Kept outside the steps because the second one fills them and the code after them uses them.
    Recordset rs;
    bool abierto = false;
    const bool completo = EjecutarPasos(
        {
            {QStringLiteral("Orden"),
                [this] {
                    // The column to sort by is the grid's current one, read together with its
                    // heading before LlenarGrilla clears both. An empty grid has no current column
                    // and gives 0.
                    gColOrden_ = MSFlexGrid1->Col();
                    StatusBar1->showMessage(c_.ArmarOrden(MSFlexGrid1->TextMatrix(0, gColOrden_)));
                }},
            {QStringLiteral("Consulta"),
                [&] {
                    const QString sql = c_.SentenciaPagina(paginaActual_);
                    try {
                        BD().AbrirRecordset(sql, rs);
                    } catch (const ErrorVB &) {
                        // A column the table lacks: the query itself, unpaged.
                        auto &errores = BD().Conexion().Errors();
                        // Only error 207 leads to the second attempt; any other one goes on to the
                        // step's handler. The error list is emptied first, so the old entry is not
                        // taken for a result of the new statement.
                        if (errores.Count() == 0 || errores.Item(0).NativeError != 207)
                            throw;
                        errores.Clear();
                        BD().AbrirRecordset(c_.Sql, rs);
                    }
                    abierto = true;
                }},
        },
        [](const ErrorVB &e, const QString &) {
            return RegistraError(e, -1, QStringLiteral("CargarGrid"));
        });
    // When a step was given up, the grid keeps the page it had.
    if (!completo || !abierto)
        return;
    if (rs.Eof()) {
        // An empty result drops the filter and the count, so the next CargarPaginas counts afresh
        // without that search.
        c_.gFiltroBusqueda.clear();
        c_.gTotalRegistros = 0;
    }
    LlenarGrilla(rs);
    BD().CerrarRecordset(rs);
    // Widths are measured on the texts as read, before AsignarOrdinal pads the totalled columns to
    // 15 places and adds its rows. With fixed widths the host's own are left alone.
    if (!anchoColFijo_)
        AjustarColumnas();
    SincronizarCombos();
    AsignarOrdinal();
    gCancelarCarga_ = false;
    // The page goes out in a variable of its own, and what it holds after the signal becomes the
    // current page. No load follows; the new number counts from the next command.
    int pagina = paginaActual_;
    emit PaginaCargada(pagina);
    paginaActual_ = pagina;
}

void QvDbGrid::LlenarGrilla(const Recordset &rs)
{
    const auto &columnas = rs.Columnas();
    // One more than the query's fields: column 0 carries the row number, so field 0 lands in
    // column 1.
    const int cols = static_cast<int>(columnas.size()) + 1;
    // Reading the rows moves the recordset forward, which a const one does not allow. The caller
    // gets it back at its end and can only close it.
    Recordset &filas = const_cast<Recordset &>(rs);
    // An empty result still gives one blank row, so the grid has a data row to stand on.
    const int n = filas.Eof() ? 1 : filas.RecordCount();
    MSFlexGrid1->setUpdatesEnabled(false);
    {
        // Clearing and resizing change the current cell; with the signals blocked, neither the
        // cell marking nor the host hears about cells that are being thrown away.
        const QSignalBlocker bloqueo(MSFlexGrid1);
        MSFlexGrid1->clear();
        MSFlexGrid1->setColumnCount(cols);
        MSFlexGrid1->setRowCount(n);
        MSFlexGrid1->SetTextMatrix(0, 0, QString());
        for (int c = 1; c < cols; ++c)
            MSFlexGrid1->SetTextMatrix(0, c, columnas[static_cast<size_t>(c - 1)].nombre);
        int r = 0;
        // setItem counts rows from 0 and TextMatrix from 1, as row 0 there is the heading. The
        // table owns the new items and deletes them at its next clear.
        for (; !filas.Eof(); filas.MoveNext(), ++r)
            for (int c = 1; c < cols; ++c)
                MSFlexGrid1->setItem(
                    r, c, new QTableWidgetItem(TextoCelda(filas.Fields(c - 1).Value())));
    }
    MSFlexGrid1->setUpdatesEnabled(true);
}

void QvDbGrid::SincronizarCombos()
{
    if (CboRegistros->currentText().isEmpty() && c_.PageSize == 0) {
        // The flag marks what follows as the code's own doing: CargarPaginas, turned away because
        // a load is running, then notes the request as pending instead of forgetting it.
        gSincronizando_ = true;
        CboRegistros->setCurrentIndex(0);
        CboRegistros_Click();
        gSincronizando_ = false;
    } else {
        // Shows the size in force also when it came from the property or was brought into range,
        // and is not one of the listed ones.
        CboRegistros->setEditText(QString::number(c_.PageSize));
    }
    if (CboFiltroCampo->currentIndex() < 0)
        CboFiltroCampo->setCurrentIndex(0);
    // The refill threw away the coloured heading, so the colour is put on again at each load.
    // Column 0 has no field to sort by and is left out.
    if (gColOrden_ > 0 && gColOrden_ < MSFlexGrid1->columnCount()) {
        if (QTableWidgetItem *h = MSFlexGrid1->horizontalHeaderItem(gColOrden_)) {
            if (c_.OrdenSent == 1)
                h->setBackground(ColorAscendente);
            else if (c_.OrdenSent == 2)
                h->setBackground(ColorDescendente);
        }
        const QSignalBlocker bloqueo(MSFlexGrid1);
        // The sort column is made current again because the next CargarGrid reads it from there;
        // otherwise turning the page would lose the order. The host is not told of this move.
        MSFlexGrid1->setCurrentCell(0, gColOrden_);
    }
    // A column left without width gets room for twice its heading.
    for (int c = 0; c < MSFlexGrid1->columnCount(); ++c)
        if (!MSFlexGrid1->isColumnHidden(c) && MSFlexGrid1->columnWidth(c) == 0)
            MSFlexGrid1->setColumnWidth(c,
                fontMetrics().horizontalAdvance(
                    QString(2 * MSFlexGrid1->TextMatrix(0, c).size(), u'X')));
}

void QvDbGrid::AsignarOrdinal()
{
    auto *g = MSFlexGrid1;
    const int filas = g->rowCount();
    // The names are cut at the commas and compared whole, letter case aside. Blanks count: "Debe,
    // Haber" would look for a heading that starts with a blank.
    const QStringList nombres = pCamposTotalizar.split(QLatin1Char(','));
    const bool totales = !pCamposTotalizar.trimmed().isEmpty();
    std::vector<int> destino(static_cast<size_t>(nombres.size()), 0);
    std::vector<Moneda> suma(static_cast<size_t>(nombres.size()));
    if (totales)
        for (int c = 1; c < g->columnCount(); ++c)
            for (int k = 0; k < nombres.size(); ++k)
                if (nombres[k].compare(g->TextMatrix(0, c), CI) == 0)
                    destino[static_cast<size_t>(k)] = c;
    const QColor intercalado = palette().color(QPalette::Button);
    // Numbering runs on across the pages: page 3 with 25 rows starts after 50 and shows 51 to 75.
    // The product is taken in 64 bits so that it cannot overflow an int.
    const qint64 primero = qint64(paginaActual_ - 1) * c_.PageSize;
    for (int r = 1; r <= filas; ++r) {
        if (totales)
            for (size_t k = 0; k < destino.size(); ++k) {
                // The cell is rewritten with two decimals, and the sum is taken from that text, so
                // the total matches the figures on screen even when the stored values have more
                // decimals.
                const QString texto = clsUtilidades::AlinearDerecha(
                    FmtMoneda(g->TextMatrix(r, destino[k]), 2, true), 15);
                g->SetTextMatrix(r, destino[k], texto);
                suma[k] += clsUtilidades::ValorMoneda(texto);
            }
        g->SetTextMatrix(r, 0, QString::number(primero + r));
        // Rows 2, 4, 6 and so on are shaded. r counts from 1 and item from 0, hence r - 1; the
        // number column keeps its own look.
        if (pColorIntercalado && r % 2 == 0)
            for (int c = 1; c < g->columnCount(); ++c)
                if (QTableWidgetItem *i = g->item(r - 1, c))
                    i->setBackground(intercalado);
    }
    if (totales) {
        // Added after the loop, so the totals row is neither numbered nor summed. It is row filas
        // + 1 for TextMatrix and row filas for item.
        g->setRowCount(filas + 1);
        for (size_t k = 0; k < destino.size(); ++k) {
            g->SetTextMatrix(filas + 1, destino[k],
                clsUtilidades::AlinearDerecha(FmtMoneda(suma[k].ATexto(), 2, true), 15));
            g->item(filas, destino[k])->setBackground(UnidadesVB::Color(0xFFFF));
        }
    }
    // Must follow the totals row, because it takes its values from the grid's last row.
    if (gTotalFinal)
        TotalizadorFinal();
    // The highest number with one to spare sets the width: 25 rows after 50 give "76", and the
    // column gets room for three letters X and 8 pixels.
    const QString ultimo = QString::number(primero + filas + 1);
    g->setColumnWidth(0, g->fontMetrics().horizontalAdvance(QString(ultimo.size() + 1, u'X')) + 8);
    // Gives the arrow keys and the host a data row to start from, without announcing the move.
    if (g->Row() == 0 && g->rowCount() > 0) {
        const QSignalBlocker bloqueo(g);
        g->SetRow(1);
    }
    g->setFocus();
    LblTotalReg->setText(QStringLiteral("Total Reg: ") + QString::number(g->rowCount()));
}

void QvDbGrid::TotalizadorFinal()
{
    // Combines values of the grid's last row into one figure on a new row: with 500 under one
    // column, 200 under the next and "-" as the operation, the new cell shows 300. The columns
    // come from gCamposSum, else from pCamposTotalizar, else the one headed "Importe".
    auto *g = MSFlexGrid1;
    QStringList nombres = gCamposSum.split(u',', Qt::SkipEmptyParts);
    if (nombres.isEmpty())
        nombres = pCamposTotalizar.split(u',', Qt::SkipEmptyParts);
    if (nombres.isEmpty())
        nombres = {QStringLiteral("Importe")};
    // Taken before the new row exists, so it points at the row that holds the values. They are
    // gathered from left to right in the grid and not in the order of the names, which decides
    // what is subtracted from or divided by what.
    const int ultima = g->rowCount();
    std::vector<Moneda> valores;
    for (int c = 0; c < g->columnCount(); ++c)
        for (const QString &n : nombres)
            if (n.compare(g->TextMatrix(0, c), CI) == 0)
                valores.push_back(clsUtilidades::ValorMoneda(g->TextMatrix(ultima, c)));
    // These defaults are written into the members, so they stay in force for the loads that follow
    // until the host sets others.
    if (gColorTot == 0)
        gColorTot = 0xFFFF00;
    if (gOperacion.isEmpty())
        gOperacion = QStringLiteral("+");
    if (gColumnaTotalF.isEmpty())
        gColumnaTotalF = g->TextMatrix(0, 2);
    const QColor color = UnidadesVB::Color(gColorTot);
    // Statement by statement: Retry runs the failing one again, Ignore goes on with the next,
    // any other answer leaves the rows as far as they were written.
    int k = 0;
    int fila = 0;
    // A cell of the new row; a column outside the grid (a total column that matches no
    // heading) is the error 9 the operator answers.
    auto celda = [&](int columna) -> QTableWidgetItem & {
        if (fila < 1 || fila > g->rowCount() || columna < 0 || columna >= g->columnCount())
            throw ErrorVB(9, QStringLiteral("Subíndice fuera del intervalo"));
        // A row just added has no items, so each cell gets one when it is first asked for.
        if (!g->item(fila - 1, columna))
            g->setItem(fila - 1, columna, new QTableWidgetItem);
        return *g->item(fila - 1, columna);
    };
    std::vector<Paso> pasos{
        {QStringLiteral("columna"), [&] { k = IndexColGrid(gColumnaTotalF, g); }},
        {QStringLiteral("fila"),
            [&] {
                fila = g->rowCount() + 1;
                g->setRowCount(fila);
            }},
        {QStringLiteral("celda"),
            [&] {
                QTableWidgetItem &total = celda(k);
                g->setCurrentItem(&total);
                total.setBackground(color);
            }},
    };
    // Names that match no heading leave no value to combine: that is an error the operator
    // answers; Ignore goes on and the empty cell is formatted as zero.
    if (valores.empty())
        pasos.push_back({QStringLiteral("valores"),
            [] { throw ErrorVB(9, QStringLiteral("Subíndice fuera del intervalo")); }});
    // One step for each value, which is held by copy because the loop's variable is gone when the
    // steps run. Everything else can be held by reference, as the steps finish before this method
    // returns.
    for (const Moneda &valor : valores)
        pasos.push_back({QStringLiteral("valor"),
            [&, valor] {
                QTableWidgetItem &total = celda(k);
                // The first value is set as it is, so the operation starts from it and not from
                // zero: 4 and 3 with "*" give 12. The cell's text is the running result between
                // the steps.
                if (total.text().isEmpty()) {
                    total.setText(valor.ATexto());
                    return;
                }
                const Moneda actual = clsUtilidades::ValorMoneda(total.text());
                if (gOperacion == u"+")
                    total.setText((actual + valor).ATexto());
                else if (gOperacion == u"-")
                    total.setText((actual - valor).ATexto());
                else if (gOperacion == u"*")
                    total.setText((actual * valor).ATexto());
                else if (gOperacion == u"/") {
                    // The one division in floating point, as a total of a ratio.
                    if (valor.EsCero())
                        throw ErrorVB(
                            ErrorVB::DivisionPorCero, QStringLiteral("División por cero"));
                    total.setText(Moneda::DesdeDouble(actual.ADouble() / valor.ADouble()).ATexto());
                }
            }});
    // Formatting comes after the last value, because until then the text is still read back as a
    // number.
    pasos.push_back({QStringLiteral("formato"), [&] {
                         QTableWidgetItem &total = celda(k);
                         total.setText(FmtMoneda(total.text(), -1, false));
                     }});
    pasos.push_back({QStringLiteral("leyenda"), [&] {
                         if (gLeyendaTot.isEmpty())
                             gLeyendaTot = QStringLiteral("Saldo");
                         // The caption stands to the left of the figure, or to its right when the
                         // figure is in column 0 or 1, where the left side is the row number or
                         // nothing: 5 gives 4, and 1 gives 2.
                         QTableWidgetItem &leyenda = celda(k <= 1 ? k + 1 : k - 1);
                         leyenda.setText(gLeyendaTot);
                         leyenda.setBackground(color);
                     }});
    if (gPintarFila)
        pasos.push_back({QStringLiteral("pintar"), [&] {
                             // celda makes the items that are missing, so empty cells are coloured
                             // too.
                             for (int c = 0; c < g->columnCount(); ++c)
                                 celda(c).setBackground(color);
                         }});
    EjecutarPasos(pasos, [](const ErrorVB &e, const QString &) { return RegistraError(e); });
}

void QvDbGrid::AjustarColumnas()
{
    auto *g = MSFlexGrid1;
    // Column 0 is left out; AsignarOrdinal gives it its width from the row numbers.
    for (int c = 1; c < g->columnCount(); ++c) {
        qsizetype n = g->TextMatrix(0, c).size();
        for (int r = 1; r <= g->rowCount(); ++r)
            n = std::max(n, g->TextMatrix(r, c).size());
        // The longest text, heading included, is measured as that many letters X, which are wide.
        // Short texts get 500 twips more and those of 20 or more lose 600: at 7 pixels a letter
        // and 15 twips a pixel, 10 letters give 1050 + 500 = 1550 and 30 give 3150 - 600 = 2550.
        const double w = UnidadesVB::Twips(g->fontMetrics().horizontalAdvance(QString(n, u'X')));
        g->SetColWidth(c, static_cast<int>(std::lround(n < 20 ? w + 500 : w - 600)));
    }
}

// --- Navigation ---

void QvDbGrid::cmdPrimero_Click()
{
    // The four page buttons work alike: set paginaActual_, show it in the combo, then let
    // cboPagSelect_Click read it back and load. Leaving out the middle call would load the page
    // the combo showed before. On the first page this does nothing.
    if (paginaActual_ > 1) {
        paginaActual_ = 1;
        MostrarPaginaActual();
        cboPagSelect_Click();
    }
}

void QvDbGrid::cmdAnterior_Click()
{
    if (paginaActual_ > 1) {
        --paginaActual_;
        MostrarPaginaActual();
        cboPagSelect_Click();
    }
}

void QvDbGrid::cmdSiguiente_Click()
{
    // Before the first load both limits keep the button idle, as ultimaPagina_ does not exceed the
    // page.
    if (paginaActual_ < ultimaPagina_) {
        ++paginaActual_;
        MostrarPaginaActual();
        cboPagSelect_Click();
    }
}

void QvDbGrid::cmdUltimo_Click()
{
    if (paginaActual_ < ultimaPagina_) {
        paginaActual_ = ultimaPagina_;
        MostrarPaginaActual();
        cboPagSelect_Click();
    }
}

void QvDbGrid::CargarPagina(int cual)
{
    // Page 0 selects no entry of the list: the page shown becomes the first. A page below
    // 0 is none.
    if (cual > ultimaPagina_ || cual < 0)
        return;
    paginaActual_ = std::max(cual, 1);
    MostrarPaginaActual();
    cboPagSelect_Click();
}

void QvDbGrid::CboRegistros_Click()
{
    bool numero = false;
    const int valor = CboRegistros->currentText().toInt(&numero);
    if (!numero)
        return;
    c_.PageSize = valor;
    // A cancel from before would still be standing and would end the new load before its count.
    // The row total is kept, since the page size does not change it.
    gCancelarCarga_ = false;
    CargarPaginas();
}

void QvDbGrid::CboRegistros_Enter()
{
    // Checked in 64 bits before it is narrowed to an int. An empty box or a number too long to
    // read gives 0 and so ends at 1; 5000 ends at 2000. The corrected size is written back into
    // the box and the load goes on with it.
    const qint64 v = CboRegistros->currentText().trimmed().toLongLong();
    if (v < ConsultaGrilla::MinimoPorPagina) {
        Dialogos().MsgBox(
            QStringLiteral("El tamaño de la página en registos no puede ser menor a 1 por página."),
            vb::Information, QStringLiteral("Aviso al Usuario"));
        c_.PageSize = ConsultaGrilla::MinimoPorPagina;
    } else if (v > ConsultaGrilla::MaximoPorPagina) {
        Dialogos().MsgBox(
            QStringLiteral(
                "El tamaño de la página en registros no puede superar los 2000 por página."),
            vb::Information, QStringLiteral("Aviso al Usuario"));
        c_.PageSize = ConsultaGrilla::MaximoPorPagina;
    } else {
        c_.PageSize = static_cast<int>(v);
    }
    CboRegistros->setEditText(QString::number(c_.PageSize));
    gCancelarCarga_ = false;
    CargarPaginas();
    MSFlexGrid1->setFocus();
}

// --- Search and sort ---

QStringList QvDbGrid::Encabezados() const
{
    QStringList e;
    // The number column is left out, so entry 0 is the heading of column 1.
    for (int c = 1; c < MSFlexGrid1->columnCount(); ++c)
        e << MSFlexGrid1->TextMatrix(0, c);
    return e;
}

void QvDbGrid::ReiniciarBusqueda()
{
    // The prompt is real text in the box, so BuscarTexto compares against it to tell that nothing
    // was typed.
    txtBuscar->setText(TextoBuscar);
}

void QvDbGrid::BuscarTexto()
{
    QString texto = txtBuscar->text().trimmed();
    // With nothing typed the text is asked for in a dialog. Dismissing it gives an empty text: the
    // search in the page then marks nothing, and the search over all pages leaves it to
    // ArmarCondicion.
    if (texto.isEmpty() || texto == TextoBuscar) {
        const auto respuesta = Dialogos().InputBox(QStringLiteral("Campo seleccionado: ")
                + CboFiltroCampo->currentText() + QStringLiteral("\r\n")
                + QStringLiteral("Ingrese el texto que desea buscar para el campo seleccionado: "),
            QString());
        texto = respuesta.value_or(QString());
    }
    const QString campo = CboFiltroCampo->currentText();
    if (c_.Find == 1) {
        if (!texto.trimmed().isEmpty()) {
            auto *g = MSFlexGrid1;
            int desde = 1;
            int hasta = g->columnCount() - 1;
            if (campo.compare(QLatin1String("Todos"), CI) != 0) {
                const int c = g->IndiceColumna(campo);
                // A heading not found comes back as the column count, which this test catches
                // along with the number column.
                if (c < 1 || c >= g->columnCount()) {
                    ReiniciarBusqueda();
                    return;
                }
                desde = hasta = c;
            }
            // Does not stop at the first match: every cell that holds the text is coloured, and
            // the last one found ends up current.
            for (int r = 1; r <= g->rowCount(); ++r)
                for (int c = desde; c <= hasta; ++c)
                    if (g->TextMatrix(r, c).contains(texto, CI)) {
                        // The move comes before the colour because it runs the cell change
                        // handler, which may paint the cell as the current one. NoUpdate leaves
                        // the selection alone.
                        g->setCurrentCell(r - 1, c, QItemSelectionModel::NoUpdate);
                        if (QTableWidgetItem *i = g->item(r - 1, c))
                            i->setBackground(ColorBusqueda);
                    }
        }
    } else {
        const auto condicion = c_.ArmarCondicion(BD(), texto, campo, Encabezados());
        if (!condicion.error.isEmpty()) {
            Dialogos().MsgBox(condicion.error, vb::Information, QStringLiteral("Aviso al Usuario"));
            // The text stays in the box, so the operator can correct it and try again.
            return;
        }
        c_.AgregarFiltro(condicion.texto);
        // The zero makes CargarPaginas count the filtered rows. The page is not set back to 1
        // here; a page past the new end is lowered while the pages are listed.
        c_.gTotalRegistros = 0;
        gCancelarCarga_ = false;
        CargarPaginas();
    }
    ReiniciarBusqueda();
}

QString QvDbGrid::EquiCampo(const QString &campo, bool equivalencia) const
{
    return c_.Alias.EquiCampo(campo, equivalencia);
}

int QvDbGrid::IndexColGrid(const QString &titulo, const FlexGrilla *grid) const
{
    // As there, a title that matches no heading gives the column count, so the caller must check
    // it before using it as a column.
    return grid->IndiceColumna(titulo);
}

void QvDbGrid::ImgOrdenAsc_Click()
{
    c_.OrdenSent = 1;
    // Order changes neither the rows nor their number, so the count and the page list are left
    // alone and the same page is read again. The column sorted is the one the operator stands on.
    CargarGrid();
}

void QvDbGrid::ImgOrdenDesc_Click()
{
    c_.OrdenSent = 2;
    CargarGrid();
}

void QvDbGrid::ImgOrdenN_Click()
{
    c_.OrdenSent = 0;
    CargarGrid();
}

void QvDbGrid::CmdCancel_Click()
{
    // Only raises the flag. A load looks at it before counting and the control's own export after
    // each progress call; whoever starts new work lowers it.
    gCancelarCarga_ = true;
}

// --- Column chooser and saved layout ---

void QvDbGrid::cmdColumnas_Click()
{
    FrmCampos frm(this);
    QString campos = c_.gListaCampos;
    // The comma with a blank is replaced first, or the blank would stay in front of the name: "Id,
    // Nombre,Fecha" becomes "Id|Nombre|Fecha", and the closing bar is added below.
    campos.replace(QStringLiteral(", "), QStringLiteral("|")).replace(u',', u'|');
    frm.gCampos = campos + u'|';
    frm.gOrdinalSel = c_.OrdinalSel;
    frm.gCamposSel = c_.gListaCamposSel;
    frm.Cargar();
    Dialogos().EjecutarDialogo(frm);
    if (frm.Cancelar)
        return;
    std::vector<ColumnaResultado> sonda;
    // Nothing chosen means nothing to probe; AplicarEleccion then gets an empty set of columns.
    if (!frm.gCamposSel.trimmed().isEmpty())
        sonda = Sonda(c_.SentenciaSondaEleccion(frm.gCamposSel));
    c_.AplicarEleccion(frm.gCamposSel, sonda, frm.gOrdinalSel, frm.gCamposOrden);
    // The choice must be in c_ by now: this rebuilds the field combo from it, and GrabaCampos
    // stores the resulting CamposSel.
    CargarCampos();
    if (!cmdColumnas->isHidden())
        GrabaCampos();
    // The sort goes back to the value ImgOrdenN sets, since the current column may hold another
    // field, or none, after the choice.
    c_.OrdenSent = 0;
    CargarGrid();
}

void QvDbGrid::LeerCampos()
{
    SeguirSiFalla([this] {
        // Tests for null and not for empty: a command line that was set but is empty still makes
        // the key from the program's name. GrabaCampos builds its key the same way, and the two
        // must stay equal or a saved layout would not be found.
        const QString linea = lineaComando_.isNull()
            ? DisenoGrilla::ClaveFormularioPrograma()
            : DisenoGrilla::ClaveFormulario(Sesion::NombreEjecutable(), lineaComando_);
        // With no layout saved, the columns the host had set stay as they are.
        if (auto valor = DisenoGrilla::LeerCampos(BD(), linea, BD().Usuario))
            c_.CamposSel = *valor;
    });
}

void QvDbGrid::GrabaCampos()
{
    SeguirSiFalla([this] {
        const QString linea = lineaComando_.isNull()
            ? DisenoGrilla::ClaveFormularioPrograma()
            : DisenoGrilla::ClaveFormulario(Sesion::NombreEjecutable(), lineaComando_);
        DisenoGrilla::GrabaCampos(BD(), linea, BD().Usuario, c_.CamposSel);
    });
}

// --- Toolbar ---

void QvDbGrid::Toolbar1_ButtonClick(const QString &clave)
{
    if (clave.compare(QLatin1String("BUSCAR"), CI) == 0) {
        BuscarTexto();
    } else if (clave.compare(QLatin1String("ACTUALIZAR"), CI) == 0) {
        // A refresh also drops the search, so it shows the whole query again with a new count.
        c_.gFiltroBusqueda.clear();
        c_.gTotalRegistros = 0;
        gCancelarCarga_ = false;
        CargarPaginas();
    } else if (clave.compare(QLatin1String("AJUSTACOL"), CI) == 0) {
        AjustarColumnas();
        emit ColumnasAjustadas();
    } else if (clave.compare(QLatin1String("Excel"), CI) == 0) {
        ExportarExcel();
    }
}

namespace {

// The suite's programs that use the control's own export: its customer and its schedule
// programs, by their executable names.
bool ConExportacionPropia()
{
    const clsArchivoIni ini(ArchivoIniPrograma());
    const QString propio = Sesion::NombreEjecutable();
    for (const char *clave : {"Clientes", "Agenda"}) {
        // The first program that matches ends the search; blanks around the configured name and
        // letter case do not count.
        const QString nombre = QString::fromLatin1(clave);
        if (propio.compare(ini.Leer(QStringLiteral("Programas"), nombre, nombre).trimmed(), CI)
            == 0)
            return true;
    }
    return false;
}

} // namespace

void QvDbGrid::ExportarExcel()
{
    // An export is not started during a load. The guard then holds the flag while rows go out, so
    // a page load asked for while the export lets events through is turned away.
    if (ocupada_)
        return;
    GuardaOcupado guarda(ocupada_);
    // The text kept at the last count carries the search filter; before any count the query itself
    // is exported.
    const QString sql = c_.gSqlExportar.isEmpty() ? c_.Sql : c_.gSqlExportar;
    // Both ways preview, so the workbook goes to a temporary file and is opened. The first draws
    // its progress in the filter bar, with this control's cancel button; the second, given no
    // picture box, uses the banner.
    if (ConExportacionPropia())
        ExportarExcelPorRsOSCX(sql, true, {}, {}, {}, PicMsg, 0, {});
    else
        ExportarExcelPorRS(sql, true, {}, {}, {}, nullptr, 0, {});
}

QString QvDbGrid::ExportarExcelPorRsOSCX(const QString &Sql, bool Preview, const QString &ElTitulo,
    const QString &ElTitulo1, const QString &ElNombre, QLabel *PicMsg, int,
    const QString &CamposTotaliza)
{
    // A cancel left over from an interrupted page load does not stop this export.
    gCancelarCarga_ = false;
    CmdCancel->show();
    Pbar->hide();
    // The parameter hides the member of the same name. Null is allowed: nothing is drawn then, but
    // the cancel button still works.
    if (PicMsg) {
        PicMsg->show();
        // The drawing takes the box's size: the bar is laid out before the first one.
        if (QWidget *barra = PicMsg->parentWidget(); barra && barra->layout())
            barra->layout()->activate();
    }
    bool cancelado = false;
    bool sinFilas = false;
    const QString ruta = ExportarConsultaAExcel(
        Sql, Preview, ElTitulo, ElTitulo1, ElNombre, CamposTotaliza, QDate::currentDate(),
        Qt::CaseInsensitive,
        [&](qint64, qint64 hechos, qint64 total) {
            if (PicMsg)
                DibujaLeidos(*PicMsg, ElTitulo, hechos, total);
            // Runs the click waiting on the cancel button, so the test right below sees it without
            // waiting for another row.
            QCoreApplication::processEvents();
            if (!gCancelarCarga_)
                return false;
            // Remembered apart from the flag, because the picture box is kept on screen later only
            // for an export that was really stopped.
            cancelado = true;
            if (PicMsg)
                ProgressBar(PicMsg, AvanceLeidos(hechos, total), 255,
                    ElTitulo + QStringLiteral(" *** CANCELADO *** "));
            return true;
        },
        &sinFilas);
    // The picture box keeps the cancel text; after a whole export it goes.
    if (PicMsg && (!cancelado || sinFilas))
        PicMsg->hide();
    CmdCancel->hide();
    return ruta;
}

void QvDbGrid::ProgressBar(QLabel *picture, double Percent, qint64 Color, const QString &Mensaje)
{
    if (picture)
        DibujaProgreso(*picture, Percent, UnidadesVB::Color(Color), Mensaje);
}

// --- Keys and focus ---

bool QvDbGrid::TeclaGrilla(QKeyEvent *evento)
{
    int codigo = TeclasWindows::Codigo(*evento);
    int shift = TeclasWindows::Mayusculas(evento->modifiers());
    // The code is looked at again after the host has had it: 0 at this point, as a host can set
    // it, ends the key here and the grid does not act on it.
    emit MSFlexGridKeyDown(codigo, shift);
    auto *g = MSFlexGrid1;
    switch (codigo) {
    case 0:
        return true;
    case TeclasWindows::vbKeyPageDown:
        cmdSiguiente_Click();
        return true;
    case TeclasWindows::vbKeyPageUp:
        cmdAnterior_Click();
        return true;
    case TeclasWindows::vbKeyDown:
        // At the last row the first Down only counts, and the second one turns the page.
        // contFlechas_[1] counts for Down and contFlechas_[0] for Up, and each arrow clears the
        // other's count, so one press too many at the edge does not change the page.
        contFlechas_[0] = 0;
        if (g->RowSel() == g->rowCount()) {
            if (contFlechas_[1] == 1) {
                contFlechas_[1] = 0;
                cmdSiguiente_Click();
                return true;
            }
            ++contFlechas_[1];
        }
        // Leaving the switch lets the grid make its own move; the returns above keep the key from
        // it once the page has turned.
        break;
    case TeclasWindows::vbKeyUp:
        contFlechas_[1] = 0;
        // The same at the top: two presses of Up on the first row go to the page before.
        if (g->RowSel() == 1) {
            if (contFlechas_[0] == 1) {
                contFlechas_[0] = 0;
                cmdAnterior_Click();
                return true;
            }
            ++contFlechas_[0];
        }
        break;
    case TeclasWindows::vbKeyRight:
    case TeclasWindows::vbKeyLeft: {
        // A hidden column is passed over before the grid's own move; the host hears of the
        // cell at every press, also where the grid cannot move on.
        const int paso = codigo == TeclasWindows::vbKeyRight ? 1 : -1;
        // A column of 20 twips or less, about one pixel, counts as hidden. From a visible column
        // the search ends at once where it stands; from a hidden one it goes on in the arrow's
        // direction, and if none is found the column stays.
        for (int c = g->Col(); c >= 0 && c < g->columnCount(); c += paso)
            if (g->ColWidth(c) > 20) {
                g->SetCol(c);
                break;
            }
        MSFlexGrid1_EnterCell();
        break;
    }
    default:
        break;
    }
    // Keys without a text, such as the arrows, send no key press; the others send the code of
    // their first character after the key down.
    int ascii = evento->text().isEmpty() ? 0 : evento->text().at(0).unicode();
    if (ascii)
        emit MSFlexGridKeyPress(ascii);
    return false;
}

bool QvDbGrid::eventFilter(QObject *objeto, QEvent *evento)
{
    bool consumido = false;
    if (objeto == MSFlexGrid1) {
        switch (evento->type()) {
        case QEvent::KeyPress:
            Protegido(QStringLiteral("MSFlexGridKeyDown"),
                [&] { consumido = TeclaGrilla(static_cast<QKeyEvent *>(evento)); });
            break;
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(evento);
            int codigo = TeclasWindows::Codigo(*k);
            int shift = TeclasWindows::Mayusculas(k->modifiers());
            emit MSFlexGridKeyUp(codigo, shift);
            break;
        }
        case QEvent::FocusIn:
            emit MsFlexGridGotFocus();
            break;
        case QEvent::FocusOut:
            emit MsFlexGridLostFocus();
            break;
        default:
            break;
        }
    } else if (objeto == MSFlexGrid1->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto *r = static_cast<QMouseEvent *>(evento);
        // The host gets 1 for the left button, 2 for the right and 4 for the middle, with any
        // other taken as the left. The position is turned from pixels into twips.
        int boton = r->button() == Qt::RightButton ? 2 : (r->button() == Qt::MiddleButton ? 4 : 1);
        int shift = TeclasWindows::Mayusculas(r->modifiers());
        float x = static_cast<float>(UnidadesVB::Twips(static_cast<int>(r->position().x())));
        float y = static_cast<float>(UnidadesVB::Twips(static_cast<int>(r->position().y())));
        emit MSFlexGridMouseDown(boton, shift, x, y);
    } else if (objeto == txtBuscar) {
        if (evento->type() == QEvent::FocusIn) {
            // The prompt is cleared on entering, so typing starts in an empty box. Leaving the box
            // does not bring it back; ReiniciarBusqueda does.
            if (txtBuscar->text() == TextoBuscar)
                txtBuscar->clear();
            txtBuscar->setStyleSheet(
                QStringLiteral("QLineEdit { background: #FFFF00; color: black; }"));
        } else if (evento->type() == QEvent::FocusOut) {
            txtBuscar->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        } else if (evento->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(evento);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                Protegido(QStringLiteral("txtBuscar_KeyDown"), [this] {
                    BuscarTexto();
                    MSFlexGrid1->setFocus();
                });
                // Set outside the protected part, so Enter is used up even when the search fails
                // and does not go on to the form's default button.
                consumido = true;
            }
        }
    } else if (objeto == CboRegistros->lineEdit() && evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Protegido(QStringLiteral("CboRegistros_KeyDown"), [this] { CboRegistros_Enter(); });
            // Used up, so the combo does not act on the same Enter after the size was checked and
            // loaded.
            consumido = true;
        } else if (k->key() == Qt::Key_Backspace) {
            // Only digits are typed into the box: Backspace is one more key it drops.
            consumido = true;
        }
    } else if (objeto == txtEdit1) {
        switch (evento->type()) {
        case QEvent::FocusIn:
            // The edit box takes over from the cell, whose mark is removed whether or not the host
            // asked for marking.
            if (QTableWidgetItem *i = MSFlexGrid1->currentItem())
                PintarCelda(*i, false);
            txtEdit1->setStyleSheet(
                QStringLiteral("QLineEdit { background: #00FFFF; font-weight: bold; }"));
            emit txtEditGotFocus();
            break;
        case QEvent::FocusOut:
            txtEdit1->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
            emit txtEditLostFocus();
            break;
        case QEvent::KeyPress: {
            auto *k = static_cast<QKeyEvent *>(evento);
            int codigo = TeclasWindows::Codigo(*k);
            int shift = TeclasWindows::Mayusculas(k->modifiers());
            // Unlike in the grid, what the host does with the code is not looked at again, and the
            // box still gets the key.
            emit txtEditKeyDown(codigo, shift);
            int ascii = k->text().isEmpty() ? 0 : k->text().at(0).unicode();
            if (ascii)
                emit txtEditKeyPress(ascii);
            break;
        }
        case QEvent::MouseMove: {
            auto *r = static_cast<QMouseEvent *>(evento);
            // A move has no button of its own, so the buttons held down are looked at: 1 while the
            // left one is down, else 0.
            int boton = r->buttons() & Qt::LeftButton ? 1 : 0;
            int shift = TeclasWindows::Mayusculas(r->modifiers());
            float x = static_cast<float>(UnidadesVB::Twips(static_cast<int>(r->position().x())));
            float y = static_cast<float>(UnidadesVB::Twips(static_cast<int>(r->position().y())));
            emit txtEditMouseDown(boton, shift, x, y);
            break;
        }
        case QEvent::MouseButtonPress:
            emit txtEditClick();
            break;
        case QEvent::MouseButtonDblClick:
            emit txtEditDblClick();
            break;
        default:
            break;
        }
    }
    // What was not used up goes on to the widget it was meant for; returning true is what stops
    // it.
    return consumido || QWidget::eventFilter(objeto, evento);
}
