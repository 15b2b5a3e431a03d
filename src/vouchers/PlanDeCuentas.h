#pragma once

#include <QtGlobal>
#include <array>

// The six levels of the chart of accounts (Capitulo, SubCapitulo, Rubro, SubRubro, Cuenta,
// SubCuenta): an account code is one segment per level, each of a fixed number of digits
// set in the settings, so a code whose length is a level's end position is an account of
// that level.

// The session's level lengths (Sesion::Actual().Modulo<NivelesPlanDeCuentas>()), 0 until
// loaded. Index 0 is level 1.
struct NivelesPlanDeCuentas
{
    std::array<qint16, 6> gDigitosNivel{};
    std::array<qint16, 6> gPosicionNivel{};
};

NivelesPlanDeCuentas &NivelesPlan();

// Loads the digit count of each level from "Digitos_Capitulo" ... "Digitos_SubCuenta"
// (group "DATOS"), each read by its leading number and rounded half to even. A value past
// 16 bits raises ErrorVB 6 after the earlier levels were stored.
void LongitudesPlanDeCuentas();

// Loads the end position of each level from "DIGITOS_CAPITULO" ... "DIGITOS_SUBCUENTA": the
// previous level's end plus this level's setting, rounded half to even after the sum.
void LongitudesAcumuladasPlanDeCuentas();
