#pragma once

#include <QString>

// Voucher books (talonarios): rows of V_TA_CPTE (the same columns in TA_Comprobantes), one
// per numbering key (CODIGO, at width 4) and book number (TALONARIO), holding per letter L
// of A, B, C, E, R, X, M a branch (L_SUC_DEFAULT), a range (L_NRO_DESDE to L_NRO_HASTA),
// the next number to issue (L_ULTIMO_NRO) and an expiry (VenceL). The book last chosen or
// found is the numbering state's gTalonario (ModuloAst.h).

// Chooses the book a new voucher of the type (or numbering key) is numbered from and
// gives its branch (four digits), next number (eight digits), letter, number limit and
// whether the operator may change the number; sets gTalonario. A branch or letter with a
// leading "*" is forced: only books of it are searched. The unit's own books come before
// the books for every unit; the book's last number is issued too.
//
// False, with branch and number empty, when the type has no book at all (the operator is
// told) or every book is used up (told too) and no other book of the type could give a
// number; also when an error left it.
bool Obtener_Nro_Comprobante_Contable(const QString &tipoComprobante, QString &sucursal,
    QString &numero, QString &letra, bool &modificaNumeracion, const QString &fecha,
    const QString &unidadNegocio, QString &numeroLimite);

// Whether the number fits the book of its numbering key: a known letter (an empty one
// becomes "X"), the range of the book of its branch and letter, and no expiry before the
// date (empty: not tested). Makes the book whose range holds the number the current one
// (gTalonario). False leaves the reason for the operator in `mensaje`; true empties it.
// Errors reach the caller.
bool ValidarNumeracionComprobante(const QString &claveNumeracion, const QString &sucursal,
    const QString &numero, QString &letra, QString &mensaje, const QString &fecha);

// Moves the book of the voucher's numbering key forward after the voucher was recorded:
// `siguienteNumero` is the recorded number plus one. The book never moves backwards.
// Direct mode (modoGuion false) writes the book at once. Script mode writes nothing and
// leaves in `sentencias` the statements the caller runs inside its own transaction: the
// book's UPDATE (left out with `sinActualizar`) and, for control books ("Contable", "OC",
// or `control`), the INSERT of the control row after whatever `sentencias` held.
// The letter must be one of the known letters (an empty one becomes "X"); another letter
// is refused with a message and nothing is written. False when refused, when no book of
// the key exists (the operator is told), or when an error left it.
bool ConsultaComprobante(const QString &tipoComprobante, const QString &sistema,
    const QString &sucursal, const QString &siguienteNumero, QString &letra, bool modoGuion,
    QString &sentencias, bool control = false, bool sinActualizar = false);
