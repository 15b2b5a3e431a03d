/*
 * Prints vouchers from database rows through the report layer and checks what comes out, with no
 * real printer or preview window. The fixture stores a credit note and a small report layout, then
 * installs a printer source that writes each job to a numbered PDF and a preview that records what
 * it is asked to show. Tests set copies and destination in the configuration table, run the print
 * call, and read back the PDF text, the list of jobs or the recorded views. The recorders share
 * their lists with the fixture through shared pointers, so results stay readable after the report
 * layer has taken ownership of them.
 */
#include "ArchivosPdf.h"
#include "DialogosGuion.h"
#include "EstadoInicio.h"
#include "ImpresorasReporte.h"
#include "ImprimirComprobante.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "VistaPreviaReporte.h"
#include "clsReportes.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Branch, number and letter run together: 0001, 00000077 and A. It must agree with the SUCURSAL,
// NUMERO and LETRA that SetUp stores for the same voucher.
const QString Id = QStringLiteral("000100000077A");

// Every printer job is a PDF file of its own.
struct ImpresoraPdf : ImpresorasReporte
{
    explicit ImpresoraPdf(QString carpeta_)
        : carpeta(std::move(carpeta_))
    { }
    QStringList Nombres() const override
    {
        return {QStringLiteral("Caja"), QStringLiteral("Barra")};
    }
    QString Predeterminada() const override { return QStringLiteral("Caja"); }
    std::unique_ptr<QPrinter> Crear(const QString &nombre) const override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        // The name is recorded before the file name is built, so the list's size is the job's
        // number counting from 1: the first job goes to trabajo1.pdf. Tests rely on this numbering
        // to find each job's file.
        trabajos->push_back(nombre);
        p->setOutputFileName(
            QDir(carpeta).filePath(QStringLiteral("trabajo%1.pdf").arg(trabajos->size())));
        return p;
    }
    QString carpeta;
    // Shared because the fixture keeps a copy of the pointer after this object is handed over. It
    // also lets the const Crear append to the list, since only the pointer itself is const there.
    std::shared_ptr<QStringList> trabajos = std::make_shared<QStringList>();
};

// Keeps each display list instead of opening a window. Holding the shared pointer keeps the list
// alive, so its texts can be read once the print call has returned.
struct VistaGrabada : VistaPreviaReporte
{
    void Mostrar(std::shared_ptr<const ListaVisual> lista, bool) override
    {
        vistas->push_back(lista);
    }
    std::shared_ptr<std::vector<std::shared_ptr<const ListaVisual>>> vistas
        = std::make_shared<std::vector<std::shared_ptr<const ListaVisual>>>();
};

// A voucher prepared by the print-table builder and printed through the report layer: the
// layout shows the copy name and the customer of the print rows.
class DespachoImpreso : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        Sesion::Actual().gClaveEstacion = QStringLiteral("CAJA1|OPERADOR");
        // The single arg(Id) fills both '%1' marks, so the header row and its item row carry the
        // same voucher key. The amounts agree with each other: 100 net plus 21 percent is 121.
        Ejecutar(QStringLiteral(
            "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
            "IMPORTE, SUCURSAL, NUMERO, LETRA, MONEDA) VALUES ('2026-03-04 00:00:00', 'NC  ', "
            "'%1', 0, '1001', 'ALMACEN LA ESQUINA', 121, '0001', '00000077', 'A', '1');"
            "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
            "SECUENCIA, ID, DESCRIPCION, CANTIDAD, IMPORTE, TOTAL, IMPORTE_S_IVA, ALICIVA) "
            "VALUES ('NC  ', '%1', 0, 'ART1', 1, 1, 'Yerba 1 kg', 1, 121, 121, 100, 21)")
                     .arg(Id));
        QFile diseno(dir.filePath(QStringLiteral("Cpte.rpt")));
        // The layout joins the voucher to its print rows, so the database row supplies the
        // customer's name while the detail band takes only print rows whose TIPO is 'IN'. The copy
        // name comes from the Encabezado formula in the page header, which is how the tests tell
        // one copy from another.
        ASSERT_TRUE(diseno.open(QIODevice::WriteOnly));
        diseno.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report page="A5" margins="10,10,10,10" title="Comprobante">
  <source>
    <table name="V_MV_CPTE"/>
    <table name="AUX_MV_CPTE" to="V_MV_CPTE" on="TC,IDCOMPROBANTE,IDCOMPLEMENTO"/>
    <order>+{AUX_MV_CPTE.ID}</order>
  </source>
  <pageHeader height="16">
    <text x="0" y="0" w="120" h="7" font="Sans,12,bold">{@Encabezado}</text>
    <text x="0" y="8" w="120" h="6" font="Sans,10">{V_MV_CPTE.NOMBRE} - {@NombreEmpresa}</text>
  </pageHeader>
  <detail when="{AUX_MV_CPTE.TIPO} = 'IN'" height="6">
    <text x="0" y="0" w="120" h="5" font="Sans,9">{AUX_MV_CPTE.TIPO} {AUX_MV_CPTE.COLUMNA1}</text>
  </detail>
