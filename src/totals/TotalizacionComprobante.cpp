/*
 * Adds up a voucher: the task, article and other-concept grids are summed row by row into one set
 * of amounts, sales perceptions are computed on the taxed net, and the result goes straight to the
 * clsTotales members or to the totals screen and back. Ejecutar drives this as lists of steps run
 * in order under one error handler, with a_ holding the working amounts that later steps read.
 * Rows and grid passes work on copies, so a skipped one leaves nothing half added. When the
 * handler's answer is to leave, abandonado_ is set and the remaining rows and steps do nothing.
 */
#include "TotalizacionComprobante.h"

#include "AgregaPaso.h"
#include "Configuracion.h"
#include "ErrorVB.h"
#include "Formatos.h"
#include "LecturaCeldas.h"
#include "LineasComprobante.h"
#include "ManejoErrores.h"
#include "PantallaTotales.h"
#include "Pasos.h"
#include "RejillaTexto.h"
#include "Sesion.h"
#include "ValidacionCuit.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <cmath>
#include <memory>
#include <optional>

namespace {

bool Es(const QString &texto, const char *valor)
{
    // Blanks around the text and its case do not count, so " b " equals "B".
    return texto.trimmed().compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

Moneda Por(const Moneda &importe, double factor)
{
    // The product is taken in double and brought back to Moneda's scale at once, so each call
    // rounds on its own; chaining two calls can differ from one call with both factors.
    return Moneda::DesdeDouble(importe.ADouble() * factor);
}

Moneda Abs(const Moneda &m)
{
    return m < Moneda() ? -m : m;
}

// A column of a row that must hold a value: a null raises a clear error.
QVariant Exigido(const Recordset &rs, const QString &campo, const QString &tabla)
{
    const QVariant valor = rs.Valor(campo);
    // Raising here, before the caller assigns, means a null column leaves its target with the
    // value it had instead of turning it into zero or empty text.
    if (valor.isNull())
        throw ErrorVB(94, QStringLiteral("El campo %1 de %2 está vacío.").arg(campo, tabla));
    return valor;
}

// A text as VB's Format(x, "0000"): a number rounded half away from zero and written with
// at least four digits, the minus sign before them ("-0005"); anything else exactly as it is,
// so a missing setting (" ") is not the empty branch ("").
QString Formato0000(const QString &texto)
{
    const QString t = texto.trimmed();
    if (!clsUtilidades::EsNumero(t))
        return texto;
    // After rounding to whole units the raw value is an exact multiple of Escala, so the integer
    // division loses nothing. "7" gives 7 and then "0007"; "12345" keeps its five digits, since
    // the padding adds and does not cut.
    const qint64 n = clsUtilidades::ValorMoneda(t).RedondearLejos(0).Crudo() / Moneda::Escala;
    const QString cifras = QString::number(n < 0 ? -n : n).rightJustified(4, QLatin1Char('0'));
    return n < 0 ? QLatin1Char('-') + cifras : cifras;
}

// A row read by steps that outlive the function adding them: the recordset and whether it
// had a row (one that could not be looked at is no row).
struct FilaLeida
{
    Recordset rs;
    // Stays false when the opening or the row test fails, and the copying steps that look at it
    // then do nothing.
    bool fila = false;
};

// An amount typed in a box of the screen; a text that is no number raises an error.
Moneda ImporteCaja(const QString &texto, const QString &caja)
{
    // A blank box passes this test and goes to ValorMoneda; text that is not blank must parse as a
    // number, so a typing error is reported with the name of its box instead of being read as some
    // amount.
    if (!texto.trimmed().isEmpty() && !Moneda::AnalizarNumero(texto))
        throw ErrorVB(ErrorVB::TiposNoCoinciden,
            QStringLiteral("El importe de %1 no es un número válido: \"%2\"")
                .arg(caja, texto.trimmed()));
    return clsUtilidades::ValorMoneda(texto);
}

// The plain text of a slot rate, which is single precision: its seven digits ("10,55", not
// the double 10,5500001907349 it widens to).
QString TextoSimple(float tasa)
{
    return TextoDoble(QString::number(tasa, 'g', 7).toDouble());
}

QString TextoTasa(float tasa)
{
    // The form used for mAlicIVA and the screen's rate fields: the rate passes through Moneda and
    // FmtMoneda. TextoSimple gives the plain digits used in the error message and in a purchase's
    // rate box.
    return FmtMoneda(Moneda::DesdeDouble(tasa).ATexto(), -1, false);
}

} // namespace

// Books a line's VAT and net in one of three slots, one for each distinct rate, in order of
// appearance. Lines at 21, 10,5, 21 and 27 leave the slots at 21, 10,5 and 27, with the third line
// added to the first slot. A further nonzero rate, say 5, finds no slot and raises an error.
void TotalizacionComprobante::Importes::Asignar(
    float tasaLinea, const Moneda &ivaLinea, const Moneda &netoLinea)
{
    if (tasa[0] == 0 && tasaLinea != 0)
        tasa[0] = tasaLinea;
    else if (tasa[1] == 0 && tasaLinea != 0) {
        // The comparison sits inside the branch on purpose: a repeat of the first rate leaves slot
        // 1 free and must not fall through to the test for slot 2, or the same rate would take two
        // slots.
        if (tasaLinea != tasa[0])
            tasa[1] = tasaLinea;
    } else if (tasa[2] == 0 && tasaLinea != 0) {
        if (tasaLinea != tasa[0] && tasaLinea != tasa[1])
            tasa[2] = tasaLinea;
    }
    // Exact equality of floats works because the callers convert their double rates to float in
    // the same way, so equal rates have equal bits. A caller that computed its rate in another way
    // could miss its slot.
    for (int i = 0; i < 3; ++i) {
        if (tasaLinea == tasa[i]) {
            ivaTasa[i] += ivaLinea;
            netoTasa[i] += netoLinea;
            return;
        }
    }
    // Reached when no slot matched. Nothing has been added to the slots yet, and under a handler
    // Linea drops the whole line, so the amounts it had already summed into its copy go too.
    if (tasaLinea != 0)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("El comprobante tiene más de tres alícuotas de IVA distintas (%1, %2, "
                           "%3 y %4); no puede totalizarse. Separe los ítems en otro comprobante.")
                .arg(TextoSimple(tasa[0]), TextoSimple(tasa[1]), TextoSimple(tasa[2]),
                    TextoSimple(tasaLinea)));
}

bool TotalizacionComprobante::Importes::VariasTasas() const
{
    // True when at least two slots hold a positive rate. Percepciones then keeps net and VAT as
    // the lines gave them, because its calculation back from the final total writes the whole net
    // into slot 0 at the general rate.
    return (tasa[0] > 0 && tasa[1] > 0) || (tasa[2] > 0 && tasa[0] > 0)
        || (tasa[1] > 0 && tasa[2] > 0);
}

TotalizacionComprobante::TotalizacionComprobante(clsTotales &totales, const Argumentos &argumentos)
    : t_(totales)
    , arg_(argumentos)
{ }

// Runs the work of one grid row on the running amounts. Without a handler the body changes them
// directly and an error goes up to the caller. With one, the error is put to the handler through
// EjecutarPaso, and an answer that leaves sets abandonado_, which ends the row loops and the steps
// after them.
template <class Estado, class Cuerpo>
void TotalizacionComprobante::Linea(Estado &estado, const QString &nombre, Cuerpo cuerpo) const
{
    if (abandonado_)
        return;
    if (!manejadorLinea_) {
        cuerpo(estado);
        return;
    }
    const bool sigue = EjecutarPaso(
        nombre,
        [&] {
            // The copy is made inside the action, so a retry starts again from the amounts before
            // this row. They are replaced after the body has finished, which keeps a row that
            // fails halfway from leaving, say, its net without its VAT.
            Estado copia = estado;
            cuerpo(copia);
            estado = copia;
        },
        manejadorLinea_);
    if (!sigue)
        abandonado_ = true;
}

