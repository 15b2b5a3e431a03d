-- Demo data: one company with two business units, two users, a finished trip and an open
-- trip whose vouchers, expense and receipt can be loaded and collected end to end.
--
-- Dates are relative to the day the database is created (D). Codes are stored fitted as
-- the program fits them: digits-only codes right-aligned ('   1'), others left-aligned
-- with trailing blanks ('FC  '). Voucher types of entry lines and applications are stored
-- unfitted ('FC', 'VJ'), as the recording writes them.
--
-- What the open trip 000100000002X (D, driver MARIO GOMEZ) loads:
--   vouchers     FC 000100000101A  1.500,00  paid     0,00  balance 1.500,00
--                FC 000100000102A    800,00  paid   300,00  balance   500,00
--                FP 000100000201X  2.300,00  paid     0,00  balance 2.300,00
--                FC 000100000103A    650,00  paid     0,00  balance   650,00
--   expense      EGRC 000100000001X  Combustible  450,00
--   collection   CBCT 000100000001X  300,00 (applied to FC 000100000102A)
--   delivery notes RM 000100000301R and RM 000100000302R
--   totals line  TOTAL REPARTO: 5.250,00  TOTAL COBRADO: 300,00  TOTAL GASTOS: 450,00
-- Collecting all four records the receipts CBCT 000100000002X to 000100000004X and CBFP
-- 000100000001X (for the FP),
-- with entry numbers 2 to 5 of register CB (number 1 is the seeded receipt).
-- Trip 000100000001X (D-7) is finished. FC 000100000110A (D) belongs to no trip and is
-- what the period mode lists for the current month.

-- ---------------------------------------------------------------------------------------
-- Settings (group DATOS unless said otherwise). Keys stored trimmed and in upper case.
-- ---------------------------------------------------------------------------------------
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES
    ('DATOS', 'NOMBRE', 'DISTRIBUIDORA LOS ALAMOS S.A.', 0),
    ('DATOS', 'CUIT', '30-71234567-1', 0),
    ('DATOS', 'CONDIVAEMPRESA', '1', 0),
    ('DATOS', 'CONDIVA', '1', 0),
    ('DATOS', 'INICIOACTIVIDADES', '01/03/2008', 0),
    ('DATOS', 'NROINGRESOSBRUTOS', '901-712345-6', 0),
    ('DATOS', 'CALLE', 'Av. Hipólito Yrigoyen', 0),
    ('DATOS', 'NUMERO', '4550', 0),
    ('DATOS', 'PISO', '', 0),
    ('DATOS', 'DEPARTAMENTO', '', 0),
    ('DATOS', 'INICIO_ACTIVIDADES_UN_1', '01/03/2008', 0),
    ('DATOS', 'INGRESOS_BRUTOS_UN_1', '901-712345-6', 0),
    ('DATOS', 'CONDICIONIVA_UN_1', '1', 0),
    ('DATOS', 'DOMICILIO_UN_1', 'Av. Hipólito Yrigoyen 4550 - (B1824) Lanús Oeste - Buenos Aires', 0),
    ('DATOS', 'PERIODO', strftime('%Y', 'now', 'localtime'), 0),
    ('DATOS', 'CANTIDADDECIMALES', '2', 0),
    ('DATOS', 'FECHAOPERDESDE', '01/01/2000', 0),
    ('DATOS', 'FECHAOPERHASTA', '31/12/2099', 0),
    ('DATOS', 'UTILIZARFECHADIA', 'NO', 0),
    ('DATOS', 'TOP_DEFAULT', '1000', 0),
    ('DATOS', 'TOPCONSART', '1000', 0),
    ('DATOS', 'TITULOCLIENTES', 'CONSULTA DE CLIENTES', 0),
    ('DATOS', 'TITULOPROVEEDORES', 'CONSULTA DE PROVEEDORES', 0),
    ('DATOS', 'MOSTRARSTOCKENCONSULTAS', 'NO', 0),
    ('DATOS', 'USACONSULTALIKE', 'SI', 0),
    ('DATOS', 'EXIGECLAVECONSULTALIKEARTICULOS', 'NO', 0),
    ('DATOS', 'UNIDADDEMEDIDA_BL', 'BL', 0),
    ('DATOS', 'UNIDADDEMEDIDA_KG', 'KG', 0),
    ('DATOS', 'EQU_CYB_CREDITOCAJA', 'EGRC', 0),
    ('DATOS', 'MEDIODEPAGOCONTADO', 'EF', 0),
    ('DATOS', 'SOLAPASERVICIOS', 'SERVICIOS', 0),
    ('DATOS', 'SOLAPAARTICULOS', 'ARTICULOS', 0),
    ('DATOS', 'SOLAPAOCONCEPTOS', 'OTROS CONCEPTOS', 0),
    ('DATOS', 'TPV_CAJADESTINO', '1', 0),
    ('DATOS', 'ULTIMATARVESSA', '1', 0),
    ('DATOS', 'COBRANZASITEMS', '10', 0),
    ('DATOS', 'DIGITOS_CAPITULO', '1', 0),
    ('DATOS', 'DIGITOS_SUBCAPITULO', '1', 0),
    ('DATOS', 'DIGITOS_RUBRO', '1', 0),
    ('DATOS', 'DIGITOS_SUBRUBRO', '2', 0),
    ('DATOS', 'DIGITOS_CUENTA', '2', 0),
    ('DATOS', 'DIGITOS_SUBCUENTA', '3', 0),
    ('DATOS', 'TITULOBANCOS', '11201', 0),
    ('DATOS', 'TITULOBANCOSDIFERIDO', '11202', 0),
    ('DATOS', 'PIVA', '21', 0),
    ('DATOS', 'PIVAREC', '10.5', 0),
    ('DATOS', 'PIVADIF', '10.5', 0),
    ('DATOS', 'PIVADIF1', '27', 0),
    ('DATOS', 'PIVADIF2', '2.5', 0),
    ('DATOS', 'AGENTEDERETENCION', 'NO', 0),
    ('DATOS', 'AGENTEDERETENCIONGAN', 'NO', 0),
    ('DATOS', 'GRP_DESHABILITADO', '1', 0),
    ('BaseDeDatos', 'TIMEOUT', '90', 0);

