/*
 * Takes a session from a parameter string to a checked user through one ordered list of named
 * steps. A shared context carries the folder, server, database and user between them, and nested
 * lists connect the databases and prepare reports, queries and settings. Errors in these lists go
 * to one handler that either skips the step or ends the program, while the statistics connection
 * swallows its own failures. A failed user check leads to a dialog loop that can move the session
 * to another database and run the nested lists again. The order matters: parameters come before
 * the connection, and the connection before the settings and the user check.
 */
#include "IniciarAplicacion.h"

#include "AjustesConexion.h"
#include "CadenaParametros.h"
#include "CargaConfiguracion.h"
#include "CarpetaReportes.h"
#include "Carpetas.h"
#include "Configuracion.h"
#include "Dll_Display.h"
#include "ErrorVB.h"
#include "EstadoInicio.h"
#include "Formatos.h"
#include "Lib_ClsCons3.h"
#include "ManejoErrores.h"
#include "MascaraConsulta.h"
#include "MascarasConsultas.h"
#include "Pasos.h"
#include "Recordset.h"
#include "RegistrosAuditoria.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "ValidacionUsuario.h"
#include "clsArchivoIni.h"
#include "clsSistema.h"
#include "clsUtilidades.h"
#include "frmAcceso.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <cmath>
#include <functional>

namespace {

// The connection dialog: loaded on the first failed user check and kept, hidden, for the
// rest of the run.
struct EstadoAcceso
{
    // Qt widgets must not be destroyed once the application object is gone, so in that case the
    // pointer is let go without a delete.
    ~EstadoAcceso()
    {
        // A dialog outliving the application goes with the process.
        if (!QCoreApplication::instance())
            (void)acceso.release();
    }
    // Empty until Reintentos first needs the dialog; owned here, so later tries reuse the same
    // window.
    std::unique_ptr<frmAcceso> acceso;
};

} // namespace

bool ExisteArchivo(const QString &ruta)
{
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return false;
    // isFile says nothing about permission to read; only opening the file shows that.
    QFile archivo(ruta);
    const bool abierto = archivo.open(QIODevice::ReadOnly);
    archivo.close();
    return abierto;
}

