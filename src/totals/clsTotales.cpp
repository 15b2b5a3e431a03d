/*
 * Works out VAT, discounts, prices, currency conversions and perceptions for one voucher, keeping
 * rates and results in the members of a shared record. The constructor fixes the settings and
 * VerAlicIVA loads the rates that later calculations fall back on. Whole jobs are delegated with a
 * reference to this record: single lines to LineasComprobante, article prices to PrecioLista, the
 * full voucher to TotalizacionComprobante. ObtieneImporte and ObtieneImporteNeto run such a
 * totalling and then read its results from the members. Set mUnegocio and mEsProveedores before
 * the rates are refreshed, because they decide which rates apply.
 */
#include "clsTotales.h"

#include "Configuracion.h"
#include "ErrorVB.h"
#include "FechaServidor.h"
#include "Formatos.h"
#include "LineasComprobante.h"
#include "PanelesEstado.h"
#include "Pasos.h"
#include "PrecioLista.h"
#include "Recordset.h"
#include "RejillaTexto.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "TotalizacionComprobante.h"
#include "clsUtilidades.h"

#include <cfenv>
#include <cmath>
#include <limits>

const QString clsTotales::ProgramaCompras = QStringLiteral("Compras");
const QString clsTotales::ProgramaPuntoDeVenta = QStringLiteral("PuntoDeVenta");
const QString clsTotales::ProgramaPuntoDeVentaTactil = QStringLiteral("PuntoDeVentaTactil");

namespace {

// A setting switch: on when its value is "SI", in any case.
bool Interruptor(const QString &clave)
{
    // Any other text, such as "S" or "1", counts as off; nothing is trimmed here.
    return Cfg(clave).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// The number the setting's text begins with, rounded half to even to a 16-bit whole
// number; ErrorVB 6 past that range.
qint16 Entero16(const QString &texto)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. nearbyint follows the current
    // rounding mode, so the mode is set for this one call and then put back for the floating-point
    // work that follows.
    const double valor = NumeroInicial(texto);
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double redondeado = std::nearbyint(valor);
    std::fesetround(modo);
    // The range is tested after rounding: 32767.4 passes as 32767, while 32767.5 becomes 32768 and
    // raises the error. Testing before the cast matters because converting an out-of-range double
    // to an integer is undefined.
    if (redondeado < std::numeric_limits<qint16>::min()
        || redondeado > std::numeric_limits<qint16>::max())
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<qint16>(redondeado);
}

// A rate setting: read as an amount (at most four decimals), held as a Double.
double Tasa(const QString &clave)
{
    return clsUtilidades::ValorMoneda(Cfg(clave)).ADouble();
}

bool EsLetra(const QString &letra, const char *valor)
{
    return letra.compare(QLatin1String(valor), Qt::CaseInsensitive) == 0;
}

} // namespace

clsTotales::clsTotales()
{
    // A value outside 16 bits throws here, so no record is created.
    clasePrecioOferta_ = Entero16(Cfg(QStringLiteral("ClasePrecioOferta")));
    ofertaCantidadPrecioUnitario_ = Interruptor(QStringLiteral("OfertaCantidadPrecioUnitario"));
    ofertaPorDescuento_ = Interruptor(QStringLiteral("OfertaPorDescuento"));
    // At this point mUnegocio is empty and mEsProveedores is false, so these first rates follow
    // the company-wide condition. A caller that sets either member needs inicializa or VerAlicIVA
    // to run again before the rates reflect it.
    VerAlicIVA();
    usaMultiplesDescuentosCompras_ = Interruptor(QStringLiteral("UsaMultiplesDescuentosCompras"));
    clase2ConIVA_ = Interruptor(QStringLiteral("Clase2ConIVA"));
    maestroArticuloConIVA_ = Interruptor(QStringLiteral("MaestroArticuloConIVA"));
    compraSoloLoDeLista_ = Interruptor(QStringLiteral("CompraSoloLoDeLista"));
    preciosFinales_ = Interruptor(QStringLiteral("PreciosFinales"));
    preciosFinalesPerc_ = Interruptor(QStringLiteral("PreciosFinalesPerc"));
    preciosFinalesNeto_ = Interruptor(QStringLiteral("PreciosFinalesNeto"));
    // Must come after the setting is read, since it replaces that value; "PreciosFinales" decides
    // only in programs other than these. The Perc and Neto variants keep their configured values
    // everywhere.
    if (EsProgramaCompras())
        preciosFinales_ = false;
    else if (EsProgramaPuntoDeVenta())
        preciosFinales_ = true;
    compraImporteListaBruto_ = Interruptor(QStringLiteral("CompraImporteListaBruto"));
    MpNombreEfectivo.clear();
    MpNombreTarjeta.clear();
}