-- ---------------------------------------------------------------------------------------
-- Users, menu tasks
-- ---------------------------------------------------------------------------------------
-- Passwords in the program's encoding: "b64:" + base64 of the UTF-8 text
-- (DEMO: demo, COBRADOR: cobrador).
INSERT INTO TA_USUARIOS
    (NOMBRE, SISTEMA, PASSWORD, GRUPO, UNEGOCIO, IDCAJA, ADMINCENTRAL, VERPROFORMA, CLASEPUSA,
     SUCOT, LETOT) VALUES
    ('DEMO', 'MORVELT', 'b64:ZGVtbw==', 'ADMINISTRACION', '   1', '   1', 1, 1, '1,2,3', '', ''),
    ('COBRADOR', 'MORVELT', 'b64:Y29icmFkb3I=', 'COBRANZAS', '   1', '   2', 0, 0, '1', '', '');

INSERT INTO TA_MENU (MENU, CLAVE, NOMBRE, PROCESO) VALUES
    ('QUORVAN', 'COB001', 'Cobranzas por Reparto', 'CobranzasReparto'),
    ('QUORVAN', 'VTA001', 'Facturas', 'Ventas'),
    ('QUORVAN', 'VTA002', 'Notas de Credito', 'Ventas'),
    ('QUORVAN', 'VTA003', 'Notas de Debito', 'Ventas'),
    ('QUORVAN', 'VTA004', 'Facturas Proforma', 'Ventas');

INSERT INTO TA_TAREAS (USUARIO, SISTEMA, TAREA) VALUES
    ('DEMO', 'MORVELT', 'COB001'),
    ('DEMO', 'MORVELT', 'VTA001'),
    ('DEMO', 'MORVELT', 'VTA002'),
    ('DEMO', 'MORVELT', 'VTA003'),
    ('DEMO', 'MORVELT', 'VTA004'),
    ('COBRADOR', 'MORVELT', 'COB001');

-- ---------------------------------------------------------------------------------------
-- Business units, cash boxes, currencies, rates, fiscal years, code tables
-- ---------------------------------------------------------------------------------------
INSERT INTO V_TA_UNIDADNEGOCIO (CODIGO, DESCRIPCION, RAZON_SOCIAL, CUIT, PDV) VALUES
    ('   1', 'CASA CENTRAL', 'DISTRIBUIDORA LOS ALAMOS S.A.', '30-71234567-1', '1'),
    ('   2', 'SUCURSAL NORTE', 'DISTRIBUIDORA LOS ALAMOS S.A.', '', '2');

INSERT INTO V_TA_CAJAS (IDCAJAS, DESCRIPCION, UNIDADNEGOCIO) VALUES
    ('   1', 'CAJA 1', '   1'),
    ('   2', 'CAJA COBRANZAS', '   1'),
    ('   3', 'CAJA NORTE', '   2');

INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION) VALUES
    ('   1', 'PESOS'),
    ('   2', 'DOLARES'),
    ('   3', 'EUROS');

INSERT INTO TA_COTIZACION (FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, MONEDA4, MONEDA5) VALUES
    (datetime('now', 'localtime', 'start of day', '-1 day', '+10 hours'), 1, 1042.25, 1121.80, 0, 0),
    (datetime('now', 'localtime', 'start of day', '+10 hours'), 1, 1045.50, 1125.40, 0, 0);

INSERT INTO MV_EJERCICIOS (PERIODO, DESCRIPCION, [FECHA DESDE], [FECHA HASTA]) VALUES
    (CAST(strftime('%Y', 'now', 'localtime', 'start of year', '-1 year') AS INTEGER),
     'EJERCICIO ' || strftime('%Y', 'now', 'localtime', 'start of year', '-1 year'),
     datetime('now', 'localtime', 'start of year', '-1 year'),
     datetime('now', 'localtime', 'start of year', '-1 second')),
    (CAST(strftime('%Y', 'now', 'localtime') AS INTEGER),
     'EJERCICIO ' || strftime('%Y', 'now', 'localtime'),
     datetime('now', 'localtime', 'start of year'),
     datetime('now', 'localtime', 'start of year', '+1 year', '-1 second'));

INSERT INTO TA_TIPODOCUMENTO (CODIGO, DESCRIPCION) VALUES
    ('   1', 'CUIT'),
    ('   2', 'CUIL'),
    ('   3', 'DNI');

INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION) VALUES
    ('   1', 'RESPONSABLE INSCRIPTO'),
    ('   2', 'RESPONSABLE NO INSCRIPTO'),
    ('   3', 'EXENTO'),
    ('   4', 'CONSUMIDOR FINAL'),
    ('   5', 'MONOTRIBUTO');

