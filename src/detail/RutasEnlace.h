#pragma once

#include <QString>

// Which window a voucher link opens, by the voucher's type and the kind of window the link
// was clicked in. Types are compared without regard to case and as they stand (a type with
// blanks is no type).
struct RutaEnlace
{
    enum Ventana { Ninguna, Comprobante, Recibo, Stock, Asiento };
    // The window the link is clicked in.
    enum Origen { DesdeDetalle, DesdeComprobante, DesdeRecibo, DesdeStock, DesdeAsiento };

    Ventana ventana = Ninguna;
    // The sales tables (True) or the purchase tables.
    bool esVenta = true;
    // Shown modal: a sales voucher opened from the voucher detail window.
    bool modal = false;

    static RutaEnlace De(Origen origen, const QString &tc);
};
