#pragma once

#include "ControlLiquidacion.h"

#include <QDialog>

class QPushButton;
class QTabBar;
class QTreeWidget;

// "Control Liquidacion": delivered against invoiced goods of the trip in the guide box,
// modal, one list under three tabs ("Resumido", "Detallado por comprobante", "Detallado
// por Cliente"); each tab reloads the list from the database.
class frmControlLiquidacion : public QDialog
{
    Q_OBJECT

public:
    explicit frmControlLiquidacion(QWidget *padre = nullptr);

    // The trip's load guide, as the route collections window's guide box holds it.
    QString Guia;

    QPushButton *CmdExcel = nullptr;
    QPushButton *cmdSalir = nullptr;
    QTabBar *SSTab1 = nullptr;
    QTreeWidget *lstResumen = nullptr;

    // Opens on "Resumido" with the summary loaded.
    void Form_Load();
    void CargarResumen();
    void CargarDetalle();
    void CargarDetalleCliente();
    void SSTab1_Click(int pestana);
    // Exports the list as shown; returns the file written, or an empty text.
    QString CmdExcel_Click(const QString &ruta = {});
    const ListaLiquidacion &Lista() const { return lista_; }

private:
    void CargarDetalleDe(bool porCliente);
    void Mostrar();

    ListaLiquidacion lista_;
};

// The route collections window's "Control Liquidacion": the window for the guide, modal.
void MostrarControlLiquidacion(QWidget *padre, const QString &guia);
