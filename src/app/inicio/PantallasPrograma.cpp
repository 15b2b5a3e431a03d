#include "PantallasPrograma.h"

#include "FrmConsCpteVtasDetalle.h"
#include "FrmControlReparto.h"
#include "FrmEnviar.h"
#include "PantallasSuite.h"
#include "Sesion.h"
#include "clsReportes.h"
#include "frmControlLiquidacion.h"

void ConectarPantallasDelPrograma()
{
    auto &pantallas = Sesion::Actual().Modulo<PantallasSuite>();
    pantallas.controlReparto = MostrarControlReparto;
    pantallas.controlLiquidacion = MostrarControlLiquidacion;
    pantallas.enviarMailEspecial = [](const QString &cuenta, const QString &archivo) {
        EnviarMail_Especial(cuenta, archivo);
    };
    pantallas.detalleComprobante = &FrmConsCpteVtasDetalle::Abrir;
    // A report run to the mail destination opens the sending screen with its PDF attached; a
    // further copy of the same print joins the attachments of the open screen.
    Reportes().FijarEnvioCorreo(&FrmEnviar::AbrirConReporte);
}
