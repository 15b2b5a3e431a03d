-- The voucher detail and drill-down pages find the applications made to a voucher by its type
-- and its id (TCO_ORIGEN, IDCOMPROBANTE_ORIGEN). The program also runs this file on every
-- database it opens, so a database made before the index was added gets it at start: every
-- statement here must be a CREATE INDEX IF NOT EXISTS.
CREATE INDEX IF NOT EXISTS IX_MV_APLICACION_ID_ORIGEN ON MV_APLICACION (TCO_ORIGEN, IDCOMPROBANTE_ORIGEN);
