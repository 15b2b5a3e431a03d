/*
 * Exercises the session's progress banner, driving Dll_Display and reading back the labels,
 * button, flags and paint events of its Lbf_CtrlDisplay window. CartelInicio opens the window with
 * a title and with or without a cancel button, CartelMostrar writes the lines and reports a cancel
 * through its first argument, and CartelCerrar discards the window, after which Ventana() is null.
 * The banner belongs to the session, so tests reach it through Compartido() and the fixture
 * restarts the session around each of them.
 */
#include "Dll_Display.h"
#include "Lbf_CtrlDisplay.h"
#include "RevisionVentana.h"
#include "Sesion.h"
#include "UnidadesVB.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Cartel : public ::testing::Test
{
protected:
    // Several tests end with the banner still open; restarting on both sides keeps its window,
    // lines and cancel from reaching the next test.
    void SetUp() override { Sesion::Reiniciar(); }
    void TearDown() override { Sesion::Reiniciar(); }

    // Ventana() is dereferenced unchecked, so a window must exist: call it after CartelInicio or
    // CartelMostrar, not after CartelCerrar. Lines count from 0.
    static QString Linea(Dll_Display &d, int i) { return d.Ventana()->LblCtrol[i]->text(); }
};

// Every caller of the session reaches the same banner (a window opened through one
// reference is seen through another); a new session starts without one.
TEST_F(Cartel, ElBannerEsUnoSoloPorSesion)
{
    Dll_Display::Compartido().CartelInicio(QStringLiteral("Cargando Datos"), false);
    Dll_Display &otro = Dll_Display::Compartido();
    // An ASSERT, because the lines below dereference the pointer.
    ASSERT_NE(otro.Ventana(), nullptr);
    EXPECT_EQ(otro.Ventana()->windowTitle(), QStringLiteral("Cargando Datos"));
    bool cancelado = true;
    otro.CartelMostrar(cancelado, QStringLiteral("una linea"));
    EXPECT_EQ(Linea(Dll_Display::Compartido(), 0), QStringLiteral("una linea"));

    Sesion::Reiniciar();
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
}

TEST_F(Cartel, LasLineasDadasReemplazanLasOmitidasQuedanYNuloVacia)
{
    Dll_Display &d = Dll_Display::Compartido();
    d.CartelInicio(QStringLiteral("Conectando Base de Datos"), false);
    // Starts as true so that the false expected below proves CartelMostrar wrote it.
    bool cancelado = true;
    d.CartelMostrar(cancelado, QStringLiteral("Iniciando Aplicacion"),
        QStringLiteral("CobranzasReparto"), QStringLiteral("Espere por favor"));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(d.Ventana()->windowTitle(), QStringLiteral("Conectando Base de Datos"));
    EXPECT_TRUE(d.Ventana()->isVisible());

    d.CartelMostrar(cancelado, QVariant(), std::nullopt, 2.5);
    EXPECT_EQ(Linea(d, 0), QString());
    EXPECT_EQ(Linea(d, 1), QStringLiteral("CobranzasReparto"));
    EXPECT_EQ(Linea(d, 2), QStringLiteral("2,5"));

    d.CartelMostrar(cancelado);
    EXPECT_EQ(Linea(d, 1), QStringLiteral("CobranzasReparto"));
    EXPECT_EQ(Linea(d, 2), QStringLiteral("2,5"));
}

TEST_F(Cartel, ElBotonCancelarQuedaAbortadoHastaQueSeCierra)
{
    Dll_Display &d = Dll_Display::Compartido();
    d.CartelInicio(QStringLiteral("Cargando Datos"), true);
    // The button goes with its window, so this pointer is good only until CartelCerrar below.
    QPushButton *boton = d.Ventana()->CmdDisplayCancelar;
    EXPECT_TRUE(boton->isVisible());
    EXPECT_EQ(boton->text(), QStringLiteral("&Cancelar"));
    bool cancelado = true;
    d.CartelMostrar(cancelado, QStringLiteral("Obteniendo datos"));
    EXPECT_FALSE(cancelado);
    RevisarVentana(*d.Ventana(), QStringLiteral("cartel_cargando"));

    // The second click must not undo the first. The caller learns of the cancel at its next
    // CartelMostrar.
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(boton->text(), QStringLiteral("Abortado"));
    d.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);

    // A second start on the same window keeps its lines and its cancel.
    d.CartelInicio(QStringLiteral("Otra vez"), true);
    d.CartelMostrar(cancelado);
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(Linea(d, 0), QStringLiteral("Obteniendo datos"));

    d.CartelCerrar();
    EXPECT_EQ(d.Ventana(), nullptr);
    d.CartelInicio(QStringLiteral("Cargando Datos"), true);
    d.CartelMostrar(cancelado);
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(Linea(d, 0), QString());
}

TEST_F(Cartel, SinCancelarElBotonNoSeVe)
{
    Dll_Display &d = Dll_Display::Compartido();
    d.CartelInicio(QStringLiteral("Aplicando Cobranzas"), false);
    EXPECT_FALSE(d.Ventana()->CmdDisplayCancelar->isVisible());
    bool cancelado = true;
    d.CartelMostrar(cancelado);
    EXPECT_FALSE(cancelado);
}

