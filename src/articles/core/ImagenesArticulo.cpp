#include "ImagenesArticulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

TamanoEscalado CalcularEscala(float W, float H, float MW, float MH)
{
    // Each pass brings one overflowing side to the box; two passes at most.
    for (int paso = 0; paso < 4; ++paso) {
        if (W <= MW && H <= MH)
            break;
        bool porAncho;
        if (W > MW && H > MH)
            porAncho = !(W < H);
        else
            porAncho = W > MW;
        if (porAncho) {
            const float p = W <= 0 ? 0.0f : H * 100.0f / W;
            W = W - (W - MW);
            H = W * p / 100.0f;
        } else {
            const float p = H <= 0 ? 0.0f : W * 100.0f / H;
            H = H - (H - MH);
            W = H * p / 100.0f;
        }
    }
    return {W, H};
}

QString NombreArchivoSeguro(const QString &nombre)
{
    QString r;
    for (const QChar c : nombre.trimmed()) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            r += QLatin1Char('_');
        else
            r += c;
    }
    while (r.startsWith(QLatin1Char('.')))
        r.remove(0, 1);
    r = r.trimmed();
    return r.isEmpty() ? QStringLiteral("_") : r.left(200);
}

QString RutaEnCarpeta(const QString &carpeta, const QString &nombre)
{
    return QDir(carpeta).filePath(NombreArchivoSeguro(nombre));
}

std::optional<QString> GuardarImagenConThumbs(
    const QString &carpeta, const QString &origen, const QString &nombre, QString &error)
{
    QImageReader lector(origen);
    lector.setAutoTransform(true);
    const QImage imagen = lector.read();
    if (imagen.isNull()) {
        error = QStringLiteral("El archivo %1 no es una imagen que se pueda leer").arg(origen);
        return std::nullopt;
    }
    const QString base = NombreArchivoSeguro(nombre);
    struct Caja
    {
        int ancho, alto;
    };
    const Caja cajas[] = {{20, 24}, {60, 80}, {100, 120}, {200, 240}, {300, 360}};
    const auto grabar = [&error](const QImage &img, const QString &ruta, const char *formato) {
        QSaveFile f(ruta);
        if (!QDir().mkpath(QFileInfo(ruta).absolutePath()) || !f.open(QIODevice::WriteOnly)
            || !img.save(&f, formato) || !f.commit()) {
            error = QStringLiteral("No se pudo grabar la imagen en %1").arg(ruta);
            return false;
        }
        return true;
    };
    const QString guardada = QDir(carpeta).filePath(base + QStringLiteral(".jpg"));
    if (QFileInfo(origen).absoluteFilePath() != QFileInfo(guardada).absoluteFilePath()
        && !grabar(imagen, guardada, "JPG"))
        return std::nullopt;
    for (int i = 0; i < 5; ++i) {
        const TamanoEscalado t = CalcularEscala(float(imagen.width()), float(imagen.height()),
            float(cajas[i].ancho), float(cajas[i].alto));
        const QImage chica = imagen.scaled(qMax(1, qRound(t.Ancho)), qMax(1, qRound(t.Alto)),
            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString ruta
            = QDir(carpeta).filePath(QStringLiteral("thumbs%1/%2.bmp").arg(i).arg(base));
        if (!grabar(chica, ruta, "BMP"))
            return std::nullopt;
    }
    return guardada;
}

void BorrarImagenConThumbs(const QString &carpeta, const QString &nombre)
{
    const QString base = NombreArchivoSeguro(nombre);
    const QDir dir(carpeta);
    for (const char *ext : {"jpg", "jpeg", "bmp", "gif", "png"})
        QFile::remove(dir.filePath(base + QLatin1Char('.') + QLatin1String(ext)));
    for (int i = 4; i >= 0; --i)
        QFile::remove(dir.filePath(QStringLiteral("thumbs%1/%2.bmp").arg(i).arg(base)));
}