// Adds the task rows: time worked by hourly price, split into taxed and non-taxed net, with VAT
// and surcharge VAT. Column 0 must hold something for a row to count; column 2 is the time, 5 the
// exemption mark, 6 the hourly price and 23 the task's own rate.
void TotalizacionComprobante::SumarTareas(Importes &a) const
{
    const RejillaTexto *g = arg_.tareas;
    if (!g)
        return;
    // Row 0 is the header. Filas() is asked again on each turn, and events are handled inside the
    // loop, so the count is not taken once in advance.
    for (int fila = 1; fila < g->Filas() && !abandonado_; ++fila) {
        // Lets pending events of the interface run between rows, so windows go on repainting
        // during a long grid. Their handlers run in the middle of the sum.
        QCoreApplication::processEvents();
        Linea(a, QStringLiteral("tarea %1").arg(fila), [&](Importes &a) {
            Moneda ivaLinea;
            Moneda netoLinea;
            if (g->Texto(fila, 0).trimmed().isEmpty())
                return;
            // A zero in the rate column means that the task has no rate of its own, and the
            // general rate gAlicIVA is used for its VAT.
            const double propia = AlicuotaCelda(*g, fila, 23);
            const double tasa = propia != 0 ? propia : t_.gAlicIVA;
            const double minutos = HorasAMinutos(
                g->Texto(fila, 2), QStringLiteral("HHHH"), QStringLiteral("MM"), true);
            const Moneda porHora = ImporteCelda(*g, fila, 6);
            // Minutes over 60 turn the hourly price into the amount: 90 minutes at 1000 an hour
            // give 1000 * 90 / 60 = 1500.
            const Moneda importe = Moneda::DesdeDouble(porHora.ADouble() * minutos / 60);
            a.subtotal += importe;
            a.servicios += importe;
            // The row's own mark or the caller's flag for all services is enough to exempt it; the
            // amount then goes to the non-taxed nets and its VAT stays at zero.
            const bool exenta
                = g->Texto(fila, 5).trimmed() == QLatin1String("1") || arg_.exIvaServicios;
            if (exenta) {
                a.netoNoGravado += importe;
                a.netoNoGravadoServicios += importe;
            } else {
                netoLinea = importe;
                a.netoGravado += netoLinea;
                a.netoGravadoServicios += importe;
                // A task without time worked, or without price, bears no VAT.
                if (minutos > 0 && porHora > Moneda()) {
                    // VAT is taken on the hourly price and then scaled by the time. If ImporteIVA
                    // gives 210 for an hour at 1000, 90 minutes bear 210 / 60 * 90 = 315.
                    ivaLinea = Moneda::DesdeDouble(t_.ImporteIVA(porHora, tasa) / 60 * minutos);
                    a.iva += ivaLinea;
                    a.ivaServicios += ivaLinea;
                    // The surcharge rate of a task is half its VAT rate, so a task at 21 uses
                    // 10,5. Articles take theirs from mAlicIVARec instead.
                    a.ivaRec += Moneda::DesdeDouble(
                        t_.ImporteIVAREC(porHora, Moneda::DesdeDouble(tasa / 2)).ADouble() / 60
                        * minutos);
                }
            }
            // A taxed task with its own rate takes a slot even when it has no time or price, so
            // its rate shows among the voucher's rates with zero amounts. A task at the general
            // rate needs VAT above zero. The differential mark is set for an exempt task too.
            if (propia != 0) {
                a.diferencial = true;
                if (!exenta)
                    a.Asignar(static_cast<float>(propia), ivaLinea, netoLinea);
            } else if (ivaLinea > Moneda() && !exenta)
                a.Asignar(static_cast<float>(t_.gAlicIVA), ivaLinea, netoLinea);
        });
    }
}

// Adds the article rows on top of what the tasks left in the amounts. The unit price less its
// discount gives net and VAT, per unit and then by quantity; internal taxes and the physical
// totals are kept apart. A pair is used as the row state so that the additional amounts are undone
// together with the rest of a failed row.
void TotalizacionComprobante::SumarArticulos(Importes &a) const
{
    // Cleared before the test for a missing grid, so a voucher without articles ends with zeros
    // here and not with earlier quantities.
    a.totalBL = a.totalM3 = a.totalKG = Moneda();
    const RejillaTexto *g = arg_.articulos;
    if (!g)
        return;
    const auto &sesion = Sesion::Actual();
    // The amounts and the lines' additional amounts, which a skipped line leaves out.
    std::pair<Importes, Moneda> estado{a, Moneda()};
    for (int fila = 1; fila < g->Filas() && !abandonado_; ++fila) {
        Linea(estado, QStringLiteral("artículo %1").arg(fila), [&](std::pair<Importes, Moneda> &e) {
            Importes &a = e.first;
            Moneda &adicionales = e.second;
            Moneda ivaLinea;
            Moneda netoLinea;
            // Column 18 with a nonzero value or the caller's flag for all articles exempts the row
            // from VAT and surcharge VAT.
            const bool exento
                = clsUtilidades::Val(g->Texto(fila, 18).trimmed()) != 0 || arg_.exIvaArticulos;
            if (g->Texto(fila, 0).trimmed().isEmpty())
                return;
            // The totals of columns 64 and 66 are kept only when the session has a unit for them.
            // The one for gUnidadBL has a fallback: without that unit the quantity of column 8 is
            // summed instead of column 65.
            if (!sesion.gUnidadM3.trimmed().isEmpty())
                a.totalM3 += ImporteCelda(*g, fila, 64);
            a.totalBL += ImporteCelda(*g, fila, sesion.gUnidadBL.trimmed().isEmpty() ? 8 : 65);
            if (!sesion.gUnidadKG.trimmed().isEmpty())
                a.totalKG += ImporteCelda(*g, fila, 66);

            Moneda final = ImporteCelda(*g, fila, 16);
            const double cantidad = ImporteCelda(*g, fila, 8).ADouble();
            const double porcentaje = NumeroCelda(*g, fila, 13);
            // Net unit price: column 19 less the percentage in column 13. At 200 with 10 per cent
            // it is 180, and VAT, surcharge VAT and net below all start from it.
            const Moneda precio
                = clsTotales::ImporteMenosPorcDto(ImporteCelda(*g, fila, 19), porcentaje);
            const Moneda interno = ImporteCelda(*g, fila, 42);
            // In final-price mode the internal tax is taken out of the final unit price. It is
            // summed apart in impInterno, so leaving it here would make net plus VAT absorb it and
            // the voucher's total would count it twice.
            if (t_.PreciosFinales())
                final -= interno;
            const double alicuota = AlicuotaCelda(*g, fila, 35);
            if (!exento) {
                // The tax is computed for one unit and then multiplied by the quantity, so any
                // rounding inside ImporteIVA is repeated for each unit.
                ivaLinea = Moneda::DesdeDouble(t_.ImporteIVA(precio, alicuota) * cantidad);
                a.iva += ivaLinea;
                const Moneda recargo
                    = Moneda::DesdeDouble(clsUtilidades::ValorDoble(t_.mAlicIVARec));
                a.ivaRec += Por(t_.ImporteIVAREC(precio, recargo), cantidad);
            }
            // Keeps the VAT as priced. The block below may replace ivaLinea to match the final
            // price, while the articles' own VAT subtotals must go with netoGravadoArticulos,
            // which also stays as priced.
            const Moneda ivaPrecio = ivaLinea;
            // The additional amount belongs to the whole line and is not multiplied by the
            // quantity. It enters the subtotal here, but its place among the nets is decided after
            // the last row.
            const Moneda adicional = ImporteCelda(*g, fila, 98);
            const Moneda neto = Por(precio, cantidad);
            adicionales += adicional;
            a.subtotal += neto + adicional;
            a.impInterno += Por(interno, cantidad);
            a.impITC += Por(ImporteCelda(*g, fila, 95), cantidad);
            a.articulos += neto + adicional;
            if (exento) {
                a.netoNoGravado += neto;
                a.netoNoGravadoArticulos += neto;
            } else {
                netoLinea = neto;
                // Prices quoted with VAT: net and VAT of the line made to agree with its
                // final price in the voucher's totals and its slot; the articles' own
                // subtotals keep the line as priced.
                if (!t_.PreciosFinalesNeto() && (Es(arg_.letra, "B") || t_.PreciosFinales())
                    && !Es(t_.mTc, "FP") && !Es(t_.mTc, "NCFP") && !Es(t_.mTc, "NP")
                    && !(porcentaje > 0)) {
                    const Moneda finalLinea = Por(final, cantidad);
                    const Moneda diferencia = netoLinea + ivaLinea - finalLinea;
                    // Differences of up to ten raw units of Moneda are left alone. Example at 21:
                    // net unit price 8,26, final price 10, quantity 100. Net is 826 and VAT
                    // 173,46, together 999,46 against a final 1000, so the line is adjusted by the
                    // 0,54 that is missing.
                    if (Abs(diferencia) > Moneda::DesdeCrudo(10) && alicuota > 0) {
                        // The VAT already added for this line has to come out before the new one
                        // goes in, or the total would carry both.
                        a.iva -= ivaLinea;
                        netoLinea
                            = Moneda::DesdeDouble(finalLinea.ADouble() / (alicuota / 100 + 1));
                        // Taken by subtraction and not from the rate, so net plus VAT equals the
                        // final amount to the last digit. In the example the net is 1000 / 1,21 =
                        // 826,4463 and the VAT is the remaining 173,5537.
                        ivaLinea = finalLinea - netoLinea;
                        a.iva += ivaLinea;
                    }
                }
                a.netoGravado += netoLinea;
                a.netoGravadoArticulos += neto;
            }
            a.ivaArticulos += ivaPrecio;
            a.importeIVAInsumos += ivaPrecio;
            // A line with its own rate is booked for negative VAT as well, as a negative quantity
            // gives. Without a rate of its own it is booked at the general rate, and then VAT has
            // to be above zero.
            if (alicuota != 0 && !ivaLinea.EsCero()) {
                a.diferencial = true;
                if (!exento)
                    a.Asignar(static_cast<float>(alicuota), ivaLinea, netoLinea);
            } else if (ivaLinea > Moneda() && !exento)
                a.Asignar(static_cast<float>(t_.gAlicIVA), ivaLinea, netoLinea);
        });
    }
    // The row loop worked on its own state, so the sums reach the caller's amounts here, before
    // the additional amounts are placed. After an abandoned loop Ejecutar throws this result away.
    a = estado.first;
    const Moneda adicionales = estado.second;
    // The additional amounts go as one sum to the taxed net if there is any, tasks included, and
    // otherwise to the non-taxed net. With a taxed net of 1000 and additions of 50 the taxed net
    // becomes 1050; no VAT is computed on the 50 and no rate slot changes.
    if (adicionales > Moneda()) {
        if (a.netoGravado > Moneda())
            a.netoGravado += adicionales;
        else
            a.netoNoGravado += adicionales;
    }
}

