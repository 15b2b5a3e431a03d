/*
 * Checks that a reprint of a recorded voucher takes the right road and puts the right things on
 * paper or screen. The first group of tests swaps the report runner, the form lookup and the row
 * builder for recorders, so it sees which of them ReimprimirComprobante calls and with what. The
 * second group prints through the folder's own forms and reads the text back from a PDF or from a
 * preview that keeps what it is shown. Scripted message boxes must be queued before the call that
 * raises them, in the order they come up. The last test calls the receipt row builder directly.
 */
#include "ArchivosPdf.h"
#include "BaseRecibos.h"
#include "DialogosGuion.h"
#include "DisenoReporte.h"
#include "GeneraAuxiliarRecibo.h"
#include "ImpresionEnPdf.h"
#include "ImprimirComprobante.h"
#include "ListaVisual.h"
#include "ModImprimirGenerico.h"
#include "ReportesAnotados.h"
#include "VistaPreviaReporte.h"
#include "clsReportes.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Replaces the session's print services with recorders; a test reads afterwards what was asked of
// them, without a form being read from disk.
class Reimpresion : public BaseRecibos
{
protected:
    void SetUp() override
    {
        BaseRecibos::SetUp();
        // These types start with the screen as destination and one copy. The purchase invoice is
        // added here because its reprint must find it in C_MV_CPTE.
        Ejecutar("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
                 "DESTINODEFAULT) VALUES ('CBCT', 'X', NULL, '', '1', 'Pantalla'), ('PG', 'X', "
                 "NULL, '', '1', 'Pantalla'), ('FCC', 'A', NULL, '', '1', 'Pantalla'), ('FC', "
                 "'A', NULL, '', '1', 'Pantalla');"
                 "INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, IMPORTE) VALUES ('FCC', "
                 "'000200000007A', '2110001', 10)");
        // The services are given the address of a fixture member, so they may be used for printing
        // only while the test runs.
        auto &s = Sesion::Actual().Modulo<ServiciosImpresion>();
        s.reportes = &reportes;
        // Notes the key it is asked for and gives the same file in the four places, so the name
        // does not depend on which one the caller takes.
        s.nombreReporte = [this](const QString &clave, const QString &,
                              std::array<QString, 4> &archivos, const QString &) {
            claves << clave;
            archivos.fill(clave + QStringLiteral(".rpt"));
            return archivos[0];
        };
        // Stands in for the voucher row builder. It notes the call before answering, so a refused
        // voucher is noted too; number 00000404 gets 0 rows and any other gets 1, whether or not
        // the voucher exists.
        s.preparar = [this](QString &tc, const QString &suc, const QString &nro,
                         const QString &letra, const QString &) {
            preparados << tc + suc + nro + letra;
            return nro == QLatin1String("00000404") ? 0 : 1;
        };
    }
    ReportesAnotados reportes;
    QStringList claves, preparados;
};

} // namespace

// Each kind of voucher takes its road: receipts and payment orders their print rows and
// the receipt's report, a purchase invoice its account in the selection, any other type
// the voucher print builder.
TEST_F(Reimpresion, CadaTipoPorSuCamino)
{
    Aplicacion("CBCT", "00000101", "1000");
    Linea("CBCT", "1110101", "D", "1000");
    // The caller's variable comes back without its blanks but in its own case, while the rows
    // stored under CBCT are still found.
    QString tc = QStringLiteral("  cbct ");
    EXPECT_TRUE(ReimprimirComprobante(tc, Id, {}, {}));
    EXPECT_EQ(tc, QStringLiteral("cbct"));
    EXPECT_EQ(Cuenta("FROM AUX_MV_CPTE"), 2); // the application and the payment line
    ASSERT_EQ(reportes.corridas.size(), 1);
    EXPECT_TRUE(reportes.corridas[0].contains("{AUX_MV_CPTE.IDCOMPROBANTE} = '000100000050X'"))
        << reportes.corridas[0].toStdString();

    // The receipt's rows become a payment order's by changing the type on both sides: the entry
    // lines and the applications hold it in different columns.
    Ejecutar("UPDATE MV_ASIENTOS SET TC = 'PG'; UPDATE MV_APLICACION SET TC_PRINT = 'PG'");
    tc = QStringLiteral("PG");
    EXPECT_TRUE(ReimprimirComprobante(tc, Id, {}, {}));
    EXPECT_EQ(claves.last(), QStringLiteral("LiqOPG"));

    tc = QStringLiteral("FCC");
    // The account goes in with blanks around it and must reach the selection without them, or the
    // comparison with '2110001' would not match the stored value.
    EXPECT_TRUE(ReimprimirComprobante(tc, "000200000007A", " 2110001 ", "04/03/2026"));
    EXPECT_TRUE(reportes.corridas.last().contains("| {C_MV_CPTE.CUENTA}= '2110001'"))
        << reportes.corridas.last().toStdString();

    tc = QStringLiteral("FC");
    EXPECT_TRUE(ReimprimirComprobante(tc, "000100000101A", {}, {}));
    // One entry after four reprints: the receipt, the payment order and the purchase invoice did
    // not go through the row builder.
    EXPECT_EQ(preparados, QStringList{"FC000100000101A"});
    EXPECT_EQ(reportes.corridas.size(), 4);
}

