#include "BaseRecibos.h"
#include "DialogosGuion.h"
#include "GeneraAuxiliarRecibo.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// One receipt: its fixture, the call, the print rows and the formula values it must give.
struct Caso
{
    const char *nombre;
    QString tc;
    std::function<void()> datos;
    QStringList filas;
    std::map<int, QString> formulas;
    int copias = 1;
    int items = -1;
};

using B = BaseRecibos;

const QString Doc101 = QStringLiteral("1=02/03/2026|2=FC-000100000101A");
const QString Doc102 = QStringLiteral("1=03/03/2026|2=FC-000100000102A");
const QString Caja = QStringLiteral("|4=Caja|8=%1|10=   1|12=1|13=%2");

std::vector<Caso> Casos()
{
    std::vector<Caso> casos = {
        {"AplicacionesPrimero", "CBCT",
            [] {
                B::Aplicacion("CBCT", "00000101", "600");
                B::Aplicacion("CBCT", "00000102", "500.5");
                B::Linea("CBCT", "1110101", "D", "1100.5");
            },
            {"1|" + Doc101 + "|3=600,00" + Caja.arg("1100,50", "1100,5") + "|9=1000,00|11=400,00",
                "1|" + Doc102 + "|3=500,50|9=500,50|11=0,00"},
            {{1, "Prm_ImporteCpte = '1.500,50'"},
                // In the regional form like the others (it used to read "1.100.50").
                {2, "Prm_ImporteAplicado = '1.100,50'"}, {3, "Prm_ImporteSaldo = '400,00'"},
                {4, "Prm_ImporteEnLetras = 'Un Mil Cien Pesos Con 50/100'"},
                {5, "Prm_ImporteMP = '1.100,50'"}, {11, "Prm_Concepto = '0001101'"},
                {12, "TOTAL =  '0,00'"}}},
        {"LineasPrimeroYPasadaAlFinal", "CBCT",
            [] {
                B::Aplicacion("CBCT", "00000101", "1000");
                B::Linea("CBCT", "1110101", "D", "400");
                B::Linea("CBCT", "1110201", "D", "350",
                    ", NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO, CHPROPIO, TJ_OBSERVACIONES",
                    ", 'a45', '7', '2026-04-10 00:00:00', 1, ' 12-34/5 '");
                B::Linea("CBCT", "1110301", "D", "250",
                    ", TJ_NROCUPON, TJ_NROSOCIO, TJ_CUOTAS, CHPROPIO", ", 'c9', '4455', 3, 0");
                B::Linea("CBCT", "1130002", "H", "1000");
            },
            {"1|" + Doc101 + "|3=1000,00" + Caja.arg("400,00", "400") + "|9=1000,00|11=0,00",
                "1|4=Valores a Depositar(Propio)|5=A45|6=7-BANCO SUR|7=10/04/2026|8=350,00|10=   1",
                // A card line reads as the customer's own, whatever its own-cheque mark.
                "1|4=Tarjeta Visa(Propio)|5=C9|6=Socio: 4455|7= Nº Cuotas 3|8=250,00|10=   1",
                // The customer's own line at the end: the row keeps an empty right half.
                "1"},
            {{2, "Prm_ImporteAplicado = '1.000,00'"}, {5, "Prm_ImporteMP = '1.000,00'"},
                {12, "TOTAL =  '0,00'"}}},
        {"CantidadesIgualesYSussDeLaCabecera", "CBCT",
            [] {
                B::Cabecera("CBCT", ", RETSUSS_IMPORTE, RETGAN_IMPORTE", ", 8, 70");
                B::Aplicacion("CBCT", "00000101", "1000");
                B::Linea("CBCT", "1110101", "D", "1000");
            },
            {"1|" + Doc101 + "|3=1000,00" + Caja.arg("1000,00", "1000") + "|9=1000,00|11=0,00"},
            {{6, "Prm_RetGanancias = '0,00'"}, {9, "Prm_RetSUSS = '8,00'"},
                {12, "TOTAL =  '8,00'"}}},
        {"PasadasEnElMedio", "CBCT",
            [] {
                B::Aplicacion("CBCT", "00000101", "600");
                B::Aplicacion("CBCT", "00000102", "500.5");
                B::Linea("CBCT", "1130002", "H", "1100.5");
                B::Linea("CBCT", "1110101", "D", "600");
                B::Linea("CBCT", "9999999", "D", "1");
                B::Linea("CBCT", "1120101", "D", "500.5");
            },
            {"1|" + Doc101 + "|3=600,00" + Caja.arg("600,00", "600") + "|9=1000,00|11=400,00",
                "1|" + Doc102
                    + "|3=500,50|4=Banco Sur Cta Cte|5=|6=-|7=|8=500,50|9=500,50|10=   1|11=0,00"},
            {{5, "Prm_ImporteMP = '1.100,50'"}}},
        // The passed-over lines use up the entry lines first: the second invoice still
        // gets its row and counts in the applied total.
        {"AplicadosNoSePierden", "CBCT",
            [] {
                B::Aplicacion("CBCT", "00000101", "600");
                B::Aplicacion("CBCT", "00000102", "500.5");
                B::Linea("CBCT", "9999999", "D", "1");
                B::Linea("CBCT", "1130002", "H", "1100.5");
                B::Linea("CBCT", "1110101", "D", "1100.5");
            },
            {"1|" + Doc101 + "|3=600,00" + Caja.arg("1100,50", "1100,5") + "|9=1000,00|11=400,00",
                "1|" + Doc102 + "|3=500,50|9=500,50|11=0,00"},
            {{2, "Prm_ImporteAplicado = '1.100,50'"}, {12, "TOTAL =  '0,00'"}}},
        {"RetencionesDescuentoDebitoYDc", "CB",
            [] {
                B::Aplicacion("CB", "00000101", "1000");
                B::Linea("CB", "2130101", "D", "10");
                B::Linea("CB", "2130102", "D", "20");
                B::Linea("CB", "2130103", "D", "30");
                B::Linea("CB", "2130104", "D", "40"); // "su": SUSS
                B::Linea("CB", "2130105", "D", "5"); // no setting: other withholdings
                B::Linea("CB", "2130106", "D", "6"); // "SU ": other withholdings
                B::Linea("CB", "4120101", "D", "50"); // discount account
                B::Linea("CB", "1120102", "D", "100");
                B::Linea("CB", "1110401", "D", "200");
            },
            {"1|" + Doc101 + "|3=1000,00|9=1000,00|11=0,00", "1", "1", "1", "1", "1", "1",
                "1|4=Debito Banco Sur|5=|6=-|7=|8=100,00|10=   1",
                "1|4=Dolares|8=200,00|10=   1|12=1|13=200"},
            {{5, "Prm_ImporteMP = '300,00'"}, {6, "Prm_RetGanancias = '20,00'"},
                {7, "Prm_RetIVA = '21,00'"}, {8, "Prm_RetIBrtos = '30,00'"},
                {9, "Prm_RetSUSS = '40,00'"}, {10, "Prm_DescuentosOtorgados = '50,00'"},
                {12, "TOTAL =  '-539,00'"}}},
        {"MonedaExtranjera", "PG",
            [] {
                B::Linea("PG", "1110401", "D", "100", {}, {}, "   2", "4");
                B::Linea("PG", "1110101", "H", "100", {}, {}, "   2", "4");
            },
            {}, {{5, "Prm_ImporteMP = '0,00'"}, {12, "Anticipo =  '0'"}}},
        {"RellenoYCopias", "CBCT",
            [] {
                B::Aplicacion("CBCT", "00000101", "1000");
                B::Linea("CBCT", "1110401", "D", "1000", {}, {}, "   2", "4");
            },
            {}, {}, 3, 3},
        {"SegundaLista", "CBCT",
            [] {
                B::Aplicacion("CBCT", "00000101", "600");
                B::Aplicacion("CBCT", "00000101", "400", "NC", "00000009");
                B::Linea("CBCT", "1110101", "D", "600");
            },
            {"1|" + Doc101 + "|3=1000,00" + Caja.arg("600,00", "600") + "|9=1000,00|11=0,00",
                "1|4=NC|6=NC 000100000009X|8=400,00|10=   1"},
            {{4, "Prm_ImporteEnLetras = 'Un Mil Pesos Con 00/100'"},
                {5, "Prm_ImporteMP = '1.000,00'"}}},
        // A row of another writer that carries only the voucher's parts shows its number all
        // the same.
        {"SegundaListaSinElNumeroJunto", "CBCT",
            [] {
                B::Aplicacion("CBCT", "00000101", "600");
                B::Aplicacion("CBCT", "00000101", "400", "NC", "00000009");
                B::Linea("CBCT", "1110101", "D", "600");
                B::Ejecutar("UPDATE MV_APLICACION SET IDCOMPROBANTE = '  ' WHERE TC = 'NC'");
            },
            {"1|" + Doc101 + "|3=1000,00" + Caja.arg("600,00", "600") + "|9=1000,00|11=0,00",
                "1|4=NC|6=NC 000100000009X|8=400,00|10=   1"},
            {{5, "Prm_ImporteMP = '1.000,00'"}}},
        {"RetencionesDeLaCabecera", "CBCT",
            [] {
                B::Cabecera("CBCT",
                    ", RETGAN_IMPORTE, RETIVA_IMPORTE, RETIBR_IMPORTE, IMPDESCUENTO1, "
                    "RETSUSS_IMPORTE",
                    ", 15, 5, 7, 3, 2");
                B::Aplicacion("CBCT", "00000101", "1000");
            },
            {"1|" + Doc101 + "|3=1000,00|9=1000,00|11=0,00"},
            {{6, "Prm_RetGanancias = '15,00'"}, {7, "Prm_RetIVA = '5,00'"},
                {8, "Prm_RetIBrtos = '7,00'"}, {9, "Prm_RetSUSS = '2,00'"},
                {10, "Prm_DescuentosOtorgados = '3,00'"}, {12, "TOTAL =  '-968,00'"}}},
        {"CuitDelLibrador", "CBCT",
            [] {
                B::Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                            "('DATOS', 'IncluirCuitLibrador', 'si')");
                B::Linea("CBCT", "1110201", "D", "100",
                    ", NROCOMPROBANTEBANCARIO, TJ_OBSERVACIONES", ", 'a45', ' 30/7-9 '");
                B::Linea("CBCT", "1110201", "D", "50",
                    ", NROCOMPROBANTEBANCARIO, TJ_OBSERVACIONES, IDBANCO", ", 'b7', '   ', '8'");
            },
            {"1|4=Valores a Depositar|5=A45 (3079)|6=-|7=|8=100,00|10=   1",
                "1|4=Valores a Depositar|5=B7|6=8-|7=|8=50,00|10=   1"},
            {{5, "Prm_ImporteMP = '150,00'"}, {12, "TOTAL =  '150,00'"}}},
    };
    // Foreign currency: the rate and the amount in the currency, whichever list leads.
    casos[6].filas = {"1|4=Dolares|6=Cotiz: 4 Cant: 25|8=-100,00|10=   2|12=4|13=25",
        "1|4=Caja|6=Cotiz: 4 Cant: 25|8=100,00|10=   2|12=4|13=25"};
    // Three rows a copy (one a filler), three copies: the rate and the foreign amount on
    // every copy.
    const QString fila = "|" + Doc101
        + "|3=1000,00|4=Dolares|6=Cotiz: 4 Cant: 250|8=1000,00|9=1000,00|10=   "
          "2|11=0,00|12=4|13=250";
    for (const char *tipo : {"1", "2", "3"})
        casos[7].filas << QString::fromLatin1(tipo) + fila << QString::fromLatin1(tipo) + "|4=  "
                       << QString::fromLatin1(tipo) + "|4=  ";
    // The sign of a cash line by voucher type and side.
    for (const char *tc : {"CB", "CBFP", "CBCT", "PG", "OPG", "PGFP"})
        for (const char *lado : {"D", "H"}) {
            const QString t = QString::fromLatin1(tc);
            const bool pago = t.startsWith(u'P') || t == "OPG";
            const bool negativo = (pago && QString::fromLatin1(lado) == "D")
                || ((t == "CB" || t == "CBFP") && QString::fromLatin1(lado) == "H");
            const QString importe = negativo ? "-100,00" : "100,00";
            std::map<int, QString> formulas{{5, "Prm_ImporteMP = '" + importe + "'"}};
            formulas[12] = t.startsWith("CB")
                ? "TOTAL =  '" + importe + "'"
                : (negativo ? QStringLiteral("Anticipo =  '0'") : "Anticipo =  '100,00'");
            casos.push_back({"Signo", t,
                [t, lado] { B::Linea(t, "1110101", QString::fromLatin1(lado), "100"); },
                {"1" + Caja.arg(importe, "100")}, formulas});
        }
    return casos;
}

