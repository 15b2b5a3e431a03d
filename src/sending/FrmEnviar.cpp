/*
 * Runs the sending screen: it loads the sender account, previews the page to send, mails message
 * and attachments through SesionCorreo, or hands a text with published links to WhatsApp.
 * Form_Load works once per screen and reads fields its callers set beforehand. EnviarPyMail
 * carries a mail from the boxes to the server, and each of its returns leaves a log row. Two
 * states steer much of the rest: ocupado_ blocks closing and repeated commands, and whether
 * WebBrowser1 is hidden decides if the body is typed text or page markup.
 */
#include "FrmEnviar.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "Configuracion.h"
#include "Contactos.h"
#include "EnlaceDocumento.h"
#include "EstiloHtml.h"
#include "ExportacionReporte.h"
#include "FechaServidor.h"
#include "FrmImgNew.h"
#include "FrmMsgBox.h"
#include "ImprimirComprobante.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "MensajeWhatsapp.h"
#include "Pasos.h"
#include "PreparacionEnvio.h"
#include "RegistroEnvios.h"
#include "Rt_ImgThumbs.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "SesionCorreo.h"
#include "clsFormularios.h"
#include "clsReportes.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString Crlf = QStringLiteral("\r\n");
const QString TituloAviso = QStringLiteral("Aviso al operador");
// 13935 x 10185 twips. Both channels keep that height (the messaging one would ask for 10635),
// so that the screen and its window frame fit a 1280 x 720 desktop.
constexpr int AnchoPantalla = 929;
// At 15 twips a pixel the sizes are 13935 / 15 = 929 and 10185 / 15 = 679; the twip figures
// further down convert the same way.
constexpr int AltoPantalla = 679;
const QString TextoDestinatarios
    = QStringLiteral("No se ha podido agregar los destinatarios el correo con los parametros "
                     "indicados, verifiquelo y vuelva a intentarlo");

// The session's EstadoEnvio, shared with VerificaeMail: the open screen, the mode of the last send
// (gModoEnvio) and the addresses chosen in the lookup (gDestinatarios).
EstadoEnvio &Estado()
{
    return Sesion::Actual().Modulo<EstadoEnvio>();
}

bool Igual(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The running program is that suite program.
bool EsPrograma(const char *programa)
{
    return Igual(Sesion::NombreEjecutable(), programa);
}

QString Recortar(const QString &texto)
{
    return clsUtilidades::RecortarBlancos(texto);
}

// The page as the viewer takes it: Windows-1252 text, colours given their "#" and "&nbsp" its
// ";".
QString PaginaParaVisor(const QByteArray &bytes)
{
    QString html = CodecWindows1252::Decodificar(bytes);
    // "BGCOLOR=FFCC00" becomes "BGCOLOR=#FFCC00". Six hex digits must follow the "=" directly, so
    // a value that already has its "#" or stands in quotes is not touched.
    static const QRegularExpression color(QStringLiteral("(BGCOLOR|COLOR)=([0-9A-Fa-f]{6})\\b"),
        QRegularExpression::CaseInsensitiveOption);
    html.replace(color, QStringLiteral("\\1=#\\2"));
    // The look-ahead leaves a complete "&nbsp;" alone; without it a second ";" would be added and
    // show as text.
    static const QRegularExpression nbsp(QStringLiteral("&nbsp(?!;)"));
    html.replace(nbsp, QStringLiteral("&nbsp;"));
    return html;
}

QLineEdit *Caja(QWidget *padre, const char *nombre, int largo = 0)
{
    auto *c = new QLineEdit(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        c->setMaxLength(largo);
    return c;
}

QPushButton *Boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new QPushButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // A button in a QDialog is auto-default unless told otherwise, and Enter in a text box could
    // then press one of them, the send button included.
    b->setAutoDefault(false);
    return b;
}

// The channel pictures, drawn here: an envelope for mail, a green speech bubble for instant
// messaging.
QPixmap DibujoCanal(bool mensajeria)
{
    QPixmap dibujo(36, 28);
    dibujo.fill(Qt::transparent);
    QPainter p(&dibujo);
    p.setRenderHint(QPainter::Antialiasing);
    if (mensajeria) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x25, 0xD3, 0x66));
        p.drawEllipse(QRectF(5, 1, 26, 22));
        const QPointF cola[] = {{9, 17}, {5, 27}, {16, 21}};
        p.drawPolygon(cola, 3);
        p.setBrush(Qt::white);
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QRectF(11.5 + i * 5.5, 10.5, 3.5, 3.5));
    } else {
        p.setPen(QPen(QColor(0x40, 0x40, 0x80), 1.5));
        p.setBrush(QColor(0xFF, 0xF8, 0xE0));
        p.drawRect(QRectF(2, 4, 32, 21));
        const QPointF solapa[] = {{2, 4}, {18, 16}, {34, 4}};
        p.drawPolyline(solapa, 3);
    }
    return dibujo;
}

// The image id: the server's date and time zero-padded and a random part, so that two
// pictures never share their files.
QString IdImagen()
{
    return FechaServidor().toString(QStringLiteral("yyyyMMddHHmmss")) + QLatin1Char('_')
        + QString::number(QRandomGenerator::global()->bounded(100000, 999999));
}

} // namespace

// Opens the screen on a finished page: `Arch` becomes the preview, the body and the attachment,
// and the customer's stored address the recipient. With an empty `Arch` it stops after the
// sender's address and shows nothing.
void EnviarMail_Especial(const QString &Cuenta, const QString &Arch)
{
    auto &sesion = Sesion::Actual();
    FrmEnviar &f = FrmEnviar::Instancia();
    // Asked before Form_Load, which does nothing on a loaded screen; the preview must then be
    // drawn again further down.
    const bool yaCargada = f.Cargada();
    f.CarpetaTemporal = clsUtilidades::RutaConBarra(clsSistema::CarpetaTemporal());
    // MostrarAntes and ArchivoWeb must be set before Form_Load, which draws the preview from them.
    f.MostrarAntes = true;
    f.ArchivoWeb = Arch;
    auto &bd = sesion.gBD();
    Recordset rs;
    QString para;
    if (bd.ExisteRegistro(
            QStringLiteral("MA_CUENTASADIC"), Cuenta, QStringLiteral("CODIGO"), &rs, 8))
        para = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("mail"))).toString();
    // The user's own address, empty as it is stored; the screen loads with the first box
    // written.
    Recordset usuario;
    if (bd.ExisteRegistro(QStringLiteral("ta_usuarios"), sesion.gUsuario, QStringLiteral("nombre"),
            &usuario, 8)) {
        // Loaded before De is written, because the load fills a blank De from the account and the
        // user's own address has to be the one that stays. The later call then does nothing.
        f.Form_Load();
        f.FijarCampo(QStringLiteral("De"),
            clsUtilidades::ValorCampo(usuario.Valor(QStringLiteral("email_usuario"))).toString());
    }
    if (Arch.isEmpty())
        return;
    // The page's lines joined with nothing between them, as the caller wrote them.
    QString texto;
    QFile pagina(Arch);
    if (pagina.open(QIODevice::ReadOnly)) {
        texto = CodecWindows1252::Decodificar(pagina.readAll());
        // While the preview covers the body, EnviarPyMail sends this text as the HTML body just as
        // it stands, so it has to be the page's markup and not a rendering of it.
        texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    } else {
        Dialogos().MsgBox(QStringLiteral("No se pudo leer el documento a enviar:\r\n") + Arch,
            vb::Exclamation, TituloAviso);
    }
    // A sheet that cannot be written reaches the caller: the screen is not filled or shown.
    EscribirEstiloCtrlDiff(f.CarpetaTemporal);
    f.Form_Load();
    // The closing ";" leaves an empty last piece, which the methods here that split the list skip.
    f.txtAttach->setText(Arch + QLatin1Char(';'));
    // Written after the load, whose CargaMensaje puts a remembered text or the name from the
    // settings into an empty box.
    f.Mensaje->setPlainText(texto);
    f.FijarCampo(QStringLiteral("Para"), para);
    // An open screen shows the new document, not the one it was loaded with.
    if (yaCargada)
        f.MostrarVistaPrevia();
    f.show();
    f.raise();
    f.activateWindow();
}

// Adds a finished PDF to the screen and shows it. On a visible screen the file joins the
// attachments already there, so several reports can go in one mail; on a hidden one the list
// starts anew and ArchivoWeb is cleared, so that no earlier page is previewed.
void FrmEnviar::AbrirConReporte(const QString &pdf)
{
    FrmEnviar &f = Instancia();
    const QString adjuntos = f.isVisible() ? f.txtAttach->text() : QString();
    if (!f.isVisible())
        f.ArchivoWeb.clear();
    f.Form_Load();
    f.txtAttach->setText(adjuntos + pdf + u';');
    // optMetodoEnvio_Click reads the Adjunto box only while archAdjunto is empty; a kept value
    // would publish the earlier file.
    f.archAdjunto.clear();
    f.MostrarVistaPrevia();
    f.show();
    f.raise();
    f.activateWindow();
}

// Builds the screen on first use and hands out the same one until Descargar clears the pointer on
// closing. The screen deletes itself when closed, so a reference must not be used past a close;
// ask for the instance again.
FrmEnviar &FrmEnviar::Instancia()
{
    auto &estado = Estado();
    if (!estado.pantalla)
        estado.pantalla = new FrmEnviar;
    return *estado.pantalla;
}