// A reprint goes to the screen, also for a type whose configured destination is the printer.
TEST_F(Reimpresion, ReimpresionEnPantalla)
{
    Ejecutar("UPDATE TA_CONFIG_IMP_CPTE SET DESTINODEFAULT = 'Impresora', IMPRESORA = 'Caja'");
    Aplicacion("CBCT", "00000101", "1000");
    Linea("CBCT", "1110101", "D", "1000");
    for (const auto &[tipo, id] :
        {std::pair{"FC", "000100000101A"}, std::pair{"CBCT", "000100000050X"}}) {
        // A value no run gives, set again on each pass, so that the destination left by the
        // previous type cannot satisfy the check.
        reportes.destino = -99;
        QString tc = QString::fromLatin1(tipo);
        ASSERT_TRUE(ReimprimirComprobante(tc, QString::fromLatin1(id), {}, {})) << tipo;
        EXPECT_EQ(reportes.destino, ComponenteReportes::DestinoPantalla()) << tipo;
    }
    EXPECT_EQ(reportes.corridas.size(), 2);
}

// A voucher that is not there any more is told, and nothing is printed.
TEST_F(Reimpresion, ComprobanteInexistente)
{
    GuionDialogos guion;
    // The id is told in its parts: 000100000404A reads as 0001, 00000404 and A. The boxes are
    // queued in the order of the loop below.
    guion->MsgBox(vb::OK, "El comprobante FC 0001-00000404A no existe.");
    guion->MsgBox(vb::OK, "El comprobante FCC 0002-00000099A no existe.");
    guion->MsgBox(vb::OK, "El comprobante CBCT 0001-00000050X no existe.");
    for (const auto &[tipo, id] : {std::pair{"FC", "000100000404A"},
             std::pair{"FCC", "000200000099A"}, std::pair{"CBCT", "000100000050X"}}) {
        QString tc = QString::fromLatin1(tipo);
        EXPECT_FALSE(ReimprimirComprobante(tc, QString::fromLatin1(id), {}, {})) << tipo;
    }
    // The script must be used up: a voucher refused without its box would leave one pending.
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(reportes.corridas.isEmpty());
}

// A voucher that cannot be read is not told as missing: the failure goes to the error box and
// nothing is printed.
TEST_F(Reimpresion, UnComprobanteQueNoSePuedeLeerNoSeDaPorInexistente)
{
    auto &servicios = Sesion::Actual().Modulo<ServiciosImpresion>();
    GuionDialogos guion;
    // There, but no print rows could be prepared for it.
    servicios.preparar = [](QString &, const QString &, const QString &, const QString &,
                             const QString &) { return 0; };
    // FC 0001-00000101 is on file, so the same answer of 0 rows that means a missing voucher for
    // number 404 must give another message here.
    guion->MsgBox(
        vb::OK, "No se pudieron preparar las filas de impresión del comprobante FC 0001-00000101A");
    QString fc = QStringLiteral("FC");
    EXPECT_FALSE(ReimprimirComprobante(fc, QStringLiteral("000100000101A"), {}, {}));
    // Its table cannot be read.
    servicios.preparar = nullptr;
    // With the tables renamed, a statement on them fails, which is different from finding no row.
    // The box is recognised by the table name in its text.
    Ejecutar("ALTER TABLE V_MV_CPTE RENAME TO V_MV_CPTE_LEJOS;"
             "ALTER TABLE C_MV_CPTE RENAME TO C_MV_CPTE_LEJOS");
    guion->MsgBox(vb::Cancel, "V_MV_CPTE");
    // Retry runs the read again; the table is still away, so the same box comes up a second time
    // and Cancel ends it. That is why two vouchers need three boxes.
    guion->MsgBox(vb::Retry, "C_MV_CPTE");
    guion->MsgBox(vb::Cancel, "C_MV_CPTE");
    for (const auto &[tipo, id] :
        {std::pair{"FC", "000100000101A"}, std::pair{"FCC", "000200000007A"}}) {
        QString tc = QString::fromLatin1(tipo);
        EXPECT_FALSE(ReimprimirComprobante(tc, QString::fromLatin1(id), {}, {})) << tipo;
    }
    EXPECT_FALSE(guion->Pendientes());
    for (const auto &dialogo : guion->Mostrados())
        EXPECT_FALSE(dialogo.texto.contains("no existe")) << dialogo.texto.toStdString();
    EXPECT_TRUE(reportes.corridas.isEmpty());
}