class FilasRecibo : public BaseRecibos
{
};

} // namespace

TEST_F(FilasRecibo, TablaDeRecibos)
{
    for (const Caso &c : Casos()) {
        SCOPED_TRACE(std::string(c.nombre) + " " + c.tc.toStdString());
        Ejecutar("DELETE FROM MV_APLICACION; DELETE FROM MV_ASIENTOS; DELETE FROM AUX_MV_CPTE;"
                 "DELETE FROM V_MV_CPTE WHERE IDCOMPROBANTE = '000100000050X';"
                 "DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'IncluirCuitLibrador';"
                 "INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO, COLUMNA4) VALUES "
                 "('CAJA1|OPERADOR', 'FC', '000100000999A', '1', 'viejo'), ('OTRA|PC', 'FC', "
                 "'000100000999A', '1', 'ajeno')");
        c.datos();
        QStringList formulas{QStringLiteral("caller")};
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(
            c.tc, "0001", "00000050", "X", {}, formulas, c.copias, c.items));
        EXPECT_EQ(Filas(), Normales(c.filas));
        ASSERT_EQ(formulas.size(), 13);
        EXPECT_EQ(formulas[0], QStringLiteral("caller"));
        for (const auto &[posicion, valor] : c.formulas)
            EXPECT_EQ(formulas[posicion], valor) << posicion;
        // Every row is the receipt's; another workstation's rows stay.
        EXPECT_EQ(Uno("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'CAJA1|OPERADOR' AND "
                      "(TC <> '"
                      + c.tc + "' OR IDCOMPROBANTE <> '000100000050X')"),
            "0");
        EXPECT_EQ(Uno("SELECT COLUMNA4 FROM AUX_MV_CPTE WHERE USUARIO = 'OTRA|PC'"), "ajeno");
    }
}

