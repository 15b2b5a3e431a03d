#pragma once

#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QString>

// A fresh session on a fresh copy of the demo database, connected as the main database.
class BaseNumeracion : public SesionDePrueba
{
protected:
    // The native number of the first failure of a statement that must fail.
    static int Falla(const QString &sql)
    {
        if (Bd().Ejecutar(sql))
            return 0;
        return Bd().Conexion().Errors().Item(0).NativeError;
    }
    // A voucher book for one letter; the other letters' columns stay empty.
    static void Libro(const QString &codigo, int talonario, const QString &letra, int sucursal,
        const QString &desde, const QString &hasta, const QString &ultimo,
        const QString &unegocio = QStringLiteral("NULL"), const QString &letras = {},
        const QString &sistema = QStringLiteral("VENTAS"), int externo = 0,
        const QString &modifica = QStringLiteral("NO"), const QString &vence = {})
    {
        Ejecutar(
            QStringLiteral("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, LETRAS, SISTEMA, "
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
};