namespace {

const QString kTituloAviso = QStringLiteral("Aviso al Operador");

// Every step of the statistics connection runs even when an earlier one failed.
void PasoIgnorado(const std::function<void()> &accion)
{
    // Work the action did before it threw stays in place. Only exceptions derived from
    // std::exception are held back.
    try {
        accion();
    } catch (const std::exception &) {
        // The step is skipped; the next one runs.
    }
}

// The operator is told why, then the program ends.
[[noreturn]] void TerminarConAviso(const QString &texto, int codigo = 1)
{
    // The message box waits for the operator, so the banner is closed first and does not stay up
    // meanwhile.
    Dll_Display::Compartido().CartelCerrar();
    Dialogos().MsgBox(texto, vb::OKOnly | vb::Critical, kTituloAviso);
    TerminarPrograma(codigo);
}

// Why the session start ends after a run-time error in one of its steps.
QString TextoErrorInicio(const ErrorVB &error, const QString &paso)
{
    // The description is inserted last, so a "%1" or "%2" inside a driver's message is not taken
    // for a placeholder by a later arg call.
    return QStringLiteral("No se pudo iniciar la sesión (%1).\nError %2: %3")
        .arg(paso)
        .arg(error.Number())
        .arg(OcultarSecretos(error.Description()));
}

// The answer of the session start to a run-time error in one of its steps: the banner
// closes; an invalid argument (ErrorVB::LlamadaNoValida) goes on with the next step; any other
// error ends the program, with the reason shown.
int ManejarErrorInicio(const ErrorVB &error, const QString &paso)
{
    Dll_Display::Compartido().CartelCerrar();
    if (error.Number() == ErrorVB::LlamadaNoValida)
        return vb::Ignore;
    // No return follows because TerminarConAviso is declared noreturn; vb::Ignore is the only
    // answer a caller can get back.
    TerminarConAviso(TextoErrorInicio(error, paso));
}

// What the steps of one session start share.
struct Contexto
{
    Sesion &s;
    clsAccesoDatos &bd;
    EstadoInicio &estado;
    QString carpeta;
    QString servidor;
    QString base;
    QString usuario;
    // Refers to the caller's string when one was passed, else to a local of IniciarAplicacion, so
    // the context must not outlive that call. What the Oracle step writes here reaches the caller.
    QString &cadenaConexion;
    long opciones = 3;
};

// The parameter string of the INI fallback: the workstation's connection section.
QString CadenaDesdeIni()
{
    const clsArchivoIni ini(ArchivoIniPrograma());
    // Only the two names are upper-cased: machine "pc1" and user "ana" give the section
    // "PC1|ANABaseDeDatos".
    const QString seccion = clsSistema::NombreEquipo().toUpper() + QLatin1Char('|')
        + clsSistema::NombreUsuario().toUpper() + QStringLiteral("BaseDeDatos");
    auto leer = [&](const QString &clave, const QString &defecto) {
        return clsUtilidades::QuitarCaracteres(
            ini.Leer(seccion, clave, defecto), QStringLiteral("|"));
    };
    const QString servidor = leer(QStringLiteral("Servidor"), QString());
    const QString base = leer(QStringLiteral("DbName"), QString());
    // The default is encoded before it is handed to Leer, so that one Decodificar fits both a
    // stored value and the default. The bars are removed after decoding, from the plain text. The
    // password below follows the same order.
    const QString usuario = clsUtilidades::QuitarCaracteres(
        clsUtilidades::Decodificar(ini.Leer(
            seccion, QStringLiteral("Usuario"), clsUtilidades::Codificar(UsuarioIniPorDefecto()))),
        QStringLiteral("|"));
    const QString clave = clsUtilidades::QuitarCaracteres(
        clsUtilidades::Decodificar(ini.Leer(seccion, QStringLiteral("UserPassWord"),
            clsUtilidades::Codificar(ClaveIniPorDefecto()))),
        QStringLiteral("|"));
    return CadenaParametros::ArmarDesdeIni(servidor, base, usuario, clave);
}

// Connects the main database with the values of the context, then the statistics one.
void ConectarPrincipal(Contexto &c)
{
    EjecutarPasos(
        {
            {QStringLiteral("Datos de conexion"),
                [&] {
                    // Login and password are looked up by database name; the user of the
                    // parameters is not used for them. A change of c.base therefore changes the
                    // login as well.
                    c.bd.Usuario = LoginDeBase(c.base);
                    c.bd.BaseDeDatos = c.base;
                    c.bd.Clave = ClaveDeBase(c.base);
                    c.bd.Servidor = ExtraerServidor(c.servidor);
                }},
            {QStringLiteral("Conectar"),
                [&] {
                    // The first argument is true when the server or the user of the context is
                    // blank. It looks at the context's values, not at the fields filled in the
                    // step before.
                    c.bd.Conectar(c.servidor.trimmed().isEmpty() || c.usuario.trimmed().isEmpty(),
                        c.opciones, c.cadenaConexion, true, true);
                }},
        },
        ManejarErrorInicio);
    // Whatever went wrong while testing the connection, the program cannot go on.
    bool conectada = false;
    // The flag starts as false, so an exception from Conectado leads to the closing message below
    // and not to the next steps.
    try {
        conectada = c.bd.Conectado();
    } catch (const std::exception &) {
        // A connection that cannot say counts as not connected.
    }
    if (!conectada) {
        // A missing database name gets its own message, since the general one would show an empty
        // name. Neither call returns, so what follows runs only with an open main connection.
        if (c.base.trimmed().isEmpty())
            TerminarConAviso(QStringLiteral("No se indicó la base de datos en los parámetros de "
                                            "inicio (@DbName): no se puede conectar."));
        TerminarConAviso(QStringLiteral("No se pudo conectar con la base de datos %1.\n%2")
                             .arg(c.base, OcultarSecretos(c.bd.UltimoError())));
    }
    EjecutarPasos(
        {
            {QStringLiteral("Base de estadisticas"), [&] { ConectarBaseSecundaria(); }},
            {QStringLiteral("Tiempo de espera"),
                [&] {
                    // Has to come after ConectarBaseSecundaria, which sets gTimeOut; placed
                    // earlier, the main connection would get the value from before.
                    c.bd.Conexion().SetCommandTimeout(c.s.gTimeOut);
                    c.bd.Conexion().SetIsolationLevel(256); // read uncommitted
                }},
        },
        ManejarErrorInicio);
    // A database another program holds for writing would make every write of the start wait
    // the whole time-out and fail, one message after another: the start ends at the first
    // wait, naming the busy file.
    if (!c.bd.Conexion().ComprobarEscritura()) {
        // Items count from zero: with three errors in the list, index 2 is the last one, and that
        // is the text shown.
        const auto &errores = c.bd.Conexion().Errors();
        TerminarConAviso(OcultarSecretos(errores.Item(errores.Count() - 1).Description));
    }
}

// The report text, the lookup engine and the settings of the connected database.
void PrepararSesion(Contexto &c)
{
    // The first step sets this flag and the later ones test it, so without a database name they do
    // nothing. It stays true if that first step fails.
    bool conBase = true;
    // Carries the resolved path from the step "Consultas" to "Definiciones de consultas"; it is
    // still empty if the former failed before resolving it.
    QString rutaMascaras;
    EjecutarPasos(
        {
            {QStringLiteral("Base de datos"), [&] { conBase = !c.bd.BaseDeDatos.isEmpty(); }},
            {QStringLiteral("Conexion de reportes"),
                [&] {
                    // For a database "reparto" the text begins "DSN=reparto; UID=". It ends with
                    // the database password, so it is to be treated as a secret.
                    if (conBase)
                        c.s.gDsn = QStringLiteral("DSN=") + c.bd.BaseDeDatos
                            + QStringLiteral("; UID=") + c.bd.Usuario + QStringLiteral("; PWD=")
                            + c.bd.Clave;
                }},
            {QStringLiteral("Carpeta de reportes"),
                [&] {
                    if (conBase)
                        c.estado.RutaReportes = PrepararCarpetaReportes(c.carpeta);
                }},
            {QStringLiteral("Base por defecto"),
                [&] {
                    if (conBase)
                        c.bd.Conexion().SetDefaultDatabase(c.bd.BaseDeDatos);
                }},
            {QStringLiteral("Consultas"),
                [&] {
                    if (!conBase)
                        return;
                    Lib_ClsCons3 &consultas = gConsultas();
                    // Taken from the connection as it is now, so a rerun after a move to another
                    // database points the lookup engine there too.
                    consultas.gConnString = c.bd.CadenaConexion();
                    consultas.gUsarMascarasConsultas = true;
                    rutaMascaras = MascaraConsulta::ResolverRuta(
                        c.carpeta + QStringLiteral("consultas.qvt"));
                    consultas.gRutaMascaraConsultas = rutaMascaras;
                }},
            {QStringLiteral("Definiciones de consultas"),
                [&] {
                    if (!conBase)
                        return;
                    // The definitions are generated only when the resolved file does not exist; an
                    // existing file is left to AvisoMascarasConsultas.
                    if (!MascaraConsulta::Existe(rutaMascaras))
                        GeneraMascarasConsultas();
                    else
                        AvisoMascarasConsultas();
                }},
            {QStringLiteral("Base por defecto"),
                [&] {
                    // Set a second time so that CargarConfiguracion starts on this database
                    // whatever the two query steps did to the connection's default.
                    if (conBase)
                        c.bd.Conexion().SetDefaultDatabase(c.bd.BaseDeDatos);
                }},
            {QStringLiteral("Configuracion"),
                [&] {
                    if (conBase)
                        CargarConfiguracion(c.carpeta);
                }},
        },
        ManejarErrorInicio);
}

// The placeholder asks for the user's stored password.
void ClaveGuardada(Contexto &c)
{
    // Runs before ValidarSesion because the check compares gPassword with the decoded stored
    // password, which the placeholder itself would not match.
    EjecutarPaso(
        QStringLiteral("Clave guardada"),
        [&] {
            const QString marcador = MarcadorClave();
            // The test for an empty placeholder is needed: without it, an empty session password
            // would equal an empty placeholder and be replaced by the stored one.
            if (marcador.isEmpty() || c.s.gPassword != marcador)
                return;
            Recordset rs;
            c.bd.AbrirRecordset(
                QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ")
                    + c.bd.FormatoSql(c.s.gUsuario),
                rs, nullptr, 0, 1);
            // With no row for the user, gPassword keeps the placeholder and the user check
            // decides.
            if (!rs.Eof())
                c.s.gPassword = clsUtilidades::Decodificar(
                    clsUtilidades::ValorCampo(rs.Fields(QStringLiteral("Password")).Value())
                        .toString());
            c.bd.CerrarRecordset(rs);
        },
        ManejarErrorInicio);
}

// The user check of the session values. An invalid-argument error (5) is a failed
// check; any other error ends the program with its reason.
bool ValidarSesion(Contexto &c)
{
    try {
        return ValidarUsuario(c.s.gUsuario, c.s.gPassword);
    } catch (const std::exception &) {
        // DesdeActual works on the exception being handled, so it has to be called inside the
        // catch block.
        const ErrorVB error = ErrorVB::DesdeActual(QStringLiteral("ValidarUsuario"));
        // The result can be ignored: the handler comes back only for an invalid argument, which
        // then counts as a failed check.
        ManejarErrorInicio(error, QStringLiteral("Validar usuario"));
        return false;
    }
}

// The connection dialog's tries after a failed user check: up to three per round; a try
// that connects to another database starts a new round when its check fails there.
void Reintentos(Contexto &c)
{
    // The loop is left by return only after a passed check; giving up or using up the tries ends
    // the program.
    for (;;) {
        Dialogos().MsgBox(QStringLiteral("El usuario o clave en la base de datos es incorrecto!"
                                         "\r\nIntentelo nuevamente"),
            vb::Critical, QStringLiteral("Atencion!"));
        bool otraRonda = false;
        for (int intento = 1; intento <= 3 && !otraRonda; ++intento) {
            auto &dialogo = Sesion::Actual().Modulo<EstadoAcceso>().acceso;
            if (!dialogo)
                dialogo = std::make_unique<frmAcceso>();
            frmAcceso &d = *dialogo;
            // The boxes are filled again from the session before each try, because the dialog is
            // kept and would still show its earlier contents.
            d.TxtDbName->setText(c.bd.BaseDeDatos);
            d.TxtServidor->setText(c.bd.Servidor);
            d.TxtUserId->setText(c.s.gUsuario);
            d.TxtUserPassword->setText(c.s.gPassword);
            d.CboPlataformaDB->setCurrentIndex(0);
            Dialogos().EjecutarDialogo(d);
            // Giving up ends with code 0, too many failed tries with code 1.
            if (!d.aceptar)
                TerminarPrograma(0); // the operator gave up
            // The check uses the user and password of the session; this loop itself reads only the
            // database and server boxes of the dialog.
            if (ValidarSesion(c)) {
                const QString base = d.TxtDbName->text();
                const QString servidor = d.TxtServidor->text();
                // Case is ignored, so "REPARTO" typed over "reparto" does not cause a new
                // connection. The values compared are those of the open connection, not those of
                // the context.
                if (base.compare(c.bd.BaseDeDatos, Qt::CaseInsensitive) == 0
                    && servidor.compare(c.bd.Servidor, Qt::CaseInsensitive) == 0)
                    return;
                // Another database or server: the session moves there and checks again.
                c.base = base;
                c.servidor = servidor;
                // The check that just passed ran on the old database. Connection, settings and
                // stored password must all be renewed, in this order, before the second check can
                // speak for the new one.
                ConectarPrincipal(c);
                PrepararSesion(c);
                ClaveGuardada(c);
                if (ValidarSesion(c))
                    return;
                // Ends the round through the condition of the for loop. If this happens on try 2,
                // the outer loop shows the first message again and counts from 1, so the new
                // database gets its full three tries.
                otraRonda = true;
                continue;
            }
            Dialogos().MsgBox(QStringLiteral("Usuario o Clave incorrecta"), vb::Information,
                QStringLiteral("Atencion"));
            // Runs once for each failed try, so a full round makes three of these calls before the
            // closing message.
            RegistrarAccionCpte(QString(), QString(), QStringLiteral("0"), true, false, false,
                QStringLiteral("Intento de inicio de sesion fallido"), QString(), false);
        }
        if (otraRonda)
            continue;
        Dialogos().MsgBox(QStringLiteral("Demasiados intentos para iniciar sesión!\r\n"
                                         "Comuniquese con el administrador de sistemas"),
            vb::Critical, QStringLiteral("Atencion!"));
        TerminarPrograma(1);
    }
}

} // namespace

