#include "DialogosQt.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

struct BotonVB
{
    QMessageBox::StandardButton qt;
    int respuesta;
};

std::vector<BotonVB> BotonesDe(int juego)
{
    switch (juego) {
    case vb::OKCancel:
        return {{QMessageBox::Ok, vb::OK}, {QMessageBox::Cancel, vb::Cancel}};
    case vb::AbortRetryIgnore:
        return {{QMessageBox::Abort, vb::Abort}, {QMessageBox::Retry, vb::Retry},
            {QMessageBox::Ignore, vb::Ignore}};
    case vb::YesNoCancel:
        return {{QMessageBox::Yes, vb::Yes}, {QMessageBox::No, vb::No},
            {QMessageBox::Cancel, vb::Cancel}};
    case vb::YesNo:
        return {{QMessageBox::Yes, vb::Yes}, {QMessageBox::No, vb::No}};
    case vb::RetryCancel:
        return {{QMessageBox::Retry, vb::Retry}, {QMessageBox::Cancel, vb::Cancel}};
    default:
        return {{QMessageBox::Ok, vb::OK}};
    }
}

// While a modal interaction runs: when it ends, the window that was active as it began takes
// the keyboard back. A window manager gives it back; with none the X server hands the focus
// of a closed box to the root window, and nothing typed reaches the program until a click.
class DevolverFoco
{
public:
    explicit DevolverFoco(QWidget *otra = nullptr)
        : ventana_(QApplication::activeWindow() ? QApplication::activeWindow() : otra)
    { }
    ~DevolverFoco()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (ventana_ && ventana_->isVisible() && !ventana_->isMinimized()
            && (!modal || modal == ventana_))
            ventana_->activateWindow();
    }
    DevolverFoco(const DevolverFoco &) = delete;
    DevolverFoco &operator=(const DevolverFoco &) = delete;

private:
    QPointer<QWidget> ventana_;
};

} // namespace

int DialogosQt::AnchoParaTitulo(const QString &titulo)
{
    QFont letra = QApplication::font();
    letra.setBold(true);
    if (letra.pointSizeF() > 0)
        letra.setPointSizeF(letra.pointSizeF() * 1.1);
    // The bar's icon and its three buttons, and the bar's margins.
    constexpr int Botones = 4 * 32 + 24;
    return QFontMetrics(letra).horizontalAdvance(titulo) + Botones;
}

void DialogosQt::ArmarCaja(
    QMessageBox &caja, const QString &texto, int botones, const QString &titulo)
{
    caja.setText(texto);
    caja.setWindowTitle(titulo.isEmpty() ? QApplication::applicationName() : titulo);
    switch (botones & 0x70) {
    case vb::Critical:
        caja.setIcon(QMessageBox::Critical);
        break;
    case vb::Question:
        caja.setIcon(QMessageBox::Question);
        break;
    case vb::Exclamation:
        caja.setIcon(QMessageBox::Warning);
        break;
    case vb::Information:
        caja.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    const auto juego = BotonesDe(botones & 0x0F);
    for (const auto &b : juego)
        caja.addButton(b.qt);
    const int porDefecto = (botones & 0x300) >> 8;
    if (porDefecto < static_cast<int>(juego.size()))
        caja.setDefaultButton(juego[porDefecto].qt);
    // A box narrower than its title has the title cut by the window manager ("Aviso
    // a…erador"): a strip across the box's last row keeps it wide enough.
    if (auto *rejilla = qobject_cast<QGridLayout *>(caja.layout()))
        rejilla->addItem(new QSpacerItem(AnchoParaTitulo(caja.windowTitle()), 0,
                             QSizePolicy::Minimum, QSizePolicy::Fixed),
            rejilla->rowCount(), 0, 1, rejilla->columnCount());
}

int DialogosQt::MsgBox(const QString &texto, int botones, const QString &titulo)
{
    QMessageBox caja(QApplication::activeWindow());
    ArmarCaja(caja, texto, botones, titulo);
    const auto juego = BotonesDe(botones & 0x0F);
    {
        const DevolverFoco foco;
        caja.exec();
    }
    const auto pulsado = caja.standardButton(caja.clickedButton());
    for (const auto &b : juego)
        if (b.qt == pulsado)
            return b.respuesta;
    // Closed with Escape or the window's close box: VB answers Cancel where there is one.
    return juego.size() == 1 ? vb::OK : juego.back().respuesta;
}

std::optional<QString> DialogosQt::InputBox(
    const QString &texto, const QString &titulo, const QString &defecto)
{
    bool aceptado = false;
    const DevolverFoco foco;
    const QString valor = QInputDialog::getText(
        QApplication::activeWindow(), titulo, texto, QLineEdit::Normal, defecto, &aceptado);
    if (!aceptado)
        return std::nullopt;
    return valor;
}

int DialogosQt::EjecutarDialogo(QDialog &dialogo)
{
    const DevolverFoco foco(dialogo.parentWidget() ? dialogo.parentWidget()->window() : nullptr);
    return dialogo.exec();
}

QString DialogosQt::ArchivoAbrir(
    QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    const DevolverFoco foco(padre ? padre->window() : nullptr);
    return QFileDialog::getOpenFileName(padre, titulo, carpeta, filtro);
}

QString DialogosQt::ArchivoGuardar(
    QWidget *padre, const QString &titulo, const QString &carpeta, const QString &filtro)
{
    const DevolverFoco foco(padre ? padre->window() : nullptr);
    return QFileDialog::getSaveFileName(padre, titulo, carpeta, filtro);
}
