/*
 * Shows the banknote count of a cash closing: a list of accounts on one tab and, on the other,
 * pairs of denomination and quantity for the chosen account. The caller sets FechaOperativa and
 * NroGuia and then calls Cargar, which finds the closing, lists the accounts and opens the first
 * one's count. IdCierreActual ties the steps together: CierreOperativo sets it, and reading
 * accounts and counts depends on it. Quantities are totalled as they are typed, and Grabar checks
 * them before they are stored. The calls written with :: go to free functions that do the data
 * work.
 */
#include "FrmBilletes.h"

#include "BarraEstado.h"
#include "CambioCaja.h"
#include "ConfiguracionCaja.h"
#include "FechaOperativaCaja.h"
#include "FechaServidor.h"
#include "InicializarBarraEstado.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TeclasWindows.h"
#include "clsAccesoDatos.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString TituloAviso = u"Aviso al operador..."_s;

// An operating date as the date field holds it.
QString TextoFecha(const QDate &dia)
{
    return dia.toString(u"dd/MM/yyyy"_s);
}

} // namespace

FrmBilletes::FrmBilletes(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(u"FrmBilletes"_s);
    setWindowTitle(u"Apertura de Caja"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    QFont negrita = font();
    negrita.setBold(true);

    CmdAceptar = new QPushButton(u"[F2]   Aceptar"_s, this);
    CmdAceptar->setObjectName(u"CmdAceptar"_s);
    CmdCancelar = new QPushButton(u"[ESC] Cancelar"_s, this);
    CmdCancelar->setObjectName(u"CmdCancelar"_s);
    CmdCancelar->setToolTip(u"Cancelar"_s);
    for (auto *b : {CmdAceptar, CmdCancelar}) {
        b->setMinimumSize(110, 28);
        // Keeps Enter from pressing this button, since Enter is the key that moves between the
        // boxes.
        b->setAutoDefault(false);
    }
    // The operating date: hidden, as its label and its button.
    Label2 = new QLabel(u"FECHA OPERATIVA:"_s, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setFont(negrita);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setStyleSheet(u"background-color: #C0FFC0;"_s);
    Label2->hide();
    // Though hidden, this box takes part in the flow: Cargar fills it from FechaOperativa and
    // CmdSiguiente_Click reads it back. CampoValida recognises it by its DataField.
    auto *fecha = new QLineEdit(this);
    fecha->setObjectName(u"txtFields_0"_s);
    fecha->setMaxLength(10);
    fecha->setProperty("Index", 0);
    fecha->setProperty("Tag", u"fecha"_s);
    fecha->setProperty("DataField", u"FHOPERATIVA"_s);
    fecha->hide();
    txtFields.push_back(fecha);
    fecha->installEventFilter(this);
    CmdSearch = new QPushButton(this);
    CmdSearch->setObjectName(u"CmdSearch"_s);
    CmdSearch->setToolTip(u"Continuar"_s);
    CmdSearch->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    CmdSearch->setAutoDefault(false);
    CmdSearch->hide();

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(u"SSTab1"_s);
    auto *moneda = new QWidget;
    auto *cantidad = new QWidget;
    SSTab1->addTab(moneda, u"Moneda"_s);
    SSTab1->addTab(cantidad, u"Cantidad"_s);

    ListView1 = new QTreeWidget(moneda);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setRootIsDecorated(false);
    ListView1->setHeaderLabels({u"Cuenta"_s, u"Descripcion"_s, u"Cantidad"_s});
    ListView1->header()->resizeSection(0, 170);
    ListView1->header()->resizeSection(1, 170);
    ListView1->setAllColumnsShowFocus(true);
    CmdSiguiente = new QPushButton(u"&Siguiente"_s, moneda);
    CmdSiguiente->setObjectName(u"CmdSiguiente"_s);
    CmdSiguiente->setMinimumSize(105, 40);
    auto *lm = new QVBoxLayout(moneda);
    lm->addWidget(ListView1);
    auto *bm = new QHBoxLayout;
    bm->addStretch();
    bm->addWidget(CmdSiguiente);
    lm->addLayout(bm);

    FrmBillete = new QGroupBox(u"Confirme la cantidad de Billetes en caja para CAMBIO"_s, cantidad);
    FrmBillete->setObjectName(u"FrmBillete"_s);
    Frame1 = new QGroupBox(u"Confirme la cantidad de Billetes en caja para CAMBIO"_s, cantidad);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->hide();
    LblEfectivo = new QLabel(u"EFECTIVO"_s, FrmBillete);
    LblEfectivo->setObjectName(u"LblEfectivo"_s);
    LblEfectivo->setFont(negrita);
    auto *gb = new QGridLayout(FrmBillete);
    gb->addWidget(LblEfectivo, 0, 0, 1, 13);
    gb->addWidget(new QLabel(u"Denominacion"_s, FrmBillete), 1, 0);
    gb->addWidget(new QLabel(u"Cantidad"_s, FrmBillete), 2, 0);
    for (int i = 0; i < CantidadPares; ++i) {
        // The first twelve pairs sit in the visible grid, in columns 1 to 12. The others belong to
        // Frame1, which is hidden, but they are still loaded, totalled, checked and saved with the
        // rest.
        QWidget *marco = i < 12 ? static_cast<QWidget *>(FrmBillete) : Frame1;
        auto *b = new QLineEdit(marco);
        auto *c = new QLineEdit(marco);
        b->setObjectName(u"TxtBilletes_"_s + QString::number(i));
        c->setObjectName(u"TxtCantidad_"_s + QString::number(i));
        // The event filter reads Index to learn which pair a key press belongs to, so it must
        // match the position in TxtBilletes and TxtCantidad.
        b->setProperty("Index", i);
        c->setProperty("Index", i);
        b->setProperty("DataField", u"Denominacion"_s);
        c->setProperty("DataField", u"Cantidad"_s);
        b->setReadOnly(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFont(negrita);
        for (auto *caja : {b, c}) {
            caja->setFixedWidth(52);
            caja->setAlignment(Qt::AlignRight);
        }
        if (i >= 12)
            b->setEnabled(false);
        c->installEventFilter(this);
        // This fires for changes made by code as well as by typing. The denomination boxes have no
        // such connection, so code that changes them has to call Totaliza itself.
        connect(c, &QLineEdit::textChanged, this, [this] { Totaliza(); });
        TxtBilletes.push_back(b);
        TxtCantidad.push_back(c);
        if (i < 12) {
            gb->addWidget(b, 1, i + 1);
            gb->addWidget(c, 2, i + 1);
        }
    }
    auto *rotuloTotal = new QLabel(u"Total Efectivo :   "_s, FrmBillete);
    rotuloTotal->setFont(negrita);
    rotuloTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TxtTotal = new QLineEdit(u"0.00"_s, FrmBillete);
    TxtTotal->setObjectName(u"TxtTotal"_s);
    TxtTotal->setReadOnly(true);
    TxtTotal->setFocusPolicy(Qt::NoFocus);
    TxtTotal->setAlignment(Qt::AlignRight);
    TxtTotal->setFixedSize(150, 30);
    QFont grande = negrita;
    grande.setPointSize(grande.pointSize() + 3);
    TxtTotal->setFont(grande);
    TxtTotal->setStyleSheet(u"background-color: black; color: #00FF00;"_s);
    gb->addWidget(rotuloTotal, 3, 0, 1, 9);
    gb->addWidget(TxtTotal, 3, 9, 1, 4, Qt::AlignRight);

    Command1 = new QPushButton(u"&Grabar y Volver"_s, cantidad);
    Command1->setObjectName(u"Command1"_s);
    CmdAnterior = new QPushButton(u"&Anterior"_s, cantidad);
    CmdAnterior->setObjectName(u"CmdAnterior"_s);
    for (auto *b : {Command1, CmdAnterior})
        b->setMinimumSize(105, 40);
    auto *lc = new QVBoxLayout(cantidad);
    lc->addWidget(FrmBillete);
    auto *bc = new QHBoxLayout;
    bc->addStretch();
    bc->addWidget(Command1);
    bc->addWidget(CmdAnterior);
    lc->addLayout(bc);

    LblUsuario = new QLabel(u"USUARIO"_s, this);
    LblUsuario->setObjectName(u"LblUsuario"_s);
    LblUsuario->setStyleSheet(u"background-color: #C0FFFF;"_s);
    LblFechaHora = new QLabel(u"00:00"_s, this);
    LblFechaHora->setObjectName(u"LblFechaHora"_s);
    LblFechaHora->setStyleSheet(u"background-color: #C0FFC0;"_s);
    for (auto *l : {LblUsuario, LblFechaHora}) {
        l->setFont(negrita);
        l->setAlignment(Qt::AlignCenter);
        l->setMinimumHeight(20);
    }

    sbStatusBar = new BarraEstado(this);
    sbStatusBar->setObjectName(u"sbStatusBar"_s);
    sbStatusBar->setSizeGripEnabled(false);
    for (const char *clave : {"VERSION", "SERVER", "BASEDEDATOS", "USUARIO", "CAJA", "MENSAJE"})
        sbStatusBar->AgregarPanel(QString::fromLatin1(clave));

    auto *todo = new QVBoxLayout(this);
    todo->setContentsMargins(9, 9, 9, 0);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Label2);
    arriba->addWidget(fecha);
    arriba->addWidget(CmdSearch);
    arriba->addStretch();
    arriba->addWidget(CmdAceptar);
    arriba->addWidget(CmdCancelar);
    todo->addLayout(arriba);
    todo->addWidget(SSTab1);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(LblUsuario, 2);
    abajo->addStretch(1);
    abajo->addWidget(LblFechaHora, 1);
    todo->addLayout(abajo);
    todo->addWidget(sbStatusBar);

    connect(CmdAceptar, &QPushButton::clicked, this,
        [this] { EjecutarEvento(u"CmdAceptar_Click"_s, [this] { CmdAceptar_Click(); }); });
    // Leaves without saving; counts typed since the last save are not stored.
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(CmdSearch, &QPushButton::clicked, this,
        [this] { EjecutarEvento(u"CmdSearch_Click"_s, [this] { CmdSearch_Click(); }); });
    connect(CmdSiguiente, &QPushButton::clicked, this,
        [this] { EjecutarEvento(u"CmdSiguiente_Click"_s, [this] { CmdSiguiente_Click(); }); });
    connect(Command1, &QPushButton::clicked, this,
        [this] { EjecutarEvento(u"Command1_Click"_s, [this] { Command1_Click(); }); });
    // Changing to the count tab by hand loads the selected account. Code that changes the tab
    // itself blocks the signals of SSTab1, otherwise the same load would run from here too.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int pestana) {
        if (pestana == 1)
            EjecutarEvento(u"SSTab1_Click"_s, [this] { CmdSiguiente_Click(); });
    });
    // Comes last because the size hint depends on the layouts and controls created above.
    FijarTamano();
}

