#include "GrabacionCobranzas.h"

#include "AsientosContables.h"
#include "DisenoListas.h"
#include "Dll_Display.h"
#include "ErrorVB.h"
#include "ErroresNativos.h"
#include "FechaServidor.h"
#include "Formatos.h"
#include "NumeracionComprobantes.h"
#include "Pasos.h"
#include "Recordset.h"
#include "RegistroCobranza.h"
#include "RegistrosAuditoria.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TalonariosComprobantes.h"
#include "clsAccesoDatos.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

#include <QDate>
#include <memory>
#include <optional>

const QString GrabacionCobranzas::SinCuenta = QStringLiteral(
    "Atencion, no ha seleccionado una cuenta donde imputar las cobranzas!!!, Verifiquelo y "
    "vuelva a Intentarlo!!!");
const QString GrabacionCobranzas::SinTipoRegistro = QStringLiteral(
    "No se ha informado El Tipo de Registro que generará el Asiento, corrija esto desde "
    "configuración y vuelva a intentarlo");
const QString GrabacionCobranzas::Exito = QStringLiteral("Comprobantes Aplicados con éxito!!!");

namespace {

const QString TituloBanner = QStringLiteral("Aplicando Cobranzas");
const QString Rutina = QStringLiteral("ActualizarDatos");

// The run under way, one per session: F2 pressed while the banner yields finds it set.
struct EstadoGrabacionCobranzas
{
    bool enCurso = false;
};

EstadoGrabacionCobranzas &Estado()
{
    return Sesion::Actual().Modulo<EstadoGrabacionCobranzas>();
}

class MarcaEnCurso
{
public:
    MarcaEnCurso() { Estado().enCurso = true; }
    ~MarcaEnCurso() { Estado().enCurso = false; }
    MarcaEnCurso(const MarcaEnCurso &) = delete;
    MarcaEnCurso &operator=(const MarcaEnCurso &) = delete;
};

// What the preparation of one receipt ended in.
enum class Preparacion { Lista, Omitida, Detener, Rechazada };

} // namespace

bool GrabacionCobranzas::EnCurso()
{
    return Estado().enCurso;
}

QString GrabacionCobranzas::CuentaDeItem(const QString &textoItem)
{
    return textoItem.mid(199).trimmed();
}

bool GrabacionCobranzas::GrabarRecibo(
    clsAccesoDatos &bd, const RegistroCobranza &recibo, TransaccionGuion::Fallo &fallo)
{
    TransaccionGuion transaccion(bd);
    return GrabarRecibo(bd, transaccion, recibo.Sentencias(), fallo);
}

bool GrabacionCobranzas::GrabarRecibo(clsAccesoDatos &, TransaccionGuion &transaccion,
    const QStringList &sentencias, TransaccionGuion::Fallo &fallo)
{
    if (transaccion.Ejecutar(sentencias) && transaccion.Confirmar())
        return true;
    fallo = transaccion.Error();
    RegistrarErrorBD(fallo.Sql, Sesion::NombreEjecutable(), fallo.NativeError, fallo.Description);
    return false;
}

Moneda GrabacionCobranzas::SaldoActual(
    clsAccesoDatos &bd, const ClaveDocumento &documento, const Moneda &importe)
{
    // The balance as the trip's list computes it: the amount it holds less what the outside
    // view says is paid now; no row there means nothing is owed any more.
    const QString c = QStringLiteral("'");
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT pago FROM VE_CPTES_IMPAGOS")
            + bd.Dialecto().BloqueoLecturaEscritura() + QStringLiteral("WHERE cuenta = ")
            + bd.FormatoSql(documento.cuenta, c) + QStringLiteral(" AND tc = ")
            + bd.FormatoSql(documento.tc.trimmed(), c) + QStringLiteral(" AND sucursal = ")
            + bd.FormatoSql(documento.sucursal, c) + QStringLiteral(" AND numero = ")
            + bd.FormatoSql(documento.numero, c) + QStringLiteral(" AND letra = ")
            + bd.FormatoSql(documento.letra, c),
        rs);
    const Moneda saldo = rs.Eof() ? Moneda()
                                  : importe
            - clsUtilidades::ValorMoneda(
                clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("pago"))));
    bd.CerrarRecordset(rs);
    return saldo;
}

