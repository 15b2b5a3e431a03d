#include "DialectoSql.h"

#include <QDateTime>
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

} // namespace
