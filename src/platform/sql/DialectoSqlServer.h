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

    // Every "?" mark (outside literals, names and comments) becomes its value's literal, as
    // the program writes its statements: the server then compares a text with the column's
    // own type (a bound text goes as nvarchar, which against a varchar column can turn an
    // index seek into a scan) and keeps its plans for them as it does for every other
    // statement. Texts as LiteralTexto writes them, numbers as LiteralNumero does (a negative
    // one right after a minus in parentheses, so that the two never make a comment), Null as
    // NULL, bytes 0x..., dates the literals below. A statement whose marks and values do not
    // pair up is left as it is, for the server to refuse. A value LiteralNumero refuses
    // raises ErrorVB 6.
    void EscribirValores(QString &sql, QVariantList &valores) const override;

    // N'...' when a character lies beyond Latin-1 or is one of the controls U+0080 to U+009F
    // (the server would turn it into "?" in the database's code page otherwise), '...' for
    // every other text.
    QString LiteralTexto(const QString &texto) const override;
    // 'YYYYMMDD' and 'YYYYMMDD HH:MM:SS' ('YYYYMMDD HH:MM:SS.mmm' when there are
    // milliseconds, taken down to DATETIME's 1/300 of a second so that the server never
    // rounds them up into the next second), which the server reads the same under any
    // DATEFORMAT and language. An invalid date gives NULL.
    QString LiteralFecha(const QDate &fecha) const override;
    QString LiteralFechaHora(const QDateTime &fechaHora) const override;
    // 0x followed by the bytes in hexadecimal (0x alone for none).
    QString LiteralBytes(const QByteArray &bytes) const override;

    // a + b
    QString Concatenar(const QStringList &expresiones) const override;

    // The server's own number, unchanged.
    int NumeroErrorNativo(int codigoMotor, const QString &mensaje) const override;
    QString BloqueoLecturaEscritura() const override
    {
        return QStringLiteral(" WITH (UPDLOCK, HOLDLOCK) ");
    }

private:
    QString Literal(const QVariant &valor) const;
};