bool clsTotales::EsProgramaCompras()
{
    return Sesion::NombreEjecutable().compare(ProgramaCompras, Qt::CaseInsensitive) == 0;
}

bool clsTotales::EsProgramaPuntoDeVenta()
{
    const QString programa = Sesion::NombreEjecutable();
    return programa.compare(ProgramaPuntoDeVenta, Qt::CaseInsensitive) == 0
        || programa.compare(ProgramaPuntoDeVentaTactil, Qt::CaseInsensitive) == 0;
}

// The rates are read before anything is cleared, so if that read throws, the previous amounts are
// still in place.
void clsTotales::inicializa()
{
    VerAlicIVA();
    // The list holds addresses so the loop resets the members themselves. A new computed amount
    // has to be added here, or its value carries over into the next totalling that does not
    // overwrite it.
    for (Moneda *m : {&mImporteFCAnticipo, &mImporteDescuento, &mImporteDescuento1,
             &mImporteDescuento2, &mImporteDescuento3, &mSubtotal, &mImporteIVA, &mImporteIVARec,
             &mImporteIVA2, &mImporteIVA3, &mImporteNetoDelIVA, &mImporteNetoDelIVA1,
             &mImporteNetoDelIVA2, &mImporteNetoDelIVA3, &mImporteIVAInsumos, &mImporteIVAOtros,
             &mPercepcionIVA, &mPercepcionOTRAS, &mPercepcionIBrutos, &mPercepcionGanancias,
             &mRetencionGanancias, &mImpuestoInterno, &mImpuestoITC, &mNetoGravado, &mNetoNoGravado,
             &mNetoNOGravadoInsumos, &mTotal, &mServiciosSinIVA, &mRepuestosSinIVA, &mOtrosSinIVA,
             &mTotalM3, &mTotalBL, &mTotalKG})
        *m = Moneda();
    mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
    mCtaPercepcionesOTRAS.clear();
}

// Picks the condition that applies, then derives both rates from it. It overwrites
// mCondicionIvaEmpresa, gAlicIVA and gAlicIvaRec, so the calculations that default to those rates
// change from the next call on.
void clsTotales::VerAlicIVA()
{
    auto &bd = Sesion::Actual().gBD();
    bool condicionDeUnidad = false;
    if (!mUnegocio.trimmed().isEmpty()) {
        Recordset rs;
        if (bd.ExisteRegistro(QStringLiteral("v_ta_unidadNegocio"),
                clsUtilidades::TextoAncho(mUnegocio, 4), QStringLiteral("codigo"), &rs, 8))
            condicionDeUnidad
                = !clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Cuit"))).toString().isEmpty();
    }
    // Unit "2" with a CUIT reads the setting CONDICIONIVA_UN_2, and a blank value there is not
    // replaced by the company's. A blank unit, one not found or one without a CUIT uses
    // CONDIVAEMPRESA.
    if (condicionDeUnidad)
        mCondicionIvaEmpresa
            = Cfg(QStringLiteral("CONDICIONIVA_UN_") + mUnegocio.trimmed()).trimmed();
    else
        mCondicionIvaEmpresa = Cfg(QStringLiteral("CONDIVAEMPRESA"));

    const double condicion = NumeroInicial(mCondicionIvaEmpresa);
    if (condicion == 5 || condicion == 7) {
        // Zeroing first means the early return leaves both rates at 0. In the purchases program or
        // supplier mode control falls through and the configured rates replace the zeros.
        gAlicIVA = 0;
        gAlicIvaRec = 0;
        if (!EsProgramaCompras() && !mEsProveedores)
            return;
    }
    gAlicIVA = Tasa(QStringLiteral("PIVA"));
    gAlicIvaRec = Tasa(QStringLiteral("PIVAREC"));
}

