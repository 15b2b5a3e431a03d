/*
 * Tests the user check and the access log against a test database. ValidarUsuario takes a typed
 * name and password and answers yes or no; on the way it may replace the session's gUsuario, even
 * when it refuses. RegistrarAcceso builds a Control_Acceso row from that session user and the
 * database login, and FilaAcceso reads the row back. Everything goes through the one
 * Sesion::Actual(), so what a test assigns there before a call decides what the call sees.
 */
#include "DialogosGuion.h"
#include "Recordset.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "ValidacionUsuario.h"
#include "clsArchivoIni.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class Usuarios : public SesionDePrueba
{
protected:
    // The three users differ in what decides a login: ANA has an encoded password, OTRO belongs to
    // a SISTEMA that is refused even with the right password, and SINCLAVE has a NULL password.
    // The base SetUp comes first because the insert needs its database.
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        auto &bd = Bd();
        // A login equal to the database's name is the convention that lets a row without a task
        // carry the program's name.
        bd.Usuario = base.Nombre();
        bd.Clave = base.Nombre();
        bd.Ejecutar(QStringLiteral("INSERT INTO TA_USUARIOS (NOMBRE, SISTEMA, PASSWORD) VALUES "
                                   "('ANA', 'QUORVAN', ")
            + bd.FormatoSql(clsUtilidades::Codificar(QStringLiteral("Secreta")))
            + QStringLiteral("), ('OTRO', 'VENTAS', ")
            + bd.FormatoSql(clsUtilidades::Codificar(QStringLiteral("x")))
            + QStringLiteral("), ('SINCLAVE', 'MORVELT', NULL)"));
    }
    // Returns the newest row, found by descending ID, as text in the order of the SELECT: 1 is
    // USUARIO, 3 is TAREA, 5 is NOMBREUSUARIO. With no rows the list is empty, so a row must exist
    // before indexing it.
    static QStringList FilaAcceso()
    {
        Recordset rs;
        Sesion::Actual().gBD().AbrirRecordset(
            QStringLiteral("SELECT MAQUINA, USUARIO, FORMULARIO, TAREA, INGRESO, NOMBREUSUARIO "
                           "FROM Control_Acceso ORDER BY ID DESC"),
            rs);
        QStringList fila;
        if (!rs.Eof())
            for (int i = 0; i < 6; ++i)
                fila << rs.Fields(i).Value().toString();
        return fila;
    }
};

TEST_F(Usuarios, ValidarUsuario)
{
    struct Caso
    {
        QString usuario;
        QString clave;
        bool valido;
        QString gUsuario; // after the check; "-" when untouched
    };
    // Case does not count in passwords: ANA is stored with "Secreta" and enters with "secreta".
    // Blanks around the name do not stop the match, yet gUsuario keeps them. A wrong password
    // still sets gUsuario, while a name that is not found for this program leaves it alone.
    const std::vector<Caso> casos = {
        {QStringLiteral("DEMO"), QStringLiteral("demo"), true, QStringLiteral("DEMO")},
        {QStringLiteral("DEMO"), QStringLiteral("DEMO"), true, QStringLiteral("DEMO")},
        {QStringLiteral(" demo "), QStringLiteral("demo"), true, QStringLiteral(" demo ")},
        {QStringLiteral("ANA"), QStringLiteral("secreta"), true, QStringLiteral("ANA")},
        {QStringLiteral("DEMO"), QStringLiteral("mala"), false, QStringLiteral("DEMO")},
        {QStringLiteral("DEMO"), QString(), false, QStringLiteral("DEMO")},
        {QStringLiteral("SINCLAVE"), QStringLiteral("x"), false, QStringLiteral("SINCLAVE")},
        {QStringLiteral("OTRO"), QStringLiteral("x"), false, QStringLiteral("-")},
        {QStringLiteral("NADIE"), QStringLiteral("x"), false, QStringLiteral("-")},
        // The database's name is no user of its own.
        {QStringLiteral("PRUEBA"), QStringLiteral("cualquiera"), false, QStringLiteral("-")},
        {QStringLiteral("prueba"), QString(), false, QStringLiteral("-")},
        {QStringLiteral("x' OR '1'='1"), QStringLiteral("x"), false, QStringLiteral("-")},
    };
    for (const Caso &c : casos) {
        // Reset for each case, otherwise a name left by the previous case would hide whether this
        // one wrote it.
        Sesion::Actual().gUsuario = QStringLiteral("previo");
        EXPECT_EQ(ValidarUsuario(c.usuario, c.clave), c.valido) << c.usuario.toStdString();
        EXPECT_EQ(Sesion::Actual().gUsuario,
            c.gUsuario == QLatin1String("-") ? QStringLiteral("previo") : c.gUsuario)
            << c.usuario.toStdString();
    }
    // A user without a password passes with an empty one.
    EXPECT_TRUE(ValidarUsuario(QStringLiteral("SINCLAVE"), QString()));
}

