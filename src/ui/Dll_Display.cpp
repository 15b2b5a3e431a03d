#include "Dll_Display.h"

#include "Lbf_CtrlDisplay.h"
#include "Moneda.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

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
    if (!ventana_)
        ventana_ = new Lbf_CtrlDisplay();
    return *ventana_;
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
    const std::optional<QVariant> *lineas[] = {&L1, &l2, &l3};
    for (int i = 0; i < 3; ++i) {
        if (!*lineas[i])
            continue;
        // Only a line whose text changed is repainted: the banner is updated once per
        // row of long work, and most calls change one line or none.
        QLabel *linea = ventana.LblCtrol[i];
        const QString texto = TextoLinea(**lineas[i]);
        if (linea->text() == texto)
            continue;
        linea->setText(texto);
        if (ventana.isVisible() && pintado_)
            linea->repaint();
    }
    // The first update after the banner is shown paints it whole.
    if (ventana.isVisible() && !pintado_) {
        ventana.repaint();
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