INSERT INTO V_TA_UNIDAD (IDUNIDAD, DESCRIPCION) VALUES
    ('BL  ', 'BULTO'),
    ('KG  ', 'KILOGRAMO'),
    ('UN  ', 'UNIDAD');

INSERT INTO V_TA_DEPOSITO (IDDEPOSITO, DESCRIPCION, UNIDAD) VALUES
    ('   1', 'DEPOSITO CENTRAL', '   1');

INSERT INTO V_TA_VENDEDORES (IDVENDEDOR, NOMBRE) VALUES
    ('   1', 'MENDEZ CARLOS ALBERTO'),
    ('   2', 'SOSA PATRICIA');

INSERT INTO V_TA_FAMILIAS (IDFAMILIA, DESCRIPCION) VALUES
    ('1', 'ALMACEN'),
    ('11', 'HARINAS Y FIDEOS'),
    ('12', 'AZUCAR E INFUSIONES'),
    ('13', 'ACEITES'),
    ('14', 'GALLETITAS');

INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES
    ('   1', 'BANCO DE LA NACION ARGENTINA'),
    ('   2', 'BANCO DE LA PROVINCIA DE BUENOS AIRES');

INSERT INTO V_TA_CTRL_CHEQUERAS
    (IDBANCO, SERIE, TALONARIO, NUMERO_DESDE, NUMERO_HASTA, CUENTABANCO, CUENTABANCODIFERIDO)
    VALUES ('   1', 'A', 1, 10000001, 10000050, '1120101', '1120201'),
           ('   1', 'A', 2, 10000101, 10000150, '1120101', '1120201'),
           ('   1', 'B', 1, 20000001, 20000025, '1120101', '1120201');

-- Two cheques of one bank and number that differ only in their amounts.
INSERT INTO V_CHEQUESENCARTERA (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE) VALUES
    ('   2', '00034567', 1250.75),
    ('   1', '00012345', 100.00),
    ('   1', '00012345', 250.00);

INSERT INTO V_CHEQUESFIRMADOS (CUENTA, NROCOMPROBANTEBANCARIO) VALUES
    ('1120101', '10000005');

INSERT INTO TA_CODIGOSPOSTALES (CP, LOCALIDAD) VALUES
    ('B1824', 'LANUS OESTE'),
    ('B1870', 'AVELLANEDA'),
    ('B1900', 'LA PLATA'),
    ('B1879', 'QUILMES OESTE'),
    ('B1888', 'FLORENCIO VARELA');

INSERT INTO MAPINFO_LOCALIDADES (LOCALIDAD, PARTIDO, COD_POSTAL) VALUES
    ('LANUS OESTE', 'LANUS', 'B1824'),
    ('AVELLANEDA', 'AVELLANEDA', 'B1870'),
    ('LA PLATA', 'LA PLATA', 'B1900'),
    ('QUILMES OESTE', 'QUILMES', 'B1879'),
    ('FLORENCIO VARELA', 'FLORENCIO VARELA', 'B1888');

INSERT INTO V_MA_EMAIL (EVENTO, DESCRIPCION) VALUES
    ('FACTURA', 'Envio de facturas a clientes'),
    ('RECIBO', 'Envio de recibos de cobranza');

-- ---------------------------------------------------------------------------------------
-- Chart of accounts, customers, suppliers
-- ---------------------------------------------------------------------------------------
-- Levels of 1, 1, 1, 2, 2 and 3 digits: titles end at 1, 2, 3 or 5 digits, accounts have 7.
-- The cash accounts (payment method EF) fill the main window's cash-account list.
INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TIPOVISTA, TITULO, CAJAYBANCO) VALUES
    ('1', 'ACTIVO', NULL, NULL, NULL, 1, 0),
    ('11', 'ACTIVO CORRIENTE', NULL, NULL, NULL, 1, 0),
    ('111', 'CAJA Y VALORES', NULL, NULL, NULL, 1, 0),
    ('11101', 'CAJAS', NULL, NULL, NULL, 1, 0),
    ('1110101', 'CAJA PESOS', 'EF', 'EF', NULL, 0, 1),
    ('1110102', 'CAJA COBRADORES', 'EF2', 'EF', NULL, 0, 1),
    ('11102', 'VALORES', NULL, NULL, NULL, 1, 0),
    ('1110201', 'VALORES A DEPOSITAR', 'CH', 'CH', NULL, 0, 1),
    ('112', 'BANCOS', NULL, NULL, NULL, 1, 0),
    ('11201', 'BANCOS CUENTAS CORRIENTES', NULL, NULL, NULL, 1, 0),
    ('1120101', 'BANCO NACION CTA CTE', 'BN', 'CH', 'BC', 0, 1),
    ('11202', 'BANCOS CHEQUES DIFERIDOS', NULL, NULL, NULL, 1, 0),
    ('1120201', 'BANCO NACION CHEQUES DIFERIDOS', 'BND', 'CH', 'BC', 0, 1),
    ('113', 'CREDITOS POR VENTAS', NULL, NULL, NULL, 1, 0),
    ('11300', 'DEUDORES POR VENTAS', NULL, NULL, NULL, 1, 0),
    ('1130001', 'ALMACEN GARCIA', NULL, NULL, NULL, 0, 0),
    ('1130002', 'LOPEZ KIOSCO', NULL, NULL, NULL, 0, 0),
    ('1130003', 'EL SOL SUPERMERCADO', NULL, NULL, NULL, 0, 0),
    ('1130004', 'LA ESPIGA PANADERIA', NULL, NULL, NULL, 0, 0),
    ('2', 'PASIVO', NULL, NULL, NULL, 1, 0),
    ('21100', 'PROVEEDORES', NULL, NULL, NULL, 1, 0),
    ('2110001', 'MOLINO SAN JOSE S.A.', NULL, NULL, NULL, 0, 0),
    ('2110002', 'TRANSPORTES DEL SUR S.A.', NULL, NULL, NULL, 0, 0),
    ('4', 'INGRESOS', NULL, NULL, NULL, 1, 0),
    ('41100', 'VENTAS', NULL, NULL, NULL, 1, 0),
    ('4110001', 'VENTAS', NULL, NULL, NULL, 0, 0),
    ('5', 'EGRESOS', NULL, NULL, NULL, 1, 0),
    ('51100', 'GASTOS COMERCIALES', NULL, NULL, NULL, 1, 0),
    ('5110001', 'GASTOS DE REPARTO', NULL, NULL, NULL, 0, 1),
    ('5110002', 'COMBUSTIBLES Y LUBRICANTES', NULL, NULL, NULL, 0, 1),
    ('5110003', 'PEAJES Y ESTACIONAMIENTO', NULL, NULL, NULL, 0, 1);

