#pragma once

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

// A modal dialog without a control box that only its own buttons close: Enter and Esc
// press no button, and the window's close request is refused.
class DialogoSoloBotones : public QDialog
{
public:
    explicit DialogoSoloBotones(QWidget *padre = nullptr)
        : QDialog(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    { }

protected:
    void keyPressEvent(QKeyEvent *evento) override
    {
        if (evento->key() == Qt::Key_Escape || evento->key() == Qt::Key_Return
            || evento->key() == Qt::Key_Enter) {
            evento->accept();
            return;
        }
        QDialog::keyPressEvent(evento);
    }
    void closeEvent(QCloseEvent *evento) override { evento->ignore(); }
};
