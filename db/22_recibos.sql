-- What a printed receipt or payment order reads besides the print rows.
--
-- The bank and card data of an entry line: own cheque, document or coupon number, the
-- drawer's observations, bank, due date, member number and instalments.
ALTER TABLE MV_ASIENTOS ADD COLUMN CHPROPIO BIT;
-- NROCOMPROBANTEBANCARIO, IDBANCO and VENCIMIENTO are added by 22_listas.sql.
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_OBSERVACIONES VARCHAR(255) COLLATE QV;
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_NROCUPON VARCHAR(20) COLLATE QV;
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_NROSOCIO VARCHAR(30) COLLATE QV;
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_CUOTAS INTEGER;

-- The withholdings a receipt's header carries.
ALTER TABLE V_MV_CPTE ADD COLUMN RETGAN_IMPORTE MONEY;
ALTER TABLE V_MV_CPTE ADD COLUMN RETIVA_IMPORTE MONEY;
ALTER TABLE V_MV_CPTE ADD COLUMN RETIBR_IMPORTE MONEY;
ALTER TABLE V_MV_CPTE ADD COLUMN RETSUSS_IMPORTE MONEY;

-- The balance of every voucher that can be applied, per account: its amount less what
-- every application (trip links excepted) took from it; paid vouchers show 0. Sales
-- vouchers come from V_MV_CPTE (receipts and payment orders, which apply and are not
-- applied, left out), purchase vouchers from C_MV_CPTE, so a payment order's print shows
-- what the supplier's invoice still owes.
CREATE VIEW VE_SALDOAPLICACION AS
SELECT c.TC AS TCO_ORIGEN,
       c.SUCURSAL AS SUCURSAL_ORIGEN,
       c.NUMERO AS NUMERO_ORIGEN,
       c.LETRA AS LETRA_ORIGEN,
       c.CUENTA AS CUENTA,
       IFNULL(c.IMPORTE, 0) - IFNULL((SELECT SUM(a.IMPORTE)
                                      FROM MV_APLICACION a
                                      WHERE a.TCO_ORIGEN = c.TC
                                        AND a.SUCURSAL_ORIGEN = c.SUCURSAL
                                        AND a.NUMERO_ORIGEN = c.NUMERO
                                        AND a.LETRA_ORIGEN = c.LETRA
                                        AND a.TC <> 'VJ'), 0) AS SALDO
FROM V_MV_CPTE c
WHERE c.TC NOT IN ('CB', 'CBCT', 'CBFP', 'PG', 'OPG', 'PGFP')
  AND IFNULL(c.ANULADO, 0) = 0
UNION ALL
SELECT c.TC AS TCO_ORIGEN,
       c.SUCURSAL AS SUCURSAL_ORIGEN,
       c.NUMERO AS NUMERO_ORIGEN,
       c.LETRA AS LETRA_ORIGEN,
       c.CUENTA AS CUENTA,
       IFNULL(c.IMPORTE, 0) - IFNULL((SELECT SUM(a.IMPORTE)
                                      FROM MV_APLICACION a
                                      WHERE a.TCO_ORIGEN = c.TC
                                        AND a.SUCURSAL_ORIGEN = c.SUCURSAL
                                        AND a.NUMERO_ORIGEN = c.NUMERO
                                        AND a.LETRA_ORIGEN = c.LETRA
                                        AND a.CUENTA = c.CUENTA
                                        AND a.TC <> 'VJ'), 0) AS SALDO
FROM C_MV_CPTE c
WHERE c.TC NOT IN ('PG', 'OPG', 'PGFP')
  AND IFNULL(c.ANULADA, 0) = 0;
