#pragma once

#include "LibroXlsx.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class clsAccesoDatos;

// What a screen's list or grid shows, ready for a spreadsheet: the visible columns in
// display order, their widths in twips and the cell texts of each row.
struct TablaPantalla
{
    QStringList titulos;
    std::vector<int> anchosTwips;
    std::vector<QStringList> filas;
};

// The spreadsheet exports' sheet layout and value rules, apart from any window: the header
// block (optional title and subtitle lines, the blue column-title band, widths of twips /
// 90), then the data. Amounts are numeric cells ("#,##0.00") and dates date cells, never
// texts for the spreadsheet to guess at; a query's zero alone is written as the text "0".
// Rows and columns here count from 1, as the sheet shows them.
namespace ExportacionPlanilla {

inline constexpr quint32 Azul = 0x0000FF; // palette colour 5
inline constexpr quint32 Gris = 0xC0C0C0; // palette colour 15
inline constexpr quint32 Rojo = 0xFF0000;
inline constexpr quint32 Blanco = 0xFFFFFF;
inline const QString FormatoImporte = QStringLiteral("#,##0.00");
inline const QString FormatoFecha = QStringLiteral("dd/mm/yyyy");
inline const QString FormatoHora = QStringLiteral("hh:mm:ss");

// Writes the header block on the sheet and returns the row of the column titles (1, 2 or
// 3). The title line carries the date "DD/MM" in its last column.
int EscribirEncabezado(LibroXlsx &libro, int hoja, const QString &titulo, const QString &subtitulo,
    const QStringList &titulos, const std::vector<int> &anchosTwips, const QDate &fecha);

// The letters of a sheet column from its 0-based index ("A", "Z", "AA"...); ErrorVB 9 for
// a negative index.
QString LetraColumnaExcel(int indice);

// A screen cell's text into cell (fila, columna): an amount text ("1.234,50", "-5",
// "0,00") as a number, an es-AR date text with its first "/" at the third character or
// later as its date alone (a time of day in the text is dropped), anything else as text.
// `formatoFecha` is the number format of dates.
void EscribirTextoPantalla(LibroXlsx &libro, int hoja, int fila, int columna, const QString &texto,
    const QString &formatoFecha = FormatoFecha, const LibroXlsx::Formato &base = {});

// A list view: no title lines, the column titles on row 1 on a band one column wider than
// the titles (that last column empty and of width 0), the rows from row 3 on; the first
// column always as text. `columnasFecha`: sheet columns (from 1) whose dates and numbers
// show as dates.
LibroXlsx LibroDeLista(
    const TablaPantalla &tabla, const std::vector<int> &columnasFecha, const QDate &fecha);
// A flex grid: the titles of row 0 under the optional title lines, then every grid row
// right under them.
LibroXlsx LibroDeGrilla(const TablaPantalla &tabla, const QString &titulo, const QString &subtitulo,
    const std::vector<int> &columnasFecha, const QDate &fecha);

// The rows of a query, one sheet row per record, every field but "ID", with stripes on odd
// sheet rows and SUM totals under the fields named in `camposTotaliza`. The names "ID",
// "FhUltimoCosto" and those of `camposTotaliza` compare as `nombres` says.
struct ResultadoConsulta
{
    bool sinFilas = false;
    bool cancelado = false;
    qint64 registros = 0;
};
// Called before and after each cell is written, with the row counter (the record's sheet
// row minus one), the record's number and the total of records; true asks to stop, and
// the export ends there, the cells written so far kept.
using ProgresoExportacion = std::function<bool(qint64 fila, qint64 registro, qint64 total)>;
// Raises ErrorVB when the query cannot be opened.
ResultadoConsulta LibroDeConsulta(clsAccesoDatos &bd, const QString &sql, const QString &titulo,
    const QString &subtitulo, const QString &camposTotaliza, const QDate &fecha,
    const ProgresoExportacion &progreso, LibroXlsx &libro,
    Qt::CaseSensitivity nombres = Qt::CaseSensitive);

// One value of a record by its field's type and name (the value rules of the recordset
// export), with the row's fill in `base`. A zero is written as its text with no number
// format; a date with a time of day as its time alone, save in "FhUltimoCosto" (its date).
void EscribirValor(LibroXlsx &libro, int hoja, int fila, int columna, const QVariant &valor,
    int tipo, const QString &nombreCampo, const LibroXlsx::Formato &base = {},
    Qt::CaseSensitivity nombres = Qt::CaseSensitive);

} // namespace ExportacionPlanilla
