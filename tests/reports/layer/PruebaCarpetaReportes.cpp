#include "CarpetaReportes.h"
#include "ErrorVB.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void Escribir(const QString &ruta, const QByteArray &texto)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
}

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// First start: the folder is made and filled. Later starts keep a site's edited layout and
// bring the layouts a new version adds; a folder spelled in other case is the same folder.
TEST(CarpetaReportes, SeLlenaConLosInstaladosQueFaltan)
{
    QTemporaryDir programa;
    QTemporaryDir instalados;
    Escribir(instalados.filePath(QStringLiteral("Asientos.rpt")), "original");
    Escribir(instalados.filePath(QStringLiteral("Asientos_80mm.rpt")), "rollo");

    const QString carpeta
        = PrepararCarpetaReportes(programa.path() + QLatin1Char('/'), instalados.path());
    EXPECT_EQ(carpeta, programa.filePath(QStringLiteral("Reportes")) + QLatin1Char('/'));
    EXPECT_EQ(Leer(carpeta + QStringLiteral("Asientos.rpt")), "original");
    EXPECT_EQ(Leer(carpeta + QStringLiteral("Asientos_80mm.rpt")), "rollo");

    Escribir(carpeta + QStringLiteral("Asientos.rpt"), "propio del sitio");
    QFile::rename(carpeta + QStringLiteral("Asientos_80mm.rpt"),
        carpeta + QStringLiteral("ASIENTOS_80MM.RPT"));
    Escribir(instalados.filePath(QStringLiteral("FC.RPT")), "nuevo");
    PrepararCarpetaReportes(programa.path(), instalados.path());
    EXPECT_EQ(Leer(carpeta + QStringLiteral("Asientos.rpt")), "propio del sitio");
    EXPECT_EQ(Leer(carpeta + QStringLiteral("FC.RPT")), "nuevo");
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 3);

    QTemporaryDir otro;
    QDir(otro.path()).mkdir(QStringLiteral("REPORTES"));
    EXPECT_EQ(PrepararCarpetaReportes(otro.path(), instalados.path()),
        otro.filePath(QStringLiteral("REPORTES")) + QLatin1Char('/'));

    // The agency's pictures go into the program folder too, where a site's own stays.
    Escribir(instalados.filePath(QStringLiteral("ARCA.PNG")), "arca");
    Escribir(instalados.filePath(QStringLiteral("AFIP.PNG")), "afip");
    Escribir(programa.filePath(QStringLiteral("afip.png")), "del sitio");
    PrepararCarpetaReportes(programa.path(), instalados.path());
    EXPECT_EQ(Leer(programa.filePath(QStringLiteral("ARCA.PNG"))), "arca");
    EXPECT_EQ(Leer(programa.filePath(QStringLiteral("afip.png"))), "del sitio");
    EXPECT_FALSE(QFile::exists(programa.filePath(QStringLiteral("AFIP.PNG"))));

    // Nothing installed: the folder still exists.
    QTemporaryDir vacio;
    EXPECT_TRUE(QDir(PrepararCarpetaReportes(vacio.path(), {})).exists());
}

// The source tree's layouts are what the build installs.
TEST(CarpetaReportes, LosDelArbolDeFuentes)
{
    EXPECT_EQ(QDir(ReportesInstalados()), QDir(QStringLiteral(QV_DIR_REPORTES)));
}

} // namespace
