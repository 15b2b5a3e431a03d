#include "Dll_Display.h"

#include "Lbf_CtrlDisplay.h"
#include "Moneda.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimer>

Dll_Display::~Dll_Display()
{
    // Without an application (the session outliving it at exit) the window is gone
    // with the process.
    if (ventana_ && QCoreApplication::instance())
        delete ventana_.data();
}

Lbf_CtrlDisplay *Dll_Display::Ventana() const
{
    return ventana_.data();
}

Dll_Display &Dll_Display::Compartido()
{
    return Sesion::Actual().Modulo<Dll_Display>();
}

Lbf_CtrlDisplay &Dll_Display::Cargar()
{
    if (!ventana_) {
        ventana_ = new Lbf_CtrlDisplay();
        // The paint of the last lines, when no further update comes to paint them.
        pendiente_ = new QTimer(ventana_);
        pendiente_->setSingleShot(true);
        QObject::connect(pendiente_, &QTimer::timeout, ventana_, [this] {
            if (ventana_)
                Pintar(*ventana_);
        });
    }
    return *ventana_;
}

void Dll_Display::Pintar(Lbf_CtrlDisplay &ventana)
{
    if (pendiente_)
        pendiente_->stop();
    ventana.setUpdatesEnabled(true);
    if (ventana.isVisible())
        ventana.repaint();
    ultimoPintado_ = reloj ? reloj() : (monotono_.isValid() ? monotono_.elapsed() : 0);
}

QString Dll_Display::TextoLinea(const QVariant &valor)
{
    return clsUtilidades::TextoRegional(valor);
}

void Dll_Display::CartelInicio(const QString &Titulo, bool PermiteCancelar)
{
    try {
        Lbf_CtrlDisplay &ventana = Cargar();
        ventana.setWindowTitle(Titulo);
        ventana.CmdDisplayCancelar->setVisible(PermiteCancelar);
        if (pendiente_)
            pendiente_->stop();
        ventana.setUpdatesEnabled(true);
        ventana.show();
        pintado_ = false;
    } catch (...) {
        // The banner never stops the work it shows.
    }
}

void Dll_Display::CartelMostrar(bool &Cancelado, const std::optional<QVariant> &L1,
    const std::optional<QVariant> &l2, const std::optional<QVariant> &l3)
{
    Lbf_CtrlDisplay &ventana = Cargar();
    if (!monotono_.isValid())
        monotono_.start();
    const qint64 ahora = reloj ? reloj() : monotono_.elapsed();
    const bool visible = ventana.isVisible();
    // The first update after the banner is shown paints it whole at once; later ones paint
    // when the interval since the last paint is over.
    const bool pintar = visible && (!pintado_ || ahora - ultimoPintado_ >= IntervaloPintado);
    if (visible && !pintar) {
        // The lines change without being painted until the interval is over.
        ventana.setUpdatesEnabled(false);
        if (pendiente_ && !pendiente_->isActive())
            pendiente_->start(
                static_cast<int>(std::max<qint64>(0, IntervaloPintado - (ahora - ultimoPintado_))));
    }
    const std::optional<QVariant> *lineas[] = {&L1, &l2, &l3};
    for (int i = 0; i < 3; ++i) {
        if (!*lineas[i])
            continue;
        QLabel *linea = ventana.LblCtrol[i];
        const QString texto = TextoLinea(**lineas[i]);
        if (linea->text() != texto)
            linea->setText(texto);
    }
    if (pintar) {
        Pintar(ventana);
        pintado_ = true;
    }
    Cancelado = ventana.Cancelado();
    QCoreApplication::processEvents();
}

void Dll_Display::CartelCerrar()
{
    try {
        if (ventana_) {
            ventana_->hide();
            delete ventana_.data();
        }
    } catch (...) {
        // Closing the banner never fails its caller: it is forgotten either way.
    }
    ventana_ = nullptr;
}

void Dll_Display::SetSiempre_Visible(bool siempre)
{
    try {
        Lbf_CtrlDisplay &ventana = Cargar();
        const bool visible = ventana.isVisible();
        ventana.setWindowFlag(Qt::WindowStaysOnTopHint, siempre);
        // Changing a window flag hides the window; it comes back where it was.
        if (visible)
            ventana.show();
    } catch (...) {
        // The banner keeps its place among the windows; the work it shows goes on.
    }
}
