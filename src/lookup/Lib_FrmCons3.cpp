/*
 * Shows the rows of one SELECT text in a modal list with a search box above each column, and
 * leaves the chosen values in public members. The caller sets Sql and the options, calls
 * Form_Load, runs the dialog, reads the results and calls Form_Unload last. A re-query by F5, by a
 * click on a date heading or by the new-search button changes Sql and goes through Form_Load
 * again, while sqlInicial_ and sqlCuerpo_ keep the first and the latest text. Layout is computed
 * in twips and turned into pixels when a control is placed.
 */
#include "Lib_FrmCons3.h"

#include "AnchoColumnas.h"
#include "AnchosConsulta.h"
#include "Configuracion.h"
#include "GuardaOcupado.h"
#include "ManejoErrores.h"
#include "MenuExes.h"
#include "Moneda.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "TeclasWindows.h"
#include "TiposAdo.h"
#include "UnidadesVB.h"
#include "clsUtilidades.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <cmath>

namespace {

// Window size at design time and the parts of the window outside its client area, in
// twips: the form's Width and Height count its borders and caption.
constexpr double AnchoDiseno = 7260;
constexpr double AltoDiseno = 5115;
// Taken off the outer size to get the client area: 7260 - 120 = 7140 twips wide and 5115 - 450 =
// 4665 high. Form_Resize adds the same amounts back before it lays things out.
constexpr double BordeAncho = 120;
constexpr double BordeAlto = 450;
constexpr double AltoFrame = 615;
constexpr double AltoBoton = 375;
constexpr double AnchoBoton = 1215;
constexpr double AltoScroll = 255;
constexpr double AltoCombo = 315;
constexpr double TopLista = 360;
// Upper limit of the scroll bar's range, in twips, used by CalcularAncho when the panel is wider
// than this.
constexpr double MaximoScroll = 32700;

// CambiarCantidad finds the quantity column by this caption, so a query that lets quantities be
// edited must name a column exactly so.
const QString CaptionCantidad
    = QStringLiteral("**") + QStringLiteral("Cantidad") + QStringLiteral("**");

// Takes twips. A negative size becomes 0: the box over a column of width 0 is asked to be -50
// wide, for example.
void Poner(QWidget *w, double izquierda, double arriba, double ancho, double alto)
{
    w->setGeometry(UnidadesVB::Pixeles(izquierda), UnidadesVB::Pixeles(arriba),
        std::max(0, UnidadesVB::Pixeles(ancho)), std::max(0, UnidadesVB::Pixeles(alto)));
}

double Tw(int pixeles)
{
    return UnidadesVB::Twips(pixeles);
}

// A button at least as wide as its caption needs in the font it shows it in.
void AnchoParaTexto(QPushButton *boton)
{
    // The button is widened but not narrowed, and its height stays.
    boton->resize(std::max(boton->width(), boton->sizeHint().width()), boton->height());
}

// The room between buttons of one line, in pixels.
constexpr int SeparacionBotones = 8;

// A field's value as the list shows it: VB's text of the value.
QString TextoValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    const QLocale local;
    const int tipo = valor.typeId();
    // Tested apart from the switch because the id of a registered type is known only at run time
    // and cannot be a case label.
    if (tipo == qMetaTypeId<Moneda>())
        return valor.value<Moneda>().ATextoLocal();
    switch (tipo) {
    case QMetaType::QDateTime: {
        const QDateTime fh = valor.toDateTime();
        // Midnight is taken to mean "date without time": 5 March 2024 at 0:00 shows as
        // "05/03/2024", at 14:30 as "05/03/2024 14:30:00".
        return fh.time() == QTime(0, 0) ? fh.toString(QStringLiteral("dd/MM/yyyy"))
                                        : fh.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0.3,
        // not 0.30000000000000004. The point is then replaced by the local decimal sign.
        QString texto = QString::number(valor.toDouble(), 'g', 15);
        texto.replace(QLatin1Char('.'), local.decimalPoint());
        return texto;
    }
    default:
        return valor.toString();
    }
}

QString Formato(double valor, int decimales)
{
    // Fixed decimals and no thousands separator: 1234.5 with two decimals gives "1234.50", or
    // "1234,50" where the comma is the decimal sign.
    QString texto = QString::number(valor, 'f', decimales);
    texto.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return texto;
}

// A VB colour number held in a setting; invalid when the setting holds no number.
QColor ColorNivel(const QVariant &nivel)
{
    // The invalid colour is the signal for "leave the row as it is"; Leer tests it with isValid
    // before painting.
    if (!clsUtilidades::EsNumero(nivel))
        return {};
    return UnidadesVB::Color(clsUtilidades::ValorEntero(nivel));
}

// Rows sort by their texts without regard to case, as the list control sorts them.
class FilaLista : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem &otra) const override
    {
        // A comparison of texts, not values: "10" sorts before "9", and a date sorts by its day
        // first. This is why ColumnaClick has date columns sorted by the database.
        const int columna = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(columna).compare(otra.text(columna), Qt::CaseInsensitive) < 0;
    }
};

int ManejadorCarga(const ErrorVB &error, const QString &)
{
    // The answer goes back to EjecutarPasos, which decides by it whether the load goes on after
    // the failed step.
    return RegistraError(error, -1, QStringLiteral("FORM_LOAD"));
}

} // namespace

