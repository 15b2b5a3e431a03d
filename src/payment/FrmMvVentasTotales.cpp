#include "FrmMvVentasTotales.h"

#include "BienesDeUso.h"
#include "Configuracion.h"
#include "CuentasContables.h"
#include "DefineConsulta.h"
#include "ErrorVB.h"
#include "FormatearFormulario.h"
#include "Formatos.h"
#include "FrmCotiz.h"
#include "FrmCuotas.h"
#include "FrmMvVentas.h"
#include "GrillasMediosPago.h"
#include "GuardaOcupado.h"
#include "ImporteTecleado.h"
#include "LecturaCeldas.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "MediosDePago.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "TablasAuxiliares.h"
#include "UnidadesVB.h"
#include "clsFormularios.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFocusEvent>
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
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// The entry box's length limit as the form's MaxLength has it (the property "MaxLength", 0
// none): it bounds what the operator types or pastes; a text the program puts in the box
// is kept whole. True when the key would take the text past it.
bool SobrepasaLargo(const QLineEdit &caja, const QKeyEvent &tecla)
{
    const int largo = caja.property("MaxLength").toInt();
    if (largo <= 0)
        return false;
    const QString nuevo
        = tecla.matches(QKeySequence::Paste) ? QApplication::clipboard()->text() : tecla.text();
    if (nuevo.isEmpty() || !nuevo.at(0).isPrint())
        return false;
    return caja.text().size() - caja.selectedText().size() + nuevo.size() > largo;
}

// A routine run statement by statement (the load, the payment grid's): an error goes to
// the error box under the routine's name, whose Retry runs the failing statement again, Ignore goes
// on with the next and any other answer leaves the routine. Error 5 (a focus given to a hidden
// control) is passed over in silence where `callarCinco` says so.
void PasosConCajaDeError(const char *rutina, bool callarCinco, const std::vector<Paso> &pasos)
{
    EjecutarPasos(pasos, [rutina, callarCinco](const ErrorVB &error, const QString &) {
        if (callarCinco && error.Number() == ErrorVB::LlamadaNoValida)
            return int(vb::Ignore);
        return Sesion::Actual().gBD().MostrarError(error, -1, QString::fromLatin1(rutina));
    });
}

// A step that does nothing once `fin` is set: a routine that leaves early, its later
// steps passed over.
Paso PasoHastaFin(const bool &fin, const char *nombre, std::function<void()> accion)
{
    return Paso{QString::fromLatin1(nombre), [&fin, accion = std::move(accion)] {
                    if (!fin)
                        accion();
                }};
}

const char *const kColumnas[]
    = {"Cpte", "Descripción", "Cod.Bco.", "Banco", "Serie", "Numero", "Vencimiento", "Importe",
        "Clearing", "SocioNro", "CuponNro", "Cuotas", "Autorizacion/Bco.Destino", "Observaciones",
        "AuxCuentaOrigen", "AuxMedioDePago", "Moneda", "Cotizacion"};
constexpr int kColCuenta = 0;
constexpr int kColDescripcion = 1;

Moneda Valor(const QString &texto)
{
    return clsUtilidades::ValorMoneda(texto);
}

// Runs its action when it goes out of scope.
class GuardaEstado
{
public:
    explicit GuardaEstado(std::function<void()> accion)
        : accion_(std::move(accion))
    { }
    ~GuardaEstado() { accion_(); }
    GuardaEstado(const GuardaEstado &) = delete;
    GuardaEstado &operator=(const GuardaEstado &) = delete;

private:
    std::function<void()> accion_;
};

QString Mostrar(const Moneda &m)
{
    return TextoFormateado(m, -1);
}

QLineEdit *CajaResumen(QWidget *padre, bool bloqueada)
{
    auto *c = new QLineEdit(padre);
    c->setAlignment(Qt::AlignRight);
    c->setMaxLength(10);
    c->setReadOnly(bloqueada);
    // Wide enough for as many digits as the box takes, so an amount is never cut short.
    c->setMinimumWidth(c->fontMetrics().horizontalAdvance(QString(c->maxLength(), u'0'))
        + c->minimumSizeHint().width());
    return c;
}

} // namespace

FrmMvVentasTotales::FrmMvVentasTotales(QWidget *padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Totales"));
    // A fixed dialog, out of the task bar, without minimise or maximise buttons.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(UnidadesVB::Pixeles(9765), UnidadesVB::Pixeles(7035));
    auto *raiz = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    auto *totales = new QWidget;
    auto *pagos = new QWidget;
    SSTab1->addTab(totales, QStringLiteral("&Totales"));
    SSTab1->addTab(pagos, QStringLiteral("Carga de &Medios de pago"));
    raiz->addWidget(SSTab1, 1);
    ArmarTotales(totales);
    ArmarPagos(pagos);

    auto *botones = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("Aceptar e imprimir"), this);
    Command1 = new QPushButton(QStringLiteral("Aceptar / enviar e-mail"), this);
    CmdAceptar = new QPushButton(QStringLiteral("[F2]  Aceptar"), this);
    CmdConsulta = new QPushButton(QStringLiteral("[F5] Consultar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] Cancelar"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command1->setObjectName(QStringLiteral("Command1"));
    for (auto *b : {Command2, Command1, CmdAceptar, CmdConsulta, CmdCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    // The buttons' and the page change's own traps take the run-time errors; the last-resort
    // trap takes the end of the program and anything else, so nothing leaves the slot.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { AceptarInformando(); }, QStringLiteral("CmdAceptar_Click"));
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { Command2_Click(); }, QStringLiteral("Command2_Click"));
    });
    connect(Command1, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { Command1_Click(); }, QStringLiteral("Command1_Click"));
    });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { CmdCancelar_Click(); }, QStringLiteral("CmdCancelar_Click"));
    });
    connect(CmdConsulta, &QPushButton::clicked, this, [this] {
        EjecutarProtegido(
            [this] {
                try {
                    CmdConsultar();
                } catch (const ErrorVB &e) {
                    Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("CmdConsultar"));
                }
            },
            QStringLiteral("CmdConsultar"));
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int pestana) {
        EjecutarProtegido(
            [this, pestana] {
                try {
                    SSTab1_Click(pestana);
                } catch (const ErrorVB &) {
                    // A page change goes on past what fails.
                }
            },
            QStringLiteral("SSTab1_Click"));
    });

    rejilla_ = std::make_unique<RejillaTabla>(*MSFlexGrid2);
    rejilla_->AlinearDerecha(PagosTotales::ColImporte);
    pagos_ = std::make_unique<PagosTotales>(*this, campos_, *rejilla_);
    celdas_ = std::make_unique<CeldasPago>(*this, campos_, *rejilla_, *pagos_, nucleo_);
    celdas_->VerCuotas
        = [this](const QString &cuenta, qint64 &cuotas, Moneda &importe, Moneda &recargo,
              Moneda &saldo, QString &socio, QString &cupon, QString &autorizacion) {
              VerCuotas(cuenta, cuotas, importe, recargo, saldo, socio, cupon, autorizacion);
          };
    celdas_->MostrarImporte = [this](const QString &importe) { TxtAux2->setText(importe); };
    celdas_->PintarImportes = [this] {
        PintarImportes();
        PintarPagos();
    };
    txtEdit2 = new QLineEdit(MSFlexGrid2->viewport());
    txtEdit2->setObjectName(QStringLiteral("txtEdit2"));
    txtEdit2->setFrame(false);
    txtEdit2->hide();
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cursor moves by the editor's rules only (hiding the editor must not move it).
    MSFlexGrid2->setTabKeyNavigation(false);
    connect(MSFlexGrid2, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        EjecutarProtegido(
            [this] { MsflexGridEdt(QStringLiteral(" ")); }, QStringLiteral("MSFlexGrid1_DblClick"));
    });
    connect(MSFlexGrid2, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        EjecutarProtegido(
            [this] {
                if (volviendoAlEditor_)
                    return;
                // Leaving a cell stores the editor's text into it. A refused amount keeps
                // the cursor on the editor's cell (told once for the click that gave the
                // grid the focus too).
                if (txtEdit2->isVisible()) {
                    const bool avisado = std::exchange(avisadoAlEnfocar_, false);
                    if (!GuardarEditor(filaEditor_, columnaEditor_, !avisado)) {
                        const GuardaOcupado guarda(volviendoAlEditor_);
                        rejilla_->FijarActual(filaEditor_, columnaEditor_);
                        txtEdit2->setFocus();
                        return;
                    }
                }
                TextPropiedades(txtEdit2, rejilla_->ColumnaActual());
            },
            QStringLiteral("MSFlexGrid1_EnterCell"));
    });
    for (auto *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

FrmMvVentasTotales::~FrmMvVentasTotales() = default;

void FrmMvVentasTotales::Registrar()
{
    Sesion::Actual().Modulo<FabricaPantallaTotales>().Crear
        = [] { return std::make_shared<FrmMvVentasTotales>(); };
}

void FrmMvVentasTotales::ArmarTotales(QWidget *pagina)
{
    auto *grilla = new QGridLayout(pagina);
    TxtFields.resize(campos_.Todos().size());
    for (const auto &c : campos_.Todos()) {
        auto *caja = new QLineEdit(pagina);
        caja->setObjectName(QStringLiteral("TxtFields_%1").arg(c.indice));
        caja->setProperty("Index", c.indice);
        caja->setProperty("DataField", c.dataField);
        caja->setAlignment(Qt::AlignRight);
        caja->setText(c.texto);
        caja->setReadOnly(c.bloqueado);
        caja->setMaximumWidth(120);
        TxtFields[static_cast<size_t>(c.indice)] = caja;
    }
    lblTotales.resize(22);
    const char *textos[22] = {"Parcial", "Descuento %", "Alicuota IVA Adicional%", "Alicuota IVA %",
        "Alicuota IVA Recargo (R.No Insc.)  % ", "Percepción IVA", "Percepción Ingresos Brutos",
        "Impuestos Internos", "Neto Gravado", "Neto No Gravado", "TOTAL", "% Dto 1", "% Dto 2",
        "% Dto 3", "% Dto 4", "% Dto 5", "Subtotal", "Subtotal", "Subtotal", "Subtotal", "Subtotal",
        "Alicuota IVA Adicional%"};
    for (int i = 0; i < 22; ++i)
        lblTotales[static_cast<size_t>(i)] = new QLabel(QString::fromUtf8(textos[i]), pagina);
    // "Parcial" and "Descuento %" are drawn bold.
    for (int i : {0, 1}) {
        QFont negrita = lblTotales[static_cast<size_t>(i)]->font();
        negrita.setBold(true);
        lblTotales[static_cast<size_t>(i)]->setFont(negrita);
    }
    const auto caja = [this](const char *df) { return Campo(QString::fromLatin1(df)); };
    int fila = 0;
    const auto renglon = [&](QWidget *etiqueta, const char *a, const char *b, const char *c) {
        grilla->addWidget(etiqueta, fila, 0);
        if (a)
            grilla->addWidget(caja(a), fila, 1);
        if (b)
            grilla->addWidget(caja(b), fila, 2);
        if (c)
            grilla->addWidget(caja(c), fila, 3);
        ++fila;
    };
    lbldescServicios = new QLabel(QStringLiteral("Servicios"), pagina);
    lbldescArticulos = new QLabel(QStringLiteral("Artículos"), pagina);
    LblOtrosConceptos = new QLabel(QStringLiteral("Otros Conceptos"), pagina);
    renglon(lbldescServicios, nullptr, "ImpDescuento1", "SubServicios");
    renglon(lbldescArticulos, nullptr, "ImpDescuento2", "SubArticulos");
    renglon(LblOtrosConceptos, nullptr, "ImpDescuento3", "SubOtrosConceptos");
    // Each tab's discount box carries its "% Dto" before it.
    for (int k = 0; k < 3; ++k) {
        auto *porc = new QLabel(QStringLiteral("% Dto"), pagina);
        porc->setObjectName(QStringLiteral("lblPorcDto_%1").arg(k));
        auto *celda = new QHBoxLayout;
        celda->addWidget(porc);
        celda->addWidget(Campo(QStringLiteral("PorcentDescuento%1").arg(k + 1)));
        grilla->addLayout(celda, k, 1);
        lblPorcDto.push_back(porc);
    }
    renglon(lblTotales[0], nullptr, nullptr, "Parcial");
    renglon(lblTotales[1], "PorcentDescuento", "ImpDescuento", "SubTOTAL");
    renglon(lblTotales[8], nullptr, nullptr, "NetoGravado");
    renglon(lblTotales[9], nullptr, nullptr, "NetoNoGravado");
    renglon(lblTotales[3], "AlicIva", nullptr, "ImporteIVA");
    renglon(lblTotales[4], "AlicIVARec", nullptr, "ImpIVARec");
    renglon(lblTotales[21], "AlicIVA2", nullptr, "ImpIVA2");
    renglon(lblTotales[2], "AlicIVA3", nullptr, "ImpIVA3");
    renglon(lblTotales[7], nullptr, "ITC", "ImpuestoInt");
    renglon(lblTotales[5], nullptr, nullptr, "PercepIVA");
    renglon(lblTotales[6], nullptr, nullptr, "PercepIb");
    CmdCargaPercepciones = new QPushButton(QStringLiteral("<<< Detalle por  provincias"), pagina);
    CmdCargaPercepciones->setObjectName(QStringLiteral("CmdCargaPercepciones"));
    CmdCargaPercepciones->setToolTip(QStringLiteral("Carga de Percepciones"));
    CmdCargaPercepciones->setAutoDefault(false);
    CmdCargaPercepciones->setVisible(false);
    grilla->addWidget(CmdCargaPercepciones, fila - 1, 1, 1, 2);
    connect(CmdCargaPercepciones, &QPushButton::clicked, this, [this] {
        EjecutarProtegido(
            [this] {
                try {
                    CmdCargaPercepciones_Click();
                } catch (const ErrorVB &e) {
                    Sesion::Actual().gBD().MostrarError(
                        e, -1, QStringLiteral("CmdCargaPercepciones"));
                }
            },
            QStringLiteral("CmdCargaPercepciones"));
    });
    renglon(lblTotales[10], nullptr, nullptr, "TOTAL");
    auto *fuerte = caja("TOTAL");
    fuerte->setStyleSheet(QStringLiteral("background: #FFFFC0; font-weight: bold"));
    for (const char *sub : {"SubServicios", "SubArticulos", "SubOtrosConceptos"})
        caja(sub)->setStyleSheet(
            QStringLiteral("background: #FFFFC0; font-weight: bold; font-style: italic"));

    auto *multiples = new QGroupBox(pagina);
    multiples->setObjectName(QStringLiteral("Frame1"));
    auto *gm = new QGridLayout(multiples);
    Label1 = new QLabel(QStringLiteral("Descuentos Múltiples"), multiples);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("font-weight: bold"));
    gm->addWidget(Label1, 0, 0, 1, 4);
    for (int n = 1; n <= 5; ++n) {
        gm->addWidget(lblTotales[static_cast<size_t>(10 + n)], n, 0);
        gm->addWidget(Campo(QStringLiteral("PorcMDescuento%1").arg(n)), n, 1);
        gm->addWidget(lblTotales[static_cast<size_t>(15 + n)], n, 2);
        gm->addWidget(Campo(QStringLiteral("ImpMDescuento%1").arg(n)), n, 3);
    }
    // The total discount obtained, under its heading, and the line describing the discounts.
    Label3 = new QLabel(QStringLiteral("DESCUENTO OBTENIDO"), multiples);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setStyleSheet(QStringLiteral("font-weight: bold"));
    gm->addWidget(Label3, 6, 0, 1, 4);
    lblTotalDescontado = new QLabel(multiples);
    lblTotalDescontado->setObjectName(QStringLiteral("lblTotalDescontado"));
    lblTotalDescontado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalDescontado->setStyleSheet(QStringLiteral("font-weight: bold"));
    gm->addWidget(lblTotalDescontado, 7, 0, 1, 4);
    lblLineaDtos = new QLabel(QStringLiteral("..."), multiples);
    lblLineaDtos->setObjectName(QStringLiteral("lblLineaDtos"));
    gm->addWidget(lblLineaDtos, 8, 0, 1, 4);
    grilla->addWidget(multiples, 0, 4, 9, 1);
    ChkNoPasarACosto = new QCheckBox(
        QStringLiteral("** sin uso aqui ** No trasladar el Dto Total a Costos"), pagina);
    ChkNoPasarACosto->setObjectName(QStringLiteral("ChkNoPasarACosto"));
    ChkNoPasarACosto->setToolTip(QStringLiteral("No trasladar el descuento total a los costos"));
    ChkNoPasarACosto->setVisible(false);
    grilla->addWidget(ChkNoPasarACosto, fila++, 0, 1, 4);
    grilla->setColumnStretch(5, 1);
    grilla->setRowStretch(fila, 1);
}

