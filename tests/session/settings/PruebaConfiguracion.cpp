/*
 * Exercises the reading and writing of single settings: Cfg, CfgAux and GrabaDfg on the main
 * database, CfgQV and GrabaCfgQV on a secondary one. Most tests write a key, read it back through
 * these functions, and use plain SQL where the stored form matters. They share the session's table
 * name and its two connections, which some tests change to force a failure. Throughout, a missing
 * row reads as one blank and a Null or a failed read as an empty string, and callers can tell the
 * two apart.
 */
#include "Configuracion.h"
#include "DialogosGuion.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Configuracion : public SesionDePrueba
{
protected:
    Configuracion()
        : SesionDePrueba(false)
    { }
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        // The error log of these tests goes to a folder of their own.
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        // The second database must exist and its name must be set before Conectar is called; the
        // tests of CfgQV and GrabaCfgQV work on that connection.
        auto &sesion = Sesion::Actual();
        base.CrearOtra(QStringLiteral("XR_PLUMBOTEJIRA"));
        sesion.gBDSecundaria().BaseDeDatos = QStringLiteral("XR_PLUMBOTEJIRA");
        ASSERT_TRUE(sesion.gBDSecundaria().Conectar());
    }
    // The base tear-down runs while TMPDIR still names the fixture's folder; the shared value is
    // put back afterwards.
    void TearDown() override
    {
        SesionDePrueba::TearDown();
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
    }

    // Reads the stored value directly, bypassing Cfg and its defaults; a Null comes back as the
    // text "<null>".
    static QString Principal(const QString &sql) { return Uno(sql); }
    static QString Estadisticas(const QString &sql)
    {
        return UnoEn(Sesion::Actual().gBDSecundaria(), sql);
    }

    QTemporaryDir temporal;
    GuionDialogos guion; // any box shown without being scripted fails the test
};

TEST_F(Configuracion, UnaClaveFaltanteSeLeeComoUnBlanco)
{
    // Starts with text in it so that the check below proves the call cleared it, and did not
    // merely leave it alone.
    QString aux = QStringLiteral("previo");
    EXPECT_EQ(Cfg(QStringLiteral("NoExiste"), &aux), QStringLiteral(" "));
    EXPECT_EQ(aux, QString());
    EXPECT_EQ(CfgAux(QStringLiteral("NoExiste")), QStringLiteral(" "));
    aux = QStringLiteral("previo");
    EXPECT_EQ(CfgQV(QStringLiteral("NoExiste"), &aux), QStringLiteral(" "));
    EXPECT_EQ(aux, QString());
    // The first read names the table when the session load has not yet done so.
    EXPECT_EQ(Sesion::Actual().gTablaConfiguracion, QStringLiteral("TA_CONFIGURACION"));
}

TEST_F(Configuracion, GrabaDfgGuardaLaClaveRecortadaEnMayusculasYCfgLaEncuentraEnCualquierCaja)
{
    EXPECT_TRUE(GrabaDfg(QStringLiteral(" CantidadDecimales "), QStringLiteral(" 2 ")));
    // Joins four columns into one text, so a single comparison covers the upper-case key, the
    // trimmed value and the defaults for the group and POLITICANEGOCIO.
    EXPECT_EQ(Principal(QStringLiteral("SELECT CLAVE || '|' || VALOR || '|' || GRUPO || '|' || "
                                       "POLITICANEGOCIO FROM TA_CONFIGURACION WHERE CLAVE = "
                                       "'CANTIDADDECIMALES'")),
        QStringLiteral("CANTIDADDECIMALES|2|DATOS|0"));
    EXPECT_EQ(Cfg(QStringLiteral("cantidaddecimales")), QStringLiteral("2"));
    EXPECT_EQ(Cfg(QStringLiteral("  CantidadDecimales")), QStringLiteral("2"));

    // A second write with the key in other case, and again with blanks, updates the same
    // row: the row is looked up by the key trimmed, as it is stored.
    EXPECT_TRUE(GrabaDfg(QStringLiteral(" cantidadDECIMALES "), 3));
    // Counting shows that the second write updated the row; reading the value alone could not
    // reveal a duplicate.
    EXPECT_EQ(Principal(QStringLiteral(
                  "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE = 'CANTIDADDECIMALES'")),
        QStringLiteral("1"));
    EXPECT_EQ(Cfg(QStringLiteral("CantidadDecimales")), QStringLiteral("3"));

    // Without the trim flag the value is kept as given.
    EXPECT_TRUE(GrabaDfg(QStringLiteral("Relleno"), QStringLiteral(" a "), {}, false,
        QStringLiteral("DATOS"), false));
    EXPECT_EQ(Cfg(QStringLiteral("RELLENO")), QStringLiteral(" a "));
    // Check-box states are written as VB writes them.
    EXPECT_TRUE(GrabaDfg(QStringLiteral("ImprimeRecibo_X"), true));
    EXPECT_EQ(Cfg(QStringLiteral("ImprimeRecibo_X")), QStringLiteral("1"));
}

