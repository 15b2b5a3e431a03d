#pragma once

#include "ConsultaGrilla.h"

#include <QString>
#include <QWidget>
#include <functional>

class FlexGrilla;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class Recordset;
struct ColumnaResultado;

// The data grid control: the rows of one query shown page by page, with a filter bar
// (records per page, search box and field, toolbar), a command bar (page navigation, page
// list, sort, column chooser, row count) and a status bar. It runs every query on the
// session's main connection and never closes it. A host sets the properties, then calls
// LoadQvDBGrid, and again to show changed data.
class QvDbGrid : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)
    Q_PROPERTY(QString CamposSel READ CamposSel WRITE SetCamposSel)
    Q_PROPERTY(QString Campos READ Campos WRITE SetCampos)
    Q_PROPERTY(QString OrdinalSel READ OrdinalSel WRITE SetOrdinalSel)

public:
    explicit QvDbGrid(QWidget *padre = nullptr);
    ~QvDbGrid() override;

    // --- Properties ---
    // The connection text: reading gives pConnString; writing connects the session's
    // connection when it is not connected, and stores nothing.
    QString ConString() const { return pConnString; }
    void SetConString(const QString &Valor);
    QString Sql() const { return c_.Sql; }
    // Stores the text followed by one blank.
    void SetSql(const QString &valor);
    QString PrimaryKey() const { return c_.PrimaryKey; }
    void SetPrimaryKey(const QString &valor);
    int PageSize() const { return c_.PageSize; }
    void SetPageSize(int registros);
    int Find() const { return c_.Find; }
    void SetFind(int valor);
    int Order() const { return c_.Order; }
    void SetOrder(int valor);
    bool Columnas() const { return columnas_; }
    void SetColumnas(bool valor);
    bool OcultarOrdenar() const { return ocultarOrdenar_; }
    void SetOcultarOrdenar(bool valor);
    QString OrderBy() const { return c_.OrderBy; }
    void SetOrderBy(const QString &valor);
    int OrdenSent() const { return c_.OrdenSent; }
    void SetOrdenSent(int valor);
    QString CamposSel() const { return c_.CamposSel; }
    void SetCamposSel(const QString &campos);
    QString Campos() const { return c_.Campos; }
    void SetCampos(const QString &campos);
    QString OrdinalSel() const { return c_.OrdinalSel; }
    void SetOrdinalSel(const QString &ordinales);
    bool AnchoColFijo() const { return anchoColFijo_; }
    void SetAnchoColFijo(bool valor);
    int FormatDate() const { return c_.FormatDate; }
    void SetFormatDate(int valor);
    int PaginaActual() const { return paginaActual_; }
    int UltimaPagina() const { return ultimaPagina_; }
    // The place of the command bar and of the filter bar: 1 lets the grid start right under
    // the filter bar; a filter bar of 2 goes under the grid; with values above 4 in both
    // the grid keeps its size when the control is resized.
    int AlignCommandBar() const { return alignCommandBar_; }
    void SetAlignCommandBar(int valor);
    int AlignFilterBar() const { return alignFilterBar_; }
    void SetAlignFilterBar(int valor);

    // --- Public members ---
    QString pConnString;
    bool pColorIntercalado = false;
    bool pPintaFilaSel = false;
    QString pCamposTotalizar;
    // The final-total row: the totals of gCamposSum (or pCamposTotalizar, or "Importe")
    // combined by gOperacion into the column gColumnaTotalF, with the legend gLeyendaTot.
    bool gTotalFinal = false;
    QString gCamposSum;
    QString gOperacion;
    QString gColumnaTotalF;
    QString gLeyendaTot;
    qint64 gColorTot = 0;
    bool gPintarFila = false;

    // --- Methods ---
    void LoadQvDBGrid();
    // Empties and hides the grid and its edit box, disables the control, keeps the sort
    // as it is (OrdenSent 3) and gives the control the user's skin.
    void inicializa();
    // The user's window skin on a form.
    void CargarSkin(QWidget *Formulario);
    void CargarPaginas();
    void CargarGrid();
    void CargarPagina(int cual);
    void CargarCampos();
    void LeerCampos();
    void GrabaCampos();
    void AjustarColumnas();
    void AsignarOrdinal();
    void TotalizadorFinal();
    void BuscarTexto();
    QString EquiCampo(const QString &campo, bool equivalencia) const;
    // The first column of `grid` whose trimmed heading equals the title (letter case
    // ignored); its column count when none does.
    int IndexColGrid(const QString &titulo, const FlexGrilla *grid) const;
    // The whole current result (the search included) into a spreadsheet, opened at once:
    // the control's own export in the suite's customer and schedule programs (their
    // executable names: "Morvelt.INI", section "Programas", keys "Clientes" and "Agenda"),
    // the module's in every other.
    void ExportarExcel();
    // The control's own export of a query: the progress drawn on `PicMsg`, stopped by
    // "Cancelar carga..." (the rows written so far go out); field names compare without
    // regard to case; the title line carries the workstation's date. Returns the file.
    QString ExportarExcelPorRsOSCX(const QString &Sql, bool Preview, const QString &ElTitulo,
        const QString &ElTitulo1, const QString &ElNombre, QLabel *PicMsg, int cantHojas,
        const QString &CamposTotaliza);
    // Draws the message and a bar of that percentage in the colour (a VB colour number)
    // on the picture box.
    void ProgressBar(QLabel *picture, double Percent, qint64 Color, const QString &Mensaje);

    // The query state, for the exports and for tests.
    const ConsultaGrilla &Consulta() const { return c_; }
    qint64 TotalRegistros() const { return c_.gTotalRegistros; }
    // The command line that keys the saved layout (the program's own by default).
    void SetLineaComando(const QString &linea) { lineaComando_ = linea; }

    // --- Controls ---
    QComboBox *CboRegistros;
    QLineEdit *txtBuscar;
    QComboBox *CboFiltroCampo;
    QToolBar *Toolbar1;
    QAction *BtnBuscar;
    QAction *BtnActualizar;
    QAction *BtnAjustaCol;
    QAction *BtnExcel;
    QAction *MnuBuscarActual;
    QAction *MnuBuscarTodas;
    QWidget *FrmFiltros;
    QPushButton *CmdCancel;
    QLabel *PicMsg;
    QProgressBar *Pbar;
    FlexGrilla *MSFlexGrid1;
    FlexGrilla *MsFlexGrid;
    QWidget *FrmComandos;
    QToolButton *cmdPrimero;
    QToolButton *cmdAnterior;
    QLabel *lblPaginas;
    QToolButton *cmdSiguiente;
    QToolButton *cmdUltimo;
    QLabel *lblPagSelect;
    QComboBox *cboPagSelect;
    QToolButton *Toolbar2;
    QAction *MnuOrdenIndividual;
    QAction *MnuOrdenMultiple;
    QToolButton *ImgOrdenAsc;
    QToolButton *ImgOrdenDesc;
    QToolButton *ImgOrdenN;
    QPushButton *cmdColumnas;
    QLabel *LblTotalReg;
    QStatusBar *StatusBar1;
    QLineEdit *txtEdit1;
    QLineEdit *txtEdit;

    static inline const QString TextoBuscar = QStringLiteral("Ingrese el texto a buscar...");

    // Handlers of the controls, callable as the operator's commands.
    void cmdPrimero_Click();
    void cmdAnterior_Click();
    void cmdSiguiente_Click();
    void cmdUltimo_Click();
    void cboPagSelect_Click();
    void CboRegistros_Click();
    void CboRegistros_Enter();
    void cmdColumnas_Click();
    void ImgOrdenAsc_Click();
    void ImgOrdenDesc_Click();
    void ImgOrdenN_Click();
    void Toolbar1_ButtonClick(const QString &clave);
    void CmdCancel_Click();

