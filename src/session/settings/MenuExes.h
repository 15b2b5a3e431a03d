#pragma once

#include <QString>

// Starts another program of the suite as a separate process, handing it the running
// session so that the operator does not log in again; does not wait for it.
//
// `programa` is "SHELL:" (any letter case) followed by the program's name, with or
// without ".EXE", and optionally blanks and arguments of its own. The program is looked
// for in the program folder without regard to case (a text holding "\" names its own
// path instead, from its seventh character on). It is started with an argument list,
// never through a shell: one argument holding what follows the name on the command line
// (the program's own arguments and then the session parameter string), as the suite's
// programs read it.
//
// When `parametroAdicional` contains a blank, everything up to and including its first
// blank is removed, in the caller's variable too. The session string carries the main
// connection's server and database and the session's user, password, additional parameter
// and cash register (CadenaParametros::ArmarParaMenuExes).
//
// Returns the started process's id; 0 when nothing was started, after showing "Opcion no
// Implementada!". Run-time errors (a program that is not found or does not start) go to
// RegistraError under "MenuExes": Retry repeats the step, Ignore goes on, any other answer
// leaves at once with nothing more shown.
int MenuExes(const QString &programa, QString &parametroAdicional);
// The same, also leaving the result in `resultado`.
int MenuExes(const QString &programa, QString &parametroAdicional, int &resultado);
