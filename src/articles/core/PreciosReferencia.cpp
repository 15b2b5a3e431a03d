/*
 * Turns a product's reference offers into display rows, picking the best current offer in a single
 * pass, and adds two helpers, one that checks an offer's address and one that names a picture
 * file. A row's mark is decided from the raw date, price and stock, not from the formatted texts.
 */
#include "PreciosReferencia.h"

#include "ImagenesArticulo.h"
#include "PrecioUtilidad.h"

#include <QUrl>

std::vector<FilaPrecioReferencia> FilasPreciosReferencia(
    const std::vector<PrecioReferencia> &precios, const QDate &hoy)
{
    std::vector<FilaPrecioReferencia> filas;
    Moneda mejorPrecio;
    int mejor = -1;
    for (const PrecioReferencia &r : precios) {
        FilaPrecioReferencia f;
        f.comercio = r.commerce;
        f.fecha = r.priceDate.toString(QStringLiteral("dd/MM/yy"));
        f.precio = QStringLiteral("$ ") + TextoImporte(r.currentPrice, 2);
        f.cantidad = QString::number(r.availableQuantity);
        f.disponible = r.isAvailable ? QStringLiteral("SI") : QStringLiteral("NO");
        f.url = r.url;
        // Days from today to the offer's date, negative for the past. An invalid date becomes
        // -9999, so it can't be the best offer and is marked stale.
        const qint64 dias = r.priceDate.isValid() ? hoy.daysTo(r.priceDate) : -9999;
        if (dias >= 0 && (mejorPrecio.EsCero() || r.currentPrice < mejorPrecio)
            && r.availableQuantity > 0 && r.isAvailable) {
            mejorPrecio = r.currentPrice;
            mejor = int(filas.size());
        }
        if (dias <= -5 || r.availableQuantity == 0 || !r.isAvailable)
            f.marca = FilaPrecioReferencia::Marca::Vencida;
        filas.push_back(f);
    }
    // Set after the loop because a cheaper row may still replace an earlier one. The best row
    // can't be stale, so no mark is lost.
    if (mejor >= 0)
        filas[mejor].marca = FilaPrecioReferencia::Marca::Mejor;
    return filas;
}

bool EsDireccionWeb(const QString &direccion)
{
    const QUrl url(direccion.trimmed(), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    return url.isValid() && (esquema == u"http" || esquema == u"https") && !url.host().isEmpty();
}

QString NombreImagenProducto(const QString &imageName, const QString &codigoBarra)
{
    // "a.b.png" gives "a", and so "a.jpg".
    QString base = imageName.section(QLatin1Char('.'), 0, 0).trimmed();
    if (base.isEmpty())
        base = codigoBarra.trimmed();
    return NombreArchivoSeguro(base + QStringLiteral(".jpg"));
}
