/*
 * Converts amounts by a currency's rate and proposes the next receipt number, using the session's
 * database. ImporteMoneda also reports through its reference parameters, so callers may see the
 * rate, its id, the date and the error flag change. ObtenerNumeroComprobanteCBCT runs as two
 * steps, query and evaluation, which share one recordset and one error handler.
 */
#include "ServiciosCobranza.h"

#include "ErrorVB.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QDate>

namespace {

bool EsMonedaLocal(const QString &moneda)
{
    return moneda.trimmed().compare(QLatin1String("1"), Qt::CaseInsensitive) == 0;
}

// An operator other than "/" multiplies: 100 at a rate of 20 gives 2000, and with "/" it gives 5.
Moneda Aplicar(const Moneda &importe, const Moneda &cotizacion, const QString &operador)
{
    if (operador.compare(QLatin1String("/"), Qt::CaseInsensitive) == 0)
        return importe / cotizacion;
    return importe * cotizacion;
}

// The date as the rate query compares it with FN_SOLO_FECHA: an es-AR date text through
// the engine's date literal, any other text quoted as it is.
QString LiteralDia(const clsAccesoDatos &bd, const QString &fecha)
{
    try {
        return bd.FormatoSqlFecha(fecha);
    } catch (const ErrorVB &) {
        return bd.FormatoSql(fecha, QStringLiteral("'"));
    }
}

} // namespace

// cotizacion is both input and output: for the local currency it becomes 1, for another currency
// -1 asks for the day's rate from TA_COTIZACION, and a different value is used as given. lHayError
// is raised when a rate is missing and ignoraError is false; it is never reset here, so the caller
// starts it as false.
Moneda ImporteMoneda(const Moneda &importe, bool &lHayError, const QString &moneda,
    Moneda &cotizacion, qint32 &idCotizacion, QString &fecha, const QString &operador,
    bool ignoraError)
{
    if (fecha.trimmed().isEmpty())
        fecha = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (EsMonedaLocal(moneda))
        cotizacion = Moneda::DesdeEntero(1);
    if (cotizacion != Moneda::DesdeEntero(-1) || EsMonedaLocal(moneda))
        return Aplicar(importe, cotizacion, operador);

    auto &bd = Sesion::Actual().gBD();
    const QString dia = LiteralDia(bd, fecha);
    Recordset rs;
    // With several rates on one day, the subquery makes the row with the highest ID count.
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM TA_COTIZACION WITH(NOLOCK) WHERE "
                                     "DBO.FN_SOLO_FECHA(FECHA_HORA) = ")
            + dia
            + QStringLiteral(" AND ID = (SELECT MAX(ID) AS ELID FROM TA_COTIZACION WITH(NOLOCK) "
                             "WHERE DBO.FN_SOLO_FECHA(FECHA_HORA) = ")
            + dia + QStringLiteral(")"),
        rs, nullptr, 0, 1);
    if (rs.Eof()) {
        // Closed before the message box, so that the recordset is not held open while the operator
        // reads. With ignoraError the result is 0 without a message.
        bd.CerrarRecordset(rs);
        if (!ignoraError) {
            idCotizacion = 0;
            const QString descripcion = clsUtilidades::ValorCampo(
                bd.ObtenerValor(QStringLiteral("TA_MONEDAS"), moneda, QStringLiteral("DESCRIPCION"),
                    QStringLiteral("CODIGO"), 8))
                                            .toString();
            Dialogos().MsgBox(QStringLiteral("No se ha informado la cotización de ") + descripcion
                    + QStringLiteral(", para el dia ") + fecha
                    + QStringLiteral(" por favor verifíquelo en tabla de cotizaciones y vuelva a "
                                     "intentarlo!!!"),
                vb::OKOnly | vb::Question, QStringLiteral("Aviso al operador!!!"));
            lHayError = true;
        }
        return Moneda();
    }
    // The currency code names the column: "   2" reads MONEDA2.
    cotizacion = clsUtilidades::ValorMoneda(
        clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("MONEDA") + moneda.trimmed())));
    // A rate stored as 0 counts as 1, which leaves the amount unchanged and avoids a division by
    // zero.
    if (cotizacion.EsCero())
        cotizacion = Moneda::DesdeEntero(1);
    idCotizacion = static_cast<qint32>(clsUtilidades::ValorEntero(rs.Valor(QStringLiteral("ID"))));
    bd.CerrarRecordset(rs);
    return Aplicar(importe, cotizacion, operador);
}

void ObtenerNumeroComprobanteCBCT(
    const QString &sucursal, QString &numero, const QString &letra, bool)
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    // Going past a failed read of the highest number proposes the first one.
    const auto manejador = [&bd, &numero](const ErrorVB &error, const QString &paso) {
        const int respuesta
            = bd.MostrarError(error, -1, QStringLiteral("AsignarNumeroComprobanteCBCT"));
        if (respuesta == vb::Ignore && paso == QLatin1String("Numero"))
            numero = QStringLiteral("00000001");
        return respuesta;
    };
    EjecutarPasos(
        {{QStringLiteral("Consulta"),
             [&] {
                 bd.AbrirRecordset(QStringLiteral("SELECT MAX(NUMERO)AS ULTIMO FROM MV_ASIENTOS "
                                                  "WHERE TC = 'CBCT' AND SUCURSAL = ")
                         + bd.FormatoSql(sucursal) + QStringLiteral(" AND LETRA = ")
                         + bd.FormatoSql(letra),
                     rs);
             }},
            {QStringLiteral("Numero"),
                [&] {
                    // A query that failed and was gone past is read closed: that fails too.
                    if (rs.Eof() || rs.Fields(0).IsNull()) {
                        // MAX without GROUP BY returns one row even when nothing matches, with a
                        // null in it, hence the null test beside Eof.
                        numero = QStringLiteral("00000001");
                        return;
                    }
                    const qint64 ultimo = clsUtilidades::ValorEntero(
                        clsUtilidades::ValorCampo(rs.Fields(0).Value()).toString());
                    // The highest number plus one, filled with zeros to eight digits: 41 gives
                    // 00000042.
                    numero = QStringLiteral("%1").arg(ultimo + 1, 8, 10, QLatin1Char('0'));
                }}},
        manejador);
    // The query step may have failed and been passed over, and then there is nothing open to
    // close.
    if (rs.Abierto())
        bd.CerrarRecordset(rs);
}