Lib_FrmCons3::Lib_FrmCons3(QWidget *padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("Lib_FrmCons3"));
    setWindowTitle(QStringLiteral("Consulta..."));
    // With the customize hint the window gets just the parts named here: a title bar and a close
    // button.
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    QFont fuenteSuperior(QStringLiteral("Calibri"));
    fuenteSuperior.setPointSizeF(8.25);

    CmdNuevo = new QPushButton(QStringLiteral("N&uevo"), this);
    CmdNuevo->setObjectName(QStringLiteral("CmdNuevo"));
    CmdNuevo->setFont(fuenteSuperior);
    // Push buttons in a QDialog are auto-default unless told otherwise. Turning this off on the
    // others leaves Enter to CmdAceptar.
    CmdNuevo->setAutoDefault(false);
    Poner(CmdNuevo, 0, 0, 1095, AltoBoton);

    Label1 = new QLabel(QStringLiteral("CONSULTA"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(fuenteSuperior);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    QPalette paleta = Label1->palette();
    // VB colour numbers hold red in the lowest byte: 0x0080C0FF is red FF, green C0, blue 80, a
    // light orange.
    paleta.setColor(QPalette::Window, UnidadesVB::Color(0x0080C0FF));
    Label1->setPalette(paleta);
    Poner(Label1, 1080, 0, 6135, AltoBoton);

    CmdTodos = new QPushButton(QStringLiteral("&Marcar"), this);
    CmdTodos->setObjectName(QStringLiteral("CmdTodos"));
    CmdTodos->setFont(fuenteSuperior);
    CmdTodos->setAutoDefault(false);
    Poner(CmdTodos, 1680, 0, 1455, AltoBoton);

    picFields = new QWidget(this);
    picFields->setObjectName(QStringLiteral("picFields"));
    Poner(picFields, 0, TopLista, AnchoDiseno - BordeAncho, 4000);

    ListView1 = new QTreeWidget(picFields);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setColumnCount(0);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A stretched last column would take up the spare room, and that false width would then be
    // summed by CalcularAncho and stored on unload.
    ListView1->header()->setStretchLastSection(false);
    // Columns must stay in place: the position of a column is also the index of its field and of
    // its search box.
    ListView1->header()->setSectionsMovable(false);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setSectionResizeMode(QHeaderView::Interactive);
    Poner(ListView1, 0, TopLista, AnchoDiseno - BordeAncho, 2800);

    // One box exists from the start, for use before any query has run. Encolumnar adds the others,
    // box k over column k.
    CmbSearch.push_back(CrearCombo(0));

    // A child of the dialog and not of picFields, so it stays in place while the panel slides
    // beneath it.
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // The scroll bar's values are twips: the panel slides by minus its value.
    HScroll1->setSingleStep(480);
    HScroll1->setPageStep(480);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    CmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), Frame1);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdAceptar->setDefault(true);
    CmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), Frame1);
    CmdCancelar->setObjectName(QStringLiteral("CmdCancelar"));
    CmdCancelar->setAutoDefault(false);
    CmdNueva = new QPushButton(QStringLiteral("&Nueva Busqueda"), Frame1);
    CmdNueva->setObjectName(QStringLiteral("CmdNueva"));
    CmdNueva->setAutoDefault(false);
    for (QPushButton *b : {CmdAceptar, CmdCancelar, CmdNueva})
        Poner(b, 0, 120, AnchoBoton, AltoBoton);
    // Captions wider than the design's buttons widen them; the heading starts where the
    // first button ends and the marking button stays clear of it.
    for (QPushButton *b : {CmdNuevo, CmdTodos, CmdAceptar, CmdCancelar, CmdNueva})
        AnchoParaTexto(b);
    Label1->move(CmdNuevo->width(), 0);
    CmdTodos->move(std::max(CmdTodos->x(), CmdNuevo->width() + SeparacionBotones), 0);
    // These controls overlap the panel and the heading, so they are brought to the front, or they
    // could be covered.
    HScroll1->raise();
    Frame1->raise();
    CmdNuevo->raise();
    CmdTodos->raise();

    // The handlers run through EjecutarProtegido because an exception must not travel out of a
    // slot into Qt's event loop; the name tells which handler failed.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { CmdAceptar_Click(); }, QStringLiteral("CmdAceptar_Click"));
    });
    connect(CmdCancelar, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { CmdCancelar_Click(); }, QStringLiteral("CmdCancelar_Click"));
    });
    connect(CmdNueva, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { CmdNueva_Click(); }, QStringLiteral("CmdNueva_Click"));
    });
    connect(CmdTodos, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { CmdTodos_Click(); }, QStringLiteral("CmdTodos_Click"));
    });
    connect(CmdNuevo, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { CmdNuevo_Click(); }, QStringLiteral("CmdNuevo_Click"));
    });
    // A double click counts as accepting, in check mode too, where the result is the rows checked
    // at that moment.
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] {
        EjecutarProtegido([this] { CmdAceptar_Click(); }, QStringLiteral("CmdAceptar_Click"));
    });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this, [this](int columna) {
        EjecutarProtegido(
            [this, columna] { ColumnaClick(columna); }, QStringLiteral("ColumnaClick"));
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int valor) {
        EjecutarProtegido(
            [this, valor] { HScroll1_Change(valor); }, QStringLiteral("HScroll1_Change"));
    });

    // Key preview: the form sees the keys of its controls first.
    for (QWidget *w : {static_cast<QWidget *>(ListView1), static_cast<QWidget *>(CmdNuevo),
             static_cast<QWidget *>(CmdTodos), static_cast<QWidget *>(CmdAceptar),
             static_cast<QWidget *>(CmdCancelar), static_cast<QWidget *>(CmdNueva),
             static_cast<QWidget *>(HScroll1)})
        w->installEventFilter(this);

    // The operator cannot resize the window. Its width changes through FijarAnchoVentana, which
    // sets a new fixed size.
    setFixedSize(
        UnidadesVB::Pixeles(AnchoDiseno - BordeAncho), UnidadesVB::Pixeles(AltoDiseno - BordeAlto));
    // Called directly because Qt holds back the resize event of a window that is not shown yet.
    Form_Resize();
}

Lib_FrmCons3::~Lib_FrmCons3() = default;

QComboBox *Lib_FrmCons3::CrearCombo(int indice)
{
    auto *combo = new QComboBox(picFields);
    combo->setObjectName(QStringLiteral("CmbSearch"));
    combo->setProperty("Index", indice);
    combo->setEditable(true);
    // Typed text is not added to the drop-down when Enter is pressed; the box serves as an entry
    // field.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setToolTip(QStringLiteral("F5 realiza nueva busqueda"));
    combo->setAutoFillBackground(true);
    Poner(combo, 0, 0, 1815, AltoCombo);
    combo->installEventFilter(this);
    // Key and focus events may arrive at the box or at its inner editor, so both are watched, and
    // eventFilter treats the two as one.
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(this);
    FijarColorCombo(combo, false);
    // The signal also comes when code changes the text, which is how FiltroInicial moves the list
    // to its first match. The captured index stays right because boxes are added at the end and
    // not moved.
    connect(combo, &QComboBox::editTextChanged, this, [this, indice] {
        EjecutarProtegido(
            [this, indice] { CmbSearch_Change(indice); }, QStringLiteral("CmbSearch_Change"));
    });
    connect(combo, &QComboBox::activated, this, [this, indice] {
        EjecutarProtegido(
            [this, indice] { CmbSearch_Change(indice); }, QStringLiteral("CmbSearch_Change"));
    });
    return combo;
}

void Lib_FrmCons3::FijarColorCombo(QComboBox *combo, bool enfocado)
{
    // As VB numbers these are cyan (0xFFFF00: blue and green full, red 0) for the box in use and
    // white for the rest.
    const QColor color = UnidadesVB::Color(enfocado ? 0xFFFF00 : 0xFFFFFF);
    for (QWidget *w : {static_cast<QWidget *>(combo), static_cast<QWidget *>(combo->lineEdit())}) {
        if (!w)
            continue;
        QPalette paleta = w->palette();
        paleta.setColor(QPalette::Base, color);
        w->setPalette(paleta);
    }
}

// --- Loading ---------------------------------------------------------------------------

