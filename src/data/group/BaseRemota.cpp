#include "BaseRemota.h"

#include "AjustesConexion.h"
#include "CadenaParametros.h"
#include "Configuracion.h"
#include "FechaServidor.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace {

const QString kRutina = QStringLiteral("Conexion Base Remota");

// 3704 (closing what is closed) is passed over; anything else asks retry or cancel.
int Manejador(const ErrorVB &error, const QString &)
{
    if (error.Number() == ErrorVB::ObjetoCerrado)
        return vb::Ignore;
    return RegistraError(error, vb::RetryCancel, kRutina) == vb::Retry ? vb::Retry : vb::Cancel;
}

struct Juego
{
    const char16_t *servidor;
    const char16_t *base;
    const char16_t *usuario;
    const char16_t *clave;
};

// A setting of the remote set; a blank one takes its default, written back unless it is
// the password (a secret is not stored in the clear in the settings table).
QString Ajuste(const QString &clave, const QString &defecto, bool grabar)
{
    const QString valor = CfgQV(clave);
    if (!valor.trimmed().isEmpty())
        return valor;
    if (grabar && !defecto.trimmed().isEmpty())
        GrabaCfgQV(clave, defecto, {}, false, QStringLiteral("DATOS"), true);
    return defecto;
}

// The statements that set up and open the remote connection, one to a step, added to `pasos`:
// the main connection's provider, the four properties, a turn of the event loop and the
// connection itself; then, when it connected, its default database and command time-out.
// `conectada` tells afterwards whether it connected.
void PasosConexion(std::vector<Paso> &pasos, clsAccesoDatos &remota, const clsAccesoDatos &bd,
    const QString &servidor, const QString &base, const QString &usuario, const QString &clave,
    bool &conectada)
{
    const auto paso = [&pasos](const char *nombre, std::function<void()> accion) {
        pasos.push_back({QString::fromLatin1(nombre), std::move(accion)});
    };
    paso("proveedor", [&] { remota.Proveedor = bd.ProveedorConexion(); });
    paso("servidor", [&] { remota.Servidor = ExtraerServidor(servidor.trimmed()); });
    paso("base", [&] { remota.BaseDeDatos = base.trimmed(); });
    paso("usuario", [&] { remota.Usuario = usuario.trimmed(); });
    paso("clave", [&] { remota.Clave = clave.trimmed(); });
    paso("eventos", [] { QCoreApplication::processEvents(); });
    paso("conectar", [&] { remota.Conectar(false, 3, QString(), true, false); });
    paso("conectada", [&] { conectada = remota.Conectado(); });
    paso("base por defecto", [&] {
        if (conectada)
            remota.Conexion().SetDefaultDatabase(remota.BaseDeDatos);
    });
    paso("tiempo de la conexion", [&] {
        if (conectada)
            remota.Conexion().SetCommandTimeout(360);
    });
}

} // namespace

bool ConectarBaseRemota(const QString &servidor, const QString &baseDeDatos, const QString &usuario,
    const QString &clave, const QString &codigoPuntoVenta, const QString &puerto, bool)
{
    if (clsUtilidades::ValorCampo(puerto).toString().trimmed() == u"3306")
        return false;

    Sesion &s = Sesion::Actual();
    clsAccesoDatos &remota = s.gBDRemota();
    clsAccesoDatos &bd = s.gBD();
    bool resultado = false;
    const QString codigo = clsUtilidades::TextoAncho(codigoPuntoVenta);

    std::vector<Paso> pasos;
    pasos.push_back({QStringLiteral("cerrar"), [&] {
                         if (remota.Conectado())
                             remota.Conexion().Close();
                     }});
    if (servidor.isEmpty()) {
        if (!EjecutarPasos(pasos, Manejador, {}))
            return false;
        // Each set's statements one by one: a failing one is asked about alone (Retry runs it
        // again), and the second set is tried only when the first did not connect.
        static const Juego juegos[] = {
            {u"grserver", u"grdbname", u"gruser", u"grpass"},
            {u"grServer1", u"grdbname1", u"gruser1", u"grpass1"},
        };
        for (int j = 0; j < 2 && !resultado; ++j) {
            const Juego &g = juegos[j];
            QString srv, base, usu, cla;
            std::vector<Paso> juego = {
                {QStringLiteral("servidor"),
                    [&] {
                        srv = Ajuste(
                            QString::fromUtf16(g.servidor), ServidorRemotoPorDefecto(j), true);
                    }},
                {QStringLiteral("base"),
                    [&] {
                        base = Ajuste(QString::fromUtf16(g.base), BaseRemotaPorDefecto(), true);
                    }},
                {QStringLiteral("usuario"),
                    [&] {
                        usu = Ajuste(
                            QString::fromUtf16(g.usuario), UsuarioRemotoPorDefecto(), true);
                    }},
                {QStringLiteral("clave"),
                    [&] {
                        cla = Ajuste(QString::fromUtf16(g.clave), ClaveRemotaPorDefecto(), false);
                    }},
                {QStringLiteral("tiempo"),
                    [&] { remota.Conexion().SetCommandTimeout(s.gTimeOut); }},
            };
            bool conectada = false;
            PasosConexion(juego, remota, bd, srv, base, usu, cla, conectada);
            juego.push_back({QStringLiteral("resultado"), [&] { resultado = conectada; }});
            if (!EjecutarPasos(juego, Manejador, {}))
                return false;
        }
        return resultado;
    }
    bool conectada = false;
    PasosConexion(pasos, remota, bd, servidor, baseDeDatos, usuario, clave, conectada);
    // The record of who was reached is a note: a list that refuses it changes neither the
    // answer nor the point's replication, and nobody is asked about it.
    pasos.push_back({QStringLiteral("conectado"), [&] {
                         if (conectada && !codigo.isEmpty())
                             bd.Ejecutar(u"UPDATE V_TA_TPV SET CONECTADO = 1 WHERE CODIGO = "_s
                                 + bd.FormatoSql(codigo));
                     }});
    pasos.push_back({QStringLiteral("resultado"), [&] { resultado = conectada; }});
    QDateTime fecha;
    pasos.push_back({QStringLiteral("fecha del servidor"), [&] {
                         if (!conectada && !codigo.isEmpty())
                             fecha = FechaServidor();
                     }});
    pasos.push_back({QStringLiteral("no conectado"), [&] {
                         if (!conectada && !codigo.isEmpty())
                             bd.Ejecutar(u"UPDATE V_TA_TPV SET CONECTADO = 0, ULTIMA_DETECCION = "_s
                                 + bd.FormatoSql(fecha) + u" WHERE CODIGO = "_s
                                 + bd.FormatoSql(codigo));
                         // This program sets none of the pending flags: only the customers,
                         // tables, salesmen and article programs do.
                     }});
    if (!EjecutarPasos(pasos, Manejador, {}))
        return false;
    return resultado;
}
