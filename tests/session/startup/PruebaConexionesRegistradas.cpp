/*
 * Checks the list of registered connections kept in BASES.TXT: how an entry is named, added and
 * read back. AgregarConexionBases gets no path and writes in the program folder, while
 * LeerConexionesBases is given one, so the fixture works out the same path for both and reads or
 * writes the raw bytes directly. The tests compare those bytes because line endings, text encoding
 * and field order are part of the format. The last one also covers the permissions of the files
 * that hold connection data.
 */
#include "BaseDePrueba.h"
#include "CodecWindows1252.h"
#include "ConexionesRegistradas.h"
#include "ErrorVB.h"
#include "Sesion.h"
#include "clsArchivoIni.h"
#include "clsUtilidades.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class ConexionesBases : public ::testing::Test
{
protected:
    void SetUp() override { Sesion::Reiniciar(); }
    void TearDown() override { Sesion::Reiniciar(); }

    QString Ruta() const { return QDir(base.Carpeta()).filePath(QStringLiteral("BASES.TXT")); }
    // Replaces the whole file with exactly these bytes; without text mode no line ending is
    // translated.
    void Escribir(const QByteArray &bytes) const
    {
        QFile f(Ruta());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened gives the same empty result as an empty file.
    QByteArray Contenido() const
    {
        QFile f(Ruta());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    BaseDePrueba base;
};

TEST_F(ConexionesBases, ElNombreEsBaseYServidorEnMayusculasSinPuerto)
{
    // The name is trimmed and put in capitals, and the server is cut at its first colon:
    // "srv01:1433" gives SRV01, and "pre/host:1:2" gives PRE/HOST.
    EXPECT_EQ(NombreConexion(QStringLiteral(" reparto "), QStringLiteral("srv01:1433")),
        QStringLiteral("REPARTO / SRV01"));
    EXPECT_EQ(NombreConexion(QStringLiteral("Reparto"), QString()), QStringLiteral("REPARTO / "));
    EXPECT_EQ(NombreConexion(QStringLiteral("a"), QStringLiteral("pre/host:1:2")),
        QStringLiteral("A / PRE/HOST"));
}

TEST_F(ConexionesBases, LaPrimeraAltaCreaElArchivoConUnaLinea)
{
    AgregarConexionBases(QStringLiteral("REPARTO / SRV"), QStringLiteral(" Reparto "),
        QStringLiteral("Reparto"), QStringLiteral("Reparto"), QStringLiteral("srv:1433 "));
    // The order is name, database, login, password and server. Outer blanks are gone from the
    // values, the password is stored encoded, and the server keeps the port that its name leaves
    // out.
    EXPECT_EQ(Contenido(),
        "REPARTO / SRV,Reparto,Reparto,"
            + clsUtilidades::Codificar(QStringLiteral("Reparto")).toLatin1() + ",srv:1433\r\n");
    const auto registros = LeerConexionesBases(Ruta());
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].Nombre, QStringLiteral("REPARTO / SRV"));
    EXPECT_EQ(registros[0].BaseDeDatos, QStringLiteral("Reparto"));
    EXPECT_EQ(registros[0].Servidor, QStringLiteral("srv:1433"));
    EXPECT_EQ(clsUtilidades::Decodificar(registros[0].Clave), QStringLiteral("Reparto"));
}

TEST_F(ConexionesBases, UnaUltimaLineaSinSaltoRecibeUnCRSolo)
{
    // The last line has no line break, so the new entry would run into it if nothing were put
    // between them.
    Escribir("A / X,a,a,p,x");
    AgregarConexionBases(QStringLiteral("B / Y"), QStringLiteral("b"), QStringLiteral("b"),
        QString(), QStringLiteral("y"));
    // Only a CR is added before the new entry, which itself ends in CR LF. The empty password
    // leaves two commas together, so the server stays in fifth place.
    EXPECT_EQ(Contenido(), QByteArray("A / X,a,a,p,x\rB / Y,b,b,,y\r\n"));
    const auto registros = LeerConexionesBases(Ruta());
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(registros[0].Servidor, QStringLiteral("x"));
    EXPECT_EQ(registros[1].Nombre, QStringLiteral("B / Y"));
}

TEST_F(ConexionesBases, UnaLineaDeBlancosNoRecibeCRYLosBlancosSeSaltean)
{
    // The last line holds only blanks, so no CR is added and the new entry follows them directly.
    // The reader skips leading blanks, and the name still comes back as "B / Y".
    Escribir("A / X,a,a,p,x\r\n   ");
    AgregarConexionBases(QStringLiteral("B / Y"), QStringLiteral("b"), QStringLiteral("b"),
        QStringLiteral("b"), QStringLiteral("y"));
    EXPECT_TRUE(Contenido().startsWith("A / X,a,a,p,x\r\n   B / Y,"));
    const auto registros = LeerConexionesBases(Ruta());
    ASSERT_EQ(registros.size(), 2u);
    EXPECT_EQ(registros[1].Nombre, QStringLiteral("B / Y"));
}

