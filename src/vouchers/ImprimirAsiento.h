#pragma once

#include <QString>
#include <QVariant>

// Shows or prints the accounting entry of a voucher through the report component: the
// entry lines of MV_ASIENTOS selected by the voucher and, when the period is not 0, by
// period, operating month and entry number. Report "AsientoCCosto" (sub-report
// "AsientoSueldosCC") for a cost-centre entry, else "Asientos_80mm" for the 80 mm format,
// else "Asientos". Traps no errors: a failure reaches the caller as ErrorVB.
void ImprimirAsiento(const QString &tc, const QString &sucursal, const QString &numero,
    const QString &letra, const QString &mesOperativo, const QString &numeroAsiento,
    const QVariant &periodo, bool centroCosto, bool pantalla, bool formato80mm);

// The record-selection formula of the entry (exposed for its tests).
QString FormulaAsiento(const QString &tc, const QString &sucursal, const QString &numero,
    const QString &letra, const QString &mesOperativo, const QString &numeroAsiento,
    const QVariant &periodo);