// Adds the rows of other charges. A row is either a perception typed by hand, which goes to its
// own total, or an ordinary concept with net and VAT. Column 0 must be filled, 1 is the amount, 3
// the account, 4 the class and 6 the exemption mark.
void TotalizacionComprobante::SumarOtrosConceptos(Importes &a) const
{
    const RejillaTexto *g = arg_.otros;
    if (!g)
        return;
    a.recargoTarjeta = Moneda();
    for (int fila = 1; fila < g->Filas() && !abandonado_; ++fila) {
        Linea(a, QStringLiteral("otro concepto %1").arg(fila), [&](Importes &a) {
            Moneda ivaLinea;
            Moneda netoLinea;
            QString cuenta = Cfg(QStringLiteral("CtaRecargo")).trimmed();
            // A blank setting falls back to a fixed account, so the card surcharge is still
            // recognised when nothing is configured.
            if (cuenta.isEmpty())
                cuenta = QStringLiteral("43101");
            // Counted before the test for an empty row, and in addition to the row's normal
            // treatment: the surcharge still enters the nets below. Percepciones later takes this
            // sum off the base of both perceptions.
            if (g->Texto(fila, 3).trimmed().compare(cuenta, Qt::CaseInsensitive) == 0)
                a.recargoTarjeta += ImporteCelda(*g, fila, 1);
            if (g->Texto(fila, 0).trimmed().isEmpty())
                return;
            const QString clase = g->Texto(fila, 4);
            // Classes RB and RI leave early: their amounts go to the gross-income and VAT
            // perceptions and not to the subtotal, the nets or the VAT. Percepciones starts from
            // these sums and adds what it computes itself.
            if (Es(clase, "RB")) {
                a.percepcionIB += ImporteCelda(*g, fila, 1);
                return;
            }
            if (Es(clase, "RI")) {
                a.percepcionIVA += ImporteCelda(*g, fila, 1);
                return;
            }
            const Moneda importe = ImporteCelda(*g, fila, 1);
            a.otros += importe;
            a.subtotal += importe;
            const double propia = LineasComprobante::AlicuotaOtroConcepto(*g, fila);
            // Exempt through the caller's flag or a "-1" in column 6. The VAT then stays at zero,
            // which also keeps the row out of the rate slots further down.
            if (arg_.exIvaOtros || g->Texto(fila, 6).trimmed() == QLatin1String("-1")) {
                a.netoNoGravado += importe;
                a.netoNoGravadoOtros += importe;
            } else {
                netoLinea = importe;
                a.netoGravado += importe;
                // The concept's VAT at the rate of the slot it is booked in.
                ivaLinea = Moneda::DesdeDouble(t_.ImporteIVA(importe, propia));
                a.iva += ivaLinea;
                // Other concepts are passed with a surcharge rate of zero, unlike tasks and
                // articles.
                a.ivaRec += t_.ImporteIVAREC(importe, Moneda());
                a.ivaOtros += ivaLinea;
                a.netoGravadoOtros += importe;
                a.importeIVAOtros += ivaLinea;
            }
            // VAT of either sign is booked, so a negative concept lowers its slot. A concept whose
            // own rate reads as zero is booked under the general rate if it bore VAT all the same.
            if (propia != 0 && !ivaLinea.EsCero()) {
                a.diferencial = true;
                if (!arg_.exIvaOtros)
                    a.Asignar(static_cast<float>(propia), ivaLinea, netoLinea);
            } else if (!arg_.exIvaOtros && !ivaLinea.EsCero())
                a.Asignar(static_cast<float>(t_.gAlicIVA), ivaLinea, netoLinea);
        });
    }
}

// The counterpart of Linea for a list of steps: without a handler they run plainly and an error
// stops the rest and goes up; with one, an answer that leaves is remembered in abandonado_, so the
// steps of Ejecutar that follow are passed over.
void TotalizacionComprobante::Correr(const std::vector<Paso> &pasos)
{
    if (abandonado_)
        return;
    if (!manejadorLinea_) {
        for (const Paso &p : pasos)
            p.accion();
        return;
    }
    if (!EjecutarPasos(pasos, manejadorLinea_))
        abandonado_ = true;
}

// Creates the screen on first use and returns the same one afterwards. The pointer belongs to the
// clsTotales object and not to this run, so a screen kept because payments were entered on it is
// found again by the next totalling.
PantallaTotales &TotalizacionComprobante::Pantalla()
{
    if (!t_.FrmMvVTotales)
        t_.FrmMvVTotales = CrearPantallaTotales();
    return *t_.FrmMvVTotales;
}

