#pragma once

#include "BaseDePrueba.h"
#include "DialogosGuion.h"
#include "FuncionesSqlite.h"
#include "Impresion.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <sqlite3.h>

// The demo database with a connected session as the main window leaves it after start-up,
// for the recording, deletion and finishing tests: user DEMO, cash register "1", the period
// of the current year, a scripted dialog service. The open trip 000100000002X holds FC 101
// (balance 1.500), FC 102 (500), FP 201 (2.300) and FC 103 (650).
class BaseGrabacion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sesion::Reiniciar();
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        auto &s = Sesion::Actual();
        s.gUsuario = QStringLiteral("DEMO");
        s.gCaja = QStringLiteral("1");
        s.gPeriodo = QDate::currentDate().year();
        auto &bd = s.gBD();
        bd.BaseDeDatos = base.Nombre();
        bd.Usuario = QStringLiteral("DEMO");
        ASSERT_TRUE(bd.Conectar());
    }
    void TearDown() override
    {
        Sesion::Reiniciar();
        qunsetenv("TMPDIR");
    }

    static clsAccesoDatos &Bd() { return Sesion::Actual().gBD(); }

    // The first column of the first row as text; "<ninguna>" without rows, "<null>" for
    // NULL.
    static QString Uno(const QString &sql)
    {
        Recordset rs;
        Bd().AbrirRecordset(sql, rs);
        if (rs.Eof())
            return QStringLiteral("<ninguna>");
        const QVariant v = rs.Fields(0).Value();
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
    // The number of rows "FROM ...".
    static int Cuenta(const QString &desde)
    {
        return Uno(QStringLiteral("SELECT COUNT(*) ") + desde).toInt();
    }

    // Runs SQL on the database file through a connection of its own (triggers and other
    // fixture DDL that the component's statement splitting would cut at their ";").
    void Crudo(const char *sql) const
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(base.Archivo()).constData(), &db), SQLITE_OK);
        RegistrarFuncionesQV(db);
        char *error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        const QString mensaje = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << mensaje.toStdString();
    }

    QTemporaryDir temporal;
    BaseDePrueba base{true};
    GuionDialogos guion;
};
