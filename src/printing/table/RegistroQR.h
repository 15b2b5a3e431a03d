#pragma once

#include <QString>

// The record of the tax agency's QR code of an electronic voucher, the values in the order
// the agency's public record lists them. Amount and rate come as the fixed-width number
// fields of FormatearNumeroAS400 (13 whole digits and 2 or 6 decimals, no separator).
struct RegistroQR
{
    int ver = 1;
    QString fecha; // "yyyy-MM-dd"
    QString cuit; // the issuer's CUIT, digits only
    int ptoVta = 0;
    int tipoCmp = 0; // the agency's voucher-type code
    int nroCmp = 0;
    QString importe; // FormatearNumeroAS400(importe, 13, 2)
    QString moneda = QStringLiteral("PES"); // the agency's currency code
    QString ctz = QStringLiteral("1"); // "1", or FormatearNumeroAS400(rate, 13, 6)
    int tipoDocRec = 0; // the agency's document-type code; 0 without a document
    QString nroDocRec; // digits only; empty without a document
    QString tipoCodAut = QStringLiteral("E"); // "E" for a CAE, "A" for a CAEA
    QString codAut; // the authorisation code, digits only
};

// The JSON object of the record: numbers as numbers ("importe":1234.56, "ctz":1), texts
// quoted; tipoDocRec and nroDocRec only when the receiver has a document.
QString JsonQR(const RegistroQR &registro);
// What the QR code holds: "https://www.afip.gob.ar/fe/qr/?p=" and the base64 of the JSON.
QString ContenidoQR(const RegistroQR &registro);
