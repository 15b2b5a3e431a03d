#pragma once

#include "Sesion.h"
#include "SesionDePrueba.h"

// The demo session as the cash desk runs it: user DEMO at register 1 of unit 1, amounts
// with two decimals.
class SesionCaja : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        auto &s = Sesion::Actual();
        s.gUsuario = QStringLiteral("DEMO");
        s.gCaja = QStringLiteral("1");
        s.gUNegocio = QStringLiteral("   1");
        s.gCantidadDecimales = QStringLiteral("2");
    }
};
