/*
 * Builds the route closing report from database queries and the opener's voucher list. Armar
 * resets the grid g_ and the totals t_, then runs the sections in a fixed order: heading,
 * vouchers, receipts, expenses with the closing difference, and current account. Sections write
 * into the grid's last row and open another, so they follow one another without agreed row
 * numbers. Amounts add up in t_ on the way, and the difference needs the sums the receipts section
 * left there.
 */
#include "InformeCierreReparto.h"

#include "Configuracion.h"
#include "DatosEmpresa.h"
#include "ErrorVB.h"
#include "Formatos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "SqlCierreReparto.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

using namespace Qt::StringLiterals;
using Estilo = GrillaInforme::Estilo;

namespace {

Recordset Abrir(const QString &sql)
{
    Recordset rs;
    Sesion::Actual().gBD().AbrirRecordset(sql, rs);
    return rs;
}

QString Texto(const Recordset &rs, const QString &campo)
{
    return clsUtilidades::TextoRegional(clsUtilidades::ValorCampo(rs.Valor(campo)));
}

// A null amount counts as zero.
Moneda Importe(const Recordset &rs, const QString &campo)
{
    return clsUtilidades::ValorMoneda(clsUtilidades::ValorCampo(rs.Valor(campo)));
}

Moneda Absoluto(const Moneda &m)
{
    return m < Moneda() ? -m : m;
}

// The voided flag equals True (1, -1, true); a null or an empty text is not voided.
bool Anulada(const Recordset &rs, const QString &campo)
{
    return ValorLogico(clsUtilidades::ValorCampo(rs.Valor(campo)), false);
}

ClaveComprobante Clave(const Recordset &rs, const QString &tc, const QString &sucursal,
    const QString &numero, const QString &letra)
{
    return {Texto(rs, tc), Texto(rs, sucursal), Texto(rs, numero), Texto(rs, letra)};
}

// Only the first row counts; no row gives an empty text.
QString Consultar(const QString &sql, const QString &campo)
{
    const Recordset rs = Abrir(sql);
    return rs.Eof() ? QString() : Texto(rs, campo);
}

} // namespace

// Used for totals and the guide's vouchers; receipt and expense lines use ATextoLocal instead.
QString TextoImporteInforme(const Moneda &importe)
{
    return FmtMoneda(importe.ATexto(), 2, true);
}

InformeCierreReparto::InformeCierreReparto(EntradaCierre entrada)
    : e_(std::move(entrada))
{ }

GrillaInforme InformeCierreReparto::Armar()
{
    g_.Vaciar(e_.detallado ? 3 : 2);
    t_ = {};
    // Gastos passes this type to its statement, so it is set before the sections run.
    tipoGasto_ = clsUtilidades::TextoAncho(Cfg(u"EQU_CYB_CreditoCaja"_s).trimmed(), 4);
    Encabezado();
    Comprobantes();
    Cobranzas();
    Gastos();
    BloqueCtaCte();
    return g_;
}

void InformeCierreReparto::Fila(
    Estilo estilo, const QString &etiqueta, const QString &importe, bool derecha)
{
    // The row number is kept because AgregarFila moves Siguiente. The style goes first, as it
    // resets the alignment that AlinearDerecha may then set.
    const int f = g_.Siguiente();
    g_.FijarEstilo(f, estilo);
    g_.FijarTexto(f, 0, etiqueta);
    g_.FijarTexto(f, 1, importe);
    if (derecha)
        g_.AlinearDerecha(f, 1);
    g_.AgregarFila();
}

QString InformeCierreReparto::NombreEmpresa()
{
    QString nombre;
    try {
        nombre = ObtenerDatosEmpresa(Sesion::Actual().gUNegocio).razonSocial.trimmed();
    } catch (const ErrorVB &) {
        // A unit without its identity rows still has the company's name in the settings.
    }
    // The setting also stands in when the unit's stored name is blank.
    return nombre.isEmpty() ? Cfg(u"NOMBRE"_s).trimmed() : nombre;
}