// A rate of 0 means "not given", not "exempt": 200 at rate 0 with gAlicIVA 21 gives 42. Callers
// must deal with exempt lines before calling.
double clsTotales::ImporteIVA(const Moneda &Importe, double TasaIVA) const
{
    const double tasa = TasaIVA == 0 ? gAlicIVA : TasaIVA;
    return Importe.ADouble() * tasa / 100;
}

// Here a rate of 0 really adds nothing, unlike in ImporteIVA. 100 at 21 gives 121.
Moneda clsTotales::ImporteConIva(const Moneda &Importe, double Alic)
{
    return Importe + Moneda::DesdeDouble(Importe.ADouble() * Alic / 100);
}

// Divides by one plus the rate: 121 at 21 is 121 / 1.21 = 100. A rate of -100 makes the divisor 0,
// hence the check.
Moneda clsTotales::ImporteSinAlicIva(const Moneda &Importe, double Alic)
{
    const double divisor = Alic / 100 + 1;
    if (divisor == 0)
        throw ErrorVB(11, QStringLiteral("División por cero"));
    return Moneda::DesdeDouble(Importe.ADouble() / divisor);
}

Moneda clsTotales::ImportePorcentajeDto(const Moneda &Importe, double PorcDto)
{
    if (PorcDto == 0 || Importe.EsCero())
        return {};
    return Moneda::DesdeDouble(Importe.ADouble() * PorcDto / 100);
}

// 200 at 10 gives 180. A negative percentage acts as a surcharge: 200 at -10 gives 220.
Moneda clsTotales::ImporteMenosPorcDto(const Moneda &Importe, double PorcDto)
{
    return Importe - ImportePorcentajeDto(Importe, PorcDto);
}

Moneda clsTotales::ImporteIVAREC(const Moneda &Importe, const Moneda &AlicuotaIREC)
{
    // The customer's condition lives on the screen, not in this record, so a screen must exist
    // before it can be read. The one created here stays in FrmMvVTotales for later operations.
    if (!FrmMvVTotales)
        FrmMvVTotales = CrearPantallaTotales();
    const QString condicion = FrmMvVTotales->pCondicionIVA.trimmed();
    if (condicion != QLatin1String("6") && condicion != QLatin1String("2"))
        return {};
    // Multiplies before dividing, so a small rate is not rounded away by being divided by 100
    // first. A rate of 0 or below falls through to gAlicIvaRec: 1000 at 10.5 gives 105.
    if (AlicuotaIREC > Moneda())
        return (Importe * AlicuotaIREC) / Moneda::DesdeEntero(100);
    return Moneda::DesdeDouble(Importe.ADouble() * gAlicIvaRec / 100);
}

void clsTotales::TotalizaLineaArticulos(RejillaTexto &MSFlexGrid2, qint32 Linea, QString &Letra,
    const QVariant &, bool TotalFinal, const QVariant &, bool EsExentoDeIvaArticulos,
    bool Redondear, const QString &TC, bool RobaIvaProforma)
{
    LineasComprobante::Articulos(*this, MSFlexGrid2, Linea, Letra, TotalFinal,
        EsExentoDeIvaArticulos, Redondear, TC, RobaIvaProforma);
}

void clsTotales::TotalizaLineaTareas(RejillaTexto &MSFlexGrid1, qint32 Linea, const QString &Letra,
    const QString &IDTAREA, bool TotalFinal, bool EsExentoDeIvaServicios)
{
    LineasComprobante::Tareas(
        *this, MSFlexGrid1, Linea, Letra, IDTAREA, TotalFinal, EsExentoDeIvaServicios);
}

void clsTotales::TotalizaLineaOtrosConceptos(RejillaTexto &MSFlexGrid3, qint32 Linea,
    const QString &, bool TotalFinal, const QVariant &, bool ExentoIva)
{
    LineasComprobante::OtrosConceptos(*this, MSFlexGrid3, Linea, TotalFinal, ExentoIva);
}

