#pragma once

#include <QString>
#include <functional>

// Copies one change of a master row, already made in the main database, to every active
// point of sale of V_TA_TPV whose exceptions do not leave out the table's family, and then
// to the company-group database when the group shares the table. Operation 1 or 2 inserts
// the row where a target lacks it and updates it where it has it; 3 deletes it; anything
// else only connects. The key values are SQL literals (built with FormatoSql) paired with
// the table's key columns; the condition is an extra SQL condition. "@ADMIN_" is removed
// from the table name (also in the caller's variable).
//
// Each target gets its statement in a transaction of its own: a target that rejects it is
// reported (an update or delete with an error row, after the progress banner is closed)
// and left as it was, and the others still get the change. A point of sale the probe
// cannot reach is said and skipped. A run-time error (a target that does not connect
// among them) goes to the error box under "ActualizaGEmpresas": retry repeats the step,
// ignore goes on, any other answer leaves and the remaining targets get nothing. A table
// shared with no point of sale and not with the group reaches nothing, silently. An
// insert copies the last row the main database gives for the condition, and lets the
// operator's screen run between the rows it reads. A call without key values or condition is
// refused, since its statement would reach every row of the target table.
void ActualizaGEmpresas(QString &tabla, int operacion, const QString &clave1,
    const QString &clave2 = {}, const QString &clave3 = {}, const QString &clave4 = {},
    const QString &clave5 = {}, const QString &clave6 = {}, const QString &condicion = {},
    const QString &texto = {}, bool marca = false);

// Hears every INSERT, UPDATE or DELETE the replication sends, with the target database's
// name, before it goes (a trace of what reached each target); returns the one it
// replaces. An empty function hears nothing.
using ObservadorReplicacion = std::function<void(const QString &base, const QString &sentencia)>;
ObservadorReplicacion FijarObservadorReplicacion(ObservadorReplicacion observador);
