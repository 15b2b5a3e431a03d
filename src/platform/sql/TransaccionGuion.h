#pragma once

#include <QString>
#include <QStringList>

class clsAccesoDatos;

// One unit of work of the main window (a receipt, a deletion, a zone move) run as one
// database transaction on a connection: "BEGIN TRANSACTION " on its own, then the
// statements one after another, stopping at the first that fails, then "COMMIT
// TRANSACTION" or "ROLLBACK TRANSACTION".
//
// The transaction is opened apart and the run stops at the first failure so that nothing
// can be written outside it: a BEGIN that did not take (the embedded engine waits for the
// write lock only up to the command time-out) or a transaction the engine dropped leaves
// no statement to run on its own. Success is decided by the connection's Errors
// collection, as the server reports it.
class TransaccionGuion
{
public:
    // The failure of a run: the server's error number and description and the statement
    // that failed, as the program wrote it.
    struct Fallo
    {
        int NativeError = 0;
        QString Description;
        QString Sql;
    };

    explicit TransaccionGuion(clsAccesoDatos &bd);
    // A transaction still open (an exception between Ejecutar and Confirmar) is rolled
    // back.
    ~TransaccionGuion();
    TransaccionGuion(const TransaccionGuion &) = delete;
    TransaccionGuion &operator=(const TransaccionGuion &) = delete;

    static const QString Comienzo; // "BEGIN TRANSACTION "
    static const QString Confirmacion; // "COMMIT TRANSACTION"
    static const QString Reversion; // "ROLLBACK TRANSACTION"

    // Runs the statements (blank entries are skipped), opening the transaction first when
    // it is not open. True when every one ran; otherwise the transaction is rolled back and
    // Error() tells why.
    bool Ejecutar(const QStringList &sentencias);
    // The same in two halves, for a unit of work that reads inside its transaction before
    // it knows its statements (numbers taken from the highest one recorded). Abrir opens
    // the transaction (nothing when it is open already): on the embedded engine it takes
    // the write lock at once, so a desk recording at the same time waits here (up to the
    // command time-out) and what is read afterwards stays as read until the commit; false
    // when it did not open (Error() tells why). Continuar runs statements in it (false,
    // rolled back, on a failure).
    bool Abrir();
    bool Continuar(const QStringList &sentencias);
    // Commits. False when the commit failed; the transaction is then rolled back and
    // Error() holds the server's error with the statement "COMMIT TRANSACTION".
    bool Confirmar();
    // Rolls back an open transaction (errors ignored).
    void Deshacer();

    const Fallo &Error() const { return error_; }
    // Rows changed by the statements of the last Ejecutar.
    long RegistrosAfectados() const { return afectados_; }

private:
    bool Fallar(const QString &sentenciaPorDefecto);

    clsAccesoDatos &bd_;
    Fallo error_;
    long afectados_ = 0;
    bool abierta_ = false;
};