void FrmBilletes::FijarTamano()
{
    // A fixed dialog border: the form's design size (9045 x 5160 twips), or what its
    // controls need in this font where that is more; the operator does not resize it.
    setMinimumSize(0, 0);
    // Lifts the limits left by an earlier call, since Cargar runs this again after the form's
    // style is applied.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // At 15 twips to the pixel the design size is 603 x 344 pixels; a larger size hint wins in
    // each direction.
    setFixedSize(sizeHint().expandedTo(QSize(9045 / 15, 5160 / 15)));
}

// Prepares the screen before it is shown; FechaOperativa and NroGuia must already be set. The
// order matters: the date field is filled before CmdSiguiente_Click reads it back, and the closing
// is found before CargarArqueo uses its id. The steps are wrapped one by one in SeguirSiFalla, so
// each is handled apart from the others.
void FrmBilletes::Cargar()
{
    txtFields[0]->setText(FechaOperativa);
    SeguirSiFalla([this] { clsUtilidades::PrepararFormulario(this, 0); });
    FijarTamano(); // the form's style may ask for more room
    SeguirSiFalla([this] { InicializarBarraEstado(*sbStatusBar, QString()); });
    EsCambio = false;
    SeguirSiFalla([this] { ActualizarEncabezado(); });
    Totaliza();
    SeguirSiFalla([this] { CierreOperativo(std::nullopt); });
    SeguirSiFalla([this] { CargarArqueo(); });
    // Gives CmdSiguiente_Click below an account to open.
    if (ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    // Blocked because CmdSiguiente_Click is called directly below; the tab signal would load the
    // account a second time.
    SSTab1->blockSignals(true);
    SSTab1->setCurrentIndex(1);
    SSTab1->blockSignals(false);
    SeguirSiFalla([this] { CmdSiguiente_Click(); });
}

void FrmBilletes::ActualizarEncabezado()
{
    LblUsuario->setText(Sesion::Actual().gUsuario);
    LblFechaHora->setText(FechaServidor().toString(u"dd/MM/yyyy HH:mm:ss"_s));
}

// Finds or creates the closing header and keeps its id. The day looked up comes from
// FechaOperativa, while `alta` is the day a new header gets; without `alta` both are the same day.
// When FechaOperativa can't be read as a date, `alta` serves for both.
void FrmBilletes::CierreOperativo(const std::optional<QDate> &alta)
{
    const auto dia = clsUtilidades::LeerFechaEsAr(FechaOperativa.trimmed());
    // A preset that is no date names no day: the load looks nothing up, an account load
    // takes the header of the operating day it was given.
    if (!dia && !alta)
        return;
    const QDate busqueda = dia ? dia->date() : *alta;
    const CierreDelDia cierre = BuscarOCrearCierre(busqueda, alta.value_or(busqueda));
    // The id is taken over even when an error text came back, so it changes before the message is
    // shown.
    IdCierreActual = cierre.idCierre;
    if (!cierre.error.isEmpty())
        Dialogos().MsgBox(cierre.error, vb::OKOnly);
}

void FrmBilletes::CargarArqueo()
{
    const auto cuentas = ::CargarArqueo(IdCierreActual, NroGuia);
    // With no accounts returned, the list keeps the rows it had.
    if (cuentas.empty())
        return;
    ListView1->clear();
    // Each item adds itself to the list, which then owns it. Column 0 is read back as the account
    // and column 1 becomes the heading of the count.
    for (const auto &c : cuentas)
        new QTreeWidgetItem(ListView1, {c.cuenta, c.descripcion, c.cantidad});
}

// Empty when no row is current. Grabar refuses an empty account, while CargaBillCuenta replaces it
// with the configured cash account.
QString FrmBilletes::CuentaSeleccionada() const
{
    const auto *item = ListView1->currentItem();
    return item ? item->text(0) : QString();
}

// Opens the count of the selected account, or of the first one when none is selected. It is
// reached from the button, the tab change, Cargar and CmdAceptar_Click, so it must stand being run
// again for an account already on screen.
void FrmBilletes::CmdSiguiente_Click()
{
    if (ListView1->topLevelItemCount() == 0)
        return;
    if (!ListView1->currentItem())
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
    // Must come before CargaBillCuenta, which looks up the closing by FechaOperativa and then
    // leaves the last operating date in this box. The first run therefore uses the caller's date,
    // and a later run uses whatever the box holds by then.
    FechaOperativa = txtFields[0]->text();
    LblEfectivo->setText(ListView1->currentItem()->text(1));
    CargaBillCuenta(CuentaSeleccionada());
    SSTab1->blockSignals(true);
    SSTab1->setCurrentIndex(1);
    SSTab1->blockSignals(false);
    // isVisibleTo also works before the dialog is on screen, which is the case when Cargar calls
    // this. The tab is changed first because a box on a page that isn't current doesn't count as
    // visible.
    if (TxtCantidad[0]->isVisibleTo(this))
        TxtCantidad[0]->setFocus();
}

void FrmBilletes::CmdSearch_Click()
{
    FechaOperativa = txtFields[0]->text();
}

// Loads the counts of an account into the boxes. The date, the header and the closing are
// refreshed on each call, but the stored counts are read only when the boxes belong to another
// account.
void FrmBilletes::CargaBillCuenta(QString cuenta)
{
    // No selected account means the configured cash account.
    if (cuenta.isEmpty())
        cuenta = CuentaCajaConfigurada();
    CuentaActual = cuenta;
    // The account the boxes already hold keeps the counts typed: looking at the accounts
    // and coming back loses nothing counted.
    const bool cargada = !cuentaCargada_.isEmpty() && cuenta == cuentaCargada_;
    if (!cargada) {
        for (int i = 0; i < CantidadPares; ++i) {
            TxtBilletes[i]->clear();
            TxtCantidad[i]->clear();
        }
        // Forgotten before the data is read, so that a failure further down leaves no account
        // marked as loaded and the next visit reads it again.
        cuentaCargada_.clear();
    }
    EsCambio = false;
    // Stays empty if the date can't be obtained; the step that looks up the closing then asks for
    // it once more.
    std::optional<QDate> operativo;
    SeguirSiFalla([&] {
        operativo = UltimaFecha();
        txtFields[0]->setText(TextoFecha(*operativo));
    });
    SeguirSiFalla([this] { ActualizarEncabezado(); });
    // The header of the day FechaOperativa names; a new one is the operating day's.
    SeguirSiFalla([&] { CierreOperativo(operativo ? *operativo : UltimaFecha()); });
    // Needed for an account that is already loaded too, because the return below skips the later
    // total.
    Totaliza();
    if (cargada)
        return;
    bool sinConteo = false;
    // Uses the IdCierreActual that CierreOperativo has just set, so this read can't be moved above
    // it.
    const ParesBilletes pares = ::CargaBillCuenta(cuenta, IdCierreActual, NroGuia, &sinConteo);
    for (int i = 0; i < CantidadPares; ++i) {
        TxtBilletes[i]->setText(pares[i].denominacion);
        TxtCantidad[i]->setText(pares[i].cantidad);
    }
    // Marked as loaded only once all the boxes are filled; from here on, coming back to this
    // account keeps what was typed.
    cuentaCargada_ = cuenta;
    Totaliza();
    // Denominations with nothing counted yet: the total stays blank until a quantity is typed.
    if (sinConteo && !pares[0].denominacion.isEmpty())
        TxtTotal->clear();
}

// Copies the texts as they stand, hidden pairs included, without checking them. Callers that store
// the counts have to validate first, as Grabar does.
ParesBilletes FrmBilletes::Pares() const
{
    ParesBilletes pares{};
    for (int i = 0; i < CantidadPares; ++i)
        pares[i] = {TxtBilletes[i]->text(), TxtCantidad[i]->text()};
    return pares;
}

void FrmBilletes::Totaliza()
{
    // Run on every keystroke in a count: a count or total beyond the amount range leaves
    // the total empty, never a wrong one (the count itself is refused on Enter and F2).
    try {
        TxtTotal->setText(TotalBilletesTexto(Pares()));
    } catch (const ErrorVB &) {
        TxtTotal->clear();
    }
}

void FrmBilletes::DatosObligatorios()
{
    ::DatosObligatorios();
}

void FrmBilletes::inicializa()
{
    for (QLineEdit *c : TxtCantidad)
        c->clear();
    // Comes after the counts, because clearing a count that held text runs Totaliza, which writes
    // a total again.
    TxtTotal->clear();
}

QString FrmBilletes::ObtieneCambio2(const Moneda &denominacion) const
{
    return ::ObtieneCambio2(Pares(), denominacion);
}

// The denomination plays no part: the answer is "0" for any value.
QString FrmBilletes::ObtieneInicial(const Moneda &) const
{
    return u"0"_s;
}

QString FrmBilletes::ObtieneCambio(const Moneda &Denominacion, const QString &Cuenta) const
{
    return ::ObtieneCambio(Denominacion, Cuenta, IdCierreActual);
}

// Hands the state of the boxes to the free function of the same name in one structure, lets it
// change that copy, and then writes the result back to the screen.
void FrmBilletes::CargarCierreCaja()
{
    CajasCambio cajas;
    cajas.pares = Pares();
    for (int i = 0; i < CantidadPares; ++i)
        cajas.cantidadHabilitada[static_cast<size_t>(i)] = TxtCantidad[i]->isEnabled();
    cajas.idCierre = IdCierreActual;
    cajas.sinCambio = EsCambio;
    ::CargarCierreCaja(CuentaActual, cajas);
    for (int i = 0; i < CantidadPares; ++i) {
        const ParBillete &par = cajas.pares[static_cast<size_t>(i)];
        // Only texts that differ are written: setting a text moves the cursor to the end, and a
        // changed count also runs Totaliza.
        if (TxtBilletes[i]->text() != par.denominacion)
            TxtBilletes[i]->setText(par.denominacion);
        if (TxtCantidad[i]->text() != par.cantidad)
            TxtCantidad[i]->setText(par.cantidad);
        TxtCantidad[i]->setEnabled(cajas.cantidadHabilitada[static_cast<size_t>(i)]);
    }
    IdCierreActual = cajas.idCierre;
    EsCambio = cajas.sinCambio;
    // Must follow the loop, since each changed count recalculates the total and would overwrite
    // this one. Without a total from the function, the calculated one stays.
    if (cajas.total)
        TxtTotal->setText(*cajas.total);
}

// Stores the change count of CuentaActual under the last operating date. It works on the account
// last loaded, whereas Grabar takes the one selected in the list.
void FrmBilletes::GrabaCambio()
{
    EjecutarPaso(
        u"GrabaCambio"_s,
        [this] {
            const GrabacionConteo g = ::GrabaCambio(CuentaActual, Pares(), UltimaFecha());
            // Taken over before the result is checked, so the id changes even when the count was
            // not saved.
            IdCierreActual = g.idCierre;
            if (g.grabado)
                return;
            // A failure in the header shows its text as a plain message; other failures appear as
            // a critical one with a title.
            if (g.fallaCabecera)
                Dialogos().MsgBox(g.descripcion, vb::OKOnly);
            else
                Dialogos().MsgBox(
                    g.descripcion, vb::Critical | vb::OKOnly, u"QV - Aviso al Usuario"_s);
        },
        [](const ErrorVB &error, const QString &) { return clsUtilidades::MostrarError(error); });
}

// Checks the operating date and leaves the answer in CampoInvalido, which the event filter reads
// before moving to the next field. A box with another DataField counts as valid.
void FrmBilletes::CampoValida(QLineEdit *caja)
{
    CampoInvalido = false;
    if (caja->property("DataField").toString().compare(u"FHOPERATIVA"_s, Qt::CaseInsensitive) != 0)
        return;
    const auto dia = clsUtilidades::LeerFechaEsAr(caja->text().trimmed());
    if (!dia) {
        // Set before the message, so the field is already marked invalid while the box is open.
        CampoInvalido = true;
        Dialogos().MsgBox(u"La Fecha Ingresada no es válida!!!"_s, vb::Critical, TituloAviso);
        return;
    }
    // A check that fails on the database goes to the data-access error box of this check:
    // Reintentar runs it again, Ignorar goes on, any other answer leaves.
    EjecutarPaso(
        u"ValidaFhOperativa"_s,
        [&] {
            if (!ValidaFhOperativa(dia->date()))
                CampoInvalido = true;
        },
        [](const ErrorVB &error, const QString &) {
            return Sesion::Actual().gBD().MostrarError(error, -1, u"CAMPO_VALIDA"_s);
        });
}

// Tells whether one count can be stored, and otherwise informs the operator and takes them to the
// box. Used on Enter for a single box and by Grabar for all of them.
bool FrmBilletes::CantidadValida(int indice)
{
    QLineEdit *caja = TxtCantidad[static_cast<size_t>(indice)];
    const QString texto = caja->text().trimmed();
    // A count is a number whose amount (denomination by count) fits the amount range.
    const auto cabe = [&] {
        try {
            if (!Moneda::Leer(texto))
                return false;
            // The value itself isn't needed; the call is made for the ErrorVB it raises when
            // denomination by count leaves the amount range.
            ValorPar({TxtBilletes[static_cast<size_t>(indice)]->text(), texto});
            return true;
        } catch (const ErrorVB &) {
            return false;
        }
    };
    // An empty count is valid: that denomination simply wasn't counted.
    if (texto.isEmpty() || cabe())
        return true;
    Dialogos().MsgBox(
        u"La cantidad ingresada no es un número válido: "_s + texto, vb::Critical, TituloAviso);
    // A box in the hidden frame can't take the focus, so for it the message is all that happens.
    if (caja->isVisibleTo(this)) {
        SSTab1->blockSignals(true);
        SSTab1->setCurrentIndex(1);
        SSTab1->blockSignals(false);
        caja->setFocus();
        caja->selectAll();
    }
    return false;
}

// Saves the count of the account selected in the list and returns true only when it was stored.
// With no account selected it returns false without a message; a bad count or a failed save has
// told the operator why.
bool FrmBilletes::Grabar()
{
    const QString cuenta = CuentaSeleccionada();
    if (cuenta.isEmpty())
        return false;
    // All pairs are checked before anything is written, and the first bad one stops the save, so
    // the operator gets one message at a time.
    for (int i = 0; i < CantidadPares; ++i)
        if (!CantidadValida(i))
            return false;
    const QDate dia = UltimaFecha();
    // Outside a load guide the count is saved with an empty guide, whatever NroGuia holds.
    const auto g = GrabarConteo(cuenta, Pares(), NoEsGuiaCarga ? QString() : NroGuia, dia);
    if (!g.grabado) {
        Dialogos().MsgBox(QString::number(g.nativo) + u" : "_s + g.descripcion + u"\r\n"_s,
            vb::OKOnly | vb::Critical, u"Aviso al Operador!"_s);
        return false;
    }
    // Reached only after a successful save; a failed one keeps the previous closing id.
    IdCierreActual = g.idCierre;
    return true;
}

void FrmBilletes::CmdAceptar_Click()
{
    // Without accounts there is nothing to count; a failed save keeps the screen open with
    // the count in its boxes.
    if (!Grabar())
        return;
    if (NoEsGuiaCarga) {
        // The counted amount of the configured cash account, its boxes kept.
        ImporteBilletes = 0;
        const QString caja = CuentaCajaConfigurada();
        // Brings the configured cash account into the boxes, comparing without regard to letter
        // case. If the list doesn't have it, the amount comes from the account already shown.
        for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = ListView1->topLevelItem(i);
            if (item->text(0).compare(caja, Qt::CaseInsensitive) == 0) {
                ListView1->setCurrentItem(item);
                CmdSiguiente_Click();
                break;
            }
        }
        // Adds denomination by count over all pairs: 3 notes of 1000 and 2 of 500 give 3000 + 1000
        // = 4000. The caller can read ImporteBilletes once the dialog is accepted.
        for (int i = 0; i < CantidadPares; ++i)
            ImporteBilletes += clsUtilidades::ValorMoneda(TxtBilletes[i]->text()).ADouble()
                * clsUtilidades::Val(TxtCantidad[i]->text());
        accept();
        return;
    }
    for (int i = 0; i < CantidadPares; ++i) {
        TxtBilletes[i]->clear();
        TxtCantidad[i]->clear();
    }
    // Has to go with the emptied boxes; otherwise the next load of this account would take them as
    // already filled and skip reading its counts.
    cuentaCargada_.clear();
    accept();
}

