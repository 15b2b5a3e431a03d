#pragma once

#include <QString>

// Whether the account of MA_CUENTAS is a capital-goods account (BIENES), with its
// accumulated and period depreciation accounts; an account that does not exist is none,
// with both accounts empty. The code is looked up without its NUL characters and
// surrounding blanks. Errors go to the data-access error box ("UsaBienesDeUso"): retry,
// go on with the next step, or leave with what was read.
bool EsBiendeUso(
    const QString &cuenta, QString &depreciacionAcumulada, QString &depreciacionEjercicio);
