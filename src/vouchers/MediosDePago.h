#pragma once

#include "Moneda.h"

#include <QString>
#include <QVariant>

class Recordset;

// Payment means: the payment-method accounts a user may use, and the cheques and
// checkbooks of the shared database. Every value reaches the SQL through FormatoSql.

// Opens the lookup over the payment-method accounts the user may use (all of them when
// MA_CUENTAS_USUARIOS holds no row for the user) and returns the chosen account's
// optional code; empty when nothing was chosen.
QString ConsultaCuentasMedioPago();
// Whether the user may use the account typed (an optional code). The argument comes back
// trimmed and translated into the account's code. An empty account gives false.
bool ValidaCuentaMedioPago(QString &cuenta);

// Whether a received cheque of the bank with that bank document number is in portfolio.
// The rows come back in `rs`; with an amount above zero and several rows, positioned on
// the first of that amount (or on the first row when none has it).
bool ImporteChequeEnCartera(
    const QString &banco, const QVariant &documento, Recordset &rs, Moneda importe);
// The bank of a bank account (or of a deferred-cheque account) from the checkbooks; the
// account as passed when it is shorter than a bank account or no checkbook names it.
QString ObtenerBancoDeCuenta(
    const QVariant &cuenta, const QString &texto = QStringLiteral("NOENVIADA"), bool marca = false);
// The bank's account (its deferred-cheque account when `diferido`) from its checkbooks,
// else the title account ("TituloBancos", "TITULOBANCOSDIFERIDO") followed by the bank
// number padded to the digits of the level below the title. With `esCuenta`, or an
// argument longer than the title, the argument is an account: it comes back when a
// checkbook names it, else empty.
QString ObtenerCuentaBanco(const QString &bancoOCuenta, bool diferido, bool esCuenta);
// Whether an own cheque of the account with that bank document number was signed.
bool ExisteChequeFirmado(const QString &cuenta, const QVariant &documento);
// Whether the cheque number lies in an enabled checkbook of the bank and series (both
// ends included). Outside every range the last range read is shown when `mostrar`; a
// series the bank has no checkbook for always lists the bank's checkbooks.
bool ValidarNumeroCheque(const QString &banco, const QString &serie, double numero, bool mostrar);
