/*
 * Checks the SQLite side of DialectoSql, largely by running what it produces. AdaptarSql turns
 * T-SQL into SQLite text, which the tests compare with an expected text, prepare, or execute on a
 * BaseSqlitePrueba database. Other tests cover date literals, concatenation and the translation of
 * SQLite failures into the server's error numbers, which needs both the result code and the
 * message. The fixture creates the schema and the dialect before each of its tests, while the last
 * test uses a dialect alone, since it looks at the text and not at its execution.
 */
#include "BaseSqlitePrueba.h"
#include "DialectoSql.h"
#include "DialectoSqlite.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A small schema with what the rewrite has to keep working: QV text columns, a column
// name with a blank and a second database for three-part names.
class DialectoSqlitePrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The attached in-memory database gives names such as XR_PLUMBOTEJIRA.MA_CUENTAS something
        // to resolve to. The REFERENCES clause has effect only while foreign_keys is on, so the
        // test that needs it turns it on itself. FECHA has no COLLATE and is compared byte by
        // byte.
        ASSERT_EQ(base.Ejecutar(u"CREATE TABLE MA_CUENTAS (CUENTA TEXT COLLATE QV PRIMARY KEY,"
                                u" DESCRIPCION TEXT COLLATE QV NOT NULL, SALDO NUMERIC);"
                                u"CREATE TABLE MV_ASIENTOS ([NUMERO ASIENTO] INTEGER PRIMARY KEY"
                                u" AUTOINCREMENT, FECHA TEXT, CUENTA TEXT COLLATE QV REFERENCES"
                                u" MA_CUENTAS (CUENTA), IMPORTE NUMERIC NOT NULL,"
                                u" DETALLE TEXT COLLATE QV);"
                                u"CREATE TABLE AUX_ERR (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                                u" Fecha TEXT, Error INTEGER, Descripcion TEXT COLLATE QV);"
                                u"ATTACH ':memory:' AS XR_PLUMBOTEJIRA;"
                                u"CREATE TABLE XR_PLUMBOTEJIRA.MA_CUENTAS (CUENTA TEXT COLLATE QV"
                                u" PRIMARY KEY, DESCRIPCION TEXT COLLATE QV);"_s),
            QString());
    }

    // Pass bases to receive the databases named in three-part names; the null default is for
    // callers that want just the text.
    QString Adaptar(const QString &sql, QStringList *bases = nullptr) const
    {
        return dialecto->AdaptarSql(sql, bases);
    }

    BaseSqlitePrueba base;
    // Held through the interface that the factory returns, so the fixture's tests reach the
    // dialect as DialectoSql.
    std::unique_ptr<DialectoSql> dialecto = DialectoSql::Crear(DialectoSql::Motor::Sqlite);
};

// The comparison is exact, blanks and letter case included. What is inserted does not alter its
// surroundings: "delete dbo.MV_ASIENTOS" becomes "delete FROM MV_ASIENTOS", with the first word
// still in lower case.
struct CasoReescritura
{
    const char16_t *tsql;
    // Where a clause moves, its new place matters. LIMIT goes after ORDER BY but before a trailing
    // comment, which would otherwise swallow it. In a UNION, the limited part is wrapped in its
    // own SELECT * FROM (...), because SQLite applies a LIMIT to the whole compound. An IF
    // condition becomes a WHERE, and an existing "a OR b" gets parentheses so that the added AND
    // covers both sides.
    const char16_t *sqlite;
};