INSERT INTO MA_CUENTASADIC (CODIGO, ZONA, IVA, MAIL) VALUES
    ('1130001', 'NORTE', '   5', 'almacen.garcia@gmail.com'),
    ('1130002', 'SUR', '   5', 'kiosco.lopez@hotmail.com'),
    ('1130003', 'CENTRO', '   1', 'compras@supermercadoelsol.com.ar'),
    ('1130004', 'SUR', '   5', NULL);

-- Every customer a demo voucher names has its row, so a receipt carries its address.
INSERT INTO VT_CLIENTES
    (CODIGO, RAZON_SOCIAL, CONTACTO, CALLE, NUMERO, LOCALIDAD, CPOSTAL, PROVINCIA, TELEFONO,
     DOCUMENTO_TIPO, NUMERO_DOCUMENTO, IVA, DADA_DE_BAJA) VALUES
    ('1130001', 'GARCIA ROBERTO DANIEL', 'Roberto García', 'Av. Mitre', '1234', 'Avellaneda',
     'B1870', '   1', '011 4201-3344', '   1', '20-17654321-4', '   5', 0),
    ('1130002', 'LOPEZ MARIA ELENA', 'María Elena López', 'Calle 12', '845', 'La Plata',
     'B1900', '   1', '0221 421-5566', '   1', '27-23456789-1', '   5', 0),
    ('1130003', 'SUPERMERCADO EL SOL S.R.L.', 'Jorge Benítez', 'Av. Calchaquí', '2150',
     'Quilmes Oeste', 'B1879', '   1', '011 4250-7788', '   1', '30-70987654-2', '   1', 0),
    ('1130004', 'PANADERIA LA ESPIGA', 'Rosa Ferreyra', 'Av. San Martín', '3301',
     'Florencio Varela', 'B1888', '   1', '011 4255-1020', '   1', '27-28765432-5', '   5', 0);

INSERT INTO VT_PROVEEDORES (CODIGO, RAZON_SOCIAL, NUMERO_DOCUMENTO, DADA_DE_BAJA) VALUES
    ('2110001', 'MOLINO SAN JOSE S.A.', '30-58741236-1', 0),
    ('2110002', 'TRANSPORTES DEL SUR S.A.', '33-71234560-3', 0);

-- ---------------------------------------------------------------------------------------
-- Articles
-- ---------------------------------------------------------------------------------------
INSERT INTO V_MA_ARTICULOS
    (IDARTICULO, DESCRIPCION, IDUNIDAD, IDTIPO, CODIGOBARRA, SUSPENDIDO, PRECIO1, PRECIO2) VALUES
    (printf('%-25s', 'HAR0050'), 'HARINA 000 X 50 KG', 'BL  ', '   1', printf('%25s', '7791234000012'), 0, 275.00, 261.25),
    (printf('%-25s', 'AZU0050'), 'AZUCAR COMUN X 50 KG', 'BL  ', '   1', printf('%25s', '7791234000029'), 0, 400.00, 380.00),
    (printf('%-25s', 'YER0010'), 'YERBA MATE 1 KG BULTO X 10', 'BL  ', '   1', printf('%25s', '7791234000036'), 0, 400.00, 380.00),
    (printf('%-25s', 'ACE0012'), 'ACEITE GIRASOL 900 ML CAJA X 12', 'BL  ', '   1', printf('%25s', '7791234000043'), 0, 300.00, 285.00),
    (printf('%-25s', 'FID0020'), 'FIDEOS SPAGHETTI 500 G BULTO X 20', 'BL  ', '   1', printf('%25s', '7791234000050'), 0, 350.00, 332.50),
    (printf('%-25s', 'GAL0003'), 'GALLETITAS SURTIDAS CAJA X 3 KG', 'BL  ', '   1', printf('%25s', '7791234000067'), 0, 137.60, 130.72);

