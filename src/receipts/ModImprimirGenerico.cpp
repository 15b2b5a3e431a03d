#include "ModImprimirGenerico.h"

#include "Configuracion.h"
#include "EstadoRecibo.h"
#include "GeneraAuxiliarComprobantes.h"
#include "GeneraAuxiliarRecibo.h"
#include "ImprimirComprobante.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString Rutina = u"ReimprimirComprobante"_s;

void NoExiste(const QString &tc, const QString &id)
{
    Dialogos().MsgBox(u"El comprobante %1 %2-%3 no existe."_s.arg(tc, id.left(4), id.mid(4)),
        vb::Information | vb::OKOnly, u"Aviso al Operador"_s);
}

// Whether the voucher's header row is there. A read that fails goes to the error box, where
// the operator may try it again; one that still cannot be read is not told as a missing
// voucher, and nothing is printed (nullopt).
std::optional<bool> ExisteCabecera(const QString &tabla, const QString &tc, const QString &id)
{
    auto &bd = Sesion::Actual().gBD();
    std::optional<bool> existe;
    EjecutarPaso(
        u"Cabecera del comprobante"_s,
        [&] {
            existe = bd.ExisteRegistro(tabla, clsUtilidades::TextoAncho(tc, 4), u"TC"_s, nullptr, 8,
                u"IDCOMPROBANTE = "_s + bd.FormatoSql(id));
        },
        [](const ErrorVB &error, const QString &) {
            return RegistraError(error, vb::RetryCancel | vb::Critical, Rutina);
        });
    return existe;
}

} // namespace

bool ReimprimirComprobante(
    QString &tc, const QString &idComprobante, const QString &cuenta, const QString &fecha)
{
    QStringList orden{QString()};
    QStringList formulasRecibo{QString()};
    const QStringList otrasFormulas{QString()};
    tc = tc.trimmed();
    const QString sucursal = idComprobante.mid(0, 4);
    const QString numero = idComprobante.mid(4, 8);
    const QString letra = idComprobante.mid(12, 1);
    auto &servicios = Sesion::Actual().Modulo<ServiciosImpresion>();

    QString clave = tc;
    QString seleccion;
    QString fechaDespacho;
    const QStringList *formulas = &otrasFormulas;
    if (EnTipos(tc, {"CB", "CBCT", "CBFP", "PG", "PGFP", "OPG"})) {
        if (EnTipos(tc, {"PG", "PGFP", "OPG"}))
            clave = u"LiqOPG"_s;
        const int items = static_cast<int>(
            clsUtilidades::ValorEntero(Cfg(u"CobranzasItems"_s, nullptr, u"DATOS"_s)));
        if (!GeneraAuxiliarRecibo_PagoCobranza(
                tc, sucursal, numero, letra, cuenta, formulasRecibo, 1, items))
            return false;
        formulas = &formulasRecibo;
    } else if (EnTipos(tc, {"FCC"})) {
        const auto existe = ExisteCabecera(u"C_MV_CPTE"_s, tc, idComprobante);
        if (!existe)
            return false;
        if (!*existe) {
            NoExiste(tc, idComprobante);
            return false;
        }
        // The account goes into the report's selection as a quoted literal.
        seleccion = u"{C_MV_CPTE.CUENTA}= '"_s + QString(cuenta.trimmed()).replace(u'\'', u"''"_s)
            + u"'"_s;
        fechaDespacho = fecha;
    } else {
        QString tipo = tc;
        std::optional<ErrorVB> fallo;
        const int preparados = servicios.preparar
            ? servicios.preparar(tipo, sucursal, numero, letra, u"0"_s)
            : GeneraAuxiliarComprobantes(tipo, sucursal, numero, letra, u"0"_s, 3, {}, {}, {}, {},
                {}, {}, {}, false, &fallo);
        if (preparados == 0) {
            // Missing only when its header row is not there; a voucher that is there but could
            // not be read for its print rows is an error, told with what failed.
            const auto existe = ExisteCabecera(u"V_MV_CPTE"_s, tc, idComprobante);
            if (existe && !*existe) {
                NoExiste(tc, idComprobante);
            } else if (existe) {
                RegistraError(fallo.value_or(ErrorVB(ErrorVB::SinRegistroActual,
                                  u"No se pudieron preparar las filas de impresión del "
                                  "comprobante %1 %2-%3."_s.arg(
                                      tc, idComprobante.left(4), idComprobante.mid(4)),
                                  Rutina)),
                    vb::OKOnly | vb::Critical, Rutina);
            }
            return false;
        }
    }
    // A reprint is shown on the screen, whatever destination the type has configured; the
    // preview prints it on the printer the operator picks.
    short destino = 0;
    bool contable = false;
    ImprimirComprobante(tc, idComprobante, u"0"_s, clave, orden, seleccion, *formulas, destino,
        false, fechaDespacho, QString(), contable, false);
    return true;
}
