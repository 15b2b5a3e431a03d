#pragma once

#include "Moneda.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <vector>

class Recordset;

// The rows of one list read for a receipt, held so that the position can be saved and put
// back (a step run again starts from where it started).
struct ListaRecibo
{
    using Fila = QHash<QString, QVariant>; // column names in upper case
    // The rows, shared by the copies of the list (only the position differs).
    std::shared_ptr<const std::vector<Fila>> filas = std::make_shared<std::vector<Fila>>();
    int pos = 0;

    static ListaRecibo Leer(Recordset &rs);
    int Cantidad() const { return static_cast<int>(filas->size()); }
    bool Eof() const { return pos >= Cantidad(); }
    void MoveNext()
    {
        if (!Eof())
            ++pos;
    }
    // A field of the current row as stored (Null when absent or past the end).
    QVariant Valor(const QString &campo) const;
    // The same as text: Null gives "", numbers and dates their regional text.
    QString Texto(const QString &campo) const;
};

// One print row being filled: column name (upper case) and value; a column not written
// is absent, a written Null stays Null.
using FilaRecibo = std::map<QString, QVariant>;

// What the steps of one receipt print share: the call's values, the two lists and the
// running totals. A plain value, so that a step can be run again from a copy.
struct EstadoRecibo
{
    // The call.
    QString tc; // as received
    QString sucursal, numero, letra;
    QString cuenta; // the account filter (may be blank)
    QString Tipo4() const;
    QString Id() const { return sucursal + numero + letra; }
    // " AND CUENTA = '...' " when the trimmed filter is not blank; else empty.
    QString CondicionCuenta() const;

    // Opening.
    bool incluirCuitLibrador = false;
    QString cuentaDescuento;

    // The applications and the entry lines of the receipt.
    ListaRecibo aplicaciones, asientos;
    bool AsientosPrimero() const { return aplicaciones.Cantidad() < asientos.Cantidad(); }

    // The payment-means step.
    QString concepto;
    QString descripcionMedioPago;
    bool esCuentaDelComprobante = false;

    // Running totals.
    Moneda totalImporteCpte, totalImporteAplicado, totalImporteSaldo, totalMediosPago;
    Moneda totalRetGanancias, totalRetIVA, totalRetOtras, totalRetIBrutos, totalRetSUSS,
        totalDescuentos;
};

// Texts compared as the database compares codes: without regard to case or surrounding
// blanks.
bool MismoTexto(const QString &a, const QString &b);
bool EnTipos(const QString &tc, std::initializer_list<const char *> tipos);
// A print-row amount: the configured decimals, no grouping, regional decimal mark.
QString ImporteFila(const Moneda &importe);
// The payment-means amount pattern "########0.00": two decimals rounded half away from
// zero, no grouping, regional decimal mark, a leading minus when negative.
QString ImporteMedio(const Moneda &importe);
// A value as the print rows take it: Null gives "", dates their short form "dd/mm/yyyy",
// numbers their regional text.
QString TextoFila(const QVariant &valor);
