#pragma once

#include <QString>

class QColor;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Key and colour handling shared by the cash screens.

// The amount-key filter on a character typed in an amount box: true when the key was
// dropped or typed in its place (a "." becomes ","), so the box must not see it.
bool FiltrarTeclaImporte(QLineEdit *caja, const QKeyEvent *tecla);
// The command word of a form key: F2 "GRABAR", F5 "CONSULTAR", Esc the given closing word;
// empty for any other key.
QString ComandoDeTecla(const QKeyEvent *tecla, const QString &cierre);
// The background of an entry box (cyan while it has the focus, white after).
void FondoCaja(QWidget *caja, const QColor &color);
