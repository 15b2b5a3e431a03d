/*
 * Checks that a file name taken from a web address is decoded and stays inside its folder.
 * GetStringFile leaves the decoded path in its argument and returns it with blanks turned into
 * underscores, or throws ErrorVB 13 on a bad escape. LeerArchivoDeRuta applies the same decoding
 * to what follows the last slash, and has no value when there is no slash.
 */
#include "ErrorVB.h"
#include "NombreArchivoWeb.h"

#include <QDir>
#include <gtest/gtest.h>

TEST(NombreArchivoWeb, DecodificaYQuedaDentroDeSuCarpeta)
{
    const QString sep = QDir::separator();
    struct Caso
    {
        const char *entrada;
        bool forzar;
        QString valor;
        QString resultado;
    };
    // With forzar a "+" becomes a blank; without it the plus stays. Decoding is done once: %2541
    // gives %41 and not A. Bytes F1 and 80 are read as Windows-1252, ñ and €.
    const Caso casos[] = {
        {"a%20b+c", true, QStringLiteral("a b c"), QStringLiteral("a_b_c")},
        {"a%20b+c", false, QStringLiteral("a b+c"), QStringLiteral("a_b+c")},
        {"100%25", true, QStringLiteral("100%"), QStringLiteral("100%")},
        {"%2541", true, QStringLiteral("%41"), QStringLiteral("%41")},
        {"docs/x.pdf", false, "docs" + sep + "x.pdf", "docs" + sep + "x.pdf"},
        {"docs%2fx.pdf", false, "docs" + sep + "x.pdf", "docs" + sep + "x.pdf"},
        {"ca%F1a%20%80.txt", false, QStringLiteral("caña €.txt"), QStringLiteral("caña_€.txt")},
        // Nothing climbs out of the folder, nor starts at the root.
        {"..%2F..%2Fetc%2Fpasswd", false, "etc" + sep + "passwd", "etc" + sep + "passwd"},
        {"%2Fetc/./x", false, "etc" + sep + "x", "etc" + sep + "x"},
        {"a%5C..%5C..%5Cb", false, "a" + sep + "b", "a" + sep + "b"},
        {"..", false, QString(), QString()},
        // One hexadecimal digit at the end is an escape too.
        {"a%4", true, QStringLiteral("a\x04"), QStringLiteral("a\x04")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        QString valor = QString::fromUtf8(c.entrada);
        EXPECT_EQ(GetStringFile(valor, c.forzar), c.resultado);
        EXPECT_EQ(valor, c.valor);
    }
    // No digit, one digit followed by something else, a letter past F, and a sign that a lenient
    // number parser would take.
    for (const char *malo : {"a%", "a%4.", "a%G1", "%+1"}) {
        QString valor = QString::fromUtf8(malo);
        try {
            GetStringFile(valor, true);
            ADD_FAILURE() << malo;
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), 13) << malo;
        }
    }
}

TEST(NombreArchivoWeb, NombreDeLaUltimaParteDeLaRuta)
{
    EXPECT_EQ(LeerArchivoDeRuta(QStringLiteral("https://x/Clientes/12/Mi+Factura%20A.pdf")),
        QStringLiteral("Mi_Factura_A.pdf"));
    // An empty name, which still has a value, unlike the address without a slash below.
    EXPECT_EQ(LeerArchivoDeRuta(QStringLiteral("https://x/docs/")), QString());
    EXPECT_FALSE(LeerArchivoDeRuta(QStringLiteral("sin-barra.pdf")).has_value());
    // Not decoded when there is no "/": a bad escape raises nothing.
    EXPECT_FALSE(LeerArchivoDeRuta(QStringLiteral("malo%")).has_value());
}
