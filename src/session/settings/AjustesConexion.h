#pragma once

#include <QString>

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
// The defaults of the remote database (the first and the second set of settings that the
// remote connection reads). Keys "ServidorRemoto" and "ServidorRemoto1", default empty
// (the embedded engine in the program's data folder); "BaseRemota", "UsuarioRemoto" and
// "ClaveRemota" (encoded), default "BROMULINATEX".
QString ServidorRemotoPorDefecto(int juego);
QString BaseRemotaPorDefecto();
QString UsuarioRemotoPorDefecto();
QString ClaveRemotaPorDefecto();
