#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QPrinter;

// The printers a run can print on. The program's one asks the system (CUPS); tests put
// their own in its place.
class ImpresorasReporte
{
public:
    virtual ~ImpresorasReporte() = default;
    virtual QStringList Nombres() const = 0;
    // Empty when the system has no default printer.
    virtual QString Predeterminada() const = 0;
    virtual std::unique_ptr<QPrinter> Crear(const QString &nombre) const = 0;
};

class ImpresorasSistema : public ImpresorasReporte
{
public:
    QStringList Nombres() const override;
    QString Predeterminada() const override;
    std::unique_ptr<QPrinter> Crear(const QString &nombre) const override;
};