void clsTotales::Totalizar(RejillaTexto *MSFlexGrid1, RejillaTexto *MSFlexGrid2,
    RejillaTexto *MSFlexGrid3, qint32 CondIVACliente, const QString &Letra, bool ExIvaServicios,
    bool ExIvaArticulos, bool ExIvaOtros, bool MuestraFormTotales, const QString &Proveedor,
    const QString &CondicionCpra, bool SoloTotalizar, const QString &IDPercIB,
    const QString &IdPercIVA, bool &Totalmanual, const QString &TcCtrol, const QString &Sucursal,
    bool TotalizaTarjeta)
{
    // The fields are filled by name because many parameters share a type and could be swapped
    // unnoticed in a positional list. The grids are passed as plain pointers, not owned, and the
    // working amounts last only for this call; the results stay in this record. Totalmanual goes
    // separately because it is also written back.
    TotalizacionComprobante::Argumentos a;
    a.tareas = MSFlexGrid1;
    a.articulos = MSFlexGrid2;
    a.otros = MSFlexGrid3;
    a.condIvaCliente = CondIVACliente;
    a.letra = Letra;
    a.exIvaServicios = ExIvaServicios;
    a.exIvaArticulos = ExIvaArticulos;
    a.exIvaOtros = ExIvaOtros;
    a.muestraFormTotales = MuestraFormTotales;
    a.proveedor = Proveedor;
    a.condicionCpra = CondicionCpra;
    a.soloTotalizar = SoloTotalizar;
    a.idPercIB = IDPercIB;
    a.idPercIVA = IdPercIVA;
    a.tcCtrol = TcCtrol;
    a.sucursal = Sucursal;
    a.totalizaTarjeta = TotalizaTarjeta;
    TotalizacionComprobante(*this, a).Ejecutar(Totalmanual);
}

// Not a pure query: it runs a full totalling without the screen and so replaces the record's main
// totals. The local flag absorbs the manual marker, and the answer is whatever mTotal holds
// afterwards.
Moneda clsTotales::ObtieneImporte(RejillaTexto *MSFlexGrid1, RejillaTexto *MSFlexGrid2,
    RejillaTexto *MSFlexGrid3, qint32 CondIVACliente, const QString &Letra, const QString &IDPercIB,
    const QString &IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros)
{
    bool manual = false;
    Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondIVACliente, Letra, ExIvaServicios,
        ExIvaArticulos, ExIvaOtros, false, QStringLiteral("NOENVIADO"), {}, true, IDPercIB,
        IdPercIVA, manual, {}, {}, false);
    return mTotal;
}

Moneda clsTotales::ObtieneImporteNeto(RejillaTexto *MSFlexGrid1, RejillaTexto *MSFlexGrid2,
    RejillaTexto *MSFlexGrid3, qint32 CondIVACliente, const QString &Letra, const QString &IDPercIB,
    const QString &IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos, bool ExIvaOtros)
{
    // The returned total is ignored; the call is made for the nets it leaves in the record.
    ObtieneImporte(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondIVACliente, Letra, IDPercIB,
        IdPercIVA, ExIvaServicios, ExIvaArticulos, ExIvaOtros);
    return mNetoGravado + mNetoNoGravado;
}

Moneda clsTotales::ImporteProporcionalPercep(const RejillaTexto *MSFlexGrid1,
    const RejillaTexto *MSFlexGrid2, const RejillaTexto *MSFlexGrid3) const
{
    const Moneda total = mPercepcionOTRAS + mPercepcionIVA + mPercepcionIBrutos
        + mRetencionGanancias + mPercepcionGanancias;
    // With nothing to share, the grids are not looked at, so null grids are accepted in this case.
    if (total.EsCero())
        return {};
    int lineas = 0;
    // Each grid is paired with the column whose amount decides whether a line counts. Row 0 is
    // skipped, and lines at zero or below take no share.
    for (const auto &[rejilla, columna] :
        {std::pair(MSFlexGrid1, 4), std::pair(MSFlexGrid2, 17), std::pair(MSFlexGrid3, 2)}) {
        if (!rejilla)
            throw ErrorVB(ErrorVB::ObjetoNoEstablecido,
                QStringLiteral("Variable de objeto no establecida: falta una grilla del "
                               "comprobante para repartir las percepciones."));
        for (int fila = 1; fila < rejilla->Filas(); ++fila)
            if (clsUtilidades::ValorMoneda(rejilla->Texto(fila, columna)) > Moneda())
                ++lineas;
    }
    // Avoids a division by zero. Otherwise 90 over 3 lines gives 30 each, while 100 over 3 gives
    // 33.3333, so the shares may not add up exactly to the total.
    if (lineas == 0)
        return {};
    return Moneda::DesdeDouble(total.ADouble() / lineas);
}

