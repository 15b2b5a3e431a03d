#pragma once

#include "EscritorPagina.h"
#include "clsCtrlDiff_HTM.h"

#include <QString>

// The page of a collection receipt or a payment order: addressee, payment details (the
// entry lines off the voucher's own account), the vouchers it was applied to, the total in
// words, the concept, discounts and withholdings, history, business unit and the link to
// its accounting entry.
class ReciboDetalleHtml : public EscritorPagina
{
public:
    explicit ReciboDetalleHtml(const clsCtrlDiff_HTM &estilo)
        : estilo_(estilo)
    { }

    void GenerarPagina(const QString &ruta, const QString &iTc, const QString &iSucursal,
        const QString &iNumero, const QString &iLetra, bool EsVenta);
    bool Encontrado() const { return encontrado_; }

private:
    const clsCtrlDiff_HTM &estilo_;
    bool encontrado_ = false;
};
