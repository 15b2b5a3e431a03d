#pragma once

#include "SubclasesVentanas.h"

#include <QObject>

class QWidget;

// Makes grids, lists and scroll bars scroll one line per wheel message, whatever the size
// of the turn: towards the operator one line down, away one line up. Built on its own
// message-interception engine: the wheel handler is its method 1, called before the
// window's own handling of each wheel message. Scroll areas (flex grids, lists, trees)
// move their vertical scroll bar; a data grid moves its split scroll bar (a child scroll
// bar named "DataGridSplitVScroll") and without one does not scroll; a scroll bar,
// horizontal or vertical, moves itself. Other windows keep their own wheel handling.
class clsMW : public QObject, private SubclasesVentanas::Dueno
{
    Q_OBJECT

public:
    explicit clsMW(QObject *padre = nullptr);
    // Every window and callback let go.
    ~clsMW() override;

    // True when the window now scrolls by the wheel this way. No window, or one already
    // taken, is reported (through the dialog seam and the event log) and changes nothing.
    bool InitMouseWheel(QWidget *ventana);

    SubclasesVentanas &Motor() { return motor_; }

private:
    QString NombreClase() const override;
    SubclasesVentanas::Manejador MetodoMensajes(int ordinal) override;
    SubclasesVentanas::MetodoRetrollamada MetodoDeRetrollamada(int ordinal) override;

    // The wheel handler: one line by the sign of the turn. The window's own wheel handling
    // would scroll its own way on top, so a message it scrolls is kept from it.
    void MouseWheelProc(bool antes, bool &manejado, long &resultado, QWidget *ventana, int mensaje,
        QEvent *evento, long &parametro);

    SubclasesVentanas motor_;
};
