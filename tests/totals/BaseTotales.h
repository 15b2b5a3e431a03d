#pragma once

#include "Configuracion.h"
#include "DialogosGuion.h"
#include "PantallaTotales.h"
#include "RejillaTexto.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsTotales.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// An amount in the test's notation ("1234.5" or es-AR "1,5"; never "1.234" for 1,234).
[[maybe_unused]] static Moneda M(const char *texto)
{
    return *Moneda::Leer(QString::fromUtf8(texto));
}

// The demo database (PIVA 21, PIVAREC 10.5) with a connected session as user DEMO, two
// configured amount decimals and a scripted dialog service.
class BaseTotales : public SesionDeVenta
{
protected:
    // A grid of one header row and the given rows, each a list of (column, text) cells.
    static RejillaMemoria Rejilla(
        const std::vector<std::vector<std::pair<int, const char *>>> &filas, int columnas = 110)
    {
        RejillaMemoria g(static_cast<int>(filas.size()) + 1, columnas);
        for (size_t f = 0; f < filas.size(); ++f)
            for (const auto &[columna, texto] : filas[f])
                g.FijarTexto(static_cast<int>(f) + 1, columna, QString::fromUtf8(texto));
        return g;
    }

    GuionDialogos dialogos;
};

// A totals screen for tests: records the operations called and answers as scripted.
class PantallaFalsa : public PantallaTotales
{
public:
    std::vector<QString> llamadas;
    bool aceptaAlMostrar = true;
    bool cargaPagos = false;
    QString noPasarACosto = QStringLiteral("1");
    std::map<QString, QString> cajas;
    std::map<QString, bool> habilitados;
    std::map<QString, QString> campos;
    // What the screen held when it was shown or asked for its totals.
    Moneda totalAlMostrar;
    Moneda comandaAlMostrar;

    void CalcularTotales(bool, bool) override
    {
        llamadas.push_back(QStringLiteral("CalcularTotales"));
    }
    void InicializaGrids() override { llamadas.push_back(QStringLiteral("InicializaGrids")); }
    void MediosPagoDefault() override { llamadas.push_back(QStringLiteral("MediosPagoDefault")); }
    void ObtieneTotales(bool &, bool) override
    {
        llamadas.push_back(QStringLiteral("ObtieneTotales"));
        Aceptar();
    }
    void MostrarModal() override
    {
        llamadas.push_back(QStringLiteral("Mostrar"));
        totalAlMostrar = pTotal;
        comandaAlMostrar = pTotalCobrarComanda;
        pAcepto = aceptaAlMostrar;
        if (pAcepto)
            Aceptar();
    }
    void Ocultar() override { llamadas.push_back(QStringLiteral("Ocultar")); }
    void Descargar() override { llamadas.push_back(QStringLiteral("Descargar")); }
    void HabilitarCampo(const QString &campo, bool habilitado) override
    {
        habilitados[campo] = habilitado;
    }
    void FijarTextoCampo(const QString &campo, const QString &texto) override
    {
        campos[campo] = texto;
    }
    void FijarPestanaVisible(int pestana, bool visible) override
    {
        llamadas.push_back(QStringLiteral("Pestana%1=%2").arg(pestana).arg(visible));
    }
    QString ValorNoPasarACosto() const override { return noPasarACosto; }
    QString TextoCaja(const QString &nombre) const override
    {
        const auto it = cajas.find(nombre);
        return it == cajas.end() ? QString() : it->second;
    }
    void FijarTextoCaja(const QString &nombre, const QString &texto) override
    {
        cajas[nombre] = texto;
    }

private:
    // The operator's accepted values: the totals as handed over, a total of its own.
    void Aceptar()
    {
        pSubtotal = pParcial;
        pTotal = pParcial + pImporteIVA + pImporteIVA2 + pImporteIVA3;
        pCargoMediosDePago = cargaPagos;
        cajas[QStringLiteral("TxtTot_Debitos")] = QStringLiteral("1.234,56");
    }
};

// The fake screen as the engine's totals screen of the session (install after the
// session has started).
struct InstalaPantallaFalsa
{
    std::shared_ptr<PantallaFalsa> pantalla = std::make_shared<PantallaFalsa>();
    int creadas = 0;
    void Instalar()
    {
        Sesion::Actual().Modulo<FabricaPantallaTotales>().Crear = [this] {
            ++creadas;
            return std::static_pointer_cast<PantallaTotales>(pantalla);
        };
    }
};
