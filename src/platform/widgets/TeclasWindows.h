#pragma once

#include <Qt>

class QKeyEvent;

// Windows virtual-key codes, as the program's key handlers test them (F5 = 116, ...), and
// the one mapping from Qt's keys to them.
class TeclasWindows
{
public:
    enum Codigo : int {
        vbKeyBack = 8,
        vbKeyTab = 9,
        vbKeyReturn = 13,
        vbKeyShift = 16,
        vbKeyControl = 17,
        vbKeyMenu = 18,
        vbKeyPause = 19,
        vbKeyCapital = 20,
        vbKeyEscape = 27,
        vbKeySpace = 32,
        vbKeyPageUp = 33,
        vbKeyPageDown = 34,
        vbKeyEnd = 35,
        vbKeyHome = 36,
        vbKeyLeft = 37,
        vbKeyUp = 38,
        vbKeyRight = 39,
        vbKeyDown = 40,
        vbKeyInsert = 45,
        vbKeyDelete = 46,
        vbKey0 = 48,
        vbKeyA = 65,
        vbKeyNumpad0 = 96,
        vbKeyMultiply = 106,
        vbKeyAdd = 107,
        vbKeySubtract = 109,
        vbKeyDecimal = 110,
        vbKeyDivide = 111,
        vbKeyF1 = 112,
        vbKeyF2 = 113,
        vbKeyF5 = 116,
        vbKeyF12 = 123,
        vbKeyF24 = 135,
    };

    // VB's Shift argument of KeyDown: 1 Shift, 2 Ctrl, 4 Alt.
    enum Mayuscula : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

    TeclasWindows() = delete;

    // The virtual-key code of a Qt key; the keypad modifier picks the keypad's codes for
    // digits and operators. 0 for a key Windows has no code for.
    static int Codigo(int teclaQt, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    static int Codigo(const QKeyEvent &evento);
    // The Qt key of a virtual-key code (keypad codes give the plain key); Qt::Key_unknown
    // when there is none. Tests send keys by their Windows codes through it.
    static Qt::Key TeclaQt(int codigo);
    static int Mayusculas(Qt::KeyboardModifiers modificadores);
};
