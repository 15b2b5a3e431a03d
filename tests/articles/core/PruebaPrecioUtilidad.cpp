#include "PrecioUtilidad.h"

#include <gtest/gtest.h>

namespace {

Moneda M(const char *t)
{
    return *Moneda::Leer(QString::fromLatin1(t));
}

// The rule's worked example and its edges: markup or cost to price, price to markup.
TEST(CalculaPrecioUtilidad, PrecioYUtilidadSeSiguen)
{
    struct Caso
    {
        const char *campo;
        bool desdeUtilidad;
        const char *costo, *precio, *tasa, *utilidad;
        bool iva;
        bool cambiaPrecio;
        const char *textoPrecio, *precioActual;
        bool cambiaUtilidad;
        const char *textoUtilidad, *utilidadActual;
    };
    const Caso casos[] = {
        // cost 100, markup 30, rate 21, prices with VAT: 130 and 157.30 with VAT
        {"Utl_P1", true, "100", "0", "21", "30", true, true, "157,30", "157.3", false, "", "0"},
        {"COSTO", false, "100", "0", "21", "30", true, true, "157,30", "157.3", false, "", "0"},
        // typing 145.20: 120 without VAT, markup 20
        {"Precio", false, "100", "145.20", "21", "0", true, false, "", "0", true, "20", "20"},
        // exempt (or prices without VAT): cost plus markup, typed price taken as it is
        {"Costo", false, "100", "0", "21", "30", false, true, "130,00", "130", false, "", "0"},
        {"precio", false, "100", "150", "21", "0", false, false, "", "0", true, "50", "50"},
        // a markup of 0 or below changes nothing
        {"Utl_P1", true, "100", "0", "21", "0", true, false, "", "0", false, "", "0"},
        {"Costo", false, "100", "0", "21", "-5", true, false, "", "0", false, "", "0"},
        // a positive markup over a cost of 0 gives 0
        {"Utl_P1", true, "0", "0", "21", "30", true, true, "0,00", "0", false, "", "0"},
        // a price below cost: the box shows 0, the markup kept is negative
        {"Precio", false, "100", "90", "21", "0", false, false, "", "0", true, "0", "-10"},
        // a cost of 0 and a typed price: 0 and 0
        {"Precio", false, "0", "90", "21", "0", false, false, "", "0", true, "0", "0"},
        // a markup with decimals, rounded to the configured two
        {"Precio", false, "3", "4", "0", "0", false, false, "", "0", true, "33,33", "33.33"},
        // any other field: nothing
        {"Descripcion", false, "100", "90", "21", "30", true, false, "", "0", false, "", "0"},
    };
    for (const Caso &c : casos) {
        DatosPrecio d{M(c.costo), M(c.precio), M(c.tasa), M(c.utilidad), c.iva, 2};
        const ResultadoPrecio r
            = CalculaPrecioUtilidad(QString::fromLatin1(c.campo), c.desdeUtilidad, d);
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(r.CambiaPrecio, c.cambiaPrecio);
        EXPECT_EQ(r.TextoPrecio, QString::fromLatin1(c.textoPrecio));
        EXPECT_EQ(r.PrecioActual, M(c.precioActual));
        EXPECT_EQ(r.CambiaUtilidad, c.cambiaUtilidad);
        EXPECT_EQ(r.TextoUtilidad, QString::fromLatin1(c.textoUtilidad));
        EXPECT_EQ(r.UtilidadActual, M(c.utilidadActual));
    }
}

} // namespace
