/*
 * Computes the amounts of one voucher row and writes them back into its grid, for articles, tasks
 * and other concepts. Each of the three operations builds a list of small steps that share local
 * variables and hands it to EjecutarPasos. Later steps read cells that earlier ones wrote, so the
 * order of the steps is part of the calculation. With totalFinal set, the steps that derive prices
 * are left out, and an other-concepts row is not touched at all.
 */
#include "LineasComprobante.h"

#include "AgregaPaso.h"
#include "Formatos.h"
#include "LecturaCeldas.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "RejillaTexto.h"
#include "Sesion.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

namespace {

// Column numbers of the articles grid.
enum : int {
    ColCantidad = 8,
    ColDecimales = 11,
    ColPorcDescuento = 13,
    ColPrecioMostrado = 16,
    ColImporte = 17,
    ColExento = 18,
    ColPrecioNeto = 19,
    ColTotal = 20,
    ColPrecioFijo = 28,
    ColPrecioConIva = 29,
    ColDescuento = 31,
    ColAlicuota = 35,
    ColImpInterno = 42,
    ColImpITC = 95,
    ColAdicional = 98,
};

bool Es(const QString &texto, const char *valor)
{
    return texto.trimmed().compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

ManejadorPaso Manejador(const QString &rutina)
{
    // The routine name is captured by value, because the handler is called after this function has
    // returned.
    return [rutina](
               const ErrorVB &error, const QString &) { return RegistraError(error, -1, rutina); };
}

Moneda Por(const Moneda &importe, double factor)
{
    return Moneda::DesdeDouble(importe.ADouble() * factor);
}

} // namespace

void LineasComprobante::Articulos(clsTotales &t, RejillaTexto &g, int linea, QString &letra,
    bool totalFinal, bool exentoDeIva, bool redondear, const QString &tc, bool robaIvaProforma)
{
    // The decimals code for TextoFormateado: the configured decimals when rounding is asked for,
    // otherwise the amount unchanged.
    const int d = redondear ? -1 : -3;
    double alicuota = 0;
    bool conIva = false; // a "B"/"C" letter: prices shown with VAT
    Moneda importe;
    Moneda dto;
    double porcentaje = 0;
    double cantidad = 0;
    bool exento = false;
    const bool maderera = Sesion::Actual().gMaderera;

    // Column 16 or 19 in the form the price settings ask for (D, or three decimals).
    const auto reformatear = [&](int columna) {
        // Three decimals apply only without rounding: a cell 11 of 2 gives 3 when redondear is
        // false, and the configured decimals when it is true. If the code comes out as -3 the cell
        // keeps its text.
        const int decimales = NumeroCelda(g, linea, ColDecimales) > 1 && !redondear ? 3 : d;
        if (decimales != -3)
            g.FijarTexto(
                linea, columna, TextoFormateado(ImporteCelda(g, linea, columna), decimales));
    };

    // One statement to a step: a cell the operator's Ignore passes over leaves its value at 0
    // and the line goes on with the next statement.
    std::vector<Paso> pasos;
    // The steps capture the locals by reference, so the list must be run before this method
    // returns.
    const AgregaPaso paso{pasos};
    paso("alicuota", [&] {
        alicuota = AlicuotaCelda(g, linea, ColAlicuota);
        // A rate of 0 stands for no rate of its own and takes the default, except that "FP" and
        // "NCFP" keep 0 unless robaIvaProforma is set.
        if (alicuota == 0)
            alicuota = (Es(tc, "FP") || Es(tc, "NCFP")) && !robaIvaProforma ? 0 : t.gAlicIVA;
    });
    paso("letra", [&] {
        // letra is the caller's string, so the change to "B" is seen there as well. A "C" becomes
        // "B", and with final prices so does every other letter. conIva is worked out from the new
        // letter, so this step has to come before the price steps.
        if (Es(letra, "C"))
            letra = QStringLiteral("B");
        else if (!Es(letra, "B") && t.PreciosFinales())
            letra = QStringLiteral("B");
        conIva = (Es(letra, "B") || Es(letra, "C")) && !t.PreciosFinalesNeto();
    });
    if (!totalFinal) {
        paso("precio neto", [&] { importe = ImporteCelda(g, linea, ColPrecioNeto); });
        paso("porcentaje", [&] { porcentaje = NumeroCelda(g, linea, ColPorcDescuento); });
        paso("cantidad", [&] { cantidad = NumeroCelda(g, linea, ColCantidad); });
        paso("exento", [&] { exento = clsUtilidades::Val(g.Texto(linea, ColExento)) != 0; });
        paso("descuento por unidad",
            [&] { dto = clsTotales::ImportePorcentajeDto(importe, porcentaje); });
        // Picks the shown unit price. It is the net price when no VAT is shown or the article is
        // exempt, the formatted net price for an exempt customer, the price in cell 29 when cell
        // 28 holds "-1" and that price is above zero, and otherwise the net price plus VAT: 100 at
        // 21 % shows 121.
        paso("precio mostrado", [&] {
            QString precio;
            if (!conIva || exento)
                precio = TextoImporte(importe);
            else if (exentoDeIva)
                precio = TextoFormateado(importe, d);
            else if (g.Texto(linea, ColPrecioFijo).trimmed() == QLatin1String("-1"))
                precio = ImporteCelda(g, linea, ColPrecioConIva) > Moneda()
                    ? g.Texto(linea, ColPrecioConIva)
                    : TextoFormateado(clsTotales::ImporteConIva(importe, alicuota), d);
            else
                precio = TextoImporte(clsTotales::ImporteConIva(importe, alicuota));
            g.FijarTexto(linea, ColPrecioMostrado, precio);
        });
        if (!maderera) {
            paso("formato del precio mostrado", [&] { reformatear(ColPrecioMostrado); });
            // On a line that shows VAT the net price keeps the text it had; only a net line has it
            // reformatted.
            paso("formato del precio neto", [&] {
                if (!conIva)
                    reformatear(ColPrecioNeto);
            });
        }
    }
    // Reads the cell again at each call, so the line amount is built on the price as the grid
    // shows it after formatting, not on the net price held in importe.
    const auto mostrado = [&] { return ImporteCelda(g, linea, ColPrecioMostrado); };
    // Prices with VAT (a "B"/"C" letter, the customer not exempt): the discount carries the
    // line's VAT, none for an exempt article. Otherwise net prices.
    const auto precioConIva = [&] { return conIva && !exentoDeIva; };
    // The unit discount is multiplied by the quantity first and VAT is added to the product: 10 a
    // unit, 3 units and a rate of 21 give 36,30.
    const auto descuentoConIva
        = [&] { return clsTotales::ImporteConIva(Por(dto, cantidad), exento ? 0 : alicuota); };
    paso("descuento", [&] {
        g.FijarTexto(linea, ColDescuento,
            precioConIva() ? TextoImporte(descuentoConIva())
                           : TextoDoble(dto.ADouble() * cantidad));
    });
    // With net prices, 100 shown, 3 units and a unit discount of 10 give 300 - 30 = 270. With VAT
    // prices the discount must carry VAT before it is subtracted, or the two sides would not
    // match: 121 times 3 less 36,30 gives 326,70.
    paso("importe", [&] {
        QString texto;
        if (!precioConIva())
            texto = TextoDoble(mostrado().ADouble() * cantidad - dto.ADouble() * cantidad);
        else if (dto.EsCero())
            texto = TextoDoble(mostrado().ADouble() * cantidad);
        else
            texto = TextoImporte(Por(mostrado(), cantidad) - descuentoConIva());
        g.FijarTexto(linea, ColImporte, texto);
    });
    paso("precio con iva", [&] {
        if (precioConIva())
            return;
        const bool fijo = g.Texto(linea, ColPrecioFijo).trimmed() == QLatin1String("-1");
        // A fixed price in cell 29 is kept as it is unless a discount applies; the discounted net
        // price then needs a new price with VAT.
        if (!fijo || dto > Moneda())
            g.FijarTexto(linea, ColPrecioConIva,
                TextoImporte(
                    clsTotales::ImporteConIva(importe - dto, NumeroCelda(g, linea, ColAlicuota))));
    });
    // Reading the cell and writing it back brings a fixed price entered in another form to the
    // plain text: "1.234,50" becomes "1234,5".
    paso("formato del precio con iva", [&] {
        if (!precioConIva())
            g.FijarTexto(
                linea, ColPrecioConIva, TextoImporte(ImporteCelda(g, linea, ColPrecioConIva)));
    });
    // The line amount already covers the whole quantity, while the two taxes are per unit and
    // still have to be multiplied: 270 with taxes of 2 and 1 on 3 units gives 279.
    paso("total", [&] {
        const Moneda total = ImporteCelda(g, linea, ColImporte)
            + Por(ImporteCelda(g, linea, ColImpInterno), cantidad)
            + Por(ImporteCelda(g, linea, ColImpITC), cantidad);
        g.FijarTexto(linea, ColTotal, TextoFormateado(total, d));
    });
    // The additional amount belongs to the whole line, so it is not multiplied by the quantity. It
    // is added to the total as the step before left it in the cell, formatted.
    paso("total con adicional", [&] {
        g.FijarTexto(linea, ColTotal,
            TextoImporte(ImporteCelda(g, linea, ColAdicional) + ImporteCelda(g, linea, ColTotal)));
    });
    // The per-unit taxes join the shown price once, when the price has just been derived
    // again; a final-total pass leaves the price that already carries them.
    if (t.PreciosFinales() && !totalFinal) {
        paso("precio final", [&] {
            const Moneda precio = ImporteCelda(g, linea, ColPrecioMostrado)
                + ImporteCelda(g, linea, ColImpInterno) + ImporteCelda(g, linea, ColImpITC);
            g.FijarTexto(linea, ColPrecioMostrado,
                TextoFormateado(precio, NumeroCelda(g, linea, ColDecimales) > 1 ? 3 : d));
        });
    }
    EjecutarPasos(pasos, Manejador(QStringLiteral("TotalizarLineaArticulos")));
}

void LineasComprobante::Tareas(clsTotales &t, RejillaTexto &g, int linea, const QString &letra,
    const QString &idTarea, bool totalFinal, bool exentoDeIva)
{
    double alicuota = 0;
    Moneda importe;
    bool exenta = false;
    std::vector<Paso> pasos = {{QStringLiteral("alicuota"), [&] {
                                    alicuota = AlicuotaCelda(g, linea, 23);
                                    if (alicuota == 0)
                                        alicuota = t.gAlicIVA;
                                }}};
    if (!totalFinal) {
        pasos.push_back({QStringLiteral("importe"), [&] { importe = ImporteCelda(g, linea, 6); }});
        pasos.push_back(
            {QStringLiteral("tarea"), [&] {
                 auto &bd = Sesion::Actual().gBD();
                 const QString codigo = clsUtilidades::TextoAncho(idTarea.trimmed(), 4);
                 Recordset rs;
                 bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE "
                                                  "IDTAREA = ")
                         + bd.FormatoSql(codigo),
                     rs);
                 // Raised before exenta is set, so if the operator goes on, the task counts as not
                 // exempt.
                 if (rs.Eof())
                     throw ErrorVB(
                         3021, QStringLiteral("La tarea \"%1\" no existe.").arg(idTarea.trimmed()));
                 exenta = clsUtilidades::ValorDoble(rs.Valor(QStringLiteral("Exento"))) != 0;
                 bd.CerrarRecordset(rs);
             }});
        pasos.push_back(
            {QStringLiteral("precio"), [&] {
                 g.FijarTexto(linea, 6, TextoImporte(importe));
                 g.FijarTexto(linea, 5, exenta ? QStringLiteral("1") : QStringLiteral("0"));
                 // VAT is added only for the letter "B", and only when neither the task nor the
                 // customer is exempt.
                 const bool conIva = Es(letra, "B") && !exenta && !exentoDeIva;
                 g.FijarTexto(linea, 3,
                     TextoFormateado(
                         conIva ? clsTotales::ImporteConIva(importe, alicuota) : importe, -1));
             }});
    }
    // This step also runs on a final-total pass, working from the shown price already in cell 3.
    pasos.push_back(
        {QStringLiteral("importe de la linea"), [&] {
             // The time becomes whole minutes and the division by 60 comes last: 1:30 at 100 an
             // hour is 90 minutes, a product of 9000, and an amount of 150.
             const double minutos = std::nearbyint(HorasAMinutos(
                 g.Texto(linea, 2).trimmed(), QStringLiteral("HHHH"), QStringLiteral("MM"), true));
             const Moneda producto = ImporteCelda(g, linea, 3) * Moneda::DesdeDouble(minutos);
             g.FijarTexto(
                 linea, 4, TextoFormateado(Moneda::DesdeDouble(producto.ADouble() / 60), -1));
         }});
    EjecutarPasos(pasos, Manejador(QStringLiteral("TotalizaLineaTareas")));
}

