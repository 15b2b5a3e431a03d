/*
 * Records a cash movement, paid out or taken in, between a payment account and an imputation
 * account. Enter in a box runs PasoDeCampo, which checks it with CampoValida and moves on;
 * HayError carries the result between them. Saving goes from EjecutarAccion to Grabar and on to
 * ActualizarDatos, which checks every box again through DatosValidos and hands the values to
 * GrabarMovimiento. When the number is already taken, NumeroDuplicado makes Grabar ask for another
 * one and try again. CmdComprobantes_Click takes the same path after putting VAT-book data in
 * datosIva_. Cargar has to run before the dialog is used, since it fills the combos and the
 * defaults.
 */
#include "FrmSalidaCaja.h"

#include "BusquedaCodigo.h"
#include "ConfigFormulario.h"
#include "Configuracion.h"
#include "FechaServidor.h"
#include "FechasOperativas.h"
#include "FormatearFormulario.h"
#include "Formatos.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "MovimientoCaja.h"
#include "NumeracionComprobantes.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Rt_BusquedaCodigo.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TablasAuxiliares.h"
#include "TecladoNumerico.h"
#include "TeclasCaja.h"
#include "TeclasWindows.h"
#include "clsAccesoDatos.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Titulo = u"QV - Aviso al Usuario"_s;
const QString ConceptoInicial = u"Egreso de caja"_s;

clsAccesoDatos &BD()
{
    return Sesion::Actual().gBD();
}

// Blanks count as empty, which matters because inicializa puts a single blank in a box whose
// setting is missing.
bool Vacio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

// A field check whose lookup or conversion fails: the error goes to the error box and the
// check counts as failed, so the field does not pass unchecked.
bool Comprobado(const std::function<bool()> &comprobacion)
{
    try {
        return comprobacion();
    } catch (const ErrorVB &e) {
        RegistraError(e, vb::OKOnly | vb::Critical, u"CampoValida"_s);
        return false;
    }
}

// The code goes in by reference, and CampoValida writes it back to the box after a successful
// check, so a form changed by the lookup reaches the box too. The record found stays in rs for the
// checks that follow.
bool CuentaExiste(QString &codigo, Recordset &rs)
{
    return Comprobado([&] { return ExisteCuenta(codigo, &rs); });
}

// A multi-line box that takes at most `largo` characters, as a one-line box does: what is
// typed or pasted beyond it is dropped where it went in, and a longer text put in it by
// code keeps its first `largo` characters.
void LimitarLargo(QPlainTextEdit *caja, int largo)
{
    // The excess is cut just before the cursor, where typed or pasted text ends. With a limit of
    // 254, a text of 260 and the cursor at 100, sobra is 6 and characters 94 to 99 go. The removal
    // fires textChanged again, but that nested call finds no excess and returns.
    QObject::connect(caja, &QPlainTextEdit::textChanged, caja, [caja, largo] {
        const QString texto = caja->toPlainText();
        const qsizetype sobra = texto.size() - largo;
        if (sobra <= 0)
            return;
        QTextCursor cursor = caja->textCursor();
        const int hasta = cursor.position();
        if (hasta >= sobra) {
            cursor.setPosition(hasta - static_cast<int>(sobra));
            cursor.setPosition(hasta, QTextCursor::KeepAnchor);
        } else {
            // With fewer characters before the cursor than there are to remove, nothing was typed
            // there: setPlainText, for one, leaves the cursor at 0. The end of the text is cut
            // instead, from position largo on.
            cursor.setPosition(largo);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        caja->setTextCursor(cursor);
    });
}

} // namespace

