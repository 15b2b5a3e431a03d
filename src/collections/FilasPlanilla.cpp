/*
 * Writes voucher and movement rows into the lists and keeps each row's data on its item, beside
 * the cells. The cells are for display: readers take the stored record, whose amounts have not
 * passed through formatting. Changing what is collected on a voucher follows one path: read a copy
 * of the record, alter it, store it again with Guardar, then rewrite the Cobrado and Concepto
 * cells. Skipping either half would leave the screen and the recorded data apart.
 */
#include "FilasPlanilla.h"

#include "DisenoListas.h"
#include "FormatosVentana.h"
#include "ListaVista.h"

#include <QVariant>

namespace {

// The row data of an item: apart from the list's own roles (the row key and the check
// state it last knew).
constexpr int RolFila = Qt::UserRole + 16;

void Guardar(QTreeWidgetItem *item, const FilaComprobante &fila)
{
    // The variant holds its own copy, so later changes to fila do not reach the item until it is
    // stored again. The item must not be null.
    item->setData(0, RolFila, QVariant::fromValue(fila));
}

} // namespace

namespace FilasPlanilla {

QTreeWidgetItem *Agregar(ListaVista &lista, const QString &clave, const FilaComprobante &fila)
{
    // The totals row gets an empty date; its document, Cobrado, Concepto and Guia cells are left
    // unset too.
    auto *item = lista.AgregarFila(clave, fila.totales ? QString() : TextoFechaHora(fila.fecha));
    Guardar(item, fila);
    const ClaveDocumento &d = fila.documento;
    if (fila.totales) {
        lista.SetSubItem(item, 1, DisenoListas::Totales);
    } else {
        lista.SetSubItem(item, 1, DisenoListas::TextoCliente(fila.nombre, d.cuenta));
        lista.SetSubItem(item, 2, DisenoListas::TextoComprobante(d.tc, d.IdComprobante()));
    }
    // Positions follow the column order set in DisenoListas::Encolumnar: 3 to 5 are Importe,
    // Pagado and Saldo, 9 and 10 the quantities.
    lista.SetSubItem(item, 3, DisenoListas::TextoImporte(fila.importe));
    lista.SetSubItem(item, 4, DisenoListas::TextoImporte(fila.pagado));
    lista.SetSubItem(item, 5, DisenoListas::TextoImporte(fila.saldo));
    if (!fila.totales) {
        // Cobrado starts as a plain "0", the same text Descobrar puts back.
        lista.SetSubItem(item, 6, QStringLiteral("0"));
        lista.SetSubItem(item, 7, QString());
        lista.SetSubItem(item, 8, QStringLiteral("0"));
    }
    lista.SetSubItem(item, 9, DisenoListas::TextoCantidad(fila.bultos));
    lista.SetSubItem(item, 10, DisenoListas::TextoCantidad(fila.kilos));
    return item;
}

QTreeWidgetItem *Agregar(ListaVista &lista, const QString &clave, const FilaMovimiento &fila)
{
    auto *item = lista.AgregarFila(clave, TextoFechaHora(fila.fecha));
    item->setData(0, RolFila, QVariant::fromValue(fila));
    // Movement lists have four columns, so here the amount is at 2 and the voucher text at 3.
    lista.SetSubItem(item, 1, fila.detalle);
    lista.SetSubItem(item, 2, DisenoListas::TextoImporte(fila.importe));
    lista.SetSubItem(
        item, 3, DisenoListas::TextoComprobante(fila.documento.tc, fila.documento.IdComprobante()));
    return item;
}

FilaComprobante Comprobante(const QTreeWidgetItem *item)
{
    // Returns a copy. A null item, or one without a voucher record, gives a default record instead
    // of an error.
    return item ? item->data(0, RolFila).value<FilaComprobante>() : FilaComprobante();
}

FilaMovimiento Movimiento(const QTreeWidgetItem *item)
{
    return item ? item->data(0, RolFila).value<FilaMovimiento>() : FilaMovimiento();
}

void CobrarSaldo(ListaVista &lista, QTreeWidgetItem *item, const QString &concepto)
{
    FilaComprobante fila = Comprobante(item);
    // The record takes the rounded balance, the amount its cell shows: 150.254 is collected as
    // 150.25.
    fila.cobrado = DisenoListas::ImporteMostrado(fila.saldo);
    fila.concepto = concepto;
    Guardar(item, fila);
    lista.SetCelda(item, QStringLiteral("Cobrado"), DisenoListas::TextoImporte(fila.saldo));
    lista.SetCelda(item, QStringLiteral("Concepto"), concepto);
}

void Cobrar(
    ListaVista &lista, QTreeWidgetItem *item, const Moneda &cobrado, const QString &concepto)
{
    FilaComprobante fila = Comprobante(item);
    // Collected in the list's cents: a computed amount of more decimals ("100/3") would be
    // applied beyond the voucher's amount once its balance, shown in cents, is collected.
    fila.cobrado = DisenoListas::ImporteMostrado(cobrado);
    fila.concepto = concepto;
    Guardar(item, fila);
    // The plain text of the amount recorded ("33,33", "150,5").
    lista.SetCelda(item, QStringLiteral("Cobrado"), DisenoListas::TextoImportePlano(fila.cobrado));
    lista.SetCelda(item, QStringLiteral("Concepto"), concepto);
}

void Descobrar(ListaVista &lista, QTreeWidgetItem *item)
{
    FilaComprobante fila = Comprobante(item);
    // Undoes either way of collecting; the balance was not altered by them, so there is nothing
    // else to restore.
    fila.cobrado = Moneda();
    fila.concepto.clear();
    Guardar(item, fila);
    lista.SetCelda(item, QStringLiteral("Cobrado"), QStringLiteral("0"));
    lista.SetCelda(item, QStringLiteral("Concepto"), QString());
}

QString ConceptoCompleto(const FilaComprobante &fila)
{
    const ClaveDocumento &d = fila.documento;
    // Rebuilt from the record with the same functions that wrote the cells, so the concept matches
    // the row without reading it back.
    return DisenoListas::ConceptoCompleto(DisenoListas::TextoCliente(fila.nombre, d.cuenta),
        DisenoListas::TextoComprobante(d.tc, d.IdComprobante()));
}

QString ConceptoCorto(const FilaComprobante &fila)
{
    const ClaveDocumento &d = fila.documento;
    return DisenoListas::ConceptoCorto(DisenoListas::TextoCliente(fila.nombre, d.cuenta),
        DisenoListas::TextoComprobante(d.tc, d.IdComprobante()));
}

} // namespace FilasPlanilla
