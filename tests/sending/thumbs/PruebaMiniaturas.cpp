// Image thumbnails: names, the fit rule, paths, and the files the writers leave.

#include "BaseDePrueba.h"
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "Rt_ImgThumbs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Saves a plain one-colour picture in the format named by `formato`, whatever the extension.
// EXPECT is used because ASSERT needs a function that returns void.
QString Imagen(const QTemporaryDir &d, const char *nombre, int w, int h, const char *formato)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::darkCyan);
    const QString ruta = d.filePath(QString::fromLatin1(nombre));
    EXPECT_TRUE(i.save(ruta, formato));
    return ruta;
}

// A missing or unreadable file gives an invalid size, which equals none of the expected ones, so
// existence and dimensions are checked together.
QSize Tamano(const QString &ruta)
{
    const QImage i(ruta, "BMP");
    return i.isNull() ? QSize() : i.size();
}

} // namespace

TEST(Miniaturas, NombresSegurosYAjusteEnLaCaja)
{
    // The pairs pin down the odd cases: in foto.b.jpg only the first dot changes, .jpeg disappears
    // altogether, and .JPG in capitals stays as part of the name.
    const std::pair<const char *, const char *> nombres[]
        = {{"ART.001", "ART_001"}, {"foto.b.jpg", "foto_b.jpg"}, {"foto.jpeg", "foto"},
            {"plano.tif", "plano_tif"}, {"foto.JPG", "foto_JPG"}};
    for (const auto &[n, e] : nombres)
        EXPECT_EQ(NombreThumbnail(QString::fromLatin1(n)), QString::fromLatin1(e)) << n;

    struct Caso
    {
        float w, h, bw, bh;
        // Expected whole pixels. The smaller of bw/w and bh/h sets the scale: 800x1000 in 20x24
        // takes 24/1000 = 0.024, giving 19.2 x 24 and so 19x24. A picture that already fits, as
        // 10x10 in 300x360, is not enlarged.
        int ew, eh;
    } casos[] = {{1000, 800, 20, 24, 20, 16}, {800, 1000, 20, 24, 19, 24},
        {1000, 900, 100, 50, 56, 50}, {10, 10, 300, 360, 10, 10}, {500, 500, 20, 24, 20, 20},
        {1000, 1000, 1100, 950, 950, 950}, {41, 10, 20, 24, 20, 5}};
    for (const auto &c : casos) {
        float w = 0, h = 0;
        AjustarMedidas(c.w, c.h, c.bw, c.bh, w, h);
        // The results are fractional floats. 1000x900 in 100x50 gives a width of 55.56, which must
        // count as 56; a plain cast would cut it to 55.
        EXPECT_EQ(int(std::nearbyint(w)), c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(int(std::nearbyint(h)), c.eh) << c.w << "x" << c.h;
    }
}

TEST(Miniaturas, RutasCompletas)
{
    BaseDePrueba base{false};
    const QString programa = Carpetas::Programa() + QLatin1Char('/');
    // A bare drive gives an empty path. Below, absolute and network paths keep their beginning,
    // relative ones are put under the program folder, and folders get a closing slash.
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("C:")), "");
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("\\\\srv\\fotos")), "\\\\srv\\fotos/");
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("/srv/fotos")), "/srv/fotos/");
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("/srv/fotos/a.jpg")), "/srv/fotos/a.jpg");
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("IMAGENES")), programa + "IMAGENES/");
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("IMAGENES/a.jpg")), programa + "IMAGENES/a.jpg");
    // A file or a folder by the last element of the path: a dot in a folder above it (the
    // program folder under ~/.local/share) does not make the folder a file.
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("/home/u/.local/share/Cobranzas/Imagenes")),
        "/home/u/.local/share/Cobranzas/Imagenes/");
    EXPECT_EQ(
        RutaCompletaImagen(QStringLiteral("/tmp/x.y/fotos/a.b.jpg")), "/tmp/x.y/fotos/a.b.jpg");
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("\\\\srv\\f.2\\fotos")), "\\\\srv\\f.2\\fotos/");
    EXPECT_EQ(RutaCompletaImagen(QStringLiteral("v1.2/thumbs0")), programa + "v1.2/thumbs0/");
}

