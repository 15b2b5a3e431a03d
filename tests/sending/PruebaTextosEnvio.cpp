// The texts of the sending screen: HTML body, colours, style sheet, budget link, instant
// message, phone number, messaging address, remote names and the upload body.

#include "CarpetaFuente.h"
#include "EnlaceDocumento.h"
#include "ErrorVB.h"
#include "EstiloHtml.h"
#include "ExportacionReporte.h"
#include "FrmEnviar.h"
#include "MensajeWhatsapp.h"
#include "PublicacionWeb.h"
#include "SesionDePrueba.h"
#include "clsSistema.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Stands in for a random digit source so that results can be compared exactly. It hands out the
// given digits in order and starts over at the end, so {4, 5} gives 4, 5, 4 and so on. The list
// and the position are held through shared pointers: copies of the returned function advance the
// same sequence instead of each starting again. The list must not be empty, since its size is the
// divisor.
std::function<int()> Digitos(std::vector<int> d)
{
    auto cola = std::make_shared<std::vector<int>>(std::move(d));
    auto i = std::make_shared<size_t>(0);
    return [cola, i] { return (*cola)[(*i)++ % cola->size()]; };
}

} // namespace

// TextoAHtml has two results, and each case checks both: the returned page and the argument, which
// it rewrites in place. The argument gets its line breaks marked but keeps its characters
// unescaped, while the page has them escaped too.
TEST(TextoAHtml, EscapaLoTipeadoYMarcaLosRetornos)
{
    struct Caso
    {
        QString texto, html, queda;
    } casos[] = {
        {"a\r\nb", "<HTML><BODY>a<BR>\nb</BODY></HTML>", "a<BR>\nb"},
        {"", "<HTML><BODY></BODY></HTML>", ""},
        {"1 < 2 & <b>", "<HTML><BODY>1 &lt; 2 &amp; &lt;b&gt;</BODY></HTML>", "1 < 2 & <b>"},
        // The budget's link line stays a link, its values escaped; any other anchor is text.
        {"Hola\r\n<a href='https://p.test/b?id=1&ib=2'> 'VER <AQUI> & FIRMAR' </a>.",
            "<HTML><BODY>Hola<BR>\n<a href='https://p.test/b?id=1&amp;ib=2'> 'VER &lt;AQUI&gt; "
            "&amp; FIRMAR' </a>.</BODY></HTML>",
            "Hola<BR>\n<a href='https://p.test/b?id=1&ib=2'> 'VER <AQUI> & FIRMAR' </a>."},
        {"<a href='javascript:x()'> 'L' </a>.",
            "<HTML><BODY>&lt;a href='javascript:x()'&gt; 'L' &lt;/a&gt;.</BODY></HTML>",
            "<a href='javascript:x()'> 'L' </a>."},
    };
    for (auto &c : casos) {
        // A copy is passed because the call changes its argument; the case's own text stays intact
        // for the failure message.
        QString t = c.texto;
        EXPECT_EQ(TextoAHtml(t), c.html) << c.texto.toStdString();
        EXPECT_EQ(t, c.queda);
    }
}

// The low byte of the number is red and the third byte is blue, the reverse of the HTML order:
// 16711680 is hexadecimal FF0000 and gives #0000FF. Bits above the low 24 are dropped, so
// -2147483633, which is 8000000F, gives #0F0000. Numbers may come as text with blanks around them.
TEST(ColorAHtml, ColoresDeWindowsEnHtml)
{
    const std::pair<QVariant, QString> casos[]
        = {{255, "#FF0000"}, {16711680, "#0000FF"}, {0, "#000000"}, {65280, "#00FF00"},
            {QStringLiteral("-2147483633"), "#0F0000"}, {QStringLiteral(" 255 "), "#FF0000"}};
    // The sending screen's own twin gives the same colour.
    for (const auto &[color, html] : casos) {
        EXPECT_EQ(ColorAHtml(color), html) << color.toString().toStdString();
        EXPECT_EQ(FrmEnviar::ColorARGB(color), html) << color.toString().toStdString();
    }
    EXPECT_THROW(ColorAHtml(QStringLiteral("rojo")), ErrorVB);
    // Numeric text can fail too: this value does not fit in 32 bits, and the result is an error
    // rather than a truncated colour.
    EXPECT_THROW(ColorAHtml(QStringLiteral("99999999999")), ErrorVB);
    EXPECT_THROW(FrmEnviar::ColorARGB(QStringLiteral("rojo")), ErrorVB);
}

