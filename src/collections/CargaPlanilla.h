#pragma once

#include "ErrorVB.h"
#include "Moneda.h"

#include <QString>
#include <QVariantList>

class clsAccesoDatos;
class ListaVista;
class Recordset;
class ResumenRemitos;

// The three running totals of a load, kept by the window between loads.
struct TotalesCarga
{
    Moneda reparto; // vouchers kept
    Moneda cobrado; // collections listed, sign turned
    Moneda gastos; // expenses listed

    // "    TOTAL REPARTO: ...      TOTAL COBRADO: ...      TOTAL GASTOS: ...".
    QString Texto() const;
};

// The load of one trip (trip mode) or one period (period mode) into the voucher, expense
// and collection lists: one query for the rows, each row sorted by its type into one of
// the three kinds, the voucher's paid amount and balance, the totals row of the voucher
// list and the three totals. It only adds rows; the callers empty the lists.
class CargaPlanilla
{
public:
    struct Parametros
    {
        bool modoViaje = true;
        QString guia; // trimmed
        QString fhDesde; // period mode: "dd/mm/yyyy" or empty
        QString fhHasta;
        QString tcCreditoCaja; // expense type, trimmed
    };

    struct Listas
    {
        ListaVista *comprobantes = nullptr; // ListView1
        ListaVista *gastos = nullptr; // ListView2
        ListaVista *cobranzas = nullptr; // ListView3
    };

    // What the load reports to: the progress banner and the error box.
    class Aviso
    {
    public:
        virtual ~Aviso() = default;
        virtual void Inicio() = 0;
        // Shows the first line; true when the operator cancelled.
        virtual bool Mostrar(const QString &linea1) = 0;
        virtual void Cerrar() = 0;
        // A run-time error of the load; the answer: vb::Retry repeats, vb::Ignore goes on,
        // any other leaves.
        virtual int Error(const ErrorVB &error) = 0;
    };

    enum class Resultado { Completa, Cancelada, Abandonada };

    CargaPlanilla(clsAccesoDatos &bd, const ResumenRemitos &cantidades)
        : bd_(bd)
        , cantidades_(cantidades)
    { }

    // A query run once per row: its text, with the row's values for its "?" marks in
    // order, so that the text is the same for every row and is prepared once (the server
    // gets the values written in, as the rest of the program writes its statements).
    struct ConsultaFila
    {
        QString sql;
        QVariantList valores;
    };

    // The queries. Every value of the load's own query reaches it as a literal of the
    // data-access component; the per-row queries take the row's values as they are.
    QString SqlViaje(const QString &guia) const;
    // The period range covers whole days: from the first day's start to the end of the
    // last. A range date that is no es-AR date raises ErrorVB 13.
    QString SqlPeriodo(const Parametros &p) const;
    ConsultaFila SqlVinculoViaje(const Recordset &fila) const;
    ConsultaFila SqlSaldo(const Recordset &fila) const;
    // The customer's line (the credit line) of a receipt, for the period mode.
    ConsultaFila SqlLineaCliente(const Recordset &fila) const;

    // Runs the load. The three totals start again from zero, so a reload of one kind leaves
    // the others at zero. The expense and collected totals cover the rows listed, the trip
    // total every voucher row kept. A row whose key its list already holds is a run-time
    // error for the error box (Aviso::Error). The banner is closed on every way out.
    Resultado Cargar(const Parametros &p, bool cobranzas, bool gastos, bool reparto,
        const Listas &listas, TotalesCarga &totales, Aviso &aviso) const;

private:
    void Abrir(const ConsultaFila &consulta, Recordset &rs) const;

    clsAccesoDatos &bd_;
    const ResumenRemitos &cantidades_;
};
