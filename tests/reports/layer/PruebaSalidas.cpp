/*
 * Saves small hand-built page lists as PDF, snapshot, HTML, RTF and spreadsheet, then checks what
 * was written by reading it back. Texto and Lista build the input and Leer loads an output as a
 * string; PDFs go through the PDF helpers, the spreadsheet through a Python process, and the
 * clipping check paints a page and counts its pixels. The tests that write files use a temporary
 * folder of their own, so they share no state and can run in any order.
 */
#include "ArchivosPdf.h"
#include "ErrorVB.h"
#include "ListaVisual.h"
#include "PintorReporte.h"
#include "SalidasReporte.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The box is 80 mm wide and 5 mm high wherever it is placed; a test that needs another width
// changes rect on the returned element.
ElementoVisual Texto(double x, double y, const QString &t, bool negrita = false)
{
    ElementoVisual e;
    e.rect = QRectF(x, y, 80, 5);
    e.texto = t;
    e.negrita = negrita;
    return e;
}

// Two pages with texts (one with markup characters and a line break), a picture, a line
// and a box.
ListaVisual Lista()
{
    ListaVisual l;
    l.titulo = QStringLiteral("Prueba de salidas");
    PaginaVisual p1;
    p1.elementos.push_back(Texto(10, 10, QStringLiteral("Factura A 0001-00000090"), true));
    p1.elementos.push_back(Texto(120, 10, QStringLiteral("Total 1.234,50")));
    // Markup characters and a line break share one text, so the HTML test can check escaping and
    // breaks together.
    p1.elementos.push_back(
        Texto(10, 20, QStringLiteral("Cliente <b>García & Hijos</b>\nAv. Mitre 1234")));
    ElementoVisual linea;
    linea.tipo = ElementoVisual::Tipo::Linea;
    linea.rect = QRectF(10, 30, 190, 0);
    p1.elementos.push_back(linea);
    ElementoVisual caja;
    caja.tipo = ElementoVisual::Tipo::Caja;
    caja.rect = QRectF(10, 40, 50, 20);
    p1.elementos.push_back(caja);
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ElementoVisual imagen;
    imagen.tipo = ElementoVisual::Tipo::Imagen;
    imagen.rect = QRectF(150, 40, 20, 20);
    // The buffer writes into the element's own byte array, so the PNG must be saved before
    // push_back copies the element into the page; copied earlier, the picture would be empty.
    QBuffer b(&imagen.imagen);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    p1.elementos.push_back(imagen);
    PaginaVisual p2;
    p2.elementos.push_back(Texto(10, 10, QStringLiteral("Segunda página")));
    l.paginas = {p1, p2};
    return l;
}

