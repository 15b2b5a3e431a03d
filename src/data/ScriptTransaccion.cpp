/*
 * Runs a list of SQL statements as one script and turns a failure into flags, a message and an
 * error row. The statements are joined and wrapped in a transaction, unless the caller already has
 * one open. The work then goes through ordered steps: run, collect errors, commit, roll back,
 * record, notify. They share error, nativo, mensaje and errorLanzado, and each relies on what the
 * earlier ones left there. MostrarErrorDatos stands apart: it explains a data error to the
 * operator, partly from the same connection's error list.
 */
#include "ScriptTransaccion.h"

#include "ErroresNativos.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "RegistrosAuditoria.h"
#include "ServicioDialogos.h"
#include "Sesion.h"

#include <optional>

namespace {

// The lone carriage return separates statements in the script; the pair breaks lines in messages.
const QString Cr = QStringLiteral("\r");
const QString CrLf = QStringLiteral("\r\n");

// Runs one control statement of the transaction; a raised error counts as a failure.
bool Control(clsAccesoDatos &bd, const QString &sentencia)
{
    try {
        return bd.Ejecutar(sentencia);
    } catch (const std::exception &) {
        return false;
    }
}

QString TextoConversion(const QString &campo)
{
    return QStringLiteral("Verifique las siguientes opciones: ") + CrLf + CrLf
        + QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + CrLf + CrLf
        + QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + CrLf + CrLf
        + QStringLiteral("En el campo: ") + campo;
}

} // namespace

// The results come back through the references. descripcion is written only when there is an
// error, so after a success it still holds what the caller passed.
void GActualizarDatoScript(const QStringList &sentencias, bool &error, int &errorNativo,
    bool claveDuplicada, bool restriccion, QString &script, QString &descripcion, bool mostrar)
{
    auto &bd = Sesion::Actual().gBD();
    error = false;
    QString unidas;
    for (const QString &s : sentencias) {
        if (!s.trimmed().isEmpty())
            unidas += Cr + s;
    }
    // With nothing but blank statements only error has been set; errorNativo, script and
    // descripcion stay as they were.
    if (unidas.isEmpty())
        return;

    int nativo = 0;
    QString mensaje;
    QString ejecutado;
    bool confirmado = false;
    // Carries the exception of the script step over to the step that collects errors.
    std::optional<ErrorVB> errorLanzado;
    // A transaction the caller already had open is not ours to close.
    const bool yaAbierta = bd.Conectado() && bd.Conexion().EnTransaccion();

    // The connection's errors (or the one raised) as the message lines, all of them.
    const auto juntarErrores = [&](const ErrorVB *lanzado) {
        const auto &errores = bd.Conexion().Errors();
        if (errores.Count() == 0 && !lanzado)
            return;
        // The first failure fixes the number that is reported; later calls add lines to the
        // message but do not replace it. The raised error's own number serves only when the
        // connection lists none.
        if (!error) {
            nativo = errores.Count() > 0 ? errores.Item(0).NativeError : lanzado->Number();
            error = true;
        }
        for (const auto &e : errores) {
            mensaje += QString::number(e.NativeError) + QStringLiteral(" : ")
                + OcultarSecretos(e.Description) + CrLf;
            descripcion = mensaje;
        }
        if (errores.Count() == 0 && lanzado) {
            mensaje += QString::number(lanzado->Number()) + QStringLiteral(" : ")
                + OcultarSecretos(lanzado->Description()) + CrLf;
            descripcion = mensaje;
        }
        // The caller can ask to handle a duplicate key or a constraint error itself. descripcion
        // then gets the first error's plain text, and the emptied message keeps the box from
        // showing, while error stays true.
        if (errores.Count() > 0
            && ((claveDuplicada && nativo == NativoSql::ClaveDuplicada)
                || (restriccion && nativo == NativoSql::Restriccion))) {
            descripcion = OcultarSecretos(errores.Item(0).Description);
            mensaje.clear();
        }
        // Emptied once read, so that the call after a refused COMMIT does not count the same
        // errors again.
        bd.Conexion().Errors().Clear();
    };

    // Each statement of the closing is a step of its own: the error box's Retry repeats the
    // failing one alone, Ignore goes on with the one after it.
    EjecutarPasos(
        {
            {QStringLiteral("script"),
                [&] {
                    // Inside the caller's transaction the statements go on their own: a
                    // BEGIN there would fail (or nest) and a ROLLBACK would undo the
                    // caller's work too.
                    script = yaAbierta
                        ? unidas + Cr
                        : QStringLiteral("BEGIN TRANSACTION ") + Cr + Cr + unidas + Cr;
                    ejecutado = script;
                    try {
                        // The result is not looked at: a failure shows as an exception or as
                        // entries in the connection's list, and the next step reads both.
                        bd.Ejecutar(script);
                    } catch (const std::exception &) {
                        // A closed connection ran nothing: that is a failure too.
                        errorLanzado = ErrorVB::DesdeActual();
                    }
                }},
            {QStringLiteral("errores"),
                [&] { juntarErrores(errorLanzado ? &*errorLanzado : nullptr); }},
            {QStringLiteral("confirmar"),
                [&] {
                    if (error)
                        return;
                    // Inside the caller's transaction no COMMIT is sent. confirmado then means
                    // only that the statements ran; storing them is up to the caller.
                    if (yaAbierta || Control(bd, QStringLiteral("COMMIT TRANSACTION"))) {
                        confirmado = true;
                        return;
                    }
                    // A COMMIT the server refused leaves nothing stored: report it.
                    const ErrorVB rechazo(ErrorVB::ObjetoCerrado,
                        QStringLiteral("No se pudo confirmar la transacción"));
                    juntarErrores(&rechazo);
                }},
            {QStringLiteral("deshacer"),
                [&] {
                    // Also covers a refused COMMIT, since that step sets error. The outcome is
                    // ignored because the server may have ended the transaction already.
                    if (error && !yaAbierta)
                        Control(bd, QStringLiteral("ROLLBACK TRANSACTION"));
                }},
            {QStringLiteral("fila de error"),
                [&] {
                    // Follows the rollback, so the row is not undone with the script. Within the
                    // caller's transaction it waits until that one ends.
                    if (error)
                        RegistrarErrorBD(ejecutado, Sesion::NombreEjecutable(), nativo, mensaje);
                }},
            {QStringLiteral("aviso"),
                [&] {
                    // Shown after the rollback, so a transaction begun here is not kept waiting
                    // for the operator to close the box.
                    if (error && !mensaje.trimmed().isEmpty() && mostrar)
                        Dialogos().MsgBox(mensaje, vb::OKOnly | vb::Critical,
                            QStringLiteral("Aviso al Operador!"));
                }},
        },
        [](const ErrorVB &e, const QString &) {
            return RegistraError(e, -1, QStringLiteral("GActualizarDatoScript"));
        });

    // Whatever path was taken, a transaction begun by the script does not stay open.
    if (!yaAbierta && bd.Conectado() && bd.Conexion().EnTransaccion()) {
        Control(bd, QStringLiteral("ROLLBACK TRANSACTION"));
        // Steps cut short before the commit can leave error false. Nothing was stored in that
        // case, so the caller has to be told.
        if (!confirmado)
            error = true;
    }
    // Zero when nothing failed. It can be the raised error's number instead of a server one if the
    // connection listed no errors.
    errorNativo = nativo;
}