void ConectarBaseSecundaria()
{
    Sesion &s = Sesion::Actual();
    clsAccesoDatos &principal = s.gBD();
    clsAccesoDatos &bd = s.gBDSecundaria();
    const QString base = BaseEstadisticas();
    // Set before anything can fail, so that 90 remains when the database cannot be opened or its
    // setting cannot be read.
    PasoIgnorado([&] { s.gTimeOut = 90; });
    PasoIgnorado([&] {
        // A move to another database calls this function again in the same session, so a
        // connection from the earlier call is closed first.
        if (bd.Conectado())
            bd.SetConectado(false);
    });
    PasoIgnorado([&] {
        // Provider and server are copied from the main connection, which must therefore be set up
        // before this function is called.
        bd.Proveedor = principal.ProveedorConexion();
        bd.Servidor = principal.Servidor;
        bd.BaseDeDatos = base;
        bd.Usuario = LoginDeBase(base);
        bd.Clave = ClaveDeBase(base);
    });
    PasoIgnorado([&] { bd.Conectar(false, 3, {}, true, false); });
    // Starts as true, unlike the flag in ConectarPrincipal: if Conectado throws, the steps below
    // are still tried, each with its own guard.
    bool conectada = true;
    PasoIgnorado([&] { conectada = bd.Conectado(); });
    if (conectada) {
        PasoIgnorado([&] { bd.Conexion().SetDefaultDatabase(base); });
        PasoIgnorado([&] {
            // The nearest 16-bit whole number, halves to even; beyond the range it stays.
            const double valor = NumeroInicial(CfgQV(QStringLiteral("TimeOut")));
            // In the default rounding mode 2.5 gives 2 and 3.5 gives 4; 0.4 gives 0 and so ends as
            // 90 further down.
            const double redondeado = std::nearbyint(valor);
            // A setting of 40000 throws here, PasoIgnorado swallows the error, and gTimeOut keeps
            // its 90.
            if (redondeado < -32768 || redondeado > 32767)
                throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
            s.gTimeOut = static_cast<int>(redondeado);
        });
        PasoIgnorado([&] {
            // Must stay ahead of the last step, which turns 0 into 90: the setting is stored as 0
            // while the session works with 90.
            if (s.gTimeOut == 0)
                GrabaCfgQV(QStringLiteral("TimeOut"), s.gTimeOut, QString(), false,
                    QStringLiteral("BaseDeDatos"), true);
        });
    }
    PasoIgnorado([&] {
        if (s.gTimeOut == 0)
            s.gTimeOut = 90;
    });
}