void FrmMvVentasTotales::ArmarPagos(QWidget *pagina)
{
    auto *raiz = new QHBoxLayout(pagina);
    auto *izquierda = new QVBoxLayout;
    Label2 = new QLabel(QStringLiteral("Medios de Pago"), pagina);
    izquierda->addWidget(Label2);
    MSFlexGrid2 = new QTableWidget(0, 18, pagina);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    QStringList cabeceras;
    for (const char *c : kColumnas)
        cabeceras << QString::fromUtf8(c);
    MSFlexGrid2->setHorizontalHeaderLabels(cabeceras);
    MSFlexGrid2->verticalHeader()->setVisible(false);
    for (int c = 8; c < 18; ++c)
        MSFlexGrid2->setColumnHidden(c, c != 11);
    MSFlexGrid2->setColumnWidth(0, 50);
    MSFlexGrid2->setColumnWidth(1, 170);
    for (int c = 2; c <= 5; ++c)
        MSFlexGrid2->setColumnWidth(c, 60);
    MSFlexGrid2->setColumnWidth(6, 85);
    MSFlexGrid2->setColumnWidth(7, 90);
    MSFlexGrid2->setColumnWidth(11, 50);
    izquierda->addWidget(MSFlexGrid2, 1);

    auto *rapida = new QGridLayout;
    for (const char *titulo : {"CODIGO", "DETALLE", "IMPORTE"}) {
        auto *l = new QLabel(QString::fromLatin1(titulo), pagina);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: #000040; color: white; font-family: Arial; "
                                        "font-size: 8pt; font-weight: bold; border: 1px solid "
                                        "black"));
        rapida->addWidget(l, 0, static_cast<int>(Label6.size()));
        Label6.push_back(l);
    }
    QFont grande(QStringLiteral("Arial"), 12);
    grande.setBold(true);
    TxtAux1 = new QLineEdit(pagina);
    TxtAux1->setObjectName(QStringLiteral("TxtAux1"));
    TxtAux1->setProperty("DataField", QStringLiteral("codigo"));
    TxtAux1->setMaxLength(250);
    LblDescAux = new QLabel(QStringLiteral("..."), pagina);
    LblDescAux->setMinimumWidth(200);
    LblDescAux->setStyleSheet(QStringLiteral("background: white; border: 1px solid black"));
    TxtAux2 = new QLineEdit(pagina);
    TxtAux2->setObjectName(QStringLiteral("TxtAux2"));
    TxtAux2->setProperty("DataField", QStringLiteral("Cantidad"));
    TxtAux2->setAlignment(Qt::AlignRight);
    for (QWidget *w : std::initializer_list<QWidget *>{TxtAux1, LblDescAux, TxtAux2})
        w->setFont(grande);
    rapida->addWidget(TxtAux1, 1, 0);
    rapida->addWidget(LblDescAux, 1, 1);
    rapida->addWidget(TxtAux2, 1, 2);
    rapida->setColumnStretch(1, 1);
    izquierda->addLayout(rapida);

    // The ten shortcuts, each a picture with its code over it and its description below;
    // a slot that receives no method keeps its design texts.
    auto *atajos = new QGridLayout;
    const QIcon icono = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < 10; ++i) {
        auto *caja = new QVBoxLayout;
        caja->setSpacing(0);
        auto *b = new QToolButton(pagina);
        b->setObjectName(QStringLiteral("ImgMP_%1").arg(i));
        b->setIcon(icono);
        b->setIconSize(QSize(24, 24));
        b->setCursor(Qt::PointingHandCursor);
        b->setProperty("Index", i);
        b->setProperty("Tag", QString());
        b->setFocusPolicy(Qt::NoFocus);
        auto *codigo = new QLabel(QStringLiteral("1"), pagina);
        codigo->setObjectName(QStringLiteral("LblCod_%1").arg(i));
        codigo->setAlignment(Qt::AlignCenter);
        codigo->setStyleSheet(QStringLiteral("font-weight: bold"));
        auto *descripcion = new QLabel(QStringLiteral("..."), pagina);
        descripcion->setObjectName(QStringLiteral("LblMPDesc_%1").arg(i));
        descripcion->setAlignment(Qt::AlignCenter);
        descripcion->setWordWrap(true);
        for (QWidget *w : std::initializer_list<QWidget *>{codigo, descripcion}) {
            w->setProperty("Index", i);
            w->setCursor(Qt::PointingHandCursor);
        }
        connect(b, &QToolButton::clicked, this, [this, i] {
            EjecutarProtegido([this, i] { ImgMP_Click(i); }, QStringLiteral("ImgMP_Click"));
        });
        caja->addWidget(b, 0, Qt::AlignHCenter);
        caja->addWidget(codigo);
        caja->addWidget(descripcion);
        ImgMP.push_back(b);
        LblCod.push_back(codigo);
        LblMPDesc.push_back(descripcion);
        atajos->addLayout(caja, i / 5, i % 5);
    }
    for (int col = 0; col < 5; ++col)
        atajos->setColumnStretch(col, 1);
    izquierda->addLayout(atajos);
    raiz->addLayout(izquierda, 1);

    auto *derecha = new QVBoxLayout;
    LBLTOTAL = new QLabel(QStringLiteral("Total   0.00"), pagina);
    LBLTOTAL->setStyleSheet(QStringLiteral(
        "background: #000080; color: white; font-size: 16pt; font-weight: bold; padding: 4px"));
    derecha->addWidget(LBLTOTAL);
    auto *marco = new QGroupBox(QStringLiteral("TOTALES"), pagina);
    auto *gm = new QGridLayout(marco);
    TxtTot_Debitos = CajaResumen(marco, true);
    TxtTot_Cobrado = CajaResumen(marco, true);
    TxtTot_Creditos = CajaResumen(marco, true);
    TxtTot_Descuentos = CajaResumen(marco, false);
    TxtAnticipo = CajaResumen(marco, true);
    TxtImporteRecargo = CajaResumen(marco, true);
    TxtImporteRecargo->setEnabled(false);
    for (auto [caja, nombre] :
        {std::pair{TxtTot_Debitos, "TxtTot_Debitos"}, std::pair{TxtTot_Cobrado, "TxtTot_Cobrado"},
            std::pair{TxtTot_Creditos, "TxtTot_Creditos"},
            std::pair{TxtTot_Descuentos, "TxtTot_Descuentos"},
            std::pair{TxtAnticipo, "TxtAnticipo"},
            std::pair{TxtImporteRecargo, "TxtImporteRecargo"}})
        caja->setObjectName(QString::fromLatin1(nombre));
    const std::pair<const char *, QLineEdit *> filas[]
        = {{"Comprobantes", TxtTot_Debitos}, {"Total Medios de Pago", TxtTot_Cobrado},
            {"Anticipos/N.Creditos Aplicados", TxtTot_Creditos},
            {"Importe Descuentos Otorgados", TxtTot_Descuentos},
            {"Anticipo a Generar", TxtAnticipo}, {"Importe Recargo ", TxtImporteRecargo}};
    int f = 0;
    for (const auto &[texto, caja] : filas) {
        gm->addWidget(new QLabel(QString::fromUtf8(texto), marco), f, 0);
        gm->addWidget(caja, f++, 1);
    }
    connect(TxtTot_Descuentos, &QLineEdit::editingFinished, this, [this] {
        EjecutarProtegido(
            [this] {
                campos_.FijarCaja(QStringLiteral("TxtTot_Descuentos"), TxtTot_Descuentos->text());
                try {
                    PintarPagos();
                } catch (const ErrorVB &e) {
                    Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("TxtTot_Descuentos"));
                }
            },
            QStringLiteral("TxtTot_Descuentos"));
    });
    derecha->addWidget(marco);
    // The withholdings' frame, never shown.
    Frame2 = new QGroupBox(QStringLiteral("FRAME OCULTO"), pagina);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *go = new QGridLayout(Frame2);
    int o = 0;
    for (auto [caja, nombre, texto] :
        {std::tuple{&TxtTot_RetGan2, "TxtTot_RetGan2", "Retención de Ganancias"},
            std::tuple{&TxtTot_RetIB2, "TxtTot_RetIB2", "Retención de Ing.Brutos"},
            std::tuple{&TxtTot_RetIVA2, "TxtTot_RetIVA2", "Retencion de IVA"}}) {
        *caja = CajaResumen(Frame2, false);
        (*caja)->setObjectName(QString::fromLatin1(nombre));
        go->addWidget(new QLabel(QString::fromUtf8(texto), Frame2), o, 0);
        go->addWidget(*caja, o++, 1);
    }
    Frame2->setVisible(false);
    derecha->addWidget(Frame2);
    lblVuelto = new QLabel(pagina);
    lblVuelto->setMinimumHeight(40);
    derecha->addWidget(lblVuelto);
    ChkImprimeCobranza = new QCheckBox(QStringLiteral("&Imprimir Recibo"), pagina);
    derecha->addWidget(ChkImprimeCobranza);
    derecha->addStretch(1);
    raiz->addLayout(derecha);
}

QLineEdit *FrmMvVentasTotales::Campo(const QString &dataField) const
{
    return TxtFields[static_cast<size_t>(campos_.Buscar(dataField).indice)];
}

void FrmMvVentasTotales::AsegurarCarga()
{
    if (cargado_)
        return;
    cargado_ = true;
    Form_Load();
}

