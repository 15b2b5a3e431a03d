/*
 * Loads a small delivery trip with known amounts into the test database, for the tests that build
 * on this fixture. The helpers only compose INSERT texts; SetUp collects these with a few literal
 * statements in a list and then executes them in order. Nothing but equal text ties the rows
 * together: a document is its type plus branch, number and letter, and the trip is its guide. A
 * number changed in one statement therefore has to change in every header, line, link, application
 * and article row that names the same document.
 */
#include "FixtureCierre.h"

using namespace Qt::StringLiterals;

namespace {

// One entry line: type, number (branch 0001, letter), sequence, account, side, amount,
// detail, origin voucher.
QString Linea(const QString &tc, const QString &numero, const QString &letra, int secuencia,
    const QString &cuenta, const QString &lado, const QString &importe, const QString &detalle = {},
    const QString &origen = {}, const QString &nombre = {})
{
    // The two single arg calls fill %1 and %2, and the call with eight arguments then fills %3 to
    // %10 in one pass, so the order of the arguments must follow the numbering. The amount goes in
    // unquoted and needs a decimal point, as in 1200.5; a comma would add a value to the row.
    // Texts are quoted as they stand, so they must not contain an apostrophe. An empty origin or
    // name is stored as NULL, whereas an empty detail is stored as an empty string.
    return u"INSERT INTO MV_ASIENTOS (FECHA, CUENTA, SECUENCIA, [Debe-Haber], IMPORTE, TC, "
           "SUCURSAL, NUMERO, LETRA, DETALLE, CPTE_ORIGEN, CABNOMBRE) VALUES ('2026-12-18 "
           "00:00:00', '%1', %2, '%3', %4, '%5', '0001', '%6', '%7', '%8', %9, %10)"_s.arg(cuenta)
               .arg(secuencia)
               .arg(lado, importe, tc, numero, letra, detalle,
                   origen.isEmpty() ? u"NULL"_s : u"'"_s + origen + u"'"_s,
                   nombre.isEmpty() ? u"NULL"_s : u"'"_s + nombre + u"'"_s);
}

// A header of V_MV_CPTE.
QString Cabecera(const QString &tc, const QString &numero, const QString &letra,
    const QString &cuenta, const QString &nombre, bool anulado = false)
{
    // IDCOMPROBANTE joins branch, number and letter: 0001, 00000101 and A give 000100000101A.
    // Number and letter are used twice, so the key and the separate columns cannot disagree. The
    // settlement queries join on this key together with TC, which is why the number needs its full
    // eight digits.
    return u"INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
           "SUCURSAL, NUMERO, LETRA, ANULADO) VALUES ('2026-12-18 00:00:00', '%1', '0001%2%3', 0, "
           "'%4', '%5', '0001', '%2', '%3', %6)"_s.arg(
               tc, numero, letra, cuenta, nombre, anulado ? u"1"_s : u"0"_s);
}

// The trip link ('VJ') of a document, on the account of its line the trip lists.
QString Vinculo(const QString &guia, const QString &tc, const QString &numero, const QString &letra,
    const QString &cuenta)
{
    // The trip takes the receipt-side columns and the document the _ORIGEN ones. The guide is cut
    // by position into 4 + 8 + 1 characters: 000100000007X becomes 0001, 00000007 and X, so a
    // guide of another length would give wrong parts. The amount is 0 because the row only links
    // the two.
    return u"INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
           "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
           "IDCOMPROBANTE_ORIGEN) VALUES ('%1', 'VJ', '%2', '%3', '%4', '%5', '0001', '%6', "
           "'%7', 0, '%8', '0001%6%7')"_s.arg(
               cuenta, guia.left(4), guia.mid(4, 8), guia.right(1), tc, numero, letra, guia);
}

// A receipt's application to a voucher.
QString Aplicacion(const QString &recibo, const QString &tcOrigen, const QString &numeroOrigen,
    const QString &letraOrigen)
{
    // Type CB, branch 0001 and letter X are fixed for the receipt, so only its number is passed.
    // The account is 1130001 in every row, even for CB 2, whose header and lines are on 1130002;
    // take the customer from those. The amount is 0, so these rows tell which voucher a receipt
    // touches, not how much it paid.
    return u"INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
           "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
           "IDCOMPROBANTE_ORIGEN) VALUES ('1130001', 'CB', '0001', '%1', 'X', '%2', '0001', "
           "'%3', '%4', 0, '0001%1X', '0001%3%4')"_s.arg(
               recibo, tcOrigen, numeroOrigen, letraOrigen);
}

} // namespace

