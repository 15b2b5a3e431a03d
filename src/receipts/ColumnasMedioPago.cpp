#include "ColumnasMedioPago.h"

#include "Configuracion.h"
#include "CuentasContables.h"
#include "ErrorVB.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

using namespace Qt::StringLiterals;

namespace {

clsAccesoDatos &Bd()
{
    return Sesion::Actual().gBD();
}

bool Verdadero(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return false;
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool();
    const QString texto = valor.toString().trimmed();
    if (clsUtilidades::EsNumero(texto))
        return clsUtilidades::ValorDoble(texto) != 0;
    return texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
        || texto.compare(QLatin1String("verdadero"), Qt::CaseInsensitive) == 0
        || texto.compare(QLatin1String("si"), Qt::CaseInsensitive) == 0;
}

// The amount of the line as stored, Null as zero.
Moneda Importe(const EstadoRecibo &e)
{
    return clsUtilidades::ValorMoneda(clsUtilidades::ValorCampo(e.asientos.Valor(u"IMPORTE"_s)));
}

// Cash and DC lines: the account's name, the signed amount and the currency columns.
void CargarColumnasImporte(EstadoRecibo &e, FilaRecibo &fila, const QString &descripcion)
{
    e.descripcionMedioPago = descripcion;
    fila[u"COLUMNA4"_s] = descripcion;
    const QString lado = e.asientos.Texto(u"Debe-Haber"_s);
    const bool negar = (EnTipos(e.tc, {"PGFP", "OPG", "PG"}) && MismoTexto(lado, u"D"_s))
        || (EnTipos(e.tc, {"CB", "CBFP"}) && MismoTexto(lado, u"H"_s));
    const Moneda importe = Importe(e);
    const Moneda firmado = negar ? -importe : importe;
    fila[u"COLUMNA8"_s] = ImporteMedio(firmado);
    e.totalMediosPago += firmado;
    const QString moneda = e.asientos.Texto(u"MONEDA"_s);
    const QVariant cotizacion = e.asientos.Valor(u"COTIZACION"_s);
    fila[u"COLUMNA10"_s] = moneda;
    fila[u"COLUMNA12"_s] = clsUtilidades::TextoRegional(cotizacion);
    if (clsUtilidades::Val(moneda.trimmed()) > 1) {
        // The amount in the line's currency: what it is in pesos over the rate.
        QString cantidad;
        const QString textoCotizacion = clsUtilidades::TextoRegional(cotizacion);
        if (!textoCotizacion.trimmed().isEmpty()) {
            const Moneda tasa = clsUtilidades::ValorMoneda(cotizacion);
            if (tasa.EsCero())
                throw ErrorVB(ErrorVB::DivisionPorCero,
                    QStringLiteral("División por cero: la línea en moneda %1 "
                                   "no tiene cotización")
                        .arg(moneda.trimmed()));
            cantidad = (importe / tasa).ATextoLocal();
        }
        fila[u"COLUMNA13"_s] = cantidad;
        fila[u"COLUMNA6"_s] = u"Cotiz: "_s + textoCotizacion + u" Cant: "_s + cantidad;
    } else {
        fila[u"COLUMNA13"_s] = importe.ATextoLocal();
    }
}

// " (" + the drawer's observations without "-" and "/" + ")" when the setting asks for them.
QString CuitLibrador(const EstadoRecibo &e)
{
    const QString observaciones = e.asientos.Texto(u"TJ_OBSERVACIONES"_s).trimmed();
    if (!e.incluirCuitLibrador || observaciones.isEmpty())
        return {};
    return u" ("_s + clsUtilidades::QuitarCaracteres(observaciones, u"-"_s, u"/"_s) + u")"_s;
}

void ColumnasCheque(EstadoRecibo &e, FilaRecibo &fila)
{
    const bool propio = Verdadero(e.asientos.Valor(u"CHPROPIO"_s));
    fila[u"COLUMNA4"_s] = e.descripcionMedioPago + (propio ? u"(Propio)"_s : QString());
    fila[u"COLUMNA5"_s] = e.asientos.Texto(u"NROCOMPROBANTEBANCARIO"_s).toUpper() + CuitLibrador(e);
    const QString banco = e.asientos.Texto(u"IDBANCO"_s);
    QString nombreBanco;
    if (!banco.trimmed().isEmpty())
        nombreBanco = Bd().ObtenerValor(
                              u"V_TA_BANCOS"_s, banco, u"DESCRIPCION"_s, u"IDBANCO"_s, 8, QString())
                          .toString();
    fila[u"COLUMNA6"_s] = banco.trimmed() + u"-"_s + nombreBanco;
    fila[u"COLUMNA7"_s] = TextoFila(e.asientos.Valor(u"VENCIMIENTO"_s));
    const Moneda importe = Importe(e);
    fila[u"COLUMNA8"_s] = ImporteMedio(importe);
    e.totalMediosPago += importe;
    fila[u"COLUMNA10"_s] = u"   1"_s;
}

void ColumnasTarjeta(EstadoRecibo &e, FilaRecibo &fila)
{
    // Cards have no own-cheque mark: every card line reads as the customer's own.
    fila[u"COLUMNA4"_s] = e.descripcionMedioPago + u"(Propio)"_s;
    fila[u"COLUMNA5"_s] = e.asientos.Texto(u"TJ_NROCUPON"_s).toUpper();
    const QVariant socio = e.asientos.Valor(u"TJ_NROSOCIO"_s);
    fila[u"COLUMNA6"_s] = socio.isNull()
        ? QVariant()
        : QVariant(u"Socio: "_s + clsUtilidades::TextoRegional(socio));
    fila[u"COLUMNA7"_s] = QStringLiteral(" Nº Cuotas ") + e.asientos.Texto(u"TJ_CUOTAS"_s);
    const Moneda importe = Importe(e);
    fila[u"COLUMNA8"_s] = ImporteMedio(importe);
    e.totalMediosPago += importe;
    fila[u"COLUMNA10"_s] = u"   1"_s;
}

// Own-account flag, discount account and concept of the current line.
void PrepararLinea(EstadoRecibo &e)
{
    const QString cuentaLinea = e.asientos.Texto(u"CUENTA"_s);
    const QString cuentaAplicacion = e.aplicaciones.Texto(u"CUENTA"_s);
    e.esCuentaDelComprobante = false;
    if (!e.cuenta.trimmed().isEmpty() && MismoTexto(cuentaLinea, cuentaAplicacion)
        && MismoTexto(cuentaAplicacion, e.cuenta)) {
        e.esCuentaDelComprobante = true;
    } else {
        QString descripcion;
        if (ValidarCuentaMPEfectivo(QString(), descripcion, cuentaLinea)
            && MismoTexto(e.cuenta, cuentaLinea))
            e.esCuentaDelComprobante = true;
    }
    if (!e.esCuentaDelComprobante && MismoTexto(e.cuentaDescuento, e.cuenta))
        e.cuentaDescuento.clear();
    if (e.concepto.trimmed().isEmpty())
        e.concepto = e.asientos.Texto(u"DETALLE"_s).trimmed();
}

} // namespace

