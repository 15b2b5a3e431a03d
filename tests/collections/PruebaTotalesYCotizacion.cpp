/*
 * Checks the settings and VAT rules of clsTotales, the exchange rate lookups and the proposal of
 * the next receipt number. The totals tests write settings first and then create the object,
 * because an existing instance keeps what it read when it was built. The rate tests share a small
 * rate table loaded by CotizacionPrueba, and compare both the returned amounts and the arguments
 * that the functions change for the caller. Failure paths are forced by renaming tables, while
 * scripted dialogs state which messages may appear and how they are answered.
 */
#include "BaseGrabacion.h"
#include "Configuracion.h"
#include "Cotizacion.h"
#include "DialogosGuion.h"
#include "ErrorVB.h"
#include "ServiciosCobranza.h"
#include "clsTotales.h"

namespace {

// Shortens amounts in the expectations. The result of Leer is dereferenced without a check, so the
// text has to be a readable amount with a decimal comma, such as "90,4977".
Moneda M(const char *texto)
{
    return *Moneda::Leer(QString::fromLatin1(texto));
}

using TotalesPrueba = BaseGrabacion;

TEST_F(TotalesPrueba, SinConfiguracionTodoApagado)
{
    // The settings must be gone before the object is built. With none to read, both VAT rates are
    // 0 and no 21 is assumed.
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION")));
    const clsTotales t;
    EXPECT_EQ(t.ClasePrecioOferta(), 0);
    EXPECT_FALSE(t.OfertaCantidadPrecioUnitario() || t.OfertaPorDescuento()
        || t.UsaMultiplesDescuentosCompras() || t.Clase2ConIVA() || t.MaestroArticuloConIVA()
        || t.CompraSoloLoDeLista() || t.PreciosFinales() || t.PreciosFinalesPerc()
        || t.PreciosFinalesNeto() || t.CompraImporteListaBruto());
    EXPECT_EQ(t.gAlicIVA, 0);
    EXPECT_EQ(t.gAlicIvaRec, 0);
    EXPECT_TRUE(t.mTotal.EsCero());
    EXPECT_TRUE(t.MpNombreEfectivo.isEmpty());
}

TEST_F(TotalesPrueba, AjustesLeidosAlCrear)
{
    // "si" counts as yes in lower case, but the bare "S" of the next setting does not.
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("si"));
    GrabaDfg(QStringLiteral("PreciosFinalesNeto"), QStringLiteral("S"));
    GrabaDfg(QStringLiteral("ClasePrecioOferta"), QStringLiteral("2.5"));
    clsTotales t;
    EXPECT_TRUE(t.PreciosFinales());
    EXPECT_FALSE(t.PreciosFinalesNeto());
    // Halves round to the even number: 2.5 gives 2 here, and 3.5 gives 4 further down.
    EXPECT_EQ(t.ClasePrecioOferta(), 2);
    EXPECT_EQ(t.gAlicIVA, 21);
    EXPECT_EQ(t.gAlicIvaRec, 10.5);
    // A change of the settings reaches only a new instance.
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("NO"));
    GrabaDfg(QStringLiteral("ClasePrecioOferta"), QStringLiteral("3.5"));
    EXPECT_TRUE(t.PreciosFinales());
    EXPECT_FALSE(clsTotales().PreciosFinales());
    EXPECT_EQ(clsTotales().ClasePrecioOferta(), 4);
}

