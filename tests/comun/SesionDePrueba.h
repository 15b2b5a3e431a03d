#pragma once

#include "BaseDePrueba.h"
#include "Impresion.h"
#include "clsAccesoDatos.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

// Runs statements that must succeed on a connection; the failure names the engine's
// messages and the statement.
::testing::AssertionResult EjecutarEn(clsAccesoDatos &bd, const QString &sql);
// The first column of the first row as text: "<ninguna>" without rows, "<null>" for NULL.
QString UnoEn(clsAccesoDatos &bd, const QString &sql);
// Every row of a query, every column as text ("<null>" for NULL).
QList<QStringList> FilasEn(clsAccesoDatos &bd, const QString &sql);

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
