#include "DialectoSql.h"
#include "Moneda.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(DialectoSqlServer, SoloQuitaElPrefijoAdminDeLosNombres)
{
    const auto dialecto = DialectoSql::Crear(DialectoSql::Motor::SqlServer);
    ASSERT_EQ(dialecto->motor(), DialectoSql::Motor::SqlServer);
    struct Caso
    {
        const char16_t *tsql;
        const char16_t *esperado;
    };
    const Caso casos[] = {
        {u"select top 1 * from @ADMIN_MA_CUENTAS with(nolock) where getDate() > 0",
            u"select top 1 * from MA_CUENTAS with(nolock) where getDate() > 0"},
        {u"SELECT * FROM XR.dbo.@admin_MA_CUENTAS a, [@Admin_MV_CAJA] b",
            u"SELECT * FROM XR.dbo.MA_CUENTAS a, [MV_CAJA] b"},
        {u"SELECT '@ADMIN_X' /* @ADMIN_Y */ -- @ADMIN_Z\nFROM T",
            u"SELECT '@ADMIN_X' /* @ADMIN_Y */ -- @ADMIN_Z\nFROM T"},
        {u"DELETE T WHERE A = N'x'", u"DELETE T WHERE A = N'x'"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(
            dialecto->AdaptarSql(QString::fromUtf16(caso.tsql)), QString::fromUtf16(caso.esperado));

    QStringList bases;
    EXPECT_EQ(dialecto->AdaptarSql(u"SELECT * FROM [Xr].DBO.T, otra..U, dbo.V"_s, &bases),
        u"SELECT * FROM [Xr].DBO.T, otra..U, dbo.V"_s);
    EXPECT_EQ(bases, (QStringList{u"XR"_s, u"OTRA"_s}));
}

TEST(DialectoSqlServer, FechasConcatenacionYErrores)
{
    const auto dialecto = DialectoSql::Crear(DialectoSql::Motor::SqlServer);
    EXPECT_EQ(dialecto->LiteralFecha(QDate(2024, 3, 5)), u"'20240305'"_s);
    EXPECT_EQ(dialecto->LiteralFechaHora(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))),
        u"'20240305 14:07:09'"_s);
    EXPECT_EQ(dialecto->Concatenar({u"a"_s, u"'-'"_s, u"b"_s}), u"a + '-' + b"_s);
    EXPECT_EQ(dialecto->NumeroErrorNativo(2627, u"Violation of PRIMARY KEY"_s), 2627);
    EXPECT_EQ(
        DialectoSql::Crear(DialectoSql::Motor::Sqlite)->Concatenar({u"a"_s, u"b"_s}), u"a || b"_s);
    // Reads inside a receipt's transaction keep their rows until the commit on the server;
    // SQLite's write transaction already does.
    EXPECT_EQ(dialecto->BloqueoLecturaEscritura().trimmed(), u"WITH (UPDLOCK, HOLDLOCK)"_s);
    EXPECT_EQ(DialectoSql::Crear(DialectoSql::Motor::Sqlite)->BloqueoLecturaEscritura().trimmed(),
        QString());
}

// A date-time is written no finer than the server's DATETIME keeps (1/300 of a second), taken
// down to that grid, so that the server's own rounding never carries a stored moment into a
// later second or day.
TEST(DialectoSqlServer, UnaFechaHoraNoPasaAlSegundoSiguiente)
{
    const auto dialecto = DialectoSql::Crear(DialectoSql::Motor::SqlServer);
    const struct
    {
        QTime hora;
        const char *esperado;
    } casos[] = {
        {QTime(23, 59, 59, 999), "'20241231 23:59:59.996'"},
        {QTime(23, 59, 59, 998), "'20241231 23:59:59.996'"},
        {QTime(14, 7, 9, 40), "'20241231 14:07:09.040'"},
        {QTime(14, 7, 9, 4), "'20241231 14:07:09.003'"},
        {QTime(14, 7, 9, 2), "'20241231 14:07:09'"},
        {QTime(14, 7, 9, 500), "'20241231 14:07:09.500'"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(dialecto->LiteralFechaHora(QDateTime(QDate(2024, 12, 31), c.hora)),
            QString::fromLatin1(c.esperado))
            << c.hora.toString(u"HH:mm:ss.zzz").toStdString();
    // The figures written read back, to the server's grid, as the same tick: three decimals
    // at most, none above the moment given.
    for (int ms = 0; ms < 1000; ++ms) {
        const QString texto
            = dialecto->LiteralFechaHora(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, ms)));
        const int escrito
            = texto.contains(u'.') ? texto.mid(texto.indexOf(u'.') + 1, 3).toInt() : 0;
        const int tick = static_cast<int>(std::lround(escrito * 0.3));
        ASSERT_LE(escrito, ms) << texto.toStdString();
        ASSERT_EQ(tick, ms * 3 / 10) << texto.toStdString();
    }
}

