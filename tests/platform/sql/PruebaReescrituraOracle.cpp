#include "ErrorVB.h"
#include "ReescrituraOracle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kOracle = u"Provider=OraOLEDB.Oracle.1;Data Source=X;"_s;

TEST(ReescrituraOracle, TablaDeCasos)
{
    struct Caso
    {
        const char16_t *conexion;
        const char16_t *sql;
        const char16_t *esperado;
    };
    const Caso casos[] = {
        // Another engine: nothing changes, LEN included.
        {u"Driver={SQLite};Database=x", u"LEN", u"LEN"},
        {u"", u"select top 1 * from T", u"select top 1 * from T"},
        // The lone function name.
        {u"oracle", u"len", u"LENGTH"},
        {u"oracle", u"LENGTH", u"LENGTH"},
        {u"oracle", u" len ", u"LENGTH"},
        {u"oracle", u"", u""},
        // The simple shape keeps its blanks.
        {u"ORACLE", u"Select TOP 1 * from Control_Acceso  with(nolock) ",
            u"Select  *  from Control_Acceso  with(nolock)  WHERE ROWNUM <=  1 "},
        // No row limit: unchanged, "top" inside a word or a literal included.
        {u"oracle", u"select * from T where a = 1", u"select * from T where a = 1"},
        {u"oracle", u"select stop from desktop ", u"select stop from desktop "},
        {u"oracle", u"select 'top 5' from T", u"select 'top 5' from T"},
        // A condition of its own: the limit applies after it.
        {u"oracle", u"SELECT TOP 5 * FROM T WHERE a = 1 OR b = 2",
            u"SELECT * FROM (SELECT * FROM T WHERE a = 1 OR b = 2) WHERE ROWNUM <= 5"},
        // An order: the limit after the order, not before it.
        {u"oracle", u"SELECT TOP 3 Codigo FROM T ORDER BY Fecha DESC;",
            u"SELECT * FROM (SELECT Codigo FROM T ORDER BY Fecha DESC) WHERE ROWNUM <= 3"},
        // Named columns, no clause: one WHERE.
        {u"oracle", u"select top (2) a, b from T", u"select a, b from T WHERE ROWNUM <= 2"},
        {u"oracle", u"select TOP(5) * from T", u"select * from T WHERE ROWNUM <= 5"},
        // "top" as a name inside parentheses is no row limit.
        {u"oracle", u"select top 1 * from T where (top = 2)",
            u"SELECT * FROM (select * from T where (top = 2)) WHERE ROWNUM <= 1"},
        // A WHERE only inside a subquery does not count as the statement's own.
        {u"oracle", u"select top 1 a from (select a from T where x = 1) q",
            u"select a from (select a from T where x = 1) q WHERE ROWNUM <= 1"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(AdaptaSqlOracle(QString::fromUtf16(caso.sql), QString::fromUtf16(caso.conexion)),
            QString::fromUtf16(caso.esperado))
            << QString::fromUtf16(caso.sql).toStdString();
}

// A limit the ROWNUM condition cannot express raises the invalid-call error to the caller:
// a percentage, and a limit of a subquery (alone or beside the statement's own).
TEST(ReescrituraOracle, UnLimiteSinEquivalenteEsUnError)
{
    for (const char16_t *sql :
        {u"select top 10 percent * from T", u"SELECT * FROM T WHERE a IN (SELECT TOP 1 * FROM U)",
            u"select * from (select top (3) a from U order by a) q",
            u"select top 1 a from T where x in (select top 2 b from U)"}) {
        try {
            const QString r = AdaptaSqlOracle(QString::fromUtf16(sql), kOracle);
            ADD_FAILURE() << "sin error: " << r.toStdString();
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), ErrorVB::LlamadaNoValida)
                << QString::fromUtf16(sql).toStdString();
        }
    }
}

} // namespace
