#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

struct RegistroQR;

// Draws the tax agency's QR code of a voucher into a PNG file (libqrencode).
class ComponenteQR
{
public:
    virtual ~ComponenteQR() = default;
    // The file the picture will be drawn into: a new PNG in the private temporary folder.
    virtual QString crearArchivo();
    // Draws the QR code of the record into the file crearArchivo named. The file name, or
    // the empty text when the code could not be drawn.
    virtual QString GenerarImagen(const RegistroQR &registro);

protected:
    QString archivo_;
};

// The picture of a QR code holding the text: black modules on white, a quiet zone of four
// modules, `escala` pixels per module. A null image when the text cannot be encoded.
QImage ImagenQR(const QString &texto, int escala = 6);

// The component the print-table builder uses for each voucher; tests put another in its
// place (nullptr: the component is missing).
using FabricaComponenteQR = std::function<std::unique_ptr<ComponenteQR>()>;
std::unique_ptr<ComponenteQR> CrearComponenteQR();
void FijarFabricaComponenteQR(FabricaComponenteQR fabrica);
