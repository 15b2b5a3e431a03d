/*
 * Produces the style sheet for difference-control pages and the HTML form of a typed message.
 * EscribirEstiloCtrlDiff builds the whole sheet in memory, with a row class per coloured
 * classification between two fixed blocks, and only then writes the file. TextoAHtml passes the
 * text through Escapar and writes out the markup of the budget link line itself. ColorAHtml turns
 * a Windows colour number into HTML and serves the sheet too.
 */
#include "EstiloHtml.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "ErrorVB.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

namespace {

// The accented letters stand as UTF-8 bytes (\xc3\xa1 is "á"), so the lines must go through
// fromUtf8 before the sheet is encoded as Windows-1252.
const char *const LineasInicio[] = {
    "/* Vidozov ez Ovadozorero: style sheet */",
    "/* Define colores, fuentes y atributos de estilo  */",
    "/* Background de p\xc3\xa1gina */",
    "body { background-color: #FFFFFF }",
    "/* Colores de los enlaces */",
    "A:active { COLOR: red; text-decoration: none}",
    "A:link { COLOR: black; text-decoration: none }",
    "A:visited { COLOR: black; text-decoration: none }",
    "A {COLOR: black; text-decoration: none }",
    "/* Colores generales */",
    ".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; color: black;}",
    ".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: bolder; Text-Decoration: "
    "Underline;}",
    "/* Colores de tabla */",
    ".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: Verdana; Text-Decoration: "
    "Bold; color: #FFFFFF; }",
    ".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: Verdana; color: "
    "#FFFFFF;}",
    ".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: bolder; color: "
    "#AA00AA;}",
    ".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}",
    ".TableRow{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRow2{ background: #f0dab9; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowPar{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: "
    "black;}",
    ".TableRowImpar{ background: white; font-size: 10; FONT-FAMILY: Verdana; font-color: "
    "black;}",
    ".TableNormal{ background: #E6E6E6; font-size: 10; FONT-FAMILY: Verdana; font-color: "
    "black;}",
};

const char *const LineasFin[] = {
    ".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: black;}",
    ".TableRowColor { background: #FFFFFF; }",
    ".RowHeader { background: #EEEEFF;}",
    ".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: "
    "Bold;}",
    ".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: "
    "Italic;}",
    ".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: black; "
    "Text-Decoration: Bold;}",
    ".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: black; "
    "Text-Decoration: Bold;}",
    ".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; Text-Decoration: "
    "Bold;}",
    "/* Barra de navegaci\xc3\xb3n */",
    ".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}",
    ".BotonDisabled {background-color:#CCCCFF; color:#000000;}",
};

} // namespace

void EscribirEstiloCtrlDiff(const QString &carpeta)
{
    QString texto;
    const auto agregar = [&texto](const QString &linea) {
        texto += linea;
        texto += QStringLiteral("\r\n");
    };
    for (const char *linea : LineasInicio)
        agregar(QString::fromUtf8(linea));
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("select * from ta_clasificaciones"), rs, nullptr, 0, 1);
    while (!rs.Eof()) {
        const QVariant color = rs.Valor(QStringLiteral("Color"));
        // A classification without a colour gets no class. A colour that is no number makes
        // ColorAHtml throw, and the file is then not touched, as it is opened only after the loop.
        if (!color.isNull()) {
            const QString codigo
                = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Codigo"))).toString();
            // Code "7" with colour 255 gives the class .TableRowClasificacion7 with the background
            // #FF0000.
            agregar(QStringLiteral(".TableRowClasificacion") + codigo.trimmed()
                + QStringLiteral("{ background: ") + ColorAHtml(color.toString().trimmed())
                + QStringLiteral("; font-size: 10; FONT-FAMILY: Verdana; font-color: black;}"));
        }
        rs.MoveNext();
    }
    bd.CerrarRecordset(rs);
    for (const char *linea : LineasFin)
        agregar(QString::fromUtf8(linea));

    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier sheet as it was. The three tests run in order, and the first that fails
    // raises the error.
    QSaveFile archivo(Carpetas::Unir(carpeta, QStringLiteral("Style_CtrlDIFF.css")));
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(CodecWindows1252::Codificar(texto)) < 0
        || !archivo.commit())
        throw ErrorVB(75,
            QStringLiteral("No se pudo escribir la hoja de estilo %1").arg(archivo.fileName()),
            QStringLiteral("EscribirEstiloCtrlDiff"));
}

namespace {

// The text as HTML text: "&", "<" and ">" escaped, every carriage return a "<BR>".
QString Escapar(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    // One pass over the characters, so the "&" of an entity just inserted is not escaped again. A
    // line feed passes through unchanged: "a", CR, LF, "b" becomes "a", the break tag, LF, "b".
    for (const QChar c : texto) {
        if (c == QLatin1Char('&'))
            r += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<'))
            r += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            r += QStringLiteral("&gt;");
        else if (c == QLatin1Char('\r'))
            r += QStringLiteral("<BR>");
        else
            r += c;
    }
    return r;
}

} // namespace

QString TextoAHtml(QString &texto)
{
    // The budget's link line, as the screen writes it, stays a link: an https address and a
    // one-line legend without quotes, each escaped in its place.
    static const QRegularExpression linea(
        QStringLiteral("<a href='(https://[^'\"<>\\s]+)'> '([^'\r\n]*)' </a>\\."),
        QRegularExpression::CaseInsensitiveOption);
    // The text is cut at each link line: the piece before it goes through Escapar, the line is
    // rebuilt from its two captures, and `desde` moves past it. In the address "&ib=" becomes
    // "&amp;ib=", which an HTML reader turns back into "&ib=".
    QString html;
    qsizetype desde = 0;
    for (auto it = linea.globalMatch(texto); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        html += Escapar(QStringView(texto).mid(desde, m.capturedStart() - desde));
        html += QStringLiteral("<a href='") + Escapar(m.capturedView(1)) + QStringLiteral("'> '")
            + Escapar(m.capturedView(2)) + QStringLiteral("' </a>.");
        desde = m.capturedEnd();
    }
    html += Escapar(QStringView(texto).mid(desde));
    texto.replace(QLatin1Char('\r'), QStringLiteral("<BR>"));
    return QStringLiteral("<HTML><BODY>") + html + QStringLiteral("</BODY></HTML>");
}

QString ColorAHtml(const QVariant &color)
{
    if (!clsUtilidades::EsNumero(color))
        throw ErrorVB(13, QStringLiteral("No coinciden los tipos"), QStringLiteral("ColorAHtml"));
    // A half goes to the even neighbour under the default rounding mode: 2.5 gives 2 and 3.5 gives
    // 4.
    const double valor = std::nearbyint(clsUtilidades::ValorDoble(color));
    if (valor < -2147483648.0 || valor > 2147483647.0)
        throw ErrorVB(6, QStringLiteral("Desbordamiento"), QStringLiteral("ColorAHtml"));
    const quint32 bits = static_cast<quint32>(static_cast<qint32>(valor));
    // The zeros ensure six digits: 255 is "FF", padded and cut to "0000FF", and swapping the outer
    // pairs gives "#FF0000". A negative number counts in its two's complement form: -1 is FFFFFFFF
    // and gives "#FFFFFF".
    const QString t = (QStringLiteral("00000") + QString::number(bits, 16).toUpper()).right(6);
    return QLatin1Char('#') + t.right(2) + t.mid(2, 2) + t.left(2);
}
