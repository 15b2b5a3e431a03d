/*
 * Works out a sale price from cost and profit percentage, or the percentage from a typed price,
 * adding or removing VAT, and writes amounts with fixed decimals.
 */
#include "PrecioUtilidad.h"

#include <QLocale>

QString TextoImporte(const Moneda &m, int decimales)
{
    const int d = std::clamp(decimales, 0, 4);
    QString t = m.Redondear(d).ATexto();
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString enteros = punto < 0 ? t : t.left(punto);
    QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    // Pads the decimals: 12.5 with two has fraction "5", which becomes "50".
    fraccion = fraccion.leftJustified(d, QLatin1Char('0'), true);
    return d == 0 ? enteros : enteros + QLocale().decimalPoint() + fraccion;
}

ResultadoPrecio CalculaPrecioUtilidad(
    const QString &campo, bool desdeUtilidad, const DatosPrecio &d)
{
    ResultadoPrecio r;
    const double tasa = 1.0 + d.TasaIVA.ADouble() / 100.0;
    if (desdeUtilidad || campo.compare(QLatin1String("Costo"), Qt::CaseInsensitive) == 0) {
        if (d.Utilidad <= Moneda())
            return r;
        // Cost 100 with 30 percent gives 130; at a VAT of 21 the price is 157.30.
        Moneda p = d.Costo + Moneda::DesdeDouble((d.Utilidad * d.Costo).ADouble() / 100.0);
        if (d.IvaAplica)
            p = Moneda::DesdeDouble(p.ADouble() * tasa);
        r.CambiaPrecio = true;
        r.TextoPrecio = TextoImporte(p, d.Decimales);
        r.PrecioActual = p;
        return r;
    }
    if (campo.compare(QLatin1String("Precio"), Qt::CaseInsensitive) != 0)
        return r;
    Moneda p = d.Precio;
    if (d.IvaAplica)
        p = Moneda::DesdeDouble(p.ADouble() / tasa);
    Moneda m;
    // With no cost the percentage stays 0, which avoids the division.
    if (!d.Costo.EsCero())
        m = Moneda::DesdeDouble(
            (p * Moneda::DesdeEntero(100)).ADouble() / d.Costo.ADouble() - 100.0);
    m = m.Redondear(std::clamp(d.Decimales, 0, 4));
    r.CambiaUtilidad = true;
    r.UtilidadActual = m;
    // Cost 100 and net price 80 show "0", while UtilidadActual keeps -20.
    r.TextoUtilidad = d.Costo < p ? m.ATextoLocal() : QStringLiteral("0");
    return r;
}
