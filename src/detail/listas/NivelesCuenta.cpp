/*
 * Turns the length of an account code into a row of a fixed table, and reads from that row the
 * colour and the code lengths of the next and previous levels. The free functions each go through
 * NivelDe, which refreshes the plan's positions before choosing the row; the class members only
 * forward to them.
 */
#include "NivelesCuenta.h"

#include "clsConsCptesVtas.h"

#include "PlanDeCuentas.h"

#include <array>

namespace {

struct Regla
{
    const char *color;
    int proxima; // index into the positions, 0 for P1
    int anterior; // index into the positions, -1 for 0
};

// The first row whose condition holds: L = 0, L = P1, then L <= P2 ... P6, then any other.
constexpr std::array<Regla, 8> Reglas{{
    {"#f9aba9", 0, -1},
    {"#f9aba9", 1, -1},
    {"#f0aaa8", 2, 0},
    {"#f0bab7", 3, 1},
    {"#f0cac6", 4, 2},
    {"#ffcac4", 5, 3},
    {"#ffcac3", 5, 4},
    {"#f0cac0", 5, 5},
}};

struct Nivel
{
    Regla regla;
    std::array<qint16, 6> posicion;
};

// With level ends 1, 2, 4, 6, 8, 10, a code of 3 characters stops at k = 2 and takes row 3: next
// length 6, parent length 2. A code longer than 10 keeps row 7, where both answers are 10.
Nivel NivelDe(const QString &cuenta)
{
    LongitudesPlanDeCuentas();
    LongitudesAcumuladasPlanDeCuentas();
    const auto p = NivelesPlan().gPosicionNivel;
    const qsizetype largo = cuenta.size();
    std::size_t fila = 7;
    if (largo == 0)
        fila = 0;
    else if (largo == p[0])
        fila = 1;
    else {
        for (std::size_t k = 1; k < 6; ++k) {
            if (largo <= p[k]) {
                fila = k + 1;
                break;
            }
        }
    }
    return {Reglas[fila], p};
}

} // namespace

QString ObtenerColorNivel(const QString &Cuenta)
{
    return QString::fromLatin1(NivelDe(Cuenta).regla.color);
}

qint16 ObtenerProximaCuenta(const QString &Cuenta)
{
    const Nivel n = NivelDe(Cuenta);
    return n.posicion[n.regla.proxima];
}

qint16 ObtenerAnteriorCuenta(const QString &Cuenta)
{
    const Nivel n = NivelDe(Cuenta);
    return n.regla.anterior < 0 ? qint16(0) : n.posicion[n.regla.anterior];
}

// The leading :: is needed: without it the member would call itself without end.
QString clsConsCptesVtas::ObtenerColorNivel(const QString &Cuenta) const
{
    return ::ObtenerColorNivel(Cuenta);
}

qint16 clsConsCptesVtas::ObtenerProximaCuenta(const QString &Cuenta) const
{
    return ::ObtenerProximaCuenta(Cuenta);
}

qint16 clsConsCptesVtas::ObtenerAnteriorCuenta(const QString &Cuenta) const
{
    return ::ObtenerAnteriorCuenta(Cuenta);
}
