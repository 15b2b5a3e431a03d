/*
 * Fills the session's two arrays of account levels from the settings. One function stores each
 * level's own digit count, the other the running sum of such counts. Both share the same reading
 * and rounding helpers, and neither needs the other to have run first.
 */
#include "PlanDeCuentas.h"
#include "clsUtilidades.h"

#include "Configuracion.h"
#include "ErrorVB.h"
#include "ModuloAst.h"
#include "Sesion.h"

#include <cfenv>
#include <cmath>

namespace {

// To a 16-bit whole number, halves to the even neighbour.
qint16 Entero16(double valor)
{
    const double redondeado = std::nearbyint(valor);
    // Tested after rounding: 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and is refused.
    if (!std::isfinite(redondeado) || redondeado < -32768 || redondeado > 32767)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<qint16>(redondeado);
}

double Ajuste(const char *clave)
{
    return clsUtilidades::Val(Cfg(QString::fromLatin1(clave)));
}

} // namespace

NivelesPlanDeCuentas &NivelesPlan()
{
    return Sesion::Actual().Modulo<NivelesPlanDeCuentas>();
}

void LongitudesPlanDeCuentas()
{
    static const char *claves[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
        "Digitos_SubRubro", "Digitos_Cuenta", "Digitos_SubCuenta"};
    // Entero16 rounds by the current mode, so it is set before the loop.
    std::fesetround(FE_TONEAREST);
    auto &niveles = NivelesPlan();
    for (int i = 0; i < 6; ++i)
        niveles.gDigitosNivel[i] = Entero16(Ajuste(claves[i]));
}

void LongitudesAcumuladasPlanDeCuentas()
{
    static const char *claves[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
        "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA", "DIGITOS_SUBCUENTA"};
    std::fesetround(FE_TONEAREST);
    auto &niveles = NivelesPlan();
    for (int i = 0; i < 6; ++i) {
        // Settings 1, 1, 2 give the end positions 1, 2, 4.
        const double anterior = i == 0 ? 0.0 : niveles.gPosicionNivel[i - 1];
        niveles.gPosicionNivel[i] = Entero16(anterior + Ajuste(claves[i]));
    }
}
