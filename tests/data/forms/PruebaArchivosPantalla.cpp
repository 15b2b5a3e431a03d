/*
 * Checks helpers used by the screens: copying a file, testing that one can be read, opening a
 * document or address on the desktop, the decimal separator and a progress bar painted on a label.
 * Crear and Leer prepare and read back files inside a temporary folder that goes away with the
 * test. The desktop opener and the default locale are shared by the whole process, so the tests
 * that replace them put the earlier one back.
 */
#include "AperturaEscritorio.h"
#include "ArchivosPantalla.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Replaces the content of a file that already exists. The data is flushed and the file closed when
// f goes out of scope, before the caller uses the path.
QString Crear(const QTemporaryDir &dir, const QString &nombre, const QByteArray &bytes)
{
    const QString ruta = dir.filePath(nombre);
    QFile f(ruta);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return ruta;
}

// A missing file gives a marker instead of an empty array, so it cannot pass for an empty copy.
QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

TEST(ArchivosPantalla, CopiarArchivoCopiaTodoYFallaSinOrigen)
{
    QTemporaryDir dir;
    // 32769 is twice 16384 plus one, and the last content is exactly three times 16384, so a copy
    // made in blocks of that size meets both a short last block and none. Multiplying by 7 runs
    // through all the byte values, zero and line ends included.
    QByteArray largo(32769, '\0');
    for (int i = 0; i < largo.size(); ++i)
        largo[i] = static_cast<char>(i * 7);
    for (const QByteArray &contenido : {QByteArray(), largo, QByteArray(16384 * 3, 'x')}) {
        const QString origen = Crear(dir, QStringLiteral("origen.bin"), contenido);
        // The destination already holds text, so a copy that did not cut the old content would
        // show, above all with the empty source.
        const QString destino = Crear(dir, QStringLiteral("destino.bin"), "viejo y largo");
        EXPECT_TRUE(CopiarArchivo(origen, destino));
        EXPECT_EQ(Leer(destino), contenido);
    }
    const QString destino = Crear(dir, QStringLiteral("intacto.bin"), "queda");
    // The missing source has to be noticed before the destination is opened for writing, or its
    // content would be lost.
    EXPECT_FALSE(CopiarArchivo(dir.filePath(QStringLiteral("falta.bin")), destino));
    EXPECT_EQ(Leer(destino), QByteArray("queda"));

    // Onto itself: the file keeps its content (truncating first would empty it).
    EXPECT_TRUE(CopiarArchivo(destino, destino));
    EXPECT_EQ(Leer(destino), QByteArray("queda"));
    // Into a folder that cannot be written: the copy fails and nothing is left half-done.
    EXPECT_FALSE(CopiarArchivo(destino, dir.filePath(QStringLiteral("no/hay/carpeta.bin"))));
}

TEST(ArchivosPantalla, ExisteArchivoSinComillas)
{
    QTemporaryDir dir;
    const QString archivo = Crear(dir, QStringLiteral("con blanco.txt"), "x");
    EXPECT_TRUE(ExisteArchivoSinComillas(archivo));
    EXPECT_TRUE(ExisteArchivoSinComillas(QLatin1Char('"') + archivo + QLatin1Char('"')));
    EXPECT_FALSE(ExisteArchivoSinComillas(dir.path())); // a folder
    EXPECT_FALSE(ExisteArchivoSinComillas(dir.filePath(QStringLiteral("falta.txt"))));
    EXPECT_FALSE(ExisteArchivoSinComillas(QString()));
    const QString cerrado = Crear(dir, QStringLiteral("cerrado.txt"), "x");
    // With write permission alone the file exists but cannot be read, and the answer must then be
    // false.
    QFile(cerrado).setPermissions(QFileDevice::WriteOwner);
    if (!QFile(cerrado).open(QIODevice::ReadOnly)) { // root reads it anyway
        EXPECT_FALSE(ExisteArchivoSinComillas(cerrado));
    }
}

