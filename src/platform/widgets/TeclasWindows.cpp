/*
 * Translates between Qt keys and Windows virtual-key codes. Digits, letters and function keys are
 * worked out by their distance from the first of their range; the rest is looked up in two tables,
 * one for the keypad and one for everything else. The same tables serve both directions, so their
 * order matters: the way back from a code takes the first entry that carries it. Mayusculas turns
 * the modifiers into a bit mask, apart from the key itself.
 */
#include "TeclasWindows.h"

#include <QKeyEvent>
#include <utility>

namespace {

// Several Qt keys can share one Windows code, such as a key and its shifted character. The entry
// to be given back by TeclaQt goes first: 186 gives Key_Semicolon, not Key_Colon, and 9 gives
// Key_Tab, not Key_Backtab.
struct Par
{
    int qt;
    int windows;
};

// Keys whose code is not a letter, digit or function key.
constexpr Par Tabla[] = {
    {Qt::Key_Backspace, 8},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},
    {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},
    {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
};

// Keypad keys other than the digits.
constexpr Par Teclado[] = {
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},
    {Qt::Key_Comma, 110},
    {Qt::Key_Slash, 111},
};

} // namespace

// The ranges rely on both sides numbering their keys consecutively: Key_F5 is 4 past Key_F1, so
// 112 + 4 = 116. Key_5 gives 48 + 5 = 53, or 96 + 5 = 101 with the keypad modifier.
int TeclasWindows::Codigo(int teclaQt, Qt::KeyboardModifiers modificadores)
{
    const bool teclado = modificadores.testFlag(Qt::KeypadModifier);
    if (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9)
        return (teclado ? vbKeyNumpad0 : vbKey0) + (teclaQt - Qt::Key_0);
    if (teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z)
        return vbKeyA + (teclaQt - Qt::Key_A);
    if (teclaQt >= Qt::Key_F1 && teclaQt <= Qt::Key_F24)
        return vbKeyF1 + (teclaQt - Qt::Key_F1);
    // The keypad table goes first because some keys are in both: Key_Plus is 107 on the keypad and
    // 187 elsewhere. Keypad keys not found there, such as Enter or the arrows, fall through to the
    // general table.
    if (teclado) {
        for (const auto &par : Teclado) {
            if (par.qt == teclaQt)
                return par.windows;
        }
    }
    for (const auto &par : Tabla) {
        if (par.qt == teclaQt)
            return par.windows;
    }
    return 0;
}

int TeclasWindows::Codigo(const QKeyEvent &evento)
{
    return Codigo(evento.key(), evento.modifiers());
}

// The keypad modifier is lost on the way: 101 gives Key_5, which Codigo turns into 53 unless the
// caller adds the modifier.
Qt::Key TeclasWindows::TeclaQt(int codigo)
{
    if (codigo >= vbKey0 && codigo <= vbKey0 + 9)
        return static_cast<Qt::Key>(Qt::Key_0 + (codigo - vbKey0));
    if (codigo >= vbKeyNumpad0 && codigo <= vbKeyNumpad0 + 9)
        return static_cast<Qt::Key>(Qt::Key_0 + (codigo - vbKeyNumpad0));
    if (codigo >= vbKeyA && codigo <= vbKeyA + 25)
        return static_cast<Qt::Key>(Qt::Key_A + (codigo - vbKeyA));
    if (codigo >= vbKeyF1 && codigo <= vbKeyF24)
        return static_cast<Qt::Key>(Qt::Key_F1 + (codigo - vbKeyF1));
    // Codes 106 to 111 appear in this table and not in the general one; 110 gives Key_Period, its
    // first entry.
    for (const auto &par : Teclado) {
        if (par.windows == codigo)
            return static_cast<Qt::Key>(par.qt);
    }
    for (const auto &par : Tabla) {
        if (par.windows == codigo)
            return static_cast<Qt::Key>(par.qt);
    }
    return Qt::Key_unknown;
}

// The bits add up, so Ctrl+Shift gives 2 + 1 = 3; other modifiers, such as Meta or the keypad's,
// leave no trace.
int TeclasWindows::Mayusculas(Qt::KeyboardModifiers modificadores)
{
    int mascara = 0;
    if (modificadores.testFlag(Qt::ShiftModifier))
        mascara |= vbShiftMask;
    if (modificadores.testFlag(Qt::ControlModifier))
        mascara |= vbCtrlMask;
    if (modificadores.testFlag(Qt::AltModifier))
        mascara |= vbAltMask;
    return mascara;
}
