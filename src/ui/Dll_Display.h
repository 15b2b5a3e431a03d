#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class Lbf_CtrlDisplay;
class QTimer;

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
    // it); then the window is repainted, Cancelado tells whether the cancel button was
    // pressed, and the event loop runs once. Creates a hidden window when there is none.
    //
    // The repaint is at most every IntervaloPintado ms: the first update after CartelInicio
    // paints at once; an update that comes sooner after the last paint changes the lines
    // without painting them, and the window is painted with the latest lines when the
    // interval is over (at the next update or, when none comes, from the event loop). Long
    // work that updates the banner once per row then pays for a few repaints a second, not
    // for one per row.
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

    static constexpr int IntervaloPintado = 50; // milliseconds
    // The clock the repaints are spaced by, in milliseconds (a monotonic clock unless a
    // test sets another).
    std::function<qint64()> reloj;

private:
    Lbf_CtrlDisplay &Cargar();
    void Pintar(Lbf_CtrlDisplay &ventana);

    QPointer<Lbf_CtrlDisplay> ventana_;
    QPointer<QTimer> pendiente_; // paints the lines changed since the last paint
    bool pintado_ = false; // painted whole since CartelInicio showed it
    qint64 ultimoPintado_ = 0;
    QElapsedTimer monotono_;
};