// The web publication gets the settings as they are when the screen is built, whereas EnviarPyMail
// reads its own afresh at each send.
FrmEnviar::FrmEnviar(QWidget *padre)
    : QDialog(padre)
    , publicacion_(std::make_unique<PublicacionWeb>(AjustesEnvio::Leer()))
{
    setObjectName(QStringLiteral("FrmEnviar"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program, this screen too.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Construir();
}

// The override cursor belongs to the whole application and not to this window: a screen destroyed
// while busy has to take its wait cursor back, or it would stay on.
FrmEnviar::~FrmEnviar()
{
    if (ocupado_)
        QApplication::restoreOverrideCursor();
}

// Builds the controls once, from the constructor. DataField and Index are set as properties so
// that the fields kept in txtFields can be looked up at run time, as Campo does.
void FrmEnviar::Construir()
{
    setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
    auto *raiz = new QVBoxLayout(this);

    Frame1 = new QGroupBox(QStringLiteral("Método de envío"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *metodo = new QHBoxLayout(Frame1);
    for (const char *texto : {"Email", "Whatsapp"}) {
        auto *o = new QRadioButton(QString::fromLatin1(texto), Frame1);
        o->setObjectName(QStringLiteral("optMetodoEnvio"));
        // 0 is mail and 1 is messaging; optMetodoEnvio_Click takes the same numbers.
        o->setProperty("Index", int(optMetodoEnvio.size()));
        metodo->addWidget(o);
        optMetodoEnvio.push_back(o);
    }
    optMetodoEnvio[0]->setChecked(true);
    optMetodoEnvio[0]->setToolTip(QStringLiteral("Email"));
    optMetodoEnvio[1]->setToolTip(QStringLiteral("Whatsapp"));
    // The slot hangs on clicked, which setChecked does not emit, so the handler can tick the
    // button itself without being called again.
    for (int i = 0; i < 2; ++i)
        connect(optMetodoEnvio[i], &QRadioButton::clicked, this, [this, i] {
            EjecutarProtegido(
                [this, i] { optMetodoEnvio_Click(i); }, QStringLiteral("optMetodoEnvio_Click"));
        });
    Image2 = new QLabel(Frame1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setToolTip(QStringLiteral("Email"));
    Image2->setPixmap(DibujoCanal(false));
    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Whatsapp"));
    Image1->setPixmap(DibujoCanal(true));
    for (QLabel *imagen : {Image2, Image1}) {
        imagen->setCursor(Qt::PointingHandCursor);
        // A QLabel has no click signal; eventFilter turns the mouse release into the matching
        // Click method.
        imagen->installEventFilter(this);
    }
    metodo->insertWidget(1, Image2);
    metodo->addWidget(Image1);
    ChkAutomatico = new QCheckBox(QStringLiteral("ENVIO AUTOMATICO"), Frame1);
    ChkAutomatico->setObjectName(QStringLiteral("ChkAutomatico"));
    ChkAutomatico->setToolTip(QStringLiteral("No pide confirmacion"));
    metodo->addSpacing(40);
    metodo->addWidget(ChkAutomatico);
    LblMailWSapp = new QLabel(Frame1);
    metodo->addWidget(LblMailWSapp, 1);
    raiz->addWidget(Frame1);

    // --- e-mail: data, message, status ---
    Frame5 = new QGroupBox(QStringLiteral("Datos de email"), this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto *datos = new QGridLayout(Frame5);
    // Makes a line edit and enters it in txtFields, where Campo finds it by its DataField. Index
    // is the position at that moment, so the order of the calls fixes it: De 0, Para 1, Asunto 2,
    // Mensaje 3 (entered by hand below, as it is no line edit) and RutaImagen 4.
    const auto campo = [this](const char *dataField, int largo) {
        auto *c = Caja(this, dataField, largo);
        c->setProperty("DataField", QString::fromLatin1(dataField));
        c->setProperty("Index", int(txtFields.size()));
        txtFields.push_back(c);
        return c;
    };
    QLineEdit *de = campo("De", 150);
    de->setStyleSheet(QStringLiteral("QLineEdit { background: #E0E0E0; }"));
    QLineEdit *para = campo("Para", 150);
    para->installEventFilter(this);
    TxtNombre = Caja(Frame5, "TxtNombre");
    TxtNombre->setToolTip(QStringLiteral("Nombre del contacto"));
    TxtNombre->setPlaceholderText(QStringLiteral("Ingrese el Nombre"));
    TxtCargo = Caja(Frame5, "TxtCargo");
    TxtCargo->setToolTip(QStringLiteral("Cargo"));
    TxtCargo->setPlaceholderText(QStringLiteral("Ingrese el Cargo"));
    TxtTelefono = Caja(Frame5, "TxtTelefono");
    TxtTelefono->setToolTip(QStringLiteral("Telefono"));
    TxtTelefono->setPlaceholderText(QStringLiteral("Ingrese el Celular"));
    TxtCargo->installEventFilter(this);
    TxtTelefono->installEventFilter(this);
    txtServer = Caja(Frame5, "txtServer");
    txtServer->hide();
    cmdSend = Boton(Frame5, "cmdSend", QStringLiteral("[F2] Enviar Email"));
    CmdConsultar = Boton(Frame5, "CmdConsultar", QStringLiteral("[F5] Consultar"));
    cmdExit = Boton(Frame5, "cmdExit", QStringLiteral("[ESC] Salir"));
    datos->addWidget(new QLabel(QStringLiteral("De:"), Frame5), 0, 0);
    datos->addWidget(de, 0, 1, 1, 3);
    datos->addWidget(cmdSend, 0, 4);
    datos->addWidget(new QLabel(QStringLiteral("Para:"), Frame5), 1, 0);
    datos->addWidget(para, 1, 1, 1, 3);
    datos->addWidget(CmdConsultar, 1, 4);
    datos->addWidget(new QLabel(QStringLiteral("Contacto:"), Frame5), 2, 0);
    datos->addWidget(TxtNombre, 2, 1);
    datos->addWidget(TxtCargo, 2, 2);
    datos->addWidget(TxtTelefono, 2, 3);
    datos->addWidget(cmdExit, 2, 4);
    datos->setColumnStretch(1, 2);
    datos->setColumnStretch(2, 1);
    datos->setColumnStretch(3, 1);
    raiz->addWidget(Frame5);

    Frame3 = new QGroupBox(QStringLiteral("Mensaje"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *mensaje = new QGridLayout(Frame3);
    QLineEdit *asunto = campo("Asunto", 250);
    txtAttach = Caja(Frame3, "txtAttach");
    txtAttach->setProperty("DataField", QStringLiteral("Adjunto"));
    txtAttach->setStyleSheet(QStringLiteral("QLineEdit { background: #C0FFC0; }"));
    cmdBrowse = Boton(Frame3, "cmdBrowse", QStringLiteral("Agregar"));
    cmdBrowse->setToolTip(QStringLiteral("Buscar"));
    CmdAbrir = Boton(Frame3, "CmdAbrir", QStringLiteral("Abrir"));
    WebBrowser1 = new QTextBrowser(Frame3);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // A click on a link in the preview must not load another page into it; the box has to go on
    // showing the document to send.
    WebBrowser1->setOpenLinks(false);
    WebBrowser1->setAcceptDrops(false);
    Mensaje = new QPlainTextEdit(Frame3);
    Mensaje->setObjectName(QStringLiteral("Mensaje"));
    Mensaje->setProperty("DataField", QStringLiteral("Mensaje"));
    Mensaje->setProperty("Index", int(txtFields.size()));
    Mensaje->setFont(QFont(QStringLiteral("Arial"), 8));
    txtFields.push_back(Mensaje);
    mensaje->addWidget(new QLabel(QStringLiteral("Asunto:"), Frame3), 0, 0);
    mensaje->addWidget(asunto, 0, 1, 1, 3);
    mensaje->addWidget(new QLabel(QStringLiteral("Adjunto:"), Frame3), 1, 0);
    mensaje->addWidget(txtAttach, 1, 1);
    mensaje->addWidget(cmdBrowse, 1, 2);
    mensaje->addWidget(CmdAbrir, 1, 3);
    mensaje->addWidget(WebBrowser1, 2, 0, 1, 4);
    mensaje->addWidget(Mensaje, 3, 0, 1, 4);
    mensaje->setColumnStretch(1, 1);
    mensaje->setRowStretch(2, 4);
    raiz->addWidget(Frame3, 1);

    Frame4 = new QGroupBox(QStringLiteral("Estado"), this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto *estado = new QHBoxLayout(Frame4);
    lblProgress = new QLabel(QStringLiteral("%"), Frame4);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setMinimumWidth(40);
    lstStatus = new QListWidget(Frame4);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setStyleSheet(QStringLiteral("QListWidget { background: #808080; color: white; }"));
    lstStatus->setFixedHeight(48);
    estado->addWidget(lblProgress);
    estado->addWidget(lstStatus, 1);
    raiz->addWidget(Frame4);

    // --- instant messaging ---
    frameWhatsapp = new QGroupBox(QStringLiteral("Datos de Whatsapp"), this);
    frameWhatsapp->setObjectName(QStringLiteral("frameWhatsapp"));
    auto *ws = new QGridLayout(frameWhatsapp);
    txtParaWhatsapp = Caja(frameWhatsapp, "txtParaWhatsapp", 150);
    txtMensajeWhatsapp = new QPlainTextEdit(frameWhatsapp);
    txtMensajeWhatsapp->setObjectName(QStringLiteral("txtMensajeWhatsapp"));
    CmdCopiar = Boton(frameWhatsapp, "CmdCopiar", QStringLiteral("Copiar mensaje"));
    CmdCopiar->setToolTip(QStringLiteral("copiar el mensaje a memoria"));
    lblAviso = new QLabel(QStringLiteral("COPIADO"), frameWhatsapp);
    lblAviso->setObjectName(QStringLiteral("lblAviso"));
    lblAviso->setStyleSheet(QStringLiteral("QLabel { background: red; color: white; }"));
    lblAviso->hide();
    cmdEnviarWhatsapp
        = Boton(frameWhatsapp, "cmdEnviarWhatsapp", QStringLiteral("[F2] Enviar Mensaje"));
    cmdConsultarContacto
        = Boton(frameWhatsapp, "cmdConsultarContacto", QStringLiteral("[F5] Consultar"));
    cmdSalir = Boton(frameWhatsapp, "cmdSalir", QStringLiteral("[ESC] Salir"));
    PicLogo = new QLabel(frameWhatsapp);
    PicLogo->setObjectName(QStringLiteral("PicLogo"));
    PicLogo->setMinimumSize(400, 160);
    PicLogo->setAlignment(Qt::AlignCenter);
    PicLogo->setFrameShape(QFrame::Box);
    PicLogo->installEventFilter(this);
    cmdPegar = Boton(frameWhatsapp, "cmdPegar", QStringLiteral("Pegar imagen"));
    cmdAbrirImg = Boton(frameWhatsapp, "cmdAbrirImg", QStringLiteral("Abrir"));
    cmdAbrirImg->setToolTip(QStringLiteral("Abrir URL"));
    CmdBuscar = Boton(frameWhatsapp, "CmdBuscar", QStringLiteral("Buscar"));
    QLineEdit *ruta = campo("RutaImagen", 0);
    // No layout takes this box, so it is moved to its frame by hand. Hidden, it only carries the
    // path of the last picture to cmdAbrirImg_Click.
    ruta->setParent(frameWhatsapp);
    ruta->hide();
    ws->addWidget(new QLabel(QStringLiteral("Para:"), frameWhatsapp), 0, 0);
    ws->addWidget(txtParaWhatsapp, 0, 1);
    ws->addWidget(cmdEnviarWhatsapp, 0, 2);
    ws->addWidget(cmdConsultarContacto, 0, 3);
    ws->addWidget(cmdSalir, 0, 4);
    ws->addWidget(new QLabel(QStringLiteral("Mensaje : (Recuerde que tambien puede copiar el "
                                            "mensaje y pegarlo en un whatsapp)"),
                      frameWhatsapp),
        1, 0, 1, 4);
    ws->addWidget(lblAviso, 1, 4);
    ws->addWidget(txtMensajeWhatsapp, 2, 0, 1, 4);
    ws->addWidget(CmdCopiar, 2, 4, Qt::AlignTop);
    ws->addWidget(new QLabel(QStringLiteral("Si lo desea, puede pegar una imagen."), frameWhatsapp),
        3, 0, 1, 2);
    ws->addWidget(new QLabel(QStringLiteral("Al pegar o buscar una imagen, se adjuntara "
                                            "automáticamente al mensaje."),
                      frameWhatsapp),
        3, 2, 1, 3);
    ws->addWidget(PicLogo, 4, 0, 3, 4);
    ws->addWidget(cmdPegar, 4, 4);
    ws->addWidget(CmdBuscar, 5, 4);
    ws->addWidget(cmdAbrirImg, 6, 4, Qt::AlignTop);
    ws->setColumnStretch(1, 1);
    ws->setRowStretch(2, 2);
    ws->setRowStretch(6, 1);
    // The messaging frame takes the place of the mail frames; the screen starts with mail, and
    // optMetodoEnvio_Click swaps them.
    frameWhatsapp->hide();
    raiz->addWidget(frameWhatsapp, 1);

    frmEspera = new QFrame(this);
    frmEspera->setObjectName(QStringLiteral("frmEspera"));
    frmEspera->setStyleSheet(QStringLiteral("QFrame#frmEspera { background: #FFFFC0; }"));
    auto *espera = new QVBoxLayout(frmEspera);
    for (const auto &[texto, puntos] :
        {std::pair{"SUBIENDO ARCHIVO", 24}, std::pair{"Aguarde por favor", 18},
            std::pair{"Al enviar mensaje, el sistema pedirá que tenga abierto WhatsApp Web", 12}}) {
        auto *l = new QLabel(QString::fromUtf8(texto), frmEspera);
        QFont f = l->font();
        f.setPointSize(puntos);
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
        espera->addWidget(l);
    }
    frmEspera->hide();
    raiz->addWidget(frmEspera);

    setFixedSize(AnchoPantalla, AltoPantalla);

    // Every command's error is told where it happens: none leaves the button's slot.
    const auto alPulsar
        = [this](QPushButton *boton, void (FrmEnviar::*orden)(), const char *nombre) {
              connect(boton, &QPushButton::clicked, this, Protegido(this, orden, nombre));
          };
    alPulsar(cmdSend, &FrmEnviar::cmdSend_Click, "cmdSend_Click");
    alPulsar(CmdConsultar, &FrmEnviar::CmdConsultar_Click, "CmdConsultar_Click");
    alPulsar(cmdExit, &FrmEnviar::cmdExit_Click, "cmdExit_Click");
    alPulsar(cmdBrowse, &FrmEnviar::cmdBrowse_Click, "cmdBrowse_Click");
    connect(CmdAbrir, &QPushButton::clicked, this, [this] {
        EjecutarProtegido([this] { AbrirAdjunto(txtAttach->text()); }, QStringLiteral("CmdAbrir"));
    });
    alPulsar(CmdCopiar, &FrmEnviar::CmdCopiar_Click, "CmdCopiar_Click");
    alPulsar(cmdEnviarWhatsapp, &FrmEnviar::cmdEnviarWhatsapp_Click, "cmdEnviarWhatsapp_Click");
    alPulsar(
        cmdConsultarContacto, &FrmEnviar::cmdConsultarContacto_Click, "cmdConsultarContacto_Click");
    alPulsar(cmdSalir, &FrmEnviar::cmdSalir_Click, "cmdSalir_Click");
    alPulsar(cmdPegar, &FrmEnviar::cmdPegar_Click, "cmdPegar_Click");
    alPulsar(CmdBuscar, &FrmEnviar::CmdBuscar_Click, "CmdBuscar_Click");
    alPulsar(cmdAbrirImg, &FrmEnviar::cmdAbrirImg_Click, "cmdAbrirImg_Click");
}

// Null when no QLineEdit carries that DataField, so also for Mensaje, which is in txtFields but is
// a QPlainTextEdit. TextoCampo and FijarCampo test for that name first for this reason.
QLineEdit *FrmEnviar::Campo(const QString &dataField) const
{
    return qobject_cast<QLineEdit *>(clsFormularios::ControlCampo(dataField, txtFields));
}

QString FrmEnviar::TextoCampo(const QString &dataField) const
{
    if (dataField.compare(QLatin1String("Mensaje"), Qt::CaseInsensitive) == 0)
        return Mensaje->toPlainText();
    const QLineEdit *c = Campo(dataField);
    return c ? c->text() : QString();
}

// Writes a field by its DataField. A name without a box is passed over in silence, just as
// TextoCampo gives an empty text for it.
void FrmEnviar::FijarCampo(const QString &dataField, const QString &texto)
{
    if (dataField.compare(QLatin1String("Mensaje"), Qt::CaseInsensitive) == 0)
        Mensaje->setPlainText(texto);
    else if (QLineEdit *c = Campo(dataField))
        c->setText(texto);
}

// The result of an upload is read here and not from a return value. Clear it before each upload: a
// link left from an earlier one would pass for a success.
QString &FrmEnviar::LinkDocumento()
{
    return publicacion_->LinkDocumento;
}

// Prepares the screen, whether it is then shown or driven by code without being shown. It reads
// pSilencioso, archAdjunto, ArchivoWeb and MostrarAntes, so a caller that needs them to count sets
// them first; a second call on the same screen does nothing.
void FrmEnviar::Form_Load()
{
    if (cargado_)
        return;
    // Set before the work, so that a call made while the load still runs returns at once instead
    // of starting it again.
    cargado_ = true;
    publicacion_->silencioso = pSilencioso;
    // A statement of the load that fails is skipped; the load goes on with the next one.
    SeguirSiFalla([&] {
        if (pSilencioso)
            setWindowState(windowState() | Qt::WindowMinimized);
    });
    // A report named by the caller goes as PDF.
    if (archAdjunto.contains(QLatin1String(".RPT"), Qt::CaseInsensitive)) {
        // With no name given, the PDF is called after the time: at 14:05:09 it is "140509.PDF" in
        // the temporary folder. The path then replaces the report both in archAdjunto and in the
        // box, so that the two channels take the same file.
        QString pdf;
        SeguirSiFalla([&] {
            QString extension = QStringLiteral("PDF");
            pdf = RutaTemporal(QString(), extension);
        });
        SeguirSiFalla([&] { ExportarReporte(archAdjunto, pdf, 31); });
        archAdjunto = pdf;
        txtAttach->setText(pdf);
    }
    // Kept for ObtenerLink: only the value "SI" here, together with the voucher type "PR", gives a
    // link line.
    SeguirSiFalla([&] {
        generaLinkPresupuesto_
            = Cfg(QStringLiteral("GeneralinkPrespuesto"), nullptr, QStringLiteral("DATOS"));
    });
    // The account, then the screen and its preview. The first error ends this part: the
    // account keeps what was read until then and the load goes on.
    SeguirSiFalla([&] {
        CargarCuentaMail(CuentaCorreo_);
        clsUtilidades::PrepararFormulario(this, 0);
        // Entry 0 is an empty place holder and the addresses start at 1; hence mid(1) in
        // EnviarPyMail and size() - 1 as their count in MostrarEnvioCorrecto.
        Estado().gDestinatarios = QStringList{QString()};
        MostrarVistaPrevia();
    });
    SeguirSiFalla([&] { CargaMensaje(); });
    SeguirSiFalla([&] {
        if (Recortar(TextoCampo(QStringLiteral("De"))).isEmpty())
            FijarCampo(QStringLiteral("De"), CuentaCorreo_.De);
    });
    Mensaje->setVisible(true);
    SeguirSiFalla([&] { VerificarContacto(); });
    // The suite's CRM sends by mail only.
    if (EsPrograma(ProgramasSuite::Crm)) {
        optMetodoEnvio[1]->setChecked(false);
        optMetodoEnvio[1]->setEnabled(false);
        // The picture is disabled as well, because Image1_Click would otherwise open the channel
        // in spite of the disabled button.
        Image1->setEnabled(false);
    }
}

// Shows or hides the preview and sets the height of the message box to match. The state matters
// beyond the look: EnviarPyMail takes the body for page markup while WebBrowser1 is not hidden and
// for typed text when it is. With a page set but MostrarAntes and EnvioManual both False, the
// preview keeps the state it had.
void FrmEnviar::MostrarVistaPrevia()
{
    if (!ArchivoWeb.isEmpty() && MostrarAntes) {
        WebBrowser1->setVisible(true);
        QFile pagina(ArchivoWeb);
        if (pagina.open(QIODevice::ReadOnly)) {
            // The base is the page's folder, with the slash that marks it as a folder, so that a
            // relative address such as that of the style sheet is looked for beside the page.
            WebBrowser1->document()->setBaseUrl(
                QUrl::fromLocalFile(QFileInfo(ArchivoWeb).absolutePath() + QLatin1Char('/')));
            WebBrowser1->setHtml(PaginaParaVisor(pagina.readAll()));
        }
    }
    if (ArchivoWeb.isEmpty() || EnvioManual)
        WebBrowser1->setVisible(false);
    Mensaje->setVisible(true);
    // 1260 and 5460 twips; in the task timer the preview takes the box's place instead.
    if (EsPrograma(ProgramasSuite::TimerTareas)) {
        // isHidden tells whether the box itself was hidden and is right even before the dialog is
        // shown, when isVisible would still be False.
        if (!WebBrowser1->isHidden())
            WebBrowser1->setMinimumHeight(364);
        Mensaje->setMaximumHeight(QWIDGETSIZE_MAX), Mensaje->setMinimumHeight(364);
    } else if (!WebBrowser1->isHidden())
        Mensaje->setFixedHeight(84);
    else
        Mensaje->setMaximumHeight(QWIDGETSIZE_MAX), Mensaje->setMinimumHeight(364);
}

// Fills an empty body in two tries: first the text remembered for this user and program, then two
// line breaks and the setting "Nombre". Text that is already there is kept. The automatic
// invoicing program skips the first try, and EnviarPyMail remembers nothing for it either.
void FrmEnviar::CargaMensaje()
{
    auto &sesion = Sesion::Actual();
    if (Recortar(Mensaje->toPlainText()).isEmpty()
        && !EsPrograma(ProgramasSuite::FacturacionAutomatica)) {
        QString ultimo;
        // The key must match the one EnviarPyMail writes: "UM_", the user and the program, each
        // trimmed. User U1 in program X has the key UM_U1X.
        Cfg(QStringLiteral("UM_") + Recortar(sesion.gUsuario)
                + Recortar(Sesion::NombreEjecutable()),
            &ultimo);
        // A remembered text with an "http:" address in it is not offered again, so that the link
        // of an earlier mail does not slip into a new one.
        if (ultimo.contains(QLatin1String("http:"), Qt::CaseInsensitive))
            ultimo.clear();
        Mensaje->setPlainText(ultimo);
    }
    if (Recortar(Mensaje->toPlainText()).isEmpty())
        Mensaje->setPlainText(Crlf + Crlf + Recortar(Cfg(QStringLiteral("Nombre"))));
}

// Looks up the address in Para and fills name, position and telephone. An unknown address empties
// the three boxes and, on a visible screen, puts the cursor on the name, so that the operator can
// type a new contact, which EnviarPyMail then saves. Runs in the load and when Para loses the
// focus.
void FrmEnviar::VerificarContacto()
{
    try {
        const auto datos = BuscarContacto(TextoCampo(QStringLiteral("Para")));
        TxtNombre->setText(datos ? datos->nombre : QString());
        TxtCargo->setText(datos ? datos->cargo : QString());
        TxtTelefono->setText(datos ? datos->telefono : QString());
        if (!datos && isVisible())
            TxtNombre->setFocus();
    } catch (const ErrorVB &) {
        // A failed look-up leaves the boxes as they were.
    }
    // With this parameter the fixed subject and body are written on every run, over whatever was
    // typed, and also after a failed look-up.
    if (Igual(Sesion::Actual().gParametroAdicional.trimmed(), "Email_Prueba")) {
        FijarCampo(QStringLiteral("Asunto"), QStringLiteral("MENSAJE DE PRUEBA QUORVAN"));
        Mensaje->setPlainText(QStringLiteral("Este es un mensaje de prueba para ajustar el envio "
                                             "de e-mail, si lo recibe le agradecira responder. ")
            + Crlf + QStringLiteral("Muchas gracias") + Crlf + Crlf
            + QStringLiteral("Mesa de cobranzas") + Crlf
            + QStringLiteral("Sistema de gestión Quorvan"));
    }
}

// The budget link carries the contact's id, so a changed recipient needs a new link line. With
// CambiarLink True, ObtenerLink only rewrites the message; the voucher parts and the two path
// variables are not used then.
void FrmEnviar::Para_LostFocus()
{
    VerificarContacto();
    QString archivo, adjunto;
    try {
        ObtenerLink({}, {}, {}, true, archivo, adjunto);
    } catch (const ErrorVB &) {
        // No link line: the message stays as it was.
    }
}

QString FrmEnviar::ColorARGB(const QVariant &Color)
{
    return ColorAHtml(Color);
}

// Hiding the preview also changes what is mailed: the body then goes as typed text through
// TextoAHtml, which escapes it but keeps the budget's link line a link.
void FrmEnviar::OcultarVistaPrevia()
{
    WebBrowser1->setVisible(false);
    // An earlier setFixedHeight(84) fixed the upper limit too; it has to be lifted before the box
    // can grow to 364 pixels (5460 / 15).
    Mensaje->setMaximumHeight(QWIDGETSIZE_MAX);
    Mensaje->setMinimumHeight(364);
}

// Has two uses. With CambiarLink it only replaces the link line of the message and returns True.
// Without it, it makes the voucher's page and attachment unless `archivo` already names the page,
// publishes the attachment, records it and turns the message into the link line. False means it
// stopped before recording anything; a document that is missing or a record that cannot be written
// raises ErrorVB.
bool FrmEnviar::ObtenerLink(const QString &Suc, const QString &Nro, const QString &letra,
    bool CambiarLink, QString &archivo, QString &ArchivoAdjunto)
{
    auto &bd = Sesion::Actual().gBD();
    const QString para = TextoCampo(QStringLiteral("Para"));
    const QString idContacto = QString::number(ObtenerIdContacto(para, para));
    const QString portal = publicacion_->Ajustes().servidorPortal.trimmed();
    // Built only when called. bounded excludes its upper end, so bounded(1, 10) gives the digits 1
    // to 9 that MezclarId expects, and two calls for the same budget can give different texts.
    const auto link = [&] {
        return LinkPresupuestoWeb(portal, Cuenta, idContacto,
            Cfg(QStringLiteral("DATABASE_ID_WEB"), nullptr, QStringLiteral("DATOS")),
            [] { return QRandomGenerator::global()->bounded(1, 10); });
    };
    const QString leyenda = LeyendaLink(TC, generaLinkPresupuesto_);
    if (CambiarLink) {
        // Without the portal's host there is nothing to link to.
        if (!leyenda.isEmpty() && !portal.isEmpty())
            Mensaje->setPlainText(CambiarLinkMensaje(Mensaje->toPlainText(), leyenda, link()));
        return true;
    }

    if (portal.isEmpty()) {
        Dialogos().MsgBox(QStringLiteral("Falta el servidor del portal de presupuestos "
                                         "(Morvelt.INI, [Envio] ServidorPortal): el documento "
                                         "no se publica."),
            vb::Exclamation, TituloAviso);
        return false;
    }
    const QString id = IdComprobante.trimmed();
    // E1. The voucher's report as HTML and as the attachment format, in a folder of its own.
    if (archivo.isEmpty()) {
        // Checked before the folder and the reports are made, so a wrong setting leaves no files
        // behind.
        const FormatoAdjunto formato = FormatoDeAjuste(
            Cfg(QStringLiteral("eMail_formatoadjunto"), nullptr, QStringLiteral("DATOS")));
        if (!formato.Valido) {
            Dialogos().MsgBox(QStringLiteral("El formato de adjunto \"%1\" "
                                             "(eMail_formatoadjunto) no es válido.\r\nUse PDF, "
                                             "RPT, HTML, HTM, RTF o XLS.")
                                  .arg(formato.ExtensionCorrida),
                vb::Exclamation, TituloAviso);
            return false;
        }
        PreparacionEnvio preparacion;
        const QDateTime ahora = QDateTime::currentDateTime();
        preparacion.BorrarAntiguas(ahora);
        const QString carpeta = preparacion.NuevaCarpeta(ahora);
        if (carpeta.isEmpty())
            return false;
        const QString base = QDir(carpeta).filePath(PreparacionEnvio::ParteDeNombre(Cuenta));
        archivo = base + QStringLiteral(".htm");
        clsReportes &reportes = Reportes();
        reportes.AsignarOpcion(QStringLiteral("PrintFileName"), archivo);
        reportes.AsignarOpcion(QStringLiteral("PrintFileType"), 22);
        reportes.Destino = clsReportes::DestinoArchivo();
        if (!PreparacionEnvio::FilasComprobante(TC, Suc, Nro, letra)) {
            Dialogos().MsgBox(QStringLiteral("El comprobante %1 %2-%3 no existe.")
                                  .arg(TC.trimmed(), Suc, Nro + letra),
                vb::Exclamation, TituloAviso);
            return false;
        }
        // Each run gets lists of its own, so that nothing one run leaves in them reaches the next.
        const auto correr = [&](short destino) {
            QStringList orden{QString()};
            QStringList formulas{QString()};
            QString seleccion;
            bool contable = false;
            ImprimirComprobante(TC, IdComprobante, QStringLiteral("0"), TC.trimmed(), orden,
                seleccion, formulas, destino, false, QString(), QString(), contable, true);
        };
        correr(static_cast<short>(clsReportes::DestinoArchivo()));
        // The "1" keeps the attachment from overwriting the page when the format is a page too:
        // for a base X the page is X.htm and the attachment X1 with the extension of its format.
        ArchivoAdjunto = base + QStringLiteral("1.") + formato.ExtensionCorrida;
        // These options sit in the shared report object and still name the page, so they are set
        // again before the second run.
        reportes.AsignarOpcion(QStringLiteral("PrintFileName"), ArchivoAdjunto);
        reportes.AsignarOpcion(QStringLiteral("PrintFileType"), formato.TipoCorrida);
        correr(static_cast<short>(reportes.Destino));
        // Such a format is run as one kind of file and converted to PDF (31) afterwards. If the
        // operator gives up the conversion, ExportarArchivo just returns, and the check of step E2
        // has to find the gap.
        if (!formato.ExtensionAdjunto.isEmpty()) {
            const QString convertido = base + QStringLiteral("1.") + formato.ExtensionAdjunto;
            ExportarArchivo(ArchivoAdjunto, convertido, 31);
            ArchivoAdjunto = convertido;
        }
    }
    // E2. Nothing is published without its documents.
    for (const QString &ruta : {archivo, ArchivoAdjunto}) {
        // A file of zero bytes counts as missing too. The throw comes before the upload, so
        // nothing is published or recorded for a voucher whose documents are incomplete.
        if (!QFileInfo(ruta).isFile() || QFileInfo(ruta).size() == 0)
            throw ErrorVB(53, QStringLiteral("No se encontró el archivo ") + ruta,
                QStringLiteral("ObtenerLink"));
    }
    // E3. Into the customer's budgets folder under the voucher id, as PDF unless the document
    // is of another kind.
    QString nombre = id;
    QString extension = ExtensionPublicada(ArchivoAdjunto, QStringLiteral("PDF"));
    bool mantener = true;
    LinkDocumento().clear();
    publicacion_->uploadAdjuntoWeb(ArchivoAdjunto, nombre, extension, mantener, false, true);
    // The publication told the operator why it did not publish; then nothing is recorded.
    if (!LinkDocumento().startsWith(QLatin1String("https://")))
        return false;
    // E4 - E5. Recorded once per account and budget.
    const QString cuenta = Cuenta.trimmed();
    const QString nombreArchivo = id + QLatin1Char('.') + extension;
    Recordset rs;
    // Looked up first so that publishing the same budget again adds no second row. Both values go
    // in with one arg call, which does not search inserted text again, so a "%2" inside an account
    // code stays as it is.
    bd.AbrirRecordset(QStringLiteral("Select * from MA_CUENTAS_ARCHIVOS_RELACIONADOS where CUENTA "
                                     "= %1 AND NroPresupuesto = %2 ")
                          .arg(bd.FormatoSql(cuenta), bd.FormatoSql(id)),
        rs, nullptr, 0, 1);
    const bool registrado = !rs.Eof();
    bd.CerrarRecordset(rs);
    // %2 is used twice: the file name goes into both RUTA_ARCHIVO and OBSERVACIONES. EsPresupuesto
    // gets "1" when there is a legend, that is for a budget with the link switch on, else "0".
    if (!registrado
        && !bd.Ejecutar(
            QStringLiteral("INSERT INTO MA_CUENTAS_ARCHIVOS_RELACIONADOS (CUENTA,"
                           "RUTA_ARCHIVO,OBSERVACIONES, EsPresupuesto,NroPresupuesto) "
                           "VALUES (%1,%2,%2,%3, %4)")
                .arg(bd.FormatoSql(cuenta), bd.FormatoSql(nombreArchivo),
                    bd.FormatoSql(leyenda.isEmpty() ? QStringLiteral("0") : QStringLiteral("1")),
                    bd.FormatoSql(id))))
        throw ErrorVB(
            bd.Conexion().Errors().Count() > 0 ? bd.Conexion().Errors().Item(0).NativeError : 3704,
            bd.UltimoError(), QStringLiteral("ObtenerLink"));
    // E6. The message is the link line; the document is the attachment.
    OcultarVistaPrevia();
    // Replaces the whole message, where CambiarLinkMensaje would keep the text around the line.
    // The preview was hidden just before, so the line goes through TextoAHtml when mailed.
    Mensaje->setPlainText(QStringLiteral("<a href='") + link() + QStringLiteral("'> '") + leyenda
        + QStringLiteral("' </a>."));
    txtAttach->setText(ArchivoAdjunto);
    MostrarAntes = true;
    // E7
    QFile::remove(archivo);
    return true;
}

// Marks the screen as busy and shows the wait cursor. Override cursors form a stack, so the early
// return keeps one push to one pop however often a value is repeated; FallaEnvio and Cerrar can
// thus ask for False without looking first. While busy, closing and a second send are refused.
void FrmEnviar::Ocupado(bool si)
{
    if (si == ocupado_)
        return;
    ocupado_ = si;
    if (si)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void FrmEnviar::MostrarProgreso(int porcentaje)
{
    lblProgress->setText(QString::number(porcentaje) + QLatin1Char('%'));
}

void FrmEnviar::AgregarEstado(const QString &texto)
{
    lstStatus->addItem(texto);
    lstStatus->setCurrentRow(lstStatus->count() - 1);
    lstStatus->scrollToBottom();
    lstStatus->clearSelection();
}

void FrmEnviar::cmdSend_Click()
{
    // Noted before any check, so it holds the mode of the last attempt even when the subject is
    // missing. A 1 lets the direct mode of VerificaeMail send without showing the screen.
    Estado().gModoEnvio = ChkAutomatico->isChecked() ? 1 : 0;
    if (Recortar(TextoCampo(QStringLiteral("Asunto"))).isEmpty()) {
        Dialogos().MsgBox(QStringLiteral("Debe informar el asunto del mensaje"), vb::Information,
            QStringLiteral("Aviso al operador!"));
        if (QLineEdit *a = Campo(QStringLiteral("Asunto")))
            a->setFocus();
        return;
    }
    // The F2 key calls this method whether or not the button is disabled, so a running send has to
    // be noticed here.
    if (ocupado_)
        return;
    EnviarPyMail();
}

// Builds the log row of one send and passes it to the free function of the same name. For mail the
// row repeats the boxes as they are, so it must be written before the screen goes. For messaging
// the sender is the program's user and the number is reduced to its digits: "11 22-33/44" gives
// "11223344".
void FrmEnviar::RegistrarEnvio(
    bool HayError, const QString &TextoError, const QString &CodigoActivador, bool esWhatsapp)
{
    FilaEnvio f;
    if (esWhatsapp) {
        f.De = Sesion::Actual().gUsuario;
        QString n = txtParaWhatsapp->text();
        n.remove(QLatin1Char(' ')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        f.Para = clsUtilidades::SoloNumeros(n);
        f.Asunto = QStringLiteral("Enviado Via Whatsapp");
        f.Mensaje = txtMensajeWhatsapp->toPlainText();
        f.CuentaEmail = QStringLiteral("Whatsapp");
    } else {
        f.De = TextoCampo(QStringLiteral("De"));
        f.Para = TextoCampo(QStringLiteral("Para"));
        f.Asunto = TextoCampo(QStringLiteral("Asunto"));
        f.Mensaje = Mensaje->toPlainText();
        f.Adjunto = txtAttach->text();
        f.CuentaEmail = CuentaCorreo_.Usuario;
    }
    f.CodigoActivador = CodigoActivador;
    f.TC = TC;
    f.IdComprobante = IdComprobante;
    f.Status = HayError ? TextoError : QStringLiteral("OK");
    f.Cuenta = Cuenta;
    ::RegistrarEnvio(f);
}

// Logs the send and decides on the notice. A screen with an IdEvento hides itself, a send to
// several chosen recipients gives no notice, and neither does a silent one; otherwise a box tells
// the operator. EnviarPyMail closes the screen afterwards in each case.
void FrmEnviar::MostrarEnvioCorrecto()
{
    RegistrarEnvio(false, {}, {}, false);
    if (!IdEvento.isEmpty()) {
        lblProgress->clear();
        hide();
        return;
    }
    // With the place holder at 0, a list of three entries means two addresses: 3 - 1 = 2.
    if (Estado().gDestinatarios.size() - 1 >= 2) {
        lblProgress->clear();
        return;
    }
    if (!pSilencioso) {
        FrmMsgBox aviso(this);
        aviso.Mensaje = QStringLiteral("Mensaje Enviado correctamente");
        aviso.Titulo = QStringLiteral("Aviso del mail");
        aviso.Espera = 2;
        aviso.Form_Load();
        Dialogos().EjecutarDialogo(aviso);
    }
    lblProgress->clear();
}

void FrmEnviar::MostrarEnvioFallido()
{
    RegistrarEnvioFallido(
        QStringLiteral("No se pudo enviar el correo, verifique la configuracion de la cuenta"));
}

// The box appears only when the screen was meant to be seen (MostrarAntes) and is not silent. The
// row is written in either case, and the button comes back so that the send can be tried again.
void FrmEnviar::RegistrarEnvioFallido(const QString &TextoError)
{
    if (MostrarAntes && !pSilencioso)
        Dialogos().MsgBox(QStringLiteral("El envío del Email falló por las posibles razones:: ")
                + Crlf + TextoError,
            vb::OKOnly);
    lblProgress->clear();
    Ocupado(false);
    cmdSend->setEnabled(true);
    RegistrarEnvio(true, TextoError, {}, false);
}

// The common way out of a failed send: it frees the screen, tells the operator and logs. `mensaje`
// is the notice and also the status in the log row; `detalle`, when given, is added to the box and
// to the error log. `aunSilencioso` shows the box even on a silent screen, as for a missing
// account or server. The screen stays open with its boxes filled, so the caller only has to
// return.
void FrmEnviar::FallaEnvio(const QString &mensaje, const QString &detalle, const QString &titulo,
    int icono, bool aunSilencioso)
{
    // Done before the box opens, which would otherwise stand under the wait cursor.
    Ocupado(false);
    if (!pSilencioso || aunSilencioso)
        Dialogos().MsgBox(detalle.isEmpty() ? mensaje : mensaje + Crlf + detalle, icono, titulo);
    cmdSend->setEnabled(true);
    lblProgress->clear();
    if (!detalle.isEmpty())
        AnotarFallaEnvio(QStringLiteral("EnviarPyMail"), detalle);
    RegistrarEnvio(true, mensaje, {}, false);
}

// The last step of a successful send. The screen is released by the close, so nothing may use it
// afterwards.
void FrmEnviar::Cerrar()
{
    EnvioManual = false;
    cmdSend->setEnabled(true);
    pSalir = true;
    if (MostrarAntes) {
        const QString de = TextoCampo(QStringLiteral("De"));
        // A sender that goes out while "email_de" is blank is stored there, and EnviarPyMail uses
        // it as the reply address when De holds none. A setting that has a value is not
        // overwritten here.
        if (!Recortar(de).isEmpty() && Recortar(Cfg(QStringLiteral("email_de"))).isEmpty())
            GrabaDfg(
                QStringLiteral("email_de"), de, {}, false, QStringLiteral("DATOS"), true, false);
    }
    // Must come before close, because closeEvent refuses while the screen is busy.
    Ocupado(false);
    close();
}

// Sends the mail from the boxes. The order is fixed: body and contacts are saved, the server is
// resolved and logged in to, the message is created and filled, and Enviar comes last. Each early
// return has gone through FallaEnvio or MostrarEnvioFallido, which free the screen and write the
// log row; a new way out has to do the same, or the screen stays busy with its button disabled.
void FrmEnviar::EnviarPyMail()
{
    auto &sesion = Sesion::Actual();
    const AjustesEnvio ajustes = AjustesEnvio::Leer();
    const QString programa = Sesion::NombreEjecutable();
    // 1. The body is remembered for the next time, also when the send fails.
    if (!EsPrograma(ProgramasSuite::FacturacionAutomatica))
        GrabaDfg(QStringLiteral("UM_") + Recortar(sesion.gUsuario) + Recortar(programa), QString(),
            Mensaje->toPlainText(), false, QStringLiteral("DATOS"), true, false);
    // 2. The recipients typed become contacts, also when the send then fails: each address of
    // the list one contact, the typed name, position and mobile going with a single address.
    const QString paraTipeado = TextoCampo(QStringLiteral("Para"));
    // "A; ;B" gives the two contacts A and B. Blank pieces are dropped before the count, so "A;"
    // is still a single address and takes the typed name.
    QStringList porGuardar;
    for (const QString &d : Recortar(paraTipeado).split(QLatin1Char(';')))
        if (!d.trimmed().isEmpty())
            porGuardar << d.trimmed();
    const DatosContacto datos{TxtNombre->text(), TxtCargo->text(), TxtTelefono->text()};
    for (const QString &d : std::as_const(porGuardar))
        GrabarContacto(paraTipeado, d, porGuardar.size() == 1 ? datos : DatosContacto{});
    lstStatus->clear();

    // 3-4. Account, server and port. No account ships with the program.
    if (CuentaCorreo_.Usuario.trimmed().isEmpty()) {
        FallaEnvio(QStringLiteral("No hay una cuenta de correo configurada para enviar."),
            QStringLiteral("Configure la cuenta del usuario (TA_USUARIOS) o la de la empresa "
                           "(email_usuario, email_password, email_server)."),
            TituloAviso, vb::Critical, true);
        return;
    }
    const DestinoSmtp destino
        = ResolverServidor(CuentaCorreo_, ajustes, Cfg(QStringLiteral("email_puerto")).trimmed());
    // Written back to the account as text: a later send from this screen starts from it when the
    // setting gives no port.
    CuentaCorreo_.Puerto = QString::number(destino.puerto);
    if (destino.host.trimmed().isEmpty()) {
        FallaEnvio(QStringLiteral("Faltan Datos. Verifique su Configuracion"),
            QStringLiteral("Falta el servidor de correo de la cuenta %1.")
                .arg(CuentaCorreo_.Usuario),
            QStringLiteral("Error al enviar correo"), vb::Critical, true);
        return;
    }

    SesionCorreo correo(SesionCorreo::Tiempos{ajustes.segundosConexion, ajustes.segundosTotal},
        ajustes.certificadosCA);
    // Picks the notice from the kind of the last failure, so it must run before anything else is
    // done with `correo`. It serves both the login and the send. Missing data is told even on a
    // silent screen, the other kinds are not.
    const auto fallaServidor = [this, &correo]() {
        switch (correo.UltimaFalla()) {
        case SesionCorreo::Falla::Autenticacion:
            FallaEnvio(QStringLiteral("No se ha podido autenticar en el server SMTP con los "
                                      "parametros indicados")
                    + Crlf
                    + QStringLiteral("Verifique los puertos habituales son: 587 465 25 "
                                     "verifique tambien usuario y contraseña")
                    + Crlf + QStringLiteral("y vuelva a intentarlo"),
                correo.Error(), TituloAviso, vb::Critical, false);
            break;
        case SesionCorreo::Falla::Conexion:
            FallaEnvio(QStringLiteral(" No hay conexión a internet. Proceso cancelado."),
                correo.Error(), QStringLiteral("Error al enviar correo"), vb::Critical, false);
            break;
        case SesionCorreo::Falla::Datos:
            FallaEnvio(QStringLiteral("Faltan Datos. Verifique su Configuracion"), correo.Error(),
                QStringLiteral("Error al enviar correo"), vb::Critical, true);
            break;
        default:
            FallaEnvio(QStringLiteral("No se envió el correo."), correo.Error(),
                QStringLiteral(" No se envió el correo. "), vb::Critical, false);
        }
    };

    // 6. Login.
    Ocupado(true);
    if (!correo.Conectar(
            destino.host, CuentaCorreo_.Usuario, CuentaCorreo_.Clave, destino.puerto)) {
        fallaServidor();
        return;
    }

    // 7.1 - 7.2
    cmdSend->setEnabled(false);
    correo.Crear();

    // 7.3 Sender and reply-to.
    const QString de = TextoCampo(QStringLiteral("De"));
    // The account that logged in is the sender in both branches, and the address in De only
    // receives the replies. A De without "@" is passed over in favour of the setting "email_de";
    // with neither, the send stops.
    if (de.contains(QLatin1Char('@'))) {
        correo.Remitente(CuentaCorreo_.Usuario);
        correo.ResponderA(de);
    } else if (const QString deAjuste = Recortar(Cfg(QStringLiteral("email_de")));
               !deAjuste.isEmpty()) {
        correo.Remitente(CuentaCorreo_.Usuario);
        correo.ResponderA(deAjuste);
    } else {
        FallaEnvio(QStringLiteral("Por favor escriba el Email De, y vuelva a intentar"), {},
            TituloAviso, vb::Information, false);
        if (QLineEdit *c = Campo(QStringLiteral("De")))
            c->setFocus();
        return;
    }

    // 7.4 Recipients: each address typed, or each one chosen in the lookup.
    QStringList direcciones;
    const QString para = Recortar(TextoCampo(QStringLiteral("Para")));
    // This text is the mark CmdConsultar_Click puts in Para for several choices; the addresses are
    // then in gDestinatarios, from entry 1 on.
    if (Igual(para, "Seleccion Multiple"))
        direcciones = Estado().gDestinatarios.mid(1);
    else
        direcciones = para.split(QLatin1Char(';'));
    int aceptadas = 0;
    for (const QString &d : std::as_const(direcciones)) {
        if (d.trimmed().isEmpty())
            continue;
        // One refused address stops the whole send, so no part of the list gets the mail without
        // the rest.
        if (!correo.AgregarDestinatario(d)) {
            FallaEnvio(TextoDestinatarios, correo.Error(), TituloAviso, vb::Critical, false);
            return;
        }
        ++aceptadas;
    }
    // A list of nothing but blanks and ";" passes the loop without an error, which is why the
    // accepted addresses are counted.
    if (aceptadas == 0) {
        FallaEnvio(TextoDestinatarios, QStringLiteral("El correo no tiene destinatarios."),
            TituloAviso, vb::Critical, false);
        return;
    }

    // 7.5 Subject: a capital on its first letter only.
    const QString minusculas = TextoCampo(QStringLiteral("Asunto")).toLower();
    // "FACTURA De Abril" goes out as "Factura de abril".
    correo.Motivo(minusculas.left(1).toUpper() + minusculas.mid(1));

    // 7.6 HTML body.
    QString texto = Mensaje->toPlainText();
    // First each LF becomes CR LF, which makes CR CR LF of a break that was already complete; the
    // second replacement puts that right. "a", LF, "b" and "a", CR, LF, "b" both end as "a", CR,
    // LF, "b".
    texto.replace(QStringLiteral("\n"), Crlf).replace(QStringLiteral("\r\r\n"), Crlf);
    // TextoAHtml also changes the text it is given, and `texto` is still needed as the plain body.
    QString paraHtml = texto;
    CuerpoHtml = TextoAHtml(paraHtml);
    // Only the HTML body carries these vowels without their accents; the plain text keeps them.
    for (const auto &[con, sin] : {std::pair{u"á", u"a"}, std::pair{u"é", u"e"},
             std::pair{u"í", u"i"}, std::pair{u"ó", u"o"}, std::pair{u"ú", u"u"}})
        CuerpoHtml.replace(QString::fromUtf16(con), QString::fromUtf16(sin), Qt::CaseInsensitive);

    // 7.7 Body. The box counts as hidden while the document preview covers it: the page
    // then goes as it is.
    const bool cubierto = !WebBrowser1->isHidden();
    if (!cubierto) {
        correo.MensajeTexto(texto);
        correo.MensajeHTML(CuerpoHtml);
    } else if (!Igual(CuentaCorreo_.Servidor, "Otro") || !publicacion_->Ajustes().publicacion) {
        // `texto` is the page's markup here, so it goes in unescaped; escaped, its tags would show
        // as text to the recipient.
        correo.MensajeTexto(texto);
        correo.MensajeHTML(texto);
    } else {
        // 7.8 The attachments go as links when they can be published now; a stale or failed
        // link is never mailed.
        QStringList entradas;
        for (const QString &e : txtAttach->text().trimmed().split(QLatin1Char(';')))
            if (!e.trimmed().isEmpty())
                entradas << e.trimmed();
        QString link;
        // Two entries are needed: the second is published first, and only when that worked the
        // first, whose link is the one mailed.
        if (entradas.size() >= 2) {
            QString carpeta, archivo, extension, nombre;
            clsUtilidades::SepararRuta(entradas.at(1), carpeta, archivo, extension, nombre);
            // The second file keeps its own name up to the first dot, "doc.v1.pdf" as "doc"; the
            // first file goes under today's date.
            link = PublicarParaMensaje(
                entradas.at(1), archivo.section(QLatin1Char('.'), 0, 0), extension, true);
            if (!link.isEmpty()) {
                // The extension of the file name, whatever dots its folders hold.
                clsUtilidades::SepararRuta(entradas.at(0), carpeta, archivo, extension, nombre);
                link = PublicarParaMensaje(entradas.at(0),
                    QDate::currentDate().toString(QStringLiteral("yyyyMMdd")), extension);
            }
        }
        // Without a link the mail carries the page itself; the attachments follow in both cases.
        if (link.isEmpty()) {
            correo.MensajeTexto(texto);
            correo.MensajeHTML(texto);
        } else {
            const QString cuerpo = QStringLiteral("Adjunto link con la informacion: ") + link;
            correo.MensajeHTML(cuerpo);
            correo.MensajeTexto(cuerpo);
        }
    }

    // 7.9 Attachments: each entry of the list, empty ones skipped; every one that cannot be
    // attached is named in one message, and nothing is sent.
    QStringList sinAdjuntar;
    for (const QString &e : txtAttach->text().trimmed().split(QLatin1Char(';'))) {
        // Goes on after a failure so that the operator sees every faulty entry at once. Error is
        // read right away, before the next Adjuntar.
        if (!e.trimmed().isEmpty() && !correo.Adjuntar(e.trimmed()))
            sinAdjuntar << correo.Error();
    }
    if (!sinAdjuntar.isEmpty()) {
        FallaEnvio(QStringLiteral("No se ha podido Adjuntar al correo con los parametros "
                                  "indicados, verifiquelo y vuelva a intentarlo"),
            sinAdjuntar.join(Crlf), TituloAviso, vb::Critical, false);
        return;
    }

    // 7.10 Send.
    if (!correo.Enviar()) {
        Ocupado(false);
        // Three answers: a refused recipient, a lost connection or login through fallaServidor,
        // and for anything else the general notice.
        if (correo.UltimaFalla() == SesionCorreo::Falla::Destinatario) {
            FallaEnvio(TextoDestinatarios, correo.Error(), TituloAviso, vb::Critical, false);
        } else if (correo.UltimaFalla() == SesionCorreo::Falla::Conexion
            || correo.UltimaFalla() == SesionCorreo::Falla::Autenticacion) {
            fallaServidor();
        } else {
            // The server's own words go to the error log; the log row keeps the notice.
            AnotarFallaEnvio(QStringLiteral("EnviarPyMail"), correo.Error());
            MostrarEnvioFallido();
        }
        return;
    }
    Ocupado(false);
    // Comes before Cerrar, because the log row is taken from the boxes and the notice has the
    // screen as its parent.
    MostrarEnvioCorrecto();
    Cerrar();
}

// Publishes one file and returns its link, or an empty text when there is none or when "** Error"
// stands in its place. Name, extension and switch are copied into variables first, so whatever
// uploadAdjuntoWeb does to them does not reach the caller.
QString FrmEnviar::PublicarParaMensaje(
    const QString &ruta, const QString &nombre, const QString &ext, bool mantenerNombre)
{
    LinkDocumento().clear();
    QString n = nombre;
    QString e = ext;
    bool mantener = mantenerNombre;
    publicacion_->uploadAdjuntoWeb(ruta, n, e, mantener, false, false);
    const QString link = LinkDocumento();
    if (link.isEmpty() || link.startsWith(QLatin1String("** Error")))
        return {};
    return link;
}

// Switches between mail (0) and messaging (1). Messaging does more than swap the frames: it
// publishes the attachments at once and writes their links into the text, since number and text
// are all that is handed over later. The switch can therefore take time, and the screen is busy
// during it.
void FrmEnviar::optMetodoEnvio_Click(int indice)
{
    if (indice != 1) {
        setWindowTitle(QStringLiteral("Formulario Envio de eMail"));
        frameWhatsapp->hide();
        Frame5->show();
        Frame3->show();
        Frame4->show();
        setFixedSize(AnchoPantalla, AltoPantalla);
        optMetodoEnvio[0]->setChecked(true);
        return;
    }
    // processEvents below can deliver another click in the middle of this work; the test stops a
    // second run.
    if (ocupado_)
        return;
    // The page itself is no message: its text stays out while the preview shows it.
    const QString cuerpo = WebBrowser1->isHidden() ? Mensaje->toPlainText() : QString();
    LinkDocumento().clear();
    optMetodoEnvio[1]->setChecked(true);
    frameWhatsapp->show();
    Frame5->hide();
    Frame3->hide();
    Frame4->hide();
    setFixedSize(AnchoPantalla, AltoPantalla);
    setWindowTitle(QStringLiteral("Formulario Envio de Whatsapp"));
    Ocupado(true);
    frmEspera->show();
    // Lets the wait panel be painted before the uploads start.
    QApplication::processEvents();
    // A list given by the caller comes first; the box is read only when there is none.
    if (archAdjunto.isEmpty())
        archAdjunto = txtAttach->text();
    // The attachments are published now, as PDF or as a page, unless the file is of another
    // kind. Empty pieces of the list name no file.
    QStringList entradas;
    for (const QString &e : archAdjunto.split(QLatin1Char(';')))
        if (!Recortar(e).isEmpty())
            entradas << e;
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString pdf = QStringLiteral("PDF");
    if (entradas.size() == 1) {
        // A voucher, or a list that names a ".pdf", is asked for as PDF, anything else as HTML;
        // ExtensionPublicada then settles the extension with the file's own name at hand.
        const QString pedida = !TC.isEmpty()
                || Recortar(archAdjunto).contains(QLatin1String(".pdf"), Qt::CaseInsensitive)
            ? pdf
            : QStringLiteral("HTML");
        PublicarParaMensaje(entradas.at(0), TC.isEmpty() ? hoy : TC + IdComprobante,
            ExtensionPublicada(entradas.at(0), pedida));
    } else if (entradas.size() > 1) {
        // The links stand in the reverse order of the entries; style sheets are not listed.
        QString reunidos;
        for (int i = 0; i < entradas.size(); ++i) {
            PublicarParaMensaje(entradas.at(i), hoy + QLatin1Char('_') + QString::number(i),
                ExtensionPublicada(entradas.at(i), pdf));
            // Each link goes in front of the ones before it: for the entries A and B the text
            // grows from "A", CR LF to "B", CR LF, "A", CR LF.
            if (!LinkDocumento().contains(QLatin1String(".css"), Qt::CaseInsensitive))
                reunidos = LinkDocumento() + Crlf + reunidos;
        }
        // From here on LinkDocumento holds the whole list and no longer one link; GeneraThumb
        // clears it before it publishes a picture.
        LinkDocumento() = Crlf + reunidos + Crlf;
    }
    frmEspera->hide();
    Ocupado(false);
    txtMensajeWhatsapp->setPlainText(
        ArmarMensajeWhatsapp(cuerpo, TextoCampo(QStringLiteral("Asunto")), LinkDocumento()));
}

void FrmEnviar::cmdEnviarWhatsapp_Click()
{
    const QString n = txtParaWhatsapp->text();
    const QString t = txtMensajeWhatsapp->toPlainText();
    if (Recortar(n).isEmpty()) {
        Dialogos().MsgBox(QStringLiteral("Debe informar el número de contacto"), vb::Information,
            QStringLiteral("Aviso"));
        return;
    }
    if (Recortar(t).isEmpty()) {
        Dialogos().MsgBox(QStringLiteral("Debe informar el mensaje a enviar"), vb::Information,
            QStringLiteral("Aviso"));
        return;
    }
    if (ocupado_)
        return;
    const QString direccion
        = DireccionWhatsapp(publicacion_->Ajustes().servidorMensajeria, NumeroWhatsapp(n), t);
    clsSistema::Ejecutar(direccion);
    // The row is written as soon as the address has been handed to the system; no answer from the
    // messaging page is read here.
    RegistrarEnvio(false, {}, {}, true);
    pSalir = true;
}

// Lets the operator tick addresses. One goes straight into Para; with several, Para gets the mark
// "Seleccion Multiple" and the addresses wait in gDestinatarios behind the empty entry 0: A and B
// give an empty text, A, B. Choosing nothing empties Para and leaves the list alone.
void FrmEnviar::CmdConsultar_Click()
{
    auto &c = gConsultas();
    c.Checks = true;
    c.CampoDevuelto = QStringLiteral("email");
    c.ConsultaSearch(QStringLiteral("Select * from vt_e_mail order by razonsocial"));
    QString r;
    if (!c.Valores.isEmpty()) {
        auto &destinos = Estado().gDestinatarios;
        destinos = QStringList{QString()};
        for (const QString &v : std::as_const(c.Valores)) {
            destinos << v;
            r = r.isEmpty() ? v : QStringLiteral("Seleccion Multiple");
        }
    }
    FijarCampo(QStringLiteral("Para"), r);
}

void FrmEnviar::cmdConsultarContacto_Click()
{
    auto &c = gConsultas();
    // The lookup object is shared with CmdConsultar_Click, which leaves Checks True, so the
    // options used here are all set again.
    c.Checks = false;
    c.CampoDevuelto = QStringLiteral("celular");
    c.CmpsDevueltos = QStringList{QStringLiteral("celular"), QStringLiteral("telefono")};
    auto &bd = Sesion::Actual().gBD();
    c.ConsultaSearch(QStringLiteral("select nombre_y_apellido,celular,telefono From "
                                    "vt_ma_cuentas_contactos where cuenta=")
            + bd.FormatoSql(Cuenta) + QStringLiteral(" order by nombre_y_apellido "),
        &c.CmpsDevueltos);
    QString numero = c.ValorDevuelto;
    // The values follow CmpsDevueltos: 0 is the mobile and 1 the telephone, which steps in when
    // the mobile is blank.
    if (!c.Valores.isEmpty()) {
        numero = c.Valores.at(0);
        if (Recortar(numero).isEmpty() && c.Valores.size() > 1)
            numero = c.Valores.at(1);
    }
    txtParaWhatsapp->setText(numero);
}

void FrmEnviar::cmdBrowse_Click()
{
    QFileDialog dialogo(this, QStringLiteral("Select File Attachment(s)"));
    dialogo.setObjectName(QStringLiteral("CommonDialog1"));
    dialogo.setFileMode(QFileDialog::ExistingFiles);
    // "*" is every file here, as "*.*" is on Windows.
    dialogo.setNameFilters(
        {QStringLiteral("All Files (*)"), QStringLiteral("HTML Files (*.htm *.html *.shtml)"),
            QStringLiteral("Images (*.bmp *.jpg *.gif)")});
    dialogo.selectNameFilter(QStringLiteral("All Files (*)"));
    dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("Agregar"));
    dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
    dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Archivos:"));
    dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Tipo:"));
    dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Buscar en:"));
    const QStringList elegidos = Dialogos().EjecutarDialogo(dialogo) == QDialog::Accepted
        ? dialogo.selectedFiles()
        : QStringList();
    if (elegidos.isEmpty()) {
        if (!pSilencioso)
            Dialogos().MsgBox(QStringLiteral("No se eligió ningún archivo"), vb::Critical,
                QStringLiteral("Error"));
        return;
    }
    QString texto = txtAttach->text();
    // A box holding "A" with B and C chosen becomes "A;B;C"; into an empty box the first path goes
    // without a ";".
    for (const QString &ruta : elegidos)
        texto += texto.isEmpty() ? ruta : QLatin1Char(';') + ruta;
    txtAttach->setText(texto);
}

void FrmEnviar::AbrirAdjunto(const QString &QueArchivo)
{
    // One file at a time: the first entry of the list that exists.
    for (const QString &e : QueArchivo.split(QLatin1Char(';'))) {
        const QString ruta = e.trimmed();
        // Entries that are blank or name no file are passed over; with none left the button does
        // nothing.
        if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
            clsSistema::Ejecutar(ruta);
            return;
        }
    }
}

void FrmEnviar::CmdCopiar_Click()
{
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(txtMensajeWhatsapp->toPlainText());
    lblAviso->show();
    // The label is the timer's context object, so the call is dropped if the screen is gone within
    // that second.
    QTimer::singleShot(1000, lblAviso, &QLabel::hide);
}

// Shows a picture file and keeps it in imagen_. A missing file only changes the tool tip, while a
// file that is no picture empties both imagen_ and the frame; CmdBuscar_Click looks at imagen_ to
// know whether to go on.
void FrmEnviar::AsignarFoto(const QString &Imagen)
{
    if (!QFileInfo(Imagen).isFile()) {
        PicLogo->setToolTip(QStringLiteral("No existe el archivo..."));
        return;
    }
    QImage imagen(Imagen);
    if (imagen.isNull()) {
        if (!pSilencioso)
            Dialogos().MsgBox(QStringLiteral("El archivo no es una imagen válida"), vb::Critical,
                QStringLiteral("Aviso al operador!!!"));
        imagen_ = QImage();
        PicLogo->clear();
        return;
    }
    imagen_ = imagen;
    PicLogo->setToolTip(Imagen);
    const QSizeF t = AjustarTamano(imagen.size(), PicLogo->contentsRect().size());
    PicLogo->setPixmap(QPixmap::fromImage(
        imagen.scaled(t.toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Makes the reduced copy of a picture and publishes it. `Tmp` goes in as the temporary file and
// comes out as the path of the copy, and the link is left in LinkDocumento for AgregarLinkImagen.
// True means that the copy exists; if the upload left no link, AgregarLinkImagen adds no line.
bool FrmEnviar::GeneraThumb(QString &Tmp, const QString &id)
{
    frmEspera->show();
    QString guardada;
    if (!GeneraThumbMedida(QStringLiteral("IMAGENES/"), Tmp, id, 0, guardada, 1100, 950)) {
        frmEspera->hide();
        Dialogos().MsgBox(QStringLiteral("Error al subir la imagen. Intente nuevamente."),
            vb::Information, QStringLiteral("Aviso"));
        return false;
    }
    LinkDocumento().clear();
    const QString temporal = Tmp;
    Tmp = clsUtilidades::RutaConBarra(Carpetas::Programa()) + QStringLiteral("IMAGENES/thumbs5/")
        + id + QStringLiteral(".bmp");
    if (!QFileInfo(Tmp).isFile()) {
        frmEspera->hide();
        Dialogos().MsgBox(QStringLiteral("Error al subir la imagen. Intente nuevamente."),
            vb::Information, QStringLiteral("Aviso"));
        return false;
    }
    QString nombre = QStringLiteral("DOCUMENTO_IMAGEN");
    QString extension = QStringLiteral("bmp");
    bool mantener = false;
    publicacion_->uploadAdjuntoWeb(Tmp, nombre, extension, mantener, false, false);
    FijarCampo(QStringLiteral("RutaImagen"), Tmp);
    // `temporal` kept the path that `Tmp` had on entry; by now `Tmp` names the copy, which has to
    // stay for the viewer.
    QFile::remove(temporal);
    frmEspera->hide();
    return true;
}

void FrmEnviar::AgregarLinkImagen()
{
    if (!LinkDocumento().isEmpty())
        txtMensajeWhatsapp->setPlainText(txtMensajeWhatsapp->toPlainText() + Crlf
            + QStringLiteral("Link del documento : ") + LinkDocumento());
}

void FrmEnviar::CmdBuscar_Click()
{
    if (ocupado_)
        return;
    const QString elegido = Dialogos().ArchivoAbrir(this, QStringLiteral("Buscar Archivos"),
        QString(), QStringLiteral("Archivos de Imagenes (*.Bmp *.Wmf *.Jpg *.Gif *.ico)"));
    if (elegido.isEmpty())
        return;
    FijarCampo(QStringLiteral("RutaImagen"), elegido.trimmed());
    AsignarFoto(elegido.trimmed());
    // Empty when the chosen file was no picture; AsignarFoto has told the operator already, unless
    // the screen is silent.
    if (imagen_.isNull())
        return;
    const QString id = IdImagen();
    QDir().mkpath(clsUtilidades::RutaConBarra(Carpetas::Programa()) + QStringLiteral("IMAGENES"));
    QString tmp = clsUtilidades::RutaConBarra(Carpetas::Programa())
        + QStringLiteral("IMAGENES/TMP_") + id + QStringLiteral(".jpg");
    // The format argument settles the content: the file holds a BMP whatever its name ends in.
    if (!imagen_.save(tmp, "BMP"))
        return;
    Ocupado(true);
    const bool publicada = GeneraThumb(tmp, id);
    Ocupado(false);
    if (publicada)
        AgregarLinkImagen();
    AsignarFoto(elegido.trimmed());
}

// Publishes the clipboard's picture much as CmdBuscar_Click does a file, but in named steps, so
// that a failed one can be repeated or passed over by itself.
void FrmEnviar::cmdPegar_Click()
{
    if (ocupado_)
        return;
    frmEspera->show();
    const QString id = IdImagen();
    const QImage imagen = QApplication::clipboard()->image();
    if (imagen.isNull()) {
        frmEspera->hide();
        Dialogos().MsgBox(
            QStringLiteral("Imagen no válida"), vb::Critical, QStringLiteral("Aviso"));
        return;
    }
    Ocupado(true);
    const QString carpeta
        = clsUtilidades::RutaConBarra(Carpetas::Programa()) + QStringLiteral("IMAGENES");
    QString tmp = carpeta + QStringLiteral("/TMP_") + id + QStringLiteral(".jpg");
    bool publicada = false;
    // A step that fails asks the error box: Reintentar runs it again, Ignorar goes on with the
    // next one, any other answer ends the command.
    EjecutarPasos(
        {
            {QStringLiteral("Copia temporal"),
                [&] {
                    QDir().mkpath(carpeta);
                    // save tells of a failure only by its result; raising an error brings it to
                    // the step's handler, which can offer a retry.
                    if (!imagen.save(tmp, "BMP"))
                        throw ErrorVB(75,
                            QStringLiteral("No se pudo guardar la imagen pegada en ") + tmp,
                            QStringLiteral("cmdPegar_Click"));
                }},
            {QStringLiteral("Imagen"), [&] { AsignarFoto(tmp); }},
            {QStringLiteral("Copia reducida"), [&] { publicada = GeneraThumb(tmp, id); }},
            // No picture published, no link line: an earlier link is not added again.
            {QStringLiteral("Link"),
                [&] {
                    if (publicada)
                        AgregarLinkImagen();
                }},
        },
        [](const ErrorVB &error, const QString &) {
            return RegistraError(error, -1, QStringLiteral("Click"));
        });
    frmEspera->hide();
    Ocupado(false);
}

void FrmEnviar::cmdAbrirImg_Click()
{
    const QString ruta = TextoCampo(QStringLiteral("RutaImagen"));
    if (ruta.isEmpty())
        return;
    FrmImgNew visor(this);
    visor.pImagen = ruta;
    visor.Form_Load();
    Dialogos().EjecutarDialogo(visor);
}

void FrmEnviar::cmdExit_Click()
{
    // A 2 is neither of the values cmdSend_Click sets, so the next direct call of VerificaeMail
    // shows the screen instead of sending at once.
    Estado().gModoEnvio = 2;
    EnvioManual = false;
    pSalir = true;
    reject();
}

void FrmEnviar::cmdSalir_Click()
{
    pSalir = true;
    EnvioManual = false;
    salioPorWhatsapp_ = true;
    reject();
}

// F2 and F5 act on the channel that is ticked, so the same keys serve the buttons of both frames.
void FrmEnviar::keyPressEvent(QKeyEvent *evento)
{
    const bool whatsapp = optMetodoEnvio[1]->isChecked();
    // A command's error is told here: none may leave the key handler.
    switch (evento->key()) {
    case Qt::Key_F2:
        EjecutarProtegido([&] { whatsapp ? cmdEnviarWhatsapp_Click() : cmdSend_Click(); },
            QStringLiteral("Form_KeyDown"));
        return;
    case Qt::Key_F5:
        EjecutarProtegido([&] { whatsapp ? cmdConsultarContacto_Click() : CmdConsultar_Click(); },
            QStringLiteral("Form_KeyDown"));
        return;
    // Not passed on to QDialog, whose own handling of Escape would reject the dialog; with
    // messaging chosen the key does nothing.
    case Qt::Key_Escape:
        if (!whatsapp)
            EjecutarProtegido([&] { cmdExit_Click(); }, QStringLiteral("Form_KeyDown"));
        return;
    default:
        QDialog::keyPressEvent(evento);
    }
}

// Prepares the release of the screen. It can run more than once in one close, because
// QDialog::closeEvent rejects a visible dialog and reject closes again, so it may only do what can
// be repeated. The pointer is cleared only while it is this screen's, as a new one may have taken
// its place.
void FrmEnviar::Descargar()
{
    pSalir = true;
    if (!salioPorWhatsapp_)
        EnvioManual = false;
    // The next call opens a new screen; this one goes away.
    if (Estado().pantalla == this)
        Estado().pantalla = nullptr;
}

void FrmEnviar::reject()
{
    // Esc, the close box and both exit buttons end here. While a send or an upload runs the
    // screen waits for it.
    if (ocupado_)
        return;
    Descargar();
    QDialog::reject();
    // Shown without waiting, the screen is released as well (a modal run releases it when
    // exec returns).
    close();
}

void FrmEnviar::closeEvent(QCloseEvent *evento)
{
    // The running send or upload still works on this object, and with WA_DeleteOnClose an accepted
    // close would free it.
    if (ocupado_) {
        evento->ignore();
        return;
    }
    Descargar();
    QDialog::closeEvent(evento);
}

void FrmEnviar::Image1_Click()
{
    if (!Image1->isEnabled())
        return;
    optMetodoEnvio[1]->setChecked(true);
    optMetodoEnvio_Click(1);
}

void FrmEnviar::Image2_Click()
{
    optMetodoEnvio[0]->setChecked(true);
    optMetodoEnvio_Click(0);
}

// Sees the events of the two channel pictures, the picture box, Para, TxtCargo and TxtTelefono
// before they do. True ends an event here; the loss of focus is passed on, because the box has to
// finish its own handling of it. The Up key steps back from telephone to position and from
// position to name.
bool FrmEnviar::eventFilter(QObject *objeto, QEvent *evento)
{
    // A double click on the picture opens it in the viewer.
    if (evento->type() == QEvent::MouseButtonDblClick && objeto == PicLogo) {
        EjecutarProtegido([this] { cmdAbrirImg_Click(); }, QStringLiteral("PicLogo_DblClick"));
        return true;
    }
    if (evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(evento)->button() == Qt::LeftButton) {
        if (objeto == Image1) {
            EjecutarProtegido([this] { Image1_Click(); }, QStringLiteral("Image1_Click"));
            return true;
        }
        if (objeto == Image2) {
            EjecutarProtegido([this] { Image2_Click(); }, QStringLiteral("Image2_Click"));
            return true;
        }
    }
    if (evento->type() == QEvent::FocusOut && objeto == Campo(QStringLiteral("Para")))
        EjecutarProtegido([this] { Para_LostFocus(); }, QStringLiteral("Para_LostFocus"));
    if (evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Up) {
        if (objeto == TxtCargo) {
            TxtNombre->setFocus();
            return true;
        }
        if (objeto == TxtTelefono) {
            TxtCargo->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
