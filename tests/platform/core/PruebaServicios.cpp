/*
 * Checks the step runner, the program-exit hook and the folder service against the real file
 * system. The step tests feed scripted handler answers to the runner and compare a trace of what
 * ran. The folder tests point TMPDIR or COBRANZAS_HOME at a temporary directory, call the service
 * and look at the names, modes and leftovers on disk. The environment, the installed exit handler
 * and the defaults folder are shared by the whole process, so a test that changes one puts it back
 * or clears it when its checks are done.
 */
#include "Carpetas.h"
#include "DialogosGuion.h"
#include "Pasos.h"
#include "ServicioSalida.h"
#include "clsSistema.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace {

TEST(Pasos, LaRespuestaDelManejadorReintentaSigueOSale)
{
    struct Caso
    {
        // Answers handed out in order, one per failure: 4 runs the step again, 5 goes on to the
        // next step, 2 and 3 end the run.
        std::vector<int> respuestas;
        QString esperado;
        bool completo;
    };
    // Step "b" fails twice before it works.
    const Caso casos[] = {
        {{4, 4}, QStringLiteral("a b! b! b c"), true},
        {{5}, QStringLiteral("a b! c"), true},
        {{3}, QStringLiteral("a b!"), false},
        {{4, 2}, QStringLiteral("a b! b!"), false},
    };
    for (const auto &caso : casos) {
        QStringList traza;
        int fallos = 0;
        size_t respuesta = 0;
        const bool completo
            = EjecutarPasos({{QStringLiteral("a"), [&] { traza << QStringLiteral("a"); }},
                                {QStringLiteral("b"),
                                    [&] {
                                        // The post-increment lets the counts 0 and 1 throw and 2
                                        // pass. With answers {4, 4} the trace grows as a, b!, b!,
                                        // b, c; with {5} the step is left after one failure and
                                        // never reaches its working attempt.
                                        if (fallos++ < 2) {
                                            traza << QStringLiteral("b!");
                                            throw ErrorVB(5, QStringLiteral("falla"));
                                        }
                                        traza << QStringLiteral("b");
                                    }},
                                {QStringLiteral("c"), [&] { traza << QStringLiteral("c"); }}},
                [&](const ErrorVB &e, const QString &paso) {
                    EXPECT_EQ(e.Number(), 5);
                    EXPECT_EQ(paso, QStringLiteral("b"));
                    return caso.respuestas.at(respuesta++);
                });
        EXPECT_EQ(traza.join(QLatin1Char(' ')), caso.esperado);
        EXPECT_EQ(completo, caso.completo);
    }
}

TEST(Pasos, LasExcepcionesEstandarTomanElNumeroDeVB)
{
    int numero = 0;
    // A standard exception reaches the handler already turned into an ErrorVB; out_of_range
    // becomes 9, VB's subscript out of range.
    EjecutarPaso(
        QStringLiteral("x"), [] { throw std::out_of_range("fuera"); },
        [&](const ErrorVB &e, const QString &) {
            numero = e.Number();
            return 5;
        });
    EXPECT_EQ(numero, 9);
}

TEST(Pasos, TerminarElProgramaNoSeTragaComoUnError)
{
    int llamadas = 0;
    // This handler only counts and returns, so the test process lives on and FinPrograma can be
    // seen leaving the runner. The error handler below answers 5, which would skip the step if the
    // exit were taken for an error.
    auto anterior = InstalarSalida([&](int) { ++llamadas; });
    EXPECT_THROW(EjecutarPasos({{QStringLiteral("fin"), [] { TerminarPrograma(2); }}},
                     [](const ErrorVB &, const QString &) { return 5; }),
        FinPrograma);
    EXPECT_EQ(llamadas, 1);
    InstalarSalida(anterior);
}

// Each run writes into a folder of its own inside the user's private one, so two copies of
// the program never overwrite or delete each other's pages and prints; what runs that ended
// over a day ago left is cleared when a new run starts, what a running copy or a recent run
// left is kept.
TEST(Carpetas, CadaCorridaTieneSuCarpetaTemporal)
{
    QTemporaryDir tmp;
    const QByteArray anterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const QString usuario = Carpetas::TemporalUsuario();
    const auto vieja = [&](const QString &nombre, int dias) {
        const QString ruta = QDir(usuario).filePath(nombre);
        QDir().mkpath(ruta);
        QFile f(QDir(ruta).filePath(QStringLiteral("Detalle.htm")));
        f.open(QIODevice::WriteOnly);
        f.close();
        // The folder is aged last, because creating the file inside it renews the directory's
        // modification time.
        const time_t cuando = QDateTime::currentDateTime().addDays(-dias).toSecsSinceEpoch();
        const struct utimbuf tiempos = {cuando, cuando};
        ::utime(QFile::encodeName(ruta).constData(), &tiempos);
        return ruta;
    };
    // Names carry the process number after the p. Process 1 exists on a running system, so its
    // folder stays although it is three days old; otra stays because its name lacks that form.
    const QString terminada = vieja(QStringLiteral("p999999-00abcd"), 3);
    const QString reciente = vieja(QStringLiteral("p999998-00abcd"), 0);
    const QString viva = vieja(QStringLiteral("p1-00abcd"), 3);
    const QString ajena = vieja(QStringLiteral("otra"), 3);

    // TemporalUsuario ran before these folders were made, so it is this call that clears the
    // finished run's folder.
    const QString propia = Carpetas::Temporal();
    EXPECT_EQ(QFileInfo(propia).absolutePath(), QFileInfo(usuario).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(propia).fileName().startsWith(
        QStringLiteral("p%1-").arg(QCoreApplication::applicationPid())));
    EXPECT_EQ(Carpetas::Temporal(), propia);
    EXPECT_FALSE(QFileInfo::exists(terminada));
    EXPECT_TRUE(QFileInfo::exists(reciente));
    EXPECT_TRUE(QFileInfo::exists(viva));
    EXPECT_TRUE(QFileInfo::exists(ajena));
    qputenv("TMPDIR", anterior);
}