// T-SQL as the program writes it, and what SQLite gets.
const CasoReescritura casosReescritura[] = {
    // Lock hints
    {u"select  top 1 * from AUX_ERR  with(nolock) ", u"select * from AUX_ERR LIMIT 1 "},
    {u"SELECT * FROM MA_CUENTAS WITH (NOLOCK) WHERE CUENTA = N'1.1.01'",
        u"SELECT * FROM MA_CUENTAS WHERE CUENTA = '1.1.01'"},
    // The bytes of a literal written for SQLite stay one literal.
    {u"SELECT X'89504e00' AS FOTO FROM MA_CUENTAS WITH (NOLOCK)",
        u"SELECT X'89504e00' AS FOTO FROM MA_CUENTAS"},
    {u"SELECT * FROM MA_CUENTAS c WITH(NOLOCK)INNER JOIN MV_ASIENTOS a (nolock) ON a.CUENTA ="
     u" c.CUENTA",
        u"SELECT * FROM MA_CUENTAS c INNER JOIN MV_ASIENTOS a ON a.CUENTA = c.CUENTA"},
    {u"UPDATE MA_CUENTAS WITH (ROWLOCK, UPDLOCK) SET SALDO = 0",
        u"UPDATE MA_CUENTAS SET SALDO = 0"},
    {u"SELECT * FROM MA_CUENTAS WITH (INDEX(PK_X), HOLDLOCK)", u"SELECT * FROM MA_CUENTAS"},
    // "NOLOCK" without parentheses is an alias
    {u"SELECT NOLOCK.CUENTA FROM MA_CUENTAS NOLOCK",
        u"SELECT NOLOCK.CUENTA FROM MA_CUENTAS NOLOCK"},
    // TOP
    {u"SELECT TOP 1000 DESCRIPCION,CUENTA FROM MA_CUENTAS  with(nolock)  ORDER BY DESCRIPCION",
        u"SELECT DESCRIPCION,CUENTA FROM MA_CUENTAS  ORDER BY DESCRIPCION LIMIT 1000"},
    {u"select top (5) CUENTA from MA_CUENTAS order by CUENTA desc",
        u"select CUENTA from MA_CUENTAS order by CUENTA desc LIMIT 5"},
    {u"SELECT DISTINCT TOP 2 CUENTA FROM MV_ASIENTOS",
        u"SELECT DISTINCT CUENTA FROM MV_ASIENTOS LIMIT 2"},
    {u"SELECT CUENTA, (SELECT TOP 1 IMPORTE FROM MV_ASIENTOS a WHERE a.CUENTA = c.CUENTA ORDER BY"
     u" FECHA DESC) AS ULTIMO FROM MA_CUENTAS c",
        u"SELECT CUENTA, (SELECT IMPORTE FROM MV_ASIENTOS a WHERE a.CUENTA = c.CUENTA ORDER BY"
        u" FECHA DESC LIMIT 1) AS ULTIMO FROM MA_CUENTAS c"},
    {u"SELECT TOP 10 * FROM MA_CUENTAS WHERE CUENTA NOT IN (SELECT TOP 0 CUENTA FROM MA_CUENTAS"
     u" ORDER BY CUENTA) ORDER BY CUENTA",
        u"SELECT * FROM MA_CUENTAS WHERE CUENTA NOT IN (SELECT CUENTA FROM MA_CUENTAS ORDER BY"
        u" CUENTA LIMIT 0) ORDER BY CUENTA LIMIT 10"},
    {u"SELECT TOP 1 CUENTA FROM MA_CUENTAS -- la primera",
        u"SELECT CUENTA FROM MA_CUENTAS LIMIT 1 -- la primera"},
    {u"SELECT TOP 100 PERCENT CUENTA FROM MA_CUENTAS ORDER BY CUENTA",
        u"SELECT CUENTA FROM MA_CUENTAS ORDER BY CUENTA"},
    {u"SELECT TOP 50 PERCENT CUENTA FROM MA_CUENTAS WHERE SALDO > 0 ORDER BY CUENTA",
        u"SELECT CUENTA FROM MA_CUENTAS WHERE SALDO > 0 ORDER BY CUENTA LIMIT (SELECT (COUNT(*) *"
        u" 50 + 100 - 1) / 100 FROM (SELECT CUENTA FROM MA_CUENTAS WHERE SALDO > 0))"},
    {u"SELECT TOP 1 CUENTA FROM MA_CUENTAS UNION ALL SELECT CUENTA FROM "
     u"XR_PLUMBOTEJIRA..MA_CUENTAS",
        u"SELECT * FROM (SELECT CUENTA FROM MA_CUENTAS LIMIT 1) UNION ALL SELECT CUENTA FROM"
        u" XR_PLUMBOTEJIRA.MA_CUENTAS"},
    {u"SELECT CUENTA FROM XR_PLUMBOTEJIRA..MA_CUENTAS UNION SELECT TOP 2 CUENTA FROM MA_CUENTAS"
     u" ORDER BY 1",
        u"SELECT CUENTA FROM XR_PLUMBOTEJIRA.MA_CUENTAS UNION SELECT * FROM (SELECT CUENTA FROM"
        u" MA_CUENTAS LIMIT 2) ORDER BY 1"},
    // DELETE without FROM
    {u"DELETE MV_ASIENTOS WHERE CUENTA = '1'", u"DELETE FROM MV_ASIENTOS WHERE CUENTA = '1'"},
    {u"DELETE MV_ASIENTOS", u"DELETE FROM MV_ASIENTOS"},
    {u"delete dbo.MV_ASIENTOS where IMPORTE = 0", u"delete FROM MV_ASIENTOS where IMPORTE = 0"},
    {u"DELETE FROM MV_ASIENTOS WHERE IMPORTE = 0", u"DELETE FROM MV_ASIENTOS WHERE IMPORTE = 0"},
    // Names
    {u"SELECT * FROM dbo.MA_CUENTAS, DBO.MV_ASIENTOS", u"SELECT * FROM MA_CUENTAS, MV_ASIENTOS"},
    {u"SELECT * FROM @ADMIN_MA_CUENTAS WHERE CUENTA = '@ADMIN_X'",
        u"SELECT * FROM MA_CUENTAS WHERE CUENTA = '@ADMIN_X'"},
    {u"SELECT c.CUENTA FROM [XR_PLUMBOTEJIRA].DBO.MA_CUENTAS c",
        u"SELECT c.CUENTA FROM [XR_PLUMBOTEJIRA].MA_CUENTAS c"},
    {u"SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS WITH(NOLOCK) WHERE [NUMERO ASIENTO] > 0",
        u"SELECT MAX([NUMERO ASIENTO]) FROM MV_ASIENTOS WHERE [NUMERO ASIENTO] > 0"},
    // Functions
    {u"SELECT getDate()", u"SELECT datetime('now','localtime')"},
    {u"SELECT ISNULL(SALDO, 0) FROM MA_CUENTAS", u"SELECT IFNULL(SALDO, 0) FROM MA_CUENTAS"},
    {u"SELECT LEN(DESCRIPCION) FROM MA_CUENTAS",
        u"SELECT LENGTH(RTRIM(DESCRIPCION)) FROM MA_CUENTAS"},
    {u"SELECT SUBSTRING(CUENTA, 2, 3) FROM MA_CUENTAS",
        u"SELECT SUBSTR(CUENTA, 2, 3) FROM MA_CUENTAS"},
    {u"SELECT CHARINDEX('.', CUENTA) FROM MA_CUENTAS",
        u"SELECT FN_CHARINDEX('.', CUENTA) FROM MA_CUENTAS"},
    {u"SELECT LEFT(c.CUENTA, 2), RIGHT(c.CUENTA, 3) FROM MA_CUENTAS c LEFT JOIN MV_ASIENTOS a ON"
     u" 1 = 1",
        u"SELECT SUBSTR(c.CUENTA, 1, 2), SUBSTR(c.CUENTA, -(3), 3) FROM MA_CUENTAS c LEFT JOIN"
        u" MV_ASIENTOS a ON 1 = 1"},
    {u"SELECT convert(nvarchar,[FECHA],103) as [FECHA] FROM MV_ASIENTOS",
        u"SELECT FN_CONVERTIR('nvarchar', [FECHA], 103) as [FECHA] FROM MV_ASIENTOS"},
    {u"SELECT CONVERT(decimal(14,2),[IMPORTE]) AS [IMPORTE] FROM MV_ASIENTOS",
        u"SELECT ROUND([IMPORTE], 2) AS [IMPORTE] FROM MV_ASIENTOS"},
    {u"SELECT * FROM MV_ASIENTOS WHERE CONVERT(NVARCHAR, [NUMERO ASIENTO]) LIKE '%12%'",
        u"SELECT * FROM MV_ASIENTOS WHERE CAST([NUMERO ASIENTO] AS TEXT) LIKE '%12%'"},
    {u"SELECT CONVERT(datetime, FECHA) FROM MV_ASIENTOS",
        u"SELECT FN_CONVERTIR('datetime', FECHA) FROM MV_ASIENTOS"},
    {u"SELECT @@IDENTITY", u"SELECT last_insert_rowid()"},
    // IF [NOT] EXISTS
    {u"IF NOT EXISTS (SELECT 1 FROM MA_CUENTAS WHERE CUENTA = '9') INSERT INTO MA_CUENTAS"
     u" (CUENTA, DESCRIPCION) VALUES ('9', 'Caja')",
        u"INSERT INTO MA_CUENTAS (CUENTA, DESCRIPCION) SELECT '9', 'Caja' WHERE NOT EXISTS"
        u" (SELECT 1 FROM MA_CUENTAS WHERE CUENTA = '9')"},
    {u"IF NOT EXISTS(SELECT 1 FROM MA_CUENTAS)\n  INSERT INTO MA_CUENTAS (CUENTA, DESCRIPCION)"
     u" VALUES ('1', 'A') -- una vez",
        u"INSERT INTO MA_CUENTAS (CUENTA, DESCRIPCION) SELECT '1', 'A' WHERE NOT EXISTS(SELECT 1"
        u" FROM MA_CUENTAS) -- una vez"},
    {u"IF EXISTS (SELECT * FROM MA_CUENTAS WITH(NOLOCK) WHERE CUENTA = '9') UPDATE MA_CUENTAS"
     u" SET SALDO = 1 WHERE CUENTA = '9' OR CUENTA = '8'",
        u"UPDATE MA_CUENTAS SET SALDO = 1 WHERE (CUENTA = '9' OR CUENTA = '8') AND EXISTS"
        u" (SELECT * FROM MA_CUENTAS WHERE CUENTA = '9')"},
    {u"IF EXISTS (SELECT 1 FROM MV_ASIENTOS) DELETE MV_ASIENTOS",
        u"DELETE FROM MV_ASIENTOS WHERE EXISTS (SELECT 1 FROM MV_ASIENTOS)"},
    {u"IF NOT EXISTS (SELECT 1 FROM XR_PLUMBOTEJIRA.dbo.MA_CUENTAS) INSERT INTO"
     u" XR_PLUMBOTEJIRA.dbo.MA_CUENTAS (CUENTA, DESCRIPCION) SELECT CUENTA, DESCRIPCION FROM"
     u" MA_CUENTAS",
        u"INSERT INTO XR_PLUMBOTEJIRA.MA_CUENTAS (CUENTA, DESCRIPCION) SELECT * FROM (SELECT"
        u" CUENTA, DESCRIPCION FROM MA_CUENTAS) WHERE NOT EXISTS (SELECT 1 FROM"
        u" XR_PLUMBOTEJIRA.MA_CUENTAS)"},
    {u"IF (SELECT COUNT(*) FROM MA_CUENTAS) = 0\nBEGIN\n  INSERT INTO MA_CUENTAS (CUENTA,"
     u" DESCRIPCION) VALUES ('1', 'A'), ('2', 'B');\nEND",
        u"INSERT INTO MA_CUENTAS (CUENTA, DESCRIPCION) SELECT * FROM (VALUES ('1', 'A'), ('2',"
        u" 'B')) WHERE ((SELECT COUNT(*) FROM MA_CUENTAS) = 0)"},
    // Transactions
    {u"BEGIN TRAN", u"BEGIN IMMEDIATE TRANSACTION"},
    {u"begin transaction", u"BEGIN IMMEDIATE TRANSACTION"},
    {u"COMMIT TRANSACTION", u"COMMIT"},
    {u"ROLLBACK TRAN", u"ROLLBACK"},
    // Collations
    {u"SELECT * FROM MA_CUENTAS WHERE DESCRIPCION COLLATE Latin1_General_CI_AI LIKE 'caja%'",
        u"SELECT * FROM MA_CUENTAS WHERE DESCRIPCION COLLATE QV_AI LIKE 'caja%'"},
    {u"SELECT * FROM MA_CUENTAS ORDER BY DESCRIPCION COLLATE SQL_Latin1_General_CP1_CI_AS",
        u"SELECT * FROM MA_CUENTAS ORDER BY DESCRIPCION COLLATE QV"},
    // Left alone: literals, bracketed names, comments and "+"
    {u"SELECT 'select top 1 * from t with(nolock) where getdate() > ISNULL(a,b)' AS [TOP 1"
     u" with(nolock) dbo.x], N'dbo.x' FROM MA_CUENTAS -- top 1 dbo.x\n",
        u"SELECT 'select top 1 * from t with(nolock) where getdate() > ISNULL(a,b)' AS [TOP 1"
        u" with(nolock) dbo.x], 'dbo.x' FROM MA_CUENTAS -- top 1 dbo.x\n"},
    {u"SELECT * FROM MA_CUENTAS WHERE DESCRIPCION = 'D''Angelo TOP 5 (nolock)' /* DELETE t */",
        u"SELECT * FROM MA_CUENTAS WHERE DESCRIPCION = 'D''Angelo TOP 5 (nolock)' /* DELETE t */"},
    {u"SELECT CUENTA + ' - ' + DESCRIPCION FROM MA_CUENTAS",
        u"SELECT CUENTA + ' - ' + DESCRIPCION FROM MA_CUENTAS"},
};

