-- Files related to an account: the budgets the sending screen publishes on the document
-- server, one row per account and budget number.
CREATE TABLE MA_CUENTAS_ARCHIVOS_RELACIONADOS (
    CUENTA VARCHAR(20) COLLATE QV,
    RUTA_ARCHIVO VARCHAR(255) COLLATE QV,
    OBSERVACIONES TEXT COLLATE QV,
    ESPRESUPUESTO BIT,
    NROPRESUPUESTO VARCHAR(13) COLLATE QV
);