FrmSalidaCaja::FrmSalidaCaja(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(u"FrmSalidaCaja"_s);
    setWindowTitle(u"Movimientos de Caja"_s);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    // Without tracking, Qt sends move events only while a mouse button is held down, and
    // mouseMoveEvent would not hide the success banner on a plain movement.
    setMouseTracking(true);

    struct Definicion
    {
        const char *dataField;
        const char *tag;
        int largo;
    };
    // The order here is the order of txtFields and so the order in which DatosValidos checks the
    // boxes, TC first. A length of 0 sets no limit. The tag tells ConsultarDatos which lookup
    // belongs to the box; boxes without one are only checked.
    const Definicion definiciones[] = {{"TC", "VT_TA_CPTE", 4}, {"SUCURSAL", "", 4},
        {"NUMERO", "", 8}, {"LETRA", "", 1}, {"CuentaContra", "MA_CUENTAS_CAJAYBANCO", 20},
        {"Fecha", "FECHA", 10}, {"Importe", "", 0}, {"Cuenta", "MA_CUENTAS_CAJAYBANCO", 20},
        {"Observaciones", "", 254}};
    int indice = 0;
    for (const auto &d : definiciones) {
        QWidget *caja = nullptr;
        if (QLatin1String(d.dataField) == "Observaciones"_L1) {
            auto *texto = new QPlainTextEdit(this);
            texto->setTabChangesFocus(true);
            texto->setFixedHeight(60);
            LimitarLargo(texto, d.largo);
            caja = texto;
        } else {
            auto *linea = new QLineEdit(this);
            if (d.largo > 0)
                linea->setMaxLength(d.largo);
            caja = linea;
        }
        caja->setObjectName(u"txtFields_"_s + QString::number(indice));
        caja->setProperty("Index", indice);
        caja->setProperty("DataField", QString::fromLatin1(d.dataField));
        caja->setProperty("Tag", QString::fromLatin1(d.tag));
        caja->installEventFilter(this);
        // The Index property equals the box's position in this vector. IndiceCampoActual is taken
        // from that property and used as a subscript, so boxes must not be reordered or inserted
        // elsewhere.
        txtFields.push_back(caja);
        ++indice;
    }
    Caja(u"Fecha"_s)->setEnabled(false);
    const auto etiqueta = [this](const QString &nombre) {
        auto *l = new QLabel(u"..."_s, this);
        l->setObjectName(nombre);
        l->setMinimumWidth(260);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    lblTC = etiqueta(u"lblTC"_s);
    lblcuenta = etiqueta(u"lblcuenta"_s);
    lblCuentaContra = etiqueta(u"lblCuentaContra"_s);
    CmbTipo = new QComboBox(this);
    CmbTipo->setObjectName(u"CmbTipo"_s);
    CmbTipo->setEditable(true);
    cboUNegocio = new QComboBox(this);
    cboUNegocio->setObjectName(u"cboUNegocio"_s);
    cboUNegocio->setMinimumWidth(220);

    auto *destino = new QGroupBox(u"Destino"_s, this);
    destino->setObjectName(u"Frame1"_s);
    // Position 0 is the screen and position 1 the printer; Grabar passes the state of position 0
    // in the print request.
    Optdonde
        = {new QRadioButton(u"Pantalla"_s, destino), new QRadioButton(u"Impresora"_s, destino)};
    Optdonde[0]->setObjectName(u"Optdonde_0"_s);
    Optdonde[1]->setObjectName(u"Optdonde_1"_s);
    Optdonde[1]->setChecked(true);
    ChkImprimir = new QCheckBox(u"&Hoja A4/Carta"_s, destino);
    ChkImprimir->setObjectName(u"ChkImprimir"_s);
    ChkImprimirComandera = new QCheckBox(u"&Comandera 80mm"_s, destino);
    ChkImprimirComandera->setObjectName(u"ChkImprimirComandera"_s);
    ChkImprimirFiscal = new QCheckBox(u"&Fiscal"_s, destino);
    ChkImprimirFiscal->setObjectName(u"ChkImprimirFiscal"_s);
    ChkImprimirFiscal->hide();
    // The print choice is part of the user's saved state of the screen (per user), not a
    // setting shared by every operator.
    for (auto *c : {ChkImprimir, ChkImprimirComandera, ChkImprimirFiscal})
        c->setProperty("DataField", u"FOND_ImprimirSalidaCaja"_s);
    auto *cajaDestino = new QVBoxLayout(destino);
    auto *opciones = new QHBoxLayout;
    opciones->addWidget(Optdonde[1]);
    opciones->addWidget(Optdonde[0]);
    cajaDestino->addLayout(opciones);
    cajaDestino->addWidget(ChkImprimir);
    cajaDestino->addWidget(ChkImprimirComandera);

    const auto boton = [this](const QString &nombre, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        b->setMinimumHeight(32);
        return b;
    };
    CmdConsultarDatos = boton(u"CmdConsultarDatos"_s, u"Consultar"_s);
    CmdGuardar = boton(u"CmdGuardar"_s, u"Guardar"_s);
    CmdSalir = boton(u"CmdSalir"_s, u"Salir"_s);
    CmdComprobantes = boton(u"CmdComprobantes"_s, u"Datos Comprobante"_s);
    lblmensaje = new QLabel(u" SE HA GRABADO EL COMPROBANTE CON EXITO"_s, this);
    lblmensaje->setObjectName(u"lblmensaje"_s);
    lblmensaje->setAlignment(Qt::AlignCenter);
    lblmensaje->setStyleSheet(u"background-color: #0000FF; color: white; font-weight: bold;"_s);
    lblmensaje->setMinimumHeight(26);
    // The banner keeps its place while hidden: the fields do not move when it comes or goes.
    QSizePolicy politica = lblmensaje->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    lblmensaje->setSizePolicy(politica);
    lblmensaje->hide();
    UCTecladoNum1 = new TecladoNumerico(this);
    BusquedaCodigo1 = new BusquedaCodigo(this);
    BusquedaCodigo1->setObjectName(u"BusquedaCodigo1"_s);
    BusquedaCodigo1->hide();

    auto *grilla = new QGridLayout;
    int fila = 0;
    const auto rotulo = [this](const QString &texto) { return new QLabel(texto, this); };
    auto *numero = new QHBoxLayout;
    for (const QString &campo : {u"TC"_s, u"SUCURSAL"_s, u"NUMERO"_s, u"LETRA"_s})
        numero->addWidget(Caja(campo));
    Caja(u"TC"_s)->setFixedWidth(60);
    Caja(u"SUCURSAL"_s)->setFixedWidth(60);
    Caja(u"NUMERO"_s)->setFixedWidth(100);
    Caja(u"LETRA"_s)->setFixedWidth(34);
    numero->addWidget(lblTC, 1);
    grilla->addWidget(rotulo(u"Comprobante"_s), fila, 0);
    grilla->addLayout(numero, fila++, 1);
    const auto filaCuenta = [&](const QString &texto, const QString &campo, QLabel *desc) {
        auto *h = new QHBoxLayout;
        Caja(campo)->setFixedWidth(150);
        h->addWidget(Caja(campo));
        h->addWidget(desc, 1);
        grilla->addWidget(rotulo(texto), fila, 0);
        grilla->addLayout(h, fila++, 1);
    };
    filaCuenta(u"Medio de Pago"_s, u"Cuenta"_s, lblcuenta);
    filaCuenta(u"Imputacion"_s, u"CuentaContra"_s, lblCuentaContra);
    Caja(u"Fecha"_s)->setFixedWidth(110);
    grilla->addWidget(rotulo(u"Fecha"_s), fila, 0);
    grilla->addWidget(Caja(u"Fecha"_s), fila++, 1, Qt::AlignLeft);
    Caja(u"Importe"_s)->setFixedWidth(150);
    static_cast<QLineEdit *>(Caja(u"Importe"_s))->setAlignment(Qt::AlignRight);
    grilla->addWidget(rotulo(u"Importe"_s), fila, 0);
    grilla->addWidget(Caja(u"Importe"_s), fila++, 1, Qt::AlignLeft);
    grilla->addWidget(rotulo(u"Tipo de Movimiento"_s), fila, 0);
    grilla->addWidget(CmbTipo, fila++, 1, Qt::AlignLeft);
    grilla->addWidget(rotulo(u"Concepto"_s), fila, 0, Qt::AlignTop);
    grilla->addWidget(Caja(u"Observaciones"_s), fila++, 1);
    grilla->addWidget(rotulo(u"Unidad de Negocio:"_s), fila, 0);
    grilla->addWidget(cboUNegocio, fila++, 1, Qt::AlignLeft);

    auto *botones = new QHBoxLayout;
    for (auto *b : {CmdConsultarDatos, CmdGuardar, CmdSalir})
        botones->addWidget(b);
    botones->addStretch();
    botones->addWidget(CmdComprobantes);

    auto *izquierda = new QVBoxLayout;
    izquierda->addLayout(grilla);
    auto *abajo = new QHBoxLayout;
    abajo->addWidget(destino);
    abajo->addStretch();
    izquierda->addLayout(abajo);
    izquierda->addLayout(botones);
    auto *arriba = new QHBoxLayout;
    arriba->addLayout(izquierda, 1);
    arriba->addWidget(UCTecladoNum1, 0, Qt::AlignTop);
    auto *todo = new QVBoxLayout(this);
    todo->addLayout(arriba);
    todo->addWidget(lblmensaje);

    // Tab order: date, amount, imputation, concept, type, cash account, movement type,
    // letter, number, branch, unit, buttons, print options, "Datos Comprobante".
    const QList<QWidget *> orden{Caja(u"Fecha"_s), Caja(u"Importe"_s), Caja(u"CuentaContra"_s),
        Caja(u"Observaciones"_s), Caja(u"TC"_s), Caja(u"Cuenta"_s), CmbTipo, Caja(u"LETRA"_s),
        Caja(u"NUMERO"_s), Caja(u"SUCURSAL"_s), cboUNegocio, CmdConsultarDatos, CmdGuardar,
        CmdSalir, Optdonde[1], Optdonde[0], ChkImprimir, ChkImprimirComandera, CmdComprobantes};
    // PasoDeCampo and the keypad's accept key move along this chain through focusNextPrevChild, so
    // its order is also the order Enter follows. The 19 controls give 18 pairs, and the bound i +
    // 1 keeps the last pair inside the list.
    for (int i = 0; i + 1 < orden.size(); ++i)
        setTabOrder(orden[i], orden[i + 1]);

    const auto accion
        = [this](const QString &palabra) { return [this, palabra] { EjecutarAccion(palabra); }; };
    connect(CmdGuardar, &QPushButton::clicked, this, accion(u"GRABAR"_s));
    connect(CmdConsultarDatos, &QPushButton::clicked, this, accion(u"CONSULTAR"_s));
    connect(CmdSalir, &QPushButton::clicked, this, accion(u"SALIR"_s));
    connect(CmdComprobantes, &QPushButton::clicked, this, [this] {
        EjecutarEvento(u"CmdComprobantes_Click"_s, [this] { CmdComprobantes_Click(); });
    });
    // The activated signal comes only from a choice made by the user. Filling the combo or
    // selecting an entry in code does not renumber, which is why CargarUnidadesNegocio asks for
    // the number itself.
    connect(cboUNegocio, &QComboBox::activated, this, [this] {
        EjecutarEvento(u"cboUNegocio_Click"_s, [this] { AsignaNumeroMovimientoCaja(); });
    });
    connect(BusquedaCodigo1, &BusquedaCodigo::CodigoElegido, this, [this] {
        EjecutarEvento(u"BusquedaCodigo1_CodigoElegido"_s, [this] {
            // A negative index means that no box has had the focus yet, so there is nowhere to put
            // the code. Otherwise the chosen code is treated like a typed one: it is checked, and
            // the focus moves on if it passes.
            if (IndiceCampoActual < 0)
                return;
            QWidget *caja = txtFields[static_cast<size_t>(IndiceCampoActual)];
            PonerTexto(caja->property("DataField").toString(),
                BusquedaCodigo1->CodigoSeleccionado().trimmed());
            BusquedaCodigo1->hide();
            caja->setFocus();
            PasoDeCampo(caja);
        });
    });
    // The keypad sends its whole text and not a single key, so the content of the box is replaced
    // each time. It goes to the box that had the focus last.
    connect(UCTecladoNum1, &TecladoNumerico::TextoTecleado, this, [this](const QString &texto) {
        if (IndiceCampoActual >= 0)
            PonerTexto(
                txtFields[static_cast<size_t>(IndiceCampoActual)]->property("DataField").toString(),
                texto);
    });
    connect(UCTecladoNum1, &TecladoNumerico::Aceptar, this, [this] { focusNextPrevChild(true); });
}

FrmSalidaCaja::~FrmSalidaCaja() = default;

QWidget *FrmSalidaCaja::Caja(const QString &dataField) const
{
    return clsFormularios::ControlCampo(dataField, txtFields);
}

QString FrmSalidaCaja::Texto(const QString &dataField) const
{
    QWidget *c = Caja(dataField);
    if (auto *l = qobject_cast<QLineEdit *>(c))
        return l->text();
    if (auto *t = qobject_cast<QPlainTextEdit *>(c))
        return t->toPlainText();
    return {};
}

void FrmSalidaCaja::PonerTexto(const QString &dataField, const QString &texto)
{
    QWidget *c = Caja(dataField);
    if (auto *l = qobject_cast<QLineEdit *>(c))
        l->setText(texto);
    else if (auto *t = qobject_cast<QPlainTextEdit *>(c))
        t->setPlainText(texto);
}

void FrmSalidaCaja::Cargar()
{
    clsUtilidades::PrepararFormulario(this, 0);
    FormatearFormulario(this);
    inicializa();
    cboUNegocio->setEnabled(true);
    // The saved state goes over the defaults that inicializa has just set. The date, the movement
    // type and the description of the TC are therefore set after it; moved before it, they could
    // be overwritten or describe another TC.
    CargaConfigFormulario(this);
    // Today's date holds: a date restored from the last session would record the movement
    // on another day without the operator noticing.
    SeguirSiFalla(
        [this] { PonerTexto(u"Fecha"_s, FechaServidor().date().toString(u"dd/MM/yyyy"_s)); });
    CmbTipo->clear();
    CmbTipo->addItems({u"Egresos"_s, u"INGRESOS"_s});
    CmbTipo->setCurrentIndex(0);
    Recordset rs;
    if (BD().ExisteRegistro(u"VT_TA_CPTE"_s, Texto(u"TC"_s), u"CODIGO"_s, &rs))
        lblTC->setText(clsUtilidades::ValorCampo(rs.Valor(u"Descripcion"_s)).toString());
    // The date is checked as if Enter had been pressed in it; then the amount is next.
    QWidget *fecha = Caja(u"Fecha"_s);
    // When the date fails, CampoValida has already shown the reason and put the focus back on it,
    // so the amount gets the focus only if HayError is false.
    fecha->setFocus();
    SeguirSiFalla([&] { CampoValida(fecha); });
    if (!HayError)
        Caja(u"Importe"_s)->setFocus();
}

// Every group of boxes has its own SeguirSiFalla, so a setting or query that fails costs one group
// and not the rest. Where both exist, TC_DEFAULT replaces the document type from the settings,
// because its step comes later.
void FrmSalidaCaja::inicializa()
{
    SeguirSiFalla([this] {
        const QString tc = Cfg(u"TPV_TCEGRESO"_s);
        PonerTexto(u"TC"_s, tc.isEmpty() ? u" "_s : tc);
    });
    SeguirSiFalla([this] {
        if (TC_DEFAULT.isEmpty())
            return;
        PonerTexto(u"TC"_s, TC_DEFAULT);
        // On a first load the unit combo is still empty here, so the number is requested with a
        // blank unit. CargarUnidadesNegocio, further down, requests it again once a unit is
        // selected.
        AsignaNumeroMovimientoCaja();
        lblTC->setText(BD().ObtenerValor(u"VT_TA_CPTE"_s, TC_DEFAULT, u"DESCRIPCION"_s, u"CODIGO"_s)
                           .toString());
    });
    SeguirSiFalla([this] {
        if (CUENTA_DEFAULT.isEmpty())
            return;
        PonerTexto(u"Cuenta"_s, CUENTA_DEFAULT);
        lblcuenta->setText(
            BD().ObtenerValor(u"MA_CUENTAS"_s, CUENTA_DEFAULT, u"DESCRIPCION"_s, u"CODIGO"_s)
                .toString());
    });
    SeguirSiFalla([this] {
        if (Vacio(Texto(u"Fecha"_s)))
            PonerTexto(u"Fecha"_s, FechaServidor().date().toString(u"dd/MM/yyyy"_s));
        Caja(u"Fecha"_s)->setEnabled(true);
    });
    SeguirSiFalla([this] {
        PonerTexto(u"Importe"_s, QString());
        PonerTexto(u"Observaciones"_s, ConceptoInicial);
    });
    SeguirSiFalla([this] {
        // Only the box: its description comes with the account's check.
        const QString cuenta = Cfg(u"TPV_CUENTAEGRESO"_s);
        PonerTexto(u"CuentaContra"_s, cuenta.isEmpty() ? u" "_s : cuenta);
    });
    SeguirSiFalla([this] { CargarUnidadesNegocio(); });
    UCTecladoNum1->Texto.clear();
}

// Puts the user's own unit first, or the first unit the table returns when the user has none, and
// then adds the units whose code begins with A. The entry at the top becomes the selection, so the
// order of the three queries decides the default unit.
void FrmSalidaCaja::CargarUnidadesNegocio()
{
    auto &bd = BD();
    cboUNegocio->clear();
    QString listado;
    // The code fills the first four characters of an entry, followed by a blank and the
    // description. AsignaNumeroMovimientoCaja cuts it out again with left(4) and trims it, so both
    // must change together: an entry that begins with A1 and two blanks gives A1.
    const auto item = [](const QVariant &codigo, const QVariant &descripcion) {
        return clsUtilidades::AlinearIzquierda(clsUtilidades::ValorCampo(codigo).toString(), 4)
            + u" "_s + clsUtilidades::ValorCampo(descripcion).toString();
    };
    SeguirSiFalla([&] {
        Recordset rs;
        bd.AbrirRecordset(u"Select unegocio,descripcion from ta_usuarios inner join "
                          "v_ta_unidadnegocio on unegocio = codigo where nombre = "_s
                + bd.FormatoSql(Sesion::Actual().gUsuario),
            rs);
        if (!rs.Eof()) {
            cboUNegocio->addItem(item(rs.Valor(u"UNegocio"_s), rs.Valor(u"Descripcion"_s)));
            listado = clsUtilidades::TextoAncho(rs.Valor(u"UNegocio"_s).toString(), 4);
        }
        bd.CerrarRecordset(rs);
    });
    SeguirSiFalla([&] {
        // An entry from the user's own unit makes this fallback unnecessary; a second one would
        // offer a unit that is not theirs ahead of the list.
        if (cboUNegocio->count() > 0)
            return;
        Recordset rs;
        bd.AbrirRecordset(u"Select codigo,descripcion from v_ta_unidadnegocio "_s, rs);
        if (!rs.Eof()) {
            cboUNegocio->addItem(item(rs.Valor(u"Codigo"_s), rs.Valor(u"Descripcion"_s)));
            listado = clsUtilidades::TextoAncho(rs.Valor(u"Codigo"_s).toString(), 4);
        }
        bd.CerrarRecordset(rs);
    });
    SeguirSiFalla([&] {
        Recordset rs;
        bd.AbrirRecordset(
            u"Select * from v_ta_unidadnegocio where codigo like 'A%' order by codigo"_s, rs);
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.Valor(u"Codigo"_s).toString().compare(listado, Qt::CaseInsensitive) != 0)
                cboUNegocio->addItem(item(rs.Valor(u"Codigo"_s), rs.Valor(u"Descripcion"_s)));
        bd.CerrarRecordset(rs);
    });
    SeguirSiFalla([&] {
        if (cboUNegocio->count() > 0) {
            // Selecting in code does not fire activated, so the number for this unit has to be
            // requested explicitly afterwards.
            cboUNegocio->setCurrentIndex(0);
            AsignaNumeroMovimientoCaja();
        }
    });
}

