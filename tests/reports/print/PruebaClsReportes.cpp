#include "ArchivosPdf.h"
#include "BaseDePrueba.h"
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "ErrorVB.h"
#include "EstadoInicio.h"
#include "ImpresionReporte.h"
#include "ImpresoraPdfPrueba.h"
#include "ImpresorasReporte.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "VistaPreviaReporte.h"
#include "clsReportes.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Narrows a run to one entry, FC 0001-00000090, so the page counts and texts expected below depend
// on that entry alone.
const QString kSeleccion = QStringLiteral("{MV_ASIENTOS.TC} = 'FC' AND {MV_ASIENTOS.SUCURSAL} = "
                                          "'0001' AND {MV_ASIENTOS.NUMERO} = '00000090'");

// Acts as a machine with no printer: no names, an empty default and a null printer, so a run can
// only end in an error.
struct SinImpresoras : ImpresorasReporte
{
    QStringList Nombres() const override { return {}; }
    QString Predeterminada() const override { return {}; }
    std::unique_ptr<QPrinter> Crear(const QString &) const override { return nullptr; }
};

// googletest builds a new fixture for each test, so the database, session and folder below are not
// shared between tests.
class PruebaClsReportes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // without a connection.
        ASSERT_TRUE(sesion.Conectada());
        Sesion::Actual().Modulo<EstadoInicio>().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
    }
    // Turns a thrown ErrorVB into a value the test can inspect. Other exception types pass through
    // and fail the test.
    static ErrorVB Falla(const std::function<void()> &accion)
    {
        try {
            accion();
        } catch (const ErrorVB &e) {
            return e;
        }
        // Number 0 and this text match no expected error, so a run that wrongly succeeds shows up
        // plainly in the failed comparison.
        return ErrorVB(0, QStringLiteral("<sin error>"));
    }

    // The destination and options come from the component, not from here. The connection text
    // carries a password on purpose: the file test searches the output for it. f1 is a formula for
    // this run only.
    void Correr(const QString &f1 = {})
    {
        Reportes().Imprimir(QStringLiteral("ASIENTOS"), {QString()}, kSeleccion,
            QStringLiteral("DSN=QV; UID=sa; PWD=secreto"), f1);
    }

    // Order matters: sesion is built from base, so base must be declared first; it is then also
    // destroyed after sesion.
    BaseDePrueba base{true};
    SesionEnBase sesion{base};
    QTemporaryDir dir;
};

TEST_F(PruebaClsReportes, CodigosDeDestino)
{
    // The literal numbers are pinned here because the other tests use the functions and would not
    // notice a changed code.
    EXPECT_EQ(clsReportes::DestinoPantalla(), 0);
    EXPECT_EQ(clsReportes::DestinoImpresora(), 1);
    EXPECT_EQ(clsReportes::DestinoArchivo(), 2);
    EXPECT_EQ(clsReportes::DestinoMail(), 3);
    EXPECT_EQ(Reportes().Destino, clsReportes::DestinoPantalla());
}

