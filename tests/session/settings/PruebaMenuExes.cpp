/*
 * Checks how MenuExes starts a sibling program from a "SHELL:" command and what it hands over. The
 * fixture makes a temporary folder the program folder and puts a shell script there; MenuExes
 * launches it, the script writes down its arguments, and Recibidos waits for that record and reads
 * it. The other tests cover programs that cannot be started, where the scripted dialogs supply the
 * operator's answers and keep the boxes shown.
 */
#include "CadenaParametros.h"
#include "DialogosGuion.h"
#include "MenuExes.h"
#include "Sesion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A program folder holding a stand-in for a sibling program: a script that writes the
// number of its arguments and then each one, a line each, to "argumentos.txt" beside it.
class MenuExesPrueba : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(carpeta.isValid());
        homeAnterior = qgetenv("COBRANZAS_HOME");
        qputenv("COBRANZAS_HOME", QFile::encodeName(carpeta.path()));
        // The name has no extension and a capital only at the start, while the tests ask for
        // "VENTAS.EXE", "ventas" and "ventas.exe": the lookup has to get past both differences.
        QFile guion(carpeta.filePath(QStringLiteral("Ventas")));
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        // The script writes to a temporary name and renames it at the end, so a reader that sees
        // "argumentos.txt" finds it complete.
        guion.write(
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$d/args.tmp\"\n"
            "mv \"$d/args.tmp\" \"$d/argumentos.txt\"\n");
        // Closing writes out the buffered text and lets the file be run; a system can refuse to
        // execute a file still open for writing.
        guion.close();
        guion.setPermissions(
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        Sesion::Reiniciar();
        auto &sesion = Sesion::Actual();
        // These values reappear one by one in the argument that the first test expects.
        sesion.gBD().Servidor = QStringLiteral("SRV1");
        sesion.gBD().BaseDeDatos = QStringLiteral("EMPRESA");
        sesion.gUsuario = QStringLiteral("ANA");
        sesion.gPassword = QStringLiteral("clave");
        sesion.gCaja = QStringLiteral("3");
    }
    void TearDown() override
    {
        Sesion::Reiniciar();
        // An empty copy stands for a variable that was not set, so it is removed instead of being
        // left defined and empty.
        if (homeAnterior.isEmpty())
            qunsetenv("COBRANZAS_HOME");
        else
            qputenv("COBRANZAS_HOME", homeAnterior);
    }

    // The arguments the stand-in received, once it has run.
    QStringList Recibidos()
    {
        const QString ruta = carpeta.filePath(QStringLiteral("argumentos.txt"));
        // The script is a process of its own, so its file may appear after MenuExes has returned.
        // After ten seconds a marker is returned, which matches no expected list and shows up in
        // the failure.
        if (!QTest::qWaitFor([&] { return QFile::exists(ruta); }, 10000))
            return {QStringLiteral("<no corrió>")};
        QFile archivo(ruta);
        archivo.open(QIODevice::ReadOnly);
        QStringList lineas = QString::fromUtf8(archivo.readAll()).split(u'\n');
        // The text ends in a line break, so splitting leaves an empty last element that is not an
        // argument.
        lineas.removeLast();
        // Removed so that the wait after the next launch cannot be satisfied by this record.
        archivo.remove();
        return lineas;
    }

    QTemporaryDir carpeta;
    QByteArray homeAnterior;
    GuionDialogos guion;
};

