/*
 * Parses typed amounts, yielding nullopt on overflow.
 */
#include "ImporteTecleado.h"

#include "clsUtilidades.h"

std::optional<Moneda> ImporteQueCabe(const QString &texto)
{
    // The lambda delays parsing until inside SiCabe's try.
    return SiCabe([&] { return clsUtilidades::ValorMoneda(texto.trimmed()); });
}
