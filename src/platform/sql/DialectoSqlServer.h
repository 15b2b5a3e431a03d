#pragma once

#include "DialectoSql.h"

// SQL Server: the program's T-SQL runs as written.
class DialectoSqlServer final : public DialectoSql
{
public:
    Motor motor() const override { return Motor::SqlServer; }

    // Only the "@ADMIN_" table prefix is removed; the rest stays as written.
    QString AdaptarSql(
        const QString &sql, QStringList *basesReferenciadas = nullptr) const override;

    // 'YYYYMMDD' and 'YYYYMMDD HH:MM:SS', which the server reads the same under any
    // DATEFORMAT and language. An invalid date gives NULL.
    QString LiteralFecha(const QDate &fecha) const override;
    QString LiteralFechaHora(const QDateTime &fechaHora) const override;

    // a + b
    QString Concatenar(const QStringList &expresiones) const override;

    // The server's own number, unchanged.
    int NumeroErrorNativo(int codigoMotor, const QString &mensaje) const override;
    QString BloqueoLecturaEscritura() const override
    {
        return QStringLiteral(" WITH (UPDLOCK, HOLDLOCK) ");
    }
};
