-- Demo rows of the route-collections window's period mode: a collection receipt and an
-- expense already tied to the first pseudo guide 999900000001X (no cash closing names it,
-- so it is the guide the period mode offers). Both are dated 35 days before the day the
-- database is created (always in an earlier month), on branch 0002, so that they share no
-- voucher number, entry number or trip with the rows of 90_demo.sql.
--
-- The period mode with the pseudo guide 999900000001X lists them under "COBRANZAS"
-- (CBCT 000200000001X, EL SOL SUPERMERCADO, 250,00) and "GASTOS DEL REPARTO"
-- (EGRC 000200000001X, Peajes, 120,00) whatever the range.

INSERT INTO V_MV_CPTE
    (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL,
     IDPROVINCIA, TELEFONO, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, COMENTARIOS, IMPORTE,
     IMPDESCUENTO1, IDREPARTO, SUCURSAL, NUMERO, LETRA, UNEGOCIO, UNEGOCIO_DESTINO, USUARIO,
     IDPALM, ANULADO) VALUES
    (datetime('now', 'localtime', 'start of day', '-35 days'), 'CBCT', '000200000001X', 0,
     '1130003', 'SUPERMERCADO EL SOL S.R.L.', 'Av. Calchaquí 2150', 'Quilmes Oeste', 'B1879',
     '   1', '011 4250-7788', '   1', '30-70987654-2', '   1', 'Cobranza a cuenta', 250.00, 0, 0,
     '0002', '00000001', 'X', '   1', '   1', 'DEMO', NULL, 0);

-- Receipt: line 1 debits cash, line 2 credits the customer. Expense: line 1 credits cash,
-- line 2 debits the imputation account. Both name the pseudo guide as their origin.
INSERT INTO MV_ASIENTOS
    (FECHA, FECHASUBDIARIO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CABIMPORTE,
     [Debe-Haber], IMPORTE, PERIODO, TC, SUCURSAL, NUMERO, LETRA, TIPO_REG, DETALLE, MONEDA,
     COTIZACION, USUARIO_LOGEADO, IDCAJAS, UNEGOCIO, CPTE_ORIGEN, FECHAHORA_GRABACION, CABNOMBRE)
    VALUES
    (datetime('now', 'localtime', 'start of day', '-35 days'),
     datetime('now', 'localtime', 'start of day', '-35 days'),
     CAST(strftime('%m', 'now', 'localtime', '-35 days') AS INTEGER), 1, '1110101', 1, 250.00, 'D',
     250.00, CAST(strftime('%Y', 'now', 'localtime', '-35 days') AS INTEGER), 'CBCT', '0002',
     '00000001', 'X', 'CB  ', 'Cobranza a cuenta', '   1', 1, 'DEMO', '   1', '   1',
     '999900000001X', datetime('now', 'localtime', 'start of day', '-35 days', '+10 hours'), NULL),
    (datetime('now', 'localtime', 'start of day', '-35 days'),
     datetime('now', 'localtime', 'start of day', '-35 days'),
     CAST(strftime('%m', 'now', 'localtime', '-35 days') AS INTEGER), 1, '1130003', 2, 250.00, 'H',
     250.00, CAST(strftime('%Y', 'now', 'localtime', '-35 days') AS INTEGER), 'CBCT', '0002',
     '00000001', 'X', 'CB  ', 'Cobranza a cuenta', '   1', 1, 'DEMO', '   1', '   1',
     '999900000001X', datetime('now', 'localtime', 'start of day', '-35 days', '+10 hours'), NULL),
    (datetime('now', 'localtime', 'start of day', '-35 days'),
     datetime('now', 'localtime', 'start of day', '-35 days'),
     CAST(strftime('%m', 'now', 'localtime', '-35 days') AS INTEGER), 1, '1110101', 1, 120.00, 'H',
     120.00, CAST(strftime('%Y', 'now', 'localtime', '-35 days') AS INTEGER), 'EGRC', '0002',
     '00000001', 'X', 'CJ  ', 'Peajes', '   1', 1, 'DEMO', '   1', '   1', '999900000001X',
     datetime('now', 'localtime', 'start of day', '-35 days', '+12 hours'), NULL),
    (datetime('now', 'localtime', 'start of day', '-35 days'),
     datetime('now', 'localtime', 'start of day', '-35 days'),
     CAST(strftime('%m', 'now', 'localtime', '-35 days') AS INTEGER), 1, '5110003', 2, 120.00, 'D',
     120.00, CAST(strftime('%Y', 'now', 'localtime', '-35 days') AS INTEGER), 'EGRC', '0002',
     '00000001', 'X', 'CJ  ', 'Peajes', '   1', 1, 'DEMO', '   1', '   1', '999900000001X',
     datetime('now', 'localtime', 'start of day', '-35 days', '+12 hours'), NULL);
