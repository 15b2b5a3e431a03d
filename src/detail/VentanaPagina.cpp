#include "VentanaPagina.h"

#include "CodecWindows1252.h"
#include "ErrorVB.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QAction>
#include <QDir>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
// A character of the font the forms were designed with (MS Sans Serif 8 on a 96 dpi
// screen), in pixels: the average width over the alphabet, and the height.
constexpr double AnchoLetraDiseno = 6.0;
constexpr double AltoLetraDiseno = 13.0;

// How many tries the page gets to settle on a width it fits in: nested tables that fill
// their cells may come out a few pixels wider than the width they are given, and a little
// more at a greater width.
constexpr int IntentosDeAncho = 12;

int Entero(double valor)
{
    return static_cast<int>(std::ceil(valor));
}

// Runs a handler's work; an error is told to the operator and the window stays usable.
void Atrapar(const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const FinPrograma &) {
        throw;
    } catch (...) {
        const ErrorVB error = ErrorVB::DesdeActual();
        Dialogos().MsgBox(
            QStringLiteral("No se pudo completar la operación: ") + error.Description(),
            vb::OKOnly | vb::Exclamation, QStringLiteral("Atención"));
    }
}
} // namespace

VentanaPagina::VentanaPagina(QWidget *padre, QSize diseno)
    : QDialog(padre, Qt::Window)
    , diseno_(diseno)
    , impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    barra_ = new QToolBar(this);
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const std::pair<const char *, const char *> botones[]
        = {{"BUSCAR_TEXTO", "Buscar Texto"}, {"VISTA_PRELIMINAR", "Vista Preliminar"},
            {"IMPRIMIR", "Imprimir"}, {"IMPR_CFG", "Configurar Impresora"},
            {"MAIL", "Enviar Via Mail"}, {"CONSULTAR", "Consultar"}, {"SALIR", "Salir"}};
    for (const auto &[clave, texto] : botones) {
        QAction *accion = barra_->addAction(QString::fromUtf8(texto));
        accion->setObjectName(QString::fromLatin1(clave));
        accion->setData(QString::fromLatin1(clave));
        connect(accion, &QAction::triggered, this,
            [this, c = QString::fromLatin1(clave)] { Atrapar([&] { Boton(c); }); });
    }
    layout->addWidget(barra_);

    navegador_ = new QTextBrowser(this);
    navegador_->setObjectName(QStringLiteral("wbExplorer"));
    navegador_->setOpenLinks(false);
    navegador_->setOpenExternalLinks(false);
    // Lines break between words only. The viewer's own mode may also break anywhere, and
    // then a table shrinks its columns below their words and cuts them ("Vende / dor:").
    navegador_->setWordWrapMode(QTextOption::WordWrap);
    // The vertical scroll bar always shows, as it did in the pages' browser: the page's width
    // does not change with the page's length, so a page that fits across stays so.
    navegador_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(navegador_, &QTextBrowser::anchorClicked, this,
        [this](const QUrl &url) { Atrapar([&] { EnlacePulsado(url); }); });
    navegador_->installEventFilter(this);
    layout->addWidget(navegador_, 1);

    barraBuscar_ = new QWidget(this);
    auto *filaBuscar = new QHBoxLayout(barraBuscar_);
    filaBuscar->setContentsMargins(4, 2, 4, 2);
    filaBuscar->addWidget(new QLabel(QStringLiteral("Buscar:"), barraBuscar_));
    textoBuscar_ = new QLineEdit(barraBuscar_);
    filaBuscar->addWidget(textoBuscar_, 1);
    auto *siguiente = new QPushButton(QStringLiteral("Siguiente"), barraBuscar_);
    auto *cerrar = new QPushButton(QStringLiteral("Cerrar"), barraBuscar_);
    // Enter in the find box finds; it does not press a button of the window.
    siguiente->setAutoDefault(false);
    cerrar->setAutoDefault(false);
    filaBuscar->addWidget(siguiente);
    filaBuscar->addWidget(cerrar);
    const auto buscar = [this] {
        if (!textoBuscar_->text().isEmpty() && !Buscar(textoBuscar_->text()))
            textoBuscar_->setStyleSheet(QStringLiteral("background: #ffd0d0"));
        else
            textoBuscar_->setStyleSheet({});
    };
    connect(textoBuscar_, &QLineEdit::returnPressed, this, buscar);
    connect(siguiente, &QPushButton::clicked, this, buscar);
    connect(cerrar, &QPushButton::clicked, barraBuscar_, &QWidget::hide);
    barraBuscar_->hide();
    layout->addWidget(barraBuscar_);

    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("Estado"));
    estado_->setStyleSheet(QStringLiteral("padding: 3px; color: #800000"));
    // A long message (a folder's path) wraps instead of widening the window.
    estado_->setWordWrap(true);
    estado_->hide();
    layout->addWidget(estado_);

    auto *atajo = new QShortcut(QKeySequence::Find, this);
    connect(atajo, &QShortcut::activated, this, &VentanaPagina::AbrirBuscar);
    // Ctrl+Break closes the window wherever the focus is.
    for (const QKeySequence &tecla : {QKeySequence(Qt::Key_Cancel),
             QKeySequence(Qt::CTRL | Qt::Key_Pause), QKeySequence(Qt::CTRL | Qt::Key_Cancel)}) {
        auto *cerrar = new QShortcut(tecla, this);
        connect(cerrar, &QShortcut::activated, this, &QWidget::close);
    }
}