// File destination: no name is an error the caller can retry after setting one; the options
// stay for the next runs; the connection text reaches no file.
TEST_F(PruebaClsReportes, ArchivoConSusOpciones)
{
    clsReportes &r = Reportes();
    r.Destino = clsReportes::DestinoArchivo();
    // Three entries go in and 2 is expected, since the empty one does not count.
    EXPECT_EQ(r.AsignarFormulas(
                  {QStringLiteral("EMPRESA = 'Lista'"), QStringLiteral("Otra='x'"), QString()}),
        2);

    ErrorVB e = Falla([&] { Correr(); });
    EXPECT_EQ(e.Description(),
        QStringLiteral("No se indicó el archivo de salida del reporte (PrintFileName)."));
    r.AsignarOpcion(QStringLiteral("PrintFileName"), dir.filePath(QStringLiteral("a.RPT")));
    // With the name set, the next missing option is reported: the name is checked before the type.
    e = Falla([&] { Correr(); });
    EXPECT_TRUE(e.Description().contains(QStringLiteral("PrintFileType")));
    // A number given as text is accepted and reads back as 7 further down, whereas "PDF" is
    // refused.
    r.AsignarOpcion(QStringLiteral("PrintFileType"), QStringLiteral("7"));
    Correr();
    const QString snapshot = dir.filePath(QStringLiteral("a.RPT"));
    ASSERT_TRUE(QFileInfo::exists(snapshot));
    QFile f(snapshot);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray contenido = f.readAll();
    // The search for "Lista" gives these two checks their weight: it shows that texts are stored
    // readable in the file, so a leaked password would be found.
    EXPECT_FALSE(contenido.contains("secreto"));
    EXPECT_FALSE(contenido.contains("DSN="));
    EXPECT_TRUE(contenido.contains("Lista"));

    // The type stays; a run's own formula replaces the list's.
    r.AsignarOpcion(QStringLiteral("PrintFileName"), dir.filePath(QStringLiteral("b.RPT")));
    // The lower-case name still matches EMPRESA from the list, so formula names are compared
    // without regard to case.
    Correr(QStringLiteral("empresa = 'Propia'"));
    ASSERT_TRUE(r.UltimaLista());
    EXPECT_TRUE(r.UltimaLista()->Textos(0).contains(QStringLiteral("Propia")));
    EXPECT_EQ(r.Opcion(QStringLiteral("PrintFileType")).toInt(), 7);

    // Converts the snapshot already on disk, without a new run or a selection.
    clsReportes::ExportarArchivo(snapshot, dir.filePath(QStringLiteral("a.PDF")), 31);
    EXPECT_TRUE(
        TextoPdf(dir.filePath(QStringLiteral("a.PDF"))).contains(QStringLiteral("ALMACEN GARCIA")));

    // A bad value and an unknown option name both fail on assignment, not later in the run.
    EXPECT_THROW(r.AsignarOpcion(QStringLiteral("PrintFileType"), QStringLiteral("PDF")), ErrorVB);
    EXPECT_THROW(r.AsignarOpcion(QStringLiteral("Otra"), 1), ErrorVB);
}

// A missing or malformed layout: a clear message and nothing written.
TEST_F(PruebaClsReportes, ArchivoDeReporteQueFaltaOEstaRoto)
{
    clsReportes &r = Reportes();
    // The component's own folder takes precedence over the session's. It starts empty, so the
    // first run finds no layout.
    r.RutaReportes = dir.path();
    r.Destino = clsReportes::DestinoArchivo();
    r.AsignarOpcion(QStringLiteral("PrintFileName"), dir.filePath(QStringLiteral("x.pdf")));
    r.AsignarOpcion(QStringLiteral("PrintFileType"), 31);
    ErrorVB e = Falla([&] { Correr(); });
    EXPECT_EQ(e.Number(), 53);
    EXPECT_EQ(e.Description(),
        QStringLiteral("No se encuentra el archivo de reporte %1")
            .arg(dir.filePath(QStringLiteral("ASIENTOS.rpt"))));
    // The run asks for ASIENTOS and the file is asientos.RPT: the lookup ignores case, and the
    // message names the file as it is on disk.
    QFile roto(dir.filePath(QStringLiteral("asientos.RPT")));
    ASSERT_TRUE(roto.open(QIODevice::WriteOnly));
    roto.write("<report><source>");
    roto.close();
    e = Falla([&] { Correr(); });
    EXPECT_EQ(e.Number(), 5);
    EXPECT_TRUE(e.Description().startsWith(QStringLiteral("El archivo de reporte %1 no es válido")
                                               .arg(dir.filePath(QStringLiteral("asientos.RPT")))))
        << e.Description().toStdString();
    // The output name was valid during both failed runs, so a missing file proves that neither
    // wrote anything.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.pdf"))));

    // Mended, the caller's retry runs.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("asientos.RPT"))));
    // QFile::copy does not overwrite, so the broken file has to be removed first.
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_DIR_REPORTES "/Asientos.rpt"),
        dir.filePath(QStringLiteral("asientos.RPT"))));
    Correr();
    EXPECT_EQ(PaginasPdf(dir.filePath(QStringLiteral("x.pdf"))), 1);
}