</report>
)");
        // Closing flushes the layout to disk; the report layer opens it later by its path.
        diseno.close();
        auto impresoras = std::make_unique<ImpresoraPdf>(dir.path());
        // Taken before the move, which leaves the local pointer empty. The same holds for the
        // preview's list below.
        trabajos = impresoras->trabajos;
        Reportes().FijarImpresoras(std::move(impresoras));
        auto vista = std::make_unique<VistaGrabada>();
        vistas = vista->vistas;
        Reportes().FijarVistaPrevia(std::move(vista));
        // Replaces the choice of report files: fills the four paths, using Cpte.rpt wherever the
        // test left an empty name. The array is read when the hook is called, not when it is set,
        // so a test can change archivos after SetUp and even between two print calls.
        Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
            = [this](const QString &, const QString &, std::array<QString, 4> &a, const QString &) {
                  for (int i = 0; i < 4; ++i)
                      a[i] = archivos[i].isEmpty() ? dir.filePath(QStringLiteral("Cpte.rpt"))
                                                   : dir.filePath(archivos[i]);
                  return a[0];
              };
    }

    // Leaves exactly one row in the printer table, so no earlier configuration can compete with
    // it. The printer value joins name and port with a bar.
    void Configurar(const QString &copias, const QString &destino)
    {
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIG_IMP_CPTE"));
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, "
                                "CANTCOPIAS, DESTINODEFAULT) VALUES ('NC', 'A', NULL, 'Caja|USB1', "
                                "'%1', '%2')")
                     .arg(copias, destino));
    }

    QTemporaryDir dir;
    // One report file name per copy position, relative to dir; an empty one means the default
    // layout.
    std::array<QString, 4> archivos;
    std::shared_ptr<QStringList> trabajos;
    std::shared_ptr<std::vector<std::shared_ptr<const ListaVisual>>> vistas;
};