VentanaPagina::~VentanaPagina() = default;

QSize VentanaPagina::TamanoInicial() const
{
    // The frames and the toolbar measured as they will show.
    ensurePolished();
    navegador_->ensurePolished();
    barra_->ensurePolished();
    // The screen less the window manager's frame, which is not known before the window is
    // shown: the style's title bar and border stand for it.
    const int borde = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const int titulo = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QSize maximo = screen()->availableGeometry().size().shrunkBy(
        QMargins(borde, titulo + borde, borde, borde));

    const QFontMetricsF letra(font());
    const QString alfabeto = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const double enAncho
        = std::max(1.0, letra.horizontalAdvance(alfabeto) / alfabeto.size() / AnchoLetraDiseno);
    const double enAlto = std::max(1.0, letra.height() / AltoLetraDiseno);

    // What the window takes beside the page's text: the viewer's frame and its vertical
    // scroll bar, the toolbar and the status line.
    const int barraVisor = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int ladoAncho = 2 * navegador_->frameWidth() + barraVisor;
    const int ladoAlto = 2 * navegador_->frameWidth() + barra_->sizeHint().height()
        + (estado_->isVisibleTo(this) ? estado_->sizeHint().height() : 0);

    // The page laid out apart, so the viewer's own layout is left alone: as wide as it needs
    // to show without sideways scrolling (or as the screen is), and as tall as it is.
    const std::unique_ptr<QTextDocument> pagina(navegador_->document()->clone());
    pagina->setTextWidth(0);
    int texto = std::max({Entero(diseno_.width() * enAncho) - ladoAncho,
        barra_->sizeHint().width() - ladoAncho, Entero(pagina->size().width())});
    bool cabe = false;
    for (int intento = 0; intento < IntentosDeAncho && !cabe; ++intento) {
        pagina->setTextWidth(texto);
        const int falta = Entero(pagina->size().width()) - texto;
        cabe = falta <= 0;
        texto += std::max(falta, 0);
    }
    if (texto + ladoAncho > maximo.width()) {
        texto = maximo.width() - ladoAncho;
        cabe = false;
    }
    pagina->setTextWidth(texto);
    const int alto = std::max(Entero(diseno_.height() * enAlto),
        Entero(pagina->size().height()) + ladoAlto + (cabe ? 0 : barraVisor));
    return QSize(texto + ladoAncho, std::min(alto, maximo.height()));
}

void VentanaPagina::showEvent(QShowEvent *evento)
{
    // Sized before the dialog places itself, so that it is placed whole on the screen. A
    // window given a size, or shown before, keeps it.
    if (!evento->spontaneous() && !testAttribute(Qt::WA_Resized))
        resize(TamanoInicial());
    QDialog::showEvent(evento);
}

