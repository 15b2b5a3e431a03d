#pragma once

#include "ImpresoraPdfPrueba.h"
#include "ImprimirComprobante.h"
#include "SalidasReporte.h"
#include "Sesion.h"
#include "VistaPreviaReporte.h"
#include "clsReportes.h"

#include <QString>
#include <array>
#include <memory>

// A preview that writes the pages it is shown to a PDF file, instead of a window.
struct VistaEnPdf : VistaPreviaReporte
{
    QString archivo;
    void Mostrar(std::shared_ptr<const ListaVisual> lista, bool) override
    {
        EscribirPdf(*lista, archivo);
    }
};

// The print dispatcher of the session prints every voucher with the report file `reporte`
// on the one printer "Caja", or shows it on the screen; either way its pages are written to
// the PDF file `pdf` (for tests that link the dispatcher and the report layer).
inline void ImprimirEnPdf(const QString &pdf, const QString &reporte)
{
    auto impresora = std::make_unique<ImpresoraPdf>();
    impresora->archivo = pdf;
    Reportes().FijarImpresoras(std::move(impresora));
    auto vista = std::make_unique<VistaEnPdf>();
    vista->archivo = pdf;
    Reportes().FijarVistaPrevia(std::move(vista));
    Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
        = [reporte](const QString &, const QString &, std::array<QString, 4> &a, const QString &) {
              a.fill(reporte);
              return a[0];
          };
}
