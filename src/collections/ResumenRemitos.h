#pragma once

#include "Moneda.h"

#include <QString>
#include <optional>

class clsAccesoDatos;
class ListaVista;

// The delivery notes of a trip (the "DETALLE DE REMITOS" list) and the bundles and
// kilograms of one voucher, which the trip load shows per voucher.
class ResumenRemitos
{
public:
    explicit ResumenRemitos(clsAccesoDatos &bd)
        : bd_(bd)
    { }

    // The summary query of the guide: one row per delivery note and line amount.
    QString Sql(const QString &guia) const;
    // Fills the list (columns first) with the delivery notes tied to the guide.
    void CargarDetalle(ListaVista &lista, const QString &guia) const;

    // The bundles (or the kilograms) of the voucher named by its Comprobante text (type,
    // a blank, IdComprobante): the exact sum of its goods lines, nullopt when it has none.
    // Lines whose value is null add nothing; a query that cannot run gives 0.
    std::optional<Moneda> ObtenerCantBlYkG(
        const QString &textoComprobante, bool sumarBultos, bool sumarKilos) const;

    // Both sums of the voucher from one reading of its goods lines, as ObtenerCantBlYkG
    // gives each: the trip load shows both for every voucher.
    struct Cantidades
    {
        std::optional<Moneda> bultos;
        std::optional<Moneda> kilos;
    };
    Cantidades ObtenerCantidades(const QString &textoComprobante) const;

private:
    clsAccesoDatos &bd_;
};
