#pragma once

#include <QString>

class clsAccesoDatos;

// The code of a description in a code table of the article screen: the stored code when the
// description is on file (letter case aside), else the next free code of the series, with
// its row inserted. Kinds: "v_ta_tipoarticulo", "v_ta_rubros" and "v_ta_Unidad" (any letter
// case); any other kind gives "". The description keeps its apostrophes: every value goes
// through FormatoSql. A refused insert shows the first error and still returns the code;
// every series full gives "" and writes nothing.
QString ElCodigo(clsAccesoDatos &bd, const QString &Tabla, const QString &Valor);
