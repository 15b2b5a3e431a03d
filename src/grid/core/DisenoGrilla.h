#pragma once

#include <QString>
#include <optional>

class clsAccesoDatos;

// The grid's saved column choice: one row of TA_CONFIG_FORM keyed by the program (its
// executable name followed by its command line), the database login and "@QVDBGRID".
// The key never holds a password: the "@Password=" value of the command line and the
// session's passwords are left out, so the layout survives a change of password and the
// table shows no secret.
class DisenoGrilla
{
public:
    // The FORMULARIO key, fitted to 100 characters.
    static QString ClaveFormulario(const QString &ejecutable, const QString &lineaComando);
    // The program's own key: its executable name and command line.
    static QString ClaveFormularioPrograma();

    // The saved VALOR ("|" back to ","), or nullopt when no row is saved.
    static std::optional<QString> LeerCampos(
        clsAccesoDatos &bd, const QString &formulario, const QString &usuario);
    // Replaces the saved row with the chosen columns, in one transaction: a failure leaves
    // the former row in place. False when it could not be saved.
    static bool GrabaCampos(clsAccesoDatos &bd, const QString &formulario, const QString &usuario,
        const QString &camposSel);
};