void FrmMvVentasTotales::Form_Load()
{
    auto &sesion = Sesion::Actual();
    auto &globales = sesion.Modulo<GlobalesComprobante>();
    const auto ver = [this](const char *df, bool visible) {
        campos_.Buscar(QString::fromLatin1(df)).visible = visible;
    };
    const auto vueltoBlancoSobreNegro = [this] {
        lblVuelto->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: "
                                                "white; padding: 4px; background: black"));
    };
    const auto entradaRapidaPrimero = [this] {
        QWidget::setTabOrder(TxtAux1, TxtAux2);
        QWidget::setTabOrder(TxtAux2, MSFlexGrid2);
    };
    const std::vector<Paso> pasos = {
        {QStringLiteral("1"),
            [&] {
                FormatearFormulario(this);
                clsUtilidades::PrepararFormulario(this, 0);
            }},
        {QStringLiteral("2"), [&] { mIntentosAceptar = 0; }},
        {QStringLiteral("3"), [&] { TasaPrincipal(); }},
        {QStringLiteral("4"), [&] { pAlicIVARec = Cfg(QStringLiteral("PIVARec")); }},
        {QStringLiteral("5"), [&] { TasasDeLaEmpresa(); }},
        {QStringLiteral("6"), [&] { globales.gEnviarEmailComprobante = false; }},
        {QStringLiteral("7"),
            [&] { mMedioDePagoContado = Cfg(QStringLiteral("MedioDePagoContado")); }},
        {QStringLiteral("8"),
            [&] {
                porSolapa_ = Cfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa"))
                                 .trimmed()
                                 .compare(QLatin1String("SI"), Qt::CaseInsensitive)
                    == 0;
            }},
        {QStringLiteral("9"),
            [&] {
                nucleo_.mAceptando = false;
                YaPaso = false;
            }},
        {QStringLiteral("10"), [&] { TasaDeRecargo(); }},
        {QStringLiteral("11"), [&] { CmdCargaPercepciones->setVisible(false); }},
        {QStringLiteral("12"),
            [&] {
                if (pEsProveedores) {
                    CmdCargaPercepciones->setVisible(true);
                    ChkNoPasarACosto->setVisible(true);
                    ChkNoPasarACosto->setChecked(false);
                    return;
                }
                ver("AlicIVA2", pImporteIVA2 > Moneda());
                ver("ImpIVA2", pImporteIVA2 > Moneda());
                lblTotales[21]->setVisible(pImporteIVA2 > Moneda());
                ver("AlicIVA3", pImporteIVA3 > Moneda());
                ver("ImpIVA3", pImporteIVA3 > Moneda());
                lblTotales[2]->setVisible(pImporteIVA3 > Moneda());
            }},
        {QStringLiteral("13"),
            [&] {
                nucleo_.GuardarBases();
                nucleo_.mRecalcularIVA = nucleo_.mRecalcularIVA2 = true;
            }},
        {QStringLiteral("14"), [&] { nucleo_.CalcularTotales(true, true); }},
        {QStringLiteral("15"),
            [&] {
                const auto titulo = [](const char *clave) {
                    QStringList palabras = Cfg(QString::fromLatin1(clave))
                                               .trimmed()
                                               .toLower()
                                               .split(QLatin1Char(' '));
                    for (QString &w : palabras)
                        if (!w.isEmpty())
                            w[0] = w[0].toUpper();
                    return palabras.join(QLatin1Char(' '));
                };
                lbldescServicios->setText(titulo("SolapaServicios"));
                lbldescArticulos->setText(titulo("SolapaArticulos"));
                LblOtrosConceptos->setText(titulo("SolapaOConceptos"));
            }},
        {QStringLiteral("16"),
            [&] {
                SSTab1->setTabVisible(1, !pNoHabilitarMediosDePago);
                if (!SSTab1->isTabVisible(1))
                    return;
                SSTab1->setCurrentIndex(1);
                if (pEsFacturaContado) {
                    vueltoBlancoSobreNegro();
                    entradaRapidaPrimero();
                }
            }},
        {QStringLiteral("17"), [&] { InicializaGrids(); }},
        {QStringLiteral("18"),
            [&] {
                SSTab1_Click(SSTab1->currentIndex());
                pCargoMediosDePago = false;
            }},
        {QStringLiteral("19"),
            [&] {
                ver("AlicIva", !pTieneTasaIVADiferencial);
                ver("AlicIVARec", !pTieneTasaIVADiferencial);
                for (const char *df : {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpuestoInt",
                         "NetoGravado", "NetoNoGravado", "PercepIVA", "PercepIB", "SubServicios",
                         "SubArticulos", "SubOtrosConceptos"})
                    campos_.Buscar(QString::fromLatin1(df)).bloqueado = !pEsProveedores;
                for (const char *df : {"PorcentDescuento1", "PorcentDescuento2",
                         "PorcentDescuento3", "ImpDescuento1", "ImpDescuento2", "ImpDescuento3"})
                    ver(df, !pEsProveedores && porSolapa_);
                for (auto *porc : lblPorcDto)
                    porc->setVisible(!pEsProveedores && porSolapa_);
            }},
        {QStringLiteral("20"), [&] { nucleo_.GuardarTextosPrevios(); }},
        {QStringLiteral("21"),
            [&] {
                campos_.Buscar(QStringLiteral("Parcial")).habilitado = pEsProveedores;
                lblVuelto->setVisible(!pEsProveedores);
            }},
        {QStringLiteral("22"),
            [&] {
                LBLTOTAL->setText(QStringLiteral("Total :   ")
                    + FmtMoneda(campos_.Texto(QStringLiteral("TOTAL")), -1, false));
            }},
        {QStringLiteral("23"),
            [&] {
                if (!SSTab1->isTabVisible(1) && !pEsFacturaContado)
                    return;
                MediosPagoDefault();
                vueltoBlancoSobreNegro();
                entradaRapidaPrimero();
                TxtAux1->setFocus();
            }},
        {QStringLiteral("24"), [&] { nucleo_.RecalculaPercepcion(false); }},
        {QStringLiteral("25"), [&] { f2Pendiente_ = globales.gAceptarAlCargar; }},
        {QStringLiteral("26"),
            [&] {
                if (pCotizacion > Moneda::DesdeEntero(1)) {
                    Label2->setText(QStringLiteral("Medios de Pago - Cotizacion Moneda: ")
                        + TextoImporte(pCotizacion));
                    Label2->setStyleSheet(QStringLiteral("background: red"));
                } else {
                    Label2->setText(QStringLiteral("Medios de Pago"));
                    Label2->setStyleSheet(QStringLiteral("background: cyan"));
                }
            }},
        {QStringLiteral("27"), [&] { FijarImprimeRecibo(); }},
        {QStringLiteral("28"), [&] { CargarAtajos(); }},
        {QStringLiteral("cajas"), [&] { Pintar(); }},
    };
    // Error 5 (a focus given to a window not yet shown, say) is passed over in silence.
    PasosConCajaDeError("Form_Load", true, pasos);
}

void FrmMvVentasTotales::TasaPrincipal()
{
    if (Valor(pAlicIVA).EsCero())
        pAlicIVA = Cfg(QStringLiteral("PIVA"));
}

void FrmMvVentasTotales::TasasDeLaEmpresa()
{
    const int condicion = Sesion::Actual().gCondIvaEmpresa;
    if (condicion == 5 || condicion == 7)
        pAlicIVA = pAlicIVARec = QStringLiteral("0");
}

void FrmMvVentasTotales::TasaDeRecargo()
{
    const QString condicion = pCondicionIVA.trimmed();
    if (condicion != QLatin1String("2") && condicion != QLatin1String("6"))
        pAlicIVARec = Mostrar(Moneda());
}

std::optional<int> FrmMvVentasTotales::EstadoImprimeRecibo(const QString &valor)
{
    const double numero = std::nearbyint(clsUtilidades::Val(valor.trimmed()));
    if (numero == 0 || numero == 1 || numero == 2)
        return static_cast<int>(numero);
    return std::nullopt;
}

void FrmMvVentasTotales::FijarImprimeRecibo()
{
    // The program's last accepted choice; any other value than 0, 1 or 2 leaves the box clear
    // and is an error for the caller.
    const QString valor = Cfg(ClaveImprimeRecibo());
    const std::optional<int> leido = EstadoImprimeRecibo(valor);
    const int estado = leido.value_or(0);
    ChkImprimeCobranza->setTristate(estado == 2);
    ChkImprimeCobranza->setCheckState(estado == 1 ? Qt::Checked
            : estado == 2                         ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
    if (!leido)
        throw ErrorVB(ErrorVB::ValorDePropiedadNoValido,
            QStringLiteral("El valor %1 de %2 no es válido para la casilla del recibo.")
                .arg(valor.trimmed(), ClaveImprimeRecibo()));
}

void FrmMvVentasTotales::CargarAtajos()
{
    auto &bd = Sesion::Actual().gBD();
    const auto fijar = [this](size_t n, const QString &codigo, const QString &descripcion) {
        ImgMP[n]->setProperty("Tag", codigo);
        ImgMP[n]->setToolTip(descripcion.trimmed());
        LblCod[n]->setText(clsUtilidades::AlinearIzquierda(codigo, 4));
        LblMPDesc[n]->setText(descripcion);
    };
    QString codigos[10];
    bool alguno = false;
    for (size_t n = 0; n < ImgMP.size(); ++n) {
        codigos[n] = Cfg(QStringLiteral("MpMasUtilizados%1").arg(n)).trimmed();
        alguno = alguno || !codigos[n].isEmpty();
    }
    if (alguno) {
        for (size_t n = 0; n < ImgMP.size(); ++n) {
            if (codigos[n].isEmpty()) {
                LblCod[n]->clear();
                continue;
            }
            const QVariant descripcion = bd.ObtenerValor(QStringLiteral("MA_CUENTAS"),
                clsUtilidades::TextoAncho(codigos[n], 4), QStringLiteral("DESCRIPCION"),
                QStringLiteral("CODIGOOPCIONAL"));
            fijar(n, codigos[n], descripcion.toString() + QLatin1Char(' '));
        }
        return;
    }
    // No setting names one: the payment-method accounts with a short code, by description.
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE NOT MEDIODEPAGO IS NULL AND "
                                     "MEDIODEPAGO <> '' ORDER BY DESCRIPCION "),
        rs);
    size_t n = 0;
    for (; rs.Abierto() && !rs.Eof() && n < ImgMP.size(); rs.MoveNext()) {
        const QString codigo = rs.Valor(QStringLiteral("CodigoOpcional")).toString().trimmed();
        if (codigo.isEmpty())
            continue;
        fijar(n++, codigo,
            rs.Valor(QStringLiteral("Descripcion")).toString().trimmed() + QStringLiteral("  "));
    }
    bd.CerrarRecordset(rs);
}

QString FrmMvVentasTotales::ClaveImprimeRecibo() const
{
    return QStringLiteral("ImprimeRecibo_") + Sesion::NombreEjecutable();
}

void FrmMvVentasTotales::ImgMP_Click(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(ImgMP.size()))
        return;
    TxtAux1->setText(ImgMP[static_cast<size_t>(indice)]->property("Tag").toString());
    TxtAux1_Enter();
}

void FrmMvVentasTotales::Pintar()
{
    pintando_ = true;
    for (const auto &c : campos_.Todos()) {
        auto *caja = TxtFields[static_cast<size_t>(c.indice)];
        if (caja->text() != c.texto)
            caja->setText(c.texto);
        caja->setModified(false);
        caja->setReadOnly(c.bloqueado);
        caja->setEnabled(c.habilitado);
        caja->setVisible(c.visible);
    }
    if (!nucleo_.notaAnticipo.isEmpty()) {
        lblTotales[2]->setText(nucleo_.notaAnticipo);
        lblTotales[2]->setStyleSheet(QStringLiteral("color: rgb(255,255,0); font-size: 9pt"));
    }
    lblTotalDescontado->setText(nucleo_.totalDescontado);
    TxtTot_Debitos->setText(campos_.Caja(QStringLiteral("TxtTot_Debitos")));
    pintando_ = false;
}

void FrmMvVentasTotales::PintarPagos()
{
    campos_.FijarCaja(QStringLiteral("TxtTot_Descuentos"), TxtTot_Descuentos->text());
    // A repaint: the duplicate check is told where the page's routines run it.
    pagos_->ObtieneTotales(false);
    TxtTot_Debitos->setText(campos_.Caja(QStringLiteral("TxtTot_Debitos")));
    TxtTot_Cobrado->setText(campos_.Caja(QStringLiteral("TxtTot_Cobrado")));
    TxtTot_Creditos->setText(campos_.Caja(QStringLiteral("TxtTot_Creditos")));
    TxtAnticipo->setText(campos_.Caja(QStringLiteral("TxtAnticipo")));
    TxtImporteRecargo->setText(campos_.Caja(QStringLiteral("TxtImporteRecargo")));
    LBLTOTAL->setText(pagos_->TextoTotal());
}

void FrmMvVentasTotales::PintarVuelto(const QString &texto, bool enRojo)
{
    lblVuelto->setText(texto);
    lblVuelto->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: white; "
                                            "padding: 4px; background: %1")
                                 .arg(enRojo ? QStringLiteral("red") : QStringLiteral("black")));
}

QString FrmMvVentasTotales::CuentaDeVuelto() const
{
    return pEsProveedores ? QString() : mMedioDePagoContado;
}

void FrmMvVentasTotales::MuestraVuelto(bool avisar)
{
    campos_.FijarCaja(QStringLiteral("TxtTot_Descuentos"), TxtTot_Descuentos->text());
    const auto vuelto = pagos_->MuestraVuelto(avisar, CuentaDeVuelto());
    PintarPagos();
    PintarVuelto(vuelto.texto, vuelto.enRojo);
}

void FrmMvVentasTotales::PintarImportes()
{
    // The cursor stays where it is: the editor's Enter goes on from the cell just typed (a
    // cheque's amount to its clearing), not from the last line's amount.
    for (int f = 0; f < MSFlexGrid2->rowCount(); ++f)
        if (auto *item = MSFlexGrid2->item(f, PagosTotales::ColImporte)) {
            const bool negativo = Valor(item->text()) < Moneda();
            item->setBackground(negativo ? QBrush(Qt::red) : QBrush(Qt::white));
            item->setForeground(negativo ? QBrush(Qt::white) : QBrush(Qt::black));
        }
}

void FrmMvVentasTotales::BlanqueaFila(int fila, int desde)
{
    CeldasPago::BlanqueaFila(*rejilla_, fila, desde);
}

