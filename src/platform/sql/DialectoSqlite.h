#pragma once

#include "DialectoSql.h"

#include <QHash>

// The embedded SQLite database: the program's T-SQL is rewritten token by token into
// what SQLite runs, with the QV collations and the functions of FuncionesSqlite
// registered on the connection.
class DialectoSqlite final : public DialectoSql
{
public:
    Motor motor() const override { return Motor::Sqlite; }

    QString AdaptarSql(
        const QString &sql, QStringList *basesReferenciadas = nullptr) const override;

    // Dates are stored as 'YYYY-MM-DD HH:MM:SS' text. A date literal carries the time
    // 00:00:00 so that it compares as text with the stored date-times exactly as the
    // server compares a date with a datetime (a date is that day at midnight). An
    // invalid date gives NULL.
    QString LiteralFecha(const QDate &fecha) const override;
    QString LiteralFechaHora(const QDateTime &fechaHora) const override;
    // X'...', the bytes in hexadecimal (X'' for none).
    QString LiteralBytes(const QByteArray &bytes) const override;

    // a || b
    QString Concatenar(const QStringList &expresiones) const override;

    // SQLite's extended result code and message to the server's number: unique or
    // primary key 2627, foreign key and check 547, not null 515, no such column 207,
    // no such table 208, syntax 102, busy or locked 1222; anything else the primary
    // result code. With only the primary code (19) the constraint comes from the message.
    int NumeroErrorNativo(int codigoMotor, const QString &mensaje) const override;
    QString BloqueoLecturaEscritura() const override { return QStringLiteral(" "); }

private:
    // Texts already adapted, with the databases they name: most statements of a recording
    // or a load come again with the same text.
    struct Adaptada
    {
        QString texto;
        QStringList bases;
    };
    mutable QHash<QString, Adaptada> adaptadas_;
};