QString GrabacionCobranzas::MensajeYaCobrados(const std::vector<VoucherYaCobrado> &vouchers)
{
    QString texto = QStringLiteral(
        "Estos comprobantes fueron cobrados desde otro puesto mientras se grababa, y no se "
        "cobraron de nuevo:\r\n");
    for (const VoucherYaCobrado &v : vouchers)
        texto += QStringLiteral("\r\n") + v.tipo + QLatin1Char(' ') + v.id.left(4)
            + QLatin1Char('-') + v.id.mid(4, 8) + QLatin1Char(' ') + v.id.mid(12)
            + QStringLiteral(" cuenta ") + v.cuenta + QStringLiteral(": saldo de la planilla ")
            + v.saldoPlanilla.ATextoLocal() + QStringLiteral(", saldo actual ")
            + v.saldoActual.ATextoLocal();
    texto += QStringLiteral("\r\n\r\nVuelva a cargar el reparto para ver sus saldos.");
    return texto;
}

QString GrabacionCobranzas::MensajeFallo(
    const TransaccionGuion::Fallo &fallo, const RegistroCobranza &recibo)
{
    QString texto = fallo.Description;
    if (fallo.NativeError == NativoSql::ClaveDuplicada) {
        const DatosRecibo &d = recibo.Datos();
        texto += QStringLiteral("\r\n\r\nEl comprobante ") + d.tipoRecibo + QLatin1Char(' ')
            + recibo.NumeroRecibo() + QStringLiteral(" o su asiento número ")
            + QString::number(d.numeroAsiento)
            + QStringLiteral(
                " ya fue grabado, probablemente desde otro puesto. No se grabó nada de este "
                "comprobante: vuelva a cargar el reparto y grabe nuevamente.");
    }
    return texto;
}

