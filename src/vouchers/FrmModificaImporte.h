#pragma once

#include "Moneda.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class cFormulas;

// "Modificar Valores": an amount and an observation text in one small modal dialog. The
// amount box takes an arithmetic expression, replaced by its value on Enter, on leaving
// the box and on accepting.
//
// Calling order: set pTipo and pImporte, call Form_Load, write the proposed text into
// TxtObservaciones, show it modally (through the dialog seam), read pAcepto and, when
// true, pImporte and TxtObservaciones; then release it.
class FrmModificaImporte : public QDialog
{
    Q_OBJECT

public:
    explicit FrmModificaImporte(QWidget *padre = nullptr);
    ~FrmModificaImporte() override;

    QString pTipo;
    Moneda pImporte;
    bool pAcepto = false;

    // The heading from pTipo; the amount box shows pImporte with the configured decimals,
    // without separators, all of it selected.
    void Form_Load();

    // Replaces the amount box's text by the value of its expression. False (and the text
    // left as typed) when the expression cannot be computed.
    bool EvaluarImporte();

    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblImporte = nullptr;
    QLineEdit *txtImporte = nullptr;
    QLabel *PicCalc = nullptr;
    QLabel *Label1 = nullptr;
    QLineEdit *TxtObservaciones = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The observation box shows its text from the start, as the caller wrote it.
    void showEvent(QShowEvent *evento) override;

private:
    void Aceptar();
    void Cancelar();
    // Evaluates, telling the operator when the expression cannot be computed.
    bool EvaluarAvisando();

    std::unique_ptr<cFormulas> formulas_;
};
