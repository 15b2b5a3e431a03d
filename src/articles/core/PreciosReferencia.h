#pragma once

#include "ClienteProductInfo.h"

#include <QDate>
#include <QString>
#include <vector>

// One row of the reference-price list: commerce, date, price, quantity, available and the
// offer's address, with its mark: the best current offer, or an offer that is stale or
// not to be had.
struct FilaPrecioReferencia
{
    enum class Marca { Ninguna, Vencida, Mejor };
    QString comercio, fecha, precio, cantidad, disponible, url;
    Marca marca = Marca::Ninguna;
};

// The rows of the offers in their order. The best offer is the cheapest one dated today or
// later, available and with stock (ties keep the first); an offer dated five days or more
// before today, without stock or not available is stale.
std::vector<FilaPrecioReferencia> FilasPreciosReferencia(
    const std::vector<PrecioReferencia> &precios, const QDate &hoy);

// Only web addresses are opened from the list: http and https with a host.
bool EsDireccionWeb(const QString &direccion);

// The cached picture of a product: the service's picture name up to its first "." with
// ".jpg", reduced to a safe file name; without a name, the barcode's.
QString NombreImagenProducto(const QString &imageName, const QString &codigoBarra);
