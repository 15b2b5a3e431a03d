/*
 * Tests the card instalment calculator: which plan a typed count selects, what surcharge follows,
 * and how plans are read from the database. Setters return an optional message, empty when the
 * entry is accepted, so ASSERT_FALSE on them means success.
 */
#include "BaseNucleo.h"
#include "CuotasTarjeta.h"

namespace {

class Cuotas : public BaseNucleo
{
};

std::vector<CuotasTarjeta::Plan> Planes()
{
    return {{1, M("0")}, {3, M("5")}, {6, M("10")}, {12, M("20")}};
}

TEST_F(Cuotas, ElPlanEsElPrimeroQueAlcanzaLasCuotas)
{
    CuotasTarjeta c(Planes(), M("1000"), M("30"), false);
    // The rows share one calculator, so their order matters: 13 and 0 are refused and keep plan 2,
    // chosen by the 4 before them. Indexes start at zero; 4 instalments exceed the plan of 3 and
    // take the one of 6.
    const struct
    {
        const char *cuotas;
        const char *mensaje;
        int plan;
    } casos[] = {{"4", nullptr, 2}, {"13", "Cantidad de Cuotas incorrecto", 2},
        {"0", "Debe ingresar un valor mayor a cero!!!", 2}, {"2,5", nullptr, 1},
        {"3,5", nullptr, 2}, {"abc", "Debe ingresar un valor mayor a cero!!!", 2}};
    for (const auto &caso : casos) {
        const auto mensaje = c.FijarCuotas(QString::fromUtf8(caso.cuotas));
        SCOPED_TRACE(caso.cuotas);
        EXPECT_EQ(mensaje.value_or(QString()), QString::fromUtf8(caso.mensaje ? caso.mensaje : ""));
        EXPECT_EQ(c.PlanElegido(), caso.plan);
    }
    // The 3,5 was rounded to 4, and the refused abc left that count in place.
    EXPECT_EQ(c.Cuotas(), 4);
}

TEST_F(Cuotas, ElRecargoSaleDelPlanYLasPercepcionesSegunElAjuste)
{
    CuotasTarjeta con(Planes(), M("1000"), M("30"), false);
    ASSERT_FALSE(con.FijarCuotas(QStringLiteral("6")));
    EXPECT_EQ(con.Recargo(), M("100"));
    EXPECT_EQ(con.Importe(), M("1100"));
    // With the flag set, the 30 is left out of the surcharge base: 10 % of 970 is 97, added to the
    // full 1000.
    CuotasTarjeta sin(Planes(), M("1000"), M("30"), true);
    ASSERT_FALSE(sin.FijarCuotas(QStringLiteral("6")));
    EXPECT_EQ(sin.Recargo(), M("97"));
    EXPECT_EQ(sin.Importe(), M("1097"));
}

TEST_F(Cuotas, UnPagoParcialLlevaElRecargoDeLoQuePaga)
{
    // The limit is 1000 plus its 10 %, 1100, so 1200 is refused.
    CuotasTarjeta c(Planes(), M("1000"), M("0"), false);
    ASSERT_FALSE(c.FijarCuotas(QStringLiteral("6")));
    EXPECT_EQ(c.FijarImporte(QStringLiteral("1200")).value_or(QString()),
        QStringLiteral("Importe Incorrecto, no puede superar el total mas recargos"));
    // The plan's 10 % of what the card pays, not of the amount before the surcharge.
    EXPECT_FALSE(c.FijarImporte(QStringLiteral("550")));
    EXPECT_EQ(c.Recargo(), M("55"));
    EXPECT_EQ(c.Importe(), M("550"));
    EXPECT_FALSE(c.FijarImporte(QStringLiteral("333,33")));
    // The surcharge keeps its third decimal; it is not rounded to cents here.
    EXPECT_EQ(c.Recargo(), M("33,333"));
}

TEST_F(Cuotas, LosPlanesSeLeenDeLaCuenta)
{
    Ejecutar(QStringLiteral("INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION, Recargo) VALUES "
                            "('1110301', 6, 10), ('1110301', 1, 0), ('1110301', 3, 5), "
                            "('O''X', 2, 1)"));
    // The rows were inserted as 6, 1, 3 and come back in ascending order, which choosing the first
    // plan that reaches the count relies on.
    const auto planes = CuotasTarjeta::Planes(QStringLiteral("1110301"));
    ASSERT_EQ(planes.size(), 3u);
    EXPECT_EQ(planes[0].cuotas, 1);
    EXPECT_EQ(planes[2].recargo, M("10"));
    EXPECT_TRUE(CuotasTarjeta::TieneRecargo(planes));
    EXPECT_EQ(CuotasTarjeta::Planes(QStringLiteral("O'X")).size(), 1u);
    EXPECT_FALSE(CuotasTarjeta::TieneRecargo({{1, M("0")}}));
}

} // namespace
