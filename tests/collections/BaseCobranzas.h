#pragma once

#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QString>

// A fresh demo database with the session connected to it as the demo user.
class BaseCobranzas : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        Sesion &s = Sesion::Actual();
        s.gUsuario = QStringLiteral("DEMO");
        s.gPassword = QStringLiteral("demo");
        s.gCaja = QStringLiteral("1");
    }

    clsAccesoDatos &bd() { return Bd(); }
};
