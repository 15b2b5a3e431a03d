/*
 * Builds and runs the article entry screen: a barcode is typed, its article is loaded from the
 * database or described by web services, the operator corrects the boxes, and F2 saves. Boxes are
 * found by their DataField name, so the same names tie together the widgets, the record columns
 * and the validation rules. Keys and focus changes pass through one event filter into CampoValida,
 * which runs the rule of a box as a list of repeatable steps. Saving copies the screen into a
 * PantallaArticulo, lets GrabacionArticulo write it and puts the changed fields back. The flags
 * cargando_, validando_, Grabando and grabando_ keep these paths from setting one another off, and
 * Cargar reads the settings that the constructor leaves unread.
 */
#include "FrmArtAlta.h"

#include "AperturaEscritorio.h"
#include "Carpetas.h"
#include "ClienteHttp.h"
#include "CodigosTablas.h"
#include "ConfigFormulario.h"
#include "Configuracion.h"
#include "DefineConsulta.h"
#include "ErrorVB.h"
#include "Formatos.h"
#include "GuardaOcupado.h"
#include "ImagenesArticulo.h"
#include "LectorJson.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "PrecioUtilidad.h"
#include "PreciosReferencia.h"
#include "Recordset.h"
#include "Rt_ImgThumbs.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "SubConsultaLike.h"
#include "TablasAuxiliares.h"
#include "TeclasWindows.h"
#include "clsAccesoDatos.h"
#include "clsArchivoIni.h"
#include "clsFormularios.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The entry boxes: DataField, Tag, MaxLength and label caption, by index.
struct DefCaja
{
    const char *dataField, *tag;
    int largo;
    const char *etiqueta;
};
// The position in this table is the index of the box in txtFields and validarAlSalir_, and the
// enum below names those positions, so a new row needs its enum value too. A length of 0 sets no
// limit. The tag names the table or view behind a code: VerRelacion and Consultar pass over a box
// whose tag is blank, and " " counts as blank because both trim it.
const DefCaja kCajas[] = {
    {"IdArticulo", "v_ma_articulos", 25, "Codigo :"},
    {"Descripcion", "", 150, "Descripción"},
    {"Precio", "", 0, "Precio de venta...."},
    {"IdUnidad", "V_ta_unidad", 4, "Unidad Medida:"},
    {"IdRubro", "v_ta_rubros", 4, "Rubro:"},
    {"IdTipo", "v_ta_tipoArticulo", 4, "Marca"},
    {"IdFamilia", "v_ta_familias", 4, "Familia ( ** NO **)"},
    {"Costo", "", 0, "Costo......................"},
    {"Codigo", "V_MA_ARTICULOS", 25, "Codigo de Barras"},
    {"TasaIVA", "", 0, "Alicuota de IVA......"},
    {"Utl_P1", "", 0, "Utilidad"},
    {"CodigoArtProveedor", " ", 25, "Artículo Proveedor"},
    {"CuentaProveedor", "vt_proveedores", 15, "Codigo Proveedor"},
    {"RutaImagen", " ", 150, ""},
};
enum : int {
    iIdArticulo = 0,
    iDescripcion = 1,
    iPrecio = 2,
    iIdUnidad = 3,
    iIdRubro = 4,
    iIdTipo = 5,
    iIdFamilia = 6,
    iCosto = 7,
    iCodigo = 8,
    iTasaIVA = 9,
    iUtl = 10,
    iArtProv = 11,
    iCuentaProv = 12,
    iRutaImagen = 13
};

const char *const kAviso = "Aviso al operador...";
const QString kCyan = u"#00FFFF"_s;

clsAccesoDatos &Bd()
{
    return Sesion::Actual().gBD();
}

