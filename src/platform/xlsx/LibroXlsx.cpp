/*
 * Holds a workbook in memory and writes it as an xlsx file through libxlsxwriter. AgregarHoja
 * returns the index by which the other methods address a sheet; the Escribir methods store cells
 * by row and column, counted from 0, and nothing touches the disk until Guardar. Guardar
 * translates sheets, widths, formats and cells into library calls on a temporary file and then
 * renames it to its final name. It changes nothing in memory, so the same workbook can be saved
 * again.
 */
#include "LibroXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

// The libxlsxwriter format of each distinct Formato of one save.
class Formatos
{
public:
    // The formats belong to the workbook, which frees them on closing, so this object serves one
    // save and must not be used after workbook_close.
    explicit Formatos(lxw_workbook *libro)
        : libro_(libro)
    { }

    // Equal formats share one library format, so a thousand bold cells add one to the file. A
    // Formato with nothing set gives null, which the library takes as its default format.
    lxw_format *De(const LibroXlsx::Formato &f)
    {
        if (f == LibroXlsx::Formato{})
            return nullptr;
        for (const auto &[clave, formato] : hechos_)
            if (clave == f)
                return formato;
        lxw_format *formato = workbook_add_format(libro_);
        if (f.negrita)
            format_set_bold(formato);
        if (f.colorLetra)
            format_set_font_color(formato, static_cast<lxw_color_t>(*f.colorLetra));
        if (f.fondo) {
            format_set_pattern(formato, LXW_PATTERN_SOLID);
            format_set_bg_color(formato, static_cast<lxw_color_t>(*f.fondo));
        }
        if (f.bordes)
            format_set_border(formato, LXW_BORDER_THIN);
        if (f.tamano > 0)
            format_set_font_size(formato, f.tamano);
        if (!f.formatoNumero.isEmpty())
            format_set_num_format(formato, f.formatoNumero.toUtf8().constData());
        hechos_.emplace_back(f, formato);
        return formato;
    }

private:
    lxw_workbook *libro_;
    std::vector<std::pair<LibroXlsx::Formato, lxw_format *>> hechos_;
};

// Takes the date and time as they stand, with no change of time zone. Milliseconds become a
// fraction of the second: 30 s and 250 ms give 30.25.
lxw_datetime FechaLxw(const QDateTime &fecha)
{
    const QDate d = fecha.date();
    const QTime t = fecha.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

QString Motivo(lxw_error error)
{
    return QString::fromUtf8(lxw_strerror(error));
}

} // namespace

int LibroXlsx::AgregarHoja(const QString &nombre)
{
    Hoja hoja;
    hoja.nombre = nombre;
    hojas_.push_back(std::move(hoja));
    return static_cast<int>(hojas_.size()) - 1;
}

// Returns a copy; a place never written gives a default Celda, and asking does not create the
// cell.
LibroXlsx::Celda LibroXlsx::CeldaEn(int hoja, int fila, int columna) const
{
    const auto &celdas = HojaEn(hoja).celdas;
    const auto it = celdas.find({fila, columna});
    return it == celdas.end() ? Celda{} : it->second;
}

// Resets the cell so that nothing of an earlier value or format survives a new write. An index
// that is no sheet, negative ones included, makes at() throw std::out_of_range.
LibroXlsx::Celda &LibroXlsx::CeldaNueva(int hoja, int fila, int columna)
{
    Celda &c = hojas_.at(static_cast<size_t>(hoja)).celdas[{fila, columna}];
    c = Celda{};
    return c;
}

void LibroXlsx::EscribirTexto(
    int hoja, int fila, int columna, const QString &texto, const Formato &f)
{
    Celda &c = CeldaNueva(hoja, fila, columna);
    c.tipo = Celda::Tipo::Texto;
    c.texto = texto;
    c.formato = f;
}

void LibroXlsx::EscribirNumero(int hoja, int fila, int columna, double numero, const Formato &f)
{
    Celda &c = CeldaNueva(hoja, fila, columna);
    c.tipo = Celda::Tipo::Numero;
    c.numero = numero;
    c.formato = f;
}

