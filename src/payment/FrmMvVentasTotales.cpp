#include "FrmMvVentasTotales.h"

#include "Configuracion.h"
#include "ErrorVB.h"
#include "Formatos.h"
#include "FrmCotiz.h"
#include "LecturaCeldas.h"
#include "MediosDePago.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const char *const kColumnas[]
    = {"Cpte", "Descripción", "Cod.Bco.", "Banco", "Serie", "Numero", "Vencimiento", "Importe",
        "Clearing", "SocioNro", "CuponNro", "Cuotas", "Autorizacion/Bco.Destino", "Observaciones",
        "AuxCuentaOrigen", "AuxMedioDePago", "Moneda", "Cotizacion"};
constexpr int kColCuenta = 0;
constexpr int kColDescripcion = 1;
// The item data that marks the automatic change line.
constexpr int kRolVuelto = Qt::UserRole + 1;

Moneda Valor(const QString &texto)
{
    return clsUtilidades::ValorMoneda(texto);
}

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
    return c;
}

} // namespace

FrmMvVentasTotales::FrmMvVentasTotales(QWidget *padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Totales"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(651, 469);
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
    auto *imprimir = new QPushButton(QStringLiteral("Aceptar e imprimir"), this);
    auto *mail = new QPushButton(QStringLiteral("Aceptar / enviar e-mail"), this);
    imprimir->setVisible(false);
    mail->setVisible(false);
    CmdAceptar = new QPushButton(QStringLiteral("[F2]  Aceptar"), this);
    CmdConsulta = new QPushButton(QStringLiteral("[F5] Consultar"), this);
    CmdCancelar = new QPushButton(QStringLiteral("[ESC] Cancelar"), this);
    for (auto *b : {imprimir, mail, CmdAceptar, CmdConsulta, CmdCancelar}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        botones->addWidget(b);
    }
    raiz->addLayout(botones);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdConsulta, &QPushButton::clicked, this, [this] { CmdConsultar(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int pestana) {
        if (pestana == 1) {
            setWindowTitle(QStringLiteral("Totales - Carga de Medios de Pago"));
            PintarPagos();
            TxtAux1->setFocus();
        } else {
            setWindowTitle(QStringLiteral("Totales"));
        }
    });

    rejilla_ = std::make_unique<RejillaTabla>(*MSFlexGrid2);
    pagos_ = std::make_unique<PagosTotales>(*this, campos_, *rejilla_);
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
        connect(caja, &QLineEdit::editingFinished, this, [this, caja] {
            if (!pintando_ && caja->isModified())
                ValidarCaja(caja);
        });
    }
    lblTotales.resize(22);
    const char *textos[22] = {"Parcial", "Descuento %", "Alicuota IVA Adicional%", "Alicuota IVA %",
        "Alicuota IVA Recargo (R.No Insc.)  % ", "Percepción IVA", "Percepción Ingresos Brutos",
        "Impuestos Internos", "Neto Gravado", "Neto No Gravado", "TOTAL", "% Dto 1", "% Dto 2",
        "% Dto 3", "% Dto 4", "% Dto 5", "Subtotal", "Subtotal", "Subtotal", "Subtotal", "Subtotal",
        "Alicuota IVA Adicional%"};
    for (int i = 0; i < 22; ++i)
        lblTotales[static_cast<size_t>(i)] = new QLabel(QString::fromUtf8(textos[i]), pagina);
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
    renglon(new QLabel(QStringLiteral("Servicios"), pagina), "PorcentDescuento1", "ImpDescuento1",
        "SubServicios");
    renglon(new QLabel(QStringLiteral("Artículos"), pagina), "PorcentDescuento2", "ImpDescuento2",
        "SubArticulos");
    renglon(new QLabel(QStringLiteral("Otros Conceptos"), pagina), "PorcentDescuento3",
        "ImpDescuento3", "SubOtrosConceptos");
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
    renglon(lblTotales[10], nullptr, nullptr, "TOTAL");
    auto *fuerte = caja("TOTAL");
    fuerte->setStyleSheet(QStringLiteral("background: #FFFFC0; font-weight: bold"));
    for (const char *sub : {"SubServicios", "SubArticulos", "SubOtrosConceptos"})
        caja(sub)->setStyleSheet(
            QStringLiteral("background: #FFFFC0; font-weight: bold; font-style: italic"));

    auto *multiples = new QGroupBox(QStringLiteral("Descuentos Múltiples"), pagina);
    multiples->setObjectName(QStringLiteral("Frame1"));
    auto *gm = new QGridLayout(multiples);
    for (int n = 1; n <= 5; ++n) {
        gm->addWidget(lblTotales[static_cast<size_t>(10 + n)], n - 1, 0);
        gm->addWidget(Campo(QStringLiteral("PorcMDescuento%1").arg(n)), n - 1, 1);
        gm->addWidget(lblTotales[static_cast<size_t>(15 + n)], n - 1, 2);
        gm->addWidget(Campo(QStringLiteral("ImpMDescuento%1").arg(n)), n - 1, 3);
    }
    multiples->setVisible(false);
    grilla->addWidget(multiples, 0, 4, 6, 1);
    ChkNoPasarACosto = new QCheckBox(
        QStringLiteral("** sin uso aqui ** No trasladar el Dto Total a Costos"), pagina);
    ChkNoPasarACosto->setVisible(false);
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
    rapida->addWidget(new QLabel(QStringLiteral("CODIGO"), pagina), 0, 0);
    rapida->addWidget(new QLabel(QStringLiteral("DETALLE"), pagina), 0, 1);
    rapida->addWidget(new QLabel(QStringLiteral("IMPORTE"), pagina), 0, 2);
    TxtAux1 = new QLineEdit(pagina);
    TxtAux1->setObjectName(QStringLiteral("TxtAux1"));
    TxtAux1->setProperty("DataField", QStringLiteral("codigo"));
    TxtAux1->setMaxLength(250);
    LblDescAux = new QLabel(pagina);
    LblDescAux->setMinimumWidth(200);
    TxtAux2 = new QLineEdit(pagina);
    TxtAux2->setObjectName(QStringLiteral("TxtAux2"));
    TxtAux2->setProperty("DataField", QStringLiteral("Cantidad"));
    TxtAux2->setAlignment(Qt::AlignRight);
    rapida->addWidget(TxtAux1, 1, 0);
    rapida->addWidget(LblDescAux, 1, 1);
    rapida->addWidget(TxtAux2, 1, 2);
    izquierda->addLayout(rapida);

    auto *atajos = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        auto *b = new QToolButton(pagina);
        b->setObjectName(QStringLiteral("ImgMP_%1").arg(i));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        b->setVisible(false);
        connect(b, &QToolButton::clicked, this,
            [this, b] { AgregarLineaDePago(b->property("Tag").toString()); });
        ImgMP.push_back(b);
        atajos->addWidget(b, i / 5, i % 5);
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
        campos_.FijarCaja(QStringLiteral("TxtTot_Descuentos"), TxtTot_Descuentos->text());
        PintarPagos();
    });
    derecha->addWidget(marco);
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
    clsUtilidades::PrepararFormulario(this, 0);
    mIntentosAceptar = 0;
    if (Valor(pAlicIVA).EsCero())
        pAlicIVA = Cfg(QStringLiteral("PIVA"));
    pAlicIVARec = Cfg(QStringLiteral("PIVARec"));
    const int condicionEmpresa = Sesion::Actual().gCondIvaEmpresa;
    if (condicionEmpresa == 5 || condicionEmpresa == 7)
        pAlicIVA = pAlicIVARec = QStringLiteral("0");
    mMedioDePagoContado = Cfg(QStringLiteral("MedioDePagoContado")).trimmed();
    const bool porSolapa = Cfg(QStringLiteral("UsaDescuentoDiferencialPorSolapa"))
                               .trimmed()
                               .compare(QLatin1String("SI"), Qt::CaseInsensitive)
        == 0;
    nucleo_.mAceptando = false;
    YaPaso = false;
    const QString condicion = pCondicionIVA.trimmed();
    if (condicion != QLatin1String("2") && condicion != QLatin1String("6"))
        pAlicIVARec = Mostrar(Moneda());
    const bool compras = pEsProveedores;
    if (compras)
        ChkNoPasarACosto->setChecked(false);
    const auto ver = [this](const char *df, bool visible) {
        campos_.Buscar(QString::fromLatin1(df)).visible = visible;
    };
    if (!compras) {
        ver("AlicIVA2", pImporteIVA2 > Moneda());
        ver("ImpIVA2", pImporteIVA2 > Moneda());
        lblTotales[21]->setVisible(pImporteIVA2 > Moneda());
        ver("AlicIVA3", pImporteIVA3 > Moneda());
        ver("ImpIVA3", pImporteIVA3 > Moneda());
        lblTotales[2]->setVisible(pImporteIVA3 > Moneda() || pImporteFCAnticipo > Moneda());
    }
    nucleo_.GuardarBases();
    nucleo_.mRecalcularIVA = nucleo_.mRecalcularIVA2 = true;
    nucleo_.CalcularTotales(true, true);
    SSTab1->setTabVisible(1, !pNoHabilitarMediosDePago);
    if (!pNoHabilitarMediosDePago)
        SSTab1->setCurrentIndex(1);
    InicializaGrids();
    pCargoMediosDePago = false;
    ver("AlicIva", !pTieneTasaIVADiferencial);
    ver("AlicIVARec", !pTieneTasaIVADiferencial);
    for (const char *df :
        {"ImporteIVA", "ImpIVARec", "ImpIVA2", "ImpuestoInt", "NetoGravado", "NetoNoGravado",
            "PercepIVA", "PercepIB", "SubServicios", "SubArticulos", "SubOtrosConceptos"})
        campos_.Buscar(QString::fromLatin1(df)).bloqueado = !compras;
    for (const char *df : {"PorcentDescuento1", "PorcentDescuento2", "PorcentDescuento3",
             "ImpDescuento1", "ImpDescuento2", "ImpDescuento3"})
        ver(df, !compras && porSolapa);
    nucleo_.GuardarTextosPrevios();
    campos_.Buscar(QStringLiteral("Parcial")).habilitado = compras;
    lblVuelto->setVisible(!compras);
    findChild<QGroupBox *>(QStringLiteral("Frame1"))
        ->setVisible(compras && nucleo_.mUsaMultiplesDescuentos);
    if (pCotizacion > Moneda::DesdeEntero(1)) {
        Label2->setText(
            QStringLiteral("Medios de Pago - Cotizacion Moneda: ") + TextoImporte(pCotizacion));
        Label2->setStyleSheet(QStringLiteral("background: red"));
    } else {
        Label2->setText(QStringLiteral("Medios de Pago"));
        Label2->setStyleSheet(QStringLiteral("background: cyan"));
    }
    // The receipt box: this workstation's last accepted choice, else the shared setting;
    // anything but 0, 1 or 2 reads as 0.
    QString recibo = Cfg(ClaveImprimeRecibo()).trimmed();
    if (recibo.isEmpty())
        recibo = Cfg(QStringLiteral("ImprimeRecibo_") + Sesion::NombreEjecutable()).trimmed();
    const qint64 estado = clsUtilidades::EsNumero(recibo) ? clsUtilidades::ValorEntero(recibo) : 0;
    ChkImprimeCobranza->setTristate(estado == 2);
    ChkImprimeCobranza->setCheckState(estado == 1 ? Qt::Checked
            : estado == 2                         ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
    CargarAtajos();
    Pintar();
    if (SSTab1->isTabVisible(1) || pEsFacturaContado)
        MediosPagoDefault();
}