void IniciarAplicacion(
    bool permitirIni, const QString &cadenaParametros, QString *cadenaConexion, long opciones)
{
    Sesion &s = Sesion::Actual();
    QString conexionLocal;
    // The four empty values are folder, server, database and user, in the order of the members;
    // the steps below fill them.
    Contexto c{s, s.gBD(), s.Modulo<EstadoInicio>(), {}, {}, {}, {},
        cadenaConexion ? *cadenaConexion : conexionLocal, opciones};
    Dll_Display &cartel = Dll_Display::Compartido();
    QString cadena;
    // Stays true unless the step "Conexion abierta" finds the main database open. Then the
    // parameter, password, Oracle and connection steps do nothing and the session keeps its user
    // and password.
    bool conectar = true;
    CadenaParametros::Valores valores;

    EjecutarPasos(
        {
            {QStringLiteral("Cartel"),
                [&] {
                    cartel.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
                    bool cancelado = false;
                    cartel.CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"),
                        Sesion::NombreEjecutable(), QStringLiteral("Espere por favor"));
                }},
            {QStringLiteral("Carpeta del programa"),
                [&] { c.carpeta = clsUtilidades::RutaConBarra(Carpetas::Programa()); }},
            {QStringLiteral("Ayuda"),
                [&] {
                    c.estado.ArchivoAyuda
                        = Carpetas::Unir(c.carpeta, QStringLiteral("htmlhelp\\quorvan.chm"));
                }},
            {QStringLiteral("Colores"),
                [&] {
                    s.gColorLetra = 0;
                    s.gColorFondo = 0xFFFFFF;
                }},
            {QStringLiteral("Parametros"),
                [&] {
                    cadena = cadenaParametros;
                    // The sources are tried in order: argument, command line without the program
                    // name, INI. An argument of blanks only is not empty, so it skips the command
                    // line, yet it still counts as blank for the INI.
                    if (cadena.isEmpty())
                        cadena = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
                    if (cadena.trimmed().isEmpty() && permitirIni)
                        cadena = CadenaDesdeIni();
                }},
            {QStringLiteral("Clave de estacion"),
                [&] {
                    QString clave = clsSistema::NombreEquipo().toUpper() + QLatin1Char('|')
                        + clsSistema::NombreUsuario().toUpper();
                    // A key of 53 characters loses its last three. The cut key is the one used for
                    // reading settings, as the next step does.
                    if (clave.trimmed().size() > 50)
                        clave.truncate(50);
                    s.gClaveEstacion = clave;
                }},
            {QStringLiteral("FlatToolbars"),
                [&] {
                    // Reads the section named by gClaveEstacion, so it must follow the step that
                    // forms the key; a missing entry counts as "1".
                    c.estado.gFlatToolbars
                        = NumeroInicial(clsArchivoIni(ArchivoIniPrograma())
                                            .Leer(s.gClaveEstacion, QStringLiteral("FlatToolbars"),
                                                QStringLiteral("1")));
                }},
            {QStringLiteral("Conexion abierta"), [&] { conectar = !c.bd.Conectado(); }},
            {QStringLiteral("Leer parametros"),
                [&] {
                    if (!conectar)
                        return;
                    valores = CadenaParametros::Leer(cadena);
                    s.gParametroAdicional = valores.ParametroAdicional.value_or(QString());
                    // value_or steps in only when the parameter is absent; a value that is present
                    // is taken as it is.
                    s.gCaja = valores.Caja.value_or(QStringLiteral("1"));
                    c.servidor = valores.Server.value_or(QString());
                    c.base = valores.DbName.value_or(QString());
                    c.usuario = valores.Usuario.value_or(QString());
                    const QString logeado = valores.UsuarioLogeado.value_or(QString());
                    // A logged user that is not blank wins over the connection user: "ana" and
                    // "ventas" give "ana". The logged name is kept untrimmed, the other is
                    // trimmed.
                    s.gUsuario = logeado.trimmed().isEmpty() ? c.usuario.trimmed() : logeado;
                }},
            {QStringLiteral("Clave de sesion"),
                [&] {
                    // Without a password parameter gPassword keeps what the session already had.
                    if (!conectar || !valores.Password)
                        return;
                    const QString clave = *valores.Password;
                    const QString marcador = MarcadorClave();
                    // With the rule switched on, database "reparto" and password "REPARTO" select
                    // the placeholder, which ClaveGuardada later swaps for the stored password. It
                    // needs c.base, so it follows the reading of the parameters.
                    const bool pideGuardada = !marcador.isEmpty() && ClaveIgualBaseEsMarcador()
                        && clave.compare(c.base, Qt::CaseInsensitive) == 0;
                    s.gPassword = pideGuardada ? marcador : clave;
                }},
            {QStringLiteral("Oracle"),
                [&] {
                    if (!conectar)
                        return;
                    const QString servidor = c.servidor.trimmed();
                    if (servidor.isEmpty() || !servidor.startsWith(QLatin1Char('#')))
                        return;
                    // The leading "#" is only a mark: "#srv" goes on as "srv".
                    c.servidor = servidor.mid(1);
                    // A connection text given by the caller has priority; only an empty one is
                    // built from the parameters, and it must be ready before ConectarPrincipal
                    // uses it.
                    if (c.cadenaConexion.isEmpty())
                        c.cadenaConexion = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=")
                            + c.base + QStringLiteral(";User Id=") + c.usuario
                            + QStringLiteral(";Password=") + valores.Password.value_or(QString())
                            + QLatin1Char(';');
                }},
            {QStringLiteral("Conexion"),
                [&] {
                    // The statistics database is connected inside this call, so it too is left
                    // alone when the main one was already open.
                    if (conectar)
                        ConectarPrincipal(c);
                }},
            {QStringLiteral("Sesion"), [&] { PrepararSesion(c); }},
            {QStringLiteral("Clave guardada"), [&] { ClaveGuardada(c); }},
            {QStringLiteral("Validar usuario"),
                [&] {
                    if (ValidarSesion(c))
                        return;
                    // An invalid-argument error leaving this step would get vb::Ignore from
                    // ManejarErrorInicio, so it has to be caught here.
                    try {
                        Reintentos(c);
                    } catch (const std::exception &) {
                        // Going on with the next step would open the session for a user
                        // nobody checked: whatever broke the tries ends the start.
                        TerminarConAviso(
                            TextoErrorInicio(ErrorVB::DesdeActual(QStringLiteral("frmAcceso")),
                                QStringLiteral("Control de acceso")));
                    }
                }},
            {QStringLiteral("Registrar acceso"), [&] { RegistrarAcceso(QString()); }},
            {QStringLiteral("Cerrar cartel"), [&] { cartel.CartelCerrar(); }},
        },
        ManejarErrorInicio);
}
