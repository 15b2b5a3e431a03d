#include "CambioCaja.h"
#include "FechaOperativaCaja.h"
#include "SesionCaja.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using CambioCaja = SesionCaja;

namespace {

// Boxes as a window may hold them before the proposal: every count box open, one pair
// with texts of an earlier account.
CajasCambio CajasPrevias()
{
    CajasCambio c;
    c.cantidadHabilitada.fill(true);
    c.pares[20] = {u"7"_s, u"9"_s};
    return c;
}

} // namespace

// No change fund: the account's 24 highest denominations with the counts of the settings,
// open while the day has no closing; an account with no denominations leaves the boxes
// and the total as they were.
TEST_F(CambioCaja, SinCambioProponeLasDenominacionesConLaConfiguracion)
{
    for (int d = 1; d <= 30; ++d)
        Ejecutar(u"INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION) VALUES ('1110102', "_s
            + QString::number(d) + u")"_s);
    Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES "
             "('DATOS', 'CANTIDAD_0', '1', 0), ('DATOS', 'CANTIDAD_23', '5', 0)"_s);
    CajasCambio c = CajasPrevias();
    CargarCierreCaja(u"1110102"_s, c);
    EXPECT_TRUE(c.sinCambio);
    EXPECT_EQ(c.idCierre, 0);
    EXPECT_EQ(c.pares[0].denominacion, u"30"_s);
    EXPECT_EQ(c.pares[0].cantidad, u"1"_s);
    EXPECT_EQ(c.pares[20].denominacion, u"10"_s);
    EXPECT_EQ(c.pares[20].cantidad, u" "_s);
    EXPECT_EQ(c.pares[23].denominacion, u"7"_s);
    EXPECT_EQ(c.pares[23].cantidad, u"5"_s);
    EXPECT_EQ(c.total, u"65,00"_s);
    EXPECT_TRUE(std::ranges::all_of(c.cantidadHabilitada, [](bool h) { return h; }));

    c = CajasPrevias();
    CargarCierreCaja(QString(), c);
    EXPECT_TRUE(c.sinCambio);
    EXPECT_EQ(c.pares[20].cantidad, u"9"_s);
    EXPECT_FALSE(c.total);
}

// The day's recorded change fills the boxes from the first, each count box locked, and
// ends there: the boxes after its lines keep their texts and state, the total is the
// recorded change's and the current closing number stays as it was.
TEST_F(CambioCaja, ElCambioDelDiaLlenaSoloSusCajas)
{
    ParesBilletes cambio{};
    cambio[0] = {u"1000"_s, u"2"_s};
    cambio[1] = {u"500"_s, u"3"_s};
    const auto g = GrabaCambio(u"1110101"_s, cambio, UltimaFecha());
    ASSERT_TRUE(g.grabado) << g.descripcion.toStdString();
    EXPECT_EQ(ObtieneCambio(Moneda::DesdeEntero(500), u"1110101"_s, g.idCierre), u"3"_s);
    EXPECT_EQ(ObtieneCambio(Moneda::DesdeEntero(7), u"1110101"_s, g.idCierre), u"0"_s);

    CajasCambio c = CajasPrevias();
    CargarCierreCaja(u"1110101"_s, c);
    EXPECT_FALSE(c.sinCambio);
    EXPECT_EQ(c.idCierre, 0);
    EXPECT_EQ(c.pares[0].cantidad, u"2"_s);
    EXPECT_EQ(c.pares[1].denominacion, u"500"_s);
    EXPECT_EQ(c.pares[1].cantidad, u"3"_s);
    EXPECT_FALSE(c.cantidadHabilitada[1]);
    EXPECT_TRUE(c.cantidadHabilitada[2]);
    EXPECT_EQ(c.pares[20].cantidad, u"9"_s);
    EXPECT_EQ(c.total, u"3500,00"_s);
}
