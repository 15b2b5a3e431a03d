/*
 * Cuts a report row's key text into voucher fields purely by position, without checking lengths or
 * digits.
 */
#include "ClaveComprobante.h"

std::optional<ClaveComprobante> ClaveComprobante::Partir(const QString &texto)
{
    const qsizetype guion = texto.indexOf(QLatin1Char('_'));
    if (guion < 0)
        return std::nullopt;
    qsizetype desde = guion + 1;
    // With "FC___000100000101A", guion is 2 and desde moves from 3 to 5, leaving "000100000101A"
    // to cut.
    while (desde < texto.size() && texto.at(desde) == QLatin1Char('_'))
        ++desde;
    const QString resto = texto.mid(desde);
    ClaveComprobante clave;
    clave.tc = texto.left(guion);
    clave.sucursal = resto.left(4);
    clave.numero = resto.mid(4, 8);
    clave.letra = resto.right(1);
    return clave;
}