// Puts each case through three checks: the exact text, acceptance by SQLite against the fixture's
// schema, and a second rewrite that must change nothing. The expected texts therefore have to name
// tables and columns that SetUp creates.
TEST_F(DialectoSqlitePrueba, ReescribeCadaConstruccionYElResultadoSePrepara)
{
    for (const CasoReescritura &caso : casosReescritura) {
        const QString tsql = QString::fromUtf16(caso.tsql);
        const QString obtenido = Adaptar(tsql);
        EXPECT_EQ(obtenido, QString::fromUtf16(caso.sqlite)) << tsql.toStdString();
        // Preparing resolves tables, columns, functions and collations, so FN_CHARINDEX,
        // FN_CONVERTIR and QV_AI must be registered on this connection. The table has two BEGIN
        // cases in a row and both must give no error, which holds only while statements are
        // compiled and not run, as SQLite refuses a BEGIN inside a transaction.
        EXPECT_EQ(base.Preparar(obtenido), QString()) << obtenido.toStdString();
        // Adapting twice changes nothing more (the component may adapt a text again).
        EXPECT_EQ(Adaptar(obtenido), obtenido) << obtenido.toStdString();
    }
}

TEST_F(DialectoSqlitePrueba, InformaLasBasesDeLosNombresDeTresPartes)
{
    // Four names give two databases. The bracketed and the lower-case XR_PLUMBOTEJIRA count once,
    // "Otra..T" names a database with the schema left empty, and "dbo.MA_CUENTAS" names none.
    // 'Tercera.dbo.T' is a literal and does not count.
    QStringList bases;
    const QString sql = Adaptar(u"SELECT * FROM [XR_PLUMBOTEJIRA].DBO.MA_CUENTAS a, "
                                u"xr_plumbotejira.dbo.MA_CUENTAS b, Otra..T c, "
                                u"dbo.MA_CUENTAS d WHERE a.CUENTA = 'Tercera.dbo.T'"_s,
        &bases);
    // The text keeps each database name as it was written, brackets and case included; just the
    // schema part goes. Otra is not attached, so this statement is compared but not prepared.
    EXPECT_EQ(sql,
        u"SELECT * FROM [XR_PLUMBOTEJIRA].MA_CUENTAS a, xr_plumbotejira.MA_CUENTAS b, "
        u"Otra.T c, MA_CUENTAS d WHERE a.CUENTA = 'Tercera.dbo.T'"_s);
    // The list is in upper case, without brackets or repeats, in order of first appearance.
    EXPECT_EQ(bases, (QStringList{u"XR_PLUMBOTEJIRA"_s, u"OTRA"_s}));

    // The same text again gives the same rewrite and names the same databases.
    QStringList otraVez;
    // A fresh list is passed so that the names must come from this call. A dialect that remembered
    // the rewritten text but not its databases would pass the text check and fail the next one.
    EXPECT_EQ(Adaptar(u"SELECT * FROM [XR_PLUMBOTEJIRA].DBO.MA_CUENTAS a, "
                      u"xr_plumbotejira.dbo.MA_CUENTAS b, Otra..T c, "
                      u"dbo.MA_CUENTAS d WHERE a.CUENTA = 'Tercera.dbo.T'"_s,
                  &otraVez),
        sql);
    EXPECT_EQ(otraVez, bases);
}