void FrmMvVentasTotales::CargarAtajos()
{
    auto &bd = Sesion::Actual().gBD();
    const auto fijar = [this](size_t n, const QString &codigo, const QString &descripcion) {
        ImgMP[n]->setProperty("Tag", codigo);
        // A long description takes two lines, broken at the blank nearest its middle.
        QString texto = descripcion;
        if (texto.size() > 18) {
            const qsizetype medio = texto.size() / 2;
            qsizetype corte = texto.lastIndexOf(QLatin1Char(' '), medio);
            const qsizetype despues = texto.indexOf(QLatin1Char(' '), medio);
            if (corte < 0 || (despues >= 0 && despues - medio < medio - corte))
                corte = despues;
            if (corte > 0)
                texto[corte] = QLatin1Char('\n');
        }
        ImgMP[n]->setText(
            clsUtilidades::AlinearIzquierda(codigo, 4).trimmed() + QLatin1Char('\n') + texto);
        ImgMP[n]->setToolTip(descripcion);
        ImgMP[n]->setVisible(true);
    };
    bool alguno = false;
    for (size_t n = 0; n < ImgMP.size(); ++n) {
        const QString codigo = Cfg(QStringLiteral("MpMasUtilizados%1").arg(n)).trimmed();
        if (codigo.isEmpty())
            continue;
        alguno = true;
        const QVariant descripcion
            = bd.ObtenerValor(QStringLiteral("MA_CUENTAS"), clsUtilidades::TextoAncho(codigo, 4),
                QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGOOPCIONAL"));
        fijar(n, codigo, descripcion.toString().trimmed());
    }
    if (alguno)
        return;
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS WHERE NOT MEDIODEPAGO IS NULL AND "
                                     "MEDIODEPAGO <> '' ORDER BY DESCRIPCION "),
        rs);
    size_t n = 0;
    for (; rs.Abierto() && !rs.Eof() && n < ImgMP.size(); rs.MoveNext()) {
        const QString codigo = rs.Valor(QStringLiteral("CodigoOpcional")).toString().trimmed();
        if (codigo.isEmpty())
            continue;
        fijar(n++, codigo, rs.Valor(QStringLiteral("Descripcion")).toString().trimmed());
    }
}

