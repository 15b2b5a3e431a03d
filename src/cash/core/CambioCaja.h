#pragma once

#include "ConteoBilletes.h"

#include <QDate>
#include <optional>

// The change fund of the cash desk: the banknotes left in the desk for change, kept in the
// day's cash closing as each denomination's initial change (and its final change at the end
// of the day).

// The initial change of a denomination of an account in a closing; "0" without a line.
QString ObtieneCambio(const Moneda &denominacion, const QString &cuenta, int idCierre);
// The same for the banknote count: with a guide, of the line whose guide column holds the
// closing's number.
QString ObtieneInicial(
    const Moneda &denominacion, const QString &cuenta, int idCierre, bool conGuia);

// What the count boxes show as the change-fund proposal of an account.
struct PropuestaCambio
{
    ParesBilletes pares{};
    bool cantidadesBloqueadas = false; // the quantities come from a recorded closing
    bool sinCambio = false; // no change fund was found; the proposal is built anew
    std::optional<int> idCierre; // the day's closing, when there is one
    bool hayDenominaciones = false; // pares holds something to show
};
// The initial change of the day's closing, else the final change of the last sales day's
// closing; when neither holds a positive amount, the account's denominations with the
// change counts of the settings "Cantidad_0".."Cantidad_23" (no closing yet) or of the
// day's closing. Lines stored for a guide are not change. Nothing is written.
PropuestaCambio CargarCierreCaja(const QString &cuenta);

// Opens the day's closing of the register with the change fund of the boxes (one line per
// box with a denomination, its count as initial change), header and lines in one
// transaction. A day that already has a closing records nothing and gives its number.
GrabacionConteo GrabaCambio(const QString &cuenta, const ParesBilletes &pares, const QDate &dia);
