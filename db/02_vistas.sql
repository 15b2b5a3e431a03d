-- The suite's views, written from what this program expects of them. The suite defines them
-- on a site's server, where they have only the columns this program reads, so each view here
-- has exactly those columns and no other; the demo data adds rows, never columns.
--
-- An expression loses the collation of the column it is built from, so text expressions
-- carry COLLATE QV again where the program compares them.

-- One row per voucher, collection receipt or expense of a load guide: the entry line of the
-- document on the account of its trip link ('VJ' row of MV_APLICACION). That is the
-- customer's line for vouchers and receipts and the imputation line for expenses, so a
-- voucher's amount is positive, a receipt's negative (the collected total is the sum with
-- its sign turned) and an expense's positive. Delivery notes have no entry lines and stay
-- out. TC is trimmed, so the list cell reads "FC 000100000101A". The view has no
-- IDCOMPROBANTE or NOMBRE column: the trip load selects *, SUCURSAL || NUMERO || LETRA AS
-- IDCOMPROBANTE and CABNOMBRE AS NOMBRE. CABNOMBRE is the header's name, else the entry
-- line's, else the account's description. A link whose guide has no trip row still lists,
-- with empty trip columns.
CREATE VIEW VT_GUIADECARGA AS
SELECT ap.IDCOMPROBANTE AS NROGUIACARGAR,
       ap.IDCOMPROBANTE AS NROGUIACAR,
       vj.FECHA AS GUIAFECHAREP,
       vj.FECHA_FINALIZACION AS GUIAFECHAFIN,
       vj.NOMBRE_CHOFER AS GUIACHOFER,
       vj.VEHICULO AS VEHICULO,
       vj.OBSERVACIONES AS GUIAOBSERVACIONES,
       s.CUENTA AS CUENTA,
       s.FECHA AS FECHA,
       TRIM(s.TC) COLLATE QV AS TC,
       s.SUCURSAL AS SUCURSAL,
       s.NUMERO AS NUMERO,
       s.LETRA AS LETRA,
       IFNULL(s.DETALLE, '') COLLATE QV AS DETALLE,
       CASE WHEN s.[Debe-Haber] = 'H' THEN -s.IMPORTE ELSE s.IMPORTE END AS IMPORTE,
       COALESCE(NULLIF(TRIM(c.NOMBRE), ''), NULLIF(TRIM(s.CABNOMBRE), ''), m.DESCRIPCION)
           COLLATE QV AS CABNOMBRE,
       IFNULL(c.ANULADO, 0) AS ANULADA
FROM MV_APLICACION ap
INNER JOIN MV_ASIENTOS s
        ON s.TC = ap.TCO_ORIGEN
       AND s.SUCURSAL = ap.SUCURSAL_ORIGEN
       AND s.NUMERO = ap.NUMERO_ORIGEN
       AND s.LETRA = ap.LETRA_ORIGEN
       AND s.CUENTA = ap.CUENTA
LEFT JOIN MV_VIAJES vj
       ON vj.TC = 'VJ'
      AND vj.IDCOMPROBANTE = ap.IDCOMPROBANTE
LEFT JOIN V_MV_CPTE c
       ON c.TC = s.TC
      AND c.IDCOMPROBANTE = s.SUCURSAL || s.NUMERO || s.LETRA
      AND c.IDCOMPLEMENTO = 0
LEFT JOIN MA_CUENTAS m
       ON m.CODIGO = s.CUENTA
WHERE ap.TC = 'VJ';

-- Vouchers with an open balance, with the amount applied to them so far (PAGO): the columns
-- the suite's view has on a site's server, and no other. A voucher without a row here counts
-- as fully paid; its balance is the amount the caller holds less PAGO. Applications are
-- every row of MV_APLICACION that names the voucher as its origin, trip links ('VJ')
-- excepted. Cancelled vouchers have no balance.
CREATE VIEW VE_CPTES_IMPAGOS AS
SELECT x.CUENTA AS CUENTA,
       x.TC AS TC,
       x.SUCURSAL AS SUCURSAL,
       x.NUMERO AS NUMERO,
       x.LETRA AS LETRA,
       x.PAGO AS PAGO
