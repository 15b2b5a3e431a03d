#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QTimer;

// A notice with a title, a message and "&Aceptar" that hides itself after Espera seconds
// (0 or less: it waits for the button). Set the members, call Form_Load, show it.
class FrmMsgBox : public QDialog
{
    Q_OBJECT

public:
    explicit FrmMsgBox(QWidget *padre = nullptr);

    QString Titulo;
    QString Mensaje;
    qint16 Espera = 0;
    qint16 Boton = 0;

    void Form_Load();
    // Caption and message again, the label repainted at once.
    void ActualizarLeyenda();

    QLabel *LblMensaje = nullptr;
    QPushButton *CmdAceptar = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    QTimer *espera_ = nullptr;
};
