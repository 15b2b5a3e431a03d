#pragma once

#include "GrillaInforme.h"
#include "InformeCierreReparto.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

// "Informe Cierre de Reparto": the route closing report of one trip or one period-mode
// collection, modeless, one window for the whole run. Every build reads the opener's voucher
// list as it stands at that moment; "Ver detallado" while the opener's list was loaded for a
// guide other than the report's is refused, so one report never mixes two trips.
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

    QTableWidget *Grid = nullptr;
    QPushButton *CmdDetallado = nullptr;
    QPushButton *CmdAceptar = nullptr;
    QPushButton *CmdExcel = nullptr;

    // The summary report.
    void Form_Load();
    // Empties the grid for a pass: three columns in the detailed layout, else two.
    void Encolumnar();
    // One pass of the report into the grid, with the opener's voucher list as it stands now.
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
    // The customer name (guide view) and the detail of an entry line of the voucher whose key
    // text stands in column 0 of the grid's row; empty without a key text or without a row.
    QString ElCliente(qint16 fila) const;
    QString ElCliente2(qint16 fila) const;

private:
    void Mostrar();
    // True when the opener has no voucher list or its list was loaded for the report's guide;
    // else a notice.
    bool PrincipalMuestraElViaje() const;
    int AnchoX(int caracteres) const;

    bool detallado_ = false;
    GrillaInforme informe_;
    TotalesCierre totales_;
};

// The route collections window's report command: the single report window takes the mode,
// the period and the trip and shows the summary report; a window already open only comes to
// the front and keeps its report, the new trip waiting for the next "Ver detallado".
void MostrarControlReparto(QWidget *padre, bool esReparto, const QString &fhd, const QString &fhh,
    const QString &nroReparto);

// The voucher list of a route collections window (its report-view list "ListView1"), as the
// current-account block reads it: "Cliente", "Comprobante" and "Saldo" of every row.
std::vector<ItemCtaCte> LeerListaCtaCte(const QWidget *ventana);
// The guide a route collections window's voucher list was loaded for (the list's property
// "GuiaCargada", empty when nothing is loaded); nothing when the window has no such list.
std::optional<QString> LeerGuiaCargada(const QWidget *ventana);