// To the printer: one job per copy, ORIGINAL, DUPLICADO, TRIPLICADO and from the fourth on
// TRIPLICADO again, each with the voucher's rows.
TEST_F(DespachoImpreso, CopiasALaImpresora)
{
    Configurar(QStringLiteral("5"), QStringLiteral("Impresora"));
    ImprimirComprobanteDe(QStringLiteral("NC"), Id, -1);
    // Stops the test here if the count is wrong, since the lines below index into the list and
    // open one file per job.
    ASSERT_EQ(trabajos->size(), 5);
    EXPECT_EQ(trabajos->at(0), QStringLiteral("Caja"));
    const char *nombres[] = {"ORIGINAL", "DUPLICADO", "TRIPLICADO", "TRIPLICADO", "TRIPLICADO"};
    for (int i = 0; i < 5; ++i) {
        const QString pdf = dir.filePath(QStringLiteral("trabajo%1.pdf").arg(i + 1));
        EXPECT_EQ(PaginasPdf(pdf), 1) << i;
        const QString texto = TextoPdf(pdf);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(nombres[i]))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("ALMACEN LA ESQUINA"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("IN"))) << texto.toStdString();
    }
    // The configured 'Caja|USB1' is split at the bar into printer name and port.
    EXPECT_EQ(Reportes().NombreImpresora, QStringLiteral("Caja"));
    EXPECT_EQ(Reportes().PuertoImpresora, QStringLiteral("USB1"));
    EXPECT_EQ(Reportes().Estado, 30);
    // Leaves a picture of the second copy in the captures folder, made by the external pdftoppm
    // tool. The singlefile option keeps the page number out of the name, so the check below can
    // name the file exactly.
    QProcess::execute(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
            QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("trabajo2.pdf")),
            QDir(CarpetaCapturas()).filePath(QStringLiteral("despacho_duplicado"))});
    EXPECT_TRUE(
        QFile::exists(QDir(CarpetaCapturas()).filePath(QStringLiteral("despacho_duplicado.png"))));
}

// On screen: the same file is shown once for all copies; another file is shown too.
TEST_F(DespachoImpreso, PantallaMuestraCadaArchivoUnaVez)
{
    Configurar(QStringLiteral("3"), QStringLiteral("Pantalla"));
    ImprimirComprobanteDe(QStringLiteral("NC"), Id, -1);
    // Three copies share one path, so only the first is shown, under the name ORIGINAL.
    ASSERT_EQ(vistas->size(), 1u);
    EXPECT_TRUE(vistas->at(0)->Textos(0).contains(QStringLiteral("ORIGINAL")));
    EXPECT_TRUE(trabajos->isEmpty());

    // Same content under another path: a view is counted by the file's path, not by what the
    // layout holds.
    QFile::copy(dir.filePath(QStringLiteral("Cpte.rpt")), dir.filePath(QStringLiteral("Otro.rpt")));
    // Position 2 is the third copy. Copies one and two share Cpte.rpt and give one view, the third
    // gives another, so the second view carries TRIPLICADO.
    archivos = {QString(), QString(), QStringLiteral("Otro.rpt"), QString()};
    // Emptied in place, because the recording preview writes to this same vector; pointing the
    // fixture at a new one would lose the later views.
    vistas->clear();
    ImprimirComprobanteDe(QStringLiteral("NC"), Id, -1);
    ASSERT_EQ(vistas->size(), 2u);
    EXPECT_TRUE(vistas->at(1)->Textos(0).contains(QStringLiteral("TRIPLICADO")));
}

// A report file missing at copy 2 of 3: one message, the other two copies print.
TEST_F(DespachoImpreso, ArchivoFaltanteUnMensaje)
{
    Configurar(QStringLiteral("3"), QStringLiteral("Impresora"));
    // Only the second copy points to a file that does not exist.
    archivos = {QString(), QStringLiteral("NoEsta.rpt"), QString(), QString()};
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se encuentra el Formulario "));
    ImprimirComprobanteDe(QStringLiteral("NC"), Id, -1);
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_TRUE(guion->Mostrados()[0].texto.endsWith(QStringLiteral("NoEsta.rpt")));
    // Jobs are numbered as printers are created, so the skipped copy uses no number and the third
    // copy lands in trabajo2.pdf.
    ASSERT_EQ(trabajos->size(), 2);
    EXPECT_TRUE(TextoPdf(dir.filePath(QStringLiteral("trabajo2.pdf")))
                    .contains(QStringLiteral("TRIPLICADO")));
}

