#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The one-line input box with a white heading band, an icon and "&Aceptar" / "&Cancelar"
// (Enter and Esc). pAcepto tells which was pressed. FrmPtInputBox is the same box driven
// by its caller; with pLimiteIngreso 1 it only takes digits, "-" and the decimal mark
// ("," and "." both give the locale's mark).
class FrmInputBox : public QDialog
{
    Q_OBJECT

public:
    explicit FrmInputBox(QWidget *padre = nullptr, bool deProgramaTercero = false);

    bool pAcepto = false;
    int pLimiteIngreso = 0;

    // The heading picture by number: 1 pocket knife, 2 settings, 3 padlock, 5 users, 6 book,
    // any other the default picture.
    void PonerIcono(int icono);

    QWidget *FrmEncabezado = nullptr;
    QLabel *ImgPrincipal = nullptr;
    QLabel *lblDescripcion = nullptr;
    QLineEdit *txtFields = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

    // Esc and closing the window cancel as "&Cancelar" does.
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};

// The input box a screen configures and opens: Abrir shows it modally (through the dialog
// seam) and returns the text as typed, or the empty text after a cancel.
class clsInputBox
{
public:
    int Icono() const { return icono_; }
    // Stored as a 16-bit number: a value beyond that range raises ErrorVB 6.
    void SetIcono(int icono);
    bool Multiline = false;
    QString Titulo;
    QString PassWordChar;
    QString TextoDetalle;
    QString RespuestaDefault;

    QString Abrir();

private:
    qint16 icono_ = 0;
};
