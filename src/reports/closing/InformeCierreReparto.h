#pragma once

#include "GrillaInforme.h"
#include "Moneda.h"

#include <QString>
#include <vector>

// One voucher of the route-collections window's list, as the current-account block reads
// it: the "Cliente", "Comprobante" and "Saldo" texts.
struct ItemCtaCte
{
    QString cliente;
    QString comprobante;
    QString saldo;
};

// What one build of the route closing report is made from.
struct EntradaCierre
{
    bool esReparto = true; // load-guide mode; false: period mode
    QString nroReparto; // the load guide, or the period-mode pseudo guide
    QString fhd; // the period's first and last date (period mode)
    QString fhh;
    bool detallado = false;
    // The route-collections window's voucher list as it stood when the report was asked
    // for, totals line included.
    std::vector<ItemCtaCte> lista;
};

// The running values of one pass, for a reader or a test.
struct TotalesCierre
{
    Moneda totalReparto;
    Moneda cobranzasReparto;
    Moneda cobranzasCtaCte;
    Moneda noEfectivo;
    Moneda gastos;
    Moneda billetes;
    Moneda aRendir;
    Moneda diferencia;
    Moneda saldoCtaCte;
};

// The route closing report: one pass, top to bottom, over the session's main database
// (heading, vouchers, collections, expenses, banknotes, the amount to hand in, the
// difference and the current-account block). A failing query raises ErrorVB; a null amount
// counts as zero and a null text shows empty.
class InformeCierreReparto
{
public:
    explicit InformeCierreReparto(EntradaCierre entrada);

    // Empties the grid and fills it (three columns in the detailed report).
    GrillaInforme Armar();
    const TotalesCierre &Totales() const { return t_; }

    // The customer name of the voucher whose key text is in column 0 of the row (guide
    // view), and the detail of an entry line of that voucher; empty without a key text or
    // without a row.
    static QString ElCliente(const GrillaInforme &grilla, int fila);
    static QString ElCliente2(const GrillaInforme &grilla, int fila);

    // The company name of the period-mode heading.
    static QString NombreEmpresa();

private:
    void Encabezado();
    void Comprobantes();
    void Cobranzas();
    void Gastos();
    void BloqueCtaCte();
    // A styled row: label, amount text (aligned right when `derecha`), then a new next row.
    void Fila(GrillaInforme::Estilo estilo, const QString &etiqueta, const QString &importe,
        bool derecha);
    void FilaTotalCobranza(const QString &etiqueta, const Moneda &importe);

    EntradaCierre e_;
    GrillaInforme g_;
    TotalesCierre t_;
    QString tipoGasto_;
};

// An amount as the report writes it: two decimals, thousands grouped, regional notation.
QString TextoImporteInforme(const Moneda &importe);