QString FrmMvVentasTotales::ObtieneEQCpteCont(const QString &TC)
{
    const QString tipo = TC.trimmed();
    for (const char *t : {"FC", "NC", "ND", "CB"})
        if (tipo.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return Cfg(QStringLiteral("EQU_") + QLatin1String(t)).trimmed();
    return {};
}

QString FrmMvVentasTotales::ObtieneTipoRegCont()
{
    return Cfg(QStringLiteral("TIPOREGFACTURACION"));
}

QString FrmMvVentasTotales::NumerarEnBaseA(const QString &TC)
{
    const QString base = Cfg(QStringLiteral("NUM_") + TC.trimmed()).trimmed();
    return base.isEmpty() ? TC : base;
}

Moneda FrmMvVentasTotales::ImportePorcentajeDto(const Moneda &Importe, double PorcDto)
{
    return clsTotales::ImportePorcentajeDto(Importe, PorcDto);
}

Moneda FrmMvVentasTotales::ImporteMenosPorcDto(const Moneda &Importe, double PorcDto)
{
    return clsTotales::ImporteMenosPorcDto(Importe, PorcDto);
}

bool FrmMvVentasTotales::EsBiendeUso(const QString &QueCuenta, QString &CDAcum, QString &CdEjer)
{
    return ::EsBiendeUso(QueCuenta, CDAcum, CdEjer);
}

bool FrmMvVentasTotales::CabeEnLaCaja(QLineEdit *caja)
{
    // A number beyond what an amount holds (16 digits before the decimals) would make every
    // sum of the page fail: it is refused before the box's rule or any sum reads it, and the
    // box keeps it for the operator to mend.
    if (ImporteQueCabe(caja->text()))
        return true;
    nucleo_.mValidacionFallida = true;
    Dialogos().MsgBox(QStringLiteral("El importe es demasiado grande, verifiquelo"),
        vb::Critical | vb::OKOnly, QStringLiteral("Aviso al operador!!"));
    return false;
}

bool FrmMvVentasTotales::ValidarCaja(QLineEdit *caja)
{
    const QString df = caja->property("DataField").toString();
    if (!CabeEnLaCaja(caja))
        return false;
    campos_.FijarTexto(df, caja->text());
    const QString debitos = campos_.Caja(QStringLiteral("TxtTot_Debitos"));
    bool ok = false;
    {
        const GuardaOcupado guarda(validando_);
        try {
            ok = nucleo_.CampoValida(df);
        } catch (const ErrorVB &e) {
            Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("CampoValida"));
        }
        // A refused text stays for the operator to mend.
        const QString texto = campos_.Texto(df);
        Pintar();
        if (!ok)
            caja->setText(texto);
    }
    if (campos_.Caja(QStringLiteral("TxtTot_Debitos")) != debitos)
        SeguirElTotal();
    return ok;
}

Moneda FrmMvVentasTotales::PercepcionesDeLaTarjeta() const
{
    return Valor(campos_.Texto(QStringLiteral("PercepIb")))
        + Valor(campos_.Texto(QStringLiteral("PercepIVA")));
}

bool FrmMvVentasTotales::PercepcionesFueraDelCoeficiente()
{
    return Cfg(QStringLiteral("NoIncluirPercepcionEnCoefTJT"))
               .trimmed()
               .compare(QLatin1String("SI"), Qt::CaseInsensitive)
        == 0;
}

void FrmMvVentasTotales::PlanearTarjetasDeNuevo()
{
    // A card line with an instalment plan pays, with the same instalments, what the other
    // lines leave of the new total; its surcharge is the plan's on that.
    const Moneda percepciones = PercepcionesDeLaTarjeta();
    const bool excluir = PercepcionesFueraDelCoeficiente();
    auto &bd = Sesion::Actual().gBD();
    for (int f = 1; f < rejilla_->Filas(); ++f) {
        if (!rejilla_->Texto(f, PagosTotales::ColObservaciones).startsWith(QLatin1Char('@')))
            continue;
        pagos_->ObtieneTotales(false);
        const Moneda linea = Valor(rejilla_->Texto(f, PagosTotales::ColImporte));
        const Moneda saldo = Valor(campos_.Caja(QStringLiteral("TxtTot_Debitos")))
            - (Valor(campos_.Caja(QStringLiteral("TxtTot_Cobrado"))) - linea);
        if (saldo <= Moneda())
            continue;
        const QString cuenta = bd.ObtenerValor(QStringLiteral("MA_CUENTAS"),
                                     rejilla_->Texto(f, kColCuenta).trimmed(),
                                     QStringLiteral("CODIGO"), QStringLiteral("CODIGOOPCIONAL"))
                                   .toString();
        CuotasTarjeta plan(CuotasTarjeta::Planes(cuenta), saldo, percepciones, excluir);
        if (plan.FijarCuotas(rejilla_->Texto(f, 11)))
            continue;
        rejilla_->FijarTexto(f, PagosTotales::ColImporte, Mostrar(Redondeado(plan.Importe(), -1)));
        rejilla_->FijarTexto(f, PagosTotales::ColObservaciones,
            QLatin1Char('@') + TextoImporte(Redondeado(plan.Recargo(), -1)));
    }
    pagos_->ObtieneTotales(false);
}

void FrmMvVentasTotales::SeguirElTotal()
{
    if (nucleo_.mAceptando || enAceptar_)
        return;
    // The payment page follows a new total: the cash proposal while the quick entry still
    // holds it, the change line while there are lines, and the change label.
    const bool propuesta = !TxtAux1->text().trimmed().isEmpty()
        && TxtAux1->text() == propuesta_.first && TxtAux2->text() == propuesta_.second;
    try {
        PlanearTarjetasDeNuevo();
        if ((SSTab1->isTabVisible(1) || pEsFacturaContado)
            && (propuesta || celdas_->CargoMediosDePago()))
            MediosPagoDefault();
        else
            MuestraVuelto(false);
    } catch (const ErrorVB &e) {
        Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("MediosPagoDefault"));
    }
}

void FrmMvVentasTotales::CalcularTotales(bool recalcular, bool inicial)
{
    AsegurarCarga();
    nucleo_.CalcularTotales(recalcular, inicial);
    Pintar();
}

void FrmMvVentasTotales::InicializaGrids()
{
    AsegurarCarga();
    // Each step that fails is passed over.
    SeguirSiFalla([&] {
        InicializaGridsMP(*MSFlexGrid2, *this);
        // The widths, runs of "X" in the form's font, are at least what each heading needs.
        auto *cabecera = MSFlexGrid2->horizontalHeader();
        for (int c = 0; c < MSFlexGrid2->columnCount(); ++c)
            if (!MSFlexGrid2->isColumnHidden(c))
                MSFlexGrid2->setColumnWidth(
                    c, std::max(MSFlexGrid2->columnWidth(c), cabecera->sectionSizeHint(c)));
        MSFlexGrid2->setRowCount(0);
        rejilla_->AgregarFila();
        MSFlexGrid2->setCurrentCell(0, 0);
    });
    SeguirSiFalla([&] { MSFlexGrid2->viewport()->update(); });
    SeguirSiFalla([&] { txtEdit2->hide(); });
    SeguirSiFalla([&] { FijarImprimeRecibo(); });
}

Moneda FrmMvVentasTotales::Restante() const
{
    pagos_->ObtieneTotales(false);
    return pagos_->Restante();
}

void FrmMvVentasTotales::MediosPagoDefault()
{
    AsegurarCarga();
    if (nucleo_.mAceptando)
        return;
    campos_.FijarCaja(QStringLiteral("TxtTot_Descuentos"), TxtTot_Descuentos->text());
    const QString codigo = mMedioDePagoContado.trimmed();
    // A change line written before (a negative line of the cash account) follows the lines:
    // what the others now exceed the voucher by is written into it again, and with nothing
    // to give back it goes.
    std::vector<int> vueltos;
    Moneda vueltoAnterior;
    SeguirSiFalla([&] { pagos_->LineasDeVuelto(CuentaDeVuelto(), vueltos, vueltoAnterior); });
    // Every step goes on when one fails.
    SeguirSiFalla([&] { pagos_->ObtieneTotales(); });
    Moneda resto;
    SeguirSiFalla([&] { resto = pagos_->Restante() + vueltoAnterior; });
    SeguirSiFalla([&] {
        // The lines of change the remaining no longer asks for go, from the last.
        const size_t quedan = resto < Moneda() ? 1 : 0;
        for (size_t i = vueltos.size(); i > quedan; --i) {
            const int f = vueltos[i - 1];
            celdas_->QuitarLinea(f);
            if (filaEditor_ > f)
                --filaEditor_;
        }
        vueltos.resize(std::min(vueltos.size(), quedan));
        if (vueltos.empty() && !vueltoAnterior.EsCero())
            pagos_->ObtieneTotales(false);
    });
    // The amount to collect of a kitchen order, until the engine has filled the screen, is
    // what is owed. A converted total is the vouchers' amount already, which the lines pay.
    SeguirSiFalla([&] {
        if (pTotalCobrarComanda > Moneda() && !YaPaso && !nucleo_.EnOtraMoneda()) {
            resto = pTotalCobrarComanda;
            FijarTextoCaja(QStringLiteral("TxtTot_Debitos"), TextoImporte(pTotalCobrarComanda));
        }
    });
    // The line of the cash proposal or of the change: the current one when empty, else
    // the next one when empty, else (the current is the last) a new line for a change.
    // The cursor goes there only when the change is written: a line still being typed
    // keeps it (the editor's Enter has just taken it to the line's next cell, a cheque's
    // clearing). An editor still open holds a value its check refused: the cursor stays
    // on its cell, for leaving the cell would store that value.
    const bool editorAbierto = txtEdit2->isVisible();
    int fila = 0;
    SeguirSiFalla([&] {
        if (resto.EsCero() || pEsProveedores || mMedioDePagoContado.trimmed().isEmpty())
            return;
        const int actual = std::max(1, rejilla_->FilaActual());
        const auto vacia
            = [this](int f) { return rejilla_->Texto(f, kColCuenta).trimmed().isEmpty(); };
        if (!vueltos.empty())
            fila = vueltos.front();
        else if (vacia(actual))
            fila = actual;
        else if (actual + 1 < rejilla_->Filas())
            fila = vacia(actual + 1) ? actual + 1 : 0;
        else if (resto < Moneda())
            fila = rejilla_->AgregarFila();
        if (fila > 0 && resto < Moneda() && !editorAbierto)
            rejilla_->FijarActual(fila);
    });
    if (fila > 0) {
        Recordset cuenta;
        bool hayCuenta = false;
        SeguirSiFalla([&] {
            hayCuenta = AbrirTabla(
                QStringLiteral("ma_cuentas"), codigo, QStringLiteral("CodigoOpcional"), &cuenta);
        });
        const auto deCuenta = [&](const char *campo) {
            return clsUtilidades::ValorCampo(cuenta.Valor(QString::fromLatin1(campo))).toString();
        };
        // The proposal while the grid holds a single line: nothing goes into the grid.
        SeguirSiFalla([&] {
            if (rejilla_->Filas() != 2)
                return;
            TxtAux1->setText(mMedioDePagoContado);
            if (hayCuenta) {
                LblDescAux->setText(deCuenta("Descripcion"));
                TxtAux2->setText(TextoImporte(resto).trimmed());
            }
            propuesta_ = {TxtAux1->text(), TxtAux2->text()};
        });
        if (resto < Moneda()) {
            // The change, a negative cash line, cell by cell: a cell that fails is left out.
            SeguirSiFalla([&] { rejilla_->FijarTexto(fila, kColCuenta, mMedioDePagoContado); });
            if (hayCuenta) {
                SeguirSiFalla(
                    [&] { rejilla_->FijarTexto(fila, kColDescripcion, deCuenta("Descripcion")); });
                SeguirSiFalla([&] {
                    if (deCuenta("TipoVista")
                            .trimmed()
                            .compare(QLatin1String("BC"), Qt::CaseInsensitive)
                        == 0)
                        rejilla_->FijarTexto(fila, PagosTotales::ColBanco,
                            ObtenerBancoDeCuenta(
                                deCuenta("Codigo"), QStringLiteral("NOENVIADA"), false));
                });
                SeguirSiFalla([&] {
                    rejilla_->FijarTexto(fila, PagosTotales::ColImporte, TextoImporte(resto));
                });
                SeguirSiFalla([&] { PintarImportes(); });
                bool duplicado = false;
                SeguirSiFalla([&] { duplicado = pagos_->ObtieneTotales(); });
                if (duplicado) {
                    // The message has been shown; the change label stays as it was.
                    nucleo_.mValidacionFallida = true;
                    PintarPagos();
                    return;
                }
                SeguirSiFalla([&] {
                    if (!editorAbierto)
                        rejilla_->FijarActual(rejilla_->FilaActual(), 0);
                });
            }
        } else {
            SeguirSiFalla([&] { PintarImportes(); });
            SeguirSiFalla([&] { pagos_->ObtieneTotales(); });
        }
    }
    PintarPagos();
    if (resto > Moneda())
        PintarVuelto(QStringLiteral("Faltante: ") + Mostrar(resto), false);
    else
        PintarVuelto(
            QStringLiteral("Su vuelto: ") + Mostrar(resto < Moneda() ? -resto : resto), true);
}

void FrmMvVentasTotales::ObtieneTotales(bool &hayError, bool)
{
    AsegurarCarga();
    if (pagos_->ObtieneTotales())
        hayError = true;
}

void FrmMvVentasTotales::TxtAux1_Enter()
{
    const QString codigo = TxtAux1->text().trimmed();
    if (codigo.isEmpty() || codigo.size() > 10)
        return;
    // The account goes into the last line, a new one when the last is taken.
    int fila = rejilla_->Filas() - 1;
    rejilla_->FijarActual(std::max(fila, 1), kColCuenta);
    if (fila < 1 || !rejilla_->Texto(fila, kColCuenta).trimmed().isEmpty()) {
        fila = rejilla_->AgregarFila();
        rejilla_->FijarActual(fila, kColCuenta);
    }
    TextPropiedades(TxtAux1, kColCuenta);
    mControlEdicion = TxtAux1;
    if (!celdas_->CampoValida(QStringLiteral("MP_Cuenta"), codigo)) {
        rejilla_->FijarTexto(fila, kColCuenta, QString());
        // The box keeps its text and the focus; nothing of it is selected.
        TxtAux1->setFocus();
        PintarPagos();
        return;
    }
    rejilla_->FijarTexto(fila, kColCuenta, clsUtilidades::TextoAncho(codigo, 4));
    TxtAux2->setFocus();
    LblDescAux->setText(rejilla_->Texto(fila, kColDescripcion));
    PintarPagos();
    // A card plan has settled the amount: the line completes itself.
    if (rejilla_->Texto(fila, PagosTotales::ColObservaciones).startsWith(QLatin1Char('@')))
        TxtAux2_Enter();
}

