#pragma once

#include "EscritorPagina.h"
#include "clsCtrlDiff_HTM.h"

#include <QString>

// The page of a stock voucher: date and deposit, the annulment banner, its article lines,
// the vouchers it applies and that apply to it, the receiving reports of a purchase order,
// its history, business unit and the link to its accounting entry.
class StockHtml : public EscritorPagina
{
public:
    explicit StockHtml(const clsCtrlDiff_HTM &estilo)
        : estilo_(estilo)
    { }

    void GenerarPagina(const QString &ruta, const QString &iTc, const QString &iSucursal,
        const QString &iNumero, const QString &iLetra, bool EsVenta);
    bool Encontrado() const { return encontrado_; }

private:
    const clsCtrlDiff_HTM &estilo_;
    bool encontrado_ = false;
};
