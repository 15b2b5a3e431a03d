#pragma once

#include "DialogosGuion.h"
#include "FuncionesSqlite.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

// The demo database with a connected session as the main window leaves it after start-up,
// for the recording, deletion and finishing tests: user DEMO, cash register "1", the period
// of the current year, a scripted dialog service. The open trip 000100000002X holds FC 101
// (balance 1.500), FC 102 (500), FP 201 (2.300) and FC 103 (650).
class BaseGrabacion : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        auto &s = Sesion::Actual();
        s.gUsuario = QStringLiteral("DEMO");
        s.gPassword = QStringLiteral("demo");
        s.gCaja = QStringLiteral("1");
        s.gPeriodo = QDate::currentDate().year();
        Bd().Usuario = QStringLiteral("DEMO");
    }
    void TearDown() override
    {
        SesionDePrueba::TearDown();
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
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

    // A voucher's open balance as the outside view gives it: its amount less PAGO; "<ninguna>"
    // when the view has no row for it (nothing owed).
    QString SaldoPendiente(const QString &numero)
    {
        return Uno(
            QStringLiteral("SELECT c.IMPORTE - i.PAGO FROM VE_CPTES_IMPAGOS i JOIN V_MV_CPTE "
                           "c ON c.TC = i.TC AND c.IDCOMPROBANTE = i.SUCURSAL || i.NUMERO "
                           "|| i.LETRA WHERE i.NUMERO = '%1'")
                .arg(numero));
    }

    QTemporaryDir temporal;
    GuionDialogos guion;
};
