#pragma once

#include <QString>

class clsAccesoDatos;
class clsConsCptesVtas;

// The debit and credit totals of the entry lines by voucher type, with each type's balance
// and the same three figures over every type, written at the caller's path. The bounds are
// es-AR dates and account codes; an empty bound is none, and with none at all every entry
// line is totalled. Errors are shown to the operator under "Generar".
void writeHTML5(const clsConsCptesVtas &pagina, const QString &strNombreArchivo,
    const QString &Titulo, const QString &Fecha_Desde, const QString &Fecha_Hasta,
    const QString &Cuenta_Desde, const QString &Cuenta_Hasta);

// The statement of that page: the debit lines and the credit lines summed by type, one half
// each of a union, both under the same bounds; with no bound at all each half's side
// condition opens the WHERE itself.
QString SqlTotalesDebeHaber(const clsAccesoDatos &bd, const QString &Fecha_Desde,
    const QString &Fecha_Hasta, const QString &Cuenta_Desde, const QString &Cuenta_Hasta);
