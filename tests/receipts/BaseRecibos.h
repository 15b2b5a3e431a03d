/*
 * Fixture for tests that print a receipt and compare the resulting rows. SetUp seeds the accounts,
 * settings and invoices, but not the receipt itself: a test adds that with Cabecera, Aplicacion
 * and Linea, which write the same voucher number so that their rows belong together. After the
 * print, Filas reads AUX_MV_CPTE back as text, and Normales puts hand-written expectations into
 * the same form for comparison. The workstation key set in the session must equal the one Filas
 * filters by, so both come from Usuario.
 */
#pragma once

#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QString>
#include <QStringList>
#include <algorithm>

// A small chart of accounts with one account of every payment kind, two invoices of the
// customer 1130002 and the receipt 0001-00000050X to be printed, on a fresh schema without
// the demo data. Amounts with two decimals; the workstation is CAJA1|OPERADOR.
class BaseRecibos : public SesionDePrueba
{
protected:
    BaseRecibos()
        : SesionDePrueba(false)
    { }

    // Branch 0001, number 00000050 and letter X run together; the helpers below repeat these parts
    // as literals, so a change here must be made there too.
    static inline const QString Id = QStringLiteral("000100000050X");
    static inline const QString Usuario = QStringLiteral("CAJA1|OPERADOR");

    void SetUp() override
    {
        // Comes first, so that the session values and seed rows below are laid over what the base
        // class prepares.
        SesionDePrueba::SetUp();
        Sesion::Actual().gCantidadDecimales = QStringLiteral("2");
        Sesion::Actual().gClaveEstacion = Usuario;
        // Three accounts share the payment kind RO and differ only in their CTA_RET_OTRA_ setting,
        // whose key ends in the account code: 2130104 has it in lower case, 2130106 with a
        // trailing blank, and 2130105 has none. Likewise 1110201 and 1120101 are both CH, but only
        // the second has the view type BC.
        Ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO, TIPOVISTA) VALUES "
            "('1110101', 'Caja', 'EF', NULL), ('1110201', 'Valores a Depositar', 'CH', NULL), "
            "('1120101', 'Banco Sur Cta Cte', 'CH', 'BC'), ('1120102', 'Debito Banco Sur', "
            "'DB', NULL), ('1110301', 'Tarjeta Visa', 'TJ', NULL), ('1110401', 'Dolares', "
            "'DC', NULL), ('2130101', 'Ret IVA', 'RI', NULL), ('2130102', 'Ret Ganancias', 'RG', "
            "NULL), ('2130103', 'Ret IIBB', 'RB', NULL), ('2130104', 'Ret SUSS', 'RO', NULL), "
            "('2130105', 'Ret Otras', 'RO', NULL), ('2130106', 'Ret Otras 2', 'RO', NULL), "
            "('4120101', 'Descuentos Otorgados', NULL, NULL), ('1130002', 'Deudores', NULL, "
            "NULL);"
            "INSERT INTO TA_CUENTASIVA (CB_DESCUENTO, PG_DESCUENTO) VALUES ('4120101', "
            "'4120101');"
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
            "'CTA_RET_OTRA_2130104', 'su'), ('DATOS', 'CTA_RET_OTRA_2130106', 'SU '), ('DATOS', "
            "'NOMBRE', 'DISTRIBUIDORA DEL SUR S.A.'), ('DATOS', 'CONDIVAEMPRESA', '1'), "
            "('DATOS', 'cuit', '30-71234567-8');"
            "INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('7', 'BANCO SUR');"
            "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, IMPORTE, "
            "SUCURSAL, NUMERO, LETRA) VALUES ('2026-03-02 00:00:00', 'FC  ', '000100000101A', "
            "0, '1130002', 1000, '0001', '00000101', 'A'), ('2026-03-03 00:00:00', 'FC  ', "
            "'000100000102A', 0, '1130002', 500.5, '0001', '00000102', 'A')"));
    }

