/*
 * Takes the session's station key, or builds one from machine and user, for tagging print rows.
 */
#include "UsuarioImpresion.h"

#include "Sesion.h"
#include "clsSistema.h"

QString UsuarioImpresion()
{
    QString clave = Sesion::Actual().gClaveEstacion.trimmed();
    if (clave.isEmpty())
        clave = clsSistema::NombreEquipo().toUpper() + QLatin1Char('|')
            + clsSistema::NombreUsuario().toUpper();
    return clave.left(50).trimmed();
}
