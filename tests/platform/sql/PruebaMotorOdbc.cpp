// The ODBC engine against a real ODBC driver: Debian's SQLite ODBC driver, registered for
// the test alone (ODBCSYSINI points at an odbcinst.ini the test writes) and reached the way
// a server is, through a server name that is no folder. Morvelt.INI gives the connection
// text and says that the driver takes SQLite's SQL.

#include "BaseDePrueba.h"
#include "ControladoresOdbc.h"
#include "Moneda.h"
#include "MotorOdbc.h"
#include "RegistroOdbc.h"
#include "SesionDePrueba.h"
#include "TransaccionGuion.h"
#include "clsAccesoDatos.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

const QString &Controlador = ControladorSqlitePrueba;

class MotorOdbcPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (RegistroOdbc::BibliotecaSqlite().isEmpty())
            GTEST_SKIP() << "libsqliteodbc is not installed (scripts/dependencias.sh installs it)";
        CaminoOdbcSqlite(base, registro_);
        ASSERT_TRUE(registro_->Escrito());

        bd.Servidor = QStringLiteral("servidor-de-prueba");
        bd.BaseDeDatos = base.Nombre();
        ASSERT_FALSE(bd.EsEmbebida());
        ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
        ASSERT_TRUE(EjecutarEn(bd,
            QStringLiteral("CREATE TABLE PRUEBA (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                           " CODIGO CHAR(4) COLLATE QV, NOMBRE VARCHAR(50) COLLATE QV,"
                           " IMPORTE MONEY, FECHA DATETIME);"
                           "CREATE UNIQUE INDEX PRUEBA_CODIGO ON PRUEBA (CODIGO);")));
    }
    void TearDown() override { bd.SetConectado(false); }
    QString Uno(const QString &sql) { return UnoEn(bd, sql); }

    BaseDePrueba base{true};
    clsAccesoDatos bd;

private:
    std::optional<RegistroOdbc> registro_;
};

} // namespace

// The connection is the ODBC one: the driver is registered, the password never shows, and the
// program's collation and functions come with the extension the driver loads.
TEST_F(MotorOdbcPrueba, ConectaPorElControladorOdbc)
{
    EXPECT_TRUE(ControladorOdbcInstalado(Controlador.toLower()));
    EXPECT_FALSE(ControladorOdbcInstalado(QStringLiteral("No Existe Este Controlador")));
    EXPECT_TRUE(bd.CadenaConexion().contains(Controlador)) << bd.CadenaConexion().toStdString();
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM MV_VIAJES")), QStringLiteral("2"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT CASE WHEN 'ABC  ' = 'abc' COLLATE QV THEN 1 END")),
        QStringLiteral("1"));
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT ISNULL(NULL, 'x') + LEN('abc  ') FROM MV_VIAJES WHERE 1 = 0")),
        QStringLiteral("<ninguna>"));
}

// Every statement runs with the command time-out set on its statement handle, with or
// without parameters; a failing statement still reports its error.
TEST_F(MotorOdbcPrueba, CadaSentenciaLlevaElTiempoDeEspera)
{
    MotorOdbc motor;
    ErrorConexion error;
    ASSERT_TRUE(motor.Abrir(bd.Destino(), error)) << error.Description.toStdString();
    for (const int segundos : {7, 0, 90}) {
        motor.FijarTiempoEspera(segundos);
        ResultadoSentencia r;
        ASSERT_TRUE(motor.Ejecutar(QStringLiteral("SELECT COUNT(*) FROM PRUEBA"), {}, &r, error))
            << error.Description.toStdString();
        EXPECT_EQ(motor.TiempoEsperaSentencia(), segundos);
        EXPECT_EQ(r.Valor(0, 0).toInt(), 0);
    }
    motor.FijarTiempoEspera(5);
    ASSERT_TRUE(motor.Ejecutar(QStringLiteral("INSERT INTO PRUEBA (CODIGO) VALUES (?)"),
        {QStringLiteral("A1")}, nullptr, error));
    EXPECT_EQ(motor.TiempoEsperaSentencia(), 5);
    EXPECT_FALSE(motor.Ejecutar(QStringLiteral("SELECT * FROM NO_EXISTE"), {}, nullptr, error));
    EXPECT_FALSE(error.Description.isEmpty());
}

