#pragma once

#include "DialogosGuion.h"
#include "GrabacionCobranzas.h"
#include "Moneda.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

// A collection of the demo trip recorded by the program's own recording, for the tests of
// what reads receipts back (pages, reprints, reports).
namespace CobroEnViaje {

inline const QString Viaje = QStringLiteral("000100000002X");
inline const QString Panaderia = QStringLiteral("1130004");

// FC 000100000103A (650,00, PANADERIA LA ESPIGA) as the trip's voucher list hands it to the
// recording.
inline FilaCobranza FilaFc103(const char *saldo, const char *cobrado)
{
    FilaCobranza f;
    f.marcada = true;
    f.clave = QStringLiteral("dFC  000100000103A") + Panaderia;
    f.datos.documento = {QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000103"),
        QStringLiteral("A"), Panaderia};
    f.datos.importe = Moneda::DesdeEntero(650);
    f.datos.saldo = *Moneda::Leer(QString::fromLatin1(saldo));
    f.datos.cobrado = *Moneda::Leer(QString::fromLatin1(cobrado));
    f.datos.concepto = QStringLiteral("Cob. FC 000100000103A");
    return f;
}

// Records the one row as the window's F2 does, on the cash account, in trip mode, dated
// `fecha`; the receipt it recorded.
inline ReciboGrabado Grabar(GuionDialogos &guion, const FilaCobranza &fila, const QString &fecha)
{
    EntradaGrabacion e;
    e.filas = {fila};
    e.cuentaCaja = QStringLiteral("1110101");
    e.guia = Viaje;
    e.fechaCobranza = fecha;
    e.modoViaje = true;
    e.cobrarHabilitado = true;
    e.unegocio = QStringLiteral("1");
    e.huboError = true;
    guion->MsgBox(vb::OK, GrabacionCobranzas::Exito);
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(e);
    EXPECT_FALSE(r.fallo);
    EXPECT_FALSE(guion->Pendientes());
    return r.recibos.size() == 1 ? r.recibos[0] : ReciboGrabado{};
}

// FC 103 collected in full on `fecha`: the receipt CBCT 000100000002X. Its application is
// checked as the readers get it, both voucher ids filled in by the database (readers find
// older rows without them by branch, number and letter, and show them alike).
inline ReciboGrabado GrabarFc103Entera(GuionDialogos &guion, const QString &fecha)
{
    const ReciboGrabado r = Grabar(guion, FilaFc103("650", "650"), fecha);
    EXPECT_EQ(r.tipo + u' ' + r.numero, QStringLiteral("CBCT 000100000002X"));
    EXPECT_EQ(UnoEn(Sesion::Actual().gBD(),
                  QStringLiteral("SELECT IDCOMPROBANTE || '|' || IDCOMPROBANTE_ORIGEN FROM "
                                 "MV_APLICACION WHERE TC = 'CBCT' AND NUMERO = '00000002'")),
        QStringLiteral("000100000002X|000100000103A"));
    return r;
}

} // namespace CobroEnViaje
