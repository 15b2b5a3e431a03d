/*
 * Checks how a collection receipt turns into SQL text and what that text leaves in the demo
 * database. The receipt tests take the fields from Datos, change a few of them and build a
 * RegistroCobranza from the database, a clsTotales and those fields. They then compare its
 * statements as strings, or pass them to Grabar, which runs them in one transaction, and query the
 * tables afterwards. Positions in the statement list matter, because several tests pick the
 * ledger, application or header statement by index. The last two tests call the static helpers for
 * cash box codes, dates, numbers and receipt types without building a receipt.
 */
#include "BaseGrabacion.h"
#include "ErrorVB.h"
#include "RegistroCobranza.h"
#include "TransaccionGuion.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

namespace {

// Fixture that adds a ready-made receipt to the database setup of BaseGrabacion. Its helpers are
// static and reach the database through Bd(), so a test can alter its own copy of the data without
// affecting another test.
class RegistroCobranzaPrueba : public BaseGrabacion
{
protected:
    // A receipt of 150,50 for FC 000100000102A (balance 500) of the demo trip.
    static DatosRecibo Datos()
    {
        // The cobrado, saldo and importeOriginal amounts differ on purpose, so a result shows
        // which one was used: 150,5 is what gets written and applied, 500 limits the application,
        // and 800 appears in the third line of Detalle(). The codes are already padded to four
        // characters, "CB  " on the right and "   1" on the left, and the exact SQL expects that
        // padding unchanged.
        DatosRecibo d;
        d.tipoComprobante = QStringLiteral("FC");
        d.idComprobante = QStringLiteral("000100000102A");
        d.cuenta = QStringLiteral("1130002");
        d.cobrado = *Moneda::Leer(QStringLiteral("150,5"));
        d.saldo = Moneda::DesdeEntero(500);
        d.concepto = clsUtilidades::AlinearIzquierda(QStringLiteral("Cob. FC 000100000102A"), 100);
        d.importeOriginal = Moneda::DesdeEntero(800);
        d.tipoRecibo = QStringLiteral("CBCT");
        d.sucursal = QStringLiteral("0001");
        d.numero = QStringLiteral("00000002");
        d.letra = QStringLiteral("X");
        d.tipoRegistro = QStringLiteral("CB  ");
        d.numeroAsiento = 2;
        d.cuentaCaja = QStringLiteral("1110101");
        d.codigoCaja = QStringLiteral("   1");
        d.unegocio = QStringLiteral("   1");
        d.fechaAsiento = QStringLiteral("15/03/2025 10:20:30");
        d.fechaCabecera = QStringLiteral("15/03/2025 10:20:30");
        d.periodo = QStringLiteral("2025");
        d.guia = QStringLiteral("000100000002X");
        d.modoViaje = true;
        d.usuario = QStringLiteral("DEMO");
        d.momento = QDateTime(QDate(2025, 3, 15), QTime(10, 21, 0));
        return d;
    }

    // Gives the same 100-character padded text that Datos() puts in concepto, so the expected SQL
    // carries the trailing spaces too.
    static QString Concepto()
    {
        return clsUtilidades::AlinearIzquierda(QStringLiteral("Cob. FC 000100000102A"), 100);
    }

