/*
 * Checks how DividirSentencias cuts a SQL script into statements, first alone and then in use. A
 * table pairs scripts with the exact pieces expected, and one test compares them all. A second
 * test takes a longer script in the server's dialect, splits it, passes each piece through
 * DialectoSql and runs the results in order on one SQLite database, then reads the rows back.
 */
#include "BaseSqlitePrueba.h"
#include "DialectoSql.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct CasoDivision
{
    const char16_t *guion;
    // The list does not own its elements. They live as long as casosDivision because each entry is
    // brace-initialised in place, so a list built elsewhere and assigned here would dangle.
    std::initializer_list<const char16_t *> sentencias;
};

// Expected pieces have no surrounding blanks and no separating ";", but keep their inner line
// breaks, and a ";" between BEGIN and END stays. A comment after a statement remains with it,
// while a script holding only comments gives no piece.
const CasoDivision casosDivision[] = {
    // ";" and line breaks inside literals, bracketed names and comments do not split.
    {u"INSERT INTO T VALUES ('a;b');\nUPDATE T SET X = 'linea1\nINSERT dentro' ; ",
        {u"INSERT INTO T VALUES ('a;b')", u"UPDATE T SET X = 'linea1\nINSERT dentro'"}},
    {u"UPDATE [NUMERO;ASIENTO] SET [A\nDELETE] = 1;DELETE FROM T",
        {u"UPDATE [NUMERO;ASIENTO] SET [A\nDELETE] = 1", u"DELETE FROM T"}},
    {u"INSERT INTO T VALUES (1) /* ; \nDELETE */\n-- ; UPDATE\nDELETE FROM T",
        {u"INSERT INTO T VALUES (1) /* ; \nDELETE */\n-- ; UPDATE", u"DELETE FROM T"}},
    {u"SELECT 'It''s; fine'\nINSERT INTO T VALUES (N'a''\nb')",
        {u"SELECT 'It''s; fine'", u"INSERT INTO T VALUES (N'a''\nb')"}},
    // A SELECT on the next line continues the INSERT.
    {u"INSERT INTO T (A)\nSELECT A FROM U\nWHERE B = 1\r\n  DELETE FROM U",
        {u"INSERT INTO T (A)\nSELECT A FROM U\nWHERE B = 1", u"DELETE FROM U"}},
    // Transaction lines, any case.
    {u"BEGIN TRANSACTION\ninsert into T values (1)\r\nUpdate T SET A = 2\nCOMMIT TRANSACTION",
        {u"BEGIN TRANSACTION", u"insert into T values (1)", u"Update T SET A = 2",
            u"COMMIT TRANSACTION"}},
    {u"BEGIN TRAN\nDELETE FROM T\nROLLBACK TRAN\n",
        {u"BEGIN TRAN", u"DELETE FROM T", u"ROLLBACK TRAN"}},
    {u"DECLARE @x INT\nSET @x = 1\nEXEC p @x\nEXECUTE q",
        {u"DECLARE @x INT", u"SET @x = 1", u"EXEC p @x", u"EXECUTE q"}},
    // Words inside a line, or that only look like the keywords, do not split.
    {u"SELECT A AS IFX, B AS [IF]\nFROM T WHERE C = 1 AND D IN (SELECT D\nFROM U)",
        {u"SELECT A AS IFX, B AS [IF]\nFROM T WHERE C = 1 AND D IN (SELECT D\nFROM U)"}},
    // IF with its statement on the next line; an UPDATE with SET on the next line.
    {u"IF NOT EXISTS (SELECT 1 FROM T)\nINSERT INTO T VALUES (1)\nUPDATE T\nSET A = 1\nSET"
     u" NOCOUNT ON",
        {u"IF NOT EXISTS (SELECT 1 FROM T)\nINSERT INTO T VALUES (1)", u"UPDATE T\nSET A = 1",
            u"SET NOCOUNT ON"}},
    {u"IF @x = 1\nBEGIN\n  INSERT INTO T VALUES (1);\n  DELETE FROM U;\nEND\nELSE\n  DELETE FROM"
     u" T\nCOMMIT",
        {u"IF @x = 1\nBEGIN\n  INSERT INTO T VALUES (1);\n  DELETE FROM U;\nEND\nELSE\n  DELETE "
         u"FROM"
         u" T",
            u"COMMIT"}},
    {u"SELECT CASE WHEN A = 1 THEN 'x'\nELSE 'y' END FROM T",
        {u"SELECT CASE WHEN A = 1 THEN 'x'\nELSE 'y' END FROM T"}},
    // Empty statements go.
    {u";; \n ;\n", {}},
    {u"SELECT 1;;SELECT 2;", {u"SELECT 1", u"SELECT 2"}},
    {u"-- only a comment\n", {}},
};

