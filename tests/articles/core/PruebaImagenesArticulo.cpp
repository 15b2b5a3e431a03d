#include "ImagenesArticulo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CalcularEscala, NuncaAgrandaYReduceLoQueSobra)
{
    struct Caso
    {
        float w, h, mw, mh, fw, fh;
    };
    const Caso casos[] = {
        {100, 50, 2775, 2535, 100, 50}, // smaller: its own size
        {2775, 2535, 2775, 2535, 2775, 2535}, // exactly the box
        {5550, 2775, 2775, 2535, 2775, 1387.5f}, // wider: by width, and it fits
        {3000, 6000, 2775, 2535, 1267.5f, 2535}, // higher: by height first
        {4000, 3900, 2000, 1000, 1025.641f, 1000}, // by width, then a second pass by height
        {5000, 100, 2775, 2535, 2775, 55.5f}, // only the width overflows
    };
    for (const Caso &c : casos) {
        const TamanoEscalado t = CalcularEscala(c.w, c.h, c.mw, c.mh);
        EXPECT_NEAR(t.Ancho, c.fw, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(t.Alto, c.fh, 0.01) << c.w << "x" << c.h;
    }
}

// Names from the service or the operator stay file names inside their folder.
TEST(NombreArchivoSeguro, NoSaleDeSuCarpeta)
{
    QTemporaryDir dir;
    for (const QString &n : {QStringLiteral("../../x"), QStringLiteral("/etc/passwd"),
             QStringLiteral(".."), QStringLiteral("a\\b:c"), QString(), QStringLiteral("  "),
             QStringLiteral("Mercado Libre")}) {
        const QString ruta = RutaEnCarpeta(dir.path(), n);
        EXPECT_EQ(QFileInfo(ruta).absolutePath(), QFileInfo(dir.path()).absoluteFilePath())
            << qPrintable(n);
        EXPECT_FALSE(QFileInfo(ruta).fileName().startsWith(QLatin1Char('.'))) << qPrintable(n);
    }
    EXPECT_EQ(
        NombreArchivoSeguro(QStringLiteral("Mercado Libre")), QStringLiteral("Mercado Libre"));
    EXPECT_EQ(NombreArchivoSeguro(QStringLiteral("7790001.jpeg")), QStringLiteral("7790001.jpeg"));
}

TEST(GuardarImagenConThumbs, CincoMiniaturasEnSusCajas)
{
    QTemporaryDir dir;
    const QString origen = dir.filePath(QStringLiteral("origen.png"));
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(origen));
    QString error;
    const auto guardada = GuardarImagenConThumbs(
        dir.filePath(QStringLiteral("imagenes")), origen, QStringLiteral("1.5"), error);
    ASSERT_TRUE(guardada) << qPrintable(error);
    EXPECT_EQ(*guardada, dir.filePath(QStringLiteral("imagenes/1.5.jpg")));
    EXPECT_EQ(QImage(*guardada).size(), QSize(400, 300));
    const QSize esperados[] = {{20, 15}, {60, 45}, {100, 75}, {200, 150}, {300, 225}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(QImage(dir.filePath(QStringLiteral("imagenes/thumbs%1/1.5.bmp").arg(i))).size(),
            esperados[i])
            << i;

    // Something that is not a picture: a clear message and nothing written.
    const QString texto = dir.filePath(QStringLiteral("no.jpg"));
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("esto no es una imagen");
    f.close();
    EXPECT_FALSE(GuardarImagenConThumbs(
        dir.filePath(QStringLiteral("otra")), texto, QStringLiteral("2"), error));
    EXPECT_EQ(error, QStringLiteral("El archivo %1 no es una imagen que se pueda leer").arg(texto));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("otra"))).exists());
}

} // namespace
