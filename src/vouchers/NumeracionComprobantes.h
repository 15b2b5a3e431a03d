#pragma once

#include <QString>

// Numbers of new vouchers: the book of the type's numbering key proposes the next number
// and the proposal is checked against what is already recorded. Nothing is reserved: the
// book moves only when the recorded voucher is handed to ConsultaComprobante; until then
// two workstations receive the same number, and the unique voucher keys make the second
// recording fail with a duplicate-key error (2627) instead of recording it twice.

// The numbering key of a voucher type: the setting "NUM_" + the type (group "DATOS"),
// trimmed, or the type itself as given when that is empty. Read on every call.
QString ClaveNumeracion(const QString &tipoComprobante);

// How a number is given (the defaults are the usual ones).
struct OpcionesNumeracion
{
    bool verificar = true; // move a proposal already taken past the highest number used
    QString sinUso; // not read
    QString unidadNegocio; // the business unit whose book is used
    bool claveComoSeDa = false; // the type itself is the numbering key
};

// Inside a write transaction open on the main connection, before the numbers of a voucher
// of the type are taken: keeps the rows they are taken from as read until the commit, so
// that a second desk numbering at the same time waits instead of taking the same numbers.
// On the server it reads the type's book and the entries of the register type, month and
// period with the dialect's locking hint; on the embedded engine the write transaction
// already keeps every other writer out and nothing is read.
void BloquearNumeracion(const QString &tipoComprobante, int mesOperativo, const QString &periodo,
    const QString &tipoRegistro);

// Gives a new voucher of the type its branch (four digits), number (eight digits) and
// letter (the wished one, or the book's), and whether the operator may change them.
// With `verificar`, a proposal already taken is moved past the highest number used: trips
// in MV_VIAJES, stock vouchers in V_MV_STOCK, "OC" in C_MV_CPTE, and every other type by
// its accounting entries. For the remaining types the control row of the proposal is
// removed, inside the transaction open on the main connection if there is one, else in a
// transaction of its own. `claveComoSeDa` takes the type itself as numbering key; `sinUso`
// is not read. An empty type returns false at once and touches nothing.
//
// False when no number could be given: the type has no voucher book, or all are used up
// (the operator is told), or an error left it; branch and number are then not to be used.
bool Obtener_Nro_Comprobante(const QString &tipoComprobante, QString &sucursal, QString &numero,
    QString &letra, bool &modificaNumeracion, const OpcionesNumeracion &opciones = {});
