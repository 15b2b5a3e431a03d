-- Demo data: electronic vouchers. Two invoices of the demo are authorised by the tax agency
-- (their CAE rows), and the electronic forms are the program's own layouts, so that a reprint
-- of either shows its electronic form with the CAE, the agency's QR code and picture.
--
--   FC 000100000101A (open trip 000100000002X)  request 1: CAE 75123456789017
--   FC 000100000110A (on no trip, period mode)   request 1 rejected (no CAE),
--                                                request 2: CAE 75123456789024
-- A voucher asked for more than once prints the answer to its last request.
--
-- RUTA_FORMULARIOS_EFACTURA names the folder of the electronic forms: a relative folder is
-- taken from the program folder, and "Reportes" there is filled with the shipped layouts at
-- start-up.

INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES
    ('DATOS', 'RUTA_FORMULARIOS_EFACTURA', 'Reportes', 0);

INSERT INTO V_MV_CPTE_ELECTRONICOS (TC, IDCOMPROBANTE, IDREQUERIMIENTO, CAE, FECHA_CPTE,
    FECHA_VTO_CAE) VALUES
    ('FC  ', '000100000101A', 1, '75123456789017', datetime('now', 'localtime', 'start of day'),
     datetime('now', 'localtime', 'start of day', '+10 days')),
    ('FC  ', '000100000110A', 1, NULL, datetime('now', 'localtime', 'start of day'), NULL),
    ('FC  ', '000100000110A', 2, '75123456789024', datetime('now', 'localtime', 'start of day'),
     datetime('now', 'localtime', 'start of day', '+10 days'));

-- The agency's voucher code of an invoice A (1), and the net and VAT its form shows.
UPDATE V_MV_CPTE SET CODCPTEAFIP = 1, IMPORTE_S_IVA = 1239.67, IMPORTEIVA = 260.33
    WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000101A';
UPDATE V_MV_CPTE SET CODCPTEAFIP = 1, IMPORTE_S_IVA = 805.95, IMPORTEIVA = 169.25
    WHERE TC = 'FC  ' AND IDCOMPROBANTE = '000100000110A';
