#pragma once

#include <QSet>
#include <QString>
#include <optional>

struct EstadoAuxiliar;

// The dispatch headings of one voucher's print rows, kept while its items section runs. The
// heading check of the print table reads every row of the voucher; it is needed only where
// a new heading may equal one already written as the database compares texts (without
// regard to case, trailing blanks or, on some servers, accents), so a heading that cannot
// is written at once and a long voucher's print grows with its lines, not their square.
class TitulosDespacho
{
public:
    explicit TitulosDespacho(const EstadoAuxiliar &estado);
    // True when no heading row of the voucher can hold `titulo`: the voucher had none before
    // its first heading and no heading written since may compare equal to it.
    bool SinIgual(const QString &titulo);
    // A heading written, or perhaps written, into the voucher's rows.
    void Escrito(const QString &titulo);

private:
    const EstadoAuxiliar &estado_;
    std::optional<bool> vacio_; // no heading rows before the first one (read once)
    QSet<QString> claves_;
    bool otros_ = false; // a heading written that is not plain ASCII
};

// The item rows of a voucher (Tipo "IN"), with its lots and dispatches, and the pending
// supplies of the order a delivery note comes from.

// One "IN" row per line of V_MV_CPTEINSUMOS under the heading "Insumos - Materiales
// Utilizados - Productos" ("... a Utilizar ..." for PR and OT): amounts with VAT added for
// letter B invoices and credit notes, and for proformas under "RobaIvaProforma", when the
// stored amount has no VAT in it; the lot completed with its dispatch; after a line with
// lots its dispatch heading (Tipo "XX", once per text), and after the lines the lot
// summary (Tipo "ZZ"). Not with a task filter.
void AgregaFilasInsumos(EstadoAuxiliar &estado);

// The lot text completed with its dispatch of stk_despachos: lot, " /" ControladoPor,
// "/Orig." Descripcion (the parts that are not empty), then through SoloNumeros. Unchanged
// when the lot has no dispatch.
void CompletaLoteDespacho(QString &lote);
// The dispatch heading of a lot ("lot - ControladoPor Orig. Descripcion", through
// SoloNumeros) as an "XX" row of the voucher, when the lot has a dispatch and the voucher
// has no row with that heading yet; the lot text becomes the heading. With `titulos` the
// table is checked only where it must be.
void AgregaTituloDespacho(
    const EstadoAuxiliar &estado, QString &lote, TitulosDespacho *titulos = nullptr);
// The "ZZ" row with the voucher's lot summary.
void AgregaFilaLotes(const EstadoAuxiliar &estado, const QString &resumen);

// For a delivery note made from an order ("NP"): the order's supply lines still pending,
// as "IN" rows with quantity 0 and the ordered quantity in CANTIDAD_ORIGEN, under the
// heading "Insumos - Materiales Utilizados - Productos (Sin Preparación)".
void AgregaInsumosOrigen(const EstadoAuxiliar &estado);