TEST_F(TotalesPrueba, CondicionDeIvaDeLaEmpresaYDeLaUnidad)
{
    struct Caso
    {
        const char *condicion;
        bool proveedores;
        double alicuota;
    };
    // The condition is judged by its leading number, so "7.0", " 7" and "07A" all count as 7.
    // Conditions 5 and 7 set the rate to 0, while 3 or an empty setting leaves 21. On the supplier
    // side the company's condition is not applied, so 5 still gives 21.
    const Caso casos[] = {{"5", false, 0}, {"7.0", false, 0}, {" 7", false, 0}, {"07A", false, 0},
        {"3", false, 21}, {"", false, 21}, {"5", true, 21}};
    for (const Caso &c : casos) {
        GrabaDfg(QStringLiteral("CONDIVAEMPRESA"), QString::fromLatin1(c.condicion));
        clsTotales t;
        // The flag is set after construction, when the rates have already been read, so VerAlicIVA
        // must run again for it to count.
        t.mEsProveedores = c.proveedores;
        t.VerAlicIVA();
        EXPECT_EQ(t.gAlicIVA, c.alicuota) << c.condicion;
        // The second rate follows the first: it is 0 when the general rate is 0, and 10.5
        // otherwise.
        EXPECT_EQ(t.gAlicIvaRec, c.alicuota == 0 ? 0 : 10.5) << c.condicion;
    }

    // Unit 1 has a CUIT of its own: its condition counts. Unit 2 has none: the company's.
    GrabaDfg(QStringLiteral("CONDIVAEMPRESA"), QStringLiteral("1"));
    GrabaDfg(QStringLiteral("CONDICIONIVA_UN_1"), QStringLiteral(" 5 "));
    GrabaDfg(QStringLiteral("CONDICIONIVA_UN_2"), QStringLiteral("5"));
    clsTotales t;
    // The unit is accepted with or without padding, "1" here and "   2" below, and the setting " 5
    // " is stored without its blanks.
    t.mUnegocio = QStringLiteral("1");
    t.VerAlicIVA();
    EXPECT_EQ(t.mCondicionIvaEmpresa, QStringLiteral("5"));
    EXPECT_EQ(t.gAlicIVA, 0);
    t.mUnegocio = QStringLiteral("   2");
    t.VerAlicIVA();
    // Unit 2 has condition 5 in its own setting, yet the company's 1 is used, and the rate returns
    // from 0 to 21 on the same object.
    EXPECT_EQ(t.mCondicionIvaEmpresa, QStringLiteral("1"));
    EXPECT_EQ(t.gAlicIVA, 21);
}

TEST_F(TotalesPrueba, ReglasDeLetra)
{
    clsTotales t;
    // A rate of 0 stands for the general rate, so 100 gives 21. A rate other than 0 is used as
    // given.
    EXPECT_EQ(t.ImporteIVA(Moneda::DesdeEntero(100), 0), 21);
    EXPECT_EQ(t.ImporteIVA(Moneda::DesdeEntero(100), 10.5), 10.5);

    struct Caso
    {
        const char *letra;
        bool exento;
        bool clienteExento;
        const char *resultado;
        const char *letraDespues;
    };
    // VAT is taken out for letters B and C in either case, as 121 / 1.21 = 100. Letter A, an
    // exempt item or an exempt customer leaves the 121 untouched. The letter is passed by
    // reference but comes back unchanged here, its case included.
    const Caso sinIva[] = {{"B", false, false, "100", "B"}, {"c", false, false, "100", "c"},
        {"A", false, false, "121", "A"}, {"B", true, false, "121", "B"},
        {"B", false, true, "121", "B"}};
    for (const Caso &c : sinIva) {
        QString letra = QString::fromLatin1(c.letra);
        EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("121"), letra, c.exento, c.clienteExento, 21),
            M(c.resultado))
            << c.letra << c.exento << c.clienteExento;
        EXPECT_EQ(letra, QString::fromLatin1(c.letraDespues));
    }
    QString b = QStringLiteral("B");
    // The quotient 100 / 1.105 = 90.49773... is kept to four decimals.
    EXPECT_EQ(t.ImporteSinIvaSegunLetra(M("100"), b, false, false, 10.5), M("90,4977"));

    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
    clsTotales finales;
    QString letra = QStringLiteral("A");
    // With final prices on, letter A for an exempt customer is changed to B in the caller's
    // variable, and VAT is taken out after all: rate 0 means 21, so 121 becomes 100.
    EXPECT_EQ(finales.ImporteSinIvaSegunLetra(M("121"), letra, false, true, 0), M("100"));
    EXPECT_EQ(letra, QStringLiteral("B"));
    GrabaDfg(QStringLiteral("PreciosFinalesNeto"), QStringLiteral("SI"));
    letra = QStringLiteral("B");
    // Once PreciosFinalesNeto is on as well, the price stays at 121 for letter B. The temporary
    // clsTotales is needed to pick up the setting just written.
    EXPECT_EQ(clsTotales().ImporteSinIvaSegunLetra(M("121"), letra, false, false, 21), M("121"));

    // These calls use the first object, which was built before either setting was written. Letters
    // B and C leave the amount as it is unless the item is exempt, in which case 100 becomes 121.
    // An exempt customer alone does not add the VAT, although the same flag stopped its removal
    // above.
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), QStringLiteral("C"), false, false, 21), M("100"));
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), QStringLiteral("b"), true, false, 0), M("121"));
    EXPECT_EQ(t.ImporteConIvaSegunLetra(M("100"), QStringLiteral("B"), false, true, 21), M("100"));
}

