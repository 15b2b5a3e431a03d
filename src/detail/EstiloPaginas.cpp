/*
 * Supplies the look that pages share: the lines of a style sheet, the writing of that sheet to a
 * folder, and the HTML head that links to it. A caller builds the lines with LineasHojaEstilo,
 * saves them with EscribirHojaEstilo and passes the same file name to CabeceraHtml, so that the
 * link finds the sheet.
 */
#include "EstiloPaginas.h"

#include "Carpetas.h"
#include "PaginaAnsi.h"

QString NombreProducto()
{
    return QStringLiteral("CobranzasReparto");
}

// generador goes inside a CSS comment, so it must not contain the mark that ends one. The class
// names are the ones pages put in their CLASS attributes, such as TableCABDetalle, so renaming one
// here means changing the pages as well.
QStringList LineasHojaEstilo(const QString &generador, const QStringList &filasTabla)
{
    QStringList lineas{
        QStringLiteral("/* ") + generador + QStringLiteral(" style sheet */"),
        QStringLiteral("/* Define colores, fuentes y atributos de estilo  */"),
        QStringLiteral("/* Background de página */"),
        QStringLiteral("body { background-color: #FFFFFF }"),
        QStringLiteral("/* Colores de los enlaces */"),
        QStringLiteral("A:active { COLOR: red; text-decoration: none}"),
        QStringLiteral("A:link { COLOR: black; text-decoration: none }"),
        QStringLiteral("A:visited { COLOR: black; text-decoration: none }"),
        QStringLiteral("A {COLOR: black; text-decoration: none }"),
        QStringLiteral("/* Colores generales */"),
        QStringLiteral(".Header { background: #EEEEEE; font-size: 17; FONT-WEIGHT: bolder; "
                       "color: black;}"),
        QStringLiteral(".SubroutineHeader { COLOR: #3333cc; FONT-SIZE: 15; FONT-WEIGHT: "
                       "bolder; Text-Decoration: Underline;}"),
        QStringLiteral("/* Colores de tabla */"),
        QStringLiteral(".TableTitulo{ background: #000066; font-size: 11; FONT-FAMILY: "
                       "Verdana; Text-Decoration: Bold; color: #FFFFFF; }"),
        QStringLiteral(".TableCaption { background: #000066; font-size: 10; FONT-FAMILY: "
                       "Verdana; color: #FFFFFF;}"),
        QStringLiteral(".TableSubcaption { background: #EEEEEE; font-size: 12; FONT-WEIGHT: "
                       "bolder; color: #AA00AA;}"),
        QStringLiteral(".TableDetalles{ Border=0 CellPadding=3 CellSpacing=1;}"),
    };
    // The caller's row rules go between the two fixed blocks. Where selectors weigh the same, CSS
    // lets the later rule win, so these can override the block above but not the one below.
    lineas += filasTabla;
    lineas += QStringList{
        QStringLiteral(".TableRowAbierto{  font-size: 10; FONT-FAMILY: Verdana; font-color: "
                       "black;}"),
        QStringLiteral(".TableRowColor { background: #FFFFFF; }"),
        QStringLiteral(".RowHeader { background: #EEEEFF;}"),
        QStringLiteral(".TableCABDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: "
                       "black; Text-Decoration: Bold;}"),
        QStringLiteral(".TableRowDetalle{ font-size: 10; FONT-FAMILY: verdana; font-color: "
                       "black; Text-Decoration: Italic;}"),
        QStringLiteral(".TableCabeceraCaption{ font-size: 11; FONT-FAMILY: arial; font-color: "
                       "black; Text-Decoration: Bold;}"),
        QStringLiteral(".TableCabeceraValor{ font-size: 10; FONT-FAMILY: arial; font-color: "
                       "black; Text-Decoration: Bold;}"),
        QStringLiteral(".TableCABpIE{ font-size: 10; FONT-FAMILY: verdana; font-color: black; "
                       "Text-Decoration: Bold;}"),
        QStringLiteral("/* Barra de navegación */"),
        QStringLiteral(".BotonEnabled {background-color:#EEEEFF; color:#0000FF;}"),
        QStringLiteral(".BotonDisabled {background-color:#CCCCFF; color:#000000;}"),
    };
    return lineas;
}

void EscribirHojaEstilo(const QString &carpeta, const QString &nombre, const QStringList &lineas)
{
    // The sheet is gathered in memory and saved once, through the same class as the pages. Nothing
    // is caught here, so an exception from the save goes to the caller, who has no retry step as
    // in EscritorPagina.
    PaginaAnsi hoja;
    for (const QString &linea : lineas)
        hoja.Escribir(linea);
    hoja.Guardar(Carpetas::Unir(carpeta, nombre));
}

QString CabeceraHtml(const QString &generador, const QString &hoja, const QString &titulo,
    bool conMarcos, const QDate &fecha)
{
    const QString comillas = QStringLiteral("\"");
    // titulo, generador and hoja are inserted as given, so the caller must escape them where
    // needed. No DOCTYPE is written: browsers then use quirks mode, where class names match
    // without regard to case and font sizes without a unit count as pixels. The sheet and the
    // pages' mixed spellings, such as TableROWDetalle, lean on both.
    QString texto = QStringLiteral("<HTML>") + QStringLiteral("<HEAD>")
        + QStringLiteral("<META NAME=\"\"; GENERATOR; \"\"; CONTENT = \"\"") + NombreProducto()
        + QStringLiteral("\"\" > ")
        + QStringLiteral("<META HTTP-EQUIV=\"\"Content-Type\"\"; CONTENT = \"\"; Text / html; "
                         "Charset = iso - 8859 - 1; \"\" > ")
        + QStringLiteral("<!-- Generado por ") + generador + QStringLiteral(" - ")
        + fecha.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral("-->")
        + QStringLiteral("<TITLE> ") + titulo + QStringLiteral("</TITLE>")
        + QStringLiteral("<LINK REL =") + comillas + QStringLiteral("stylesheet") + comillas
        + QStringLiteral(" TYPE=") + comillas + QStringLiteral("text/css") + comillas
        + QStringLiteral(" HREF=") + comillas + hoja + comillas + QStringLiteral(" TITLE=")
        + comillas + QStringLiteral("Style") + comillas + QStringLiteral(">")
        + QStringLiteral("</HEAD>");
    // A page with frames has a FRAMESET in place of a BODY, so the tag is left out for it.
    // Otherwise BODY is left open for the lines that follow.
    if (!conMarcos)
        texto += QStringLiteral("<BODY>");
    return texto;
}