QString FrmMvVentasTotales::ClaveImprimeRecibo() const
{
    QString estacion = Sesion::Actual().gClaveEstacion.trimmed();
    if (estacion.isEmpty())
        estacion = Sesion::Actual().gUsuario.trimmed();
    return QStringLiteral("ImprimeRecibo_") + Sesion::NombreEjecutable() + QLatin1Char('_')
        + estacion;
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
    TxtTot_Debitos->setText(campos_.Caja(QStringLiteral("TxtTot_Debitos")));
    pintando_ = false;
}

void FrmMvVentasTotales::PintarPagos()
{
    campos_.FijarCaja(QStringLiteral("TxtTot_Descuentos"), TxtTot_Descuentos->text());
    const auto vuelto = pagos_->MuestraVuelto();
    TxtTot_Debitos->setText(campos_.Caja(QStringLiteral("TxtTot_Debitos")));
    TxtTot_Cobrado->setText(campos_.Caja(QStringLiteral("TxtTot_Cobrado")));
    TxtTot_Creditos->setText(campos_.Caja(QStringLiteral("TxtTot_Creditos")));
    TxtAnticipo->setText(campos_.Caja(QStringLiteral("TxtAnticipo")));
    TxtImporteRecargo->setText(campos_.Caja(QStringLiteral("TxtImporteRecargo")));
    LBLTOTAL->setText(pagos_->TextoTotal());
    lblVuelto->setText(vuelto.texto);
    lblVuelto->setStyleSheet(
        QStringLiteral("font-size: 14pt; font-weight: bold; color: white; "
                       "padding: 4px; background: %1")
            .arg(vuelto.enRojo ? QStringLiteral("red") : QStringLiteral("black")));
}

