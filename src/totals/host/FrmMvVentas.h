#pragma once

#include "MSComm.h"

// The sales host form, never shown: one per session (Sesion::Actual().Modulo<FrmMvVentas>()),
// created on first use. Here it holds the serial port the kitchen tickets write to.
class FrmMvVentas
{
public:
    MSComm MSComm1;
};
