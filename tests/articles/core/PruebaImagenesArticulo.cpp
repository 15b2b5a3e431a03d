#include "ImagenesArticulo.h"

#include <QFileInfo>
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

} // namespace
