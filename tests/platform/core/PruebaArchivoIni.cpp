/*
 * Tests reading and editing an INI file through clsArchivoIni, on a real file in a temporary
 * folder. Poner and Bytes handle the file as raw bytes, behind the class's back, so that encoding,
 * blanks and line ends count. The editing tests mostly start from the shared sample, apply the
 * expected change to a copy of it and compare the whole file, which shows that the other lines
 * were left alone.
 */
#include "clsArchivoIni.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// gtest builds a new fixture for each test, so each one gets its own folder and no file carries
// over.
class ArchivoIni : public ::testing::Test
{
protected:
    // Gives just a path: the file does not exist until Poner or a successful Escribir makes it.
    QString Ruta() const { return carpeta_.filePath(QStringLiteral("Morvelt.INI")); }

    void Poner(const QByteArray &bytes) const
    {
        // Opened without the Text flag, so CR LF and Windows-1252 bytes reach the disk as given;
        // WriteOnly also empties an earlier file.
        QFile f(Ruta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that cannot be opened gives the same empty result as an empty one; use QFile::exists
    // to tell them apart.
    QByteArray Bytes() const
    {
        QFile f(Ruta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir carpeta_;
};

// A file with what a real one holds: keys before any section, comments, blank lines, a
// section named with "|", duplicates, Windows-1252 text and CR LF line ends.
const QByteArray Ejemplo = "Suelta=0\r\n"
                           "; configuraci\xF3n del puesto\r\n"
                           "[PC1]\r\n"
                           "FlatToolbars=1\r\n"
                           "  Nombre  =   Caja central   \r\n"
                           ";Comentada=9\r\n"
                           "Cadena=a=b;c=d\r\n"
                           "Comillas=\"  con blancos  \"\r\n"
                           "Vacia=\r\n"
                           "Duplicada=primera\r\n"
                           "Duplicada=segunda\r\n"
                           "Texto=A\xF1o 10\x80\r\n"
                           "\r\n"
                           "[ PC|USUARIOBaseDeDatos ]\r\n"
                           "Servidor=srv01\r\n"
                           "\r\n"
                           "[pc1]\r\n"
                           "FlatToolbars=0\r\n"
                           "Otra=1\r\n";

} // namespace

TEST_F(ArchivoIni, LeeComoWindows)
{
    Poner(Ejemplo);
    const clsArchivoIni ini(Ruta());
    const struct
    {
        const char *seccion;
        const char *clave;
        const char *esperado;
    } casos[] = {
        {"PC1", "FlatToolbars", "1"},
        {"pc1", "FLATTOOLBARS", "1"}, // case; the first [PC1] counts
        {" PC1 ", " FlatToolbars ", "1"},
        {"PC1", "Nombre", "Caja central"},
        {"PC1", "Cadena", "a=b;c=d"}, // the first "=" separates
        {"PC1", "Comillas", "  con blancos  "},
        {"PC1", "Vacia", ""},
        {"PC1", "Duplicada", "primera"},
        {"PC1", "Texto", "Año 10€"},
        {"PC1", "Comentada", "(defecto)"},
        {"PC1", "Otra", "(defecto)"}, // only in the second [pc1]
        {"PC1", "Suelta", "(defecto)"}, // before the first section
        {"pc|usuariobasededatos", "servidor", "srv01"},
        {"PC|USUARIOBaseDeDatos", "FlatToolbars", "(defecto)"},
        {"Falta", "FlatToolbars", "(defecto)"},
    };
    for (const auto &c : casos) {
        // The default is a text the file does not hold, so an absent key differs from one with an
        // empty value, such as Vacia. The quoted value loses its quotes but keeps its inner
        // blanks, whereas unquoted values are trimmed.
        EXPECT_EQ(ini.Leer(QString::fromUtf8(c.seccion), QString::fromUtf8(c.clave),
                      QStringLiteral("(defecto)")),
            QString::fromUtf8(c.esperado))
            << c.seccion << " / " << c.clave;
    }
}

TEST_F(ArchivoIni, ArchivoQueNoEstaDaElDefecto)
{
    clsArchivoIni ini(Ruta());
    EXPECT_EQ(ini.Leer("PC1", "FlatToolbars", "1"), QStringLiteral("1"));
    // Without a default the result is an empty text. QString treats null and empty as equal, so
    // this does not distinguish them.
    EXPECT_EQ(ini.Leer("PC1", "FlatToolbars"), QString());
    // Removing a key from a file that is not there counts as done, and must not create the file.
    EXPECT_TRUE(ini.BorrarClave("PC1", "FlatToolbars"));
    EXPECT_FALSE(QFile::exists(Ruta()));
}

TEST_F(ArchivoIni, CambiarUnValorDejaElRestoByteAByte)
{
    Poner(Ejemplo);
    clsArchivoIni ini(Ruta());
    ASSERT_TRUE(ini.Escribir("pc1", "flattoolbars", "0"));
    QByteArray esperado = Ejemplo;
    // replace changes all matches, but the value 1 occurs once in the sample; the later [pc1]
    // block has 0.
    esperado.replace("FlatToolbars=1\r\n", "FlatToolbars=0\r\n"); // only the first one
    EXPECT_EQ(Bytes(), esperado);

    // The key keeps the file's spelling; the value may hold "=" and Windows-1252 text.
    ASSERT_TRUE(ini.Escribir("PC1", "NOMBRE", "x=y=z Peña €"));
    // A rewritten line loses the blanks around its key and value. The literal is split after \xF1
    // because the letter a is a hex digit and would otherwise join the escape.
    esperado.replace("  Nombre  =   Caja central   \r\n",
        "Nombre=x=y=z Pe\xF1"
        "a \x80\r\n");
    EXPECT_EQ(Bytes(), esperado);
    EXPECT_EQ(ini.Leer("PC1", "Nombre"), QStringLiteral("x=y=z Peña €"));

    // Of duplicate keys the first is changed.
    ASSERT_TRUE(ini.Escribir("PC1", "Duplicada", "nueva"));
    esperado.replace("Duplicada=primera\r\n", "Duplicada=nueva\r\n");
    EXPECT_EQ(Bytes(), esperado);
}

TEST_F(ArchivoIni, ClaveNuevaVaTrasLaUltimaClaveDeSuSeccion)
{
    Poner(Ejemplo);
    clsArchivoIni ini(Ruta());
    ASSERT_TRUE(ini.Escribir("PC|USUARIOBASEDEDATOS", "DbName", "central"));
    QByteArray esperado = Ejemplo;
    // The new line goes before the blank line that ends the section, and the header keeps its own
    // spelling though the call used another.
    esperado.replace("Servidor=srv01\r\n", "Servidor=srv01\r\nDbName=central\r\n");
    EXPECT_EQ(Bytes(), esperado);
    EXPECT_EQ(ini.Leer("PC|USUARIOBaseDeDatos", "dbname"), QStringLiteral("central"));
}

TEST_F(ArchivoIni, SeccionNuevaAlFinalConElFinDeLineaDelArchivo)
{
    const QByteArray soloLf = "[A]\nx=1\n";
    Poner(soloLf);
    clsArchivoIni ini(Ruta());
    ASSERT_TRUE(ini.Escribir("B", "y", "2"));
    // A new section is set off by a blank line, and its line ends are the LF found in the file,
    // not CR LF.
    EXPECT_EQ(Bytes(), soloLf + "\n[B]\ny=2\n");
    ASSERT_TRUE(ini.Escribir("A", "z", "3"));
    EXPECT_EQ(Bytes(), QByteArray("[A]\nx=1\nz=3\n\n[B]\ny=2\n"));
}

TEST_F(ArchivoIni, ArchivoSinSaltoFinal)
{
    Poner("[A]\r\nx=1");
    clsArchivoIni ini(Ruta());
    ASSERT_TRUE(ini.Escribir("A", "y", "2"));
    // x=1 gets the line end it lacked, or both keys would run together; the new last line is left
    // without one, as the file was.
    EXPECT_EQ(Bytes(), QByteArray("[A]\r\nx=1\r\ny=2"));
    ASSERT_TRUE(ini.Escribir("B", "z", "3"));
    // Appending a section does finish its last line with CR LF, besides completing y=2 and adding
    // the blank line.
    EXPECT_EQ(Bytes(), QByteArray("[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n"));
}

TEST_F(ArchivoIni, CreaElArchivo)
{
    clsArchivoIni ini(Ruta());
    // With no file to copy the line ends from, CR LF is used, and no blank line comes before the
    // first section. The value's own "=" signs read back whole because the first one on the line
    // separates.
    ASSERT_TRUE(ini.Escribir("PC1|ROOTBaseDeDatos", "UserPassWord", "b64:cXVlbmFybw=="));
    EXPECT_EQ(Bytes(), QByteArray("[PC1|ROOTBaseDeDatos]\r\nUserPassWord=b64:cXVlbmFybw==\r\n"));
    EXPECT_EQ(ini.Leer("pc1|rootbasededatos", "userpassword"), QStringLiteral("b64:cXVlbmFybw=="));
}

TEST_F(ArchivoIni, BorrarClaveQuitaSoloSusLineas)
{
    Poner(Ejemplo);
    clsArchivoIni ini(Ruta());
    // Both duplicates must go: if the first alone were removed, reading would then find the
    // second.
    ASSERT_TRUE(ini.BorrarClave("PC1", "duplicada"));
    QByteArray esperado = Ejemplo;
    esperado.replace("Duplicada=primera\r\nDuplicada=segunda\r\n", "");
    EXPECT_EQ(Bytes(), esperado);
    EXPECT_EQ(ini.Leer("PC1", "Duplicada", "no"), QStringLiteral("no"));

    // Absent keys and sections: nothing changes.
    EXPECT_TRUE(ini.BorrarClave("PC1", "NoEsta"));
    EXPECT_TRUE(ini.BorrarClave("NoEsta", "FlatToolbars"));
    // The sample has this name on a line starting with ";", which is a comment and not a key, so
    // it stays.
    EXPECT_TRUE(ini.BorrarClave("PC1", "Comentada"));
    EXPECT_EQ(Bytes(), esperado);
}

TEST_F(ArchivoIni, LoQueNoCabeEnUnaLineaNoSeEscribe)
{
    Poner(Ejemplo);
    clsArchivoIni ini(Ruta());
    // Each refused text would read back as something else: "]" closes the header early, "=" in a
    // key moves the split, a leading ";" makes a comment, and a line break spills into a new line.
    // Empty names are refused too.
    EXPECT_FALSE(ini.Escribir("", "x", "1"));
    EXPECT_FALSE(ini.Escribir("A]B", "x", "1"));
    EXPECT_FALSE(ini.Escribir("PC1", "", "1"));
    EXPECT_FALSE(ini.Escribir("PC1", "a=b", "1"));
    EXPECT_FALSE(ini.Escribir("PC1", ";x", "1"));
    EXPECT_FALSE(ini.Escribir("PC1", "x", "linea1\r\nlinea2"));
    EXPECT_FALSE(ini.Escribir("PC\n1", "x", "1"));
    // Refusal comes before any writing, so the file is still the sample.
    EXPECT_EQ(Bytes(), Ejemplo);

    // A folder that does not exist makes the write report false.
    clsArchivoIni sinCarpeta(QDir(carpeta_.path()).filePath("no/existe/x.ini"));
    EXPECT_FALSE(sinCarpeta.Escribir("A", "x", "1"));
}
