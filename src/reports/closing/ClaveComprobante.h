#pragma once

#include <QString>
#include <optional>

// The voucher a report row names in its column 0: the type, "_", then the branch (4), the
// number (8) and the letter (1) run together ("FC_00030000125A").
struct ClaveComprobante
{
    QString tc;
    QString sucursal;
    QString numero;
    QString letra;

    // The key text of a voucher.
    QString Texto() const { return tc + QLatin1Char('_') + sucursal + numero + letra; }

    // Splits a key text; nullopt when it holds no "_". The type is what stands before the
    // first "_". The blanks of a list's "FC   000100000101A" become "_" too, so any further
    // "_" right after the first one belong to the type's padding and are skipped before the
    // branch, number and letter are taken.
    static std::optional<ClaveComprobante> Partir(const QString &texto);
};
