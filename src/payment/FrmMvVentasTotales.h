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
class QGroupBox;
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
    // The "% Dto" before each tab's discount box (services, articles, other concepts).
    std::vector<QLabel *> lblPorcDto;
    QLabel *lblVuelto = nullptr;
    QLabel *Label2 = nullptr;
    // The cascaded discounts' frame (object name "Frame1"), hidden on a sale: its heading,
    // the total discount obtained under "DESCUENTO OBTENIDO", and the line describing the
    // discounts.
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *lblTotalDescontado = nullptr;
    QLabel *lblLineaDtos = nullptr;
    QTableWidget *MSFlexGrid2 = nullptr;
    // The payment grid's cell editor, laid over the current cell.
    QLineEdit *txtEdit2 = nullptr;
    QLineEdit *TxtAux1 = nullptr;
    QLabel *LblDescAux = nullptr;
    QLineEdit *TxtAux2 = nullptr;
    std::vector<QLabel *> Label6; // the quick entry's headings
    // The ten most-used payment methods: the picture button (its Tag holds the method's
    // code), the code over it and the description; a click on any of the three enters the
    // code.
    std::vector<QToolButton *> ImgMP;
    std::vector<QLabel *> LblCod;
    std::vector<QLabel *> LblMPDesc;
    QLineEdit *TxtTot_Debitos = nullptr;
    QLineEdit *TxtTot_Cobrado = nullptr;
    QLineEdit *TxtTot_Creditos = nullptr;
    QLineEdit *TxtTot_Descuentos = nullptr;
    QLineEdit *TxtAnticipo = nullptr;
    QLineEdit *TxtImporteRecargo = nullptr;
    // The hidden frame of the withholdings ("FRAME OCULTO").
    QGroupBox *Frame2 = nullptr;
    QLineEdit *TxtTot_RetGan2 = nullptr;
    QLineEdit *TxtTot_RetIB2 = nullptr;
    QLineEdit *TxtTot_RetIVA2 = nullptr;
    QCheckBox *ChkImprimeCobranza = nullptr;
    QCheckBox *ChkNoPasarACosto = nullptr;
    QPushButton *Command2 = nullptr; // "Aceptar e imprimir"
    QPushButton *Command1 = nullptr; // "Aceptar / enviar e-mail"
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdConsulta = nullptr;
    QPushButton *CmdCancelar = nullptr;
    // Purchases: the gross-income perception by province.
    QPushButton *CmdCargaPercepciones = nullptr;

    QLineEdit *Campo(const QString &dataField) const;
    NucleoTotales &Nucleo() { return nucleo_; }
    CeldasPago &Celdas() { return *celdas_; }

    // The accept and the cancel of the buttons and keys. The two marked accepts first press
    // the host form's toolbar button ("Imprimir Comprobante", or "Mensaje" with the voucher
    // marked for e-mail), then accept.
    void CmdAceptar_Click();
    // The accept of "[F2]  Aceptar" and of F2: an error raised inside it goes to the error
    // box under "CmdAceptar" and the screen stays open.
    void AceptarInformando();
    void Command2_Click();
    void Command1_Click();
    void CmdCancelar_Click();
    // A shortcut of a payment method: its code entered as if typed in the code box.
    void ImgMP_Click(int indice);
    // The lookup of the entry control being edited.
    void CmdConsultar();
    void CmdCargaPercepciones_Click();
    // The per-province dialog, made at its first opening.
    FrmCargaPercepciones *Percepciones() const { return percepciones_.get(); }

    // --- The screen's small routines ---
    // The change or shortfall of the payment page, with the duplicate check told (unless
    // `avisar` is false: a repaint).
    void MuestraVuelto(bool avisar = true);
    // The cash account whose negative lines are the change given (none on a purchase).
    QString CuentaDeVuelto() const;
    // Negative amounts of the payment grid in white on red.
    void PintarImportes();
    // Empties the cells of a payment line from a column on.
    void BlanqueaFila(int fila, int desde);
    static QString FNTC() { return PagosTotales::FNTC(); }
    // The voucher-type settings: the equivalent voucher type of "FC", "NC", "ND" or "CB"
    // ("EQU_" + type, trimmed; another type gives ""), the register type of invoicing
    // ("TIPOREGFACTURACION" as it comes), and the type whose numbering a type follows
    // ("NUM_" + type, else the type as passed).
    static QString ObtieneEQCpteCont(const QString &TC);
    static QString ObtieneTipoRegCont();
    static QString NumerarEnBaseA(const QString &TC);
    static Moneda ImportePorcentajeDto(const Moneda &Importe, double PorcDto);
    static Moneda ImporteMenosPorcDto(const Moneda &Importe, double PorcDto);
    // Whether an account is a capital good, with its two depreciation accounts.
    static bool EsBiendeUso(const QString &QueCuenta, QString &CDAcum, QString &CdEjer);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // The filter's handling of one event (the filter traps what leaves it).
    bool FiltrarEvento(QObject *objeto, QEvent *evento);
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;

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
    // False when the editor holds an amount no amount holds: refused, the editor stays open.
    bool GuardarEditor(int fila, int columna, bool avisar = true);
    // The cursor put back on a refused editor's cell; the refusal already told by the
    // grid's taking the focus.
    bool volviendoAlEditor_ = false;
    bool avisadoAlEnfocar_ = false;
    bool EsCuentaEfectivoOTarjeta() const;
    bool EsTipo(std::initializer_list<const char *> tipos) const;
    // Quick entry, the Enter of each box.
    void TxtAux1_Enter();
    void TxtAux2_Enter();
    void ArmarTotales(QWidget *pagina);
    void ArmarPagos(QWidget *pagina);
    // The load step, once, at the first touch of a control.
    void AsegurarCarga();
    // The window's size is fixed once, when first shown.
    void FijarTamano();
    void Form_Load();
    void CargarAtajos();
    // The rates as the load completes them: the main rate from the settings when none came,
    // none for a company outside VAT, no surcharge for a customer whose condition bears none.
    void TasaPrincipal();
    void TasasDeLaEmpresa();
    void TasaDeRecargo();
    // The receipt box from the setting "ImprimeRecibo_" + the program's name.
    void FijarImprimeRecibo();
    // Model → boxes, and the summary boxes (with LBLTOTAL; the change label is painted by
    // MuestraVuelto and MediosPagoDefault).
    void Pintar();
    void PintarPagos();
    void PintarVuelto(const QString &texto, bool enRojo);
    // Validates a totals box; a refused value stays in it for the operator to mend.
    bool ValidarCaja(QLineEdit *caja);
    // False (told) when the box holds a number no amount holds.
    bool CabeEnLaCaja(QLineEdit *caja);
    // The activation step: a manual total starts at the articles' subtotal; a host may
    // have the screen accept itself.
    void Activar();
    bool DatosValidos();
    // The model takes the texts of the totals boxes as they stand.
    void TomarCajas();
    // The page changed: caption, the converted total, the summary, the focus.
    void SSTab1_Click(int pestana);
    // The caption of a totals box's row, bold blue while the box has the focus; also the
    // purchase nets and the manual total kept as bases.
    QLabel *EtiquetaDe(int indice) const;
    void Resalta(int indice, bool resaltado);
    void CajaEnfocada(QLineEdit *caja, bool entra);
    // A totals box taken as Enter takes it (a total typed by hand gives the taxed net), the
    // focus left where it is; true when its value was accepted.
    bool TomarCaja(QLineEdit *caja);
    // The payment page after the total changed: the proposal, the change line, the label.
    void SeguirElTotal();
    // The card lines with an instalment plan, on the balance the other lines leave.
    void PlanearTarjetasDeNuevo();
    // The perceptions an instalment plan is computed with, and whether the setting leaves
    // them out of the plan's surcharge.
    Moneda PercepcionesDeLaTarjeta() const;
    static bool PercepcionesFueraDelCoeficiente();
    // A second showing of the screen kept with its payments: the figures handed over again.
    void MostrarDeNuevo();
    // Enter in a totals box: validated, then the next box (the total, the accept button).
    void TxtFields_Enter(QLineEdit *caja);
    // Some VAT rate where there is a taxed net (a company outside VAT excepted).
    bool ValidaAlicuotasIVA();
    // The accept step after the accept request's checks.
    void aceptar();
    // The boxes into the members the engine reads back.
    void CargarValores();
    Moneda Restante() const;
    // A card account with surcharged plans asks for the instalments; a cancel leaves the
    // arguments as they came. The line's amount comes lowered to the voucher total.
    void VerCuotas(const QString &cuenta, qint64 &cuotas, Moneda &importe, Moneda &recargo,
        Moneda &saldo, QString &socio, QString &cupon, QString &autorizacion);
    QString ClaveImprimeRecibo() const;
    // The state 0, 1 or 2 of the receipt box as a setting gives it (its leading number,
    // halves to even); nullopt for any other value.
    static std::optional<int> EstadoImprimeRecibo(const QString &valor);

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
    bool validando_ = false;
    bool cerrando_ = false; // an accept or a cancel is hiding the screen
    bool enAceptar_ = false; // the accept step is running
    bool mostrada_ = false; // shown before: the screen kept with its payments
    // The cash proposal last put in the quick entry (code, amount).
    std::pair<QString, QString> propuesta_;
    // The F2 a host's switch queued at load, taken once the screen is displayed.
    bool f2Pendiente_ = false;
    int mIntentosAceptar = 0;
    bool porSolapa_ = false;
    // The totals box that last had the focus.
    int mIndiceCampoActual = -1;
    QString mMedioDePagoContado;
    // The quick-entry box the focus left with its window (for a message box), if any.
    QObject *salioConLaVentana_ = nullptr;
};
