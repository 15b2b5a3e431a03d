#include "SesionDePrueba.h"

#include "Sesion.h"

#include <gtest/gtest.h>

SesionDePrueba::SesionDePrueba(bool conDemo)
    : base_(conDemo)
{
    Sesion::Reiniciar();
    auto &datos = Sesion::Actual().gBD();
    datos.BaseDeDatos = base_.Nombre();
    EXPECT_TRUE(datos.Conectar()) << datos.UltimoError().toStdString();
}

SesionDePrueba::~SesionDePrueba()
{
    Sesion::Reiniciar();
}

clsAccesoDatos &SesionDePrueba::bd()
{
    return Sesion::Actual().gBD();
}
