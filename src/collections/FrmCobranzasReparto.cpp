/*
 * Runs the window in which the vouchers of a trip or a period are listed, ticked, given a
 * collected amount and recorded. CmdBuscar_Click clears the lists, checks the trip and has
 * CargaPlanilla fill them; ticks and the editor change the rows' data through FilasPlanilla;
 * CmdCobrar_Click hands those rows to GrabacionCobranzas and loads again. Events keep arriving
 * during a load or a recording, so the commands that load, record or delete first test `ocupada_`
 * and GrabacionCobranzas::EnCurso(). `guiaCargada_` ties the listed rows to their guide. The
 * constructor builds and connects the controls; Form_Load then fills them.
 */
#include "FrmCobranzasReparto.h"

#include "AperturaCaja.h"
#include "AplicarSkin.h"
#include "BajaCobranzas.h"
#include "BarraEstado.h"
#include "Carpetas.h"
#include "ConfigFormulario.h"
#include "Configuracion.h"
#include "DisenoListas.h"
#include "Dll_Display.h"
#include "ErrorVB.h"
#include "FechaServidor.h"
#include "FechasOperativas.h"
#include "FhOcx.h"
#include "FilasPlanilla.h"
#include "FinalizacionViaje.h"
#include "FormatosVentana.h"
#include "FrmModificaImporte.h"
#include "GrabacionCobranzas.h"
#include "GuardaOcupado.h"
#include "GuiaDeCarga.h"
#include "InicializarBarraEstado.h"
#include "IniciarAplicacion.h"
#include "Lib_ClsCons3.h"
#include "ListaVista.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ResumenRemitos.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "TablasAuxiliares.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

// Shared by AgregarMedioDePago, which puts this many blanks before the account code, and
// CuentaMedioDePago, which counts on them to find the code again. Changing one use without the
// other breaks the reading.
constexpr int Blancos = 200;
// Stands for "no payment account": it is the code of the list's first entry and also what
// CuentaMedioDePago returns when the list holds no usable item.
const QString NoSeleccionada = QStringLiteral("NO_SELECCIONADA");
const QString TituloUsuario = QStringLiteral("QV - Aviso al Usuario");

clsAccesoDatos &BD()
{
    return Sesion::Actual().gBD();
}

// Runs a block whose run-time error the window reports through the error handler; true
// when it ran to its end.
bool Informar(const QString &rutina, const std::function<void()> &accion)
{
    try {
        accion();
        return true;
    } catch (const FinPrograma &) {
        // FinPrograma goes on to the caller instead of being reported here; the general handler
        // below would otherwise turn it into an error box and a false result.
        throw;
    } catch (...) {
        RegistraError(ErrorVB::DesdeActual(rutina), vb::OKOnly | vb::Critical, rutina);
        return false;
    }
}

// Sets both background roles because a label paints with Window and a text box with Base. A
// negative `letra` keeps the control's text colour; 0 can't serve for that, since it is black and
// lblestados asks for it. Without the auto-fill a label would not paint its background at all.
void Colorear(QWidget *control, qint32 fondo, qint32 letra = -1)
{
    control->setAutoFillBackground(true);
    QPalette paleta = control->palette();
    paleta.setColor(QPalette::Window, UnidadesVB::Color(fondo));
    paleta.setColor(QPalette::Base, UnidadesVB::Color(fondo));
    if (letra >= 0) {
        paleta.setColor(QPalette::WindowText, UnidadesVB::Color(letra));
        paleta.setColor(QPalette::Text, UnidadesVB::Color(letra));
    }
    control->setPalette(paleta);
}

QPushButton *Boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *boton = new QPushButton(texto, padre);
    boton->setObjectName(QString::fromLatin1(nombre));
    boton->setAutoDefault(false);
    return boton;
}

QLabel *Etiqueta(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *etiqueta = new QLabel(UnidadesVB::TextoVisible(texto), padre);
    etiqueta->setObjectName(QString::fromLatin1(nombre));
    return etiqueta;
}

// The lookup of a guide: the rows of the query in the list dialog, the chosen row's value
// of the column; empty when the operator cancels.
QString ConsultarGuia(const QString &sql, const QString &campo)
{
    // The lookup works on one shared object: the wanted column goes in before the search and the
    // chosen value is read from the same object afterwards. MnuMover_Click relies on this too when
    // it sets the masks on it before calling here.
    Lib_ClsCons3 &consultas = gConsultas();
    consultas.CampoDevuelto = campo;
    QString campoBusqueda;
    QString donde;
    consultas.ConsultaSearch(
        sql, nullptr, QString(), &campoBusqueda, &donde, QString(), false, QString());
    return consultas.ValorDevuelto;
}

// The banner and error box of the trip load.
class AvisoVentana : public CargaPlanilla::Aviso
{
public:
    // Keeps a reference to the window's flag, not a copy, so that a close asked for while the load
    // is running is seen at the next row. The flag has to outlive this object.
    explicit AvisoVentana(const bool &cierrePendiente)
        : cierrePendiente_(cierrePendiente)
    { }
    void Inicio() override
    {
        Dll_Display::Compartido().CartelInicio(QStringLiteral("Cargando Datos"), true);
    }
    // True asks the load to stop. Either the operator cancelled on the banner or the window was
    // told to close meanwhile.
    bool Mostrar(const QString &linea1) override
    {
        bool cancelado = false;
        Dll_Display::Compartido().CartelMostrar(cancelado, QVariant(linea1));
        return cancelado || cierrePendiente_;
    }
    void Cerrar() override { Dll_Display::Compartido().CartelCerrar(); }
    int Error(const ErrorVB &error) override
    {
        return BD().MostrarError(error, -1, QStringLiteral("CargarPlanillas"));
    }

private:
    const bool &cierrePendiente_;
};

// Holds what the operator types, pastes or drops into the box to `largo` characters, as a
// box's length limit does: what does not fit is left out (an edit with no room at all is
// undone), deleting is always free, and a longer text the program sets stays whole.
void LimitarLoIngresado(QLineEdit *caja, int largo)
{
    // The text before the current edit is kept as a property of the box. QLineEdit emits
    // textEdited before textChanged, so the handler below still finds the old text there. The
    // property is refreshed from the box rather than from the signal's argument, because that
    // argument may still carry the text as it was before the handler cut it.
    static const char *const Anterior = "qvTextoAnterior";
    caja->setProperty(Anterior, caja->text());
    QObject::connect(
        caja, &QLineEdit::textChanged, caja, [caja] { caja->setProperty(Anterior, caja->text()); });
    QObject::connect(caja, &QLineEdit::textEdited, caja, [caja, largo](const QString &nuevo) {
        if (nuevo.size() <= largo)
            return;
        const QString anterior = caja->property(Anterior).toString();
        // The edit put its text just before the cursor; what follows the cursor is the old
        // text's end.
        const int cursor = caja->cursorPosition();
        // Example with a limit of 10: the box holds "12/05/202" and " 4"-less text "4 10:00" is
        // pasted at its end. The new text has 16 characters, the cursor is at 16, `cola` is 0 and
        // `inicio` 9, so `puesto` is "4 10:00". There is room for 10 - (16 - 7) = 1 character and
        // the box ends as "12/05/2024".
        const int cola = static_cast<int>(nuevo.size()) - cursor;
        int inicio = 0;
        while (
            inicio < cursor && inicio < anterior.size() - cola && anterior[inicio] == nuevo[inicio])
            ++inicio;
        const QString puesto = nuevo.mid(inicio, cursor - inicio);
        // Nothing was inserted, so this was a deletion. Backspace in a 19-character date and time
        // leaves 18, still over the limit, and has to be let through or that text could not be
        // shortened.
        if (puesto.isEmpty())
            return;
        const int lugar = largo - static_cast<int>(nuevo.size() - puesto.size());
        // A full box has no room: typing 9 after the 12 of "12/05/2024" gives 11 characters, one
        // of them inserted, so the room is 10 - (11 - 1) = 0. The old text comes back with the
        // cursor at 2, where the edit began.
        if (lugar <= 0) {
            caja->setText(anterior);
            caja->setCursorPosition(inicio);
            return;
        }
        // setText does not emit textEdited, so this handler is not entered again. It does move the
        // cursor to the end, which is why the cursor is placed again after the text that was
        // accepted.
        caja->setText(nuevo.left(inicio) + puesto.left(lugar) + nuevo.mid(cursor));
        caja->setCursorPosition(inicio + lugar);
    });
}

// The window's design size.
QSize TamanoDiseno()
{
    return {UnidadesVB::Pixeles(15870), UnidadesVB::Pixeles(8295)};
}

} // namespace

FrmCobranzasReparto::FrmCobranzasReparto(QWidget *padre)
    : QMainWindow(padre)
{
    setObjectName(QStringLiteral("FrmCobranzasReparto"));
    setWindowTitle(QStringLiteral("Cobranzas por Reparto"));
    resize(TamanoDiseno());
    // The order matters: the menu and the connections work on the pointers that CrearControles
    // sets, and the application filter installed last reads ListView1 and txtEdit on the events it
    // gets.
    CrearControles();
    CrearMenu();
    Conectar();
    // The window sees every key before the control with the focus.
    qApp->installEventFilter(this);
}

FrmCobranzasReparto::~FrmCobranzasReparto()
{
    // Taken out before the window's parts are destroyed, since the filter works on the list and
    // the editor.
    qApp->removeEventFilter(this);
}

// ---------------------------------------------------------------------------------------
// Layout
// ---------------------------------------------------------------------------------------

