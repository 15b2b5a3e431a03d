/*
 * Turns the [Envio] section of the INI file into an AjustesEnvio, starting from the struct's own
 * defaults and replacing a value only when the file has a usable one.
 */
#include "AjustesEnvio.h"

#include "Carpetas.h"
#include "clsArchivoIni.h"

namespace {

QString Texto(const clsArchivoIni &ini, const char *clave, const QString &defecto)
{
    const QString valor = ini.Leer(QStringLiteral("Envio"), QString::fromLatin1(clave)).trimmed();
    return valor.isEmpty() ? defecto : valor;
}

int Segundos(const clsArchivoIni &ini, const char *clave, int defecto)
{
    bool ok = false;
    // A missing, non-numeric, zero or negative entry gives the default: "30" gives 30, while "0"
    // and "15s" give defecto.
    const int valor = Texto(ini, clave, {}).toInt(&ok);
    return ok && valor > 0 ? valor : defecto;
}

} // namespace

AjustesEnvio AjustesEnvio::Leer()
{
    AjustesEnvio a;
    const clsArchivoIni ini(
        Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Morvelt.INI")));
    const QString publicar = Texto(ini, "Publicacion", {}).toUpper();
    // The text is already in upper case, so "si" also turns publication on; a missing entry or one
    // outside this list leaves it off.
    a.publicacion = publicar == QLatin1String("1") || publicar == QLatin1String("SI")
        || publicar == QLatin1String("S") || publicar == QLatin1String("TRUE")
        || publicar == QLatin1String("VERDADERO") || publicar == QLatin1String("-1");
    a.servidorDocumentos = Texto(ini, "ServidorDocumentos", a.servidorDocumentos);
    a.paginaSubida = Texto(ini, "PaginaSubida", a.paginaSubida);
    // The path must start with a slash: "subir" becomes "/subir".
    if (!a.paginaSubida.startsWith(QLatin1Char('/')))
        a.paginaSubida.prepend(QLatin1Char('/'));
    a.servidorPortal = Texto(ini, "ServidorPortal", a.servidorPortal);
    a.servidorMensajeria = Texto(ini, "ServidorMensajeria", a.servidorMensajeria);
    a.smtpGmail = Texto(ini, "SmtpGmail", a.smtpGmail);
    a.smtpHotmail = Texto(ini, "SmtpHotmail", a.smtpHotmail);
    a.certificadosCA = Texto(ini, "CertificadosCA", {});
    a.segundosConexion = Segundos(ini, "SegundosConexion", a.segundosConexion);
    a.segundosTotal = Segundos(ini, "SegundosTotal", a.segundosTotal);
    return a;
}
