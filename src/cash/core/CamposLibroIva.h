#pragma once

#include <QString>
#include <array>

// The boxes of the purchase VAT-book dialog by index: the cash-movement screen reads them
// back by these numbers, so they are a contract.
namespace liva {
enum Indice : int {
    CuentaDesc = 0,
    CONDIVA = 1,
    ivacuit = 2,
    AlicIva = 3,
    ImporteIVA = 4,
    AlicIVARec = 5,
    ImpIVARec = 6,
    AlicIVA2 = 7,
    ImpIVA2 = 8,
    AlicIVA3 = 9,
    ImpIVA3 = 10,
    ImpuestoInt = 11,
    NetoGravado = 12,
    NetoNoGravado = 13,
    PercepIVA = 14,
    PercepIb = 15,
    TOTAL = 16,
    TOTAL2 = 17,
    LIVA_TC = 18,
    LIVA_SUC = 19,
    LIVA_NRO = 20,
    LIVA_LET = 21,
    FechaSubDiario = 22,
    Cantidad = 23
};
// The amount boxes (Tag "Totalizadores") and the rate boxes (Tag "Alicuotas"), in index
// order; the VAT amount of a rate stands in the box at the next index.
inline constexpr std::array<int, 9> Totalizadores{ImporteIVA, ImpIVARec, ImpIVA2, ImpIVA3,
    ImpuestoInt, NetoGravado, NetoNoGravado, PercepIVA, PercepIb};
inline constexpr std::array<int, 4> Alicuotas{AlicIva, AlicIVARec, AlicIVA2, AlicIVA3};
} // namespace liva

// The texts of the 23 boxes, as the dialog holds them.
using CajasLibroIva = std::array<QString, liva::Cantidad>;