void InformeCierreReparto::Encabezado()
{
    if (e_.esReparto) {
        const Recordset rs = Abrir(SqlCierreReparto::EncabezadoGuia(e_.nroReparto));
        // An unknown guide leaves neither heading nor blank row: COMPROBANTE then stands in row 0
        // instead of row 3.
        if (rs.Eof())
            return;
        Fila(Estilo::Encabezado, u"GUIA DE CARGA "_s, e_.nroReparto, false);
        Fila(Estilo::Total, Texto(rs, u"GUIACHOFER"_s), Texto(rs, u"Fecha"_s), false);
    } else {
        // The pseudo guide is a sequence number, not a date: the period is the one the
        // collection was loaded for.
        QString periodo;
        // One bound is enough to show the period; a missing one leaves a gap in the text.
        if (!e_.fhd.trimmed().isEmpty() || !e_.fhh.trimmed().isEmpty())
            periodo = u"Del %1 al %2"_s.arg(e_.fhd.trimmed(), e_.fhh.trimmed());
        Fila(Estilo::Encabezado, NombreEmpresa(), e_.nroReparto, false);
        Fila(Estilo::Total, periodo, QString(), false);
    }
    g_.AgregarFila();
}

void InformeCierreReparto::Comprobantes()
{
    Fila(Estilo::Encabezado, u"COMPROBANTE"_s, u"IMPORTE"_s, false);
    // Period mode has no voucher lines and no TOTAL REPARTO row, just the heading above.
    if (!e_.esReparto)
        return;
    for (Recordset rs = Abrir(SqlCierreReparto::ComprobantesGuia(e_.nroReparto)); !rs.Eof();
         rs.MoveNext()) {
        // A voided voucher stays listed with 0 and adds nothing: 100 and a voided 50 give a total
        // of 100.
        QString importe = u"0"_s;
        if (!Anulada(rs, u"Anulada"_s)) {
            const Moneda m = Importe(rs, u"Importe"_s);
            importe = TextoImporteInforme(m);
            t_.totalReparto += m;
        }
        Fila(Estilo::Detalle, Texto(rs, u"Tc"_s), importe, true);
    }
    Fila(Estilo::Total, u"TOTAL REPARTO"_s, TextoImporteInforme(t_.totalReparto), true);
}

void InformeCierreReparto::FilaTotalCobranza(const QString &etiqueta, const Moneda &importe)
{
    const int f = g_.Siguiente();
    g_.FijarEstilo(f, Estilo::Detalle);
    g_.FijarTexto(f, 0, etiqueta);
    // The cyan is set after FijarEstilo, which would otherwise paint both cells white again.
    if (e_.detallado) {
        g_.FijarFondo(f, 0, GrillaInforme::Cian);
        g_.FijarFondo(f, 1, GrillaInforme::Cian);
    }
    g_.AlinearDerecha(f, 1);
    g_.FijarTexto(f, 1, TextoImporteInforme(importe));
    g_.AgregarFila();
}

