-- Cash desk demo: the expense and imputation defaults of the cash-movement screen and the
-- denominations of the cash account, so that "Cargar Gastos" and "Billetes" open ready.
INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES
    ('DATOS', 'TPV_TCEGRESO', 'EGRC', 0),
    ('DATOS', 'TPV_CUENTAEGRESO', '5110001', 0);

INSERT INTO TA_MONEDAS_BILLETE (CUENTA, DENOMINACION) VALUES
    ('1110101', 1000), ('1110101', 500), ('1110101', 200), ('1110101', 100),
    ('1110101', 50), ('1110101', 20), ('1110101', 10), ('1110101', 5), ('1110101', 2),
    ('1110101', 1), ('1110101', 0.50), ('1110101', 0.25);