// An expression in T-SQL and the text its rewritten form must give when run. A null is expected as
// "NULL", and a failure as "ERROR: " followed by the message.
struct CasoValor
{
    const char16_t *tsql;
    // Some values depend on details of the rewrite. RIGHT('abc', 5) becomes SUBSTR('abc', -(5),
    // 5): the start falls two places before the text, those two use up part of the length, and the
    // remaining three give "abc". RIGHT('abc', 0) asks for length 0 and gives an empty text, not a
    // null. CHARINDEX('B', 'abcb', 3) skips the match at 2 because the search starts at 3, yet the
    // 4 it returns is counted from the beginning.
    const char16_t *esperado;
};

// What the rewritten expressions give: the server's meaning.
const CasoValor casosValor[] = {
    {u"SELECT LEN('ab  ')", u"2"},
    {u"SELECT LEN('  ab')", u"4"},
    {u"SELECT LEFT('abc', 2)", u"ab"},
    {u"SELECT RIGHT('abc', 2)", u"bc"},
    {u"SELECT RIGHT('abc', 0)", u""},
    {u"SELECT RIGHT('abc', 5)", u"abc"},
    {u"SELECT RIGHT(NULL, 2)", u"NULL"},
    {u"SELECT SUBSTRING('abcdef', 2, 3)", u"bcd"},
    {u"SELECT ISNULL(NULL, 'x')", u"x"},
    {u"SELECT CHARINDEX('b', 'abc')", u"2"},
    {u"SELECT CHARINDEX('z', 'abc')", u"0"},
    {u"SELECT CHARINDEX('B', 'abcb', 3)", u"4"},
    {u"SELECT CHARINDEX('Ñ', 'cañón')", u"3"},
    {u"SELECT CHARINDEX('o', 'cañón')", u"0"},
    {u"SELECT CONVERT(NVARCHAR, '2024-03-05 14:07:09', 103)", u"05/03/2024"},
    {u"SELECT CONVERT(NVARCHAR, '2024-03-05 14:07:09', 3)", u"05/03/24"},
    {u"SELECT CONVERT(NVARCHAR, '2024-03-05 14:07:09', 112)", u"20240305"},
    {u"SELECT CONVERT(NVARCHAR, '2024-03-05 14:07:09', 108)", u"14:07:09"},
    {u"SELECT CONVERT(NVARCHAR, '2024-03-05 14:07:09', 120)", u"2024-03-05 14:07:09"},
    {u"SELECT CONVERT(NVARCHAR, '2024-03-05 14:07:09', 121)", u"2024-03-05 14:07:09.000"},
    {u"SELECT CONVERT(varchar(10), '2024-03-05 14:07:09', 120)", u"2024-03-05"},
    {u"SELECT CONVERT(NVARCHAR, 'sin fecha', 103)", u"sin fecha"},
    {u"SELECT CONVERT(NVARCHAR, NULL, 103)", u"NULL"},
    {u"SELECT CONVERT(datetime, '05/03/2024', 103)", u"2024-03-05 00:00:00"},
    {u"SELECT CONVERT(datetime, '05/03/24 10:30', 3)", u"2024-03-05 10:30:00"},
    {u"SELECT CONVERT(datetime, '20240305', 112)", u"2024-03-05 00:00:00"},
    {u"SELECT CONVERT(datetime, '31/02/2024', 103)",
        u"ERROR: Conversion failed when converting date and/or time from character string."},
    {u"SELECT CONVERT(date, '2024-03-05 14:07:09')", u"2024-03-05 00:00:00"},
    {u"SELECT CONVERT(INT, '12')", u"12"},
    {u"SELECT CONVERT(INT, 2.7)", u"2"},
    {u"SELECT CONVERT(decimal(14,2), 3.14159)", u"3.14"},
    {u"SELECT CONVERT(NVARCHAR, 15)", u"15"},
    {u"SELECT FN_SOLO_FECHA('2024-03-05 14:07:09')", u"2024-03-05 00:00:00"},
    {u"SELECT FN_SOLO_FECHA(NULL)", u"NULL"},
    {u"SELECT getDate() GLOB '[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:"
     u"[0-5][0-9]'",
        u"1"},
};