// Adds nothing to its base; it gives these tests a suite name of their own and the session whose
// database supplies the classifications.
class HojaDeEstilo : public SesionDePrueba
{
};

// Writes the sheet three times into the same folder while rows are added between the writings.
// Each call replaces the previous sheet, and the rows inserted earlier are still there, so the
// order of the steps matters to the counts and to the final comparison.
TEST_F(HojaDeEstilo, LineasFijasYUnaClasePorClasificacionConColor)
{
    QTemporaryDir carpeta;
    EscribirEstiloCtrlDiff(carpeta.path());
    QFile hoja(carpeta.filePath(QStringLiteral("Style_CtrlDIFF.css")));
    ASSERT_TRUE(hoja.open(QIODevice::ReadOnly));
    const QByteArray sola = hoja.readAll();
    // Closed before the next writing, and because the same QFile cannot be opened again while it
    // is open.
    hoja.close();
    // The base count: one coloured classification must raise it by exactly one line, to 34.
    EXPECT_EQ(sola.count("\r\n"), 33);
    EXPECT_TRUE(sola.startsWith("/* Vidozov ez Ovadozorero: style sheet */\r\n"
                                "/* Define colores, fuentes y atributos de estilo  */\r\n"
                                "/* Background de p\xe1gina */\r\n"));
    EXPECT_TRUE(sola.contains(
        ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: "
        "black;}\r\n.TableRowAbierto{  font-size"));
    EXPECT_TRUE(sola.endsWith(".BotonDisabled {background-color:#CCCCFF; color:#000000;}\r\n"));

    // Two rows but only one new class: the row without a colour adds no line. The code '07 ' loses
    // its blank, as the class name must be .TableRowClasificacion07.
    Ejecutar("INSERT INTO TA_CLASIFICACIONES (CODIGO, COLOR) VALUES ('07 ', '255'), ('08', NULL)");
    EscribirEstiloCtrlDiff(carpeta.path());
    ASSERT_TRUE(hoja.open(QIODevice::ReadOnly));
    const QByteArray con = hoja.readAll();
    EXPECT_EQ(con.count("\r\n"), 34);
    EXPECT_TRUE(con.contains("black;}\r\n.TableRowClasificacion07{ background: #FF0000; "
                             "font-size: 10; FONT-FAMILY: Verdana; font-color: black;}\r\n"
                             ".TableRowAbierto{"));
    hoja.close();

    // The whole sheet, byte for byte (Windows-1252, CR LF), against the one kept with the tests.
    Ejecutar("INSERT INTO TA_CLASIFICACIONES (CODIGO, COLOR) VALUES (' AZ', 16711680)");
    // The third row has its blank in front of the code and its colour as a number instead of text,
    // so the stored sheet covers both forms.
    EscribirEstiloCtrlDiff(carpeta.path());
    ASSERT_TRUE(hoja.open(QIODevice::ReadOnly));
    QFile esperada(CarpetaDeFuente(__FILE__) + QStringLiteral("/datos/Style_CtrlDIFF.css"));
    ASSERT_TRUE(esperada.open(QIODevice::ReadOnly));
    EXPECT_EQ(hoja.readAll(), esperada.readAll());
}

