-- Lookups the trip load and the recording of collections make once per voucher.
-- A voucher's open balance (VE_CPTES_IMPAGOS) is found by type, branch, number and letter.
CREATE INDEX IX_V_MV_CPTE_TSNL ON V_MV_CPTE (TC, SUCURSAL, NUMERO, LETRA);
-- The next receipt number is the highest NUMERO of a type, branch and letter: with the
-- letter before the number the index answers it without reading the branch's entry lines.
CREATE INDEX IX_MV_ASIENTOS_ULTIMO ON MV_ASIENTOS (TC, SUCURSAL, LETRA, NUMERO);