TEST_F(TotalesPrueba, InicializaBorraImportesYConservaAlicuotas)
{
    clsTotales t;
    t.mTotal = M("150,5");
    t.mImporteIVA = M("21");
    t.mDescuento = 5;
    t.mAlicIVA = QStringLiteral("21");
    t.mNetoGravado1CDto = M("10");
    t.mCtaPercepcionesOTRAS = QStringLiteral("2140001");
    // A reused object does not return to its freshly built state: amounts, discount and perception
    // account are cleared, but the rate text and mNetoGravado1CDto survive.
    t.inicializa();
    EXPECT_TRUE(t.mTotal.EsCero());
    EXPECT_TRUE(t.mImporteIVA.EsCero());
    EXPECT_EQ(t.mDescuento, 0);
    EXPECT_TRUE(t.mCtaPercepcionesOTRAS.isEmpty());
    EXPECT_EQ(t.mAlicIVA, QStringLiteral("21"));
    EXPECT_EQ(t.mNetoGravado1CDto, M("10"));
}

// Fixture that replaces the demo rates with three known rows, so every expected rate below can be
// traced to one of them.
class CotizacionPrueba : public BaseGrabacion
{
protected:
    void SetUp() override
    {
        // The base setup comes first because the statements below already need the database.
        BaseGrabacion::SetUp();
        // Rows 10 and 11 fall on the same day, at 09:00 and 18:00, and row 12 two days later,
        // which leaves 11 May without a rate. The NULL and the zeros are there to test unusable
        // rates. If the batch fails, the fatal assertion in SetUp keeps the test body from
        // running.
        ASSERT_TRUE(Bd().Ejecutar(
            QStringLiteral("DELETE FROM TA_COTIZACION\n"
                           "INSERT INTO TA_COTIZACION (ID, FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, "
                           "MONEDA4, MONEDA5) "
                           "VALUES (10, '2024-05-10 09:00:00', 1, 1200, 1100, NULL, 0)\n"
                           "INSERT INTO TA_COTIZACION (ID, FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, "
                           "MONEDA4, MONEDA5) "
                           "VALUES (11, '2024-05-10 18:00:00', 1, 1250, 0, NULL, 0)\n"
                           "INSERT INTO TA_COTIZACION (ID, FECHA_HORA, MONEDA1, MONEDA2, MONEDA3, "
                           "MONEDA4, MONEDA5) "
                           "VALUES (12, '2024-05-12 10:00:00', 0.9, 1300, 1110, 5, 0)")));
    }
};

