#pragma once

#include <QString>

// Error and audit rows the suite's programs share. Both writers report nothing: every
// failure inside them is ignored.

// One AUX_ERR row for a failed script: the process (the executable name when empty,
// written back to the caller's variable), the local date and time as "dd/mm/yy hh:mm",
// the error number, the description fitted to 250, the script, the machine and the
// user. Secrets are masked in the description and the script. Inside a transaction open
// on gBD the row is written once that transaction ends, so a rollback does not undo it.
void RegistrarErrorBD(const QString &sql, QString &proceso, int numero, const QString &descripcion);
void RegistrarErrorBD(
    const QString &sql, const QString &proceso, int numero, const QString &descripcion);

// One V_MV_CPTEACCIONES row: action 'ER' with `error`, else 'A' with `alta`, else 'M'
// with `modificacion`, else 'B'; dated by the server. An empty complement becomes "0"
// (in the caller's variable too). The field list gCamposSql is used and left empty.
void RegistrarAccionCpte(const QString &tipoComprobante, const QString &idComprobante,
    QString &complemento, bool alta, bool modificacion, bool sinEfecto, const QString &textoLibre,
    const QString &cuenta, bool error);
void RegistrarAccionCpte(const QString &tipoComprobante, const QString &idComprobante,
    const QString &complemento, bool alta, bool modificacion, bool sinEfecto,
    const QString &textoLibre, const QString &cuenta, bool error);
