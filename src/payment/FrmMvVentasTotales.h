#pragma once

#include "CamposTotales.h"
#include "CeldasPago.h"
#include "CuotasTarjeta.h"
#include "FrmCargaPercepciones.h"
#include "NucleoTotales.h"
#include "PagosTotales.h"
#include "PantallaTotales.h"
#include "RejillaTabla.h"

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;

// "Totales": the voucher's totals and how it is paid. The totals engine hands it the
// voucher's values and shows it modally; the logic lives in NucleoTotales (the totals
// page) and PagosTotales (the payment page's sums), this window keeps the boxes in step.
class FrmMvVentasTotales : public QDialog, public PantallaTotales
{
    Q_OBJECT
public:
    explicit FrmMvVentasTotales(QWidget *padre = nullptr);
    ~FrmMvVentasTotales() override;

    // Installs this screen's maker for the totals engine.
    static void Registrar();

    // --- What the engine calls ---
    void CalcularTotales(bool recalcular, bool inicial) override;
    void InicializaGrids() override;
    void MediosPagoDefault() override;
    void ObtieneTotales(bool &hayError, bool opcion) override;
    void MostrarModal() override;
    void Ocultar() override;
    void Descargar() override;
    void HabilitarCampo(const QString &dataField, bool habilitado) override;
    void FijarTextoCampo(const QString &dataField, const QString &texto) override;
    void FijarPestanaVisible(int pestana, bool visible) override;
    QString ValorNoPasarACosto() const override;
    QString TextoCaja(const QString &nombre) const override;
    void FijarTextoCaja(const QString &nombre, const QString &texto) override;

    // --- Controls (tests and the operator reach them) ---
    QTabWidget *SSTab1 = nullptr;
    std::vector<QLineEdit *> TxtFields; // by index, DataField in the property "DataField"
    std::vector<QLabel *> lblTotales;
    QLabel *LBLTOTAL = nullptr;
    QLabel *lbldescServicios = nullptr;
    QLabel *lbldescArticulos = nullptr;
    QLabel *LblOtrosConceptos = nullptr;
    QLabel *lblVuelto = nullptr;
    QLabel *Label2 = nullptr;
    QTableWidget *MSFlexGrid2 = nullptr;
    // The payment grid's cell editor, laid over the current cell.
    QLineEdit *txtEdit2 = nullptr;
    QLineEdit *TxtAux1 = nullptr;
    QLabel *LblDescAux = nullptr;
    QLineEdit *TxtAux2 = nullptr;
    std::vector<QToolButton *> ImgMP;
    QLineEdit *TxtTot_Debitos = nullptr;
    QLineEdit *TxtTot_Cobrado = nullptr;
    QLineEdit *TxtTot_Creditos = nullptr;
    QLineEdit *TxtTot_Descuentos = nullptr;
    QLineEdit *TxtAnticipo = nullptr;
    QLineEdit *TxtImporteRecargo = nullptr;
    QCheckBox *ChkImprimeCobranza = nullptr;
    QCheckBox *ChkNoPasarACosto = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdConsulta = nullptr;
    QPushButton *CmdCancelar = nullptr;
    // Purchases: the gross-income perception by province.
    QPushButton *CmdCargaPercepciones = nullptr;

    QLineEdit *Campo(const QString &dataField) const;
    NucleoTotales &Nucleo() { return nucleo_; }
    CeldasPago &Celdas() { return *celdas_; }

    // The accept and the cancel of the buttons and keys.
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    // The lookup of the entry control being edited.
    void CmdConsultar();
    void CmdCargaPercepciones_Click();
    // The per-province dialog, made at its first opening.
    FrmCargaPercepciones *Percepciones() const { return percepciones_.get(); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    // The payment grid's editor: the box set up for a column, whether the current cell may
    // be edited, the editor opened (with a typed character, or the cell's text when empty),
    // the keys typed in it and on the grid.
    void TextPropiedades(QLineEdit *caja, int columna);
    bool PuedeEditar(int columna) const;
    void MsflexGridEdt(const QString &tecla);
    void EditKeyCode(int tecla);
    void MsflexKey(int tecla);
    void SiguienteLinea();
    // The editor's text into the cell being left, the editor hidden.
    void GuardarEditor(int fila, int columna);
    bool EsCuentaEfectivoOTarjeta() const;
    bool EsTipo(std::initializer_list<const char *> tipos) const;
    // Quick entry, the Enter of each box.
    void TxtAux1_Enter();
    void TxtAux2_Enter();
    void ArmarTotales(QWidget *pagina);
    void ArmarPagos(QWidget *pagina);
    // The load step, once, at the first touch of a control.
    void AsegurarCarga();
    void Form_Load();
    void CargarAtajos();
    // Model → boxes, and the summary boxes.
    void Pintar();
    void PintarPagos();
    bool ValidarCaja(QLineEdit *caja);
    bool DatosValidos();
    // The page changed: caption, the converted total, the summary, the focus.
    void SSTab1_Click(int pestana);
    // The caption of a totals box's row, bold blue while the box has the focus; also the
    // purchase nets and the manual total kept as bases.
    QLabel *EtiquetaDe(int indice) const;
    void Resalta(int indice, bool resaltado);
    void CajaEnfocada(QLineEdit *caja, bool entra);
    // Enter in a totals box: validated, then the next box (the total, the accept button).
    void TxtFields_Enter(QLineEdit *caja);
    // Some VAT rate where there is a taxed net (a company outside VAT excepted).
    bool ValidaAlicuotasIVA();
    // The boxes into the members the engine reads back.
    void CargarValores();
    void AgregarLinea(const QString &cuenta, const QString &descripcion, const QString &medio,
        const Moneda &importe);
    void AgregarLineaDePago(const QString &codigo);
    Moneda Restante() const;
    // A card account with surcharged plans asks for the instalments; false when the operator
    // cancelled. The line's amount comes lowered to the voucher total.
    bool VerCuotas(const QString &cuenta, qint64 &cuotas, Moneda &importe, Moneda &recargo,
        Moneda &saldo, QString &socio, QString &cupon, QString &autorizacion);
    bool BuscarCuenta(
        const QString &codigo, QString &opcional, QString &descripcion, QString &medio) const;
    QString ClaveImprimeRecibo() const;

    CamposTotales campos_;
    NucleoTotales nucleo_{*this, campos_};
    std::unique_ptr<RejillaTabla> rejilla_;
    std::unique_ptr<PagosTotales> pagos_;
    std::unique_ptr<CeldasPago> celdas_;
    std::unique_ptr<FrmCargaPercepciones> percepciones_;
    // The entry box the lookup fills and the validation checks next.
    QLineEdit *mControlEdicion = nullptr;
    int filaEditor_ = -1, columnaEditor_ = -1;
    bool cargado_ = false;
    bool pintando_ = false;
    int mIntentosAceptar = 0;
    // The totals box that last had the focus.
    int mIndiceCampoActual = -1;
    QString mMedioDePagoContado;
    // The values as handed over, put back on cancel.
    std::unique_ptr<PantallaTotales> alMostrar_;
};
