/*
 * Checks the path from a layout in XML and a set of rows to pages of positioned elements, and from
 * there to images. The tests read a layout with DisenoReporte, build the rows in memory, pass both
 * with the run's formulas to MaquetarReporte and then inspect texts and rectangles in the
 * resulting pages, so no database takes part. Expected positions are in millimetres from the top
 * of the sheet and follow from the margins and band heights written in each layout; changing a
 * height there means working them out again. The last tests cover the pieces that feed this path:
 * value formats, RTF read as plain text, and layouts that include others or cannot be read.
 */
#include "ArchivosPdf.h"
#include "DatosReporte.h"
#include "DisenoReporte.h"
#include "ErrorVB.h"
#include "FormulaSeleccion.h"
#include "FormulasReporte.h"
#include "MaquetadorReporte.h"
#include "Moneda.h"
#include "PintorReporte.h"
#include "TextoRtf.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A voucher-like layout: a group per voucher with a logo from a field in its header and a
// footer at the page bottom with a growing text; two detail variants.
const char *kDiseno = R"(<report page="A4" margins="10,10,10,10" title="Prueba">
  <source><table name="T"/></source>
  <pageHeader height="10"><text x="0" y="0" w="100" h="5">Encabezado {@Empresa}</text></pageHeader>
  <group key="{T.CPTE}">
    <header height="22">
      <text x="0" y="0" w="100" h="5" font="Sans,10,bold">Comprobante {T.CPTE}</text>
      <image x="160" y="0" w="20" h="20" field="{T.LOGO}"/>
    </header>
    <footer height="20" atPageBottom="true">
      <text x="0" y="0" w="190" h="5" grow="true">{@PieDePagina}</text>
      <text x="150" y="14" w="40" h="5" align="right" sum="{T.IMPORTE}" format="#,##0.00"
            sumWhen="{T.TIPO} = 'IN'">Total {Suma}</text>
    </footer>
  </group>
  <detail when="{T.TIPO} = 'M'" height="7"><text x="0" y="1" w="190" h="5" font="Sans,9,bold">{T.TEXTO}</text></detail>
  <detail when="{T.TIPO} = 'IN'" height="10">
    <text x="0" y="0" w="120" h="5">{T.TEXTO}</text>
    <text x="150" y="0" w="40" h="5" align="right">{T.IMPORTE|#,##0.00}</text>
  </detail>
  <detail when="{T.TIPO} = 'IN' AND {@Marcar} = 'SI'" height="3"><line x="0" y="1" w="190" h="0"/></detail>
  <pageFooter height="8"><text x="0" y="2" w="190" h="5" align="center">Página {PageNumber} de {PageCount}</text></pageFooter>
</report>)";

// Encodes a small plain picture as PNG in memory. The buffer writes straight into the local array,
// which is then returned as the value of an image field or written to a file.
QByteArray Logo()
{
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return png;
}

// 60 rows of one voucher: a title row and 59 item rows of 10,50 each.
DatosReporte SesentaFilas()
{
    // The values of a row are matched to the column names by position, so both lists must keep the
    // same order.
    std::vector<std::vector<QVariant>> filas;
    for (int i = 0; i < 60; ++i) {
        // The raw amount counts ten-thousandths, so 105000 is 10,50. The title row carries it too:
        // the total is 619,50 for 59 rows only if the sum's condition leaves that row out, and
        // would be 630,00 otherwise.
        filas.push_back(
            {QStringLiteral("0001-00000090"), i == 0 ? QStringLiteral("M") : QStringLiteral("IN"),
                i == 0 ? QStringLiteral("Artículos") : QStringLiteral("Línea %1").arg(i),
                QVariant::fromValue(Moneda::DesdeCrudo(105000)), Logo()});
    }
    return DatosReporte(
        {QStringLiteral("T.CPTE"), QStringLiteral("T.TIPO"), QStringLiteral("T.TEXTO"),
            QStringLiteral("T.IMPORTE"), QStringLiteral("T.LOGO")},
        std::move(filas));
}

