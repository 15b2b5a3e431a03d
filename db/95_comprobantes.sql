-- Demo rows of the account services: the payment-means accounts beyond cash and cheques
-- (cards, bank debits and credits, withholdings suffered), the withholding and discount
-- accounts of collections and payments (TA_CUENTASIVA) and the discount settings.
--
-- The codes follow the demo chart of accounts of 90_demo.sql (levels of 1, 1, 1, 2, 2 and 3
-- digits: titles of 1, 2, 3 or 5 digits, accounts of 7).
--
-- What the account services give on this data:
--   collections  VAT 1140101, gross income 1140103, income tax 1140102, discount 5120001
--                (CB_DESCUENTO is empty: the setting CuentaDesCuentosOtorgados)
--   payments     VAT 2120001, gross income 2120003, income tax 2120002 (PG_RETGAN is
--                empty: CFI_RETIGAN), discount 4120001
--   payment kinds  EF 1110101, 1110102; CH 1110201; bank (CH + BC) 1120101, 1120201;
--                TJ 1110301, 1110302; DB 1120102; DC 1120103; RI, RG, RB, RO 1140101 to
--                1140104

INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TIPOVISTA, TITULO, CAJAYBANCO) VALUES
    ('11103', 'TARJETAS', NULL, NULL, NULL, 1, 0),
    ('1110301', 'TARJETAS DE CREDITO A COBRAR', 'TJ', 'TJ', NULL, 0, 1),
    ('1110302', 'TARJETAS DE DEBITO A COBRAR', 'TD', 'TJ', NULL, 0, 1),
    ('1120102', 'BANCO NACION DEBITOS AUTOMATICOS', 'DBN', 'DB', 'BC', 0, 1),
    ('1120103', 'BANCO NACION CREDITOS POR TRANSFERENCIA', 'DCN', 'DC', 'BC', 0, 1),
    ('114', 'OTROS CREDITOS', NULL, NULL, NULL, 1, 0),
    ('11401', 'RETENCIONES SUFRIDAS', NULL, NULL, NULL, 1, 0),
    ('1140101', 'RETENCION IVA SUFRIDA', 'RI', 'RI', NULL, 0, 0),
    ('1140102', 'RETENCION GANANCIAS SUFRIDA', 'RG', 'RG', NULL, 0, 0),
    ('1140103', 'RETENCION INGRESOS BRUTOS SUFRIDA', 'RB', 'RB', NULL, 0, 0),
    ('1140104', 'OTRAS RETENCIONES SUFRIDAS', 'RO', 'RO', NULL, 0, 0),
    ('21200', 'RETENCIONES Y PERCEPCIONES A DEPOSITAR', NULL, NULL, NULL, 1, 0),
    ('2120001', 'RETENCION IVA A DEPOSITAR', NULL, NULL, NULL, 0, 0),
    ('2120002', 'RETENCION GANANCIAS A DEPOSITAR', NULL, NULL, NULL, 0, 0),
    ('2120003', 'RETENCION INGRESOS BRUTOS A DEPOSITAR', NULL, NULL, NULL, 0, 0),
    ('2120004', 'PERCEPCION IVA A DEPOSITAR', NULL, NULL, NULL, 0, 0),
    ('41200', 'OTROS INGRESOS', NULL, NULL, NULL, 1, 0),
    ('4120001', 'DESCUENTOS OBTENIDOS', NULL, NULL, NULL, 0, 0),
    ('51200', 'GASTOS FINANCIEROS', NULL, NULL, NULL, 1, 0),
    ('5120001', 'DESCUENTOS OTORGADOS', NULL, NULL, NULL, 0, 0);

INSERT INTO TA_CUENTASIVA
    (CB_RETIVA, CB_RETIB, CB_RETGAN, CB_DESCUENTO, PG_RETIVA, PG_RETIB, PG_RETGAN, PG_DESCUENTO,
     CFI_RETPERC, CFI_RETIBTOS, CFI_RETIGAN, CFI_IVARI) VALUES
    ('1140101', '1140103', '1140102', NULL, '2120001', '2120003', '', '4120001',
     '2120004', '2120003', '2120002', NULL);

INSERT OR IGNORE INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES
    ('DATOS', 'CUENTADESCUENTOSOTORGADOS', '5120001', 0),
    ('DATOS', 'CUENTADESCUENTOSOBTENIDOS', '4120001', 0);