void LibroXlsx::EscribirFecha(
    int hoja, int fila, int columna, const QDateTime &fecha, const Formato &f)
{
    Celda &c = CeldaNueva(hoja, fila, columna);
    c.tipo = Celda::Tipo::Fecha;
    c.fecha = fecha;
    c.formato = f;
    // A date is stored in the sheet as a serial number and would show as one without a date
    // format. The cell's own copy is completed, not the caller's Formato.
    if (c.formato.formatoNumero.isEmpty())
        c.formato.formatoNumero = QStringLiteral("dd/mm/yyyy");
}

void LibroXlsx::EscribirFormula(
    int hoja, int fila, int columna, const QString &formula, const Formato &f)
{
    Celda &c = CeldaNueva(hoja, fila, columna);
    c.tipo = Celda::Tipo::Formula;
    // "SUM(A1:A3)" and "=SUM(A1:A3)" are stored alike, with the sign.
    c.texto = formula.startsWith(QLatin1Char('=')) ? formula : QLatin1Char('=') + formula;
    c.formato = f;
}

void LibroXlsx::EscribirVacia(int hoja, int fila, int columna, const Formato &f)
{
    CeldaNueva(hoja, fila, columna).formato = f;
}

// Keeps the cell's content, and creates the cell if there was none. The format is replaced whole,
// including the number format that EscribirFecha filled in.
void LibroXlsx::FijarFormato(int hoja, int fila, int columna, const Formato &f)
{
    hojas_.at(static_cast<size_t>(hoja)).celdas[{fila, columna}].formato = f;
}

void LibroXlsx::AnchoColumna(int hoja, int columna, double anchoCaracteres)
{
    hojas_.at(static_cast<size_t>(hoja)).anchos[columna] = anchoCaracteres;
}

void LibroXlsx::Apaisada(int hoja, bool apaisada)
{
    hojas_.at(static_cast<size_t>(hoja)).apaisada = apaisada;
}

// Letters count from 1 with no zero digit, hence the n - 1 at each step. For column 27, n = 28: 27
// % 26 = 1 gives "B", then n = 27 / 26 = 1 gives "A" in front, so "AB". A column outside the sheet
// gives an empty text.
QString LibroXlsx::LetraColumna(int columna)
{
    if (columna < 0 || columna >= LXW_COL_MAX)
        return {};
    QString letras;
    for (int n = columna + 1; n > 0; n = (n - 1) / 26)
        letras.prepend(QChar(u'A' + (n - 1) % 26));
    return letras;
}