void FrmMvVentasTotales::TxtAux2_Enter()
{
    // An account proposed but not confirmed goes into the line first: an amount never
    // goes into a line without its account.
    if (rejilla_->Texto(rejilla_->Filas() - 1, kColCuenta).trimmed().isEmpty()) {
        TxtAux1_Enter();
        if (celdas_->mValidacionFallida || TxtAux1->text().trimmed().isEmpty())
            return;
    }
    const int fila = rejilla_->Filas() - 1;
    rejilla_->FijarActual(fila, PagosTotales::ColImporte);
    TextPropiedades(TxtAux2, PagosTotales::ColImporte);
    mControlEdicion = TxtAux2;
    const QString texto = TxtAux2->text();
    // An amount beyond what an amount holds goes no further: the amount rule refuses it.
    if (const auto importe = ImporteQueCabe(texto); importe && *importe > Moneda())
        rejilla_->FijarTexto(fila, PagosTotales::ColImporte, texto);
    if (!celdas_->CampoValida(QStringLiteral("MP_Importe"), texto)) {
        // The box keeps its text and the focus; nothing of it is selected.
        TxtAux2->setFocus();
        PintarPagos();
        return;
    }
    MediosPagoDefault();
    rejilla_->FijarActual(rejilla_->AgregarFila(), kColCuenta);
    MSFlexGrid2->scrollToItem(MSFlexGrid2->currentItem());
    TxtAux1->setFocus();
    TxtAux1->clear();
    TxtAux2->clear();
    PintarPagos();
}

void FrmMvVentasTotales::VerCuotas(const QString &cuenta, qint64 &cuotas, Moneda &importe,
    Moneda &recargo, Moneda &saldo, QString &socio, QString &cupon, QString &autorizacion)
{
    // Each statement is a step: an error goes to the error box under "VerCuotas", whose
    // Retry runs the step again and Ignore goes on with the next.
    bool fin = false;
    std::vector<CuotasTarjeta::Plan> planes;
    Moneda faltante;
    Moneda percepciones;
    bool excluir = false;
    std::optional<CuotasTarjeta> elegidas;
    bool aceptado = false;
    const auto paso = [&fin](const char *nombre, std::function<void()> accion) {
        return PasoHastaFin(fin, nombre, std::move(accion));
    };
    const std::vector<Paso> pasos = {
        paso("planes", [&] { planes = CuotasTarjeta::Planes(cuenta); }),
        paso("recargo", [&] { fin = !CuotasTarjeta::TieneRecargo(planes); }),
        paso("faltante",
            [&] {
                const QString vuelto = lblVuelto->text();
                if (!vuelto.contains(QLatin1Char(':')))
                    throw ErrorVB(ErrorVB::LlamadaNoValida,
                        QStringLiteral("El vuelto no muestra su importe: ") + vuelto);
                if (vuelto.section(QLatin1Char(':'), 0, 0)
                        .trimmed()
                        .compare(QLatin1String("Faltante"), Qt::CaseInsensitive)
                    == 0)
                    faltante = Valor(vuelto.section(QLatin1Char(':'), 1));
            }),
        paso("saldo",
            [&] {
                if (saldo > pTotal)
                    saldo = pTotal;
            }),
        paso("percepciones",
            [&] {
                percepciones = PercepcionesDeLaTarjeta();
                excluir = PercepcionesFueraDelCoeficiente();
            }),
        paso("dialogo",
            [&] {
                elegidas.emplace(
                    std::move(planes), saldo.EsCero() ? faltante : saldo, percepciones, excluir);
                const auto &dialogo = Sesion::Actual().Modulo<DialogoCuotas>();
                aceptado = dialogo.Pedir
                    ? dialogo.Pedir(*elegidas, socio, cupon, autorizacion)
                    : PedirCuotas(*elegidas, cuenta, socio, cupon, autorizacion);
                fin = !aceptado;
            }),
        paso("resultado",
            [&] {
                cuotas = elegidas->Cuotas();
                importe = Redondeado(elegidas->Importe(), -1);
                recargo = Redondeado(elegidas->Recargo(), -1);
            }),
        paso("solicitud de credito",
            [&] {
                if (esSolicitudCredito) {
                    scCuotas = static_cast<qint16>(cuotas);
                    scImporte = importe;
                }
            }),
    };
    EjecutarPasos(pasos, [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("VerCuotas"));
    });
}

void FrmMvVentasTotales::CmdConsultar()
{
    if (!mControlEdicion)
        return;
    const QString tag = mControlEdicion->property("Tag").toString().trimmed();
    QString resultado;
    if (tag.isEmpty()) {
        resultado = ConsultaCuentasMedioPago();
    } else if (tag.compare(QLatin1String("V_TA_BANCOS"), Qt::CaseInsensitive) == 0) {
        auto &consultas = gConsultas();
        consultas.CampoDevuelto = QStringLiteral("IDBANCO");
        consultas.ConsultaSearch(
            QStringLiteral("SELECT DESCRIPCION,IDBANCO FROM V_TA_BANCOS ORDER BY DESCRIPCION"));
        resultado = consultas.ValorDevuelto;
    } else if (tag.compare(QLatin1String("SERIE"), Qt::CaseInsensitive) == 0) {
        if (!pEsProveedores)
            return;
        auto &consultas = gConsultas();
        consultas.CampoDevuelto = QStringLiteral("NROCOMPROBANTEBANCARIO");
        consultas.CmpsDevueltos << QStringLiteral("Banco") << QStringLiteral("ChPropio");
        consultas.ConsultaSearch(
            QStringLiteral(" SELECT V_ChequesEnCartera.VENCIMIENTO,V_ChequesEnCartera.IMPORTE,"
                           "V_ChequesEnCartera.IdBanco AS Banco, ")
                + QStringLiteral(
                    " ISNULL(V_ChequesEnCartera.CuentaOrigen,V_ChequesEnCartera.CUENTA) AS "
                    "Cuenta,ISNULL(MA_CUENTAS1.DESCRIPCION, MA_CUENTAS.DESCRIPCION) AS "
                    "cDescripcion, ")
                + QStringLiteral(
                    " V_ChequesEnCartera.NroComprobanteBancario, V_ChequesEnCartera.ChPropio "
                    "FROM V_ChequesEnCartera LEFT OUTER JOIN MA_CUENTAS MA_CUENTAS1 ON "
                    "V_ChequesEnCartera.CuentaOrigen = MA_CUENTAS1.CODIGO LEFT ")
                + QStringLiteral(" Outer Join MA_CUENTAS ON V_ChequesEnCartera.Cuenta = "
                                 "MA_CUENTAS.Codigo ORDER BY V_ChequesEnCartera.VENCIMIENTO"),
            &consultas.CmpsDevueltos);
        const QString cheque = consultas.ValorDevuelto;
        if (cheque.isEmpty())
            return;
        const QString banco = consultas.Valores.value(0);
        celdas_->AgregaCheque(banco, cheque);
        // The cheque's line is complete: the editor closes without writing over it and the
        // cursor goes down to the blank line that follows.
        mControlEdicion->setText(rejilla_->Texto(rejilla_->FilaActual(), kColCuenta));
        if (mControlEdicion == txtEdit2) {
            txtEdit2->hide();
            MSFlexGrid2->setFocus();
            if (rejilla_->FilaActual() < rejilla_->Filas() - 1)
                rejilla_->FijarActual(rejilla_->FilaActual() + 1, kColCuenta);
        }
        PintarPagos();
        return;
    } else if (tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) == 0) {
        // A due date is chosen on the calendar.
        QString fecha = mControlEdicion->text().trimmed();
        if (clsUtilidades::ElegirFecha(fecha))
            mControlEdicion->setText(fecha);
    } else {
        QString tabla = tag, descripciones, campo, extra, condicion;
        DefineConsulta(tabla, descripciones, campo, extra, true, condicion);
        resultado = campo;
    }
    if (tag.compare(QLatin1String("FECHA"), Qt::CaseInsensitive) != 0)
        mControlEdicion->setText(resultado.trimmed());
    // The quick-entry code box only receives the code: its Enter takes it.
    if (mControlEdicion == txtEdit2) {
        txtEdit2->show();
        txtEdit2->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        eventFilter(txtEdit2, &enter);
    }
}

void FrmMvVentasTotales::TomarCajas()
{
    for (auto *caja : TxtFields)
        campos_.FijarTexto(caja->property("DataField").toString(), caja->text());
}

bool FrmMvVentasTotales::DatosValidos()
{
    // Every totals box, also from the payment page: a refused text left in one is not
    // handed back.
    TomarCajas();
    for (auto *caja : TxtFields) {
        if (!nucleo_.CampoValida(caja->property("DataField").toString())) {
            caja->setFocus();
            return false;
        }
    }
    // Every payment line with an account, cell by cell, as the editor would check it.
    celdas_->mAceptando = true;
    bool validos = true;
    for (int f = 1; validos && f < rejilla_->Filas(); ++f) {
        if (rejilla_->Texto(f, kColCuenta).trimmed().isEmpty())
            continue;
        for (int c : {0, 5, 7, 6}) {
            rejilla_->FijarActual(f, c);
            TextPropiedades(txtEdit2, c);
            QString texto = rejilla_->Texto(f, c);
            if (c == PagosTotales::ColImporte)
                texto = TextoImporte(Valor(texto));
            if (!celdas_->CampoValida(txtEdit2->property("DataField").toString(), texto)) {
                SSTab1->setCurrentIndex(1);
                MSFlexGrid2->setFocus();
                validos = false;
                break;
            }
        }
    }
    celdas_->mAceptando = false;
    return validos;
}

void FrmMvVentasTotales::SSTab1_Click(int pestana)
{
    // Every step goes on when one fails.
    SeguirSiFalla([&] {
        nucleo_.mUsaMultiplesDescuentos = Cfg(QStringLiteral("UsaMultiplesDescuentosCompras"))
                                              .trimmed()
                                              .compare(QLatin1String("SI"), Qt::CaseInsensitive)
            == 0;
    });
    SeguirSiFalla([&] {
        LBLTOTAL->setText(QStringLiteral("Total :   ")
            + FmtMoneda(campos_.Texto(QStringLiteral("TOTAL")), -1, false));
    });
    SeguirSiFalla([&] {
        if (!pEsProveedores) {
            findChild<QGroupBox *>(QStringLiteral("Frame1"))->setVisible(false);
            Label1->setVisible(false);
        }
    });
    if (pestana == 0) {
        setWindowTitle(QStringLiteral("Totales"));
    } else {
        setWindowTitle(QStringLiteral("Totales - Carga de Medios de Pago"));
        SeguirSiFalla([&] {
            if (pCotizacion > Moneda::DesdeEntero(1)) {
                pTotalCobrarComanda = pTotal * pCotizacion;
                LBLTOTAL->setText(QStringLiteral("Total :   ") + Mostrar(pTotalCobrarComanda));
            }
        });
        SeguirSiFalla([&] { TxtAux1->setFocus(); });
        SeguirSiFalla([&] {
            const QString total = LBLTOTAL->text();
            MuestraVuelto();
            // The converted total stays in the label.
            if (pCotizacion > Moneda::DesdeEntero(1))
                LBLTOTAL->setText(total);
        });
    }
    SeguirSiFalla([&] { clsUtilidades::PrepararFormulario(this, 0); });
    SeguirSiFalla([&] {
        if (pestana == 1) {
            // The payment page opens on the grid, at its account column.
            MSFlexGrid2->setFocus();
            if (MSFlexGrid2->rowCount() > 0)
                MSFlexGrid2->setCurrentCell(std::max(0, MSFlexGrid2->currentRow()), kColCuenta);
        } else if (TxtFields[1]->isEnabled()) {
            TxtFields[1]->setFocus();
        }
    });
}

QLabel *FrmMvVentasTotales::EtiquetaDe(int indice) const
{
    switch (indice) {
    case 0:
        return lblTotales[0];
    case 4:
        return lblTotales[3];
    case 6:
        return lblTotales[4];
    case 7:
        return lblTotales[5];
    case 8:
        return lblTotales[6];
    case 9:
        return lblTotales[7];
    case 10:
        return lblTotales[8];
    case 11:
        return lblTotales[9];
    case 13:
        return lblTotales[1];
    case 14:
    case 29:
    case 32:
        return lbldescServicios;
    case 15:
    case 30:
    case 33:
        return lbldescArticulos;
    case 16:
    case 31:
    case 34:
        return LblOtrosConceptos;
    case 28:
        return lblTotales[21];
    case 36:
        return lblTotales[2];
    default:
        return nullptr;
    }
}