// No printer at all: the report layer's error reaches the operator, who leaves; nothing
// else prints and the voucher is untouched.
TEST_F(DespachoImpreso, SinImpresoras)
{
    struct Ninguna : ImpresorasReporte
    {
        QStringList Nombres() const override { return {}; }
        QString Predeterminada() const override { return {}; }
        std::unique_ptr<QPrinter> Crear(const QString &) const override { return nullptr; }
    };
    // Takes the place of the PDF printers set in SetUp, so the names, the default and the printer
    // created are all empty.
    Reportes().FijarImpresoras(std::make_unique<Ninguna>());
    Configurar(QStringLiteral("2"), QStringLiteral("Impresora"));
    // Joins name and amount into one value, so a single comparison after the print call covers
    // both.
    const QString antes = Uno(QStringLiteral("SELECT NOMBRE || IMPORTE FROM V_MV_CPTE"));
    GuionDialogos guion;
    // Two copies are configured but only one message is scripted: answering Abort must end the run
    // before the second copy asks again.
    guion->MsgBox(vb::Abort, QStringLiteral("impresora"));
    ImprimirComprobanteDe(QStringLiteral("NC"), Id, -1);
    EXPECT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE || IMPORTE FROM V_MV_CPTE")), antes);
}

// An order: the whole order on the voucher's printer, then on the bar printer only the
// lines of its rubro (the other rows of the print table, header and headings, stay).
TEST_F(DespachoImpreso, PedidoPartidoPorImpresora)
{
    const QString np = QStringLiteral("000100000009A");
    // The two articles differ in IDRUBRO, COC for the pizza and BAR for the beer, and the bar
    // setting names the printer Barra together with BAR. Only the beer line therefore belongs on
    // the second job.
    Ejecutar(QStringLiteral(
        "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
        "IMPORTE, SUCURSAL, NUMERO, LETRA, MONEDA) VALUES ('2026-03-04 00:00:00', 'NP  ', "
        "'%1', 0, '1001', 'MESA 4', 50, '0001', '00000009', 'A', '1');"
        "INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, IDRUBRO) VALUES "
        "('PIZZA', 'Pizza', 'COC'), ('CERVEZA', 'Cerveza', 'BAR');"
        "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
        "SECUENCIA, ID, DESCRIPCION, CANTIDAD, IMPORTE, TOTAL, IMPORTE_S_IVA, ALICIVA) VALUES "
        "('NP  ', '%1', 0, 'PIZZA', 1, 1, 'Pizza', 1, 40, 40, 40, 0), "
        "('NP  ', '%1', 0, 'CERVEZA', 2, 2, 'Cerveza', 1, 10, 10, 10, 0);"
        "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
        "('DATOS', 'NPS_IMPRESION_BAR', 'Barra|COM2', 'BAR|');"
        "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
        "DESTINODEFAULT) VALUES ('NP', 'A', NULL, 'Caja|USB1', '1', 'Impresora')")
                 .arg(np));
    ImprimirComprobanteDe(QStringLiteral("NP"), np, -1);
    // The order counts as well as the names: the full order comes first, so trabajo1.pdf is the
    // whole and trabajo2.pdf the bar's part.
    ASSERT_EQ(*trabajos, (QStringList{QStringLiteral("Caja"), QStringLiteral("Barra")}));
    // The search minds case, so PIZZA matches the article code and not the description stored as
    // Pizza.
    const QString todo = TextoPdf(dir.filePath(QStringLiteral("trabajo1.pdf")));
    EXPECT_TRUE(todo.contains(QStringLiteral("PIZZA")) && todo.contains(QStringLiteral("CERVEZA")))
        << todo.toStdString();
    const QString barra = TextoPdf(dir.filePath(QStringLiteral("trabajo2.pdf")));
    EXPECT_TRUE(barra.contains(QStringLiteral("MESA 4"))) << barra.toStdString();
    EXPECT_TRUE(barra.contains(QStringLiteral("CERVEZA"))) << barra.toStdString();
    EXPECT_FALSE(barra.contains(QStringLiteral("PIZZA"))) << barra.toStdString();
}

