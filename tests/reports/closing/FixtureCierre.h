#pragma once

#include "SesionDePrueba.h"

#include <QString>

// A trip of a fresh database, for the route closing report and the settlement control:
//   vouchers FC 101 and 102 and NC 11 delivered, FC 103 voided; delivery note RM 301;
//   receipts CB 1 (applied first to FC 101, then to a voucher of another trip: a route
//   collection, 6000 in cash and cheque), CB 2 (applied first to the other trip's voucher,
//   then to FC 102: current account, 4000 with a transfer), CB 3 (not applied: current
//   account, 4500 with a
//   transfer), CB 4 (route, voided) and CB 5 (not applied, voided);
//   expenses 1200,5 and 299,5; banknotes 5 x 1000 and 10 x 500 and an empty pair.
// Collections 14500, non-cash means 2500, expenses 1500, banknotes 10000: difference -500.
class FixtureCierre : public SesionDePrueba
{
protected:
    FixtureCierre()
        : SesionDePrueba(false)
    { }
    void SetUp() override;

    static inline const QString Guia = QStringLiteral("000100000007X");
    static inline const QString Seudoguia = QStringLiteral("999900000123X");
};
