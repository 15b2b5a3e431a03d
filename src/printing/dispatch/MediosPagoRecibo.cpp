/*
 * Works out how a counter-paid invoice was paid, in two queries. The first finds a receipt applied
 * to the invoice and takes its branch, number and letter; the second reads that receipt's entry
 * lines that carry a means of payment. Each line is sorted into one of four kinds, whose index
 * selects both the description and the amount to update. The outputs are reset at the start and
 * updated line by line, so an error midway leaves the sums of the lines already read.
 */
#include "MediosPagoRecibo.h"

#include "ErrorVB.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

namespace {

// A Null where the lines must hold a value is a run-time error, as reading it was.
QVariant Requerido(const Recordset &rs, const QString &campo)
{
    const QVariant v = rs.Valor(campo);
    if (v.isNull())
        throw ErrorVB(ErrorVB::UsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
    return v;
}

} // namespace

void ObtieneMediosPagoRecibo(const QString &tc, const QString &idComprobante,
    Moneda &importeEfectivo, Moneda &importeTarjeta, QString &detalleEfectivo,
    QString &detalleTarjeta, QString &detalleOtros, Moneda &importeOtros, QString &detalleCheque,
    Moneda &importeCheque)
{
    // Reset before any query, so an invoice without a receipt returns zeros and empty texts rather
    // than the caller's old values.
    importeEfectivo = importeTarjeta = importeOtros = importeCheque = Moneda();
    detalleEfectivo.clear();
    detalleTarjeta.clear();
    detalleOtros.clear();
    detalleCheque.clear();
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    const QString recibo = tc.compare(QStringLiteral("FP"), Qt::CaseInsensitive) == 0
        ? QStringLiteral("CBFP")
        : QStringLiteral("CBCT");
    Recordset rs;
    // The invoice id is cut into its branch, number and letter, which are matched against the
    // origin columns; the receipt's own ones come from the row found.
    bd.AbrirRecordset(QStringLiteral("select * from mv_aplicacion where (tc = ")
            + bd.FormatoSql(recibo) + QStringLiteral(" ) and sucursal_origen = ")
            + bd.FormatoSql(idComprobante.mid(0, 4)) + QStringLiteral(" and numero_origen = ")
            + bd.FormatoSql(idComprobante.mid(4, 8)) + QStringLiteral(" and letra_origen = ")
            + bd.FormatoSql(idComprobante.mid(12, 1)),
        rs);
    // Rows after the first are not read, so a second receipt applied to the same invoice adds
    // nothing.
    if (rs.Eof())
        return;
    const QString sucursal
        = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Sucursal"))).toString();
    const QString numero = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Numero"))).toString();
    const QString letra = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Letra"))).toString();
    // The same recordset is opened again for the entry lines, so the values needed are copied out
    // and it is closed first.
    bd.CerrarRecordset(rs);
    // The inner join supplies the account's description, and drops lines whose account is not in
    // ma_cuentas.
    bd.AbrirRecordset(
        QStringLiteral("Select cuenta,importe, mediodepago, [DEBE-HABER], DESCRIPCION "
                       " from mv_asientos INNER JOIN ma_cuentas on cuenta = codigo "
                       "where tc = ")
            + bd.FormatoSql(recibo) + QStringLiteral(" and sucursal = ") + bd.FormatoSql(sucursal)
            + QStringLiteral(" and numero = ") + bd.FormatoSql(numero)
            + QStringLiteral(" and letra = ") + bd.FormatoSql(letra)
            + QStringLiteral("  and not MedioDePago is null"),
        rs);
    QString primero[4];
    while (!rs.Eof()) {
        const QString medio = rs.Valor(QStringLiteral("mediodepago")).toString().trimmed();
        // Other means, blank ones included, fall into kind 3. The index must match the order of
        // the three arrays below.
        int k = 3;
        if (medio.compare(QStringLiteral("EF"), Qt::CaseInsensitive) == 0)
            k = 0;
        else if (medio.compare(QStringLiteral("TJ"), Qt::CaseInsensitive) == 0)
            k = 1;
        else if (medio.compare(QStringLiteral("CH"), Qt::CaseInsensitive) == 0)
            k = 2;
        static const char *const general[] = {"EFECTIVO", "TARJETA", "CHEQUE", "OTROS"};
        QString *detalle[] = {&detalleEfectivo, &detalleTarjeta, &detalleCheque, &detalleOtros};
        Moneda *importe[] = {&importeEfectivo, &importeTarjeta, &importeCheque, &importeOtros};
        // Description and amount are both read before anything is changed, so a Null in either
        // leaves this line out entirely instead of half counted.
        const QString descripcion = Requerido(rs, QStringLiteral("DESCRIPCION")).toString();
        const Moneda monto = clsUtilidades::ValorMoneda(Requerido(rs, QStringLiteral("importe")));
        // The comparison is with the first description, not the previous one: cash lines "Caja 1",
        // "Caja 2" give "EFECTIVO", and a third line "Caja 1" brings back "Caja 1".
        if (primero[k].isEmpty())
            primero[k] = descripcion;
        *detalle[k] = descripcion.compare(primero[k], Qt::CaseInsensitive) == 0
            ? descripcion
            : QString::fromUtf8(general[k]);
        // Debits add and other lines subtract: a debit of 100 and a credit of 30 in cash leave 70.
        const bool debe = rs.Valor(QStringLiteral("DEBE-HABER"))
                              .toString()
                              .trimmed()
                              .compare(QStringLiteral("D"), Qt::CaseInsensitive)
            == 0;
        *importe[k] += debe ? monto : -monto;
        rs.MoveNext();
    }
    bd.CerrarRecordset(rs);
}
