#pragma once

#include "ImpresorasReporte.h"

#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>

// One printer, "Caja", whose every job is written to the PDF file `archivo` (for tests of
// the report layer's printer road; include it only from tests that link reports_print).
struct ImpresoraPdf : ImpresorasReporte
{
    QString archivo;
    QStringList Nombres() const override { return {QStringLiteral("Caja")}; }
    QString Predeterminada() const override { return QStringLiteral("Caja"); }
    std::unique_ptr<QPrinter> Crear(const QString &) const override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(archivo);
        return p;
    }
};
