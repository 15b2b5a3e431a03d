#pragma once

#include "Moneda.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

class ListaVista;
class QTreeWidgetItem;

// The rows of the voucher, expense and collection lists as data. The trip load builds
// them; each list item keeps its row (in its item data, so sorting keeps it with the
// item); the cells are written from it; the selection, the recording, the deletions and
// the move read the row back, never a cell text.

// A document of the lists by its fields, as the query gives them.
struct ClaveDocumento
{
    QString tc; // voucher type, as read (it may carry trailing blanks)
    QString sucursal;
    QString numero;
    QString letra;
    QString cuenta; // the customer's (or the expense's) account

    // Branch, number and letter joined (13 characters).
    QString IdComprobante() const { return sucursal + numero + letra; }
    // The type without blanks, as the Comprobante cell shows it.
    QString Tipo() const { return tc.trimmed(); }
};

// A row of the vouchers list (ListView1); the totals row has `totales` set and only sums.
struct FilaComprobante
{
    ClaveDocumento documento;
    bool totales = false;
    QDateTime fecha;
    QString nombre;
    Moneda importe; // "Importe Original"
    Moneda pagado;
    Moneda saldo;
    Moneda cobrado; // what the operator collects (zero until the row is ticked)
    QString concepto;
    Moneda bultos;
    Moneda kilos;
};

// A row of the expenses list (ListView2) or the collections list (ListView3).
struct FilaMovimiento
{
    ClaveDocumento documento;
    QDateTime fecha;
    QString detalle;
    Moneda importe; // as listed: an expense with its sign, a collection without it
};

Q_DECLARE_METATYPE(FilaComprobante)
Q_DECLARE_METATYPE(FilaMovimiento)

namespace FilasPlanilla {

// Adds the row to the list under its key and writes its cells; returns the item.
QTreeWidgetItem *Agregar(ListaVista &lista, const QString &clave, const FilaComprobante &fila);
QTreeWidgetItem *Agregar(ListaVista &lista, const QString &clave, const FilaMovimiento &fila);

// The row an item keeps (an empty row for an item the load did not add).
FilaComprobante Comprobante(const QTreeWidgetItem *item);
FilaMovimiento Movimiento(const QTreeWidgetItem *item);

// The collected amount and the concept of a voucher row, in the row data and its cells:
// the balance as the list shows it (the Cobrado cell then shows the Saldo cell), an amount
// the operator entered (rounded to the list's cents, shown plain), or nothing (the cell shows "0",
// no concept).
void CobrarSaldo(ListaVista &lista, QTreeWidgetItem *item, const QString &concepto);
void Cobrar(
    ListaVista &lista, QTreeWidgetItem *item, const Moneda &cobrado, const QString &concepto);
void Descobrar(ListaVista &lista, QTreeWidgetItem *item);

// The default concepts of a voucher row, from its Cliente and Comprobante texts (see
// DisenoListas::ConceptoCompleto and ConceptoCorto).
QString ConceptoCompleto(const FilaComprobante &fila);
QString ConceptoCorto(const FilaComprobante &fila);

} // namespace FilasPlanilla
