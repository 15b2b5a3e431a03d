/*
 * Checks how an error becomes a box, a returned answer and a line in a log file, and how passwords
 * are masked on the way. RegistraError shows the box, gives back the button that the script chose
 * and appends the line to the file at RutaLogErrores. The fixture resets the session, gives each
 * test its own temporary folders and fixes the clock, so the log can be compared byte for byte.
 */
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "ManejoErrores.h"
#include "Sesion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ManejoErrores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sesion::Reiniciar();
        // The log's folder is derived from TMPDIR, so this has to be set before the first error is
        // registered.
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        // TEMP and TMP point at a shared folder: the log must not go there.
        qputenv("TEMP", QFile::encodeName(compartida.path()));
        qputenv("TMP", QFile::encodeName(compartida.path()));
        // A fixed time, 5 March 2024 at 14:07:09, which the log writes month first as 03-05-2024
        // 14:07:09.
        FijarRelojErrores([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); });
    }
    void TearDown() override
    {
        Sesion::Reiniciar();
        for (const char *v : {"TEMP", "TMP"})
            qunsetenv(v);
        // TMPDIR returns to the folder kept for the whole run, whereas TEMP and TMP are simply
        // removed.
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
    }
    static QByteArray Log()
    {
        // Opened without text mode, so the \r\n endings are compared as written. The marker tells
        // a log that does not exist from an empty one.
        QFile f(RutaLogErrores());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin log>");
    }

    // The test framework builds a new fixture for each test, so every test starts with an empty
    // folder and no log.
    QTemporaryDir temporal;
    QTemporaryDir compartida;
    GuionDialogos guion;
};

TEST_F(ManejoErrores, CadaRespuestaSeDevuelveYQuedaEnElLog)
{
    const struct
    {
        int respuesta;
        const char *palabra;
    } casos[] = {{vb::Retry, "Reintentar"}, {vb::Ignore, "Ignorar"}, {vb::Abort, "Abortar"}};
    // The log is appended to, so the expected text grows by one line for each answer.
    QByteArray esperado;
    for (const auto &caso : casos) {
        guion->MsgBox(caso.respuesta, QStringLiteral("Ha ocurrido el Siguiente Error (13) "));
        EXPECT_EQ(RegistraError(ErrorVB(13, QStringLiteral("  No coinciden los tipos "),
                                    QStringLiteral("Cobranzas")),
                      -1, QStringLiteral("Cfg")),
            caso.respuesta);
        // The blanks around the error's description are trimmed, and the answer is written as a
        // word.
        esperado += QByteArray("03-05-2024 14:07:09 Rutina: - Cfg Mensaje Ha ocurrido el "
                               "Siguiente Error (13) No coinciden los tipos Respondió : ")
            + caso.palabra + "\r\n";
    }
    EXPECT_EQ(Log(), esperado);
    const auto &caja = guion->Mostrados().front();
    EXPECT_EQ(
        caja.texto, QStringLiteral("Ha ocurrido el Siguiente Error (13) No coinciden los tipos"));
    EXPECT_EQ(caja.titulo, QStringLiteral("Cobranzas - Cfg Aviso al operador!!! - 2 "));
    // The -1 passed for the buttons takes the default: abort, retry and ignore (2) plus the
    // critical icon (16).
    EXPECT_EQ(caja.botones, 18);
    // The private temporary folder, not TEMP or TMP.
    EXPECT_TRUE(RutaLogErrores().startsWith(Carpetas::TemporalUsuario()));
    EXPECT_TRUE(QDir(compartida.path()).isEmpty());
}

TEST_F(ManejoErrores, SinRutinaConNumeroNegativoYOtrosBotones)
{
    guion->MsgBox(vb::Cancel).MsgBox(vb::OK);
    // Without a routine name the log keeps its place empty, and the title shows just the error's
    // source.
    EXPECT_EQ(RegistraError(ErrorVB(-2147217900, QStringLiteral("Fallo"), QStringLiteral("ADO"))),
        vb::Cancel);
    // Buttons passed by the caller are used as given, with no icon added. OK has no word in the
    // log, so that line ends after the colon.
    EXPECT_EQ(RegistraError(ErrorVB(5, QStringLiteral("Otro")), vb::RetryCancel,
                  QStringLiteral("Conexion Base Remota")),
        vb::OK);
    EXPECT_EQ(Log(),
        QByteArray("03-05-2024 14:07:09 Rutina:  Mensaje Ha ocurrido el Siguiente Error "
                   "(-2147217900) Fallo Respondió : Cancelar\r\n"
                   "03-05-2024 14:07:09 Rutina: - Conexion Base Remota Mensaje Ha ocurrido el "
                   "Siguiente Error (5) Otro Respondió : \r\n"));
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("ADO Aviso al operador!!! - 2 "));
    EXPECT_EQ(guion->Mostrados()[1].botones, vb::RetryCancel);
}