void FrmMvVentasTotales::Resalta(int indice, bool resaltado)
{
    if (nucleo_.mAceptando)
        return;
    auto *etiqueta = indice > 36 ? nullptr : EtiquetaDe(indice);
    if (!etiqueta)
        return;
    QFont fuente = etiqueta->font();
    fuente.setBold(resaltado);
    etiqueta->setFont(fuente);
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::WindowText, resaltado ? QColor(0, 0, 255) : QColor(Qt::black));
    etiqueta->setPalette(paleta);
    // A purchase's nets typed by hand are the bases from now on. A net the recomputation
    // showed (after the discounts) is left alone: as a base it would take them twice.
    // A net no amount holds has been refused: it is no base.
    // This runs at every focus change of the boxes: a net is read only when its own box
    // changes focus, and every box only for a subtotal of a manual total.
    if (indice == 10 && pEsProveedores)
        if (const auto neto = ImporteQueCabe(TxtFields[10]->text());
            neto && *neto != Valor(nucleo_.NetoGravadoMostrado()))
            nucleo_.NetoGravadoTecleado(*neto);
    if (indice == 11 && pEsProveedores)
        if (const auto neto = ImporteQueCabe(TxtFields[11]->text());
            neto && *neto != Valor(nucleo_.NetoNoGravadoMostrado())) {
            pNetoNoGravado = *neto;
            nucleo_.mNetoNoGravadoBase = pNetoNoGravado;
        }
    const bool subtotal = (indice >= 14 && indice <= 16) || (indice >= 29 && indice <= 34);
    // A box holding a number no amount holds (refused when left) leaves the figures alone.
    const auto caben = [this] {
        return std::all_of(TxtFields.begin(), TxtFields.end(),
            [](QLineEdit *caja) { return ImporteQueCabe(caja->text()).has_value(); });
    };
    if (subtotal && pTotalManual && caben()) {
        // The manual total: the partial from the three subtotals typed.
        TomarCajas();
        campos_.Buscar(QStringLiteral("total")).bloqueado = false;
        const auto importe
            = [this](const char *df) { return Valor(campos_.Texto(QString::fromLatin1(df))); };
        pDescuento1 = importe("PorcentDescuento1").ADouble();
        pDescuento2 = importe("PorcentDescuento2").ADouble();
        pDescuento3 = importe("PorcentDescuento3").ADouble();
        nucleo_.mSubServiciosBase = importe("SubServicios");
        nucleo_.mSubArticulosBase = importe("SubArticulos");
        nucleo_.mSubOtrosConceptosBase = importe("SubOtrosConceptos");
        // The recomputation shows the subtotals from these members: they keep the typed ones.
        pServiciosSinIVA = nucleo_.mSubServiciosBase;
        pRepuestosSinIVA = nucleo_.mSubArticulosBase;
        pOtrosSinIVA = nucleo_.mSubOtrosConceptosBase;
        pParcial = nucleo_.mSubServiciosBase + nucleo_.mSubArticulosBase
            + nucleo_.mSubOtrosConceptosBase;
        nucleo_.mParcialBase = pParcial;
        campos_.FijarTexto(QStringLiteral("parcial"), TextoImporte(pParcial));
        pNetoGravado = pParcial;
        campos_.FijarTexto(QStringLiteral("NetoGravado"), TextoImporte(pNetoGravado));
        nucleo_.CalcularTotales(false, false);
        Pintar();
    }
}

void FrmMvVentasTotales::CajaEnfocada(QLineEdit *caja, bool entra)
{
    const int indice = caja->property("Index").toInt();
    const QString df = caja->property("DataField").toString();
    static const QStringList amarillas
        = {QStringLiteral("SubServicios"), QStringLiteral("SubArticulos"),
            QStringLiteral("SubOtrosConceptos"), QStringLiteral("TOTAL")};
    QString fuente;
    if (df.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0)
        fuente = QStringLiteral("font-weight: bold; ");
    else if (amarillas.contains(df, Qt::CaseInsensitive))
        fuente = QStringLiteral("font-weight: bold; font-style: italic; ");
    if (entra) {
        mIndiceCampoActual = indice;
        const Sesion &s = Sesion::Actual();
        caja->setStyleSheet(fuente
            + QStringLiteral("background: %1; color: %2")
                  .arg(UnidadesVB::Color(s.gColorFondo).name(),
                      UnidadesVB::Color(s.gColorLetra).name()));
        QTimer::singleShot(0, caja, [caja] { caja->selectAll(); });
    } else {
        caja->setStyleSheet(fuente
            + (amarillas.contains(df, Qt::CaseInsensitive)
                    ? QStringLiteral("background: #FFFFC0; color: black")
                    : QStringLiteral("background: white; color: black")));
    }
    Resalta(indice, entra);
}

bool FrmMvVentasTotales::TomarCaja(QLineEdit *caja)
{
    const QString df = caja->property("DataField").toString();
    const bool valida = ValidarCaja(caja);
    // A total typed by hand: the taxed net is what remains of it after the taxes. A total
    // refused (its message told) is no total to take.
    if (valida && df.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0
        && !campos_.Buscar(QStringLiteral("TOTAL")).bloqueado) {
        const QString debitos = campos_.Caja(QStringLiteral("TxtTot_Debitos"));
        nucleo_.TotalTecleado();
        Pintar();
        if (campos_.Caja(QStringLiteral("TxtTot_Debitos")) != debitos)
            SeguirElTotal();
    }
    return valida;
}

void FrmMvVentasTotales::TxtFields_Enter(QLineEdit *caja)
{
    const QString df = caja->property("DataField").toString();
    const bool valida = TomarCaja(caja);
    const bool esTotal = df.compare(QLatin1String("TOTAL"), Qt::CaseInsensitive) == 0;
    if (valida) {
        if (df.compare(QLatin1String("PercepIb"), Qt::CaseInsensitive) == 0
            && !campos_.Buscar(df).bloqueado)
            Campo(QStringLiteral("TOTAL"))->setFocus();
        else if (esTotal)
            CmdAceptar->setFocus();
        else
            focusNextChild();
    }
}

bool FrmMvVentasTotales::ValidaAlicuotasIVA()
{
    Moneda suma;
    for (const char *df : {"AlicIva", "AlicIVARec", "AlicIVA2", "AlicIVA3"})
        suma += Valor(campos_.Texto(QString::fromLatin1(df)));
    const int condicion = Sesion::Actual().gCondIvaEmpresa;
    if (suma.EsCero() && !Valor(campos_.Texto(QStringLiteral("NetoGravado"))).EsCero()
        && condicion != 5 && condicion != 7) {
        Dialogos().MsgBox(
            QStringLiteral("Datos no válidos, no puede haber neto gravado sin alícuotas de iva"),
            vb::Exclamation | vb::OKOnly, QStringLiteral("Aviso al Usuario"));
        return false;
    }
    return true;
}

void FrmMvVentasTotales::CargarValores()
{
    const auto importe
        = [this](const char *df) { return Valor(campos_.Texto(QString::fromLatin1(df))); };
    const auto numero = [this](const char *df) {
        return clsUtilidades::ValorDoble(campos_.Texto(QString::fromLatin1(df)));
    };
    pParcial = importe("Parcial");
    pDescuento = numero("PorcentDescuento");
    pDescuento1 = numero("PorcentDescuento1");
    pDescuento2 = numero("PorcentDescuento2");
    pDescuento3 = numero("PorcentDescuento3");
    pImporteDescuento = importe("ImpDescuento");
    pImporteDescuento1 = importe("ImpDescuento1");
    pImporteDescuento2 = importe("ImpDescuento2");
    pImporteDescuento3 = importe("ImpDescuento3");
    pSubtotal = importe("SubTOTAL");
    pAlicIVA = campos_.Texto(QStringLiteral("AlicIva"));
    pAlicIVARec = campos_.Texto(QStringLiteral("AlicIvaRec"));
    pImporteIVA = importe("ImporteIVA");
    pImporteIVARec = importe("ImpIVARec");
    pPercepcionIVA = importe("PercepIVA");
    pPercepcionIBrutos = importe("PercepIB");
    pImpuestoInterno = importe("ImpuestoInt");
    pNetoGravado = importe("NetoGravado");
    pNetoNoGravado = importe("NetoNoGravado");
    pTotal = importe("Total");
}

void FrmMvVentasTotales::CmdAceptar_Click()
{
    // The checks read the boxes as the operator left them; a box left holding a number no
    // amount holds stops the accept there.
    for (auto *caja : TxtFields)
        if (!CabeEnLaCaja(caja)) {
            caja->setFocus();
            return;
        }
    TomarCajas();
    // A box typed in and not left is taken first, as when it is left (with Enter, for a
    // total typed by hand): what it holds is read before the checks below write the boxes.
    if (auto *caja = qobject_cast<QLineEdit *>(QApplication::focusWidget()); caja
        && caja->isModified()
        && std::find(TxtFields.begin(), TxtFields.end(), caja) != TxtFields.end())
        TomarCaja(caja);
    // A sale's general discount (and its amount, when the operator was last in it) is
    // checked again first; a refusal is told here and stops the accept where every box is
    // checked. A discount unchanged since it was taken is checked without computing the
    // totals again: the boxes already hold that computation, and a total typed by hand
    // stays as typed.
    if (!pEsProveedores) {
        auto *dto = Campo(QStringLiteral("PorcentDescuento"));
        const QString previo = nucleo_.TextoPrevio(QStringLiteral("PorcentDescuento"));
        const QString mostrado = dto->text();
        // A percentage worked out from a typed amount is kept with its four decimals while
        // the box shows two: the discount shown is the one taken, checked on its exact
        // figure, and the box keeps what the operator saw.
        const bool exacto = Valor(mostrado) != Valor(previo)
            && NucleoTotales::Mostrar(Valor(mostrado)) == NucleoTotales::Mostrar(Valor(previo));
        const bool mismo = exacto || Valor(mostrado) == Valor(previo);
        {
            const bool aceptando = nucleo_.mAceptando;
            const GuardaEstado volver([this, aceptando] { nucleo_.mAceptando = aceptando; });
            nucleo_.mAceptando = nucleo_.mAceptando || mismo;
            if (exacto)
                dto->setText(previo);
            ValidarCaja(dto);
            if (exacto && dto->text() == previo) {
                campos_.FijarTexto(QStringLiteral("PorcentDescuento"), mostrado);
                dto->setText(mostrado);
            }
        }
        if (mIndiceCampoActual == campos_.Buscar(QStringLiteral("ImpDescuento")).indice)
            ValidarCaja(Campo(QStringLiteral("ImpDescuento")));
    }
    // An accept that stops leaves the screen as before it: the edits that follow are
    // recomputed as usual, else a rate mended after the rate check's message would show no
    // VAT, and a discount changed after a refused box would go back without its amounts.
    nucleo_.mAceptando = true;
    const GuardaEstado fin([this] { nucleo_.mAceptando = false; });
    if (!ValidaAlicuotasIVA())
        return;
    if (pagos_->ObtieneTotales())
        return;
    // A quick entry left pending goes in first, from either page, when nothing was
    // collected yet.
    if (Valor(campos_.Caja(QStringLiteral("TxtTot_Cobrado"))).EsCero()) {
        if (pagos_->ObtieneTotales())
            return;
        // A refusal of what is entered here stops the accept (an earlier one does not).
        celdas_->mValidacionFallida = false;
        bool rechazada = false;
        if (!TxtAux1->text().trimmed().isEmpty()) {
            TxtAux1_Enter();
            rechazada = celdas_->mValidacionFallida;
        }
        if (!TxtAux2->text().trimmed().isEmpty() && !rechazada) {
            TxtAux2_Enter();
            rechazada = celdas_->mValidacionFallida;
        }
        if (rechazada)
            return;
    }
    aceptar();
}

void FrmMvVentasTotales::AceptarInformando()
{
    // An error inside the accept leaves the screen open; the operator is told.
    try {
        CmdAceptar_Click();
    } catch (const ErrorVB &e) {
        Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("CmdAceptar"));
    }
}