// Fillers pad only a voucher that has rows and fewer than asked.
TEST_F(FilasRecibo, RellenoSoloHastaLoPedido)
{
    Aplicacion("CBCT", "00000101", "600");
    Aplicacion("CBCT", "00000102", "500.5");
    for (const int items : {-1, 0, 1, 2, 5}) {
        QStringList formulas{QString()};
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(
            "CBCT", "0001", "00000050", "X", {}, formulas, 1, items));
        EXPECT_EQ(Filas().size(), items == 5 ? 5 : 2) << items;
    }
}

// Nothing to print: the operator is told why, the workstation's earlier rows go (the report
// that follows must not show another voucher's) and the caller's formulas stay as they were.
TEST_F(FilasRecibo, SinLineasNiAplicacionesAvisaYBorraLoAnterior)
{
    GuionDialogos guion;
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe);
        Ejecutar("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO, COLUMNA4) VALUES "
                 "('CAJA1|OPERADOR', 'FC', '000100000999A', '1', 'viejo'), ('OTRA|PC', 'FC', "
                 "'000100000999A', '1', 'ajeno')");
        if (existe)
            Cabecera("CBCT");
        guion->MsgBox(
            vb::OK, existe ? "no tiene comprobantes aplicados ni medios de pago" : "no existe");
        QStringList formulas{QString()};
        EXPECT_FALSE(GeneraAuxiliarRecibo_PagoCobranza(
            "CBCT", "0001", "00000050", "X", {}, formulas, 1, 10));
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(formulas, QStringList{QString()});
        EXPECT_TRUE(Filas().isEmpty());
        EXPECT_EQ(
            Uno("SELECT COUNT(*) FROM AUX_MV_CPTE WHERE USUARIO = 'OTRA|PC'"), existe ? "2" : "1");
    }
}