TEST_F(CotizacionPrueba, CotizacionDeUnaFechaYHora)
{
    struct Caso
    {
        const char *moneda;
        const char *fecha;
        const char *cotizacion;
        const char *monedaDespues;
    };
    // An exact match of date and time is tried first, then the latest earlier row. A date without
    // a time means midnight, so 11/05/2024 finds row 11 and its 1250, while 12:00 on the 10th
    // finds the 1200 of 09:00. Currency 6 has no column: it gives 1 on an exact row and 0 on an
    // earlier one. The currency is trimmed in place, so " 3 " comes back as "3".
    const Caso casos[] = {
        {"  ", "10/05/2024 09:00:00", "1", ""},
        {"1", "10/05/2024 18:00:00", "1", "1"}, // exact row: Moneda1 is not read
        {"2", "10/05/2024 18:00:00", "1250", "2"},
        {" 3 ", "10/05/2024 09:00:00", "1100", "3"},
        {"4", "10/05/2024 09:00:00", "0", "4"}, // a Null rate
        {"6", "10/05/2024 09:00:00", "1", "6"},
        {"1", "13/05/2024", "0,9", "1"}, // the latest earlier row, Moneda1 included
        {"2", "11/05/2024", "1250", "2"},
        {"2", "10/05/2024 12:00", "1200", "2"},
        {"2", "01/01/2024", "1", "2"}, // before every row
        {"6", "11/05/2024", "0", "6"},
    };
    for (const Caso &c : casos) {
        QString moneda = QString::fromLatin1(c.moneda);
        QString fecha = QString::fromLatin1(c.fecha);
        EXPECT_EQ(ObtenerCotizacion(moneda, fecha), M(c.cotizacion)) << c.moneda << " " << c.fecha;
        EXPECT_EQ(moneda, QString::fromLatin1(c.monedaDespues));
    }
    QString moneda = QStringLiteral("2");
    QString fecha = QStringLiteral("  ");
    // A blank date is replaced by today's in the caller's variable, and the newest row, number 12,
    // supplies the 1300.
    EXPECT_EQ(ObtenerCotizacion(moneda, fecha), M("1300"));
    EXPECT_EQ(fecha, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(CotizacionPrueba, UnaConsultaQueFallaSigueConElPasoSiguiente)
{
    // A rate read that fails takes the branch its test would have taken first: a failed
    // exact-row read answers as an exact row whose rate columns cannot be read, a failed
    // earlier-row read as no earlier row. Nothing is shown to the operator.
    struct Caso
    {
        const char *moneda;
        const char *fecha;
        const char *cotizacion;
    };
    // Both texts are copied into local variables because ObtenerCotizacion may change its
    // arguments.
    const auto probar = [](const Caso &c) {
        QString moneda = QString::fromLatin1(c.moneda);
        QString fecha = QString::fromLatin1(c.fecha);
        EXPECT_EQ(ObtenerCotizacion(moneda, fecha), M(c.cotizacion)) << c.moneda << " " << c.fecha;
    };
    GuionDialogos guion; // no message may show
    // Rows that cannot be read: their second rate overflows.
    Ejecutar(QStringLiteral("ALTER TABLE TA_COTIZACION RENAME TO TA_COTIZACION_LEIBLE"));
    // The expression builds the lowest 64-bit integer, whose absolute value does not fit, so
    // reading a row raises an error. A search that matches no row still succeeds, which lets the
    // exact and the earlier lookup fail separately.
    Ejecutar(QStringLiteral("CREATE VIEW TA_COTIZACION AS SELECT ID, FECHA_HORA, MONEDA1, "
                            "abs(-9223372036854775807 - 1) AS MONEDA2, MONEDA3, MONEDA4, MONEDA5 "
                            "FROM TA_COTIZACION_LEIBLE"));
    const Caso filasIlegibles[] = {
        {"2", "10/05/2024 09:00:00", "0"}, // the exact row fails: its column is not read
        {"1", "10/05/2024 09:00:00", "1"},
        {"6", "10/05/2024 09:00:00", "1"},
        {"1", "13/05/2024", "1"}, // no exact row; the earlier one fails: as if none
        {"2", "11/05/2024", "1"},
    };
    for (const Caso &c : filasIlegibles)
        probar(c);
    Ejecutar(QStringLiteral("DROP VIEW TA_COTIZACION"));
    // With the view dropped and the real table still renamed, the exact query itself fails. That
    // counts as an exact row with unreadable columns, so currency 3 gives 0 even for a day without
    // a row, while 1 and blank still give 1.
    const Caso sinTabla[] = {
        {"1", "10/05/2024 09:00:00", "1"},
        {"3", "13/05/2024", "0"},
        {"  ", "13/05/2024", "1"},
    };
    for (const Caso &c : sinTabla)
        probar(c);
}

TEST_F(CotizacionPrueba, ImporteMonedaConvierteConLaUltimaCotizacionDelDia)
{
    bool hayError = false;
    Moneda cotizacion = Moneda::DesdeEntero(5);
    qint32 id = -1;
    QString fecha = QStringLiteral("10/05/2024");
    const Moneda cien = Moneda::DesdeEntero(100);
    // Currency 1 needs no lookup: the amount comes back as it was, the rate passed as 5 is set to
    // 1, and the id keeps its -1.
    EXPECT_EQ(ImporteMoneda(cien, hayError, QStringLiteral("   1"), cotizacion, id, fecha,
                  QStringLiteral("*"), false),
        cien);
    EXPECT_EQ(cotizacion, Moneda::DesdeEntero(1));
    EXPECT_EQ(id, -1);

    // A rate of -1 asks for a lookup. It has to be set again before each such call, because the
    // function overwrites it with the rate found.
    cotizacion = Moneda::DesdeEntero(-1);
    // The last rate of the day is used, row 11 at 18:00: 100 * 1250 = 125000. The "/" operator
    // below divides instead, 100 / 1250 = 0,08.
    EXPECT_EQ(ImporteMoneda(cien, hayError, QStringLiteral("2"), cotizacion, id, fecha,
                  QStringLiteral("*"), false),
        M("125000"));
    EXPECT_EQ(id, 11);
    EXPECT_EQ(cotizacion, M("1250"));
    cotizacion = Moneda::DesdeEntero(-1);
    EXPECT_EQ(ImporteMoneda(cien, hayError, QStringLiteral("2"), cotizacion, id, fecha,
                  QStringLiteral("/"), false),
        M("0,08"));
    // A rate of 0 counts as 1.
    cotizacion = Moneda::DesdeEntero(-1);
    // Row 11 holds 0 for currency 3, and that is not skipped in favour of the 1100 of 09:00 that
    // day.
    EXPECT_EQ(ImporteMoneda(cien, hayError, QStringLiteral("3"), cotizacion, id, fecha,
                  QStringLiteral("*"), false),
        cien);
    // A rate given by the caller: no lookup.
    cotizacion = Moneda::DesdeEntero(2);
    EXPECT_EQ(ImporteMoneda(cien, hayError, QStringLiteral("2"), cotizacion, id, fecha,
                  QStringLiteral("*"), false),
        M("200"));
    EXPECT_FALSE(hayError);

    // No rate for the day.
    fecha = QStringLiteral("11/05/2024");
    cotizacion = Moneda::DesdeEntero(-1);
    // Unlike ObtenerCotizacion, this lookup does not fall back on an earlier day, so 11 May yields
    // 0. With the last argument true the call stays silent and leaves hayError false.
    EXPECT_TRUE(ImporteMoneda(
        cien, hayError, QStringLiteral("2"), cotizacion, id, fecha, QStringLiteral("*"), true)
                    .EsCero());
    EXPECT_FALSE(hayError);
    // The expected message and its answer must be scripted before the call that shows it. That
    // call passes false as last argument, and also sets hayError and puts 0 in the id.
    guion->MsgBox(vb::OK,
        QStringLiteral("No se ha informado la cotización de DOLARES, para el dia 11/05/2024 por "
                       "favor verifíquelo"));
    EXPECT_TRUE(ImporteMoneda(
        cien, hayError, QStringLiteral("   2"), cotizacion, id, fecha, QStringLiteral("*"), false)
                    .EsCero());
    EXPECT_TRUE(hayError);
    EXPECT_EQ(id, 0);

    // An empty date is today's; a rate of 0 given for a division reaches the caller.
    fecha.clear();
    cotizacion = Moneda::DesdeEntero(3);
    EXPECT_EQ(ImporteMoneda(cien, hayError, QStringLiteral("2"), cotizacion, id, fecha,
                  QStringLiteral("*"), false),
        M("300"));
    EXPECT_EQ(fecha, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    cotizacion = Moneda();
    // A default Moneda is zero. Given by the caller, it is not replaced by 1 as a stored zero is,
    // so the division raises ErrorVB.
    EXPECT_THROW(ImporteMoneda(cien, hayError, QStringLiteral("2"), cotizacion, id, fecha,
                     QStringLiteral("/"), false),
        ErrorVB);
}

TEST_F(CotizacionPrueba, NumeroDeReciboCBCTDesdeLosAsientos)
{
    QString numero = QStringLiteral("sin cambio");
    // The number is an output: the text it held is replaced by the next one for that branch and
    // letter, padded to eight digits.
    ObtenerNumeroComprobanteCBCT(QStringLiteral("0001"), numero, QStringLiteral("X"));
    EXPECT_EQ(numero, QStringLiteral("00000002"));
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral(
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, SECUENCIA, DETALLE) "
        "VALUES ('CBCT', '0001', '00000041', 'X', '1110101', 1, '')")));
    // The proposal follows the new 41, although the numbers from 2 to 40 are unused.
    ObtenerNumeroComprobanteCBCT(QStringLiteral("0001"), numero, QStringLiteral("X"));
    EXPECT_EQ(numero, QStringLiteral("00000042"));
    // A branch without entries starts at 1.
    ObtenerNumeroComprobanteCBCT(QStringLiteral("0009"), numero, QStringLiteral("X"));
    EXPECT_EQ(numero, QStringLiteral("00000001"));
}

