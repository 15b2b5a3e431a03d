#include "ImporteTecleado.h"

#include "ErrorVB.h"
#include "clsUtilidades.h"

std::optional<Moneda> ImporteQueCabe(const QString &texto)
{
    try {
        return clsUtilidades::ValorMoneda(texto.trimmed());
    } catch (const ErrorVB &e) {
        if (e.Number() != ErrorVB::Desbordamiento)
            throw;
        return std::nullopt;
    }
}