void Lib_FrmCons3::Form_Load()
{
    // Set when there is no statement. The steps below still run one after another, and those that
    // need a query return at once.
    bool fin = false;
    EjecutarPasos(
        {
            {QStringLiteral("articulos"),
                [&] {
                    // A match anywhere in the text is enough. The flag switches on the stock
                    // colours in Leer and the F12 report.
                    esArticulos_ = Sql.contains(QLatin1String("articulos"), Qt::CaseInsensitive);
                }},
            {QStringLiteral("colecciones"),
                [&] {
                    Valores.clear();
                    Cantidades.clear();
                }},
            {QStringLiteral("lista"),
                [&] {
                    ListView1->clear();
                    QFont fuente = ListView1->font();
                    fuente.setBold(true);
                    fuente.setPointSize(10);
                    ListView1->setFont(fuente);
                }},
            {QStringLiteral("vacia"),
                [&] {
                    fin = Sql.trimmed().isEmpty();
                    if (fin)
                        clsUtilidades::PrepararFormulario(this, 0);
                }},
            {QStringLiteral("blanco"),
                [&] {
                    // The blank marks the end of a table name that closes the text, so the next
                    // step can cut it out.
                    if (!fin)
                        Sql += QLatin1Char(' ');
                }},
            {QStringLiteral("tabla"),
                [&] {
                    if (fin)
                        return;
                    const qsizetype p = Sql.indexOf(QLatin1String("from"), 0, Qt::CaseInsensitive);
                    if (p < 0) {
                        tablaConsulta_.clear();
                        return;
                    }
                    // The search begins right after "from" and one blank: in "SELECT * FROM
                    // VT_CLIENTES " it finds the blank behind the name, giving "VT_CLIENTES". A
                    // second blank after "from" would give an empty name, so statements should
                    // have exactly one.
                    qsizetype q = Sql.indexOf(QLatin1Char(' '), p + 5);
                    if (q < 0)
                        q = Sql.size();
                    tablaConsulta_ = Sql.mid(p + 4, q - (p + 4)).trimmed();
                }},
            {QStringLiteral("cuerpo"),
                [&] {
                    if (fin)
                        return;
                    // Kept from the first load only, so that the new-search button can drop the
                    // conditions added since. sqlCuerpo_ follows every load that has a statement.
                    if (sqlInicial_.isEmpty())
                        sqlInicial_ = Sql;
                    sqlCuerpo_ = Sql;
                }},
            {QStringLiteral("abrir"),
                [&] {
                    if (fin)
                        return;
                    // A re-query comes back here with the same recordset, which is closed before
                    // it is opened with the new text.
                    rsConsulta_.Close();
                    // The second database is used for this dialog when UsarUDBC is set;
                    // Form_Unload switches it off again.
                    auto &bd = UsarUDBC ? Sesion::Actual().gBDSecundaria() : Sesion::Actual().gBD();
                    bd.AbrirRecordset(Sql, rsConsulta_, nullptr, 0, 1);
                }},
            {QStringLiteral("columnas"),
                [&] {
                    if (fin)
                        return;
                    // The columns must exist before the rows are read into them. The two arguments
                    // of Leer are not used.
                    Encolumnar();
                    Leer(1, 0);
                }},
            {QStringLiteral("orden"),
                [&] {
                    if (fin)
                        return;
                    // Set again on every load from OrdenarPorLwv, so a sort the operator chose by
                    // clicking lasts until the next load unless the list sorts by itself.
                    ordenado_ = OrdenarPorLwv;
                    AplicarOrden();
                }},
            {QStringLiteral("filtro"),
                [&] {
                    // Comes after the rows are listed, because the change of text selects the
                    // first match among them.
                    if (!fin && !FiltroInicial.trimmed().isEmpty() && !CmbSearch.empty())
                        CmbSearch[0]->setEditText(FiltroInicial);
                }},
            {QStringLiteral("cerrar"),
                [&] {
                    if (!fin)
                        rsConsulta_.Close();
                }},
            {QStringLiteral("anchos"),
                [&] {
                    if (fin)
                        return;
                    // The stored widths come first: CalcularAncho then places the boxes and sizes
                    // the window by the final columns.
                    LeerAnchosColumnas();
                    CalcularAncho();
                }},
            {QStringLiteral("preparar"),
                [&] {
                    if (!fin)
                        clsUtilidades::PrepararFormulario(this, 0);
                }},
        },
        ManejadorCarga);
    // Closes the recordset also when an error ended the steps before the closing one was reached.
    rsConsulta_.Close();
}

void Lib_FrmCons3::Encolumnar()
{
    try {
        ListView1->setColumnCount(0);
        const int n = rsConsulta_.FieldsCount();
        const bool esArticulosSql
            = Sql.contains(QLatin1String("V_MA_ARTICULOS"), Qt::CaseInsensitive)
            || Sql.contains(QLatin1String("STK_MA_ARTICULOS"), Qt::CaseInsensitive);
        QStringList captions;
        std::vector<double> anchos;
        std::vector<bool> fechas;
        const QFontMetrics medidas(font());
        for (int b = 0; b < n; ++b) {
            const Campo campo = rsConsulta_.Fields(b);
            int w = campo.DefinedSize();
            // The defined size of these types counts storage, not characters, so a fixed width of
            // 12 characters is used.
            if (campo.Type() == ado::adCurrency || campo.Type() == ado::adNumeric)
                w = 12;
            // Boxes are made when a query has more columns than any before it, and kept. A later
            // query with fewer columns hides the surplus instead of deleting it.
            if (b >= static_cast<int>(CmbSearch.size()))
                CmbSearch.push_back(CrearCombo(b));
            QComboBox *combo = CmbSearch[static_cast<size_t>(b)];
            // The real field name is kept for the re-query, since the caption shown may be
            // replaced just below.
            combo->setProperty("Campo", campo.Name());
            combo->setVisible(true);
            // The limit comes before the extra 10 added below, so a wide column can reach 70
            // characters in that case.
            if (w >= 60)
                w = 60;
            QString caption = campo.Name();
            if (esArticulosSql) {
                for (int k = 1; k <= 8; ++k) {
                    if (caption.compare(QStringLiteral("PRECIO%1").arg(k), Qt::CaseInsensitive)
                        == 0) {
                        // The shown name of a price column comes from the settings. ValorColumna
                        // goes by the caption, so from here on the column is found under that name
                        // and not under "PRECIO1".
                        caption = Cfg(QStringLiteral("NOM_PCLASE%1").arg(k));
                        break;
                    }
                }
            } else if (ValoresDefault.compare(QLatin1String("@10"), Qt::CaseInsensitive) == 0) {
                // Here ValoresDefault acts as a switch: the exact text "@10" widens the columns by
                // ten characters in a query that is not about articles.
                w += 10;
            }
            captions << caption;
            // The width is that of w capital X's in the form's font. FijarAnchoColumna adapts it
            // to the list's font later.
            anchos.push_back(Tw(medidas.horizontalAdvance(QString(std::max(w, 0), u'X'))));
            fechas.push_back(campo.Type() == ado::adDBTimeStamp || campo.Type() == ado::adDate
                || campo.Type() == ado::adDBDate);
        }
        // Boxes left from a wider query are hidden, not removed, so the indexes captured by their
        // signals stay valid.
        for (size_t b = static_cast<size_t>(n); b < CmbSearch.size(); ++b)
            CmbSearch[b]->setVisible(false);
        ListView1->setColumnCount(n);
        ListView1->setHeaderLabels(captions);
        for (int b = 0; b < n; ++b) {
            FijarAnchoColumna(b, anchos[static_cast<size_t>(b)]);
            // A date column shows a date and time whole.
            if (fechas[static_cast<size_t>(b)])
                ListView1->header()->resizeSection(b,
                    AnchoColumnas::ConFechaHora(
                        *ListView1, ListView1->header()->sectionSize(b), b == 0 && CheckBoxes));
        }
        // Tab order: the boxes in column order, then the list.
        for (int b = 1; b < n; ++b)
            setTabOrder(CmbSearch[static_cast<size_t>(b - 1)], CmbSearch[static_cast<size_t>(b)]);
        if (n > 0)
            setTabOrder(CmbSearch[static_cast<size_t>(n - 1)], ListView1);
    } catch (const ErrorVB &error) {
        Dialogos().MsgBox(error.Description());
    }
}

