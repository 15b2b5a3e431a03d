/*
 * Lays out the login window to the size of its font and carries what is typed there into the
 * session. Registered connections are read from their file again for each lookup: DatosBase leaves
 * a match in servidorRecordado_ and baseRecordada_, and AsignarDatosBase takes those to the boxes.
 * Selecting the first row in llenarlist sets off that same path through the list's signal, so the
 * widgets and their connections must exist before Form_Load runs. Registering a connection tries
 * it out apart from the session, then refills the list, which empties the user and password boxes.
 * Code that needs the typed login therefore has to read it before the refill.
 */
#include "frmAcceso.h"

#include "AjustesConexion.h"
#include "AnchoColumnas.h"
#include "ArchivosPantalla.h"
#include "CadenaParametros.h"
#include "Carpetas.h"
#include "ConexionesRegistradas.h"
#include "ErrorVB.h"
#include "GuardaOcupado.h"
#include "GuardaTextoNulo.h"
#include "IniciarAplicacion.h"
#include "ManejoErrores.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOption>
#include <cmath>

namespace {

// VB's Str of a whole number: a leading blank for a non-negative one.
QString StrVB(int numero)
{
    // StrVB(1056) gives " 1056" and StrVB(-5) gives "-5". The blank stands where the minus sign
    // would be, so a message built around the number keeps its spacing.
    return numero >= 0 ? QLatin1Char(' ') + QString::number(numero) : QString::number(numero);
}

QLabel *Etiqueta(QWidget *padre, const QString &texto, const QRect &lugar)
{
    auto *etiqueta = new QLabel(texto, padre);
    etiqueta->setGeometry(lugar);
    return etiqueta;
}

QLabel *Encabezado(QWidget *padre, const QString &texto, const QRect &lugar, const QColor &fondo)
{
    QLabel *etiqueta = Etiqueta(padre, texto, lugar);
    etiqueta->setAlignment(Qt::AlignCenter);
    QFont letra = etiqueta->font();
    letra.setBold(true);
    etiqueta->setFont(letra);
    // A child label paints no background of its own by default. Without this the Window colour set
    // below would not show, and the white text would lie on the dialog's own background.
    etiqueta->setAutoFillBackground(true);
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::Window, fondo);
    paleta.setColor(QPalette::WindowText, Qt::white);
    etiqueta->setPalette(paleta);
    return etiqueta;
}

QLineEdit *Caja(QWidget *padre, const QString &nombre, const QString &ayuda, const QRect &lugar)
{
    auto *caja = new QLineEdit(padre);
    // The object name is more than a label for the widget: MensajeInicial passes it to Ayuda to
    // find the box's hint. Renaming a box here without changing Ayuda leaves it with no hint.
    caja->setObjectName(nombre);
    caja->setToolTip(ayuda);
    caja->setGeometry(lugar);
    return caja;
}

QPushButton *Boton(QWidget *padre, const QString &nombre, const QString &texto, const QRect &lugar,
    bool negrita = false)
{
    auto *boton = new QPushButton(texto, padre);
    boton->setObjectName(nombre);
    boton->setGeometry(lugar);
    // No button is the default: Enter in a box never presses one.
    boton->setAutoDefault(false);
    boton->setDefault(false);
    if (negrita) {
        QFont letra = boton->font();
        letra.setBold(true);
        boton->setFont(letra);
    }
    return boton;
}

// The errors the registration passes over (closing a closed connection and the like).
enum ErrorRegistro : int {
    ServicioYaIniciado = 1056, // the service asked to start is already running
    // This is 0x80070420 read as a signed 32-bit number: the 0x8007 prefix that wraps a Win32
    // code, and 0x420, which is 1056. The two forms compare as different integers, so both have to
    // be listed.
    ServicioYaIniciadoHresult = -2147023840, // the same, as the automation layer reports it
    ErrorDmoIgnorado = 20480, // a server management error the registration passes over
};

// Only the step loop of CmdRegistrar_Click asks this. A number accepted here costs the
// registration just the step that failed, without a message; any other number is shown and cuts
// the remaining registration steps short.
bool ErrorIgnoradoAlRegistrar(int numero)
{
    return numero == ErrorVB::ObjetoCerrado || numero == ServicioYaIniciado
        || numero == ServicioYaIniciadoHresult || numero == ErrorVB::ErrorDeAutomatizacion
        || numero == ErrorDmoIgnorado;
}

const QString kTitulo = QStringLiteral("Control de Acceso");

