#pragma once

#include <QString>

class QTableWidget;
class QTreeWidget;

// The spreadsheet exports of the screens. Each writes an .xlsx file (into the private
// temporary folder unless a path is given) and opens it with its associated program; a
// recordset export given a file name only saves it there. An export that cannot write its
// file, or has nothing to export, tells the operator and leaves no file behind. Each
// returns the path written, or an empty text.

// A report-view list: the columns wider than 50 twips in display order (titles on row 1,
// rows from row 3 on); only the checked rows when asked. Date columns are sheet columns
// from 1, -1 for none.
QString ExportarListViewAExcel(QTreeWidget *lista, bool preview, bool soloMarcados,
    int columnaFecha1 = -1, int columnaFecha2 = -1, int columnaFecha3 = -1,
    const QString &ruta = {});

// A grid: the columns wider than 50 twips (headings as column titles), every row.
QString ExportaExcelHFlexGrid(QTableWidget *grilla, bool preview, const QString &titulo,
    const QString &subtitulo, int columnaFecha1 = -1, int columnaFecha2 = -1,
    int columnaFecha3 = -1, const QString &ruta = {});

// The rows of a query, under the progress banner (with its cancel button).
QString ExportarExcelPorRS(const QString &sql, bool preview, const QString &elTitulo,
    const QString &elTitulo1, const QString &elNombre, int cantHojas,
    const QString &camposTotaliza);