// For callers that need only success or failure: no error is silenced, the box is shown and the
// texts are dropped. A list of blank statements counts as success.
bool GActualizarDatoScript(const QStringList &sentencias)
{
    bool error = false;
    int nativo = 0;
    QString script;
    QString descripcion;
    GActualizarDatoScript(sentencias, error, nativo, false, false, script, descripcion, true);
    return !error;
}

// Looks first at the raised error's number, then at the first entry of the connection's list.
// Errors explained here return 0, so a caller gets another value only from the general error box.
int MostrarErrorDatos(const ErrorVB &error, const QString &campo)
{
    const int critico = vb::OKOnly | vb::Critical;
    if (error.Number() == ErrorVB::ConversionDeDatos) {
        Dialogos().MsgBox(
            TextoConversion(campo), critico, QStringLiteral("Error en conversion de datos"));
        return 0;
    }
    auto &bd = Sesion::Actual().gBD();
    auto &errores = bd.Conexion().Errors();
    if (errores.Count() > 0) {
        const ErrorConexion primero = errores.Item(0);
        const QString detalle = QStringLiteral("Descripcion del Error: ")
            + QString::number(primero.NativeError) + QStringLiteral(" - ")
            + OcultarSecretos(primero.Description);
        bool explicado = true;
        switch (primero.NativeError) {
        case NativoSql::ConversionDeDatos:
            Dialogos().MsgBox(
                TextoConversion(campo), critico, QStringLiteral("Error en conversion de datos "));
            break;
        case NativoSql::NuloNoPermitido:
            Dialogos().MsgBox(detalle, critico,
                QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));
            break;
        case NativoSql::ClaveDuplicada:
            Dialogos().MsgBox(detalle + CrLf + CrLf
                    + QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal "
                                     "e intente grabar nuevamente"),
                critico, QStringLiteral("Clave Duplicada"));
            break;
        default:
            // The list stays filled on this path, so the connection's details are still there when
            // RegistraError is called.
            explicado = false;
            break;
        }
        if (explicado) {
            // An explained error is removed, so a later reader of the list does not take it for a
            // new one.
            errores.Clear();
            return 0;
        }
    }
    const int respuesta = RegistraError(error, -1, QStringLiteral("Actualizar Datos"));
    // Narrows the answer to the three values callers can act on; anything else becomes 0.
    return respuesta == vb::Retry || respuesta == vb::Ignore || respuesta == vb::Abort ? respuesta
                                                                                       : 0;
}