// Finds the first text element whose whole text matches, or returns null. The pointer refers to an
// element inside the page, so it is valid only while that page exists unchanged.
const ElementoVisual *Buscar(const PaginaVisual &p, const QString &texto)
{
    for (const auto &e : p.elementos) {
        if (e.tipo == ElementoVisual::Tipo::Texto && e.texto == texto)
            return &e;
    }
    return nullptr;
}

TEST(MaquetadoReporte, SesentaFilasEnVariasPaginas)
{
    const DisenoReporte d = DisenoReporte::Leer(kDiseno, QStringLiteral("prueba.rpt"));
    // The value for the foot of the voucher holds two line breaks, which makes it grow to three
    // lines in a box declared 5 high.
    const FormulasReporte f = FormulasReporte::Combinar(
        {QStringLiteral("Empresa = 'Los Álamos'"),
            QStringLiteral("PieDePagina = 'Su pago: EFECTIVO 1210\nSon pesos seiscientos "
                           "diecinueve con 50/100\nGracias por su compra'")},
        {});
    const ListaVisual lista = MaquetarReporte(d, SesentaFilas(), f);
    // Between the page header and footer there are 259 mm. On the first page the group header (22)
    // and the title (7) leave 230, room for 23 items of 10; the second takes 25, and the remaining
    // 11 go to the third together with the group footer.
    ASSERT_EQ(lista.paginas.size(), 3u);
    const int n = static_cast<int>(lista.paginas.size());
    const double limite = 297 - 10 - 8; // above the page footer

    QStringList lineas;
    for (int p = 0; p < n; ++p) {
        const PaginaVisual &pagina = lista.paginas[p];
        // Page header and footer on every page, with the page count known.
        EXPECT_TRUE(Buscar(pagina, QStringLiteral("Encabezado Los Álamos")));
        // The total number of pages appears on the first page already, so it has to be filled in
        // with a count known only once the rows are placed.
        const ElementoVisual *pie
            = Buscar(pagina, QStringLiteral("Página %1 de %2").arg(p + 1).arg(n));
        ASSERT_TRUE(pie) << p;
        // The footer band is 8 high and ends at the bottom margin, so it starts at 279. Its text
        // stands 2 lower, at 281.
        EXPECT_NEAR(pie->rect.top(), 297 - 10 - 8 + 2, 0.01);
        for (const auto &e : pagina.elementos) {
            // Collects the item texts page by page for the order check below, and makes sure that
            // none runs into the page footer.
            if (e.texto.startsWith(QStringLiteral("Línea"))) {
                lineas << e.texto;
                EXPECT_LE(e.rect.bottom(), limite + 0.01) << e.texto.toStdString();
            }
        }
        // The logo of the group header, on the first page only.
        const bool conImagen = std::any_of(pagina.elementos.begin(), pagina.elementos.end(),
            [](const auto &e) { return e.tipo == ElementoVisual::Tipo::Imagen; });
        // The group header is not repeated when the voucher continues on another page.
        EXPECT_EQ(conImagen, p == 0);
    }
    // Every item row once, in order.
    ASSERT_EQ(lineas.size(), 59);
    for (int i = 0; i < 59; ++i)
        EXPECT_EQ(lineas[i], QStringLiteral("Línea %1").arg(i + 1));

    // The title variant is bold; the line variant's formula is not set, so no lines.
    const ElementoVisual *titulo = Buscar(lista.paginas[0], QStringLiteral("Artículos"));
    ASSERT_TRUE(titulo);
    // Two detail variants print the same field. Only the one for type M has a bold font, so this
    // tells which of them was used.
    EXPECT_TRUE(titulo->negrita);
    for (const auto &p : lista.paginas)
        for (const auto &e : p.elementos)
            EXPECT_NE(e.tipo, ElementoVisual::Tipo::Linea);

    // The group footer: on the last page only, three lines high, at the page bottom.
    for (int p = 0; p + 1 < n; ++p)
        EXPECT_FALSE(Buscar(lista.paginas[p], QStringLiteral("Total 619,50")));
    const ElementoVisual *total = Buscar(lista.paginas.back(), QStringLiteral("Total 619,50"));
    ASSERT_TRUE(total);
    // The group footer is 20 high and rests on the page footer, so it starts at 259 even though
    // the rows end higher up. The total sits 14 below that, at 273.
    EXPECT_NEAR(total->rect.top(), limite - 20 + 14, 0.01);
    const ElementoVisual *pieGrupo = nullptr;
    for (const auto &e : lista.paginas.back().elementos) {
        if (e.texto.startsWith(QLatin1String("Su pago")))
            pieGrupo = &e;
    }
    ASSERT_TRUE(pieGrupo);
    EXPECT_EQ(pieGrupo->texto.count(QLatin1Char('\n')), 2);
    // Three lines of at least 3.5 each come to more than 10.5, so the box has grown beyond its
    // declared 5.
    EXPECT_GT(pieGrupo->rect.height(), 3 * 3.5);
    // The grown text still fits in the 20 of the band, so the band keeps its height and its top
    // stays at 259.
    EXPECT_NEAR(pieGrupo->rect.top(), limite - 20, 0.01);

    // Draws the page from the computed elements, which shows that the positions and the logo bytes
    // can really be painted.
    const QImage imagen = ImagenPagina(lista, 0, 100);
    EXPECT_TRUE(ImagenConContenido(imagen));
    ASSERT_TRUE(imagen.save(CarpetaCapturas() + QStringLiteral("/reporte_60_filas_p1.png")));
    ASSERT_TRUE(ImagenPagina(lista, n - 1, 100)
                    .save(CarpetaCapturas() + QStringLiteral("/reporte_60_filas_ultima.png")));
}