// A ":word" outside quotes reaches the driver as written, with values or without: in a
// comment it is no mark (Qt's own placeholder rewriting would make it one, and the statement
// would fail for the value it lacks).
TEST_F(MotorOdbcPrueba, DosPuntosYUnaPalabraLleganAlControladorComoEstan)
{
    ASSERT_TRUE(EjecutarEn(bd,
        QStringLiteral("INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('C1', 'a:b') -- nota:ver")));
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE /* hora:10 */ FROM PRUEBA WHERE CODIGO = 'C1'")),
        QStringLiteral("a:b"));
    long afectados = 0;
    EXPECT_TRUE(bd.Conexion().EjecutarConValores(
        QStringLiteral("UPDATE PRUEBA SET NOMBRE = ? /* nota:ver */ WHERE CODIGO = ?"),
        {QStringLiteral("x:y"), QStringLiteral("C1")}, &afectados))
        << bd.Conexion().Errors().Item(0).Description.toStdString();
    EXPECT_EQ(afectados, 1);
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO = 'C1'")),
        QStringLiteral("x:y"));
}

// A script goes on after a failing statement, as a batch on the server does; each failure is
// collected with the server's number and its statement; the next run starts clean.
TEST_F(MotorOdbcPrueba, GuionJuntaLosErroresYSigue)
{
    const QString guion = QStringLiteral(
        "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('A1', 'uno')\r\n"
        "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('a1  ', 'repetido')\r\n"
        "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('B2', 'dos; con punto y coma')\r\n"
        "INSERT INTO NO_EXISTE (X) VALUES (1)\r\n"
        "UPDATE PRUEBA SET NO_HAY = 1");
    long afectados = 0;
    EXPECT_FALSE(bd.Ejecutar(guion, &afectados));
    const auto &errores = bd.Conexion().Errors();
    ASSERT_EQ(errores.Count(), 3);
    EXPECT_EQ(errores.Item(0).NativeError, 2627) << errores.Item(0).Description.toStdString();
    EXPECT_TRUE(errores.Item(0).Sql.contains(QStringLiteral("repetido")));
    EXPECT_EQ(errores.Item(1).NativeError, 208) << errores.Item(1).Description.toStdString();
    EXPECT_EQ(errores.Item(2).NativeError, 207) << errores.Item(2).Description.toStdString();
    EXPECT_EQ(afectados, 2);
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("2"));

    EXPECT_TRUE(bd.Ejecutar(
        QStringLiteral("UPDATE PRUEBA SET NOMBRE = 'x' WHERE CODIGO = 'b2'"), &afectados));
    EXPECT_EQ(afectados, 1);
    EXPECT_EQ(bd.Conexion().Errors().Count(), 0);
}

// A transaction begun by a script's text stays open on the connection until its COMMIT or
// ROLLBACK; the connection knows it is inside one; a rollback leaves nothing.
TEST_F(MotorOdbcPrueba, TransaccionesDelGuion)
{
    ASSERT_TRUE(
        bd.Ejecutar(QStringLiteral("BEGIN TRANSACTION \r\n"
                                   "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('T1', 'a')")));
    EXPECT_TRUE(bd.Conexion().EnTransaccion());
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_FALSE(bd.Conexion().EnTransaccion());
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("0"));

    // A failing statement inside: the script's own rollback undoes what ran before it.
    EXPECT_FALSE(bd.Ejecutar(
        QStringLiteral("BEGIN TRANSACTION \r\n"
                       "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('T1', 'a')\r\n"
                       "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('T1', 'otra vez')")));
    EXPECT_EQ(bd.Conexion().Errors().Item(0).NativeError, 2627);
    EXPECT_TRUE(bd.Conexion().EnTransaccion());
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("0"));

    ASSERT_TRUE(
        bd.Ejecutar(QStringLiteral("BEGIN TRANSACTION \r\n"
                                   "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('T2', 'b')\r\n"
                                   "COMMIT TRANSACTION")));
    EXPECT_FALSE(bd.Conexion().EnTransaccion());
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO = 't2'")), QStringLiteral("b"));
}