// A layout whose condition cannot be read (outside the shapes, or nested past the bound)
// ends the run with a message that names the layout: nothing is shown or written, and the
// component prints the mended layout on the caller's retry.
TEST_F(PruebaClsReportes, CondicionDelDisenoQueNoSeLee)
{
    // The counter lives outside the view because the component takes ownership of the view.
    struct VistaContada : VistaPreviaReporte
    {
        int *veces;
        explicit VistaContada(int *v)
            : veces(v)
        { }
        void Mostrar(std::shared_ptr<const ListaVisual>, bool) override { ++*veces; }
    };
    int mostradas = 0;
    clsReportes &r = Reportes();
    r.RutaReportes = dir.path();
    r.FijarVistaPrevia(std::make_unique<VistaContada>(&mostradas));
    QFile original(QStringLiteral(QV_DIR_REPORTES "/Asientos.rpt"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QString diseno = QString::fromUtf8(original.readAll());
    const QString condicion = QStringLiteral("when=\"{MV_ASIENTOS.Debe-Haber} = 'D'\"");
    // Without this text in the layout the replacement below would change nothing, and every case
    // would run the intact layout.
    ASSERT_TRUE(diseno.contains(condicion));
    const QString archivo = dir.filePath(QStringLiteral("Asientos.rpt"));
    // Truncating matters because the layouts differ greatly in length. A failed ASSERT leaves only
    // this lambda, not the test.
    auto escribir = [&](const QString &texto) {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
    };
    const QString pdf = dir.filePath(QStringLiteral("x.pdf"));
    const QString termino = QStringLiteral("{MV_ASIENTOS.Debe-Haber} = 'D'");
    struct Caso
    {
        QString condicion;
        QString motivo;
    };
    // One case has an unquoted value; the others nest 30000 levels, by parentheses and by NOT, to
    // show that the limit of 512 covers both.
    const Caso casos[] = {
        {QStringLiteral("{MV_ASIENTOS.Debe-Haber} = D"), QStringLiteral("texto no admitido: D")},
        {QStringLiteral("(").repeated(30000) + termino + QStringLiteral(")").repeated(30000),
            QStringLiteral("más de 512 niveles anidados")},
        {QStringLiteral("NOT ").repeated(30000) + termino,
            QStringLiteral("más de 512 niveles anidados")},
    };
    for (const int destino : {clsReportes::DestinoPantalla(), clsReportes::DestinoArchivo()}) {
        r.Destino = destino;
        r.AsignarOpcion(QStringLiteral("PrintFileName"), pdf);
        r.AsignarOpcion(QStringLiteral("PrintFileType"), 31);
        for (const auto &c : casos) {
            // Works on a copy, since replace changes the string in place and diseno is needed
            // intact for each case and for the final repair.
            escribir(QString(diseno).replace(
                condicion, QStringLiteral("when=\"%1\"").arg(c.condicion.toHtmlEscaped())));
            const ErrorVB e = Falla([&] { Correr(); });
            EXPECT_EQ(e.Number(), ErrorVB::LlamadaNoValida);
            EXPECT_TRUE(e.Description().startsWith(
                QStringLiteral("El archivo de reporte %1 no es válido: Fórmula de selección no "
                               "válida (%2)")
                    .arg(archivo, c.motivo)))
                << e.Description().left(300).toStdString();
            // The nested conditions run to tens of thousands of characters, so this shows that the
            // message does not quote them.
            EXPECT_LT(e.Description().size(), 600);
        }
        EXPECT_EQ(mostradas, 0);
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }

    // Mended, the same component prints it.
    escribir(diseno);
    // Destino is still the file from the loop's last pass; the screen run follows separately.
    Correr();
    EXPECT_EQ(PaginasPdf(pdf), 1);
    r.Destino = clsReportes::DestinoPantalla();
    Correr();
    EXPECT_EQ(mostradas, 1);
}

TEST_F(PruebaClsReportes, ImpresoraPorDefectoOError)
{
    clsReportes &r = Reportes();
    r.Destino = clsReportes::DestinoImpresora();
    r.FijarImpresoras(std::make_unique<SinImpresoras>());
    r.NombreImpresora = QStringLiteral("HP LaserJet");
    ErrorVB e = Falla([&] { Correr(); });
    EXPECT_EQ(e.Description(),
        QStringLiteral(
            "No se encontró la impresora \"HP LaserJet\" y no hay una impresora predeterminada."));
    r.NombreImpresora.clear();
    e = Falla([&] { Correr(); });
    EXPECT_EQ(e.Description(), QStringLiteral("No hay ninguna impresora instalada."));

    // No name: the default printer, without a notice.
    auto pdf = std::make_unique<ImpresoraPdf>();
    // The path must be set before the move, as the component owns the printers afterwards.
    pdf->archivo = dir.filePath(QStringLiteral("caja.pdf"));
    r.FijarImpresoras(std::move(pdf));
    Correr();
    EXPECT_EQ(PaginasPdf(dir.filePath(QStringLiteral("caja.pdf"))), 1);
}

TEST_F(PruebaClsReportes, CorreoConSuPdf)
{
    clsReportes &r = Reportes();
    r.Destino = clsReportes::DestinoMail();
    ErrorVB e = Falla([&] { Correr(); });
    EXPECT_EQ(
        e.Description(), QStringLiteral("El envío de reportes por correo no está disponible."));
    QString adjunto;
    // The hook receives the path of a finished PDF. The file lies in the temporary folder, not in
    // dir, so the test deletes it itself.
    r.FijarEnvioCorreo([&](const QString &pdf) { adjunto = pdf; });
    Correr();
    EXPECT_TRUE(adjunto.startsWith(Carpetas::Temporal()));
    EXPECT_TRUE(TextoPdf(adjunto).contains(QStringLiteral("VENTAS")));
    QFile::remove(adjunto);
}

// Without Modal the program's preview is shown and the run returns at once; the window owns
// its pages and goes when closed.
TEST_F(PruebaClsReportes, VistaPreviaNoModal)
{
    clsReportes &r = Reportes();
    r.Modal = false;
    Correr(QStringLiteral("Encabezado = 'DUPLICADO'"));
    QPrintPreviewDialog *vista = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QPrintPreviewDialog *>(w); d && d->isVisible())
            vista = d;
    }
    ASSERT_TRUE(vista);
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Asiento contable - DUPLICADO"));
    // A QPointer becomes null when its object is destroyed, so it can tell a deleted window from a
    // merely hidden one.
    QPointer<QPrintPreviewDialog> guardia(vista);
    vista->close();
    QTest::qWait(50);
    // Delivers a deletion still waiting in the queue, which ordinary event processing may leave
    // there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guardia.isNull());
}

