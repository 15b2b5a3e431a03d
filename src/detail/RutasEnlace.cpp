/*
 * Picks the window for a voucher link by testing the type against fixed lists in turn: sales,
 * purchases, receipts, then two single types that also depend on the origin. A type that matches
 * nothing keeps the struct's defaults, so the result is Ninguna.
 */
#include "RutasEnlace.h"

#include <QStringList>

namespace {
bool En(const QString &tc, const QStringList &tipos)
{
    for (const QString &t : tipos)
        if (tc.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

RutaEnlace RutaEnlace::De(Origen origen, const QString &tc)
{
    static const QStringList ventas{QStringLiteral("FC"), QStringLiteral("NC"),
        QStringLiteral("DBC"), QStringLiteral("ND"), QStringLiteral("NCFP"), QStringLiteral("FP"),
        QStringLiteral("TK"), QStringLiteral("TKFC"), QStringLiteral("RM"), QStringLiteral("NP")};
    static const QStringList compras{QStringLiteral("FCC"), QStringLiteral("FPC"),
        QStringLiteral("NCC"), QStringLiteral("NDC"), QStringLiteral("NCCP"), QStringLiteral("OC"),
        QStringLiteral("RMC")};
    static const QStringList recibos{QStringLiteral("CBFP"), QStringLiteral("CB"),
        QStringLiteral("CBCT"), QStringLiteral("PG"), QStringLiteral("OPG"),
        QStringLiteral("PGFP")};

    // "OT" clicked in any other window matches no list and ends as Ninguna.
    RutaEnlace ruta;
    // The voucher detail window counts the work order among the sales.
    const bool venta = En(tc, ventas) || (origen == DesdeDetalle && En(tc, {QStringLiteral("OT")}));
    // From DesdeDetalle, "nc" gives Comprobante with esVenta and modal true; "NCC" gives
    // Comprobante with both false.
    if (venta || En(tc, compras)) {
        ruta.ventana = Comprobante;
        ruta.esVenta = venta;
        ruta.modal = venta && origen == DesdeDetalle;
    } else if (En(tc, recibos)) {
        ruta.ventana = Recibo;
    } else if (En(tc, {QStringLiteral("IR")})) {
        // From a receipt, stock or entry window "IR" opens nothing.
        if (origen == DesdeDetalle || origen == DesdeComprobante)
            ruta.ventana = Stock;
    } else if (En(tc, {QStringLiteral("NCPE")})) {
        if (origen == DesdeDetalle || origen == DesdeComprobante || origen == DesdeStock)
            ruta.ventana = Asiento;
    }
    return ruta;
}