TEST_F(MenuExesPrueba, IniciaElProgramaConLaSesionEnUnSoloArgumento)
{
    // The text each case expects to arrive, with %1 where the parameter goes once MenuExes has
    // shortened it.
    const QString sesion = QStringLiteral("; @server=SRV1; @dbname=EMPRESA; @usuario=ANA; "
                                          "@Password=clave; @ParametroAdicional=%1; quorvan@ ; "
                                          "@UsuarioLogeado = ANA; @Caja=3;");
    struct Caso
    {
        QString programa;
        QString parametro;
        QString parametroFinal;
        QString argumento;
    };
    const QString ruta = QDir::toNativeSeparators(carpeta.path()).replace(u'/', u'\\');
    // A parameter is cut through its first blank: "a b c" becomes "b c", and "FC", which has none,
    // stays whole.
    const Caso casos[] = {
        // the route context loses its leading blank and follows the empty token
        {QStringLiteral("SHELL:VENTAS.EXE"), QStringLiteral(" ;@VIAJE=12|;"),
            QStringLiteral(";@VIAJE=12|;"), sesion.arg(QStringLiteral(";@VIAJE=12|;"))},
        // the program's own arguments come first; only the part up to the first blank goes
        {QStringLiteral("shell:ventas  @ParametroAdicional=V"), QStringLiteral("a b c"),
            QStringLiteral("b c"),
            QStringLiteral("@ParametroAdicional=V ") + sesion.arg(QStringLiteral("b c"))},
        // a path of its own, with "\" as the separator
        {QStringLiteral("SHELL:") + ruta + QStringLiteral("\\ventas.exe"), QStringLiteral("FC"),
            QStringLiteral("FC"), sesion.arg(QStringLiteral("FC"))},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.programa.toStdString());
        // A copy, because MenuExes changes the parameter it is given.
        QString parametro = c.parametro;
        // Starts at -1 so that a positive value proves the call wrote it.
        int resultado = -1;
        EXPECT_GT(MenuExes(c.programa, parametro, resultado), 0);
        EXPECT_GT(resultado, 0);
        EXPECT_EQ(parametro, c.parametroFinal);
        // The leading "1" is the script's argument count: the whole session text arrives as one
        // argument despite its blanks.
        EXPECT_EQ(Recibidos(), (QStringList{QStringLiteral("1"), c.argumento}));
    }
    // The receiving program reads its own additional parameter first.
    EXPECT_EQ(
        CadenaParametros::LeerToken(casos[1].argumento, QStringLiteral("@ParametroAdicional")),
        QStringLiteral("V"));
}

TEST_F(MenuExesPrueba, NadaPasaPorUnInterpreteDeOrdenes)
{
    const QString d = carpeta.path();
    // Each form would create a file of its own if a shell read the text, so a file found later
    // tells which one ran.
    const QString orden
        = QStringLiteral("$(touch %1/hecho) `touch %1/hecho2`; touch %1/hecho3 | cat").arg(d);
    // The "x " is the part up to the first blank that gets dropped, which leaves the commands
    // whole.
    QString parametro = QStringLiteral("x ") + orden;
    EXPECT_GT(MenuExes(QStringLiteral("SHELL:Ventas"), parametro), 0);
    const QStringList recibidos = Recibidos();
    // One line for the count and one for the argument; the check also guards the index below.
    ASSERT_EQ(recibidos.size(), 2);
    EXPECT_TRUE(recibidos[1].contains(orden));
    for (const char *archivo : {"hecho", "hecho2", "hecho3"})
        EXPECT_FALSE(QFile::exists(carpeta.filePath(QString::fromLatin1(archivo))));
}

TEST_F(MenuExesPrueba, UnProgramaQueNoEstaSeAvisa)
{
    // The scripted answers are in order: Ignore to the error box naming the program, after which
    // the call carries on to its own notice.
    guion->MsgBox(vb::Ignore, QStringLiteral("NoExiste"))
        .MsgBox(vb::OK, QStringLiteral("Opcion no Implementada!"));
    QString parametro;
    EXPECT_EQ(MenuExes(QStringLiteral("SHELL:NoExiste.exe"), parametro), 0);
    ASSERT_EQ(guion->Mostrados().size(), 2u);
    EXPECT_TRUE(guion->Mostrados()[0].titulo.contains(QStringLiteral("MenuExes")));
    const auto &aviso = guion->Mostrados()[1];
    EXPECT_EQ(aviso.texto,
        QStringLiteral("Opcion no Implementada!\rComuniquese con su proveedor de sistemas"));
    EXPECT_EQ(aviso.titulo, QStringLiteral("Atención"));
    EXPECT_EQ(aviso.botones, vb::Critical);
}

TEST_F(MenuExesPrueba, TrasAbortarNoSeMuestraNadaMas)
{
    // Abort instead of Ignore: the same kind of failure then ends without the second notice.
    guion->MsgBox(vb::Abort);
    // A file that is there but cannot be run does not start either.
    QFile datos(carpeta.filePath(QStringLiteral("Datos.exe")));
    // Created empty and with no execute permission, so the program is found but cannot be started.
    ASSERT_TRUE(datos.open(QIODevice::WriteOnly));
    datos.close();
    QString parametro;
    EXPECT_EQ(MenuExes(QStringLiteral("SHELL:datos"), parametro), 0);
    EXPECT_EQ(guion->Mostrados().size(), 1u);
}

} // namespace