bool FrmMvVentasTotales::ValidarCaja(QLineEdit *caja)
{
    const QString df = caja->property("DataField").toString();
    campos_.FijarTexto(df, caja->text());
    bool ok = false;
    try {
        ok = nucleo_.CampoValida(df);
    } catch (const ErrorVB &e) {
        Sesion::Actual().gBD().MostrarError(e, -1, QStringLiteral("CampoValida"));
    }
    if (ok) {
        Pintar();
    } else {
        // The refused text stays for the operator to mend; the focus goes back to it.
        const QString refusado = campos_.Texto(df);
        Pintar();
        caja->setText(refusado);
        QTimer::singleShot(0, caja, [caja] {
            caja->setFocus();
            caja->selectAll();
        });
    }
    return ok;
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
    MSFlexGrid2->setRowCount(0);
    TxtAux1->clear();
    TxtAux2->clear();
    LblDescAux->clear();
}

Moneda FrmMvVentasTotales::Restante() const
{
    pagos_->ObtieneTotales();
    return pagos_->Restante();
}

void FrmMvVentasTotales::MediosPagoDefault()
{
    AsegurarCarga();
    // The automatic change line is rebuilt from the lines the operator entered.
    for (int f = MSFlexGrid2->rowCount() - 1; f >= 0; --f) {
        auto *item = MSFlexGrid2->item(f, kColCuenta);
        if (item && item->data(kRolVuelto).toBool())
            MSFlexGrid2->removeRow(f);
    }
    const Moneda resto = Restante();
    QString opcional, descripcion, medio;
    const bool hayEfectivo = !mMedioDePagoContado.isEmpty()
        && BuscarCuenta(mMedioDePagoContado, opcional, descripcion, medio);
    if (resto < Moneda() && hayEfectivo) {
        AgregarLinea(opcional, descripcion, medio, resto);
        MSFlexGrid2->item(MSFlexGrid2->rowCount() - 1, kColCuenta)->setData(kRolVuelto, true);
        for (int c = 0; c < MSFlexGrid2->columnCount(); ++c)
            if (auto *item = MSFlexGrid2->item(MSFlexGrid2->rowCount() - 1, c))
                item->setForeground(Qt::red);
    }
    if (resto > Moneda() && hayEfectivo) {
        TxtAux1->setText(opcional);
        LblDescAux->setText(descripcion);
        cuentaRapida_ = opcional;
        medioRapido_ = medio;
        TxtAux2->setText(Mostrar(resto));
    } else {
        TxtAux1->clear();
        TxtAux2->clear();
        LblDescAux->clear();
        cuentaRapida_.clear();
    }
    PintarPagos();
}