// Computes the perceptions of a sale, VAT first and gross income second. Each goes through the
// same course: code and agent test, row, percentage, minimum, sum, test against the minimum, net
// worked back from the final total where prices are final, and closing. The order matters, since
// the VAT part may rewrite the taxed net on which the gross-income part is computed.
void TotalizacionComprobante::Percepciones(Importes &a)
{
    auto &bd = Sesion::Actual().gBD();
    const double g = t_.gAlicIVA;
    const auto leer = [&](const QString &codigo, Recordset &rs) {
        bd.AbrirRecordset(QStringLiteral("Select * from V_Ta_Percepcion  with(nolock)  where "
                                         "IdPercepcion = ")
                + bd.FormatoSql(clsUtilidades::TextoAncho(codigo.trimmed(), 4)),
            rs);
    };
    const auto impuestos = [&a] { return a.impInterno + a.impITC; };
    // The taxed net, VAT and articles amount recomputed from the voucher's final total, with
    // the perception on the new net: one step on a copy. Going on inside it would leave a
    // taxed net that its VAT, its slot or its perception was not taken on (a total that
    // overflows: net, VAT and slot at 0 while the total keeps the lines).
    const auto desdeTotal = [&a, g](const std::function<Moneda(const Importes &)> &total,
                                const std::function<Moneda(const Importes &)> &percepcion,
                                Moneda Importes::*destino) {
        Importes c = a;
        const Moneda t = total(c);
        c.articulos = t;
        c.subtotal = t;
        c.netoGravado = t;
        // With a net of 1000 and a general rate of 21 this is 1210 - 1000 = 210. Just slot 0 is
        // rewritten, which is why the callers keep away from this when the voucher has several
        // rates.
        c.iva = Por(t, g / 100 + 1) - t;
        c.ivaTasa[0] = c.iva;
        c.netoTasa[0] = c.netoGravado;
        // Assigned and not added: the sum made earlier was taken on the former net. It must come
        // after the net is set, because the function reads it from this copy.
        c.*destino = percepcion(c);
        a = c;
    };

    // One statement to a step: a step the operator passes over with Ignore leaves what it
    // would set as it was, and the pass goes on with the next.
    std::vector<Paso> pasos;
    const AgregaPaso paso{pasos};
    bool variasTasas = false;
    bool venta = false;
    // Tested once, before the steps that change the slots, and used by both perceptions.
    paso("varias alicuotas", [&] { variasTasas = a.VariasTasas(); });
    // The total before perceptions. In final-price mode it is the amount to be kept, and the steps
    // that work back to a net divide it so that net, VAT and perception together give it again.
    paso("mTotal", [&] {
        t_.mTotal = a.iva + a.ivaRec + a.netoGravado + a.netoNoGravado + a.impInterno + a.impITC;
    });
    // For a purchase this stays false and with it the flags of both regimes, so no row is read,
    // nothing is computed or rounded, and the perceptions typed among the other concepts remain as
    // they are.
    paso("proveedor", [&] { venta = !t_.mEsProveedores; });

    // A perception's code and agent test, its row opened and whether it exists, each a step.
    const auto regimen = [&](const QString &cual, const QString &codigo, bool (*agente)(),
                             bool &aplica, Recordset &rs, bool &existe) {
        // The function pointer is a parameter by value and is gone when the step runs, so it is
        // copied. The other captures refer to objects that last until Correr returns: the
        // arguments and the locals of Percepciones.
        paso(QStringLiteral("percepcion de %1").arg(cual),
            [&, agente] { aplica = venta && !codigo.trimmed().isEmpty() && agente(); });
        paso(QStringLiteral("abrir la percepcion de %1").arg(cual), [&] {
            if (aplica)
                leer(codigo, rs);
        });
        paso(QStringLiteral("fila de la percepcion de %1").arg(cual), [&] {
            if (aplica)
                existe = !rs.Eof();
        });
    };

    // The VAT perception. Each perception is compared with the minimum of its own regime.
    bool conIva = false;
    Recordset rsIva;
    bool existeIva = false;
    double p = 0;
    bool excluida = false;
    Moneda minimoIva;
    bool alcanzaIva = false;
    regimen(QStringLiteral("iva"), arg_.idPercIVA, EsAgenteRetGanancias, conIva, rsIva, existeIva);
    paso("porcentaje de iva", [&] {
        if (existeIva)
            p = clsUtilidades::ValorDoble(rsIva.Valor(QStringLiteral("Percepcion")));
    });
    paso("excluida", [&] {
        if (existeIva)
            excluida = clsUtilidades::ValorCampo(rsIva.Valor(QStringLiteral("CIVA_Excluir3")))
                           .toString()
                           .trimmed()
                == QLatin1String("1");
    });
    // A function and not a plain flag, because its three inputs are filled by earlier steps.
    // Evaluated here, while the list is being built, it would be false for good.
    const auto sumaIva = [&] { return existeIva && p > 0 && !excluida; };
    paso("minimo de iva", [&] {
        if (sumaIva())
            minimoIva
                = clsUtilidades::ValorMoneda(rsIva.Valor(QStringLiteral("MinimoNoImponible")));
    });
    paso("suma de la percepcion de iva", [&] {
        // Internal taxes count in the base and the card surcharge does not. Net 1000, internal
        // taxes 50, surcharge 100 and 3 per cent give (1000 + 50 - 100) * 0,03 = 28,50.
        if (sumaIva())
            a.percepcionIVA += Por(a.netoGravado + impuestos() - a.recargoTarjeta, p / 100);
    });
    paso("minimo de iva alcanzado", [&] {
        // The taxed net alone is compared, and it must exceed the minimum; a net equal to it does
        // not reach it. Absolute values let a voucher with negative amounts pass the same test as
        // a positive one.
        if (conIva)
            alcanzaIva = Abs(a.netoGravado) > Abs(minimoIva);
    });
    paso("percepcion de iva bajo el minimo", [&] {
        if (conIva && !alcanzaIva)
            a.percepcionIVA = Moneda();
    });
    paso("mPorcentajeRetIVA", [&] {
        if (existeIva && alcanzaIva)
            t_.mPorcentajeRetIVA = Moneda::DesdeDouble(p);
    });
    // Only for a single rate, since the result is written to one slot. The net is solved from
    // total = net * (1 + g + p) + internal taxes * (1 + p), with the rates as fractions. A total
    // of 1240 without internal taxes, at 21 and 3 per cent, gives 1240 / 1,24 = 1000, VAT 210 and
    // perception 30, again 1240.
    paso("precio final con percepcion de iva", [&] {
        if (!existeIva || !alcanzaIva || !t_.PreciosFinales() || variasTasas)
            return;
        desdeTotal(
            [&](const Importes &c) {
                return Moneda::DesdeDouble(
                    (t_.mTotal.ADouble() - (c.impInterno + c.impITC).ADouble() * (1 + p / 100))
                    / (g / 100 + 1 + p / 100));
            },
            [&](const Importes &c) {
                return Por(c.netoGravado + c.impInterno + c.impITC, p / 100);
            },
            &Importes::percepcionIVA);
    });
    paso("cerrar la percepcion de iva", [&] {
        if (conIva)
            bd.CerrarRecordset(rsIva);
    });

    // The gross-income perception.
    bool conIb = false;
    Recordset rsIb;
    bool existeIb = false;
    // This percentage is held as Moneda, so the products below are made in Moneda and divided by
    // cien, while the VAT perception works in double.
    Moneda r;
    Moneda minimoIb;
    bool alcanzaIb = false;
    // Whether the voucher's branch is the revenue office's point of sale; unknown while the
    // setting could not be read, and then nothing is recomputed.
    std::optional<bool> mismoPunto;
    const Moneda cien = Moneda::DesdeEntero(100);
    regimen(
        QStringLiteral("ingresos brutos"), arg_.idPercIB, EsAgenteRetPerc, conIb, rsIb, existeIb);
    paso("porcentaje de ingresos brutos", [&] {
        if (existeIb)
            r = clsUtilidades::ValorMoneda(rsIb.Valor(QStringLiteral("Percepcion")));
    });
    const auto sumaIb = [&] { return existeIb && r > Moneda(); };
    paso("minimo de ingresos brutos", [&] {
        if (sumaIb())
            minimoIb = clsUtilidades::ValorMoneda(rsIb.Valor(QStringLiteral("MinimoNoImponible")));
    });
    paso("suma de la percepcion de ingresos brutos", [&] {
        // Uses the same base as the VAT perception, but reads the net as that part left it: after
        // a calculation back from the final total this is the new net.
        if (sumaIb())
            a.percepcionIB += ((a.netoGravado + impuestos() - a.recargoTarjeta) * r) / cien;
    });
    paso("minimo de ingresos brutos alcanzado", [&] {
        if (conIb)
            alcanzaIb = Abs(a.netoGravado) > minimoIb;
    });
    paso("mPorcentajeRetIB", [&] {
        if (existeIb && alcanzaIb)
            t_.mPorcentajeRetIB = r;
    });
    // Both numbers are brought to four digits before comparing, so branch "1" and setting "0001"
    // are the same point of sale. The value remains unset when prices are not final, the minimum
    // is not reached or there are several rates, and both steps below then return.
    paso("punto de venta de rentas", [&] {
        if (existeIb && alcanzaIb && (t_.PreciosFinales() || t_.PreciosFinalesPerc())
            && !variasTasas)
            mismoPunto = Formato0000(arg_.sucursal)
                == Formato0000(Cfg(QStringLiteral("PuntoVentaRentas")));
    });
    // At another point of sale the perception falls on the net alone and internal taxes stay
    // outside. A total of 1345 with 100 of internal taxes, at 21 and 3,5 per cent, gives 1245 /
    // 1,245 = 1000. VAT 210, perception 35 and the 100 bring it back to 1345.
    paso("precio final con percepcion de otro punto de venta", [&] {
        if (!mismoPunto || *mismoPunto || !(r > Moneda()))
            return;
        desdeTotal(
            [&](const Importes &c) {
                const Moneda base = t_.mTotal - (c.impInterno + c.impITC);
                return Moneda::DesdeDouble(base.ADouble() / (r.ADouble() / 100 + 1 + g / 100));
            },
            [&](const Importes &c) { return (c.netoGravado * r) / cien; }, &Importes::percepcionIB);
    });
    // At the revenue office's point of sale internal taxes bear the perception too, so they leave
    // the total with it. From 1348,50 with 100 of them, at 21 and 3,5 per cent: 1348,50 - 103,50 =
    // 1245, and the net is 1000. The perception is 1100 * 0,035 = 38,50.
    paso("precio final con percepcion del punto de venta de rentas", [&] {
        if (!mismoPunto || !*mismoPunto || t_.PreciosFinalesPerc() || !(r > Moneda()))
            return;
        desdeTotal(
            [&](const Importes &c) {
                const double rd = r.ADouble();
                const Moneda base = t_.mTotal - Por(c.impInterno + c.impITC, rd / 100 + 1);
                return Moneda::DesdeDouble(base.ADouble() / (rd / 100 + 1 + g / 100));
            },
            [&](const Importes &c) {
                return ((c.netoGravado + c.impInterno + c.impITC) * r) / cien;
            },
            &Importes::percepcionIB);
    });
    paso("percepcion de ingresos brutos bajo el minimo", [&] {
        if (conIb && !alcanzaIb)
            a.percepcionIB = Moneda();
    });
    paso("cerrar la percepcion de ingresos brutos", [&] {
        if (conIb)
            bd.CerrarRecordset(rsIb);
    });
    // Rounding comes last, so the sums and the net worked back from the total used the full
    // figures.
    paso("redondeo de ingresos brutos", [&] {
        if (venta)
            a.percepcionIB = Redondeado(a.percepcionIB, -1);
    });
    paso("redondeo de iva", [&] {
        if (venta)
            a.percepcionIVA = Redondeado(a.percepcionIVA, -1);
    });
    // The steps hold references to the locals of this function, so they have to run before it
    // returns and cannot be handed to Ejecutar as a list.
    Correr(pasos);
}

bool TotalizacionComprobante::EsLibroIva() const
{
    // True for a purchase being modified whose grids add up to nothing. It relies on the mTotal
    // that Percepciones has just set, so it has a meaning only after the first list of steps. The
    // hand-off steps ask again while running, and none of them writes mTotal, so the answer holds.
    return t_.mTotal.EsCero() && t_.mEsProveedores && t_.mEsModificacion;
}

