#include "ConteoBilletes.h"
#include "Sesion.h"
#include "SesionCaja.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString GuiaA = u"000100000001X"_s;
const QString GuiaB = u"000100000002X"_s;
const QDate Dia(2031, 3, 16);

class Conteo : public SesionCaja
{
protected:
    // The cash account's boxes with the given quantities over its demo denominations.
    static ParesBilletes Contados(std::initializer_list<const char *> cantidades)
    {
        ParesBilletes p = CargaBillCuenta(u"1110101"_s, 0, u"999999999999X"_s);
        size_t i = 0;
        for (const char *cantidad : cantidades)
            p[i++].cantidad = QString::fromUtf8(cantidad);
        return p;
    }
    QString SumaGuia(const QString &guia)
    {
        return Uno(
            u"SELECT SUM(VALOR) FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '"_s + guia + u"'"_s);
    }
};

} // namespace

TEST(ConteoBilletesLineas, ValorDeCadaParYTotal)
{
    Sesion::Actual().gCantidadDecimales = u"2"_s;
    const struct
    {
        const char *denominacion;
        const char *cantidad;
        const char *valor;
    } casos[] = {
        {"1000", "3", "3000"},
        {"500", "2", "1000"},
        {"0,5", "3", "1.5"}, // coins under es-AR
        {"0,25", "4", "1"},
        {"0,1", "7", "0.7"},
        {"100", "", "0"},
        {"", "", "0"},
        {"abc", "2", "0"},
    };
    ParesBilletes pares{};
    size_t i = 0;
    for (const auto &k : casos) {
        const ParBillete par{QString::fromUtf8(k.denominacion), QString::fromUtf8(k.cantidad)};
        EXPECT_EQ(ValorPar(par).ATexto(), QString::fromUtf8(k.valor)) << k.denominacion;
        pares[i++] = par;
    }
    EXPECT_EQ(TotalBilletesTexto(pares), u"4003,20"_s);
    EXPECT_EQ(TotalBilletesTexto(ParesBilletes{}), u"0,00"_s);
}

// The count is stored under the day's closing and under the guide; a second trip on the
// same day keeps the first trip's lines, and the report's banknotes of a trip are the sum
// of its lines: 3 × 1000 + 2 × 500 = 4000.
TEST_F(Conteo, SegundaGuiaDelDiaConservaLaPrimera)
{
    const auto a = GrabarConteo(u"1110101"_s, Contados({"3", "2"}), GuiaA, Dia);
    ASSERT_TRUE(a.grabado) << a.descripcion.toStdString();
    EXPECT_EQ(SumaGuia(GuiaA), u"4000"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '000100000001X'"_s), 24);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);

    // Coins of the second trip count at their value.
    const auto b = GrabarConteo(
        u"1110101"_s, Contados({"1", "", "", "", "", "", "", "", "", "", "3", "4"}), GuiaB, Dia);
    ASSERT_TRUE(b.grabado) << b.descripcion.toStdString();
    EXPECT_EQ(b.idCierre, a.idCierre) << "one header per register and day";
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);
    EXPECT_EQ(SumaGuia(GuiaA), u"4000"_s);
    EXPECT_EQ(SumaGuia(GuiaB), u"1002.5"_s);
    // The closing keeps one line per shown denomination of the last count, without guide.
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA IS NULL"_s), 12);
    EXPECT_TRUE(FilasSon(u"SELECT DENOMINACION, CANTIDAD, VALOR, CAMBIOFINAL FROM "
                         "V_MV_CIERRECAJA00 WHERE NROGUIACARGA IS NULL AND CANTIDAD IS NOT NULL "
                         "ORDER BY DENOMINACION DESC"_s,
        {{"1000", "1", "1000", "1"}, {"0,5", "3", "1,5", "3"}, {"0,25", "4", "1", "4"}}));

    // Counting a trip again replaces its lines; the screen shows them back, and the
    // accounts list the counted amount.
    ASSERT_TRUE(GrabarConteo(u"1110101"_s, Contados({"0", "5"}), GuiaA, Dia).grabado);
    EXPECT_EQ(SumaGuia(GuiaA), u"2500"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA00 WHERE NROGUIACARGA = '000100000001X'"_s), 24);
    const ParesBilletes vuelta = CargaBillCuenta(u"1110101"_s, a.idCierre, GuiaB);
    EXPECT_EQ(vuelta[0].denominacion, u"1000"_s);
    EXPECT_EQ(vuelta[0].cantidad, u"1"_s);
    EXPECT_EQ(vuelta[10].denominacion, u"0,5"_s);
    EXPECT_EQ(TotalBilletesTexto(vuelta), u"1002,50"_s);
    const auto cuentas = CargarArqueo(a.idCierre, GuiaB);
    ASSERT_EQ(cuentas.size(), 1u);
    EXPECT_EQ(cuentas[0].cuenta, u"1110101"_s);
    EXPECT_EQ(cuentas[0].descripcion, u"CAJA PESOS"_s);
    EXPECT_EQ(cuentas[0].cantidad, u"1002,5"_s);
}

// A statement that fails leaves everything as it was: the earlier count of the trip is
// not lost and no header is left behind.
TEST_F(Conteo, FalloDejaElConteoAnterior)
{
    ASSERT_TRUE(GrabarConteo(u"1110101"_s, Contados({"3", "2"}), GuiaA, Dia).grabado);
    Ejecutar(u"CREATE TRIGGER T_FALLA BEFORE INSERT ON V_MV_CIERRECAJA00 WHEN "
             "NEW.CANTIDAD = 9 BEGIN SELECT RAISE(ABORT, 'rechazado'); END"_s);
    const auto g = GrabarConteo(u"1110101"_s, Contados({"9"}), GuiaA, Dia.addDays(1));
    EXPECT_FALSE(g.grabado);
    EXPECT_TRUE(g.descripcion.contains(u"rechazado"_s)) << g.descripcion.toStdString();
    EXPECT_EQ(SumaGuia(GuiaA), u"4000"_s);
    EXPECT_EQ(Cuenta(u"FROM V_MV_CIERRECAJA"_s), 1);
    // The failure leaves its error row, with the statements that were run.
    EXPECT_EQ(Cuenta(u"FROM AUX_ERR WHERE DESCRIPCION LIKE '%rechazado%' AND SQL LIKE "
                     "'BEGIN TRANSACTION%V_MV_CIERRECAJA00%'"_s),
        1);
}

// Without a guide the accounts list counts the closing's own lines, as the boxes show
// them: a trip counted earlier under the same closing is that trip's count.
TEST_F(Conteo, SinGuiaCuentaSoloLasLineasDelCierre)
{
    ASSERT_TRUE(GrabarConteo(u"1110101"_s, Contados({"3"}), GuiaA, Dia).grabado);
    const auto b = GrabarConteo(u"1110101"_s, Contados({"1"}), GuiaB, Dia);
    ASSERT_TRUE(b.grabado);
    const ParesBilletes cajas = CargaBillCuenta(u"1110101"_s, b.idCierre, QString());
    EXPECT_EQ(TotalBilletesTexto(cajas), u"1000,00"_s);
    const auto cuentas = CargarArqueo(b.idCierre, QString());
    ASSERT_EQ(cuentas.size(), 1u);
    EXPECT_EQ(cuentas[0].cantidad, u"1000"_s);
    // By guide each trip shows its own.
    EXPECT_EQ(CargarArqueo(b.idCierre, GuiaA)[0].cantidad, u"3000"_s);
}