QString ObtenerCuentaMedio(const QString &cuenta, const QString &medioDePago)
{
    if (cuenta.isEmpty())
        return {};
    auto &bd = Bd();
    Recordset rs;
    bd.AbrirRecordset(u"select * from ma_cuentas where codigo = "_s + bd.FormatoSql(cuenta)
            + u" and MedioDePago = "_s + bd.FormatoSql(medioDePago),
        rs);
    return rs.Eof() ? QString() : cuenta;
}

void ColumnasMedioPago(EstadoRecibo &e, FilaRecibo &fila)
{
    while (!e.asientos.Eof()) {
        PrepararLinea(e);
        const QString cuenta = e.asientos.Texto(u"CUENTA"_s);
        const bool conCuenta = !cuenta.trimmed().isEmpty();
        const Moneda importe = Importe(e);
        if (conCuenta && !ObtenerCuentaMedio(cuenta, u"RO"_s).isEmpty()) {
            const QString marca = Cfg(u"CTA_RET_OTRA_"_s + cuenta, nullptr, u"DATOS"_s);
            if (marca.compare(u"SU"_s, Qt::CaseInsensitive) == 0)
                e.totalRetSUSS += importe;
            else
                e.totalRetOtras += importe;
            return;
        }
        if (conCuenta && !ObtenerCuentaMedio(cuenta, u"RI"_s).isEmpty()) {
            e.totalRetIVA += importe;
            return;
        }
        if (conCuenta && !ObtenerCuentaMedio(cuenta, u"RB"_s).isEmpty()) {
            e.totalRetIBrutos += importe;
            return;
        }
        if (conCuenta && !ObtenerCuentaMedio(cuenta, u"RG"_s).isEmpty()) {
            e.totalRetGanancias += importe;
            return;
        }
        if (conCuenta && MismoTexto(cuenta, e.cuentaDescuento)) {
            e.totalDescuentos += importe;
            return;
        }
        QString descripcion;
        if (ValidarCuentaMPEfectivo(QString(), descripcion, cuenta) && !e.esCuentaDelComprobante) {
            CargarColumnasImporte(e, fila, descripcion);
            return;
        }
        // The three bank checks are all made: together they leave the account's name.
        QString codigo = cuenta;
        const bool cheque = ValidarCuentaMPCheque(QString(), e.descripcionMedioPago, cuenta);
        const bool banco
            = ValidarCuentaMPBanco(QString(), codigo, QString(), e.descripcionMedioPago);
        codigo = cuenta;
        const bool debito = ValidarCuentaMPDB(QString(), codigo, QString(), e.descripcionMedioPago);
        if (cheque || banco || (debito && !e.esCuentaDelComprobante)) {
            ColumnasCheque(e, fila);
            return;
        }
        if (ValidarCuentaMPTarjeta(QString(), e.descripcionMedioPago, cuenta)
            && !e.esCuentaDelComprobante) {
            ColumnasTarjeta(e, fila);
            return;
        }
        codigo = cuenta;
        if (ValidarCuentaMPDC(QString(), codigo, QString(), e.descripcionMedioPago)
            && !e.esCuentaDelComprobante) {
            CargarColumnasImporte(e, fila, e.descripcionMedioPago);
            return;
        }
        // No payment kind: the next line goes on this row.
        e.asientos.MoveNext();
    }
}