void FrmMvVentasTotales::aceptar()
{
    // The accept's own recomputation (a card surcharge) leaves the lines as they are.
    enAceptar_ = true;
    const GuardaEstado fin([this] { enAceptar_ = false; });
    pagos_->ObtieneTotales();
    // The receipt choice is kept for the next voucher at every accept, even one that the
    // checks then stop.
    GrabaDfg(ClaveImprimeRecibo(),
        ChkImprimeCobranza->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (!DatosValidos())
        return;
    // The boxes stay as the operator left them: nothing is recomputed before they are
    // handed back, so amounts typed by hand (a purchase's VAT) arrive as typed.
    pImprimirRecibo = ChkImprimeCobranza->isChecked();
    pAcepto = true;
    nucleo_.mAceptando = false;
    pCargoMediosDePago = celdas_->CargoMediosDePago();
    // Without payment lines, or from the totals page, the first two accepts only lead to
    // the payment page.
    const bool aLosPagos = SSTab1->currentIndex() == 0 || !pCargoMediosDePago;
    const bool quedaAbierta = aLosPagos && SSTab1->isTabVisible(1) && mIntentosAceptar + 1 < 3;
    // A card surcharge of the payment lines: handed to the host, the totals again from the
    // general discount, and the surcharge into the amount to collect that the engine reads.
    // Only the accept that closes the screen does it, once: on a screen that stays open the
    // lines still hold the surcharge (the page owes it once) and the voucher's net stays the
    // base of the next recomputation.
    const Moneda recargo = Valor(TxtImporteRecargo->text());
    if (pCargoMediosDePago && recargo > Moneda() && !quedaAbierta) {
        Moneda importe = recargo;
        Sesion::Actual().Modulo<FrmMvVentas>().AgregoRegargo(importe);
        // The recomputation writes the amount to collect from the totals, which do not hold
        // the surcharge yet: the surcharge goes into it afterwards.
        nucleo_.FijarTextoPrevio(QStringLiteral("PorcentDescuento"), QStringLiteral("0"));
        ValidarCaja(Campo(QStringLiteral("PorcentDescuento")));
        pNetoGravado = Valor(campos_.Texto(QStringLiteral("NetoGravado")));
        FijarTextoCaja(QStringLiteral("TxtTot_Debitos"),
            TextoImporte(Valor(campos_.Caja(QStringLiteral("TxtTot_Debitos"))) + recargo));
        FijarTextoCaja(QStringLiteral("TxtImporteRecargo"), QString());
    }
    if (aLosPagos) {
        pImprimirRecibo = false;
        mTotalDescuentos = mTotalRetGan = mTotalRetIB = mTotalRetIVA = Moneda();
        if (SSTab1->isTabVisible(1)) {
            SSTab1->setCurrentIndex(1);
            if (++mIntentosAceptar < 3)
                return;
        }
    }
    // The members take the boxes only when the screen closes: an accept that stays open
    // must not turn the shown (discounted) nets into the bases of the next recomputation.
    CargarValores();
    if (campos_.Caja(QStringLiteral("TxtTot_Descuentos")).isEmpty())
        TxtTot_Descuentos->setText(QStringLiteral("0"));
    cerrando_ = true;
    accept();
}

void FrmMvVentasTotales::Command2_Click()
{
    SeguirSiFalla(
        [&] { Sesion::Actual().Modulo<FrmMvVentas>().TbarImp.Button(1).Presionado = true; });
    SeguirSiFalla([&] { CmdAceptar_Click(); });
}

void FrmMvVentasTotales::Command1_Click()
{
    SeguirSiFalla(
        [&] { Sesion::Actual().Modulo<FrmMvVentas>().TbarImp.Button(5).Presionado = true; });
    SeguirSiFalla(
        [&] { Sesion::Actual().Modulo<GlobalesComprobante>().gEnviarEmailComprobante = true; });
    SeguirSiFalla([&] { CmdAceptar_Click(); });
}

void FrmMvVentasTotales::CmdCancelar_Click()
{
    Sesion::Actual().Modulo<GlobalesComprobante>().gEnviarEmailComprobante = false;
    nucleo_.mAceptando = false;
    pImprimirRecibo = false;
    pAcepto = false;
    cerrando_ = true;
    reject();
}

void FrmMvVentasTotales::CmdCargaPercepciones_Click()
{
    if (!percepciones_)
        percepciones_ = std::make_unique<FrmCargaPercepciones>(this);
    Dialogos().EjecutarDialogo(*percepciones_);
    if (!percepciones_->pAcepto)
        return;
    auto *caja = Campo(QStringLiteral("PercepIb"));
    caja->setText(TextoFormateado(percepciones_->pTotalPercepciones, -1));
    ValidarCaja(caja);
}

void FrmMvVentasTotales::MostrarModal()
{
    AsegurarCarga();
    if (mostrada_)
        MostrarDeNuevo();
    mostrada_ = true;
    // A new voucher: the provinces' lines of the last one do not carry over.
    if (percepciones_)
        percepciones_->Vaciar();
    pAcepto = false;
    cerrando_ = false;
    Pintar();
    FijarTamano();
    Dialogos().EjecutarDialogo(*this);
}

void FrmMvVentasTotales::MostrarDeNuevo()
{
    // The screen kept with its payments shows the voucher as the engine hands it over now:
    // the amounts received are the bases, the totals are computed from them, and the
    // payment page owes what the lines do not pay.
    const std::vector<Paso> pasos = {
        {QStringLiteral("tasa"), [&] { TasaPrincipal(); }},
        {QStringLiteral("recargo"), [&] { pAlicIVARec = Cfg(QStringLiteral("PIVARec")); }},
        {QStringLiteral("empresa"), [&] { TasasDeLaEmpresa(); }},
        {QStringLiteral("condicion"), [&] { TasaDeRecargo(); }},
        {QStringLiteral("bases"),
            [&] {
                nucleo_.GuardarBases();
                nucleo_.mRecalcularIVA = nucleo_.mRecalcularIVA2 = true;
            }},
        {QStringLiteral("totales"), [&] { nucleo_.CalcularTotales(true, true); }},
        {QStringLiteral("previos"), [&] { nucleo_.GuardarTextosPrevios(); }},
        {QStringLiteral("percepciones"), [&] { nucleo_.RecalculaPercepcion(false); }},
        {QStringLiteral("cajas"), [&] { Pintar(); }},
        {QStringLiteral("pagos"),
            [&] {
                if (SSTab1->isTabVisible(1) || pEsFacturaContado)
                    MediosPagoDefault();
                else
                    MuestraVuelto(false);
            }},
        {QStringLiteral("total"),
            [&] {
                if (SSTab1->currentIndex() == 1)
                    LBLTOTAL->setText(pagos_->TextoTotal());
                else
                    LBLTOTAL->setText(QStringLiteral("Total :   ")
                        + FmtMoneda(campos_.Texto(QStringLiteral("TOTAL")), -1, false));
            }},
    };
    PasosConCajaDeError("Form_Load", true, pasos);
}

void FrmMvVentasTotales::FijarTamano()
{
    if (minimumSize() == maximumSize())
        return;
    // Its design size, or what the loaded controls need where that is more.
    setFixedSize(
        sizeHint().expandedTo(QSize(UnidadesVB::Pixeles(9765), UnidadesVB::Pixeles(7035))));
}

void FrmMvVentasTotales::showEvent(QShowEvent *evento)
{
    AsegurarCarga();
    FijarTamano();
    QDialog::showEvent(evento);
    QTimer::singleShot(0, this, [this] {
        if (!pTotalManual && SSTab1->currentIndex() == 0) {
            if (auto *c = Campo(QStringLiteral("PorcentDescuento")); c->isEnabled())
                c->setFocus();
        }
        // The F2 a host queued at load, now that the screen takes input.
        if (f2Pendiente_ && isVisible()) {
            f2Pendiente_ = false;
            SeguirSiFalla([this] { CmdAceptar_Click(); });
        }
    });
}

void FrmMvVentasTotales::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    if (evento->type() == QEvent::ActivationChange && isVisible() && isActiveWindow())
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                Activar();
        });
}

void FrmMvVentasTotales::Activar()
{
    // A manual total starts at the articles' subtotal.
    if (pTotalManual)
        Campo(QStringLiteral("SubArticulos"))->setFocus();
    if (Sesion::Actual().Modulo<GlobalesComprobante>().gAceptarAlActivar)
        SeguirSiFalla([this] { CmdAceptar_Click(); });
}

void FrmMvVentasTotales::Ocultar()
{
    hide();
}

void FrmMvVentasTotales::Descargar()
{
    hide();
    MSFlexGrid2->setRowCount(0);
}

void FrmMvVentasTotales::HabilitarCampo(const QString &dataField, bool habilitado)
{
    AsegurarCarga();
    campos_.Buscar(dataField).habilitado = habilitado;
    Campo(dataField)->setEnabled(habilitado);
}

void FrmMvVentasTotales::FijarTextoCampo(const QString &dataField, const QString &texto)
{
    AsegurarCarga();
    campos_.FijarTexto(dataField, texto);
    Campo(dataField)->setText(texto);
}

void FrmMvVentasTotales::FijarPestanaVisible(int pestana, bool visible)
{
    AsegurarCarga();
    SSTab1->setTabVisible(pestana, visible);
}