void FrmCobranzasReparto::CrearControles()
{
    // On a screen narrower or lower than the window's controls the window scrolls rather
    // than cutting them off.
    auto *pantalla = new QScrollArea(this);
    pantalla->setObjectName(QStringLiteral("Pantalla"));
    // Lets the content grow with the window; without it the content would keep its own size and
    // the vouchers list would not use the space of a large screen.
    pantalla->setWidgetResizable(true);
    pantalla->setFrameStyle(QFrame::NoFrame);
    auto *central = new QWidget(pantalla);
    central->setObjectName(QStringLiteral("Central"));
    pantalla->setWidget(central);
    setCentralWidget(pantalla);
    auto *principal = new QVBoxLayout(central);
    principal->setContentsMargins(8, 4, 8, 4);
    principal->setSpacing(4);

    QFont negrita = font();
    negrita.setBold(true);

    // Parameters frame.
    FrmParametros = new QFrame(central);
    FrmParametros->setObjectName(QStringLiteral("FrmParametros"));
    FrmParametros->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    FrmParametros->setFont(negrita);
    auto *parametros = new QVBoxLayout(FrmParametros);
    parametros->setContentsMargins(6, 4, 6, 4);
    auto *fila1 = new QHBoxLayout;
    parametros->addLayout(fila1);

    ChkGuia = new QCheckBox(QStringLiteral("COBRANZA POR REPARTO"), FrmParametros);
    ChkGuia->setObjectName(QStringLiteral("ChkGuia"));
    ChkGuia->setChecked(true);
    Label1 = Etiqueta(FrmParametros, "Label1", QStringLiteral("Fecha Cobranza...:"));
    Label1->setProperty("Index", 1);
    Label3 = Etiqueta(FrmParametros, "Label3", QStringLiteral("Guia de Carga Nro:"));
    // Box 0 is the guide and box 1 the collection date. Both carry the same object name, by which
    // eventFilter knows them, and the Index property tells them apart; code elsewhere uses the
    // positions 0 and 1 directly. The context menu is off because a right click opens the lookup.
    for (int i = 0; i < 2; ++i) {
        auto *caja = new QLineEdit(FrmParametros);
        caja->setObjectName(QStringLiteral("txtFields"));
        caja->setProperty("Index", i);
        caja->setContextMenuPolicy(Qt::NoContextMenu);
        caja->installEventFilter(this);
        txtFields.push_back(caja);
    }
    // The Tag selects the lookup (FECHA opens the date picker, any other text the guide query, an
    // empty one disables the button), while DataField selects the check in CampoValida and is what
    // IndiceCampo searches for.
    txtFields[0]->setProperty("Tag", QStringLiteral("GuiaDeCarga"));
    txtFields[0]->setProperty("DataField", QStringLiteral("GuiaDeCarga"));
    txtFields[0]->setMaxLength(13);
    txtFields[0]->setFixedWidth(txtFields[0]->fontMetrics().horizontalAdvance(QString(15, u'0')));
    txtFields[1]->setProperty("Tag", QStringLiteral("FECHA"));
    txtFields[1]->setProperty("DataField", QStringLiteral("FECHA_FINALIZACION"));
    // The operator types a date of 10 characters; the date and time start-up puts there
    // ("dd/mm/yyyy hh:mm:ss") stays whole.
    LimitarLoIngresado(txtFields[1], 10);
    txtFields[1]->setFixedWidth(txtFields[1]->fontMetrics().horizontalAdvance(QString(21, u'0')));

    // Hidden until VerSiGuia finds the window in period mode, the one mode whose load uses the two
    // dates of this control.
    FhOcx1 = new FhOcx(FrmParametros);
    FhOcx1->setVisible(false);
    CmdBuscar = Boton(FrmParametros, "CmdBuscar", QStringLiteral("&Cargar Datos >>>"));

    FrmMedioDePago = new QFrame(FrmParametros);
    FrmMedioDePago->setObjectName(QStringLiteral("FrmMedioDePago"));
    auto *medio = new QHBoxLayout(FrmMedioDePago);
    medio->setContentsMargins(0, 0, 0, 0);
    Label4 = Etiqueta(FrmMedioDePago, "Label4", QStringLiteral(" Medio de Pago:"));
    CmbMediosDePago = new QComboBox(FrmMedioDePago);
    CmbMediosDePago->setObjectName(QStringLiteral("CmbMediosDePago"));
    CmbMediosDePago->setEditable(false);
    // Together with the size policy this fixes the width at about 22 characters, whatever the
    // longest description is, so that refilling the list does not widen the frame.
    CmbMediosDePago->setMinimumContentsLength(22);
    CmbMediosDePago->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    medio->addWidget(Label4);
    medio->addWidget(CmbMediosDePago);

    cmdChange = Boton(FrmParametros, "cmdChange", QStringLiteral("&Cambiar U. Negocio"));
    cmdChange->setToolTip(QStringLiteral("Permite cambiar la unidad de negocio y la caja actual"));
    LblCaja = Etiqueta(FrmParametros, "LblCaja", QStringLiteral("Caja:        "));
    LblCaja->setFrameStyle(QFrame::Box | QFrame::Plain);
    LblCaja->setAlignment(Qt::AlignCenter);
    LblCaja->setMinimumWidth(90);
    LBLUNEG = Etiqueta(FrmParametros, "LBLUNEG", QStringLiteral("CC"));
    LBLUNEG->setFrameStyle(QFrame::Box | QFrame::Plain);
    LBLUNEG->setAlignment(Qt::AlignCenter);
    LBLUNEG->setMinimumWidth(60);
    QFont unidad = negrita;
    unidad.setPointSizeF(9.75);
    LBLUNEG->setFont(unidad);
    Colorear(LBLUNEG, 0x00FFFFC0);

    // Two lines, so that the frame fits a 1280-pixel screen: the trip choice on the first,
    // the period range, the payment means, the receipts written and the business unit on the
    // second.
    fila1->addWidget(ChkGuia);
    fila1->addSpacing(8);
    fila1->addWidget(Label1);
    fila1->addWidget(txtFields[1]);
    fila1->addSpacing(8);
    fila1->addWidget(Label3);
    fila1->addWidget(txtFields[0]);
    fila1->addWidget(CmdBuscar);
    fila1->addStretch(1);
    // The period's range (period mode only) opens the second line, under the guide.
    auto *fila2 = new QHBoxLayout;
    parametros->addLayout(fila2);
    fila2->addWidget(FhOcx1);
    fila2->addWidget(FrmMedioDePago);

    // The reception detail grows by one line per receipt line recorded and keeps every line:
    // a list of its lines, which adds a line without laying out or copying the lines before
    // it (a label lays out its whole text again on every line, and a text box's whole text
    // is read again on every change).
    LblDetalleRecepcion = new QListWidget(FrmParametros);
    LblDetalleRecepcion->setObjectName(QStringLiteral("LblDetalleRecepcion"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSizeF(8.25);
    LblDetalleRecepcion->setFont(tahoma);
    // The view measures one row and takes it for all, which keeps adding lines cheap. It holds as
    // long as each item is a single line of the same font.
    LblDetalleRecepcion->setUniformItemSizes(true);
    LblDetalleRecepcion->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LblDetalleRecepcion->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LblDetalleRecepcion->setFocusPolicy(Qt::NoFocus);
    LblDetalleRecepcion->setFrameStyle(QFrame::NoFrame);
    LblDetalleRecepcion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // It reads as a label: the window's background, no box.
    LblDetalleRecepcion->viewport()->setAutoFillBackground(false);
    LblDetalleRecepcion->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    LblDetalleRecepcion->addItem(QStringLiteral("..."));
    // The height is two rows, measured on the "..." item, so that item has to be in the list
    // first: an empty list has no row to measure.
    LblDetalleRecepcion->setFixedHeight(LblDetalleRecepcion->sizeHintForRow(0) * 2);
    fila2->addSpacing(8);
    fila2->addWidget(LblDetalleRecepcion, 1);
    // Started by AgregaDetalleRecepcion when a line arrives too soon after the last display. Being
    // single-shot, it shows the waiting lines once and then stays quiet until another line starts
    // it.
    detallePendiente_ = new QTimer(this);
    detallePendiente_->setSingleShot(true);
    connect(detallePendiente_, &QTimer::timeout, this, [this] { MostrarDetalleRecepcion(); });
    fila2->addWidget(cmdChange);
    fila2->addWidget(LblCaja);
    fila2->addWidget(LBLUNEG);

    // Business-unit panel, in the place of the parameters frame.
    FrmChange = new QFrame(central);
    FrmChange->setObjectName(QStringLiteral("FrmChange"));
    FrmChange->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // This panel and FrmParametros take turns in the same place: MostrarCambioUnidadNegocio swaps
    // them one way and cmdSiguiente_Click swaps them back.
    FrmChange->setVisible(false);
    auto *cambio = new QHBoxLayout(FrmChange);
    Label8 = Etiqueta(FrmChange, "Label8", QStringLiteral("Unidad de Negocio"));
    cboUnegocio = new QComboBox(FrmChange);
    cboUnegocio->setObjectName(QStringLiteral("cboUnegocio"));
    cboUnegocio->setMinimumContentsLength(25);
    Label9 = Etiqueta(FrmChange, "Label9", QStringLiteral("Caja a Utilizar"));
    cboCaja = new QComboBox(FrmChange);
    cboCaja->setObjectName(QStringLiteral("cboCaja"));
    cboCaja->setMinimumContentsLength(25);
    cmdSiguiente = Boton(FrmChange, "cmdSiguiente", QStringLiteral("&Siguiente >>>"));
    cambio->addWidget(Label8);
    cambio->addWidget(cboUnegocio);
    cambio->addSpacing(12);
    cambio->addWidget(Label9);
    cambio->addWidget(cboCaja);
    cambio->addSpacing(12);
    cambio->addWidget(cmdSiguiente);
    cambio->addStretch(1);

    principal->addWidget(FrmParametros);
    principal->addWidget(FrmChange);

    // Vouchers frame.
    FrmComprobantes = new QGroupBox(QStringLiteral("Comprobantes"), central);
    FrmComprobantes->setObjectName(QStringLiteral("FrmComprobantes"));
    FrmComprobantes->setFont(negrita);
    auto *comprobantes = new QVBoxLayout(FrmComprobantes);
    comprobantes->setContentsMargins(6, 4, 6, 6);
    // The commands in two lines: the search and the voucher commands, then the recording,
    // finishing and closing ones on the right.
    auto *botones = new QHBoxLayout;
    comprobantes->addLayout(botones);
    auto *botonesGrabar = new QHBoxLayout;
    comprobantes->addLayout(botonesGrabar);
    lblBusqueda = Etiqueta(FrmComprobantes, "lblBusqueda", QStringLiteral("Búsqueda"));
    txtBusqueda = new QLineEdit(FrmComprobantes);
    txtBusqueda->setObjectName(QStringLiteral("txtBusqueda"));
    txtBusqueda->setMinimumWidth(120);
    txtBusqueda->setMaximumWidth(200);
    CmdMarcarTodos = Boton(FrmComprobantes, "CmdMarcarTodos", QStringLiteral("Marcar"));
    CmdDesmarcarTodos = Boton(FrmComprobantes, "CmdDesmarcarTodos", QStringLiteral("Desmarcar "));
    CmdConsulta = Boton(FrmComprobantes, "CmdConsulta", QStringLiteral("[F5] Consulta"));
    CmdCtaCte = Boton(FrmComprobantes, "CmdCtaCte", QStringLiteral("Ver  Detalle de Cuenta"));
    CmdReimprimir = Boton(FrmComprobantes, "CmdReimprimir", QStringLiteral("Ver  Comprobante"));
    // Stays disabled until a click on a voucher row leaves that document in its Tag (see
    // ListView1_Click).
    CmdReimprimir->setEnabled(false);
    CmdReporte = Boton(FrmComprobantes, "CmdReporte", QStringLiteral("[F4]  Reporte"));
    CmdBilletes = Boton(FrmComprobantes, "CmdBilletes", QStringLiteral("Billetes"));
    QFont grande = negrita;
    grande.setPointSizeF(9.75);
    CmdCobrar = Boton(FrmComprobantes, "CmdCobrar", QStringLiteral("[F2] Grabar Cobranzas"));
    CmdCobrar->setFont(grande);
    CmdFinaliza = Boton(FrmComprobantes, "CmdFinaliza", QStringLiteral("Finaliza Reparto"));
    CmdFinaliza->setFont(grande);
    CmdFinaliza->setToolTip(QStringLiteral("Finaliza el Reparto"));
    CmdSalir = Boton(FrmComprobantes, "CmdSalir", QString());
    CmdSalir->setFont(grande);
    CmdSalir->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    CmdSalir->setToolTip(QStringLiteral("Salir"));
    for (QWidget *w : std::initializer_list<QWidget *>{lblBusqueda, txtBusqueda, CmdMarcarTodos,
             CmdDesmarcarTodos, CmdConsulta, CmdCtaCte, CmdReimprimir, CmdReporte, CmdBilletes})
        botones->addWidget(w);
    botones->addStretch(1);
    botonesGrabar->addStretch(1);
    botonesGrabar->addWidget(CmdCobrar);
    botonesGrabar->addWidget(CmdFinaliza);
    botonesGrabar->addWidget(CmdSalir);

    ListView1 = new ListaVista(FrmComprobantes);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->SetCasillas(true);
    ListView1->setProperty("CheckBoxes", true);
    ListView1->setToolTip(QStringLiteral("Doble clic para modificar importe cobrado"));
    // Without tracking, a widget gets move events only while a button is held. The last pointer
    // position has to be current because ListView1_DblClick works out the column from it.
    ListView1->viewport()->setMouseTracking(true);
    // Two filters, since a scrolling view gets the mouse on its viewport and the keys on itself;
    // eventFilter tells the two objects apart.
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    // Never fewer than about ten rows: on a smaller screen the window scrolls instead. It is
    // the one list that grows and shrinks with the window.
    ListView1->setMinimumHeight(ListView1->fontMetrics().height() * 14);
    comprobantes->addWidget(ListView1, 1);

    // The editor is a child of the viewport, so the item rectangles and header positions that
    // AbrirEditor takes from the list are already in its coordinates.
    txtEdit = new QLineEdit(ListView1->viewport());
    txtEdit->setObjectName(QStringLiteral("txtEdit"));
    txtEdit->setFrame(false);
    Colorear(txtEdit, 0x00FFFF80);
    txtEdit->setVisible(false);
    txtEdit->installEventFilter(this);

    // The three lower lists keep their height whatever the window's size; the expenses and
    // collections lists keep their width too, and the delivery notes take the rest of it.
    auto *inferior = new QHBoxLayout;
    comprobantes->addLayout(inferior, 0);
    const int altoListas = UnidadesVB::Pixeles(2535);
    const int anchoListas = UnidadesVB::Pixeles(5400);
    const char *titulos[] = {"   GASTOS DEL REPARTO", "   COBRANZAS", "   DETALLE DE REMITOS"};
    // The captions go by position with the pairs in `columnas` below: expenses, collections,
    // delivery notes. Reordering one array means reordering the other.
    for (int i = 0; i < 3; ++i) {
        auto *etiqueta = Etiqueta(FrmComprobantes, "Label2", QString::fromUtf8(titulos[i]));
        etiqueta->setProperty("Index", i);
        Colorear(etiqueta, 0x00C0FFFF);
        Label2.push_back(etiqueta);
    }
    ListView2 = new ListaVista(FrmComprobantes);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView3 = new ListaVista(FrmComprobantes);
    ListView3->setObjectName(QStringLiteral("ListView3"));
    lstResumen = new ListaVista(FrmComprobantes);
    lstResumen->setObjectName(QStringLiteral("lstResumen"));
    CmdBorrarGastos
        = Boton(FrmComprobantes, "CmdBorrarGastos", QStringLiteral("Borrar Gasto seleccionado"));
    CmdBorrar = Boton(FrmComprobantes, "CmdBorrar", QStringLiteral("Borrar Cobranza seleccionada"));
    cmdControlLiquidacion
        = Boton(FrmComprobantes, "cmdControlLiquidacion", QStringLiteral("Control Liquidacion"));
    const std::pair<ListaVista *, QPushButton *> columnas[] = {
        {ListView2, CmdBorrarGastos}, {ListView3, CmdBorrar}, {lstResumen, cmdControlLiquidacion}};
    for (int i = 0; i < 3; ++i) {
        auto *columna = new QVBoxLayout;
        auto *cabecera = new QHBoxLayout;
        cabecera->addWidget(Label2[static_cast<std::size_t>(i)], 1);
        cabecera->addWidget(columnas[i].second);
        columna->addLayout(cabecera);
        columnas[i].first->setFixedHeight(altoListas);
        // A list of fixed width is at least as wide as its caption and button.
        if (i < 2)
            columnas[i].first->setFixedWidth(std::max(anchoListas, cabecera->sizeHint().width()));
        columna->addWidget(columnas[i].first);
        inferior->addLayout(columna, i == 2 ? 1 : 0);
    }
    principal->addWidget(FrmComprobantes, 1);

    lblestados = Etiqueta(central, "lblestados", QStringLiteral("..."));
    lblestados->setAlignment(Qt::AlignCenter);
    QFont estados(QStringLiteral("MS Sans Serif"));
    estados.setPointSizeF(9.75);
    lblestados->setFont(estados);
    Colorear(lblestados, 0x0080C0FF, 0);
    principal->addWidget(lblestados);

    LblTotal = Etiqueta(central, "LblTotal", QStringLiteral("Totales"));
    LblTotal->setFont(negrita);
    LblTotal->setFrameStyle(QFrame::Box | QFrame::Plain);
    Colorear(LblTotal, 0, 0x0000FF00);
    principal->addWidget(LblTotal);

    sbStatusBar = new BarraEstado(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    for (const char *clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"})
        sbStatusBar->AgregarPanel(QString::fromLatin1(clave));
    setStatusBar(sbStatusBar);

    // The columns of the first three lists are set here and again by each InicializaDetalle; those
    // of the delivery notes list are set just here.
    Encolumnar();
    DisenoListas::ColumnasResumen(*lstResumen);
}

void FrmCobranzasReparto::CrearMenu()
{
    MnuOper = menuBar()->addMenu(QStringLiteral("Operaciones"));
    MnuOper->setObjectName(QStringLiteral("MnuOper"));
    // The shortcut is optional: an empty sequence leaves the action without a key. The window
    // context makes the keys work whichever control of the window has the focus. F2 is also caught
    // in eventFilter, which triggers the same action.
    const auto accion
        = [this](const char *nombre, const QString &texto, const QKeySequence &atajo = {}) {
              auto *a = MnuOper->addAction(texto);
              a->setObjectName(QString::fromLatin1(nombre));
              a->setShortcut(atajo);
              a->setShortcutContext(Qt::WindowShortcut);
              return a;
          };
    MnuGrabar = accion("MnuGrabar", QStringLiteral("Grabar Cobranzas seleccionadas"), Qt::Key_F2);
    MnuFinalizar
        = accion("MnuFinalizar", QStringLiteral("Finalizar Reparto"), Qt::CTRL | Qt::Key_F);
    MnuOper->addSeparator()->setObjectName(QStringLiteral("MnuSep"));
    MnuFactura
        = accion("MnuFactura", QStringLiteral("Carga de Comprobantes"), Qt::CTRL | Qt::Key_A);
    mnuCargaNC = accion("mnuCargaNC", QStringLiteral("Carga de Nota de Crédito"));
    MnuCobranza
        = accion("MnuCobranza", QStringLiteral("Ingreso a Cobranzas"), Qt::CTRL | Qt::Key_R);
    MnuCobranzaProforma = accion("MnuCobranzaProforma",
        QStringLiteral("Ingreso a Cobranzas Proforma"), Qt::CTRL | Qt::Key_Z);
    MnuGasto = accion("MnuGasto", QStringLiteral("Cargar Gastos"), Qt::CTRL | Qt::Key_G);
    MnuMover = accion("MnuMover", QStringLiteral("Mover comprobantes a otra zona de reparto"),
        Qt::CTRL | Qt::Key_M);
    MnuOper->addSeparator()->setObjectName(QStringLiteral("MnuSep2"));
    MnuAnular = accion(
        "MnuAnular", QStringLiteral("Anular Comprobante (Venta/Cobranza)"), Qt::CTRL | Qt::Key_P);
    MnuAnulaGasto = accion("MnuAnulaGasto", QStringLiteral("Anular Gasto"), Qt::CTRL | Qt::Key_S);
    MnuOper->addSeparator()->setObjectName(QStringLiteral("MnuSep3"));
    MnuSalir = accion("MnuSalir", QStringLiteral("Salir"));
}

void FrmCobranzasReparto::Conectar()
{
    // Wraps a handler into a slot that runs under EjecutarProtegido, because Qt does not support
    // an exception leaving a slot. The slot takes no arguments and so drops the signal's; handlers
    // that need the row or the column are connected with their own lambdas below. The routine name
    // and the body are stored in the slot and live as long as the connection.
    const auto protegido = [](const QString &rutina, std::function<void()> cuerpo) {
        return [rutina, cuerpo = std::move(cuerpo)] { EjecutarProtegido(cuerpo, rutina); };
    };
    connect(ChkGuia, &QCheckBox::toggled, this,
        protegido(QStringLiteral("ChkGuia_Click"), [this] { ChkGuia_Click(); }));
    connect(CmdBuscar, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdBuscar_Click"), [this] { CmdBuscar_Click(); }));
    connect(CmdConsulta, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdConsulta_Click"), [this] { ConsultarCampo(); }));
    connect(CmdMarcarTodos, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdMarcarTodos_Click"), [this] {
            // During a load the rows are still being added; marking them then would work on half a
            // list.
            if (ocupada_)
                return;
            // MarcarDesmarcar does not refresh the record button itself, so Totalizar has to
            // follow.
            MarcarDesmarcar(true);
            Totalizar();
        }));
    connect(CmdDesmarcarTodos, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdDesmarcarTodos_Click"), [this] {
            if (ocupada_)
                return;
            MarcarDesmarcar(false);
            Totalizar();
        }));
    connect(CmdCobrar, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdCobrar_Click"), [this] { CmdCobrar_Click(); }));
    connect(MnuGrabar, &QAction::triggered, this,
        protegido(QStringLiteral("MnuGrabar_Click"), [this] { CmdCobrar_Click(); }));
    connect(CmdFinaliza, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdFinaliza_Click"), [this] { CmdFinaliza_Click(); }));
    connect(MnuFinalizar, &QAction::triggered, this,
        protegido(QStringLiteral("MnuFinalizar_Click"), [this] { CmdFinaliza_Click(); }));
    connect(CmdBorrar, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdBorrar_Click"), [this] { CmdBorrar_Click(); }));
    connect(CmdBorrarGastos, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdBorrarGastos_Click"), [this] { CmdBorrarGastos_Click(); }));
    connect(MnuAnulaGasto, &QAction::triggered, this,
        protegido(QStringLiteral("MnuAnulaGasto_Click"), [this] { MnuAnulaGasto_Click(); }));
    connect(
        MnuGasto, &QAction::triggered, this, protegido(QStringLiteral("MnuGasto_Click"), [this] {
            // The lists are loaded again once the expense entry returns, so that a new expense
            // shows up in its list and in the totals.
            CargarGastosReparto(this, Guia());
            CmdBuscar_Click();
        }));
    connect(CmdBilletes, &QPushButton::clicked, this,
        protegido(QStringLiteral("CmdBilletes_Click"), [this] {
            // Fills an empty guide box first, so that the count gets a guide when there is a last
            // one to propose.
            VerSiGuia();
            ContarBilletes(this, Guia(), txtFields[1]->text(), ChkGuia->isChecked());
        }));
    connect(MnuMover, &QAction::triggered, this,
        protegido(QStringLiteral("MnuMover_Click"), [this] { MnuMover_Click(); }));
    // Both exits go through close(), and with it through the busy check and the saving of the
    // settings in closeEvent.
    connect(CmdSalir, &QPushButton::clicked, this, [this] { close(); });
    connect(MnuSalir, &QAction::triggered, this, [this] { close(); });
    connect(cmdChange, &QPushButton::clicked, this,
        protegido(QStringLiteral("cmdChange_Click"), [this] { cmdChange_Click(); }));
    connect(cmdSiguiente, &QPushButton::clicked, this,
        protegido(QStringLiteral("cmdSiguiente_Click"), [this] { cmdSiguiente_Click(); }));
    // Fires on program changes as well as on the operator's choice, which is why
    // CargarUnidadesNegocio blocks the signals while it fills the list.
    connect(cboUnegocio, &QComboBox::currentIndexChanged, this,
        protegido(QStringLiteral("cboUnegocio_Click"), [this] { CargarCajas(true); }));
    connect(ListView1, &ListaVista::ItemCheck, this, [this](QTreeWidgetItem *fila) {
        EjecutarProtegido(
            [&] { ListView1_ItemCheck(fila); }, QStringLiteral("ListView1_ItemCheck"));
    });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this,
        protegido(QStringLiteral("ListView1_DblClick"), [this] { ListView1_DblClick(); }));
    connect(ListView1, &QTreeWidget::itemClicked, this,
        protegido(QStringLiteral("ListView1_Click"), [this] {
            lblestados->setText(QString());
            ListView1_Click();
        }));
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int posicion) {
        EjecutarProtegido(
            [&] { ListView1_ColumnClick(posicion); }, QStringLiteral("ListView1_ColumnClick"));
    });
    connect(txtBusqueda, &QLineEdit::textChanged, this,
        protegido(QStringLiteral("TxtNroCpte_Change()"), [this] { txtBusqueda_Change(); }));
    ConectarComandos();
}

// ---------------------------------------------------------------------------------------
// Start-up and shut-down
// ---------------------------------------------------------------------------------------

void FrmCobranzasReparto::showEvent(QShowEvent *evento)
{
    // A window manager maximises the window as well; a bare display leaves it to the window.
    if (!evento->spontaneous() && (windowState() & Qt::WindowMaximized) && screen())
        setGeometry(screen()->availableGeometry());
    QMainWindow::showEvent(evento);
}

void FrmCobranzasReparto::changeEvent(QEvent *evento)
{
    // Acts only on the step from maximised to normal. The window then takes its design size in the
    // middle of the screen, because showEvent may have given it the whole screen as its ordinary
    // geometry, and restoring to that would change nothing visible.
    if (evento->type() == QEvent::WindowStateChange && screen()
        && (static_cast<QWindowStateChangeEvent *>(evento)->oldState() & Qt::WindowMaximized)
        && windowState() == Qt::WindowNoState) {
        QRect restaurada(QPoint(), TamanoDiseno());
        restaurada.moveCenter(screen()->availableGeometry().center());
        setGeometry(restaurada);
    }
    QMainWindow::changeEvent(evento);
}

void FrmCobranzasReparto::Form_Load()
{
    QString conexionExtra;
    // Comes first, since the steps after it use the session and its database. It stands outside
    // the guarded steps: an exception from it ends the start-up before a control is filled.
    IniciarAplicacion(false, QString(), &conexionExtra, 3);
    SeguirSiFalla([&] { AplicarSkin(this); });
    clsUtilidades::PrepararFormulario(this);
    inicializa();
    // With true the panel stays closed whoever the user is; the call still reads the user's
    // business unit and writes the unit and cash box labels.
    SeguirSiFalla([&] { MostrarCambioUnidadNegocio(true); });
    SeguirSiFalla([&] { CargaConfigFormulario(this, QString(), QString()); });
    // A text set by the program is not cut to the 10 typed characters, so the time stays in the
    // box.
    SeguirSiFalla([&] { txtFields[1]->setText(TextoFechaHora(FechaServidor())); });
    // The signal comes only if the box was off at this point; then ChkGuia_Click runs and empties
    // the lists for the trip mode.
    ChkGuia->setChecked(true);
    SeguirSiFalla([&] { InicializarBarraEstado(*sbStatusBar, QString()); });
    Informar(QStringLiteral("Form_Load"), [&] {
        VerSiGuia();
        // Replaces whatever the guide box holds by the last guide; VerSiGuia, just before, would
        // have filled it only if it was empty.
        txtFields[static_cast<std::size_t>(IndiceCampo(QStringLiteral("GuiaDeCarga")))]->setText(
            UltimaGuia());
    });
}

void FrmCobranzasReparto::closeEvent(QCloseEvent *evento)
{
    // The close is put off, not refused: AvisoVentana::Mostrar sees the flag and stops the load,
    // and CargarDetallePlanilla calls close() again once the busy mark is off.
    if (ocupada_) {
        // A load is running: it stops at its next row, then the window closes.
        cierrePendiente_ = true;
        evento->ignore();
        return;
    }
    // Saved before the event is accepted, while the controls still hold their state.
    SeguirSiFalla([&] { GuardaConfigFormulario(this, QString(), QString(), false); });
    evento->accept();
    QMainWindow::closeEvent(evento);
    // Closing the window ends the program, other windows included.
    QCoreApplication::quit();
}

// Runs at start-up and at each change of mode. The payment list is rebuilt from nothing, so the
// operator's choice falls back to the "select an account" entry and has to be made again.
void FrmCobranzasReparto::inicializa()
{
    SeguirSiFalla([&] { CmbMediosDePago->clear(); });
    SeguirSiFalla([&] { TCCreditoCaja = Cfg(QStringLiteral("EQU_CYB_CreditoCaja")).trimmed(); });
    SeguirSiFalla([&] {
        // Added before the accounts so that index 0, chosen below, means that no account was
        // selected.
        AgregarMedioDePago(QStringLiteral("(Debe Seleccionar una Cuenta)"), NoSeleccionada);
    });
    SeguirSiFalla([&] {
        Recordset rs;
        BD().AbrirRecordset(QStringLiteral("SELECT CODIGO,DESCRIPCION,CODIGOOPCIONAL FROM "
                                           "MA_CUENTAS WHERE MEDIODEPAGO = 'EF' ORDER BY CODIGO "),
            rs);
        for (; !rs.Eof(); rs.MoveNext())
            AgregarMedioDePago(TextoValor(rs.Valor(QStringLiteral("Descripcion"))),
                TextoValor(rs.Valor(QStringLiteral("Codigo"))));
    });
    SeguirSiFalla([&] { CmbMediosDePago->setCurrentIndex(0); });
    HuboError = false;
}

void FrmCobranzasReparto::AgregarMedioDePago(const QString &descripcion, const QString &codigo)
{
    // The item's text is the description, 200 blanks and the code; the list shows only the
    // description (the blanks would show in a list as wide as its widest text) and keeps the
    // whole text as the item's value, which the readers take the code from.
    CmbMediosDePago->addItem(descripcion, descripcion + QString(Blancos, u' ') + codigo);
}

// Takes the account code back out of the item's value. With an empty list the value is an empty
// text, shorter than the blanks, and the answer is NO_SELECCIONADA.
QString FrmCobranzasReparto::CuentaMedioDePago() const
{
    const QString texto = CmbMediosDePago->currentData().toString();
    if (texto.size() < Blancos)
        return NoSeleccionada;
    // The cut falls inside the blanks: a description of 8 characters ends its 200 blanks at
    // position 208, so the text from 199 on is 9 blanks and the code, and trimming leaves the
    // code. This holds for descriptions of up to 199 characters; the tail of a longer one would
    // come along.
    return texto.mid(Blancos - 1).trimmed();
}

// Leaves the three lists ready for a load. The editor and its key go too, since they refer to a
// row that no longer exists, and the loaded guide is blanked so that ListasDeLaGuia refuses until
// a load sets it again. The delivery notes list is left to VaciarListas and CargarDetalle.
void FrmCobranzasReparto::InicializaDetalle()
{
    SeguirSiFalla([&] { Encolumnar(); });
    SeguirSiFalla([&] { ListView1->LimpiarFilas(); });
    SeguirSiFalla([&] { ListView2->LimpiarFilas(); });
    SeguirSiFalla([&] { ListView3->LimpiarFilas(); });
    txtEdit->setVisible(false);
    claveEditada_.clear();
    MarcarGuiaCargada(QString());
}

void FrmCobranzasReparto::VaciarListas()
{
    InicializaDetalle();
    SeguirSiFalla([&] { lstResumen->LimpiarFilas(); });
    Totales = {};
    LblTotal->setText(QStringLiteral("Totales"));
    // No row is left to be ticked, so this disables the record button.
    Totalizar();
}

void FrmCobranzasReparto::MarcarGuiaCargada(const QString &guia)
{
    guiaCargada_ = guia;
    // The property repeats the member on the list itself, where code that has the list but not
    // this window can read it.
    ListView1->setProperty("GuiaCargada", guia);
}

// Tells whether the rows on screen belong to the guide typed in the box, and explains the mismatch
// to the operator when they don't. Blanks around the guide and the case of its letters don't
// count.
bool FrmCobranzasReparto::ListasDeLaGuia()
{
    const QString guia = Guia().trimmed();
    // An empty loaded guide matches nothing, not even an empty box: otherwise two empty texts
    // would pass for a loaded list.
    if (!guiaCargada_.isEmpty() && guia.compare(guiaCargada_, Qt::CaseInsensitive) == 0)
        return true;
    QString mensaje;
    // Three cases, each with its own text: nothing loaded and no guide typed, a guide typed but
    // not loaded, and another guide loaded than the one typed. In the last one both numbers appear
    // twice; arg() replaces each repeated marker.
    if (guiaCargada_.isEmpty())
        mensaje = guia.isEmpty()
            ? QStringLiteral("No hay datos cargados: ingrese la guía de carga, cárguela con "
                             "\"Cargar Datos >>>\" y vuelva a intentarlo.")
            : QStringLiteral("Los datos de la guía %1 no están cargados: cárguelos con \"Cargar "
                             "Datos >>>\" y vuelva a intentarlo.")
                  .arg(guia);
    else
        mensaje = QStringLiteral("La lista muestra la guía %1, no la %2 escrita en la guía de "
                                 "carga. Cargue la guía %2 con \"Cargar Datos >>>\", o vuelva a "
                                 "escribir %1, y vuelva a intentarlo.")
                      .arg(guiaCargada_, guia.isEmpty() ? QStringLiteral("vacía") : guia);
    Dialogos().MsgBox(
        mensaje, vb::OKOnly | vb::Exclamation, QStringLiteral("Aviso al operador!!!"));
    return false;
}

void FrmCobranzasReparto::Encolumnar()
{
    DisenoListas::Encolumnar(*ListView1, *ListView2, *ListView3);
}

void FrmCobranzasReparto::AgregaDetalleRecepcion(const QString &texto)
{
    // A carriage return and line feed, then the text: a new line of the detail at once. The
    // list shows the new lines at most every interval (a recording writes a line per
    // receipt, and laying the list out for each would cost more than the receipt's own
    // statements); the last ones are shown when the interval is over.
    detalleNuevo_ << texto;
    // Before the first display there is no running clock, and the full interval counts as past, so
    // the first line shows at once.
    const qint64 pasado
        = detalleMostrado_.isValid() ? detalleMostrado_.elapsed() : Dll_Display::IntervaloPintado;
    // If the interval were 100 ms, a line arriving 30 ms after the last display would start the
    // timer for the 70 ms left, and lines arriving until then would just join the waiting ones.
    if (pasado >= Dll_Display::IntervaloPintado)
        MostrarDetalleRecepcion();
    else if (!detallePendiente_->isActive())
        detallePendiente_->start(static_cast<int>(Dll_Display::IntervaloPintado - pasado));
}

void FrmCobranzasReparto::MostrarDetalleRecepcion()
{
    // Also reached directly, with the timer still running; stopping it keeps it from firing later
    // with nothing to show.
    detallePendiente_->stop();
    LblDetalleRecepcion->addItems(detalleNuevo_);
    detalleNuevo_.clear();
    LblDetalleRecepcion->scrollToBottom();
    // The interval counts from the end of this display, so the time spent on adding the lines is
    // not taken from it.
    detalleMostrado_.start();
}

// Gives the whole detail as one text: the lines on display, then the ones still waiting for the
// timer, so a reader misses none. The text begins with the "..." the list is created with.
QString FrmCobranzasReparto::DetalleRecepcion() const
{
    QStringList lineas;
    lineas.reserve(LblDetalleRecepcion->count() + detalleNuevo_.size());
    for (int i = 0; i < LblDetalleRecepcion->count(); ++i)
        lineas << LblDetalleRecepcion->item(i)->text();
    lineas << detalleNuevo_;
    return lineas.join(QStringLiteral("\r\n"));
}

// Finds a box by its DataField, whatever the case, or gives -1. Callers use the result as an index
// straight away, so the names they ask for must be the ones CrearControles sets.
int FrmCobranzasReparto::IndiceCampo(const QString &dataField) const
{
    for (std::size_t i = 0; i < txtFields.size(); ++i)
        if (txtFields[i]->property("DataField").toString().compare(dataField, Qt::CaseInsensitive)
            == 0)
            return static_cast<int>(i);
    return -1;
}

// The text as typed; callers that compare it, measure it or load by it trim it themselves.
QString FrmCobranzasReparto::Guia() const
{
    return txtFields[0]->text();
}

// ---------------------------------------------------------------------------------------
// Keys and mouse
// ---------------------------------------------------------------------------------------

bool FrmCobranzasReparto::eventFilter(QObject *objeto, QEvent *evento)
{
    // The filter sits on the whole application, so it also sees events of other windows and of
    // objects that are no widgets; for the latter this pointer is null. The window() test below
    // keeps F5, F4 and F2 pressed in a dialog out of this window's commands.
    auto *widget = qobject_cast<QWidget *>(objeto);
    const QEvent::Type tipo = evento->type();

    // Key preview: F5, F4 and F2 of the window, wherever the focus is in it.
    if (tipo == QEvent::KeyPress && widget && widget->window() == this) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_F5) {
            EjecutarProtegido([&] { ConsultarCampo(); }, QStringLiteral("Form_KeyDown"));
            return true;
        }
        if (tecla == Qt::Key_F4) {
            CmdReporte->click();
            return true;
        }
        if (tecla == Qt::Key_F2) {
            MnuGrabar->trigger();
            return true;
        }
    }

    // The field boxes.
    if (auto *caja = qobject_cast<QLineEdit *>(objeto);
        caja && caja->objectName() == QStringLiteral("txtFields") && caja->window() == this) {
        const int indice = caja->property("Index").toInt();
        switch (tipo) {
        case QEvent::FocusIn:
            // Remembers the box for F5 and the lookup button: by the time the button is clicked
            // the focus may have left the box.
            CampoActual = indice;
            CmdConsulta->setEnabled(!caja->property("Tag").toString().trimmed().isEmpty());
            break;
        case QEvent::KeyPress: {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                // Return and the keypad's Enter both reach the handler as 13. Returning true keeps
                // the key from the box, since the handler moves the focus itself.
                EjecutarProtegido(
                    [&] { txtFields_KeyDown(indice, 13); }, QStringLiteral("txtFields_KeyDown"));
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // Set on the press as well, because a right click is consumed here and does not have
            // to bring the focus to the box first; without this the lookup could open for the
            // other box.
            CampoActual = indice;
            if (static_cast<QMouseEvent *>(evento)->button() == Qt::RightButton) {
                EjecutarProtegido([&] { ConsultarCampo(); }, QStringLiteral("txtFields_MouseDown"));
                return true;
            }
            break;
        default:
            break;
        }
        return QMainWindow::eventFilter(objeto, evento);
    }

    // The voucher list. The keys the in-place editor leaves (arrows, Esc) are the editor's:
    // passed on from its parent, the list's viewport, to the list they would move the list's
    // selection and hide the editor unapplied.
    if (objeto == ListView1->viewport() && (tipo == QEvent::KeyPress || tipo == QEvent::KeyRelease))
        return true;
    if (objeto == ListView1->viewport() && tipo == QEvent::MouseMove) {
        // Kept for ListView1_DblClick, whose signal reaches it without the column.
        ultimoPuntero_ = static_cast<QMouseEvent *>(evento)->position().toPoint();
    } else if (objeto == ListView1->viewport()
        && (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonDblClick)) {
        ultimoPuntero_ = static_cast<QMouseEvent *>(evento)->position().toPoint();
    } else if (objeto == ListView1 && tipo == QEvent::KeyPress && !txtEdit->hasFocus()) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EjecutarProtegido([&] { ListView1_DblClick(); }, QStringLiteral("ListView1_KeyPress"));
            txtEdit->setVisible(false);
            return true;
        }
        // Any other key on the list may move the selection or scroll, which would leave the editor
        // over the wrong row.
        txtEdit->setVisible(false);
    } else if (objeto == txtEdit) {
        if (tipo == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                EjecutarProtegido([&] { AplicarEdicion(); }, QStringLiteral("txtEdit_KeyDown"));
                return true;
            }
        } else if (tipo == QEvent::FocusOut) {
            const auto razon = static_cast<QFocusEvent *>(evento)->reason();
            // Switching to another window or opening a popup keeps the editor and its text; any
            // other loss of focus applies the amount. After Enter has applied it and hidden the
            // editor, AplicarEdicion returns at its first test, so the amount is not applied
            // twice.
            if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
                EjecutarProtegido([&] { AplicarEdicion(); }, QStringLiteral("txtEdit_LostFocus"));
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------------
// Trip choice
// ---------------------------------------------------------------------------------------

void FrmCobranzasReparto::ChkGuia_Click()
{
    // While a load or a recording runs the mode stays as it is: both read it.
    if (ocupada_ || GrabacionCobranzas::EnCurso()) {
        // The box has already changed when this runs, so it is changed back. With its signals
        // blocked the change does not call this handler again.
        const QSignalBlocker bloqueo(ChkGuia);
        ChkGuia->setChecked(!ChkGuia->isChecked());
        return;
    }
    inicializa();
    // The lists hold the other mode's load: left on screen, F2 would record that mode's
    // vouchers under this mode's guide (a trip's vouchers under a pseudo guide, with no link
    // to their trip, or the reverse). They are emptied; the next load fills them.
    VaciarListas();
    // VerSiGuia fills the box only when it is empty. A number left from the other mode would stay
    // there and be loaded as one of this mode.
    txtFields[static_cast<std::size_t>(IndiceCampo(QStringLiteral("GuiaDeCarga")))]->clear();
    Informar(QStringLiteral("VerSiGuia"), [&] { VerSiGuia(); });
}

// Fits the window to the mode: a trip has the finish button and no dates, a period has the dates
// and no finish button. An empty guide box gets the last number of that mode, while a typed one is
// kept, so calling it before a load or a count changes nothing the operator wrote.
void FrmCobranzasReparto::VerSiGuia()
{
    QLineEdit *guia
        = txtFields[static_cast<std::size_t>(IndiceCampo(QStringLiteral("GuiaDeCarga")))];
    if (ChkGuia->isChecked()) {
        CmdFinaliza->setVisible(true);
        // The dates are cleared and not just hidden, because each load passes them on whatever the
        // mode.
        FhOcx1->Fh_Desde.clear();
        FhOcx1->Fh_Hasta.clear();
        FhOcx1->setVisible(false);
        guia->setEnabled(true);
        if (guia->text().trimmed().isEmpty())
            guia->setText(UltimaGuia());
    } else {
        FhOcx1->setVisible(true);
        CmdFinaliza->setVisible(false);
        guia->setEnabled(true);
        if (guia->text().trimmed().isEmpty())
            guia->setText(UltimaTarvessa());
    }
}

QString FrmCobranzasReparto::UltimaGuia()
{
    return GuiaDeCarga(BD()).UltimaGuia();
}

QString FrmCobranzasReparto::UltimaTarvessa()
{
    return GuiaDeCarga(BD()).UltimaTarvessa();
}

// The vouchers list is among these controls, and Totalizar reads its enabled state to decide on
// the record button.
void FrmCobranzasReparto::HabilitarControlesTrabajo(bool habilitar)
{
    for (QWidget *w : std::initializer_list<QWidget *>{CmdMarcarTodos, CmdDesmarcarTodos, CmdCobrar,
             CmdFinaliza, ListView1, ListView2, ListView3})
        w->setEnabled(habilitar);
}

// Enables the work controls for an existing trip without a finish date and disables them
// otherwise. A query that failed counts as a closed trip. CmdCobrar_Click calls it again right
// before recording and takes the button's state as the answer, so a trip finished since the load
// is noticed.
void FrmCobranzasReparto::validaviaje()
{
    HabilitarControlesTrabajo(true);
    bool abierto = false;
    const bool consultado = Informar(QStringLiteral("validaviaje"), [&] {
        const auto estado = GuiaDeCarga(BD()).Consultar(Guia());
        abierto = estado.existe && estado.fechaFinalizacion.isEmpty();
    });
    if (!consultado || !abierto)
        HabilitarControlesTrabajo(false);
}

// Loads the lists for the guide and mode on screen. The order is fixed: clear, check the trip, let
// VerSiGuia complete the guide box, note the guide, then load.
void FrmCobranzasReparto::CmdBuscar_Click()
{
    // No load while a load or a recording is under way (their banners let the window work).
    if (ocupada_ || GrabacionCobranzas::EnCurso())
        return;
    // A range date that is no date is refused before anything is cleared.
    if (!ChkGuia->isChecked()) {
        // An empty limit is accepted; only a text that can't be read as a date stops the load.
        for (const QString &fecha : {FhOcx1->Fh_Desde, FhOcx1->Fh_Hasta})
            if (!fecha.trimmed().isEmpty() && !clsUtilidades::LeerFechaEsAr(fecha)) {
                Dialogos().MsgBox(QStringLiteral("Debe ingresar un formato de fecha válido!!!"),
                    vb::OKOnly | vb::Critical, QStringLiteral("Aviso al Operador"));
                return;
            }
    }
    InicializaDetalle();
    if (ChkGuia->isChecked())
        validaviaje();
    Informar(QStringLiteral("VerSiGuia"), [&] { VerSiGuia(); });
    // Noted after VerSiGuia, which may have filled an empty box, and after InicializaDetalle,
    // which blanks the mark.
    MarcarGuiaCargada(Guia().trimmed());
    CargarDetallePlanilla(true, true, true);
    // CargarDetallePlanilla has already asked the window to close, so the delivery notes are not
    // queried any more.
    if (cierrePendiente_)
        return;
    Informar(QStringLiteral("CargarDetalle"), [&] { CargarDetalle(); });
}

// Refuses what a box holds. The flag is what tells txtFields_KeyDown not to move on; the focus
// goes back to the box after the message, which would otherwise take it away.
void FrmCobranzasReparto::Rechazar(QLineEdit *caja, const QString &mensaje)
{
    HuboError = true;
    SeguirSiFalla([&] { Dialogos().MsgBox(mensaje, vb::OKOnly | vb::Critical, TituloUsuario); });
    SeguirSiFalla([&] { caja->setFocus(Qt::OtherFocusReason); });
}

void FrmCobranzasReparto::txtFields_KeyDown(int index, int keyCode)
{
    if (index < 0 || index >= static_cast<int>(txtFields.size()))
        return;
    QLineEdit *caja = txtFields[static_cast<std::size_t>(index)];
    if (keyCode == 13) {
        if (ocupada_)
            return;
        CampoValida(caja);
        // The focus moves on only from an accepted value; after a refusal Rechazar has put it back
        // in the box.
        if (!HuboError)
            AvanzarCampo(caja);
    }
    CmdConsulta->setEnabled(!caja->property("Tag").toString().trimmed().isEmpty());
}

// Checks the box on Enter. For the guide, the period mode loads at once, having no trip to look
// up. In trip mode the result depends on the trip: unknown or finished is refused with its own
// message after validaviaje has disabled the work controls, and open starts the load. Any other
// box is checked as the collection date.
void FrmCobranzasReparto::CampoValida(QLineEdit *caja)
{
    HuboError = false;
    const QString texto = caja->text();
    const QString campo = caja->property("DataField").toString();
    if (campo.compare(QStringLiteral("GuiaDeCarga"), Qt::CaseInsensitive) == 0) {
        if (texto.trimmed().isEmpty()) {
            Rechazar(caja, QStringLiteral("Debe ingresar un numero de Guia de Carga"));
            return;
        }
        if (!ChkGuia->isChecked()) {
            CmdBuscar_Click();
            return;
        }
        GuiaDeCarga::EstadoViaje estado;
        if (!Informar(QStringLiteral("CampoValida"),
                [&] { estado = GuiaDeCarga(BD()).Consultar(texto); })) {
            // The query failed and Informar has shown why; the flag keeps the focus in the box
            // without a second message.
            HuboError = true;
            return;
        }
        if (!estado.existe) {
            validaviaje();
            Rechazar(caja, QStringLiteral("La Guia de Carga informada es inexistente!"));
            return;
        }
        // An empty finish date is the mark of an open trip, here as in validaviaje.
        if (estado.fechaFinalizacion.isEmpty()) {
            CmdBuscar_Click();
            return;
        }
        validaviaje();
        Rechazar(caja,
            QStringLiteral("Esta Guia de Carga ya fue finalizada el ") + estado.fechaFinalizacion);
        return;
    }
    // The collection date.
    ValidarFechaCobranza();
}

// Gives no value both for an empty box and for a text that is no date; a caller that must tell
// them apart has to look at the text.
std::optional<QDateTime> FrmCobranzasReparto::FechaCobranza() const
{
    return clsUtilidades::LeerFechaEsAr(txtFields[1]->text());
}

bool FrmCobranzasReparto::ValidarFechaCobranza()
{
    QLineEdit *caja
        = txtFields[static_cast<std::size_t>(IndiceCampo(QStringLiteral("FECHA_FINALIZACION")))];
    if (caja->text().trimmed().isEmpty())
        return true; // the recording takes the server date
    const auto fecha = clsUtilidades::LeerFechaEsAr(caja->text());
    if (!fecha) {
        Rechazar(caja, QStringLiteral("Debe ingresar un formato de fecha válido."));
        return false;
    }
    // The range check gets the day at midnight, so the time start-up puts in the box can't push a
    // date out of range: 12/05/2024 18:30:00 is checked as 12/05/2024 00:00:00.
    if (!ValidarFechaOperativa(QDateTime(fecha->date(), QTime(0, 0)))) {
        Rechazar(caja,
            QStringLiteral(
                "La fecha ingresada no respeta los rangos informados en la configuración"));
        return false;
    }
    return true;
}

void FrmCobranzasReparto::ElegirFecha(QLineEdit *caja)
{
    // The picker opens on an empty text (today); the box takes what it hands back, the empty
    // text when it was cancelled (the recording then takes the server's date).
    QString fecha;
    clsUtilidades::ElegirFecha(fecha);
    caja->setText(fecha);
}

void FrmCobranzasReparto::ConsultarCampo()
{
    if (ocupada_)
        return;
    if (CampoActual < 0 || CampoActual >= static_cast<int>(txtFields.size()))
        return;
    QLineEdit *caja = txtFields[static_cast<std::size_t>(CampoActual)];
    const QString tag = caja->property("Tag").toString();
    if (tag.trimmed().isEmpty())
        return;
    if (tag.compare(QStringLiteral("FECHA"), Qt::CaseInsensitive) == 0) {
        ElegirFecha(caja);
    } else {
        // The two queries name their guide column differently, so the column returned has to
        // change together with the query.
        const bool viaje = ChkGuia->isChecked();
        const QString valor = ConsultarGuia(
            viaje ? GuiaDeCarga::SqlConsultaViajes() : GuiaDeCarga::SqlConsultaPseudoGuias(),
            viaje ? QStringLiteral("IDCOMPROBANTE") : QStringLiteral("NroGuiaCarga"));
        caja->setText(valor.trimmed());
    }
    // The value just chosen goes through the same check as Enter. A cancelled guide lookup has
    // emptied the box and is therefore refused with the "enter a guide" message; a cancelled date
    // passes as empty.
    txtFields_KeyDown(CampoActual, 13);
}

// ---------------------------------------------------------------------------------------
// The load
// ---------------------------------------------------------------------------------------

void FrmCobranzasReparto::CargarDetallePlanilla(bool cobranzas, bool gastos, bool reparto)
{
    // Fills the three lists through CargaPlanilla with the window marked as busy. It reads the
    // boxes into `p` before starting, so what the operator types while events are let in does not
    // change a load under way. The callers have emptied the lists beforehand.
    if (ocupada_)
        return;
    SeguirSiFalla([&] {
        if (txtFields[1]->text().trimmed().isEmpty())
            txtFields[1]->setText(TextoFechaHora(FechaServidor()));
    });
    CargaPlanilla::Parametros p;
    p.modoViaje = ChkGuia->isChecked();
    p.guia = Guia().trimmed();
    p.fhDesde = FhOcx1->Fh_Desde;
    p.fhHasta = FhOcx1->Fh_Hasta;
    p.tcCreditoCaja = TCCreditoCaja;
    // The flag is not cleared when the load ends: a load started by Enter in the guide box
    // therefore leaves the focus there.
    HuboError = true;

    const ResumenRemitos cantidades(BD());
    const CargaPlanilla carga(BD(), cantidades);
    AvisoVentana aviso(cierrePendiente_);
    auto resultado = CargaPlanilla::Resultado::Abandonada;
    {
        // The braces limit the busy mark to the load. It must be off before close() below, or
        // closeEvent would only postpone the close once more. The guard also clears it when the
        // load throws.
        GuardaOcupado guarda(ocupada_);
        // The window is painted once, when the load ends; the banner, a window of its own,
        // shows the progress row by row and the event loop still runs on every row. The
        // lists are hidden meanwhile: a shown list lays out all its rows again for every
        // row added, a hidden one once, when it is shown.
        QWidget *contenido = centralWidget();
        contenido->setUpdatesEnabled(false);
        // A guarded pointer, since events run during the load and the widget could be destroyed
        // meanwhile; it then reads as null.
        const QPointer<QWidget> foco = QApplication::focusWidget();
        std::vector<ListaVista *> ocultas;
        for (ListaVista *lista : {ListView1, ListView2, ListView3})
            if (lista->isVisible()) {
                // Only the lists on view are hidden and noted, so that one hidden beforehand is
                // not shown at the end.
                lista->hide();
                ocultas.push_back(lista);
            }
        // Runs on the normal way out and on an exception alike. The lists are shown before the
        // focus is given back, as a hidden widget can't hold it, and painting is enabled last, so
        // that the whole change appears in one go.
        const auto pintarAlFinal = qScopeGuard([contenido, &ocultas, &foco] {
            for (ListaVista *lista : ocultas)
                lista->show();
            // A list that had the focus gets it back.
            if (foco && !foco->hasFocus() && foco->isVisible())
                foco->setFocus();
            contenido->setUpdatesEnabled(true);
        });
        try {
            resultado = carga.Cargar(
                p, cobranzas, gastos, reparto, {ListView1, ListView2, ListView3}, Totales, aviso);
        } catch (...) {
            // The banner is a window of its own and would stay on screen if the exception left
            // without closing it.
            Dll_Display::Compartido().CartelCerrar();
            throw;
        }
    }
    // Sorts once with all the rows in place, after the load has added them in its own order.
    ListView1->AplicarOrden();
    // A load the operator left on an error neither enables the recording nor writes the
    // totals line, which keeps its previous text.
    if (resultado != CargaPlanilla::Resultado::Abandonada) {
        Totalizar();
        LblTotal->setText(Totales.Texto());
    }
    if (cierrePendiente_)
        close();
}

void FrmCobranzasReparto::CargarDetalle()
{
    ResumenRemitos(BD()).CargarDetalle(*lstResumen, Guia());
}

std::optional<Moneda> FrmCobranzasReparto::ObtenerCantBlYkG(
    const QString &textoComprobante, bool sumarBultos, bool sumarKilos) const
{
    return ResumenRemitos(BD()).ObtenerCantBlYkG(textoComprobante, sumarBultos, sumarKilos);
}

// ---------------------------------------------------------------------------------------
// Selection and collected amounts
// ---------------------------------------------------------------------------------------

bool FrmCobranzasReparto::EsFilaTotales(const QTreeWidgetItem *fila) const
{
    // Asks the row's data and not its cells, so a customer whose name looks like a total is not
    // taken for one.
    return FilasPlanilla::Comprobante(fila).totales;
}

// Gives the selected row or null. Unlike Seleccionada, further down, it does not fall back to the
// current row.
QTreeWidgetItem *FrmCobranzasReparto::FilaSeleccionada() const
{
    const auto seleccion = ListView1->selectedItems();
    if (!seleccion.isEmpty())
        return seleccion.first();
    return nullptr;
}

// The row already has its new tick when this runs. Ticking collects the balance, so a voucher with
// 1250.50 pending gets 1250.50 and the full concept; unticking puts the amount back to zero and
// drops the concept, including an amount typed by hand.
void FrmCobranzasReparto::ListView1_ItemCheck(QTreeWidgetItem *fila)
{
    if (EsFilaTotales(fila)) {
        // The totals row sums the others and is no document, so its tick is taken off at once and
        // no amount is written.
        ListView1->SetMarcada(fila, false);
        return;
    }
    if (ListaVista::Marcada(fila))
        FilasPlanilla::CobrarSaldo(
            *ListView1, fila, FilasPlanilla::ConceptoCompleto(FilasPlanilla::Comprobante(fila)));
    else
        FilasPlanilla::Descobrar(*ListView1, fila);
    Totalizar();
}

// Ticks or unticks the whole list. Ticking sets each voucher to its balance, also where the
// operator had entered something else: a row with 500 typed against a balance of 800 goes to 800.
// The concept is the short one here, while a single tick writes the full one.
void FrmCobranzasReparto::MarcarDesmarcar(bool marcar)
{
    for (int i = 0; i < ListView1->CantidadFilas(); ++i) {
        QTreeWidgetItem *fila = ListView1->Fila(i);
        if (!EsFilaTotales(fila))
            ListView1->SetMarcada(fila, marcar);
        if (!ListaVista::Marcada(fila))
            FilasPlanilla::Descobrar(*ListView1, fila);
        else
            FilasPlanilla::CobrarSaldo(
                *ListView1, fila, FilasPlanilla::ConceptoCorto(FilasPlanilla::Comprobante(fila)));
    }
}

void FrmCobranzasReparto::Totalizar()
{
    // A list the trip check disabled (a trip that is no open trip) keeps the button as
    // disabled as itself, whatever rows it holds ticked: pressing it would do nothing.
    CmdCobrar->setEnabled(HayFilasMarcadas() && ListView1->isEnabled());
}

// Gives the position counted from 1, with 0 for a title that is not there; ListView1_DblClick uses
// the list's own function of the same name instead, whose result it compares with columnAt.
int FrmCobranzasReparto::IndiceColumna(const QString &caption) const
{
    for (int i = 0; i < ListView1->CantidadColumnas(); ++i)
        if (ListView1->TituloColumna(i).trimmed().compare(caption.trimmed(), Qt::CaseInsensitive)
            == 0)
            return i + 1;
    return 0;
}

void FrmCobranzasReparto::AvisoSaldo(const QString &texto)
{
    // The warning shows as it is written, its "&" included.
    lblestados->setText(texto);
    // Painted at once, so the warning is visible before the handler goes on and without waiting
    // for the event loop.
    lblestados->repaint();
}

// Lays the editor exactly over one cell, with the cell's text in it. The place is worked out for
// the current scroll position and column widths.
void FrmCobranzasReparto::AbrirEditor(QTreeWidgetItem *fila, int columna)
{
    const QRect filaRect = ListView1->visualItemRect(fila);
    const int izquierda = ListView1->header()->sectionViewportPosition(columna);
    txtEdit->setGeometry(
        izquierda, filaRect.top(), ListView1->columnWidth(columna), filaRect.height());
    txtEdit->setText(ListaVista::SubItem(fila, columna));
    txtEdit->deselect();
    // The row is kept by its key, because a load can destroy the item while the editor is open;
    // AplicarEdicion looks it up again.
    claveEditada_ = ListaVista::Clave(fila);
    txtEdit->setVisible(true);
    txtEdit->raise();
    // Given last, since a hidden widget can't take the focus.
    txtEdit->setFocus(Qt::OtherFocusReason);
}

// Opens the amount of the selected row for editing: in place when the pointer is on the Cobrado
// column, in a dialog otherwise. Both ways tick the row and may collect more than the balance,
// with just a warning.
void FrmCobranzasReparto::ListView1_DblClick()
{
    if (ocupada_)
        return;
    QTreeWidgetItem *fila = FilaSeleccionada();
    if (!fila || EsFilaTotales(fila))
        return;
    // Stays 0 when the pointer is over no row, as can happen when Enter on the keyboard brought us
    // here.
    columnaEditada_ = 0;
    if (ListView1->itemAt(ultimoPuntero_))
        columnaEditada_ = ListView1->columnAt(ultimoPuntero_.x());
    const int cobrado = ListView1->IndiceColumna(QStringLiteral("Cobrado"));
    if (columnaEditada_ == cobrado) {
        AbrirEditor(fila, cobrado);
    } else {
        FrmModificaImporte dialogo(this);
        dialogo.pTipo = QStringLiteral("Ingrese el valor cobrado");
        const FilaComprobante datos = FilasPlanilla::Comprobante(fila);
        dialogo.pImporte = datos.cobrado;
        // An amount collected before is offered again; a row not yet collected proposes its
        // balance as the list shows it.
        if (dialogo.pImporte.EsCero())
            dialogo.pImporte = DisenoListas::ImporteMostrado(datos.saldo);
        // The type and the amount are set before the dialog's load and the remarks after it, so
        // the load can use the first two and can't overwrite the third.
        dialogo.Form_Load();
        dialogo.TxtObservaciones->setText(
            FilasPlanilla::ConceptoCorto(FilasPlanilla::Comprobante(fila)));
        const QString clave = ListaVista::Clave(fila);
        Dialogos().EjecutarDialogo(dialogo);
        // The row is looked up again: the list may have changed meanwhile.
        fila = ListView1->FilaPorClave(clave);
        // A computed amount ("100/3") is collected in the list's cents, as every amount.
        const Moneda importe = DisenoListas::ImporteMostrado(dialogo.pImporte);
        if (dialogo.pAcepto && fila) {
            // Both sides are compared in the list's cents: a balance of 33.333 shows as 33.33, and
            // entering 33.33 must not raise the warning.
            if (DisenoListas::ImporteMostrado(FilasPlanilla::Comprobante(fila).saldo) < importe)
                AvisoSaldo(QStringLiteral("EL IMPORTE INGRESADO SUPERA EL SALDO DEL COMPROBANTE , "
                                          "EL SISTEMA GENERARÁ UN ANTICIPO"));
            // The tick goes first and the amount after it, so that the figure entered is what
            // remains in the row.
            ListView1->SetMarcada(fila, true);
            FilasPlanilla::Cobrar(*ListView1, fila, importe, dialogo.TxtObservaciones->text());
        }
    }
    Totalizar();
}

// Takes the amount in the editor to its row. True means that nothing is pending: no editor open,
// the row gone, the text unchanged, or the amount written. False comes only from an amount that
// was refused, and CmdCobrar_Click stops on it.
bool FrmCobranzasReparto::AplicarEdicion()
{
    if (!txtEdit->isVisible())
        return true;
    QTreeWidgetItem *fila = ListView1->FilaPorClave(claveEditada_);
    const QString texto = txtEdit->text();
    // An unchanged text leaves the row alone, so opening the editor and leaving it neither ticks
    // the voucher nor replaces its concept.
    if (!fila
        || texto.compare(ListaVista::SubItem(fila, columnaEditada_), Qt::CaseInsensitive) == 0) {
        txtEdit->setVisible(false);
        return true;
    }
    Moneda importe;
    try {
        // Rounded like the amounts of the dialog, before the comparison and the writing, so both
        // work with the figure the list will show.
        importe = DisenoListas::ImporteMostrado(clsUtilidades::ValorMoneda(texto));
    } catch (const ErrorVB &) {
        // A number beyond the range of an amount: the row keeps what it had and the editor
        // what was typed, for the operator to correct.
        Dialogos().MsgBox(
            QStringLiteral("El importe ingresado (%1) es demasiado grande.").arg(texto.trimmed()),
            vb::OKOnly | vb::Exclamation, QStringLiteral("Aviso al operador!!!"));
        txtEdit->setFocus(Qt::OtherFocusReason);
        txtEdit->selectAll();
        return false;
    }
    // Hidden before the row is changed; a further call caused by the loss of focus then finds no
    // open editor.
    txtEdit->setVisible(false);
    if (DisenoListas::ImporteMostrado(FilasPlanilla::Comprobante(fila).saldo) < importe)
        AvisoSaldo(QStringLiteral("EL IMPORTE INGRESADO SUPERA EL SALDO DEL COMPROBANTE& , EL "
                                  "SISTEMA GENERARÁ UN ANTICIPO"));
    ListView1->SetMarcada(fila, true);
    FilasPlanilla::Cobrar(
        *ListView1, fila, importe, FilasPlanilla::ConceptoCorto(FilasPlanilla::Comprobante(fila)));
    Totalizar();
    return true;
}

// Prepares the document and account buttons for the row clicked by leaving the keys in their Tag
// properties. The totals row returns early, and the buttons keep the voucher clicked before it.
void FrmCobranzasReparto::ListView1_Click()
{
    QTreeWidgetItem *fila = FilaSeleccionada();
    if (!fila)
        return;
    const FilaComprobante datos = FilasPlanilla::Comprobante(fila);
    if (datos.totales)
        return;
    const ClaveDocumento &documento = datos.documento;
    // The type takes the first 4 places and the document the next 13, so the two parts of the Tag
    // are told apart by position.
    const QString etiqueta = clsUtilidades::AlinearIzquierda(documento.Tipo(), 4)
        + clsUtilidades::AlinearIzquierda(documento.IdComprobante().trimmed(), 13);
    CmdReimprimir->setProperty("Tag", etiqueta);
    CmdReimprimir->setEnabled(!etiqueta.trimmed().isEmpty());
    const QString cuenta = documento.cuenta;
    CmdCtaCte->setProperty("Tag", cuenta);
    CmdCtaCte->setEnabled(!cuenta.trimmed().isEmpty());
}

void FrmCobranzasReparto::ListView1_ColumnClick(int posicion)
{
    SeguirSiFalla([&] { ListView1->OrdenarPorColumna(posicion); });
}

// Jumps to the first row, in the order now on screen, whose column 1 contains the text, whatever
// the case. An empty text or no match leaves the selection where it is.
void FrmCobranzasReparto::txtBusqueda_Change()
{
    const QString texto = txtBusqueda->text().trimmed();
    if (texto.isEmpty())
        return;
    for (int i = 0; i < ListView1->CantidadFilas(); ++i) {
        QTreeWidgetItem *fila = ListView1->Fila(i);
        if (ListaVista::SubItem(fila, 1).contains(texto, Qt::CaseInsensitive)) {
            ListView1->setCurrentItem(fila);
            ListView1->scrollToItem(fila);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------
// Business unit and cash box
// ---------------------------------------------------------------------------------------

void FrmCobranzasReparto::MostrarCambioUnidadNegocio(bool mantenerCerrado)
{
    const QString usuario = Sesion::Actual().gUsuario;
    // Starts as false, so a check that fails leaves the user without the change panel.
    bool administrador = false;
    SeguirSiFalla([&] { administrador = EsAdminCentral(usuario); });
    const bool abierto = administrador && !mantenerCerrado;
    if (abierto) {
        FrmChange->setVisible(true);
        FrmParametros->setVisible(false);
    } else {
        FrmChange->setVisible(false);
    }
    // Before the labels are written, because it sets `UNegocioActual` from the user's own unit.
    CargarUnidadesNegocio(abierto);
    bool habilitar = false;
    SeguirSiFalla([&] { habilitar = EsAdminCentral(usuario); });
    cmdChange->setVisible(true);
    cmdChange->setEnabled(habilitar);
    LBLUNEG->setText(UNegocioActual);
    LblCaja->setText(QStringLiteral("Caja ") + Sesion::Actual().gCaja);
}

// Fills the business units with the user's own one first, followed by the others when `todas` is
// set. The user's unit becomes the current one even if the operator had switched to another
// before.
void FrmCobranzasReparto::CargarUnidadesNegocio(bool todas)
{
    const QString usuario = Sesion::Actual().gUsuario;
    QString propia;
    {
        const QSignalBlocker bloqueo(cboUnegocio);
        SeguirSiFalla([&] { cboUnegocio->clear(); });
    }
    SeguirSiFalla([&] {
        Recordset rs;
        // Naming the collation on both sides lets SQL Server compare columns of different
        // collations, which it would refuse otherwise, and makes the match ignore case and
        // accents.
        BD().AbrirRecordset(
            QStringLiteral("Select unegocio,descripcion from ta_usuarios inner join "
                           "v_ta_unidadnegocio on unegocio  COLLATE Latin1_General_CI_AI = codigo  "
                           "COLLATE Latin1_General_CI_AI where nombre = ")
                + BD().FormatoSql(usuario, QStringLiteral("'")),
            rs);
        if (!rs.Eof()) {
            propia = TextoValor(rs.Valor(QStringLiteral("UNegocio")));
            const QSignalBlocker bloqueo(cboUnegocio);
            cboUnegocio->addItem(clsUtilidades::AlinearIzquierda(propia, 4) + QLatin1Char(' ')
                + TextoValor(rs.Valor(QStringLiteral("Descripcion"))));
            UNegocioActual = clsUtilidades::TextoAncho(propia, 4);
        }
    });
    if (todas)
        SeguirSiFalla([&] {
            Recordset rs;
            BD().AbrirRecordset(
                QStringLiteral("Select * from v_ta_unidadnegocio  with(nolock)  order by codigo"),
                rs);
            const QSignalBlocker bloqueo(cboUnegocio);
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString codigo = TextoValor(rs.Valor(QStringLiteral("Codigo")));
                // The user's unit already heads the list and is left out here, so that it doesn't
                // appear twice.
                if (codigo.compare(propia, Qt::CaseInsensitive) != 0)
                    cboUnegocio->addItem(clsUtilidades::AlinearIzquierda(codigo, 4)
                        + QLatin1Char(' ') + TextoValor(rs.Valor(QStringLiteral("Descripcion"))));
            }
        });
    // Choosing the first item runs the list's click, which fills the cash boxes.
    SeguirSiFalla([&] {
        if (cboUnegocio->count() > 0) {
            // The first item added to an empty list becomes current by itself, and with the
            // signals blocked nobody was told. Setting index 0 again would emit nothing, hence the
            // direct call; in the other case the change of index runs it through the signal.
            if (cboUnegocio->currentIndex() == 0)
                CargarCajas(true);
            else
                cboUnegocio->setCurrentIndex(0);
        }
    });
    // With `todas` false this call empties the cash box list again, since CargarCajas then adds no
    // item.
    CargarCajas(todas);
}

// Fills the cash boxes of the chosen unit. The user's own box is read first, so that it can be
// recognised among the unit's boxes and put at the front, where index 0 proposes it. If the unit
// doesn't have that box, its own first one is proposed.
void FrmCobranzasReparto::CargarCajas(bool delaUnidad)
{
    const QString usuario = Sesion::Actual().gUsuario;
    const QSignalBlocker bloqueo(cboCaja);
    SeguirSiFalla([&] { cboCaja->clear(); });
    QString itemPropio;
    QString cajaPropia;
    SeguirSiFalla([&] {
        Recordset rs;
        BD().AbrirRecordset(QStringLiteral("SELECT IDCAJA,DESCRIPCION FROM TA_USUARIOS INNER JOIN "
                                           "V_TA_CAJAS ON IDCAJA = IDCAJAS WHERE NOMBRE = ")
                + BD().FormatoSql(usuario, QStringLiteral("'")),
            rs);
        if (!rs.Eof()) {
            const QString caja = TextoValor(rs.Valor(QStringLiteral("IDCAJA")));
            itemPropio = clsUtilidades::AlinearIzquierda(caja, 4) + QLatin1Char(' ')
                + TextoValor(rs.Valor(QStringLiteral("Descripcion")));
            cajaPropia = clsUtilidades::TextoAncho(caja, 4);
        }
    });
    if (delaUnidad)
        SeguirSiFalla([&] {
            // The code is in the first 4 characters of the entry, as CargarUnidadesNegocio builds
            // it: "CC   CENTRAL" gives "CC". With no unit in the list the code is empty.
            const QString unidad = cboUnegocio->currentText().left(4).trimmed();
            Recordset rs;
            BD().AbrirRecordset(
                QStringLiteral("Select * from @ADMIN_v_ta_cajas  with(nolock)  WHERE "
                               "LTRIM(UNIDADNEGOCIO) = ")
                    + BD().FormatoSql(unidad, QStringLiteral("'"))
                    + QStringLiteral(" order by idcajas"),
                rs);
            for (; !rs.Eof(); rs.MoveNext()) {
                const QString caja = TextoValor(rs.Valor(QStringLiteral("idcajas")));
                if (caja.compare(cajaPropia, Qt::CaseInsensitive) == 0)
                    cboCaja->insertItem(0, itemPropio);
                else
                    cboCaja->addItem(clsUtilidades::AlinearIzquierda(caja, 4) + QLatin1Char(' ')
                        + TextoValor(rs.Valor(QStringLiteral("Descripcion"))));
            }
        });
    SeguirSiFalla([&] {
        if (cboCaja->count() > 0)
            cboCaja->setCurrentIndex(0);
    });
}

void FrmCobranzasReparto::cmdChange_Click()
{
    // The second button is the default, so pressing Enter without reading keeps the current unit
    // and cash box.
    const int respuesta = Dialogos().MsgBox(
        QStringLiteral("¿Realmente desea abandonar la carga de datos y cambiar la unidad de "
                       "negocio...?"),
        vb::YesNo | vb::Question | vb::DefaultButton2, QStringLiteral("Aviso al Operador"));
    if (respuesta == vb::Yes)
        MostrarCambioUnidadNegocio(false);
}

void FrmCobranzasReparto::cmdSiguiente_Click()
{
    // Both codes are the first 4 characters of the chosen texts, kept with any padding. The
    // session's cash box changes only here, when the operator goes on, and not while browsing the
    // lists.
    Sesion::Actual().gCaja = cboCaja->currentText().left(4);
    UNegocioActual = cboUnegocio->currentText().left(4);
    FrmChange->setVisible(false);
    FrmParametros->setVisible(true);
    LBLUNEG->setText(UNegocioActual);
    LblCaja->setText(QStringLiteral("Caja ") + Sesion::Actual().gCaja);
}

// ---------------------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------------------

void FrmCobranzasReparto::CmdCobrar_Click()
{
    if (ocupada_ || GrabacionCobranzas::EnCurso())
        return;
    // An amount still in the in-place editor is the row's: the receipt records what the
    // screen shows, and nothing while the editor holds an amount it refused.
    if (!AplicarEdicion())
        return;
    // Ticked rows are recorded under the guide the box shows: only when the list is that
    // guide's. The ticks stay for when it is.
    if (HayFilasMarcadas() && !ListasDeLaGuia()) {
        // Marks the attempt as failed: the rows keep their ticks and the lists are not loaded
        // again.
        HuboError = true;
        return;
    }
    // The trip may have been finished since it was loaded. The check leaves its answer in the
    // record button, which the date check below and ActualizarDatos both read.
    if (ChkGuia->isChecked())
        validaviaje();
    // The collection date is checked before the recording takes it.
    if (CmdCobrar->isEnabled() && !ValidarFechaCobranza())
        return;
    ActualizarDatos();
    // A completed recording changes the balances, so the lists are read again. After an error they
    // stay, with the rows not recorded still ticked.
    if (!HuboError)
        CmdBuscar_Click();
}

// Hands the recording a copy of the rows and the boxes, then takes its results back into the
// window. The copy is needed because the window keeps working meanwhile: sorting the list does not
// disturb the rows being recorded.
void FrmCobranzasReparto::ActualizarDatos()
{
    EntradaGrabacion entrada;
    entrada.filas.reserve(static_cast<size_t>(ListView1->CantidadFilas()));
    // Every row goes in, unticked ones and totals included, in the order of this moment. The
    // receipts refer to rows by their position in this vector.
    for (int i = 0; i < ListView1->CantidadFilas(); ++i) {
        const QTreeWidgetItem *fila = ListView1->Fila(i);
        entrada.filas.push_back(
            {ListaVista::Marcada(fila), ListaVista::Clave(fila), FilasPlanilla::Comprobante(fila)});
    }
    entrada.cuentaCaja = CuentaMedioDePago();
    entrada.guia = txtFields[0]->text();
    entrada.fechaCobranza = txtFields[1]->text();
    entrada.modoViaje = ChkGuia->isChecked();
    entrada.cobrarHabilitado = CmdCobrar->isEnabled();
    entrada.unegocio = UNegocioActual;
    entrada.huboError = HuboError;
    // Called by the recording for its detail lines; AgregaDetalleRecepcion limits how often they
    // are painted.
    entrada.alAgregarDetalle = [this](const QString &linea) { AgregaDetalleRecepcion(linea); };

    const ResultadoGrabacion resultado = GrabacionCobranzas().ActualizarDatos(entrada);
    // An ignored call leaves the flag, the unit and the date box as they were.
    if (resultado.ignorada)
        return;
    HuboError = resultado.huboError;
    UNegocioActual = resultado.unegocio;
    txtFields[1]->setText(resultado.fechaCobranza);
    // The receipts already committed are unticked, so that a second F2 after a stopped
    // run cannot record them again. Their rows are found by key: the list may have been
    // sorted while the banner let the window work.
    for (const ReciboGrabado &recibo : resultado.recibos) {
        // `fila` is an index into the copy made above, not into the list. Position 3 of the copy
        // may be row 7 on screen after a sort, so the key is what leads to the right item.
        const QString clave = entrada.filas[static_cast<size_t>(recibo.fila)].clave;
        if (QTreeWidgetItem *fila = ListView1->FilaPorClave(clave))
            ListView1->SetMarcada(fila, false);
    }
    Totalizar();
}

// Counts a tick whatever its amount, a zero included; compare HayCobranzasMarcadas.
bool FrmCobranzasReparto::HayFilasMarcadas() const
{
    for (int i = 0; i < ListView1->CantidadFilas(); ++i)
        if (ListaVista::Marcada(ListView1->Fila(i)))
            return true;
    return false;
}

// Tells whether a ticked row still has a positive amount to record. A voucher ticked with 0
// enables the record button but does not hold back the finish of the trip.
bool FrmCobranzasReparto::HayCobranzasMarcadas() const
{
    for (int i = 0; i < ListView1->CantidadFilas(); ++i) {
        const QTreeWidgetItem *fila = ListView1->Fila(i);
        if (ListaVista::Marcada(fila) && FilasPlanilla::Comprobante(fila).cobrado > Moneda())
            return true;
    }
    return false;
}

void FrmCobranzasReparto::CmdFinaliza_Click()
{
    if (ocupada_ || GrabacionCobranzas::EnCurso())
        return;
    // The recording runs as its button does. A trip is not finished while ticked
    // collections are left unrecorded (the recording refused or stopped): once finished,
    // the trip would no longer let them be recorded.
    const auto grabar = [this] {
        // A completed recording loads the lists again and its ticks go with the old rows. After a
        // refusal or a stop the unrecorded ones are still there, and that is what the answer is
        // read from. With nothing ticked the finish goes on.
        CmdCobrar_Click();
        return !HayCobranzasMarcadas();
    };
    // The boxes are passed as functions and not as texts, so that they are read after the
    // recording, which may have rewritten the date.
    const auto resultado = FinalizacionViaje::Finalizar(
        {grabar, [this] { return txtFields[0]->text(); }, [this] { return txtFields[1]->text(); }});
    if (resultado != FinalizacionViaje::Finalizacion::Cancelada)
        txtFields[0]->setFocus(Qt::OtherFocusReason);
}

namespace {

QTreeWidgetItem *Seleccionada(const ListaVista *lista)
{
    // Falls back to the current row when none is selected; the result is null when there is
    // neither.
    const auto seleccion = lista->selectedItems();
    return seleccion.isEmpty() ? lista->currentItem() : seleccion.first();
}

// The data of the selected row of an expense or collection list; none without a row.
std::optional<FilaMovimiento> DatosMovimiento(const QTreeWidgetItem *fila)
{
    if (!fila)
        return std::nullopt;
    return FilasPlanilla::Movimiento(fila);
}

} // namespace

// Loads the lists again after a deletion, unless the deletion reported that nothing changed. The
// ticks are put aside by voucher key, because the rows themselves are destroyed and built anew.
void FrmCobranzasReparto::Recargar(BajaCobranzas::Recarga recarga)
{
    if (recarga == BajaCobranzas::Recarga::Ninguna)
        return;
    // A deleted receipt gives its voucher's balance back and a deleted expense changes the
    // expense total: the three lists are loaded again, so that the balances, the totals line
    // and the readers of the list (the closing report) show what the database holds. The
    // ticks and the amounts the operator entered stay with their vouchers.
    struct Marca
    {
        QString clave;
        Moneda cobrado;
        QString concepto;
    };
    // Collected before the lists are cleared below; afterwards there would be nothing left to
    // read.
    std::vector<Marca> marcas;
    for (int i = 0; i < ListView1->CantidadFilas(); ++i) {
        const QTreeWidgetItem *fila = ListView1->Fila(i);
        if (ListaVista::Marcada(fila)) {
            const FilaComprobante datos = FilasPlanilla::Comprobante(fila);
            marcas.push_back({ListaVista::Clave(fila), datos.cobrado, datos.concepto});
        }
    }
    txtEdit->setVisible(false);
    for (ListaVista *lista : {ListView1, ListView2, ListView3})
        SeguirSiFalla([&] { lista->LimpiarFilas(); });
    // The rows about to be loaded are those of the guide now in the box, so the mark has to follow
    // it.
    MarcarGuiaCargada(Guia().trimmed());
    CargarDetallePlanilla(true, true, true);
    // A voucher the new load does not bring back loses its tick without a message. The others get
    // the amount they had and not the new balance: 500 entered against a balance of 800 stays 500.
    for (const Marca &marca : marcas)
        if (QTreeWidgetItem *fila = ListView1->FilaPorClave(marca.clave)) {
            ListView1->SetMarcada(fila, true);
            FilasPlanilla::Cobrar(*ListView1, fila, marca.cobrado, marca.concepto);
        }
    Totalizar();
}

// The common path of the two delete buttons, which differ in the list and in the function passed.
// Without a row the function still runs and receives no data, so the answer to the operator is
// left to it.
void FrmCobranzasReparto::Borrar(ListaVista *lista,
    BajaCobranzas::Resultado (*borrar)(const QString &, const std::optional<FilaMovimiento> &))
{
    if (ocupada_ || GrabacionCobranzas::EnCurso())
        return;
    QTreeWidgetItem *fila = Seleccionada(lista);
    // The row is of the list's guide, and the delete takes the trip link of the guide the box
    // shows: another trip typed there would leave the row's own link behind.
    if (fila && Guia().trimmed().size() == 13 && !ListasDeLaGuia())
        return;
    const auto resultado = borrar(Guia(), DatosMovimiento(fila));
    Recargar(resultado.recarga);
}

void FrmCobranzasReparto::CmdBorrar_Click()
{
    Borrar(ListView3, BajaCobranzas::BorrarCobranza);
}

void FrmCobranzasReparto::CmdBorrarGastos_Click()
{
    Borrar(ListView2, BajaCobranzas::BorrarGasto);
}

void FrmCobranzasReparto::MnuAnulaGasto_Click()
{
    // This command passes no guide on, so the typed guide is not compared with the loaded one as
    // in Borrar.
    if (ocupada_ || GrabacionCobranzas::EnCurso())
        return;
    QTreeWidgetItem *fila = Seleccionada(ListView2);
    const auto resultado = BajaCobranzas::AnularGasto(DatosMovimiento(fila));
    Recargar(resultado.recarga);
}

void FrmCobranzasReparto::MnuMover_Click()
{
    if (ocupada_ || GrabacionCobranzas::EnCurso())
        return;
    Lib_ClsCons3 &consultas = gConsultas();
    // The masks are set on the shared lookup object, so they have to be in place before
    // ConsultarGuia uses it.
    consultas.gUsarMascarasConsultas = true;
    consultas.gRutaMascaraConsultas
        = Carpetas::BuscarArchivo(Carpetas::Programa(), FinalizacionViaje::ArchivoConsultas);
    // Empty when the lookup was cancelled; MoverComprobantes then returns without a message or a
    // statement.
    const QString zona
        = ConsultarGuia(FinalizacionViaje::ConsultaZonas, FinalizacionViaje::CampoZona);
    std::vector<FinalizacionViaje::FilaZona> filas;
    for (int i = 0; i < ListView1->CantidadFilas(); ++i) {
        const QTreeWidgetItem *fila = ListView1->Fila(i);
        // The totals row has no document to move. The others all go in with their tick, and
        // SentenciasMover picks out the ticked ones.
        if (EsFilaTotales(fila))
            continue;
        filas.push_back({ListaVista::Marcada(fila), FilasPlanilla::Comprobante(fila).documento});
    }
    FinalizacionViaje::MoverComprobantes(zona, filas);
}
