#pragma once

#include "MSComm.h"
#include "Moneda.h"
#include "RejillaTexto.h"

#include <QString>
#include <array>

// The print toolbar of the sales host form: five buttons, each pressed or not. Nothing in
// this program reads them; a voucher-entry form of the suite prints or mails by them.
class BarraImpresion
{
public:
    struct Boton
    {
        QString Caption;
        bool Presionado = false;
    };
    BarraImpresion();
    // Buttons numbered from 1: 1 "Imprimir Comprobante", 2 "Fijar Fecha de Facturación",
    // 3 "Fijar Cliente", 4 "Cambiar usuario", 5 "Mensaje". Another number raises ErrorVB 9.
    Boton &Button(int indice);
    const Boton &Button(int indice) const;
    int Count() const { return static_cast<int>(botones_.size()); }

private:
    std::array<Boton, 5> botones_;
};

// The sales host form, never shown: one per session (Sesion::Actual().Modulo<FrmMvVentas>()),
// created on first use and kept until the program ends. The shared voucher code finds here,
// under fixed names, an other-concepts grid (the totals screen sums its "Recargo" rows), a
// second grid, the serial port the kitchen tickets write to and the print toolbar.
class FrmMvVentas
{
public:
    FrmMvVentas();

    QString Caption = QStringLiteral("Form1");
    RejillaMemoria MSFlexGrid3;
    RejillaMemoria MSFlexGrid1;
    MSComm MSComm1;
    BarraImpresion TbarImp;

    // The procedures a voucher-entry form carries; here they do nothing.
    void AgregoRegargo(Moneda &cualquierimporte);
    void MSComm1_OnComm();
    void AnulacionCompleta(
        const QString &tc, const QString &sucursal, const QString &numero, const QString &letra);
    void ObtieneBorrador();
};

// Values of the session the voucher screens share with their host form: whether the voucher
// goes by e-mail, and the two switches by which a host has the totals screen accept itself
// (nothing in this program sets them).
struct GlobalesComprobante
{
    bool gEnviarEmailComprobante = false;
    bool gAceptarAlCargar = false;
    bool gAceptarAlActivar = false;
    bool gNumerarSinClave = false;
};