// Asks for the next number of the TC and unit on screen and puts its three parts in the boxes,
// replacing what was there. The boxes are open for editing only if the numbering routine sets
// modifica; it starts as false, so they are locked otherwise.
void FrmSalidaCaja::AsignaNumeroMovimientoCaja()
{
    QString sucursal;
    QString numero;
    QString letra;
    bool modifica = false;
    OpcionesNumeracion opciones;
    opciones.unidadNegocio = cboUNegocio->currentText().left(4).trimmed();
    Obtener_Nro_Comprobante(Texto(u"TC"_s), sucursal, numero, letra, modifica, opciones);
    PonerTexto(u"SUCURSAL"_s, sucursal);
    PonerTexto(u"NUMERO"_s, numero);
    PonerTexto(u"LETRA"_s, letra);
    for (const QString &campo : {u"SUCURSAL"_s, u"NUMERO"_s, u"LETRA"_s})
        Caja(campo)->setEnabled(modifica);
}

// Checks one box, chosen by its DataField in capitals, and collects the refusal in mensaje; an
// empty mensaje means that the box passed. A field with no branch here, such as Observaciones,
// always passes. A successful check may also rewrite the box and its description label, so callers
// should read the text again afterwards.
void FrmSalidaCaja::CampoValida(QWidget *caja)
{
    CmdComprobantes->setEnabled(
        Texto(u"TC"_s).trimmed().compare(u"PGFP"_s, Qt::CaseInsensitive) != 0);
    HayError = false;
    const QString campo = caja->property("DataField").toString();
    const QString dataField = campo.toUpper();
    const QString texto = Texto(campo);
    QString mensaje;
    if (dataField == u"FECHA"_s) {
        const auto fecha = clsUtilidades::LeerFechaEsAr(texto);
        if (!fecha)
            mensaje = u"Debe ingresar un formato de fecha válido."_s;
        else if (!ValidarFechaOperativa(fecha->date().startOfDay()))
            mensaje = u"La fecha ingresada no respeta los rangos informados en la configuración"_s;
    } else if (dataField == u"CUENTA"_s) {
        // The order of the conditions matters: CuentaExiste fills rs, and the next condition reads
        // MedioDePago from it. A payment account with that field blank is refused, while the
        // imputation account further down is tested for being a title account instead.
        QString codigo = texto.trimmed();
        Recordset rs;
        if (codigo.isEmpty())
            mensaje = u"Debe ingresar una cuenta"_s;
        else if (!CuentaExiste(codigo, rs))
            mensaje = u"La cuenta ingresada es incorrecta."_s;
        else if (Vacio(clsUtilidades::ValorCampo(rs.Valor(u"MedioDePago"_s)).toString()))
            mensaje = u"La cuenta ingresada es incorrecta. Debe ser una cuenta utilizada como "
                      "Debitos/Creditos bancarios"_s;
        if (mensaje.isEmpty()) {
            PonerTexto(campo, codigo);
            lblcuenta->setText(clsUtilidades::ValorCampo(rs.Valor(u"Descripcion"_s)).toString());
        } else {
            lblcuenta->setText(u"..."_s);
        }
    } else if (dataField == u"IMPORTE"_s) {
        QString importe = texto.trimmed();
        // The conversion runs inside Comprobado, so an ErrorVB from FmtMoneda counts as a failed
        // check and does not leave the routine. It always returns true otherwise; the useful
        // result is importe, which is written back to the box.
        const auto formatear = [&] {
            importe = FmtMoneda(importe, -1, false);
            return true;
        };
        if (!clsUtilidades::EsNumero(importe) || !Comprobado(formatear))
            mensaje = u"Debe ingresar un valor numerico"_s;
        else
            PonerTexto(campo, importe);
    } else if (dataField == u"TC"_s) {
        lblTC->setText(u"..."_s);
        Recordset rs;
        // With Recepcion filled in, only TC_DEFAULT and PGFP are accepted, compared without regard
        // to case. Without it, any type found in the table passes.
        const QString tc = texto.trimmed();
        if (tc.isEmpty())
            mensaje = u"Debe ingresar un tipo de comprobante"_s;
        else if (!Comprobado(
                     [&] { return BD().ExisteRegistro(u"VT_TA_CPTE"_s, texto, u"CODIGO"_s, &rs); }))
            mensaje = u"El TC ingresado no es válido"_s;
        else if (!Vacio(Recepcion) && tc.compare(TC_DEFAULT.trimmed(), Qt::CaseInsensitive) != 0
            && tc.compare(u"PGFP"_s, Qt::CaseInsensitive) != 0)
            mensaje = u"SOLO SE PERMITE "_s + TC_DEFAULT + u" O "_s + u"PGFP"_s;
        if (mensaje.isEmpty()) {
            lblTC->setText(clsUtilidades::ValorCampo(rs.Valor(u"Descripcion"_s)).toString());
            // While the whole form is being checked, the number must stay as it is. TC is the
            // first box checked, so renumbering here would replace a number typed by the operator
            // just before it is recorded.
            if (!ValidandoTodo)
                AsignaNumeroMovimientoCaja();
        }
    } else if (dataField == u"SUCURSAL"_s || dataField == u"NUMERO"_s || dataField == u"LETRA"_s) {
        if (Vacio(texto))
            mensaje = u"Debe ingresar un número de comprobante"_s;
        else if (dataField != u"LETRA"_s)
            PonerTexto(campo, RellenoCeros(texto, dataField == u"SUCURSAL"_s ? 4 : 8));
    } else if (dataField == u"CUENTACONTRA"_s) {
        lblCuentaContra->setText(u"..."_s);
        QString codigo = texto.trimmed();
        Recordset rs;
        if (codigo.isEmpty())
            mensaje = u"Debe ingresar una cuenta de contra partida"_s;
        else if (!CuentaExiste(codigo, rs))
            mensaje = u"La cuenta ingresada no es válida"_s;
        else if (clsUtilidades::ValorCampo(rs.Valor(u"Titulo"_s)).toInt() != 0)
            mensaje = u"La cuenta ingresada no es válida, NO PUDE SER CUENTA TITULO"_s;
        if (mensaje.isEmpty()) {
            PonerTexto(campo, codigo);
            lblCuentaContra->setText(
                clsUtilidades::ValorCampo(rs.Valor(u"Descripcion"_s)).toString());
        }
    }
    if (mensaje.isEmpty())
        return;
    // The flag is set before the message and the focus change, each of which runs in its own step,
    // so the check counts as failed even if one of them raises an error.
    HayError = true;
    SeguirSiFalla([&] { Dialogos().MsgBox(mensaje, vb::Critical, Titulo); });
    SeguirSiFalla([&] { caja->setFocus(); });
}

