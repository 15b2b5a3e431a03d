#pragma once

#include "DisenoReporte.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class clsAccesoDatos;

// The one read-only SELECT of a report run: every column of the declared tables, joined as
// the layout says, filtered by the selection formula and sorted by the group keys and the
// sort list, with every value apart from the text, for the "?" marks.
struct ConsultaReporte
{
    QString sql;
    QVariantList parametros;
    QStringList columnas; // "TABLA.CAMPO" in upper case, one per selected column
};

// The columns of a table (as the database spells them); empty when there is no such table.
using ColumnasDeTabla = std::function<QStringList(const QString &tabla)>;

// Builds the query. Raises ErrorVB with a Spanish message when the formula, the sort list
// or the layout names a table the layout does not declare or a field the table lacks.
ConsultaReporte ArmarConsultaReporte(const DisenoReporte &diseno, const QString &seleccion,
    const QStringList &orden, const ColumnasDeTabla &columnas);

// The rows of a run, held in memory (the next print may delete the print rows).
class DatosReporte
{
public:
    DatosReporte() = default;
    DatosReporte(QStringList columnas, std::vector<std::vector<QVariant>> filas);

    int Filas() const { return static_cast<int>(filas_.size()); }
    // The value of {tabla.campo} in a row; a null value when the column is not there.
    QVariant Valor(int fila, const QString &tabla, const QString &campo) const;
    bool TieneColumna(const QString &tabla, const QString &campo) const;

private:
    QStringList columnas_;
    QHash<QString, int> indice_;
    std::vector<std::vector<QVariant>> filas_;
};

// Runs the query on the connection (the session's open one; no connection text is used).
DatosReporte LeerDatosReporte(clsAccesoDatos &bd, const DisenoReporte &diseno,
    const QString &seleccion, const QStringList &orden);

// The columns of a table as the connection's schema gives them ("@ADMIN_" removed).
ColumnasDeTabla ColumnasDeConexion(clsAccesoDatos &bd);
