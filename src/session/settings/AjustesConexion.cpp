/*
 * Reads the connection settings from one section of the program's INI file, through a reader built
 * for each call, and keeps no value between calls.
 */
#include "AjustesConexion.h"

#include "Carpetas.h"
#include "clsArchivoIni.h"
#include "clsUtilidades.h"

namespace {

const QString kSeccionConexion = QStringLiteral("Conexion");

QString LeerConexion(const QString &clave, const QString &defecto)
{
    return clsArchivoIni(ArchivoIniPrograma()).Leer(kSeccionConexion, clave, defecto);
}

} // namespace

QString ArchivoIniPrograma()
{
    return Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("Morvelt.INI"));
}

QString LoginDeBase(const QString &baseDeDatos)
{
    const QString login = LeerConexion(QStringLiteral("LoginBase"), QString());
    // The empty default passed above makes a missing key and an empty one look alike here.
    return login.isEmpty() ? baseDeDatos : login;
}

QString ClaveDeBase(const QString &baseDeDatos)
{
    const QString clave
        = clsUtilidades::Decodificar(LeerConexion(QStringLiteral("ClaveBase"), QString()));
    // The emptiness test follows the decoding, so a stored text that decodes to nothing also gives
    // the database name.
    return clave.isEmpty() ? baseDeDatos : clave;
}

QString BaseEstadisticas()
{
    const QString base
        = LeerConexion(QStringLiteral("BaseEstadisticas"), QStringLiteral("XR_PLUMBOTEJIRA"));
    // The default above covers a missing key; this test covers a key read as empty.
    return base.isEmpty() ? QStringLiteral("XR_PLUMBOTEJIRA") : base;
}

QString MarcadorClave()
{
    return LeerConexion(QStringLiteral("MarcadorClave"), QStringLiteral("~ ~"));
}

bool ClaveIgualBaseEsMarcador()
{
    // Only "NO", in either case, turns this off: "no" gives false, while "N", "0" or an empty text
    // gives true.
    return LeerConexion(QStringLiteral("ClaveIgualBase"), QStringLiteral("SI"))
               .compare(QLatin1String("NO"), Qt::CaseInsensitive)
        != 0;
}

QString UsuarioIniPorDefecto()
{
    // The default is encoded first because the result is decoded whichever source it came from.
    return clsUtilidades::Decodificar(LeerConexion(
        QStringLiteral("UsuarioIni"), clsUtilidades::Codificar(QStringLiteral("Dalvect"))));
}

QString ClaveIniPorDefecto()
{
    return clsUtilidades::Decodificar(LeerConexion(
        QStringLiteral("ClaveIni"), clsUtilidades::Codificar(QStringLiteral("quenaro"))));
}

QString LoginSupervisor()
{
    return LeerConexion(QStringLiteral("LoginSupervisor"), QStringLiteral("SUPERVISOR DALVECT MC"));
}

QString SitioWeb()
{
    return LeerConexion(QStringLiteral("SitioWeb"), QString());
}

QString ServidorRemotoPorDefecto(int juego)
{
    // Set 0 reads "ServidorRemoto"; any other number, not just 1, reads "ServidorRemoto1".
    return LeerConexion(
        juego == 0 ? QStringLiteral("ServidorRemoto") : QStringLiteral("ServidorRemoto1"), {});
}

QString BaseRemotaPorDefecto()
{
    return LeerConexion(QStringLiteral("BaseRemota"), QStringLiteral("BROMULINATEX"));
}

QString UsuarioRemotoPorDefecto()
{
    return LeerConexion(QStringLiteral("UsuarioRemoto"), QStringLiteral("BROMULINATEX"));
}

QString ClaveRemotaPorDefecto()
{
    return clsUtilidades::Decodificar(LeerConexion(
        QStringLiteral("ClaveRemota"), clsUtilidades::Codificar(QStringLiteral("BROMULINATEX"))));
}