// A row that cannot be written rolls the whole print back: the failure is told, the
// earlier rows stay and no formula value comes back.
TEST_F(FilasRecibo, FallaAlGrabarNoDejaMedioRecibo)
{
    Ejecutar("INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO, COLUMNA4) VALUES "
             "('CAJA1|OPERADOR', 'FC', '000100000999A', '1', 'viejo');"
             "CREATE TRIGGER FallaDolares BEFORE INSERT ON AUX_MV_CPTE WHEN NEW.COLUMNA4 = "
             "'Dolares' BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    Aplicacion("CBCT", "00000101", "1000");
    Linea("CBCT", "1110101", "D", "600");
    Linea("CBCT", "1110401", "D", "400");
    GuionDialogos guion;
    guion->MsgBox(vb::Cancel, "disco lleno");
    QStringList formulas{QString()};
    EXPECT_FALSE(
        GeneraAuxiliarRecibo_PagoCobranza("CBCT", "0001", "00000050", "X", {}, formulas, 1, -1));
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Filas(), QStringList{"1|4=viejo"});
    EXPECT_EQ(formulas.size(), 1);
}

// A foreign line without a rate cannot be shown in its currency: the failure is told and
// leaving prints nothing.
TEST_F(FilasRecibo, CotizacionCeroSeInforma)
{
    Linea("PG", "1110401", "D", "100", {}, {}, "   2", "0");
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, "cotización");
    QStringList formulas{QString()};
    EXPECT_FALSE(
        GeneraAuxiliarRecibo_PagoCobranza("PG", "0001", "00000050", "X", {}, formulas, 1, -1));
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(Filas().isEmpty());
}

