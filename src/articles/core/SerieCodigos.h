#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

// The next free four-character code of a code table (category, brand, unit): the blank
// series after its highest code, then the digit series 1000 to 9999, then A001 to Z999 and
// a001 to z999. `maximo` answers the highest stored code whose first character is the
// series (nullopt when none). Every series full: nullopt. A highest code that is not a
// number where one is needed raises ErrorVB 13.
// A stored code (or part of one) read as a whole number, blanks around it allowed; anything
// else raises ErrorVB 13.
qint64 NumeroDeCodigo(const QString &texto);

std::optional<QString> SiguienteCodigoSerie(
    const std::function<std::optional<QString>(QChar serie)> &maximo);
