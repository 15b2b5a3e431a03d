#pragma once

// The program's main window with the screens it opens wired as the program wires them at
// its start; only the dialog seam is the test's. Shared by the tests that drive the screens
// together and by the one that checks every window on the display.

#include "../collections/AccesoVentana.h"
#include "../collections/BaseCobranzas.h"
#include "DialogosGuion.h"
#include "FrmCobranzasReparto.h"
#include "FrmConsCpteVtasDetalle.h"
#include "FrmControlReparto.h"
#include "FrmEnviar.h"
#include "ListaVista.h"
#include "PantallasPrograma.h"
#include "PantallasSuite.h"
#include "Sesion.h"
#include "clsReportes.h"
#include "frmControlLiquidacion.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

class ProgramaEnPantalla : public BaseCobranzas
{
protected:
    void SetUp() override
    {
        BaseCobranzas::SetUp();
        ConectarPantallasDelPrograma();
    }
    void TearDown() override
    {
        if (auto &envio = Sesion::Actual().Modulo<EstadoEnvio>().pantalla)
            delete envio.data();
        v.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        BaseCobranzas::TearDown();
    }

    // The program's window as the start shows it, placed and shown by `mostrar`, with the
    // trip's guide typed and Enter pressed.
    void CargarViaje(const QString &viaje, const std::function<void(QWidget &)> &mostrar)
    {
        v = std::make_unique<FrmCobranzasReparto>();
        v->Form_Load();
        mostrar(*v);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(v.get()));
        QLineEdit *guia = Vista(v).txtFields[0];
        guia->setFocus();
        guia->selectAll();
        QTest::keyClicks(guia, viaje);
        QTest::keyClick(guia, Qt::Key_Return);
        ASSERT_GT(Vista(v).ListView1->CantidadFilas(), 1) << "the trip's vouchers are listed";
    }
    QPushButton *Boton(const char *nombre)
    {
        return v->findChild<QPushButton *>(QString::fromLatin1(nombre));
    }

    GuionDialogos guion;
    std::unique_ptr<FrmCobranzasReparto> v;
};
