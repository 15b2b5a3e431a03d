/*
 * Encodes a voucher's QR text with libqrencode and saves it as a PNG. The file must be created
 * first, since drawing writes to the name kept in `archivo_`. Callers obtain the component from a
 * factory held in the session, or the standard one when none was set.
 */
#include "ComponenteQR.h"

#include "Carpetas.h"
#include "RegistroQR.h"
#include "Sesion.h"

#include <QFile>
#include <QTemporaryFile>

#include <qrencode.h>

namespace {

struct EstadoComponenteQR
{
    FabricaComponenteQR fabrica;
    // Tells a factory set to empty, which yields nullptr, from one never set, which yields the
    // standard component.
    bool fijada = false;
};

} // namespace

QString ComponenteQR::crearArchivo()
{
    QTemporaryFile temporal(Carpetas::Unir(Carpetas::Temporal(), QStringLiteral("qr_XXXXXX.png")));
    // The file must outlive this object; nothing here deletes it afterwards.
    temporal.setAutoRemove(false);
    if (!temporal.open())
        return {};
    archivo_ = temporal.fileName();
    return archivo_;
}

QString ComponenteQR::GenerarImagen(const RegistroQR &registro)
{
    if (archivo_.isEmpty())
        return {};
    const QImage imagen = ImagenQR(ContenidoQR(registro));
    if (imagen.isNull() || !imagen.save(archivo_, "PNG"))
        return {};
    return archivo_;
}

QImage ImagenQR(const QString &texto, int escala)
{
    const QByteArray datos = texto.toUtf8();
    QRcode *codigo = QRcode_encodeString(datos.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!codigo)
        return {};
    // A code 21 modules wide at scale 6 gives (21 + 8) * 6 = 174 pixels per side.
    const int margen = 4;
    const int lado = (codigo->width + 2 * margen) * escala;
    QImage imagen(lado, lado, QImage::Format_Grayscale8);
    imagen.fill(255);
    for (int y = 0; y < codigo->width; ++y) {
        for (int x = 0; x < codigo->width; ++x) {
            // Only the lowest bit of each libqrencode byte tells black from white.
            if (!(codigo->data[y * codigo->width + x] & 1))
                continue;
            for (int dy = 0; dy < escala; ++dy) {
                uchar *linea = imagen.scanLine((y + margen) * escala + dy);
                for (int dx = 0; dx < escala; ++dx)
                    linea[(x + margen) * escala + dx] = 0;
            }
        }
    }
    QRcode_free(codigo);
    return imagen;
}

std::unique_ptr<ComponenteQR> CrearComponenteQR()
{
    const auto &estado = Sesion::Actual().Modulo<EstadoComponenteQR>();
    if (estado.fijada)
        return estado.fabrica ? estado.fabrica() : nullptr;
    return std::make_unique<ComponenteQR>();
}

void FijarFabricaComponenteQR(FabricaComponenteQR fabrica)
{
    auto &estado = Sesion::Actual().Modulo<EstadoComponenteQR>();
    estado.fabrica = std::move(fabrica);
    estado.fijada = true;
}
