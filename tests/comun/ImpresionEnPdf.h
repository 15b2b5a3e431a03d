#pragma once

#include "ImpresoraPdfPrueba.h"
#include "ImprimirComprobante.h"
#include "Sesion.h"
#include "clsReportes.h"

#include <QString>
#include <array>
#include <memory>

// The print dispatcher of the session prints every voucher with the report file `reporte`
// on the one printer "Caja", whose jobs are written to the PDF file `pdf` (for tests that
// link the dispatcher and the report layer).
inline void ImprimirEnPdf(const QString &pdf, const QString &reporte)
{
    auto impresora = std::make_unique<ImpresoraPdf>();
    impresora->archivo = pdf;
    Reportes().FijarImpresoras(std::move(impresora));
    Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
        = [reporte](const QString &, const QString &, std::array<QString, 4> &a, const QString &) {
              a.fill(reporte);
              return a[0];
          };
}