public:
    using SesionDePrueba::Ejecutar;

    // The receipt's header.
    static void Cabecera(
        const QString &tc, const QString &extraColumnas = {}, const QString &extraValores = {})
    {
        // The extra texts are pasted straight after the last column and value, so each must begin
        // with a comma, and text values need their own quotes.
        Ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, "
                                "CUENTA, IMPORTE, SUCURSAL, NUMERO, LETRA%2) VALUES "
                                "('2026-03-04 11:05:00', '%1', '000100000050X', 0, '1130002', 0, "
                                "'0001', '00000050', 'X'%3)")
                     .arg(tc, extraColumnas, extraValores));
    }
    // The receipt applied to an invoice (101 or 102), or another voucher applied under it.
    static void Aplicacion(const QString &tc, const QString &numeroFactura, const QString &importe,
        const QString &tcAplicado = {}, const QString &numeroAplicado = QStringLiteral("00000050"))
    {
        // TC_PRINT keeps the receipt's type even when tcAplicado names another voucher, and this
        // ties that row to the receipt being printed. The invoice number goes in as given, without
        // padding; the seeded invoices store 00000101 and 00000102.
        Ejecutar(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, "
                                "TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                                "IMPORTE, TC_PRINT, IDCOMPROBANTE_PRINT) VALUES ('1130002', "
                                "'%1', '0001', '%5', 'X', 'FC', '0001', '%2', 'A', %3, '%4', "
                                "'000100000050X')")
                     .arg(tcAplicado.isEmpty() ? tc : tcAplicado, numeroFactura, importe, tc,
                         numeroAplicado));
    }
    // One entry line of the receipt: account, side, amount, and further columns.
    static void Linea(const QString &tc, const QString &cuenta, const QString &lado,
        const QString &importe, const QString &extraColumnas = {}, const QString &extraValores = {},
        const QString &moneda = QStringLiteral("   1"),
        const QString &cotizacion = QStringLiteral("1"))
    {
        // Amount and rate go in unquoted, so they must be SQL numbers with a decimal point, such
        // as 500.5. The extra texts follow the leading comma rule of Cabecera. Passing all the
        // values in one arg call keeps a percent marker inside a value from being replaced in
        // turn.
        Ejecutar(
            QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, "
                           "[Debe-Haber], IMPORTE, MONEDA, COTIZACION, DETALLE%5) VALUES "
                           "('%1', '0001', '00000050', 'X', '%2', '%3', %4, '%7', %8, "
                           "'Cobranza 0001-101'%6)")
                .arg(tc, cuenta, lado, importe, extraColumnas, extraValores, moneda, cotizacion));
    }

    // The workstation's print rows in order, each as "Tipo|Cn=value|..." of its written
    // columns 1 to 13.
    static QStringList Filas()
    {
        QStringList columnas;
        for (int i = 1; i <= 13; ++i)
            columnas << QStringLiteral("COLUMNA%1").arg(i);
        // TIPO is selected first, so column n sits at index n of each row read.
        const auto filas = FilasEn(Bd(),
            QStringLiteral("SELECT TIPO, %1 FROM AUX_MV_CPTE WHERE USUARIO = '%2' ORDER BY ID")
                .arg(columnas.join(QLatin1Char(',')), Usuario));
        QStringList salida;
        for (const QStringList &fila : filas) {
            QString texto = fila[0];
            // A null column is skipped, whereas an empty one still shows as its number and an
            // equals sign, so a test can tell the two apart.
            for (int i = 1; i <= 13; ++i)
                if (fila[i] != QLatin1String("<null>"))
                    texto += QStringLiteral("|%1=%2").arg(i).arg(fila[i]);
            salida << texto;
        }
        return salida;
    }
    // An expected row written with its columns in any order, in the order Filas gives.
    static QString Normal(const QString &fila)
    {
        // The bar separates the parts, so an expected value cannot contain one.
        QStringList partes = fila.split(QLatin1Char('|'));
        const QString tipo = partes.takeFirst();
        // Compares the numbers before the first equals sign as integers, since as text 10 would
        // come before 2: IN|10=x|2=y becomes IN|2=y|10=x.
        std::sort(partes.begin(), partes.end(), [](const QString &a, const QString &b) {
            return a.section(QLatin1Char('='), 0, 0).toInt()
                < b.section(QLatin1Char('='), 0, 0).toInt();
        });
        partes.prepend(tipo);
        return partes.join(QLatin1Char('|'));
    }
    // Reorders only the columns within each row; the order of the rows stays as written and
    // remains part of what a test compares.
    static QStringList Normales(const QStringList &filas)
    {
        QStringList salida;
        for (const QString &f : filas)
            salida << Normal(f);
        return salida;
    }
};
