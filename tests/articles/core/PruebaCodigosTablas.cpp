#include "ClienteProductInfo.h"
#include "CodigosTablas.h"
#include "DialogosGuion.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

namespace {

class CodigosTablas : public SesionDePrueba
{
};

// A description on file gives its code; a new one gets the next code of the series and its
// row, apostrophes kept.
TEST_F(CodigosTablas, DescripcionConocidaONuevaEnLasTresTablas)
{
    Ejecutar(QStringLiteral("DELETE FROM V_TA_RUBROS; DELETE FROM V_TA_TIPOARTICULO; "
                            "DELETE FROM V_TA_UNIDAD"));
    Ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES "
                            "('   9', 'BEBIDAS'), ('1999', 'VARIOS')"));
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("V_TA_RUBROS"), QStringLiteral("bebidas")),
        QStringLiteral("   9"));
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_rubros"), QStringLiteral("D'Angelo, \"fino\"")),
        QStringLiteral(" 010"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = ' 010'")),
        QStringLiteral("D'Angelo, \"fino\""));
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_rubros"), QStringLiteral("D'Angelo, \"fino\"")),
        QStringLiteral(" 010"));

    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_tipoarticulo"), QStringLiteral("MARCA")),
        QStringLiteral("1000"));
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_tipoarticulo"), QStringLiteral("OTRA")),
        QStringLiteral("1001"));
    // 9999 closes only the series 9; the series 1 is still empty
    Ejecutar(
        QStringLiteral("INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES ('9999', 'X')"));
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_Unidad"), QStringLiteral("LITRO")),
        QStringLiteral("1000"));
    EXPECT_EQ(Cuenta(QStringLiteral(
                  "FROM V_TA_UNIDAD WHERE IDUNIDAD = '1000' AND DESCRIPCION = 'LITRO'")),
        1);
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_otra"), QStringLiteral("X")), QString());
}

} // namespace

namespace {

class AjustesProductInfo : public SesionDePrueba
{
};

// The address and the key come from the settings; no key is built in.
TEST_F(AjustesProductInfo, DireccionYClaveDeLosAjustes)
{
    ClienteProductInfo c;
    ConfigurarServicioProductInfo(c);
    EXPECT_EQ(c.URL_SERVICE, QStringLiteral("http://localhost:5712/api/v1"));
    EXPECT_EQ(c.API_KEY, QString());
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES "
                            "('DATOS', 'WS_PRODUCTINFO_URL', 'https://pi.example/api/v1'), "
                            "('DATOS', 'WS_PRODUCTINFO_API_KEY', 'abc+/=')"));
    ConfigurarServicioProductInfo(c);
    EXPECT_EQ(c.URL_SERVICE, QStringLiteral("https://pi.example/api/v1"));
    EXPECT_EQ(c.API_KEY, QStringLiteral("abc+/="));
}

} // namespace