    // Runs the receipt's statements in one transaction and commits.
    static void Grabar(const RegistroCobranza &recibo)
    {
        // A failed ASSERT_TRUE returns from this helper alone, not from the calling test, so the
        // queries after a failed Grabar still run and may report further failures.
        TransaccionGuion t(Bd());
        ASSERT_TRUE(t.Ejecutar(recibo.Sentencias())) << t.Error().Description.toStdString();
        ASSERT_TRUE(t.Confirmar()) << t.Error().Description.toStdString();
    }
};

TEST_F(RegistroCobranzaPrueba, LasSentenciasDeUnReciboSonExactas)
{
    clsTotales totales;
    const RegistroCobranza recibo(Bd(), totales, Datos());
    // Shared pattern of the two ledger lines: %1 is the account, %2 the sequence, %3 the side, %4
    // the detail and %5 the user. Month '3' follows from the entry date 15/03/2025, and amounts
    // use a decimal point here although Moneda texts use a comma.
    const QString linea = QStringLiteral(
        "INSERT INTO MV_ASIENTOS (Fecha,FECHASUBDIARIO,Mes_Operativo,[NUMERO ASIENTO],Cuenta,"
        "Secuencia,CabImporte,[Debe-Haber],Importe,Periodo,TC,Sucursal,Numero,Letra,Tipo_Reg,"
        "Detalle,Moneda,Cotizacion,USUARIO_LOGEADO,IDCAJAS,UNegocio,Cpte_Origen,"
        "FechaHora_Grabacion) VALUES ('2025-03-15 10:20:30','2025-03-15 10:20:30','3',2,'%1',%2,"
        "150.5,'%3',150.5,'2025','CBCT','0001','00000002','X','CB  ','%4','   1',1,'%5','   1',"
        "'   1','000100000002X','2025-03-15 10:21:00')");
    // The ledger stores the user padded to 50 characters, while the header statement below takes
    // plain 'DEMO'.
    const QString usuario = clsUtilidades::AlinearIzquierda(QStringLiteral("DEMO"), 50);
    // The order is part of the contract: 0 is the cash debit, 1 the customer credit, 3 the
    // application, 4 the header and 6 the trip link, with empty entries at 2, 5 and 7. The
    // application splits the voucher id by position, so 000100000102A becomes '0001', '00000102'
    // and 'A'. The header keeps the day of fechaCabecera but sets its time to midnight. The
    // multi-argument arg() fills the places in one pass, so a percent sign inside a value would
    // not be taken for a place.
    const QStringList esperadas = {linea.arg(QStringLiteral("1110101"), QStringLiteral("1"),
                                       QStringLiteral("D"), Concepto(), usuario),
        linea.arg(QStringLiteral("1130002"), QStringLiteral("2"), QStringLiteral("H"), Concepto(),
            usuario),
        QString(),
        QStringLiteral("INSERT INTO MV_APLICACION(CUENTA,TC,SUCURSAL,NUMERO,LETRA,TCO_ORIGEN,"
                       "SUCURSAL_ORIGEN,NUMERO_ORIGEN,LETRA_ORIGEN,IMPORTE, UNEGOCIO, TC_PRINT, "
                       "IDCOMPROBANTE_PRINT) VALUES ('1130002','CBCT','0001','00000002','X','FC',"
                       "'0001','00000102','A',150.5,'   1','CBCT','000100000002X')"),
        QStringLiteral("INSERT INTO V_MV_CPTE (Fecha,TC,IdComprobante,IdComplemento,Cuenta,Nombre,"
                       "DOMICILIO,Localidad,CodigoPostal,IDPROVINCIA,TELEFONO,DOCUMENTOTIPO,"
                       "DOCUMENTONUMERO,CondicionIva,COMENTARIOS,Importe,ImpDescuento1,idreparto,"
                       "sucursal,Numero,Letra,unegocio,UNEGOCIO_DESTINO,Usuario) VALUES "
                       "('2025-03-15 00:00:00','CBCT','000100000002X','0','1130002',"
                       "'LOPEZ MARIA ELENA','Calle 12 845','La Plata','B1900','   1',"
                       "'0221 421-5566','   1','27-23456789-1','   5','%1',150.5,0,0,'0001',"
                       "'00000002','X','   1','   1','DEMO')")
            .arg(Concepto()),
        QString(),
        QStringLiteral("\r INSERT INTO MV_APLICACION (CUENTA,TC , SUCURSAL, NUMERO, LETRA,  "
                       "TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, "
                       "IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN)values("
                       "'1130002', 'VJ'  , '0001' , '00000002' , 'X' , 'CBCT' , '0001' , "
                       "'00000002' , 'X' , 0 , '000100000002X' , '000100000002X' , '0') "),
        QString()};
    // The size must match before the loop, since the index runs over the expected list and would
    // otherwise go past the end of a shorter result.
    ASSERT_EQ(recibo.Sentencias().size(), esperadas.size());
    for (int i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(recibo.Sentencias()[i], esperadas[i]) << "entrada " << i;

    // Empty entries stay in the script as blank lines, because all entries are joined with a
    // carriage return and one more closes the text.
    EXPECT_EQ(recibo.Script(),
        QStringLiteral("BEGIN TRANSACTION \r\r") + esperadas.join(QLatin1Char('\r'))
            + QLatin1Char('\r'));
    // Each line is the receipt type and id, three spaces and an amount. The first two carry the
    // collected 150,5 and the third the voucher's original 800.
    EXPECT_EQ(recibo.Detalle(),
        QStringList({QStringLiteral("CBCT000100000002X   150,5"),
            QStringLiteral("CBCT000100000002X   150,5"),
            QStringLiteral("CBCT000100000002X   800")}));
    // The receipt works on the caller's clsTotales, leaving the collected amount in it as the
    // total and "0" as the VAT rate text.
    EXPECT_EQ(totales.mTotal, *Moneda::Leer(QStringLiteral("150,5")));
    EXPECT_EQ(totales.mAlicIVA, QStringLiteral("0"));
}

// What the receipt writes, statement by statement, run on the demo database.
TEST_F(RegistroCobranzaPrueba, LasFilasDelReciboCorrenYCuadran)
{
    clsTotales totales;
    Grabar(RegistroCobranza(Bd(), totales, Datos()));
    const QString donde = QStringLiteral(
        " FROM MV_ASIENTOS WHERE TC = 'CBCT' AND SUCURSAL = '0001' AND NUMERO = '00000002' AND "
        "LETRA = 'X'");
    // Debits count as positive and credits as negative, so a balanced entry sums to zero: 150,5 -
    // 150,5 = 0.
    EXPECT_EQ(Uno(QStringLiteral("SELECT SUM(CASE WHEN [Debe-Haber] = 'D' THEN IMPORTE ELSE "
                                 "-IMPORTE END)")
                  + donde),
        QStringLiteral("0"));
    // Fixes the number of ledger lines as well, since a zero sum alone does not tell how many
    // lines were written.
    EXPECT_EQ(Cuenta(donde), 2);
    EXPECT_EQ(Uno(QStringLiteral("SELECT IMPORTE FROM MV_APLICACION WHERE TC = 'CBCT' AND NUMERO "
                                 "= '00000002' AND TCO_ORIGEN = 'FC'")),
        QStringLiteral("150,5"));
    // Applying the receipt lowers the pending balance of the demo voucher: 500 - 150.5 = 349.5.
    EXPECT_EQ(SaldoPendiente(QStringLiteral("00000102")), QStringLiteral("349.5"));
    // Comparing only the start of the value leaves out whatever fraction of a second the date is
    // read back with.
    EXPECT_TRUE(Uno(QStringLiteral("SELECT FECHA FROM V_MV_CPTE WHERE TC = 'CBCT' AND "
                                   "IDCOMPROBANTE = '000100000002X'"))
                    .startsWith(QStringLiteral("2025-03-15T00:00:00")));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM VT_GUIADECARGA WHERE NROGUIACARGAR = '000100000002X' "
                                    "AND TC = 'CBCT' AND NUMERO = '00000002'")),
        1);
}

