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

    // A failing statement is passed over and the next one runs: a query that cannot be read
    // takes the first branch of the test that follows it, and a rate column that cannot be
    // read leaves the rate as it was.
    auto &bd = Sesion::Actual().gBD();
    Moneda cotizacion;
    const auto abrir = [&bd](const QString &sql, Recordset &rs) {
        try {
            bd.AbrirRecordset(sql, rs, nullptr, 0, 1);
            return true;
        } catch (const ErrorVB &) {
            return false;
        }
    };
    const auto columna = [&](const Recordset &rs, const QString &nombre) {
        try {
            cotizacion = clsUtilidades::ValorMoneda(rs.Valor(nombre));
        } catch (const ErrorVB &) { }
    };
    const QString literal = LiteralFecha(bd, fechaHora);
    Recordset rs;
    bool leida = abrir(QStringLiteral("select * from ta_cotizacion  with(nolock)  where "
                                      "fecha_hora = ")
            + literal,
        rs);
    if (!leida || !rs.Eof()) {
        static const QStringList conColumna
            = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
        if (!conColumna.contains(moneda, Qt::CaseInsensitive))
            cotizacion = Moneda::DesdeEntero(1);
        else if (leida)
            columna(rs, QStringLiteral("Moneda") + moneda);
        bd.CerrarRecordset(rs);
        return cotizacion;
    }
    bd.CerrarRecordset(rs);
    leida = abrir(QStringLiteral("select top 1 * from ta_cotizacion  with(nolock)  where "
                                 "fecha_hora < ")
            + literal + QStringLiteral(" order by fecha_hora desc"),
        rs);
    if (!leida || rs.Eof()) {
        cotizacion = Moneda::DesdeEntero(1);
    } else {
        const qint64 numero = clsUtilidades::ValorEntero(moneda);
        if (numero >= 1 && numero <= 5)
            columna(rs, QStringLiteral("Moneda") + QString::number(numero));
    }
    bd.CerrarRecordset(rs);
    return cotizacion;
}