// Field names are compared without regard to case because this screen spells them in more than one
// way, such as "IdTipo" for the box and "idTipo" for its description.
bool EsCampo(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

QString DataField(const QObject *o)
{
    return o->property("DataField").toString();
}

// The control of a control array whose DataField is the name, any letter case.
template <class T>
T *PorCampo(const std::vector<T *> &controles, const QString &dataField)
{
    // The first match wins, and a name that no control carries gives nullptr. The array must have
    // no empty slots, because DataField reads a property from every control it passes.
    for (T *c : controles)
        if (DataField(c).compare(dataField, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

// Takes the session's number of decimals, capped at 4, and falls back to 2 when it is not a
// positive whole number: "3" gives 3, "6" gives 4, and "0", "" or "x" give 2.
int Decimales()
{
    bool ok = false;
    const int d = Sesion::Actual().gCantidadDecimales.trimmed().toInt(&ok);
    return ok && d > 0 ? std::min(d, 4) : 2;
}

clsArchivoIni Ini()
{
    return clsArchivoIni(
        Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Morvelt.INI")));
}

// The section name starts with the station's key, so each station keeps its own "keep values"
// choice. Cargar reads this section, and GuardarOpciones and the check box's handler write it; all
// of them must go through this function to meet at the same place.
QString SeccionLimpiar()
{
    return Sesion::Actual().gClaveEstacion + u"LimpiarPantallaDeArticulos"_s;
}

// The pictures folder as a path: a relative setting lies in the program folder.
QString CarpetaImagenesAbsoluta(const QString &carpeta)
{
    const QString c = carpeta.trimmed();
    // A blank setting means the program folder itself, so the callers get a folder to join names
    // to even when nothing is configured.
    if (c.isEmpty())
        return Carpetas::Programa();
    return QDir::isAbsolutePath(c) ? c : Carpetas::Unir(Carpetas::Programa(), c);
}

// Returns a null image when the file cannot be read, and fills the error text just in that case
// and if the caller passed a place for it. Auto-transform applies the orientation stored in a
// photograph, so that it is not shown on its side.
QImage LeerImagen(const QString &ruta, QString *error = nullptr)
{
    QImageReader lector(ruta);
    lector.setAutoTransform(true);
    QImage img = lector.read();
    if (img.isNull() && error)
        *error = QStringLiteral("El archivo %1 no es una imagen que se pueda mostrar.").arg(ruta);
    return img;
}

// The reference prices' quantity column never narrower than its header's text.
void AnchoCantidad(QHeaderView &cabecera)
{
    // Taking the larger of the two widths means that a column the operator has widened is not
    // shrunk again when the font or style changes. Section 3 is "Cantidad Disponible".
    cabecera.resizeSection(3, std::max(cabecera.sectionSize(3), cabecera.sectionSizeHint(3)));
}

} // namespace

// Builds the controls and connects them, no more. The settings, the price list and the saved
// options are read in Cargar, which has to run before the screen is used.
FrmArtAlta::FrmArtAlta(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(u"FrmArtAlta"_s);
    ArmarPantalla();
}

FrmArtAlta::~FrmArtAlta() = default;

// Gives nullptr for a name that is not in kCajas. Most callers use the result directly, so
// renaming a DataField there means changing the names passed here as well.
QLineEdit *FrmArtAlta::Caja(const QString &dataField) const
{
    return PorCampo(txtFields, dataField);
}

QLineEdit *FrmArtAlta::Descripcion(const QString &dataField) const
{
    return PorCampo(TxtDesc, dataField);
}

QLabel *FrmArtAlta::Etiqueta(const QString &dataField) const
{
    return PorCampo(lblDesc, dataField);
}

QCheckBox *FrmArtAlta::Marca(const QString &dataField) const
{
    return PorCampo(ChkFields, dataField);
}

// Creates the controls in an order that matters: the boxes of the frame are made row by row, which
// sets the tab order, and the event filter goes on at the very end, when all the children exist.
// The positions are fixed pixels because the window cannot be resized.
void FrmArtAlta::ArmarPantalla()
{
    setWindowTitle(u"Articulos"_s);
    // At 15 twips to a pixel, 11115 / 15 = 741 and 9390 / 15 = 626.
    setFixedSize(741, 626); // 11115 x 9390 twips
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, Qt::white);
    setPalette(fondo);

    const auto etiqueta
        = [this](QWidget *padre, const QString &texto, int x, int y, int w, int h = 20) {
              auto *l = new QLabel(texto, padre ? padre : this);
              l->setGeometry(x, y, w, h);
              return l;
          };
    const auto boton
        = [this](const QString &nombre, const QString &texto, int x, int y, int w, int h = 30) {
              auto *b = new QPushButton(texto, this);
              b->setObjectName(nombre);
              b->setGeometry(x, y, w, h);
              // In a QDialog an auto-default button would be pressed by Enter. Here Enter
              // validates a box and moves on to the next one, so the buttons stay out of it.
              b->setAutoDefault(false);
              return b;
          };

    Label1 = etiqueta(nullptr,
        u"Articulo inexistente...! - Opcion Alta Directa por Codigo de Barra"_s, 8, 6, 725, 24);
    Label1->setObjectName(u"Label1"_s);
    Label1->setStyleSheet(u"background:#FF0000; color:white; font-weight:bold;"_s);
    Label1->setAlignment(Qt::AlignCenter);
    Label3 = etiqueta(nullptr, u"Pulse ESC para cerrar esta pantalla. "_s, 8, 32, 400, 18);
    CmdAlta = boton(u"CmdAlta"_s, u"[F2] Grabar"_s, 8, 54, 130);
    CmdConsultar = boton(u"CmdConsultar"_s, u"[F5] Consultar"_s, 144, 54, 130);
    CmdCancelar = boton(u"CmdCancelar"_s, u"[ESC] Cancelar"_s, 280, 54, 130);

    auto *FramAlta = new QGroupBox(this);
    FramAlta->setObjectName(u"FramAlta"_s);
    FramAlta->setGeometry(8, 88, 505, 398);

    // Both vectors get their full size first because the loop below fills them in screen order,
    // not in index order. The order list must name every index once: an index left out would leave
    // a null pointer, which PorCampo would then read through.
    txtFields.assign(std::size(kCajas), nullptr);
    validarAlSalir_.assign(std::size(kCajas), false);
    // Rows in the order of the screen (the order of the focus too).
    const int orden[] = {iCodigo, iIdArticulo, iDescripcion, iPrecio, iCosto, iUtl, iTasaIVA,
        iIdUnidad, iIdRubro, iIdTipo, iArtProv, iCuentaProv, iIdFamilia, iRutaImagen};
    const struct
    {
        const char *dataField, *tooltip;
    } descs[] = {{"IdRubro", "Ingrese la descripcion del rubro"},
        {"idTipo", "Ingrese la descripcion de la Marca"},
        {"IdUnidad", "Ingrese la descripcion de la Unidad de Medida"}, {"idFamilia", ""}};
    TxtDesc.assign(4, nullptr);
    // Top of the next row. Eleven rows of 24 and the description's 28 take it from 14 to 306,
    // where the check boxes go; 22 more gives 328 for the help text, and 50 more gives 378 for the
    // last line, which is 20 high and ends at 398, the height of the frame.
    int y = 14;
    for (const int i : orden) {
        const DefCaja &d = kCajas[i];
        auto *caja = new QLineEdit(FramAlta);
        caja->setObjectName(u"txtFields_%1"_s.arg(i));
        caja->setProperty("Index", i);
        caja->setProperty("DataField", QString::fromLatin1(d.dataField));
        caja->setProperty("Tag", QString::fromLatin1(d.tag));
        if (d.largo > 0)
            caja->setMaxLength(d.largo);
        txtFields[i] = caja;
        // The family code and the picture path have no row of their own: they are hidden boxes
        // that carry the value from the loaded record to the save. The loop continues before y
        // advances, so they leave no gap on the screen.
        if (i == iIdFamilia || i == iRutaImagen) {
            caja->setGeometry(0, 0, 10, 10);
            caja->hide();
            caja->setEnabled(i != iIdFamilia);
            continue;
        }
        QLabel *l = etiqueta(FramAlta, QString::fromUtf8(d.etiqueta), 10, y, 140, 22);
        const bool ancha = i == iDescripcion;
        caja->setGeometry(
            150, y, ancha ? 345 : (i == iCodigo || i == iIdArticulo ? 200 : 110), ancha ? 26 : 22);
        if (i == iUtl) {
            lbRubro4 = l;
            lbRubro4->setObjectName(u"lbRubro_4"_s);
        }
        if (i == iCodigo) {
            Label9 = l;
            Label9->setObjectName(u"Label9"_s);
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        if (i == iDescripcion || i == iPrecio) {
            QFont f = caja->font();
            f.setBold(true);
            caja->setFont(f);
        }
        if (i == iTasaIVA)
            caja->setAlignment(Qt::AlignRight);
        if (i == iTasaIVA || i == iUtl)
            etiqueta(FramAlta, u"%"_s, 264, y, 14, 22);
        if (i == iArtProv)
            caja->setToolTip(u"Este es el codigo de articulo que utiliza el proveedor"_s);
        // These numbers have to match the order of the first labels in lblDesc (0 rubro, 1 tipo, 2
        // unidad), because DescripcionesDeEtiquetas copies label i into description box i.
        const int desc = i == iIdRubro ? 0 : i == iIdTipo ? 1 : i == iIdUnidad ? 2 : -1;
        if (desc >= 0) {
            auto *t = new QLineEdit(FramAlta);
            t->setObjectName(u"TxtDesc_%1"_s.arg(desc));
            t->setProperty("Index", desc);
            t->setProperty("DataField", QString::fromLatin1(descs[desc].dataField));
            t->setProperty("Tag", u"Descripcion"_s);
            t->setToolTip(QString::fromLatin1(descs[desc].tooltip));
            t->setGeometry(266, y, 229, 22);
            TxtDesc[desc] = t;
        }
        y += ancha ? 28 : 24;
    }
    // The family's description box is made apart because its row left the loop before the
    // descriptions were created. It fills slot 3, which would otherwise stay null in TxtDesc.
    auto *familia = new QLineEdit(FramAlta);
    familia->setObjectName(u"TxtDesc_3"_s);
    familia->setProperty("Index", 3);
    familia->setProperty("DataField", u"idFamilia"_s);
    familia->hide();
    TxtDesc[3] = familia;

    const struct
    {
        const char *dataField, *tag;
    } etiquetas[]
        = {{"IdRubro", "Descripcion"}, {"idTipo", "Descripcion"}, {"IdUnidad", "descripcion"},
            {"idFamilia", "Descripcion"}, {"CuentaProveedor", "RazonSocial"}};
    // The first four labels are hidden and serve as storage: VerRelacion writes the description of
    // a code into them, and DescripcionesDeEtiquetas copies three of them to the boxes the
    // operator sees. The fifth is visible and shows the supplier's name. The text "..." stands for
    // "no description" and is turned into an empty text wherever a label is read.
    for (int i = 0; i < 5; ++i) {
        auto *l = new QLabel(u"..."_s, FramAlta);
        l->setObjectName(u"lblDesc_%1"_s.arg(i));
        l->setProperty("Index", i);
        l->setProperty("DataField", QString::fromLatin1(etiquetas[i].dataField));
        l->setProperty("Tag", QString::fromLatin1(etiquetas[i].tag));
        if (i < 4)
            l->hide();
        lblDesc.push_back(l);
    }
    lblDesc[3]->setEnabled(false);
    lblDesc[4]->setGeometry(266, txtFields[iCuentaProv]->y(), 229, 22);
    lblDesc[4]->setEnabled(false);

    const char *chk[][2] = {{"Exento", "Exento de IVA"}, {"Pesable", "Producto para Balanza"}};
    for (int i = 0; i < 2; ++i) {
        auto *c = new QCheckBox(QString::fromLatin1(chk[i][1]), FramAlta);
        c->setObjectName(u"ChkFields_%1"_s.arg(i));
        c->setProperty("Index", i);
        c->setProperty("DataField", QString::fromLatin1(chk[i][0]));
        c->setGeometry(150 + i * 170, y, 165, 20);
        ChkFields.push_back(c);
    }
    y += 22;
    auto *Label2 = etiqueta(FramAlta,
        u"Puede obtener los datos desde la base de codigos de barra (F7) o completar los datos "
        "y pulsar F2 para dar de alta el producto desde esta misma pantalla. El Rubro unidad y "
        "Marca pueden ser cambiados."_s,
        10, y, 296, 50);
    Label2->setWordWrap(true);
    QFont chica = Label2->font();
    chica.setPointSizeF(chica.pointSizeF() * 0.8);
    Label2->setFont(chica);
    CmdMaestro = new QPushButton(u"[F7] Obtener de Base Maestra"_s, FramAlta);
    CmdMaestro->setObjectName(u"CmdMaestro"_s);
    CmdMaestro->setAutoDefault(false);
    CmdMaestro->setGeometry(310, y + 6, 187, 30);
    y += 50;
    LblLista = etiqueta(FramAlta, u"LISTA:"_s, 10, y, 240, 20);
    lblPreciosIva
        = etiqueta(FramAlta, u"El precios de Venta informado incluye IVA"_s, 222, y, 275, 20);
    lblPreciosIva->setFrameShape(QFrame::Box);
    lblPreciosIva->hide();
    LblProceso = new QLabel(u"..."_s, this);
    LblProceso->setObjectName(u"LblProceso"_s);
    LblProceso->setGeometry(8, 488, 505, 28);
    LblProceso->setFrameShape(QFrame::Box);
    LblProceso->setAlignment(Qt::AlignCenter);
    LblProceso->setWordWrap(true);
    LblProceso->setAutoFillBackground(true);

    lblMensaje = etiqueta(nullptr, {}, 522, 90, 212, 18);
    lblMensaje->setObjectName(u"lblMensaje"_s);
    PicLogo = etiqueta(nullptr, {}, 536, 110, 185, 169); // 2775 x 2535 twips
    PicLogo->setObjectName(u"PicLogo"_s);
    PicLogo->setFrameShape(QFrame::Box);
    PicLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CmdPegar = boton(u"CmdPegar"_s, u"PEGAR"_s, 522, 284, 52, 26);
    CmdBuscar1 = boton(u"CmdBuscar1"_s, u"Buscar"_s, 576, 284, 52, 26);
    CmdGoogle = boton(u"CmdGoogle"_s, u"Google"_s, 630, 284, 52, 26);
    CmdQuitar1 = boton(u"CmdQuitar1"_s, u"Quitar"_s, 684, 284, 52, 26);
    const auto opcion = [this](const QString &nombre, const QString &texto, int y) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(nombre);
        c->setGeometry(526, y, 210, 22);
        return c;
    };
    ChkLimpiar = opcion(u"ChkLimpiar"_s, u"&Mantener valores al grabar"_s, 318);
    ChkControlPrecios = opcion(u"ChkControlPrecios"_s, u"Modo control de precio. "_s, 342);
    ChkControlPrecios->setToolTip(u"solo pide codigo de barra"_s);
    ChkOrdenDP = opcion(u"ChkOrdenDP"_s, u"Descripcion y precio"_s, 366);
    ChkBuscarImagen = opcion(u"ChkBuscarImagen"_s, u"Descargar imagen "_s, 390);
    ChkBaseMaestra = opcion(u"ChkBaseMaestra"_s, u"Buscar en Base Maestra"_s, 414);
    Command1 = boton(u"Command1"_s, u"Command1"_s, 526, 440, 90, 24);

    auto *Label5 = etiqueta(nullptr, u"PRECIOS DE REFERENCIA"_s, 8, 518, 725, 18);
    Label5->setStyleSheet(u"background:black; color:white; font-weight:bold;"_s);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(u"ListView1"_s);
    ListView1->setGeometry(8, 536, 725, 70);
    ListView1->setHeaderLabels({u"Comencio"_s, u"Fecha"_s, u"Precio"_s, u"Cantidad Disponible"_s,
        u"Disponible"_s, u" URL"_s});
    ListView1->setRootIsDecorated(false);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setIconSize(QSize(16, 16));
    ListView1->header()->resizeSection(0, 160);
    AnchoCantidad(*ListView1->header());
    ListView1->viewport()->installEventFilter(this);
    etiqueta(nullptr, u"<Haga doble click en un item para abrir la oferta>"_s, 8, 607, 400, 18);

    connect(CmdAlta, &QPushButton::clicked, this, [this] { CmdAlta_Click(); });
    connect(CmdConsultar, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { CmdCancelar_Click(); });
    connect(CmdMaestro, &QPushButton::clicked, this, [this] { CmdMaestro_Click(); });
    // This call passes llenarlist as false, so the screen is cleared and filled from the product
    // service. The barcode is read into a text of its own before the call, which is why it
    // survives the clearing of its box.
    connect(Command1, &QPushButton::clicked, this, [this] {
        bool e = false;
        QString m;
        ObtenerDescMaestra2025(Caja(u"Codigo"_s)->text(), e, m, false);
    });
    connect(CmdPegar, &QPushButton::clicked, this, [this] { PegarImagen(); });
    connect(CmdBuscar1, &QPushButton::clicked, this, [this] { BuscarImagen(); });
    connect(CmdGoogle, &QPushButton::clicked, this, [this] { BuscarEnWeb(); });
    connect(CmdQuitar1, &QPushButton::clicked, this, [this] { QuitarImagen(); });
    for (QCheckBox *c : {ChkBaseMaestra, ChkBuscarImagen, ChkControlPrecios, ChkOrdenDP})
        connect(c, &QCheckBox::toggled, this, [this, c] {
            // The options are also set by code, when the window loads them on being activated.
            // Without this check every such load would write the values straight back to the
            // settings.
            if (!cargando_)
                GuardaConfigFormulario(this, {}, c->objectName());
        });
    // This option is kept in the INI file per station, not with the other options of the form, and
    // it has no cargando_ check. Cargar therefore blocks the signals of the box while setting it.
    connect(ChkLimpiar, &QCheckBox::toggled, this, [this] {
        Ini().Escribir(SeccionLimpiar(), u"Valor"_s, ChkLimpiar->isChecked() ? u"1"_s : u"0"_s);
    });
    // The filter sits on every child so that the function keys work from whichever control has the
    // focus. It has to come last: a control created after this loop would miss the keys, the focus
    // colour and the validation on leaving.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// The executable's name decides two things: inicializa shows "COMPRA" and leaves the price list
// code empty, and the save reads its settings for that program.
bool FrmArtAlta::EsProgramaCompras() const
{
    return Sesion::NombreEjecutable().compare(u"Compras"_s, Qt::CaseInsensitive) == 0;
}

// An empty background keeps the colour the line already has. repaint() draws at once instead of
// waiting for the event loop, so the text is on the screen before the caller goes on to a web
// request or a save.
void FrmArtAlta::Proceso(const QString &texto, const QString &fondo)
{
    LblProceso->setText(texto);
    if (!fondo.isEmpty())
        LblProceso->setStyleSheet(u"background:%1;"_s.arg(fondo));
    LblProceso->repaint();
}

// Prepares the screen for use. cargando_ is raised around inicializa so that an option box changed
// by the clearing is not saved as the operator's choice, and it is lowered before ChkBaseMaestra
// is set, since that change is meant to be saved.
void FrmArtAlta::Cargar()
{
    cargando_ = true;
    if (DesdeConsulta)
        Label1->hide();
    inicializa();
    CarpetaImagenes = Cfg(u"RutaImagenes"_s).trimmed();
    cargando_ = false;
    // A change of the box by code saves it for the user, as a click does.
    ChkBaseMaestra->setChecked(!Cfg(u"WSArticulos"_s).trimmed().isEmpty());
    {
        // Setting the box would fire its toggled handler, which would write the value just read
        // back into the INI file.
        const QSignalBlocker b(ChkLimpiar);
        ChkLimpiar->setChecked(
            Ini().Leer(SeccionLimpiar(), u"Valor"_s, u"0"_s).trimmed().toInt() != 0);
    }
    // The length of the article code is the number of letters C in the mask, upper or lower case:
    // "xxCCCCCCx" gives 6. A mask without any, or an empty one, gives 5. The save receives this
    // length through AjustesArticulo.
    const QString tipoEan = Cfg(u"TIPOEAN"_s).trimmed();
    LargoCodigo = int(tipoEan.count(u'C', Qt::CaseInsensitive));
    if (LargoCodigo == 0)
        LargoCodigo = 5;
}

void FrmArtAlta::changeEvent(QEvent *evento)
{
    QDialog::changeEvent(evento);
    // The reference prices' headers in the window's font: the quantity's shows whole.
    if (evento->type() == QEvent::FontChange || evento->type() == QEvent::StyleChange)
        AnchoCantidad(*ListView1->header());
    // The four options are read again whenever the window becomes the active one, so a change made
    // elsewhere shows on return. cargando_ keeps this reading from being saved again.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        cargando_ = true;
        for (const char *n :
            {"ChkBuscarImagen", "ChkBaseMaestra", "ChkOrdenDP", "ChkControlPrecios"})
            CargaConfigFormulario(this, {}, QString::fromLatin1(n));
        cargando_ = false;
    }
}

void FrmArtAlta::GuardarOpciones()
{
    GuardaConfigFormulario(this, {}, {}, false);
    Ini().Escribir(SeccionLimpiar(), u"Valor"_s, ChkLimpiar->isChecked() ? u"1"_s : u"0"_s);
}

// Closed from its title bar: unloaded as by Esc, but pAceptar stays as it was.
void FrmArtAlta::closeEvent(QCloseEvent *evento)
{
    GuardarOpciones();
    evento->accept();
}

// QDialog calls this for its own way of rejecting. Sending it through the cancel button's code
// saves the options and sets pAceptar to false there too. That code ends with done(), not
// reject(), which would come back here without end.
void FrmArtAlta::reject()
{
    CmdCancelar_Click();
}

// Drops the two halves of the picture state together: imglogo is the full picture, which Pantalla
// reports as TieneImagen, and picLogoTiene_ tells whether the label shows something, which decides
// on a download. The path in the RutaImagen box is left alone; QuitarImagen clears that as well.
void FrmArtAlta::LimpiarImagen()
{
    imglogo = QImage();
    PicLogo->clear();
    picLogoTiene_ = false;
}

void FrmArtAlta::inicializa()
{
    // Each step is trapped by itself, so a setting that cannot be read leaves its own value as it
    // was and the rest of the screen is still prepared. Errors of other types than ErrorVB are not
    // held here.
    const auto paso = [](auto &&f) {
        try {
            f();
        } catch (const ErrorVB &) { }
    };
    paso([&] { EsRetail = Cfg(u"RETAIL"_s).trimmed().compare(u"SI"_s, Qt::CaseInsensitive) == 0; });
    // With "Mantener valores al grabar" ticked just the article code is emptied, so that the next
    // article starts from the values of the last one but cannot take its code.
    paso([&] {
        if (!ChkLimpiar->isChecked())
            clsFormularios::LimpiarControles(this);
        else
            Caja(u"IdArticulo"_s)->clear();
    });
    paso([&] {
        clsFormularios::SeleccionarTexto(txtFields[iCodigo]);
        txtFields[iCodigo]->setFocus();
    });
    paso([&] { LimpiarImagen(); });
    paso([&] {
        MaestroConIva
            = Cfg(u"MaestroArticuloConIva"_s).trimmed().compare(u"SI"_s, Qt::CaseInsensitive) == 0;
    });
    lblPreciosIva->setVisible(MaestroConIva);
    paso([&] {
        if (!EsRetail)
            return;
        txtFields[iPrecio]->setEnabled(true);
        txtFields[iPrecio]->show();
        txtFields[iUtl]->show();
        lbRubro4->show();
        lblPreciosIva->show();
    });
    pIdLista.clear();
    paso([&] {
        // The configured rate is read when there is no rate yet. A rate left by an article loaded
        // earlier is kept and goes into the box a few lines below.
        if (TasaIvaActual.EsCero())
            TasaIvaActual = clsUtilidades::ValorMoneda(Cfg(u"PIVA"_s));
    });
    paso([&] {
        if (EsProgramaCompras()) {
            LblLista->setText(u"Lista: COMPRA"_s);
            return;
        }
        // The list code is shown with the list's name, looked up with the code brought to width 4.
        // AsignarDatos uses the same list later to choose the sale price.
        pIdLista = Cfg(u"Fond_ListaPR"_s);
        LblLista->setText(u"Lista: "_s + pIdLista + u" "_s
            + Bd().ObtenerValor(u"V_MA_PRECIOSCAB"_s, clsUtilidades::TextoAncho(pIdLista, 4),
                      u"Nombre"_s, u"IdLista"_s, 8)
                  .toString());
    });
    paso([&] { Caja(u"TasaIVA"_s)->setText(TasaIvaActual.ATextoLocal()); });
    for (int i = 0; i < 3; ++i)
        TxtDesc[i]->clear();
    for (QLabel *l : lblDesc)
        l->setText(u"..."_s);
    for (QCheckBox *c : ChkFields)
        c->setChecked(false);
    Proceso({}, u"white"_s);
    Grabando = false;
    // CampoValida compares a typed amount with these values to see whether it changed. Starting
    // from zero means that the first price or cost other than zero counts as a change and triggers
    // the calculation.
    PrecioActual = CostoActual = UtilidadActual = Moneda();
    // The new/known flags are left to the next barcode check: a save takes its road from the
    // barcode or the description it is given.
}

// Hands over the code kept after a save and empties it, so it can be placed once: a second call
// without a new save or load in between would put an empty text in the barcode box.
void FrmArtAlta::PonerCodigo()
{
    Caja(u"Codigo"_s)->setText(CodArtNuevo.trimmed());
    CodArtNuevo.clear();
}

// --- Keys and focus ---

bool FrmArtAlta::eventFilter(QObject *objeto, QEvent *evento)
{
    // The mouse event reaches the viewport of the list, not the list itself, so the position can
    // be passed to itemAt as it is. A double click on the empty area gives a null item, which
    // AbrirOferta answers with a message.
    if (objeto == ListView1->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
        const auto *m = static_cast<QMouseEvent *>(evento);
        QTreeWidgetItem *item = ListView1->itemAt(m->position().toPoint());
        if (item)
            ListView1->setCurrentItem(item);
        AbrirOferta(item);
        return true;
    }
    // Objects other than the entry boxes get index -1, which keeps them out of the colouring, the
    // validation and the amount filter below while the function keys still work on them.
    auto *caja = qobject_cast<QLineEdit *>(objeto);
    const int indice = caja && caja->objectName().startsWith(u"txtFields_"_s)
        ? caja->property("Index").toInt()
        : -1;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(evento);
        const int codigo = TeclasWindows::Codigo(*k);
        if (codigo == 113 || codigo == 27 || codigo == 118 || codigo == 116) {
            // The screen sees the key first and the focused control receives it too; a key
            // the control passes on to its parents goes no further.
            if (objeto != QApplication::focusWidget())
                return true;
            Teclas(codigo);
            return false;
        }
        if (indice >= 0 && clsFormularios::EsTeclaAvance(codigo)) {
            // The key is consumed here: TeclaEnCaja has already validated the box and moved the
            // focus, and letting the event through would give it to the box and to the dialog as
            // well.
            TeclaEnCaja(indice, codigo);
            return true;
        }
        if (indice == iPrecio || indice == iCosto || indice == iTasaIVA || indice == iUtl)
            return clsFormularios::FiltrarTeclaImporte(caja, *k);
        break;
    }
    case QEvent::FocusIn:
        if (indice >= 0) {
            // Remembers the box for Consultar, which opens the lookup of the last box entered, and
            // arms the validation that FocusOut will run.
            CampoActual = indice;
            caja->setStyleSheet(u"background:%1; color:black;"_s.arg(kCyan));
            caja->selectAll();
            validarAlSalir_[indice] = true;
            // In price control mode the barcode is the one box in use, so any other entry box that
            // gets the focus sends it straight back.
            if (ChkControlPrecios->isChecked() && indice != iCodigo)
                txtFields[iCodigo]->setFocus();
        }
        break;
    case QEvent::FocusOut:
        if (indice >= 0) {
            caja->setStyleSheet(u"background:white; color:black;"_s);
            // Switching to another window or opening a popup menu is not leaving the box, so
            // neither validates it. The flag works once per entry: TeclaEnCaja clears it after
            // validating by key, and the focus change that follows does not validate the same text
            // again. validando_ covers the focus moves made by the validation itself.
            const auto razon = static_cast<QFocusEvent *>(evento)->reason();
            if (validarAlSalir_[indice] && indice != iDescripcion && !validando_
                && razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
                validarAlSalir_[indice] = false;
                CampoValida(indice);
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmArtAlta::Teclas(int keyCode)
{
    // The key codes are those the buttons announce: 113 is F2, 27 is Esc, 118 is F7 and 116 is F5.
    switch (keyCode) {
    case 113:
        CmdAlta_Click();
        break;
    case 27:
        CmdCancelar_Click();
        break;
    case 118:
        CmdMaestro_Click();
        break;
    case 116:
        Consultar();
        break;
    }
}

void FrmArtAlta::TeclaEnCaja(int indice, int keyCode)
{
    if (!clsFormularios::EsTeclaAvance(keyCode))
        return;
    // Cleared before validating, because the focus will move afterwards and FocusOut would
    // otherwise run the same rule a second time, showing a refusal message twice.
    validarAlSalir_[indice] = false;
    CampoValida(indice);
    if (HuboError_) {
        txtFields[indice]->setFocus();
        return;
    }
    if (indice == iDescripcion && ChkOrdenDP->isChecked()) {
        txtFields[iPrecio]->setFocus();
        return;
    }
    // A rule may have moved the focus itself: the barcode sends it to the price, and an unknown
    // table code sends it to the description box. Advancing is left for the case in which the
    // focus is still here, or one box would be skipped.
    if (QApplication::focusWidget() == txtFields[indice])
        clsFormularios::AvanzarCampo(keyCode);
}

// --- Validation ---

void FrmArtAlta::Rechazar(const QString &mensaje)
{
    // Keeps the first message and ignores later ones, so a box that fails two checks shows one
    // message. CampoValida shows it when its steps are over.
    HuboError_ = true;
    if (mensaje_.isEmpty())
        mensaje_ = mensaje;
}

// Validates one box. The branch for its DataField adds steps to a list, EjecutarPasos runs them
// with the operator deciding about failures, and a refusal recorded by Rechazar is shown at the
// end. The result is left in HuboError_, which TeclaEnCaja reads. The steps hold references to the
// local variables here, so they must not outlive this call.
void FrmArtAlta::CampoValida(int indice)
{
    // Message boxes and focus changes made by a step can bring the event filter back here. The
    // inner call returns at once, leaving the step list and the error flag of the outer one
    // intact.
    if (validando_)
        return;
    validando_ = true;
    HuboError_ = false;
    mensaje_.clear();
    QLineEdit *caja = txtFields[indice];
    const QString texto = caja->text();
    const QString campo = DataField(caja);
    // The rule of the box, in steps: a step that fails is run again, skipped or ends the
    // validation, as the operator answers.
    std::vector<Paso> pasos;
    // The barcode's lookup, read by the steps that follow it.
    Recordset rs; // the article row the barcode finds
    const bool vacio = texto.trimmed().isEmpty();
    bool buscado = false;
    bool encontrado = false;
    QString descripcion; // the master base's
    // These two are evaluated when a step runs, not when the list is built, so they see what
    // "buscar" found. For an empty barcode both are false and the steps that depend on them do
    // nothing.
    const auto conocido = [&] { return !vacio && encontrado; };
    const auto nuevo = [&] { return !vacio && !encontrado; };
    const auto paso = [&pasos](const char *nombre, std::function<void()> accion) {
        pasos.push_back(Paso{QString::fromLatin1(nombre), std::move(accion)});
    };
    // The description has no rule: its branch is empty, no steps are added, and any text is
    // accepted here.
    if (EsCampo(campo, "Descripcion")) {
    } else if (EsCampo(campo, "Codigo")) {
        // The barcode is never refused: any text is looked up as it was typed. Each
        // statement is a step of its own. A lookup that fails, answered with Ignore, takes
        // the barcode as not on file: the screen no longer holds the article loaded before
        // (its code box is emptied and it counts as new), so F2 cannot write over it.
        paso("codigo", [&] {
            if (!vacio)
                return;
            ArticuloNuevo = true;
            ArticuloExiste = false;
        });
        paso("buscar", [&] {
            if (vacio)
                return;
            encontrado = Bd().ExisteRegistro(u"V_MA_ARTICULOS"_s,
                clsUtilidades::TextoAncho(texto.trimmed(), 25), u"codigobarra"_s, &rs, 8);
            buscado = true;
        });
        // On file: the article is loaded.
        paso("asignar", [&] {
            if (conocido())
                AsignarDatos(rs);
        });
        paso("relacion", [&] {
            if (conocido())
                VerRelacion();
        });
        paso("descripciones", [&] {
            if (conocido())
                DescripcionesDeEtiquetas();
        });
        paso("conocido", [&] {
            if (!conocido())
                return;
            ArticuloNuevo = false;
            ArticuloExiste = true;
        });
        // Not on file: the master base's description, and a new article.
        paso("maestra", [&] {
            if (!nuevo())
                return;
            bool pError = false;
            QString mensaje;
            descripcion = ObtenerDescMaestra(texto, pError, mensaje);
        });
        paso("descripcion", [&] {
            if (!nuevo())
                return;
            // An empty description is allowed to overwrite the box when values are not being kept.
            // When they are kept and the master base gave nothing, the old description stays as a
            // starting point, the article code is emptied so that the save cannot aim at the
            // previous article, and the operator is told.
            if (!ChkLimpiar->isChecked() || !descripcion.isEmpty())
                Caja(u"Descripcion"_s)->setText(descripcion);
            else {
                Caja(u"IdArticulo"_s)->clear();
                Dialogos().MsgBox(
                    u"El producto no existe, complete la descripcion para darlo de alta!"_s,
                    vb::Information, u"Atenciòn"_s);
            }
        });
        paso("nuevo", [&] {
            if (!nuevo())
                return;
            if (!buscado)
                Caja(u"IdArticulo"_s)->clear();
            ArticuloNuevo = true;
            ArticuloExiste = false;
        });
        paso("imagen", [&] {
            // Runs for a known, a new and an empty barcode alike, but not when an earlier step has
            // already put a picture on the label. With an empty barcode DescargarImagen asks the
            // operator for one.
            if (!picLogoTiene_ && ChkBuscarImagen->isChecked())
                DescargarImagen();
        });
        // The focus goes to the price after everything else, since the messages and the clearing
        // done by the earlier steps may have moved it.
        paso("foco", [&] { txtFields[iPrecio]->setFocus(); });
    } else if (EsCampo(campo, "Utl_P1")) {
        // A typed markup works backwards to the price, hence the true passed to the calculation.
        // While a save is under way nothing is recalculated, so the amounts being recorded stay as
        // the operator left them.
        paso("utilidad", [&] {
            if (!ImporteDeCaja(texto))
                Rechazar(
                    u"Verifique el campo utilidad: \"%1\" no es un número."_s.arg(texto.trimmed()));
            else if (!Grabando)
                CalculaPrecioUtilidad(campo, true);
        });
    } else if (EsCampo(campo, "TasaIVA")) {
        paso("tasa", [&] {
            // A zero rate is accepted without looking at the configured rates. Any other must lie
            // within 0 to 100 and also be enabled: -1 and 101 fail the range, and 21 passes it but
            // is still refused if it is not among the enabled rates.
            const auto tasa = ImporteDeCaja(texto);
            if (!tasa)
                Rechazar(u"Verifique la alicuota de IVA: \"%1\" no es un número."_s.arg(
                    texto.trimmed()));
            else if (!tasa->EsCero()) {
                if (*tasa < Moneda() || *tasa > Moneda::DesdeEntero(100))
                    Rechazar(u"Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100"_s);
                else if (!EsAlicuotaIVA(float(tasa->ADouble())))
                    Rechazar(u"Alicuota de IVA no habilitada en configuración"_s);
            }
        });
    } else if (EsCampo(campo, "Costo") || EsCampo(campo, "Precio")) {
        const bool costo = EsCampo(campo, "Costo");
        paso("largo", [&, costo] {
            // The limit counts the characters as typed, spaces and separators included:
            // "1234567,89" has 10 and passes, "12345678,90" has 11 and is refused.
            if (texto.size() > 10)
                Rechazar(costo ? u"Verifique el campo COSTO, limite 10 caracteres"_s
                               : u"Verifique el campo precio, limite 10 caracteres"_s);
        });
        paso("importe", [&, costo] {
            const auto importe = ImporteDeCaja(texto);
            if (!importe)
                Rechazar(costo ? u"Verifique el campo COSTO: \"%1\" no es un número."_s.arg(
                             texto.trimmed())
                               : u"Verifique el campo precio: \"%1\" no es un número."_s.arg(
                                   texto.trimmed()));
            else if (!Grabando) {
                // The calculation runs when the amount differs from the last one known, so passing
                // through the box without a change leaves the markup alone. The reference is
                // assigned after the calculation, which may itself have set PrecioActual, so the
                // typed amount is the one remembered.
                Moneda &actual = costo ? CostoActual : PrecioActual;
                const Moneda nuevo = *importe;
                if (nuevo != actual)
                    CalculaPrecioUtilidad(campo, false);
                actual = nuevo;
            }
        });
    } else if (EsCampo(campo, "IdUnidad") || EsCampo(campo, "idTipo")
        || EsCampo(campo, "idRubro")) {
        paso("tabla", [&] { CodigoTabla(indice, campo); });
        if (EsCampo(campo, "idRubro"))
            paso("pesable", [&] { PesableDelRubro(texto); });
    } else if (EsCampo(campo, "CuentaProveedor")) {
        // An empty supplier is allowed. The account is written to the box again after the lookup,
        // and its type must be PR or CL. VerRelacion then shows the supplier's name, and returning
        // the focus to this box lets TeclaEnCaja advance from it as usual.
        paso("proveedor", [&] {
            QString cuenta = texto.trimmed();
            if (cuenta.isEmpty())
                return;
            Recordset rs;
            if (!ExisteCuenta(cuenta, &rs, true)) {
                Rechazar(u"El Codigo Ingresado es inexistente!!!"_s);
                return;
            }
            caja->setText(cuenta);
            const QString tipo = rs.Valor(u"TipoVista"_s).toString().trimmed();
            if (!EsCampo(tipo, "PR") && !EsCampo(tipo, "CL")) {
                Rechazar(u"El Codigo Ingresado no Corresponde a un Proveedor "_s);
                return;
            }
            VerRelacion();
            caja->setText(cuenta);
            caja->setFocus();
        });
    } else if (EsCampo(campo, "CodigoArtProveedor")) {
        paso("articuloProveedor", [&] {
            if (texto.trimmed().isEmpty())
                return;
            Recordset rs;
            Bd().AbrirRecordset(
                u"select idarticulo from v_ma_articulos where "
                "cuentaproveedor= %1 and codigoartproveedor=%2"_s.arg(
                    Bd().FormatoSql(Caja(u"CuentaProveedor"_s)->text()),
                    Bd().FormatoSql(clsUtilidades::TextoAncho(texto.trimmed(), 25))),
                rs);
            // Just a notice, which refuses nothing. It is skipped when the article on the screen
            // is already on file, because its own row would match the query.
            if (!rs.Eof() && !ArticuloExiste)
                Dialogos().MsgBox(u"El Codigo Ingresado para ese proveedor ya existe!!!\r\nEs "
                                  "solo un aviso, puede continuar"_s,
                    vb::Information, u"Atencion"_s);
        });
    }
    const bool terminada = EjecutarPasos(pasos, [](const ErrorVB &e, const QString &) {
        if (e.Number() == 340)
            return int(vb::Ignore); // a control the screen lacks: the step is skipped
        return Bd().MostrarError(e, -1, u"CAMPO_VALIDA"_s);
    });
    // When the operator ended the steps after a failure, the error box has already been shown and
    // no refusal message follows. The message is cleared below, but HuboError_ stays for the
    // caller to read.
    if (terminada && HuboError_ && !mensaje_.isEmpty())
        Dialogos().MsgBox(mensaje_, vb::Critical, QString::fromLatin1(kAviso));
    mensaje_.clear();
    validando_ = false;
}

// Looks up a unit, brand or rubro code and copies its description both to the label that stores it
// and to the visible box. A blank or unknown code is not refused: the focus goes to the
// description box, so that a description can be typed instead of a code.
void FrmArtAlta::CodigoTabla(int indice, const QString &campo)
{
    const struct
    {
        const char *campo, *tabla, *columna;
    } tablas[] = {{"IdUnidad", "v_ta_unidad", "idunidad"},
        {"idTipo", "v_ta_tipoarticulo", "idTipo"}, {"idRubro", "v_ta_rubros", "idRubro"}};
    for (const auto &t : tablas) {
        if (!EsCampo(campo, t.campo))
            continue;
        const QString texto = txtFields[indice]->text();
        Recordset rs;
        QLineEdit *desc = Descripcion(QLatin1String(t.campo));
        QLabel *etiqueta = Etiqueta(QLatin1String(t.campo));
        if (!texto.trimmed().isEmpty()
            && Bd().ExisteRegistro(QLatin1String(t.tabla), clsUtilidades::TextoAncho(texto, 4),
                QLatin1String(t.columna), &rs, 8)) {
            const QString d = rs.Valor(u"Descripcion"_s).toString();
            etiqueta->setText(d);
            desc->setText(d);
        } else {
            desc->setFocus();
        }
    }
}

// Takes the scale-product mark from the rubro, replacing what the check box held. With a blank or
// unknown rubro the box is not touched.
void FrmArtAlta::PesableDelRubro(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return;
    Recordset rubro;
    Bd().AbrirRecordset(u"select * from v_ta_rubros where idrubro = %1"_s.arg(
                            Bd().FormatoSql(clsUtilidades::TextoAncho(texto.trimmed(), 4))),
        rubro);
    if (!rubro.Eof())
        Marca(u"pesable"_s)->setChecked(rubro.Valor(u"pesable"_s).toInt() != 0);
}

// Pairs each label with the box of the same DataField and writes the description of the box's code
// into the label. The box's tag gives the table and the label's tag the column: for IdRubro the
// label receives Descripcion from v_ta_rubros, with the code brought to width 4. An empty box
// resets its label to "...".
void FrmArtAlta::VerRelacion()
{
    for (QLabel *l : lblDesc) {
        for (QLineEdit *c : txtFields) {
            const QString tag = c->property("Tag").toString();
            if (DataField(c).trimmed().isEmpty() || tag.trimmed().isEmpty()
                || EsCampo(tag.trimmed(), "FECHA")
                || DataField(l).trimmed().compare(DataField(c).trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            if (c->text().trimmed().isEmpty()) {
                l->setText(u"..."_s);
                continue;
            }
            // The supplier does not follow the tags: its name is read from MA_CUENTAS by the
            // CODIGO column, with the account at its own length instead of width 4.
            QString clave = DataField(l).trimmed();
            if (EsCampo(clave, "CUENTAPROVEEDOR"))
                clave = u"CODIGO"_s;
            const bool proveedor = EsCampo(tag, "VT_PROVEEDORES");
            const int ancho = proveedor ? -1 : 4;
            const QString valor = proveedor
                ? Bd().ObtenerValor(
                          u"MA_CUENTAS"_s, c->text().trimmed(), u"DESCRIPCION"_s, clave, 8)
                      .toString()
                : Bd().ObtenerValor(tag, clsUtilidades::TextoAncho(c->text().trimmed(), ancho),
                          l->property("Tag").toString(), clave, 8)
                      .toString();
            l->setText(valor);
            l->setToolTip(valor);
        }
    }
}

// --- Loading an article and the sale price ---

void FrmArtAlta::CalculaPrecioUtilidad(const QString &campo, bool desdeUtilidad)
{
    try {
        DatosPrecio d;
        d.Costo = clsUtilidades::ValorMoneda(Caja(u"Costo"_s)->text());
        d.Precio = clsUtilidades::ValorMoneda(Caja(u"Precio"_s)->text());
        d.TasaIVA = clsUtilidades::ValorMoneda(Caja(u"TasaIVA"_s)->text());
        // An empty or zero rate is replaced by the configured one for the calculation, without
        // changing the box.
        if (d.TasaIVA.EsCero())
            d.TasaIVA = clsUtilidades::ValorMoneda(Cfg(u"PIVA"_s));
        d.Utilidad = clsUtilidades::ValorMoneda(Caja(u"Utl_P1"_s)->text());
        d.IvaAplica = MaestroConIva && !Marca(u"Exento"_s)->isChecked();
        d.Decimales = Decimales();
        // The leading :: calls the free function of the same name; without it the name would
        // resolve to this method. It works on a copy of the amounts and tells which boxes to
        // change. Storing the computed price in PrecioActual keeps the next visit to the price box
        // from taking it for an edit by the operator.
        const ResultadoPrecio r = ::CalculaPrecioUtilidad(campo, desdeUtilidad, d);
        if (r.CambiaPrecio) {
            Caja(u"Precio"_s)->setText(r.TextoPrecio);
            PrecioActual = r.PrecioActual;
        }
        if (r.CambiaUtilidad) {
            Caja(u"Utl_P1"_s)->setText(r.TextoUtilidad);
            UtilidadActual = r.UtilidadActual;
        }
    } catch (const ErrorVB &) {
        // a markup that cannot be computed leaves the boxes as they were
    }
}

// Loads a row in one go for Consultar; CampoValida runs the same three calls as separate steps.
// The order counts: AsignarDatos puts the codes in the boxes, VerRelacion turns them into label
// texts, and the last call copies those labels to the description boxes.
void FrmArtAlta::ArticuloCargado(Recordset &rs)
{
    AsignarDatos(rs);
    VerRelacion();
    DescripcionesDeEtiquetas();
    ArticuloNuevo = false;
    ArticuloExiste = true;
}

void FrmArtAlta::DescripcionesDeEtiquetas()
{
    for (int i = 0; i < 3; ++i)
        TxtDesc[i]->setText(lblDesc[i]->text() == u"..."_s ? QString() : lblDesc[i]->text());
}

// Fills the screen from an article row. The plain fields come first, then the price of the list,
// the rate and the amounts, and the markup after them because it is worked out from the boxes. The
// picture and the reference prices close the load. Most steps are trapped singly, so that one bad
// value does not stop the others.
void FrmArtAlta::AsignarDatos(Recordset &rs)
{
    const auto paso = [](auto &&f) {
        try {
            f();
        } catch (const ErrorVB &) { }
    };
    paso([&] {
        ClasePrecio = Cfg(u"ClasePrecioVenta"_s).trimmed();
        bool ok = false;
        const int n = ClasePrecio.toInt(&ok);
        // The class becomes part of a column name: "3" reads Precio3 from the article and precio3
        // from the list. Anything but a number from 1 to 10, such as "", "0" or "11", becomes "1",
        // so the name built is one of that series.
        if (!ok || n < 1 || n > 10)
            ClasePrecio = u"1"_s;
    });
    ArticuloExiste = true;
    for (QLineEdit *c : txtFields) {
        const QString campo = DataField(c);
        // A box whose name is not a column of the row keeps its content. A column that exists but
        // is null empties its box.
        if (!rs.TieneCampo(campo))
            continue;
        paso([&] {
            const QVariant v = rs.Valor(campo);
            c->setText(v.isNull() ? QString() : clsUtilidades::TextoRegional(v).trimmed());
        });
    }
    paso([&] { Caja(u"Descripcion"_s)->setText(rs.Valor(u"Descripcion"_s).toString().trimmed()); });
    for (QCheckBox *c : ChkFields)
        paso([&] { c->setChecked(rs.Valor(DataField(c)).toInt() != 0); });
    Proceso(u"EL PRODUCTO YA EXISTE EN LA BASE DE DATOS"_s);
    CodArtNuevo = Caja(u"IdArticulo"_s)->text();
    pIdLista = Cfg(u"Fond_ListaPR"_s);
    paso([&] {
        const QString codigo = clsUtilidades::TextoAncho(CodArtNuevo.trimmed(), 25);
        // Starts with the article's own price for the class and replaces it when the list has a
        // row for the article. If the value chosen is null, the price box stays as the field loop
        // above left it.
        QVariant precio = rs.Valor(u"Precio"_s + ClasePrecio);
        // The list's row, found by the list code at its stored width; without one the
        // article's own price stays.
        if (!pIdLista.isEmpty()) {
            Recordset lista;
            Bd().AbrirRecordset(u"select precio%1 from v_ma_precios where tipolista = 'V' and "
                                "idlista = %2 and idarticulo = %3"_s.arg(ClasePrecio,
                                    Bd().FormatoSql(clsUtilidades::TextoAncho(pIdLista, 4)),
                                    Bd().FormatoSql(codigo)),
                lista);
            if (!lista.Eof())
                precio = lista.Fields(0).Value();
        }
        if (!precio.isNull())
            Caja(u"Precio"_s)
                ->setText(TextoImporte(clsUtilidades::ValorMoneda(precio), Decimales()));
    });
    paso([&] {
        const Moneda tasa = clsUtilidades::ValorMoneda(Caja(u"TasaIVA"_s)->text());
        // A row without a rate takes the configured one, and the box shows the rate really in use.
        // TasaIvaActual keeps it for the next clearing of the screen.
        TasaIvaActual = tasa.EsCero() ? clsUtilidades::ValorMoneda(Cfg(u"PIVA"_s)) : tasa;
        Caja(u"TasaIVA"_s)->setText(TasaIvaActual.ATextoLocal());
    });
    paso([&] {
        // Records the loaded amounts as the current ones, so that leaving the price or cost box
        // without editing does not recalculate anything. A zero cost keeps the text it has; any
        // other is rewritten with the configured decimals.
        if (const auto p = ImporteDeCaja(Caja(u"Precio"_s)->text()))
            PrecioActual = *p;
        if (const auto c = ImporteDeCaja(Caja(u"Costo"_s)->text()))
            CostoActual = *c;
        if (const auto c = ImporteDeCaja(Caja(u"Costo"_s)->text()); c && !c->EsCero())
            Caja(u"Costo"_s)->setText(TextoImporte(*c, Decimales()));
    });
    CalculaPrecioUtilidad(u"Precio"_s, false);

    // The article's picture: its thumbnail when the row names one, else a full picture
    // named after the code.
    paso([&] {
        const QString codigo = NombreArchivoSeguro(rs.Valor(u"IdArticulo"_s).toString().trimmed());
        const QString carpeta = CarpetaImagenesAbsoluta(CarpetaImagenes);
        const QString ruta = rs.Valor(u"RutaImagen"_s).toString();
        if (!ruta.isEmpty()) {
            // The .bmp is tried before the .jpg and wins when both exist. If there is no thumbnail
            // at all, control falls through to the full pictures below, and if those are missing
            // too the picture is cleared.
            for (const char *ext : {".bmp", ".jpg"}) {
                const QString t
                    = QDir(carpeta).filePath(u"thumbs4/"_s + codigo + QLatin1String(ext));
                if (QFileInfo::exists(t)) {
                    AsignarFoto(t);
                    return;
                }
            }
        } else {
            imglogo = QImage();
        }
        for (const char *ext : {".bmp", ".jpg"}) {
            const QString f = QDir(carpeta).filePath(codigo + QLatin1String(ext));
            if (QFileInfo::exists(f)) {
                AsignarFoto(f);
                Caja(u"RutaImagen"_s)->setText(f);
                return;
            }
        }
        LimpiarImagen();
    });
    paso([&] {
        bool e = false;
        QString m;
        // Tells ImagenDelServicio that this is the refresh of an article just loaded, so that the
        // service's picture does not replace the article's own. The scope guard lowers the flag
        // even if the refresh throws; left raised, it would block the pictures of later lookups.
        refrescoDeCargado_ = true;
        const auto fin = qScopeGuard([this] { refrescoDeCargado_ = false; });
        ObtenerDescMaestra2025(rs.Valor(u"codigobarra"_s).toString().trimmed(), e, m, true);
    });
}

// The two failures differ: a file that does not exist clears the picture without a message, while
// a file that is there but cannot be read is reported and leaves the previous picture in place.
// The path box is the caller's business.
bool FrmArtAlta::AsignarFoto(const QString &ruta)
{
    if (!QFileInfo(ruta).isFile()) {
        PicLogo->setToolTip(u"No existe el archivo..."_s);
        LimpiarImagen();
        return false;
    }
    QString error;
    const QImage img = LeerImagen(ruta, &error);
    if (img.isNull()) {
        Dialogos().MsgBox(error, vb::Critical, u"Aviso al operador!!!"_s);
        return false;
    }
    imglogo = img;
    Escalar_Imagen();
    PicLogo->setToolTip(ruta);
    return true;
}

void FrmArtAlta::Escalar_Imagen()
{
    if (imglogo.isNull())
        return;
    const QSize caja = PicLogo->size();
    const TamanoEscalado t = CalcularEscala(
        float(imglogo.width()), float(imglogo.height()), float(caja.width()), float(caja.height()));
    QPixmap lienzo(caja);
    lienzo.fill(Qt::white);
    QPainter p(&lienzo);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Centres the scaled picture on the white canvas. In the 185 x 169 box a result of 185 x 100
    // starts at x 0 and y 34.5; the rectangle keeps the half pixel because it works with real
    // numbers.
    const QRectF destino(
        (caja.width() - t.Ancho) / 2.0, (caja.height() - t.Alto) / 2.0, t.Ancho, t.Alto);
    p.drawImage(destino, imglogo);
    // The painter has to finish with the canvas before the label takes its copy of it.
    p.end();
    PicLogo->setPixmap(lienzo);
    picLogoTiene_ = true;
}

// --- Saving ---

PantallaArticulo FrmArtAlta::Pantalla() const
{
    // A copy of the screen in plain values, so that the save works without touching the widgets.
    // The label texts go with "..." turned into empty, and TieneImagen follows imglogo, the full
    // picture, not what the label displays.
    PantallaArticulo p;
    const auto t = [this](const char *campo) { return Caja(QLatin1String(campo))->text(); };
    p.IdArticulo = t("IdArticulo");
    p.Descripcion = t("Descripcion");
    p.Precio = t("Precio");
    p.IdUnidad = t("IdUnidad");
    p.IdRubro = t("IdRubro");
    p.IdTipo = t("IdTipo");
    p.IdFamilia = t("IdFamilia");
    p.Costo = t("Costo");
    p.Codigo = t("Codigo");
    p.TasaIVA = t("TasaIVA");
    p.Utl_P1 = t("Utl_P1");
    p.CodigoArtProveedor = t("CodigoArtProveedor");
    p.CuentaProveedor = t("CuentaProveedor");
    p.RutaImagen = t("RutaImagen");
    p.DescRubro = Descripcion(u"IdRubro"_s)->text();
    p.DescTipo = Descripcion(u"idTipo"_s)->text();
    p.DescUnidad = Descripcion(u"IdUnidad"_s)->text();
    const auto lbl = [this](const char *c) {
        const QString s = Etiqueta(QLatin1String(c))->text();
        return s == u"..."_s ? QString() : s;
    };
    p.LblRubro = lbl("IdRubro");
    p.LblTipo = lbl("idTipo");
    p.LblUnidad = lbl("IdUnidad");
    p.Exento = Marca(u"Exento"_s)->isChecked();
    p.Pesable = Marca(u"Pesable"_s)->checkState() == Qt::Checked;
    p.TieneImagen = !imglogo.isNull();
    p.ArticuloExiste = ArticuloExiste;
    p.ArticuloNuevo = ArticuloNuevo;
    return p;
}

// Puts back the fields assigned here: the codes, the picture path, the unit's description and the
// two state flags. Description, price, cost, markup and rate are not written, so the boxes keep
// what the operator typed.
void FrmArtAlta::PonerPantalla(const PantallaArticulo &p)
{
    Caja(u"IdArticulo"_s)->setText(p.IdArticulo.trimmed());
    Caja(u"IdUnidad"_s)->setText(p.IdUnidad);
    Caja(u"IdRubro"_s)->setText(p.IdRubro);
    Caja(u"IdTipo"_s)->setText(p.IdTipo);
    Caja(u"Codigo"_s)->setText(p.Codigo.trimmed());
    Caja(u"RutaImagen"_s)->setText(p.RutaImagen);
    Descripcion(u"IdUnidad"_s)->setText(p.DescUnidad);
    ArticuloExiste = p.ArticuloExiste;
    ArticuloNuevo = p.ArticuloNuevo;
}

void FrmArtAlta::CmdAlta_Click()
{
    if (grabando_)
        return; // a save is under way: a second F2 is ignored
    // Marks the save as running until this method returns, by any path. It is needed because the
    // save lets pending events run through Ceder, and one of them may be another F2.
    const GuardaOcupado guarda(grabando_);
    pAceptar = true;
    Grabando = true;
    bool grabado = false;
    if (!Caja(u"Descripcion"_s)->text().trimmed().isEmpty()) {
        PantallaArticulo p = Pantalla();
        // The amounts are checked again here because F2 can be pressed from inside a box, before
        // its own validation has run.
        const QString error = ErrorImportes(p);
        if (!error.isEmpty()) {
            Dialogos().MsgBox(error, vb::Critical, QString::fromLatin1(kAviso));
            HuboError_ = true;
        } else {
            try {
                GrabacionArticulo g(Bd(),
                    AjustesArticulo::Leer(CarpetaImagenesAbsoluta(CarpetaImagenes), LargoCodigo,
                        EsProgramaCompras()));
                // Pending events are handled during the save so that the window goes on painting.
                // This is also how other keys and clicks can arrive half way through, which the
                // guard above has to take into account.
                g.Ceder = [] { QCoreApplication::processEvents(); };
                g.Progreso = [this](const QString &t) { Proceso(t); };
                g.MostrarCodigo = [this](const QString &t) { Caja(u"IdArticulo"_s)->setText(t); };
                g.Enfocar = [this](const QString &campo) {
                    // The save names a box by its field, and both conditions matter: the name may
                    // belong to no box, and the hidden family and picture boxes should not receive
                    // the focus.
                    if (QLineEdit *caja = Caja(campo); caja && caja->isVisible())
                        caja->setFocus();
                };
                const ResultadoGrabacionArticulo r = g.AltaArticulos(p);
                PonerPantalla(p);
                grabado = r.grabado;
                HuboError_ = !grabado;
                // A created article hands its code back as stored; an update, the code of
                // the article it wrote (as its load gives it), which need not be the one
                // loaded last.
                if (!r.codigo.isEmpty())
                    CodArtNuevo = r.creado ? r.codigo : r.codigo.trimmed();
            } catch (const ErrorVB &e) {
                HuboError_ = true;
                RegistraError(e, -1, u"AltaArticulos"_s);
            }
        }
    }
    // inicializa wipes the status line, so the success text has to come after it. The text uses
    // CodArtNuevo, which a few lines below is replaced by the barcode, so it must also come before
    // that.
    if (grabado) {
        inicializa();
        Proceso(u"Se ha grabado correctamente el articulo "_s + CodArtNuevo, u"white"_s);
    } else {
        // Nothing was recorded: the screen keeps its values for the operator to correct, and
        // cost, price and markup follow the sale-price rule again.
        Grabando = false;
    }
    // The barcode the last master-base lookup kept.
    CodArtNuevo = Label9->property("Tag").toString().trimmed();
    if (!DesdeConsulta)
        hide();
}

void FrmArtAlta::CmdCancelar_Click()
{
    pAceptar = false;
    GuardarOpciones();
    hide();
    setResult(QDialog::Rejected);
    // A modal dialog is waiting in its own event loop, and done() ends it with the rejected
    // result. For a window shown without exec() hiding it and setting the result is enough.
    if (isModal())
        QDialog::done(QDialog::Rejected);
}

void FrmArtAlta::CmdMaestro_Click()
{
    // inicializa may empty the barcode box, so its text is saved first and put back. From there F7
    // follows the same road as a barcode typed and entered, with the local lookup before the
    // master base.
    const QString barra = Caja(u"Codigo"_s)->text();
    inicializa();
    Caja(u"Codigo"_s)->setText(barra);
    CampoValida(iCodigo);
}

void FrmArtAlta::Consultar()
{
    // Each step asks the error box about a failure under "Consultar": 4 runs it again, 5
    // goes on with the next step, any other answer ends the lookup.
    const auto manejador
        = [](const ErrorVB &e, const QString &) { return RegistraError(e, -1, u"Consultar"_s); };
    QLineEdit *caja = txtFields[CampoActual];
    // The tag of the box entered last chooses the lookup: the article search for the article code
    // and the barcode, the general table lookup for the others, and nothing for a box with a blank
    // tag.
    const QString tabla = caja->property("Tag").toString();
    if (tabla.trimmed().isEmpty())
        return;
    QString valor;
    bool cargado = false;
    const bool articulos = EsCampo(tabla, "V_MA_ARTICULOS");
    EjecutarPasos(
        {
            {u"consulta"_s,
                [&] {
                    if (articulos) {
                        QString vista = u"V_MA_Articulos"_s, texto, resultado;
                        SubConsultaLike(vista, texto, resultado, 0, false, {});
                        gConsultas().CampoDevuelto = u"IdArticulo"_s;
                        // The search may give its answer in two ways: the text it returns is used
                        // when it has one, otherwise the value left in the shared lookup object
                        // for the field named just above.
                        valor = resultado.trimmed().isEmpty() ? gConsultas().ValorDevuelto
                                                              : resultado;
                    } else {
                        QString nombre = tabla, descripciones, extra, condicion;
                        DefineConsulta(nombre, descripciones, valor, extra, true, condicion);
                    }
                }},
            {u"articulo"_s,
                [&] {
                    Recordset rs;
                    if (!articulos || valor.trimmed().isEmpty()
                        || !Bd().ExisteRegistro(u"V_MA_ARTICULOS"_s,
                            clsUtilidades::TextoAncho(valor.trimmed(), 25), u"IDARTICULO"_s, &rs,
                            8))
                        return;
                    // The barcode box is filled from the row because the operator may have
                    // searched by another field. Raising cargado then stops the next step from
                    // typing the value into the box and validating it.
                    Caja(u"Codigo"_s)->setText(rs.Valor(u"codigobarra"_s).toString().trimmed());
                    ArticuloCargado(rs);
                    cargado = true;
                }},
            {u"caja"_s,
                [&] {
                    if (cargado || valor.trimmed().isEmpty())
                        return;
                    caja->setText(valor.trimmed());
                    // 13 is the Enter key: the chosen value is handled as if the operator had
                    // typed it and pressed Enter, with its validation and the move to the next
                    // box.
                    TeclaEnCaja(CampoActual, 13);
                }},
        },
        manejador);
}

// --- The master base ---

QString FrmArtAlta::CarpetaCache() const
{
    const QString c = Cfg(u"PRODUCTINFO_CACHE_IMAGE_DIRECTORY"_s).trimmed();
    // The configured folder is used when it exists; a setting that names a missing folder falls
    // back to the temporary one, and the folder is not created.
    return !c.isEmpty() && QFileInfo(c).isDir() ? c : CarpetaTemporalServicio();
}

// Pictures and icons of the product service stay from run to run in the user's own
// temporary folder, not in the folder of this run.
QString FrmArtAlta::CarpetaTemporalServicio()
{
    return Carpetas::TemporalUsuario();
}

QString FrmArtAlta::ObtenerDescMaestra2025(
    const QString &Codigo, bool &, QString &, bool llenarlist)
{
    // With llenarlist false the lookup owns the screen: it clears the boxes and fills them from
    // the service. With true it refreshes the reference prices around an article already shown,
    // leaving its text boxes alone, and the text returned is empty.
    if (!llenarlist) {
        inicializa();
        Caja(u"Codigo"_s)->setText(Codigo);
    }
    // Keeps the barcode of the latest lookup outside the boxes, where clearing the screen does not
    // reach it. CmdAlta_Click reads it back after a save, to leave it in CodArtNuevo.
    Label9->setProperty("Tag", Codigo);
    ConfigurarServicioProductInfo(Cliente);
    ListView1->clear();
    LblProceso->clear();
    pDescription.clear();
    pDescriptionBrand.clear();
    pDescriptionUnitOfMeasurement.clear();
    pImageLinkToDownload.clear();
    pImageName.clear();
    Proceso(u"Consultando Base Maestra..."_s, u"#FFFF00"_s);
    // The list and the kept texts were emptied above, so a failed request leaves no data of the
    // previous product on view and returns an empty description.
    if (!Cliente.GetProductInfo(Codigo.trimmed())) {
        LblProceso->show();
        Proceso(u"No se ha podido consultar el EAN en el webservice, ha ocurrido el siguiente "
                "error: \r\n\r\n"_s
            + Cliente.ErrMessage);
        return pDescription;
    }
    if (!llenarlist) {
        Caja(u"Descripcion"_s)->setText(Cliente.Description.toUpper());
        Descripcion(u"idTipo"_s)->setText(Cliente.DescriptionBrand.toUpper());
        Descripcion(u"IdUnidad"_s)->setText(Cliente.DescriptionUnitOfMeasurement.toUpper());
        // Read back from the box instead of from the service, so the text returned is the one on
        // the screen: in capitals and cut to the 150 characters the box admits.
        pDescription = Caja(u"Descripcion"_s)->text();
        pDescriptionBrand = Descripcion(u"idTipo"_s)->text();
        pDescriptionUnitOfMeasurement = Descripcion(u"IdUnidad"_s)->text();
        pImageLinkToDownload = Cliente.ImageLinkToDownload;
        pImageName = Cliente.ImageName;
    }
    // The picture, the icons and the list are steps of their own, each trapped: a picture
    // that cannot be loaded (481) is skipped silently; any other failure goes to the error
    // box under "ObtenerDescMaestra2025" (4 repeats the step, 5 goes on with the next one,
    // any other answer ends the run with an empty text).
    const bool terminada = EjecutarPasos(
        {
            {u"imagen"_s, [&] { ImagenDelServicio(Codigo, llenarlist); }},
            {u"iconos"_s, [&] { IconosDelServicio(); }},
            {u"precios"_s, [&] { PintarPrecios(); }},
        },
        [](const ErrorVB &e, const QString &) {
            if (e.Number() == 481)
                return int(vb::Ignore);
            return Bd().MostrarError(e, -1, u"ObtenerDescMaestra2025"_s);
        });
    return terminada ? pDescription : QString();
}

void FrmArtAlta::ImagenDelServicio(const QString &Codigo, bool llenarlist)
{
    // The product's picture: after a fill in the cache folder as "<name>.jpg"; in a refresh
    // in the temporary folder under the service's own name. The refresh of a loaded article
    // leaves its own picture alone.
    if (ChkBaseMaestra->isChecked() && !refrescoDeCargado_) {
        const QString archivo = llenarlist && !Cliente.ImageName.trimmed().isEmpty()
            ? RutaEnCarpeta(CarpetaTemporalServicio(), Cliente.ImageName)
            : RutaEnCarpeta(llenarlist ? CarpetaTemporalServicio() : CarpetaCache(),
                NombreImagenProducto(Cliente.ImageName, Codigo));
        if (!llenarlist)
            Cliente.ImageName = QFileInfo(archivo).fileName();
        // A file already in the folder is used as it is and nothing is downloaded. If the picture
        // can be neither found nor fetched, the one on the screen stays.
        bool hay = QFileInfo::exists(archivo);
        if (!hay)
            hay = Cliente.DownloadProductImage(
                Codigo.trimmed(), archivo, Cliente.ErrMessage, u"JPG"_s);
        const QImage img = hay ? LeerImagen(archivo) : QImage();
        if (!img.isNull()) {
            imglogo = img;
            Caja(u"RutaImagen"_s)->setText(archivo);
            Escalar_Imagen();
        } else if (hay) {
            QFile::remove(archivo); // not a picture: never kept as the cached one
        }
    }
}

void FrmArtAlta::IconosDelServicio()
{
    // Commerce icons, fetched once into the temporary folder; the list is made anew from
    // those files at each run, and a commerce with two offers is one icon.
    iconos_.clear();
    for (const PrecioReferencia &r : Cliente.PreciosReferencia) {
        if (iconos_.contains(r.commerce))
            continue;
        const QString icono
            = RutaEnCarpeta(CarpetaTemporalServicio(), r.commerce + u"fav-icon.ico"_s);
        QString error;
        if (QFileInfo::exists(icono)
            || Cliente.DownloadCommerceFavIcon(r.commerce, icono, error, u"ICO"_s)) {
            const QIcon i(icono);
            // A QIcon made from an unusable file is not null by itself, so a 16 x 16 rendering is
            // asked for. A commerce whose icon cannot be drawn stays out of the map, and its rows
            // get an empty icon.
            if (!i.pixmap(16, 16).isNull())
                iconos_.insert(r.commerce, i);
        }
    }
}

void FrmArtAlta::PintarPrecios()
{
    // The marks are worked out against today's date. The columns follow the headers set in
    // ArmarPantalla, and the address must stay in column 5, where AbrirOferta reads it. The rows
    // belong to the list, whose clear() deletes them.
    const auto filas = FilasPreciosReferencia(Cliente.PreciosReferencia, QDate::currentDate());
    for (const FilaPrecioReferencia &f : filas) {
        auto *item = new QTreeWidgetItem(
            ListView1, {f.comercio, f.fecha, f.precio, f.cantidad, f.disponible, f.url});
        item->setIcon(0, iconos_.value(f.comercio));
        if (f.marca == FilaPrecioReferencia::Marca::Ninguna)
            continue;
        // The row marked as best is painted green and bold, and a row with any other mark red in
        // normal weight. Rows without a mark left the loop above and keep the default look.
        const QColor color
            = f.marca == FilaPrecioReferencia::Marca::Mejor ? QColor(0, 160, 0) : QColor(Qt::red);
        for (int c = 0; c < 6; ++c) {
            item->setForeground(c, color);
            QFont fuente = item->font(c);
            fuente.setBold(f.marca == FilaPrecioReferencia::Marca::Mejor);
            item->setFont(c, fuente);
        }
    }
}

void FrmArtAlta::AbrirOferta(QTreeWidgetItem *item)
{
    if (!item) {
        Dialogos().MsgBox(
            u"Debe seleccionar un item para abrir. Verifiquelo y vuelva a intentarlo"_s,
            vb::Critical, u"Aviso al operador"_s);
        return;
    }
    const QString url = item->text(5).trimmed();
    // The address comes from the service's answer, so it has to pass as a web address before it is
    // handed to the desktop, which would otherwise try to open whatever the text names.
    if (!EsDireccionWeb(url)) {
        Dialogos().MsgBox(u"La oferta no tiene una dirección web que se pueda abrir: %1"_s.arg(url),
            vb::Exclamation, u"Aviso al operador"_s);
        return;
    }
    AbrirEnEscritorio(QUrl(url));
}

// Looks a barcode up in the article service. A usable answer fills the codes and labels and
// returns its description. When the service cannot be reached, or answers without a description,
// ObtenerDescMaestra2025 fills the screen instead. An empty result tells CampoValida that no
// description was found.
QString FrmArtAlta::ObtenerDescMaestra(const QString &Codigo, bool &pError, QString &Mensaje)
{
    if (!ChkBaseMaestra->isChecked()) {
        Proceso(u"Consultando Base Maestra DESACTIVADA..."_s, u"#FFFF00"_s);
        return {};
    }
    Proceso(u"Consultando Base Maestra..."_s, u"#FFFF00"_s);
    const QString direccion = Cfg(u"WSArticulos"_s).trimmed();
    if (direccion.isEmpty()) {
        Proceso(u"NO ESTA CONFIGURADO EL WEB SERVICE DE ARTICULOS,  Vaya a Utilidades, "
                "Configuracion del Sistema, Solapa Articulos"_s);
        pError = false;
        return {};
    }
    if (Codigo.trimmed().isEmpty()) {
        Mensaje = u"Debe informar el codigo."_s;
        Dialogos().MsgBox(
            u"Debe informar el numero de Codigo de Barras"_s, vb::Critical, u"Aviso al Operador"_s);
        pError = true;
        return {};
    }
    // Written before the request, so that this text remains if the operator ends the lookup after
    // a failure; the other outcomes replace it.
    Proceso(u"NO SE PUDO CONECTAR AL WEB SERVICE DE ARTICULOS"_s);
    // The request and the reading of its answer, asked about under "ObtenerDescMaestra" when
    // they fail: 4 asks again, 5 goes on as with an answer without a description, any
    // other answer ends the lookup with nothing.
    std::optional<JsonValor> json;
    bool ignorado = false;
    bool sinConexion = false;
    bool sinInfo = false;
    const bool leida = EjecutarPaso(
        u"ObtenerDescMaestra"_s,
        [&] {
            const RespuestaHttp r = GetHttp(
                direccion + QString::fromLatin1(QUrl::toPercentEncoding(Codigo.trimmed())));
            // Only a service that cannot be reached hands the lookup to the product service.
            sinConexion = !r.ok && r.sinConexion;
            if (sinConexion)
                return;
            QString texto = QString::fromUtf8(r.cuerpo);
            // Every square bracket is removed, wherever it stands, so a list with one object can
            // be read as the object: [{"descripcion":"COLA"}] becomes {"descripcion":"COLA"}, and
            // an empty list [] becomes an empty text, which counts as "no information". Brackets
            // inside a description are lost too.
            texto.remove(u'[').remove(u']');
            sinInfo = r.ok && texto.trimmed().isEmpty();
            if (sinInfo)
                return;
            if (r.ok) {
                json = JsonParse(texto);
                if (json && json->EsObjeto())
                    return;
                throw ErrorVB(424,
                    u"La respuesta del servicio de articulos no es un objeto JSON: "_s
                        + texto.left(200),
                    u"ObtenerDescMaestra"_s);
            }
            // Reached when the service did answer but the request failed; the operator decides
            // about it in the error box. A lost connection returned earlier and raises no error.
            throw ErrorVB(5, r.error, u"ObtenerDescMaestra"_s);
        },
        [&](const ErrorVB &e, const QString &) {
            const int respuesta = RegistraError(e, -1, u"ObtenerDescMaestra"_s);
            ignorado = respuesta == vb::Ignore;
            return respuesta;
        });
    if (sinConexion) {
        bool e = false;
        QString m;
        return ObtenerDescMaestra2025(Codigo, e, m, false);
    }
    if (sinInfo) {
        pError = true;
        Mensaje = u"Actualmente el codigo informado no existe en la base maestra"_s;
        Proceso(u"NO HAY INFO"_s);
        Proceso(Mensaje, u"white"_s);
        return {};
    }
    if (!leida)
        return {};
    const JsonValor vacio;
    // After Ignore the parsed value may hold something that is not an object, so it is passed over
    // and an empty value is used, which leads to the product service at the end.
    const JsonValor &o = !ignorado && json ? *json : vacio;
    const QString descripcion = o.EsObjeto() ? o.Item(u"descripcion"_s).ComoTexto() : QString();
    if (!descripcion.trimmed().isEmpty()) {
        // Every description of the answer becomes its code (blank ones too); the labels show
        // the descriptions as the code tables keep them. A null member, or a code that cannot
        // be had, is asked about under "ObtenerDescMaestra": 4 runs the step again, 5 goes on
        // with the next one, any other answer ends the lookup with its description.
        const struct
        {
            const char *clave, *tabla, *campo;
        } codigos[] = {{"descRubro", "v_ta_rubros", "IdRubro"},
            {"descMarca", "V_TA_TipoArticulo", "idTipo"}, {"descUnidad", "v_ta_unidad", "IdUnidad"},
            {"descFamilia", nullptr, nullptr}};
        QString textos[std::size(codigos)];
        std::vector<Paso> pasos;
        // All the texts are read before any code is asked for, so a null member is raised before
        // the code tables are consulted. The family has no table: its text is read and checked for
        // null but sets no box.
        for (size_t i = 0; i < std::size(codigos); ++i)
            pasos.push_back({QLatin1String(codigos[i].clave), [&, i] {
                                 const QString clave = QLatin1String(codigos[i].clave);
                                 const JsonValor &valor = o.Item(clave);
                                 if (valor.EsNulo())
                                     throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
                                         u"Uso no válido de Null: \"%1\" de la respuesta del "
                                         "servicio de articulos"_s.arg(clave),
                                         u"ObtenerDescMaestra"_s);
                                 textos[i] = valor.ComoTexto();
                             }});
        for (size_t i = 0; i < std::size(codigos); ++i) {
            if (!codigos[i].tabla)
                continue;
            // The index is captured by value because the lambda runs after the loop has ended. The
            // other names are captured by reference, which holds because EjecutarPasos runs inside
            // this block.
            pasos.push_back({QLatin1String(codigos[i].tabla), [&, i] {
                                 const QString campo = QLatin1String(codigos[i].campo);
                                 const QString codigo
                                     = ElCodigo(Bd(), QLatin1String(codigos[i].tabla), textos[i]);
                                 Caja(campo)->setText(codigo);
                                 Etiqueta(campo)->setText(textos[i]);
                             }});
        }
        // Last of the steps: it refreshes the reference prices with llenarlist true, so the boxes
        // just filled are not cleared.
        pasos.push_back({u"encontrado"_s, [&] {
                             Proceso(u"Encontrado..."_s, u"#00FF00"_s);
                             bool e = false;
                             QString m;
                             ObtenerDescMaestra2025(Codigo, e, m, true);
                         }});
        EjecutarPasos(pasos, [](const ErrorVB &e, const QString &) {
            return RegistraError(e, -1, u"ObtenerDescMaestra"_s);
        });
        return descripcion;
    }
    // An answer without a description: the product-information service fills the screen.
    bool e = false;
    QString m;
    const QString llena = ObtenerDescMaestra2025(Codigo, e, m, false);
    pError = true;
    Mensaje = u"Actualmente el codigo informado no existe en la base maestra"_s;
    // When the product service did fill the screen, its own status stays; the "not found" text is
    // shown just when both services came back empty.
    if (llena.isEmpty())
        Proceso(Mensaje, u"white"_s);
    return llena;
}

// --- Pictures ---

void FrmArtAlta::BuscarImagen()
{
    const QString ruta = Dialogos().ArchivoAbrir(this, u"Buscar Archivos"_s, CarpetaImagenes,
        u"Archivos de Imagenes (*.Bmp *.Wmf *.Jpg *.Gif *.ico)"_s);
    if (ruta.isEmpty())
        return;
    // A file that is not a picture is refused before the box takes it.
    if (AsignarFoto(ruta.trimmed()))
        Caja(u"RutaImagen"_s)->setText(ruta.trimmed());
}

void FrmArtAlta::PegarImagen()
{
    // The paste in steps; a step that fails is asked about under "CmdPegar_Click": 4 runs
    // it again, 5 goes on with the next step, any other answer ends the paste.
    QString archivo;
    EjecutarPasos(
        {
            {u"portapapeles"_s,
                [&] {
                    const QImage pegada = QGuiApplication::clipboard()->image();
                    if (pegada.isNull())
                        throw ErrorVB(481, u"El portapapeles no tiene una imagen para pegar."_s,
                            u"CmdPegar_Click"_s);
                    imglogo = pegada;
                }},
            // The article's temporary picture: its code made file-safe, the ".jpg" name of
            // the article's pictures.
            {u"nombre"_s,
                [&] {
                    const QString codigo = NombreThumbnail(Caja(u"IdArticulo"_s)->text().trimmed());
                    const QString carpeta = CarpetaImagenesAbsoluta(CarpetaImagenes);
                    QDir().mkpath(carpeta);
                    archivo = RutaEnCarpeta(carpeta, u"TMP_"_s + codigo + u".jpg"_s);
                }},
            // The file holds the pasted picture as the bitmap it is (loading goes by the
            // content, not the name).
            {u"grabar"_s,
                [&] {
                    // The null check matters when the first step was skipped with Ignore and there
                    // was no earlier picture: there would be nothing to save.
                    if (imglogo.isNull() || !imglogo.save(archivo, "BMP"))
                        throw ErrorVB(75,
                            u"No se pudo grabar la imagen pegada en %1"_s.arg(archivo),
                            u"CmdPegar_Click"_s);
                }},
            {u"ruta"_s, [&] { Caja(u"Rutaimagen"_s)->setText(archivo); }},
            {u"cargar"_s,
                [&] {
                    QString error;
                    // The picture is read back from the file just written, so what the label shows
                    // is what the path in the box really holds.
                    imglogo = LeerImagen(archivo, &error);
                    if (imglogo.isNull())
                        throw ErrorVB(481, error, u"CmdPegar_Click"_s);
                }},
            {u"mostrar"_s, [&] { Escalar_Imagen(); }},
        },
        [](const ErrorVB &e, const QString &) {
            return RegistraError(e, -1, u"CmdPegar_Click"_s);
        });
}

void FrmArtAlta::QuitarImagen()
{
    // Takes away both the picture and its path, so that the next save sees neither. The file on
    // disk is not deleted.
    LimpiarImagen();
    Caja(u"RutaImagen"_s)->clear();
}

void FrmArtAlta::BuscarEnWeb()
{
    QString texto = Caja(u"Descripcion"_s)->text().trimmed();
    // Blanks become plus signs, the form a query string uses between words, and QUrlQuery leaves
    // them so: "gaseosa cola" is sent as q=gaseosa+cola.
    texto.replace(u' ', u'+');
    QUrl url(u"https://www.google.com/search"_s);
    QUrlQuery q;
    q.addQueryItem(u"q"_s, texto);
    url.setQuery(q);
    AbrirEnEscritorio(url);
}

void FrmArtAlta::DescargarImagen()
{
    lblMensaje->setText(u"Descargando imagen..."_s);
    QString barra = Caja(u"Codigo"_s)->text();
    // A cancelled input box gives no value, which becomes an empty text and ends below with the
    // message that a barcode is needed.
    if (barra.trimmed().isEmpty())
        barra = Dialogos()
                    .InputBox(u"Ingrese el codigo de barras"_s, u"Codigo de Barra"_s)
                    .value_or(QString());
    barra = barra.trimmed();
    if (barra.isEmpty()) {
        lblMensaje->setText(u"para descargar la imagen debe informar el codigo de barras..."_s);
        return;
    }
    Caja(u"Codigo"_s)->setText(barra);
    const QString base = Cfg(u"WS_IMAGENES_URL"_s).trimmed();
    if (base.isEmpty()) {
        lblMensaje->setText(u"No está configurado el servidor de imágenes"_s);
        return;
    }
    const QString direccion
        = base + u"/UPC/"_s + QString::fromLatin1(QUrl::toPercentEncoding(barra)) + u".png"_s;
    // The override cursor is set and restored around the request alone, because Qt stacks these
    // calls: a return in between would leave the waiting cursor on for the whole application.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const RespuestaHttp r = GetHttp(direccion);
    QApplication::restoreOverrideCursor();
    // Its own file: a download never touches a pasted picture the box names.
    const QString archivo = RutaEnCarpeta(Carpetas::Temporal(), u"DESCARGA_"_s + barra + u".png"_s);
    QFile f(archivo);
    // The order of the conditions counts: the file is opened last, after the request has succeeded
    // with status 200, so a failed download creates no file.
    if (!r.ok || r.estado != 200 || !f.open(QIODevice::WriteOnly)) {
        lblMensaje->setText(u"No se encontro la imagen para el Codigo "_s + barra);
        return;
    }
    f.write(r.cuerpo);
    f.close();
    lblMensaje->setText(u"Imagen descargada con exito..."_s);
    // The picture is loaded in full before the file is removed, and the removal comes before the
    // check so that an unreadable download is deleted as well.
    const QImage img = LeerImagen(archivo);
    QFile::remove(archivo);
    // A file that is not a picture is a run-time error for the caller's handling.
    if (img.isNull())
        throw ErrorVB(481, u"La imagen descargada para el Codigo %1 no es una imagen."_s.arg(barra),
            u"DescargarImagen"_s);
    PicLogo->setPixmap(QPixmap::fromImage(img));
    // Tells the "imagen" step of the barcode that a picture is on show, so it does not download
    // another one until the picture is cleared.
    picLogoTiene_ = true;
}