// A footer that does not fit below the last rows moves to a new page; a group that asks
// for it starts on a new page; with no rows the page still has its header and footer.
TEST(MaquetadoReporte, SaltosYReporteSinFilas)
{
    // The page footer prints a field of the row besides the page numbers, which lets the test see
    // which row it was taken from.
    const DisenoReporte d = DisenoReporte::Leer(R"(<report margins="10,10,10,10">
        <source><table name="T"/></source>
        <group key="{T.G}" pageBreak="before">
          <header height="10"><text>Grupo {T.G}</text></header>
          <footer height="230"><text>Fin {T.G}</text></footer>
        </group>
        <detail height="5"><text>{T.X}</text></detail>
        <pageFooter height="5"><text>{PageNumber}/{PageCount} {T.X}</text></pageFooter></report>)",
        QStringLiteral("x.rpt"));
    std::vector<std::vector<QVariant>> filas;
    // Rows 0 to 9 belong to group A and 10 to 19 to group B. The change of key between two
    // neighbouring rows is what closes one group and opens the next.
    for (int i = 0; i < 20; ++i)
        filas.push_back({i < 10 ? QStringLiteral("A") : QStringLiteral("B"), QString::number(i)});
    const ListaVisual lista = MaquetarReporte(
        d, DatosReporte({QStringLiteral("T.G"), QStringLiteral("T.X")}, filas), {});
    // A's rows, A's footer on its own page, B on a new page, B's footer on its own.
    ASSERT_EQ(lista.paginas.size(), 4u);
    EXPECT_TRUE(lista.Textos(0).contains(QStringLiteral("Grupo A")));
    EXPECT_TRUE(lista.Textos(1).contains(QStringLiteral("Fin A")));
    EXPECT_TRUE(lista.Textos(2).contains(QStringLiteral("Grupo B")));
    EXPECT_TRUE(lista.Textos(3).contains(QStringLiteral("Fin B")));
    // The page footer shows the page's last row.
    EXPECT_TRUE(lista.Textos(0).contains(QStringLiteral("1/4 9")));
    // The last page holds only B's footer and no rows, yet it shows 19: the page footer keeps the
    // last row placed before it.
    EXPECT_TRUE(lista.Textos(3).contains(QStringLiteral("4/4 19")));

    const ListaVisual vacia
        = MaquetarReporte(d, DatosReporte({QStringLiteral("T.G"), QStringLiteral("T.X")}, {}), {});
    ASSERT_EQ(vacia.paginas.size(), 1u);
    // Without rows no group is opened, so neither of its bands appears. The field in the page
    // footer prints as nothing, and the blank before it remains.
    EXPECT_EQ(vacia.Textos(0), QStringList{QStringLiteral("1/1 ")});

    // A row that does not fit goes to the next page and shows that page's number.
    const DisenoReporte alto = DisenoReporte::Leer(R"(<report page="A4" margins="10,10,10,10">
        <source><table name="T"/></source>
        <detail height="100"><text>{T.X} p{PageNumber}</text></detail></report>)",
        QStringLiteral("y.rpt"));
    std::vector<std::vector<QVariant>> cinco;
    for (int i = 0; i < 5; ++i)
        cinco.push_back({QString::number(i)});
    const ListaVisual saltos
        = MaquetarReporte(alto, DatosReporte({QStringLiteral("T.X")}, cinco), {});
    ASSERT_EQ(saltos.paginas.size(), 3u);
    EXPECT_EQ(saltos.Textos(0), (QStringList{QStringLiteral("0 p1"), QStringLiteral("1 p1")}));
    // The third row must say p2. Its text has to be made after the decision to change page, or it
    // would still show the number of the page it did not fit on.
    EXPECT_EQ(saltos.Textos(1), (QStringList{QStringLiteral("2 p2"), QStringLiteral("3 p2")}));
    EXPECT_EQ(saltos.Textos(2), QStringList{QStringLiteral("4 p3")});
    // The second band of the page starts below the top margin of 10 and the first band of 100.
    EXPECT_DOUBLE_EQ(saltos.paginas[1].elementos[1].rect.y(), 110);
}

