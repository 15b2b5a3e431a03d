/*
 * Works on plain Qt widgets without keeping any state: the fields are told apart by the dynamic
 * properties "DataField" and "Index", and the focus comes from the application. For amounts,
 * FiltrarTeclaImporte decides whether a key event carries a typed character, asks FiltrarImporte
 * what becomes of it, and reports whether the caller should stop the event.
 */
#include "clsFormularios.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>

int clsFormularios::IndiceCampo(const QString &dataField, const std::vector<QWidget *> &controles)
{
    for (size_t i = 0; i < controles.size(); ++i) {
        // Null entries are skipped but still count for the position returned when a control has no
        // Index.
        const QWidget *c = controles[i];
        if (!c)
            continue;
        if (c->property("DataField")
                .toString()
                .trimmed()
                .compare(dataField.trimmed(), Qt::CaseInsensitive)
            == 0) {
            // The Index wins over the position, so the result need not be a valid subscript of
            // controles; ControlCampo gives the widget directly.
            const QVariant indice = c->property("Index");
            return indice.isValid() ? indice.toInt() : static_cast<int>(i);
        }
    }
    return -1;
}

QWidget *clsFormularios::ControlCampo(
    const QString &dataField, const std::vector<QWidget *> &controles)
{
    for (QWidget *c : controles) {
        if (c
            && c->property("DataField")
                    .toString()
                    .trimmed()
                    .compare(dataField.trimmed(), Qt::CaseInsensitive)
                == 0)
            return c;
    }
    return nullptr;
}

bool clsFormularios::EsTeclaAvance(int keyCode)
{
    return keyCode == 13;
}

void clsFormularios::AvanzarCampo(int)
{
    QWidget *actual = QApplication::focusWidget();
    if (!actual)
        return;
    // The focus chain is a ring, so the walk ends on coming back to the start; with no other field
    // to take it, the focus stays where it was.
    for (QWidget *w = actual->nextInFocusChain(); w && w != actual; w = w->nextInFocusChain()) {
        if (w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)
            && w->window() == actual->window()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

int clsFormularios::FiltrarImporte(QLineEdit *, int keyAscii)
{
    // Turned into a comma before the list is checked, as the list holds no ".".
    if (keyAscii == '.')
        return ',';
    // Digits, the decimal comma, every operator of an amount expression (the backslash
    // divides whole numbers) and its parentheses, Backspace, Enter and Esc.
    static const QString Pasan = QStringLiteral("0123456789,+-*/^%\\()");
    if ((keyAscii > 0 && keyAscii < 128 && Pasan.contains(QChar(keyAscii))) || keyAscii == 8
        || keyAscii == 13 || keyAscii == 27)
        return keyAscii;
    return 0;
}

// False leaves the event to the box. "5" comes back unchanged and gives false; "a" becomes 0 and
// gives true, so it is dropped; "." becomes ",", which is inserted here, and gives true.
bool clsFormularios::FiltrarTeclaImporte(QLineEdit *caja, const QKeyEvent &tecla)
{
    // A shortcut (Ctrl+V pastes) is no typed character; Ctrl with Alt is AltGr on some
    // keyboards, which types one.
    const Qt::KeyboardModifiers atajo
        = tecla.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (atajo && !(tecla.modifiers() & Qt::AltModifier))
        return false;
    const QString texto = tecla.text();
    // Backspace, Enter and Esc carry codes below 32 and are left to the box's own handling.
    if (texto.size() != 1 || texto[0].unicode() < 32 || texto[0].unicode() >= 127)
        return false;
    const int filtrada = FiltrarImporte(caja, texto[0].unicode());
    if (filtrada == 0)
        return true;
    if (filtrada != texto[0].unicode()) {
        caja->insert(QString(QChar(filtrada)));
        return true;
    }
    return false;
}

void clsFormularios::LimpiarControles(QWidget *formulario)
{
    if (!formulario)
        return;
    for (QLineEdit *e : formulario->findChildren<QLineEdit *>()) {
        // The editor inside an editable combo box is cleared with its box.
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->clear();
    }
    for (QPlainTextEdit *e : formulario->findChildren<QPlainTextEdit *>())
        e->clear();
    // Read-only text edits keep their text.
    for (QTextEdit *e : formulario->findChildren<QTextEdit *>())
        if (!e->isReadOnly())
            e->clear();
    // The typed text is emptied but the list of choices stays; a combo box that is not editable
    // keeps its selection.
    for (QComboBox *c : formulario->findChildren<QComboBox *>())
        if (c->isEditable())
            c->setEditText(QString());
}

// Other widgets, and null, are ignored.
void clsFormularios::SeleccionarTexto(QWidget *caja)
{
    if (auto *e = qobject_cast<QLineEdit *>(caja))
        e->selectAll();
    else if (auto *p = qobject_cast<QPlainTextEdit *>(caja))
        p->selectAll();
}