// What a line edit of the style spends beside its text: its frame and the text's margins
// (two pixels each side), and the cursor's pixel.
int MargenTextoCaja(const QStyle *estilo)
{
    // A throwaway box lets the style answer for a line edit without touching the dialog's own. It
    // is measured at a width of 1000, and what the style takes away is the frame: if it leaves 996
    // for the contents, the result is 4 + 4 + 1 = 9 pixels.
    QLineEdit sonda;
    QStyleOptionFrame opcion;
    opcion.initFrom(&sonda);
    opcion.rect = QRect(0, 0, 1000, 22);
    opcion.lineWidth = estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &sonda);
    opcion.midLineWidth = 0;
    opcion.state |= QStyle::State_Sunken;
    const QRect texto = estilo->subElementRect(QStyle::SE_LineEditContents, &opcion, &sonda);
    return 1000 - texto.width() + 2 * 2 + 1;
}

// The entry hint of a box, by its name (none for the others).
QString Ayuda(QStringView nombre)
{
    // Serves two callers that must agree: the constructor measures these texts to widen the
    // window, and MensajeInicial shows them as placeholders. A hint added for another box also has
    // to join the constructor's list of names, or it may be cut. The password box has no entry and
    // so shows an empty placeholder.
    if (nombre == u"TxtUserId")
        return QStringLiteral("Ingrese el usuario");
    if (nombre == u"TxtDbName")
        return QStringLiteral("ingrese el nombre de la base de datos");
    if (nombre == u"TxtServidor")
        return QStringLiteral("ingrese el nombre del servidor e instancia");
    return {};
}

} // namespace