signals:
    // A property was assigned; `propiedad` is its name ("PageSize", "CamposSel", "SQL"...).
    void PropiedadCambiada(const QString &propiedad);
    void PaginaCargada(int &PageNumber);
    void ColumnasAjustadas();
    void MsFlexGridClick();
    void MsFlexGridDblClick();
    void MsFlexGridGotFocus();
    void MsFlexGridLostFocus();
    void MsFlexGridEnterCell();
    void MSFlexGridKeyDown(int &KeyCode, int &Shift);
    void MSFlexGridKeyPress(int &KeyAscii);
    void MSFlexGridLeaveCell();
    void MSFlexGridMouseDown(int &Button, int &Shift, float &X, float &Y);
    void MSFlexGridRowColChange();
    void MSFlexGridKeyUp(int &KeyCode, int &Shift);
    void txtEditChange();
    void txtEditClick();
    void txtEditDblClick();
    void txtEditGotFocus();
    void txtEditLostFocus();
    void txtEditKeyDown(int &KeyCode, int &Shift);
    void txtEditKeyPress(int &KeyAscii);
    void txtEditMouseDown(int &Button, int &Shift, float &X, float &Y);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Reacomodar();
    void ConstruirControles();
    void Protegido(const QString &rutina, const std::function<void()> &accion);
    void MostrarPaginaActual();
    // The body of CargarPaginas: count when no count is kept, list the pages, show the page.
    void ContarYListarPaginas();
    void SincronizarCombos();
    void MarcarMenu(QAction *elegido, QAction *otro);
    void MarcarMenus();
    void ElegirEnMenu(QAction *elegido, QAction *otro, int &valor, int item);
    void ReiniciarBusqueda();
    void LlenarGrilla(const Recordset &rs);
    QStringList Encabezados() const;
    bool TeclaGrilla(QKeyEvent *evento);
    void MarcarCeldaActual();
    void MSFlexGrid1_EnterCell();
    std::vector<ColumnaResultado> Sonda(const QString &sql);

    ConsultaGrilla c_;
    bool columnas_ = false;
    bool ocultarOrdenar_ = false;
    bool anchoColFijo_ = false;
    int paginaActual_ = 1;
    int ultimaPagina_ = 0;
    int gColOrden_ = 0;
    bool gCancelarCarga_ = false;
    bool gSincronizando_ = false;
    bool ocupada_ = false;
    // The first load's records-per-page choice came while the pages were being listed.
    bool paginasPendientes_ = false;
    int contFlechas_[2] = {0, 0};
    int alignCommandBar_ = 2;
    int alignFilterBar_ = 1;
    QString lineaComando_;
};
