#pragma once

#include <QString>

// The link commands the program's pages write (relative link targets), and how a window
// reads them back: "_TC_" type "_SUCURSAL_" branch "_NUMERO_" number "_LETRA_" letter
// [_CUENTA_ account] opens a voucher, "_VER_ASIENTOTC_" ... [_CABCUENTA_ account] its
// accounting entry, "ARTICULO_" ... "\ARTICULO_" code starts the article card. Markers are
// found without regard to case, anywhere in the target.
struct EnlacePagina
{
    enum Tipo { Ninguno, Comprobante, Asiento, Articulo };
    Tipo tipo = Ninguno;
    QString tc, sucursal, numero, letra, cuenta, articulo;
    // Every part has the shape of what it names (type up to 4 letters or digits, branch up
    // to 4 digits, number up to 8 digits, letter one letter or digit or none, account and
    // article codes of letters, digits, ".", "-" and "_"). A link that fails this names
    // nothing: a planted link never reaches a query.
    bool valido = false;
};

// Reads a link target. With `letraYCuenta` (the voucher pages' own links) the letter is the
// one character after "_LETRA_" and the account follows "_CUENTA_"/"_CABCUENTA_"; otherwise
// the letter is everything after "_LETRA_". With `conArticulo` the article command is
// looked for first.
EnlacePagina LeerEnlace(
    const QString &destino, bool letraYCuenta = false, bool conArticulo = false);

// The link text of a voucher, as the pages write it.
QString EnlaceComprobante(
    const QString &tc, const QString &sucursal, const QString &numero, const QString &letra);