frmAcceso::frmAcceso(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(kTitulo);
    setModal(true);
    // The window is 8685 x 4695 twips, 579 x 313 pixels in the original font. In ours it
    // grows by the font's figures, as the lists do, and wider still where the boxes need it
    // to show their hints whole.
    const QFontMetrics medida(font());
    // The order is that of the rows: caption i is placed at row i of the frame, beside the box
    // that fila(i) places. The texts are UTF-8, which is why they are converted with fromUtf8 both
    // when measured and when shown.
    const char *rotulos[] = {"Usuario", "Contraseña", "Base de datos", "Servidor", "Plataforma"};
    int anchoRotulo = 0;
    for (const char *rotulo : rotulos)
        anchoRotulo
            = std::max(anchoRotulo, medida.horizontalAdvance(QString::fromUtf8(rotulo)) + 4);
    int anchoAyuda = 0;
    for (const char *nombre : {"TxtUserId", "TxtDbName", "TxtServidor"})
        anchoAyuda
            = std::max(anchoAyuda, medida.horizontalAdvance(Ayuda(QString::fromLatin1(nombre))));
    anchoAyuda += MargenTextoCaja(style());
    const double alto = AnchoColumnas::Escala(font());
    // The horizontal scale starts equal to the vertical one and may grow alone. X and R capture it
    // by reference, so the same helpers give wider results after the loop below; positions must
    // not be computed from them before it ends.
    double ancho = alto;
    auto X = [&](double x) { return static_cast<int>(std::lround(x * ancho)); };
    auto Y = [&](double y) { return static_cast<int>(std::lround(y * alto)); };
    auto R = [&](double x, double y, double w, double h) { return QRect(X(x), Y(y), X(w), Y(h)); };
    // The captions' column is as wide as the longest caption needs (90 at least); the boxes
    // take the rest of the frame.
    auto izquierdaCajas = [&] { return std::max(X(90), anchoRotulo) + X(5); };
    // Each turn widens the whole window by a hundredth until the boxes can hold the longest hint.
    // At scale 1, with captions of 90 pixels or less, a box has 275 - 90 - 5 = 180 pixels; for a
    // hint that needs 200 the loop stops at about 1.12, where 308 - 101 - 6 = 201. It ends because
    // the frame grows faster than the captions' column.
    while (X(275) - izquierdaCajas() < anchoAyuda)
        ancho += 0.01;
    setFixedSize(X(579), Y(313));

    // The three places must exist before the assignments by index, which come in the order 2, 0,
    // 1.
    Label1.resize(3);
    Label1[2] = Encabezado(this, kTitulo, R(0, 0, 579, 24), Qt::black);
    Label7 = Etiqueta(this, QStringLiteral("QUORVAN"), R(0, 26, 579, 40));
    Label7->setAlignment(Qt::AlignCenter);
    Label7->setFont(QFont(QStringLiteral("Tahoma"), 24, QFont::Bold));
    Label8 = Etiqueta(this, SitioWeb(), R(0, 66, 579, 18));
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    {
        QFont letra = Label8->font();
        letra.setUnderline(true);
        Label8->setFont(letra);
        QPalette paleta = Label8->palette();
        paleta.setColor(QPalette::WindowText, Qt::blue);
        Label8->setPalette(paleta);
        Label8->setCursor(Qt::UpArrowCursor);
        // A QLabel has no clicked signal, so the click on the address is caught as a mouse release
        // in eventFilter.
        Label8->installEventFilter(this);
    }

    Label1[0] = Encabezado(this, QStringLiteral("AUTENTICACION"), R(8, 90, 280, 20), Qt::blue);
    framAcceso = new QFrame(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    framAcceso->setFrameShape(QFrame::NoFrame);
    framAcceso->setGeometry(R(8, 114, 280, 140));
    const int izquierda = izquierdaCajas();
    const int anchoCaja = X(275) - izquierda;
    // Coordinates here are relative to framAcceso, not to the window. Rows are 28 units apart and
    // 22 high, so the last one, row 4, runs from 112 to 134 and fits the frame's 140.
    for (int i = 0; i < 5; ++i)
        Etiqueta(framAcceso, QString::fromUtf8(rotulos[i]),
            QRect(0, Y(28 * i), izquierda - X(5), Y(22)));
    auto fila = [&](int i) { return QRect(izquierda, Y(28 * i), anchoCaja, Y(22)); };
    TxtUserId = Caja(framAcceso, QStringLiteral("TxtUserId"),
        QStringLiteral("Ingrese el nombre de usuario"), fila(0));
    // The single blank does not survive: MensajeInicial takes a text of blanks only for an empty
    // box and clears it, so that the hint can show.
    TxtUserId->setText(QStringLiteral(" "));
    TxtUserPassword = Caja(framAcceso, QStringLiteral("TxtUserPassword"),
        QStringLiteral("Ingrese la contraseña"), fila(1));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtDbName = Caja(framAcceso, QStringLiteral("TxtDbName"),
        QStringLiteral("ingrese el nombre de la base de datos"), fila(2));
    TxtServidor = Caja(framAcceso, QStringLiteral("TxtServidor"),
        QStringLiteral("ingrese el nombre del servidor e instancia"), fila(3));
    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});
    // The list's right edge stays put while the captions' column grows: at scale 1 with the boxes
    // starting at 95 it is 110 wide, starting at 105 it is 100. It never gets narrower than its
    // size hint unless the port box would be squeezed; the cap of the box width less 45 leaves
    // that one about 40 after the gap of 5.
    const int anchoPlataforma
        = std::min(std::max(X(110) - (izquierda - X(95)), CboPlataformaDB->sizeHint().width()),
            anchoCaja - X(45));
    CboPlataformaDB->setGeometry(izquierda, Y(112), anchoPlataforma, Y(22));
    TxtPuerto = Caja(framAcceso, QStringLiteral("TxtPuerto"), QStringLiteral("Ingrese el Puerto "),
        QRect(
            izquierda + anchoPlataforma + X(5), Y(112), anchoCaja - anchoPlataforma - X(5), Y(22)));
    TxtPuerto->setText(QStringLiteral("1433"));

    Label1[1]
        = Encabezado(this, QStringLiteral("Conexiones registradas"), R(296, 90, 275, 20), Qt::blue);
    lstBases = new QListWidget(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    lstBases->setGeometry(R(296, 114, 275, 108));
    CmdRegistrar = Boton(
        this, QStringLiteral("CmdRegistrar"), QStringLiteral("Registrar"), R(296, 226, 135, 26));
    CmdLineaComando = Boton(this, QStringLiteral("CmdLineaComando"),
        QStringLiteral("Crear Acceso Directo"), R(436, 226, 135, 26));
    // The two buttons share the list's width by what their captions need, so that a larger
    // desktop font does not cut the longer one.
    {
        // Applies only when a caption needs more than its half of 135. The room left over is split
        // evenly: at scale 1, needs of 100 and 150 leave 275 - 5 - 250 = 20, so the buttons become
        // 110 and 160 wide. The second is placed back from the right edge, at 571 - 160 = 411,
        // which keeps the gap of 5.
        const int registrar = CmdRegistrar->sizeHint().width();
        const int acceso = CmdLineaComando->sizeHint().width();
        const int libre = std::max(0, X(275) - X(5) - registrar - acceso);
        if (registrar > X(135) || acceso > X(135)) {
            CmdRegistrar->setGeometry(X(296), Y(226), registrar + libre / 2, Y(26));
            CmdLineaComando->setGeometry(
                X(571) - (acceso + libre / 2), Y(226), acceso + libre / 2, Y(26));
        }
    }

    Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(X(8), Y(262), X(563), 2);
    bcAceptar = Boton(
        this, QStringLiteral("bcAceptar"), QStringLiteral("Conectar"), R(160, 274, 120, 30), true);
    bcCancelar = Boton(
        this, QStringLiteral("bcCancelar"), QStringLiteral("Cancelar"), R(300, 274, 120, 30), true);

    connect(bcAceptar, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { bcAceptar_Click(); }, QStringLiteral("bcAceptar_Click"));
    });
    connect(bcCancelar, &QPushButton::clicked, this, [this] { bcCancelar_Click(); });
    connect(CmdRegistrar, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { CmdRegistrar_Click(); }, QStringLiteral("CmdRegistrar_Click"));
    });
    connect(CmdLineaComando, &QPushButton::clicked, this, [this] {
        EjecutarProtegido(
            [this] { CmdLineaComando_Click(); }, QStringLiteral("CmdLineaComando_Click"));
    });
    // Row -1 means that no entry is current. Applying it would find no registration and still
    // clear the user and password boxes, so it is passed over.
    connect(lstBases, &QListWidget::currentRowChanged, this, [this](int fila) {
        if (fila >= 0)
            EjecutarProtegido([this] { lstBases_Click(); }, QStringLiteral("lstBases_Click"));
    });
    // Clicking the entry that is already current does not change the row, so currentRowChanged
    // stays silent; this connection applies the entry again. A click on another entry raises both
    // signals and applies it twice, with the same result.
    connect(lstBases, &QListWidget::itemClicked, this, [this] {
        EjecutarProtegido([this] { lstBases_Click(); }, QStringLiteral("lstBases_Click"));
    });
    connect(lstBases, &QListWidget::itemDoubleClicked, this, [this] {
        EjecutarProtegido([this] { lstBases_DblClick(); }, QStringLiteral("lstBases_DblClick"));
    });
    // TxtUserId is not among these: its hint is refreshed when it gains the focus, in eventFilter.
    for (QLineEdit *caja : {TxtUserPassword, TxtDbName, TxtServidor})
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { MensajeInicial(caja); });
    for (QWidget *w : std::initializer_list<QWidget *>{TxtUserId, TxtUserPassword, TxtDbName,
             TxtServidor, lstBases, bcAceptar, bcCancelar, CmdRegistrar, CmdLineaComando})
        w->installEventFilter(this);
    // A NUL character would cut the user check's statement: the boxes refuse it.
    GuardaTextoNulo::Instalar(this);

    Form_Load();
}

