#pragma once

#include "ConteoBilletes.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// "Conteo de Billetes": the cash a trip hands in, counted per denomination of a cash
// account; F2 stores the count under the day's cash closing and under the trip's guide.
// The opener sets NroGuia and FechaOperativa, calls Cargar and shows it modally.
class FrmBilletes : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBilletes(QWidget *padre = nullptr);

    QString NroGuia;
    QString FechaOperativa;
    bool NoEsGuiaCarga = false;
    double ImporteBilletes = 0;

    // The load: accounts with their counted amounts, the first account in the boxes.
    // Nothing is written: the day's closing header is created by the first save.
    void Cargar();
    void CargarArqueo();
    // Loads the selected account's denominations and counts into the boxes.
    void CmdSiguiente_Click();
    void CmdAceptar_Click();
    void Command1_Click();
    void Totaliza();

    ParesBilletes Pares() const;
    QString CuentaSeleccionada() const;

    QPushButton *CmdAceptar;
    QPushButton *CmdCancelar;
    QPushButton *CmdSiguiente;
    QPushButton *Command1;
    QPushButton *CmdAnterior;
    QTabWidget *SSTab1;
    QTreeWidget *ListView1;
    QGroupBox *FrmBillete;
    QGroupBox *Frame1;
    QLabel *LblEfectivo;
    QLabel *LblUsuario;
    QLabel *LblFechaHora;
    QLineEdit *TxtTotal;
    std::vector<QLineEdit *> TxtBilletes;
    std::vector<QLineEdit *> TxtCantidad;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void CargaBillCuenta(QString cuenta);
    bool Grabar();
    std::optional<int> idCierre_;
    QDate diaOperativo_;
};
