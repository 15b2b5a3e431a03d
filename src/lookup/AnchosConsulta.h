#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// One line of the column-width file "CONSULTASLEN.QVT": a table name and the widths of its
// list's columns in twips, each followed by "|", written as VB's Write # writes two texts:
// "TABLA","1529.188|1575.081|". The file lives in the program folder; a rewrite goes
// through "CONSULTASLEN.AUX" beside it.
class AnchosConsulta
{
public:
    QString Tabla;
    QString Anchos;

    // The width file and its temporary file in the program folder, found without regard
    // to case.
    static QString RutaArchivo();
    static QString RutaAuxiliar();

    // Every line of the file in order; a missing file gives none.
    static std::vector<AnchosConsulta> LeerArchivo(const QString &ruta = RutaArchivo());
    // The widths texts of the lines of `tabla` (without regard to case), in file order.
    static QStringList AnchosDe(const QString &tabla, const QString &ruta = RutaArchivo());

    // The widths of a widths text, in order, up to the last one followed by "|". Either
    // "." or "," reads as the decimal mark; a width that is not a number reads as 0.
    static std::vector<double> Separar(const QString &anchos);
    // A widths text: each width as a single-precision number text with "." and a "|".
    static QString Unir(const std::vector<double> &anchos);

    // Rewrites the file so that `tabla` has the line `anchos`, last: the other tables'
    // lines are copied in order to the temporary file, this table's line is written at
    // its end and the temporary file then replaces the width file in one step.
    // Failures raise ErrorVB.
    static void Grabar(const QString &tabla, const QString &anchos);

    // The line as written to the file, without its line end.
    QString Linea() const;
    static AnchosConsulta DesdeLinea(const QString &linea);
};