TEST(DivisionSentencias, CortaEnPuntoYComaYEnLineasQueEmpiezanSentencia)
{
    for (const CasoDivision &caso : casosDivision) {
        QStringList esperadas;
        for (const char16_t *s : caso.sentencias)
            esperadas.append(QString::fromUtf16(s));
        const QString guion = QString::fromUtf16(caso.guion);
        // EXPECT lets the remaining cases run after a mismatch, and the printed script tells which
        // entry failed.
        EXPECT_EQ(DividirSentencias(guion), esperadas) << guion.toStdString();
    }
}

// A recording script as the program sends it: split, each statement adapted and run on
// its own, as the data-access component does.
TEST(DivisionSentencias, UnGuionDivididoYAdaptadoCorreEnSqlite)
{
    BaseSqlitePrueba base;
    // Ejecutar returns the error text, so an empty string means success. AUTOINCREMENT numbers the
    // first row 1, which the check on ID_CAJA relies on.
    ASSERT_EQ(base.Ejecutar(u"CREATE TABLE MV_CAJA (ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                            u" DETALLE TEXT COLLATE QV, IMPORTE NUMERIC);"
                            u"CREATE TABLE MV_APLICACION (ID_CAJA INTEGER, NOTA TEXT)"_s),
        QString());
    const auto dialecto = DialectoSql::Crear(DialectoSql::Motor::Sqlite);
    const QString guion
        = u"BEGIN TRAN\n"
          u"INSERT INTO @ADMIN_MV_CAJA (DETALLE, IMPORTE) VALUES (N'Cobro; reparto\nN° 12', 10)\n"
          u"INSERT INTO MV_APLICACION (ID_CAJA, NOTA)\n"
          u"SELECT TOP 1 ID, 'a' FROM MV_CAJA WITH (NOLOCK) ORDER BY ID DESC\n"
          u"IF NOT EXISTS (SELECT 1 FROM MV_CAJA WHERE DETALLE = 'otro')\n"
          u"  INSERT INTO MV_CAJA (DETALLE, IMPORTE) VALUES ('OTRO', 5)\n"
          u"UPDATE dbo.MV_CAJA SET IMPORTE = IMPORTE + 1 WHERE LEN(DETALLE) > 4;\n"
          u"DELETE MV_APLICACION WHERE NOTA = 'b'\n"
          u"COMMIT TRAN"_s;
    const QStringList sentencias = DividirSentencias(guion);
    // Seven, because the INSERT with its SELECT is one statement and so is the IF with its INSERT;
    // the ";" and line break inside 'Cobro; reparto' cut nothing.
    ASSERT_EQ(sentencias.size(), 7) << sentencias.join(u"\n---\n"_s).toStdString();
    // Order matters: BEGIN and COMMIT travel as separate statements, and the second INSERT reads
    // the ID left by the first.
    for (const QString &sentencia : sentencias) {
        const QString adaptada = dialecto->AdaptarSql(sentencia);
        EXPECT_EQ(base.Ejecutar(adaptada), QString()) << adaptada.toStdString();
    }
    // The UPDATE takes the first row from 10 to 11. 'OTRO' has length 4, which is not greater than
    // 4, so it keeps 5.
    EXPECT_EQ(base.Columna(u"SELECT DETALLE || '=' || IMPORTE FROM MV_CAJA ORDER BY ID"_s),
        (QStringList{u"Cobro; reparto\nN° 12=11"_s, u"OTRO=5"_s}));
    // The DELETE looks for 'b' and so leaves the single row, ID 1 joined to 'a'.
    EXPECT_EQ(base.Valor(u"SELECT ID_CAJA || NOTA FROM MV_APLICACION"_s), u"1a"_s);
    EXPECT_EQ(base.Valor(u"SELECT COUNT(*) FROM MV_CAJA"_s), u"2"_s);
}

} // namespace