void FrmMvVentasTotales::ObtieneTotales(bool &hayError, bool)
{
    AsegurarCarga();
    if (pagos_->ObtieneTotales())
        hayError = true;
}

bool FrmMvVentasTotales::BuscarCuenta(
    const QString &codigo, QString &opcional, QString &descripcion, QString &medio) const
{
    QString cuenta = codigo;
    if (!ValidaCuentaMedioPago(cuenta))
        return false;
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("SELECT CODIGOOPCIONAL, DESCRIPCION, MEDIODEPAGO, MONEDA FROM MA_CUENTAS "
                       "WHERE CODIGO = ")
            + bd.FormatoSql(cuenta),
        rs);
    if (!rs.Abierto() || rs.Eof())
        return false;
    opcional = rs.Fields(0).Value().toString().trimmed();
    descripcion = rs.Fields(1).Value().toString().trimmed();
    medio = rs.Fields(2).Value().toString().trimmed();
    monedaCuenta_ = rs.Fields(3).Value().toString().trimmed();
    return true;
}

void FrmMvVentasTotales::AgregarLinea(
    const QString &cuenta, const QString &descripcion, const QString &medio, const Moneda &importe)
{
    const int f = MSFlexGrid2->rowCount();
    MSFlexGrid2->insertRow(f);
    for (int c = 0; c < MSFlexGrid2->columnCount(); ++c)
        MSFlexGrid2->setItem(f, c, new QTableWidgetItem);
    MSFlexGrid2->item(f, kColCuenta)->setText(cuenta);
    MSFlexGrid2->item(f, kColDescripcion)->setText(descripcion);
    MSFlexGrid2->item(f, PagosTotales::ColImporte)->setText(Mostrar(importe));
    MSFlexGrid2->item(f, PagosTotales::ColImporte)
        ->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MSFlexGrid2->item(f, PagosTotales::ColTipo)->setText(medio);
    MSFlexGrid2->item(f, 16)->setText(QStringLiteral("1"));
    MSFlexGrid2->item(f, 17)->setText(QStringLiteral("1"));
}