double LineasComprobante::AlicuotaOtroConcepto(const RejillaTexto &g, int linea)
{
    // The exempt mark has to be tested first, because AlicuotaCelda would refuse "-1" as a rate
    // below 0.
    if (g.Texto(linea, 6).trimmed() == QLatin1String("-1"))
        return 0;
    return AlicuotaCelda(g, linea, 6);
}

void LineasComprobante::OtrosConceptos(
    clsTotales &t, RejillaTexto &g, int linea, bool totalFinal, bool exentoDeIva)
{
    if (totalFinal)
        return;
    Moneda importe;
    EjecutarPasos(
        {
            {QStringLiteral("importe"),
                [&] {
                    // importe holds the amount as entered, while the cell gets it rounded, so the
                    // VAT below is computed on the unrounded figure.
                    importe = ImporteCelda(g, linea, 1);
                    g.FijarTexto(linea, 1, TextoFormateado(importe, -1));
                }},
            {QStringLiteral("con iva"),
                [&] {
                    // Exemption is kept apart from the rate, because a rate of 0 is replaced by
                    // the default further down; exento alone keeps VAT out of cell 2.
                    const bool exento
                        = exentoDeIva || g.Texto(linea, 6).trimmed() == QLatin1String("-1");
                    // The concept's own rate, as the totalling books it; 0 the default.
                    double alicuota = exento ? 0 : AlicuotaOtroConcepto(g, linea);
                    if (alicuota == 0)
                        alicuota = t.gAlicIVA;
                    g.FijarTexto(linea, 2,
                        TextoFormateado(
                            exento ? importe : clsTotales::ImporteConIva(importe, alicuota), -1));
                }},
        },
        Manejador(QStringLiteral("TotalizaLineaOtrosConceptos")));
}