// The 80 mm slip of a short entry, on the printer and as a file: an upright page 80 mm wide
// (never a landscape sheet), as long as the entry and at least as long as wide.
TEST_F(PruebaClsReportes, RolloDe80mmEnPdf)
{
    // Reads the page size in points from pdfinfo. Without a match it returns an invalid QSizeF of
    // -1 by -1, which fails the width check.
    auto tamano = [](const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(30000);
        const auto m = QRegularExpression(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"))
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
    };
    clsReportes &r = Reportes();
    auto impresora = std::make_unique<ImpresoraPdf>();
    impresora->archivo = dir.filePath(QStringLiteral("rollo_impresora.pdf"));
    r.FijarImpresoras(std::move(impresora));
    r.Destino = clsReportes::DestinoImpresora();
    r.Imprimir(QStringLiteral("Asientos_80mm"), {QString()}, kSeleccion, QString());
    r.Destino = clsReportes::DestinoArchivo();
    r.AsignarOpcion(QStringLiteral("PrintFileName"), dir.filePath(QStringLiteral("rollo.pdf")));
    r.AsignarOpcion(QStringLiteral("PrintFileType"), 31);
    r.Imprimir(QStringLiteral("Asientos_80mm"), {QString()}, kSeleccion, QString());
    for (const char *archivo : {"rollo_impresora.pdf", "rollo.pdf"}) {
        const QSizeF pagina = tamano(dir.filePath(QString::fromLatin1(archivo)));
        // Points are millimetres / 25.4 * 72: 80 mm gives about 226.8, and the 120 mm limit below
        // about 340.2.
        EXPECT_NEAR(pagina.width(), 80 / 25.4 * 72, 1) << archivo;
        EXPECT_GE(pagina.height(), pagina.width()) << archivo;
        EXPECT_LT(pagina.height(), 120 / 25.4 * 72) << archivo;
    }
    QPrinter impresoraDeLaVista(QPrinter::HighResolution);
    // UltimaLista is the list of the file run just made; a fresh printer prepared from it must
    // also come out upright.
    PrepararImpresora(impresoraDeLaVista, *r.UltimaLista());
    EXPECT_EQ(impresoraDeLaVista.pageLayout().orientation(), QPageLayout::Portrait);
    // Leaves an image to look at; its result is not checked.
    QProcess::execute(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
            QStringLiteral("-singlefile"), dir.filePath(QStringLiteral("rollo_impresora.pdf")),
            CarpetaCapturas() + QStringLiteral("/asiento_80mm_impresora")});
}

} // namespace
