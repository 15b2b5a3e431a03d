#pragma once

#include <QString>

class clsConsCptesVtas;

// The agenda, cheque and consumption-ranking list pages, written at the caller's path. Errors
// are shown to the operator under "Generar"; what was written up to then stays in the file.
//
// `Where` is an SQL clause added to the list's query as it stands ("WHERE ..." on the columns
// of the table or view read, or empty). It is trusted input: the calling code builds it from
// its own fixed conditions, with every value in it through FormatoSql; a text the operator
// typed must never reach it.

// The agenda of news (MV_AGENDANOVEDADES) with the account's, the task's and the state's
// descriptions.
void writeHTML2(const clsConsCptesVtas &pagina, const QString &strNombreArchivo,
    const QString &Titulo, const QString &Where);

// The cheques received from customers (pagina.pClientes) or handed over, newest first.
void writeHTML3(const clsConsCptesVtas &pagina, const QString &strNombreArchivo,
    const QString &Titulo, const QString &Where);

// The quantities consumed per article and account, by customers (pagina.pClientes, the sign
// turned) or bought; the bounds are es-AR dates and account codes, an empty bound is none.
void writeHTML4(const clsConsCptesVtas &pagina, const QString &strNombreArchivo,
    const QString &Titulo, const QString &Fecha_Desde, const QString &Fecha_Hasta,
    const QString &Cuenta_Desde, const QString &Cuenta_Hasta);