TEST_F(Configuracion, ElValorAuxiliarSoloSeEscribeCuandoNoEstaVacio)
{
    EXPECT_TRUE(GrabaDfg(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("v"),
        QStringLiteral(" Contado 30 dias ")));
    // Written without an auxiliary value, this changes "v" to "w" and must leave the earlier
    // "Contado 30 dias" in place.
    EXPECT_TRUE(GrabaDfg(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("w")));
    QString aux;
    EXPECT_EQ(Cfg(QStringLiteral("FormaDePago_UN_1"), &aux), QStringLiteral("w"));
    EXPECT_EQ(aux, QStringLiteral("Contado 30 dias"));
    EXPECT_EQ(CfgAux(QStringLiteral("FormaDePago_UN_1")), QStringLiteral("Contado 30 dias"));
    // The second argument of CfgAux also requires the row to hold that value: "w" matches the
    // stored one, while "otro" matches nothing and reads as a missing row.
    EXPECT_EQ(CfgAux(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("w")),
        QStringLiteral("Contado 30 dias"));
    EXPECT_EQ(
        CfgAux(QStringLiteral("FormaDePago_UN_1"), QStringLiteral("otro")), QStringLiteral(" "));
    // A new row written without one leaves the column unset.
    EXPECT_TRUE(GrabaDfg(QStringLiteral("SinAux"), QStringLiteral("x")));
    EXPECT_EQ(
        Principal(QStringLiteral("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE = 'SINAUX'")),
        QStringLiteral("<null>"));
    // The row exists with a Null in the column, so the result is empty and not the blank of a
    // missing row.
    EXPECT_EQ(CfgAux(QStringLiteral("SinAux")), QString());
}

TEST_F(Configuracion, ValorNuloTemaYConexionCerrada)
{
    auto &bd = Sesion::Actual().gBD();
    // Plain SQL puts a real Null in VALOR, to be told apart from the stored blank of the second
    // row.
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral(
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NULO', NULL);"
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'BLANCO', ' ')")));
    QString aux = QStringLiteral("previo");
    EXPECT_EQ(Cfg(QStringLiteral("Nulo"), &aux), QString());
    EXPECT_EQ(aux, QString());

    // THEME: missing, empty or blank reads "1"; the key with a leading blank reads the
    // same row without the default.
    EXPECT_EQ(Cfg(QStringLiteral("THEME")), QStringLiteral("1"));
    EXPECT_EQ(CfgQV(QStringLiteral("theme")), QStringLiteral("1"));
    // The last argument turns trimming off; with it on, the value would be stored empty and not as
    // the blank this case needs.
    ASSERT_TRUE(GrabaDfg(
        QStringLiteral("THEME"), QStringLiteral(" "), {}, false, QStringLiteral("DATOS"), false));
    EXPECT_EQ(Cfg(QStringLiteral("Theme")), QStringLiteral("1"));
    EXPECT_EQ(Cfg(QStringLiteral(" THEME")), QStringLiteral(" "));

    // On a closed connection Cfg returns at once with an empty result: THEME does not get its "1",
    // the blank row does not read as a blank, and aux keeps its earlier text.
    bd.SetConectado(false);
    aux = QStringLiteral("previo");
    EXPECT_EQ(Cfg(QStringLiteral("THEME"), &aux), QString());
    EXPECT_EQ(Cfg(QStringLiteral("Blanco")), QString());
    EXPECT_EQ(aux, QStringLiteral("previo"));
}