void frmAcceso::Form_Load()
{
    // Centres on the primary screen, adding its origin because that screen need not start at 0,0.
    // On a screen of 1920 x 1080 a window of 579 x 313 lands at 670,383.
    if (const QScreen *pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // Filling the list comes before the hints because it may apply the first entry, which rewrites
    // all four of the boxes looked at next.
    llenarlist();
    for (QLineEdit *caja : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor})
        MensajeInicial(caja);
}

bool frmAcceso::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning false lets the box go on to handle the focus itself. Blanks left in it from an
    // earlier visit are cleared at this point.
    if (evento->type() == QEvent::FocusIn && objeto == TxtUserId) {
        MensajeInicial(TxtUserId);
        return false;
    }
    if (evento->type() == QEvent::MouseButtonRelease && objeto == Label8) {
        EjecutarProtegido([this] { Label8_Click(); }, QStringLiteral("Label8_Click"));
        return true;
    }
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const auto *tecla = static_cast<QKeyEvent *>(evento);
    const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
    if (objeto == lstBases) {
        // Any key applies the entry selected before the key moves the selection.
        EjecutarProtegido([this] { lstBases_Click(); }, QStringLiteral("lstBases_KeyDown"));
        // Other keys go on to the list. An arrow key then moves the selection, and the row change
        // applies the newly selected entry in turn.
        return enter; // Enter applies, and never reaches a button
    }
    if (enter) {
        // Enter walks the boxes in the order user, password, database, server and then the
        // "Conectar" button. A second Enter there falls to the button branch below, so connecting
        // from the server box takes two.
        QWidget *siguiente = nullptr;
        if (objeto == TxtUserId)
            siguiente = TxtUserPassword;
        else if (objeto == TxtUserPassword)
            siguiente = TxtDbName;
        else if (objeto == TxtDbName)
            siguiente = TxtServidor;
        else if (objeto == TxtServidor)
            siguiente = bcAceptar; // the focus moves, the button is not pressed
        if (siguiente) {
            // With the Tab reason a line edit selects its whole text on gaining the focus, so
            // typing replaces the old value, just as if the operator had pressed Tab.
            siguiente->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Enter on a focused button presses it, as Windows does.
        if (auto *boton = qobject_cast<QPushButton *>(objeto)) {
            boton->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frmAcceso::reject()
{
    // The handler closes with done() and not with reject(), which would come back to this override
    // without end.
    bcCancelar_Click();
}

void frmAcceso::MensajeInicial(QLineEdit *ObjTxt)
{
    // The hint shows in an empty box without being its value: an empty server is a real
    // value (the embedded database), and a hint must never pass on as a name.
    if (aplicandoHint_)
        return;
    ObjTxt->setPlaceholderText(Ayuda(ObjTxt->objectName()));
    if (!clsUtilidades::RecortarBlancos(ObjTxt->text()).isEmpty())
        return;
    // A placeholder shows only while the text is truly empty, so a text of blanks has to be
    // cleared. For the boxes connected to textChanged, clear() calls this method again; the busy
    // flag ends that inner call at once. One effect is that a blank typed into an empty password,
    // database or server box disappears immediately.
    if (!ObjTxt->text().isEmpty()) {
        GuardaOcupado guarda(aplicandoHint_);
        ObjTxt->clear();
    }
    QPalette paleta = ObjTxt->palette();
    paleta.setColor(QPalette::Text, QColor(2, 0, 0));
    ObjTxt->setPalette(paleta);
}

void frmAcceso::bcCancelar_Click()
{
    // The result is set before the dialog closes, since the caller reads it as soon as the modal
    // call returns. A value left from an earlier "Conectar" would otherwise stand, as the same
    // dialog is shown again.
    aceptar = false;
    done(QDialog::Rejected);
}

void frmAcceso::bcAceptar_Click()
{
    // The order matters. The login goes to the session exactly as typed before RegistrarBases,
    // because a registration trims the boxes and its refill of the list clears the user and
    // password. The remembered server and database come from the registration when there is one,
    // otherwise from the boxes.
    const QString nombre = NombreConexion(TxtDbName->text(), TxtServidor->text());
    servidorRecordado_.clear();
    const bool registrada = DatosBase(nombre);
    Sesion &s = Sesion::Actual();
    s.gUsuario = TxtUserId->text();
    s.gPassword = TxtUserPassword->text();
    if (!registrada) {
        servidorRecordado_ = TxtServidor->text();
        baseRecordada_ = TxtDbName->text();
    }
    aceptar = true;
    RegistrarBases();
    done(QDialog::Accepted);
}

// Registers the typed connection only when there is no connections file yet. Whatever comes of it,
// even a warning that the server could not be reached, bcAceptar_Click goes on to accept the
// dialog.
void frmAcceso::RegistrarBases()
{
    rutaArchivo_ = RutaConexionesBases();
    if (!ExisteArchivoSinComillas(rutaArchivo_))
        CmdRegistrar_Click();
}

void frmAcceso::llenarlist()
{
    rutaArchivo_ = RutaConexionesBases();
    lstBases->clear();
    if (!ExisteArchivoSinComillas(rutaArchivo_))
        return;
    // Entries with a blank name are left out of the list, since the list hands on nothing but the
    // name for DatosBase to search by.
    for (const ConexionRegistrada &r : LeerConexionesBases(rutaArchivo_)) {
        if (!clsUtilidades::RecortarBlancos(r.Nombre).isEmpty())
            lstBases->addItem(r.Nombre);
    }
    if (lstBases->count() > 0)
        lstBases->setCurrentRow(0); // applies the first entry
}

bool frmAcceso::DatosBase(const QString &Nombre)
{
    rutaArchivo_ = RutaConexionesBases();
    if (!ExisteArchivoSinComillas(rutaArchivo_))
        return false;
    // Both names are compared without outer blanks but with regard to case, and the first match in
    // the file wins. When nothing matches, the remembered values stay as they were, which is why
    // the callers that build a new name clear servidorRecordado_ first.
    const QString buscado = clsUtilidades::RecortarBlancos(Nombre);
    for (const ConexionRegistrada &r : LeerConexionesBases(rutaArchivo_)) {
        if (clsUtilidades::RecortarBlancos(r.Nombre) == buscado) {
            servidorRecordado_ = r.Servidor;
            baseRecordada_ = r.BaseDeDatos;
            return true;
        }
    }
    return false;
}

void frmAcceso::AsignarDatosBase()
{
    const QListWidgetItem *actual = lstBases->currentItem();
    DatosBase(actual ? actual->text().trimmed() : QString());
    // A stored server may carry its port after a colon: "srv:1500" gives the port "1500" and the
    // server "SRV". The port is taken before the name is cut. The colon is searched for again
    // because trimming can move it: in " srv:1500" it goes from position 4 to 3. A server without
    // a colon is shown as stored, without the change to upper case.
    const qsizetype dosPuntos = servidorRecordado_.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0) {
        puertoRecordado_ = servidorRecordado_.mid(dosPuntos + 1);
        servidorRecordado_ = clsUtilidades::RecortarBlancos(servidorRecordado_.toUpper());
        servidorRecordado_.truncate(servidorRecordado_.indexOf(QLatin1Char(':')));
    }
    TxtServidor->setText(servidorRecordado_);
    // A registration gives only a server and a database here, so the login typed for the previous
    // choice is dropped and has to be typed again for the new one.
    TxtUserId->clear();
    TxtUserPassword->clear();
    TxtDbName->setText(baseRecordada_);
    TxtPuerto->setText(puertoRecordado_);
}

void frmAcceso::lstBases_Click()
{
    AsignarDatosBase();
}

void frmAcceso::lstBases_DblClick()
{
    AsignarDatosBase();
    bcAceptar_Click();
}

bool frmAcceso::ExisteBaseDeDatos(
    const QString &Servidor, const QString &Dbname, const QString &Usuario, const QString &Password)
{
    // A connection of its own: the session's connection stays as it is, open and usable.
    clsAccesoDatos prueba;
    prueba.Servidor = Servidor;
    prueba.BaseDeDatos = Dbname;
    prueba.Usuario = Usuario;
    prueba.Clave = Password;
    prueba.Proveedor = QStringLiteral("SQLOLEDB");
    // The question answered is whether this login can connect, not merely whether the database
    // exists; CmdRegistrar_Click relies on that when it tries a second login. The answer is kept
    // in a variable before the connection is set to closed on the next line.
    const bool existe = prueba.Conectar(false, 3, {}, true, true) && prueba.Conectado();
    prueba.SetConectado(false);
    return existe;
}

void frmAcceso::CmdRegistrar_Click()
{
    // These values are how the steps speak to each other, since each step captures them by
    // reference. A step that raises before it assigns its flag leaves it false, and the later
    // steps then act on that.
    QString nombre;
    bool porRespaldo = false;
    bool yaExiste = false;
    bool sinConexion = false;
    // Each step answers whether the registration goes on. A warning and the end it brings
    // are steps of their own: a warning box that fails with an error passed over still ends
    // the registration.
    const std::vector<std::function<bool()>> pasos = {
        [&] {
            nombre = NombreConexion(TxtDbName->text(), TxtServidor->text());
            servidorRecordado_.clear();
            yaExiste = DatosBase(nombre);
            return true;
        },
        [&] {
            if (yaExiste)
                Dialogos().MsgBox(QStringLiteral("La conexion que intenta registrar ya existe "),
                    vb::Information, QStringLiteral("Atencion"));
            return true;
        },
        [&] { return !yaExiste; },
        [&] {
            // A port whose value comes to zero is remembered as "1433". The box itself changes
            // only when the list is refilled and an entry is applied.
            const Moneda puerto = clsUtilidades::ValorMoneda(TxtPuerto->text());
            puertoRecordado_ = puerto.EsCero() ? QStringLiteral("1433") : puerto.ATexto();
            return true;
        },
        [&] {
            // The connection tries and the new entry use these trimmed texts. When "Conectar"
            // started the registration, the session already holds the login as it was typed,
            // blanks included.
            for (QLineEdit *caja : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName})
                caja->setText(clsUtilidades::RecortarBlancos(caja->text()));
            return true;
        },
        [&] {
            // The first try uses the database name in upper case with the login derived from it;
            // the second uses the name and login from the boxes. For "ventas" that is "VENTAS"
            // first, then "ventas". Only when both fail is sinConexion true and the registration
            // ended.
            const QString base = TxtDbName->text().toUpper();
            if (ExisteBaseDeDatos(TxtServidor->text(), base, LoginDeBase(base), ClaveDeBase(base)))
                return true;
            // The database may take the typed login instead.
            porRespaldo = true;
            sinConexion = !ExisteBaseDeDatos(
                TxtServidor->text(), TxtDbName->text(), TxtUserId->text(), TxtUserPassword->text());
            return true;
        },
        [&] {
            if (sinConexion)
                Dialogos().MsgBox(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ")
                        + TxtServidor->text()
                        + QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                    vb::Information, QStringLiteral("AVISO AL OPERADOR"));
            return true;
        },
        [&] { return !sinConexion; },
        [&] {
            // The name is stored as typed and trimmed, not in the upper case of the first
            // connection try.
            const QString base = TxtDbName->text();
            AgregarConexionBases(nombre, base, base, base, TxtServidor->text());
            return true;
        },
        // The optional outside program, started with an argument list when present.
        [&] {
            const QString programa = Carpetas::BuscarArchivo(
                clsUtilidades::RutaConBarra(Carpetas::Programa()), QStringLiteral("ODBC.exe"));
            const QFileInfo info(programa);
            if (info.isFile() && info.isExecutable()) {
                // The database named to the program depends on which login worked: the typed one
                // after the second try, the session's own after the first. Everything goes as a
                // single argument such as "Server=SRV;DB=VENTAS;", and the program runs detached,
                // so the dialog does not wait for it.
                const QString base
                    = porRespaldo ? TxtDbName->text() : Sesion::Actual().gBD().BaseDeDatos;
                QProcess::startDetached(programa,
                    {QStringLiteral("Server=") + TxtServidor->text() + QStringLiteral(";DB=") + base
                        + QLatin1Char(';')});
            }
            return true;
        },
        [&] {
            llenarlist();
            return true;
        },
    };
    // The outside program and the list's refill are the last two steps.
    const size_t pasoExterno = pasos.size() - 2;
    // With the eleven steps above, the outside program is index 9 and the refill index 10. An
    // ignored error at index 4 goes on to 5; any other error there shows its message and jumps to
    // 9. An error at 9 or 10 just moves to the next index. The index only grows, so the loop ends
    // and no step is repeated, while a step that answers false leaves at once and skips the refill
    // too.
    for (size_t i = 0; i < pasos.size();) {
        try {
            if (!pasos[i]())
                return;
            ++i;
        } catch (const std::exception &) {
            const ErrorVB error = ErrorVB::DesdeActual(QStringLiteral("CmdRegistrar_Click"));
            if (!ErrorIgnoradoAlRegistrar(error.Number())) {
                Dialogos().MsgBox(QStringLiteral("SQL Server start failed.  \rSQL-DMO error:  ")
                        + StrVB(error.Number()) + QLatin1Char(' ')
                        + OcultarSecretos(error.Description()),
                    vb::OKOnly, QString());
                // Go on with the outside program, but never back into a step already run.
                if (i < pasoExterno) {
                    i = pasoExterno;
                    continue;
                }
            }
            ++i;
        }
    }
}

QString frmAcceso::RutaAccesoDirecto()
{
    const QString escritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QString nombre = QGuiApplication::applicationDisplayName().trimmed();
    if (nombre.isEmpty())
        nombre = Sesion::NombreEjecutable();
    // A slash in the title would be read as a folder separator: "Ventas/Compras" becomes
    // "Ventas_Compras.desktop", one file on the desktop.
    nombre.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QDir(escritorio).filePath(nombre + QStringLiteral(".desktop"));
}

QString frmAcceso::ArgumentoExec(const QString &argumento)
{
    static const QString reservados = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted as "" because it would otherwise vanish between the blanks of
    // the command line. Within the quotes only four characters need a backslash: a$b becomes
    // "a\$b", while a blank or an ampersand is covered by the quotes alone. The percent sign is
    // not treated here; EntradaEscritorio doubles it for the whole line.
    bool citar = argumento.isEmpty();
    for (const QChar c : argumento)
        citar = citar || reservados.contains(c) || c.unicode() < 0x20;
    if (!citar)
        return argumento;
    QString citado = QStringLiteral("\"");
    for (const QChar c : argumento) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
            || c == QLatin1Char('\\'))
            citado += QLatin1Char('\\');
        citado += c;
    }
    return citado + QLatin1Char('"');
}

