#include "ClienteProductInfo.h"
#include "CodigosTablas.h"
#include "DialogosGuion.h"
#include "ErrorVB.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

namespace {

class CodigosTablas : public SesionDePrueba
{
};

// A description on file gives its code; a new one gets the next code of the series and its
// row. Apostrophes, double quotes and commas leave the description before anything else, in
// the caller's text too, whatever the kind.
TEST_F(CodigosTablas, DescripcionConocidaONuevaEnLasTresTablas)
{
    Ejecutar(QStringLiteral("DELETE FROM V_TA_RUBROS; DELETE FROM V_TA_TIPOARTICULO; "
                            "DELETE FROM V_TA_UNIDAD"));
    Ejecutar(QStringLiteral("INSERT INTO V_TA_RUBROS (IDRUBRO, DESCRIPCION) VALUES "
                            "('   9', 'BEBIDAS'), ('1999', 'VARIOS')"));
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("V_TA_RUBROS"), QStringLiteral("bebidas")),
        QStringLiteral("   9"));
    QString sucio = QStringLiteral("D'Angelo, \"fino\"");
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_rubros"), sucio), QStringLiteral(" 010"));
    EXPECT_EQ(sucio, QStringLiteral("DAngelo fino"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT DESCRIPCION FROM V_TA_RUBROS WHERE IDRUBRO = ' 010'")),
        QStringLiteral("DAngelo fino"));
    // the same description, written otherwise, is the row just made
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_rubros"), QStringLiteral("D'Angelo fino,")),
        QStringLiteral(" 010"));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_TA_RUBROS")), 3);
    const std::pair<const char *, const char *> otras[]
        = {{"Color", "Ro'jo,"}, {"Sexo", "\"F\""}, {"v_ta_otra", "a,b"}};
    for (const auto &[tabla, valor] : otras) {
        QString v = QString::fromLatin1(valor);
        ElCodigo(Bd(), QLatin1String(tabla), v);
        EXPECT_FALSE(v.contains(QLatin1Char('\'')) || v.contains(QLatin1Char('"'))
            || v.contains(QLatin1Char(',')))
            << tabla;
    }
    EXPECT_EQ(Uno(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE LIKE "
                                 "'COLOR_ART_%'")),
        QStringLiteral("Rojo"));
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("Sexo"), QStringLiteral("\"m\"")), QStringLiteral("M"));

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

// Families by level: each level two digits under its parent, a description known at its
// level taken whatever its parent, a blank part still a level; the description left holds
// the last part.
TEST_F(CodigosTablas, FamiliasPorNivel)
{
    Ejecutar(QStringLiteral("DELETE FROM V_TA_FAMILIAS"));
    const QString sep(QChar(0x00FF));
    QString valor = QStringLiteral("BEBIDAS") + sep + QStringLiteral(" GASEOSAS ");
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("v_ta_familias"), valor), QStringLiteral("0101"));
    EXPECT_EQ(valor, QStringLiteral("GASEOSAS"));
    EXPECT_TRUE(FilasSon(QStringLiteral("SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER "
                                        "BY IDFAMILIA"),
        {{QStringLiteral("01"), QStringLiteral("BEBIDAS")},
            {QStringLiteral("0101"), QStringLiteral("GASEOSAS")}}));
    struct Caso
    {
        QString valor;
        const char *codigo;
    };
    const Caso casos[] = {
        // The next child of a known parent, and a second parent after the first.
        {QStringLiteral("bebidas") + sep + QStringLiteral("AGUAS"), "0102"},
        {QStringLiteral("ALMACEN"), "02"},
        // A description known at level 2 whatever its parent; the separator in upper case.
        {QStringLiteral("ALMACEN") + QChar(0x0178) + QStringLiteral("GASEOSAS"), "0101"},
        // A blank first part: a level-2 family chosen without a parent, after the highest
        // code of that level.
        {sep + QStringLiteral("VINOS"), "0103"},
        {sep + sep + QStringLiteral("TINTOS"), "000001"},
        {QString(), ""},
    };
    for (const Caso &c : casos) {
        QString v = c.valor;
        EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("V_TA_FAMILIAS"), v), QString::fromLatin1(c.codigo))
            << qPrintable(c.valor);
    }
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_TA_FAMILIAS")), 6);
    // A level with its 99 codes taken has no more: an error, nothing inserted.
    Ejecutar(QStringLiteral("INSERT INTO V_TA_FAMILIAS VALUES ('99', 'ULTIMA')"));
    EXPECT_THROW(ElCodigo(Bd(), QStringLiteral("v_ta_familias"), QStringLiteral("OTRA")), ErrorVB);
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_TA_FAMILIAS")), 7);
}

// Colours and sizes in the settings table, numbered apart; sex and side by their words.
TEST_F(CodigosTablas, ColoresTallesYSexo)
{
    const QString uno = QStringLiteral("1").rightJustified(25);
    const QString dos = QStringLiteral("2").rightJustified(25);
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("Color"), QStringLiteral(" Rojo ")), uno);
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("COLOR"), QStringLiteral("Azul")), dos);
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("color"), QStringLiteral("rojo")), uno);
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("Talle"), QStringLiteral("XL")), uno);
    EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("Talle"), QStringLiteral("   ")), QString());
    EXPECT_TRUE(FilasSon(QStringLiteral("SELECT GRUPO, CLAVE, VALOR, DESCRIPCION FROM "
                                        "TA_CONFIGURACION WHERE CLAVE LIKE 'COLOR_ART_%' OR CLAVE "
                                        "LIKE 'TALLE_ART_%' ORDER BY CLAVE"),
        {{QStringLiteral("DATOS"), QStringLiteral("COLOR_ART_Azul"), QStringLiteral("Azul"), dos},
            {QStringLiteral("DATOS"), QStringLiteral("COLOR_ART_Rojo"), QStringLiteral("Rojo"),
                uno},
            {QStringLiteral("DATOS"), QStringLiteral("TALLE_ART_XL"), QStringLiteral("XL"), uno}}));
    const std::pair<const char *, const char *> sexos[] = {{"femenino", "F"}, {"", "F"},
        {"MEN", "M"}, {" M", "U"}, {"Derecha", "D"}, {"izquierdo", "I"}, {"otro", "U"}};
    for (const auto &[valor, letra] : sexos)
        EXPECT_EQ(ElCodigo(Bd(), QStringLiteral("Sexo"), QString::fromLatin1(valor)),
            QString::fromLatin1(letra))
            << valor;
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
    EXPECT_EQ(c.MaximoBytes, 16 * 1024 * 1024);
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor) VALUES "
                            "('DATOS', 'WS_PRODUCTINFO_URL', 'https://pi.example/api/v1'), "
                            "('DATOS', 'WS_PRODUCTINFO_API_KEY', 'abc+/='), "
                            "('DATOS', 'WS_PRODUCTINFO_MAX_KB', '512')"));
    ConfigurarServicioProductInfo(c);
    EXPECT_EQ(c.URL_SERVICE, QStringLiteral("https://pi.example/api/v1"));
    EXPECT_EQ(c.API_KEY, QStringLiteral("abc+/="));
    EXPECT_EQ(c.MaximoBytes, 512 * 1024);
}

} // namespace