// A picture from a file beside the layout (found without regard to case), an RTF value
// printed as its text, and a condition on a formula.
TEST(MaquetadoReporte, ImagenDeArchivoTextoRtfYCondicionDeFormula)
{
    QTemporaryDir dir;
    const QByteArray logo = Logo();
    QFile img(dir.filePath(QStringLiteral("logo.png")));
    ASSERT_TRUE(img.open(QIODevice::WriteOnly));
    img.write(logo);
    // Closed explicitly so that the bytes are on disk before the layout that refers to the picture
    // is used.
    img.close();
    QFile rpt(dir.filePath(QStringLiteral("OT.rpt")));
    ASSERT_TRUE(rpt.open(QIODevice::WriteOnly));
    // The condition is inside an XML attribute, so its <> has to be written with entities.
    rpt.write(R"(<report><source><table name="T"/></source>
        <reportHeader height="20"><image x="0" y="0" w="30" h="15" file="LOGO.PNG"/></reportHeader>
        <detail height="5"><text w="100" grow="true" rtf="auto">{T.TEXTO}</text>
          <text x="120" w="20" when="{@NoMostrarImportes} &lt;&gt; 'SI'">{T.IMPORTE|0.00}</text></detail>
        </report>)");
    rpt.close();
    // Loaded from its path and not from text, which gives the layout the folder where the picture
    // is looked for.
    const DisenoReporte d = DisenoReporte::Cargar(dir.filePath(QStringLiteral("OT.rpt")));
    const DatosReporte datos({QStringLiteral("T.TEXTO"), QStringLiteral("T.IMPORTE")},
        {{QStringLiteral(R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}Cambio de aceite\par Filtro})"),
            QVariant::fromValue(Moneda::DesdeEntero(12))}});
    // With no formulas set, NoMostrarImportes reads as empty. That differs from 'SI', so the
    // amount is printed.
    const ListaVisual con = MaquetarReporte(d, datos, {});
    ASSERT_EQ(con.paginas.size(), 1u);
    const auto &elementos = con.paginas[0].elementos;
    // The report header comes before the rows, so its picture is the first element of the page.
    ASSERT_EQ(elementos.front().tipo, ElementoVisual::Tipo::Imagen);
    // The page carries the bytes of the file unchanged; decoding is left to the painting.
    EXPECT_EQ(elementos.front().imagen, logo);
    EXPECT_EQ(con.Textos(0),
        (QStringList{QStringLiteral("Cambio de aceite\nFiltro"), QStringLiteral("12,00")}));
    // The same layout and rows again with the formula set to 'SI': only the amount disappears, and
    // the text beside it stays.
    const ListaVisual sin = MaquetarReporte(
        d, datos, FormulasReporte::Combinar({QStringLiteral("NoMostrarImportes = 'SI'")}, {}));
    EXPECT_EQ(sin.Textos(0), QStringList{QStringLiteral("Cambio de aceite\nFiltro")});
}