TEST_F(DialectoSqlitePrueba, LasExpresionesReescritasDanLoMismoQueEnElServidor)
{
    for (const CasoValor &caso : casosValor) {
        const QString tsql = QString::fromUtf16(caso.tsql);
        // Here the rewrite is judged by its result, so its wording may change as long as the value
        // stays. The failure message shows both the T-SQL and what it became.
        EXPECT_EQ(base.Valor(Adaptar(tsql)), QString::fromUtf16(caso.esperado))
            << tsql.toStdString() << " -> " << Adaptar(tsql).toStdString();
    }
}

TEST_F(DialectoSqlitePrueba, TopLimitaCadaNivelDeConsulta)
{
    // The data is chosen for the limits below: account 4 has no entries, so its subquery gives a
    // null that becomes 0, and account 2 has a zero balance, so the filter SALDO > 0 leaves three
    // rows of four.
    ASSERT_EQ(base.Ejecutar(u"INSERT INTO MA_CUENTAS VALUES ('1', 'Caja', 10), ('2', 'Banco', 0),"
                            u" ('3', 'Deudores', 5), ('4', 'Proveedores', 7);"
                            u"INSERT INTO MV_ASIENTOS (FECHA, CUENTA, IMPORTE) VALUES"
                            u" ('2024-01-01 00:00:00', '1', 1), ('2024-02-01 00:00:00', '1', 2),"
                            u" ('2024-01-15 00:00:00', '3', 3);"_s),
        QString());
    // Adapts, runs and joins the first column with "|", so one comparison covers which rows came
    // back, how many, and in what order.
    auto filas = [&](const char16_t *tsql) {
        return base.Columna(Adaptar(QString::fromUtf16(tsql))).join(u'|');
    };
    // The inner TOP takes the latest entry of each account; the outer one two accounts.
    EXPECT_EQ(filas(u"SELECT TOP 2 c.CUENTA || ':' || IFNULL((SELECT TOP 1 IMPORTE FROM"
                    u" MV_ASIENTOS a WHERE a.CUENTA = c.CUENTA ORDER BY FECHA DESC), 0) FROM"
                    u" MA_CUENTAS c ORDER BY c.CUENTA DESC"),
        u"4:0|3:3"_s);
    // Second page of two.
    EXPECT_EQ(filas(u"SELECT TOP 2 CUENTA FROM MA_CUENTAS WHERE CUENTA NOT IN (SELECT TOP 2"
                    u" CUENTA FROM MA_CUENTAS ORDER BY CUENTA) ORDER BY CUENTA"),
        u"3|4"_s);
    // The server rounds a percentage up: 3 of 4 rows with SALDO > 0, half of them is 2.
    EXPECT_EQ(filas(u"SELECT TOP 50 PERCENT CUENTA FROM MA_CUENTAS WHERE SALDO > 0 ORDER BY"
                    u" SALDO DESC"),
        u"1|4"_s);
    // A percentage may have decimals: 12.5 percent of 4 rows is 0.5, which rounds up to one row.
    // The rounding for whole percentages adds 99 before an integer division by 100, so 50 percent
    // of 3 rows is (150 + 99) / 100 = 2.
    EXPECT_EQ(filas(u"SELECT TOP 12.5 PERCENT CUENTA FROM MA_CUENTAS ORDER BY CUENTA"), u"1"_s);
    // A full 100 percent limits nothing, and the order must still be kept.
    EXPECT_EQ(
        filas(u"SELECT TOP 100 PERCENT CUENTA FROM MA_CUENTAS ORDER BY CUENTA"), u"1|2|3|4"_s);
}

