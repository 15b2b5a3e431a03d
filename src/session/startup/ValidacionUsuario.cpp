/*
 * Checks a user's name and password against the user table and records in Control_Acceso who
 * opened which form. Both functions use the main connection and share gUsuario: the check sets it,
 * and the recording reads it, falling back to the database login when it is empty. The check lets
 * database errors reach its caller, while the recording runs in separate steps under
 * SeguirSiFalla, with starting values set beforehand.
 */
#include "ValidacionUsuario.h"
#include "Pasos.h"

#include "AjustesConexion.h"
#include "Formatos.h"
#include "Recordset.h"
#include "ScriptTransaccion.h"
#include "SentenciasSql.h"
#include "Sesion.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QDateTime>
#include <functional>

// An unknown name gives false and leaves gUsuario alone; a known name is stored there even when
// the password then turns out wrong, so the next dialog try shows it.
bool ValidarUsuario(const QString &usuario, const QString &clave)
{
    Sesion &s = Sesion::Actual();
    clsAccesoDatos &bd = s.gBD();
    // The name comes from the operator before anyone is authenticated: a literal.
    const QString sql = QStringLiteral("SELECT * FROM TA_USUARIOS WHERE NOMBRE = ")
        + bd.FormatoSql(usuario.trimmed())
        + QStringLiteral(" AND (SISTEMA = 'morvelt' OR SISTEMA = 'QUORVAN')");
    Recordset rs;
    bd.AbrirRecordset(sql, rs, nullptr, 0, 1);
    if (rs.Eof()) {
        bd.CerrarRecordset(rs);
        return false;
    }
    rs.MoveFirst();
    // The value is read and decoded before the recordset is closed, since the field belongs to the
    // open row.
    const QString guardada = clsUtilidades::Decodificar(
        clsUtilidades::ValorCampo(rs.Fields(QStringLiteral("Password")).Value()).toString());
    bd.CerrarRecordset(rs);
    const QString nombre = usuario; // gUsuario may be the argument itself
    s.gUsuario = nombre;
    // Case does not count: a stored "Clave" matches "CLAVE".
    return guardada.compare(clave, Qt::CaseInsensitive) == 0;
}

void RegistrarAcceso(const QString &formulario)
{
    Sesion &s = Sesion::Actual();
    clsAccesoDatos &bd = s.gBD();
    const QString ejecutable = Sesion::NombreEjecutable();
    // Starts as the program's name and keeps it when no form is given, as in the call from
    // IniciarAplicacion.
    QString nombreFormulario = ejecutable;
    QString tarea;

    SeguirSiFalla([&] {
        if (!formulario.isEmpty())
            nombreFormulario = formulario;
    });
    SeguirSiFalla([&] {
        // Comes before the task query and the row, which both use gUsuario.
        if (s.gUsuario.isEmpty())
            s.gUsuario = bd.Usuario;
    });
    SeguirSiFalla([&] {
        // The blank after the user is as the suite writes it: text comparison ignores
        // trailing blanks.
        const QString sql = QStringLiteral("SELECT TA_TAREAS.USUARIO, TA_MENU.Proceso, "
                                           "TA_MENU.Clave , TA_MENU.Nombre ")
            + QStringLiteral(" FROM TA_TAREAS  with(nolock) INNER JOIN TA_MENU ON "
                             "TA_TAREAS.TAREA = TA_MENU.Clave ")
            + QStringLiteral(" WHERE (TA_TAREAS.USUARIO = ")
            + bd.FormatoSql(s.gUsuario + QLatin1Char(' '))
            + QStringLiteral(") AND (TA_MENU.Proceso LIKE ")
            + bd.FormatoSql(QLatin1Char('%') + nombreFormulario + QLatin1Char('%'))
            + QLatin1Char(')');
        // A flag of its own is needed because a task that was found may have an empty name, and
        // that must not trigger the convention.
        bool encontrada = false;
        Recordset rs;
        try {
            bd.AbrirRecordset(sql, rs, nullptr, 0, 1);
            if (!rs.Eof()) {
                tarea = clsUtilidades::ValorCampo(rs.Fields(QStringLiteral("Nombre")).Value())
                            .toString();
                encontrada = true;
            }
        } catch (const std::exception &) {
            // An unreadable task table counts as no task found: the convention below decides.
        }
        if (!encontrada) {
            // Without a task row, login "REPARTO" on database "reparto" is recorded with the
            // program's name as task, and so is the supervisor login; for other logins the task
            // stays empty.
            const bool porConvencion = bd.Usuario.compare(bd.BaseDeDatos, Qt::CaseInsensitive) == 0
                || bd.Usuario.compare(LoginSupervisor(), Qt::CaseInsensitive) == 0;
            tarea = porConvencion ? ejecutable : QString();
        }
        SeguirSiFalla([&] { bd.CerrarRecordset(rs); });
    });

    QStringList sentencias{QString()};
    SeguirSiFalla([&] {
        const QString delimitador = QStringLiteral("'");
        // The fields gather in gCamposSql, which ArmaSentenciaSql reads afterwards. Only this
        // first call passes true, so a new column belongs after it, with false.
        AgregaCampoSql(QStringLiteral("Maquina"), clsSistema::NombreEquipo().trimmed().toUpper(),
            delimitador, true);
        AgregaCampoSql(
            QStringLiteral("Usuario"), s.gUsuario.trimmed().toUpper(), delimitador, false);
        AgregaCampoSql(
            QStringLiteral("Formulario"), nombreFormulario.trimmed().toUpper(), delimitador, false);
        AgregaCampoSql(QStringLiteral("Tarea"), tarea.trimmed().toUpper(), delimitador, false);
        // Date and time become one text in the configured formats, joined by a blank, and go in as
        // a quoted value like the others.
        AgregaCampoSql(QStringLiteral("Ingreso"),
            AplicarFormatoFecha(
                QDateTime::currentDateTime(), FormatoFecha() + QLatin1Char(' ') + FormatoHora()),
            delimitador, false);
        // The session's own user name: the batch removes its apostrophes there too.
        AgregaCampoSql(QStringLiteral("NombreUsuario"), s.gUsuario, delimitador, false);
        ArmaSentenciaSql(
            gCamposSql(), sentencias, QStringLiteral("Control_Acceso"), false, QString(), false);
    });
    // Runs last and in its own step, after the statement list has been built.
    SeguirSiFalla([&] { GActualizarDatoScript(sentencias); });
}