// A layout's conditions of any size: a long chain computes; one nested past the bound, or
// outside the shapes, stops the run with a message that names the layout, wherever it
// stands (a band's, an element's or a sum's condition).
TEST(MaquetadoReporte, CondicionesDeCualquierTamano)
{
    // Builds a layout whose three conditions can be set apart from each other: one on the detail
    // band, one on its text and one on the sum. An empty condition on the text lets it print for
    // all rows.
    auto diseno = [](const QString &banda, const QString &elemento, const QString &suma) {
        QString xml = QStringLiteral(R"(<report><source><table name="T"/></source>
            <detail height="5" when="%1"><text w="50" when="%2">{T.TEXTO}</text></detail>
            <reportFooter height="5"><text w="50" sum="{T.IMPORTE}" sumWhen="%3">Total {Suma}</text>
            </reportFooter></report>)");
        // Escaping is needed because the conditions contain < and >, which would break the
        // attribute. The three values are put in with one call, so text inside one condition is
        // not taken for the place of another.
        xml = xml.arg(banda.toHtmlEscaped(), elemento.toHtmlEscaped(), suma.toHtmlEscaped());
        return DisenoReporte::Leer(xml.toUtf8(), QStringLiteral("prueba.rpt"));
    };
    const DatosReporte datos(
        {QStringLiteral("T.TIPO"), QStringLiteral("T.TEXTO"), QStringLiteral("T.IMPORTE")},
        {{QStringLiteral("IN"), QStringLiteral("Línea 1"), 2},
            {QStringLiteral("M"), QStringLiteral("Título"), 3}});
    // Repeats the template with the index in place of %1, joined by the given word, whose
    // surrounding blanks the caller supplies.
    auto cadena = [](const char *plantilla, const char *palabra) {
        QStringList t;
        for (int i = 0; i < 20000; ++i)
            t << QString::fromUtf8(plantilla).arg(i);
        return t.join(QString::fromUtf8(palabra));
    };
    const QString ninguno = cadena("{T.TIPO} <> 'X%1'", " AND ");
    // The last term is the only one that matches a row, so a chain cut short at any point would
    // leave out the row of type IN.
    const QString enLista
        = cadena("{T.TIPO} = 'X%1'", " or ") + QStringLiteral(" OR {T.TIPO} = 'IN'");

    // Long chains: the band of every row, the text and the amount only of the row in the list.
    const ListaVisual lista = MaquetarReporte(diseno(ninguno, enLista, enLista), datos, {});
    // Both rows pass the band's condition, but only the IN row passes those of the text and the
    // sum, hence one text and a total of 2,00.
    ASSERT_EQ(lista.paginas.size(), 1u);
    EXPECT_EQ(
        lista.Textos(0), (QStringList{QStringLiteral("Línea 1"), QStringLiteral("Total 2,00")}));
    // The first chain is true for both rows, so both texts print and the total is 2 + 3 = 5,00.
    EXPECT_EQ(MaquetarReporte(diseno(ninguno, {}, ninguno), datos, {}).Textos(0),
        (QStringList{
            QStringLiteral("Línea 1"), QStringLiteral("Título"), QStringLiteral("Total 5,00")}));

    const QString termino = QStringLiteral("{T.TIPO} = 'IN'");
    const QString parentesis
        = QStringLiteral("(").repeated(30000) + termino + QStringLiteral(")").repeated(30000);
    const QString nots = QStringLiteral("NOT ").repeated(30000) + termino;
    const QString niveles
        = QStringLiteral("más de %1 niveles anidados").arg(FormulaSeleccion::MaximoAnidamiento);
    struct Caso
    {
        const char *nombre;
        DisenoReporte diseno;
        QString motivo;
    };
    // These layouts are built outside the try block, so a bad condition must not stop the reading
    // of a layout. The error is expected later, from MaquetarReporte.
    const Caso casos[] = {
        {"banda", diseno(parentesis, {}, {}), niveles},
        {"elemento", diseno({}, nots, {}), niveles},
        {"suma", diseno({}, {}, QStringLiteral("{T.TIPO} =")),
            QStringLiteral("se esperaba un valor")},
        {"cadena rota", diseno(ninguno + QStringLiteral(" AND"), {}, {}),
            QStringLiteral("se esperaba un campo")},
    };
    for (const auto &c : casos) {
        try {
            MaquetarReporte(c.diseno, datos, {});
            ADD_FAILURE() << c.nombre;
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), ErrorVB::LlamadaNoValida) << c.nombre;
            // The name of the layout comes first, then the formula's own message with its reason.
            // An error in a band, an element or a sum is reported in the same way.
            EXPECT_TRUE(e.Description().startsWith(
                QStringLiteral("El archivo de reporte prueba.rpt no es válido: Fórmula de "
                               "selección no válida (")
                + c.motivo))
                << c.nombre << ": " << e.Description().left(300).toStdString();
            // The nested conditions are over 30000 characters long, so the message can hold no
            // more than a short piece of them.
            EXPECT_LT(e.Description().size(), 500) << c.nombre;
        }
    }
}

