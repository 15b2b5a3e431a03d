/*
 * Checks that connecting through clsAccesoDatos brings the indexes of an existing SQLite file up
 * to date. The file is first altered through the plain SQLite API, then opened by the component,
 * and sqlite_master and the stored row are read back. A second file, lacking the table concerned,
 * must open and accept writes.
 */
#include "BaseDePrueba.h"
#include "FuncionesSqlite.h"
#include "Recordset.h"
#include "clsAccesoDatos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Works outside clsAccesoDatos, so preparing a file does not trigger the index change under test.
// Opening creates a missing file, and sqlite3_exec stops at the first failing statement, leaving
// earlier ones applied.
bool Sql(const QString &archivo, const char *sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(archivo).constData(), &db) == SQLITE_OK;
    // SQLite keeps registered functions per connection, so this handle needs its own registration
    // before running the SQL.
    if (ok)
        RegistrarFuncionesQV(db);
    ok = ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

int Indices(clsAccesoDatos &bd, const QString &nombre)
{
    Recordset rs;
    // COUNT(*) yields one row even with no match, so the value is read without testing Eof.
    bd.AbrirRecordset(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                     "name = '%1'")
                          .arg(nombre),
        rs);
    return rs.Fields(0).Value().toInt();
}

} // namespace

// A database made before the applications' origin indexes were changed gets them when it is
// opened (the new ones added, the one they replace dropped), with its rows as they were; a
// database without that table opens as it is.
TEST(IndicesAlAbrir, UnaBaseSinElIndiceLoRecibeAlAbrirse)
{
    BaseDePrueba base;
    ASSERT_TRUE(Sql(base.Archivo(),
        "DROP INDEX IX_MV_APLICACION_ID_ORIGEN; DROP INDEX IX_MV_APLICACION_PARTES_ORIGEN; "
        "CREATE INDEX IX_MV_APLICACION_ORIGEN ON MV_APLICACION (TCO_ORIGEN, SUCURSAL_ORIGEN, "
        "NUMERO_ORIGEN, LETRA_ORIGEN); INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, "
        "NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE) "
        "VALUES ('1130001', 'CBCT', '0001', '00000001', 'X', 'FC', '0001', '00000101', 'A', 5)"));
    {
        clsAccesoDatos bd;
        bd.BaseDeDatos = base.Nombre();
        ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
        EXPECT_EQ(Indices(bd, QStringLiteral("IX_MV_APLICACION_ID_ORIGEN")), 1);
        EXPECT_EQ(Indices(bd, QStringLiteral("IX_MV_APLICACION_PARTES_ORIGEN")), 1);
        EXPECT_EQ(Indices(bd, QStringLiteral("IX_MV_APLICACION_ORIGEN")), 0);
        Recordset rs;
        // The INSERT did not name IDCOMPROBANTE_ORIGEN; the value sought is its parts joined,
        // '0001' + '00000101' + 'A'.
        bd.AbrirRecordset(
            QStringLiteral("SELECT CAST(IMPORTE AS INTEGER) FROM MV_APLICACION WHERE TCO_ORIGEN = "
                           "'FC' AND IDCOMPROBANTE_ORIGEN = '000100000101A'"),
            rs);
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(0).Value().toInt(), 5);
    }

    const QString otra = QDir(base.CarpetaDatos()).filePath(QStringLiteral("OTRA.db"));
    ASSERT_TRUE(Sql(otra, "CREATE TABLE T (N INTEGER)"));
    clsAccesoDatos bd;
    bd.BaseDeDatos = QStringLiteral("OTRA");
    ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
    EXPECT_EQ(Indices(bd, QStringLiteral("IX_MV_APLICACION_ID_ORIGEN")), 0);
    // A write shows the connection is still usable after finding no table to index.
    EXPECT_TRUE(bd.Ejecutar(QStringLiteral("INSERT INTO T (N) VALUES (1)")));
}