TEST_F(DialectoSqlitePrueba, IfNotExistsInsertaUnaSolaVez)
{
    // The rewrite is a single INSERT ... SELECT ... WHERE NOT EXISTS, so the condition is
    // evaluated within the same statement that inserts.
    const QString sql
        = Adaptar(u"IF NOT EXISTS (SELECT 1 FROM MA_CUENTAS WITH (NOLOCK) WHERE CUENTA = N'9')"
                  u" INSERT INTO MA_CUENTAS (CUENTA, DESCRIPCION) VALUES (N'9', N'Caja')"_s);
    EXPECT_EQ(base.Ejecutar(sql), QString());
    // The second run must succeed while inserting no row. If the condition were lost, the repeated
    // CUENTA '9' would break the primary key and Ejecutar would return an error.
    EXPECT_EQ(base.Ejecutar(sql), QString());
    EXPECT_EQ(base.Valor(u"SELECT COUNT(*) FROM MA_CUENTAS"_s), u"1"_s);

    // And the update runs only when the condition holds.
    const QString actualizar = Adaptar(u"IF EXISTS (SELECT 1 FROM MA_CUENTAS WHERE CUENTA = '8')"
                                       u" UPDATE MA_CUENTAS SET SALDO = 5"_s);
    // No account '8' exists, so the update touches no row, which is not an error in SQLite.
    EXPECT_EQ(base.Ejecutar(actualizar), QString());
    // SALDO was not given in the INSERT and is still null; IFNULL turns that into a visible word,
    // so an update that ran by mistake would show as 5.
    EXPECT_EQ(base.Valor(u"SELECT IFNULL(SALDO, 'vacío') FROM MA_CUENTAS"_s), u"vacío"_s);
    // The original UPDATE has no WHERE, so the condition becomes its whole filter. It holds here,
    // and the one row in the table is updated.
    EXPECT_EQ(base.Ejecutar(Adaptar(u"IF NOT EXISTS (SELECT 1 FROM MA_CUENTAS WHERE CUENTA ="
                                    u" '8') UPDATE MA_CUENTAS SET SALDO = 5"_s)),
        QString());
    EXPECT_EQ(base.Valor(u"SELECT SALDO FROM MA_CUENTAS"_s), u"5"_s);
}

