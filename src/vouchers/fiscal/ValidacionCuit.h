#pragma once

#include <QString>

// Tax identifiers (CUIT, CUIL) and the agent switches of the settings.

// True when the document type's description (TA_TIPODOCUMENTO), trimmed and in upper case,
// is one of "CUIT", "CUIT.", "C.U.I.T", "C.U.I.T.", "CUIL", "CUIL.", "C.U.I.L", "C.U.I.L.".
bool EsTipoDocumentoCuit(const QString &tipoDocumento);

// The check digit of a CUIT or CUIL: with "-", "/", "." and blanks removed, 11 to 13
// characters whose digits, weighted 5,4,3,2,7,6,5,4,3,2 and 1 for the check digit (later
// digits 0), add up to a multiple of 11. Identifiers of other document types always pass.
bool ValidaCuit(const QString &identificador, const QString &tipoDocumento);

// Whether the user's business unit (gUNegocio) acts as perception and withholding agent:
// only with the company switch "AGENTEDERETENCION" at "SI"; then every unit when no
// per-unit switch "AGENTE_RETPERC_UN_<unit>" is "SI", else only the units switched on.
bool EsAgenteRetPerc();

// Whether the user's business unit acts as income-tax withholding agent: its per-unit
// switch "AGENTE_RETGAN_UN_<unit>" at "SI" makes it one whatever the company switch says;
// without any per-unit switch on, the company switch "AGENTEDERETENCIONGAN" decides.
bool EsAgenteRetGanancias();
