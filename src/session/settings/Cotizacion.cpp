#include "Cotizacion.h"

#include "ErrorVB.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QDate>

namespace {

// The date-time as the rate queries compare it: an es-AR date text through the engine's
// date literal, any other text as a quoted text.
QString LiteralFecha(const clsAccesoDatos &bd, const QString &fechaHora)
{
    try {
        return bd.FormatoSqlFecha(fechaHora);
    } catch (const ErrorVB &) {
        return bd.FormatoSql(fechaHora, QStringLiteral("'"));
    }
}

} // namespace

Moneda ObtenerCotizacion(QString &moneda, QString &fechaHora)
{
    moneda = moneda.trimmed();
    if (moneda.isEmpty())
        return Moneda::DesdeEntero(1);
    if (fechaHora.trimmed().isEmpty())
        fechaHora = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));

    auto &bd = Sesion::Actual().gBD();
    Moneda cotizacion;
    try {
        const QString literal = LiteralFecha(bd, fechaHora);
        Recordset rs;
        bd.AbrirRecordset(QStringLiteral("select * from ta_cotizacion  with(nolock)  where "
                                         "fecha_hora = ")
                + literal,
            rs, nullptr, 0, 1);
        if (!rs.Eof()) {
            static const QStringList conColumna = {
                QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
            if (conColumna.contains(moneda, Qt::CaseInsensitive))
                cotizacion
                    = clsUtilidades::ValorMoneda(rs.Valor(QStringLiteral("Moneda") + moneda));
            else
                cotizacion = Moneda::DesdeEntero(1);
            bd.CerrarRecordset(rs);
            return cotizacion;
        }
        bd.CerrarRecordset(rs);
        bd.AbrirRecordset(QStringLiteral("select top 1 * from ta_cotizacion  with(nolock)  where "
                                         "fecha_hora < ")
                + literal + QStringLiteral(" order by fecha_hora desc"),
            rs, nullptr, 0, 1);
        if (rs.Eof()) {
            cotizacion = Moneda::DesdeEntero(1);
        } else {
            const qint64 numero = clsUtilidades::ValorEntero(moneda);
            if (numero >= 1 && numero <= 5)
                cotizacion = clsUtilidades::ValorMoneda(
                    rs.Valor(QStringLiteral("Moneda") + QString::number(numero)));
        }
        bd.CerrarRecordset(rs);
    } catch (...) {
        // Errors are not reported: the rate stays as far as it got.
    }
    return cotizacion;
}