// A document or an address goes to the desktop as one item: a path with blanks, quoted or
// not, reaches it whole and unquoted; an address as it stands; nothing for a blank text.
TEST(ArchivosPantalla, AbrirArchivoAsociadoLoEntregaEntero)
{
    QTemporaryDir dir;
    const QString documento = Crear(dir, QStringLiteral("con blancos y ñ.pdf"), "%PDF-1.4");
    std::vector<QUrl> abiertos;
    bool respuesta = true;
    // Stands in for the desktop: it records each address and answers with respuesta, captured by
    // reference so that the test can change the answer later.
    const AbridorEscritorio anterior = InstalarAbridorEscritorio([&](const QUrl &url) {
        abiertos.push_back(url);
        return respuesta;
    });
    EXPECT_TRUE(AbrirArchivoAsociado(documento, true));
    EXPECT_TRUE(AbrirArchivoAsociado(QLatin1Char('"') + documento + QLatin1Char('"')));
    EXPECT_TRUE(AbrirArchivoAsociado(QStringLiteral("https://www.ejemplo.com.ar/ayuda?x=1 ")));
    respuesta = false; // the desktop could not open it: said so
    EXPECT_FALSE(AbrirArchivoAsociado(documento));
    EXPECT_FALSE(AbrirArchivoAsociado(QStringLiteral("   ")));
    // Restored before the fatal check below: leaving the test early would keep an opener installed
    // that refers to local variables already gone.
    InstalarAbridorEscritorio(anterior);
    // Four entries for five calls, because the blank text is refused before it reaches the opener.
    ASSERT_EQ(abiertos.size(), 4u);
    for (size_t i : {0u, 1u, 3u})
        EXPECT_EQ(abiertos[i], QUrl::fromLocalFile(documento)) << i;
    EXPECT_EQ(abiertos[2], QUrl(QStringLiteral("https://www.ejemplo.com.ar/ayuda?x=1")));
}

TEST(ArchivosPantalla, SeparadorDecimalRegional)
{
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral(","));
    // A default-built QLocale copies the current default, which is put back at the end.
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(SeparadorDecimal(), QStringLiteral("."));
    QLocale::setDefault(anterior);
}

TEST(ArchivosPantalla, DibujaProgresoInvierteLoQueCubreLaBarra)
{
    // At 0 the figure is left out but the sign stays; 45.5 is rounded to 46.
    EXPECT_EQ(TextoProgreso(0, QStringLiteral("Copiando")), QStringLiteral("Copiando %"));
    EXPECT_EQ(TextoProgreso(45.5, QStringLiteral("Copiando")), QStringLiteral("Copiando 46%"));
    EXPECT_EQ(TextoProgreso(100, QString()), QStringLiteral(" 100%"));

    QLabel cuadro;
    cuadro.resize(200, 20);
    QPalette paleta = cuadro.palette();
    // Fixed colours keep the pixel checks independent of the desktop's theme.
    paleta.setColor(QPalette::Window, Qt::white);
    paleta.setColor(QPalette::WindowText, Qt::black);
    cuadro.setPalette(paleta);
    // 25 percent of 200 pixels is 50, so x = 2 lies under the bar and x = 198 well past it.
    DibujaProgreso(cuadro, 25, QColor(0, 0, 255), QStringLiteral("Copiando"));
    const QImage imagen = cuadro.pixmap().toImage();
    ASSERT_EQ(imagen.size(), QSize(200, 20));
    // Under the bar the white background takes the bar's colour; past it, white.
    EXPECT_EQ(QColor(imagen.pixel(2, 2)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(imagen.pixel(198, 2)), QColor(Qt::white));

    // Drawing again at 0 must leave nothing of the earlier bar.
    DibujaProgreso(cuadro, 0, QColor(0, 0, 255), QStringLiteral("Copiando"));
    EXPECT_EQ(QColor(cuadro.pixmap().toImage().pixel(2, 2)), QColor(Qt::white));
}

} // namespace
