#pragma once

#include "ClienteHttp.h"
#include "Moneda.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// One offer of a commerce in the product-information answer.
struct PrecioReferencia
{
    QDate priceDate;
    QString commerce;
    Moneda currentPrice;
    bool isAvailable = false;
    qint32 availableQuantity = 0;
    QString url;
};

// The article screen's client of the product-information service: the product by barcode,
// its picture and a commerce's icon. The base address and the key come from the settings
// (the caller fills URL_SERVICE and API_KEY).
class ClienteProductInfo
{
public:
    QString URL_SERVICE;
    QString API_KEY;
    QString Description;
    QString ImageLinkToDownload;
    QString ImageName;
    QString DescriptionBrand;
    QString DescriptionUnitOfMeasurement;
    QString ErrMessage;
    std::vector<PrecioReferencia> PreciosReferencia;
    TiemposHttp Tiempos;
    // The largest answer taken from the service (bytes).
    qint64 MaximoBytes = kMaximoRespuestaHttp;

    bool GetProductInfo(const QString &EAN);
    // `Format` given (even empty) asks for the JPG/ICO form. The file is replaced only when a
    // whole answer with status 200 arrived.
    bool DownloadProductImage(const QString &EAN, const QString &Filename, QString &errMessage,
        const std::optional<QString> &Format = std::nullopt);
    bool DownloadCommerceFavIcon(const QString &commerce, const QString &Filename,
        QString &errMessage, const std::optional<QString> &Format = std::nullopt);

private:
    QString Direccion(const QString &ruta, const QString &valor, const QString &formato = {}) const;
    bool Descargar(const QString &direccion, const QString &archivo, QString &error);
};

// Escapes what an address may not hold, and "%"; formStyle also turns "+" into "%2B" and
// blanks into "+". Over 2048 characters: ErrorVB 0x8004D700 "URL parameter too long".
QString URLEncode(const QString &texto, bool formStyle);
QString URLDecode(const QString &texto, bool formStyle);

// The service's address and key from the settings "WS_PRODUCTINFO_URL" and
// "WS_PRODUCTINFO_API_KEY". A blank address takes the built-in one; no key is built into the
// program, so a blank key stays blank and the service answers for itself. The largest answer
// is "WS_PRODUCTINFO_MAX_KB" kilobytes; blank or not a positive number: 16384 (16 MB).
void ConfigurarServicioProductInfo(ClienteProductInfo &cliente);