// The receipt's application is written without its voucher ids; the table derives them
// from the parts, as it does for every insert that leaves them empty, and keeps the ids a
// writer gives (the trip link names the guide, not its own parts).
TEST_F(RegistroCobranzaPrueba, LasAplicacionesLlevanLosIdentificadoresDeSusComprobantes)
{
    clsTotales totales;
    Grabar(RegistroCobranza(Bd(), totales, Datos()));
    // ORDER BY TC puts CBCT before VJ, which fixes the row order for the comparison. Guide and
    // receipt share the id 000100000002X in this data, so the cases below use distinct ids to show
    // that a given one is kept.
    EXPECT_TRUE(FilasSon(
        QStringLiteral("SELECT TC, IDCOMPROBANTE, TCO_ORIGEN, IDCOMPROBANTE_ORIGEN FROM "
                       "MV_APLICACION WHERE (TC = 'CBCT' AND NUMERO = '00000002') OR (TC = 'VJ' "
                       "AND TCO_ORIGEN = 'CBCT' AND NUMERO_ORIGEN = '00000002') ORDER BY TC"),
        {{"CBCT", "000100000002X", "FC", "000100000102A"},
            {"VJ", "000100000002X", "CBCT", "000100000002X"}}));

    struct Caso
    {
        const char *id, *idOrigen; // as inserted ("NULL" unquoted)
        const char *idLeido, *idOrigenLeido;
    };
    // NULL, an empty string and blanks all count as missing, and each id column is settled on its
    // own. A missing id is built as branch, number and letter: '0003', '00000007' and 'B' give
    // 000300000007B.
    const Caso casos[] = {{"NULL", "NULL", "000300000007B", "000400000009C"},
        {"''", "'   '", "000300000007B", "000400000009C"},
        {"'GUIA00000001X'", "NULL", "GUIA00000001X", "000400000009C"},
        {"NULL", "'ORIGEN0000001'", "000300000007B", "ORIGEN0000001"}};
    for (const Caso &c : casos) {
        // Removes the row of the previous case, so the query below finds exactly the one just
        // inserted.
        Ejecutar(QStringLiteral("DELETE FROM MV_APLICACION WHERE TC = 'NC'"));
        // The case texts go into the SQL as they stand, which is why the quoted ones bring their
        // own quotes and NULL arrives as the keyword.
        Ejecutar(QStringLiteral("INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, "
                                "TCO_ORIGEN, SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, "
                                "IMPORTE, IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN) VALUES ('1130002', "
                                "'NC', '0003', '00000007', 'B', 'FC', '0004', '00000009', 'C', 1, "
                                "%1, %2)")
                     .arg(QLatin1String(c.id), QLatin1String(c.idOrigen)));
        EXPECT_TRUE(FilasSon(QStringLiteral("SELECT IDCOMPROBANTE, IDCOMPROBANTE_ORIGEN FROM "
                                            "MV_APLICACION WHERE TC = 'NC'"),
            {{QLatin1String(c.idLeido), QLatin1String(c.idOrigenLeido)}}))
            << c.id << " " << c.idOrigen;
    }
}

