#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef QV_PRUEBAS_VENTANAS
#include "TraduccionQt.h"
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <cstdio>
using Aplicacion = QApplication;
#else
#include <QCoreApplication>
using Aplicacion = QCoreApplication;
#endif

#ifdef QV_PRUEBAS_VENTANAS
namespace {

// Nothing on a bare X server gives a window the focus when it is shown; a desk's window
// manager does, and so does the offscreen platform the other tests run on. Each window that
// takes the focus is made the active one as it is shown.
class ActivarAlMostrar : public QObject
{
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType())
            return false;
        auto *ventana = static_cast<QWidget *>(objeto);
        const Qt::WindowType tipo = ventana->windowType();
        if (ventana->isWindow() && (tipo == Qt::Window || tipo == Qt::Dialog || tipo == Qt::Tool)
            && !ventana->testAttribute(Qt::WA_ShowWithoutActivating)
            && !ventana->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
            // Once it is up: the show event comes before the window is visible.
            QMetaObject::invokeMethod(
                this,
                [ventana = QPointer<QWidget>(ventana)] {
                    if (ventana && ventana->isVisible()) {
                        ventana->activateWindow();
                        QApplication::setActiveWindow(ventana);
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace
#endif

// Every test binary runs with the es-AR locale pinned, and with a GUI application on the
// offscreen platform when it tests windows (a core application when its library has none);
// the window cases that take pictures (QV_PRUEBAS_PANTALLA) run on the X server in DISPLAY.
int main(int argc, char **argv)
{
#ifdef QV_PRUEBAS_VENTANAS
    const bool enPantalla = qEnvironmentVariableIntValue("QV_PRUEBAS_PANTALLA") == 1;
#else
    const bool enPantalla = false;
#endif
    if (enPantalla)
        qputenv("QT_QPA_PLATFORM", "xcb;offscreen"); // offscreen only to say what is missing
    else if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    Aplicacion app(argc, argv);
    // The test process's own temporary root: nothing a test writes there (pages, prints, the
    // error log) meets another test binary's or a running copy of the program's. Tests that
    // point TMPDIR elsewhere for a while put this one back (QV_TMPDIR_PRUEBAS).
    QTemporaryDir temporal;
    if (temporal.isValid()) {
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        qputenv("QV_TMPDIR_PRUEBAS", QFile::encodeName(temporal.path()));
    }
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QV_PRUEBAS_VENTANAS
    // Qt's standard buttons in Spanish, as the program shows them.
    CargarTraduccionQt();
    if (enPantalla && QGuiApplication::platformName() != QStringLiteral("xcb")) {
        const std::string motivo = "no hay servidor X en DISPLAY=\""
            + qgetenv("DISPLAY").toStdString()
            + "\": las pruebas que toman capturas corren en uno (./test.sh inicia un Xvfb "
              "propio)";
        // Where a display was promised (QV_EXIGIR_PANTALLA, set by ./test.sh) its absence
        // fails the case; elsewhere the case is skipped.
        if (qEnvironmentVariableIntValue("QV_EXIGIR_PANTALLA") == 1) {
            std::fprintf(stderr, "%s\n", motivo.c_str());
            return 1;
        }
        // Reported as skipped by ctest, with the reason.
        std::printf("[  SKIPPED ] %s\n", motivo.c_str());
        return 0;
    }
    ActivarAlMostrar activar;
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        app.installEventFilter(&activar);
#endif
    return RUN_ALL_TESTS();
}