// Checks the boxes in the order of txtFields and stops at the first failure, so the operator gets
// one message and the focus stays on the box concerned. ValidandoTodo is true only during this
// loop; the checks run inside SeguirSiFalla, so an error in one of them does not leave the flag
// set.
bool FrmSalidaCaja::DatosValidos()
{
    ValidandoTodo = true;
    HayError = false;
    for (QWidget *caja : txtFields) {
        SeguirSiFalla([&] { CampoValida(caja); });
        if (HayError)
            break;
    }
    ValidandoTodo = false;
    return !HayError;
}

bool FrmSalidaCaja::ActualizarDatos()
{
    if (!DatosValidos())
        return false;
    MovimientoCaja m;
    m.tc = Texto(u"TC"_s);
    m.sucursal = Texto(u"SUCURSAL"_s);
    m.numero = Texto(u"NUMERO"_s);
    m.letra = Texto(u"LETRA"_s);
    m.fecha = Texto(u"Fecha"_s);
    m.importe = Texto(u"Importe"_s);
    m.cuenta = Texto(u"Cuenta"_s);
    m.cuentaContra = Texto(u"CuentaContra"_s);
    m.observaciones = Texto(u"Observaciones"_s);
    m.tipo = CmbTipo->currentText();
    m.unidadNegocio = cboUNegocio->currentText();
    m.recepcion = Recepcion;
    m.caja = Sesion::Actual().gCaja;
    m.usuario = Sesion::Actual().gUsuario;
    // Empty unless the call comes from CmdComprobantes_Click, which fills it for a single
    // recording.
    m.libroIva = datosIva_;
    const auto g = GrabarMovimiento(m);
    using R = GrabacionMovimiento::Resultado;
    // Only Grabado lets Grabar go on to print and clear the boxes. Duplicado shows nothing because
    // Grabar sees the flag and tries another number. Rehusado also returns without a message from
    // here, and Error shows the description that came back.
    switch (g.resultado) {
    case R::Grabado:
        lblmensaje->show();
        return true;
    case R::FaltanCuentas:
        HayError = true;
        Dialogos().MsgBox(u"Faltan configurar las cuentas.\r\nImposible realizar el asiento."_s,
            vb::Critical, u"Atención"_s);
        return false;
    case R::Duplicado:
        NumeroDuplicado = true;
        return false;
    case R::Rehusado:
        return false;
    case R::Error:
        Dialogos().MsgBox(g.descripcion, vb::Critical, Titulo);
        return false;
    }
    return false;
}