void FixtureCierre::SetUp()
{
    // The base fixture goes first, since the statements below need its database.
    SesionDePrueba::SetUp();
    // A fatal assertion only leaves the function it is in, so a failure inside the base SetUp has
    // to be checked here before going on.
    if (HasFatalFailure())
        return;
    // This guide marks what belongs to the trip: the trip row, the links, the origin of the
    // expense lines and the banknotes. The period-mode lines carry Seudoguia instead and get no
    // link, which keeps them apart from the trip.
    const QString g = Guia;
    // Each receipt balances: CB 1 credits 6000 against 4500 cash and 1500 in cheques. CB 1 to 3
    // collect 6000 + 4000 + 4500 = 14500, of which 1500 + 500 + 500 = 2500 is not cash. Less 1500
    // of expenses, 10500 should be in cash; the banknotes make 10000, hence -500. The voided CB 4
    // (700) and CB 5 (800) are outside these sums. The applications of CB 1 and CB 2 are listed
    // with the higher origin number first, so reading them by insertion would swap route and
    // current account.
    QStringList sql{
        u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
        "'EQU_CYB_CREDITOCAJA', 'EGRC'), ('DATOS', 'NOMBRE', 'DISTRIBUIDORA DEL SUR')"_s,
        u"INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, NOMBRE_CHOFER) VALUES ('VJ', '"_s + g
            + u"', '2026-12-18 00:00:00', 'PEREZ JUAN')"_s,
        u"INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, MEDIODEPAGO) VALUES "
        "('1110101', 'CAJA PESOS', 'EF'), ('1110201', 'VALORES A DEPOSITAR', 'CH'), "
        "('1110301', 'BANCO TRANSFERENCIAS', 'RB'), ('1130001', 'ALMACEN GARCIA', NULL), "
        "('1130002', 'KIOSCO LOPEZ', NULL), ('1130003', 'SUPERMERCADO EL SOL', NULL), "
        "('5110001', 'GASTOS DE REPARTO', NULL)"_s,
        // The trip's vouchers: customer lines, debit for invoices, credit for the credit note.
        Cabecera(u"FC"_s, u"00000101"_s, u"A"_s, u"1130001"_s, u"ALMACEN GARCIA"_s),
        Cabecera(u"FC"_s, u"00000102"_s, u"A"_s, u"1130002"_s, u"KIOSCO LOPEZ"_s),
        Cabecera(u"NC"_s, u"00000011"_s, u"A"_s, u"1130001"_s, u"ALMACEN GARCIA"_s),
        Cabecera(u"FC"_s, u"00000103"_s, u"A"_s, u"1130003"_s, u"SUPERMERCADO EL SOL"_s, true),
        Cabecera(u"RM"_s, u"00000301"_s, u"R"_s, u"1130001"_s, u"ALMACEN GARCIA"_s),
        Cabecera(u"FC"_s, u"00000050"_s, u"A"_s, u"1130002"_s, u"KIOSCO LOPEZ"_s),
        Linea(u"FC"_s, u"00000101"_s, u"A"_s, 1, u"1130001"_s, u"D"_s, u"10000"_s),
        Linea(u"FC"_s, u"00000102"_s, u"A"_s, 1, u"1130002"_s, u"D"_s, u"5000"_s),
        Linea(u"NC"_s, u"00000011"_s, u"A"_s, 1, u"1130001"_s, u"H"_s, u"500"_s),
        Linea(u"FC"_s, u"00000103"_s, u"A"_s, 1, u"1130003"_s, u"D"_s, u"3000"_s),
        Vinculo(g, u"FC"_s, u"00000101"_s, u"A"_s, u"1130001"_s),
        Vinculo(g, u"FC"_s, u"00000102"_s, u"A"_s, u"1130002"_s),
        Vinculo(g, u"NC"_s, u"00000011"_s, u"A"_s, u"1130001"_s),
        Vinculo(g, u"FC"_s, u"00000103"_s, u"A"_s, u"1130003"_s),
        Vinculo(g, u"RM"_s, u"00000301"_s, u"R"_s, u"1130001"_s),
        // Receipts: the customer's credit line and the means.
        Cabecera(u"CB"_s, u"00000001"_s, u"X"_s, u"1130001"_s, u"ALMACEN GARCIA"_s),
        Cabecera(u"CB"_s, u"00000002"_s, u"X"_s, u"1130002"_s, u"KIOSCO LOPEZ"_s),
        Cabecera(u"CB"_s, u"00000003"_s, u"X"_s, u"1130003"_s, u"SUPERMERCADO EL SOL"_s),
        Cabecera(u"CB"_s, u"00000004"_s, u"X"_s, u"1130001"_s, u"ALMACEN GARCIA"_s, true),
        Cabecera(u"CB"_s, u"00000005"_s, u"X"_s, u"1130002"_s, u"KIOSCO LOPEZ"_s, true),
        Linea(u"CB"_s, u"00000001"_s, u"X"_s, 1, u"1130001"_s, u"H"_s, u"6000"_s),
        Linea(u"CB"_s, u"00000001"_s, u"X"_s, 2, u"1110101"_s, u"D"_s, u"4500"_s),
        Linea(u"CB"_s, u"00000001"_s, u"X"_s, 3, u"1110201"_s, u"D"_s, u"1500"_s),
        Linea(u"CB"_s, u"00000002"_s, u"X"_s, 1, u"1130002"_s, u"H"_s, u"4000"_s),
        Linea(u"CB"_s, u"00000002"_s, u"X"_s, 2, u"1110101"_s, u"D"_s, u"3500"_s),
        Linea(u"CB"_s, u"00000002"_s, u"X"_s, 3, u"1110301"_s, u"D"_s, u"500"_s),
        Linea(u"CB"_s, u"00000003"_s, u"X"_s, 1, u"1130003"_s, u"H"_s, u"4500"_s),
        Linea(u"CB"_s, u"00000003"_s, u"X"_s, 2, u"1110101"_s, u"D"_s, u"4000"_s),
        Linea(u"CB"_s, u"00000003"_s, u"X"_s, 3, u"1110301"_s, u"D"_s, u"500"_s),
        Linea(u"CB"_s, u"00000004"_s, u"X"_s, 1, u"1130001"_s, u"H"_s, u"700"_s),
        Linea(u"CB"_s, u"00000004"_s, u"X"_s, 2, u"1110101"_s, u"D"_s, u"700"_s),
        Linea(u"CB"_s, u"00000005"_s, u"X"_s, 1, u"1130002"_s, u"H"_s, u"800"_s),
        Linea(u"CB"_s, u"00000005"_s, u"X"_s, 2, u"1110101"_s, u"D"_s, u"800"_s),
        Vinculo(g, u"CB"_s, u"00000001"_s, u"X"_s, u"1130001"_s),
        Vinculo(g, u"CB"_s, u"00000002"_s, u"X"_s, u"1130002"_s),
        Vinculo(g, u"CB"_s, u"00000003"_s, u"X"_s, u"1130003"_s),
        Vinculo(g, u"CB"_s, u"00000004"_s, u"X"_s, u"1130001"_s),
        Vinculo(g, u"CB"_s, u"00000005"_s, u"X"_s, u"1130002"_s),
        // The first application the database gives (here in the order of the origin's key)
        // decides: CB 1 first to FC 101 of this trip, then to a voucher of another trip; CB 2
        // first to the other trip's voucher, then to FC 102 of this one.
        Aplicacion(u"00000001"_s, u"FC"_s, u"00000150"_s, u"A"_s),
        Aplicacion(u"00000001"_s, u"FC"_s, u"00000101"_s, u"A"_s),
        Aplicacion(u"00000002"_s, u"FC"_s, u"00000102"_s, u"A"_s),
        Aplicacion(u"00000002"_s, u"FC"_s, u"00000050"_s, u"A"_s),
        Aplicacion(u"00000004"_s, u"FC"_s, u"00000102"_s, u"A"_s),
        // Expenses: the cash account credited, the imputation debited and linked to the trip.
        Linea(u"EGRC"_s, u"00000001"_s, u"X"_s, 1, u"1110101"_s, u"H"_s, u"1200.5"_s,
            u"Gastos Reparto "_s + g, g),
        Linea(u"EGRC"_s, u"00000001"_s, u"X"_s, 2, u"5110001"_s, u"D"_s, u"1200.5"_s,
            u"Gastos Reparto "_s + g, g),
        Linea(u"EGRC"_s, u"00000002"_s, u"X"_s, 1, u"1110101"_s, u"H"_s, u"299.5"_s, u"Peaje"_s, g),
        Linea(u"EGRC"_s, u"00000002"_s, u"X"_s, 2, u"5110001"_s, u"D"_s, u"299.5"_s, u"Peaje"_s, g),
        Vinculo(g, u"EGRC"_s, u"00000001"_s, u"X"_s, u"5110001"_s),
        Vinculo(g, u"EGRC"_s, u"00000002"_s, u"X"_s, u"5110001"_s),
        u"INSERT INTO V_MV_CIERRECAJA00 (IDCIERRE, CUENTAMONEDA, DENOMINACION, CANTIDAD, VALOR, "
        "NROGUIACARGA) VALUES (1, '1110101', 1000, 5, 5000, '"_s
            + g + u"'), (1, '1110101', 500, 10, 5000, '"_s + g
            + u"'), (1, '1110101', NULL, NULL, NULL, '"_s + g + u"')"_s,
        // A period-mode collection under its pseudo guide: a receipt, an expense and an
        // income of the expense type.
        Linea(u"CB"_s, u"00000009"_s, u"X"_s, 1, u"1130001"_s, u"H"_s, u"2000"_s,
            u"Cobranza ALMACEN GARCIA"_s, Seudoguia, u"ALMACEN GARCIA"_s),
        Linea(u"CB"_s, u"00000009"_s, u"X"_s, 2, u"1110101"_s, u"D"_s, u"2000"_s, QString(),
            Seudoguia),
        Linea(u"EGRC"_s, u"00000008"_s, u"X"_s, 1, u"1110101"_s, u"H"_s, u"100"_s, u"Combustible"_s,
            Seudoguia),
        Linea(u"EGRC"_s, u"00000009"_s, u"X"_s, 1, u"1110101"_s, u"D"_s, u"40"_s, u"Devolucion"_s,
            Seudoguia),
        // Settlement: articles, types and the lines of the trip's invoices and delivery note.
        u"INSERT INTO V_TA_TIPOARTICULO (IDTIPO, DESCRIPCION) VALUES ('T1', 'CARNES'), "
        "('T2', 'LACTEOS')"_s,
        u"INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDTIPO, IDRUBRO, IDFAMILIA) VALUES "
        "('A1', 'ASADO', 'T1', 'R1', 'F1'), ('A2', 'QUESO', 'T2', 'R1', 'F2')"_s,
        u"INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDARTICULO, SECUENCIA, IDTIPO, "
        "DESCRIPCION, CANT_BL, CANT_KG, IMPORTE) VALUES "
        "('FC', '000100000101A', 'A1', 1, 'T1', 'ASADO', 2, 18, 100), "
        "('FC', '000100000101A', 'A3', 2, NULL, 'PAN', 1, 2, 50), "
        "('FC', '000100000102A', 'A2', 1, 'T2', 'QUESO', 1, 4, 200), "
        "('RM', '000100000301R', 'A1', 1, 'T1', 'ASADO', 2, 20, 0), "
        "('RM', '000100000301R', 'A2', 2, 'T2', 'QUESO', 1, 5, 0), "
        "('RM', '000100000301R', 'A2', 3, 'T2', 'QUESO', 1, 5, 0)"_s,
    };
    // One statement runs at a time, in list order, so the order of insertion is the one written
    // above.
    for (const QString &s : sql) {
        Ejecutar(s);
        // Stops at the first failed statement, so that later ones don't add errors caused by
        // missing rows. GoogleTest skips the test body after a fatal failure in SetUp, so no test
        // runs on a half-filled trip.
        if (HasFatalFailure())
            return;
    }
}