TEST_F(DialectoSqlitePrueba, LiteralesDeFechaComparanConLasFechasGuardadas)
{
    // Dates are stored as text, so the literal has to carry the midnight time in the same layout.
    // '2024-03-05' alone would not equal a stored '2024-03-05 00:00:00', and would sort before it.
    EXPECT_EQ(dialecto->LiteralFecha(QDate(2024, 3, 5)), u"'2024-03-05 00:00:00'"_s);
    EXPECT_EQ(dialecto->LiteralFechaHora(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
        u"'2024-03-05 14:07:09'"_s);
    // An invalid date becomes the word NULL without quotes; with quotes it would be an ordinary
    // text.
    EXPECT_EQ(dialecto->LiteralFecha(QDate()), u"NULL"_s);
    ASSERT_EQ(base.Ejecutar(u"INSERT INTO MV_ASIENTOS (FECHA, IMPORTE) VALUES"
                            u" ('2024-03-04 23:59:59', 1), ('2024-03-05 00:00:00', 2),"
                            u" ('2024-03-05 18:00:00', 3), ('2024-03-06 00:00:00', 4)"_s),
        QString());
    const QString desde = dialecto->LiteralFecha(QDate(2024, 3, 5));
    const QString hasta = dialecto->LiteralFecha(QDate(2024, 3, 6));
    // The range includes its start and excludes its end. Midnight of the 5th and 18:00 are in; one
    // second before the 5th and midnight of the 6th are out, so a whole day is covered without
    // naming its last instant.
    EXPECT_EQ(base.Columna(u"SELECT IMPORTE FROM MV_ASIENTOS WHERE FECHA >= "_s + desde
                      + u" AND FECHA < "_s + hasta)
                  .join(u'|'),
        u"2|3"_s);
    // Concatenar takes SQL expressions and not plain values, which is why each text brings its own
    // quotes. Running the result matters because "+" in SQLite would add the texts as numbers and
    // give 0.
    EXPECT_EQ(
        base.Valor(u"SELECT "_s + dialecto->Concatenar({u"'a'"_s, u"'b'"_s, u"'c'"_s})), u"abc"_s);
}

TEST_F(DialectoSqlitePrueba, LosErroresDeSqliteDanElNumeroDelServidor)
{
    // Without foreign_keys on, SQLite would accept the entry for the account 'no existe' and there
    // would be no error to translate. The row for account '1' is what the first case repeats.
    ASSERT_EQ(base.Ejecutar(u"PRAGMA foreign_keys = ON;"
                            u"INSERT INTO MA_CUENTAS VALUES ('1', 'Caja', 0)"_s),
        QString());
    struct Caso
    {
        const char16_t *sql;
        int numero;
    };
    // The constraint failures have distinct extended codes, but a missing column, a missing table
    // and a syntax error share the general SQLITE_ERROR, so 207, 208 and 102 can be told apart
    // only by the message. A missing column is worded differently in a SELECT and in the column
    // list of an INSERT, and both must give 207.
    const Caso casos[] = {
        {u"INSERT INTO MA_CUENTAS VALUES ('1', 'Otra', 0)", 2627},
        {u"INSERT INTO MA_CUENTAS (CUENTA) VALUES ('2')", 515},
        {u"INSERT INTO MV_ASIENTOS (CUENTA, IMPORTE) VALUES ('no existe', 1)", 547},
        {u"SELECT NO_EXISTE FROM MA_CUENTAS", 207},
        {u"INSERT INTO MA_CUENTAS (NO_EXISTE) VALUES (1)", 207},
        {u"SELECT * FROM NO_EXISTE", 208},
        {u"SELECT FROM WHERE", 102},
        {u"SELECT * FROM MA_CUENTAS WHERE (CUENTA = '1'", 102},
    };
    for (const Caso &caso : casos) {
        const QString sql = QString::fromUtf16(caso.sql);
        const int codigo = base.Correr(sql);
        // Stops here if a statement unexpectedly succeeds, as the message would then have no
        // failure to describe.
        ASSERT_NE(codigo, SQLITE_OK) << sql.toStdString();
        // Code and message must belong to the same failure, so Mensaje is read before another
        // statement runs. For the repeated key the extended code is 1555; the check after this one
        // keeps its low byte, 19, which is the same for each kind of constraint.
        EXPECT_EQ(dialecto->NumeroErrorNativo(codigo, base.Mensaje()), caso.numero)
            << sql.toStdString() << ": " << base.Mensaje().toStdString();
        // A driver that gives only the primary code: the message tells the constraint.
        EXPECT_EQ(dialecto->NumeroErrorNativo(codigo & 0xff, base.Mensaje()), caso.numero)
            << sql.toStdString();
    }
}

TEST_F(DialectoSqlitePrueba, OtraTerminalGrabandoEsTiempoDeEsperaDeBloqueo)
{
    // Declared before both connections, so it is destroyed after them and the directory is removed
    // last.
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    // A file is needed because two connections to ':memory:' would each get a separate database
    // and could not block each other.
    const QString archivo = QDir(carpeta.path()).filePath(u"bloqueo.db"_s);
    BaseSqlitePrueba primera(archivo);
    BaseSqlitePrueba segunda(archivo);
    ASSERT_EQ(primera.Ejecutar(u"CREATE TABLE T (A INTEGER)"_s), QString());
    // It has to become BEGIN IMMEDIATE, which takes the write lock at once. A plain BEGIN in
    // SQLite waits until the first access, so both connections would start and the conflict would
    // surface later, in the middle of the work.
    const QString comenzar = Adaptar(u"BEGIN TRAN"_s);
    ASSERT_EQ(primera.Correr(comenzar), SQLITE_OK);
    // The first connection still holds the write lock, so this one must fail; 1222 is the number
    // expected for a lock wait that ran out.
    const int codigo = segunda.Correr(comenzar);
    EXPECT_EQ(dialecto->NumeroErrorNativo(codigo, segunda.Mensaje()), 1222);
    EXPECT_EQ(primera.Correr(Adaptar(u"COMMIT TRAN"_s)), SQLITE_OK);
    // The same statement works once the first connection commits, which shows that the failure
    // came from the lock and left the second connection usable.
    EXPECT_EQ(segunda.Correr(comenzar), SQLITE_OK);
    EXPECT_EQ(segunda.Correr(Adaptar(u"ROLLBACK TRANSACTION"_s)), SQLITE_OK);
}

} // namespace