TEST(Carpetas, LaCarpetaTemporalEsPrivadaYLasRutasSeBuscanSinMayusculas)
{
    const QString temporal = Carpetas::Temporal();
    struct stat datos
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(temporal).constData(), &datos), 0);
    EXPECT_EQ(datos.st_mode & 0777, 0700u);
    EXPECT_TRUE(clsSistema::CarpetaTemporal().endsWith(QLatin1Char('/')));

    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Reportes")));
    QFile f(dir.filePath(QStringLiteral("Reportes/Recibo.RPT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The path comes back with the spelling found on disk, whatever case and separators were asked
    // for. A name with no match comes back joined as given, which lets a caller create it.
    EXPECT_EQ(Carpetas::BuscarArchivo(dir.path(), QStringLiteral("REPORTES\\recibo.rpt")),
        dir.filePath(QStringLiteral("Reportes/Recibo.RPT")));
    EXPECT_EQ(Carpetas::BuscarArchivo(dir.path(), QStringLiteral("nuevo.txt")),
        dir.filePath(QStringLiteral("nuevo.txt")));
    EXPECT_EQ(Carpetas::Unir(QStringLiteral("/a/b\\"), QStringLiteral("\\c\\d.txt")),
        QStringLiteral("/a/b/c/d.txt"));
}

// A data folder or a private temporary folder that is already there, left open to the group
// or to everyone (by hand, an older copy or a permissive umask), is closed to the owner again
// when it is next used.
TEST(Carpetas, LasCarpetasPrivadasQueYaExistenVuelvenASerSoloDelDueno)
{
    const auto modo = [](const QString &ruta) {
        struct stat datos
        {
        };
        EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &datos), 0) << ruta.toStdString();
        return datos.st_mode & 0777;
    };
    const QByteArray homeAnterior = qgetenv("COBRANZAS_HOME");
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    for (const mode_t abierto : {0750, 0770, 0755, 0777}) {
        QTemporaryDir dir;
        const QString programa = dir.filePath(QStringLiteral("programa"));
        const QString datos = QDir(programa).filePath(QStringLiteral("datos"));
        ASSERT_TRUE(QDir().mkpath(datos));
        qputenv("COBRANZAS_HOME", QFile::encodeName(programa));
        const QString tmp = dir.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(QDir().mkpath(tmp));
        qputenv("TMPDIR", QFile::encodeName(tmp));
        const QString usuario = QDir(tmp).filePath(QStringLiteral("cobranzas-%1").arg(::getuid()));
        ASSERT_TRUE(QDir().mkpath(usuario));
        // chmod is not subject to the umask, so the folders really start with the mode under test;
        // mkpath alone could leave them already closed.
        for (const QString &ruta : {datos, usuario})
            ASSERT_EQ(::chmod(QFile::encodeName(ruta).constData(), abierto), 0);

        // The call itself does the closing, so it has to come before the mode is read.
        EXPECT_EQ(Carpetas::Datos(), datos);
        EXPECT_EQ(modo(datos), 0700u) << std::oct << abierto;
        EXPECT_EQ(Carpetas::TemporalUsuario(), usuario);
        EXPECT_EQ(modo(usuario), 0700u) << std::oct << abierto;
        qputenv("COBRANZAS_HOME", homeAnterior);
        qputenv("TMPDIR", tmpAnterior);
    }
}

TEST(Carpetas, LaCarpetaDelProgramaSeCreaConLosValoresInstalados)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("defectos/Styles")));
    QFile f(dir.filePath(QStringLiteral("defectos/Styles/azul.qss")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("QWidget{}");
    f.close();
    // The defaults folder is set before Programa() is asked for a directory that does not exist
    // yet, since that call creates it and copies the installed files in.
    Carpetas::FijarCarpetaDefectos(dir.filePath(QStringLiteral("defectos")));
    const QByteArray anterior = qgetenv("COBRANZAS_HOME");
    qputenv("COBRANZAS_HOME", QFile::encodeName(dir.filePath(QStringLiteral("programa"))));
    EXPECT_EQ(Carpetas::Programa(), dir.filePath(QStringLiteral("programa")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("programa/Styles/azul.qss"))));
    EXPECT_TRUE(QFileInfo(Carpetas::Datos()).isDir());
    qputenv("COBRANZAS_HOME", anterior);
    Carpetas::FijarCarpetaDefectos({});
}

} // namespace
