-- Vouchers mailed by rule: the automatic sending rules of the mail events (the voucher types
-- that trigger each one, whether it goes out without confirmation, and its sender, fallback
-- recipients, subject and body), the customers' instant-messaging number and the income-tax
-- withholding of an entry line (the certificates mailed with a payment order).
ALTER TABLE V_MA_EMAIL ADD COLUMN CODIGOACTIVADOR VARCHAR(200) COLLATE QV;
ALTER TABLE V_MA_EMAIL ADD COLUMN BAJA INTEGER DEFAULT 0;
ALTER TABLE V_MA_EMAIL ADD COLUMN SINCONFIRMACION BIT;
ALTER TABLE V_MA_EMAIL ADD COLUMN DE VARCHAR(150) COLLATE QV;
ALTER TABLE V_MA_EMAIL ADD COLUMN PARA TEXT COLLATE QV;
ALTER TABLE V_MA_EMAIL ADD COLUMN ASUNTO TEXT COLLATE QV;
ALTER TABLE V_MA_EMAIL ADD COLUMN MENSAJE TEXT COLLATE QV;
ALTER TABLE VT_CLIENTES ADD COLUMN FAX VARCHAR(30) COLLATE QV;
ALTER TABLE MV_ASIENTOS ADD COLUMN LIVA_RET_GANANCIAS MONEY;
