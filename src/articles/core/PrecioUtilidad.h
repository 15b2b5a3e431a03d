#pragma once

#include "Moneda.h"

#include <QString>

// What the sale-price rule reads from the article screen: cost, price, VAT rate (the
// settings' default already put in place of a zero), markup percentage, whether VAT applies
// (prices with VAT and the article not exempt) and the configured amount decimals.
struct DatosPrecio
{
    Moneda Costo;
    Moneda Precio;
    Moneda TasaIVA;
    Moneda Utilidad;
    bool IvaAplica = false;
    int Decimales = 2;
};

// What it gives back: a new price (its box text and PrecioActual) or a new markup (its box
// text and UtilidadActual); nothing when neither changes.
struct ResultadoPrecio
{
    bool CambiaPrecio = false;
    QString TextoPrecio;
    Moneda PrecioActual;
    bool CambiaUtilidad = false;
    QString TextoUtilidad;
    Moneda UtilidadActual;
};

// Keeps price, cost and markup consistent: after the markup or the cost changed the price
// follows (VAT added where it applies); after the price changed the markup follows (VAT
// taken out first). `campo` is the DataField of the box that changed, any letter case.
ResultadoPrecio CalculaPrecioUtilidad(
    const QString &campo, bool desdeUtilidad, const DatosPrecio &d);

// The amount rounded to `decimales` (halves to even) in the locale's form without
// thousands separators: 157.3 with 2 gives "157,30" under es-AR.
QString TextoImporte(const Moneda &m, int decimales);
