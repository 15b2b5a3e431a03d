#pragma once

#include <QString>
#include <QVariant>

// Register types and entry numbers of the accounting entries a voucher records.
//
// An entry number counts within one sequence: operating month, register type and fiscal
// period, shared by the entry lines (MV_ASIENTOS) and the cost-centre lines
// (MV_ASIENTOSCCOSTO). Numbers are derived from the rows already written, not reserved:
// the unique key of the entry lines makes a second recording of the same number fail with
// a duplicate-key error (2627) instead of writing two entries under one number.

// The register type (sub-journal) of a voucher type as MA_SUBDIARIOSCOMPROBANTES maps it,
// as stored; four blanks when the type has no mapping or the mapped code is not a register
// type of MA_SUBDIARIOS. The empty text only when an error stopped it.
QString ObtieneTipoRegCont(const QString &tipoComprobante);

// The next entry number of the sequence (month, period, register type): one above the
// highest of the entry lines, moved above the highest cost-centre line when that first
// choice collides with one. A blank register type is the default sequence (lines with
// TIPO_REG empty or char(255) + "RS"). 0 only when an error stopped it. The month must be
// a number; the period is read by its leading number.
qint32 ValidaTCRegistraciones(
    const QVariant &mesOperativo, const QVariant &periodo, const QString &tipoRegistro);

// True when an entry line of the voucher exists (only of that account when one is given);
// the reference is then "MM - NNNNNN" (month and entry number of its first line). False
// at once for "OC". Errors reach the caller.
bool ObtenerNumeroAsiento(const QString &tipoComprobante, const QString &sucursal,
    const QString &numero, const QString &letra, QString &referencia, const QString &cuenta = {},
    bool sinBloqueos = true);
