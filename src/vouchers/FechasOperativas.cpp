#include "FechasOperativas.h"
#include "clsUtilidades.h"

#include "Configuracion.h"
#include "FechaServidor.h"
#include "Formatos.h"
#include "ModuloAst.h"
#include "ServicioDialogos.h"

namespace {

// Day zero of the date system.
QDateTime DiaCero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// The day of the setting at midnight, or nothing when it is not a date.
std::optional<QDateTime> FechaDeConfiguracion(const QString &clave)
{
    const auto fecha = LeerFecha(Cfg(clave));
    if (!fecha)
        return std::nullopt;
    return QDateTime(fecha->date(), QTime(0, 0));
}

} // namespace

bool ValidarFechaOperativa(const QDateTime &fecha)
{
    QDateTime desde = DiaCero();
    QDateTime hasta = DiaCero();
    try {
        if (!FechaDeConfiguracion(QStringLiteral("FECHAOPERDESDE")))
            Dialogos().MsgBox(QStringLiteral("Verifique la configuración FECHA DESDE en Fechas "
                                             "Operativas Posibles"),
                vb::OKOnly | vb::Critical, QStringLiteral("AVISO AL OPERADOR"));
    } catch (const std::exception &) {
        // An unreadable setting gives no notice; the range below is then empty.
    }
    try {
        if (!FechaDeConfiguracion(QStringLiteral("FECHAOPERHASTA")))
            Dialogos().MsgBox(QStringLiteral("Verifique la configuración FECHA HASTA en Fechas "
                                             "Operativas Posibles"),
                vb::OKOnly | vb::Critical, QStringLiteral("AVISO AL OPERADOR"));
    } catch (const std::exception &) {
        // As above, for the last date.
    }
    try {
        desde = FechaDeConfiguracion(QStringLiteral("FECHAOPERDESDE")).value_or(DiaCero());
    } catch (const std::exception &) {
        // The first date stays at day zero.
    }
    try {
        hasta = FechaDeConfiguracion(QStringLiteral("FECHAOPERHASTA")).value_or(DiaCero());
    } catch (const std::exception &) {
        // The last date stays at day zero: no working date passes.
    }
    return fecha >= desde && fecha <= hasta;
}

QString LetraComprobante(const QString &condicionEmisor, const QString &condicionCliente)
{
    QDateTime ahora;
    try {
        ahora = FechaServidor();
    } catch (const std::exception &) {
        // No date (an invalid one) comes before every cut-off date.
    }
    return LetraComprobante(condicionEmisor, condicionCliente, ahora);
}

QString LetraComprobante(
    const QString &condicionEmisor, const QString &condicionCliente, const QDateTime &ahora)
{
    if (clsUtilidades::Val(condicionEmisor) != 1)
        return QStringLiteral("C");
    const double cliente = clsUtilidades::Val(condicionCliente);
    if (cliente == 1)
        return QStringLiteral("A");
    if (cliente == 5) {
        // Monotributo customers receive "A" from 1 July 2021 on.
        const QDateTime corte(QDate(2021, 7, 1), QTime(0, 0));
        return corte > ahora ? QStringLiteral("B") : QStringLiteral("A");
    }
    return QStringLiteral("B");
}
