#pragma once

#include <QString>
#include <memory>

class frmAcceso;

// The session start of a window, and the connection settings it relies on.

// What the session start keeps for the whole run, beside the session values of Sesion.
struct EstadoInicio
{
    EstadoInicio();
    ~EstadoInicio();

    // Numeric value of the workstation's INI entry "FlatToolbars" (default 1).
    double gFlatToolbars = 1;
    // The help file and the report folder (the program folder).
    QString ArchivoAyuda;
    QString RutaReportes;
    // The connection dialog: loaded on the first failed user check and kept, hidden,
    // for the rest of the run.
    std::unique_ptr<frmAcceso> acceso;
};

// --- Connection settings: "Morvelt.INI" in the program folder, section "Conexion" ---
// Each key's default keeps the suite's built-in value.

// The path of "Morvelt.INI" in the program folder.
QString ArchivoIniPrograma();
// The login and the password with which a database of the suite is reached. Keys
// "LoginBase" and "ClaveBase" (encoded); absent or empty, the database's own name.
QString LoginDeBase(const QString &baseDeDatos);
QString ClaveDeBase(const QString &baseDeDatos);
// The statistics database on the main server. Key "BaseEstadisticas", default
// "XR_PLUMBOTEJIRA".
QString BaseEstadisticas();
// The session password that asks for the user's stored password. Key "MarcadorClave",
// default "~ ~"; set empty, no password asks for it.
QString MarcadorClave();
// Whether a session string's password equal to its database name asks for the stored
// password too. Key "ClaveIgualBase", default "SI".
bool ClaveIgualBaseEsMarcador();
// The defaults of the INI connection fallback's user and password. Keys "UsuarioIni"
// and "ClaveIni" (encoded), defaults "Dalvect" and "quenaro".
QString UsuarioIniPorDefecto();
QString ClaveIniPorDefecto();
// The login under which an access row gets the program's name as its task. Key
// "LoginSupervisor", default "SUPERVISOR DALVECT MC".
QString LoginSupervisor();
// The web address of the connection dialog. Key "SitioWeb", default empty (none shown).
QString SitioWeb();

// --- The session start ---

// Opens the session of a window: shows the banner, takes the session parameter string
// (`cadenaParametros`, else the command line; with `permitirIni` an empty one is built
// from the INI), forms the workstation key, connects the main and statistics databases
// unless the main one is open, sets up the report text and the lookup engine, loads the
// settings, checks the user (with up to three tries in the connection dialog), writes
// one access row and closes the banner. It returns only with a usable session; otherwise
// it tells the operator why and ends the program (TerminarPrograma). `cadenaConexion`,
// when given, is a full connection text to use and may be filled by the Oracle rule;
// `opciones` goes to the component's Conectar.
void IniciarAplicacion(bool permitirIni = false, const QString &cadenaParametros = {},
    QString *cadenaConexion = nullptr, long opciones = 3);

// Opens the statistics database on the main server and sets gTimeOut from its setting
// "TimeOut" (90 seconds when missing, 0 or not a number; such a value is written back
// as "0"). Never reports a failure: without the database gTimeOut stays 90.
void ConectarBaseSecundaria();

// --- Helpers ---

// The host of a server text: after the first "/", and before the first ":" of what
// remains ("pre/host:1433" and "host:1433" give "host"). A text naming an existing folder
// (the embedded engine's data folder) is returned unchanged.
QString ExtraerServidor(const QString &servidor);
// True when the path names a file that can be opened for reading; a folder, a missing
// file and an empty path give false.
bool ExisteArchivo(const QString &ruta);