// Appends the steps that load a purchase's amounts from its VAT book row into a_ and the rate
// texts. Nothing is read here: the steps run later, which is why the row is shared among them and
// totalManual must outlive the list. They have to stand before the hand-off, which passes these
// members to the screen.
void TotalizacionComprobante::LibroIvaCompras(std::vector<Paso> &pasos, bool &totalManual)
{
    const auto l = std::make_shared<FilaLeida>();
    const AgregaPaso paso{pasos};
    paso("abrir el libro de iva", [this, l] {
        auto &bd = Sesion::Actual().gBD();
        // The row is looked up by account, voucher type, branch, number and letter together, and
        // one row at most is taken.
        bd.AbrirRecordset(QStringLiteral("select top 1 * from libroivacompras where cuenta = ")
                + bd.FormatoSql(t_.mProveedor) + QStringLiteral(" and tc = ")
                + bd.FormatoSql(t_.mTc) + QStringLiteral(" and sucursal = ")
                + bd.FormatoSql(t_.mSucursal) + QStringLiteral(" and numero = ")
                + bd.FormatoSql(t_.mNumero) + QStringLiteral(" and letra = ")
                + bd.FormatoSql(t_.mLetra),
            l->rs);
    });
    // A row that could not be looked at is no row: its columns are not copied.
    paso("fila del libro de iva", [l] { l->fila = !l->rs.Eof(); });
    // Each column to where the suite's book keeps it, the exempt amount to the internal tax
    // included; one that cannot be read leaves its target alone and the next is still copied.
    const auto columna = [&](const char *campo, std::function<void(const QVariant &)> copiar) {
        const QString nombre = QString::fromLatin1(campo);
        // The column name and the copying function are taken by value, because both are gone when
        // the step runs. The targets are members of this object or of the clsTotales object, or
        // the caller's flag, so references to them last.
        paso(nombre, [l, nombre, copiar = std::move(copiar)] {
            if (l->fila)
                copiar(Exigido(l->rs, nombre, QStringLiteral("libroivacompras")));
        });
    };
    const auto importe = [&](const char *campo, Moneda &destino) {
        columna(campo, [&destino](const QVariant &v) { destino = clsUtilidades::ValorMoneda(v); });
    };
    const auto texto = [&](const char *campo, QString &destino) {
        columna(campo, [&destino](const QVariant &v) { destino = v.toString(); });
    };
    columna("LIVA_TOTAL",
        [&totalManual](const QVariant &v) { totalManual = clsUtilidades::ValorDoble(v) != 0; });
    importe("liva_impnetograv", a_.netoGravado);
    importe("LIVA_ImpNetoNGrav", a_.netoNoGravado);
    texto("Liva_AlicIva", t_.mAlicIVA);
    // The same column is read a second time as a number, since slot 0 of a_ is what fills the rate
    // box of a purchase later, while the hand-off uses the text.
    columna("Liva_AlicIva", [this](const QVariant &v) {
        a_.tasa[0] = static_cast<float>(clsUtilidades::ValorDoble(v.toString()));
    });
    texto("Liva_AlicIva2", t_.mAlicIVA2);
    texto("Liva_AlicIva3", t_.mAlicIVA3);
    importe("Liva_ImpIva", a_.ivaTasa[0]);
    importe("Liva_ImpIva2", a_.ivaTasa[1]);
    importe("Liva_ImpIva3", a_.ivaTasa[2]);
    texto("Liva_AlicIvaRec", t_.mAlicIVARec);
    importe("Liva_ImpIvaRec", a_.ivaRec);
    importe("Liva_Exento", a_.impInterno);
    importe("Liva_Ret_IBtos", a_.percepcionIB);
    importe("Liva_Ret_Perc", a_.percepcionIVA);
    paso("cerrar el libro de iva", [l] { Sesion::Actual().gBD().CerrarRecordset(l->rs); });
}

// Appends steps that load five discount percentages for the supplier and purchase condition, and
// then five that pass them to the screen. The conditions are tested when the list is built: a
// sale, a blank condition or a supplier given as NOENVIADO adds no steps.
void TotalizacionComprobante::DescuentosProveedor(std::vector<Paso> &pasos)
{
    if (!t_.mEsProveedores || !t_.UsaMultiplesDescuentosCompras()
        || arg_.condicionCpra.trimmed().isEmpty() || Es(arg_.proveedor, "NOENVIADO"))
        return;
    const auto l = std::make_shared<FilaLeida>();
    const AgregaPaso paso{pasos};
    paso("abrir los descuentos del proveedor", [this, l] {
        auto &bd = Sesion::Actual().gBD();
        bd.AbrirRecordset(QStringLiteral("SELECT * FROM C_PROVEEDORES_CCOMPRA  with(nolock)  "
                                         "WHERE IDPROVEEDOR = ")
                + bd.FormatoSql(arg_.proveedor) + QStringLiteral(" AND IDCOND_CPRA_VTA = ")
                + bd.FormatoSql(clsUtilidades::TextoAncho(arg_.condicionCpra, 4)),
            l->rs);
    });
    paso("fila de los descuentos del proveedor", [l] { l->fila = !l->rs.Eof(); });
    double *porcentajes[] = {&t_.MPorcMDescuento1, &t_.MPorcMDescuento2, &t_.MPorcMDescuento3,
        &t_.MPorcMDescuento4, &t_.MPorcMDescuento5};
    // A percentage that cannot be read keeps the caller's value; the next is still read.
    for (int i = 0; i < 5; ++i) {
        const QString campo = QStringLiteral("PorDto%1").arg(i + 1);
        // The array of pointers is local, so each step copies its own element; the members they
        // point to belong to the clsTotales object and are still there when the step runs.
        paso(campo, [l, campo, destino = porcentajes[i]] {
            if (l->fila)
                *destino = clsUtilidades::ValorMoneda(
                    Exigido(l->rs, campo, QStringLiteral("C_PROVEEDORES_CCOMPRA")))
                               .ADouble();
        });
    }
    paso("cerrar los descuentos del proveedor",
        [l] { Sesion::Actual().gBD().CerrarRecordset(l->rs); });
    double PantallaTotales::*enPantalla[] = {&PantallaTotales::PorcMDescuento1,
        &PantallaTotales::PorcMDescuento2, &PantallaTotales::PorcMDescuento3,
        &PantallaTotales::PorcMDescuento4, &PantallaTotales::PorcMDescuento5};
    // Runs whether or not a row was found, so without one the screen gets the percentages the
    // caller already had. Both arrays must keep the same order, as the index pairs them.
    for (int i = 0; i < 5; ++i)
        paso(QStringLiteral("PorcMDescuento%1").arg(i + 1),
            [this, origen = porcentajes[i], destino = enPantalla[i]] {
                Pantalla().*destino = *origen;
            });
}

