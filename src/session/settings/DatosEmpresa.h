#pragma once

#include <QString>

// The fiscal identity a voucher or a session works under.
struct DatosEmpresa
{
    QString razonSocial;
    QString cuit;
    QString inicioActividades;
    QString ingresosBrutos;
    QString condicionIva;
    QString puntoVenta;
    QString domicilio;
};

// The identity of the business unit (its row of v_ta_unidadNegocio and its "_UN_"
// settings when it has a CUIT of its own), every missing item taken from the company's
// settings. Sets the session's gCondIvaUNegocio and gCondIvaEmpresa; an IVA condition
// that is not a whole number raises ErrorVB 13 after every output is set (gCondIvaEmpresa
// then keeps its value). Lookup errors reach the caller.
void ObtenerDatosEmpresa(const QString &unidad, QString &razonSocial, QString &cuit,
    QString &inicioActividades, QString &ingresosBrutos, QString &condicionIva, QString &puntoVenta,
    QString &domicilio);
// The same, with the outputs gathered (the caller's outputs start empty).
DatosEmpresa ObtenerDatosEmpresa(const QString &unidad);
