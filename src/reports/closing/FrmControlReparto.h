#pragma once

#include "GrillaInforme.h"
#include "InformeCierreReparto.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTableWidget;

// "Informe Cierre de Reparto": the route closing report of one trip or one period-mode
// collection, modeless, one window for the whole run. The report and the current-account
// list it closes with belong to the trip it was opened for, also when "Ver detallado"
// rebuilds it.
class FrmControlReparto : public QDialog
{
    Q_OBJECT

public:
    explicit FrmControlReparto(QWidget *padre = nullptr);

    // Set by the opener before the report is built.
    bool EsReparto = true;
    QString NroReparto;
    QString Fhd;
    QString FHH;
    // The route-collections window's voucher list as it stood when the report was asked for.
    std::vector<ItemCtaCte> ListaCtaCte;

    QTableWidget *Grid = nullptr;
    QPushButton *CmdDetallado = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdExcel = nullptr;

    // The summary report.
    void Form_Load();
    // Empties the grid for a pass: three columns in the detailed layout, else two.
    void Encolumnar();
    // One pass of the report into the grid.
    void CargarTotalReparto(bool detalle);
    const GrillaInforme &Informe() const { return informe_; }
    const TotalesCierre &Totales() const { return totales_; }

    void CmdDetallado_Click();
    void CmdAceptar_Click();
    // Exports the grid as shown (its first row as the sheet's headings); returns the file
    // written, or an empty text. `ruta` empty: a temporary file, opened.
    QString CmdExcel_Click(const QString &ruta = {});
    // Opens the detail window of the voucher whose key text is in column 0 of the row.
    void Grid_DblClick(int fila);

private:
    void Mostrar();
    int AnchoX(int caracteres) const;

    bool detallado_ = false;
    GrillaInforme informe_;
    TotalesCierre totales_;
};

// The route collections window's report command: the single report window takes the mode,
// the period and the trip, reads the current-account list of the opener's "ListView1", and
// shows the summary report (a window already open comes to the front with the new trip).
void MostrarControlReparto(QWidget *padre, bool esReparto, const QString &fhd, const QString &fhh,
    const QString &nroReparto);

// The voucher list of a route collections window (its report-view list "ListView1"), as the
// current-account block reads it: "Cliente", "Comprobante" and "Saldo" of every row.
std::vector<ItemCtaCte> LeerListaCtaCte(const QWidget *ventana);
