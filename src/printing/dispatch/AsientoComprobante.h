#pragma once

#include <QString>

// Shows on screen every accounting entry the voucher (type, 13-character id) posted on the
// date, each through the entry print, in the cost-centre form when asked. Traps no errors.
void ImprimeAsientoComprobante(
    const QString &tc, const QString &idComprobante, const QString &fecha, bool centroCosto);