bool LibroXlsx::Guardar(const QString &ruta, QString *error) const
{
    auto falla = [&](const QString &motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    const QFileInfo destino(ruta);
    const QString carpeta = destino.absolutePath();
    if (!QFileInfo(carpeta).isDir())
        return falla(
            QStringLiteral("La carpeta \"%1\" no existe.").arg(QDir::toNativeSeparators(carpeta)));
    if (!QFileInfo(carpeta).isWritable())
        return falla(QStringLiteral("No se puede escribir en la carpeta \"%1\".")
                         .arg(QDir::toNativeSeparators(carpeta)));

    // The temporary file sits in the destination folder because a rename cannot be counted on
    // across file systems. The random number, as 8 hexadecimal digits, keeps saves from sharing a
    // name. arg applies to the last literal alone, so a "%1" in the file's name is left as it is.
    const QString temporal = carpeta + QStringLiteral("/.") + destino.fileName()
        + QStringLiteral(".%1.tmp").arg(
            QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const QByteArray nombreTemporal = QFile::encodeName(temporal);
    const QByteArray carpetaTemporal = QFile::encodeName(carpeta);
    lxw_workbook_options opciones{};
    // The library's own working files go to the destination folder too, already checked as
    // writable.
    opciones.tmpdir = const_cast<char *>(carpetaTemporal.constData());
    lxw_workbook *libro = workbook_new_opt(nombreTemporal.constData(), &opciones);
    if (!libro)
        return falla(QStringLiteral("No se pudo crear la planilla \"%1\".")
                         .arg(QDir::toNativeSeparators(ruta)));

    Formatos formatos(libro);
    QString fallaEscritura;
    // Keeps the first error, the one nearest the cause. Writing goes on after it, because
    // workbook_close has to run in any case to free the workbook.
    auto anotar = [&](lxw_error e) {
        if (e != LXW_NO_ERROR && fallaEscritura.isEmpty())
            fallaEscritura = Motivo(e);
    };
    int numero = 0;
    for (const Hoja &hoja : hojas_) {
        ++numero;
        // An unnamed sheet is called by its place, so the second is "Hoja2". Excel allows at most
        // 31 characters in a sheet name; longer ones are cut.
        const QByteArray nombre = hoja.nombre.isEmpty()
            ? QStringLiteral("Hoja%1").arg(numero).toUtf8()
            : hoja.nombre.left(31).toUtf8();
        lxw_worksheet *h = workbook_add_worksheet(libro, nombre.constData());
        // Null means the library refused the sheet. The loop ends instead of returning, so that
        // the workbook is still closed below.
        if (!h) {
            anotar(LXW_ERROR_SHEETNAME_ALREADY_USED);
            break;
        }
        if (hoja.apaisada)
            worksheet_set_landscape(h);
        for (const auto &[columna, ancho] : hoja.anchos)
            anotar(worksheet_set_column(h, static_cast<lxw_col_t>(columna),
                static_cast<lxw_col_t>(columna), ancho, nullptr));
        for (const auto &[lugar, c] : hoja.celdas) {
            const auto fila = static_cast<lxw_row_t>(lugar.first);
            const auto col = static_cast<lxw_col_t>(lugar.second);
            lxw_format *f = formatos.De(c.formato);
            switch (c.tipo) {
            case Celda::Tipo::Vacia:
                // An empty cell matters to the file just for its format, such as a border or a
                // fill.
                if (f)
                    anotar(worksheet_write_blank(h, fila, col, f));
                break;
            case Celda::Tipo::Texto:
                anotar(worksheet_write_string(h, fila, col, c.texto.toUtf8().constData(), f));
                break;
            case Celda::Tipo::Numero:
                anotar(worksheet_write_number(h, fila, col, c.numero, f));
                break;
            case Celda::Tipo::Fecha: {
                lxw_datetime d = FechaLxw(c.fecha);
                anotar(worksheet_write_datetime(h, fila, col, &d, f));
                break;
            }
            case Celda::Tipo::Formula:
                anotar(worksheet_write_formula(h, fila, col, c.texto.toUtf8().constData(), f));
                break;
            }
        }
    }
    // A workbook needs at least one sheet; with a null name the library picks its own.
    if (hojas_.empty())
        workbook_add_worksheet(libro, nullptr);
    // Closing assembles the file and frees the workbook, formats included, so its error counts as
    // much as those of the cells and is the one reported when both exist.
    const lxw_error cierre = workbook_close(libro);
    if (cierre != LXW_NO_ERROR || !fallaEscritura.isEmpty()) {
        QFile::remove(temporal);
        return falla(QStringLiteral("No se pudo escribir la planilla \"%1\": %2")
                         .arg(QDir::toNativeSeparators(ruta),
                             cierre != LXW_NO_ERROR ? Motivo(cierre) : fallaEscritura));
    }
    // The final name is taken by a finished file, so a failed write leaves an earlier spreadsheet
    // at that path as it was.
    if (std::rename(nombreTemporal.constData(), QFile::encodeName(ruta).constData()) != 0) {
        QFile::remove(temporal);
        return falla(QStringLiteral("No se pudo guardar la planilla \"%1\".")
                         .arg(QDir::toNativeSeparators(ruta)));
    }
    return true;
}
