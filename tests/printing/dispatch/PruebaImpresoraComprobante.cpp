/*
 * Checks how the printer settings of a voucher type and letter are looked up in
 * TA_CONFIG_IMP_CPTE. The fixture fills the table with shared rows (USUARIO null) and rows of one
 * user, and each test then calls ObtieneImpresoraComprobante and compares what it leaves in its
 * reference arguments. One test goes through the choice of row and the reading of its text
 * columns, the other through a number that doesn't fit its variable.
 */
#include "BaseDePrueba.h"
#include "DialogosGuion.h"
#include "ImpresoraComprobante.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsSistema.h"

#include <gtest/gtest.h>

namespace {

class ImpresoraComprobante : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sesion.Conectada());
        auto &bd = Sesion::Actual().gBD();
        // Machine and user joined by a bar is the key of a user's row; it has to be built before
        // the insert, which puts it in for %1.
        estacion = clsSistema::NombreEquipo() + QLatin1Char('|') + clsSistema::NombreUsuario();
        // FC A has both a shared row and one for this station, with different values in each
        // column read, so a wrong choice shows up. The doubled apostrophe is SQL quoting: the
        // stored name has just one.
        ASSERT_TRUE(bd.Ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIG_IMP_CPTE (TC, LETRA, USUARIO, IMPRESORA, CANTCOPIAS, "
            "CANTLINEAS, "
            "DESTINODEFAULT) VALUES ('FC  ', 'A', NULL, ' Comun|LPT1 ', '2', '30', 'Pantalla'), "
            "('FC  ', 'A', '%1', 'Propia|USB1', '3.5', ' 40 lineas', '  Impresora  '), "
            "('FC  ', 'B', NULL, 'Solo|LPT2', NULL, '', ''), "
            "('NC  ', 'A', 'PC9|o''neil', 'Neil|X', '2.5', '1', 'E-M@ail'), "
            "('ND  ', 'A', NULL, 'X', '99999', '1', '')")
                                    .arg(estacion)));
    }

    // Declared before the session, which is built on it and so must be destroyed first.
    BaseDePrueba base;
    SesionEnBase sesion{base};
    QString estacion;
};

TEST_F(ImpresoraComprobante, FilaDelUsuarioOCompartida)
{
    struct Caso
    {
        const char *tc;
        const char *letra;
        QString usuario;
        QString impresora;
        short copias;
        short lineas;
        QString destino;
        // The user argument works both ways: sent empty, it comes back as this station's key; sent
        // filled, it comes back unchanged.
        QString usuarioDevuelto;
    };
    const Caso casos[] = {
        // The user's row wins (3.5 copies round to 4; "40 lineas" reads 40).
        {"FC", "A", {}, QStringLiteral("Propia|USB1"), 4, 40, QStringLiteral("Impresora"),
            estacion},
        // Another user: the shared row, trimmed.
        {"FC", "A", QStringLiteral("OTRA|PERSONA"), QStringLiteral("Comun|LPT1"), 2, 30,
            QStringLiteral("Pantalla"), QStringLiteral("OTRA|PERSONA")},
        // Only a shared row with empty numbers: 0 copies and lines.
        {"FC", "B", {}, QStringLiteral("Solo|LPT2"), 0, 0, QString(), estacion},
        // A user name with an apostrophe finds its row (2.5 rounds to 2).
        {"NC", "A", QStringLiteral("PC9|o'neil"), QStringLiteral("Neil|X"), 2, 1,
            QStringLiteral("E-M@ail"), QStringLiteral("PC9|o'neil")},
        // No row at all: no printer, 0 copies, lines and destination as they were.
        {"RM", "R", {}, QString(), 0, 7, QStringLiteral("antes"), estacion},
    };
    for (const auto &c : casos) {
        // Starting values that differ from the expected results tell a value written as 0 or empty
        // from one left alone: FC B turns 7 lines into 0, while RM R keeps the 7.
        QString impresora = QStringLiteral("x");
        short copias = 9;
        short lineas = 7;
        QString destino = QStringLiteral("antes");
        QString usuario = c.usuario;
        ObtieneImpresoraComprobante(QString::fromUtf8(c.tc), QString::fromUtf8(c.letra), impresora,
            copias, lineas, destino, usuario);
        EXPECT_EQ(impresora, c.impresora) << c.tc << c.letra;
        EXPECT_EQ(copias, c.copias) << c.tc << c.letra;
        EXPECT_EQ(lineas, c.lineas) << c.tc << c.letra;
        EXPECT_EQ(destino, c.destino) << c.tc << c.letra;
        EXPECT_EQ(usuario, c.usuarioDevuelto) << c.tc << c.letra;
    }
}

// Copies past the 16-bit range: the error handler is asked; Ignore goes on with the rest.
TEST_F(ImpresoraComprobante, DesbordeAlManejadorDeErrores)
{
    GuionDialogos guion;
    // The answer is set up before the call, as the box opens inside it.
    guion->MsgBox(vb::Ignore, QStringLiteral("(6)"));
    QString impresora, destino, usuario;
    short copias = 5, lineas = 0;
    ObtieneImpresoraComprobante(
        QStringLiteral("ND"), QStringLiteral("A"), impresora, copias, lineas, destino, usuario);
    EXPECT_EQ(impresora, QStringLiteral("X"));
    // 99999 is above 32767, the largest short, so the assignment fails and the earlier 5 stays;
    // the lines, read afterwards, still change from 0 to 1.
    EXPECT_EQ(copias, 5);
    EXPECT_EQ(lineas, 1);
    EXPECT_TRUE(
        guion->Mostrados().front().titulo.contains(QStringLiteral("ObtieneImpresoraComprobante")));
}

} // namespace
