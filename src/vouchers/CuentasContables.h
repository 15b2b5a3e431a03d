#pragma once

#include <QString>

// Account services over the chart of accounts (MA_CUENTAS) and the tax accounts
// (TA_CUENTASIVA). They read only.

// The withholding accounts (VAT, gross-income tax, income tax) and the discount account
// of collections (`cobranzas` true) or payments, from the first row of TA_CUENTASIVA: an
// empty collection or payment column falls back to the common CFI_ column, an empty
// discount to the setting "CuentaDesCuentosOtorgados" (collections) or
// "CuentaDesCuentosObtenidos" (payments), as the setting comes. Without a row: empty
// withholdings and "CuentaDesCuentosObtenidos".
void CuentaIVADF(QString &cuentaIva, QString &cuentaIngresosBrutos, QString &cuentaGanancias,
    QString &cuentaDescuento, bool cobranzas);

// The accounts that are payment means, with an optional code, in optional-code order:
// `lineas` gets "code: description" CR LF per account, `codigos` their account codes each
// after " , "; the result is their optional codes each after " , " (empty when none).
QString DescripcionCuenta(QString &lineas, QString &codigos);

// Whether the account is of the payment-method kind asked, found by its account code
// (`codigoCuenta`, preferred when not empty) or its optional code: cash or withholdings
// (EF, RI, RG, RB, RO). The description of a found account comes back whatever its kind;
// it is emptied first.
bool ValidarCuentaMPEfectivo(
    const QString &codigoOpcional, QString &descripcion, const QString &codigoCuenta);
// Cheques (CH), and cards (TJ); the description is left as it was when nothing is found.
bool ValidarCuentaMPCheque(
    const QString &codigoOpcional, QString &descripcion, const QString &codigoCuenta);
bool ValidarCuentaMPTarjeta(
    const QString &codigoOpcional, QString &descripcion, const QString &codigoCuenta);

// Bank accounts (view type BC with CH), and the bank means DC and DB: found by the optional
// code (preferred when not empty) or the account code; a found account also gives back its
// account code in `codigoCuenta`. `sinUso` is not read.
bool ValidarCuentaMPBanco(const QString &codigoOpcional, QString &codigoCuenta,
    const QString &sinUso, QString &descripcion);
bool ValidarCuentaMPDC(const QString &codigoOpcional, QString &codigoCuenta, const QString &sinUso,
    QString &descripcion);
bool ValidarCuentaMPDB(const QString &codigoOpcional, QString &codigoCuenta, const QString &sinUso,
    QString &descripcion);
