/*
 * Builds the fiscal identity in two passes: the business unit's row and its "_UN_" settings first,
 * then the company's settings for each item still empty. The second pass tests emptiness alone, so
 * text that a caller leaves in a reference argument, and that the first pass does not overwrite,
 * counts as found. The overload returning DatosEmpresa starts from empty strings and so gets a
 * fresh result. The session's two IVA fields are written last, from the final condition.
 */
#include "DatosEmpresa.h"

#include "Configuracion.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <cmath>

namespace {

QString Texto(const Recordset &rs, const QString &campo)
{
    return clsUtilidades::ValorCampo(rs.Valor(campo)).toString();
}

// Cfg reads a missing key as one blank; trimming makes it empty, which is what lets the company's
// setting fill the item later.
QString Recortado(const QString &clave)
{
    return Cfg(clave).trimmed();
}

// VB's CInt of a text: a number rounded half to even into the 16-bit range.
int EnteroCorto(const QString &texto)
{
    if (!clsUtilidades::EsNumero(texto))
        throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 32767.4 passes as 32767 while 32767.5 becomes 32768 and raises the overflow
    // error.
    const double valor = std::nearbyint(clsUtilidades::ValorDoble(texto));
    if (valor < -32768 || valor > 32767)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<int>(valor);
}

} // namespace

void ObtenerDatosEmpresa(const QString &unidad, QString &razonSocial, QString &cuit,
    QString &inicioActividades, QString &ingresosBrutos, QString &condicionIva, QString &puntoVenta,
    QString &domicilio)
{
    auto &sesion = Sesion::Actual();
    if (!unidad.isEmpty()) {
        Recordset rs;
        if (sesion.gBD().ExisteRegistro(QStringLiteral("v_ta_unidadNegocio"),
                clsUtilidades::TextoAncho(unidad, 4), QStringLiteral("codigo"), &rs, 8, {}, true)) {
            razonSocial = Texto(rs, QStringLiteral("razon_social"));
            cuit = Texto(rs, QStringLiteral("Cuit"));
            if (!cuit.isEmpty()) {
                const QString u = unidad.trimmed();
                inicioActividades = Recortado(QStringLiteral("INICIO_ACTIVIDADES_UN_") + u);
                ingresosBrutos = Recortado(QStringLiteral("INGRESOS_BRUTOS_UN_") + u);
                condicionIva = Recortado(QStringLiteral("CONDICIONIVA_UN_") + u);
                domicilio = Recortado(QStringLiteral("DOMICILIO_UN_") + u);
            } else {
                // No fiscal identity of its own: everything but the point of sale comes
                // from the company.
                razonSocial.clear();
                inicioActividades.clear();
                ingresosBrutos.clear();
                condicionIva.clear();
                domicilio.clear();
            }
            // Read whether or not the unit has a CUIT. No company setting backs this item, so
            // without a unit row it keeps what the caller passed.
            puntoVenta = Texto(rs, QStringLiteral("PDV")).trimmed();
        }
    }
    if (razonSocial.isEmpty())
        razonSocial = Cfg(QStringLiteral("NOMBRE"));
    if (cuit.isEmpty())
        cuit = Cfg(QStringLiteral("cuit"));
    if (condicionIva.isEmpty())
        condicionIva = Cfg(QStringLiteral("CONDIVAEMPRESA"));
    if (inicioActividades.isEmpty())
        inicioActividades = Recortado(QStringLiteral("INICIOACTIVIDADES"));
    if (ingresosBrutos.isEmpty())
        ingresosBrutos = Recortado(QStringLiteral("NROINGRESOSBRUTOS"));
    // The parts are joined untrimmed, so a missing key adds the blank that Cfg returns for it.
    if (domicilio.isEmpty())
        domicilio = Cfg(QStringLiteral("CALLE")) + QStringLiteral(" ")
            + Cfg(QStringLiteral("NUMERO")) + QStringLiteral("  ") + Cfg(QStringLiteral("PISO"))
            + QStringLiteral(" ") + Cfg(QStringLiteral("Departamento"));

    // The text is stored before the conversion, which can throw, so it is already the new one when
    // that happens.
    sesion.gCondIvaUNegocio = condicionIva;
    sesion.gCondIvaEmpresa = EnteroCorto(condicionIva);
}

DatosEmpresa ObtenerDatosEmpresa(const QString &unidad)
{
    DatosEmpresa d;
    ObtenerDatosEmpresa(unidad, d.razonSocial, d.cuit, d.inicioActividades, d.ingresosBrutos,
        d.condicionIva, d.puntoVenta, d.domicilio);
    return d;
}