// Each character of the account becomes a block of three, the other two places being filled with
// random digits. Its place moves along by one per block and starts over after the third: "12" with
// the digits 1, 2, 3, 4 gives 112 and 324, so 112324. The result is three times as long as the
// input, and an empty account stays empty.
TEST(EnlacePresupuesto, MezclaLaCuentaEntreDigitosAlAzar)
{
    EXPECT_EQ(MezclarId(QStringLiteral("123"), Digitos({4, 5, 6, 7, 8, 9})), "145627893");
    EXPECT_EQ(MezclarId(QStringLiteral("1234"), Digitos({4, 5, 6, 7, 8, 9, 1, 2})), "145627893412");
    EXPECT_EQ(MezclarId({}, Digitos({1})), "");
    EXPECT_EQ(LinkPresupuestoWeb(QStringLiteral("portal.test"), QStringLiteral("12"),
                  QStringLiteral(" 7 "), QString(), Digitos({1, 2, 3, 4})),
        "https://portal.test/ac/budget_file?id=112324&ib=106&idc=7");
    // The legend needs both the type PR and the setting SI, in either case of letters; otherwise
    // it is empty.
    EXPECT_EQ(LeyendaLink(QStringLiteral("pr"), QStringLiteral("si")),
        "LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI");
    EXPECT_EQ(LeyendaLink(QStringLiteral("FC"), QStringLiteral("SI")), "");
    EXPECT_EQ(LeyendaLink(QStringLiteral("PR"), QStringLiteral("NO")), "");
}

// Setting the link again must replace the line already there, so applying the change twice gives
// the same text as applying it once. An empty legend means no link, and the text comes back
// untouched.
TEST(EnlacePresupuesto, LaLineaSeReemplazaSinAmontonarRenglones)
{
    const QString leyenda = LeyendaLink(QStringLiteral("PR"), QStringLiteral("SI"));
    const QString linea = QStringLiteral("<a href='L'> '") + leyenda + QStringLiteral("' </a>.");
    const QString una = CambiarLinkMensaje(QStringLiteral("Hola"), leyenda, QStringLiteral("L"));
    EXPECT_EQ(una, QStringLiteral("Hola\r\n") + linea);
    EXPECT_EQ(CambiarLinkMensaje(una, leyenda, QStringLiteral("L")), una);
    // As the message box gives the text back, with LF alone.
    EXPECT_EQ(
        CambiarLinkMensaje(QStringLiteral("Hola\n") + linea, leyenda, QStringLiteral("L")), una);
    EXPECT_EQ(CambiarLinkMensaje(QStringLiteral("Hola"), QString(), QStringLiteral("L")), "Hola");
    // A closing mark before the opening one is no link line: the text stays whole.
    EXPECT_EQ(
        CambiarLinkMensaje(QStringLiteral("x' </a>. <a href='y"), leyenda, QStringLiteral("L")),
        QStringLiteral("x' </a>. <a href='y\r\n") + linea);
}