// Results use a comma for decimals and a point for thousands, although the format itself is
// written the other way round.
TEST(MaquetadoReporte, ValoresConFormato)
{
    struct Caso
    {
        QVariant valor;
        const char *formato;
        const char *texto;
    };
    // The raw amount 12345675 is 1234,5675 and rounds to 1234,57. Without a format an amount or a
    // double shows two decimals and an integer none. A text is read as a number or a date only
    // when the format asks for one; otherwise it keeps even its trailing blanks. Null and binary
    // values print as nothing.
    const Caso casos[] = {
        {QVariant::fromValue(Moneda::DesdeCrudo(12345675)), "#,##0.00", "1.234,57"},
        {QVariant::fromValue(Moneda::DesdeCrudo(-12345675)), "0.00", "-1234,57"},
        {QVariant::fromValue(Moneda::DesdeCrudo(12345675)), "", "1234,57"},
        {QStringLiteral("1234.5"), "0.000", "1234,500"},
        {1234567, "#,##0", "1.234.567"},
        {2.5, "", "2,50"},
        {42, "", "42"},
        {QStringLiteral("2025-03-07 10:20:00"), "dd/MM/yyyy", "07/03/2025"},
        {QStringLiteral("FC  "), "", "FC  "},
        {QVariant(), "0.00", ""},
        {QByteArray("x"), "", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(
            TextoValorReporte(c.valor, QString::fromUtf8(c.formato)), QString::fromUtf8(c.texto))
            << c.texto;
}

// Covers what has to vanish (font and colour tables, the generator group), what becomes a
// character, and what becomes a line break or a tab.
TEST(MaquetadoReporte, TextoRtfComoTextoPlano)
{
    struct Caso
    {
        const char *rtf;
        const char *texto;
    };
    const Caso casos[] = {
        {R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0\fs20 Cambio de aceite\par Filtro nuevo\par})",
            "Cambio de aceite\nFiltro nuevo"},
        {R"({\rtf1\ansi Cami\'f3n \u241?and\'fa {\*\generator Riched20;}fin})", "Camión ñandú fin"},
        {R"({\rtf1 Llaves \{ y \} y barra \\\tab tab)", "Llaves { y } y barra \\\ttab"},
        // A \uN outside the 16-bit range, or too long to read, is no character.
        {R"({\rtf1 a\u70000?b\u99999999999?c\u8364?d\u-3?e})", "a\uFFFDb\uFFFDc\u20ACd\uFFFDe"},
    };
    for (const auto &c : casos) {
        // Each sample must also be recognised as RTF, since a layout with rtf="auto" has to tell
        // it from ordinary text.
        EXPECT_TRUE(EsTextoRtf(QString::fromUtf8(c.rtf)));
        EXPECT_EQ(RtfATexto(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.texto)) << c.rtf;
    }
    EXPECT_FALSE(EsTextoRtf(QStringLiteral("texto común")));
}