// The application carries the collected amount up to the balance; a voucher without a
// balance gets the receipt's row for 0, so the receipt stays tied to it as an advance.
TEST_F(RegistroCobranzaPrueba, LaAplicacionNuncaSuperaNiBajaDelSaldo)
{
    struct Caso
    {
        const char *cobrado;
        const char *saldo;
        const char *aplicado;
    };
    // The expected value is the smaller of amount and balance, with a negative balance taken as 0:
    // 150 against 100 applies 100, 80 against 100 applies 80, and 50 against -20 applies 0.
    const Caso casos[] = {{"150", "100", "100"}, {"80", "100", "80"}, {"100", "100", "100"},
        {"50", "0", "0"}, {"50", "-20", "0"}, {"0,01", "0,01", "0.01"}};
    for (const Caso &c : casos) {
        DatosRecibo d = Datos();
        d.cobrado = *Moneda::Leer(QString::fromLatin1(c.cobrado));
        d.saldo = *Moneda::Leer(QString::fromLatin1(c.saldo));
        clsTotales totales;
        const RegistroCobranza recibo(Bd(), totales, d);
        const QString aplicacion = recibo.Sentencias()[3];
        // The origin letter before the amount and the quote after it frame the whole number, so
        // 100 cannot match part of a longer figure.
        EXPECT_TRUE(aplicacion.contains(QStringLiteral("'A',%1,'").arg(QLatin1String(c.aplicado))))
            << c.cobrado << " " << c.saldo << ": " << aplicacion.toStdString();
        EXPECT_EQ(recibo.Aplicado(), *Moneda::Leer(QString::fromLatin1(c.aplicado)));
        // The receipt itself always carries the whole amount.
        EXPECT_TRUE(recibo.Sentencias()[4].contains(
            QStringLiteral(",") + d.cobrado.ATexto() + QStringLiteral(",0,0,")));
    }
}