// The subject always follows the message, and the link comes last, only if there is one. Blanks
// around the subject and a single link are removed, but the line breaks around a list of links are
// kept. A balance message is left out as if it were empty, and an anchor becomes its address with
// the legend on the next line, since the instant message is plain text.
TEST(MensajeWhatsapp, ArmaElMensajeConAsuntoYEnlaces)
{
    const QString leyenda = QStringLiteral("LINK PARA VISUALIZAR Y FIRMAR NUESTRA PROPUESTA, AQUI");
    struct Caso
    {
        QString mensaje, asunto, link, esperado;
    } casos[] = {
        {"Hola", "Factura 1", "", "Hola\r\n \r\n\r\nFactura 1\r\n"},
        {"", " Factura ", " https://d/x.pdf ",
            "\r\nFactura\r\n\r\nLink del documento : https://d/x.pdf\r\n"},
        {"SALDO CONSOLIDADO DE CAJA al dia", "Caja", "", "\r\nCaja\r\n"},
        {"Vea <a href='http://p'> '" + leyenda + "' </a>.", "PR", "",
            "Vea http://p\r\n" + leyenda + "\r\n \r\n\r\nPR\r\n"},
        // Several documents: one label, then the links on lines of their own.
        {"a", "b", "\r\nL2\r\nL1\r\n\r\n",
            "a\r\n \r\n\r\nb\r\n\r\nLink del documento : \r\nL2\r\nL1\r\n\r\n\r\n"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ArmarMensajeWhatsapp(c.mensaje, c.asunto, c.link), c.esperado)
            << c.mensaje.toStdString();
}

TEST(MensajeWhatsapp, NumeroYDireccion)
{
    // Only digits are kept and "549" goes in front unless the number starts so; no trunk
    // prefix is removed.
    const std::pair<const char *, const char *> numeros[] = {{"549 11 1234-5678", "+5491112345678"},
        {"+54 9 11 1234 5678", "+5491112345678"}, {"011 1234/5678", "+54901112345678"},
        {"5490111234", "+5490111234"}, {"351 555 0000", "+5493515550000"}};
    for (const auto &[n, e] : numeros)
        EXPECT_EQ(NumeroWhatsapp(QString::fromLatin1(n)), QString::fromLatin1(e)) << n;

    // Blanks go as %20 and a line break as one %0A.
    EXPECT_EQ(DireccionWhatsapp(QStringLiteral(" wa.test "), QStringLiteral("+549351"),
                  QStringLiteral("Su factura\r\nLink : x\ry\nz")),
        "https://wa.test/send?phone=%2B549351&text=Su%20factura%0ALink%20%3A%20x%0Ay%0Az");

    const QString d = DireccionWhatsapp(QStringLiteral("wa.test"), QStringLiteral("+5491112345678"),
        QStringLiteral("Hola & chau #1?\r\n100% ñ"));
    EXPECT_TRUE(d.startsWith(QLatin1String("https://wa.test/send?phone=%2B5491112345678&text=")));
    // The text comes back whole: nothing in it can change the address.
    const QUrlQuery consulta(QUrl(d).query());
    // Exactly two parameters, phone and text: the ampersand in the message has not started a third
    // one, nor has the # cut the query short.
    EXPECT_EQ(consulta.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(consulta.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
        QStringLiteral("Hola & chau #1?\n100% ñ"));
    EXPECT_FALSE(d.contains(QLatin1Char(' ')));
}

// Not standard percent-encoding: a blank becomes a plus sign, ~ and * are escaped, and ñ passes
// through unchanged.
TEST(PublicacionWeb, CodificacionDeLaRutaRemota)
{
    EXPECT_EQ(URLEncode(QStringLiteral("/Clientes/123/202403/DOCUMENTO_TMP_202435973.pdf")),
        "%2FClientes%2F123%2F202403%2FDOCUMENTO_TMP_202435973.pdf");
    EXPECT_EQ(URLEncode(QStringLiteral("a b:c\\d!-_.~*")), "a+b%3Ac%5Cd!-_.%7E%2A");
    EXPECT_EQ(URLEncode(QStringLiteral("año")), "año");
    EXPECT_EQ(URLEncode(QStringLiteral("\t")), "%09");
}

// The requested kind counts only when the file agrees with it or has no extension. A PDF is PDF
// whatever was asked, while a .htm asked for as PDF keeps its own "htm". Case and a trailing blank
// do not matter, and a dot in a folder name is not taken for an extension.
TEST(PublicacionWeb, UnDocumentoSePublicaComoPdfOPaginaSoloSiLoEs)
{
    const std::tuple<const char *, const char *, const char *> casos[]
        = {{"/t/remito año.pdf", "PDF", "PDF"}, {"/t/FACTURA.PDF ", "HTML", "PDF"},
            {"/t/pagina.htm", "HTML", "HTML"}, {"/t/pagina.htm", "PDF", "htm"},
            {"/t/lista.xlsx", "PDF", "xlsx"}, {"/t/foto.png", "HTML", "png"},
            {"/t.d/sin_extension", "PDF", "PDF"}};
    for (const auto &[ruta, pedida, esperada] : casos)
        EXPECT_EQ(ExtensionPublicada(QString::fromUtf8(ruta), QString::fromLatin1(pedida)),
            QString::fromLatin1(esperada))
            << ruta << " " << pedida;
}

TEST(PublicacionWeb, CuerpoMultipartByteAByte)
{
    // The boundary ends in the time of day: 10:00:00 is 36,000,000 milliseconds after midnight,
    // which is 2255100 in hexadecimal.
    const QByteArray frontera = FronteraMultipart(QTime(10, 0, 0));
    EXPECT_EQ(frontera, QByteArray(27, '-') + "2255100");
    // The quote in the file name is dropped, as it would end the quoted value early, and á goes as
    // the single byte E1. The content is built with an explicit length because it starts with a
    // zero byte, where a plain C string would end.
    const QByteArray cuerpo
        = CuerpoMultipart(frontera, QStringLiteral("pági\"na.pdf"), QByteArray("\x00\x01z", 3));
    EXPECT_EQ(cuerpo,
        "--" + frontera + "\r\n"
            + "Content-Disposition: form-data; name=\"archivo\"; filename=\"p\xe1gina.pdf\"\r\n"
            + "Content-Type: application/octet-stream\r\n\r\n" + QByteArray("\x00\x01z", 3)
            + "\r\n--" + frontera + "--\r\n");
}

// The clock and the random part are replaced to make the names predictable. The two dates show why
// month and day need two digits: without padding, 15 January and 5 November 2024 would both read
// 2024115.
TEST(PublicacionWeb, NombresRemotosConSelloCompletoYParteAlAzar)
{
    PublicacionWeb p{AjustesEnvio{}};
    p.reloj = [] { return QDateTime(QDate(2024, 1, 15), QTime(9, 7, 3)); };
    p.azar = [] { return QStringLiteral("k3x9"); };
    EXPECT_EQ(p.NombreRemoto(QStringLiteral("DOCUMENTO_TMP"), QStringLiteral("pdf"), false),
        "DOCUMENTO_TMP_20240115090703_k3x9.pdf");
    p.reloj = [] { return QDateTime(QDate(2024, 11, 5), QTime(9, 7, 3)); };
    EXPECT_EQ(p.NombreRemoto(QStringLiteral("X"), QStringLiteral("PDF"), false),
        "X_20241105090703_k3x9.PDF");
    // With the last argument true, neither stamp nor random part is added: the name is used as
    // given.
    EXPECT_EQ(p.NombreRemoto(QStringLiteral("0001A"), QStringLiteral("PDF"), true), "0001A.PDF");
}

// A conversion's temporary file lies in the folder of the variable "tmp" when "temp" is set,
// as the documents to send do; otherwise in the program's temporary folder. An empty name
// takes the clock's hours, minutes and seconds.
TEST(RutaTemporal, LaCarpetaDeTmpCuandoTempTieneValor)
{
    QTemporaryDir tmp;
    // Kept to be put back at the end, since the environment belongs to the whole process and later
    // tests would see these values.
    const QByteArray temp = qgetenv("temp"), tmpAnterior = qgetenv("tmp");
    struct Caso
    {
        QByteArray temp, tmp;
        QString carpeta;
    } casos[] = {
        {"1", QFile::encodeName(tmp.path()), tmp.path() + QLatin1Char('/')},
        {"1", " " + QFile::encodeName(tmp.path()) + " ", tmp.path() + QLatin1Char('/')},
        {"", QFile::encodeName(tmp.path()), clsSistema::CarpetaTemporal()},
        {"1", "  ", clsSistema::CarpetaTemporal()},
    };
    // Both variables are set before the call, which reads them at that moment. "temp" only has to
    // hold something, here "1", and is not used as a folder; "tmp" is trimmed, and if it is blank
    // the program's folder is used.
    for (const Caso &c : casos) {
        qputenv("temp", c.temp);
        qputenv("tmp", c.tmp);
        QString extension = QStringLiteral("PDF");
        const QString ruta = RutaTemporal(QString(), extension);
        // The extension is also an output: it comes back with its dot in front.
        EXPECT_EQ(extension, ".PDF");
        EXPECT_EQ(QFileInfo(ruta).path() + QLatin1Char('/'), c.carpeta)
            << c.temp.constData() << c.tmp.constData();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6}\\.PDF$"))
                        .match(QFileInfo(ruta).fileName())
                        .hasMatch())
            << ruta.toStdString();
    }
    qputenv("temp", temp);
    qputenv("tmp", tmpAnterior);
}
