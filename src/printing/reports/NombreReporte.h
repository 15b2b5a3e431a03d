#pragma once

#include <QString>
#include <array>

// The report file of a voucher or a named report, and the file of each of the four copies
// (archivos[0] is copy 1): the workstation's row of TA_REPORTES, else the key's row (empty
// copy columns take the copy before), else, for "LiqOpg", the row of "OPG-X" or "PG-X",
// else the key's default form; a remittance of letter R takes "RM-R.rpt" from its business
// unit's report folder or the electronic-forms folder; an electronic voucher takes
// "e" + key + ".RPT" (before the QR start date "_SINQR.RPT") from its unit's folder or the
// configured one. A non-blank `estacion` skips the workstation row. Errors go to the error
// handler (routine "NombreReporte$"): retry, ignore, or leave with what was decided.
QString NombreReporte(const QString &clave, const QString &estacion,
    std::array<QString, 4> &archivos, const QString &idComprobante);
