#pragma once

#include "DialogoSoloBotones.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Datos Adicionales Emision de CHEQUES": the payee of a cheque the business issues and
// whether it is not to order. Calling order: set pNroCheque and pPagueseA, call
// Form_Load, show it modally through the dialog seam, read pAcepto, pPagueseA and
// pNoAlaOrden. Enter in the payee is swallowed; only the two buttons close it.
class FrmDatosImpresionCheque : public DialogoSoloBotones
{
    Q_OBJECT

public:
    explicit FrmDatosImpresionCheque(QWidget *padre = nullptr);

    QString pNroCheque;
    QString pPagueseA;
    QString pNoAlaOrden; // "True" or "False"
    bool pAcepto = false;

    void Form_Load();

    QLabel *Image1 = nullptr;
    QLabel *lblNroCheque = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *txtPagueseA = nullptr;
    QCheckBox *chkNoALaOrden = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