void InformeCierreReparto::Cobranzas()
{
    // This row gets a style but no text and separates the section from the one above.
    g_.FijarEstilo(Estilo::Detalle);
    g_.AgregarFila();
    Fila(Estilo::Encabezado, u"COBRANZAS"_s, u"IMPORTE"_s, false);
    struct EntradaCtaCte
    {
        QString clave;
        QString importe;
    };
    // Receipts outside the trip wait here: their lines go below the route subtotal, which is known
    // only when the loop has ended.
    std::vector<EntradaCtaCte> ctaCte;
    Moneda ruta;
    Moneda cuentaCorriente;
    for (Recordset rs = Abrir(SqlCierreReparto::Recibos(e_.esReparto, e_.nroReparto)); !rs.Eof();
         rs.MoveNext()) {
        const ClaveComprobante recibo = Clave(rs, u"TC"_s, u"SUCURSAL"_s, u"NUMERO"_s, u"LETRA"_s);
        // Receipts count by size, whatever sign they are stored with: -150 adds 150.
        const Moneda importe = Absoluto(Importe(rs, u"IMPORTE"_s));
        const bool anulada = Anulada(rs, u"ANULADA"_s);
        // A route collection: the voucher of its first application is one of this trip's.
        bool delReparto = false;
        // Only the first application decides. A receipt without applications leaves delReparto
        // false and counts as current account.
        if (const Recordset ap = Abrir(SqlCierreReparto::Aplicaciones(recibo)); !ap.Eof()) {
            const ClaveComprobante origen = Clave(
                ap, u"TCO_ORIGEN"_s, u"SUCURSAL_ORIGEN"_s, u"NUMERO_ORIGEN"_s, u"LETRA_ORIGEN"_s);
            delReparto = !Abrir(SqlCierreReparto::OrigenEnGuia(e_.nroReparto, origen)).Eof();
        }
        if (!delReparto) {
            // A voided receipt is listed as 0 here, while a route receipt keeps its amount behind
            // **ANULADA**; neither adds to its subtotal.
            ctaCte.push_back({recibo.Texto(), anulada ? u"0"_s : importe.ATextoLocal()});
            if (!anulada)
                cuentaCorriente += importe;
        } else {
            if (!anulada)
                ruta += importe;
            // The summary layout has two columns, so writing the name into column 2 there would
            // throw; it takes just the sum.
            if (e_.detallado) {
                const int f = g_.Siguiente();
                const QString texto = importe.Redondear(2).ATextoLocal();
                g_.FijarTexto(f, 0, recibo.Texto());
                g_.FijarTexto(f, 1, anulada ? u"**ANULADA**"_s + texto : texto);
                g_.FijarTexto(f, 2, Texto(rs, u"CabNombre"_s));
                g_.AgregarFila();
            }
        }
        // Cheques, transfers and every other means but cash, whether the receipt is applied
        // or not.
        const Recordset suma = Abrir(SqlCierreReparto::SumaNoEfectivo(recibo));
        if (!suma.Eof() && !suma.Fields(u"TOTALCH"_s).IsNull())
            t_.noEfectivo += Importe(suma, u"TOTALCH"_s);
    }
    t_.cobranzasReparto = ruta;
    FilaTotalCobranza(e_.detallado ? u"TOTAL CB DEL REPARTO"_s : u"COBRANZAS DEL REPARTO"_s, ruta);
    if (e_.detallado) {
        for (const EntradaCtaCte &entrada : ctaCte) {
            const int f = g_.Siguiente();
            // The key text goes in first, because ElCliente and ElCliente2 read it back from this
            // row.
            g_.FijarTexto(f, 0, entrada.clave);
            g_.FijarTexto(f, 1, entrada.importe);
            g_.FijarTexto(f, 2, e_.esReparto ? ElCliente(g_, f) : ElCliente2(g_, f));
            g_.AgregarFila();
        }
    }
    t_.cobranzasCtaCte = cuentaCorriente;
    // Period mode shows no current-account subtotal, but TOTAL COBRANZAS below still includes the
    // amount.
    if (e_.esReparto)
        FilaTotalCobranza(
            e_.detallado ? u"TOTAL CB CTA.CTE"_s : u"COBRANZAS CTA.CTE"_s, cuentaCorriente);
    Fila(Estilo::Total, u"TOTAL COBRANZAS"_s, TextoImporteInforme(ruta + cuentaCorriente), true);
}

void InformeCierreReparto::Gastos()
{
    g_.FijarEstilo(Estilo::Detalle);
    g_.AgregarFila();
    Fila(Estilo::Encabezado, u"GASTOS"_s, u"IMPORTE"_s, false);
    for (Recordset rs = Abrir(SqlCierreReparto::Gastos(e_.esReparto, e_.nroReparto, tipoGasto_));
         !rs.Eof(); rs.MoveNext()) {
        // A voided movement of the trip is no expense.
        if (e_.esReparto && Anulada(rs, u"anulada"_s))
            continue;
        // A missing amount is shown blank rather than as zero, though it counts as zero in the
        // sum.
        const bool sinImporte
            = clsUtilidades::ValorCampo(rs.Valor(u"importe"_s)).toString().isEmpty();
        const Moneda importe = Importe(rs, u"importe"_s);
        Fila(Estilo::Detalle, Texto(rs, u"detalle"_s),
            sinImporte ? QString() : importe.ATextoLocal(), false);
        t_.gastos += importe;
    }
    Fila(Estilo::Total, u"TOTAL GASTOS"_s, TextoImporteInforme(t_.gastos), true);
    g_.AgregarFila();
    Fila(Estilo::Encabezado, u"TOTALES"_s, QString(), false);
    Fila(Estilo::Detalle, QString(), QString(), true);
    for (Recordset rs = Abrir(SqlCierreReparto::Billetes(e_.nroReparto)); !rs.Eof(); rs.MoveNext())
        t_.billetes += Importe(rs, u"Valor"_s);
    t_.aRendir = t_.cobranzasReparto + t_.cobranzasCtaCte;
    // Example: receipts of 800 and 200, expenses of 150, 600 in notes and 250 in other means give
    // (600 + 250) - (1000 - 150) = 0. With 590 in notes the result is -10, a shortage.
    t_.diferencia = (t_.billetes + t_.noEfectivo) - (t_.aRendir - t_.gastos);
    Fila(Estilo::Detalle, u"BILLETES"_s, TextoImporteInforme(t_.billetes), true);
    Fila(Estilo::Detalle, u"TOTAL A CHEQUES/TRANSF/OTROS"_s, TextoImporteInforme(t_.noEfectivo),
        true);
    Fila(Estilo::Detalle, u"TOTAL A GASTOS"_s, TextoImporteInforme(t_.gastos), true);
    // aRendir adds absolute amounts and cannot be negative, so the minus put in front never
    // doubles.
    Fila(Estilo::Detalle, u"TOTAL A RENDIR"_s, u"-"_s + TextoImporteInforme(t_.aRendir), true);
    // Zero counts as balanced and stays green; a negative difference turns the amount cell red.
    Fila(t_.diferencia >= Moneda() ? Estilo::Total : Estilo::AlertaTotal, u"DIFERENCIA"_s,
        TextoImporteInforme(t_.diferencia), true);
}

