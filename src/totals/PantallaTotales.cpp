/*
 * Gives the totals engine an object to work with when the program has no totals window. Its screen
 * operations end in SinPantalla, which raises an error, while hiding and unloading do nothing.
 * CrearPantallaTotales chooses between the installed maker and this base class, so callers use one
 * type either way.
 */
#include "PantallaTotales.h"

#include "ErrorVB.h"
#include "Sesion.h"

PantallaTotales::~PantallaTotales() = default;

// It always throws, which is what lets the functions below that return a QString end without a
// return statement.
void PantallaTotales::SinPantalla(const QString &operacion)
{
    throw ErrorVB(ErrorVB::LlamadaNoValida,
        QStringLiteral("La pantalla de totales no está disponible en este programa (%1).")
            .arg(operacion));
}

void PantallaTotales::CalcularTotales(bool, bool)
{
    SinPantalla(QStringLiteral("CalcularTotales"));
}

void PantallaTotales::InicializaGrids()
{
    SinPantalla(QStringLiteral("InicializaGrids"));
}

void PantallaTotales::MediosPagoDefault()
{
    SinPantalla(QStringLiteral("MediosPagoDefault"));
}

void PantallaTotales::ObtieneTotales(bool &, bool)
{
    SinPantalla(QStringLiteral("ObtieneTotales"));
}

void PantallaTotales::MostrarModal()
{
    SinPantalla(QStringLiteral("Show"));
}

// Hiding or unloading a screen that was never shown changes nothing.
void PantallaTotales::Ocultar()
{ }

void PantallaTotales::Descargar()
{ }

void PantallaTotales::HabilitarCampo(const QString &, bool)
{
    SinPantalla(QStringLiteral("TxtFields"));
}

void PantallaTotales::FijarTextoCampo(const QString &, const QString &)
{
    SinPantalla(QStringLiteral("TxtFields"));
}

void PantallaTotales::FijarPestanaVisible(int, bool)
{
    SinPantalla(QStringLiteral("SSTab1"));
}

QString PantallaTotales::ValorNoPasarACosto() const
{
    SinPantalla(QStringLiteral("ChkNoPasarACosto"));
}

QString PantallaTotales::TextoCaja(const QString &nombre) const
{
    // The box name itself goes into the message, so the error tells which box was asked for.
    SinPantalla(nombre);
}

void PantallaTotales::FijarTextoCaja(const QString &nombre, const QString &)
{
    SinPantalla(nombre);
}

std::shared_ptr<PantallaTotales> CrearPantallaTotales()
{
    const auto &fabrica = Sesion::Actual().Modulo<FabricaPantallaTotales>();
    // An empty std::function tests as false, so without a maker the plain base object is returned.
    if (fabrica.Crear)
        return fabrica.Crear();
    return std::make_shared<PantallaTotales>();
}