void FrmSalidaCaja::Grabar()
{
    int intentos = 0;
    bool grabado = false;
    for (;;) {
        // Tested before each recording. The attempts run with intentos at 0, 1, 2, 3 and 4, so
        // after five duplicates in a row the loop gives up and the operator's data stay in the
        // boxes.
        if (intentos > 4) {
            Dialogos().MsgBox(u"Se ha detectado la numeracion duplicada!\r\nCambie la misma y "
                              "vuelva a intentarlo!"_s,
                vb::Information, u"Atención"_s);
            return;
        }
        grabado = false;
        // A run-time error of the recording is shown; Retry records again, and any other
        // answer leaves the movement unrecorded.
        EjecutarPaso(
            u"ActualizarDatos"_s, [&] { grabado = ActualizarDatos(); },
            [](const ErrorVB &e, const QString &) {
                return RegistraError(e, -1, u"ActualizarDatos"_s);
            });
        // Any outcome other than a duplicate ends the loop, whether the movement was stored,
        // refused by a check or stopped by an error; grabado tells them apart below.
        if (!NumeroDuplicado)
            break;
        ++intentos;
        HayError = false;
        NumeroDuplicado = false;
        SeguirSiFalla([this] { AsignaNumeroMovimientoCaja(); });
        // Filled only after a renumbering, so the message with the assigned number appears only
        // when the number is no longer the one the operator saw. It is built after the boxes
        // received the new number.
        NumeroAsignado = Texto(u"SUCURSAL"_s) + u" "_s + Texto(u"NUMERO"_s) + Texto(u"LETRA"_s);
    }
    // Nothing is announced, printed or cleared unless the movement was committed: a
    // failed check or a refused transaction keeps the operator's data for correction.
    if (!grabado)
        return;
    SeguirSiFalla([this] {
        if (NumeroAsignado.isEmpty())
            return;
        Dialogos().MsgBox(
            u"El numero asignado es: "_s + NumeroAsignado, vb::Information, u"Aviso al Operador"_s);
        NumeroAsignado.clear();
    });
    // The document's key is copied here, before AsignaNumeroMovimientoCaja puts the next number in
    // the boxes. Both print options use the same request, the second one with formato80mm set, and
    // each runs in its own event so that one does not depend on the other.
    PedidoAsientoMovimiento pedido{Texto(u"TC"_s), Texto(u"SUCURSAL"_s), Texto(u"NUMERO"_s),
        Texto(u"LETRA"_s), Optdonde[0]->isChecked(), false};
    if (ChkImprimir->isChecked())
        EjecutarEvento(u"ImprimirAsiento"_s, [&] { Imprimir(pedido); });
    if (ChkImprimirComandera->isChecked()) {
        pedido.formato80mm = true;
        EjecutarEvento(u"ImprimirAsiento"_s, [&] { Imprimir(pedido); });
    }
    // Only the amount and the concept are reset; type, accounts and date stay for the next
    // movement of the same kind.
    SeguirSiFalla([this] {
        PonerTexto(u"Importe"_s, QString());
        PonerTexto(u"Observaciones"_s, ConceptoInicial);
    });
    SeguirSiFalla([this] { AsignaNumeroMovimientoCaja(); });
    SeguirSiFalla([this] { Caja(u"Importe"_s)->setFocus(); });
}

