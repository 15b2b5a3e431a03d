/*
 * Fills in missing cash desk settings and checks the accounts and voucher type that depend on
 * them. Each default is written before the lookup that reads it back, so the order of the steps
 * matters. Some gaps only warn the operator, while a missing cash account ends the program. The
 * account found on the way is also the one whose denominations are completed at the end.
 */
#include "ConfiguracionCaja.h"

#include "Configuracion.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "TransaccionGuion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

using namespace Qt::StringLiterals;

void DatosObligatorios()
{
    auto &bd = Sesion::Actual().gBD();
    if (Cfg(u"TPV_CAJADESTINO"_s).isEmpty())
        GrabaDfg(u"TPV_CAJADESTINO"_s, u"1"_s);
    if (Cfg(u"TPV_CUENTADIF"_s).trimmed().isEmpty())
        Dialogos().MsgBox(u"Debe configurar una cuenta contable con el codigo para diferencias "
                          "de Balanceo \r\nDesde Utilidades, Configuracion del Sistema, Solapa "
                          "Caja y Bancos"_s,
            vb::Question | vb::OKOnly, u"Aviso al operador!"_s);
    if (Cfg(u"MedioDePagoContado"_s).isEmpty())
        GrabaDfg(u"MedioDePagoContado"_s, u"EF"_s);
    // The setting holds an optional code, not the account itself; the lookup turns it into the
    // account's Codigo, which the denomination rows are stored under.
    const QString cuenta = bd.ObtenerValor(u"ma_cuentas"_s, Cfg(u"MedioDePagoContado"_s).trimmed(),
                                 u"Codigo"_s, u"CodigoOpcional"_s)
                               .toString();
    if (cuenta.isEmpty()) {
        Dialogos().MsgBox(u"Debe configurar una cuenta contable con el codigo opcional "_s
                + Cfg(u"MedioDePagoContado"_s)
                + u"\r\nNo podra continuar hasta realizar esta configuracion"_s,
            vb::OKOnly);
        // The message comes first so the operator learns why the program ends. The steps below
        // need a real account code.
        TerminarPrograma(1);
    }
    if (Cfg(u"EQU_CYB_CreditoCaja"_s).trimmed().isEmpty())
        GrabaDfg(u"EQU_CYB_CreditoCaja"_s, u"CC"_s);
    const QString tipo = Cfg(u"EQU_CYB_CreditoCaja"_s).trimmed();
    if (!bd.ExisteRegistro(u"V_TA_CPTE"_s, clsUtilidades::TextoAncho(tipo, 4), u"CODIGO"_s))
        Dialogos().MsgBox(u"Error, Comprobante "_s + tipo
                + u" , no se ha encontrado el comprobante configurado"_s,
            vb::Critical | vb::OKOnly, u"ATENCION"_s);
    // One existing row is enough to leave the account alone, so a list that was adapted to other
    // denominations is not topped up with the defaults.
    if (bd.ExisteRegistro(u"ta_monedas_billete"_s, cuenta.trimmed(), u"CUENTA"_s))
        return;
    // The eleven rows go in together: a failure leaves none, so the next check adds them all.
    QStringList sentencias;
    for (const char *d : {"100", "50", "20", "10", "5", "2", "1", "0.50", "0.25", "0.10", "0.05"})
        sentencias << u"INSERT INTO ta_monedas_billete (CUENTA,DENOMINACION) VALUES("_s
                + bd.FormatoSql(cuenta) + u","_s + bd.FormatoSql(QString::fromLatin1(d), u"@"_s)
                + u")"_s;
    TransaccionGuion transaccion(bd);
    if (transaccion.Ejecutar(sentencias))
        transaccion.Confirmar();
}
