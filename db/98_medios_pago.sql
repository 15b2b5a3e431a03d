-- Provinces, and the portfolio cheques' due dates, clearing and origin.
INSERT INTO TA_ESTADOS (CODIGO, DESCRIPCION) VALUES
    ('   1', 'BUENOS AIRES'),
    ('   2', 'CIUDAD AUTONOMA DE BUENOS AIRES'),
    ('   3', 'CORDOBA'),
    ('   4', 'SANTA FE');

UPDATE V_CHEQUESENCARTERA SET VENCIMIENTO = '2026-12-30 00:00:00', CLEARING = 48,
    CUENTA = '1110201', CUENTAORIGEN = '1130001', CHPROPIO = 0;