// Appends one step for each value the screen needs before it computes or opens. The helpers are
// captured by value because the steps run after this method has returned, and amounts are read
// from a_ at that time, so they include what the VAT book steps loaded.
void TotalizacionComprobante::Traspasar(std::vector<Paso> &pasos, bool &totalManual)
{
    const AgregaPaso paso{pasos};
    // Reads decimales_ when the step runs, so it follows the number of decimals Ejecutar chose for
    // the voucher's letter.
    const auto conD = [this](const Moneda &m) { return Redondeado(m, decimales_); };
    const auto red = [](const Moneda &m) { return Redondeado(m, -1); };
    const auto porcentaje = [conD](double p) { return conD(Moneda::DesdeDouble(p)).ADouble(); };
    // One value to a step: a value that cannot be handed over leaves the screen's own and the
    // next is still handed.
    const auto dar = [&](const char *nombre, std::function<void(PantallaTotales &)> poner) {
        // The screen is fetched inside the step, so one that could not be created before is tried
        // again here, under the handler.
        paso(nombre, [this, poner = std::move(poner)] { poner(Pantalla()); });
    };
    dar("pIdPercepIVA", [this](PantallaTotales &s) { s.pIdPercepIVA = arg_.idPercIVA; });
    dar("pIdPercepIB", [this](PantallaTotales &s) { s.pIdPercepIB = arg_.idPercIB; });
    dar("pesModificacion", [this](PantallaTotales &s) { s.pesModificacion = t_.mEsModificacion; });
    // Captured by reference: the VAT book step may still change the flag after this list has been
    // built.
    dar("pTotalManual", [&totalManual](PantallaTotales &s) { s.pTotalManual = totalManual; });
    dar("pParcial", [=, this](PantallaTotales &s) { s.pParcial = conD(a_.subtotal); });
    dar("pImpuestoInterno",
        [=, this](PantallaTotales &s) { s.pImpuestoInterno = conD(a_.impInterno); });
    dar("pimpuestoITC", [=, this](PantallaTotales &s) { s.pimpuestoITC = conD(a_.impITC); });
    dar("pNetoGravado", [=, this](PantallaTotales &s) { s.pNetoGravado = conD(a_.netoGravado); });
    dar("pNetoGravado1", [=, this](PantallaTotales &s) { s.pNetoGravado1 = conD(a_.netoTasa[0]); });
    dar("pNetoGravado2", [=, this](PantallaTotales &s) { s.pNetoGravado2 = conD(a_.netoTasa[1]); });
    dar("pNetoGravado3", [=, this](PantallaTotales &s) { s.pNetoGravado3 = conD(a_.netoTasa[2]); });
    dar("pNetoNoGravado",
        [=, this](PantallaTotales &s) { s.pNetoNoGravado = conD(a_.netoNoGravado); });
    dar("pCondicionIVA",
        [this](PantallaTotales &s) { s.pCondicionIVA = QString::number(arg_.condIvaCliente); });
    // A purchase read from its VAT book hands the book's rate texts.
    dar("pAlicIVA", [this](PantallaTotales &s) {
        s.pAlicIVA = EsLibroIva() ? t_.mAlicIVA : TextoTasa(a_.tasa[0]);
    });
    dar("pAlicIVA2", [this](PantallaTotales &s) {
        s.pAlicIVA2 = EsLibroIva() ? t_.mAlicIVA2 : TextoTasa(a_.tasa[1]);
    });
    dar("pAlicIVA3", [this](PantallaTotales &s) {
        s.pAlicIVA3 = EsLibroIva() ? t_.mAlicIVA3 : TextoTasa(a_.tasa[2]);
    });
    dar("pImporteIVA", [=, this](PantallaTotales &s) { s.pImporteIVA = conD(a_.ivaTasa[0]); });
    dar("pImporteIVARec", [=, this](PantallaTotales &s) { s.pImporteIVARec = conD(a_.ivaRec); });
    dar("pImporteIVA2", [=, this](PantallaTotales &s) { s.pImporteIVA2 = conD(a_.ivaTasa[1]); });
    dar("pImporteIVA3", [=, this](PantallaTotales &s) { s.pImporteIVA3 = conD(a_.ivaTasa[2]); });
    dar("pImporteFCAnticipo",
        [=, this](PantallaTotales &s) { s.pImporteFCAnticipo = red(t_.mImporteFCAnticipo); });
    dar("pDescuento", [=, this](PantallaTotales &s) { s.pDescuento = porcentaje(t_.mDescuento); });
    dar("pDescuento1",
        [=, this](PantallaTotales &s) { s.pDescuento1 = porcentaje(t_.mDescuento1); });
    dar("pDescuento2",
        [=, this](PantallaTotales &s) { s.pDescuento2 = porcentaje(t_.mDescuento2); });
    dar("pDescuento3",
        [=, this](PantallaTotales &s) { s.pDescuento3 = porcentaje(t_.mDescuento3); });
    dar("pServiciosSinIVA",
        [=, this](PantallaTotales &s) { s.pServiciosSinIVA = red(a_.servicios); });
    dar("pRepuestosSinIVA",
        [=, this](PantallaTotales &s) { s.pRepuestosSinIVA = red(a_.articulos); });
    dar("pOtrosSinIVA", [=, this](PantallaTotales &s) { s.pOtrosSinIVA = red(a_.otros); });
    dar("pNoHabilitarMediosDePago",
        [this](PantallaTotales &s) { s.pNoHabilitarMediosDePago = t_.mNoMostrarMediosDePago; });
    dar("pEsProveedores", [this](PantallaTotales &s) { s.pEsProveedores = t_.mEsProveedores; });
    dar("pEsFacturaContado",
        [this](PantallaTotales &s) { s.pEsFacturaContado = t_.mEsFacturaContado; });
    dar("pTieneTasaIVADiferencial",
        [this](PantallaTotales &s) { s.pTieneTasaIVADiferencial = a_.diferencial; });
    // The amounts by origin, from here to the other concepts, go over as they were summed, without
    // rounding, while the voucher's own totals above are rounded.
    dar("pImporteIvaServicios",
        [this](PantallaTotales &s) { s.pImporteIvaServicios = a_.ivaServicios; });
    dar("pNetoGravadoServicios",
        [this](PantallaTotales &s) { s.pNetoGravadoServicios = a_.netoGravadoServicios; });
    dar("pNetoNOGravadoServicios",
        [this](PantallaTotales &s) { s.pNetoNOGravadoServicios = a_.netoNoGravadoServicios; });
    dar("pImporteIvaInsumos",
        [this](PantallaTotales &s) { s.pImporteIvaInsumos = a_.ivaArticulos; });
    dar("pNetoGravadoInsumos",
        [this](PantallaTotales &s) { s.pNetoGravadoInsumos = a_.netoGravadoArticulos; });
    dar("pNetoNOGravadoInsumos",
        [this](PantallaTotales &s) { s.pNetoNOGravadoInsumos = a_.netoNoGravadoArticulos; });
    paso("mNetoNOGravadoInsumos", [this] { t_.mNetoNOGravadoInsumos = a_.netoNoGravadoArticulos; });
    dar("pImporteIvaOtrosC", [this](PantallaTotales &s) { s.pImporteIvaOtrosC = a_.ivaOtros; });
    dar("pNetoGravadoOtrosC",
        [this](PantallaTotales &s) { s.pNetoGravadoOtrosC = a_.netoGravadoOtros; });
    dar("pNetoNOGravadoOtrosC",
        [this](PantallaTotales &s) { s.pNetoNOGravadoOtrosC = a_.netoNoGravadoOtros; });
    dar("pTotalCobrarComanda", [this](PantallaTotales &s) {
        // A negative amount to collect is passed as zero.
        s.pTotalCobrarComanda
            = t_.mTotalCobrarComanda > Moneda() ? t_.mTotalCobrarComanda : Moneda();
    });
    // The exchange rate passes as the number it is.
    dar("pCotizacion", [this](PantallaTotales &s) { s.pCotizacion = t_.mCotizacion; });
    dar("pPercepcionIVA", [this](PantallaTotales &s) { s.pPercepcionIVA = a_.percepcionIVA; });
    dar("pPercepcionIBrutos",
        [this](PantallaTotales &s) { s.pPercepcionIBrutos = a_.percepcionIB; });
    // Appended last, so the supplier's percentages are loaded and shown after the voucher's own
    // values.
    DescuentosProveedor(pasos);
}