TEST_F(Cartel, MostrarSinVentanaCargaUnaOcultaYCerrarLaDescarta)
{
    Dll_Display &d = Dll_Display::Compartido();
    d.CartelCerrar(); // nothing open: harmless
    bool cancelado = true;
    // Without a CartelInicio first, the window is created to hold the line but stays hidden.
    d.CartelMostrar(cancelado, QStringLiteral("x"));
    ASSERT_NE(d.Ventana(), nullptr);
    EXPECT_FALSE(d.Ventana()->isVisible());
    EXPECT_FALSE(cancelado);
    d.CartelCerrar();
    EXPECT_EQ(d.Ventana(), nullptr);
}

// Counts the paint events a widget gets.
class ContadorPintado : public QObject
{
public:
    int pintados = 0;
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint)
            ++pintados;
        // False lets the event go on to the label, which still paints itself.
        return false;
    }
};

// Updates that come within the interval of the last paint change the lines at once but are
// painted together when it is over: at the next update past it, or from the event loop when
// no update comes. The first update after the banner is shown paints at once.
TEST_F(Cartel, LasActualizacionesSeguidasSePintanJuntasCadaIntervalo)
{
    Dll_Display &d = Dll_Display::Compartido();
    // The banner reads its time from this variable, so the test moves the clock by assigning it
    // and needs no real waiting.
    qint64 ahora = 1000;
    d.reloj = [&] { return ahora; };
    d.CartelInicio(QStringLiteral("Cargando Datos"), true);
    ContadorPintado contador;
    QLabel *linea = d.Ventana()->LblCtrol[0];
    linea->installEventFilter(&contador);
    bool cancelado = true;
    d.CartelMostrar(cancelado, QStringLiteral("fila 1"));
    // A lower bound, since one update may bring more than one paint event; the steps below
    // likewise compare counts before and after.
    const int primero = contador.pintados;
    EXPECT_GE(primero, 1) << "the first update paints";

    struct Paso
    {
        qint64 ms; // since the first update
        const char *texto;
        bool pinta;
    };
    // The interval runs from the last paint, not from the first update. At 10 and 30 ms it is not
    // over; at exactly IntervaloPintado it is, so "fila 4" paints; "fila 5" comes 5 ms after that
    // paint and has to wait again.
    const Paso pasos[] = {{10, "fila 2", false}, {30, "fila 3", false},
        {Dll_Display::IntervaloPintado, "fila 4", true},
        {Dll_Display::IntervaloPintado + 5, "fila 5", false}};
    for (const Paso &p : pasos) {
        ahora = 1000 + p.ms;
        const int antes = contador.pintados;
        d.CartelMostrar(cancelado, QString::fromLatin1(p.texto));
        EXPECT_EQ(Linea(d, 0), QString::fromLatin1(p.texto));
        EXPECT_EQ(contador.pintados > antes, p.pinta) << p.texto;
    }
    // No further update: the last line is painted from the event loop.
    const int antes = contador.pintados;
    // Runs the event loop until the pending "fila 5" is painted; afterwards the window must not be
    // left with its updates disabled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return contador.pintados > antes; }));
    EXPECT_TRUE(d.Ventana()->updatesEnabled());
    d.CartelCerrar();
}

TEST_F(Cartel, LaAnimacionDaLaVueltaEnDoceCuadros)
{
    // Built directly and stepped by calling the timer's handler. The event loop does not run here,
    // so the active timer adds no frames of its own.
    Lbf_CtrlDisplay ventana;
    EXPECT_EQ(ventana.Contador(), 0);
    EXPECT_EQ(ventana.CuadroMostrado(), 1);
    EXPECT_EQ(ventana.Timer1.interval(), 100);
    EXPECT_TRUE(ventana.Timer1.isActive());
    std::vector<int> cuadros;
    for (int i = 0; i < 14; ++i) {
        ventana.Timer1_Timer();
        cuadros.push_back(ventana.CuadroMostrado());
    }
    // Frame 1 is already showing at the start and the first tick shows it again; tick 12 shows
    // frame 12, tick 13 wraps to 1 and tick 14 gives 2.
    EXPECT_EQ(cuadros, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}));
}

TEST_F(Cartel, LaVentanaEsSinBordeTranslucidaYCentrada)
{
    Dll_Display &d = Dll_Display::Compartido();
    d.CartelInicio(QStringLiteral("x"), false);
    const Lbf_CtrlDisplay *v = d.Ventana();
    EXPECT_TRUE(v->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NEAR(v->windowOpacity(), 200.0 / 255.0, 0.01);
    // 7845 x 2790 twips; centred on the screen both ways.
    EXPECT_EQ(v->size(), QSize(UnidadesVB::Pixeles(7845), UnidadesVB::Pixeles(2790)));
    // One pixel of tolerance, because QRect::center() works in whole pixels and rounds for even
    // sizes.
    const QRect pantalla = v->screen()->geometry();
    EXPECT_LE(std::abs(v->geometry().center().x() - pantalla.center().x()), 1);
    EXPECT_LE(std::abs(v->geometry().center().y() - pantalla.center().y()), 1);
    // Qt hides a window when its flags change, so it has to be shown again for the visibility
    // check below to hold.
    d.SetSiempre_Visible(true);
    EXPECT_TRUE(d.Ventana()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(d.Ventana()->isVisible());
}

} // namespace
