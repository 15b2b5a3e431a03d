#pragma once

#include "ComponenteReportes.h"

#include <QString>
#include <QStringList>

// A report component for the print dispatcher that only notes each run, as "file |
// selection", and the destination it was given (include it only from tests that link
// printing_dispatch).
struct ReportesAnotados : ComponenteReportes
{
    short AsignarFormulas(const QStringList &f) override { return static_cast<short>(f.size()); }
    int Destino() const override { return destino; }
    void FijarDestino(int d) override { destino = d; }
    void FijarImpresora(const QString &, const QString &) override { }
    void FijarEstado(int) override { }
    void Imprimir(const QString &archivo, const QStringList &, const QString &seleccion,
        const QStringList &, const QStringList &) override
    {
        corridas << archivo + QStringLiteral(" | ") + seleccion;
    }
    bool Existe(const QString &) const override { return true; }
    QStringList corridas;
    int destino = 0;
};
