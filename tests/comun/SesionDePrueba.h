#pragma once

#include "BaseDePrueba.h"
#include "Sesion.h"

// A fresh session whose main database is the test's database, dropped again at the end
// (for tests that link the session library).
class SesionDePrueba
{
public:
    explicit SesionDePrueba(const BaseDePrueba &base)
    {
        Sesion::Reiniciar();
        clsAccesoDatos &bd = Sesion::Actual().gBD();
        bd.BaseDeDatos = base.Nombre();
        conectada_ = bd.Conectar();
    }
    ~SesionDePrueba() { Sesion::Reiniciar(); }
    SesionDePrueba(const SesionDePrueba &) = delete;
    SesionDePrueba &operator=(const SesionDePrueba &) = delete;

    bool Conectada() const { return conectada_; }

private:
    bool conectada_ = false;
};