QString frmAcceso::EntradaEscritorio(
    const QString &nombre, const QString &programa, const QStringList &argumentos)
{
    // The escapes of a string value, applied after the Exec quoting.
    auto escaparValor = [](QString texto) {
        // The backslash must come first; later it would double the backslashes that the other
        // replacements add. Over the Exec quoting this gives two layers: the argument $x is first
        // "\$x" and then "\\$x" in the file, and a reader undoes them in reverse order.
        texto.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        texto.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        texto.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
        texto.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        // Blanks right after the equals sign are dropped when an entry is read. Escaping the first
        // one is enough, since the value then no longer starts with a blank.
        if (texto.startsWith(QLatin1Char(' ')))
            texto.replace(0, 1, QStringLiteral("\\s"));
        return texto;
    };
    QStringList partes{ArgumentoExec(programa)};
    for (const QString &a : argumentos)
        partes << ArgumentoExec(a);
    QString exec = partes.join(QLatin1Char(' '));
    // A percent sign starts a field code in an Exec line, so a literal one is written twice: 100%
    // becomes 100%%.
    exec.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=")
        + escaparValor(nombre) + QStringLiteral("\nExec=") + escaparValor(exec)
        + QStringLiteral("\nTerminal=false\n");
}

void frmAcceso::CmdLineaComando_Click()
{
    // The launcher only reads the boxes: whatever the messages' windows bring about, the
    // operator finds them as typed afterwards.
    struct Cajas
    {
        std::vector<std::pair<QLineEdit *, QString>> textos;
        // Being a destructor, this runs on each way out of the method, early returns and errors
        // included. Boxes whose text has not changed are left alone, which spares their cursor and
        // selection.
        ~Cajas()
        {
            for (auto &[caja, texto] : textos)
                if (caja->text() != texto)
                    caja->setText(texto);
        }
    } cajas;
    for (QLineEdit *caja : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor, TxtPuerto})
        cajas.textos.emplace_back(caja, caja->text());
    auto informarError = [](const QString &descripcion) {
        Dialogos().MsgBox(QStringLiteral("Se ha producido un error: ") + descripcion, vb::Critical,
            QStringLiteral("Error"));
    };
    // A step that raises reports as a failing step does, and the launcher goes no further
    // (nothing is announced as created that was not).
    const auto crear = [&] {
        const QString ruta = RutaAccesoDirecto();
        if (QFileInfo::exists(ruta)) {
            Dialogos().MsgBox(QStringLiteral("El acceso directo ya existe."), vb::Information,
                QStringLiteral("Acceso Directo"));
            return;
        }
        const QString carpeta = QFileInfo(ruta).absolutePath();
        if (!QDir().mkpath(carpeta)) {
            informarError(
                QStringLiteral("No se pudo crear la carpeta del escritorio %1").arg(carpeta));
            return;
        }
        // Neither the password nor the port is handed over for the launcher. The result goes into
        // the entry as one single argument, so ArgumentoExec quotes it as a whole if it contains
        // blanks.
        const QString argumentos = CadenaParametros::ArmarParaAccesoDirecto(
            TxtServidor->text(), TxtDbName->text(), TxtUserId->text());
        QString nombre = QGuiApplication::applicationDisplayName().trimmed();
        if (nombre.isEmpty())
            nombre = Sesion::NombreEjecutable();
        const QByteArray texto
            = EntradaEscritorio(nombre, QCoreApplication::applicationFilePath(), {argumentos})
                  .toUtf8();

        // NewOnly makes the open fail if a file has appeared at that path since the check above,
        // so an existing launcher is not overwritten.
        QFile archivo(ruta);
        // The launcher names the server, the database and the user: its owner's only. The
        // desktop trusts a launcher only when it can be run.
        if (!archivo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            informarError(archivo.errorString());
            return;
        }
        // The permissions are set while the file is still empty, before the names are written to
        // it. On failure the file is removed; left behind, it would make the next attempt stop
        // with the message that the launcher already exists.
        if (!Carpetas::SoloDelDueno(archivo, true)) {
            informarError(archivo.errorString());
            archivo.close();
            QFile::remove(ruta);
            return;
        }
        // A short write counts as a failure, and flush brings out errors that buffering would hold
        // back until later. A launcher written only in part is removed below.
        const bool escrito = archivo.write(texto) == texto.size() && archivo.flush();
        archivo.close();
        if (!escrito) {
            informarError(archivo.errorString());
            QFile::remove(ruta);
            return;
        }
        Dialogos().MsgBox(QStringLiteral("Acceso directo creado correctamente en el escritorio."),
            vb::Information, QStringLiteral("Acceso Directo"));
    };
    try {
        crear();
    } catch (const std::exception &) {
        informarError(ErrorVB::DesdeActual().Description());
    }
}