// A lookup that fails is put to the operator: passing it over leaves only its column out
// (here the balances), leaving prints nothing and keeps the earlier rows.
TEST_F(FilasRecibo, ConsultaFallidaSeInforma)
{
    Ejecutar("DROP VIEW VE_SALDOAPLICACION;"
             "INSERT INTO AUX_MV_CPTE (USUARIO, TC, IDCOMPROBANTE, TIPO, COLUMNA4) VALUES "
             "('CAJA1|OPERADOR', 'FC', '000100000999A', '1', 'viejo')");
    Aplicacion("CBCT", "00000101", "600");
    Aplicacion("CBCT", "00000102", "500.5");
    Linea("CBCT", "1110101", "D", "1100.5");
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, "VE_SALDOAPLICACION");
    QStringList formulas{QString()};
    EXPECT_FALSE(
        GeneraAuxiliarRecibo_PagoCobranza("CBCT", "0001", "00000050", "X", {}, formulas, 1, -1));
    EXPECT_EQ(Filas(), QStringList{"1|4=viejo"});

    guion->MsgBox(vb::Ignore, "VE_SALDOAPLICACION").MsgBox(vb::Ignore, "VE_SALDOAPLICACION");
    ASSERT_TRUE(
        GeneraAuxiliarRecibo_PagoCobranza("CBCT", "0001", "00000050", "X", {}, formulas, 1, -1));
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Filas(),
        Normales({"1|" + Doc101 + "|3=600,00|9=1000,00" + Caja.arg("1100,50", "1100,5"),
            "1|" + Doc102 + "|3=500,50|9=500,50"}));
    EXPECT_EQ(formulas[2], QStringLiteral("Prm_ImporteAplicado = '1.100,50'"));
    EXPECT_EQ(formulas[3], QStringLiteral("Prm_ImporteSaldo = '0,00'"));
}