void FrmSalidaCaja::EjecutarAccion(const QString &accion)
{
    // Buttons and keys arrive here with the same words, compared in capitals. A word that matches
    // none of the three does nothing.
    const QString a = accion.toUpper();
    EjecutarEvento(u"EjecutarAccion"_s, [&] {
        if (a == u"GRABAR"_s)
            Grabar();
        else if (a == u"CONSULTAR"_s)
            ConsultarDatos();
        else if (a == u"SALIR"_s)
            done(QDialog::Rejected);
    });
}

void FrmSalidaCaja::ConsultarDatos()
{
    if (IndiceCampoActual < 0)
        return;
    QWidget *caja = txtFields[static_cast<size_t>(IndiceCampoActual)];
    const QString campo = caja->property("DataField").toString();
    const QString tag = caja->property("Tag").toString().toUpper();
    // The tag chooses the lookup: a date picker, or a code search for accounts and document types.
    // For accounts the tag is not the table name: the search runs on MA_CUENTAS with a condition,
    // while document types are searched without one.
    if (tag == u"FECHA"_s) {
        SeguirSiFalla([&] {
            QString fecha = Texto(campo);
            if (clsUtilidades::ElegirFecha(fecha))
                PonerTexto(campo, fecha);
        });
    } else if (tag == u"MA_CUENTAS_CAJAYBANCO"_s || tag == u"VT_TA_CPTE"_s) {
        SeguirSiFalla([&] {
            auto &consultas = gConsultas();
            consultas.CampoDevuelto = u"CODIGO"_s;
            QStringList devueltos;
            QString where = tag == u"VT_TA_CPTE"_s
                ? QString()
                : u"(MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1"_s;
            consultas.ConsultaSearch(tag == u"VT_TA_CPTE"_s ? u"VT_TA_CPTE"_s : u"MA_CUENTAS"_s,
                &devueltos, {}, nullptr, where.isEmpty() ? nullptr : &where);
            PonerTexto(campo, consultas.ValorDevuelto);
        });
    }
    // With a lookup or without one, the box is checked as if Enter had been pressed in it.
    caja->setFocus();
    PasoDeCampo(caja);
}

