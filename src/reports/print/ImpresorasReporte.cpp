/*
 * Passes each question straight to Qt's QPrinterInfo and keeps no state; a created printer has
 * high resolution and belongs to the caller.
 */
#include "ImpresorasReporte.h"

#include <QPrinter>
#include <QPrinterInfo>

QStringList ImpresorasSistema::Nombres() const
{
    return QPrinterInfo::availablePrinterNames();
}

QString ImpresorasSistema::Predeterminada() const
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<QPrinter> ImpresorasSistema::Crear(const QString &nombre) const
{
    return std::make_unique<QPrinter>(QPrinterInfo::printerInfo(nombre), QPrinter::HighResolution);
}
