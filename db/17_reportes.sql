-- Report files per report key or per workstation ("machine|user|key"): the main report and
-- the reports of copies 2 to 4, as paths or bare names of the report folder.
CREATE TABLE TA_REPORTES (
    NOMBRE VARCHAR(255) COLLATE QV PRIMARY KEY,
    ARCHIVO VARCHAR(255) COLLATE QV,
    ARCHIVO2 VARCHAR(255) COLLATE QV,
    ARCHIVO3 VARCHAR(255) COLLATE QV,
    ARCHIVO4 VARCHAR(255) COLLATE QV
);

-- How a voucher type and letter print for a workstation user ("machine|user"); the row
-- with a NULL user serves every user without a row of their own. IMPRESORA is
-- "printer|port"; CANTCOPIAS and CANTLINEAS may hold numbers as text.
CREATE TABLE TA_CONFIG_IMP_CPTE (
    TC CHAR(4) COLLATE QV,
    LETRA CHAR(1) COLLATE QV,
    USUARIO VARCHAR(255) COLLATE QV,
    IMPRESORA VARCHAR(255) COLLATE QV,
    CANTCOPIAS VARCHAR(10) COLLATE QV,
    CANTLINEAS VARCHAR(10) COLLATE QV,
    DESTINODEFAULT VARCHAR(50) COLLATE QV
);
CREATE UNIQUE INDEX UX_TA_CONFIG_IMP_CPTE ON TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO);

-- The tax agency's authorisation of electronic vouchers: a row makes a voucher electronic.
CREATE TABLE V_MV_CPTE_ELECTRONICOS (
    TC CHAR(4) COLLATE QV,
    IDCOMPROBANTE CHAR(13) COLLATE QV,
    IDREQUERIMIENTO INTEGER,
    CAE VARCHAR(14) COLLATE QV,
    FECHA_CPTE DATETIME
);
CREATE INDEX IX_V_MV_CPTE_ELECTRONICOS ON V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE);

-- A business unit's own report folder, and whether it issues electronic vouchers in its
-- own name (then its folder holds its electronic forms).
ALTER TABLE V_TA_UNIDADNEGOCIO ADD COLUMN RUTA_REPORTE VARCHAR(255) COLLATE QV;
ALTER TABLE V_TA_UNIDADNEGOCIO ADD COLUMN USAEFC BIT DEFAULT 0;
