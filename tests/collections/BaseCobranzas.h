#pragma once

#include "BaseDePrueba.h"
#include "Sesion.h"

#include <QString>
#include <gtest/gtest.h>

// A fresh demo database with the session connected to it as the demo user.
class BaseCobranzas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sesion::Reiniciar();
        Sesion &s = Sesion::Actual();
        clsAccesoDatos &bd = s.gBD();
        bd.BaseDeDatos = base.Nombre();
        ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
        s.gUsuario = QStringLiteral("DEMO");
        s.gPassword = QStringLiteral("demo");
        s.gCaja = QStringLiteral("1");
    }
    void TearDown() override { Sesion::Reiniciar(); }

    clsAccesoDatos &bd() { return Sesion::Actual().gBD(); }
    // Runs statements of a fixture; fails the test when one fails.
    void Ejecutar(const QString &sql) { ASSERT_TRUE(bd().Ejecutar(sql)) << sql.toStdString(); }

    BaseDePrueba base{true};
};
