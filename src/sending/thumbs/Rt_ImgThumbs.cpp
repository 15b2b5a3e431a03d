/*
 * Stores pictures under a name and index and writes reduced BMP copies of them in one subfolder
 * per size. GeneraThumbs and GeneraThumbMedida build the paths, create the folders, copy the
 * source unless it already is the stored file, then load it once and pass it to Miniatura.
 * Miniatura takes its size from AjustarMedidas. RutaThumbnail rebuilds the same paths to delete
 * the files, so the naming in NombreConIndice has to stay common to all three. Copies and
 * thumbnails go through QSaveFile, which replaces the destination at commit.
 */
#include "Rt_ImgThumbs.h"

#include "Carpetas.h"
#include "ServicioDialogos.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <cmath>

namespace {

// A size folder and the largest width and height, in pixels, of the thumbnails in it. GeneraThumbs
// writes one file per entry and RutaThumbnail deletes by indexes 4 to 0, so a change in the number
// of entries must reach that loop too.
struct Caja
{
    const char *carpeta;
    int ancho;
    int alto;
};
constexpr Caja Cajas[] = {{"thumbs0", 20, 24}, {"thumbs1", 60, 80}, {"thumbs2", 100, 120},
    {"thumbs3", 200, 240}, {"thumbs4", 300, 360}};

QString Programa()
{
    return clsUtilidades::RutaConBarra(Carpetas::Programa());
}

// The stored name: trimmed, with "_" and the index when it is not 0.
QString NombreConIndice(const QString &nombre, int indice)
{
    // " A1 " with index 2 gives "A1_2", and with index 0 plain "A1".
    QString r = nombre.trimmed();
    if (indice != 0)
        r += QLatin1Char('_') + QString::number(indice);
    return r;
}

QString Extension(const QString &ruta)
{
    QString carpeta, archivo, extension, nombre;
    clsUtilidades::SepararRuta(ruta, carpeta, archivo, extension, nombre);
    return extension;
}

bool Copiar(const QString &origen, const QString &destino)
{
    QFile fuente(origen);
    if (!fuente.open(QIODevice::ReadOnly))
        return false;
    // The data goes to a temporary file until commit, so the early returns below leave an existing
    // destination as it was.
    QSaveFile copia(destino);
    if (!copia.open(QIODevice::WriteOnly))
        return false;
    while (!fuente.atEnd()) {
        const QByteArray bloque = fuente.read(1 << 16);
        // An empty block counts as a failure only when the device reports an error; a short write
        // ends the copy as well.
        if (bloque.isEmpty() && fuente.error() != QFileDevice::NoError)
            return false;
        if (copia.write(bloque) != bloque.size())
            return false;
    }
    return copia.commit();
}

void FallaCopia(const QString &origen, const QString &guardada)
{
    Dialogos().MsgBox(QStringLiteral("No se pudo cargar la imagen ") + origen
            + QStringLiteral("\r\nen ") + guardada,
        vb::OKOnly, QCoreApplication::applicationName());
}

// In the default rounding mode a half goes to the even number: 2.5 gives 2 and 3.5 gives 4.
int Redondear(float v)
{
    return static_cast<int>(std::nearbyint(v));
}

// One thumbnail of the stored picture fitted into the box, written whole or not at all.
bool Miniatura(const QImage &imagen, int anchoCaja, int altoCaja, const QString &destino)
{
    // Cargar returns a null image for a file it cannot read, and this turns that into a failed
    // thumbnail.
    if (imagen.isNull())
        return false;
    float ancho = 0, alto = 0;
    AjustarMedidas(float(imagen.width()), float(imagen.height()), float(anchoCaja), float(altoCaja),
        ancho, alto);
    // A side may round to 0, which would leave nothing to save: 1000x10 in a 20x24 box fits as
    // 20x0.2, so the height is raised to 1.
    const QSize tamano(std::max(1, Redondear(ancho)), std::max(1, Redondear(alto)));
    // The proportions are already in the computed size, so scaled() must not adjust them again.
    // Format_RGB888 drops any alpha channel and gives the 24 bits of the BMP.
    const QImage reducida = imagen.convertToFormat(QImage::Format_RGB888)
                                .scaled(tamano, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QSaveFile archivo(destino);
    return archivo.open(QIODevice::WriteOnly) && reducida.save(&archivo, "BMP") && archivo.commit();
}

QImage Cargar(const QString &ruta)
{
    QImageReader lector(ruta);
    // The extension may not match the data, because GeneraThumbs with comoJpg names a copy "jpg"
    // without converting it.
    lector.setDecideFormatFromContent(true);
    return lector.read();
}

} // namespace

QString RutaCompletaImagen(const QString &ruta)
{
    // This test also guarantees that ruta.at(1) below exists.
    if (ruta.size() <= 2)
        return {};
    const bool absoluta = ruta.startsWith(QLatin1String("\\\\"))
        || ruta.startsWith(QLatin1Char('/')) || ruta.at(1) == QLatin1Char(':');
    // A file is told by the last element of the path: a "." after its first character. A
    // folder under one with a dot in its name ("~/.local/share/...") is still a folder.
    const qsizetype barra
        = std::max(ruta.lastIndexOf(QLatin1Char('/')), ruta.lastIndexOf(QLatin1Char('\\')));
    // Without a separator barra is -1 and the whole path is the last element. A path ending with a
    // separator leaves it empty, so "img.v2/" is a folder while "img.v2" is taken as a file.
    const QStringView ultimo = QStringView(ruta).mid(barra + 1);
    const bool archivo = ultimo.indexOf(QLatin1Char('.'), 1) > 0;
    if (archivo)
        return absoluta ? ruta : Programa() + ruta;
    return clsUtilidades::RutaConBarra(absoluta ? ruta : Programa() + ruta);
}

QString NombreThumbnail(const QString &nombre)
{
    QString base = nombre;
    QString cola;
    // "a.b.jpeg" gives "a_b", whereas "a.b.jpg" gives "a_b.jpg". The comparisons respect case.
    if (nombre.right(5).trimmed() == QLatin1String(".jpeg")) {
        base.chop(5);
    } else {
        const QString ultimas = nombre.right(4).trimmed();
        for (const char *e : {".bmp", ".jpg", ".png", "jpeg", ".gif"}) {
            if (ultimas == QLatin1String(e)) {
                cola = nombre.right(4);
                base.chop(4);
                break;
            }
        }
    }
    base.replace(QLatin1Char('.'), QLatin1Char('_'));
    return base + cola;
}

void AjustarMedidas(
    float ancho, float alto, float anchoCaja, float altoCaja, float &nuevoAncho, float &nuevoAlto)
{
    // Each pass brings one overflowing side down to the box, the longer one if both overflow, and
    // the other side follows in proportion. A second pass may be needed: 95x100 in 20x24 first
    // becomes 22.8x24, still too wide, and then 20x21.05.
    for (int vuelta = 0; vuelta < 4; ++vuelta) {
        if (ancho <= anchoCaja && alto <= altoCaja)
            break;
        const bool anchoSobra = ancho > anchoCaja;
        const bool altoSobra = alto > altoCaja;
        const bool reduceAncho = anchoSobra && (!altoSobra || ancho >= alto);
        float &este = reduceAncho ? ancho : alto;
        float &otro = reduceAncho ? alto : ancho;
        const float caja = reduceAncho ? anchoCaja : altoCaja;
        // este and otro are references to ancho and alto, so the percentage has to be taken before
        // este is overwritten.
        const float p = este > 0 ? otro * 100.0f / este : 0.0f;
        este = caja;
        otro = este * p / 100.0f;
    }
    nuevoAncho = ancho;
    nuevoAlto = alto;
}

void RutaThumbnail(const QString &carpeta, const QString &nombre, int indice)
{
    const QString raiz = RutaCompletaImagen(carpeta);
    // Without a root the names below would be relative, and the deletions would act on the current
    // directory.
    if (raiz.isEmpty())
        return;
    const QString base = raiz + NombreConIndice(nombre, indice) + QLatin1Char('.');
    // The stored extension is not known here, so each candidate is tried; removing a file that
    // does not exist has no effect.
    for (const char *e : {"jpg", "jpeg", "bmp", "gif", "png"})
        QFile::remove(base + QLatin1String(e));
    // The folder "thumbs5" is not in Cajas, so a thumbnail made by GeneraThumbMedida stays.
    for (int i = 4; i >= 0; --i)
        QFile::remove(raiz + QLatin1String(Cajas[i].carpeta) + QLatin1Char('/')
            + NombreConIndice(nombre, indice) + QStringLiteral(".bmp"));
}

bool GeneraThumbs(QString &carpeta, const QString &origen, const QString &nombre, int indice,
    QString &guardada, bool comoJpg)
{
    // comoJpg changes the stored extension alone; Copiar still writes the source's bytes
    // unchanged.
    const QString extension = comoJpg ? QStringLiteral("jpg") : Extension(origen);
    carpeta = clsUtilidades::RutaConBarra(carpeta);
    const QString nombreGuardado = NombreConIndice(nombre, indice);
    guardada = carpeta + nombreGuardado + QLatin1Char('.') + extension;
    const QString absoluta = RutaCompletaImagen(guardada);
    // When the source already is the stored picture there is nothing to copy. The full paths are
    // compared without regard to case or outer blanks.
    const bool esLaMisma
        = guardada == origen || absoluta.trimmed().toUpper() == origen.trimmed().toUpper();
    const QString raiz = RutaCompletaImagen(carpeta);
    QDir().mkpath(raiz);
    for (const Caja &c : Cajas)
        QDir().mkpath(raiz + QLatin1String(c.carpeta));
    if (!esLaMisma && !Copiar(origen, absoluta)) {
        FallaCopia(origen, guardada);
        return false;
    }
    // If the paths matched with case ignored, the caller's own spelling is the one to open.
    const QImage imagen = Cargar(esLaMisma ? origen : absoluta);
    bool todas = true;
    // Miniatura stands before "&& todas" so that the remaining sizes are still written after one
    // fails; the other way round the short circuit would skip them.
    for (const Caja &c : Cajas)
        todas = Miniatura(imagen, c.ancho, c.alto,
                    clsUtilidades::RutaConBarra(raiz + QLatin1String(c.carpeta)) + nombreGuardado
                        + QStringLiteral(".bmp"))
            && todas;
    return todas;
}

bool GeneraThumbMedida(const QString &carpeta, const QString &origen, const QString &nombre,
    int indice, QString &guardada, int anchoCaja, int altoCaja)
{
    const QString programa = Programa();
    const QString nombreGuardado = NombreConIndice(nombre, indice);
    // carpeta is joined as it comes, so it must already end with a separator: "fotos/" and "A"
    // with index 0 put the thumbnail in "fotos/thumbs5/A.bmp".
    guardada = carpeta + nombreGuardado + QLatin1Char('.') + Extension(origen);
    const QString absoluta = programa + guardada;
    // Unlike in GeneraThumbs, case counts in this comparison.
    const bool esLaMisma = guardada == origen || absoluta == origen;
    QDir().mkpath(programa + carpeta);
    QDir().mkpath(programa + carpeta + QStringLiteral("thumbs5"));
    if (!esLaMisma && !Copiar(origen, absoluta)) {
        FallaCopia(origen, guardada);
        return false;
    }
    return Miniatura(Cargar(absoluta), anchoCaja, altoCaja,
        programa + clsUtilidades::RutaConBarra(carpeta + QStringLiteral("thumbs5")) + nombreGuardado
            + QStringLiteral(".bmp"));
}
