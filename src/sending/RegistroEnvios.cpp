/*
 * Records mail sends in two places: a row in the table V_MA_EMAILMOV and a line in the error log
 * file. The row goes through the session's database in two named steps run by EjecutarPasos: one
 * builds the SQL text, the other executes it. Both steps capture the same string by reference, so
 * the order of the list matters. The log line needs no database and gives up silently when the
 * file cannot be opened.
 */
#include "RegistroEnvios.h"

#include "ErrorVB.h"
#include "FechaServidor.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Sesion.h"

#include <QDateTime>
#include <QFile>

void RegistrarEnvio(const FilaEnvio &fila)
{
    auto &sesion = Sesion::Actual();
    auto &bd = sesion.gBD();
    QString sql;
    EjecutarPasos(
        {
            {QStringLiteral("armar"),
                [&] {
                    // Turns each text into an SQL literal through the database object. The 14
                    // values below must keep the order of the 14 column names, because nothing but
                    // position ties them together.
                    const auto f = [&bd](const QString &v) { return bd.FormatoSql(v); };
                    sql = QStringLiteral("INSERT INTO V_MA_EMAILMOV (De, Para, Asunto, Mensaje, "
                                         "Adjunto, CodigoActivador, FechaHora, Usuario, TC, "
                                         "IdComprobante, Status, Cuenta, CuentaEmail, Tipo) "
                                         "VALUES (")
                        + QStringList{f(fila.De), f(fila.Para), f(fila.Asunto), f(fila.Mensaje),
                            f(fila.Adjunto), f(fila.CodigoActivador),
                            bd.FormatoSql(FechaServidor()), f(sesion.gUsuario), f(fila.TC),
                            f(fila.IdComprobante), f(fila.Status), f(fila.Cuenta),
                            f(fila.CuentaEmail), f(QStringLiteral("E"))}
                              .join(QLatin1Char(','))
                        + QLatin1Char(')');
                }},
            {QStringLiteral("grabar"),
                [&] {
                    // A failed insert becomes an ErrorVB, so the handler below gets it like any
                    // other error. Its number is the connection's first native error, or 3704 when
                    // the connection lists none.
                    if (!bd.Ejecutar(sql))
                        throw ErrorVB(bd.Conexion().Errors().Count() > 0
                                ? bd.Conexion().Errors().Item(0).NativeError
                                : 3704,
                            bd.UltimoError().isEmpty()
                                ? QStringLiteral("No se pudo grabar el registro de envíos")
                                : bd.UltimoError(),
                            QStringLiteral("RegistrarEnvio"));
                }},
        },
        [](const ErrorVB &e, const QString &) {
            return RegistraError(e, -1, QStringLiteral("RegistrarEnvio"));
        });
}

void AnotarFallaEnvio(const QString &rutina, const QString &detalle)
{
    try {
        QFile log(RutaLogErrores());
        if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        // simplified() folds the detail's line breaks into single blanks, so an answer of several
        // lines still takes one line of the log.
        log.write((QDateTime::currentDateTime().toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"))
            + QStringLiteral(" Rutina: ") + rutina + QStringLiteral(" Mensaje ")
            + OcultarSecretos(detalle).simplified() + QStringLiteral("\r\n"))
                      .toUtf8());
    } catch (const std::exception &) {
        // No usable temporary folder: the detail is lost, the send's notice still stands.
    }
}
