#pragma once

#include "DetalleComprobanteHtml.h"
#include "VentanaPagina.h"
#include "clsConsCptesVtas.h"

#include <QString>

// The detail page of one sale or purchase voucher in its window: Mostrar writes "Style.css"
// and "FrmConsCpteVtasDetalle.htm" into the private temporary folder and shows the page;
// its links open the drill-down pages; the MAIL button hands the page to the sending screen
// (refused, with a message, when the page shown could not be saved).
class FrmConsCpteVtasDetalle : public VentanaPagina
{
    Q_OBJECT

public:
    explicit FrmConsCpteVtasDetalle(QWidget *padre = nullptr);

    // Writes the purchase-request page instead of the voucher page (no caller sets it).
    bool EsSPNL = false;
    QString CarpetaPagina;
    QString ArchivoPagina;

    void Mostrar(const QString &iTc, const QString &iSucursal, const QString &iNumero,
        const QString &iLetra, bool EsVenta);
    // The page writer (tests fix its date).
    DetalleComprobanteHtml &Escritor() { return escritor_; }

    // The program's one window: created on first use, dropped when it is closed.
    static FrmConsCpteVtasDetalle &Compartida();
    // Opens the window for a voucher, modeless (the entry other screens reach).
    static void Abrir(QWidget *padre, const QString &tc, const QString &sucursal,
        const QString &numero, const QString &letra, bool esVenta);

private:
    void LinkCommand(const QString &enlace);
    void EnviarMail();

    clsConsCptesVtas estilo_;
    DetalleComprobanteHtml escritor_;
    // True when the page shown is the one in ArchivoPagina.
    bool guardada_ = false;
};