void Lib_FrmCons3::Leer(int, int)
{
    const int n = rsConsulta_.FieldsCount();
    const bool colorear
        = MuestraStock.trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
    const auto manejador = [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("Leer"));
    };
    // Ends at the last row, or when the answer to an error stops the steps.
    while (!rsConsulta_.Eof()) {
        // Each statement of a row is a step of its own: Ignore goes on with the next one, so
        // a row whose colour can't be worked out is listed uncoloured and reading moves on.
        QColor color;
        // Lives outside the steps so that they can share it. It stays null when the row could not
        // be listed, and the later steps then do nothing.
        FilaLista *fila = nullptr;
        const bool seguir = EjecutarPasos(
            {
                {QStringLiteral("color"),
                    [&] {
                        // Colours need an article query that brings both the reorder point and the
                        // stock; without them the row stays uncoloured.
                        if (!esArticulos_ || !rsConsulta_.TieneCampo(QStringLiteral("PUNTOPEDIDO"))
                            || !rsConsulta_.TieneCampo(QStringLiteral("Stock")))
                            return;
                        const Moneda p = clsUtilidades::ValorMoneda(clsUtilidades::ValorCampo(
                            rsConsulta_.Valor(QStringLiteral("PUNTOPEDIDO"))));
                        const Moneda s = clsUtilidades::ValorMoneda(
                            clsUtilidades::ValorCampo(rsConsulta_.Valor(QStringLiteral("Stock"))));
                        const Moneda cero;
                        QVariant nivel = StkNivel4;
                        // With a reorder point of 10, a stock of 25 takes level 2 and a stock of 4
                        // level 3. With point 0 and stock 5 it is level 1. What is left keeps
                        // level 4, such as a stock of exactly 10 or a stock of 0 with no point.
                        if (p == cero && s > cero)
                            nivel = StkNivel1;
                        else if (p > cero && s > p)
                            nivel = StkNivel2;
                        else if (p > cero && s < p)
                            nivel = StkNivel3;
                        color = ColorNivel(nivel);
                    }},
                {QStringLiteral("fila"),
                    [&] {
                        // The first column is read before the row is listed: a read that
                        // fails lists nothing, so Retry cannot list the row twice.
                        const QString texto
                            = TextoValor(clsUtilidades::ValorCampo(rsConsulta_.Fields(0).Value()))
                                  .trimmed();
                        fila = new FilaLista(ListView1);
                        fila->setFlags(fila->flags() & ~Qt::ItemIsEditable);
                        fila->setText(0, texto);
                    }},
                {QStringLiteral("marca"),
                    [&] {
                        if (!fila || !CheckBoxes)
                            return;
                        fila->setFlags(fila->flags() | Qt::ItemIsUserCheckable);
                        bool marcada = false;
                        // Without default values, or when the query lacks the returned column, the
                        // row starts unchecked. Otherwise the value's text is looked for inside
                        // ValoresDefault in any letter case.
                        if (!ValoresDefault.isEmpty() && rsConsulta_.TieneCampo(CampoDevuelto)) {
                            const QString valor = TextoValor(
                                clsUtilidades::ValorCampo(rsConsulta_.Valor(CampoDevuelto)))
                                                      .trimmed();
                            marcada = ValoresDefault.contains(valor, Qt::CaseInsensitive);
                        }
                        fila->setCheckState(0, marcada ? Qt::Checked : Qt::Unchecked);
                    }},
                {QStringLiteral("columnas"),
                    [&] {
                        if (!fila)
                            return;
                        // Starts at 1 because the first column was already filled when the row was
                        // created.
                        for (int i = 1; i < n; ++i)
                            fila->setText(i,
                                clsUtilidades::TextoAncho(TextoValor(
                                    clsUtilidades::ValorCampo(rsConsulta_.Fields(i).Value()))));
                        // The colour is worked out for article rows in any case but painted only
                        // when the stock switch says "SI".
                        if (colorear && esArticulos_ && color.isValid()) {
                            QFont negrita = ListView1->font();
                            negrita.setBold(true);
                            for (int i = 0; i < n; ++i) {
                                fila->setForeground(i, color);
                                fila->setFont(i, negrita);
                            }
                        }
                    }},
                {QStringLiteral("siguiente"), [&] { rsConsulta_.MoveNext(); }},
            },
            manejador);
        // Reached with false when the operator chose to stop; rows read so far remain in the list.
        if (!seguir)
            break;
    }
}

void Lib_FrmCons3::AplicarOrden()
{
    // When not set, the rows stay in the order the query delivered them.
    if (ordenado_)
        ListView1->sortItems(ordenColumna_, ordenSentido_);
}

double Lib_FrmCons3::EscalaColumnas() const
{
    // Widths are measured, and remembered, in the form's font; the rows show in the list's.
    return AnchoColumnas::Escala(ListView1->font(), font());
}

double Lib_FrmCons3::AnchoColumnaTwips(int columna) const
{
    // The width as it stands on screen, without the font scale; used to line up boxes and window.
    // Widths to be stored go through ATwips with the scale instead.
    return Tw(ListView1->header()->sectionSize(columna));
}

void Lib_FrmCons3::FijarAnchoColumna(int columna, double twips)
{
    ListView1->header()->resizeSection(
        columna, std::max(0, AnchoColumnas::DeTwips(twips, EscalaColumnas())));
}

void Lib_FrmCons3::CalcularAncho()
{
    const int n = ListView1->columnCount();
    double w = 0;
    for (int i = 0; i < n; ++i)
        w += AnchoColumnaTwips(i);
    double izquierda = 0;
    for (int i = 0; i < n && i < static_cast<int>(CmbSearch.size()); ++i) {
        const double ancho = AnchoColumnaTwips(i);
        // Each box is 50 twips narrower than its column, which leaves a gap. Columns of 1500 and
        // 900 give a box at 0 of 1450 and one at 1500 of 850.
        Poner(CmbSearch[static_cast<size_t>(i)], izquierda, 0, ancho - 50, AltoCombo);
        izquierda += ancho;
    }
    // With those two columns w is 2400, and list and panel are both 2760 wide.
    const double anchoLista = w + 360;
    Poner(ListView1, 0, TopLista, anchoLista, Tw(ListView1->height()));
    const double anchoPanel = std::round(w) + 360;
    Poner(picFields, Tw(picFields->x()), TopLista, anchoPanel, Tw(picFields->height()));
    HScroll1->resize(UnidadesVB::Pixeles(w), HScroll1->height());
    // Here the panel of 2760 gives a scroll range of (2760 + 480) * 0.6 = 1944 twips. The range is
    // an estimate from the panel and does not look at the window's width.
    const double maximo
        = anchoPanel > MaximoScroll ? MaximoScroll : std::round((anchoPanel + 480) * 0.6);
    HScroll1->setMaximum(static_cast<int>(maximo));
    const double pantalla
        = Tw(QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().width()
                                              : 800);
    // The window follows the list, 2760 + 280 = 3040 twips in the example, until that would fill
    // the screen. It then stops 480 short of the screen and the scroll bar reaches the rest.
    if (Tw(ListView1->width()) + 360 >= pantalla)
        FijarAnchoVentana(pantalla - 480);
    else
        FijarAnchoVentana(Tw(ListView1->width()) + 280);
}

