#pragma once

#include "Moneda.h"

#include <QString>
#include <optional>

// The amount of a text the operator typed (clsUtilidades::ValorMoneda), or nullopt when the
// number is beyond what an amount holds (16 digits before the decimals): the payment
// screen's boxes refuse such a text with a message instead of failing on it.
std::optional<Moneda> ImporteQueCabe(const QString &texto);
