#pragma once

#include "ErrorVB.h"
#include "Moneda.h"

#include <QString>
#include <optional>

// The amount `calculo` gives, or nullopt when it is beyond what an amount holds (error 6);
// any other error goes on to the caller.
template <typename Calculo>
std::optional<Moneda> SiCabe(Calculo &&calculo)
{
    try {
        return calculo();
    } catch (const ErrorVB &e) {
        if (e.Number() != ErrorVB::Desbordamiento)
            throw;
        return std::nullopt;
    }
}

// The amount of a text the operator typed (clsUtilidades::ValorMoneda), or nullopt when the
// number is beyond what an amount holds (16 digits before the decimals): the payment
// screen's boxes refuse such a text with a message instead of failing on it.
std::optional<Moneda> ImporteQueCabe(const QString &texto);
