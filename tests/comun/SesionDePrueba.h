#pragma once

#include "BaseDePrueba.h"
#include "Impresion.h"
#include "RegistroOdbc.h"
#include "clsAccesoDatos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

// Runs statements that must succeed on a connection; the failure names the engine's
// messages and the statement.
::testing::AssertionResult EjecutarEn(clsAccesoDatos &bd, const QString &sql);
// The first column of the first row as text: "<ninguna>" without rows, "<null>" for NULL.
QString UnoEn(clsAccesoDatos &bd, const QString &sql);
// Every row of a query, every column as text ("<null>" for NULL).
QList<QStringList> FilasEn(clsAccesoDatos &bd, const QString &sql);

// Puts the test's program folder on the road of a server for SQLite: the SQLite ODBC driver
// registered as ControladorSqlitePrueba (in `registro`, for as long as it lives) and
// Morvelt.INI's [ODBC] giving the connection text to the base's file and the SQLite dialect.
// A connection with a server that is no folder then goes through the ODBC engine.
inline const QString ControladorSqlitePrueba = QStringLiteral("QV SQLite3 Prueba");
void CaminoOdbcSqlite(const BaseDePrueba &base, std::optional<RegistroOdbc> &registro);

// For its life, a fresh session connected, as its main database, to a test database; the
// session is reset again when it ends.
class SesionEnBase
{
public:
    explicit SesionEnBase(const BaseDePrueba &base);
    ~SesionEnBase();
    SesionEnBase(const SesionEnBase &) = delete;
    SesionEnBase &operator=(const SesionEnBase &) = delete;

    // The connection succeeded; else the failure says why.
    ::testing::AssertionResult Conectada() const;
    // The session's main connection.
    static clsAccesoDatos &Bd();

private:
    QString error_;
    bool conectada_ = false;
    std::optional<RegistroOdbc> odbc_;
};

// A fresh session connected, as its main database, to a fresh copy of the database built
// from db/ (with the demo data unless told otherwise); the session is reset again at the end.
class SesionDePrueba : public ::testing::Test
{
protected:
    explicit SesionDePrueba(bool conDemo = true)
        : base{conDemo}
    { }
    void SetUp() override;
    void TearDown() override;

    static clsAccesoDatos &Bd();
    // Statements of a fixture, on the session's database; the test fails when one fails.
    static void Ejecutar(const QString &sql);
    static QString Uno(const QString &sql) { return UnoEn(Bd(), sql); }
    // The number of rows "FROM ...".
    static int Cuenta(const QString &desde);
    // The rows of a query compared to the expected table, cell by cell, in order:
    // EXPECT_TRUE(FilasSon("SELECT A, B FROM T ORDER BY A", {{"1", "X"}, {"2", "<null>"}})).
    static ::testing::AssertionResult FilasSon(
        const QString &sql, const QList<QStringList> &esperadas);

    BaseDePrueba base;

private:
    std::optional<SesionEnBase> sesion_;
};

// The session of a sales desk: SesionDePrueba as the demo user DEMO, with two configured
// amount decimals and a temporary folder of its own (TMPDIR) for the files it writes.
class SesionDeVenta : public SesionDePrueba
{
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir temporal;
};