void InformeCierreReparto::BloqueCtaCte()
{
    // These pointers go into e_.lista, which must not change while this method runs.
    std::vector<const ItemCtaCte *> elegidos;
    for (const ItemCtaCte &item : e_.lista) {
        // The list's own totals row would count the balances a second time.
        if (item.cliente.trimmed().compare(u"TOTALES"_s, Qt::CaseInsensitive) == 0)
            continue;
        const Moneda saldo = clsUtilidades::ValorMoneda(item.saldo);
        // Credits are left out, not netted: balances of 120, -30 and 0 give a total of 120.
        if (saldo > Moneda()) {
            elegidos.push_back(&item);
            t_.saldoCtaCte += saldo;
        }
    }
    const QString total = TextoImporteInforme(t_.saldoCtaCte);
    // The summary needs a single line, written straight into the row left open after the
    // difference.
    if (!e_.detallado) {
        const int f = g_.Siguiente();
        g_.FijarTexto(f, 0, u"TOTAL CTA CTE"_s);
        g_.FijarTexto(f, 1, total);
        g_.AlinearDerecha(f, 1);
        g_.AgregarFila();
        return;
    }
    // The row left after the difference stays empty as a separator.
    g_.AgregarFila();
    int f = g_.Siguiente();
    g_.FijarFondo(f, 1, GrillaInforme::Verde);
    g_.FijarFondo(f, 0, GrillaInforme::Verde);
    g_.FijarTexto(f, 0, u"CTA CTE"_s);
    g_.AgregarFila();
    f = g_.Siguiente();
    for (const ItemCtaCte *item : elegidos) {
        // The balance is shown with the list's own text, not reformatted.
        g_.FijarTexto(f, 1, item->saldo);
        g_.AlinearDerecha(f, 1);
        // A double click later hands this text to ClaveComprobante::Partir, so its form matters
        // beyond the display.
        g_.FijarTexto(f, 0, QString(item->comprobante).replace(u' ', u'_'));
        g_.FijarTexto(f, 2, item->cliente);
        g_.AgregarFila();
        f = g_.Siguiente();
    }
    // Goes into the row opened last, which is right under the heading when no voucher was chosen.
    // No further row is opened, so the detailed report ends here.
    g_.FijarTexto(f, 0, u"TOTAL CTA CTE"_s);
    g_.FijarTexto(f, 1, total);
    g_.FijarFondo(f, 1, GrillaInforme::Cian);
    g_.FijarFondo(f, 0, GrillaInforme::Cian);
}

QString InformeCierreReparto::ElCliente(const GrillaInforme &grilla, int fila)
{
    // No query runs unless Partir finds a voucher key in column 0.
    const auto clave = ClaveComprobante::Partir(grilla.Texto(fila, 0));
    return clave ? Consultar(SqlCierreReparto::ElCliente(*clave), u"CabNombre"_s) : QString();
}

// The counterpart for period mode: the same key, but the text comes from the field Detalle.
QString InformeCierreReparto::ElCliente2(const GrillaInforme &grilla, int fila)
{
    const auto clave = ClaveComprobante::Partir(grilla.Texto(fila, 0));
    return clave ? Consultar(SqlCierreReparto::ElCliente2(*clave), u"Detalle"_s) : QString();
}
