/*
 * Gives the current moment to the second, from the database when it answers and from local sources
 * otherwise. FechaServidor keeps LeerServidor's value only if it is valid. An exception, an empty
 * result or unreadable text all end in FechaSinServidor.
 */
#include "FechaServidor.h"

#include "Configuracion.h"
#include "Formatos.h"
#include "Recordset.h"
#include "Sesion.h"

namespace {

QDateTime AlSegundo(const QDateTime &momento)
{
    return QDateTime(momento.date(),
        QTime(momento.time().hour(), momento.time().minute(), momento.time().second()));
}

QDateTime LeerServidor()
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("select  getDate() as fecha"), rs, nullptr, 0, 1);
    QDateTime resultado;
    if (!rs.Eof()) {
        const QVariant valor = rs.Valor(QStringLiteral("Fecha"));
        // The column may arrive as a date or as text; text that LeerFecha cannot read leaves the
        // result invalid.
        if (valor.typeId() == QMetaType::QDateTime)
            resultado = AlSegundo(valor.toDateTime());
        else if (const auto leida = LeerFecha(valor.toString()))
            resultado = AlSegundo(*leida);
    }
    bd.CerrarRecordset(rs);
    return resultado;
}

} // namespace

QDateTime FechaSinServidor()
{
    if (Sesion::Actual().gUtilizarFechaDia) {
        try {
            const QString texto
                = Cfg(QStringLiteral("FECHAOPERHASTA"), nullptr, QStringLiteral("DATOS"));
            // Years up to 1899 count as no date, so the clock below is used.
            if (const auto fecha = LeerFecha(texto); fecha && fecha->date().year() > 1899)
                return QDateTime(fecha->date(), QTime(0, 0));
        } catch (const std::exception &) {
            // An unreadable setting falls back to the machine's clock.
        }
    }
    return AlSegundo(QDateTime::currentDateTime());
}

QDateTime FechaServidor()
{
    QDateTime resultado;
    try {
        resultado = LeerServidor();
    } catch (const std::exception &) {
        // No server date: the date without the server is used.
    }
    return resultado.isValid() ? resultado : FechaSinServidor();
}