QString VentanaPagina::ArreglarParaVisor(const QString &html)
{
    static const QRegularExpression colores(
        QStringLiteral("\\b(BGCOLOR|COLOR)(\\s*=\\s*)([0-9A-Fa-f]{6})\\b"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression espacio(QStringLiteral("&nbsp(?!;)"));
    QString texto = html;
    texto.replace(colores, QStringLiteral("\\1\\2#\\3"));
    texto.replace(espacio, QStringLiteral("&nbsp;"));
    return texto;
}

void VentanaPagina::MostrarPagina(const QByteArray &ansi, const QString &carpeta)
{
    const QString html = ArreglarParaVisor(CodecWindows1252::Decodificar(ansi));
    navegador_->document()->setBaseUrl(
        QUrl::fromLocalFile(QDir(carpeta).absolutePath() + QDir::separator()));
    navegador_->setHtml(html);
}

QString VentanaPagina::CarpetaDePaginas()
{
    try {
        return clsUtilidades::RutaConBarra(clsSistema::CarpetaTemporal());
    } catch (const ErrorVB &error) {
        // Nowhere safe to write the page.
        MostrarAviso(QString());
        MostrarEstado(error.Description());
        return {};
    }
}

void VentanaPagina::MostrarAviso(const QString &texto)
{
    navegador_->setPlainText(texto);
}

void VentanaPagina::MostrarEstado(const QString &texto)
{
    estado_->setText(texto);
    estado_->setVisible(!texto.isEmpty());
}

QString VentanaPagina::Estado() const
{
    return estado_->text();
}

void VentanaPagina::EnlacePulsado(const QUrl &url)
{
    // The link as the page wrote it (a relative name); a resolved one is cut to its file
    // name. A whole address is never asked for fully decoded: Qt refuses that with a
    // warning on every click.
    QString enlace = url.toString();
    if (url.isLocalFile())
        enlace = url.fileName(QUrl::FullyDecoded);
    if (alEnlace)
        alEnlace(enlace);
}

void VentanaPagina::Boton(const QString &clave)
{
    const QString c = clave.toUpper();
    if (c == QLatin1String("IMPRIMIR"))
        Imprimir();
    else if (c == QLatin1String("BUSCAR_TEXTO"))
        AbrirBuscar();
    else if (c == QLatin1String("VISTA_PRELIMINAR"))
        VistaPreliminar();
    else if (c == QLatin1String("IMPR_CFG"))
        ConfigurarPagina();
    else if (c == QLatin1String("MAIL")) {
        if (alMail)
            alMail();
    } else if (c == QLatin1String("SALIR"))
        close();
    // CONSULTAR and any other key: nothing.
}

void VentanaPagina::Imprimir()
{
    QPrintDialog dialogo(impresora_.get(), this);
    if (Dialogos().EjecutarDialogo(dialogo) == QDialog::Accepted)
        navegador_->document()->print(impresora_.get());
}

void VentanaPagina::VistaPreliminar()
{
    QPrintPreviewDialog dialogo(impresora_.get(), this);
    connect(&dialogo, &QPrintPreviewDialog::paintRequested, this,
        [this](QPrinter *impresora) { navegador_->document()->print(impresora); });
    Dialogos().EjecutarDialogo(dialogo);
}

void VentanaPagina::ConfigurarPagina()
{
    if (impresora_->outputFormat() != QPrinter::NativeFormat) {
        Dialogos().MsgBox(QStringLiteral("No hay una impresora del sistema para configurar."),
            vb::OKOnly | vb::Information, QStringLiteral("Configurar Impresora"));
        return;
    }
    QPageSetupDialog dialogo(impresora_.get(), this);
    Dialogos().EjecutarDialogo(dialogo);
}

void VentanaPagina::AbrirBuscar()
{
    barraBuscar_->show();
    textoBuscar_->setFocus();
    textoBuscar_->selectAll();
}

bool VentanaPagina::Buscar(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    if (navegador_->find(texto))
        return true;
    QTextCursor cursor = navegador_->textCursor();
    cursor.movePosition(QTextCursor::Start);
    navegador_->setTextCursor(cursor);
    return navegador_->find(texto);
}

bool VentanaPagina::TeclaDeVentana(const QKeyEvent &tecla)
{
    const bool control = tecla.modifiers() & Qt::ControlModifier;
    // Ctrl+Break closes the window; Escape does not.
    if (tecla.key() == Qt::Key_Cancel || (control && tecla.key() == Qt::Key_Pause)) {
        close();
        return true;
    }
    if (control && tecla.key() == Qt::Key_F) {
        AbrirBuscar();
        return true;
    }
    return false;
}

bool VentanaPagina::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == navegador_ && evento->type() == QEvent::KeyPress
        && TeclaDeVentana(*static_cast<QKeyEvent *>(evento)))
        return true;
    return QDialog::eventFilter(objeto, evento);
}

void VentanaPagina::keyPressEvent(QKeyEvent *evento)
{
    if (TeclaDeVentana(*evento))
        return;
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}