void clsTotales::EliminaRecargoTjt(RejillaTexto *MSFlexGrid3)
{
    if (!MSFlexGrid3)
        return;
    QString cuenta = QStringLiteral("43101");
    // The default is replaced only after a successful, non-blank read, so a failing setting leaves
    // "43101" in force.
    SeguirSiFalla([&] {
        const QString valor = Cfg(QStringLiteral("CtaRecargo")).trimmed();
        if (!valor.isEmpty())
            cuenta = valor;
    });
    for (int fila = 1; fila < MSFlexGrid3->Filas(); ++fila) {
        // Each row has its own guard, so a failure in one does not keep the rest from being
        // processed. Rows are blanked, not removed, which keeps the row numbers valid during the
        // loop.
        SeguirSiFalla([&] {
            // Leaves the lambda only, so the loop goes on with the next row.
            if (MSFlexGrid3->Texto(fila, 3).trimmed().compare(cuenta, Qt::CaseInsensitive) != 0)
                return;
            for (int columna = 0; columna < MSFlexGrid3->Columnas(); ++columna)
                MSFlexGrid3->FijarTexto(fila, columna, QString());
        });
    }
}

Moneda clsTotales::ImporteSinIvaSegunLetra(
    const Moneda &Importe, QString &Letra, bool Exento, bool ClienteExento, double Alic)
{
    // Has to precede the choice of rate below, which may fall back on gAlicIVA.
    VerAlicIVA();
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
    // Captures Letra by reference, so the second call sees a letter just changed to "B". Under
    // final prices, letter "A" with 121 at 21 becomes "B" and yields 100. The caller's letter
    // changes even when Exento then leaves the price as it was.
    const auto conIva = [&] { return EsLetra(Letra, "B") || EsLetra(Letra, "C"); };
    if (!conIva() && preciosFinales_)
        Letra = QStringLiteral("B");
    if (conIva() && !Exento && !preciosFinalesNeto_ && (!ClienteExento || preciosFinales_))
        return ImporteSinAlicIva(Importe, tasa);
    return Importe;
}

Moneda clsTotales::ImporteConIvaSegunLetra(
    const Moneda &Importe, const QString &Letra, bool, bool ClienteExentoIVA, double Alic) const
{
    // Not an exact inverse of ImporteSinIvaSegunLetra: letter "C" gets no VAT added, the exemption
    // flag is not consulted, and the rates are used as last loaded instead of being read again.
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
    if (!EsLetra(Letra, "B") || ClienteExentoIVA)
        return Importe;
    return ImporteConIva(Importe, tasa);
}

Moneda clsTotales::ImporteLista(const QString &idLista, qint16 &ClasePR, QString &CodArticulo,
    bool &TieneIVA, Moneda &PrecioConIVA, const QString &TipoLista, double TasaIVA,
    QString &FechaCPte, double MPorcRecargo, const QString &MonedaCpte, QString &CodArtPro,
    Moneda &Precio_Lista, bool esproveedores, RejillaTexto *MsFlexGrid, bool SinMensajeError,
    double CantidadOferta, Recordset *RsArt23)
{
    // The braced list is positional, so its order must match what PrecioLista expects.
    return PrecioLista(*this,
        {idLista, ClasePR, CodArticulo, TieneIVA, PrecioConIVA, TipoLista, TasaIVA, FechaCPte,
            MPorcRecargo, MonedaCpte, CodArtPro, Precio_Lista, esproveedores, MsFlexGrid,
            SinMensajeError, CantidadOferta, RsArt23})
        .Calcular();
}