namespace {

// Adds nothing to the base. It is a type of its own so that these tests run without the recorders
// of Reimpresion.
class ReciboImpreso : public BaseRecibos
{
};

} // namespace

// A recorded receipt printed with its form: the applied invoices, the means of payment and
// the amount in words on the page.
TEST_F(ReciboImpreso, CbctEnPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("recibo.pdf"));
    // Must come before the reprint: it sets the file and the form that the reprint will use.
    ImprimirEnPdf(pdf, QStringLiteral(QV_DIR_REPORTES "/CBCT.RPT"));
    Ejecutar("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
             "DESTINODEFAULT) VALUES ('CBCT', 'X', NULL, 'Caja', '1', 'Impresora');"
             "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
             "'CobranzasItems', '8')");
    Cabecera("CBCT", ", NOMBRE", ", 'SUPERMERCADO EL SOL S.R.L.'");
    Aplicacion("CBCT", "00000101", "600");
    Aplicacion("CBCT", "00000102", "500.5");
    // Cash 500,50 and a cheque of 600,00 make the 1.100,50 applied above. The credit line on the
    // customer's account balances the entry and is not a means of payment.
    Linea("CBCT", "1110101", "D", "500.5");
    Linea("CBCT", "1110201", "D", "600", ", NROCOMPROBANTEBANCARIO, IDBANCO, VENCIMIENTO",
        ", '123456', '7', '2026-04-10'");
    Linea("CBCT", "1130002", "H", "1100.5");
    QString tc = QStringLiteral("CBCT");
    ASSERT_TRUE(ReimprimirComprobante(tc, Id, {}, {}));
    ASSERT_EQ(PaginasPdf(pdf), 1);
    const QString texto = TextoPdf(pdf);
    // The bank shows its number and name, and the date stored as 2026-04-10 reads 10/04/2026.
    // 1.000,00 is the full amount of invoice 101, not the 600 applied to it.
    for (const char *buscado :
        {"RECIBO DE COBRANZA", "SUPERMERCADO EL SOL", "FC-000100000101A", "FC-000100000102A",
            "Caja", "7-BANCO SUR", "10/04/2026", "1.100,50", "Un Mil Cien Pesos Con 50/100",
            // The lines' amounts with thousands separators, as the totals.
            "1.000,00", "500,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n"
                                                                << texto.toStdString();
    // The name goes without its extension because pdftoppm adds .png itself, and -singlefile keeps
    // it from adding a page number. The program must be installed for the check below to pass.
    const QString png = QDir(CarpetaCapturas()).filePath(QStringLiteral("recibo_cbct"));
    QProcess::execute(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
            QStringLiteral("-singlefile"), pdf, png});
    EXPECT_TRUE(QFile::exists(png + QStringLiteral(".png")));
}

namespace {

// A preview that opens no window and keeps the display lists it is handed.
struct VistaGrabada : VistaPreviaReporte
{
    void Mostrar(std::shared_ptr<const ListaVisual> lista, bool) override
    {
        vistas->push_back(lista);
    }
    // Shared, so the test can still read the lists after the preview itself has been handed over
    // to the reports.
    std::shared_ptr<std::vector<std::shared_ptr<const ListaVisual>>> vistas
        = std::make_shared<std::vector<std::shared_ptr<const ListaVisual>>>();
};

} // namespace

