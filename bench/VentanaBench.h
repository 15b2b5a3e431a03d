#pragma once

// What the benchmarks that drive the collections window share: waiting until the event loop
// has nothing left to do, the window opened as the program opens it, and a trip typed and
// loaded in it.

#include "AccesoVentana.h"
#include "FrmCobranzasReparto.h"
#include "ListaVista.h"
#include "ViajeBench.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace bench {

// Runs the event loop until no event is pending: posted events, timers due, window-system
// events (synchronised with the window system, so that what the X server sends back after a
// repaint is handled too).
inline void EsperarReposo()
{
    QAbstractEventDispatcher *despachador = QAbstractEventDispatcher::instance();
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
        bool hubo = false;
        while (despachador->processEvents(QEventLoop::AllEvents))
            hubo = true;
        if (!hubo)
            break;
    }
}

// The window as the program opens it: loaded, then shown maximised, and idle.
inline std::unique_ptr<FrmCobranzasReparto> AbrirVentana()
{
    auto v = std::make_unique<FrmCobranzasReparto>();
    v->Form_Load();
    v->showMaximized();
    EsperarReposo();
    return v;
}

// The trip typed in the guide box and Enter pressed, until the window is idle again; the
// seconds it took.
inline double CargarViajeEnVentana(FrmCobranzasReparto &v)
{
    QLineEdit *caja = Vista(v).txtFields[0];
    caja->setText(Viaje);
    caja->setFocus();
    QElapsedTimer reloj;
    reloj.start();
    QTest::keyClick(caja, Qt::Key_Return);
    EsperarReposo();
    return reloj.nsecsElapsed() / 1e9;
}

// Chooses the cash account in the window's list; false when it is not there.
inline bool ElegirCuentaCaja(FrmCobranzasReparto &v, const QString &cuenta)
{
    QComboBox *medios = Vista(v).CmbMediosDePago;
    for (int i = 0; i < medios->count(); ++i) {
        medios->setCurrentIndex(i);
        if (v.CuentaMedioDePago() == cuenta)
            return true;
    }
    return false;
}

} // namespace bench
