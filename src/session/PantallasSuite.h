#pragma once

#include <QString>

#include <functional>

class QWidget;

// Screens that a higher library builds and a lower one opens. The caller reaches them
// through the session (Sesion::Actual().Modulo<PantallasSuite>()); the program fills each
// entry at start with the library that builds the screen. An empty entry means the screen
// is not part of this build: the caller says so with PantallaNoDisponible.
struct PantallasSuite
{
    // Route closing report, modeless: trip mode or period mode, date range, trip number.
    std::function<void(QWidget *padre, bool esReparto, const QString &fhd, const QString &fhh,
        const QString &nroReparto)>
        controlReparto;
    // Settlement control, modal, for the trip in the guide box.
    std::function<void(QWidget *padre, const QString &guia)> controlLiquidacion;
    // Voucher detail window, modeless: type, branch (4), number (8), letter (1), sales side.
    std::function<void(QWidget *padre, const QString &tc, const QString &sucursal,
        const QString &numero, const QString &letra, bool esVenta)>
        detalleComprobante;
    // Sending screen for one file (an account code may be empty).
    std::function<void(const QString &cuenta, const QString &archivo)> enviarMailEspecial;
};

// Tells the operator, through the dialog seam, that the named screen is not available in
// this program yet.
void PantallaNoDisponible(const QString &pantalla);
