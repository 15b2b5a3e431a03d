/*
 * Turns screen tables and query results into spreadsheet cells, choosing number, date, time or
 * text for each value. LibroDeLista and LibroDeGrilla work from cell texts through
 * EscribirTextoPantalla, while LibroDeConsulta works from typed fields through EscribirValor. The
 * three start with EscribirEncabezado, whose returned row tells the grid and query exports where
 * data begins. Rows and columns count from 1 in these functions and from 0 in LibroXlsx, hence the
 * many "- 1". Column widths and date formats are adjusted after the heading, since they build on
 * what is already in the sheet.
 */
#include "ExportacionPlanilla.h"

#include "ErrorVB.h"
#include "Moneda.h"
#include "Recordset.h"
#include "TiposAdo.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QRegularExpression>
#include <algorithm>

namespace ExportacionPlanilla {

namespace {

using Formato = LibroXlsx::Formato;

// The narrowest a column that holds dates may be, so that they never show as "####".
constexpr double AnchoFecha = 11;
constexpr double AnchoHora = 9;

// The format is taken by value, so the row's shared base keeps its own number format.
Formato Con(Formato f, const QString &formatoNumero)
{
    f.formatoNumero = formatoNumero;
    return f;
}

// A text that Moneda cannot read is an ordinary answer here, not an error: nullopt lets the caller
// try the next kind of value.
std::optional<Moneda> Importe(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    try {
        return Moneda::Leer(t);
    } catch (const ErrorVB &) {
        return std::nullopt;
    }
}

// A date text of the screens: the first "/" at the third character or later.
std::optional<QDateTime> FechaPantalla(const QString &texto)
{
    const QString t = texto.trimmed();
    // indexOf gives -1 when there is no "/", so this one test also turns away texts without any.
    // "01/02/2024" has it at index 2 and goes on; "1/2/2024" has it at index 1 and stays text.
    if (t.indexOf(u'/') < 2)
        return std::nullopt;
    return clsUtilidades::LeerFechaEsAr(t);
}

std::optional<QTime> Hora(const QString &texto)
{
    // The pattern checks the shape alone: "25:00" passes it and is then refused by isValid(). The
    // number of colons picks the reading format, so "9:05" is read without seconds.
    static const QRegularExpression hora(QStringLiteral(R"(^\d{1,2}:\d{2}(:\d{2})?$)"));
    const QString t = texto.trimmed();
    if (!hora.match(t).hasMatch())
        return std::nullopt;
    QTime h = QTime::fromString(
        t, t.count(u':') == 2 ? QStringLiteral("H:mm:ss") : QStringLiteral("H:mm"));
    return h.isValid() ? std::optional<QTime>(h) : std::nullopt;
}

// Whole-number types are kept apart from the decimal ones because EscribirValor gives them an
// empty number format, without the two decimals of FormatoImporte.
bool EsEntero(int tipo)
{
    return tipo == ado::adInteger || tipo == ado::adSmallInt || tipo == ado::adTinyInt
        || tipo == ado::adBigInt;
}

bool EsDecimal(int tipo)
{
    return tipo == ado::adNumeric || tipo == ado::adCurrency || tipo == ado::adDecimal
        || tipo == ado::adDouble || tipo == ado::adSingle;
}

// Only ever widens: a column already at `ancho` or more keeps its width, and one with no width set
// yet receives it. The widths are keyed from 0, `columna` counts from 1.
void AnchoMinimo(LibroXlsx &libro, int hoja, int columna, double ancho)
{
    const auto &anchos = libro.HojaEn(hoja).anchos;
    const auto it = anchos.find(columna - 1);
    if (it == anchos.end() || it->second < ancho)
        libro.AnchoColumna(hoja, columna - 1, ancho);
}

} // namespace

int EscribirEncabezado(LibroXlsx &libro, int hoja, const QString &titulo, const QString &subtitulo,
    const QStringList &titulos, const std::vector<int> &anchosTwips, const QDate &fecha)
{
    const int cuenta = static_cast<int>(titulos.size());
    int r = 1;
    Formato rojo;
    rojo.negrita = true;
    rojo.colorLetra = Rojo;
    if (!titulo.isEmpty()) {
        libro.EscribirTexto(hoja, r - 1, 1, titulo, rojo);
        // With no titles at all the max() keeps the date in the first column instead of index -1.
        // With five titles it lands at index 4, column E.
        libro.EscribirTexto(
            hoja, r - 1, std::max(cuenta, 1) - 1, fecha.toString(QStringLiteral("dd/MM")), rojo);
        ++r;
    }
    if (!subtitulo.isEmpty()) {
        libro.EscribirTexto(hoja, r - 1, 0, subtitulo, rojo);
        ++r;
    }
    Formato banda;
    banda.bordes = true;
    banda.fondo = Azul;
    banda.colorLetra = Blanco;
    banda.negrita = true;
    for (int c = 0; c < cuenta; ++c)
        libro.EscribirTexto(hoja, r - 1, c, titulos[c], banda);
    // A width of zero or less leaves the column as it is. 1440 twips, for example, become 16.
    for (size_t c = 0; c < anchosTwips.size(); ++c)
        if (anchosTwips[c] > 0)
            libro.AnchoColumna(hoja, static_cast<int>(c), anchosTwips[c] / 90.0);
    // `r` has not moved since the band was written, so it is the band's own row: 1 with no title
    // lines, 3 with both.
    return r;
}

QString LetraColumnaExcel(int indice)
{
    if (indice < 0)
        throw ErrorVB(9, QStringLiteral("Subíndice fuera del intervalo"));
    return LibroXlsx::LetraColumna(indice);
}

void EscribirTextoPantalla(LibroXlsx &libro, int hoja, int fila, int columna, const QString &texto,
    const QString &formatoFecha, const Formato &base)
{
    // The amount is tried first and the date second; a text that is neither, the empty one
    // included, ends as trimmed text.
    if (const auto importe = Importe(texto)) {
        libro.EscribirNumero(
            hoja, fila - 1, columna - 1, importe->ADouble(), Con(base, FormatoImporte));
    } else if (const auto fecha = FechaPantalla(texto)) {
        // The date alone, also when the text carries a time of day.
        libro.EscribirFecha(hoja, fila - 1, columna - 1, QDateTime(fecha->date(), QTime(0, 0)),
            Con(base, formatoFecha));
        AnchoMinimo(libro, hoja, columna, AnchoFecha);
    } else {
        libro.EscribirTexto(hoja, fila - 1, columna - 1, texto.trimmed(), base);
    }
}

namespace {

// Numbers and dates of the given columns show as dates.
void FormatearColumnasFecha(LibroXlsx &libro, int hoja, const std::vector<int> &columnas,
    const QString &formato, int desdeFila)
{
    for (const int c : columnas) {
        if (c < 1)
            continue;
        // The cells are keyed by (row, column) from 0. Only cells already written are visited, so
        // this has to run after the rows are in; text cells keep their format, and the others keep
        // their fill and letter and change the number format alone.
        for (const auto &[lugar, celda] : libro.HojaEn(hoja).celdas) {
            if (lugar.second != c - 1 || lugar.first < desdeFila - 1)
                continue;
            if (celda.tipo == LibroXlsx::Celda::Tipo::Numero
                || celda.tipo == LibroXlsx::Celda::Tipo::Fecha)
                libro.FijarFormato(hoja, lugar.first, lugar.second, Con(celda.formato, formato));
        }
        AnchoMinimo(libro, hoja, c, AnchoFecha);
    }
}

} // namespace

LibroXlsx LibroDeLista(
    const TablaPantalla &tabla, const std::vector<int> &columnasFecha, const QDate &fecha)
{
    LibroXlsx libro;
    const int hoja = libro.AgregarHoja();
    // The second sheet stays empty; `hoja` still refers to the first.
    libro.AgregarHoja();
    // The band takes one column more than the titles: empty, of width 0.
    QStringList titulos = tabla.titulos;
    titulos << QString();
    EscribirEncabezado(libro, hoja, {}, {}, titulos, tabla.anchosTwips, fecha);
    // Set after the heading, so that a width in anchosTwips for this position cannot replace the
    // 0.
    libro.AnchoColumna(hoja, static_cast<int>(tabla.titulos.size()), 0);
    int fila = 3;
    for (const QStringList &celdas : tabla.filas) {
        for (int c = 0; c < celdas.size(); ++c) {
            // As plain text, a first column such as "00123" keeps its leading zeros, which the
            // amount test would lose.
            if (c == 0)
                libro.EscribirTexto(hoja, fila - 1, 0, celdas[0].trimmed());
            else
                EscribirTextoPantalla(libro, hoja, fila, c + 1, celdas[c]);
        }
        ++fila;
    }
    FormatearColumnasFecha(libro, hoja, columnasFecha, FormatoFecha, 3);
    libro.Apaisada(hoja);
    return libro;
}

LibroXlsx LibroDeGrilla(const TablaPantalla &tabla, const QString &titulo, const QString &subtitulo,
    const std::vector<int> &columnasFecha, const QDate &fecha)
{
    LibroXlsx libro;
    const int hoja = libro.AgregarHoja();
    libro.AgregarHoja();
    const int encabezado = EscribirEncabezado(
        libro, hoja, titulo, subtitulo, tabla.titulos, tabla.anchosTwips, fecha);
    // With both a title and a subtitle the column titles are on row 3 and the first grid row goes
    // to row 4.
    int fila = encabezado + 1;
    for (const QStringList &celdas : tabla.filas) {
        for (int c = 0; c < celdas.size(); ++c)
            EscribirTextoPantalla(
                libro, hoja, fila, c + 1, celdas[c], QStringLiteral("d/m/yyyy;@"));
        ++fila;
    }
    FormatearColumnasFecha(
        libro, hoja, columnasFecha, QStringLiteral("d/m/yyyy;@"), encabezado + 1);
    return libro;
}

// Tries the kinds in a fixed order: null, non-zero amount, date, time, text. The first that fits
// writes the cell and returns, so moving a step changes what later ones receive.
void EscribirValor(LibroXlsx &libro, int hoja, int fila, int columna, const QVariant &valor,
    int tipo, const QString &nombreCampo, const Formato &base, Qt::CaseSensitivity nombres)
{
    const int f = fila - 1;
    const int c = columna - 1;
    const QString formatoTipo
        = EsEntero(tipo) ? QString() : (EsDecimal(tipo) ? FormatoImporte : QStringLiteral("@"));
    // A null still gets a cell, so the row's stripe is not broken and the column's number format
    // holds there too.
    if (!valor.isValid() || valor.isNull()) {
        libro.EscribirVacia(hoja, f, c, Con(base, formatoTipo));
        return;
    }
    // Date values skip the amount test below and go straight to the date rules.
    const bool esFechaHora = valor.metaType().id() == QMetaType::QDateTime
        || valor.metaType().id() == QMetaType::QDate;
    if (!esFechaHora) {
        // A value that is not zero: a number for number fields, else a text kept as it is
        // ("00123"). Zero goes on to the date test and ends as its text, with no format.
        const Moneda importe = clsUtilidades::ValorMoneda(valor);
        if (!importe.EsCero()) {
            if (EsEntero(tipo) || EsDecimal(tipo))
                libro.EscribirNumero(hoja, f, c, importe.ADouble(), Con(base, formatoTipo));
            else
                libro.EscribirTexto(hoja, f, c, valor.toString(), Con(base, QStringLiteral("@")));
            return;
        }
    }
    // Dates. A value whose text shows a time of day is written as its time alone, save in
    // the field "FhUltimoCosto"; a date value shows one only when it has a time.
    const QString texto = valor.toString().trimmed();
    std::optional<QDateTime> fecha;
    bool conHora = false;
    if (valor.metaType().id() == QMetaType::QDateTime) {
        fecha = valor.toDateTime();
        conHora = fecha->time() != QTime(0, 0);
    } else if (valor.metaType().id() == QMetaType::QDate) {
        fecha = QDateTime(valor.toDate(), QTime(0, 0));
    } else {
        // A text has no separate time part to look at, so a colon in it stands for a time of day.
        fecha = clsUtilidades::LeerFechaEsAr(texto);
        conHora = texto.contains(u':');
    }
    std::optional<QTime> hora;
    if (fecha && fecha->isValid()) {
        // 3 May 2024 at 14:30 is written as 14:30:00, and the same day at midnight as 03/05/2024.
        // In "FhUltimoCosto" both give the date.
        if (nombreCampo.compare(QLatin1String("FhUltimoCosto"), nombres) == 0 || !conHora) {
            libro.EscribirFecha(
                hoja, f, c, QDateTime(fecha->date(), QTime(0, 0)), Con(base, FormatoFecha));
            AnchoMinimo(libro, hoja, columna, AnchoFecha);
            return;
        }
        hora = fecha->time();
    } else {
        hora = Hora(texto);
    }
    if (hora) {
        // The day is a fixed carrier for the time; FormatoHora shows hours, minutes and seconds
        // alone.
        libro.EscribirFecha(
            hoja, f, c, QDateTime(QDate(1899, 12, 31), *hora), Con(base, FormatoHora));
        AnchoMinimo(libro, hoja, columna, AnchoHora);
        return;
    }
    libro.EscribirTexto(hoja, f, c, texto, base);
}

// `libro` is filled in place, so the caller still holds the cells written before a stop. When the
// query has no rows it returns before adding any sheet.
ResultadoConsulta LibroDeConsulta(clsAccesoDatos &bd, const QString &sql, const QString &titulo,
    const QString &subtitulo, const QString &camposTotaliza, const QDate &fecha,
    const ProgresoExportacion &progreso, LibroXlsx &libro, Qt::CaseSensitivity nombres)
{
    ResultadoConsulta resultado;
    Recordset rs;
    bd.AbrirRecordset(sql, rs);
    if (rs.Eof()) {
        resultado.sinFilas = true;
        return resultado;
    }
    // Every field but "ID", in field order.
    std::vector<int> campos;
    QStringList titulos;
    std::vector<int> anchos;
    for (int i = 0; i < rs.FieldsCount(); ++i) {
        const ColumnaResultado &col = rs.Columnas()[static_cast<size_t>(i)];
        if (col.nombre.compare(QLatin1String("ID"), nombres) == 0)
            continue;
        // Leaving out "ID" shifts the columns, so `campos` maps a sheet column to its field: with
        // ID, Nombre, Saldo it holds 1 and 2, and Nombre goes to column A.
        campos.push_back(i);
        titulos << col.nombre;
        // The field's size serves as its width in twips, with a floor of 500: a size of 50 gives
        // 500 / 90, about 5.6.
        anchos.push_back(std::max(col.tamano, 500));
    }
    const int hoja = libro.AgregarHoja();
    libro.AgregarHoja();
    const int encabezado
        = EscribirEncabezado(libro, hoja, titulo, subtitulo, titulos, anchos, fecha);
    const qint64 total = rs.RecordCount();
    // `r` is the last sheet row filled, so the record goes to r + 1. With the titles on row 1 the
    // first record is on row 2, without fill, and the second on row 3, grey.
    int r = encabezado;
    for (; !rs.Eof(); rs.MoveNext()) {
        Formato base;
        if ((r + 1) % 2 == 1)
            base.fondo = Gris;
        const qint64 registro = resultado.registros + 1;
        // Once stopped, the function returns at once: the record in progress is not added to
        // `registros` and no totals are written. With no progress function it always goes on.
        const auto seguir = [&] {
            if (progreso && progreso(r, registro, total))
                resultado.cancelado = true;
            return !resultado.cancelado;
        };
        for (size_t k = 0; k < campos.size(); ++k) {
            if (!seguir())
                return resultado;
            const Campo campo = rs.Fields(campos[k]);
            EscribirValor(libro, hoja, r + 1, static_cast<int>(k) + 1, campo.Value(), campo.Type(),
                campo.Name(), base, nombres);
            if (!seguir())
                return resultado;
        }
        ++r;
        ++resultado.registros;
    }
    // Totals right under the last record, summing from the first record's row.
    if (!camposTotaliza.isEmpty()) {
        Formato negrita;
        negrita.negrita = true;
        negrita.formatoNumero = FormatoImporte;
        // Names are compared whole, blanks around the commas included; one that matches no
        // exported column adds nothing.
        for (const QString &nombre : camposTotaliza.split(u',')) {
            for (size_t k = 0; k < campos.size(); ++k) {
                if (titulos[static_cast<qsizetype>(k)].compare(nombre, nombres) != 0)
                    continue;
                const QString l = LetraColumnaExcel(static_cast<int>(k));
                // `r` is now the last record's sheet row, and as a 0-based index it means the row
                // below. With titles on row 1 and three records it is 4: the second column gets
                // =SUM(B2:B4) on row 5.
                libro.EscribirFormula(hoja, r, static_cast<int>(k),
                    QStringLiteral("=SUM(%1%2:%1%3)").arg(l).arg(encabezado + 1).arg(r), negrita);
            }
        }
    }
    return resultado;
}

} // namespace ExportacionPlanilla
