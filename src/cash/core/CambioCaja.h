#pragma once

#include "ConteoBilletes.h"

#include <QDate>
#include <array>
#include <optional>

// The change fund of the cash desk: the banknotes left in the desk for change, kept in the
// day's cash closing as each denomination's initial change (and its final change at the end
// of the day).

// The initial change of a denomination of an account in a closing; "0" without a line.
QString ObtieneCambio(const Moneda &denominacion, const QString &cuenta, int idCierre);

// The boxes of the banknote count window as the change-fund proposal reads and leaves them.
struct CajasCambio
{
    ParesBilletes pares{};
    std::array<bool, CantidadPares> cantidadHabilitada{}; // each count box takes typing
    int idCierre = 0; // the window's current closing number, 0 when none is known
    bool sinCambio = false; // the no-change-fund flag: set when no change fund was found
    std::optional<QString> total; // the total box, when the proposal writes it
};
// The change-fund proposal of an account over the boxes as they stand: the initial change
// of the day's closing, else the final change of the last sales day's closing, each shown
// with its count boxes locked; when neither holds a positive amount, the account's
// denominations with the change counts of the settings "Cantidad_0".."Cantidad_23" (no
// closing known) or of the current closing, every count box locked when the day has a
// closing and unlocked when it has none. Boxes it does not reach keep their texts and
// state. Lines stored for a guide are a trip's count, not change. Nothing is written but
// the operating day's register (UltimaFecha).
void CargarCierreCaja(const QString &cuenta, CajasCambio &cajas);

// Opens the day's closing of the register with the change fund of the boxes (one line per
// box with a denomination, its count as initial change), header and lines in one
// transaction: a failure leaves neither, so a later try records the change fund. A day
// that already has a closing records nothing and gives its number; a failed insert of the
// header says so in fallaCabecera.
GrabacionConteo GrabaCambio(const QString &cuenta, const ParesBilletes &pares, const QDate &dia);
