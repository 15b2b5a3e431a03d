#pragma once

#include "AsientoHtml.h"
#include "DetalleComprobanteHtml.h"
#include "ReciboDetalleHtml.h"
#include "StockHtml.h"
#include "VentanaPagina.h"
#include "clsCtrlDiff_HTM.h"

#include <QString>

struct EnlacePagina;
struct RutaEnlace;

// The load of a page window (the detail window and the four drill-down windows): the session
// start, run on every load as the main window runs it (with the session open it shows the
// progress banner, reloads the settings, checks the user again and writes one more access
// row), and the form's preparation. A failing step is passed over.
void CargarVentanaPagina(QWidget *ventana);

// The four drill-down windows: a sale or purchase voucher, a receipt or payment, a stock
// voucher, and a voucher's accounting entry. Mostrar writes "Style_CtrlDIFF.css" and the
// window's page file into the private temporary folder and shows the page; the links open
// further windows (the accounting entry in the program's one window of that kind) or start
// the article card.
class FrmControlDiferencias : public VentanaPagina
{
    Q_OBJECT

public:
    enum Tipo { Comprobante, Recibo, Stock, Asiento };

    explicit FrmControlDiferencias(Tipo tipo, QWidget *padre = nullptr);

    Tipo Clase() const { return tipo_; }
    QString CarpetaPagina;
    QString ArchivoPagina;
    // The clock of the date the pages show as today's, read when a page is written (tests
    // set it).
    void FijarReloj(const std::function<QDate()> &reloj);

    // `EsVenta` is not read by the entry window; `Cuenta` only by the voucher and entry
    // windows.
    void Mostrar(const QString &iTc, const QString &iSucursal, const QString &iNumero,
        const QString &iLetra, bool EsVenta, const QString &Cuenta = {});

    // The page file name of a kind of window.
    static QString ArchivoDe(Tipo tipo);
    // Opens the window a voucher link routes to, on top of `origen`: a new window, shown modal
    // or modeless as the route says, or the shared entry window. Nothing for no route.
    static void AbrirRuta(
        const RutaEnlace &ruta, const EnlacePagina &enlace, QWidget *origen, bool conCuenta);
    // The program's one accounting-entry window, loaded with the entry and shown modeless.
    static FrmControlDiferencias &AbrirAsiento(QWidget *origen, const QString &tc,
        const QString &sucursal, const QString &numero, const QString &letra,
        const QString &cuenta);

private:
    void LinkCommand(const QString &enlace);
    void Articulo(const QString &codigo);

    Tipo tipo_;
    clsCtrlDiff_HTM estilo_;
    DetalleComprobanteHtml comprobante_;
    ReciboDetalleHtml recibo_;
    StockHtml stock_;
    AsientoHtml asiento_;
};
