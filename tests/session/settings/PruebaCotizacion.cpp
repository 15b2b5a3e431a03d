#include "Cotizacion.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Cotizacion : public SesionDePrueba
{
};

// Currency 1 is the company's own: at a row of the exact moment its rate is 1 whatever the
// row's first column holds; only an earlier row gives that column's value. The rows' first
// column is not 1, so reading it at the exact moment shows.
TEST_F(Cotizacion, LaMonedaUnoEnLaFilaDelMomentoExactoEsUno)
{
    Ejecutar(u"DELETE FROM TA_COTIZACION;"
             "INSERT INTO TA_COTIZACION (ID, FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, "
             "MONEDA5) VALUES (10, '2024-05-10 09:00:00', 0.8, 1200, 1100, 7, 3),"
             " (12, '2024-05-12 10:00:00', 0.9, 1300, 1110, 5, 2)"_s);
    const struct
    {
        const char16_t *moneda;
        const char16_t *fecha;
        const char16_t *cotizacion;
    } casos[] = {
        {u"1", u"10/05/2024 09:00:00", u"1"},
        {u" 1 ", u"12/05/2024 10:00:00", u"1"},
        {u"2", u"12/05/2024 10:00:00", u"1300"},
        {u"5", u"10/05/2024 09:00:00", u"3"},
        {u"1", u"11/05/2024", u"0,8"}, // the latest earlier row: its first column
        {u"1", u"13/05/2024", u"0,9"},
    };
    for (const auto &c : casos) {
        QString moneda = QString::fromUtf16(c.moneda);
        QString fecha = QString::fromUtf16(c.fecha);
        SCOPED_TRACE((moneda + u' ' + fecha).toStdString());
        EXPECT_EQ(
            ObtenerCotizacion(moneda, fecha), *Moneda::Leer(QString::fromUtf16(c.cotizacion)));
    }
}

} // namespace