bool frmAcceso::EjecutarCmdRegDB(const QString &Archivo, QString &ErrDevuelto)
{
    QStringList partes = QProcess::splitCommand(Archivo);
    QProcess proceso;
    bool arranco = false;
    if (!partes.isEmpty()) {
        const QString programa = partes.takeFirst();
        // The loop and its connections are set up before the start, so that no early signal is
        // lost. The state is checked again before the loop runs, because a very short program may
        // already have ended during waitForStarted, and its signal would then never come to end
        // the wait.
        QEventLoop espera;
        connect(&proceso, &QProcess::finished, &espera, &QEventLoop::quit);
        connect(&proceso, &QProcess::errorOccurred, &espera, [&espera](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart)
                espera.quit();
        });
        proceso.start(programa, partes);
        arranco = proceso.waitForStarted(-1);
        // While it runs the operator's screen stays live.
        if (arranco && proceso.state() != QProcess::NotRunning)
            espera.exec();
    }
    // An empty command line ends here too, as nothing was started. The program's exit code is not
    // looked at: one that starts and then fails still counts as run.
    if (!arranco) {
        ErrDevuelto = QStringLiteral("Error al ejecutar el comando");
        return false;
    }
    return true;
}

void frmAcceso::Label8_Click()
{
    // The label's own text is the address that gets opened, so changing the caption changes the
    // destination. With an empty label a click does nothing.
    const QString direccion = Label8->text().trimmed();
    if (!direccion.isEmpty())
        AbrirArchivoAsociado(direccion, true);
}
