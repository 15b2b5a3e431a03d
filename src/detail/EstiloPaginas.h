#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// What the program's two page families share: the style sheet they write beside their
// pages and the text that opens every page. The families differ only in the generator's
// name, the style sheet's file name and the table-row classes.

// The program's product name, as the page head names it (the name of its executable).
QString NombreProducto();

// The style sheet's lines: the name line "/* <generador> style sheet */", the common lines,
// `filasTabla` after ".TableDetalles", then the rest.
QStringList LineasHojaEstilo(const QString &generador, const QStringList &filasTabla);

// Writes the lines as the file `nombre` in the folder (with or without a final separator),
// Windows-1252 and CR LF, replacing the file. ErrorVB when it cannot be written.
void EscribirHojaEstilo(const QString &carpeta, const QString &nombre, const QStringList &lineas);

// The page head, one text: html and head elements with the generator comment dated
// dd-mm-yyyy, the title as given and the link to the style sheet; "<BODY>" at the end unless
// `conMarcos`.
QString CabeceraHtml(const QString &generador, const QString &hoja, const QString &titulo,
    bool conMarcos, const QDate &fecha);
