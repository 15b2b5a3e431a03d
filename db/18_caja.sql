-- ---------------------------------------------------------------------------------------
-- Cash desk: banknote counts, denominations and the register of operating days
-- ---------------------------------------------------------------------------------------

-- The count lines: per closing and account, and per trip (NROGUIACARGA) on the cash
-- account. Lines of empty pairs leave denomination and quantity NULL.
ALTER TABLE V_MV_CIERRECAJA00 ADD COLUMN CUENTAMONEDA VARCHAR(20) COLLATE QV;
ALTER TABLE V_MV_CIERRECAJA00 ADD COLUMN DENOMINACION MONEY;
ALTER TABLE V_MV_CIERRECAJA00 ADD COLUMN CANTIDAD DECIMAL(18,4);
ALTER TABLE V_MV_CIERRECAJA00 ADD COLUMN VALOR MONEY;
ALTER TABLE V_MV_CIERRECAJA00 ADD COLUMN COTIZACION DECIMAL(18,4);
ALTER TABLE V_MV_CIERRECAJA00 ADD COLUMN CAMBIOINICIAL DECIMAL(18,4);
ALTER TABLE V_MV_CIERRECAJA00 ADD COLUMN CAMBIOFINAL DECIMAL(18,4);
CREATE INDEX IX_V_MV_CIERRECAJA00_CUENTA ON V_MV_CIERRECAJA00 (IDCIERRE, CUENTAMONEDA);

-- One closing header per register and operating day: a second desk creating the same day
-- fails instead of opening a second header.
CREATE UNIQUE INDEX UX_V_MV_CIERRECAJA_DIA ON V_MV_CIERRECAJA (IDCAJA, FECHAOPERATIVA);

-- The denominations of each cash account are in TA_MONEDAS_BILLETE (01_tablas.sql).

-- The register of operating days; other programs of the suite close them.
CREATE TABLE V_MV_COMANDACAB (
    FECHA DATETIME PRIMARY KEY,
    CERRADA BIT,
    USUARIO VARCHAR(50) COLLATE QV,
    FECHAHORA DATETIME
);