// Recordsets: rows, moves, amounts as Moneda, dates, NULLs, and a table opened for update
// gets rows added, changed and deleted through its primary key.
TEST_F(MotorOdbcPrueba, RecordsetsDeLecturaYActualizables)
{
    ASSERT_TRUE(EjecutarEn(bd,
        QStringLiteral("INSERT INTO PRUEBA (CODIGO, NOMBRE, IMPORTE, FECHA) VALUES "
                       "('R1', 'uno', 1234.5678, '2025-03-15 10:30:00');"
                       "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('R2', NULL)")));
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("SELECT TOP 5 * FROM PRUEBA with(nolock) ORDER BY CODIGO"), rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Valor(QStringLiteral("codigo")).toString().trimmed(), QStringLiteral("R1"));
    const QVariant importe = rs.Valor(QStringLiteral("IMPORTE"));
    // The SQLite driver knows no MONEY type and hands the column over as text; the server's
    // money columns (decimals of scale 4) are read as Moneda, which this driver cannot show.
    EXPECT_EQ(importe.toString(), QStringLiteral("1234.5678"));
    EXPECT_EQ(rs.Valor(QStringLiteral("FECHA")).toDateTime(),
        QDateTime(QDate(2025, 3, 15), QTime(10, 30)));
    rs.MoveNext();
    EXPECT_TRUE(rs.Valor(QStringLiteral("NOMBRE")).isNull());
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    Recordset editable;
    bd.AbrirRecordset(
        QStringLiteral("SELECT * FROM PRUEBA WHERE CODIGO = 'R2'"), editable, nullptr, 2, 3);
    ASSERT_FALSE(editable.Eof());
    editable.Fields(QStringLiteral("NOMBRE")).SetValue(QStringLiteral("dos"));
    editable.Update();
    editable.AddNew();
    editable.Fields(QStringLiteral("CODIGO")).SetValue(QStringLiteral("R3"));
    editable.Fields(QStringLiteral("NOMBRE")).SetValue(QStringLiteral("tres"));
    editable.Update();
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO = 'R2'")),
        QStringLiteral("dos"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO = 'R3'")),
        QStringLiteral("tres"));

    // A transaction script of the program, through the script helper.
    TransaccionGuion guion(bd);
    EXPECT_TRUE(guion.Ejecutar({QStringLiteral("DELETE PRUEBA WHERE CODIGO = 'R1'")}));
    EXPECT_TRUE(guion.Confirmar());
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("2"));
}

// A table without a primary key (as the settings table is) is still updatable: its row is
// found by the values of its columns, a NULL among them; the other rows stay as they were.
TEST_F(MotorOdbcPrueba, TablaSinClavePrimariaSeActualizaPorSusValores)
{
    ASSERT_TRUE(EjecutarEn(bd,
        QStringLiteral("CREATE TABLE SINCLAVE (GRUPO VARCHAR(20) COLLATE QV, CLAVE VARCHAR(20) "
                       "COLLATE QV, VALOR VARCHAR(20) COLLATE QV, AUX TEXT);"
                       "INSERT INTO SINCLAVE VALUES (NULL, 'A', '1', 'largo');"
                       "INSERT INTO SINCLAVE VALUES ('G', 'A', '1', 'largo');")));
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("SELECT * FROM SINCLAVE WHERE GRUPO IS NULL"), rs, nullptr, 2, 3);
    ASSERT_FALSE(rs.Eof());
    rs.Fields(QStringLiteral("VALOR")).SetValue(QStringLiteral("2"));
    rs.Update();
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT VALOR FROM SINCLAVE WHERE GRUPO IS NULL")), QStringLiteral("2"));
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT VALOR FROM SINCLAVE WHERE GRUPO = 'G'")), QStringLiteral("1"));
    rs.Delete();
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM SINCLAVE")), QStringLiteral("1"));
}
