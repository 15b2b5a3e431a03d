#pragma once

#include "Moneda.h"
#include "clsAccesoDatos.h"

#include <QString>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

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

    // The program's executable name, as rows and keys carry it.
    static QString NombreEjecutable();

    // --- Settings copied once per session start (CargarConfiguracion) ---
    QString gTablaConfiguracion;
    bool gMostrarStockEnConsultas = false;
    QString gTituloClientes;
    QString gTituloProveedores;
    QString gRutaDocTareas;
    bool gExigeClaveConsultaLikeArticulos = false;
    bool gUsaConsultaLike = false;
    // Decimals of amounts, as read; the formatter takes its leading number.
    QString gCantidadDecimales;
    bool gConfidencialidad = false;
    bool gUsaMultiplesMonedas = false;
    bool gUsaFacturaProforma = false;
    bool gUsaCCosto = false;
    bool gUsaStockUdKg = false;
    QString gClasesPrecioUsuario;
    QString gUnidadM3;
    QString gUnidadBL;
    QString gUnidadKG;
    int gPeriodo = 0; // 16-bit range
    bool gRazonSocialPorUneg = false;
    bool gValidaCodigoBarra = false;
    // Colours of the focused entry field, as VB colour numbers (&HBBGGRR).
    qint32 gColorFondo = 0;
    qint32 gColorLetra = 0;
    bool gModuloOrdenDeTrabajo = false;
    bool gVentasModificaCPrecio = false;
    bool gComprasModificaCPrecio = false;
    bool gMaderera = false;
    QString gMadTiras;
    QString gMadP2;
    QString gMadMl;
    QString gMadM2;
    QString gMadHojas;
    QString gMadMlP2;
    QString gMadM2P2;
    QString gMadMlM2;
    QString gCuentaCtroDist;
    Moneda gMaxDto;
    Moneda gMaxDtoProforma;
    bool gPideClaveStockNeg = false;
    bool gPideClaveMarkUpBase = false;
    bool gPideClaveLimiteCredito = false;
    bool gBloqueoActivo = false;
    bool gUtilizarFechaDia = false;
    bool gAsignacionAutomaticaLoteING = false;
    bool gAsignacionAutomaticaLoteINGOP = false;
    // IVA condition of the company (16-bit range) and of the user's business unit.
    int gCondIvaEmpresa = 0;
    QString gCondIvaUNegocio;
    QString gTopDefault;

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
