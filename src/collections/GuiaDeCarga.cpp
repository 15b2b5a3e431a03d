/*
 * Works out which load guide to propose, looks up a guide the caller names and supplies the SQL
 * text of the two guide lists. Queries run on the connection held by reference in bd_, which must
 * outlive the object. UltimaTarvessa is the one method that can write, although it is const: it
 * may advance a stored setting.
 */
#include "GuiaDeCarga.h"

#include "Configuracion.h"
#include "FormatosVentana.h"
#include "Recordset.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <limits>

namespace {
// Eight digits is a minimum width: 37 gives "999900000037X". SqlConsultaPseudoGuias recognises
// these guides by the "9999" prefix, so the two must change together.
QString PseudoGuia(qint64 numero)
{
    return QStringLiteral("9999") + QStringLiteral("%1").arg(numero, 8, 10, QLatin1Char('0'))
        + QStringLiteral("X");
}
} // namespace

QString GuiaDeCarga::UltimaGuia() const
{
    Recordset rs;
    bd_.AbrirRecordset(QStringLiteral("SELECT MAX(IDCOMPROBANTE) NRO FROM MV_VIAJES "), rs);
    // MAX without GROUP BY yields one row even on an empty table, so that case arrives below as a
    // NULL value and not as Eof.
    if (rs.Eof())
        return QString();
    return TextoValor(rs.Valor(QStringLiteral("Nro")));
}

QString GuiaDeCarga::UltimaTarvessa() const
{
    const QString valor = Cfg(QStringLiteral("UltimaTarvessa")).trimmed();
    // 64 bits wide, so the increment below cannot overflow even from the 32-bit maximum.
    qint64 n = 1;
    if (!valor.isEmpty()) {
        try {
            n = clsUtilidades::ValorEntero(valor);
        } catch (const ErrorVB &) {
            n = 1;
        }
        // A setting that is no whole number counts as 1, as does one beyond a 32-bit
        // number; larger numbers simply widen the pseudo guide.
        if (n < 1 || n > std::numeric_limits<qint32>::max())
            n = 1;
    }
    Recordset rs;
    bd_.AbrirRecordset(QStringLiteral("Select * from v_mv_cierrecaja00 where nroguiacarga = ")
            + bd_.FormatoSql(PseudoGuia(n), QStringLiteral("'")),
        rs);
    // With the setting at 7 and no closing for 999900000007X, that guide is offered again and
    // nothing is written; otherwise 8 is stored first and then returned.
    if (rs.Eof())
        return PseudoGuia(n);
    ++n;
    // A counter that did not move on would hand out this number again once it is closed.
    if (!GrabaDfg(QStringLiteral("UltimaTarvessa"), QString::number(n), QString(), false,
            QStringLiteral("DATOS"), true, false))
        throw ErrorVB(ErrorVB::DefinidoPorAplicacion,
            QStringLiteral("No se pudo grabar el número de la cobranza por período "
                           "(UltimaTarvessa = %1): no se ofrece una guía.")
                .arg(n),
            QStringLiteral("UltimaTarvessa"));
    return PseudoGuia(n);
}

QString GuiaDeCarga::SqlViaje(const QString &guia) const
{
    return QStringLiteral("select * from mv_viajes where idcomprobante = ")
        + bd_.FormatoSql(guia, QStringLiteral("'"));
}

GuiaDeCarga::EstadoViaje GuiaDeCarga::Consultar(const QString &guia) const
{
    // An unknown guide returns these defaults, with existe false. Cancelled trips do count as
    // existing, since SqlViaje does not filter on ANULADO.
    EstadoViaje estado;
    Recordset rs;
    bd_.AbrirRecordset(SqlViaje(guia), rs);
    if (rs.Eof())
        return estado;
    estado.existe = true;
    estado.fechaFinalizacion = TextoValor(rs.Valor(QStringLiteral("fecha_finalizacion")));
    return estado;
}

QString GuiaDeCarga::SqlConsultaViajes()
{
    return QStringLiteral(
        "SELECT IDCOMPROBANTE, FECHA,NOMBRE_CHOFER, VEHICULO, OBSERVACIONES FROM MV_VIAJES WHERE "
        "ANULADO = 0 AND FECHA_FINALIZACION IS NULL ORDER BY IDCOMPROBANTE,FECHA");
}

QString GuiaDeCarga::SqlConsultaPseudoGuias()
{
    // The GROUP BY has no aggregate and serves to remove duplicates: a guide repeated within one
    // closing is listed once, but once per closing if it has several.
    return QStringLiteral(
        "SELECT a.NroGuiaCarga,b.FechaOperativa,b.Usuario ,a.IdCierre FROM [V_MV_CierreCaja00] a "
        "inner join [V_MV_CierreCaja] b on   a.idcierre = b.idcierre where "
        "SUBSTRING(nroguiacarga,1,4) = '9999' group by a.NroGuiaCarga, b.FechaOperativa,b.Usuario "
        " ,a.IdCierre  order by NroGuiaCarga ");
}