// Builds the steps that copy the accepted screen back to the clsTotales object. They hold
// references to the screen and so must run before it is hidden, unloaded and released. Each value
// is a step of its own, so one that fails does not keep the rest from being read.
std::vector<Paso> TotalizacionComprobante::Lectura(PantallaTotales &s)
{
    const int d = decimales_;
    const auto conD = [d](const Moneda &m) { return Redondeado(m, d); };
    const auto red = [](const Moneda &m) { return Redondeado(m, -1); };
    // The box is read and checked when the step runs, and the control's name serves both to find
    // it and to name it in the error.
    const auto caja = [&s, red](const char *nombre) {
        const QString n = QString::fromLatin1(nombre);
        return red(ImporteCaja(s.TextoCaja(n), n));
    };
    std::vector<Paso> pasos;
    const AgregaPaso paso{pasos};
    clsTotales &t = t_;
    paso("mDescuento", [&t, &s] { t.mDescuento = s.pDescuento; });
    paso("mDescuento1", [&t, &s] { t.mDescuento1 = s.pDescuento1; });
    paso("mDescuento2", [&t, &s] { t.mDescuento2 = s.pDescuento2; });
    paso("mDescuento3", [&t, &s] { t.mDescuento3 = s.pDescuento3; });
    paso("mNoTrasladarDtoACosto",
        [&t, &s] { t.mNoTrasladarDtoACosto = ValorLogico(s.ValorNoPasarACosto(), true); });
    paso("scCuotas", [&t, &s] { t.scCuotas = s.scCuotas; });
    paso("esSolicitudCredito", [&t, &s] { t.esSolicitudCredito = s.esSolicitudCredito; });
    paso("scImporte", [&t, &s] { t.scImporte = s.scImporte; });
    paso("mImporteFCAnticipo", [=, &t, &s] { t.mImporteFCAnticipo = conD(s.pImporteFCAnticipo); });
    paso("mImporteDescuento", [=, &t, &s] { t.mImporteDescuento = conD(s.pImporteDescuento); });
    paso("mImporteDescuento1", [=, &t, &s] { t.mImporteDescuento1 = conD(s.pImporteDescuento1); });
    paso("mImporteDescuento2", [=, &t, &s] { t.mImporteDescuento2 = conD(s.pImporteDescuento2); });
    paso("mImporteDescuento3", [=, &t, &s] { t.mImporteDescuento3 = conD(s.pImporteDescuento3); });
    paso("mSubtotal", [=, &t, &s] { t.mSubtotal = conD(s.pSubtotal); });
    paso("mAlicIVA", [&t, &s] { t.mAlicIVA = s.pAlicIVA; });
    paso("mAlicIVARec", [&t, &s] { t.mAlicIVARec = s.pAlicIVARec; });
    paso("mAlicIVA2", [&t, &s] { t.mAlicIVA2 = s.pAlicIVA2; });
    paso("mAlicIVA3", [&t, &s] { t.mAlicIVA3 = s.pAlicIVA3; });
    paso("mImporteIVA", [=, &t, &s] { t.mImporteIVA = conD(s.pImporteIVA); });
    paso("mImporteIVARec", [=, &t, &s] { t.mImporteIVARec = conD(s.pImporteIVARec); });
    paso("mImporteIVA2", [=, &t, &s] { t.mImporteIVA2 = conD(s.pImporteIVA2); });
    paso("mImporteIVA3", [=, &t, &s] { t.mImporteIVA3 = conD(s.pImporteIVA3); });
    paso("mImporteNetoDelIVA", [=, &t, &s] { t.mImporteNetoDelIVA = conD(s.pNetoGravado); });
    paso("mImporteNetoDelIVA1", [=, &t, &s] { t.mImporteNetoDelIVA1 = conD(s.pNetoGravado1); });
    paso("mImporteNetoDelIVA2", [=, &t, &s] { t.mImporteNetoDelIVA2 = conD(s.pNetoGravado2); });
    paso("mImporteNetoDelIVA3", [=, &t, &s] { t.mImporteNetoDelIVA3 = conD(s.pNetoGravado3); });
    paso("mNetoGravado1CDto", [=, &t, &s] { t.mNetoGravado1CDto = conD(s.pNetoGravado1CDto); });
    paso("mNetoGravado2CDto", [=, &t, &s] { t.mNetoGravado2CDto = conD(s.pNetoGravado2CDto); });
    paso("mNetoGravado3CDto", [=, &t, &s] { t.mNetoGravado3CDto = conD(s.pNetoGravado3CDto); });
    paso("mCtaPercepcionesOTRAS", [&t, &s] { t.mCtaPercepcionesOTRAS = s.pCtaPercepcionesOtras; });
    paso("mPercepcionIVA", [=, &t, &s] { t.mPercepcionIVA = conD(s.pPercepcionIVA); });
    paso("mPercepcionOTRAS", [=, &t, &s] { t.mPercepcionOTRAS = conD(s.pPercepcionOTRAS); });
    // Rounded twice: first with the default argument and then with the voucher's decimals, so with
    // letter B the extra decimals kept for other amounts do not reach this perception. The next
    // one is treated alike.
    paso("mPercepcionIBrutos",
        [=, &t, &s] { t.mPercepcionIBrutos = conD(red(s.pPercepcionIBrutos)); });
    paso("mPercepcionGanancias",
        [=, &t, &s] { t.mPercepcionGanancias = conD(red(s.pPercepcionGan)); });
    paso("mImpuestoInterno", [=, &t, &s] { t.mImpuestoInterno = conD(s.pImpuestoInterno); });
    paso("mImpuestoITC", [=, &t, &s] { t.mImpuestoITC = conD(s.pimpuestoITC); });
    paso("mNetoGravado", [=, &t, &s] { t.mNetoGravado = conD(s.pNetoGravado); });
    paso("mNetoNoGravado", [=, &t, &s] { t.mNetoNoGravado = conD(s.pNetoNoGravado); });
    // The total is rounded with -1 for letter B too, where most of the amounts above keep four
    // decimals.
    paso("mTotal", [=, &t, &s] { t.mTotal = red(s.pTotal); });
    paso("mServiciosSinIVA", [=, &t, &s] { t.mServiciosSinIVA = red(s.pServiciosSinIVA); });
    paso("mRepuestosSinIVA", [=, &t, &s] { t.mRepuestosSinIVA = red(s.pRepuestosSinIVA); });
    paso("mOtrosSinIVA", [=, &t, &s] { t.mOtrosSinIVA = red(s.pOtrosSinIVA); });
    paso("mTotalDebitos", [=, &t] { t.mTotalDebitos = caja("TxtTot_Debitos"); });
    paso("mTotalCobrado", [=, &t] { t.mTotalCobrado = caja("TxtTot_Cobrado"); });
    paso("mTotalCreditos", [=, &t] { t.mTotalCreditos = caja("TxtTot_Creditos"); });
    // Must stand before the step that reads this box: a blank one is given a "0" that the user
    // also sees, and is then read like the others.
    paso("TxtTot_Descuentos", [&s] {
        if (s.TextoCaja(QStringLiteral("TxtTot_Descuentos")).trimmed().isEmpty())
            s.FijarTextoCaja(QStringLiteral("TxtTot_Descuentos"), QStringLiteral("0"));
    });
    paso("mTotalDescuentos", [=, &t] { t.mTotalDescuentos = caja("TxtTot_Descuentos"); });
    paso("mTotalRetGan", [=, &t, &s] { t.mTotalRetGan = red(s.mTotalRetGan); });
    paso("mTotalRetIB", [=, &t, &s] { t.mTotalRetIB = red(s.mTotalRetIB); });
    paso("mTotalRetIVA", [=, &t, &s] { t.mTotalRetIVA = red(s.mTotalRetIVA); });
    paso("mTotalRetOTRAS", [=, &t, &s] { t.mTotalRetOTRAS = red(s.mTotalRetOTRAS); });
    paso("mTotalAnticipo", [=, &t] { t.mTotalAnticipo = caja("TxtAnticipo"); });
    // This decides the fate of the screen at the end of Ejecutar: with payments on it, it is kept.
    paso("mTienePagos", [&t, &s] { t.mTienePagos = s.pCargoMediosDePago; });
    paso("mImprimirRecibo", [&t, &s] { t.mImprimirRecibo = s.pImprimirRecibo; });
    paso("MPorcMDescuento1", [&t, &s] { t.MPorcMDescuento1 = s.PorcMDescuento1; });
    paso("MPorcMDescuento2", [&t, &s] { t.MPorcMDescuento2 = s.PorcMDescuento2; });
    paso("MPorcMDescuento3", [&t, &s] { t.MPorcMDescuento3 = s.PorcMDescuento3; });
    paso("MPorcMDescuento4", [&t, &s] { t.MPorcMDescuento4 = s.PorcMDescuento4; });
    paso("MPorcMDescuento5", [&t, &s] { t.MPorcMDescuento5 = s.PorcMDescuento5; });
    paso("MImpMDescuento1", [&t, &s] { t.MImpMDescuento1 = s.ImpMDescuento1; });
    paso("MImpMDescuento2", [&t, &s] { t.MImpMDescuento2 = s.ImpMDescuento2; });
    paso("MImpMDescuento3", [&t, &s] { t.MImpMDescuento3 = s.ImpMDescuento3; });
    paso("MImpMDescuento4", [&t, &s] { t.MImpMDescuento4 = s.ImpMDescuento4; });
    paso("MImpMDescuento5", [&t, &s] { t.MImpMDescuento5 = s.ImpMDescuento5; });
    paso("MpNombreEfectivo", [&t, &s] { t.MpNombreEfectivo = s.MpNombreEfectivo; });
    paso("MpNombreTarjeta", [&t, &s] { t.MpNombreTarjeta = s.MpNombreTarjeta; });
    paso("PIvaComputable", [&t, &s] { t.PIvaComputable = s.IvaComputable; });
    return pasos;
}

// Writes the results to the clsTotales object directly from a_, without the screen. With conNetos
// false the two nets are left out, and they arrive later from the screen's read-back.
void TotalizacionComprobante::ResultadosSilenciosos(std::vector<Paso> &pasos, bool conNetos)
{
    const auto red = [](const Moneda &m) { return Redondeado(m, -1); };
    const AgregaPaso paso{pasos};
    // Replaces the total set by Percepciones, which lacked the perceptions: net 1000, VAT 210 and
    // a perception of 30 now give 1240.
    paso("mTotal", [this, red] {
        t_.mTotal = red(a_.iva + a_.ivaRec + a_.netoGravado + a_.netoNoGravado + a_.percepcionIB
            + a_.percepcionIVA + a_.impInterno + a_.impITC);
    });
    paso("mServiciosSinIVA", [this, red] { t_.mServiciosSinIVA = red(a_.servicios); });
    paso("mRepuestosSinIVA", [this, red] { t_.mRepuestosSinIVA = red(a_.articulos); });
    paso("mOtrosSinIVA", [this, red] { t_.mOtrosSinIVA = red(a_.otros); });
    paso("mAlicIVA", [this] { t_.mAlicIVA = TextoTasa(a_.tasa[0]); });
    // Copies the total just rounded, so it has to follow the mTotal step.
    paso("mTotalDebitos", [this] { t_.mTotalDebitos = t_.mTotal; });
    if (conNetos) {
        paso("mNetoGravado", [this] { t_.mNetoGravado = a_.netoGravado; });
        paso("mNetoNoGravado", [this] { t_.mNetoNoGravado = a_.netoNoGravado; });
    }
}