-- ---------------------------------------------------------------------------------------
-- Voucher books, voucher types, register types
-- ---------------------------------------------------------------------------------------
INSERT INTO V_TA_CPTE
    (CODIGO, TALONARIO, DESCRIPCION, UNEGOCIO, LETRAS, SISTEMA, EXTERNO, MODIFICANUMERACION,
     X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO, VENCEX, FECHAHORA_MODIFICACION) VALUES
    ('CBCT', 1, 'RECIBO DE COBRANZA', NULL, 'X', 'VENTAS', 0, 'NO', 1, 1, 99999999, 2, '',
     datetime('now', 'localtime', 'start of day', '+11 hours', '+5 minutes')),
    ('CBFP', 1, 'RECIBO DE COBRANZA PROFORMA', NULL, 'X', 'VENTAS', 0, 'NO', 1, 1, 99999999, 1, '',
     NULL),
    ('EGRC', 1, 'EGRESO DE CAJA', NULL, 'X', 'Contable', 0, 'NO', 1, 1, 99999999, 2, '',
     datetime('now', 'localtime', 'start of day', '+13 hours', '+20 minutes'));

INSERT INTO TA_COMPROBANTES (CODIGO, SISTEMA, TALONARIO, DESCRIPCION, LETRAS, EXTERNO, MODIFICANUMERACION) VALUES
    ('FC  ', 'VENTAS', 1, 'FACTURA', 'ABC', 0, 'NO'),
    ('NC  ', 'VENTAS', 1, 'NOTA DE CREDITO', 'ABC', 0, 'NO'),
    ('ND  ', 'VENTAS', 1, 'NOTA DE DEBITO', 'ABC', 0, 'NO'),
    ('FP  ', 'VENTAS', 1, 'FACTURA PROFORMA', 'X', 0, 'NO'),
    ('NCFP', 'VENTAS', 1, 'NOTA DE CREDITO PROFORMA', 'X', 0, 'NO'),
    ('RM  ', 'VENTAS', 1, 'REMITO', 'R', 0, 'NO'),
    ('VJ  ', 'VENTAS', 1, 'GUIA DE CARGA', 'X', 0, 'NO'),
    ('CBCT', 'VENTAS', 1, 'RECIBO DE COBRANZA', 'X', 0, 'NO'),
    ('CBFP', 'VENTAS', 1, 'RECIBO DE COBRANZA PROFORMA', 'X', 0, 'NO');

-- The control row of the seeded expense, as the cash-movement screen records it.
INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES
    ('EGRC', '0001', '00000001', 'X');

INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES
    ('VT  ', 'SUBDIARIO DE VENTAS'),
    ('CB  ', 'SUBDIARIO DE COBRANZAS'),
    ('CJ  ', 'SUBDIARIO DE CAJA');

-- CBCT and CBFP share register CB, so both take their entry numbers from one sequence.
INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES
    ('FC  ', 'VT  '),
    ('NC  ', 'VT  '),
    ('ND  ', 'VT  '),
    ('FP  ', 'VT  '),
    ('CB  ', 'CB  '),
    ('CBCT', 'CB  '),
    ('CBFP', 'CB  '),
    ('EGRC', 'CJ  ');

-- ---------------------------------------------------------------------------------------
-- Trips. The open trip must be the highest IDCOMPROBANTE: start-up shows MAX(IDCOMPROBANTE).
-- ---------------------------------------------------------------------------------------
INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, NOMBRE_CHOFER, VEHICULO, OBSERVACIONES, ANULADO, FECHA_FINALIZACION) VALUES
    ('VJ  ', '000100000001X', datetime('now', 'localtime', 'start of day', '-7 days', '+7 hours', '+15 minutes'),
     'JUAN PEREZ', 'AB123CD', 'REPARTO ZONA NORTE', 0,
     datetime('now', 'localtime', 'start of day', '-6 days', '+18 hours', '+30 minutes')),
    ('VJ  ', '000100000002X', datetime('now', 'localtime', 'start of day', '+7 hours', '+30 minutes'),
     'MARIO GOMEZ', 'AC456EF', 'REPARTO ZONA SUR Y CENTRO', 0, NULL);

