#pragma once

#include "CamposLibroIva.h"
#include "ImpresionMovimiento.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class BusquedaCodigo;
class TecladoNumerico;

// "Movimientos de Caja": one cash movement of a trip entered as an accounting voucher and
// recorded with F2 (two entry lines, the trip link, the book advanced, in one
// transaction). The opener sets the presets, calls Cargar, writes the concept and shows it
// modally.
class FrmSalidaCaja : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSalidaCaja(QWidget *padre = nullptr);
    ~FrmSalidaCaja() override;

    // Presets (before Cargar).
    QString Recepcion;
    QString TC_DEFAULT;
    QString CUENTA_DEFAULT;
    QString Importe;

    // The load: defaults, the user's saved state, the date checked, the focus on the amount.
    void Cargar();
    void inicializa();
    // Checks one entry box by its DataField; on failure shows the message, keeps the focus
    // there and leaves HayError set.
    void CampoValida(QWidget *caja);
    bool DatosValidos();
    void AsignaNumeroMovimientoCaja();
    void CargarUnidadesNegocio();
    // "GRABAR", "CONSULTAR" or "SALIR" (any case); other words do nothing.
    void EjecutarAccion(const QString &accion);
    void ConsultarDatos();
    void CmdComprobantes_Click();

    // The entry box of a DataField (the concept is a multi-line box).
    QWidget *Caja(const QString &dataField) const;
    QString Texto(const QString &dataField) const;
    void PonerTexto(const QString &dataField, const QString &texto);

    bool HayError = false;
    bool NumeroDuplicado = false;
    QString NumeroAsignado;

    std::vector<QWidget *> txtFields;
    QLabel *lblTC;
    QLabel *lblcuenta;
    QLabel *lblCuentaContra;
    QComboBox *CmbTipo;
    QComboBox *cboUNegocio;
    std::vector<QRadioButton *> Optdonde; // 0 "Pantalla", 1 "Impresora"
    QCheckBox *ChkImprimir;
    QCheckBox *ChkImprimirComandera;
    QCheckBox *ChkImprimirFiscal;
    QPushButton *CmdConsultarDatos;
    QPushButton *CmdGuardar;
    QPushButton *CmdSalir;
    QPushButton *CmdComprobantes;
    QLabel *lblmensaje;
    TecladoNumerico *UCTecladoNum1;
    BusquedaCodigo *BusquedaCodigo1; // the code search opened while typing in a box

    // Where the entry of a recorded movement goes to print.
    std::function<void(const PedidoAsientoMovimiento &)> Imprimir = ImprimirAsientoMovimiento;
    // The purchase VAT-book dialog for a movement: the boxes filled by the caller's protocol
    // in, the accepted boxes out (nullopt when not accepted).
    std::function<std::optional<CajasLibroIva>(const CajasLibroIva &)> PedirDatosIva;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void done(int resultado) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    // Records the movement once; true when it was committed.
    bool ActualizarDatos();
    void Grabar();
    void PasoDeCampo(QWidget *caja);
    int IndiceCampoActual = -1;
    bool ValidandoTodo = false;
    bool guardado_ = false;
    // The VAT-book data of the movement being recorded from the dialog; only that
    // recording carries them.
    std::optional<CajasLibroIva> datosIva_;
};
