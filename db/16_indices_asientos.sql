-- The next entry number is the highest [NUMERO ASIENTO] of a month, period and register type:
-- an index on those columns answers it without reading the month's lines.
CREATE INDEX IX_MV_ASIENTOS_MAXIMO ON MV_ASIENTOS (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]);
CREATE INDEX IX_MV_ASIENTOSCCOSTO_MAXIMO ON MV_ASIENTOSCCOSTO (MES_OPERATIVO, PERIODO, TIPO_REG, [NUMERO ASIENTO]);
