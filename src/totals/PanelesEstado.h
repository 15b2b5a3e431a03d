#pragma once

#include <QString>

// The keyed text panels of a window's status bar as the totals engine writes them
// (panels numbered from 1). A voucher-entry window adapts its own bar to it.
class PanelesEstado
{
public:
    virtual ~PanelesEstado() = default;
    virtual int CantidadPaneles() const = 0;
    virtual QString Clave(int panel) const = 0;
    virtual void FijarTexto(int panel, const QString &texto) = 0;
};