void FrmSalidaCaja::CmdComprobantes_Click()
{
    const Moneda importe = clsUtilidades::ValorMoneda(Texto(u"Importe"_s).trimmed());
    if (importe == Moneda() || Vacio(Texto(u"CuentaContra"_s))) {
        Dialogos().MsgBox(u"Debe informar el importe y la imputacion"_s, vb::OKOnly);
        lblmensaje->hide();
        return;
    }
    CajasLibroIva cajas;
    for (int i : liva::Totalizadores)
        cajas[i] = u"0.00"_s;
    for (int i : liva::Alicuotas)
        cajas[i] = u"0.00"_s;
    cajas[liva::TOTAL2] = u"0.00"_s;
    // The VAT total takes the amount without its sign: -150 goes in as 150, formatted like the
    // amount box.
    cajas[liva::TOTAL] = FmtMoneda((importe < Moneda() ? -importe : importe).ATexto(), -1, false);
    cajas[liva::CuentaDesc] = lblCuentaContra->text().trimmed();
    cajas[liva::FechaSubDiario] = Texto(u"Fecha"_s);
    cajas[liva::LIVA_TC] = u"FCC"_s;
    // Stays empty when no PedirDatosIva is set or when it returns nothing. Then no movement is
    // recorded, and the amount and accounts remain in the boxes.
    std::optional<CajasLibroIva> aceptadas;
    if (PedirDatosIva)
        aceptadas = PedirDatosIva(cajas);
    if (aceptadas) {
        // Only this recording carries the VAT-book data: a later F2 records without them.
        datosIva_ = aceptadas;
        EjecutarAccion(u"GRABAR"_s);
        datosIva_.reset();
    }
    lblmensaje->hide();
}

