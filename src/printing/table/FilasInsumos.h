#pragma once

#include <QString>

struct EstadoAuxiliar;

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
// has no row with that heading yet; the lot text becomes the heading.
void AgregaTituloDespacho(const EstadoAuxiliar &estado, QString &lote);
// The "ZZ" row with the voucher's lot summary.
void AgregaFilaLotes(const EstadoAuxiliar &estado, const QString &resumen);

// For a delivery note made from an order ("NP"): the order's supply lines still pending,
// as "IN" rows with quantity 0 and the ordered quantity in CANTIDAD_ORIGEN, under the
// heading "Insumos - Materiales Utilizados - Productos (Sin Preparación)".
void AgregaInsumosOrigen(const EstadoAuxiliar &estado);
