#pragma once

#include "BajaCobranzas.h"

#include "CargaPlanilla.h"
#include "Moneda.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class BarraEstado;
class FhOcx;
class ListaVista;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QListWidget;
class QPushButton;
class QTimer;
class QTreeWidgetItem;

// "Cobranzas por Reparto": the route-collections window, the program's start-up window.
// The operator chooses a trip by its load guide (or, in the period mode, a date range under
// a pseudo guide), loads its vouchers, expenses, collections and delivery notes, checks the
// vouchers that were paid and enters the amounts collected.
//
// Lists (layouts in DisenoListas): ListView1 the vouchers, ListView2 the expenses,
// ListView3 the collections, lstResumen the delivery notes. The guide is always read from
// txtFields[0] and the mode from ChkGuia (checked: trip mode).
class FrmCobranzasReparto : public QMainWindow
{
    Q_OBJECT

public:
    explicit FrmCobranzasReparto(QWidget *padre = nullptr);
    ~FrmCobranzasReparto() override;

    // The start-up: session start, skin, cash-account list, business unit, the user's
    // saved state, the server date, the trip mode, the status bar and the highest trip.
    // The session start ends the program (FinPrograma) when it gives up.
    void Form_Load();

    // The cash account chosen in CmbMediosDePago, or "NO_SELECCIONADA".
    QString CuentaMedioDePago() const;
    // The collection date of the box; nullopt when the box is empty or holds no date.
    std::optional<QDateTime> FechaCobranza() const;
    // True while a load runs: the commands that start runs are ignored meanwhile.
    bool Ocupada() const { return ocupada_; }
    // The hit column of the last double click (0 when it hit no row).
    int ColumnaEditada() const { return columnaEditada_; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // Shown maximised, the window takes the screen's free area itself, so that a display
    // without a window manager shows it whole too; restored, it takes its design size centred
    // on the screen.
    void showEvent(QShowEvent *evento) override;
    void changeEvent(QEvent *evento) override;

private:
    // The tests' view of the window (tests/collections): the controls they drive and the
    // state they check. Nothing else reaches the window's members.
    friend struct AccesoPruebaCobranzas;

    // --- Parameters frame ---
    QFrame *FrmParametros = nullptr;
    QCheckBox *ChkGuia = nullptr;
    QLabel *Label1 = nullptr; // "Fecha Cobranza...:"
    // [0] the guide (DataField "GuiaDeCarga"), [1] the collection date ("FECHA_FINALIZACION").
    std::vector<QLineEdit *> txtFields;
    QLabel *Label3 = nullptr;
    FhOcx *FhOcx1 = nullptr;
    QPushButton *CmdBuscar = nullptr;
    QFrame *FrmMedioDePago = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *CmbMediosDePago = nullptr;
    QPushButton *cmdChange = nullptr;
    QLabel *LblCaja = nullptr;
    QLabel *LBLUNEG = nullptr;
    QListWidget *LblDetalleRecepcion = nullptr; // the reception detail, one line per call

    // --- Business-unit panel ---
    QFrame *FrmChange = nullptr;
    QLabel *Label8 = nullptr;
    QComboBox *cboUnegocio = nullptr;
    QLabel *Label9 = nullptr;
    QComboBox *cboCaja = nullptr;
    QPushButton *cmdSiguiente = nullptr;

    // --- Vouchers frame ---
    QGroupBox *FrmComprobantes = nullptr;
    QLabel *lblBusqueda = nullptr;
    QLineEdit *txtBusqueda = nullptr;
    QPushButton *CmdMarcarTodos = nullptr;
    QPushButton *CmdDesmarcarTodos = nullptr;
    QPushButton *CmdConsulta = nullptr;
    QPushButton *CmdCtaCte = nullptr;
    QPushButton *CmdReimprimir = nullptr;
    QPushButton *CmdReporte = nullptr;
    QPushButton *CmdBilletes = nullptr;
    QPushButton *CmdCobrar = nullptr;
    QPushButton *CmdFinaliza = nullptr;
    QPushButton *CmdSalir = nullptr;
    ListaVista *ListView1 = nullptr;
    QLineEdit *txtEdit = nullptr;
    std::vector<QLabel *> Label2; // the captions of the three lower lists
    ListaVista *ListView2 = nullptr;
    QPushButton *CmdBorrarGastos = nullptr;
    ListaVista *ListView3 = nullptr;
    QPushButton *CmdBorrar = nullptr;
    ListaVista *lstResumen = nullptr;
    QPushButton *cmdControlLiquidacion = nullptr;

    // --- Below the frame ---
    QLabel *lblestados = nullptr;
    QLabel *LblTotal = nullptr;
    BarraEstado *sbStatusBar = nullptr;

    // --- Menu "Operaciones" ---
    QMenu *MnuOper = nullptr;
    QAction *MnuGrabar = nullptr;
    QAction *MnuFinalizar = nullptr;
    QAction *MnuFactura = nullptr;
    QAction *mnuCargaNC = nullptr;
    QAction *MnuCobranza = nullptr;
    QAction *MnuCobranzaProforma = nullptr;
    QAction *MnuGasto = nullptr;
    QAction *MnuMover = nullptr;
    QAction *MnuAnular = nullptr;
    QAction *MnuAnulaGasto = nullptr;
    QAction *MnuSalir = nullptr;

    // --- Window-level state ---
    // The last field check, load or recording failed or has not finished.
    bool HuboError = false;
    // The field box the lookup works on (index in txtFields).
    int CampoActual = 0;
    // The voucher type of the route's cash outflows (setting EQU_CYB_CreditoCaja).
    QString TCCreditoCaja;
    // The business unit the window records under (not the session's gUNegocio).
    QString UNegocioActual;
    // The totals of the last load.
    TotalesCarga Totales;

    // --- Start-up, lists ---
    // Fills the cash-account list, reads TCCreditoCaja, clears HuboError.
    void inicializa();
    // One account of the cash-account list: its description shown, its code kept.
    void AgregarMedioDePago(const QString &descripcion, const QString &codigo);
    // Re-creates the columns of the three main lists and empties them.
    void InicializaDetalle();
    // The lists of the last load emptied, the delivery notes' too, and the totals line back
    // to its caption: what a mode switch leaves, since a list belongs to its mode's load.
    void VaciarListas();
    // The guide the lists were loaded for (empty: none). The voucher list carries it too, as
    // its property "GuiaCargada", for the screens that read that list.
    void MarcarGuiaCargada(const QString &guia);
    // True when the lists were loaded for the guide the box shows; otherwise the operator is
    // told which guide the lists show and how to go on.
    bool ListasDeLaGuia();
    void Encolumnar();
    // Appends a line to the reception-detail label.
    void AgregaDetalleRecepcion(const QString &texto);
    // The reception detail's whole text: "..." and each line added, after a carriage return
    // and line feed.
    QString DetalleRecepcion() const;
    // The index in txtFields of the box with that DataField; -1 when none.
    int IndiceCampo(const QString &dataField) const;

    // --- Trip choice ---
    void ChkGuia_Click();
    void VerSiGuia();
    QString UltimaGuia();
    QString UltimaTarvessa();
    // "&Cargar Datos >>>": clears the lists, checks the trip (trip mode), fills an empty
    // guide, loads the trip and the delivery notes. Also the reload after recording.
    void CmdBuscar_Click();
    // Enables the working controls when the guide names an open trip, else disables them.
    void validaviaje();
    // The lookup of the field box CampoActual (trip, pseudo guide or date).
    void ConsultarCampo();
    void txtFields_KeyDown(int index, int keyCode);
    void CampoValida(QLineEdit *caja);

    // --- The load ---
    void CargarDetallePlanilla(bool cobranzas, bool gastos, bool reparto);
    // The delivery-note summary.
    void CargarDetalle();
    std::optional<Moneda> ObtenerCantBlYkG(
        const QString &textoComprobante, bool sumarBultos, bool sumarKilos) const;

    // --- Selection and collected amounts ---
    void MarcarDesmarcar(bool marcar);
    // Enables "[F2] Grabar Cobranzas" exactly while some voucher row is checked.
    void Totalizar();
    // The 1-based position of the first ListView1 column with that caption; 0 when none.
    int IndiceColumna(const QString &caption) const;
    void ListView1_ItemCheck(QTreeWidgetItem *fila);
    void ListView1_DblClick();
    void ListView1_Click();
    void ListView1_ColumnClick(int posicion);
    void txtBusqueda_Change();
    // The in-place editor's apply step; false when the amount it holds was refused (too
    // large for an amount): the editor then stays open with it, for the operator to correct.
    bool AplicarEdicion();

    // --- Business unit and cash box ---
    void MostrarCambioUnidadNegocio(bool mantenerCerrado);
    void CargarUnidadesNegocio(bool todas);
    void CargarCajas(bool delaUnidad);
    void cmdChange_Click();
    void cmdSiguiente_Click();

    // --- Recording ---
    // "[F2] Grabar Cobranzas" (and the menu's F2): trip check in the trip mode, the
    // collection date check, ActualizarDatos, and the reload while HuboError is False.
    void CmdCobrar_Click();
    // Records the checked collections (see GrabacionCobranzas): the committed receipts'
    // rows are unticked.
    void ActualizarDatos();
    // "Finaliza Reparto": records the pending collections, then stamps the trip finished.
    void CmdFinaliza_Click();
    // "Borrar Cobranza seleccionada", "Borrar Gasto seleccionado", "Anular Gasto".
    void CmdBorrar_Click();
    void CmdBorrarGastos_Click();
    void MnuAnulaGasto_Click();
    // "Mover comprobantes a otra zona de reparto".
    void MnuMover_Click();

    // Checks the collection date box: empty (the server date is used), or an es-AR date
    // within the operating range. A refusal is shown, sets HuboError and puts the focus
    // back on the box.
    bool ValidarFechaCobranza();
    void CrearControles();
    void CrearMenu();
    void Conectar();
    void HabilitarControlesTrabajo(bool habilitar);
    void Rechazar(QLineEdit *caja, const QString &mensaje);
    void AvisoSaldo(const QString &texto);
    bool EsFilaTotales(const QTreeWidgetItem *fila) const;
    QTreeWidgetItem *FilaSeleccionada() const;
    void AbrirEditor(QTreeWidgetItem *fila, int columna);
    void ElegirFecha(QLineEdit *caja);
    QString Guia() const;

    // --- Commands to other screens and programs (FrmCobranzasRepartoComandos.cpp) ---
    void ConectarComandos();
    // "[F4]  Reporte" (and F4): the route closing report, modeless.
    void CmdReporte_Click();
    // "Control Liquidacion": the settlement control of the trip, modal.
    void cmdControlLiquidacion_Click();
    // "Ver  Comprobante": the clicked voucher printed again.
    void CmdReimprimir_Click();
    // "Ver  Detalle de Cuenta": the customer account program for the clicked account.
    void CmdCtaCte_Click();
    // "Carga de Nota de Crédito": the sales program, a credit note against the selection.
    void mnuCargaNC_Click();
    // A voucher-entry menu key ("CARGA_FC", ...): the sales program for that type, when
    // the user holds the task; a refused task or another key does nothing. No control of
    // the window raises it.
    void CargaComprobantePorTipo(const QString &clave);

    void Recargar(BajaCobranzas::Recarga recarga);
    // The receipt or expense selected in `lista` deleted by `borrar`, and the reload it asks.
    void Borrar(ListaVista *lista,
        BajaCobranzas::Resultado (*borrar)(const QString &, const std::optional<FilaMovimiento> &));
    // Some voucher row is ticked.
    bool HayFilasMarcadas() const;
    // Some ticked voucher has a collected amount above zero.
    bool HayCobranzasMarcadas() const;

    bool ocupada_ = false;
    bool cierrePendiente_ = false;
    // The reception detail's new lines shown at most every Dll_Display::IntervaloPintado ms.
    void MostrarDetalleRecepcion();
    QStringList detalleNuevo_; // lines not shown yet
    QElapsedTimer detalleMostrado_;
    QTimer *detallePendiente_ = nullptr;
    QPoint ultimoPuntero_;
    int columnaEditada_ = 0;
    QString claveEditada_;
    QString guiaCargada_;
};