// Does what Enter does in a box: checks it and moves to the next control. After a failure
// CampoValida has already sent the focus back, so it must not move again. The concept box is
// checked too but keeps the focus.
void FrmSalidaCaja::PasoDeCampo(QWidget *caja)
{
    SeguirSiFalla([&] { CampoValida(caja); });
    if (HayError)
        return;
    if (caja == Caja(u"Observaciones"_s))
        return;
    SeguirSiFalla([&] { focusNextPrevChild(true); });
}

bool FrmSalidaCaja::eventFilter(QObject *objeto, QEvent *evento)
{
    auto *caja = qobject_cast<QWidget *>(objeto);
    const auto es = std::find(txtFields.begin(), txtFields.end(), caja) != txtFields.end();
    if (!es)
        return QDialog::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::FocusIn:
        // The index is not cleared when the box loses the focus. That is how the Consultar button,
        // the keypad and the code search, which may take the focus themselves, still know which
        // box they serve.
        IndiceCampoActual = caja->property("Index").toInt();
        FondoCaja(caja, QColor(0x00, 0xFF, 0xFF));
        if (auto *l = qobject_cast<QLineEdit *>(caja))
            l->selectAll();
        break;
    case QEvent::FocusOut:
        FondoCaja(caja, Qt::white);
        lblmensaje->hide();
        break;
    case QEvent::KeyRelease:
        // The search works on key release because by then the box already contains the typed
        // character; on key press it would search for the previous text. The cast leaves out the
        // concept box, which is not a QLineEdit.
        if (auto *linea = qobject_cast<QLineEdit *>(caja)) {
            SeguirSiFalla([&] {
                BusquedaCodigo1->Conexion = BD().CadenaConexion();
                BusquedaCodigo1->Texto = linea->text();
                MostrarBusquedaCodigo(*BusquedaCodigo1, *linea,
                    TeclasWindows::Codigo(*static_cast<QKeyEvent *>(evento)), u"0"_s);
            });
        }
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Keys that stand for a command are tested first and go to the dialog, so the box does not
        // treat them as input. Returning true for Enter keeps it from adding a line in the concept
        // box or pressing one of the dialog's buttons.
        if (!ComandoDeTecla(k, u"SALIR"_s).isEmpty()) {
            keyPressEvent(k);
            return true;
        }
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            EjecutarEvento(u"txtFields_KeyDown"_s, [&] { PasoDeCampo(caja); });
            return true;
        }
        // The comparison comes first, so the cast to QLineEdit is made only for the amount box. A
        // true result means that the filter has dealt with the key and the box must not receive
        // it.
        if (caja == Caja(u"Importe"_s) && FiltrarTeclaImporte(static_cast<QLineEdit *>(caja), k))
            return true;
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmSalidaCaja::keyPressEvent(QKeyEvent *evento)
{
    const QString comando = ComandoDeTecla(evento, u"SALIR"_s);
    // While the code search is open only F5 acts: it takes the text searched into the box
    // and opens the full lookup.
    if (BusquedaCodigo1->isVisible() && !comando.isEmpty()) {
        if (comando == u"CONSULTAR"_s && IndiceCampoActual >= 0) {
            PonerTexto(
                txtFields[static_cast<size_t>(IndiceCampoActual)]->property("DataField").toString(),
                BusquedaCodigo1->Buscar);
            BusquedaCodigo1->hide();
            EjecutarAccion(comando);
        }
        // Any other command is swallowed while the search is open, so a save or an exit cannot
        // start underneath it.
        return;
    }
    if (comando.isEmpty())
        QDialog::keyPressEvent(evento);
    else
        EjecutarAccion(comando);
}

void FrmSalidaCaja::mouseMoveEvent(QMouseEvent *evento)
{
    lblmensaje->hide();
    QDialog::mouseMoveEvent(evento);
}

// The exit command, the window's close button and Escape handled by QDialog all end in done, so
// the screen state is saved in this one place. The flag is set before saving: a failed save is not
// repeated, and the dialog closes all the same.
void FrmSalidaCaja::done(int resultado)
{
    if (!guardado_) {
        guardado_ = true;
        SeguirSiFalla([this] { GuardaConfigFormulario(this, {}, {}, false); });
    }
    QDialog::done(resultado);
}