TEST_F(ManejoErrores, ErrorCeroNoMuestraNadaPeroCreaElLog)
{
    // The file must be missing beforehand, or its presence below would prove nothing.
    ASSERT_FALSE(QFile::exists(RutaLogErrores()));
    // Number 0 means there is nothing to report: the call returns 0 and shows no box, yet leaves
    // an empty log behind.
    EXPECT_EQ(RegistraError(ErrorVB(0, QStringLiteral("nada")), -1, QStringLiteral("X")), 0);
    EXPECT_TRUE(QFile::exists(RutaLogErrores()));
    EXPECT_EQ(Log(), QByteArray());
    EXPECT_TRUE(guion->Mostrados().empty());
}

TEST_F(ManejoErrores, SinCarpetaUtilizableElCuadroSeMuestraIgual)
{
    // A file where the private folder should be: the line is lost, the answer is not.
    QTemporaryDir otra;
    qputenv("TMPDIR", QFile::encodeName(otra.path()));
    // The name is asked for after TMPDIR has changed, so the obstacle lies exactly where the
    // private folder would go.
    QFile estorbo(QDir(otra.path()).filePath(QFileInfo(Carpetas::TemporalUsuario()).fileName()));
    // If that folder is already there, the file could not be opened over it, so it is removed
    // first.
    QDir(estorbo.fileName()).removeRecursively();
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    guion->MsgBox(vb::Ignore, QStringLiteral("(9)"));
    EXPECT_EQ(RegistraError(ErrorVB(9, QStringLiteral("Subindice"))), vb::Ignore);
}

TEST_F(ManejoErrores, LosSecretosNoLleganAlCuadroNiAlLog)
{
    // The suite's convention: the password is the database's name.
    auto &sesion = Sesion::Actual();
    sesion.gPassword = QStringLiteral("REPARTO");
    // The password is also part of table and column names, so masking each appearance of the word
    // would spoil the message.
    sesion.gBD().Clave = QStringLiteral("REPARTO");
    guion->MsgBox(vb::Abort);
    // In PWD={a;b} the semicolon lies inside the braces, so ending the value at the first
    // semicolon would leave "b}" in view. The blanks around the last password are masked with it.
    RegistraError(ErrorVB(18456,
        QStringLiteral("Login failed: DRIVER={x};PWD={a;b};UID=sa;Password=zz; @server=s; "
                       "@Password= REPARTO ;@Caja=1; no such table: REPARTO_HIST in "
                       "SELECT IDREPARTO FROM V_REPARTO")));
    const QString mostrado = guion->Mostrados().front().texto;
    const QString log = QString::fromUtf8(Log());
    for (const QString &texto : {mostrado, log}) {
        for (const char *secreto : {"a;b", "zz", "@Password= REPARTO"})
            EXPECT_FALSE(texto.contains(QLatin1String(secreto))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(
            QStringLiteral("PWD=****;UID=sa;Password=****; @server=s; @Password=****;@Caja=1;")))
            << texto.toStdString();
        // The name where it is a name stays whole.
        EXPECT_TRUE(texto.contains(
            QStringLiteral("no such table: REPARTO_HIST in SELECT IDREPARTO FROM V_REPARTO")))
            << texto.toStdString();
    }
}

// Only the secret's value is hidden: the statement around it stays readable.
TEST(OcultarSecretos, SoloSeOcultaElValor)
{
    // In 'x''y;z' the doubled apostrophe and the semicolon belong to the value, which ends at the
    // apostrophe after z. N'sec' is masked together with its N. A value without quotes ends at a
    // semicolon or a line break, so the statement on the next line stays readable.
    const struct
    {
        const char *texto, *oculto;
    } casos[] = {
        {"UPDATE TA_USUARIOS SET Password = 'x''y;z' WHERE NOMBRE = 'pepe'",
            "UPDATE TA_USUARIOS SET Password = **** WHERE NOMBRE = 'pepe'"},
        {"SELECT * FROM TA_USUARIOS WHERE Password=N'sec' AND Nombre='pepe'; SELECT 1",
            "SELECT * FROM TA_USUARIOS WHERE Password=**** AND Nombre='pepe'; SELECT 1"},
        {"DSN=REPARTO; UID=sa; PWD=clave\r\nINSERT INTO AUX_ERR (Proceso) VALUES ('x')",
            "DSN=REPARTO; UID=sa; PWD=****\r\nINSERT INTO AUX_ERR (Proceso) VALUES ('x')"},
        {"Pwd=\"a b\" y sigue", "Pwd=**** y sigue"},
        {"@Password= REPARTO \n@Caja=1", "@Password=****\n@Caja=1"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(OcultarSecretos(QString::fromUtf8(c.texto)), QString::fromUtf8(c.oculto));
}

} // namespace