TEST_F(RegistroCobranzaPrueba, CabeceraSinClienteYTextosConApostrofe)
{
    // No VT_CLIENTES row: no address, tax or document columns, an empty name.
    Ejecutar(QStringLiteral("DELETE FROM VT_CLIENTES WHERE CODIGO = '1130004'"));
    DatosRecibo d = Datos();
    d.cuenta = QStringLiteral("1130004");
    d.concepto = clsUtilidades::AlinearIzquierda(QStringLiteral("Cob. D'Angelo"), 100);
    clsTotales totales;
    const RegistroCobranza sinCliente(Bd(), totales, d);
    const QString cabecera = sinCliente.Sentencias()[4];
    EXPECT_TRUE(cabecera.startsWith(QStringLiteral(
        "INSERT INTO V_MV_CPTE (Fecha,TC,IdComprobante,IdComplemento,Cuenta,Nombre,COMENTARIOS,")))
        << cabecera.toStdString();
    // The apostrophe is dropped from the text rather than doubled, in the header and in the ledger
    // line alike.
    EXPECT_TRUE(cabecera.contains(QStringLiteral("'1130004','','Cob. DAngelo ")));
    EXPECT_TRUE(sinCliente.Sentencias()[0].contains(QStringLiteral("'Cob. DAngelo ")));
    Grabar(sinCliente);
    // Columns left out of the header insert stay NULL, which Uno reports as "<null>".
    EXPECT_EQ(Uno(QStringLiteral("SELECT DOMICILIO FROM V_MV_CPTE WHERE TC = 'CBCT' AND "
                                 "IDCOMPROBANTE = '000100000002X'")),
        QStringLiteral("<null>"));

    // A customer with an apostrophe in the name, a long street and a long postal code.
    Crudo("UPDATE VT_CLIENTES SET RAZON_SOCIAL = 'O''HIGGINS S.R.L.', "
          "CALLE = 'Avenida Presidente Hipolito Yrigoyen y Juan Domingo', NUMERO = '12345', "
          "CPOSTAL = 'B1900ABC' WHERE CODIGO = '1130002'");
    // A new receipt number and entry number keep this second receipt apart from the one just
    // written. The customer row was changed first because its data ends up in the text of the
    // header statement.
    d = Datos();
    d.numero = QStringLiteral("00000003");
    d.numeroAsiento = 3;
    const RegistroCobranza conCliente(Bd(), totales, d);
    Grabar(conCliente);
    const QString donde
        = QStringLiteral(" FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000003X'");
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE") + donde), QStringLiteral("OHIGGINS S.R.L."));
    // Street and number are cut to 50 characters together. The street alone has 51, so its last
    // letter goes and the number 12345 does not appear at all.
    EXPECT_EQ(Uno(QStringLiteral("SELECT DOMICILIO") + donde),
        QStringLiteral("Avenida Presidente Hipolito Yrigoyen y Juan Doming"));
    // The postal code is cut to seven characters, so B1900ABC loses its last letter.
    EXPECT_EQ(Uno(QStringLiteral("SELECT CODIGOPOSTAL") + donde), QStringLiteral("B1900AB"));
}

