/*
 * Finds the program name for a role in the suite and decides whether the logged-in user may open a
 * menu entry. The name comes from the INI file. The permission check runs up to three database
 * steps in order (user count, menu entry, granted task), which pass their results on through local
 * variables captured by the step closures. It starts from refused, and a step that ends the
 * sequence leaves the entry refused.
 */
#include "ProgramasSuite.h"

#include "AjustesConexion.h"
#include "ErrorVB.h"
#include "Pasos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsArchivoIni.h"
#include "clsUtilidades.h"

using namespace Qt::StringLiterals;

QString NombrePrograma(ProgramaSuite rol)
{
    QString clave;
    switch (rol) {
    case ProgramaSuite::Ventas:
        clave = u"Ventas"_s;
        break;
    case ProgramaSuite::Cobranzas:
        clave = u"Cobranzas"_s;
        break;
    case ProgramaSuite::Anulaciones:
        clave = u"Anulaciones"_s;
        break;
    case ProgramaSuite::CuentaCorriente:
        clave = u"CuentaCorriente"_s;
        break;
    }
    // The key doubles as the default, and a value of blanks is trimmed to nothing and falls back
    // to it too.
    const QString nombre
        = clsArchivoIni(ArchivoIniPrograma()).Leer(u"Programas"_s, clave, clave).trimmed();
    return nombre.isEmpty() ? clave : nombre;
}

bool TareaMenuAutorizada(const QString &titulo)
{
    auto &bd = Sesion::Actual().gBD();
    bool autorizada = false;
    bool decidida = false;
    QString tarea;
    // Once decidida is set, the remaining steps are passed over without a query and the value of
    // autorizada stands.
    const auto paso = [&](const QString &nombre, const std::function<void()> &accion) {
        return decidida || EjecutarPaso(nombre, accion, [](const ErrorVB &error, const QString &) {
            return clsUtilidades::MostrarError(error, -1, u"TareaMenuAutorizada"_s);
        });
    };
    if (!paso(u"Usuarios"_s, [&] {
            Recordset rs;
            bd.AbrirRecordset(
                u"SELECT * FROM TA_USUARIOS WITH(NOLOCK) WHERE SISTEMA = 'MORVELT'"_s, rs);
            // The only user of the program may do everything.
            if (rs.RecordCount() == 1) {
                autorizada = true;
                decidida = true;
            }
        }))
        return false;
    if (!paso(u"Menu"_s, [&] {
            Recordset rs;
            bd.AbrirRecordset(u"SELECT * FROM TA_MENU with(nolock) WHERE MENU = 'QUORVAN' AND "
                              "NOMBRE = "_s
                    + bd.FormatoSql(titulo),
                rs);
            // Without a menu entry the answer is settled with autorizada still false, so the task
            // query is not run.
            if (rs.Eof()) {
                decidida = true;
                return;
            }
            tarea = clsUtilidades::ValorCampo(rs.Valor(u"Clave"_s)).toString();
        }))
        return false;
    if (!paso(u"Tareas"_s, [&] {
            Recordset rs;
            bd.AbrirRecordset(u"SELECT * FROM TA_TAREAS with(nolock) WHERE USUARIO = "_s
                    + bd.FormatoSql(Sesion::Actual().gUsuario)
                    + u" AND SISTEMA = 'MORVELT' AND TAREA = "_s + bd.FormatoSql(tarea),
                rs);
            // One matching row is enough; its contents are not read.
            autorizada = !rs.Eof();
        }))
        return false;
    return autorizada;
}
