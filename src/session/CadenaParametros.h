#pragma once

#include <QString>
#include <optional>

// The session parameter string that the programs of the suite hand to one another: tokens
// "@Server", "@DbName", "@Usuario", "@Password", "@UsuarioLogeado", "@Caja" and
// "@ParametroAdicional", each written as the token name, "=", a value and ";", in any
// order, with any text between them.
//
// Reading a token: its name is found without regard to case, and only where it is
// followed (after optional blanks) by "=", so "@Usuario" is never found inside
// "@UsuarioLogeado". The value runs from after that "=" to the next ";", or to the end of
// the string when no ";" follows; "=" inside a value is kept, blanks around it are
// dropped. The first occurrence counts. A token present with an empty value is present
// and empty, which is not the same as absent. A value cannot hold ";".
class CadenaParametros
{
public:
    // Every token of a string; nullopt when the token is absent.
    struct Valores
    {
        std::optional<QString> Server;
        std::optional<QString> DbName;
        std::optional<QString> Usuario;
        std::optional<QString> Password;
        std::optional<QString> UsuarioLogeado;
        std::optional<QString> Caja;
        std::optional<QString> ParametroAdicional;
    };

    // token is the name with its "@" ("@Caja"); nullopt when absent.
    static std::optional<QString> LeerToken(const QString &cadena, const QString &token);
    static Valores Leer(const QString &cadena);

    // The text without the value of any "@Password=" token it holds (a session parameter
    // string put into a stored key or text).
    static QString SinPassword(const QString &texto);

    // The string the sibling-program launcher passes on; it begins with a blank so that
    // it can follow a program name on a command line.
    static QString ArmarParaMenuExes(const QString &server, const QString &database,
        const QString &usuario, const QString &password, const QString &parametroAdicional,
        const QString &caja);
    // The string of the connection dialog's desktop shortcut.
    static QString ArmarParaAccesoDirecto(
        const QString &server, const QString &database, const QString &usuario);
    // The string the session start builds from the INI entries.
    static QString ArmarDesdeIni(const QString &server, const QString &database,
        const QString &usuario, const QString &password);
};

// The host of a server text: after the first "/", and before the first ":" of what
// remains ("pre/host:1433" and "host:1433" give "host"). A text naming an existing folder
// (the embedded engine's data folder) is returned unchanged.
QString ExtraerServidor(const QString &servidor);
