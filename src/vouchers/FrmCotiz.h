#pragma once

#include "DialogoSoloBotones.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class UCTecladoNum;

// "Ingrese Moneda y Cotización": the rate and the quantity of a foreign currency, the
// amount kept as rate × quantity. Only its two buttons close it (no control box; Enter
// and Esc press neither). Opened through PideCotizacion.
class FrmCotiz : public DialogoSoloBotones
{
    Q_OBJECT

public:
    explicit FrmCotiz(QWidget *padre = nullptr);

    void Form_Load();
    // The currencies of TA_MONEDAS, in code order (currency n is the n-th).
    void CargarMonedas();
    // Amount = rate × quantity as amounts (an empty or non-numeric text counts 0), with the
    // configured decimals and no separators. A product beyond the amount range leaves the
    // amount empty and gives false.
    bool ObtieneTxtImporte();

    QComboBox *CmbMoneda = nullptr;
    QLineEdit *TxtCotiz = nullptr;
    QLineEdit *TxtCantidad = nullptr;
    QLineEdit *TxtImporte = nullptr;
    UCTecladoNum *UCTecladoNum1 = nullptr;
    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancelar = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Aceptar();
    QLineEdit *destino_ = nullptr; // where the keypad writes
};

// Shows the dialog for one currency (its number "1", "2"... selects it and stays fixed),
// proposing the rate of that date; hands back the currency number, the rate, the quantity
// and the amount as the boxes hold them when it closes (after Accept or Cancel alike).
void PideCotizacion(QString &moneda, QString &cotizacion, QString &cantidad, QString &importe,
    const QString &fecha);
