#include "AperturaCaja.h"

#include "Configuracion.h"
#include "FrmBilletes.h"
#include "FrmSalidaCaja.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "frmDatosLIVA.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

void CargarGastosReparto(QWidget *padre, const QString &guia)
{
    auto &bd = Sesion::Actual().gBD();
    // Neither the mode nor the guide is checked: the screen opens for whatever the guide
    // box holds.
    FrmSalidaCaja pantalla(padre);
    pantalla.Recepcion = guia.trimmed();
    pantalla.TC_DEFAULT = Cfg(u"EQU_CYB_CreditoCaja"_s).trimmed();
    pantalla.CUENTA_DEFAULT = bd.ObtenerValor(u"ma_cuentas"_s, Cfg(u"MedioDePagoContado"_s),
                                    u"Codigo"_s, u"CodigoOpcional"_s)
                                  .toString();
    pantalla.Importe = QString();
    pantalla.PedirDatosIva = [&pantalla](const CajasLibroIva &cajas) {
        frmDatosLIVA dialogo(&pantalla);
        dialogo.Poner(cajas);
        Dialogos().EjecutarDialogo(dialogo);
        return dialogo.aceptar ? std::optional<CajasLibroIva>(dialogo.Leer()) : std::nullopt;
    };
    pantalla.Cargar();
    pantalla.PonerTexto(u"Observaciones"_s, u"Gastos Reparto "_s + guia.trimmed());
    Dialogos().EjecutarDialogo(pantalla);
}

void ContarBilletes(
    QWidget *padre, const QString &guia, const QString &fechaOperativa, bool modoViaje)
{
    const QString nro = guia.trimmed();
    if (modoViaje && nro.isEmpty()) {
        Dialogos().MsgBox(u"Primero debe seleccionar una Guia de Carga!!"_s, vb::Critical,
            u"Aviso al Operador"_s);
        return;
    }
    // The screen loads with its date and trip set; in the trip mode the guide is looked up
    // then, and one that is no trip ends here without showing it.
    FrmBilletes pantalla(padre);
    pantalla.FechaOperativa = fechaOperativa;
    pantalla.NroGuia = nro;
    pantalla.Command1->hide();
    pantalla.Cargar();
    if (modoViaje
        && !Sesion::Actual().gBD().ExisteRegistro(u"MV_VIAJES"_s, nro, u"IDCOMPROBANTE"_s)) {
        Dialogos().MsgBox(
            u"El numero de Guia ingresado no existe!!!"_s, vb::Critical, u"Aviso al Operador"_s);
        return;
    }
    pantalla.setWindowTitle(u"Conteo de Billetes"_s);
    Dialogos().EjecutarDialogo(pantalla);
}
