#pragma once

#include "EscritorPagina.h"
#include "clsCtrlDiff_HTM.h"

#include <QString>

// The page of a voucher's accounting entry: entry number, date, voucher and concept; the
// lines with their debit and credit columns; the sums; history and business unit. With an
// account, the one entry of the voucher that has a line on it.
class AsientoHtml : public EscritorPagina
{
public:
    explicit AsientoHtml(const clsCtrlDiff_HTM &estilo)
        : estilo_(estilo)
    { }

    void GenerarPagina(const QString &ruta, const QString &iTc, const QString &iSucursal,
        const QString &iNumero, const QString &iLetra, const QString &iCuenta);
    bool Encontrado() const { return encontrado_; }

private:
    const clsCtrlDiff_HTM &estilo_;
    bool encontrado_ = false;
};
