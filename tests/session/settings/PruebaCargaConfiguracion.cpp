/*
 * Checks how rows of the settings, user and business unit tables become session values and company
 * data. Each test starts with TA_CONFIGURACION empty, writes the rows it needs, calls
 * CargarConfiguracion or ObtenerDatosEmpresa, and compares what Sesion::Actual() and the returned
 * data hold. The session outlives a single load, so values from an earlier load can still be there
 * at the next one; some tests rely on that and others start a new session to avoid it.
 */
#include "CargaConfiguracion.h"
#include "DatosEmpresa.h"
#include "DialogosGuion.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class CargaConfiguracion : public SesionDePrueba
{
protected:
    CargaConfiguracion()
        : SesionDePrueba(false)
    { }
    // The base set-up has to run first, since the DELETE needs its database. TMPDIR then names a
    // folder owned by the fixture, which QTemporaryDir removes when the fixture is destroyed.
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION"));
    }
    // TMPDIR goes back to the value kept in QV_TMPDIR_PRUEBAS only after the base tear-down, so
    // that whatever the base still writes there lands in the fixture's folder, which exists until
    // the members are destroyed.
    void TearDown() override
    {
        SesionDePrueba::TearDown();
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
    }

    // Deleting before inserting leaves one row per key, so a key can be set again within a test.
    // The ASSERT macros return from this helper only: after a failure here the calling test is
    // marked as failed but keeps running.
    void Ajuste(const QString &clave, const QString &valor)
    {
        auto &bd = Sesion::Actual().gBD();
        ASSERT_TRUE(bd.Ejecutar(
            QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = ") + bd.FormatoSql(clave)));
        ASSERT_TRUE(bd.Ejecutar(
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', ")
            + bd.FormatoSql(clave) + QStringLiteral(", ") + bd.FormatoSql(valor)
            + QStringLiteral(")")));
    }
    QTemporaryDir temporal;
    GuionDialogos guion;
};

TEST_F(CargaConfiguracion, UnaTablaVaciaDaLosValoresPorDefecto)
{
    auto &s = Sesion::Actual();
    // With no settings and no row for this user, what the load leaves can only be its defaults.
    s.gUsuario = QStringLiteral("NADIE");
    CargarConfiguracion(QStringLiteral("/opt/programa"));
    EXPECT_EQ(s.gTablaConfiguracion, QStringLiteral("ta_configuracion"));
    EXPECT_EQ(s.gRutaDocTareas, QStringLiteral("/opt/programa/QVDOCTareas.qvt"));
    EXPECT_FALSE(s.gMostrarStockEnConsultas || s.gExigeClaveConsultaLikeArticulos
        || s.gUsaConsultaLike || s.gConfidencialidad || s.gUsaMultiplesMonedas
        || s.gUsaFacturaProforma || s.gUsaCCosto || s.gUsaStockUdKg || s.gRazonSocialPorUneg
        || s.gValidaCodigoBarra || s.gVentasModificaCPrecio || s.gComprasModificaCPrecio
        || s.gMaderera || s.gPideClaveStockNeg || s.gPideClaveMarkUpBase
        || s.gPideClaveLimiteCredito || s.gBloqueoActivo || s.gUtilizarFechaDia
        || s.gAsignacionAutomaticaLoteING || s.gAsignacionAutomaticaLoteINGOP);
    // Unlike the flags above, this one is on unless a setting turns it off.
    EXPECT_TRUE(s.gModuloOrdenDeTrabajo);
    for (const QString *texto : {&s.gTituloClientes, &s.gTituloProveedores, &s.gUnidadM3,
             &s.gUnidadBL, &s.gUnidadKG, &s.gMadTiras, &s.gMadP2, &s.gMadMl, &s.gMadM2,
             &s.gMadHojas, &s.gMadMlP2, &s.gMadM2P2, &s.gMadMlM2, &s.gCuentaCtroDist})
        EXPECT_EQ(*texto, QString());
    // A missing key reads as one blank. The texts above are trimmed and end up empty, whereas this
    // value is kept as read, so the blank survives.
    EXPECT_EQ(s.gCantidadDecimales, QStringLiteral(" "));
    // Red is the low byte in these colour numbers: 0xFFFF00 is cyan, and the 255 used in the next
    // test is red.
    EXPECT_EQ(s.gColorFondo, 0xFFFF00);
    EXPECT_EQ(s.gColorLetra, 0);
    EXPECT_EQ(s.gPeriodo, 0);
    EXPECT_EQ(s.gMaxDto, Moneda());
    EXPECT_EQ(s.gTopDefault, QStringLiteral("1000"));
    EXPECT_EQ(s.gCondIvaEmpresa, 1);
    // Unit codes are padded on the left to four characters.
    EXPECT_EQ(s.gUNegocio, QStringLiteral("   1"));
    EXPECT_TRUE(guion->Mostrados().empty());
}

TEST_F(CargaConfiguracion, CadaAjusteConSuConversion)
{
    const struct
    {
        const char *clave;
        const char *valor;
        // Looks at the session after the load with only this row's setting in the table. Flags do
        // not all read their text alike: " SI" leaves UsaConsultaLike off because it is not
        // trimmed, " SI " turns RazonSocialPorUneg on, and MADERERA takes "x" as yes.
        std::function<bool(const Sesion &)> cumple;
        const char *nombre;
    } casos[] = {
        {"MADERERA", "no", [](const Sesion &s) { return !s.gMaderera; }, "NO en minusculas"},
        {"MADERERA", "x", [](const Sesion &s) { return s.gMaderera; }, "otro texto"},
        {"MADERERA", "  ", [](const Sesion &s) { return !s.gMaderera; }, "blanco"},
        {"MostrarStockenConsultas", "si",
            [](const Sesion &s) { return s.gMostrarStockEnConsultas; }, "si"},
        {"UsaConsultaLike", " SI", [](const Sesion &s) { return !s.gUsaConsultaLike; },
            "sin recortar"},
        {"RazonSocialPorUneg", " SI ", [](const Sesion &s) { return s.gRazonSocialPorUneg; },
            "recortado"},
        {"VALIDACODIGOBARRA", "NO", [](const Sesion &s) { return !s.gValidaCodigoBarra; }, "NO"},
        {"ModuloOrdenDeTrabajo", " no ", [](const Sesion &s) { return !s.gModuloOrdenDeTrabajo; },
            "no"},
        {"CFondo", "255", [](const Sesion &s) { return s.gColorFondo == 255; }, "rojo"},
        {"CFondo", "0", [](const Sesion &s) { return s.gColorFondo == 0xFFFF00; }, "cero es cian"},
        {"CLetra", "65280,4", [](const Sesion &s) { return s.gColorLetra == 65280; }, "redondeado"},
        {"PERIODO", " 2024x", [](const Sesion &s) { return s.gPeriodo == 2024; }, "numero inicial"},
        {"PERIODO", "1 2", [](const Sesion &s) { return s.gPeriodo == 1; }, "blanco interior"},
        {"PERIODO", "99999", [](const Sesion &s) { return s.gPeriodo == 0; },
            "desborde deja el anterior"},
        {"CantidadDecimales", " 3 ", [](const Sesion &s) { return s.gCantidadDecimales == " 3 "; },
            "tal cual"},
        {"MaxDto", " 12,5 ",
            [](const Sesion &s) {
                // The expected amount is parsed from the text without blanks, so the row holds
                // only if the load copes with the blanks around " 12,5 ".
                return s.gMaxDto == Moneda::Leer(QStringLiteral("12,5")).value();
            },
            "importe"},
        {"TituloClientes", "  Clientes ",
            [](const Sesion &s) { return s.gTituloClientes == "Clientes"; }, "texto recortado"},
        {"Top_Default", "  ", [](const Sesion &s) { return s.gTopDefault == "1000"; },
            "top blanco"},
        {"Top_Default", " 50", [](const Sesion &s) { return s.gTopDefault == " 50"; },
            "top tal cual"},
        {"CONDIVAEMPRESA", "0", [](const Sesion &s) { return s.gCondIvaEmpresa == 1; },
            "cero es 1"},
        {"CONDIVA", "6", [](const Sesion &s) { return s.gCondIvaEmpresa == 6; },
            "CONDIVA de respaldo"},
        {"UTILIZARFECHADIA", "SI", [](const Sesion &s) { return s.gUtilizarFechaDia; },
            "fecha del dia"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // A new session for each row keeps the previous row's values out. PERIODO with 99999
        // depends on it: the overflow leaves the earlier value, which must be 0 and not the 1
        // loaded by the row before.
        const SesionEnBase sesion(base);
        ASSERT_TRUE(sesion.Conectada());
        // Ajuste replaces only its own key, so the rest must be cleared. The CONDIVA row, for one,
        // is read as a fallback and needs CONDIVAEMPRESA to be absent.
        ASSERT_TRUE(EjecutarEn(Bd(), QStringLiteral("DELETE FROM TA_CONFIGURACION")));
        Ajuste(QString::fromLatin1(caso.clave), QString::fromUtf8(caso.valor));
        CargarConfiguracion(base.Carpeta());
        EXPECT_TRUE(caso.cumple(Sesion::Actual()));
    }
}

TEST_F(CargaConfiguracion, LaFilaDelUsuario)
{
    // The user is stored as O'BRIEN and looked up below as o'brien, so the lookup has to quote the
    // apostrophe and ignore case. His price classes ' A,B,C ' must lose both blanks and commas.
    Ejecutar(
        QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, UNEGOCIO, VERPROFORMA, CLASEPUSA) VALUES "
                       "('O''BRIEN', '   2', 0, ' A,B,C '), ('ANA', NULL, NULL, NULL);"
                       "INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, RAZON_SOCIAL, CUIT, PDV) VALUES "
                       "('   2', 'SUCURSAL', '30-1', ' 7 ')"));
    Ajuste(QStringLiteral("UsaFacturaProforma"), QStringLiteral("SI"));
    Ajuste(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("1"));
    Ajuste(QStringLiteral("CONDICIONIVA_UN_2"), QStringLiteral("4"));
    auto &s = Sesion::Actual();
    s.gUsuario = QStringLiteral("o'brien");
    CargarConfiguracion(base.Carpeta());
    EXPECT_EQ(s.gUNegocio, QStringLiteral("   2"));
    // The 0 in the user's VERPROFORMA turns off what the UsaFacturaProforma setting had turned on.
    EXPECT_FALSE(s.gUsaFacturaProforma);
    EXPECT_EQ(s.gClasesPrecioUsuario, QStringLiteral("ABC"));
    // The unit's own IVA condition wins over the company's.
    EXPECT_EQ(s.gCondIvaUNegocio, QStringLiteral("4"));
    EXPECT_EQ(s.gCondIvaEmpresa, 4);

    // A user row of Nulls: the unit falls back to "   1", a Null verproforma keeps True.
    s.gUsuario = QStringLiteral("ANA");
    CargarConfiguracion(base.Carpeta());
    EXPECT_EQ(s.gUNegocio, QStringLiteral("   1"));
    EXPECT_TRUE(s.gUsaFacturaProforma);
    EXPECT_EQ(s.gClasesPrecioUsuario, QString());
    // Back on unit 1, which has no condition of its own, the company's 1 must replace the 4 left
    // by the first load.
    EXPECT_EQ(s.gCondIvaEmpresa, 1);

    // No user row: the three values keep the earlier load's.
    s.gUNegocio = QStringLiteral("   2");
    // Planted values that differ from what the load for ANA left, so a reset to the defaults would
    // show.
    s.gClasesPrecioUsuario = QStringLiteral("X");
    s.gUsuario = QStringLiteral("NADIE");
    CargarConfiguracion(base.Carpeta());
    EXPECT_EQ(s.gUNegocio, QStringLiteral("   2"));
    EXPECT_EQ(s.gClasesPrecioUsuario, QStringLiteral("X"));
}

