-- Occasional suppliers: the ones named in the purchase VAT-book data of cash expenses.
-- Nothing in the program adds rows; the maintenance window corrects and deletes them.
CREATE TABLE V_TA_PROVEVENTUALES (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    NOMBRE VARCHAR(50) COLLATE QV,
    CONDIVA CHAR(4) COLLATE QV,
    CUIT VARCHAR(13) COLLATE QV
);

CREATE INDEX IX_V_TA_PROVEVENTUALES_NOMBRE ON V_TA_PROVEVENTUALES (NOMBRE);
