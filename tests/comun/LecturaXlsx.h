#pragma once

#include <QJsonObject>
#include <QString>

// Reads an .xlsx file back with /usr/bin/python3 and openpyxl, as a spreadsheet program
// would see it. Each sheet in "hojas" holds "nombre", "apaisada" and "celdas": by cell
// ("B3") its value "v" (dates as ISO text), openpyxl's type "t" ("n" number, "s" text,
// "d" date, "f" formula), number format "f", "b" bold, "fondo" and "color" (ARGB, or null).
// An empty object when the file cannot be read; the reason in *error.
QJsonObject LeerXlsx(const QString &ruta, QString *error = nullptr);