int Lib_FrmCons3::AnchoMinimo() const
{
    // The accept button on the left, the cancel one centred and the new-search one on the
    // right, none over another; the upper buttons inside the window.
    const int lado = std::max(UnidadesVB::Pixeles(100) + CmdAceptar->width(),
                         UnidadesVB::Pixeles(150) + CmdNueva->width())
        + SeparacionBotones;
    // The cancel button is centred, so the wider side counts twice. With sides of 87 and 120
    // pixels `lado` is 128, and a cancel button of 80 needs 80 + 256 = 336.
    return std::max(
        CmdCancelar->width() + 2 * lado, CmdTodos->x() + CmdTodos->width() + SeparacionBotones);
}

void Lib_FrmCons3::FijarAnchoVentana(double twips)
{
    // The argument is the outer width, borders included, while Qt's size is the client area; hence
    // the subtraction. Buttons that need more room win over the requested width.
    const int pixeles = std::max(AnchoMinimo(), UnidadesVB::Pixeles(twips - BordeAncho));
    if (pixeles == width())
        return;
    setFixedSize(pixeles, height());
    // Needed while loading, when the dialog is not shown yet and its resize event would come late.
    Form_Resize();
}

void Lib_FrmCons3::LeerAnchosColumnas()
{
    try {
        const QString ruta = AnchosConsulta::RutaArchivo();
        if (!QFileInfo(ruta).isFile())
            return;
        // Both article sources share one set of widths. The new name stays in tablaConsulta_, so
        // the widths are stored under it too and the maintenance program is chosen by it.
        if (tablaConsulta_.compare(QLatin1String("Stk_ma_articulos"), Qt::CaseInsensitive) == 0)
            tablaConsulta_ = QStringLiteral("VT_MA_ARTICULOS");
        const int n = ListView1->columnCount();
        // Several entries for one table are applied in turn, so the last complete one decides.
        for (const QString &texto : AnchosConsulta::AnchosDe(tablaConsulta_, ruta)) {
            const auto anchos = AnchosConsulta::Separar(texto);
            double izquierda = 0;
            for (int i = 0; i < n; ++i) {
                if (i >= static_cast<int>(anchos.size()))
                    return; // fewer widths than columns: the rest keep theirs
                FijarAnchoColumna(i, anchos[static_cast<size_t>(i)]);
                // The boxes are moved along with the columns; `izquierda` adds up the widths as
                // shown, after scaling and rounding.
                if (i < static_cast<int>(CmbSearch.size()))
                    Poner(CmbSearch[static_cast<size_t>(i)], izquierda, 0, AnchoColumnaTwips(i),
                        AltoCombo);
                izquierda += AnchoColumnaTwips(i);
            }
        }
    } catch (...) {
        // A widths file that cannot be read leaves the computed widths.
    }
}

void Lib_FrmCons3::resizeEvent(QResizeEvent *evento)
{
    QDialog::resizeEvent(evento);
    Form_Resize();
}

void Lib_FrmCons3::Form_Resize()
{
    // Laying out can trigger another resize, which the flag stops from starting over. Frame1 is
    // still null when an event arrives before the constructor has built it.
    if (ajustando_ || !Frame1)
        return;
    GuardaOcupado guarda(ajustando_);
    // The borders are added back because the offsets below count from the outer size. At the
    // design height h is 4665 + 450 = 5115, the panel 5115 - 615 - 480 = 4020 and the list 4020 -
    // 615 - 600 = 2805.
    const double h = Tw(height()) + BordeAlto;
    const double w = Tw(width()) + BordeAncho;
    const double altoPanel = h - AltoFrame - 480;
    const double altoLista = altoPanel - AltoFrame - 600;
    const double anchoPanel = w - 120;
    const double anchoLista = anchoPanel - 20;
    Poner(picFields, Tw(picFields->x()), TopLista, anchoPanel, altoPanel);
    Poner(ListView1, 0, TopLista, anchoLista, altoLista);
    Poner(Frame1, 0, h - AltoFrame - 520, w, AltoFrame);
    Poner(HScroll1, 0, altoPanel - AltoScroll - 120, w - 120, AltoScroll);
    const double anchoFrame = w;
    const double anchoCancelar = Tw(CmdCancelar->width());
    CmdAceptar->move(UnidadesVB::Pixeles(100), CmdAceptar->y());
    CmdCancelar->move(UnidadesVB::Pixeles((anchoFrame - anchoCancelar) / 2), CmdCancelar->y());
    CmdNueva->move(UnidadesVB::Pixeles(anchoFrame - (Tw(CmdNueva->width()) + 150)), CmdNueva->y());
    // isHidden asks whether the button was hidden on purpose. isVisible would also be false for a
    // button whose dialog has not been shown yet, as on the first layout.
    if (CmdNueva->isHidden()) {
        const double anchoAceptar = Tw(CmdAceptar->width());
        if (anchoAceptar + anchoCancelar + 400 > anchoFrame) {
            const int mitad = CmdAceptar->width() / 2;
            CmdAceptar->resize(mitad, CmdAceptar->height());
            CmdCancelar->resize(mitad, CmdCancelar->height());
            CmdAceptar->move(UnidadesVB::Pixeles(100), CmdAceptar->y());
            CmdCancelar->move(UnidadesVB::Pixeles(anchoFrame - (Tw(CmdCancelar->width()) + 150)),
                CmdCancelar->y());
            CmdNueva->move(CmdCancelar->x() - CmdNueva->width(), CmdNueva->y());
        } else {
            // With the new-search button gone, the cancel button takes its place on the right.
            CmdCancelar->move(CmdNueva->x(), CmdCancelar->y());
        }
    }
    // The heading between the upper buttons and the right edge, its text never under a
    // button.
    const int izquierdaTitulo
        = CmdTodos->isVisibleTo(this) ? CmdTodos->x() + CmdTodos->width() : CmdNuevo->width();
    Label1->setGeometry(izquierdaTitulo, 0,
        std::max(0, std::max(ListView1->width(), width()) - izquierdaTitulo), Label1->height());
}

void Lib_FrmCons3::HScroll1_Change(int valor)
{
    // Boxes and list are children of the panel, so they slide together and stay aligned. The sign
    // is negative because scrolling right moves the panel left.
    picFields->move(-UnidadesVB::Pixeles(valor), picFields->y());
}

// --- Search, sort and keys -------------------------------------------------------------

