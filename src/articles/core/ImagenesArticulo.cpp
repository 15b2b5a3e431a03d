/*
 * Fits a picture's size into a box and turns a name into a plain file name that can be joined to a
 * folder.
 */
#include "ImagenesArticulo.h"

#include "Rt_ImgThumbs.h"

#include <QDir>

TamanoEscalado CalcularEscala(float W, float H, float MW, float MH)
{
    TamanoEscalado t{W, H};
    AjustarMedidas(W, H, MW, MH, t.Ancho, t.Alto);
    return t;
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
    // Runs after the replacement: "../a" is ".._a" by now and ends as "_a".
    while (r.startsWith(QLatin1Char('.')))
        r.remove(0, 1);
    r = r.trimmed();
    return r.isEmpty() ? QStringLiteral("_") : r.left(200);
}

QString RutaEnCarpeta(const QString &carpeta, const QString &nombre)
{
    return QDir(carpeta).filePath(NombreArchivoSeguro(nombre));
}