// An include lets one layout serve another name (found without regard to case); missing
// and malformed files are refused with a message that names them.
TEST(DisenoReporte, InclusionesYArchivosConErrores)
{
    QTemporaryDir dir;
    // The file is closed when the helper returns, so each layout is complete on disk before
    // another one includes it.
    auto escribir = [&](const QString &nombre, const QByteArray &texto) {
        QFile f(dir.filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto);
    };
    escribir(QStringLiteral("FC.RPT"),
        R"(<report page="A4" title="Factura"><source><table name="V_MV_CPTE"/></source>
        <detail height="5"><text>{V_MV_CPTE.TC}</text></detail></report>)");
    escribir(QStringLiteral("FC-A.rpt"),
        R"(<report title="Factura A"><include file="fc.rpt"/></report>)");
    // Includes a layout that itself includes another, so the table is reached through two levels.
    escribir(QStringLiteral("Rollo.rpt"), R"(<report page="ROLL80"><include file="FC-A.rpt"/>
        <detail height="4"><text>{V_MV_CPTE.IDCOMPROBANTE}</text></detail></report>)");
    escribir(QStringLiteral("Roto.rpt"), "<report><source><table name=\"X\"/>\n<detail></report>");
    escribir(QStringLiteral("Raro.rpt"), "<report><script>borrar</script></report>");
    // A layout that includes itself would never finish loading; the limit on include levels is
    // what ends it.
    escribir(QStringLiteral("Ciclo.rpt"), R"(<report><include file="Ciclo.rpt"/></report>)");

    const DisenoReporte a = DisenoReporte::Cargar(dir.filePath(QStringLiteral("FC-A.rpt")));
    // The title of the including layout wins over the one it brings in, while the tables come from
    // the included file.
    EXPECT_EQ(a.titulo, QStringLiteral("Factura A"));
    EXPECT_EQ(a.tablas.front().nombre, QStringLiteral("V_MV_CPTE"));
    ASSERT_EQ(a.detalles.size(), 1u);
    const DisenoReporte r = DisenoReporte::Cargar(dir.filePath(QStringLiteral("Rollo.rpt")));
    // The roll replaces the A4 page of the included layout: 80 wide, with a height that is not
    // fixed in advance.
    EXPECT_TRUE(r.altoAutomatico);
    EXPECT_DOUBLE_EQ(r.pagina.width(), 80);
    // A layout's own detail band takes the place of the included one. If they were added together
    // there would be two here, and each row would print twice.
    ASSERT_EQ(r.detalles.size(), 1u);
    EXPECT_EQ(r.detalles.front().elementos.front().plantilla,
        QStringLiteral("{V_MV_CPTE.IDCOMPROBANTE}"));

    struct Caso
    {
        const char *archivo;
        int numero;
        const char *mensaje;
    };
    // A file that does not exist carries another number (53) than one that was found but refused
    // (5), so callers can tell the two apart.
    const Caso casos[] = {
        {"NoEsta.rpt", 53, "No se encuentra el archivo de reporte"},
        {"Roto.rpt", 5, "no es válido (línea"},
        {"Raro.rpt", 5, "elemento desconocido <script>"},
        {"Ciclo.rpt", 5, "demasiados niveles de <include>"},
    };
    for (const auto &c : casos) {
        try {
            DisenoReporte::Cargar(dir.filePath(QString::fromUtf8(c.archivo)));
            ADD_FAILURE() << c.archivo;
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), c.numero) << c.archivo;
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.mensaje)))
                << e.Description().toStdString();
            // Compares just the first four characters of the file name, enough to tell these four
            // files apart.
            EXPECT_TRUE(e.Description().contains(QString::fromUtf8(c.archivo).left(4)))
                << c.archivo;
        }
    }
}

} // namespace