TEST_F(Configuracion, GruposYBorrado)
{
    ASSERT_TRUE(GrabaDfg(QStringLiteral("Clave1"), QStringLiteral("de datos")));
    // Stored under another group to show when the group counts: reading with "OTRO" finds the row,
    // "TERCERO" does not, and the default group ignores it.
    ASSERT_TRUE(GrabaDfg(
        QStringLiteral("Clave2"), QStringLiteral("de otro"), {}, false, QStringLiteral("OTRO")));
    EXPECT_EQ(Cfg(QStringLiteral("Clave1"), nullptr, QStringLiteral("datos")),
        QStringLiteral("de datos"));
    EXPECT_EQ(
        Cfg(QStringLiteral("Clave2"), nullptr, QStringLiteral("OTRO")), QStringLiteral("de otro"));
    EXPECT_EQ(
        Cfg(QStringLiteral("Clave2"), nullptr, QStringLiteral("TERCERO")), QStringLiteral(" "));
    // "DATOS" selects by key alone, whatever the row's group.
    EXPECT_EQ(Cfg(QStringLiteral("Clave2")), QStringLiteral("de otro"));

    // The final argument asks for deletion, the one before it for trimming. The key is given in
    // lower case although it is stored in upper case.
    EXPECT_TRUE(
        GrabaDfg(QStringLiteral("clave1"), {}, {}, false, QStringLiteral("DATOS"), true, true));
    EXPECT_EQ(Cfg(QStringLiteral("Clave1")), QStringLiteral(" "));
    // Deleting a key that is not there adds nothing.
    EXPECT_TRUE(GrabaDfg(QStringLiteral("Clave9"), QStringLiteral("x"), {}, false,
        QStringLiteral("DATOS"), true, true));
    // Cfg gives a blank both for a missing row and for one holding a blank, so only the count
    // proves that neither row exists.
    EXPECT_EQ(Principal(QStringLiteral(
                  "SELECT COUNT(*) FROM TA_CONFIGURACION WHERE CLAVE IN ('CLAVE1', 'CLAVE9')")),
        QStringLiteral("0"));
}

TEST_F(Configuracion, LasClavesDeFechaSeLeenConLaSentenciaEnMayusculas)
{
    Sesion::Actual().gTablaConfiguracion = QStringLiteral("ta_configuracion");
    // The group is stored as "Ejercicio" and asked for below as "ejercicio", with the key in other
    // case and padded, so the comparison must not depend on the case of either.
    ASSERT_TRUE(GrabaDfg(QStringLiteral("[Fecha Desde]"), QStringLiteral("01/01/2024"), {}, false,
        QStringLiteral("Ejercicio")));
    EXPECT_EQ(Cfg(QStringLiteral("[fecha desde]")), QStringLiteral("01/01/2024"));
    EXPECT_EQ(Cfg(QStringLiteral(" [FECHA DESDE] "), nullptr, QStringLiteral("ejercicio")),
        QStringLiteral("01/01/2024"));
    EXPECT_EQ(Cfg(QStringLiteral("[Fecha Hasta]")), QStringLiteral(" "));
}

TEST_F(Configuracion, LosApostrofesNoCambianLaSentencia)
{
    EXPECT_TRUE(GrabaDfg(QStringLiteral("Firma'X"), QStringLiteral("D'Alessandro")));
    EXPECT_EQ(Cfg(QStringLiteral("FIRMA'X")), QStringLiteral("D'Alessandro"));
    // Gives the table a further row: if the apostrophe in the next key ended the literal, the
    // condition after it would match a row and its value would come back in place of the blank.
    ASSERT_TRUE(GrabaDfg(QStringLiteral("Otra"), QStringLiteral("y")));
    EXPECT_EQ(Cfg(QStringLiteral("x' OR CLAVE <> '")), QStringLiteral(" "));
    EXPECT_EQ(CfgAux(QStringLiteral("Otra"), QStringLiteral("z' OR '1'='1")), QStringLiteral(" "));
    EXPECT_EQ(
        Cfg(QStringLiteral("Otra"), nullptr, QStringLiteral("x' OR '1'='1")), QStringLiteral(" "));
}

