#pragma once

#include <QString>

class clsConsCptesVtas;

// The debt of the customer accounts, account by account, written at the caller's path:
// `Tipo` "CCRES" the vouchers with an open balance, "CCDET" every movement of the current
// accounts. Each row shows its days overdue against the server's date, each account ends with
// its total and the page with the grand total. The date bounds are es-AR dates; a blank
// account bound becomes "112010001" (lowest) or "112019999" (highest), and the caller's
// variable receives that value. Errors are shown to the operator under "Generar".
void writeHTML6(const clsConsCptesVtas &pagina, const QString &strNombreArchivo,
    const QString &Titulo, const QString &Fecha_Desde, const QString &Fecha_Hasta,
    QString &Cuenta_Desde, QString &Cuenta_Hasta, const QString &Tipo);
