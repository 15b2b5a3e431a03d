/*
 * Runs a list of SQL statements as one transaction on a borrowed connection. Abrir sends the
 * BEGIN, Continuar the statements and Confirmar the COMMIT, and after each of them the
 * connection's Errors and EnTransaccion decide whether it worked. A failure is recorded in error_
 * and followed by Deshacer. The flag abierta_ says whether a rollback is still owed, so Deshacer
 * can be called repeatedly and also from the destructor.
 */
#include "TransaccionGuion.h"

#include "clsAccesoDatos.h"

const QString TransaccionGuion::Comienzo = QStringLiteral("BEGIN TRANSACTION ");
const QString TransaccionGuion::Confirmacion = QStringLiteral("COMMIT TRANSACTION");
const QString TransaccionGuion::Reversion = QStringLiteral("ROLLBACK TRANSACTION");

TransaccionGuion::TransaccionGuion(clsAccesoDatos &bd)
    : bd_(bd)
{ }

TransaccionGuion::~TransaccionGuion()
{
    Deshacer();
}

bool TransaccionGuion::Fallar(const QString &sentenciaPorDefecto)
{
    auto &errores = bd_.Conexion().Errors();
    error_ = Fallo{};
    if (errores.Count() > 0) {
        const auto &primero = errores.Item(0);
        error_.NativeError = primero.NativeError;
        error_.Description = primero.Description;
        // BEGIN and COMMIT are named as the program sends them; a statement as the
        // connection reports it.
        const bool propia = sentenciaPorDefecto == Comienzo || sentenciaPorDefecto == Confirmacion;
        error_.Sql = propia || primero.Sql.isEmpty() ? sentenciaPorDefecto : primero.Sql;
    } else {
        // The engine left the transaction without reporting an error of the statement.
        error_.Description = QStringLiteral("La transacción fue cancelada por el servidor");
        error_.Sql = sentenciaPorDefecto;
    }
    // The error is copied into error_ first, because the collection is emptied here and Deshacer
    // clears it again after its ROLLBACK.
    errores.Clear();
    Deshacer();
    return false;
}

bool TransaccionGuion::Ejecutar(const QStringList &sentencias)
{
    afectados_ = 0;
    return Abrir() && Continuar(sentencias);
}

bool TransaccionGuion::Abrir()
{
    error_ = Fallo{};
    if (abierta_)
        return true;
    afectados_ = 0;
    auto &cn = bd_.Conexion();
    try {
        cn.Execute(Comienzo);
        // When BEGIN reports an error the flag stays false, so the Deshacer inside Fallar sends no
        // ROLLBACK.
        abierta_ = cn.Errors().Count() == 0;
        if (!abierta_ || !cn.EnTransaccion())
            return Fallar(Comienzo);
    } catch (const ErrorVB &e) {
        // A closed connection: nothing ran.
        error_ = Fallo{e.Number(), e.Description(), Comienzo};
        Deshacer();
        return false;
    }
    return true;
}

bool TransaccionGuion::Continuar(const QStringList &sentencias)
{
    auto &cn = bd_.Conexion();
    try {
        if (!abierta_ || !cn.EnTransaccion())
            return Fallar(Comienzo);
        for (const QString &sentencia : sentencias) {
            if (sentencia.trimmed().isEmpty())
                continue;
            long filas = 0;
            cn.Execute(sentencia, &filas);
            // A statement can report no error and still end the transaction, for instance with a
            // COMMIT of its own; stopping here keeps the next one from running outside it.
            if (cn.Errors().Count() > 0 || !cn.EnTransaccion())
                return Fallar(sentencia);
            afectados_ += filas;
        }
    } catch (const ErrorVB &e) {
        error_ = Fallo{e.Number(), e.Description(), Comienzo};
        Deshacer();
        return false;
    }
    return true;
}

bool TransaccionGuion::Confirmar()
{
    auto &cn = bd_.Conexion();
    try {
        cn.Execute(Confirmacion);
    } catch (const ErrorVB &e) {
        error_ = Fallo{e.Number(), e.Description(), Confirmacion};
        Deshacer();
        return false;
    }
    // A COMMIT that worked leaves no transaction, so one still open counts as a failure.
    if (cn.Errors().Count() > 0 || cn.EnTransaccion())
        return Fallar(Confirmacion);
    abierta_ = false;
    return true;
}

void TransaccionGuion::Deshacer()
{
    if (!abierta_)
        return;
    // Cleared before the ROLLBACK, so that one that fails is not tried again by the destructor.
    abierta_ = false;
    try {
        auto &cn = bd_.Conexion();
        if (cn.Abierta() && cn.EnTransaccion()) {
            cn.Execute(Reversion);
            cn.Errors().Clear();
        }
    } catch (...) {
        // Rolling back never fails the caller.
    }
}