TEST_F(CargaConfiguracion, DatosDeLaEmpresaPorUnidad)
{
    // The three units cover three cases: complete data, a blank CUIT, and settings of its own
    // under the keys ending in _UN_5. Unit 2 shows that a blank CUIT discards the unit's name too:
    // both come from the company, while its PDV 4 is kept.
    Ejecutar(
        QStringLiteral("INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, RAZON_SOCIAL, CUIT, PDV) VALUES "
                       "('   1', 'CENTRAL SA', '30-111', ' 3 '), ('   2', 'NORTE', '', '4'),"
                       " ('   5', 'PROPIA', '30-555', '5')"));
    const std::pair<const char *, const char *> empresa[]
        = {{"NOMBRE", "LA EMPRESA"}, {"cuit", "30-999"}, {"CONDIVAEMPRESA", "1"},
            {"INICIOACTIVIDADES", " 01/03/2008 "}, {"NROINGRESOSBRUTOS", "901"}, {"CALLE", "Mitre"},
            {"NUMERO", "10"}, {"PISO", "2"}, {"Departamento", "B"},
            {"INICIO_ACTIVIDADES_UN_5", "02/02/2020"}, {"INGRESOS_BRUTOS_UN_5", "905"},
            {"CONDICIONIVA_UN_5", " 4 "}, {"DOMICILIO_UN_5", "Belgrano 5"}};
    for (const auto &[clave, valor] : empresa)
        Ajuste(QString::fromLatin1(clave), QString::fromLatin1(valor));

    const struct
    {
        const char *unidad;
        // Filled by position: name, CUIT, start of activities, gross income number, IVA condition,
        // point of sale, address.
        DatosEmpresa esperado;
        int condIva;
    } casos[] = {
        {"", {"LA EMPRESA", "30-999", "01/03/2008", "901", "1", "", "Mitre 10  2 B"}, 1},
        {"1", {"CENTRAL SA", "30-111", "01/03/2008", "901", "1", "3", "Mitre 10  2 B"}, 1},
        {"   2", {"LA EMPRESA", "30-999", "01/03/2008", "901", "1", "4", "Mitre 10  2 B"}, 1},
        {"9", {"LA EMPRESA", "30-999", "01/03/2008", "901", "1", "", "Mitre 10  2 B"}, 1},
        {"5", {"PROPIA", "30-555", "02/02/2020", "905", "4", "5", "Belgrano 5"}, 4},
    };
    auto &s = Sesion::Actual();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.unidad);
        // Reset on each pass so that the value checked at the end must come from this call.
        s.gCondIvaEmpresa = 0;
        // The code may come without padding: "1" finds '   1'. An empty code, or "9" which has no
        // row, gives the company's data with an empty point of sale.
        const DatosEmpresa d = ObtenerDatosEmpresa(QString::fromLatin1(caso.unidad));
        EXPECT_EQ(d.razonSocial, caso.esperado.razonSocial);
        EXPECT_EQ(d.cuit, caso.esperado.cuit);
        EXPECT_EQ(d.inicioActividades, caso.esperado.inicioActividades);
        EXPECT_EQ(d.ingresosBrutos, caso.esperado.ingresosBrutos);
        EXPECT_EQ(d.condicionIva, caso.esperado.condicionIva);
        EXPECT_EQ(d.puntoVenta, caso.esperado.puntoVenta);
        EXPECT_EQ(d.domicilio, caso.esperado.domicilio);
        EXPECT_EQ(s.gCondIvaUNegocio, caso.esperado.condicionIva);
        EXPECT_EQ(s.gCondIvaEmpresa, caso.condIva);
    }
}

