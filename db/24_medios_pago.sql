-- Payment page of the totals screen: what it reads of cards, cheques in portfolio,
-- provinces and capital goods besides the columns already declared.

-- A card account that takes its card data without asking (1), or that asks for it (0).
-- BIENES marks a capital-goods account, with its depreciation accounts.
ALTER TABLE MA_CUENTAS ADD COLUMN NOPIDEDATOSTARJETA BIT DEFAULT 0;
ALTER TABLE MA_CUENTAS ADD COLUMN BIENES BIT DEFAULT 0;
ALTER TABLE MA_CUENTAS ADD COLUMN CODIGO_DEPREC_ACUMULADA VARCHAR(20) COLLATE QV;
ALTER TABLE MA_CUENTAS ADD COLUMN CODIGO_DEPREC_EJERCICIO VARCHAR(20) COLLATE QV;

-- A received cheque in portfolio: due date, clearing hours, the account it was received
-- into, the customer account it came from, and whether it is an own cheque.
ALTER TABLE V_CHEQUESENCARTERA ADD COLUMN VENCIMIENTO DATETIME;
ALTER TABLE V_CHEQUESENCARTERA ADD COLUMN CLEARING INTEGER;
ALTER TABLE V_CHEQUESENCARTERA ADD COLUMN CUENTA VARCHAR(20) COLLATE QV;
ALTER TABLE V_CHEQUESENCARTERA ADD COLUMN CUENTAORIGEN VARCHAR(20) COLLATE QV;
ALTER TABLE V_CHEQUESENCARTERA ADD COLUMN CHPROPIO BIT DEFAULT 0;

-- Provinces.
CREATE TABLE TA_ESTADOS (
    CODIGO CHAR(4) COLLATE QV PRIMARY KEY,
    DESCRIPCION VARCHAR(200) COLLATE QV
);