Moneda clsTotales::ImporteMoneda(const Moneda &Importe, bool &lHayError,
    const QString &CodigoMoneda, Moneda &Cotizacion, qint32 &IdCotizacion, QString &Fecha)
{
    // The filled-in moment is written to the caller's variable, so a later call with it uses the
    // same moment.
    if (Fecha.trimmed().isEmpty())
        Fecha = FechaServidor().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // The local currency overrides any rate passed in and needs no lookup; IdCotizacion is left
    // untouched.
    const bool local = CodigoMoneda.trimmed() == QLatin1String("1");
    if (local)
        Cotizacion = Moneda::DesdeEntero(1);
    // -1 is the request to look the rate up. Any other value is used as given, so a passed 0
    // converts to 0, unlike a stored 0.
    if (Cotizacion != Moneda::DesdeEntero(-1) || local)
        return Importe * Cotizacion;
    // Only a rate stamped with that very moment; a date alone is its midnight.
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM TA_COTIZACION  with(nolock)  WHERE "
                                     "FECHA_HORA = ")
            + bd.FormatoSqlFecha(Fecha) + QStringLiteral(" "),
        rs);
    if (rs.Eof()) {
        // Cotizacion stays at -1, so another call with the same variable searches again. lHayError
        // is only ever set to true in this method; the caller must clear it beforehand.
        IdCotizacion = 0;
        const QString descripcion = clsUtilidades::ValorCampo(
            bd.ObtenerValor(QStringLiteral("TA_MONEDAS"), CodigoMoneda,
                QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"), 8, {}))
                                        .toString();
        Dialogos().MsgBox(QStringLiteral("No se ha informado la cotización de ") + descripcion
                + QStringLiteral(", para el dia ") + Fecha
                + QStringLiteral(" por favor carguelo y vuelvalo a intentar!!!"),
            vb::OKOnly | vb::Critical, QStringLiteral("Aviso al operador!!!"));
        lHayError = true;
        return {};
    }
    // The currency's column, named by the code as it came; a rate of 0 (or none) is 1.
    Cotizacion = clsUtilidades::ValorMoneda(
        clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("MONEDA") + CodigoMoneda)));
    // The rate found replaces the caller's -1. Reusing that variable for another currency would
    // apply this rate without a lookup unless it is set back to -1.
    if (Cotizacion.EsCero())
        Cotizacion = Moneda::DesdeEntero(1);
    IdCotizacion = static_cast<qint32>(clsUtilidades::ValorEntero(rs.Valor(QStringLiteral("ID"))));
    return Importe * Cotizacion;
}

void clsTotales::MuestraImporte(
    const QString &Importe, PanelesEstado *StatB, QString *LblBlack, const QString &neto) const
{
    if (StatB) {
        const auto texto = [](const QString &importe) { return FmtMoneda(importe, -1, false); };
        // Panels count from 1: with four panels the total goes to panel 4, or to panel 3 when a
        // net is given. No panels at all, or a single one with a net, raises the error before any
        // text is written, the label included.
        const int total = StatB->CantidadPaneles() - (neto.trimmed().isEmpty() ? 0 : 1);
        if (total < 1)
            throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
                QStringLiteral("La barra de estado no tiene un panel para el total."));
        StatB->FijarTexto(total, texto(Importe));
        for (int panel = 1; panel <= StatB->CantidadPaneles(); ++panel) {
            const QString clave = StatB->Clave(panel).trimmed().toUpper();
            if (clave == QLatin1String("M3"))
                StatB->FijarTexto(panel, QStringLiteral("M3: ") + texto(mTotalM3.ATexto()));
            else if (clave == QLatin1String("BL"))
                StatB->FijarTexto(panel, QStringLiteral("BL: ") + texto(mTotalBL.ATexto()));
            else if (clave == QLatin1String("KG"))
                StatB->FijarTexto(panel, QStringLiteral("KG: ") + texto(mTotalKG.ATexto()));
            else if (clave == QLatin1String("NETO"))
                StatB->FijarTexto(panel, QStringLiteral("NETO: ") + texto(neto));
        }
        // Written again because the total's panel may itself carry one of the keys, in which case
        // the loop has just replaced the total.
        StatB->FijarTexto(total, texto(Importe));
    }
    if (LblBlack)
        *LblBlack = FmtMoneda(Importe, 2, true);
}