namespace {

// Statements with nothing to rewrite run as written, the very text given (no copy); one
// construct the rewrite knows anywhere sends the statement through it.
TEST(DialectoSqliteSinReescritura, ElTextoLlanoPasaTalCualYCadaConstruccionSeReescribe)
{
    // No database is needed: the statements are compared as text and never run, so their tables
    // need not exist.
    const DialectoSqlite dialecto;
    // The texts come close to what is rewritten without containing it: a comment mark inside a
    // literal, a bracketed name, a "+" and a trailing comment.
    for (const char16_t *llano :
        {u"SELECT * FROM MV_APLICACION WHERE cuenta = '1130001' and tc = 'VJ'",
            u"INSERT INTO MV_ASIENTOS ([NUMERO ASIENTO], DETALLE) VALUES (1, 'x -- y')",
            u"UPDATE V_TA_CPTE SET NUMERO = NUMERO + 1 WHERE CODIGO = 'CB' -- fin"}) {
        const QString sql = QString::fromUtf16(llano);
        const QString adaptado = dialecto.AdaptarSql(sql);
        EXPECT_EQ(adaptado, sql);
        // QString shares its buffer between copies until one is modified, and constData does not
        // detach, so equal pointers mean that the given text itself came back and was not rebuilt.
        EXPECT_EQ(adaptado.constData(), sql.constData()) << sql.toStdString();
    }
    // Each text holds a single construct, so if the quick check for plain statements overlooks
    // one, the failure names it. The last one shows that @ADMIN_ is removed inside brackets too,
    // although bracketed names are otherwise kept.
    for (const char16_t *conAlgo : {u"SELECT ISNULL(A, 0) FROM T", u"SELECT A FROM T with (nolock)",
             u"SELECT A FROM T (NOLOCK)", u"SELECT N'x'", u"SELECT A FROM dbo.T",
             u"SELECT @@IDENTITY", u"SELECT A FROM B..T", u"SELECT TOP 1 A FROM T",
             u"DELETE T WHERE A = 1", u"SELECT A FROM [@ADMIN_T]"}) {
        const QString sql = QString::fromUtf16(conAlgo);
        // This asks just for a change of some kind; the exact rewrites are compared in
        // casosReescritura.
        EXPECT_NE(dialecto.AdaptarSql(sql), sql) << sql.toStdString();
    }
}

} // namespace