ResultadoGrabacion GrabacionCobranzas::ActualizarDatos(const EntradaGrabacion &entrada)
{
    ResultadoGrabacion r;
    r.huboError = entrada.huboError;
    r.fechaCobranza = entrada.fechaCobranza;
    r.unegocio = entrada.unegocio;
    if (EnCurso()) {
        r.ignorada = true;
        return r;
    }
    MarcaEnCurso marca;

    const QString guia = entrada.guia;
    if (!entrada.cobrarHabilitado)
        return r;
    r.unegocio = clsUtilidades::TextoAncho(entrada.unegocio, 4);

    const QString cuentaCaja = entrada.cuentaCaja.trimmed();
    if (cuentaCaja.isEmpty()
        || cuentaCaja.compare(QLatin1String("NO_SELECCIONADA"), Qt::CaseInsensitive) == 0) {
        Dialogos().MsgBox(
            SinCuenta, vb::OKOnly | vb::Critical, QStringLiteral("Aviso al operador!!!"));
        r.huboError = true;
        r.fallo = true;
        return r;
    }

    Sesion &sesion = Sesion::Actual();
    clsAccesoDatos &bd = sesion.gBD();
    Dll_Display &cartel = Dll_Display::Compartido();
    cartel.CartelInicio(TituloBanner, false);
    std::unique_ptr<clsTotales> totales;

    const auto agregarDetalle = [&](const QStringList &lineas) {
        for (const QString &linea : lineas) {
            r.detalleRecepcion << linea;
            if (entrada.alAgregarDetalle)
                entrada.alAgregarDetalle(linea);
        }
    };
    // A run-time error: the component's error box after the banner is closed. 4 repeats
    // the failing step, 5 goes on, anything else leaves the run.
    const auto manejar = [&](const ErrorVB &error, const QString &) {
        cartel.CartelCerrar();
        const int respuesta = clsUtilidades::MostrarError(error, -1, Rutina);
        if (respuesta == vb::Retry || respuesta == vb::Ignore)
            cartel.CartelInicio(TituloBanner, false);
        return respuesta;
    };
    // A stop of the run: the numbering or the book refused (the error flag goes up), or the
    // operator left it at a run-time error (the flag stays as the run had it).
    const auto abandonar = [&](bool levantarError = true) {
        cartel.CartelCerrar();
        if (levantarError)
            r.huboError = true;
        r.fallo = true;
        return r;
    };

    const int cantidad = static_cast<int>(entrada.filas.size());
    for (int i = 0; i < cantidad; ++i) {
        const FilaCobranza &fila = entrada.filas[static_cast<size_t>(i)];
        if (!fila.marcada)
            continue;

        const ClaveDocumento &documento = fila.datos.documento;
        DatosRecibo d;
        d.tipoComprobante = documento.tc.trimmed();
        d.idComprobante = documento.IdComprobante();
        d.cuenta = documento.cuenta;
        d.importeOriginal = fila.datos.importe;
        d.concepto = clsUtilidades::AlinearIzquierda(fila.datos.concepto, 100);
        if (d.concepto.trimmed().isEmpty())
            d.concepto
                = QStringLiteral("Cob. ") + d.tipoComprobante + QLatin1Char(' ') + d.idComprobante;
        bool cancelado = false;
        cartel.CartelMostrar(cancelado, d.cuenta, d.tipoComprobante + d.idComprobante, QString());

        // Everything that needs neither a number nor the balance is prepared before the
        // write transaction opens. A step the operator chose to go on without leaves the
        // row out.
        Preparacion estado = Preparacion::Omitida;
        std::optional<QDate> fechaAsiento;
        const bool preparado = EjecutarPaso(
            Rutina,
            [&] {
                estado = Preparacion::Omitida;
                d.cobrado = fila.datos.cobrado;
                // The balance the list shows; the receipt is applied on the balance as it
                // stands when it is recorded.
                d.saldo = DisenoListas::ImporteMostrado(fila.datos.saldo);
                if (d.cobrado <= Moneda())
                    return;
                if (!totales)
                    totales = std::make_unique<clsTotales>();
                d.codigoCaja = RegistroCobranza::CodigoCaja(bd, sesion.gCaja, sesion.gUsuario);
                d.fechaAsiento = r.fechaCobranza.trimmed();
                if (d.fechaAsiento.isEmpty())
                    d.fechaAsiento = AplicarFormatoFecha(FechaServidor(), FormatoFecha());
                d.periodo = QString::number(sesion.gPeriodo).trimmed();
                d.tipoRecibo = RegistroCobranza::TipoRecibo(d.tipoComprobante);
                // The register type the entry number is taken for; it is read again once
                // the numbers are taken.
                d.tipoRegistro = ObtieneTipoRegCont(d.tipoRecibo);
                const auto fecha = LeerFecha(d.fechaAsiento);
                if (!fecha)
                    throw ErrorVB(ErrorVB::TiposNoCoinciden,
                        QStringLiteral("No coinciden los tipos: la fecha de cobranza '%1' no es "
                                       "una fecha")
                            .arg(d.fechaAsiento),
                        Rutina);
                fechaAsiento = fecha->date();
                estado = Preparacion::Lista;
            },
            manejar, OpcionesPaso::ConOrigen(Rutina));
        if (!preparado)
            return abandonar(false);
        if (estado == Preparacion::Omitida || !fechaAsiento)
            continue;

        // The receipt in one write transaction: its numbers, the voucher's balance, its
        // statements and the book's advance, then one commit. A desk recording at the same
        // time waits at the opening until this one commits, so that both read the numbers
        // and balances the other left.
        std::optional<RegistroCobranza> recibo;
        TransaccionGuion::Fallo fallo;
        bool fallido = false;
        const bool grabado = EjecutarPaso(
            Rutina,
            [&] {
                recibo.reset();
                fallido = false;
                estado = Preparacion::Omitida;
                TransaccionGuion transaccion(bd);
                if (!transaccion.Abrir()) {
                    fallo = transaccion.Error();
                    fallido = true;
                    return;
                }
                BloquearNumeracion(d.tipoRecibo, fechaAsiento->month(), d.periodo, d.tipoRegistro);
                d.numeroAsiento
                    = ValidaTCRegistraciones(fechaAsiento->month(), d.periodo, d.tipoRegistro);
                d.moneda = QStringLiteral("   1");
                d.sucursal.clear();
                d.numero.clear();
                d.letra = QStringLiteral("X");
                bool modifica = false;
                OpcionesNumeracion opciones;
                opciones.unidadNegocio = r.unegocio;
                if (!Obtener_Nro_Comprobante(
                        d.tipoRecibo, d.sucursal, d.numero, d.letra, modifica, opciones)) {
                    // The numbering told the operator why; no receipt can get a number.
                    estado = Preparacion::Detener;
                    return;
                }
                // Four blanks (no register type configured) are recorded as they are; the
                // empty text (an error stopped the lookup) stops the run, and leaving here
                // rolls back the transaction, so no number taken above is used.
                d.tipoRegistro = ObtieneTipoRegCont(d.tipoRecibo);
                if (d.tipoRegistro.isEmpty()) {
                    estado = Preparacion::Rechazada;
                    return;
                }
                // The balance as it stands now: a voucher another desk collected since the
                // trip was loaded is not collected again, also when the amount typed would
                // fit what is owed now (a row ticked again after a stopped run, its list not
                // reloaded, would be collected twice).
                const Moneda saldoActual
                    = DisenoListas::ImporteMostrado(SaldoActual(bd, documento, d.importeOriginal));
                if (saldoActual < d.saldo) {
                    r.yaCobrados.push_back(
                        {i, d.tipoComprobante, d.idComprobante, d.cuenta, d.saldo, saldoActual});
                    return;
                }
                // A balance that went up since the list was loaded (a receipt of the voucher
                // deleted meanwhile) is what the receipt is applied on; the amount typed stays
                // the receipt's amount.
                d.saldo = saldoActual;
                if (r.fechaCobranza.trimmed().isEmpty())
                    r.fechaCobranza = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
                d.fechaCabecera = r.fechaCobranza;
                d.cuentaCaja = cuentaCaja;
                d.unegocio = r.unegocio;
                d.guia = guia;
                d.modoViaje = entrada.modoViaje;
                d.usuario = sesion.gUsuario;
                d.momento = QDateTime::currentDateTime();
                recibo.emplace(bd, *totales, d);
                // The book moves inside the same transaction: a receipt is never committed
                // without it, nor the book without the receipt.
                QString letra = d.letra;
                QString avance;
                if (!ConsultaComprobante(clsUtilidades::TextoAncho(d.tipoRecibo, 4),
                        QStringLiteral("VENTAS"), d.sucursal,
                        QString::number(d.numero.toLongLong() + 1), letra, true, avance, false,
                        false)) {
                    estado = Preparacion::Detener;
                    return;
                }
                QStringList sentencias = recibo->Sentencias();
                sentencias << avance;
                agregarDetalle(recibo->Detalle());
                if (!GrabarRecibo(bd, transaccion, sentencias, fallo)) {
                    fallido = true;
                    return;
                }
                estado = Preparacion::Lista;
            },
            manejar, OpcionesPaso::ConOrigen(Rutina));
        if (!grabado)
            return abandonar(false);
        if (fallido) {
            cartel.CartelCerrar();
            Dialogos().MsgBox(recibo ? MensajeFallo(fallo, *recibo) : fallo.Description,
                vb::OKOnly | vb::Critical, QStringLiteral("Aviso al operador"));
            r.huboError = true;
            r.fallo = true;
            return r;
        }
        if (estado == Preparacion::Detener)
            return abandonar();
        if (estado == Preparacion::Rechazada) {
            // HuboError stays as it was: the window reloads only when it was false.
            cartel.CartelCerrar();
            Dialogos().MsgBox(
                SinTipoRegistro, vb::OKOnly | vb::Critical, QStringLiteral("Aviso al operador"));
            r.fallo = true;
            return r;
        }
        if (estado != Preparacion::Lista || !recibo)
            continue;
        r.huboError = false;
        r.recibos.push_back({i, d.tipoRecibo, recibo->NumeroRecibo(), d.numeroAsiento});
    }

    if (!r.yaCobrados.empty()) {
        // Nothing of theirs was written; the trip's reload shows their balances now.
        r.huboError = false;
        cartel.CartelCerrar();
        Dialogos().MsgBox(MensajeYaCobrados(r.yaCobrados), vb::OKOnly | vb::Exclamation,
            QStringLiteral("Aviso al operador!!!"));
        if (r.recibos.empty())
            return r;
    }
    // Also a run with nothing to record (no row ticked, or none with an amount above zero)
    // ends here: nothing was to be written and nothing failed.
    cartel.CartelCerrar();
    Dialogos().MsgBox(Exito, vb::OKOnly | vb::Question, QStringLiteral("Aviso al operador!!!"));
    return r;
}