int Lib_FrmCons3::IndiceColumna(const QString &nombre) const
{
    const QString buscado = nombre.trimmed();
    const QTreeWidgetItem *cabecera = ListView1->headerItem();
    for (int i = 0; i < ListView1->columnCount(); ++i) {
        if (cabecera->text(i).trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

int Lib_FrmCons3::Busqueda(int columna, const QString &texto) const
{
    const QString buscado = texto.trimmed();
    // Takes a column counted from 0 but returns a row counted from 1, with 0 for no match.
    const int c = std::max(columna, 0);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QString valor = ListView1->topLevelItem(i)->text(c).trimmed();
        // Compares the start of the value without regard to case: "mar" finds "Martillo". An empty
        // search text matches the first row.
        if (valor.left(buscado.size()).compare(buscado, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

void Lib_FrmCons3::CmbSearch_Change(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(CmbSearch.size()))
        return;
    const int columna = static_cast<int>(clsUtilidades::ValorEntero(indice));
    const int fila = Busqueda(columna, CmbSearch[static_cast<size_t>(indice)]->currentText());
    // With no match the selection stays where it was, so a mistyped letter does not lose the row.
    if (fila > 0) {
        QTreeWidgetItem *item = ListView1->topLevelItem(fila - 1);
        ListView1->setCurrentItem(item);
        item->setSelected(true);
        ListView1->scrollToItem(item);
    }
}

void Lib_FrmCons3::NuevaBusquedaCampo(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(CmbSearch.size()))
        return;
    QComboBox *combo = CmbSearch[static_cast<size_t>(indice)];
    try {
        sqlCola_.clear();
        QString prefijo;
        // The body and tail are cut from the text of the last load. After a date sort that
        // text ends in the sort's ORDER BY while Sql does not, and cutting Sql would leave
        // the new condition after the ORDER BY.
        const QString base = sqlCuerpo_.isEmpty() ? Sql : sqlCuerpo_;
        QString cuerpo = base;
        // Splits the text so that the condition can go between the parts. "SELECT Codigo,Nombre
        // FROM T ORDER BY Nombre" leaves the body up to T and the tail "ORDER BY Nombre".
        const qsizetype orden = base.indexOf(QLatin1String("order by"), 0, Qt::CaseInsensitive);
        if (base.contains(QLatin1String("order"), Qt::CaseInsensitive) && orden >= 0) {
            sqlCola_ = base.mid(orden);
            cuerpo = base.left(orden);
        }
        // GROUP BY comes before ORDER BY in a statement, so cutting at it takes both into the tail
        // and replaces the cut made above.
        const qsizetype grupo = base.indexOf(QLatin1String("group by"), 0, Qt::CaseInsensitive);
        if (grupo >= 0) {
            const QString cola = base.mid(grupo);
            if (!cola.trimmed().isEmpty())
                sqlCola_ = cola;
            cuerpo = base.left(grupo);
        }
        sqlCuerpo_ = cuerpo;
        // A query that qualifies its columns with an article table may have the same field name in
        // another table too. The prefix keeps the new condition from being ambiguous; if both
        // names occur, the second one is used.
        if (sqlCuerpo_.contains(QLatin1String("stk_ma_articulos."), Qt::CaseInsensitive))
            prefijo = QStringLiteral("stk_ma_articulos.");
        if (sqlCuerpo_.contains(QLatin1String("v_ma_articulos."), Qt::CaseInsensitive))
            prefijo = QStringLiteral("v_ma_articulos.");
        // The base is the text of the last load, so a second search adds its condition to the
        // first with "and" and narrows the list further.
        const QString union_ = base.contains(QLatin1String("where"), Qt::CaseInsensitive)
            ? QStringLiteral(" and ")
            : QStringLiteral(" where ");
        // The field name kept by Encolumnar, not the caption, since a price column may be shown
        // under another name.
        const QString campo = combo->property("Campo").toString();
        const QString texto = combo->currentText();
        // The typed text is the pattern: a "%" or "_" the operator types is a wildcard, as
        // is a "*" without the LIKE setting; its apostrophes are doubled by the literal.
        QString patron;
        if (CfgUsaConsultaLIKE) {
            // With the LIKE setting "juan perez" becomes "%juan%perez%": the words may stand
            // anywhere, in that order. Without it the text must begin the value, as in "juan
            // perez%".
            patron = QLatin1Char('%') + QString(texto).replace(QLatin1Char(' '), QLatin1Char('%'))
                + QLatin1Char('%');
        } else {
            const QString conComodines
                = clsUtilidades::Reemplazar(texto, QStringLiteral("*"), QStringLiteral("%"));
            combo->setEditText(conComodines);
            patron = conComodines + QLatin1Char('%');
        }
        const QString like = Sesion::Actual().gBD().FormatoSql(patron, QStringLiteral("'"));
        // Typing "ana" over Nombre in the example gives, apart from spacing, "SELECT Codigo,Nombre
        // FROM T where Nombre like 'ana%' ORDER BY Nombre".
        Sql = sqlCuerpo_ + union_ + prefijo + campo + QStringLiteral(" like ") + like
            + QLatin1Char(' ') + sqlCola_;
    } catch (...) {
        // The re-query ignores its own errors; the load reports a rejected statement.
    }
    combo->setEditText(QString());
    // Puts a whole statement back where the cut body may stand, also after a failure above, when
    // Sql still holds the former text.
    sqlCuerpo_ = Sql;
    Form_Load();
}

void Lib_FrmCons3::ColumnaClick(int columna)
{
    ordenado_ = true;
    ordenColumna_ = columna;
    // The direction flips with every click, whichever column is clicked, so a column clicked for
    // the first time may well start descending.
    ordenSentido_ = ordenSentido_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    AplicarOrden();
    const QString caption = ListView1->headerItem()->text(columna);
    // As text "02/01/2024" comes before "15/03/2023" although it is the later day. Columns whose
    // caption speaks of a date or due date are therefore loaded again in the database's order.
    if (caption.contains(QLatin1String("fecha"), Qt::CaseInsensitive)
        || caption.contains(QLatin1String("VENCIMIENTO"), Qt::CaseInsensitive))
        OrdenarPorFecha(caption);
}

void Lib_FrmCons3::OrdenarPorFecha(const QString &caption)
{
    // Put back after the load, so the ORDER BY does not stay in Sql and a sort by another date
    // column can add its own.
    const QString guardada = Sql;
    if (!Sql.contains(QLatin1String("order"), Qt::CaseInsensitive)) {
        ordenado_ = false;
        ordenColumna_ = 0;
        // Without this Form_Load would sort the list by its texts again and undo the order from
        // the database. The setting stays off for later loads.
        OrdenarPorLwv = false;
        // The caption goes into the statement as the column's name. One field is sorted newest
        // first, the others ascending.
        Sql = Sql + QStringLiteral(" order by ") + caption
            + (caption.compare(QLatin1String("fechahorafinromaneo"), Qt::CaseInsensitive) == 0
                    ? QStringLiteral(" desc ")
                    : QString());
    }
    Form_Load();
    Sql = guardada;
}

bool Lib_FrmCons3::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const int codigo = TeclasWindows::Codigo(*tecla);
        const int shift = TeclasWindows::Mayusculas(tecla->modifiers());
        bool consumida = false;
        EjecutarProtegido(
            [&] {
                // The form gets the key first, then the control it was meant for. A key that is
                // used up goes no further; the rest reach the control as usual.
                if (Form_KeyDown(codigo, shift)) {
                    consumida = true;
                    return;
                }
                if (objeto == ListView1) {
                    consumida = ListView1_KeyDown(codigo, shift, tecla->text());
                    return;
                }
                for (size_t k = 0; k < CmbSearch.size(); ++k) {
                    QComboBox *combo = CmbSearch[k];
                    if (objeto == combo || objeto == combo->lineEdit()) {
                        consumida = CmbSearch_KeyDown(static_cast<int>(k), codigo, shift);
                        return;
                    }
                }
            },
            QStringLiteral("KeyDown"));
        return consumida;
    }
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        for (size_t k = 0; k < CmbSearch.size(); ++k) {
            QComboBox *combo = CmbSearch[k];
            if (objeto == combo || objeto == combo->lineEdit()) {
                const bool entra = evento->type() == QEvent::FocusIn;
                // Noted on entering and not reset on leaving, so that characters typed in the list
                // later go to the box used last.
                if (entra)
                    comboActual_ = static_cast<int>(k);
                FijarColorCombo(combo, entra);
                break;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool Lib_FrmCons3::Form_KeyDown(int codigo, int)
{
    // F12 reports a missing article and has a meaning only when the query is about articles;
    // otherwise the key goes on to the controls.
    if (codigo != TeclasWindows::vbKeyF12 || !esArticulos_)
        return false;
    InformarFaltante();
    return true;
}

bool Lib_FrmCons3::CmbSearch_KeyDown(int indice, int codigo, int)
{
    switch (codigo) {
    case TeclasWindows::vbKeyF5:
        NuevaBusquedaCampo(indice);
        return true;
    case TeclasWindows::vbKeyDown:
    case TeclasWindows::vbKeyUp:
    case TeclasWindows::vbKeyPageDown:
    case TeclasWindows::vbKeyPageUp:
        // The first press only moves the focus to the list; the key is used up here and does not
        // move the selection.
        ListView1->setFocus();
        return true;
    case TeclasWindows::vbKeyReturn:
        CmdAceptar_Click();
        return true;
    case TeclasWindows::vbKeyEscape:
        // Virtual, so this runs the same clearing as the cancel button.
        reject();
        return true;
    default:
        return false;
    }
}

bool Lib_FrmCons3::ListView1_KeyDown(int codigo, int shift, const QString &texto)
{
    const bool sinShift = shift == 0;
    bool consumida = false;
    EjecutarPaso(
        QStringLiteral("ListView1_KeyDown"),
        [&] {
            if (codigo == TeclasWindows::vbKeySpace && CheckBoxes) {
                consumida = false; // the list toggles the row's check itself
            } else if (codigo == TeclasWindows::vbKeyReturn) {
                CmdAceptar_Click();
                consumida = true;
            } else if (codigo == TeclasWindows::vbKeyEscape) {
                reject();
                consumida = true;
            } else if (codigo == TeclasWindows::vbKeyInsert && shift == TeclasWindows::vbShiftMask
                && UsaCantidades) {
                CambiarCantidad(codigo, shift);
                consumida = true;
            } else if ((codigo == TeclasWindows::vbKeyInsert
                           || codigo == TeclasWindows::vbKeyDelete)
                && sinShift && UsaCantidades) {
                CambiarCantidad(codigo, shift);
                consumida = true;
            } else if ((codigo >= 47 && codigo <= 93) || codigo == TeclasWindows::vbKeySpace
                || codigo == TeclasWindows::vbKeyBack
                || (codigo >= TeclasWindows::vbKeyNumpad0
                    && codigo <= TeclasWindows::vbKeyDivide)) {
                if (comboActual_ < 0 || comboActual_ >= static_cast<int>(CmbSearch.size()))
                    return;
                QComboBox *combo = CmbSearch[static_cast<size_t>(comboActual_)];
                QString actual = combo->currentText();
                if (codigo == TeclasWindows::vbKeyBack)
                    actual.chop(1);
                else if (codigo == TeclasWindows::vbKeySpace)
                    actual += QLatin1Char(' ');
                else if (codigo >= TeclasWindows::vbKeyNumpad0)
                    actual += texto; // the keypad's own character
                else
                    actual += QChar(codigo);
                combo->setFocus();
                // Setting the text fires the box's change signal, which selects the first matching
                // row.
                combo->setEditText(actual);
                consumida = true;
            }
        },
        [](const ErrorVB &error, const QString &) {
            return RegistraError(error, -1, QStringLiteral("ListView1_KeyDown"));
        });
    return consumida;
}

void Lib_FrmCons3::InformarFaltante()
{
    QTreeWidgetItem *fila = ListView1->currentItem();
    if (!fila)
        return;
    // Both values are found by their captions. A query without such a column gives an empty text
    // here, not an error.
    const QString codigo = ValorColumna(fila, QStringLiteral("idarticulo")).trimmed();
    const QString descripcion = ValorColumna(fila, QStringLiteral("Descripcion")).trimmed();
    if (Dialogos().MsgBox(QStringLiteral("Desea informar el articulo ") + codigo + QLatin1Char(' ')
                + descripcion + QStringLiteral("\r\n")
                + QStringLiteral("como un faltante de stock?"),
            vb::YesNo | vb::Question, QStringLiteral("Atención!"))
        != vb::Yes)
        return;
    auto &bd = Sesion::Actual().gBD();
    const QString sql
        = QStringLiteral("INSERT INTO V_MV_FALTANTES (FechaHora,IdArticulo,Descripcion,Usuario) "
                         "values(")
        + bd.FormatoSql(QDateTime::currentDateTime()) + QLatin1Char(',')
        + bd.FormatoSql(clsUtilidades::TextoAncho(codigo, 25)) + QLatin1Char(',')
        + bd.FormatoSql(descripcion) + QLatin1Char(',') + bd.FormatoSql(bd.Usuario)
        + QLatin1Char(')');
    // A failed insert is told by the return value, so the reason is fetched from the connection's
    // error list. If that list is empty, the number 0 and the word "error" stand in.
    if (!bd.Ejecutar(sql)) {
        const auto &errores = bd.Conexion().Errors();
        const QString motivo
            = errores.Count() > 0 ? errores.Item(0).Description : QStringLiteral("error");
        RegistraError(ErrorVB(errores.Count() > 0 ? errores.Item(0).NativeError : 0, motivo,
                          QStringLiteral("V_MV_FALTANTES")),
            vb::OKOnly | vb::Critical, QStringLiteral("InformarFaltante"));
    }
}

void Lib_FrmCons3::CambiarCantidad(int codigo, int shift)
{
    QTreeWidgetItem *fila = ListView1->currentItem();
    const int columna = IndiceColumna(CaptionCantidad);
    // Thrown errors are caught by the step in ListView1_KeyDown and reported there. Both checks
    // come before any cell is changed.
    if (!fila)
        throw ErrorVB(ErrorVB::ObjetoNoEstablecido,
            QStringLiteral("Variable de objeto o bloque With no establecido"),
            QStringLiteral("ListView1_KeyDown"));
    if (columna == 0)
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("No hay una columna %1 en la consulta").arg(CaptionCantidad),
            QStringLiteral("ListView1_KeyDown"));
    const int c = columna - 1;
    const QString actual = fila->text(c);
    if (codigo == TeclasWindows::vbKeyInsert && shift == TeclasWindows::vbShiftMask) {
        const auto respuesta
            = Dialogos().InputBox(QStringLiteral("Ingrese la Cantidad del Articulo..."),
                QStringLiteral("Carga de Datos"), actual);
        const QString texto = respuesta.value_or(QString());
        // An empty or zero answer leaves the quantity as it was; another number is written with
        // two decimals.
        if (clsUtilidades::Val(texto) != 0)
            fila->setText(c, Formato(clsUtilidades::ValorDoble(texto), 2));
        if (CheckBoxes)
            fila->setCheckState(0, Qt::Checked);
    } else if (codigo == TeclasWindows::vbKeyInsert) {
        // One more, with one decimal: 2 becomes 3.0.
        fila->setText(c, Formato(clsUtilidades::Val(actual) + 1, 1));
        if (CheckBoxes)
            fila->setCheckState(0, Qt::Checked);
    } else if (codigo == TeclasWindows::vbKeyDelete) {
        const double valor = clsUtilidades::Val(actual) - 1;
        fila->setText(c, Formato(valor, 1));
        // Taking one from 1 gives 0, which unchecks the row and writes "0.00"; the same text
        // replaces a negative result, so the list does not show one.
        if (valor <= 0) {
            if (CheckBoxes)
                fila->setCheckState(0, Qt::Unchecked);
            fila->setText(c, QStringLiteral("0.00"));
        }
    }
}

// --- Accept, cancel and the other buttons ---------------------------------------------

QString Lib_FrmCons3::TextoColumna(QTreeWidgetItem *fila, int columna) const
{
    // Column 0 is IndiceColumna's "not found", so an unknown caption ends as an empty text instead
    // of an error.
    if (!fila || columna < 1)
        return QString();
    return fila->text(columna - 1);
}

QString Lib_FrmCons3::ValorColumna(QTreeWidgetItem *fila, const QString &caption) const
{
    return TextoColumna(fila, IndiceColumna(caption));
}

void Lib_FrmCons3::CmdAceptar_Click()
{
    const bool terminado = EjecutarPaso(
        QStringLiteral("CmdAceptar_Click"),
        [&] {
            if (CheckBoxes) {
                // Check mode returns one column for the checked rows; when the caller named none,
                // it is the first.
                if (CampoDevuelto.isEmpty() && ListView1->columnCount() > 0)
                    CampoDevuelto = ListView1->headerItem()->text(0);
                Valores.clear();
                // Values come in the order shown on screen. ValorDevuelto is not set in this mode.
                for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
                    QTreeWidgetItem *fila = ListView1->topLevelItem(i);
                    if (fila->checkState(0) == Qt::Checked)
                        Valores << ValorColumna(fila, CampoDevuelto);
                }
                return;
            }
            QTreeWidgetItem *fila = ListView1->currentItem();
            // With no row selected the step still counts as done, so the dialog closes as accepted
            // and the results stay unset.
            if (!fila || !fila->isSelected())
                return;
            QString ultimo;
            if (HayCmpsDevueltos) {
                Valores.clear();
                for (const QString &caption : CmpsDevueltos) {
                    ultimo = ValorColumna(fila, caption);
                    Valores << ultimo;
                }
            }
            // A named returned column decides the value. Without one, ValorDevuelto is the last of
            // the further columns: for Codigo and Nombre it is the row's Nombre.
            if (!CampoDevuelto.trimmed().isEmpty())
                ultimo = ValorColumna(fila, CampoDevuelto);
            ValorDevuelto = ultimo;
        },
        [](const ErrorVB &error, const QString &) {
            return RegistraError(error, -1, QStringLiteral("CmdAceptar_Click"));
        });
    // When an error ends the step the dialog stays open and the operator can choose again.
    if (terminado)
        QDialog::accept();
}

void Lib_FrmCons3::CmdCancelar_Click()
{
    ValorDevuelto.clear();
    CmpsDevueltos.clear();
    HayCmpsDevueltos = false;
    // Callers go through the returned values: a cancelled lookup returns none.
    Valores.clear();
    // The base class is named on purpose: a plain reject() would call the override below, which
    // calls this method again without end.
    QDialog::reject();
}

void Lib_FrmCons3::reject()
{
    // Escape and the window's close button arrive at reject, so they clear the results just as the
    // cancel button does.
    CmdCancelar_Click();
}

void Lib_FrmCons3::CmdNueva_Click()
{
    // Back to the statement of the first load, which drops the conditions added by searches since.
    Sql = sqlInicial_;
    Form_Load();
    if (!CmbSearch.empty())
        CmbSearch[0]->setFocus();
}

void Lib_FrmCons3::CmdTodos_Click()
{
    // Rows have check boxes only when several may be chosen; a single choice shows no marks.
    if (!CheckBoxes)
        return;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *fila = ListView1->topLevelItem(i);
        // Turns each mark around instead of setting it: with rows 1 and 2 of three checked, only
        // row 3 is checked afterwards.
        fila->setCheckState(0, fila->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

std::pair<QString, QString> Lib_FrmCons3::ProgramaMantenimiento(const QString &tabla)
{
    const QString t = tabla.trimmed();
    auto es = [&](const char *nombre) {
        return t.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0;
    };
    // Customers and suppliers open the same program and differ in the parameter, "1" or "0".
    if (es("VT_CLIENTES"))
        return {QStringLiteral("ClientesProveedores"), QStringLiteral("1")};
    if (es("VT_PROVEEDORES"))
        return {QStringLiteral("ClientesProveedores"), QStringLiteral("0")};
    if (es("V_TA_Tecnicos"))
        return {QStringLiteral("Tecnicos"), QString()};
    if (es("V_TA_VENDEDORES"))
        return {QStringLiteral("Vendedores"), QString()};
    if (es("V_MA_ARTICULOS") || es("VT_MA_ARTICULOS"))
        return {QStringLiteral("Articulos"), QString()};
    // A name without a rule opens the general table program, which gets the table's name as its
    // parameter.
    return {QStringLiteral("Tablas"), tabla};
}

void Lib_FrmCons3::CmdNuevo_Click()
{
    // Uses the table name Form_Load cut from the statement. The list is not loaded again here, so
    // a new record shows after the next load.
    const auto [programa, parametro] = ProgramaMantenimiento(tablaConsulta_);
    QString adicional = parametro;
    MenuExes(QStringLiteral("SHELL:") + programa, adicional);
}

// --- Unload ----------------------------------------------------------------------------

void Lib_FrmCons3::GrabarAnchosColumnas()
{
    // With no table name there is nothing to store the widths under, and with no columns there are
    // none to store.
    if (!GrabarCfg || tablaConsulta_.trimmed().isEmpty() || ListView1->columnCount() == 0)
        return;
    std::vector<double> anchos;
    const double escala = EscalaColumnas();
    for (int i = 0; i < ListView1->columnCount(); ++i)
        anchos.push_back(AnchoColumnas::ATwips(ListView1->header()->sectionSize(i), escala));
    AnchosConsulta::Grabar(tablaConsulta_, AnchosConsulta::Unir(anchos));
}

void Lib_FrmCons3::Form_Unload()
{
    // Errors are shown here and go no further, as the caller has already taken its results. The
    // widths are saved before the list is cleared.
    try {
        UsarUDBC = false;
        GrabarAnchosColumnas();
        ListView1->clear();
    } catch (const ErrorVB &error) {
        Dialogos().MsgBox(error.Description(), vb::Critical, QStringLiteral("Aviso al Operador"));
    } catch (const std::exception &error) {
        Dialogos().MsgBox(
            QString::fromUtf8(error.what()), vb::Critical, QStringLiteral("Aviso al Operador"));
    }
}
