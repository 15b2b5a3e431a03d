#pragma once

#include <QString>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The form helper: controls of a control array found by their DataField, Enter moving to
// the next field, the amount-key filter and clearing a form's entry fields.
class clsFormularios
{
public:
    // The Index of the element whose "DataField" property equals the name, without regard
    // to case (its position in the array when it has no Index); -1 when none.
    static int IndiceCampo(const QString &dataField, const std::vector<QWidget *> &controles);
    // The element itself, or nullptr.
    static QWidget *ControlCampo(const QString &dataField, const std::vector<QWidget *> &controles);
    // True for a key code that confirms a field and moves on: Enter (13).
    static bool EsTeclaAvance(int keyCode);
    // Moves the focus from the focused widget to the next one that takes Tab focus.
    static void AvanzarCampo(int keyCode);
    // The key an amount box lets through: digits, the decimal comma (a "." becomes ","),
    // the operators of an expression (+ - * / ^ %, the backslash) and its parentheses,
    // Backspace, Enter and Esc; 0 for any other key (dropped).
    static int FiltrarImporte(QLineEdit *caja, int keyAscii);
    // A typed character of the key event passed through FiltrarImporte: true when the
    // event is spent (the character was dropped, or its replacement was typed instead).
    static bool FiltrarTeclaImporte(QLineEdit *caja, const QKeyEvent &tecla);
    // Empties the form's entry controls: text boxes and editable combo boxes.
    static void LimpiarControles(QWidget *formulario);
    static void SeleccionarTexto(QWidget *caja);
};
