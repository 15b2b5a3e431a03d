/*
 * Hands out one stored error by zero-based position, and throws for a negative or too large one.
 */
#include "ErroresConexion.h"

#include "ErrorVB.h"

const ErrorConexion &ErroresConexion::Item(int indice) const
{
    if (indice < 0 || indice >= Count())
        throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
            QStringLiteral("El subíndice está fuera del intervalo"));
    return items_[static_cast<size_t>(indice)];
}