// A payment order on screen with its form: the means of payment given, the foreign line
// with its rate, the advance; every receipt form of the folder reads.
TEST_F(ReciboImpreso, OrdenDePagoEnPantalla)
{
    for (const char *nombre : {"CB.RPT", "CBCT.RPT", "CBFP.RPT", "LiqOPG.rpt", "OPG.RPT"})
        EXPECT_NO_THROW(DisenoReporte::Cargar(
            QStringLiteral(QV_DIR_REPORTES "/") + QString::fromLatin1(nombre)))
            << nombre;
    auto vista = std::make_unique<VistaGrabada>();
    // Taken before the move, since the pointer to the preview is empty afterwards.
    const auto vistas = vista->vistas;
    Reportes().FijarVistaPrevia(std::move(vista));
    QStringList claves;
    Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
        = [&](const QString &clave, const QString &, std::array<QString, 4> &a, const QString &) {
              claves << clave;
              a.fill(QStringLiteral(QV_DIR_REPORTES "/LiqOPG.rpt"));
              return a[0];
          };
    Ejecutar("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
             "DESTINODEFAULT) VALUES ('PG', 'X', NULL, '', '1', 'Pantalla')");
    Cabecera("PG", ", NOMBRE", ", 'PROVEEDORA DEL ESTE S.A.'");
    // 400 at a rate of 4 is shown as 100 in the foreign currency. With the cheque of 600 the order
    // comes to 1.000,00, and as nothing is applied the form must show an advance.
    Linea("PG", "1110401", "H", "400", {}, {}, "   2", "4");
    Linea("PG", "1120101", "H", "600", ", NROCOMPROBANTEBANCARIO, IDBANCO", ", '778899', '7'");
    QString tc = QStringLiteral("PG");
    ASSERT_TRUE(ReimprimirComprobante(tc, Id, {}, {}));
    EXPECT_EQ(claves, QStringList{QStringLiteral("LiqOPG")});
    ASSERT_EQ(vistas->size(), 1u);
    // One text per line, so a searched phrase cannot be found across two neighbouring texts.
    const QString texto = vistas->at(0)->Textos(0).join(QLatin1Char('\n'));
    for (const char *buscado : {"ORDEN DE PAGO", "VALORES ENTREGADOS", "PROVEEDORA DEL ESTE",
             "Dolares", "Cotiz: 4 Cant: 100", "778899", "7-BANCO SUR", "1.000,00", "Anticipo $",
             "Un Mil Pesos Con 00/100"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(buscado))) << buscado << "\n"
                                                                << texto.toStdString();
}

// The voucher's own account: a debit account on it is passed over, a cheque account on it
// still prints. The account is the voucher's own whatever blanks pad it.
TEST_F(ReciboImpreso, CuentaDelComprobante)
{
    Aplicacion("CBCT", "00000101", "1000");
    // The only payment line sits on the very account passed to the call below, so the account's
    // means of payment alone decides whether it prints.
    Linea("CBCT", "1130002", "D", "1000", ", NROCOMPROBANTEBANCARIO", ", 'z1'");
    for (const char *cuenta : {"1130002", "1130002  "})
        for (const char *medio : {"DB", "CH"}) {
            Ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = '%1' WHERE CODIGO = "
                                    "'1130002'")
                         .arg(QString::fromLatin1(medio)));
            QStringList formulas{QString()};
            ASSERT_TRUE(GeneraAuxiliarRecibo_PagoCobranza(
                "CBCT", "0001", "00000050", "X", QString::fromLatin1(cuenta), formulas, 1, -1));
            // The part both cases share. The columns come in ascending order, so the cheque's 4 to
            // 8 go between it and the invoice's 9. Number z1 prints as Z1, and with no bank given
            // column 6 is just the dash. The balance is 0,00 because 1000 is applied to an invoice
            // of 1000.
            const QString izquierda = "1|1=02/03/2026|2=FC-000100000101A|3=1000,00";
            EXPECT_EQ(Filas(),
                QStringList{QString::fromLatin1(medio) == "DB" ? izquierda + "|9=1000,00|11=0,00"
                                                               : izquierda
                            + "|4=Deudores|5=Z1|6=-|7=|8=1000,00|9=1000,00|10=   1|11=0,00"})
                << medio << " '" << cuenta << "'";
        }
}