QString FrmMvVentasTotales::DescripcionCuenta() const
{
    Recordset rs;
    Sesion::Actual().gBD().AbrirRecordset(
        QStringLiteral("SELECT CODIGOOPCIONAL, DESCRIPCION FROM MA_CUENTAS WHERE NOT MEDIODEPAGO "
                       "IS NULL AND MEDIODEPAGO <> '' ORDER BY CODIGOOPCIONAL"),
        rs);
    QString lista;
    for (; rs.Abierto() && !rs.Eof(); rs.MoveNext()) {
        const QString corto = rs.Fields(0).Value().toString().trimmed();
        if (!corto.isEmpty())
            lista += corto + QStringLiteral(": ") + rs.Fields(1).Value().toString().trimmed()
                + QStringLiteral("\r\n");
    }
    return lista;
}

bool FrmMvVentasTotales::ValidarCuentaRapida()
{
    const QString codigo = TxtAux1->text().trimmed();
    QString mensaje;
    QString opcional, descripcion, medio;
    if (codigo.isEmpty()) {
        mensaje = QStringLiteral("Debe informar el Medio de Pago\r") + DescripcionCuenta();
    } else if (!Sesion::Actual().gBD().ExisteRegistro(
                   QStringLiteral("ma_cuentas"), codigo, QStringLiteral("CodigoOpcional"))) {
        const QString lista = DescripcionCuenta();
        mensaje = lista.isEmpty()
            ? QStringLiteral("No se ha definido las cuentas a utilizar para medios de Pago")
            : QStringLiteral("Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r") + lista;
    } else if (!BuscarCuenta(codigo, opcional, descripcion, medio)) {
        mensaje = QStringLiteral("No esta Autorizado para utilizar este Medio de Pago");
    }
    if (!mensaje.isEmpty()) {
        Dialogos().MsgBox(
            mensaje, vb::Critical | vb::OKOnly, QStringLiteral("Aviso al operador!!"));
        TxtAux1->setFocus();
        TxtAux1->selectAll();
        return false;
    }
    cuentaRapida_ = opcional;
    medioRapido_ = medio;
    monedaRapida_ = monedaCuenta_;
    cuentaRapida_cuenta_ = codigo;
    QString cuenta = codigo;
    if (ValidaCuentaMedioPago(cuenta))
        cuentaRapida_cuenta_ = cuenta;
    TxtAux1->setText(opcional);
    LblDescAux->setText(descripcion);
    return true;
}

