#pragma once

#include <QString>

// The lookup of an entry field whose Tag names a table or view: the name settles the
// columns that describe a row (`Descripciones`), the field returned (`Campo`) and a second
// field brought back with it (`CampoExtra`); the lookup then runs through gConsultas() and
// the chosen values come back in `Campo` and `CampoExtra` ("" when nothing was chosen).
// "TA_COMPROBANTES" and "V_TA_Cpte" come back as "VT_TA_Cpte". Without the query-definition
// file in the program folder the lookup runs only when `ConsultarSinDefiniciones`;
// otherwise the parameters just hold the definitions.
void DefineConsulta(QString &TablaConsulta, QString &Descripciones, QString &Campo,
    QString &CampoExtra, bool ConsultarSinDefiniciones, QString &Condicion);

// The definitions alone, by the naming rules: true when a rule knows the name (the three
// texts then set), false when the name is left to the caller's values.
bool DefinicionPorNombre(
    QString &TablaConsulta, QString &Descripciones, QString &Campo, QString &CampoExtra);
