#pragma once

#include "Moneda.h"

#include <QString>

class ListaVista;

// The layouts of the main window's lists: column sets, row keys and cell texts. The trip
// load writes rows in these forms from the rows' data (FilasPlanilla); the window and the
// recording read a row's amounts and keys from that data, not from its cells.
//
// Row key of the voucher, expense and collection lists: "d" (a row) or "m" (the totals
// row), the voucher type left-aligned in 4 characters, the 13-character IdComprobante,
// then the account code; an "RN" row also carries the load's row number.
class DisenoListas
{
public:
    DisenoListas() = delete;

    // The Cliente cell of the totals row, with its trailing blank.
    static inline const QString Totales = QStringLiteral("TOTALES ");

    // Clears the columns of the three main lists and adds their columns: ListView1 the
    // vouchers (Fecha, Cliente, TC_SNL "Comprobante", Importe "Importe Original", Pagado,
    // Saldo, Cobrado, Concepto, Guia, Cant_Bl, Cant_Kg), ListView2 and ListView3 the
    // expenses and collections (Fecha, Concepto, Importe "Importe Original", TC_SNL
    // "Comprobante"). Rows are left alone.
    static void Encolumnar(ListaVista &comprobantes, ListaVista &gastos, ListaVista &cobranzas);
    // The seven captions of the delivery-note list (no keys), its header set cleared first.
    static void ColumnasResumen(ListaVista &resumen);

    // The key body: type padded to 4, IdComprobante, account (row number appended by the
    // caller for "RN" rows).
    static QString CuerpoClave(
        const QString &tc, const QString &idComprobante, const QString &cuenta);
    struct PartesClave
    {
        QString tc; // trimmed
        QString idComprobante; // 13 characters
        QString cuenta; // from the 19th character on
    };
    static PartesClave PartirClave(const QString &clave);

    // The Comprobante cell: the type code without blanks, one blank, IdComprobante.
    static QString TextoComprobante(const QString &tc, const QString &idComprobante);
    // Splits a Comprobante cell at its first blank: the type (trimmed) and the rest
    // (trimmed). False when the text has no blank.
    static bool PartirComprobante(const QString &texto, QString &tc, QString &idComprobante);
    // The Cliente cell: name, " (", the last 4 characters of the account, ")".
    static QString TextoCliente(const QString &nombre, const QString &cuenta);

    // Amount cells: 2 decimals with thousands separators, right-aligned in 15.
    static QString TextoImporte(const Moneda &importe);
    // Quantity cells (bundles, kilograms): the locale's currency decimals, right-aligned
    // in 12.
    static QString TextoCantidad(const Moneda &cantidad);
    // The amount an amount cell shows (TextoImporte rounds it to 2 decimals).
    static Moneda ImporteMostrado(const Moneda &importe);
    // The plain text of an amount: regional decimal mark, no separators, no trailing zeros.
    static QString TextoImportePlano(const Moneda &importe);

    // The default concepts: the whole Cliente cell (check box) or the Cliente cell cut to
    // 30 and trimmed (marking all, the dialog, the editor), then " Cob. " and the
    // Comprobante cell.
    static QString ConceptoCompleto(const QString &cliente, const QString &comprobante);
    static QString ConceptoCorto(const QString &cliente, const QString &comprobante);
};