// A file that can't be opened gives an empty string, so the caller's expectations fail rather than
// the read. Bytes that aren't UTF-8 are replaced, which is why a PDF read this way is compared
// only by its ASCII header.
QString Leer(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

TEST(SalidasReporte, PdfInstantaneaHtmlYRtf)
{
    QTemporaryDir dir;
    const ListaVisual lista = Lista();

    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    GuardarReporte(lista, pdf, TipoArchivoReporte::Pdf);
    EXPECT_TRUE(Leer(pdf).startsWith(QLatin1String("%PDF-")));
    EXPECT_EQ(PaginasPdf(pdf), 2);
    const QString texto = TextoPdf(pdf);
    for (const char *t :
        {"Factura A 0001-00000090", "Total 1.234,50", "Av. Mitre 1234", "Segunda página"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;

    // The snapshot reads back as the same pages.
    const QString rpt = dir.filePath(QStringLiteral("r.RPT"));
    GuardarReporte(lista, rpt, TipoArchivoReporte::Instantanea);
    EXPECT_EQ(LeerInstantanea(rpt), lista);

    const QString html = dir.filePath(QStringLiteral("r.htm"));
    GuardarReporte(lista, html, TipoArchivoReporte::Html);
    const QString h = Leer(html);
    // The break must come out as a real tag while the text's own angle brackets are escaped:
    // escaping after inserting <br> would spoil it.
    EXPECT_TRUE(h.contains(
        QStringLiteral("Cliente &lt;b&gt;García &amp; Hijos&lt;/b&gt;<br>Av. Mitre 1234")));
    EXPECT_EQ(h.count(QStringLiteral("class=\"pagina\"")), 2);
    EXPECT_TRUE(h.contains(QStringLiteral("data:image/png;base64,")));

    const QString rtf = dir.filePath(QStringLiteral("r.rtf"));
    GuardarReporte(lista, rtf, TipoArchivoReporte::Rtf);
    const QString r = Leer(rtf);
    EXPECT_TRUE(r.startsWith(QLatin1String("{\\rtf1")));
    // Both texts are at y = 10, so they share a paragraph, in order of x (10, then 120) with a tab
    // between.
    EXPECT_TRUE(r.contains(QStringLiteral("Factura A 0001-00000090\\tab Total 1.234,50\\par")));
    // The á is U+00E1, decimal 225, written as an RTF Unicode escape; the question mark is the
    // fallback for readers that don't know the escape.
    EXPECT_TRUE(r.contains(QStringLiteral("\\page\nSegunda p\\u225?gina\\par")));
}

// The spreadsheet: a row per line, texts starting at one place in one column, amounts as
// numbers with their decimals; read back with openpyxl.
TEST(SalidasReporte, Planilla)
{
    QTemporaryDir dir;
    ListaVisual l;
    PaginaVisual p1;
    // Two x positions (10 and 140) make two columns, and three y positions (10, 15, 20) make three
    // rows.
    p1.elementos = {Texto(10, 10, QStringLiteral("Cuenta"), true),
        Texto(140, 10, QStringLiteral("Debe"), true), Texto(10, 15, QStringLiteral("1130001")),
        Texto(140, 15, QStringLiteral("412,80")), Texto(10, 20, QStringLiteral("Totales")),
        Texto(140, 20, QStringLiteral("-1.234,5"))};
    PaginaVisual p2;
    p2.elementos = {Texto(140, 10, QStringLiteral("Año 2025 ñandú"))};
    l.paginas = {p1, p2};
    // The caller's name, whatever its ending.
    const QString xls = dir.filePath(QStringLiteral("CUENTA_FC1.XLS"));
    GuardarReporte(l, xls, TipoArchivoReporte::Planilla);
    // Hidden files are listed too, so a leftover working file would show up beside the named one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("CUENTA_FC1.XLS")});
    QProcess py;
    // The script hands openpyxl an open file, not the path, because openpyxl refuses a path ending
    // in .xls.
    py.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"),
            QStringLiteral(
                "import sys, openpyxl\n"
                "ws = openpyxl.load_workbook(open(sys.argv[1], 'rb')).active\n"
                "for r in ws.iter_rows():\n"
                "    print('|'.join('' if c.value is None else '%s:%s:%s:%s' % (c.value, "
                "type(c.value).__name__, c.number_format, c.font.b) for c in r))\n"),
            xls});
    ASSERT_TRUE(py.waitForFinished(30000));
    const QStringList filas
        = QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'));
    // Must stop the test here when rows are lacking, since the lines below index up to filas[4].
    ASSERT_GE(filas.size(), 5) << py.readAllStandardError().toStdString();
    EXPECT_EQ(filas[0], QStringLiteral("Cuenta:str:General:True|Debe:str:General:True"));
    // The account number stays a string, while 412,80 becomes 412.8 and keeps its two decimals in
    // the format 0.00. In the next row -1.234,5 becomes -1234.5, with grouping and one decimal.
    EXPECT_EQ(filas[1], QStringLiteral("1130001:str:General:False|412.8:float:0.00:False"));
    EXPECT_EQ(filas[2], QStringLiteral("Totales:str:General:False|-1234.5:float:#,##0.0:False"));
    // Two empty cells: a blank row separates the pages. The second page's only text is at x = 140,
    // so it stays in the second column.
    EXPECT_EQ(filas[3], QStringLiteral("|"));
    EXPECT_EQ(filas[4], QStringLiteral("|Año 2025 ñandú:str:General:False"));
}

// The runtime's export turns a snapshot into another type; anything else is refused.
TEST(SalidasReporte, ExportarDesdeLaInstantanea)
{
    QTemporaryDir dir;
    const QString rpt = dir.filePath(QStringLiteral("CUENTA_FC1.RPT"));
    EscribirInstantanea(Lista(), rpt);
    const QString pdf = dir.filePath(QStringLiteral("CUENTA_FC1.PDF"));
    ExportarInstantanea(rpt, pdf, TipoArchivoReporte::Pdf);
    EXPECT_EQ(PaginasPdf(pdf), 2);
    EXPECT_TRUE(TextoPdf(pdf).contains(QStringLiteral("Segunda página")));

    struct Caso
    {
        QString origen;
        int numero;
        const char *mensaje;
    };
    // The second case reuses the PDF exported above as a file that exists but isn't a snapshot, so
    // that export has to run first.
    const Caso casos[] = {
        {dir.filePath(QStringLiteral("falta.RPT")), 53, "No se encontró el Reporte"},
        {pdf, 5, "no es un reporte guardado por el programa"},
    };
    for (const auto &c : casos) {
        try {
            ExportarInstantanea(c.origen, dir.filePath(QStringLiteral("x.pdf")), 31);
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.mensaje;
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), c.numero);
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.mensaje)))
                << e.Description().toStdString();
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("x.pdf"))));
}

