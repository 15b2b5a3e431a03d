/*
 * Checks the style sheet and the page head that clsConsCptesVtas produces. The sheet is written to
 * a temporary folder and compared byte for byte with the golden file, while the head is returned
 * as text and compared for a fixed date. Each test builds its own object, so their order does not
 * matter.
 */
#include "ErrorVB.h"
#include "Esperados.h"
#include "clsConsCptesVtas.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(EstiloDetalle, LaHojaSaleComoLaEsperadaYSeReemplaza)
{
    QTemporaryDir carpeta;
    const clsConsCptesVtas pagina;
    // With and without the final separator: one file, replaced, not appended to.
    pagina.writeStyleCSS(carpeta.path());
    pagina.writeStyleCSS(carpeta.path() + QDir::separator());
    const QByteArray escrito = LeerArchivo(carpeta.filePath(QStringLiteral("Style.css")));
    // A missing golden file reads as empty and a missing written file as "<no existe>", so the two
    // cannot match by both being absent.
    EXPECT_EQ(escrito, LeerEsperado(QStringLiteral("Style.css")));
    EXPECT_EQ(escrito.count("\r\n"), 31);
    // E1 is the accented a in Windows-1252; UTF-8 would give the two bytes C3 A1.
    EXPECT_TRUE(escrito.contains("p\xE1"
                                 "gina")); // one byte for the accented letter
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1);
}

TEST(EstiloDetalle, UnaCarpetaQueNoSePuedeEscribirLlegaAlQueLlama)
{
    const clsConsCptesVtas pagina;
    // Linux lets nobody create files under /proc, not even root, so the write fails whatever user
    // runs the tests.
    EXPECT_THROW(pagina.writeStyleCSS(QStringLiteral("/proc/no-existe")), ErrorVB);
}

TEST(EstiloDetalle, CabeceraDeLaPagina)
{
    const clsConsCptesVtas pagina;
    // The date is an argument, which keeps the text fixed: 5 March 2025 must come out day first,
    // as 05-03-2025.
    const QString cabecera
        = pagina.getCabeceraHTML(QStringLiteral("BSC001CBTEdetalle"), false, QDate(2025, 3, 5));
    // The doubled quotes and loose semicolons are part of the expected text and have to stay as
    // they are.
    const QString esperada = QStringLiteral(
        "<HTML><HEAD><META NAME=\"\"; GENERATOR; \"\"; CONTENT = \"\"%1\"\" > "
        "<META HTTP-EQUIV=\"\"Content-Type\"\"; CONTENT = \"\"; Text / html; Charset = iso - "
        "8859 - 1; \"\" > <!-- Generado por Zovavoradezo VOZU - 05-03-2025--><TITLE> "
        "BSC001CBTEdetalle</TITLE><LINK REL =\"stylesheet\" TYPE=\"text/css\" "
        "HREF=\"Style.css\" TITLE=\"Style\"></HEAD><BODY>")
                                 .arg(QStringLiteral("CobranzasReparto"));
    EXPECT_EQ(cabecera, esperada);
    // With frames the head stops at the end of the head element; a title goes in unchanged.
    const QString conMarcos
        = pagina.getCabeceraHTML(QStringLiteral("<b>C.R.M.</b>"), true, QDate(2025, 3, 5));
    // A frameset takes the place of the body, so an opening BODY tag must not follow here.
    EXPECT_TRUE(conMarcos.endsWith(QStringLiteral("</HEAD>")));
    EXPECT_TRUE(conMarcos.contains(QStringLiteral("<TITLE> <b>C.R.M.</b></TITLE>")));
}