TEST_F(Configuracion, UnaEscrituraFallidaSeInformaSinMensaje)
{
    auto &sesion = Sesion::Actual();
    // A table that does not exist makes the statement fail; the caller learns of it only from the
    // false result, and the check at the end confirms that no box was shown.
    sesion.gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(GrabaDfg(QStringLiteral("K"), QStringLiteral("v")));
    sesion.gTablaConfiguracion.clear();
    // Before any read the writes go to the settings table all the same.
    EXPECT_TRUE(GrabaDfg(QStringLiteral("UltimaTarvessa"), QStringLiteral("17")));
    EXPECT_EQ(Cfg(QStringLiteral("UltimaTarvessa")), QStringLiteral("17"));

    sesion.gBD().SetConectado(false);
    EXPECT_FALSE(GrabaDfg(QStringLiteral("UltimaTarvessa"), QStringLiteral("18")));
    // The second connection is closed as well, because GrabaCfgQV writes through it and not
    // through the main one.
    sesion.gBDSecundaria().SetConectado(false);
    EXPECT_FALSE(GrabaCfgQV(QStringLiteral("TimeOut"), QStringLiteral("0")));
    EXPECT_TRUE(guion->Mostrados().empty());
}

TEST_F(Configuracion, LaBaseDeEstadisticasTieneSuPropiaTabla)
{
    EXPECT_TRUE(GrabaCfgQV(
        QStringLiteral("TimeOut"), QStringLiteral("0"), {}, false, QStringLiteral("BaseDeDatos")));
    EXPECT_EQ(CfgQV(QStringLiteral("timeout")), QStringLiteral("0"));
    EXPECT_EQ(
        Estadisticas(QStringLiteral("SELECT GRUPO FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT'")),
        QStringLiteral("BaseDeDatos"));
    // The key written to the secondary database must not appear in the main one.
    EXPECT_EQ(Cfg(QStringLiteral("TimeOut")), QStringLiteral(" "));
    // The key alone, trimmed, selects the row, whatever the group given.
    EXPECT_TRUE(GrabaCfgQV(
        QStringLiteral(" TIMEOUT "), 120, QStringLiteral(" aux "), false, QStringLiteral("DATOS")));
    QString aux;
    EXPECT_EQ(CfgQV(QStringLiteral("TimeOut"), &aux), QStringLiteral("120"));
    EXPECT_EQ(aux, QStringLiteral("aux"));
    // The count and the group come back as one text: "1" for a single row after two writes, then
    // "DATOS", the group of the second write, which replaced "BaseDeDatos".
    EXPECT_EQ(Estadisticas(QStringLiteral("SELECT COUNT(*) || GRUPO FROM TA_CONFIGURACION")),
        QStringLiteral("1DATOS"));
}

TEST_F(Configuracion, LosErroresDeLecturaVanAlCuadroDeErrores)
{
    // Boxes are scripted before each call and answered in that order. The number in a script's
    // text ties it to the expected error: 208 for an unknown table, 3704 for a closed object.
    auto &sesion = Sesion::Actual();
    sesion.gTablaConfiguracion = QStringLiteral("NO_EXISTE");
    // Retry leaves Cfg (it retries nothing); the result is empty.
    guion->MsgBox(vb::Retry, QStringLiteral("Ha ocurrido el Siguiente Error (208)"));
    EXPECT_EQ(Cfg(QStringLiteral("THEME")), QString());
    EXPECT_TRUE(guion->Mostrados().back().titulo.contains(QStringLiteral(" - Cfg Aviso")));

    // Ignore goes on with the next statement, which fails in turn.
    guion->MsgBox(vb::Ignore).MsgBox(vb::Ignore);
    EXPECT_EQ(CfgAux(QStringLiteral("K")), QString());
    EXPECT_TRUE(guion->Mostrados().back().titulo.contains(QStringLiteral(" - CfgAux Aviso")));

    // CfgQV tests no connection: the box, and Retry runs the statement again.
    sesion.gBDSecundaria().SetConectado(false);
    // Retry uses up the first answer and runs the statement again; the second failure takes Abort,
    // which ends the read with an empty result.
    guion->MsgBox(vb::Retry, QStringLiteral("(3704)")).MsgBox(vb::Abort, QStringLiteral("(3704)"));
    EXPECT_EQ(CfgQV(QStringLiteral("THEME")), QString());
    // No answer may be left over: an unused one would mean that Retry had not run the statement a
    // second time.
    EXPECT_FALSE(guion->Pendientes());
}

} // namespace
