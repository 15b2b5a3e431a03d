#pragma once

#include "CuotasTarjeta.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

// "Cobranzas con Tarjetas de Crédito. ": the instalments of a card payment. It shows the
// account's plans (up to 24), takes the instalments typed and paints the plan chosen, and
// shows the surcharge and the amount to charge; the card holder number, coupon and
// authorisation go with them. F2, Esc and "Aceptar" accept; "[ESC] Cancelar" and the close
// box cancel.
class FrmCuotas : public QDialog
{
    Q_OBJECT

public:
    FrmCuotas(CuotasTarjeta &cuotas, const QString &cuenta, QWidget *padre = nullptr);

    QString pCuenta;
    bool pAceptar = false;

    // By index: 0 CUOTAS, 1 IMPORTE, 2 RECARGO, 3 TOTAL, 4 SOCIO, 5 CUPONNRO,
    // 6 AUTORIZACION, 7 PERCEPCIONES.
    std::vector<QLineEdit *> TxtFields;
    std::vector<QLineEdit *> TxtBilletes;
    std::vector<QLineEdit *> TxtCantidad;
    QLabel *LBLTARJETA = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdCancelar = nullptr;

    QLineEdit *Campo(const QString &dataField) const;
    // Validates the box; false (the operator told) when refused. Each statement's error goes
    // to the data-access error box under "CAMPO_VALIDA" (Retry, Ignore, or the box refused).
    bool CampoValida(QLineEdit *caja);
    void Aceptar();
    void Cancelar();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;

private:
    void CargarCuotas();
    void PintarPlan();
    void MostrarImportes();

    CuotasTarjeta &c_;
    bool cerrando_ = false; // an accept or a cancel is hiding the dialog
};

// Opens FrmCuotas through the dialog seam for the account's plans; true when accepted,
// the choice left in `cuotas` and the card data in the three texts.
bool PedirCuotas(CuotasTarjeta &cuotas, const QString &cuenta, QString &socio, QString &cupon,
    QString &autorizacion);