// Every failure goes to the error box under the routine's name. Going past a failed query
// with "Ignorar" reads the number from a closed query, which fails in its turn; going past
// that as well proposes the first number. Any other answer leaves the number as it was.
TEST_F(CotizacionPrueba, NumeroDeReciboCBCTTrasUnaLecturaFallida)
{
    // Renaming the ledger makes the number query fail with a missing table, without touching the
    // rows.
    Ejecutar(QStringLiteral("ALTER TABLE MV_ASIENTOS RENAME TO MV_ASIENTOS_APARTE"));
    // The failed query (no table), then the read of the closed query.
    const char *errores[] = {"(208)", "(3704)"};
    struct Caso
    {
        std::vector<int> respuestas;
        const char *numero;
    };
    const Caso casos[] = {
        {{vb::Ignore, vb::Ignore}, "00000001"},
        {{vb::Ignore, vb::Abort}, "sin cambio"},
        {{vb::Abort}, "sin cambio"},
    };
    for (const Caso &c : casos) {
        GuionDialogos guion;
        // Answers and errors are paired by position, so a second answer belongs to the error from
        // the closed query. An Abort at the first box needs no second one.
        for (std::size_t i = 0; i < c.respuestas.size(); ++i)
            guion->MsgBox(c.respuestas[i], QString::fromLatin1(errores[i]));
        QString numero = QStringLiteral("sin cambio");
        ObtenerNumeroComprobanteCBCT(QStringLiteral("0001"), numero, QStringLiteral("X"));
        // Confirms that each scripted box was really shown, so a case cannot pass by skipping an
        // error.
        EXPECT_FALSE(guion->Pendientes()) << c.respuestas.size();
        EXPECT_EQ(numero, QString::fromLatin1(c.numero)) << c.respuestas.size();
        // The box title carries the name AsignarNumeroComprobanteCBCT, not that of the function
        // called here.
        for (const auto &mostrado : guion->Mostrados())
            EXPECT_TRUE(mostrado.titulo.endsWith(QStringLiteral("AsignarNumeroComprobanteCBCT")))
                << mostrado.titulo.toStdString();
    }
}

} // namespace