TEST_F(ConexionesBases, LaLecturaTomaCincoValoresAunqueCrucenLineas)
{
    struct Caso
    {
        const char *texto;
        std::vector<std::vector<QString>> esperado;
    };
    // The reader takes values five at a time and treats a line break like a comma. In the second
    // case the sixth value, "extra", opens another record whose four missing values are empty.
    const std::vector<Caso> casos = {
        // A comma inside a value shifts every later value.
        {"A / X,a,b,c,d\r\nB / Y,ba,se,p,y\r\n",
            {{"A / X", "a", "b", "c", "d"}, {"B / Y", "ba", "se", "p", "y"}}},
        {"N,da,ta,x,srv,extra\r\n", {{"N", "da", "ta", "x", "srv"}, {"extra", "", "", "", ""}}},
        // Fewer values on a line: the rest come from the next one.
        {"N,b\r\nl,p,s\r\n", {{"N", "b", "l", "p", "s"}}},
        // Lone CR, lone LF and leading blanks.
        {"N,  b,l,p,s\rM,c,l,p,t\nO,d,l,p,u",
            {{"N", "b", "l", "p", "s"}, {"M", "c", "l", "p", "t"}, {"O", "d", "l", "p", "u"}}},
        {"", {}},
    };
    for (const auto &c : casos) {
        Escribir(c.texto);
        const auto registros = LeerConexionesBases(Ruta());
        // Fatal on purpose: the loop below indexes the expected list by the position of the record
        // read.
        ASSERT_EQ(registros.size(), c.esperado.size()) << c.texto;
        for (size_t i = 0; i < registros.size(); ++i) {
            const auto &r = registros[i];
            EXPECT_EQ((std::vector<QString>{r.Nombre, r.BaseDeDatos, r.Login, r.Clave, r.Servidor}),
                c.esperado[i])
                << c.texto;
        }
    }
    // A missing file is an empty list, not an error.
    EXPECT_TRUE(LeerConexionesBases(Ruta() + QStringLiteral(".no")).empty());
}

TEST_F(ConexionesBases, ElTextoEsWindows1252)
{
    AgregarConexionBases(QStringLiteral("ÑANDÚ / S"), QStringLiteral("Ñandú"), QStringLiteral("x"),
        QString(), QStringLiteral("s"));
    // Compared as encoded bytes: in Windows-1252 "Ñ" takes one byte, where UTF-8 would take two.
    EXPECT_TRUE(
        Contenido().startsWith(CodecWindows1252::Codificar(QStringLiteral("ÑANDÚ / S,Ñandú"))));
    EXPECT_EQ(LeerConexionesBases(Ruta()).at(0).BaseDeDatos, QStringLiteral("Ñandú"));
}

TEST_F(ConexionesBases, UnArchivoQueNoSePuedeEscribirEsUnErrorParaQuienLlama)
{
    QDir().mkpath(Ruta()); // a folder where the file should be
    // The failure has to leave the function as an ErrorVB, because the access dialog builds its
    // message to the operator from it.
    EXPECT_THROW(AgregarConexionBases(QStringLiteral("A / B"), QStringLiteral("a"),
                     QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b")),
        ErrorVB);
}

// BASES.TXT and Morvelt.INI hold connection data: whether new or already there readable by
// everyone, once written they are their owner's only.
TEST_F(ConexionesBases, LosArchivosConDatosDeConexionSonSoloDelDueno)
{
    const QString ini = QDir(base.Carpeta()).filePath(QStringLiteral("Morvelt.INI"));
    // Every permission bit of the group and of others; the check below needs all of them off.
    const QFileDevice::Permissions ajenos = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    // The first round lets the writers create both files, the second makes them write to files
    // that are already there.
    for (const bool existia : {false, true}) {
        QFile::remove(Ruta());
        QFile::remove(ini);
        if (existia) {
            Escribir("VIEJA / S,vieja,vieja,x,s\r\n");
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[Conexion]\r\nSitioWeb=x\r\n");
            f.close();
            // Set explicitly, so that both files start out readable by others whatever the
            // process's default mask is.
            for (const QString &r : {Ruta(), ini})
                QFile::setPermissions(r,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
        }
        AgregarConexionBases(QStringLiteral("REPARTO / SRV"), QStringLiteral("Reparto"),
            QStringLiteral("Reparto"), QStringLiteral("Reparto"), QStringLiteral("srv"));
        ASSERT_TRUE(clsArchivoIni(ini).Escribir(QStringLiteral("Conexion"),
            QStringLiteral("ClaveBase"), clsUtilidades::Codificar(QStringLiteral("s3creta"))));
        for (const QString &r : {Ruta(), ini}) {
            const QFileDevice::Permissions p = QFileInfo(r).permissions();
            // The mask leaves only the bits of other users, so an owner's execute bit would not
            // fail the check.
            EXPECT_EQ(p & ajenos, QFileDevice::Permissions()) << r.toStdString() << existia;
            EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner))
                << r.toStdString();
        }
    }
}

} // namespace