QString FrmMvVentasTotales::ValorNoPasarACosto() const
{
    return ChkNoPasarACosto->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QString FrmMvVentasTotales::TextoCaja(const QString &nombre) const
{
    for (auto *caja : {TxtTot_Debitos, TxtTot_Cobrado, TxtTot_Creditos, TxtTot_Descuentos,
             TxtAnticipo, TxtImporteRecargo})
        if (nombre.compare(caja->objectName(), Qt::CaseInsensitive) == 0)
            return caja->text();
    return campos_.Caja(nombre);
}

void FrmMvVentasTotales::FijarTextoCaja(const QString &nombre, const QString &texto)
{
    campos_.FijarCaja(nombre, texto);
    for (auto *caja : {TxtTot_Debitos, TxtTot_Cobrado, TxtTot_Creditos, TxtTot_Descuentos,
             TxtAnticipo, TxtImporteRecargo})
        if (nombre.compare(caja->objectName(), Qt::CaseInsensitive) == 0)
            caja->setText(texto);
}

void FrmMvVentasTotales::TextPropiedades(QLineEdit *caja, int columna)
{
    const QString nombre = caja->objectName().trimmed();
    if (nombre.compare(QLatin1String("TxtEdit2"), Qt::CaseInsensitive) != 0
        && nombre.compare(QLatin1String("TXTAUX1"), Qt::CaseInsensitive) != 0
        && nombre.compare(QLatin1String("TXTAUX2"), Qt::CaseInsensitive) != 0)
        return;
    struct Ajuste
    {
        int columna;
        const char *dataField;
        const char *tag;
        int largo;
    };
    static constexpr Ajuste kAjustes[] = {{0, "MP_Cuenta", "", 4}, {1, "MP_Descripcion", "", 0},
        {2, "MP_Banco", "V_TA_BANCOS", 4}, {4, "MP_Serie", "Serie", 8},
        {5, "MP_Comprobante", "", 0}, {6, "MP_Vencimiento", "FECHA", 10}, {7, "MP_Importe", "", 0},
        {8, "MP_CLEARING", "", 0}};
    QString dataField, tag;
    int largo = 0;
    for (const auto &a : kAjustes)
        if (a.columna == columna) {
            dataField = QString::fromLatin1(a.dataField);
            tag = QString::fromLatin1(a.tag);
            largo = a.largo;
        }
    caja->setProperty("DataField", dataField);
    caja->setProperty("Tag", tag);
    caja->setProperty("MaxLength", largo);
}

bool FrmMvVentasTotales::EsCuentaEfectivoOTarjeta() const
{
    const QString cuenta = rejilla_->Texto(rejilla_->FilaActual(), kColCuenta).trimmed();
    QString descripcion;
    return ValidarCuentaMPEfectivo(cuenta, descripcion, QString())
        || ValidarCuentaMPTarjeta(cuenta, descripcion, QString());
}

bool FrmMvVentasTotales::EsTipo(std::initializer_list<const char *> tipos) const
{
    const QString cuenta = rejilla_->Texto(rejilla_->FilaActual(), kColCuenta).trimmed();
    for (const char *t : tipos)
        if (cuenta.compare(QLatin1String(t), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool FrmMvVentasTotales::PuedeEditar(int columna) const
{
    const auto en = [columna](std::initializer_list<int> columnas) {
        return std::find(columnas.begin(), columnas.end(), columna) != columnas.end();
    };
    const bool efectivo = EsCuentaEfectivoOTarjeta();
    if (en({1, 3}) || (pEsProveedores && columna == 15))
        return false;
    if (efectivo && en({2, 4, 5, 6, 8}))
        return false;
    if (!pEsProveedores && EsTipo({"CB", "NC"}) && en({4, 8}))
        return false;
    if (pEsProveedores) {
        const QString cuenta = rejilla_->Texto(rejilla_->FilaActual(), kColCuenta).trimmed();
        QString descripcion, codigo;
        if (ValidarCuentaMPCheque(cuenta, descripcion, QString())
            && !ValidarCuentaMPBanco(cuenta, codigo, QString(), descripcion) && en({6, 7, 8}))
            return false;
        if (EsTipo({"PG", "NCC"}) && en({4, 8}))
            return false;
    }
    return true;
}

void FrmMvVentasTotales::SiguienteLinea()
{
    const int fila = rejilla_->FilaActual();
    if (fila < rejilla_->Filas() - 1)
        rejilla_->FijarActual(fila + 1, 0);
    else
        rejilla_->FijarActual(rejilla_->AgregarFila(), 0);
}

void FrmMvVentasTotales::MsflexGridEdt(const QString &tecla)
{
    int fila = 0, columna = 0;
    bool fin = false, extranjera = false;
    QTableWidgetItem *item = nullptr;
    const auto paso = [&fin](const char *nombre, std::function<void()> accion) {
        return PasoHastaFin(fin, nombre, std::move(accion));
    };
    PasosConCajaDeError("MSFLEXGRIDEDT", true,
        {
            paso("celda",
                [&] {
                    fila = rejilla_->FilaActual();
                    columna = rejilla_->ColumnaActual();
                }),
            paso("editable", [&] { fin = fila < 1 || !PuedeEditar(columna); }),
            // A foreign-currency amount comes from its rate: the cursor goes on to the next
            // line.
            paso("moneda",
                [&] {
                    extranjera = columna == PagosTotales::ColImporte
                        && NumeroInicial(rejilla_->Texto(fila, 16)) > 1;
                }),
            paso("siguiente linea",
                [&] {
                    if (extranjera)
                        SiguienteLinea();
                }),
            paso("pago por defecto",
                [&] {
                    if (extranjera && !pEsProveedores && pEsFacturaContado)
                        MediosPagoDefault();
                    fin = extranjera;
                }),
            paso("lugar",
                [&] {
                    item = MSFlexGrid2->currentItem();
                    txtEdit2->setGeometry(MSFlexGrid2->visualItemRect(item));
                    filaEditor_ = fila;
                    columnaEditor_ = columna;
                }),
            paso("propiedades", [&] { TextPropiedades(txtEdit2, columna); }),
            paso("texto",
                [&] {
                    if (tecla.isEmpty() || tecla.at(0).unicode() <= 32) {
                        txtEdit2->setText(rejilla_->Texto(fila, columna));
                        txtEdit2->setCursorPosition(txtEdit2->text().size());
                    } else {
                        txtEdit2->setText(tecla);
                        txtEdit2->setCursorPosition(1);
                    }
                }),
            paso("desplazar", [&] { MSFlexGrid2->scrollToItem(item); }),
            paso("mostrar",
                [&] {
                    txtEdit2->show();
                    txtEdit2->setFocus();
                    mControlEdicion = txtEdit2;
                }),
        });
}

bool FrmMvVentasTotales::GuardarEditor(int fila, int columna, bool avisar)
{
    if (!txtEdit2->isVisible() || fila < 1 || fila >= rejilla_->Filas())
        return true;
    // An amount no amount holds never reaches its cell, whichever way the editor is left
    // (a click elsewhere as Enter): the amount rule refuses it and the editor stays open
    // with it.
    if (columna == PagosTotales::ColImporte && !ImporteQueCabe(txtEdit2->text())) {
        if (avisar)
            celdas_->CampoValida(QStringLiteral("MP_Importe"), txtEdit2->text());
        txtEdit2->setFocus();
        return false;
    }
    rejilla_->FijarTexto(fila, columna, txtEdit2->text());
    txtEdit2->hide();
    return true;
}

void FrmMvVentasTotales::EditKeyCode(int tecla)
{
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    const bool mueve = enter || tecla == Qt::Key_Up || tecla == Qt::Key_Down;
    std::vector<Paso> pasos;
    const auto agregar = [&pasos](const char *nombre, std::function<void()> accion) {
        pasos.push_back({QString::fromLatin1(nombre), std::move(accion)});
    };
    if (mueve) {
        agregar("guardar", [this] { GuardarEditor(filaEditor_, columnaEditor_); });
        agregar("foco", [this] { MSFlexGrid2->setFocus(); });
        // The change label follows the line typed (the duplicate check is told by the
        // routines that run it).
        agregar("vuelto", [this] { MuestraVuelto(false); });
    }
    if (enter) {
        agregar("siguiente", [this] {
            const int columna = rejilla_->ColumnaActual();
            const bool efectivo = EsCuentaEfectivoOTarjeta();
            const int fila = rejilla_->FilaActual();
            int siguiente = columna + 1;
            if (columna == 0)
                siguiente = efectivo ? PagosTotales::ColImporte : 2;
            else if (columna == 2)
                siguiente = 4;
            else if (columna == 5)
                siguiente = EsTipo({"NC", "CB"}) ? PagosTotales::ColImporte : 6;
            else if (columna == PagosTotales::ColImporte)
                siguiente = (efectivo || EsTipo({"NC", "CB"})) ? -1 : 8;
            else if (columna == 8)
                siguiente = -1;
            if (siguiente < 0 || siguiente >= rejilla_->Columnas())
                SiguienteLinea();
            else
                rejilla_->FijarActual(fila, siguiente);
        });
    } else if (tecla == Qt::Key_Escape) {
        agregar("ocultar", [this] { txtEdit2->hide(); });
        agregar("foco", [this] { MSFlexGrid2->setFocus(); });
    } else if (tecla == Qt::Key_Up) {
        agregar("arriba", [this] {
            if (rejilla_->FilaActual() > 1)
                rejilla_->FijarActual(rejilla_->FilaActual() - 1);
        });
    } else if (tecla == Qt::Key_Down) {
        agregar("abajo", [this] {
            if (rejilla_->FilaActual() < rejilla_->Filas() - 1)
                rejilla_->FijarActual(rejilla_->FilaActual() + 1, 0);
        });
    }
    agregar("desplazar", [this] {
        if (auto *item = MSFlexGrid2->currentItem())
            MSFlexGrid2->scrollToItem(item);
    });
    PasosConCajaDeError("EditKeyCode", true, pasos);
}

void FrmMvVentasTotales::MsflexKey(int tecla)
{
    // A retry runs the totals again, never the emptying: it would take a second line away.
    const int fila = rejilla_->FilaActual();
    if (tecla == Qt::Key_Delete)
        PasosConCajaDeError("MSFlexGrid1_KeyDown", false,
            {{QStringLiteral("vaciar"), [&] { celdas_->QuitarLinea(fila); }},
                {QStringLiteral("totales"), [&] { pagos_->ObtieneTotales(); }}});
    else if (tecla == Qt::Key_Insert)
        PasosConCajaDeError("MSFlexGrid1_KeyDown", false,
            {{QStringLiteral("insertar"), [&] { rejilla_->InsertarFila(fila + 1); }},
                {QStringLiteral("fila"), [&] { rejilla_->FijarActual(fila); }}});
}

bool FrmMvVentasTotales::eventFilter(QObject *objeto, QEvent *evento)
{
    // No exception leaves the filter: what its parts do not trap themselves goes to the
    // program's last-resort trap; a key whose handling failed counts as handled.
    const auto tipo = evento->type();
    bool filtrado = tipo == QEvent::KeyPress;
    EjecutarProtegido([&] { filtrado = FiltrarEvento(objeto, evento); },
        tipo == QEvent::KeyPress       ? QStringLiteral("Form_KeyDown")
            : tipo == QEvent::FocusIn  ? QStringLiteral("Form_GotFocus")
            : tipo == QEvent::FocusOut ? QStringLiteral("Form_LostFocus")
                                       : QString());
    return filtrado;
}

bool FrmMvVentasTotales::FiltrarEvento(QObject *objeto, QEvent *evento)
{
    // A shortcut's code and description labels act as its picture.
    if (evento->type() == QEvent::MouseButtonRelease) {
        if (auto *etiqueta = qobject_cast<QLabel *>(objeto); etiqueta
            && (std::find(LblCod.begin(), LblCod.end(), etiqueta) != LblCod.end()
                || std::find(LblMPDesc.begin(), LblMPDesc.end(), etiqueta) != LblMPDesc.end())) {
            SeguirSiFalla([&] { ImgMP_Click(etiqueta->property("Index").toInt()); });
            return true;
        }
    }
    if (objeto == MSFlexGrid2 && evento->type() == QEvent::FocusIn) {
        // The grid taking the focus stores the editor's text and recomputes the totals; the
        // focus coming back with the window (a message closed) is no leaving of the editor.
        EjecutarProtegido(
            [&] {
                TextPropiedades(txtEdit2, rejilla_->ColumnaActual());
                mControlEdicion = txtEdit2;
                if (txtEdit2->isVisible()
                    && static_cast<QFocusEvent *>(evento)->reason()
                        != Qt::ActiveWindowFocusReason) {
                    if (!GuardarEditor(filaEditor_, columnaEditor_)) {
                        // The cursor's move of the same click is not told again.
                        avisadoAlEnfocar_ = true;
                        QTimer::singleShot(0, this, [this] { avisadoAlEnfocar_ = false; });
                    }
                    PintarPagos();
                }
            },
            QStringLiteral("MSFlexGrid1_GotFocus"));
    }
    if ((objeto == TxtAux1 || objeto == TxtAux2) && evento->type() == QEvent::FocusOut)
        salioConLaVentana_
            = static_cast<QFocusEvent *>(evento)->reason() == Qt::ActiveWindowFocusReason ? objeto
                                                                                          : nullptr;
    // The focus coming back to a quick-entry box with its window (a message box closed)
    // is no entry into it: the box keeps its text as it was, nothing selected.
    const bool vuelveConLaVentana = (objeto == TxtAux1 || objeto == TxtAux2)
        && evento->type() == QEvent::FocusIn && salioConLaVentana_ == objeto
        && static_cast<QFocusEvent *>(evento)->reason() == Qt::ActiveWindowFocusReason;
    if (vuelveConLaVentana)
        salioConLaVentana_ = nullptr;
    if ((objeto == TxtAux1 || objeto == TxtAux2) && evento->type() == QEvent::FocusIn
        && !vuelveConLaVentana) {
        auto *caja = static_cast<QLineEdit *>(objeto);
        const Sesion &s = Sesion::Actual();
        caja->setStyleSheet(QStringLiteral("background: %1; color: %2")
                                .arg(UnidadesVB::Color(s.gColorFondo).name(),
                                    UnidadesVB::Color(s.gColorLetra).name()));
        const int largo = static_cast<int>(caja->text().trimmed().size());
        QTimer::singleShot(0, caja, [caja, largo] { caja->setSelection(0, largo); });
        if (objeto == TxtAux1) {
            mControlEdicion = TxtAux1;
            TextPropiedades(TxtAux1, kColCuenta);
            TxtAux2->setStyleSheet(QString());
            if (rejilla_->Filas() > 1)
                rejilla_->FijarActual(rejilla_->Filas() - 1, kColCuenta);
        } else if (TxtAux1->text().trimmed().isEmpty()) {
            // No amount before a code.
            QTimer::singleShot(0, TxtAux1, [this] { TxtAux1->setFocus(); });
        }
    }
    if (objeto == txtEdit2 && evento->type() == QEvent::FocusIn) {
        // The editor keeps the caret where its opening put it.
        const Sesion &s = Sesion::Actual();
        txtEdit2->setStyleSheet(QStringLiteral("background: %1; color: %2")
                                    .arg(UnidadesVB::Color(s.gColorFondo).name(),
                                        UnidadesVB::Color(s.gColorLetra).name()));
        mControlEdicion = txtEdit2;
    }
    if ((objeto == TxtAux1 || objeto == TxtAux2 || objeto == txtEdit2)
        && evento->type() == QEvent::FocusOut)
        static_cast<QLineEdit *>(objeto)->setStyleSheet(QString());
    // A code box holding more than 10 characters (put there by a caller) is not read.
    if (objeto == TxtAux1 && evento->type() == QEvent::KeyPress
        && TxtAux1->text().trimmed().size() > 10)
        TxtAux1->setStyleSheet(QStringLiteral("background: white; color: white"));
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        if (auto *caja = qobject_cast<QLineEdit *>(objeto);
            caja && std::find(TxtFields.begin(), TxtFields.end(), caja) != TxtFields.end()) {
            // Leaving a box validates it, whether or not it changed; the focus goes on
            // even when the value is refused. The focus leaving for another window (a
            // message box) is no leaving.
            const auto razon = static_cast<QFocusEvent *>(evento)->reason();
            if (evento->type() == QEvent::FocusOut && !pintando_ && !validando_ && !cerrando_
                && isVisible() && razon != Qt::ActiveWindowFocusReason
                && razon != Qt::PopupFocusReason)
                ValidarCaja(caja);
            try {
                CajaEnfocada(caja, evento->type() == QEvent::FocusIn);
            } catch (const ErrorVB &e) {
                Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("CalcularTotales"));
            }
        }
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const auto mods
        = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (auto *caja = qobject_cast<QLineEdit *>(objeto);
        (caja == txtEdit2 || caja == TxtAux1 || caja == TxtAux2) && SobrepasaLargo(*caja, *tecla))
        return true;
    // The keys of an amount pass the amount filter: every totals box and the grid's editor,
    // save where the cell holds a code or text (account, series, authorisation).
    if (auto *caja = qobject_cast<QLineEdit *>(objeto); caja
        && (std::find(TxtFields.begin(), TxtFields.end(), caja) != TxtFields.end()
            || (caja == txtEdit2 && columnaEditor_ != kColCuenta
                && columnaEditor_ != PagosTotales::ColSerie
                && columnaEditor_ != PagosTotales::ColAutorizacion))) {
        bool comida = false;
        SeguirSiFalla([&] { comida = clsFormularios::FiltrarTeclaImporte(caja, *tecla); });
        if (comida)
            return true;
    }
    try {
        switch (tecla->key()) {
        case Qt::Key_F2:
            if (txtEdit2->isVisible() && !GuardarEditor(filaEditor_, columnaEditor_))
                return true;
            AceptarInformando();
            return true;
        case Qt::Key_F5:
            CmdConsultar();
            return true;
        case Qt::Key_Escape:
            // Esc in the open cell editor drops what was typed; elsewhere it cancels.
            if (objeto == txtEdit2 && txtEdit2->isVisible()) {
                EditKeyCode(Qt::Key_Escape);
                return true;
            }
            CmdCancelar_Click();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods == Qt::ShiftModifier) {
                const int n = SSTab1->count();
                int siguiente = SSTab1->currentIndex();
                do
                    siguiente = (siguiente + 1) % n;
                while (!SSTab1->isTabVisible(siguiente) && siguiente != SSTab1->currentIndex());
                SSTab1->setCurrentIndex(siguiente);
                return true;
            }
            if (mods != Qt::NoModifier)
                return true;
            if (objeto == TxtAux1) {
                TxtAux1_Enter();
                return true;
            }
            if (objeto == TxtAux2) {
                TxtAux2_Enter();
                return true;
            }
            if (objeto == MSFlexGrid2) {
                MsflexGridEdt(QString());
                return true;
            }
            if (auto *caja = qobject_cast<QLineEdit *>(objeto);
                caja && std::find(TxtFields.begin(), TxtFields.end(), caja) != TxtFields.end()) {
                TxtFields_Enter(caja);
                return true;
            }
            break;
        default:
            break;
        }
        if (objeto == txtEdit2) {
            const int k = tecla->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up || k == Qt::Key_Down) {
                const QString df = txtEdit2->property("DataField").toString();
                if (!txtEdit2->isVisible() || filaEditor_ < 1 || filaEditor_ >= rejilla_->Filas())
                    return true;
                const QString antes = rejilla_->Texto(filaEditor_, columnaEditor_);
                if (celdas_->CampoValida(df, txtEdit2->text())) {
                    // A value the rule wrote into the cell itself (the default clearing)
                    // is what the editor hands back.
                    const QString ahora = rejilla_->Texto(filaEditor_, columnaEditor_);
                    if (ahora != antes)
                        txtEdit2->setText(ahora);
                    EditKeyCode(k);
                }
                if (df.compare(QLatin1String("MP_IMPORTE"), Qt::CaseInsensitive) == 0)
                    MediosPagoDefault();
                return true;
            }
        }
        if (objeto == MSFlexGrid2) {
            const int k = tecla->key();
            if (k == Qt::Key_Delete || k == Qt::Key_Insert) {
                MsflexKey(k);
                // The key's own statements trap nothing: an error ends the key's handling.
                SeguirSiFalla([&] {
                    TextPropiedades(txtEdit2, rejilla_->ColumnaActual());
                    mControlEdicion = txtEdit2;
                    txtEdit2->setText(txtEdit2->text().trimmed());
                    MuestraVuelto();
                });
                return true;
            }
            if (!tecla->text().isEmpty() && tecla->text().at(0).isPrint()
                && mods != Qt::ControlModifier) {
                MsflexGridEdt(tecla->text());
                return true;
            }
        }
    } catch (const ErrorVB &e) {
        // The grid's editing routines show their errors; the keys' other actions ignore them.
        if (objeto == txtEdit2 || objeto == MSFlexGrid2)
            Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("EditKeyCode"));
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
