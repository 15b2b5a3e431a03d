/*
 * Works out the price of one article for a voucher line, from the article master or from a price
 * list, together with its VAT state, offers and purchase discounts. Calcular queues named steps
 * and runs them through EjecutarPasos; the helpers share the arguments in a_, where results such
 * as PrecioConIVA are left too, and members such as precio_, oferta_ and bulto_. The path goes
 * from finding the row, through offers that may change the price class, to reading the price,
 * taking VAT out and applying discounts and surcharges. Order matters, because later steps work on
 * the precio_ that earlier ones left.
 */
#include "PrecioLista.h"

#include "Cotizacion.h"
#include "ErrorVB.h"
#include "FechaServidor.h"
#include "Formatos.h"
#include "LecturaCeldas.h"
#include "ManejoErrores.h"
#include "ModGlobal.h"
#include "Pasos.h"
#include "Recordset.h"
#include "RejillaTexto.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

#include <cmath>

namespace {

// The suite's article and price editing programs, where the master's offer class does not
// replace the class asked for.
const char *const ProgramasDeArticulos[]
    = {"Articulos", "AltaArticulos", "PlanillaArticulos", "PlanillaPrecios"};

const QString TituloCarga = QStringLiteral("Error de Carga!!!");
const QString TituloAviso = QStringLiteral("Aviso al operador");

QVariant ValorDe(const Recordset &rs, const QString &nombre)
{
    return clsUtilidades::ValorCampo(rs.Valor(nombre));
}

Moneda ImporteCampo(const Recordset &rs, const QString &nombre)
{
    return clsUtilidades::ValorMoneda(ValorDe(rs, nombre));
}

double DobleCampo(const Recordset &rs, const QString &nombre)
{
    return clsUtilidades::ValorDoble(ValorDe(rs, nombre));
}

bool EsProgramaDeArticulos()
{
    const QString programa = Sesion::NombreEjecutable();
    for (const char *nombre : ProgramasDeArticulos)
        if (programa.compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

qint64 Entero(double valor)
{
    // Under the default rounding mode halves go to the even neighbour, as in VB's integer
    // conversions: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(valor));
}

QString TextoFecha(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The rate of a currency at the moment; a missing or zero rate is an error, never a
// conversion by 1 or by 0.
Moneda Tasa(const QString &moneda, const QString &fecha)
{
    // The lookup gets copies, so the message below still quotes the currency and date that were
    // asked for.
    QString codigo = moneda;
    QString momento = fecha;
    const Moneda tasa = ObtenerCotizacion(codigo, momento);
    if (!(tasa > Moneda()))
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("No se ha informado la cotización de la moneda %1 para el dia %2.")
                .arg(moneda.trimmed(), fecha));
    return tasa;
}

bool EsLocal(const QString &moneda)
{
    // The codes "0" and "1" both count as the local currency; "2" does not.
    return clsUtilidades::ValorDoble(moneda.trimmed()) <= 1;
}

} // namespace

PrecioLista::PrecioLista(clsTotales &totales, Argumentos argumentos)
    : t_(totales)
    , a_(argumentos)
{ }

QString PrecioLista::ColumnaPrecio(int clase)
{
    // The result is used as a field name, so a class without a price column is refused here.
    // Classes 9 and 10 are valid because the quantity offers select them.
    if (clase < 0 || clase > 10)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("La clase de precio %1 no es válida (debe ser de 0 a 10).").arg(clase));
    return clase == 0 ? QStringLiteral("COSTO") : QStringLiteral("PRECIO%1").arg(clase);
}

// Gives no date for a null or blank value. A plain date becomes the start of its day, which is why
// VentanaDescuentos moves such an end date to the end of the day.
std::optional<QDateTime> PrecioLista::Fecha(const QVariant &valor)
{
    if (valor.isNull())
        return std::nullopt;
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    const QString texto = valor.toString().trimmed();
    if (texto.isEmpty())
        return std::nullopt;
    return LeerFecha(texto);
}

Moneda PrecioLista::ConvertirMoneda(const Moneda &importe, const QString &monedaArticulo,
    const QString &monedaCpte, const QString &fecha)
{
    const QString articulo = monedaArticulo.trimmed();
    const QString cpte = monedaCpte.trimmed();
    // Leaving here avoids the rate lookup, so a missing rate cannot stop a price that needs no
    // conversion.
    if (articulo == cpte || (EsLocal(articulo) && EsLocal(cpte)))
        return importe;
    // The conversion goes through the local currency: 10 at a rate of 1200 is 12000 local, and for
    // a voucher currency at 1500 that becomes 8.
    const Moneda local = EsLocal(articulo) ? importe : importe * Tasa(articulo, fecha);
    if (EsLocal(cpte))
        return local;
    // A voucher in another currency gets its prices in that currency.
    return Moneda::DesdeDouble(local.ADouble() / Tasa(cpte, fecha).ADouble());
}

void PrecioLista::Aviso(const QString &texto, int botones, const QString &titulo) const
{
    Dialogos().MsgBox(texto, botones, titulo);
}

bool PrecioLista::BuscarArticulo(Recordset &rs)
{
    // The article search of every code field: by id, barcodes, supplier code or scale
    // label; a barcode gives the article's code.
    QString codigo = a_.CodArticulo.trimmed();
    bool porCodigoBarra = false;
    QString descripcion;
    QString unidadBase;
    double cantidad = 1;
    Moneda importeEtiqueta;
    QString lote;
    int modoUnidadNegocio = 0;
    // The search needs all these locals as arguments, but afterwards only its answer and the row
    // in rs are used.
    if (!ExisteArticulo(codigo, &rs, true, porCodigoBarra, descripcion, QString(), unidadBase,
            QString(), cantidad, importeEtiqueta, lote, QString(), modoUnidadNegocio)
        || rs.Eof())
        return false;
    // The row's own code replaces the one given only once a row is found; a failed search leaves
    // the argument as it came.
    a_.CodArticulo = ValorDe(rs, QStringLiteral("IDARTICULO")).toString().trimmed();
    return true;
}

// Replaces the class asked for with the offer class, but only when the master row has a price
// above zero in that class, so an article without an offer price keeps its normal one. Cell 89 of
// the current row is marked at the same time, if there is a grid.
void PrecioLista::OfertaMaestro(const Recordset &rs)
{
    const int clase = t_.ClasePrecioOferta();
    if (EsProgramaDeArticulos() || clase == 0)
        return;
    if (ImporteCampo(rs, ColumnaPrecio(clase)) > Moneda()) {
        a_.ClasePR = static_cast<qint16>(clase);
        if (a_.MsFlexGrid)
            a_.MsFlexGrid->FijarTexto(
                a_.MsFlexGrid->FilaActual(), 89, QStringLiteral("Precio Oferta"));
    }
}

void PrecioLista::VentanaOferta(const Recordset &rs)
{
    // Both bounds inclusive; an offer class of 0 is the cost.
    const auto desde = Fecha(rs.Valor(QStringLiteral("fhofertadesde")));
    const auto fecha = LeerFecha(a_.FechaCPte);
    // Without a start date there is no offer, while a missing end date leaves the offer open.
    if (desde && fecha && *fecha >= *desde) {
        const auto hasta = Fecha(rs.Valor(QStringLiteral("fhofertahasta")));
        if (!hasta || *fecha <= *hasta)
            a_.ClasePR = t_.ClasePrecioOferta();
    }
}

void PrecioLista::CantidadesOferta(const Recordset &rs)
{
    RejillaTexto *g = a_.MsFlexGrid;
    if (!g)
        return;
    for (const auto &[columna, nombre] :
        {std::pair(103, "cantidadof2"), std::pair(104, "cantidadof3")}) {
        const QVariant v = rs.Valor(QString::fromLatin1(nombre));
        // A null quantity blanks the cell, so no figure from an article previously on that row
        // stays behind.
        g->FijarTexto(g->FilaActual(), columna,
            v.isNull() ? QString() : TextoDoble(clsUtilidades::ValorDoble(v)));
    }
}

// Compares the quantity with the two offer quantities of the list row, in one of three ways chosen
// by the settings: a unit price, a discount or a pack. In each way cantidadof3 is tested last, so
// it wins when both apply. Without a quantity above 0 nothing changes.
void PrecioLista::OfertasCantidad(const Recordset &rs)
{
    RejillaTexto *g = a_.MsFlexGrid;
    const double cantidad = a_.CantidadOferta;
    if (!(cantidad > 0))
        return;
    const double n2 = ImporteCampo(rs, QStringLiteral("cantidadof2")).ADouble();
    const double n3 = ImporteCampo(rs, QStringLiteral("cantidadof3")).ADouble();
    if (t_.OfertaCantidadPrecioUnitario()) {
        // The offer holds from its quantity upwards: with offers at 10 and 20, a quantity of 25
        // meets both and ends on class 10. A bulto_ of 1 marks the price as already per unit, so
        // Calcular does not divide it.
        for (const auto &[n, clase] : {std::pair(n2, 9), std::pair(n3, 10)}) {
            if (n > 0 && cantidad >= n) {
                bulto_ = 1;
                a_.ClasePR = static_cast<qint16>(clase);
                oferta_ = true;
            }
        }
    } else if (t_.OfertaPorDescuento()) {
        // The price class stays as it is here. The value of precio9 or precio10 goes to cell 13,
        // which the articles line total reads as the discount percentage.
        for (const auto &[n, columna] : {std::pair(n2, "precio9"), std::pair(n3, "precio10")}) {
            if (n > 0 && cantidad >= n && g)
                g->FijarTexto(g->FilaActual(), 13,
                    TextoImporte(ImporteCampo(rs, QString::fromLatin1(columna))));
        }
    } else {
        const qint64 entera = Entero(cantidad);
        for (const auto &[n, clase] : {std::pair(n2, 9), std::pair(n3, 10)}) {
            // A pack offer needs a whole multiple: with packs of 6, 12 units qualify and 13 do
            // not. An offer quantity such as 0.4 rounds to 0, and the test for bulto above 0 keeps
            // it from becoming a division by zero.
            const qint64 bulto = Entero(n);
            if (n > 0 && bulto > 0 && entera % bulto == 0) {
                bulto_ = static_cast<int>(bulto);
                a_.ClasePR = static_cast<qint16>(clase);
                oferta_ = true;
            }
        }
    }
}

bool PrecioLista::VentanaDescuentos(const Recordset &rs)
{
    // The window holds through the whole of its last day when that day carries no time.
    const QVariant vDesde = rs.Valor(QStringLiteral("FhDtoDesde"));
    const QVariant vHasta = rs.Valor(QStringLiteral("FhDtoHasta"));
    const auto desde = Fecha(vDesde);
    auto hasta = Fecha(vHasta);
    if (desde && hasta) {
        if (hasta->time() == QTime(0, 0))
            hasta = hasta->date().endOfDay();
        // These discounts are measured against the server's clock, unlike the offer window, which
        // goes by the voucher's date.
        const QDateTime ahora = FechaServidor();
        return *hasta >= *desde && *desde <= ahora && *hasta >= ahora;
    }
    // Reached when at least one date is missing. The discounts then hold only if both fields are
    // blank; a single bound closes the window.
    return clsUtilidades::ValorCampo(vDesde).toString().trimmed().isEmpty()
        && clsUtilidades::ValorCampo(vHasta).toString().trimmed().isEmpty();
}

Moneda PrecioLista::Calcular()
{
    auto &bd = Sesion::Actual().gBD();
    // Once fin is set the remaining steps are still called but do nothing, which is how a step
    // ends the calculation early.
    bool fin = false;
    bool existe = false;
    bool compra = false;
    bool abierta = false;
    // A list id made only of blanks sets conLista but not listaElegida. The list is still queried,
    // but a missing article then ends the calculation instead of falling back to the base list,
    // and VAT follows the master's settings.
    const bool conLista = !a_.idLista.isEmpty();
    const bool listaElegida = !a_.idLista.trimmed().isEmpty();
    QString columna;
    QString moneda;
    Recordset propio;
    // Points to the row in use: this method's own query, the caller's row or, later, the master
    // row of the base list. The discount steps read through it, so they need not know where the
    // row came from.
    Recordset *rs = &propio;
    Recordset maestro;

    // Each statement is a step of its own: an error the operator ignores passes over that
    // statement alone. `cuando` tells whether the statement runs at all.
    std::vector<Paso> pasos;
    const auto paso
        = [&](const char *nombre, std::function<bool()> cuando, std::function<void()> accion) {
              // The condition is tested when the step runs, not when it is queued, so it sees what
              // earlier steps found. Both functions are copied into the step, since the arguments
              // are gone by then.
              pasos.push_back(Paso{QString::fromLatin1(nombre), [&fin, cuando, accion] {
                                       if (!fin && cuando())
                                           accion();
                                   }});
          };
    const auto siempre = [] { return true; };
    const auto conFila = [&] { return existe; };
    const auto sinFila = [&] { return !existe; };
    const auto enCompra = [&] { return compra; };

    paso("fecha", siempre, [&] {
        if (a_.FechaCPte.trimmed().isEmpty())
            a_.FechaCPte = TextoFecha(FechaServidor());
    });
    paso("codigo", siempre, [&] { fin = a_.CodArticulo.trimmed().isEmpty(); });
    // Clears a mark left by an earlier calculation on this row, so that OfertaMaestro sets it only
    // if it applies now.
    paso(
        "marca de oferta", [&] { return a_.MsFlexGrid != nullptr; },
        [&] { a_.MsFlexGrid->FijarTexto(a_.MsFlexGrid->FilaActual(), 89, QString()); });
    paso("inicio", siempre, [&] {
        a_.CodArtPro.clear();
        tasa_ = a_.TasaIVA != 0 ? a_.TasaIVA : 0;
    });
    paso("clase", siempre, [&] {
        // Narrower than ColumnaPrecio on purpose of the range in the message: a caller may ask for
        // 0 to 8, while 9 and 10 are reached through the quantity offers.
        if (a_.ClasePR < 0 || a_.ClasePR > 8) {
            Aviso(QStringLiteral("La Clase de Precio informada no es válida!!! (Debe ser de 1 a "
                                 "8) y 0 para el costo"),
                vb::OKOnly | vb::Critical, TituloCarga);
            fin = true;
        }
    });
    paso("columna", siempre, [&] { columna = ColumnaPrecio(a_.ClasePR); });
    // The article master.
    paso(
        "maestro", [&] { return !conLista; },
        [&] {
            // The caller's row is the row, open or not: a closed one is an error, not a
            // reason to look the article up again.
            if (a_.RsArt23) {
                rs = a_.RsArt23;
                existe = !rs->Eof();
            } else
                existe = BuscarArticulo(propio);
        });
    paso(
        "oferta del maestro", [&] { return !conLista && existe; }, [&] { OfertaMaestro(*rs); });
    // The price list.
    paso(
        "lista", [&] { return conLista; },
        [&] {
            // The caller's row is taken only when there is no list, so rs still points to propio
            // here and the later steps read this row.
            bd.AbrirRecordset(
                QStringLiteral(
                    "SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = ")
                    + bd.FormatoSql(clsUtilidades::TextoAncho(a_.CodArticulo.trimmed(), 25))
                    + QStringLiteral("  AND IDLISTA = ")
                    + bd.FormatoSql(clsUtilidades::TextoAncho(a_.idLista, 4))
                    + QStringLiteral(" AND TIPOLISTA = ") + bd.FormatoSql(a_.TipoLista),
                propio);
            existe = !propio.Eof();
        });
    const auto filaDeLista = [&] { return conLista && existe; };
    paso("codigo del proveedor", filaDeLista,
        [&] { a_.CodArtPro = ValorDe(propio, QStringLiteral("IDARTICULOPROVEEDOR")).toString(); });
    // The dated offer comes before the quantity offers, and both write ClasePR, so a quantity
    // offer that applies has the last word.
    paso("ventana de oferta", filaDeLista, [&] { VentanaOferta(propio); });
    paso("cantidades de oferta", filaDeLista, [&] { CantidadesOferta(propio); });
    paso("ofertas por cantidad", filaDeLista, [&] { OfertasCantidad(propio); });
    // The offers may have changed ClasePR since the column was first worked out, and the price
    // must be read from the class finally chosen.
    paso("columna de la oferta", siempre, [&] { columna = ColumnaPrecio(a_.ClasePR); });
    paso("moneda", conFila, [&] {
        moneda = ValorDe(*rs, conLista ? QStringLiteral("IdMoneda") : QStringLiteral("Moneda"))
                     .toString()
                     .trimmed();
        if (moneda == QLatin1String("0"))
            moneda = QStringLiteral("1");
    });
    paso("exento", conFila, [&] { exento_ = DobleCampo(*rs, QStringLiteral("Exento")) != 0; });
    // The price is read in the voucher's currency in one statement, so that a failed
    // conversion never leaves a price in another currency.
    paso("precio", conFila, [&] {
        Moneda leido = ImporteCampo(*rs, columna);
        if (Sesion::Actual().gUsaMultiplesMonedas)
            leido = ConvertirMoneda(leido, moneda, a_.MonedaCpte, a_.FechaCPte);
        precio_ = leido;
    });
    // The internal taxes must come out before VAT does: a price of 126 with 5 of taxes leaves 121,
    // which at 21 % is 100 net.
    paso(
        "impuestos internos", [&] { return existe && t_.PreciosFinales(); },
        [&] { precio_ -= ImporteCampo(*rs, QStringLiteral("Impuestos")); });
    paso("iva", conFila, [&] {
        const auto sinIva = [&] {
            // The price with VAT has to be saved before the next line reduces precio_ to the net
            // price.
            a_.PrecioConIVA = precio_;
            precio_ = clsTotales::ImporteSinAlicIva(precio_, tasa_);
            a_.TieneIVA = true;
        };
        const auto exentoSinIva = [&] {
            a_.TieneIVA = false;
            a_.PrecioConIVA = Moneda();
        };
        // For a chosen list the row's own ConIva field decides. When it is 0, or the class is the
        // cost, TieneIVA and PrecioConIVA stay as they were.
        if (listaElegida) {
            if (DobleCampo(*rs, QStringLiteral("ConIva")) != 0 && a_.ClasePR != 0)
                exento_ ? exentoSinIva() : sinIva();
            return;
        }
        // For the master the settings decide. Class 2 can include VAT by its own setting in any
        // program, whereas the general setting is ignored in the purchase programs and while
        // gDevolucionProveedor is set. The cost, class 0, never has VAT taken out.
        const bool conIva = (a_.ClasePR == 2 && t_.Clase2ConIVA())
            || (!clsTotales::EsProgramaCompras() && t_.MaestroArticuloConIVA()
                && !t_.gDevolucionProveedor);
        if (!conIva || exento_)
            exentoSinIva();
        else if (a_.ClasePR > 0)
            sinIva();
    });
    // No row: the article master, unless the list was to be the only source.
    const QString inexistente = QStringLiteral("El Artículo informado no existe!!!");
    paso(
        "sin lista", [&] { return !existe && !listaElegida; },
        [&] {
            Aviso(inexistente, vb::OKOnly | vb::Critical, TituloCarga);
            precio_ = Moneda();
            fin = true;
        });
    bool deMaestro = false;
    paso("fuera de la lista", sinFila, [&] {
        precio_ = Moneda();
        // A purchase limited to what the list holds may not fall back on the master. Its price
        // then stays 0, with a notice unless SinMensajeError is set.
        deMaestro = !(a_.esproveedores && t_.CompraSoloLoDeLista());
        if (!deMaestro && !a_.SinMensajeError)
            Aviso(QStringLiteral("El Artículo informado no existe en la lista de precios "
                                 "especificada"),
                vb::OKOnly | vb::Question, TituloAviso);
    });
    bool hayMaestro = false;
    paso(
        "lista base", [&] { return !existe && deMaestro; },
        [&] {
            bd.AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS  with(nolock)  WHERE "
                                             "IDARTICULO = ")
                    + bd.FormatoSql(clsUtilidades::TextoAncho(a_.CodArticulo.trimmed(), 25)),
                maestro);
            hayMaestro = !maestro.Eof();
            if (!hayMaestro)
                Aviso(inexistente, vb::OKOnly | vb::Critical, TituloCarga);
        });
    // With SinMensajeError set neither of the next two steps runs, and the price stays 0.
    const auto deListaBase = [&] { return !existe && hayMaestro && !a_.SinMensajeError; };
    paso("aviso de la lista base", deListaBase, [&] {
        // From here on the discount and surcharge steps read their percentages from the master
        // row.
        rs = &maestro;
        Aviso(QStringLiteral("El Artículo informado no existe en la lista de precios "
                             "especificada, se tomaran los precios de la lista base"),
            vb::OKOnly | vb::Question, TituloAviso);
    });
    paso("precio de la lista base", deListaBase, [&] {
        // The base price is rounded to the configured decimals before the conversion, so the
        // converted price is not rounded again here.
        Moneda leido = Redondeado(ImporteCampo(maestro, columna), -1);
        if (Sesion::Actual().gUsaMultiplesMonedas)
            leido = ConvertirMoneda(leido, ValorDe(maestro, QStringLiteral("Moneda")).toString(),
                a_.MonedaCpte, a_.FechaCPte);
        precio_ = leido;
    });
    // A purchase's supplier-list discounts and surcharges, each on what the one before left.
    paso("precio de lista", siempre, [&] {
        // Decided once, from the price after the currency and VAT steps; a price of 0 turns off
        // every step that depends on compra. Precio_Lista keeps the price before any discount.
        compra = a_.esproveedores && !precio_.EsCero();
        if (compra)
            a_.Precio_Lista = precio_;
    });
    // With this setting the calculation ends at the list price, so the surcharge, pack and VAT
    // steps further down are passed over too.
    paso("lista bruta", enCompra, [&] { fin = t_.CompraImporteListaBruto(); });
    // The percentages are applied one after another, not added up: 100 with 10 and 5 goes to 90
    // and then to 85,5. celda is captured by value, because the loop has ended by the time the
    // steps run.
    for (const int celda : {49, 50, 51})
        paso(
            "descuento de la linea", [&] { return compra && a_.MsFlexGrid; },
            [&, celda] {
                RejillaTexto &g = *a_.MsFlexGrid;
                precio_ -= clsTotales::ImportePorcentajeDto(
                    precio_, ImporteCelda(g, g.FilaActual(), celda).ADouble());
            });
    // The answer is kept in abierta, so the three discounts below agree even if the window closes
    // while they run.
    paso("ventana de descuentos", enCompra, [&] { abierta = VentanaDescuentos(*rs); });
    const auto descontar = [&](const char *nombre) {
        precio_ -= clsTotales::ImportePorcentajeDto(
            precio_, DobleCampo(*rs, QString::fromLatin1(nombre)));
    };
    for (const char *nombre : {"Dto4", "Dto5", "Dto6"})
        paso(
            "descuento en la ventana", [&] { return compra && abierta; },
            [&, nombre] { descontar(nombre); });
    // These three do not depend on the dates. NoCalculaDescuentos turns them off and leaves Dto4
    // to Dto6 alone.
    for (const char *nombre : {"Dto7", "Dto8", "Dto9"})
        paso(
            "descuento de la lista", [&] { return compra && !t_.NoCalculaDescuentos; },
            [&, nombre] { descontar(nombre); });
    for (const char *nombre : {"Rec1", "Rec2", "Rec3"})
        paso("recargo de la lista", enCompra, [&, nombre] {
            // A surcharge of 5 multiplies by 1.05, so 200 becomes 210, and the next one works on
            // the 210.
            precio_ = Moneda::DesdeDouble(
                precio_.ADouble() * (DobleCampo(*rs, QString::fromLatin1(nombre)) / 100 + 1));
        });
    // The nine percentages go to cells 52 to 60 in the order of the names, so reordering the names
    // would move them to other columns. Each step takes its own cell number while it is queued.
    // The cells show what the row holds, whether or not the discount was applied.
    int celdaLista = 52;
    for (const char *nombre :
        {"Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2", "Rec3"})
        paso(
            "celda de la lista", [&] { return compra && a_.MsFlexGrid; },
            [&, nombre, celda = celdaLista++] {
                RejillaTexto &g = *a_.MsFlexGrid;
                g.FijarTexto(g.FilaActual(), celda,
                    TextoDoble(DobleCampo(*rs, QString::fromLatin1(nombre))));
            });
    // The caller's surcharge, the pack price, a purchase's price with VAT.
    const auto conRecargo = [&] { return a_.MPorcRecargo > 0; };
    paso("recargo", conRecargo,
        [&] { precio_ += clsTotales::ImportePorcentajeDto(precio_, a_.MPorcRecargo); });
    // The price with VAT gets the same percentage on its own, since it is not worked out again
    // from precio_ once it has a value.
    paso("recargo con iva", conRecargo, [&] {
        a_.PrecioConIVA += clsTotales::ImportePorcentajeDto(a_.PrecioConIVA, a_.MPorcRecargo);
    });
    const auto enBulto = [&] { return bulto_ > 1 && oferta_; };
    // A pack offer's price is for the whole pack: 600 with a pack of 6 gives 100 a unit. The price
    // with VAT is divided in the next step to match.
    paso("bulto", enBulto, [&] { precio_ = Moneda::DesdeDouble(precio_.ADouble() / bulto_); });
    paso("bulto con iva", enBulto,
        [&] { a_.PrecioConIVA = Moneda::DesdeDouble(a_.PrecioConIVA.ADouble() / bulto_); });
    // Fills in the price with VAT of a purchase when it is still 0. It comes last so that it
    // starts from the net price after discounts, surcharges and the pack division.
    paso(
        "precio con iva de la compra",
        [&] { return a_.esproveedores && a_.PrecioConIVA.EsCero() && !exento_; },
        [&] { a_.PrecioConIVA = clsTotales::ImporteConIva(precio_, tasa_); });

    EjecutarPasos(pasos, [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("ImporteLista"));
    });
    // Also reached after an early end, so the result is the price as far as the completed steps
    // took it.
    return precio_;
}
