#pragma once

#include "EscritorPagina.h"
#include "clsConsCptesVtas.h"

#include <QString>
#include <functional>

class Recordset;

// The detail page of one sale or purchase voucher: company line, title, header block,
// items, tasks, observations, payment means of a receipt, totals footer, related vouchers,
// receptions, action history, business unit, order preparation and the link to the
// voucher's accounting entry. The voucher detail window writes it with
// GenerarDetalleComprobante; the drill-down voucher window writes its own form of it with
// GenerarPagina (another title table, fewer item columns, links that carry the account).
class DetalleComprobanteHtml : public EscritorPagina
{
public:
    // The page head for a date.
    using Cabecera = std::function<QString(const QDate &fecha)>;

    explicit DetalleComprobanteHtml(const clsConsCptesVtas &estilo);
    explicit DetalleComprobanteHtml(Cabecera cabecera);

    // Writes the page file; the key parts go into the page as given.
    void GenerarDetalleComprobante(const QString &ruta, const QString &iTc,
        const QString &iSucursal, const QString &iNumero, const QString &iLetra, bool EsVenta);

    // The drill-down form. `Cuenta` is the customer's or supplier's account; when it is empty
    // the voucher's own account (from its header) takes its place in the lists and links.
    void GenerarPagina(const QString &ruta, const QString &iTc, const QString &iSucursal,
        const QString &iNumero, const QString &iLetra, bool EsVenta, const QString &Cuenta);

    // The page of a purchase request (number: branch, number and letter joined).
    void GenerarDetalleSolicitud(const QString &ruta, const QString &iTc, const QString &iSucursal,
        const QString &iNumero, const QString &iLetra, bool EsVenta);

    // True when the last run found the voucher's header row.
    bool Encontrado() const { return encontrado_; }

    // The company line and the title (shared with the purchase-request page).
    void CabeceraYTitulo(const QString &iTc, const QString &iSucursal, const QString &iNumero,
        const QString &iLetra);

private:
    void Generar(const QString &ruta, bool EsVenta);
    void Encabezado(const Recordset &cab);
    void ListaInsumos(const Recordset &cab);
    void ListaTareas(const Recordset &cab);
    void ListaObservaciones(const Recordset &cab);
    // The payment means of a receipt: the lines of its entry off the customer's account.
    void MediosDePago(const Recordset &cab);
    void Totales(const Recordset &cab);
    void Aplicaciones();
    void OrdenDeTrabajo();
    void Recepciones();
    void Historial(const Recordset &cab);
    void Preparacion();
    // The complement condition of the sale lists ("idcomplemento=" and the number).
    QString CondicionComplemento(const Recordset &cab) const;

    // The account condition of the drill-down lists (the voucher's account, blank included);
    // the detail window's lists have none.
    QString CondicionCuenta() const;
    // "_CUENTA_" and the account, in the drill-down links.
    QString SufijoCuenta() const;

    Cabecera cabecera_;
    bool desglose_ = false;
    QString cuenta_;
    QString tc_, suc_, num_, let_, id_, tc4_;
    bool venta_ = true;
    bool encontrado_ = false;
};
