#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

class Lbf_CtrlDisplay;

// The progress banner shown while long work runs. The caller opens it with CartelInicio,
// updates its three lines once per unit of work with CartelMostrar (which repaints it,
// reports whether the operator pressed its cancel button and lets the event loop run
// once) and closes it with CartelCerrar. The banner never stops the work: the caller
// decides what a cancel means.
//
// The program keeps one banner for the whole run (Compartido()). No member reports an
// error to the caller except CartelMostrar, which traps none.
class Dll_Display
{
public:
    Dll_Display() = default;
    ~Dll_Display();
    Dll_Display(const Dll_Display &) = delete;
    Dll_Display &operator=(const Dll_Display &) = delete;

    // The one banner of the session, created on first use.
    static Dll_Display &Compartido();

    // Sets the caption, shows or hides the cancel button and shows the window (not
    // modal). Neither repaints nor yields: the first CartelMostrar does both. A cancel
    // already pressed on the same window stays pressed.
    void CartelInicio(const QString &Titulo, bool PermiteCancelar);

    // Each line given replaces its text (a null value empties it, std::nullopt keeps
    // it); then what changed is repainted (the whole window on the first update after
    // CartelInicio), Cancelado tells whether the cancel button was
    // pressed, and the event loop runs once. Creates a hidden window when there is none.
    void CartelMostrar(bool &Cancelado, const std::optional<QVariant> &L1 = std::nullopt,
        const std::optional<QVariant> &l2 = std::nullopt,
        const std::optional<QVariant> &l3 = std::nullopt);

    // Hides and releases the window; the next CartelInicio starts a fresh one. Harmless
    // when nothing is open.
    void CartelCerrar();

    // Keeps the window above the others (True) or not; its place and size stay.
    void SetSiempre_Visible(bool siempre);

    // The window, or nullptr while there is none.
    Lbf_CtrlDisplay *Ventana() const;

    // A value's text as a banner line shows it: null gives the empty text, numbers
    // their ordinary regional form ("2,5").
    static QString TextoLinea(const QVariant &valor);

private:
    Lbf_CtrlDisplay &Cargar();

    QPointer<Lbf_CtrlDisplay> ventana_;
    bool pintado_ = false; // painted whole since CartelInicio showed it
};
