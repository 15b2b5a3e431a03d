#include "VentanaPagina.h"

#include "CodecWindows1252.h"
#include "ErrorVB.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QAction>
#include <QDir>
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
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {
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

VentanaPagina::VentanaPagina(QWidget *padre)
    : QDialog(padre, Qt::Window)
    , impresora_(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    resize(636, 448); // 9540 x 6720 twips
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