// Passing over a failed lookup of an applied document goes on with its next lookup: a type
// whose system cannot be read is looked up in sales, and its balance is still read.
TEST_F(FilasRecibo, PasarPorAltoUnaConsultaSigueConLaSiguiente)
{
    const struct
    {
        const char *falta; // the table or view the lookup cannot find
        const char *quitar, *poner;
        QStringList filas;
    } casos[] = {
        {"V_TA_CPTE", "ALTER TABLE V_TA_CPTE RENAME TO FUERA",
            "ALTER TABLE FUERA RENAME TO V_TA_CPTE",
            {"1|" + Doc101 + "|3=600,00|9=1000,00|11=400,00" + Caja.arg("600,00", "600")}},
        {"VE_SALDOAPLICACION", "DROP VIEW VE_SALDOAPLICACION", "SELECT 1",
            {"1|" + Doc101 + "|3=600,00|9=1000,00" + Caja.arg("600,00", "600")}},
    };
    Aplicacion("CBCT", "00000101", "600");
    Linea("CBCT", "1110101", "D", "600");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.falta);
        Ejecutar(QString::fromLatin1(c.quitar));
        GuionDialogos guion;
        guion->MsgBox(vb::Ignore, QString::fromLatin1(c.falta));
        QStringList formulas{QString()};
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(
            "CBCT", "0001", "00000050", "X", {}, formulas, 1, -1));
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(Filas(), Normales(c.filas));
        Ejecutar(QString::fromLatin1(c.poner));
    }
}

// A statement of a row's document or means of payment that fails and is passed over leaves
// out only what it gives: an applied document whose header cannot be read takes its date and
// amount from its entry lines; a cheque whose bank name cannot be read keeps its amount on the
// row and in the means-of-payment total.
TEST_F(FilasRecibo, PasarPorAltoUnaSentenciaDeLaFilaSigueConLaSiguiente)
{
    const struct
    {
        const char *falta;
        const char *quitar, *poner;
        int cajas; // the boxes it raises, each passed over
        QString fila;
    } casos[] = {
        // The document's header, then the receipt's own (its SUSS withholding).
        {"V_MV_CPTE", "ALTER TABLE V_MV_CPTE RENAME TO FUERA",
            "ALTER TABLE FUERA RENAME TO V_MV_CPTE", 2,
            "1|1=01/03/2026|2=FC-000100000101A|3=350,00|9=990,00|11=650,00|4=Valores a "
            "Depositar|5=A45|6=7-BANCO SUR|7=10/04/2026|8=350,00|10=   1"},
        {"V_TA_BANCOS", "ALTER TABLE V_TA_BANCOS RENAME TO FUERA",
            "ALTER TABLE FUERA RENAME TO V_TA_BANCOS", 1,
            "1|" + Doc101
                + "|3=350,00|9=1000,00|11=650,00|4=Valores a Depositar|5=A45|6=7-|7=10/04/2026|"
                  "8=350,00|10=   1"},
    };
    Aplicacion("CBCT", "00000101", "350");
    Linea("CBCT", "1110201", "D", "350", ", NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO",
        ", 'a45', '7', '2026-04-10 00:00:00'");
    // The invoice's own entry line.
    Ejecutar("INSERT INTO MV_ASIENTOS (FECHA, TC, SUCURSAL, NUMERO, LETRA, CUENTA, [Debe-Haber], "
             "IMPORTE) VALUES ('2026-03-01 00:00:00', 'FC  ', '0001', '00000101', 'A', '1130002', "
             "'D', 990)");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.falta);
        Ejecutar(QString::fromLatin1(c.quitar));
        GuionDialogos guion;
        for (int i = 0; i < c.cajas; ++i)
            guion->MsgBox(vb::Ignore, QString::fromLatin1(c.falta));
        QStringList formulas{QString()};
        ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(
            "CBCT", "0001", "00000050", "X", {}, formulas, 1, -1));
        EXPECT_FALSE(guion->Pendientes());
        EXPECT_EQ(Filas(), Normales({c.fila}));
        EXPECT_EQ(formulas[5], QStringLiteral("Prm_ImporteMP = '350,00'"));
        Ejecutar(QString::fromLatin1(c.poner));
    }
}

