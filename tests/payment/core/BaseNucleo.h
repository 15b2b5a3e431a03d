#pragma once

#include "CamposTotales.h"
#include "Configuracion.h"
#include "DialogosGuion.h"
#include "NucleoTotales.h"
#include "PantallaTotales.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QFile>
#include <QTemporaryDir>

[[maybe_unused]] static Moneda M(const char *texto)
{
    return *Moneda::Leer(QString::fromUtf8(texto));
}

// The demo database (PIVA 21) with two configured decimals, a scripted dialog service and
// the totals page's model over a plain value holder.
class BaseNucleo : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        SesionDePrueba::SetUp();
        Sesion::Actual().gCantidadDecimales = QStringLiteral("2");
        Sesion::Actual().gUsuario = QStringLiteral("DEMO");
    }
    void TearDown() override
    {
        SesionDePrueba::TearDown();
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
    }
    // Hands the members to the model as the load does, and runs the first recomputation.
    void Cargar()
    {
        nucleo.GuardarBases();
        nucleo.mRecalcularIVA = nucleo.mRecalcularIVA2 = true;
        nucleo.CalcularTotales(true, true);
        nucleo.GuardarTextosPrevios();
    }
    QString Caja(const char *campo) const { return campos.Texto(QString::fromLatin1(campo)); }
    // Types a text into a box and validates it.
    bool Teclear(const char *campo, const char *texto)
    {
        campos.FijarTexto(QString::fromLatin1(campo), QString::fromUtf8(texto));
        return nucleo.CampoValida(QString::fromLatin1(campo));
    }

    QTemporaryDir temporal;
    GuionDialogos dialogos;
    PantallaTotales p;
    CamposTotales campos;
    NucleoTotales nucleo{p, campos};
};
