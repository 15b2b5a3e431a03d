#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

// What differs between database engines in the SQL text the program writes. The
// program writes T-SQL as the server takes it; each engine's dialect turns it into
// what that engine runs. Chosen once when a connection opens; callers never test
// the engine.
class DialectoSql
{
public:
    enum class Motor { SqlServer, Sqlite };

    virtual ~DialectoSql() = default;

    virtual Motor motor() const = 0;

    // The statement adapted to the engine. Works on tokens: literals, bracketed names
    // and comments are left alone. The "@ADMIN_" table prefix is removed on every
    // engine. Databases named in three-part names ([db].DBO.table) are appended to
    // *basesReferenciadas (upper case, no duplicates) when it is given.
    virtual QString AdaptarSql(
        const QString &sql, QStringList *basesReferenciadas = nullptr) const = 0;

    // A statement with values for its positional "?" marks, made ready for the engine: the
    // values stay bound (the engine prepares the statement once and runs it again with
    // other values), or, where the server is better served by the text as the program
    // writes it, each mark is replaced by its value's literal and the list emptied.
    // A value no engine can take as it is (a floating number that is not finite, a whole
    // number beyond the 64-bit range) raises ErrorVB 6 before anything runs.
    virtual void EscribirValores(QString &sql, QVariantList &valores) const;

    // A text literal: quoted, its apostrophes doubled.
    virtual QString LiteralTexto(const QString &texto) const;
    // Date and date-time literals, quotes included.
    virtual QString LiteralFecha(const QDate &fecha) const = 0;
    virtual QString LiteralFechaHora(const QDateTime &fechaHora) const = 0;
    // Bytes as a binary literal.
    virtual QString LiteralBytes(const QByteArray &bytes) const = 0;

    // String concatenation of SQL expressions: a + b on the server, a || b on SQLite.
    virtual QString Concatenar(const QStringList &expresiones) const = 0;

    // Maps an engine error (SQLite extended result code and message) to the server's
    // native error number the program tests (2627, 547, 515, 207, 208, 102...). The
    // server dialect returns the number unchanged.
    virtual int NumeroErrorNativo(int codigoMotor, const QString &mensaje) const = 0;

    // The table hint of a read inside a write transaction whose rows must stay as read
    // until the commit (numbers to take, a balance to apply against): on the server
    // "WITH (UPDLOCK, HOLDLOCK)", so that a second desk reading the same rows waits; empty
    // on SQLite, whose write transaction (BEGIN IMMEDIATE) already keeps every other
    // writer out.
    virtual QString BloqueoLecturaEscritura() const = 0;

    static std::unique_ptr<DialectoSql> Crear(Motor motor);

    // Helpers the dialects share.
    // A table name without the "@ADMIN_" marker (the table is in the connected database).
    static QStringView SinPrefijoAdmin(QStringView nombre);
    // Adds a database name (brackets or quotes removed, upper case) unless already there.
    static void AnotarBase(QStringList *bases, QStringView nombre);
    // The SQL number of a value held as one (an amount, a logical value as 1 or 0, a whole
    // or a floating number); nullopt for any other value, a text too. A floating number is
    // written with the fewest of 15, 16 or 17 significant digits that read back as the same
    // double. NaN, an infinity or a whole number beyond the 64-bit range raise ErrorVB 6: no
    // literal would carry them.
    static std::optional<QString> LiteralNumero(const QVariant &valor);
    // Raises ErrorVB 6 for a value that LiteralNumero refuses; any other value passes.
    static void ComprobarNumero(const QVariant &valor);
};

// Splits a text into statements: at ";" and at a line break followed by INSERT,
// UPDATE, DELETE, BEGIN, COMMIT, ROLLBACK, IF, SET, DECLARE or EXEC, never inside a
// literal, a bracketed name or a comment. A SELECT after a line break may continue an
// INSERT and does not split. Empty statements are dropped; each one comes back trimmed.
QStringList DividirSentencias(const QString &sql);