// Runs the totalling in up to four lists of steps: clearing and summing; the hand-off with the
// screen; the read-back if it was accepted; and the release. Each list starts after the one before
// has run to its end, and an answer that leaves ends the method at once. The results are left in
// the clsTotales object, and totalManual is the caller's variable.
void TotalizacionComprobante::Ejecutar(bool &totalManual)
{
    const ManejadorPaso manejador = [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("Totalizar"));
    };
    // The grids' lines and the perceptions' statements go to the error box one by one; an
    // answer that leaves ends the totalling there.
    manejadorLinea_ = manejador;
    abandonado_ = false;
    // A pass can be abandoned inside a step that itself ends normally, so the outer list would go
    // on. This wrapper makes the steps after it do nothing, and the test after the run then
    // returns.
    const auto sinAbandono = [this](std::vector<Paso> pasos) {
        for (Paso &p : pasos)
            p.accion = [this, accion = std::move(p.accion)] {
                if (!abandonado_)
                    accion();
            };
        return pasos;
    };
    // A grid pass adds into a copy, so that a retried pass starts again from the amounts
    // before it and a skipped one leaves them as they were.
    const auto pasada = [this](void (TotalizacionComprobante::*sumar)(Importes &) const) {
        return [this, sumar] {
            Importes copia = a_;
            (this->*sumar)(copia);
            // The partial sums are dropped as a whole, so a_ and the published totals remain as
            // the previous pass left them.
            if (abandonado_)
                return;
            a_ = copia;
            t_.mTotalM3 = a_.totalM3;
            t_.mTotalBL = a_.totalBL;
            t_.mTotalKG = a_.totalKG;
            t_.mImporteIVAInsumos = a_.importeIVAInsumos;
            t_.mImporteIVAOtros = a_.importeIVAOtros;
        };
    };
    std::vector<Paso> pasos;
    const AgregaPaso paso{pasos};
    // Results are cleared first, so a pass that is skipped or abandoned shows zeros here and not
    // the figures of an earlier voucher.
    paso("mTotalM3", [this] { t_.mTotalM3 = Moneda(); });
    paso("mTotalBL", [this] { t_.mTotalBL = Moneda(); });
    paso("mTotalKG", [this] { t_.mTotalKG = Moneda(); });
    paso("mPorcentajeRetGan", [this] { t_.mPorcentajeRetGan = Moneda(); });
    paso("mPorcentajeRetIB", [this] { t_.mPorcentajeRetIB = Moneda(); });
    paso("mPorcentajeRetIVA", [this] { t_.mPorcentajeRetIVA = Moneda(); });
    paso("mImporteIVAInsumos", [this] { t_.mImporteIVAInsumos = Moneda(); });
    paso("mImporteIVAOtros", [this] { t_.mImporteIVAOtros = Moneda(); });
    paso("mImprimirRecibo", [this] { t_.mImprimirRecibo = false; });
    // Left alone in a run without a screen, since payments can be entered on a screen kept from
    // before.
    paso("mTienePagos", [this] {
        if (arg_.muestraFormTotales)
            t_.mTienePagos = false;
    });
    // Must precede the three grid passes, which add to what is there.
    paso("importes de trabajo", [this] { a_ = Importes(); });
    // The screen is made here; a statement that touches it makes it when it is not there, so
    // a creation passed over with Ignore is tried again by the next one and the surcharge VAT
    // still reads the customer's condition from it.
    paso("pantalla", [this] { Pantalla(); });
    paso("apTC", [this] { Pantalla().apTC = t_.apTC; });
    paso("apCpte", [this] { Pantalla().apCpte = t_.apCpte; });
    paso("pCondicionIVA",
        [this] { Pantalla().pCondicionIVA = QString::number(arg_.condIvaCliente); });
    paso("tareas", pasada(&TotalizacionComprobante::SumarTareas));
    paso("articulos", pasada(&TotalizacionComprobante::SumarArticulos));
    paso("otros conceptos", pasada(&TotalizacionComprobante::SumarOtrosConceptos));
    // The perceptions' statements are steps of their own, under the same handler.
    paso("percepciones", [this] { Percepciones(a_); });
    // The silent results, one member to a step; computed alone the totalling ends with them.
    if (arg_.soloTotalizar)
        ResultadosSilenciosos(pasos, true);
    else {
        // For a card the total is computed in advance and becomes the amount to collect, which the
        // screen receives during the hand-off. The order counts: the amount is copied from the
        // mTotal just set.
        if (arg_.totalizaTarjeta) {
            ResultadosSilenciosos(pasos, false);
            paso("mTotalCobrarComanda", [this] { t_.mTotalCobrarComanda = t_.mTotal; });
        }
        // Letter B keeps four decimals in the amounts exchanged with the screen; other letters use
        // -1. The silent results do not use this value.
        paso("decimales", [this] { decimales_ = Es(arg_.letra, "B") ? 4 : -1; });
    }
    // The call stands first in the condition, so the steps run in every mode, and a calculation
    // without hand-off then returns with its results already written.
    if (!EjecutarPasos(sinAbandono(std::move(pasos)), manejador) || arg_.soloTotalizar
        || abandonado_)
        return;

    // The hand-off, the screen and the read-back, one statement to a step.
    bool aceptar = false;
    // The user's right to change discounts and rates, on the boxes that hold them.
    std::optional<bool> habilitar;
    // The vector was moved from above, so clear() gives it a known empty state. The helper paso
    // refers to this same vector and goes on adding to it.
    pasos.clear();
    const bool muestra = arg_.muestraFormTotales;
    // The purchase VAT book and the hand-off, one statement to a step.
    if (EsLibroIva())
        LibroIvaCompras(pasos, totalManual);
    Traspasar(pasos, totalManual);
    if (!muestra) {
        paso("totales sin pantalla", [&] {
            bool hayError = false;
            Pantalla().ObtieneTotales(hayError, false);
        });
        paso("aceptar", [&] { aceptar = true; });
    } else {
        // Reads whether the user may change discounts and rates. Without a user, for a purchase,
        // or with no row or a null column the value stays unset, and the steps below then leave
        // the boxes as they are.
        paso("usuario", [&] {
            auto &sesion = Sesion::Actual();
            if (sesion.gUsuario.trimmed().isEmpty() || t_.mEsProveedores)
                return;
            Recordset rs;
            if (sesion.gBD().ExisteRegistro(QStringLiteral("TA_Usuarios"), sesion.gUsuario,
                    QStringLiteral("Nombre"), &rs, 8)
                && !rs.Valor(QStringLiteral("V_Descuentos")).isNull())
                habilitar
                    = clsUtilidades::ValorDoble(rs.Valor(QStringLiteral("V_Descuentos"))) != 0;
        });
        // The field name is captured by value because the loop variable changes before the steps
        // run.
        for (const char *campo :
            {"PorcentDescuento", "ImpDescuento", "AlicIva", "AlicIvaRec", "AlicIva2"})
            paso("habilitar campo", [&, campo] {
                if (habilitar)
                    Pantalla().HabilitarCampo(QString::fromLatin1(campo), *habilitar);
            });
        // For a purchase the rate is replaced by its plain digits, over the formatted text of the
        // hand-off, and the next step writes it into the box. The order of the two steps is
        // needed, as the second reads what the first stored.
        paso("alicuota de la compra", [&] {
            if (t_.mEsProveedores)
                Pantalla().pAlicIVA = TextoSimple(a_.tasa[0]);
        });
        paso("caja de la alicuota de la compra", [&] {
            if (t_.mEsProveedores)
                Pantalla().FijarTextoCampo(QStringLiteral("AlicIVA"), Pantalla().pAlicIVA);
        });
        // Totals kept from sight: computed with their payment means, the first tab hidden.
        const auto oculto = [&](const char *nombre, std::function<void(PantallaTotales &)> accion) {
            // The function is copied into the step, since the parameter ends with this call.
            // Whether totals are hidden is asked in each step when it runs.
            paso(nombre, [&, accion] {
                if (t_.mOcultarTotales)
                    accion(Pantalla());
            });
        };
        oculto("ocultar totales", [](PantallaTotales &s) { s.FijarPestanaVisible(0, false); });
        oculto("calcular totales", [](PantallaTotales &s) { s.CalcularTotales(true, true); });
        oculto("inicializar grillas", [](PantallaTotales &s) { s.InicializaGrids(); });
        oculto("medios de pago", [](PantallaTotales &s) { s.MediosPagoDefault(); });
        oculto("ocultar totales otra vez",
            [](PantallaTotales &s) { s.FijarPestanaVisible(0, false); });
        // The kitchen-order amount is handed over as the total to collect.
        paso("comanda", [&] { Pantalla().pTotalCobrarComanda = t_.mTotalCobrarComanda; });
        paso("total", [&] { Pantalla().pTotal = t_.mTotalCobrarComanda; });
        paso("ya paso", [&] { Pantalla().YaPaso = true; });
        paso("comprobante de control", [&] { Pantalla().TcCtrol = arg_.tcCtrol; });
        paso("controlador fiscal",
            [&] { Pantalla().PEnControladorFiscal = t_.PEnControladorFiscal; });
        // The window holds the run here until the user closes it, and its answer decides whether
        // values are read back. A card voucher is not shown and counts as accepted.
        paso("mostrar", [&] {
            if (arg_.totalizaTarjeta)
                aceptar = true;
            else {
                Pantalla().MostrarModal();
                aceptar = Pantalla().pAcepto;
            }
        });
    }
    paso("aceptado", [&] { t_.aceptar = aceptar; });
    if (!EjecutarPasos(pasos, manejador))
        return;
    // Read back only after acceptance; a cancelled screen leaves the clsTotales members as they
    // were before it. The list is built and run while the screen still exists.
    if (aceptar && !EjecutarPasos(Lectura(Pantalla()), manejador))
        return;

    // Released unless payments were entered on it; computed silently it is let go as it is.
    pasos.clear();
    paso("ocultar", [&] {
        if (muestra && t_.FrmMvVTotales)
            t_.FrmMvVTotales->Ocultar();
    });
    // The payments flag is the one just read from the screen. If it is set, the screen is merely
    // hidden, because the entries on it are still needed.
    paso("descargar", [&] {
        if (muestra && !t_.mTienePagos && t_.FrmMvVTotales)
            t_.FrmMvVTotales->Descargar();
    });
    // Resetting the pointer makes the next totalling create a new screen. One kept for its
    // payments stays in the clsTotales object, and Pantalla returns it again.
    paso("liberar", [&] {
        if (!muestra || !t_.mTienePagos)
            t_.FrmMvVTotales.reset();
    });
    EjecutarPasos(pasos, manejador);
}
