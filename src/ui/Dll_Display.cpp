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
        if (*lineas[i])
            ventana.LblCtrol[i]->setText(TextoLinea(**lineas[i]));
    }
    if (ventana.isVisible())
        ventana.repaint();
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
