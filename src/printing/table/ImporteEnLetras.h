#pragma once

#include <QString>

// The amount of a voucher or receipt in Spanish words, as the printed forms carry it:
// "un mil doscientos treinta y cuatro Pesos con 50/100". The words have no accents except
// "un millón"; one is "un" everywhere (21 "veintiun", 1.000 "un mil"); the cents are the
// first two decimal digits written in figures (cut, not rounded).

// The amount text is written in the regional number format (es-AR: "1234,5"); blanks and
// thousands separators may stand in it. The currency name, when not empty, goes between
// the words and the cents, trimmed and with one blank on each side. The fraction unit is
// accepted and not written. A width above 0 fits the text to that many characters (filled
// with blanks or cut); " con 00/100" of an amount without decimals follows the field.
// An amount whose decimals are zero ("120,00") has no cents ending; one without a decimal
// separator ("120") ends with " con 00/100".
QString ImporteEnLetras(const QString &importe, int ancho = 0, const QString &moneda = {},
    const QString &fraccion = {});

// A whole number written as a text (regional format) in words: "cero" below one, "menos"
// before a negative number of one or more. Empty or non-numeric texts read as 0. Numbers of
// more than twelve digits are written in figures.
QString EnteroEnLetras(const QString &numero);
