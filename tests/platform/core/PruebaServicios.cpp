#include "Carpetas.h"
#include "DialogosGuion.h"
#include "Pasos.h"
#include "ServicioSalida.h"
#include "clsSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(Pasos, LaRespuestaDelManejadorReintentaSigueOSale)
{
    struct Caso
    {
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
    auto anterior = InstalarSalida([&](int) { ++llamadas; });
    EXPECT_THROW(EjecutarPasos({{QStringLiteral("fin"), [] { TerminarPrograma(2); }}},
                     [](const ErrorVB &, const QString &) { return 5; }),
        FinPrograma);
    EXPECT_EQ(llamadas, 1);
    InstalarSalida(anterior);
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
    EXPECT_EQ(Carpetas::BuscarArchivo(dir.path(), QStringLiteral("REPORTES\\recibo.rpt")),
        dir.filePath(QStringLiteral("Reportes/Recibo.RPT")));
    EXPECT_EQ(Carpetas::BuscarArchivo(dir.path(), QStringLiteral("nuevo.txt")),
        dir.filePath(QStringLiteral("nuevo.txt")));
    EXPECT_EQ(Carpetas::Unir(QStringLiteral("/a/b\\"), QStringLiteral("\\c\\d.txt")),
        QStringLiteral("/a/b/c/d.txt"));
}

TEST(Carpetas, LaCarpetaDelProgramaSeCreaConLosValoresInstalados)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("defectos/Styles")));
    QFile f(dir.filePath(QStringLiteral("defectos/Styles/azul.qss")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("QWidget{}");
    f.close();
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