TEST_F(RegistroCobranzaPrueba, ModoPeriodoUsuarioVacioYCajaNoNumerica)
{
    DatosRecibo d = Datos();
    d.modoViaje = false;
    d.guia = QStringLiteral("999900000001X");
    d.usuario.clear();
    d.codigoCaja = QStringLiteral("CJ01");
    clsTotales totales;
    const RegistroCobranza recibo(Bd(), totales, d);
    // Outside trip mode the list ends after the header and its empty entry: six entries instead of
    // eight, with no trip link.
    EXPECT_EQ(recibo.Sentencias().size(), 6);
    EXPECT_FALSE(recibo.Script().contains(QStringLiteral("'VJ'")));
    Grabar(recibo);
    // Sequence 1 is the cash line, the one written to the cash account.
    const QString donde = QStringLiteral(
        " FROM MV_ASIENTOS WHERE TC = 'CBCT' AND NUMERO = '00000002' AND SECUENCIA = 1");
    // An empty user is stored as NULL, not as 50 blanks.
    EXPECT_EQ(Uno(QStringLiteral("SELECT USUARIO_LOGEADO") + donde), QStringLiteral("<null>"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT IDCAJAS") + donde), QStringLiteral("CJ01"));
    // The period document still goes into the ledger as origin, even though no link row is written
    // for it.
    EXPECT_EQ(Uno(QStringLiteral("SELECT CPTE_ORIGEN") + donde), QStringLiteral("999900000001X"));
    EXPECT_EQ(Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TC = 'VJ' AND TCO_ORIGEN = 'CBCT' "
                                    "AND NUMERO_ORIGEN = '00000002'")),
        0);
}

TEST_F(RegistroCobranzaPrueba, CodigoDeCaja)
{
    struct Caso
    {
        const char *caja;
        const char *usuario;
        const char *codigo;
        const char *cajaDespues;
    };
    // The box argument is changed in place to four characters, padded on the left or cut on the
    // right: "7" becomes "   7" and "CAJA05" becomes "CAJA". If it is blank, the returned code is
    // the user's box, but the argument itself stays blank, as with COBRADOR: result "   2",
    // argument "    ". With no user either, the result is four blanks.
    const Caso casos[] = {{"1", "DEMO", "   1", "   1"}, {"", "DEMO", "   1", "    "},
        {"", "COBRADOR", "   2", "    "}, {"", "", "    ", "    "}, {"7", "", "   7", "   7"},
        {"CAJA05", "DEMO", "CAJA", "CAJA"}, {"   3", "DEMO", "   3", "   3"}};
    for (const Caso &c : casos) {
        QString caja = QString::fromLatin1(c.caja);
        EXPECT_EQ(RegistroCobranza::CodigoCaja(Bd(), caja, QString::fromLatin1(c.usuario)),
            QString::fromLatin1(c.codigo))
            << c.caja << "/" << c.usuario;
        EXPECT_EQ(caja, QString::fromLatin1(c.cajaDespues));
    }
}

TEST_F(RegistroCobranzaPrueba, FechasYNumerosDeLasCeldas)
{
    // A two-digit year is completed to 2025, a missing time becomes midnight and outer blanks are
    // ignored.
    EXPECT_EQ(RegistroCobranza::LiteralFecha(Bd(), QStringLiteral("15/03/25")),
        QStringLiteral("'2025-03-15 00:00:00'"));
    EXPECT_EQ(RegistroCobranza::LiteralFecha(Bd(), QStringLiteral(" 15/03/2025 10:20 ")),
        QStringLiteral("'2025-03-15 10:20:00'"));
    // Month 13 raises an error instead of being reinterpreted, and so does an empty date.
    EXPECT_THROW(RegistroCobranza::LiteralFecha(Bd(), QStringLiteral("15/13/2025")), ErrorVB);
    EXPECT_THROW(RegistroCobranza::LiteralFecha(Bd(), QString()), ErrorVB);
    // Reads just the leading number, with the point as decimal sign, and stops at the comma. So
    // "1.500,00" is read as 1.500 and written back as "1,5", not as fifteen hundred, while
    // "650,00" gives "650".
    EXPECT_EQ(
        RegistroCobranza::TextoNumeroInicial(QStringLiteral("1.500,00")), QStringLiteral("1,5"));
    EXPECT_EQ(
        RegistroCobranza::TextoNumeroInicial(QStringLiteral("650,00")), QStringLiteral("650"));
    // The voucher type is matched without regard to case: "fp" gives CBFP, while FC gives CBCT.
    EXPECT_EQ(RegistroCobranza::TipoRecibo(QStringLiteral("fp")), QStringLiteral("CBFP"));
    EXPECT_EQ(RegistroCobranza::TipoRecibo(QStringLiteral("FC")), QStringLiteral("CBCT"));
}

} // namespace
