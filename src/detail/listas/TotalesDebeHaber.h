#pragma once

#include <QString>

class clsAccesoDatos;

// The statement of the debit and credit totals page (clsConsCptesVtas::writeHTML5): the debit lines
// and the credit lines summed by type, one half each of a union, both under the same bounds; with
// no bound at all each half's side condition opens the WHERE itself.
QString SqlTotalesDebeHaber(const clsAccesoDatos &bd, const QString &Fecha_Desde,
    const QString &Fecha_Hasta, const QString &Cuenta_Desde, const QString &Cuenta_Hasta);
