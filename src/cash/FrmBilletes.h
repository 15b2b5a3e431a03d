#pragma once

#include "ConteoBilletes.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <vector>

class BarraEstado;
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
    // The operating date as text; it goes into the date field at load and comes back from
    // it when an account is loaded.
    QString FechaOperativa;
    // True: Accept hands back the counted amount of the cash account in ImporteBilletes
    // instead of storing the count under the guide.
    bool NoEsGuiaCarga = false;
    double ImporteBilletes = 0;

    // The load: the closing header of the preset day (created when the desk has none),
    // the accounts with their counted amounts, the first account in the boxes.
    void Cargar();
    void CargarArqueo();
    // Loads the selected account: the operating day and its closing header, and the
    // account's denominations and counts into the boxes; the account the boxes already
    // hold keeps what the operator typed.
    void CmdSiguiente_Click();
    void CmdAceptar_Click();
    void Command1_Click();
    void CmdSearch_Click();
    void Totaliza();
    // The settings and denominations the cash desk needs (defaults, warnings, the end of
    // the program without a cash account); part of the window's interface, called by none
    // of its own steps.
    void DatosObligatorios();
    // Empties every quantity box and the total.
    void inicializa();
    // The operating-date field's check (DataField "FHOPERATIVA"); sets CampoInvalido.
    void CampoValida(QLineEdit *caja);
    // The quantity of the first pair with that denomination; "0" when none has it.
    QString ObtieneCambio2(const Moneda &denominacion) const;
    // The initial change a count carries over for a denomination: none, "0" (a count's
    // lines are written with an initial change of 0; the change fund is the change-fund
    // routines' own).
    QString ObtieneInicial(const Moneda &denominacion) const;
    // The change fund of the cash account in the boxes: the recorded one with its count
    // boxes locked, or the proposal from the settings or the day's closing; sets the
    // current closing number and, without a change fund, EsCambio.
    void CargarCierreCaja();
    // The initial change of a denomination of an account in the current closing; "0"
    // without a line.
    QString ObtieneCambio(const Moneda &Denominacion, const QString &Cuenta) const;
    // Opens the day's closing with the change fund of the boxes; a day that has its
    // closing records nothing. Failures are shown.
    void GrabaCambio();

    ParesBilletes Pares() const;
    QString CuentaSeleccionada() const;

    bool CampoInvalido = false;
    // The no-change-fund flag of the change-fund routines: cleared by the load and every
    // account load, set by CargarCierreCaja when it finds no change fund.
    bool EsCambio = false;
    // The cash account whose boxes the window shows (set by every account load); the
    // change-fund routines work on it.
    QString CuentaActual;
    // The closing header in use (0 when none is known); every count line is read and
    // written with it.
    int IdCierreActual = 0;

    QPushButton *CmdAceptar;
    QPushButton *CmdCancelar;
    QPushButton *CmdSearch;
    QPushButton *CmdSiguiente;
    QPushButton *Command1;
    QPushButton *CmdAnterior;
    QTabWidget *SSTab1;
    QTreeWidget *ListView1;
    QGroupBox *FrmBillete;
    QGroupBox *Frame1;
    QLabel *Label2;
    QLabel *LblEfectivo;
    QLabel *LblUsuario;
    QLabel *LblFechaHora;
    QLineEdit *TxtTotal;
    BarraEstado *sbStatusBar;
    std::vector<QLineEdit *> txtFields; // 0: the operating date, hidden
    std::vector<QLineEdit *> TxtBilletes;
    std::vector<QLineEdit *> TxtCantidad;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    // The dialog's fixed size, from its design size and what its controls need.
    void FijarTamano();
    void CargaBillCuenta(QString cuenta);
    void ActualizarEncabezado();
    // The closing header of the day named by FechaOperativa, created with the day `alta`
    // when the desk has none; a failed insert is shown. A preset that is no date: the load
    // looks up and creates nothing, an account load takes the day `alta`.
    void CierreOperativo(const std::optional<QDate> &alta);
    // A quantity that is no number is refused with a message and the focus goes to it.
    bool CantidadValida(int indice);
    bool Grabar();
    // The account whose count the boxes hold (empty when they hold none).
    QString cuentaCargada_;
};