-- ---------------------------------------------------------------------------------------
-- Voucher headers
-- ---------------------------------------------------------------------------------------
INSERT INTO V_MV_CPTE
    (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, DOMICILIO, LOCALIDAD, CODIGOPOSTAL,
     IDPROVINCIA, TELEFONO, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, COMENTARIOS, IMPORTE,
     IMPDESCUENTO1, IDREPARTO, SUCURSAL, NUMERO, LETRA, UNEGOCIO, UNEGOCIO_DESTINO, USUARIO,
     IDPALM, ANULADO) VALUES
    -- Trip 1 (finished).
    (datetime('now', 'localtime', 'start of day', '-7 days'), 'FC  ', '000100000090A', 0, '1130001',
     'GARCIA ROBERTO DANIEL', 'Av. Mitre 1234', 'Avellaneda', 'B1870', '   1', '011 4201-3344',
     '   1', '20-17654321-4', '   5', '', 412.80, 0, 0, '0001', '00000090', 'A', '   1', '   1',
     'DEMO', 'NORTE', 0),
    -- Trip 2 (open).
    (datetime('now', 'localtime', 'start of day'), 'FC  ', '000100000101A', 0, '1130001',
     'GARCIA ROBERTO DANIEL', 'Av. Mitre 1234', 'Avellaneda', 'B1870', '   1', '011 4201-3344',
     '   1', '20-17654321-4', '   5', '', 1500.00, 0, 0, '0001', '00000101', 'A', '   1', '   1',
     'DEMO', 'NORTE', 0),
    (datetime('now', 'localtime', 'start of day'), 'FC  ', '000100000102A', 0, '1130002',
     'LOPEZ MARIA ELENA', 'Calle 12 845', 'La Plata', 'B1900', '   1', '0221 421-5566',
     '   1', '27-23456789-1', '   5', '', 800.00, 0, 0, '0001', '00000102', 'A', '   1', '   1',
     'DEMO', 'SUR', 0),
    (datetime('now', 'localtime', 'start of day'), 'FP  ', '000100000201X', 0, '1130003',
     'SUPERMERCADO EL SOL S.R.L.', 'Av. Calchaquí 2150', 'Quilmes Oeste', 'B1879', '   1',
     '011 4250-7788', '   1', '30-70987654-2', '   1', '', 2300.00, 0, 0, '0001', '00000201', 'X',
     '   1', '   1', 'DEMO', 'CENTRO', 0),
    (datetime('now', 'localtime', 'start of day'), 'FC  ', '000100000103A', 0, '1130004',
     'PANADERIA LA ESPIGA', 'Av. San Martín 3301', 'Florencio Varela', 'B1888', '   1',
     '011 4255-1020', '   1', '27-28765432-5', '   5', '', 650.00, 0, 0, '0001', '00000103', 'A', '   1', '   1',
     'DEMO', 'SUR', 0),
    (datetime('now', 'localtime', 'start of day'), 'RM  ', '000100000301R', 0, '1130001',
     'GARCIA ROBERTO DANIEL', 'Av. Mitre 1234', 'Avellaneda', 'B1870', '   1', '011 4201-3344',
     '   1', '20-17654321-4', '   5', '', 1100.00, 0, 0, '0001', '00000301', 'R', '   1', '   1',
     'DEMO', 'NORTE', 0),
    (datetime('now', 'localtime', 'start of day'), 'RM  ', '000100000302R', 0, '1130002',
     'LOPEZ MARIA ELENA', 'Calle 12 845', 'La Plata', 'B1900', '   1', '0221 421-5566',
     '   1', '27-23456789-1', '   5', '', 688.00, 0, 0, '0001', '00000302', 'R', '   1', '   1',
     'DEMO', 'SUR', 0),
    -- The receipt already recorded on trip 2. Its user is the database login, as the
    -- recording writes it (the demo database is REPARTO).
    (datetime('now', 'localtime', 'start of day'), 'CBCT', '000100000001X', 0, '1130002',
     'LOPEZ MARIA ELENA', 'Calle 12 845', 'La Plata', 'B1900', '   1', '0221 421-5566',
     '   1', '27-23456789-1', '   5', 'Cob. FC 000100000102A', 300.00, 0, 0, '0001', '00000001',
     'X', '   1', '   1', 'REPARTO', NULL, 0),
    -- An invoice of the day on no trip (period mode).
    (datetime('now', 'localtime', 'start of day'), 'FC  ', '000100000110A', 0, '1130003',
     'SUPERMERCADO EL SOL S.R.L.', 'Av. Calchaquí 2150', 'Quilmes Oeste', 'B1879', '   1',
     '011 4250-7788', '   1', '30-70987654-2', '   1', '', 975.20, 0, 0, '0001', '00000110', 'A',
     '   1', '   1', 'DEMO', 'CENTRO', 0);

-- ---------------------------------------------------------------------------------------
-- Goods lines (bundles and kilograms per line). IMPORTE is the unit price, per bundle (the
-- article's unit, at its list price), and TOTAL the line's amount, quantity times price;
-- the lines of a voucher add up to its amount. RM 000100000301R has two lines of one
-- price, which the delivery-note summary shows as one row.
-- ---------------------------------------------------------------------------------------
INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, SECUENCIA, CANT_BL, CANT_KG, IMPORTE, TOTAL) VALUES
    ('FC  ', '000100000090A', 0, printf('%-25s', 'GAL0003'), 1, 3, 9.0, 137.60, 412.80),
    ('FC  ', '000100000101A', 0, printf('%-25s', 'HAR0050'), 1, 4, 200.0, 275.00, 1100.00),
    ('FC  ', '000100000101A', 0, printf('%-25s', 'AZU0050'), 2, 1, 50.0, 400.00, 400.00),
    ('FC  ', '000100000102A', 0, printf('%-25s', 'YER0010'), 1, 2, 20.0, 400.00, 800.00),
    ('FP  ', '000100000201X', 0, printf('%-25s', 'HAR0050'), 1, 4, 200.0, 275.00, 1100.00),
    ('FP  ', '000100000201X', 0, printf('%-25s', 'ACE0012'), 2, 4, 43.2, 300.00, 1200.00),
    ('FC  ', '000100000103A', 0, printf('%-25s', 'ACE0012'), 1, 1, 10.8, 300.00, 300.00),
    ('FC  ', '000100000103A', 0, printf('%-25s', 'FID0020'), 2, 1, 10.0, 350.00, 350.00),
    ('RM  ', '000100000301R', 0, printf('%-25s', 'HAR0050'), 1, 2, 100.0, 275.00, 550.00),
    ('RM  ', '000100000301R', 0, printf('%-25s', 'HAR0050'), 2, 2, 100.0, 275.00, 550.00),
    ('RM  ', '000100000302R', 0, printf('%-25s', 'GAL0003'), 1, 5, 15.0, 137.60, 688.00),
    ('FC  ', '000100000110A', 0, printf('%-25s', 'FID0020'), 1, 2, 20.0, 350.00, 700.00),
    ('FC  ', '000100000110A', 0, printf('%-25s', 'GAL0003'), 2, 2, 6.0, 137.60, 275.20);