// A lost connection must not look like a refused password, so it throws instead of returning
// false.
TEST_F(Usuarios, ValidarConLaConexionCerradaEsUnErrorParaQuienLlama)
{
    Sesion::Actual().gBD().SetConectado(false);
    EXPECT_THROW(ValidarUsuario(QStringLiteral("DEMO"), QStringLiteral("demo")), ErrorVB);
}

TEST_F(Usuarios, LaFilaDeAccesoRecortaYPasaAMayusculasMenosElNombreDeUsuario)
{
    GuionDialogos guion;
    Sesion::Actual().gUsuario = QStringLiteral(" demo ");
    RegistrarAcceso();
    const QStringList fila = FilaAcceso();
    ASSERT_EQ(fila.size(), 6);
    EXPECT_EQ(fila[0], clsSistema::NombreEquipo().trimmed().toUpper());
    EXPECT_EQ(fila[1], QStringLiteral("DEMO"));
    EXPECT_EQ(fila[2], QStringLiteral("COBRANZASREPARTO"));
    // The task is looked up with the name as it is: the leading blank finds none, and the
    // login that follows the convention gives the program's name.
    EXPECT_EQ(fila[3], QStringLiteral("COBRANZASREPARTO"));
    // Only the shape is checked, two-digit groups down to the minute, because the value depends on
    // the clock.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d$)"))
                    .match(fila[4])
                    .hasMatch())
        << fila[4].toStdString();
    EXPECT_EQ(fila[5], QStringLiteral(" demo "));

    Sesion::Actual().gUsuario = QStringLiteral("DEMO");
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[3], QStringLiteral("COBRANZAS POR REPARTO"));
    RegistrarAcceso(QStringLiteral("Ventas"));
    EXPECT_EQ(FilaAcceso()[2], QStringLiteral("VENTAS"));
    // Any of the four tasks will do, so the test does not depend on which one the lookup picks.
    EXPECT_TRUE(
        QStringList({QStringLiteral("FACTURAS"), QStringLiteral("NOTAS DE CREDITO"),
                        QStringLiteral("NOTAS DE DEBITO"), QStringLiteral("FACTURAS PROFORMA")})
            .contains(FilaAcceso()[3]))
        << FilaAcceso()[3].toStdString();
}

// The apostrophe is dropped rather than doubled, and gUsuario itself is rewritten, so later uses
// of the session see ONeil too.
TEST_F(Usuarios, UnApostrofeSaleDeLaFilaYDelUsuarioDeLaSesion)
{
    GuionDialogos guion;
    Sesion::Actual().gUsuario = QStringLiteral("O'Neil");
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[1], QStringLiteral("ONEIL"));
    EXPECT_EQ(FilaAcceso()[5], QStringLiteral("ONeil"));
    EXPECT_EQ(Sesion::Actual().gUsuario, QStringLiteral("ONeil"));
}

TEST_F(Usuarios, SinTareaLaFilaLlevaElProgramaSoloPorConvencionOSupervisor)
{
    GuionDialogos guion;
    auto &s = Sesion::Actual();
    s.gUsuario = QStringLiteral("ANA"); // no task granted
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[3], QStringLiteral("COBRANZASREPARTO"));

    // This login is neither the database's name nor the supervisor's, so the task stays empty.
    s.gBD().Usuario = QStringLiteral("operador");
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[3], QString());

    s.gBD().Usuario = QStringLiteral("SUPERVISOR DALVECT MC");
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[3], QStringLiteral("COBRANZASREPARTO"));

    // Once the INI names a supervisor, the login accepted just before no longer counts. The change
    // takes effect at the next call, with no new session.
    clsArchivoIni(QDir(base.Carpeta()).filePath(QStringLiteral("Morvelt.INI")))
        .Escribir(
            QStringLiteral("Conexion"), QStringLiteral("LoginSupervisor"), QStringLiteral("jefe"));
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[3], QString());
    // The INI says "jefe", so the comparison ignores case.
    s.gBD().Usuario = QStringLiteral("JEFE");
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[3], QStringLiteral("COBRANZASREPARTO"));

    // An empty session user takes the database login.
    s.gUsuario.clear();
    RegistrarAcceso();
    EXPECT_EQ(FilaAcceso()[1], QStringLiteral("JEFE"));
    EXPECT_EQ(s.gUsuario, QStringLiteral("JEFE"));
}

} // namespace
