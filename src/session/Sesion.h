#pragma once

#include "clsAccesoDatos.h"

#include <QString>
#include <memory>
#include <typeindex>
#include <unordered_map>

// The session: the logged-in user and the other session values, and the data-access
// objects, kept for the whole run. The one piece of program-wide state; everything
// reaches it through Sesion::Actual().
class Sesion
{
public:
    static Sesion &Actual();
    // Drops the session and starts an empty one (used by tests between cases).
    static void Reiniciar();

    // The data-access objects, each created on first use.
    clsAccesoDatos &gBD();
    clsAccesoDatos &gBDSecundaria();
    clsAccesoDatos &gBDRemota();
    clsAccesoDatos &gBDGrupo();

    QString gUsuario;
    QString gPassword;
    QString gCaja = QStringLiteral("1");
    QString gParametroAdicional;
    QString gClaveEstacion;
    QString gDsn;
    QString gUNegocio;
    int gTimeOut = 90;

    // The state a module keeps for the whole run (a numbering module's last book, a
    // lookup engine...): one instance of T per session, created on first use. Modules
    // define their own state type; the session owns it.
    template <class T>
    T &Modulo()
    {
        auto &estado = modulos_[std::type_index(typeid(T))];
        if (!estado)
            estado = std::make_shared<T>();
        return *static_cast<T *>(estado.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> modulos_;
    std::unique_ptr<clsAccesoDatos> bd_;
    std::unique_ptr<clsAccesoDatos> bdSecundaria_;
    std::unique_ptr<clsAccesoDatos> bdRemota_;
    std::unique_ptr<clsAccesoDatos> bdGrupo_;
};
