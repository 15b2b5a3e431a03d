#pragma once

#include <QObject>
#include <QSet>

class QWidget;

// Makes grids, lists and scroll bars scroll one line per wheel message, whatever the size
// of the turn: towards the operator one line down, away one line up. Scroll areas (grids,
// lists, trees) move their vertical scroll bar; a scroll bar, horizontal or vertical,
// moves itself. The widget's own handling of other events is untouched.
class clsMW : public QObject
{
    Q_OBJECT

public:
    explicit clsMW(QObject *padre = nullptr);

    // True when the widget now scrolls by the wheel this way. A widget already taken, or
    // none, is reported (through the dialog seam) and changes nothing.
    bool InitMouseWheel(QWidget *ventana);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QSet<QObject *> ventanas_;
};
