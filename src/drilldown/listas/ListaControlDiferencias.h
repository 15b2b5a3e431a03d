#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The filters of the list of pending difference entries. An empty text is no filter. The date
// bounds are es-AR dates; the account range needs `Cuenta_Desde` (an empty `Cuenta_Hasta` is
// then "999999999999999"); the name is a LIKE pattern when it holds "*" or "%"; `Estados` are
// the state numbers accepted, none for every state.
struct FiltrosControlDiferencias
{
    QString Fecha_Desde;
    QString Fecha_Hasta;
    QString Cuenta_Desde;
    QString Cuenta_Hasta;
    QString NombreLike;
    QString Tc_Origen;
    QString Suc_Origen;
    QString Numero_Origen;
    QString Letra_Origen;
    QStringList Estados;
};

// The list of the first lines of the "NCPE" entries not yet reconciled, newest first, each
// row linking to its origin voucher, to its entry and to the two actions on it, written at
// the caller's path. `filtros.Cuenta_Hasta` receives its default when it is used. Errors are
// shown to the operator under "Generar"; what was written up to then stays in the file.
void writeHTML(
    const QString &strNombreArchivo, const QString &Titulo, FiltrosControlDiferencias &filtros);