bool FrmMvVentasTotales::AgregarLineaRapida()
{
    if (cuentaRapida_.isEmpty() && !ValidarCuentaRapida())
        return false;
    const QString texto = TxtAux2->text().trimmed();
    // A sale takes negative amounts (a change given back); a purchase does not.
    const QString prueba
        = pEsProveedores ? texto : clsUtilidades::QuitarCaracteres(texto, QStringLiteral("-"));
    if (!texto.isEmpty() && !clsUtilidades::EsNumero(prueba)) {
        Dialogos().MsgBox(QStringLiteral("Campo Importe: Se requiere un valor numerico"),
            vb::Critical | vb::OKOnly, QStringLiteral("Aviso al operador!!"));
        TxtAux2->setFocus();
        TxtAux2->selectAll();
        return false;
    }
    Moneda importe = Valor(texto);
    if (importe.EsCero())
        importe = Restante();
    QString socio, cupon, autorizacion;
    std::optional<CuotasTarjeta> cuotas;
    if (medioRapido_.compare(QLatin1String("TJ"), Qt::CaseInsensitive) == 0
        && !VerCuotas(importe, cuotas, socio, cupon, autorizacion))
        return false;
    // A foreign-currency account asks for the rate and the quantity; without a rate above
    // zero the line does not go in.
    QString moneda = monedaRapida_, cotizacion = QStringLiteral("1");
    if (NumeroInicial(monedaRapida_) > 1) {
        QString cantidad, enPesos;
        PideCotizacion(moneda, cotizacion, cantidad, enPesos,
            QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        if (Valor(cotizacion) <= Moneda() || Valor(enPesos).EsCero()) {
            TxtAux2->setFocus();
            TxtAux2->selectAll();
            return false;
        }
        importe = Valor(enPesos);
    }
    AgregarLinea(cuentaRapida_, LblDescAux->text(), medioRapido_, importe);
    MSFlexGrid2->item(MSFlexGrid2->rowCount() - 1, 16)->setText(moneda);
    MSFlexGrid2->item(MSFlexGrid2->rowCount() - 1, 17)->setText(cotizacion);
    if (cuotas) {
        const int f = MSFlexGrid2->rowCount() - 1;
        MSFlexGrid2->item(f, PagosTotales::ColImporte)->setText(Mostrar(cuotas->Importe()));
        MSFlexGrid2->item(f, 9)->setText(socio);
        MSFlexGrid2->item(f, 10)->setText(cupon);
        MSFlexGrid2->item(f, 11)->setText(QString::number(cuotas->Cuotas()));
        MSFlexGrid2->item(f, 12)->setText(autorizacion);
        MSFlexGrid2->item(f, PagosTotales::ColObservaciones)
            ->setText(QLatin1Char('@') + TextoImporte(cuotas->Recargo()));
    }
    MediosPagoDefault();
    TxtAux1->setFocus();
    return true;
}

bool FrmMvVentasTotales::VerCuotas(Moneda &saldo, std::optional<CuotasTarjeta> &elegidas,
    QString &socio, QString &cupon, QString &autorizacion)
{
    auto planes = CuotasTarjeta::Planes(cuentaRapida_cuenta_);
    if (!CuotasTarjeta::TieneRecargo(planes))
        return true;
    const auto &dialogo = Sesion::Actual().Modulo<DialogoCuotas>();
    if (!dialogo.Pedir)
        return true;
    Moneda faltante;
    const QString vuelto = lblVuelto->text();
    if (vuelto.section(QLatin1Char(':'), 0, 0)
            .trimmed()
            .compare(QLatin1String("Faltante"), Qt::CaseInsensitive)
        == 0)
        faltante = Valor(vuelto.section(QLatin1Char(':'), 1));
    if (saldo > pTotal)
        saldo = pTotal;
    const Moneda percepciones = Valor(campos_.Texto(QStringLiteral("PercepIb")))
        + Valor(campos_.Texto(QStringLiteral("PercepIVA")));
    const bool excluir = Cfg(QStringLiteral("NoIncluirPercepcionEnCoefTJT"))
                             .trimmed()
                             .compare(QLatin1String("SI"), Qt::CaseInsensitive)
        == 0;
    CuotasTarjeta cuotas(
        std::move(planes), saldo.EsCero() ? faltante : saldo, percepciones, excluir);
    if (!dialogo.Pedir(cuotas, socio, cupon, autorizacion))
        return false;
    if (esSolicitudCredito) {
        scCuotas = static_cast<qint16>(cuotas.Cuotas());
        scImporte = cuotas.Importe();
    }
    elegidas = std::move(cuotas);
    return true;
}

void FrmMvVentasTotales::AgregarLineaDePago(const QString &codigo)
{
    TxtAux1->setText(codigo);
    cuentaRapida_.clear();
    if (!ValidarCuentaRapida())
        return;
    const Moneda resto = Restante();
    TxtAux2->setText(resto > Moneda() ? Mostrar(resto) : QString());
    TxtAux2->setFocus();
    TxtAux2->selectAll();
}

void FrmMvVentasTotales::CmdConsultar()
{
    if (focusWidget() != TxtAux1)
        return;
    const QString elegido = ConsultaCuentasMedioPago();
    if (!elegido.isEmpty()) {
        TxtAux1->setText(elegido);
        cuentaRapida_.clear();
        if (ValidarCuentaRapida())
            TxtAux2->setFocus();
    }
}

bool FrmMvVentasTotales::DatosValidos()
{
    for (auto *caja : TxtFields) {
        if (!caja->isVisible() && isVisible())
            continue;
        campos_.FijarTexto(caja->property("DataField").toString(), caja->text());
        if (!nucleo_.CampoValida(caja->property("DataField").toString())) {
            caja->setFocus();
            return false;
        }
    }
    return true;
}

void FrmMvVentasTotales::CmdAceptar_Click()
{
    nucleo_.mAceptando = true;
    const bool validos = DatosValidos();
    nucleo_.mAceptando = false;
    if (!validos)
        return;
    nucleo_.CalcularTotales(true, true);
    Pintar();
    const bool hayPagos = SSTab1->isTabVisible(1);
    if (hayPagos && SSTab1->currentIndex() == 0 && MSFlexGrid2->rowCount() == 0
        && mIntentosAceptar < 2) {
        ++mIntentosAceptar;
        SSTab1->setCurrentIndex(1);
        MediosPagoDefault();
        return;
    }
    if (pagos_->ObtieneTotales())
        return;
    PintarPagos();
    pAcepto = true;
    pCargoMediosDePago = MSFlexGrid2->rowCount() > 0;
    pImprimirRecibo = ChkImprimeCobranza->isChecked();
    pSubtotal = pParcial - pImporteDescuento;
    if (campos_.Caja(QStringLiteral("TxtTot_Descuentos")).isEmpty())
        TxtTot_Descuentos->setText(QStringLiteral("0"));
    // Only an accepted voucher changes this workstation's receipt choice.
    GrabaDfg(ClaveImprimeRecibo(), pImprimirRecibo ? QStringLiteral("1") : QStringLiteral("0"));
    alMostrar_.reset();
    accept();
}

void FrmMvVentasTotales::CmdCancelar_Click()
{
    if (alMostrar_)
        static_cast<PantallaTotales &>(*this) = *alMostrar_;
    alMostrar_.reset();
    pAcepto = false;
    reject();
}

void FrmMvVentasTotales::MostrarModal()
{
    AsegurarCarga();
    alMostrar_ = std::make_unique<PantallaTotales>(static_cast<const PantallaTotales &>(*this));
    pAcepto = false;
    Pintar();
    Dialogos().EjecutarDialogo(*this);
}

void FrmMvVentasTotales::showEvent(QShowEvent *evento)
{
    AsegurarCarga();
    QDialog::showEvent(evento);
    if (SSTab1->currentIndex() == 0)
        QTimer::singleShot(0, this, [this] {
            if (auto *c = Campo(QStringLiteral("PorcentDescuento")); c->isEnabled())
                c->setFocus();
        });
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

bool FrmMvVentasTotales::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    auto *tecla = static_cast<QKeyEvent *>(evento);
    const auto mods
        = tecla->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    try {
        switch (tecla->key()) {
        case Qt::Key_F2:
            // A box being left is validated first, as its focus loss would do.
            if (auto *caja = qobject_cast<QLineEdit *>(focusWidget()); caja && caja->isModified()
                && std::find(TxtFields.begin(), TxtFields.end(), caja) != TxtFields.end()) {
                if (!ValidarCaja(caja))
                    return true;
            }
            CmdAceptar_Click();
            return true;
        case Qt::Key_F5:
            CmdConsultar();
            return true;
        case Qt::Key_Escape:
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
                cuentaRapida_.clear();
                if (ValidarCuentaRapida()) {
                    const Moneda resto = Restante();
                    if (TxtAux2->text().trimmed().isEmpty() && resto > Moneda())
                        TxtAux2->setText(Mostrar(resto));
                    TxtAux2->setFocus();
                    TxtAux2->selectAll();
                }
                return true;
            }
            if (objeto == TxtAux2) {
                AgregarLineaRapida();
                return true;
            }
            if (auto *caja = qobject_cast<QLineEdit *>(objeto);
                caja && std::find(TxtFields.begin(), TxtFields.end(), caja) != TxtFields.end()) {
                if (ValidarCaja(caja))
                    focusNextChild();
                return true;
            }
            break;
        default:
            break;
        }
    } catch (const ErrorVB &) {
        // The keys' actions run with their errors ignored.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}