-- What the printed voucher shows of each line: the article's description, its quantity in
-- bundles and the article's unit, the unit price and the line's amount. ID, which orders
-- a voucher's lines, follows the order they were entered in.
UPDATE V_MV_CPTEINSUMOS SET ID = rowid, DESCRIPCION = (SELECT a.DESCRIPCION FROM
    V_MA_ARTICULOS a WHERE a.IDARTICULO = V_MV_CPTEINSUMOS.IDARTICULO), IDUNIDAD = (SELECT
    a.IDUNIDAD FROM V_MA_ARTICULOS a WHERE a.IDARTICULO = V_MV_CPTEINSUMOS.IDARTICULO),
    CANTIDAD = CANT_BL;

-- ---------------------------------------------------------------------------------------
-- Entry lines. Vouchers: line 1 debits the customer, line 2 credits sales (register VT).
-- Receipt: line 1 debits cash, line 2 credits the customer (register CB, entry 1).
-- Expense: line 1 credits cash, line 2 debits the imputation account (register CJ, entry 1).
-- ---------------------------------------------------------------------------------------
INSERT INTO MV_ASIENTOS
    (FECHA, FECHASUBDIARIO, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, CABIMPORTE,
     [Debe-Haber], IMPORTE, PERIODO, TC, SUCURSAL, NUMERO, LETRA, TIPO_REG, DETALLE, MONEDA,
     COTIZACION, USUARIO_LOGEADO, IDCAJAS, UNEGOCIO, CPTE_ORIGEN, FECHAHORA_GRABACION, CABNOMBRE)
    VALUES
    -- FC 000100000090A, trip 1.
    (datetime('now', 'localtime', 'start of day', '-7 days'), datetime('now', 'localtime', 'start of day', '-7 days'),
     CAST(strftime('%m', 'now', 'localtime', '-7 days') AS INTEGER), 1, '1130001', 1, 412.80, 'D', 412.80,
     CAST(strftime('%Y', 'now', 'localtime', '-7 days') AS INTEGER), 'FC', '0001', '00000090', 'A', 'VT  ',
     'Factura A 0001-00000090', '   1', 1, 'DEMO', '   1', '   1', '000100000001X',
     datetime('now', 'localtime', 'start of day', '-7 days', '+6 hours', '+40 minutes'), 'GARCIA ROBERTO DANIEL'),
    (datetime('now', 'localtime', 'start of day', '-7 days'), datetime('now', 'localtime', 'start of day', '-7 days'),
     CAST(strftime('%m', 'now', 'localtime', '-7 days') AS INTEGER), 1, '4110001', 2, 412.80, 'H', 412.80,
     CAST(strftime('%Y', 'now', 'localtime', '-7 days') AS INTEGER), 'FC', '0001', '00000090', 'A', 'VT  ',
     'Factura A 0001-00000090', '   1', 1, 'DEMO', '   1', '   1', '000100000001X',
     datetime('now', 'localtime', 'start of day', '-7 days', '+6 hours', '+40 minutes'), 'GARCIA ROBERTO DANIEL'),
    -- FC 000100000101A.
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 2, '1130001', 1, 1500.00, 'D', 1500.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000101', 'A', 'VT  ',
     'Factura A 0001-00000101', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+50 minutes'), 'GARCIA ROBERTO DANIEL'),
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 2, '4110001', 2, 1500.00, 'H', 1500.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000101', 'A', 'VT  ',
     'Factura A 0001-00000101', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+50 minutes'), 'GARCIA ROBERTO DANIEL'),
    -- FC 000100000102A.
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 3, '1130002', 1, 800.00, 'D', 800.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000102', 'A', 'VT  ',
     'Factura A 0001-00000102', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+52 minutes'), 'LOPEZ MARIA ELENA'),
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 3, '4110001', 2, 800.00, 'H', 800.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000102', 'A', 'VT  ',
     'Factura A 0001-00000102', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+52 minutes'), 'LOPEZ MARIA ELENA'),
    -- FP 000100000201X.
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 4, '1130003', 1, 2300.00, 'D', 2300.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FP', '0001', '00000201', 'X', 'VT  ',
     'Factura proforma 0001-00000201', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+55 minutes'), 'SUPERMERCADO EL SOL S.R.L.'),
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 4, '4110001', 2, 2300.00, 'H', 2300.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FP', '0001', '00000201', 'X', 'VT  ',
     'Factura proforma 0001-00000201', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+55 minutes'), 'SUPERMERCADO EL SOL S.R.L.'),
    -- FC 000100000103A.
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 5, '1130004', 1, 650.00, 'D', 650.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000103', 'A', 'VT  ',
     'Factura A 0001-00000103', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+58 minutes'), 'PANADERIA LA ESPIGA'),
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 5, '4110001', 2, 650.00, 'H', 650.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000103', 'A', 'VT  ',
     'Factura A 0001-00000103', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+6 hours', '+58 minutes'), 'PANADERIA LA ESPIGA'),
    -- FC 000100000110A, on no trip.
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 6, '1130003', 1, 975.20, 'D', 975.20,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000110', 'A', 'VT  ',
     'Factura A 0001-00000110', '   1', 1, 'DEMO', '   1', '   1', '',
     datetime('now', 'localtime', 'start of day', '+9 hours', '+10 minutes'), 'SUPERMERCADO EL SOL S.R.L.'),
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 6, '4110001', 2, 975.20, 'H', 975.20,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'FC', '0001', '00000110', 'A', 'VT  ',
     'Factura A 0001-00000110', '   1', 1, 'DEMO', '   1', '   1', '',
     datetime('now', 'localtime', 'start of day', '+9 hours', '+10 minutes'), 'SUPERMERCADO EL SOL S.R.L.'),
    -- CBCT 000100000001X, the receipt of 300,00 for FC 000100000102A.
    (datetime('now', 'localtime', 'start of day', '+11 hours', '+5 minutes'),
     datetime('now', 'localtime', 'start of day', '+11 hours', '+5 minutes'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 1, '1110101', 1, 300.00, 'D', 300.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'CBCT', '0001', '00000001', 'X', 'CB  ',
     'Cob. FC 000100000102A', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+11 hours', '+5 minutes'), NULL),
    (datetime('now', 'localtime', 'start of day', '+11 hours', '+5 minutes'),
     datetime('now', 'localtime', 'start of day', '+11 hours', '+5 minutes'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 1, '1130002', 2, 300.00, 'H', 300.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'CBCT', '0001', '00000001', 'X', 'CB  ',
     'Cob. FC 000100000102A', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+11 hours', '+5 minutes'), NULL),
    -- EGRC 000100000001X, fuel for the trip (a cash movement has no header row).
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 1, '1110101', 1, 450.00, 'H', 450.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'EGRC', '0001', '00000001', 'X', 'CJ  ',
     'Combustible', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+13 hours', '+20 minutes'), NULL),
    (datetime('now', 'localtime', 'start of day'), datetime('now', 'localtime', 'start of day'),
     CAST(strftime('%m', 'now', 'localtime') AS INTEGER), 1, '5110001', 2, 450.00, 'D', 450.00,
     CAST(strftime('%Y', 'now', 'localtime') AS INTEGER), 'EGRC', '0001', '00000001', 'X', 'CJ  ',
     'Combustible', '   1', 1, 'DEMO', '   1', '   1', '000100000002X',
     datetime('now', 'localtime', 'start of day', '+13 hours', '+20 minutes'), NULL);

-- ---------------------------------------------------------------------------------------
-- Applications: the seeded receipt applied to its voucher, and the trip links ('VJ' rows:
-- the trip as the row's voucher, the document as its origin). Vouchers and receipts are
-- linked on the customer's account, the expense on its imputation account.
-- ---------------------------------------------------------------------------------------
-- The receipt's application has the columns the recording writes; the table's trigger
-- derives its IDCOMPROBANTE and IDCOMPROBANTE_ORIGEN, as for a receipt recorded here.
INSERT INTO MV_APLICACION
    (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN,
     LETRA_ORIGEN, IMPORTE, UNEGOCIO, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES
    ('1130002', 'CBCT', '0001', '00000001', 'X', 'FC', '0001', '00000102', 'A', 300.00, '   1',
     'CBCT', '000100000001X');

INSERT INTO MV_APLICACION
    (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN,
     LETRA_ORIGEN, IMPORTE, UNEGOCIO, TC_PRINT, IDCOMPROBANTE_PRINT, IDCOMPROBANTE,
     IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES
    ('1130001', 'VJ', '0001', '00000001', 'X', 'FC', '0001', '00000090', 'A', 0, NULL, NULL,
     NULL, '000100000001X', '000100000090A', 0),
    ('1130001', 'VJ', '0001', '00000002', 'X', 'FC', '0001', '00000101', 'A', 0, NULL, NULL,
     NULL, '000100000002X', '000100000101A', 0),
    ('1130002', 'VJ', '0001', '00000002', 'X', 'FC', '0001', '00000102', 'A', 0, NULL, NULL,
     NULL, '000100000002X', '000100000102A', 0),
    ('1130003', 'VJ', '0001', '00000002', 'X', 'FP', '0001', '00000201', 'X', 0, NULL, NULL,
     NULL, '000100000002X', '000100000201X', 0),
    ('1130004', 'VJ', '0001', '00000002', 'X', 'FC', '0001', '00000103', 'A', 0, NULL, NULL,
     NULL, '000100000002X', '000100000103A', 0),
    ('1130001', 'VJ', '0001', '00000002', 'X', 'RM', '0001', '00000301', 'R', 0, NULL, NULL,
     NULL, '000100000002X', '000100000301R', 0),
    ('1130002', 'VJ', '0001', '00000002', 'X', 'RM', '0001', '00000302', 'R', 0, NULL, NULL,
     NULL, '000100000002X', '000100000302R', 0),
    ('1130002', 'VJ', '0001', '00000002', 'X', 'CBCT', '0001', '00000001', 'X', 0, NULL, NULL,
     NULL, '000100000002X', '000100000001X', 0),
    ('5110001', 'VJ', '0001', '00000002', 'X', 'EGRC', '0001', '00000001', 'X', 0, NULL, NULL,
     NULL, '000100000002X', '000100000001X', 0);

-- A collector restricted to cash and cheques as payment means.
INSERT INTO MA_CUENTAS_USUARIOS (GRUPOUSER, CUENTA) VALUES
    ('COBRADOR', '1110101'),
    ('COBRADOR', '1110201');
