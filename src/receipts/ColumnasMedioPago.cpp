/*
 * Classifies the entry line a receipt is at and writes it as the payment half of a print row.
 * ColumnasMedioPago lets PrepararLinea refresh the line's flags in the shared state, then tries
 * the kinds in a fixed order: withholdings, discount, cash, cheque or bank, card, DC account. The
 * first match fills the columns or adds to a total and returns with the list still on that line,
 * since the caller advances it. The order matters, because the first test that holds settles the
 * line.
 */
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

// Reads a flag that may be stored as a boolean, a number or a word. Null is false, a number is
// true unless zero, and of the words only "true", "verdadero" and "si" count, in upper or lower
// case.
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

// Cash and DC lines: the account's name, the signed amount and the currency columns, a
// statement each.
void CargarColumnasImporte(
    EstadoRecibo &e, FilaRecibo &fila, const QString &descripcion, const PasoMedio &paso)
{
    paso(u"Descripción del medio"_s, [&] {
        e.descripcionMedioPago = descripcion;
        fila[u"COLUMNA4"_s] = descripcion;
    });
    // If the sign step fails and is passed over, this stays zero, so the amount column shows zero
    // and the total is unchanged.
    Moneda firmado;
    paso(u"Signo del importe"_s, [&] {
        const QString lado = e.asientos.Texto(u"Debe-Haber"_s);
        // Payment types turn debit lines negative and collection types turn credit lines negative:
        // 100 on side D of a PG is shown and totalled as -100, while on side H it stays 100.
        const bool negar = (EnTipos(e.tc, {"PGFP", "OPG", "PG"}) && MismoTexto(lado, u"D"_s))
            || (EnTipos(e.tc, {"CB", "CBFP"}) && MismoTexto(lado, u"H"_s));
        const Moneda importe = Importe(e);
        firmado = negar ? -importe : importe;
    });
    paso(u"Importe del medio"_s, [&] { fila[u"COLUMNA8"_s] = ImporteMedio(firmado); });
    paso(u"Total de medios de pago"_s, [&] { e.totalMediosPago += firmado; });
    paso(u"Moneda del medio"_s, [&] {
        fila[u"COLUMNA10"_s] = e.asientos.Texto(u"MONEDA"_s);
        fila[u"COLUMNA12"_s] = clsUtilidades::TextoRegional(e.asientos.Valor(u"COTIZACION"_s));
    });
    paso(u"Cantidad en la moneda"_s, [&] {
        const QString moneda = e.asientos.Texto(u"MONEDA"_s);
        const Moneda importe = Importe(e);
        // A code whose numeric value is at most 1 goes to the other branch, where the amount is
        // its own quantity.
        if (clsUtilidades::Val(moneda.trimmed()) > 1) {
            // The amount in the line's currency: what it is in pesos over the rate.
            QString cantidad;
            const QVariant cotizacion = e.asientos.Valor(u"COTIZACION"_s);
            const QString textoCotizacion = clsUtilidades::TextoRegional(cotizacion);
            // A blank rate leaves the quantity empty, while a rate of zero raises an error before
            // either column is written. With an amount of 1000 and a rate of 500 the quantity is
            // 2.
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
    });
}

// " (" + the drawer's observations without "-" and "/" + ")" when the setting asks for them.
QString CuitLibrador(const EstadoRecibo &e)
{
    const QString observaciones = e.asientos.Texto(u"TJ_OBSERVACIONES"_s).trimmed();
    if (!e.incluirCuitLibrador || observaciones.isEmpty())
        return {};
    return u" ("_s + clsUtilidades::QuitarCaracteres(observaciones, u"-"_s, u"/"_s) + u")"_s;
}

// The amount of a cheque or card line, its total and its currency column.
void ImporteDelMedio(EstadoRecibo &e, FilaRecibo &fila, const PasoMedio &paso)
{
    Moneda importe;
    paso(u"Importe del medio"_s, [&] {
        importe = Importe(e);
        fila[u"COLUMNA8"_s] = ImporteMedio(importe);
    });
    paso(u"Total de medios de pago"_s, [&] { e.totalMediosPago += importe; });
    // The stored currency of these lines is not read: the column gets the fixed code 1, padded to
    // four characters.
    paso(u"Moneda del medio"_s, [&] { fila[u"COLUMNA10"_s] = u"   1"_s; });
}

void ColumnasCheque(EstadoRecibo &e, FilaRecibo &fila, const PasoMedio &paso)
{
    paso(u"Cheque propio"_s, [&] {
        const bool propio = Verdadero(e.asientos.Valor(u"CHPROPIO"_s));
        fila[u"COLUMNA4"_s] = e.descripcionMedioPago + (propio ? u"(Propio)"_s : QString());
    });
    paso(u"Número del cheque"_s, [&] {
        fila[u"COLUMNA5"_s]
            = e.asientos.Texto(u"NROCOMPROBANTEBANCARIO"_s).toUpper() + CuitLibrador(e);
    });
    // Code and name are fetched apart, so a name lookup that fails and is passed over still prints
    // the code: code 12 without a name gives "12-".
    QString banco;
    paso(u"Banco del cheque"_s, [&] { banco = e.asientos.Texto(u"IDBANCO"_s); });
    QString nombreBanco;
    paso(u"Nombre del banco"_s, [&] {
        if (!banco.trimmed().isEmpty())
            nombreBanco = Bd().ObtenerValor(u"V_TA_BANCOS"_s, banco, u"DESCRIPCION"_s, u"IDBANCO"_s,
                                  8, QString())
                              .toString();
    });
    paso(u"Banco del medio"_s,
        [&] { fila[u"COLUMNA6"_s] = banco.trimmed() + u"-"_s + nombreBanco; });
    paso(u"Vencimiento del cheque"_s,
        [&] { fila[u"COLUMNA7"_s] = TextoFila(e.asientos.Valor(u"VENCIMIENTO"_s)); });
    ImporteDelMedio(e, fila, paso);
}

void ColumnasTarjeta(EstadoRecibo &e, FilaRecibo &fila, const PasoMedio &paso)
{
    // Cards have no own-cheque mark: every card line reads as the customer's own.
    paso(u"Tarjeta"_s, [&] { fila[u"COLUMNA4"_s] = e.descripcionMedioPago + u"(Propio)"_s; });
    paso(u"Cupón"_s, [&] { fila[u"COLUMNA5"_s] = e.asientos.Texto(u"TJ_NROCUPON"_s).toUpper(); });
    paso(u"Socio"_s, [&] {
        const QVariant socio = e.asientos.Valor(u"TJ_NROSOCIO"_s);
        // A null member number writes a Null to the column instead of the bare label "Socio: ".
        fila[u"COLUMNA6"_s] = socio.isNull()
            ? QVariant()
            : QVariant(u"Socio: "_s + clsUtilidades::TextoRegional(socio));
    });
    paso(u"Cuotas"_s, [&] {
        fila[u"COLUMNA7"_s] = QStringLiteral(" Nº Cuotas ") + e.asientos.Texto(u"TJ_CUOTAS"_s);
    });
    ImporteDelMedio(e, fila, paso);
}

// Own-account flag, discount account and concept of the current line.
void PrepararLinea(EstadoRecibo &e, const PasoMedio &paso)
{
    QString cuentaLinea;
    paso(u"Cuenta de la línea"_s, [&] {
        cuentaLinea = e.asientos.Texto(u"CUENTA"_s);
        // The flag is cleared for each line, since the state is shared and a true from the
        // previous line would otherwise hide this one's cash, card or DC kind.
        e.esCuentaDelComprobante = false;
    });
    bool propia = false;
    paso(u"Cuenta del comprobante"_s, [&] {
        const QString cuentaAplicacion = e.aplicaciones.Texto(u"CUENTA"_s);
        // The line counts as the voucher's own account only when a filter was given and the line,
        // the current application and the filter all name the same account. Past the last
        // application its account reads as empty, so this test fails and only the cash test below
        // can set the flag.
        propia = !e.cuenta.trimmed().isEmpty() && MismoTexto(cuentaLinea, cuentaAplicacion)
            && MismoTexto(cuentaAplicacion, e.cuenta);
        if (propia)
            e.esCuentaDelComprobante = true;
    });
    paso(u"Efectivo del comprobante"_s, [&] {
        if (propia)
            return;
        QString descripcion;
        if (ValidarCuentaMPEfectivo(QString(), descripcion, cuentaLinea)
            && MismoTexto(e.cuenta, cuentaLinea))
            e.esCuentaDelComprobante = true;
    });
    paso(u"Cuenta de descuento"_s, [&] {
        // Once the discount account is found equal to the receipt's account it is emptied for the
        // remaining lines too, so they are not counted as discounts.
        if (!e.esCuentaDelComprobante && MismoTexto(e.cuentaDescuento, e.cuenta))
            e.cuentaDescuento.clear();
    });
    paso(u"Concepto"_s, [&] {
        // The first line with a non-blank detail sets the concept; later lines leave it.
        if (e.concepto.trimmed().isEmpty())
            e.concepto = e.asientos.Texto(u"DETALLE"_s).trimmed();
    });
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

void ColumnasMedioPago(EstadoRecibo &e, FilaRecibo &fila, const PasoMedio &paso)
{
    // A test of the chain that fails and is passed over does not hold: the next one is tried.
    const auto prueba = [&](const QString &nombre, const std::function<bool()> &condicion) {
        bool cumple = false;
        paso(nombre, [&] { cumple = condicion(); });
        return cumple;
    };
    // Lines counted this way add the stored amount to their own total, not to the payment total,
    // and leave the row's payment columns unwritten.
    const auto sumar
        = [&](const QString &nombre, Moneda &total) { paso(nombre, [&] { total += Importe(e); }); };
    // The loop ends at the first line that is classified, or at the end of the list with no
    // payment columns written. If a line of no payment kind is followed by cash, one call passes
    // the first and prints the second.
    while (!e.asientos.Eof()) {
        PrepararLinea(e, paso);
        QString cuenta;
        paso(u"Cuenta del medio"_s, [&] { cuenta = e.asientos.Texto(u"CUENTA"_s); });
        // A blank account skips the withholding and discount tests without a query.
        const bool conCuenta = !cuenta.trimmed().isEmpty();
        const auto medio = [&](const QString &codigo) {
            return conCuenta && prueba(u"Cuenta "_s + codigo, [&] {
                return !ObtenerCuentaMedio(cuenta, codigo).isEmpty();
            });
        };
        if (medio(u"RO"_s)) {
            QString marca;
            // A setting per account splits this code in two: SU goes to the SUSS total, any other
            // mark, or none, to the other withholdings.
            paso(u"Marca de la retención"_s,
                [&] { marca = Cfg(u"CTA_RET_OTRA_"_s + cuenta, nullptr, u"DATOS"_s); });
            if (marca.compare(u"SU"_s, Qt::CaseInsensitive) == 0)
                sumar(u"Retención SUSS"_s, e.totalRetSUSS);
            else
                sumar(u"Otras retenciones"_s, e.totalRetOtras);
            return;
        }
        if (medio(u"RI"_s)) {
            sumar(u"Retención de IVA"_s, e.totalRetIVA);
            return;
        }
        if (medio(u"RB"_s)) {
            sumar(u"Retención de Ingresos Brutos"_s, e.totalRetIBrutos);
            return;
        }
        if (medio(u"RG"_s)) {
            sumar(u"Retención de Ganancias"_s, e.totalRetGanancias);
            return;
        }
        if (conCuenta && MismoTexto(cuenta, e.cuentaDescuento)) {
            sumar(u"Descuentos"_s, e.totalDescuentos);
            return;
        }
        QString descripcion;
        // A cash account that is the receipt's own fails here and still runs through the tests
        // below.
        if (prueba(u"Efectivo"_s,
                [&] { return ValidarCuentaMPEfectivo(QString(), descripcion, cuenta); })
            && !e.esCuentaDelComprobante) {
            CargarColumnasImporte(e, fila, descripcion, paso);
            return;
        }
        // The three bank checks are all made: together they leave the account's name.
        const bool cheque = prueba(u"Cheque"_s,
            [&] { return ValidarCuentaMPCheque(QString(), e.descripcionMedioPago, cuenta); });
        const bool banco = prueba(u"Banco"_s, [&] {
            QString codigo = cuenta;
            return ValidarCuentaMPBanco(QString(), codigo, QString(), e.descripcionMedioPago);
        });
        const bool debito = prueba(u"Débito"_s, [&] {
            QString codigo = cuenta;
            return ValidarCuentaMPDB(QString(), codigo, QString(), e.descripcionMedioPago);
        });
        // Only the debit kind is refused for the receipt's own account; cheque and bank accounts
        // are accepted either way.
        if (cheque || banco || (debito && !e.esCuentaDelComprobante)) {
            ColumnasCheque(e, fila, paso);
            return;
        }
        if (prueba(u"Tarjeta"_s,
                [&] { return ValidarCuentaMPTarjeta(QString(), e.descripcionMedioPago, cuenta); })
            && !e.esCuentaDelComprobante) {
            ColumnasTarjeta(e, fila, paso);
            return;
        }
        if (prueba(u"Cuenta DC"_s,
                [&] {
                    QString codigo = cuenta;
                    return ValidarCuentaMPDC(QString(), codigo, QString(), e.descripcionMedioPago);
                })
            && !e.esCuentaDelComprobante) {
            // The name passed is the shared field itself, so the assignment inside the callee
            // leaves it as it is.
            CargarColumnasImporte(e, fila, e.descripcionMedioPago, paso);
            return;
        }
        // No payment kind: the next line goes on this row.
        paso(u"Línea siguiente"_s, [&] { e.asientos.MoveNext(); });
    }
}
