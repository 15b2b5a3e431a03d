#pragma once

#include <QDateTime>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// How a cell looks. Colours are 0xRRGGBB; an empty number format leaves the
// spreadsheet's "General".
struct FormatoCelda
{
    bool negrita = false;
    std::optional<quint32> colorLetra;
    std::optional<quint32> fondo;
    bool bordes = false;
    double tamano = 0; // points; 0 the default size
    QString formatoNumero; // "#,##0.00", "@", "dd/mm/yyyy", "hh:mm:ss", ...

    bool operator==(const FormatoCelda &) const = default;
};

// A spreadsheet workbook written as an .xlsx file. Cells are kept in memory as they are
// written, so a caller (or a test) can read back what a sheet holds, and the file is
// produced in one go by Guardar. Rows and columns count from 0, as libxlsxwriter counts
// them (cell A1 is row 0, column 0).
class LibroXlsx
{
public:
    using Formato = FormatoCelda;

    struct Celda
    {
        enum class Tipo { Vacia, Texto, Numero, Fecha, Formula };
        Tipo tipo = Tipo::Vacia;
        QString texto; // text, or the formula with its leading "="
        double numero = 0;
        QDateTime fecha;
        Formato formato;
    };

    struct Hoja
    {
        QString nombre;
        std::map<std::pair<int, int>, Celda> celdas;
        std::map<int, double> anchos; // column → width in characters
        bool apaisada = false;
    };

    LibroXlsx() = default;

    // Adds a sheet (an empty name takes the spreadsheet's "Hoja1", "Hoja2"...) and returns
    // its index.
    int AgregarHoja(const QString &nombre = {});
    int CantidadHojas() const { return static_cast<int>(hojas_.size()); }
    const Hoja &HojaEn(int hoja) const { return hojas_.at(static_cast<size_t>(hoja)); }
    // The cell as written; an empty cell when nothing was.
    Celda CeldaEn(int hoja, int fila, int columna) const;

    void EscribirTexto(
        int hoja, int fila, int columna, const QString &texto, const Formato &f = {});
    void EscribirNumero(int hoja, int fila, int columna, double numero, const Formato &f = {});
    // A date or date-time cell: the spreadsheet's serial number shown with the format
    // ("dd/mm/yyyy" when none is given).
    void EscribirFecha(
        int hoja, int fila, int columna, const QDateTime &fecha, const Formato &f = {});
    // A formula such as "=SUM(B2:B9)"; the leading "=" is optional.
    void EscribirFormula(
        int hoja, int fila, int columna, const QString &formula, const Formato &f = {});
    // A cell with no value that carries a format (a filled or framed blank).
    void EscribirVacia(int hoja, int fila, int columna, const Formato &f);
    // Replaces the format of a cell already written (or makes a formatted blank).
    void FijarFormato(int hoja, int fila, int columna, const Formato &f);
    void AnchoColumna(int hoja, int columna, double anchoCaracteres);
    void Apaisada(int hoja, bool apaisada = true);

    // Writes the workbook to `ruta`. The file is written beside it under a temporary name
    // and moved over `ruta` only when complete, so a failure leaves no partial file and an
    // older file at `ruta` stays as it was. False with a Spanish reason in *error.
    bool Guardar(const QString &ruta, QString *error = nullptr) const;

    // The column's letters: 0 "A", 25 "Z", 26 "AA"... (up to the last column, "XFD").
    static QString LetraColumna(int columna);

private:
    Celda &CeldaNueva(int hoja, int fila, int columna);
    std::vector<Hoja> hojas_;
};
