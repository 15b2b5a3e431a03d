#pragma once

#include <QString>
#include <QStringList>

// The lots of a voucher line that carry a number above zero. A line keeps its lots as a
// "|"-list and, in a second list of the same form, a number per position.

// Splits a "|"-list: one leading "|" ignored, elements trimmed, empty elements kept, and
// always one empty element at the end ("a||b" gives a, "", b, ""; "" gives one "").
void Cuenta_Series_Y_Lotes(const QString &texto, QStringList &lista);

// The lots whose number at the same position is above zero, each followed by one blank
// ("L1|L2|L3" with "5|0|2" gives "L1 L3 "); empty when none qualifies or the number list
// is empty. The character ÿ never belongs to a lot: it is removed from the lot list, in the
// caller's variable too.
QString Cuenta_Series_Lotes(QString &lotes, const QString &numeros);