// A text with a character the code page of a server's text column has not (beyond Latin-1,
// or the control characters U+0080 to U+009F, which that code page spends on other
// letters) is written as a national text, so that it is stored as it is, not as "?".
TEST(DialectoSqlServer, UnTextoFueraDeLaPaginaDeCodigosVaComoNacional)
{
    const auto dialecto = DialectoSql::Crear(DialectoSql::Motor::SqlServer);
    const struct
    {
        QString texto;
        QString esperado;
    } casos[] = {
        {u"PEÑA ÿ \u00a0"_s, u"'PEÑA ÿ \u00a0'"_s},
        {u"a\u007fb"_s, u"'a\u007fb'"_s},
        {u"a\u0080b"_s, u"N'a\u0080b'"_s},
        {u"a\u009fb"_s, u"N'a\u009fb'"_s},
        {u"O'\u0085"_s, u"N'O''\u0085'"_s},
        {u"\u20ac 5"_s, u"N'\u20ac 5'"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(dialecto->LiteralTexto(c.texto), c.esperado) << c.texto.toStdString();
}

// The server gets a statement with values as the program writes its statements: every mark
// its value's literal (texts quoted with their apostrophes doubled, N'' only where the code page
// lacks a character, numbers, amounts, dates, bytes, Null), marks inside literals, names and
// comments left alone, a negative number after a minus kept from making a comment, and a statement
// whose marks and values do not pair up left as it is. SQLite keeps them bound.
TEST(DialectoSqlServer, LosValoresVanEscritosEnLaSentencia)
{
    const auto dialecto = DialectoSql::Crear(DialectoSql::Motor::SqlServer);
    struct Caso
    {
        QString sql;
        QVariantList valores;
        QString esperado;
        bool escrita;
    };
    const Caso casos[] = {
        {u"SELECT * FROM T WHERE A = ? AND B=? AND C = ?"_s, {u"O'Higgins"_s, 12, QVariant()},
            u"SELECT * FROM T WHERE A = 'O''Higgins' AND B=12 AND C = NULL"_s, true},
        {u"INSERT INTO T (A, B, C, D, E) VALUES (?,?,?,?,?)"_s,
            {QVariant::fromValue(Moneda::DesdeDouble(1234.5)), 2.25, true, QDate(2025, 3, 1),
                u"\u6771\u4eac"_s},
            u"INSERT INTO T (A, B, C, D, E) VALUES (1234.5,2.25,1,'20250301',N'\u6771\u4eac')"_s,
            true},
        {u"SELECT * FROM T WHERE A = ? OR A = ?"_s, {u"PEÑA"_s, u"Ça ôté ÿ"_s},
            u"SELECT * FROM T WHERE A = 'PEÑA' OR A = 'Ça ôté ÿ'"_s, true},
        {u"SELECT * FROM T WHERE A = -? AND B = ?-? AND C = - ? AND D = -?\n"_s,
            {-5, -2.5, QVariant::fromValue(Moneda::DesdeDouble(-1.25)), -3, 7},
            u"SELECT * FROM T WHERE A = -(-5) AND B = -2.5-(-1.25) AND C = - -3 AND D = -7\n"_s,
            true},
        {u"SELECT '?', [?], \"?\" /* ? */ FROM T WHERE A = ? -- ?\n"_s, {u"x"_s},
            u"SELECT '?', [?], \"?\" /* ? */ FROM T WHERE A = 'x' -- ?\n"_s, true},
        {u"UPDATE T SET FOTO = ? WHERE ID = ?"_s, {QByteArray("\x89PN\0", 4), 7},
            u"UPDATE T SET FOTO = 0x89504e00 WHERE ID = 7"_s, true},
        {u"SELECT * FROM T WHERE A = ? AND B = ?"_s, {u"x"_s},
            u"SELECT * FROM T WHERE A = ? AND B = ?"_s, false},
    };
    for (const Caso &caso : casos) {
        QString sql = caso.sql;
        QVariantList valores = caso.valores;
        dialecto->EscribirValores(sql, valores);
        EXPECT_EQ(sql, caso.esperado);
        EXPECT_EQ(valores.isEmpty(), caso.escrita) << caso.sql.toStdString();
    }
    const auto sqlite = DialectoSql::Crear(DialectoSql::Motor::Sqlite);
    QString sql = casos[0].sql;
    QVariantList valores = casos[0].valores;
    sqlite->EscribirValores(sql, valores);
    EXPECT_EQ(sql, casos[0].sql);
    EXPECT_EQ(valores, casos[0].valores);
}

} // namespace
