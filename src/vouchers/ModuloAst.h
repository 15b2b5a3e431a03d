#pragma once

class clsAccesoDatos;

#include "Moneda.h"
#include "Pasos.h"

#include <QString>
#include <QStringList>

// What the routines of the voucher-numbering module share: its run-long state, its
// error handler and the small conversions its numbering rules are written in.

// The numbering module's state, one per session: the voucher book (Talonario) last
// chosen by the book choice or found by the book validation. Starts at 0.
struct EstadoNumeracion
{
    int gTalonario = 0;
};

// The session's numbering state (Sesion::Actual().Modulo<EstadoNumeracion>()).
EstadoNumeracion &EstadoAst();

// Runs one statement of its own and raises its first failure as an ErrorVB.
void EjecutarOFallar(clsAccesoDatos &bd, const QString &sql);

// The error handler of the numbering routines: the main connection's error box with its
// default buttons and the routine's name. Its answer decides: 4 runs the failing step
// again, 5 goes on with the next one, anything else leaves the routine.
ManejadorPaso ManejadorAst(const QString &rutina);

// The letters a voucher can carry, as the book columns are named: "A,B,C,E,R,X,M".
QString TextoLetrasConocidas();
// True when the letter, trimmed and in any case, is exactly one of the known letters.
bool EsLetraConocida(const QString &letra);

// A whole amount written with leading zeros to the given digits ("00000042"); halves
// round away from zero, as VB's Format does.
QString ConCeros(const Moneda &numero, int digitos);
QString ConCeros(qint64 numero, int digitos);
