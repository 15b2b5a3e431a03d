#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef QV_PRUEBAS_VENTANAS
#include "TraduccionQt.h"
#include <QApplication>
using Aplicacion = QApplication;
#else
#include <QCoreApplication>
using Aplicacion = QCoreApplication;
#endif

// Every test binary runs with the es-AR locale pinned, and with a GUI application on the
// offscreen platform when it tests windows (a core application when its library has none).
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
        qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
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
#ifdef QV_PRUEBAS_VENTANAS
    // Qt's standard buttons in Spanish, as the program shows them.
    CargarTraduccionQt();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
