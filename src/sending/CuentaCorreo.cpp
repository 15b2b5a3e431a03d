/*
 * Loads the account a mail is sent from and turns it into an SMTP host and port. CargarCuentaMail
 * takes the user's record first and then fills each blank field from the settings.
 * ResolverServidor works on the result and relies on its trimmed Servidor to tell the kinds apart.
 */
#include "CuentaCorreo.h"

#include "Configuracion.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <cmath>

namespace {

QString DeAjuste(const char *clave)
{
    return Cfg(QString::fromLatin1(clave)).trimmed();
}

bool Es(const QString &texto, const char *valor)
{
    return texto.compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

// Text that is no number, or not a positive one, gives 0, which ResolverServidor reads as "no port
// given": "465" gives 465, "abc" and "-1" give 0.
int Numero(const QString &texto)
{
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok && v > 0 && v < 65536 ? static_cast<int>(std::lround(v)) : 0;
}

} // namespace

CuentaCorreo CargarCuentaMail(const CuentaCorreo &anterior)
{
    CuentaCorreo c = anterior;
    CargarCuentaMail(c);
    return c;
}

void CargarCuentaMail(CuentaCorreo &c)
{
    // Cleared first so that nothing of an earlier account is mixed into this one, and so that a
    // field the record leaves blank can be filled from the settings.
    for (QString *campo : {&c.Servidor, &c.Usuario, &c.Clave, &c.Nombre, &c.ServidorOtro, &c.De})
        campo->clear();
    auto &sesion = Sesion::Actual();
    Recordset rs;
    if (sesion.gBD().ExisteRegistro(
            QStringLiteral("ta_usuarios"), sesion.gUsuario, QStringLiteral("nombre"), &rs, 8)) {
        const auto campo = [&rs](const char *nombre) {
            return clsUtilidades::ValorCampo(rs.Valor(QString::fromLatin1(nombre))).toString();
        };
        c.Servidor = campo("eMail_Server");
        c.Usuario = campo("email_usuario");
        c.Clave = clsUtilidades::Decodificar(campo("email_Password"));
        c.Nombre = campo("Email_Nombre");
        c.ServidorOtro = campo("email_ServerOtro");
        c.De = campo("email_de");
        if (Es(c.Servidor, "OTRO"))
            c.Puerto = QStringLiteral("25");
        else if (Es(c.Servidor, "Gmail"))
            c.Puerto = QStringLiteral("465");
        else if (Es(c.Servidor.trimmed(), "Hotmail"))
            c.Puerto = QStringLiteral("25");
    }
    // Fills a field only while it is blank, so the user's value wins field by field: a user with a
    // login but no name keeps the login and takes the name of the settings.
    const auto completar = [](QString &campo, const char *clave) {
        if (campo.trimmed().isEmpty())
            campo = DeAjuste(clave);
    };
    completar(c.Servidor, "email_server");
    completar(c.Usuario, "email_usuario");
    if (c.Clave.trimmed().isEmpty())
        c.Clave = clsUtilidades::Decodificar(DeAjuste("email_password"));
    if (c.Autenticacion.trimmed().isEmpty())
        c.Autenticacion = Cfg(QStringLiteral("email_autenticacion"));
    completar(c.Nombre, "email_nombre");
    completar(c.ServidorOtro, "eMail_OtroServer");
    completar(c.Puerto, "email_puerto");
    completar(c.De, "eMail_De");
    c.Servidor = c.Servidor.trimmed();
    c.Usuario = c.Usuario.trimmed();
    c.ServidorOtro = c.ServidorOtro.trimmed();
    c.De = c.De.trimmed();
}

DestinoSmtp ResolverServidor(
    const CuentaCorreo &cuenta, const AjustesEnvio &ajustes, const QString &puertoConfigurado)
{
    DestinoSmtp d;
    // With the setting at 587 and the account at 465 the port is 587; without a number in the
    // setting it is 465. The usual port of the kind comes in only when both gave 0.
    d.puerto = Numero(puertoConfigurado);
    if (d.puerto == 0)
        d.puerto = Numero(cuenta.Puerto);
    if (Es(cuenta.Servidor, "Hotmail")) {
        d.host = ajustes.smtpHotmail;
        if (d.puerto == 0)
            d.puerto = 25;
    } else if (Es(cuenta.Servidor, "Gmail")) {
        d.host = ajustes.smtpGmail;
        if (d.puerto == 0)
            d.puerto = 465;
    } else {
        d.host = cuenta.ServidorOtro.trimmed();
        if (d.puerto == 0)
            d.puerto = 25;
    }
    return d;
}
