#pragma once

#include <functional>

#include "ExportacionPlanilla.h"

#include <QString>

class QLabel;

class LibroXlsx;
class QTableWidget;
class QTreeWidget;

// The spreadsheet exports of the screens. Each writes an .xlsx file (into the private
// temporary folder unless a path is given) and opens it with its associated program, the
// "Exportando a Excel" banner showing while the rows go out; a recordset export without
// preview and given a file name only saves it there. An export that cannot write its
// file, or a query with no rows, tells the operator and leaves no file behind. Each
// returns the path written, or an empty text.

// A report-view list: the columns wider than 50 twips in display order (titles on row 1,
// on a band one column wider, rows from row 3 on); only the checked rows when asked; a list
// without rows gives its titles. Date columns are sheet columns from 1, -1 for none.
QString ExportarListViewAExcel(QTreeWidget *lista, bool preview, bool soloMarcados,
    int columnaFecha1 = -1, int columnaFecha2 = -1, int columnaFecha3 = -1,
    const QString &ruta = {});

// A grid: the columns wider than 50 twips (headings as column titles), every row.
QString ExportaExcelHFlexGrid(QTableWidget *grilla, bool preview, const QString &titulo,
    const QString &subtitulo, int columnaFecha1 = -1, int columnaFecha2 = -1,
    int columnaFecha3 = -1, const QString &ruta = {});

// The rows of a query, under the progress banner (with its cancel button: the rows written
// so far go out), or with the progress drawn on `picMsg` when one is given (no cancel
// then). With preview the workbook is opened and the file name is not written.
QString ExportarExcelPorRS(const QString &sql, bool preview, const QString &elTitulo,
    const QString &elTitulo1, const QString &elNombre, QLabel *picMsg, int cantHojas,
    const QString &camposTotaliza);

// The progress text drawn on a picture box: "<title> Leidos: 12 DE 340 Avance: ".
QString LeyendaLeidos(const QString &titulo, qint64 leidos, qint64 total);
// The share read, in percent (0 with no total).
double AvanceLeidos(qint64 leidos, qint64 total);
// The share read drawn on the picture box in red, with LeyendaLeidos as its text.
void DibujaLeidos(QLabel &cuadro, const QString &titulo, qint64 leidos, qint64 total);

// The common road of both recordset exports: the query into a workbook through
// `progreso` (which may stop it), then previewed, saved under `elNombre` or opened. The
// field names "ID" and "FhUltimoCosto" and the totalled ones compare as `nombres` says;
// `fecha` is the title line's date. A query that cannot be read or has no rows tells the
// operator. `sinFilas` is set when the query had none. `leida` (when given) runs once the
// rows are read, before any message and before the workbook is shown or saved.
QString ExportarConsultaAExcel(const QString &sql, bool preview, const QString &elTitulo,
    const QString &elTitulo1, const QString &elNombre, const QString &camposTotaliza,
    const QDate &fecha, Qt::CaseSensitivity nombres,
    const ExportacionPlanilla::ProgresoExportacion &progreso, bool *sinFilas = nullptr,
    const std::function<void()> &leida = {});

// The title line's date of the module's exports: the server's, or today's when it cannot
// be read.
QDate FechaTituloExportacion();
