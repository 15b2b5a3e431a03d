#pragma once

#include <QObject>

class QWidget;

// Refuses the NUL character (code 0) in the program's text boxes: typed, pasted or dropped,
// it would cut every statement that carries the text. A box that receives one keeps the
// text it had and the operator is told why.
//
// Installed once, it watches every line edit (editable combo boxes included), text edit
// and plain text edit of the application as each is first shown, and the boxes already
// there of the form it is installed with.
class GuardaTextoNulo : public QObject
{
    Q_OBJECT

public:
    // Watches the form's boxes and, from then on, every box the application shows.
    static void Instalar(QWidget *formulario);
    // Watches one box (nothing for other widgets, or a box already watched).
    static void Vigilar(QWidget *caja);

    // The message the operator gets.
    static const QString Mensaje;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit GuardaTextoNulo(QObject *padre);
};
