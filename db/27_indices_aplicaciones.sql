-- The voucher detail and drill-down pages find the applications made to a voucher by its type
-- and its id, or, on older rows without the id, by its type, branch, number and letter (one
-- condition with an OR). SQLite serves such an OR with one index per branch only when no
-- index offers the type alone, which it would take (without table statistics) for a few
-- rows and then read every application of that type. So the origin's type comes last in
-- both indexes: the id with the type, and the branch, number and letter with the type, in
-- place of the index that led with the type. A lookup by all four parts (a voucher's
-- balance, a deletion) is served as before.
--
-- The program also runs this file on every database it opens, so a database made before
-- these indexes gets them at start: every statement here must be a CREATE INDEX IF NOT
-- EXISTS or a DROP INDEX IF EXISTS, and the new index comes before the one it replaces
-- is dropped.
CREATE INDEX IF NOT EXISTS IX_MV_APLICACION_ID_ORIGEN ON MV_APLICACION (IDCOMPROBANTE_ORIGEN, TCO_ORIGEN);
CREATE INDEX IF NOT EXISTS IX_MV_APLICACION_PARTES_ORIGEN ON MV_APLICACION (SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, TCO_ORIGEN);
DROP INDEX IF EXISTS IX_MV_APLICACION_ORIGEN;