FROM (SELECT c.CUENTA AS CUENTA,
             c.TC AS TC,
             c.SUCURSAL AS SUCURSAL,
             c.NUMERO AS NUMERO,
             c.LETRA AS LETRA,
             IFNULL(c.IMPORTE, 0) AS IMPORTE,
             IFNULL((SELECT SUM(a.IMPORTE)
                     FROM MV_APLICACION a
                     WHERE a.TCO_ORIGEN = c.TC
                       AND a.SUCURSAL_ORIGEN = c.SUCURSAL
                       AND a.NUMERO_ORIGEN = c.NUMERO
                       AND a.LETRA_ORIGEN = c.LETRA
                       AND a.TC <> 'VJ'), 0) AS PAGO
      FROM V_MV_CPTE c
      WHERE c.TC IN ('FC', 'ND', 'FP', 'TK', 'TKFC')
        AND IFNULL(c.ANULADO, 0) = 0) x
WHERE x.IMPORTE - x.PAGO > 0.005;

-- The article lookup's view (the lookup reads V_MA_ARTICULOS through it): the code, the
-- description, the suspended flag, the eight sale prices and the picture's path.
CREATE VIEW VT_MA_ARTICULOS AS
SELECT IDARTICULO, DESCRIPCION, SUSPENDIDO, PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5,
       PRECIO6, PRECIO7, PRECIO8, RUTAIMAGEN
FROM V_MA_ARTICULOS;

-- Articles per deposit with their stock: the lookup view's columns, the deposit, the stock
-- and the reorder point. Stock movements are kept by the suite's stock programs, not in this
-- database, so stock and reorder point read 0 here.
CREATE VIEW STK_MA_ARTICULOS AS
SELECT a.IDARTICULO AS IDARTICULO, a.DESCRIPCION AS DESCRIPCION, a.SUSPENDIDO AS SUSPENDIDO,
       a.PRECIO1 AS PRECIO1, a.PRECIO2 AS PRECIO2, a.PRECIO3 AS PRECIO3, a.PRECIO4 AS PRECIO4,
       a.PRECIO5 AS PRECIO5, a.PRECIO6 AS PRECIO6, a.PRECIO7 AS PRECIO7, a.PRECIO8 AS PRECIO8,
       a.RUTAIMAGEN AS RUTAIMAGEN,
       d.IDDEPOSITO AS DEPOSITO,
       0 AS STOCK,
       0 AS PUNTOPEDIDO
FROM V_MA_ARTICULOS a
CROSS JOIN V_TA_DEPOSITO d;

-- Voucher types: one row per code, from the sales books and the suite's voucher types.
CREATE VIEW VT_TA_CPTE AS
SELECT t.CODIGO AS CODIGO,
       MIN(t.DESCRIPCION) COLLATE QV AS DESCRIPCION,
       MIN(t.SISTEMA) COLLATE QV AS SISTEMA
FROM (SELECT CODIGO, DESCRIPCION, SISTEMA FROM V_TA_CPTE
      UNION ALL
      SELECT CODIGO, DESCRIPCION, SISTEMA FROM TA_COMPROBANTES) t
GROUP BY t.CODIGO;

-- Customers as the customer lookup variant lists and searches them: the columns of the
-- customers' lookup definition, the document number and the cancelled flag.
CREATE VIEW VT_CLIENTESVS AS
SELECT CODIGO, RAZON_SOCIAL, CONTACTO, NUMERO_DOCUMENTO, DADA_DE_BAJA
FROM VT_CLIENTES;

-- Prices of a list with the article's exemption and internal taxes, as the unit-price
-- operation of the totals engine reads them.
CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS
SELECT P.IDLISTA, P.TIPOLISTA, P.IDARTICULO, P.IDARTICULOPROVEEDOR, P.IDMONEDA, P.CONIVA,
    P.COSTO, P.PRECIO1, P.PRECIO2, P.PRECIO3, P.PRECIO4, P.PRECIO5, P.PRECIO6, P.PRECIO7,
    P.PRECIO8, P.PRECIO9, P.PRECIO10, P.FHOFERTADESDE, P.FHOFERTAHASTA, P.CANTIDADOF2,
    P.CANTIDADOF3, P.FHDTODESDE, P.FHDTOHASTA, P.DTO4, P.DTO5, P.DTO6, P.DTO7, P.DTO8, P.DTO9,
    P.REC1, P.REC2, P.REC3, A.EXENTO, A.IMPUESTOS
FROM V_MA_PRECIOS P
INNER JOIN V_MA_ARTICULOS A ON A.IDARTICULO = P.IDARTICULO;
