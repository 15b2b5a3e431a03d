#pragma once

#include <QString>

class clsAccesoDatos;

// The code of a description in a code table of the article screen. Kinds, any letter case:
// - "v_ta_tipoarticulo", "v_ta_rubros", "v_ta_Unidad": the stored code when the description
//   is on file, else the next free four-character code of the series, with its row inserted;
// - "v_ta_familias": one level per part of the description (parts joined by U+00FF), each
//   level two digits more than its parent's code; every level not on file is inserted and
//   the code of the last non-blank part comes back, `Valor` holding that part trimmed;
// - "Color", "Talle": rows "COLOR_ART_"/"TALLE_ART_" + description of TA_CONFIGURACION, the
//   code a number right-aligned in 25 characters, colours and sizes numbered apart; a blank
//   description gives "";
// - "Sexo": "M", "F" (also for an empty value), "D", "I" or "U", nothing read or written.
// Any other kind gives "". First of all the description loses every apostrophe, double
// quote and comma, in the caller's text too. A refused insert shows the first error and still
// returns the code; every series full gives "" and writes nothing; a family level past its
// last code is an error.
QString ElCodigo(clsAccesoDatos &bd, const QString &Tabla, QString &Valor);
QString ElCodigo(clsAccesoDatos &bd, const QString &Tabla, const QString &Valor);