TEST(Miniaturas, CincoTamanosSinPisarseEntreIndices)
{
    BaseDePrueba base{false};
    QTemporaryDir fuentes;
    QTemporaryDir fotos;
    const QString grande = Imagen(fuentes, "grande.png", 1000, 800, "PNG");
    const QString otra = Imagen(fuentes, "otra.png", 400, 1000, "PNG");
    QString carpeta = fotos.path();
    QString guardada;
    // The name is trimmed, and `carpeta` is changed in place to end in a slash, which the paths
    // built below rely on. Index 0 adds no suffix to the name.
    ASSERT_TRUE(GeneraThumbs(carpeta, grande, QStringLiteral(" A1 "), 0, guardada, true));
    EXPECT_EQ(carpeta, fotos.path() + QLatin1Char('/'));
    EXPECT_EQ(guardada, carpeta + "A1.jpg");
    // The bytes are copied as they are, whatever the extension says.
    QFile a(grande), b(guardada);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    // One size for each folder from thumbs0 to thumbs4. The 5:4 picture is limited by the width in
    // all of them: at 300 wide it is 240 high.
    const QSize esperados[] = {{20, 16}, {60, 48}, {100, 80}, {200, 160}, {300, 240}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Tamano(carpeta + QStringLiteral("thumbs%1/A1.bmp").arg(i)), esperados[i]) << i;

    // Same name with index 3: the suffix _3 keeps its files apart from those of index 0. Without
    // the last argument the PNG keeps its extension instead of becoming .jpg.
    ASSERT_TRUE(GeneraThumbs(carpeta, otra, QStringLiteral("A1"), 3, guardada));
    EXPECT_EQ(guardada, carpeta + "A1_3.png");
    // Here the height is the limit: 360/1000 = 0.36, and 400 × 0.36 = 144.
    EXPECT_EQ(Tamano(carpeta + "thumbs4/A1_3.bmp"), QSize(144, 360));
    EXPECT_EQ(Tamano(carpeta + "thumbs4/A1.bmp"), QSize(300, 240)); // not overwritten

    // The stored picture itself is not copied again; its thumbnails are rewritten.
    QFile::remove(carpeta + "thumbs0/A1_3.bmp");
    ASSERT_TRUE(GeneraThumbs(carpeta, carpeta + "A1_3.png", QStringLiteral("A1"), 3, guardada));
    // The file was deleted just above, so finding it shows that it was written again. 400 × 0.024
    // = 9.6, rounded to 10.
    EXPECT_EQ(Tamano(carpeta + "thumbs0/A1_3.bmp"), QSize(10, 24));

    // Despite its name this call deletes: the picture and thumbnails of index 3 go, while those of
    // index 0 stay.
    RutaThumbnail(carpeta, QStringLiteral("A1"), 3);
    EXPECT_FALSE(QFile::exists(carpeta + "A1_3.png"));
    EXPECT_FALSE(QFile::exists(carpeta + "thumbs4/A1_3.bmp"));
    EXPECT_TRUE(QFile::exists(carpeta + "thumbs4/A1.bmp"));
}

TEST(Miniaturas, FallasDevuelvenFalso)
{
    BaseDePrueba base{false};
    QTemporaryDir fotos;
    QString carpeta = fotos.path();
    QString guardada;
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se pudo cargar la imagen /no/existe.png\r\nen "));
    EXPECT_FALSE(
        GeneraThumbs(carpeta, QStringLiteral("/no/existe.png"), QStringLiteral("X"), 0, guardada));
    EXPECT_FALSE(QFile::exists(carpeta + "thumbs0/X.bmp"));

    // A file that is no picture is copied but gives no thumbnails: false, not true.
    QFile texto(fotos.filePath(QStringLiteral("nota.txt")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no soy una imagen");
    // Flushes the text to disk before GeneraThumbs opens the file.
    texto.close();
    // No box is scripted for this case, unlike the missing file above: the result alone reports
    // the failure.
    EXPECT_FALSE(GeneraThumbs(carpeta, texto.fileName(), QStringLiteral("N"), 0, guardada));
}

TEST(Miniaturas, CopiaReducidaDelMensaje)
{
    BaseDePrueba base{false};
    QTemporaryDir fuentes;
    const QString foto = Imagen(fuentes, "foto.bmp", 1000, 1000, "BMP");
    QString guardada;
    ASSERT_TRUE(GeneraThumbMedida(QStringLiteral("IMAGENES/"), foto,
        QStringLiteral("20250203140509_1"), 0, guardada, 1100, 950));
    // The returned path stays relative to the program folder, so the checks below put that folder
    // in front to find the files.
    EXPECT_EQ(guardada, "IMAGENES/20250203140509_1.bmp");
    const QString programa = Carpetas::Programa() + QLatin1Char('/');
    EXPECT_TRUE(QFile::exists(programa + guardada));
    // The reduced copy goes to thumbs5, apart from the five usual sizes. In the 1100x950 box the
    // height decides: 1000 × 0.95 = 950 on both sides.
    EXPECT_EQ(Tamano(programa + "IMAGENES/thumbs5/20250203140509_1.bmp"), QSize(950, 950));
}
