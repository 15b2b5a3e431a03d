#pragma once

#include "BaseDePrueba.h"
#include "Impresion.h"
#include "Sesion.h"

#include <QString>
#include <gtest/gtest.h>
#include <ostream>

// A fresh session on a fresh copy of the demo database, connected as the main database.
class BaseNumeracion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sesion::Reiniciar();
        auto &bd = Sesion::Actual().gBD();
        bd.BaseDeDatos = base.Nombre();
        ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
    }
    void TearDown() override { Sesion::Reiniciar(); }

    static clsAccesoDatos &bd() { return Sesion::Actual().gBD(); }

    // Runs statements that must succeed.
    static void Sql(const QString &sql)
    {
        const bool ok = bd().Ejecutar(sql);
        QString errores;
        for (int i = 0; i < bd().Conexion().Errors().Count(); ++i)
            errores += bd().Conexion().Errors().Item(i).Description + QLatin1Char(' ');
        ASSERT_TRUE(ok) << errores.toStdString() << " en " << sql.toStdString();
    }
    // The first column of the first row, as text; "<ninguna>" when there is no row.
    static QString Uno(const QString &sql)
    {
        Recordset rs;
        bd().AbrirRecordset(sql, rs);
        if (rs.Eof())
            return QStringLiteral("<ninguna>");
        const QVariant v = rs.Fields(0).Value();
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString();
    }
    // The native number of the first failure of a statement that must fail.
    static int Falla(const QString &sql)
    {
        if (bd().Ejecutar(sql))
            return 0;
        return bd().Conexion().Errors().Item(0).NativeError;
    }
    // A voucher book for one letter; the other letters' columns stay empty.
    static void Libro(const QString &codigo, int talonario, const QString &letra, int sucursal,
        const QString &desde, const QString &hasta, const QString &ultimo,
        const QString &unegocio = QStringLiteral("NULL"), const QString &letras = {},
        const QString &sistema = QStringLiteral("VENTAS"), int externo = 0,
        const QString &modifica = QStringLiteral("NO"), const QString &vence = {})
    {
        Sql(QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, LETRAS, SISTEMA, "
                           "EXTERNO, MODIFICANUMERACION, %1_SUC_DEFAULT, %1_NRO_DESDE, "
                           "%1_NRO_HASTA, %1_ULTIMO_NRO, VENCE%1) VALUES ('%2', %3, %4, %5, '%6', "
                           "%7, '%8', %9, %10, %11, %12, '%13')")
                .arg(letra, codigo)
                .arg(talonario)
                .arg(unegocio,
                    letras.isNull() ? QStringLiteral("'") + letra + QLatin1Char('\'')
                                    : (letras == QLatin1String("NULL")
                                            ? letras
                                            : QLatin1Char('\'') + letras + QLatin1Char('\'')),
                    sistema)
                .arg(externo)
                .arg(modifica)
                .arg(sucursal)
                .arg(desde, hasta, ultimo, vence));
    }

    BaseDePrueba base{true};
};