// A file that cannot be written, an unknown type or no name: an error, and no file left.
TEST(SalidasReporte, FallasSinArchivosAMedias)
{
    QTemporaryDir dir;
    const QString enCarpetaQueFalta = dir.filePath(QStringLiteral("no/existe/r.pdf"));
    for (int tipo : {31, 7, 22, 15}) {
        EXPECT_THROW(GuardarReporte(Lista(), enCarpetaQueFalta, tipo), ErrorVB) << tipo;
        EXPECT_FALSE(QFileInfo::exists(enCarpetaQueFalta));
    }
    // The folder exists here, so the refusal has to come from the type and not from the path.
    const QString raro = dir.filePath(QStringLiteral("r.xyz"));
    EXPECT_THROW(GuardarReporte(Lista(), raro, 99), ErrorVB);
    EXPECT_FALSE(QFileInfo::exists(raro));
    EXPECT_THROW(GuardarReporte(Lista(), QString(), 31), ErrorVB);
    // Looking at the whole folder also catches a file left under a name not checked above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

} // namespace

// A text wider than its field is cut at the field's right side, as a form's field is: it
// never runs into the box beside it; its lines below the field's height still show.
TEST(SalidasReporte, UnTextoMasAnchoQueSuCampoNoInvadeElDeAlLado)
{
    ListaVisual l;
    PaginaVisual p;
    // Sixty letters without a space, in a field cut down to 30 mm, so it spans x = 10 to 40.
    ElementoVisual largo = Texto(10, 10, QString(60, u'W'));
    largo.rect.setWidth(30);
    p.elementos.push_back(largo);
    p.elementos.push_back(Texto(10, 20, QStringLiteral("uno\ndos\ntres")));
    l.paginas = {p};
    const QImage img = ImagenPagina(l, 0, 96);
    const double px = 96 / 25.4;
    // Counts pixels darker than mid grey in a rectangle given in millimetres; at 96 dpi a
    // millimetre is about 3.78 pixels, so x = 10 starts at pixel 37.
    auto oscuros = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = int(y0 * px); y < int(y1 * px); ++y)
            for (int x = int(x0 * px); x < int(x1 * px); ++x)
                n += qGray(img.pixel(x, y)) < 128;
        return n;
    };
    // Proves the text was painted at all; without it a blank page would pass the next check.
    EXPECT_GT(oscuros(10, 10, 40, 15), 0);
    // Starts 1 mm past the field's right side at 40, leaving room for rounding to whole pixels.
    EXPECT_EQ(oscuros(41, 9, 120, 16), 0);
    // The field ends at y = 25, so dark pixels from 29 down can only come from lines that overflow
    // it.
    EXPECT_GT(oscuros(10, 29, 40, 35), 0) << "the third line of a text with line breaks";
}
