#pragma once

#include "RegistroQR.h"

#include <QString>

struct EstadoAuxiliar;
class Campo;

// The QR record of the current voucher: date, issuer CUIT (setting "CUIT"), point of sale,
// the voucher's agency code (its CodCpteAfip, else from type and letter), number, amount,
// currency and rate of the voucher's date, the receiver's document, "E" and the CAE. A
// currency code that is empty or "0" becomes "1" (pesos) in the builder's state.
RegistroQR ArmaRegistroQR(EstadoAuxiliar &estado);

// The picture row of the current voucher in AUX_MV_CPTEQR (the print user's row of that
// voucher replaced): the QR code, the agency's picture ("AFIP.PNG", or "ARCA.PNG" from the
// setting "cfgFechaInicioeFacARCA" on, stored as "01/12/2024" when blank) and the company
// logo ("logo.jpg" in the folder "RutaImagenes"), with the logo position, "NO" when the
// logo file is missing. Without a QR picture neither the QR nor the agency picture is
// stored.
void AgregaImagenesQR(EstadoAuxiliar &estado);

// The bytes of the file into a binary field of the row being written; an empty or missing
// file leaves the field as it was. True when the field was set.
bool CargaArchivoEnCampo(const Campo &campo, const QString &ruta);
