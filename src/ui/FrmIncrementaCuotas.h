#pragma once

#include "Moneda.h"

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

// "Adicionar Cuotas": the number of instalments, an amount and the first due date to add
// to a payment plan. The caller sets pImporte, calls Form_Load, shows it modally and reads
// pAcepto and the three values. It checks nothing; Enter and Esc press no button.
class FrmIncrementaCuotas : public QDialog
{
    Q_OBJECT

public:
    explicit FrmIncrementaCuotas(QWidget *padre = nullptr);

    Moneda pImporte;
    qint32 pCantidadCuotas = 0;
    QDate pVencimientoInicial;
    bool pAcepto = false;

    void Form_Load();

    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtCantCuotas = nullptr;
    QLineEdit *txtImporte = nullptr;
    QDateEdit *DTPicker1 = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};