TEST_F(CargaConfiguracion, SinAjustesDeLaEmpresaLaCondicionNoEsUnNumero)
{
    auto &s = Sesion::Actual();
    // A value no setting supplies, to show that the failed conversion leaves it alone.
    s.gCondIvaEmpresa = 7;
    // The address joins street, number, floor and department with one, two and one blanks, as in
    // "Mitre 10  2 B". Four missing parts of one blank each plus those four separators make the
    // eight blanks expected below.
    QString razon, cuit, inicio, iibb, iva, pdv, domicilio;
    try {
        // The overload with output arguments is used because they keep what was assigned before
        // the exception, where a returned structure would be lost.
        ObtenerDatosEmpresa(QString(), razon, cuit, inicio, iibb, iva, pdv, domicilio);
        ADD_FAILURE() << "Se esperaba el error de tipos";
    } catch (const ErrorVB &e) {
        // 13 is VB's type mismatch: the missing condition reads as a blank, which does not convert
        // to a number.
        EXPECT_EQ(e.Number(), 13);
    }
    // Every output is already set: each missing address part reads as one blank.
    EXPECT_EQ(domicilio, QString(8, QLatin1Char(' ')));
    EXPECT_EQ(razon, QStringLiteral(" "));
    EXPECT_EQ(iva, QStringLiteral(" "));
    EXPECT_EQ(inicio, QString());
    EXPECT_EQ(s.gCondIvaUNegocio, QStringLiteral(" "));
    // The text condition was stored before the conversion failed, but the numeric one was not.
    EXPECT_EQ(s.gCondIvaEmpresa, 7);
}

} // namespace
