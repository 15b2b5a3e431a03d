#include "CambioCaja.h"
#include "FechaOperativaCaja.h"
#include "SesionCaja.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using CambioCaja = SesionCaja;

// Without any change fund the proposal is the account's denominations with the configured
// counts, unlocked; recording it opens the day's closing with the lines in one
// transaction; the proposal then is that initial change, locked; a second recording on
// the same day writes nothing.
TEST_F(CambioCaja, PropuestaGrabacionYCambioDelDia)
{
    Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES "
             "('DATOS', 'CANTIDAD_0', '2', 0), ('DATOS', 'CANTIDAD_10', '4', 0)"_s);
    PropuestaCambio p = CargarCierreCaja(u"1110101"_s);
    EXPECT_TRUE(p.sinCambio);
    EXPECT_FALSE(p.cantidadesBloqueadas);
    EXPECT_FALSE(p.idCierre);
    EXPECT_EQ(p.pares[0].denominacion, u"1000"_s);
    EXPECT_EQ(p.pares[0].cantidad, u"2"_s);
    EXPECT_EQ(p.pares[10].denominacion, u"0,5"_s);
    EXPECT_EQ(p.pares[10].cantidad, u"4"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_COMANDACAB"_s), 0) << "a proposal writes nothing";

    const QDate dia = UltimaFecha(true);
    const auto g = GrabaCambio(u"1110101"_s, p.pares, dia);
    ASSERT_TRUE(g.grabado) << g.descripcion.toStdString();
    EXPECT_TRUE(FilasSon(u"SELECT DENOMINACION, CAMBIOINICIAL, CANTIDAD, VALOR FROM "
                         "V_MV_CIERRECAJA00 WHERE CAMBIOINICIAL > 0 ORDER BY DENOMINACION DESC"_s,
        {{"1000", "2", "0", "0"}, {"0,5", "4", "0", "0"}}));
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 12);
    EXPECT_EQ(ObtieneCambio(Moneda::DesdeEntero(1000), u"1110101"_s, g.idCierre), u"2"_s);
    EXPECT_EQ(ObtieneCambio(Moneda::DesdeEntero(7), u"1110101"_s, g.idCierre), u"0"_s);

    p = CargarCierreCaja(u"1110101"_s);
    EXPECT_FALSE(p.sinCambio);
    EXPECT_TRUE(p.cantidadesBloqueadas);
    EXPECT_EQ(p.pares[0].cantidad, u"2"_s);
    EXPECT_EQ(TotalBilletesTexto(p.pares), u"2002,00"_s);

    const auto otra = GrabaCambio(u"1110101"_s, p.pares, dia);
    EXPECT_TRUE(otra.grabado);
    EXPECT_EQ(otra.idCierre, g.idCierre);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00"_s), 12);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);
}
