#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

// "Recepcionando...": a title, an information line, the megabytes line and a bar; the FTP
// session writes into it, hidden, when its OcultarMsg is set.
class FrmNotificacionRecepcioon : public QDialog
{
    Q_OBJECT

public:
    explicit FrmNotificacionRecepcioon(QWidget *padre = nullptr);

    // The user's window skin on a form (the same steps as AplicarSkin).
    void CargarSkin(QWidget *Formulario);

    QLabel *LblTitulo;
    QLabel *LblInfo;
    QLabel *LblProgreso;
    QProgressBar *pb;
};
