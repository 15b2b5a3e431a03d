#include "AjustesConexion.h"
#include "AplicarSkin.h"
#include "Carpetas.h"
#include "EstadoInicio.h"
#include "FormatearFormulario.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsArchivoIni.h"
#include "clsSistema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <memory>

namespace {

// The skin styles as sheets in the program folder's Styles, each naming its own file.
class PruebaAspecto : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        const QString carpeta = QDir(Carpetas::Programa()).filePath(QStringLiteral("Styles"));
        QDir().mkpath(carpeta);
        for (const char *nombre :
            {"Vista.qss", "WinXP.Luna.qss", "WinXP.Royale.qss", "iTunes.qss", "Office2007.qss"}) {
            QFile hoja(QDir(carpeta).filePath(QString::fromLatin1(nombre)));
            ASSERT_TRUE(hoja.open(QIODevice::WriteOnly));
            hoja.write(QByteArray("/* ") + nombre + " */ QWidget { color: #123456; }");
        }
    }
    static QString Seccion(const QString &base)
    {
        return clsSistema::NombreUsuario().toUpper() + QLatin1Char('_') + base.toUpper()
            + QStringLiteral("Styles");
    }
    static void Estilo(const QString &base, const QString &valor)
    {
        const QString ini = QDir(Carpetas::Programa()).filePath(QStringLiteral("Morvelt.INI"));
        ASSERT_TRUE(clsArchivoIni(ini).Escribir(Seccion(base), QStringLiteral("Styles"), valor));
    }
    // The sheet the skin gave the form, by the file name it carries.
    static QString Hoja(QWidget &formulario)
    {
        const QString hoja = formulario.styleSheet();
        return hoja.section(QLatin1Char(' '), 1, 1);
    }
};

} // namespace

// No entry: the iTunes-type style 4. Styles by number, anything else (0, 7, a text) the
// Office 2007 sheet; the entry is read per Windows user and database.
TEST_F(PruebaAspecto, EstiloPorUsuarioYBase)
{
    QWidget formulario;
    AplicarSkin(&formulario);
    EXPECT_EQ(Sesion::Actual().Modulo<EstadoSkin>().gEstiloSkin, 4);
    EXPECT_EQ(Hoja(formulario), QStringLiteral("iTunes.qss"));

    const QString base = Bd().BaseDeDatos;
    struct Caso
    {
        const char *valor;
        const char *hoja;
    };
    const Caso casos[] = {{"1", "Vista.qss"}, {"2", "WinXP.Luna.qss"}, {"3", "WinXP.Royale.qss"},
        {"4", "iTunes.qss"}, {"7", "Office2007.qss"}, {"0", "Office2007.qss"},
        {"abc", "Office2007.qss"}};
    for (const auto &c : casos) {
        Estilo(base, QString::fromLatin1(c.valor));
        QWidget otro;
        AplicarSkin(&otro);
        EXPECT_EQ(Hoja(otro), QString::fromLatin1(c.hoja)) << c.valor;
    }

    // Another database of the same user has its own entry (none: style 4).
    Estilo(QStringLiteral("OTRA"), QStringLiteral("1"));
    Estilo(base, QStringLiteral("2"));
    QWidget segundo;
    AplicarSkin(&segundo);
    EXPECT_EQ(Hoja(segundo), QStringLiteral("WinXP.Luna.qss"));
}

// A form gets the icon, the system's appearance and the workstation's toolbar style; one
// named FrmMDI gets the icon only.
TEST_F(PruebaAspecto, FormatearFormularioIconoAparienciaYBarras)
{
    QPixmap dibujo(16, 16);
    dibujo.fill(Qt::red);
    ASSERT_TRUE(
        dibujo.save(QDir(Carpetas::Programa()).filePath(QStringLiteral("dalvect.ico")), "ICO"));

    const auto formulario = [](const char *nombre) {
        auto ventana = std::make_unique<QMainWindow>();
        ventana->setObjectName(QString::fromLatin1(nombre));
        ventana->setLocale(QLocale::c());
        for (const char *barra : {"Vantrel1", "TBarRep1", "Util0011", "OtraBarra"}) {
            auto *t = ventana->addToolBar(QString::fromLatin1(barra));
            t->setObjectName(QString::fromLatin1(barra));
            t->addAction(QStringLiteral("A"));
            for (auto *boton : t->findChildren<QToolButton *>())
                boton->setAutoRaise(false);
        }
        return ventana;
    };
    const auto levantados = [](QMainWindow &v, const char *barra) {
        const auto botones
            = v.findChild<QToolBar *>(QString::fromLatin1(barra))->findChildren<QToolButton *>();
        return !botones.isEmpty()
            && std::all_of(botones.begin(), botones.end(),
                [](const QToolButton *b) { return b->autoRaise(); });
    };

    Sesion::Actual().Modulo<EstadoInicio>().gFlatToolbars = 1;
    auto comun = formulario("FrmAlgo");
    FormatearFormulario(comun.get());
    EXPECT_FALSE(comun->windowIcon().isNull());
    EXPECT_EQ(comun->locale(), QLocale(QLocale::Spanish, QLocale::Argentina));
    for (const char *barra : {"Vantrel1", "TBarRep1", "Util0011"})
        EXPECT_TRUE(levantados(*comun, barra)) << barra;
    EXPECT_FALSE(levantados(*comun, "OtraBarra"));

    // Toolbars not flat: raised buttons lose their flat look.
    Sesion::Actual().Modulo<EstadoInicio>().gFlatToolbars = 0;
    auto relieve = formulario("FrmOtro");
    for (auto *boton : relieve->findChildren<QToolButton *>())
        boton->setAutoRaise(true);
    FormatearFormulario(relieve.get());
    for (const char *barra : {"Vantrel1", "TBarRep1", "Util0011"})
        EXPECT_FALSE(levantados(*relieve, barra)) << barra;
    EXPECT_TRUE(levantados(*relieve, "OtraBarra"));

    auto mdi = formulario("frmMDI");
    FormatearFormulario(mdi.get());
    EXPECT_FALSE(mdi->windowIcon().isNull());
    EXPECT_EQ(mdi->locale(), QLocale::c()) << "FrmMDI: no system appearance";
    EXPECT_FALSE(levantados(*mdi, "Vantrel1"));

    // The program's own icon comes before the file beside it; the file is the fallback.
    const auto color
        = [](const QWidget &v) { return v.windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8); };
    EXPECT_EQ(color(*comun), QColor(Qt::red));
    QPixmap propio(16, 16);
    propio.fill(Qt::blue);
    QApplication::setWindowIcon(QIcon(propio));
    auto conPropio = formulario("FrmTercero");
    FormatearFormulario(conPropio.get());
    QApplication::setWindowIcon(QIcon());
    EXPECT_EQ(color(*conPropio), QColor(Qt::blue));
}
