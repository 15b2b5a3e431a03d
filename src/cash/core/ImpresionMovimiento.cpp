/*
 * Passes a movement's voucher key and print options to ImprimirAsiento, fixing the other
 * arguments.
 */
#include "ImpresionMovimiento.h"

#include "ImprimirAsiento.h"

void ImprimirAsientoMovimiento(const PedidoAsientoMovimiento &p)
{
    ImprimirAsiento(p.tc, p.sucursal, p.numero, p.letra, QStringLiteral("0"), QStringLiteral("0"),
        0, false, p.pantalla, p.formato80mm);
}