// A payment order prints the balance the supplier's invoice keeps: 300 applied to 800.
TEST_F(FilasRecibo, UnaOrdenDePagoMuestraElSaldoDeLaCompra)
{
    Ejecutar("INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('FCC', 'FACTURA "
             "PROVEEDOR', 'COMPRAS');"
             "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, SUCURSAL, NUMERO, LETRA, "
             "IMPORTE) VALUES ('FCC ', '000200000099A', '2110001', '2026-03-01 00:00:00', '0002', "
             "'00000099', 'A', 800);"
             "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
             "IDCOMPROBANTE_PRINT) VALUES ('2110001', 'OPG', '0001', '00000050', 'X', 'FCC', "
             "'0002', '00000099', 'A', 300, 'OPG', '000100000050X')");
    Cabecera("OPG");
    Linea("OPG", "1110101", "H", "300");
    QStringList formulas{QString()};
    ASSERT_TRUE(
        GeneraAuxiliarRecibo_PagoCobranza("OPG", "0001", "00000050", "X", {}, formulas, 1, -1));
    EXPECT_EQ(Filas(),
        Normales({"1|1=01/03/2026|2=FCC-000200000099A|3=300,00|9=800,00|11=500,00"
            + Caja.arg("300,00", "300")}));
    EXPECT_EQ(formulas[3], QStringLiteral("Prm_ImporteSaldo = '500,00'"));
}

// Two suppliers may number their invoices alike: what is paid of the other supplier's
// FCC 0002-00000099A (200 of 1.000) does not lower this supplier's balance (500 of 800).
TEST_F(FilasRecibo, ElSaldoDeUnaCompraEsElDeSuProveedor)
{
    Ejecutar("INSERT INTO V_TA_CPTE (CODIGO, DESCRIPCION, SISTEMA) VALUES ('FCC', 'FACTURA "
             "PROVEEDOR', 'COMPRAS');"
             "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, FECHA, SUCURSAL, NUMERO, LETRA, "
             "IMPORTE) VALUES ('FCC ', '000200000099A', '2110001', '2026-03-01 00:00:00', '0002', "
             "'00000099', 'A', 800), ('FCC ', '000200000099A', '2110002', '2026-03-02 "
             "00:00:00', '0002', '00000099', 'A', 1000);"
             "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, TC_PRINT, "
             "IDCOMPROBANTE_PRINT) VALUES ('2110001', 'OPG', '0001', '00000050', 'X', 'FCC', "
             "'0002', '00000099', 'A', 300, 'OPG', '000100000050X'), ('2110002', 'OPG', '0001', "
             "'00000051', 'X', 'FCC', '0002', '00000099', 'A', 200, 'OPG', '000100000051X')");
    Cabecera("OPG");
    Linea("OPG", "1110101", "H", "300");
    QStringList formulas{QString()};
    ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(
        "OPG", "0001", "00000050", "X", "2110001", formulas, 1, -1));
    EXPECT_EQ(Filas(),
        Normales({"1|1=01/03/2026|2=FCC-000200000099A|3=300,00|9=800,00|11=500,00"
            + Caja.arg("300,00", "300")}));
    EXPECT_EQ(formulas[3], QStringLiteral("Prm_ImporteSaldo = '500,00'"));
}