// The report-file choice of the program over the forms of reportes/: the credit note's form,
// two copies to the printer, each with its copy name, no message.
TEST_F(DespachoImpreso, FormularioDelRepositorio)
{
    Sesion::Actual().Modulo<EstadoInicio>().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
    // Clears the fixture's hook so that the program makes its own choice of file, now from the
    // folder set on the line above.
    Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte = nullptr;
    Configurar(QStringLiteral("2"), QStringLiteral("Impresora"));
    GuionDialogos guion; // no message expected
    ImprimirComprobanteDe(QStringLiteral("NC"), Id, -1);
    ASSERT_EQ(trabajos->size(), 2);
    const QString original = TextoPdf(dir.filePath(QStringLiteral("trabajo1.pdf")));
    EXPECT_TRUE(original.contains(QStringLiteral("ORIGINAL"))) << original.toStdString();
    EXPECT_TRUE(original.contains(QStringLiteral("ALMACEN LA ESQUINA"))) << original.toStdString();
    // The item's description, which tells that the detail lines reach this form and not just its
    // header.
    EXPECT_TRUE(original.contains(QStringLiteral("Yerba 1 kg"))) << original.toStdString();
    EXPECT_TRUE(TextoPdf(dir.filePath(QStringLiteral("trabajo2.pdf")))
                    .contains(QStringLiteral("DUPLICADO")));
    QProcess::execute(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
            QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("trabajo1.pdf")),
            QDir(CarpetaCapturas()).filePath(QStringLiteral("despacho_nota_de_credito"))});
}

// An accounting voucher shows each entry it posted on the date, on screen.
TEST_F(DespachoImpreso, AsientosDelComprobanteContable)
{
    // Entries 11 and 12 are dated 4 March and entry 13 the day after, all for the same voucher.
    // Asking for 04/03/2026 must therefore give two views, with 13 left out.
    Ejecutar(QStringLiteral(
        "INSERT INTO V_TA_CPTE (CODIGO, SISTEMA) VALUES ('ASI', 'CONTABLE');"
        "INSERT INTO MV_ASIENTOS (FECHA, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, "
        "[Debe-Haber], IMPORTE, PERIODO, TC, SUCURSAL, NUMERO, LETRA) VALUES "
        "('2026-03-04 00:00:00', 3, 11, '111', 1, 'D', 10, 2026, 'ASI', '0001', '00000005', 'A'), "
        "('2026-03-04 00:00:00', 3, 11, '112', 2, 'H', 10, 2026, 'ASI', '0001', '00000005', 'A'), "
        "('2026-03-04 00:00:00', 3, 12, '111', 1, 'D', 7, 2026, 'ASI', '0001', '00000005', 'A'), "
        "('2026-03-04 00:00:00', 3, 12, '112', 2, 'H', 7, 2026, 'ASI', '0001', '00000005', 'A'), "
        "('2026-03-05 00:00:00', 3, 13, '111', 1, 'D', 9, 2026, 'ASI', '0001', '00000005', 'A')"));
    Sesion::Actual().Modulo<EstadoInicio>().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
    GuionDialogos guion; // no message expected
    QStringList orden{QString()};
    QString seleccion;
    short destino = 0;
    // Starts false and is set by the call: the ASI type is stored with SISTEMA 'CONTABLE', which
    // makes the voucher an accounting one.
    bool contable = false;
    ImprimirComprobante(QStringLiteral("ASI"), QStringLiteral("000100000005A"), QStringLiteral("0"),
        QStringLiteral("ASI"), orden, seleccion, {QString()}, destino, false,
        QStringLiteral("04/03/2026"), QString(), contable, false);
    EXPECT_TRUE(contable);
    // One view for each entry of the date, in entry order, so the first is number 11; the empty
    // job list below confirms that nothing went to a printer.
    ASSERT_EQ(vistas->size(), 2u);
    EXPECT_TRUE(vistas->at(0)->Textos(0).join(' ').contains(QStringLiteral("11")));
    EXPECT_TRUE(trabajos->isEmpty());
}

} // namespace