// Saves and returns to the account list so that another account can be counted. With a single
// account there is nothing to return to, so it does what accepting does and closes the screen.
void FrmBilletes::Command1_Click()
{
    if (ListView1->topLevelItemCount() == 1) {
        CmdAceptar_Click();
        return;
    }
    if (!Grabar())
        return;
    SSTab1->blockSignals(true);
    SSTab1->setCurrentIndex(0);
    SSTab1->blockSignals(false);
    // Reads the accounts again so that the list shows the quantities just saved.
    CargarArqueo();
}

// Handles keys and focus for the date box and the count boxes, the only ones this filter is
// installed on. Returning true swallows a key, so neither the box nor the dialog acts on it
// afterwards.
bool FrmBilletes::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == txtFields[0]) {
        auto *caja = txtFields[0];
        if (evento->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(evento);
            const int codigo = TeclasWindows::Codigo(*k);
            if (clsFormularios::EsTeclaAvance(codigo)) {
                EjecutarEvento(u"txtFields_KeyDown"_s, [&] {
                    CampoValida(caja);
                    if (!CampoInvalido)
                        clsFormularios::AvanzarCampo(codigo);
                });
                // Swallowed even when the date is invalid; the focus then stays in the box for
                // correction.
                return true;
            }
            if (clsFormularios::FiltrarTeclaImporte(caja, *k))
                return true;
        } else if (evento->type() == QEvent::FocusOut) {
            caja->setStyleSheet(u"QLineEdit { background: white; color: black; }"_s);
        }
        return QDialog::eventFilter(objeto, evento);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        auto *caja = qobject_cast<QLineEdit *>(objeto);
        if (caja && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            const int indice = caja->property("Index").toInt();
            EjecutarEvento(u"TxtCantidad_KeyPress"_s, [&] {
                if (!CantidadValida(indice))
                    return;
                // From the twelfth box, index 11, the next one is 12, which lies in the hidden
                // frame, so the focus stays where it is.
                const int siguiente = indice + 1;
                if (siguiente < CantidadPares && TxtCantidad[siguiente]->isVisibleTo(this))
                    TxtCantidad[siguiente]->setFocus();
            });
            // Enter ends here whether the count was valid or not, so it can't go on to press a
            // button of the dialog.
            return true;
        }
        // Passed straight to the dialog's handler and swallowed here, so one press saves once.
        if (k->key() == Qt::Key_F2) {
            keyPressEvent(k);
            return true;
        }
    } else if (evento->type() == QEvent::FocusIn) {
        // Selects the text on entry so that typing replaces the old count; spaces at the end are
        // left out of the selection.
        if (auto *caja = qobject_cast<QLineEdit *>(objeto))
            caja->setSelection(0, caja->text().trimmed().size());
    }
    return QDialog::eventFilter(objeto, evento);
}

// F2 accepts from any control that lets the key through to the dialog. Other keys keep the
// behaviour of QDialog, where Esc rejects, the same result as CmdCancelar.
void FrmBilletes::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_F2) {
        SeguirSiFalla([this] { CmdAceptar_Click(); });
        return;
    }
    QDialog::keyPressEvent(evento);
}
