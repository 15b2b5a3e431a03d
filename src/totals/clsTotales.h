#pragma once

#include "Moneda.h"
#include "PantallaTotales.h"

#include <QString>
#include <QVariant>
#include <memory>

class PanelesEstado;
class Recordset;
class RejillaTexto;

// The totals record of one voucher being entered: amounts, rates, discounts, perceptions,
// payments and flags. The voucher-entry screens fill its "in" members, the totalling fills
// the rest, and the recording code reads them back; a caller may also use it as a plain
// holder of a voucher's amounts (the collection save does).
//
// Creating an instance reads the engine's settings once (they stay fixed for its life)
// and the VAT rates (VerAlicIVA). Nothing here traps errors: a failed read reaches the
// code that creates the instance or calls the operation.
class clsTotales
{
public:
    clsTotales();

    // --- Public members, in declaration order ---
    QString apTC; // voucher type handed on to the totals screen
    QString apCpte; // voucher id handed on to the totals screen
    QString pTC;
    QString mUnegocio; // business unit: selects the per-unit VAT condition
    qint16 scCuotas = 0;
    bool esSolicitudCredito = false;
    Moneda scImporte;
    Moneda mTotalCobrarComanda;
    double mDescuento = 0;
    double mDescuento1 = 0;
    double mDescuento2 = 0;
    double mDescuento3 = 0;
    Moneda mImporteFCAnticipo;
    Moneda mImporteDescuento;
    Moneda mImporteDescuento1;
    Moneda mImporteDescuento2;
    Moneda mImporteDescuento3;
    Moneda mNetoNOGravadoInsumos;
    bool mNoTrasladarDtoACosto = false;
    Moneda mSubtotal;
    QString mAlicIVA;
    QString mAlicIVARec;
    QString mAlicIVA2;
    QString mAlicIVA3;
    Moneda mImporteIVA;
    Moneda mImporteIVARec;
    Moneda mImporteIVA2;
    Moneda mImporteIVA3;
    Moneda mImporteNetoDelIVA;
    Moneda mImporteNetoDelIVA1;
    Moneda mImporteNetoDelIVA2;
    Moneda mImporteNetoDelIVA3;
    Moneda mNetoGravado1CDto;
    Moneda mNetoGravado2CDto;
    Moneda mNetoGravado3CDto;
    Moneda mImporteIVAInsumos;
    Moneda mImporteIVAOtros;
    QString mCtaPercepcionesOTRAS;
    Moneda mPercepcionIVA;
    Moneda mPercepcionOTRAS;
    Moneda mPercepcionIBrutos;
    Moneda mPercepcionGanancias;
    Moneda mRetencionGanancias;
    Moneda mImpuestoInterno;
    Moneda mImpuestoITC;
    Moneda mNetoGravado;
    Moneda mNetoNoGravado;
    Moneda mTotal;
    Moneda mServiciosSinIVA;
    Moneda mRepuestosSinIVA;
    Moneda mOtrosSinIVA;
    Moneda mTotalM3;
    Moneda mTotalBL;
    Moneda mTotalKG;
    bool aceptar = false;
    bool NoCalculaDescuentos = false;
    // The voucher's totals screen, created by the first operation that needs it
    // (CrearPantallaTotales); kept after a totalling when payments were entered on it.
    std::shared_ptr<PantallaTotales> FrmMvVTotales;
    bool mNoMostrarMediosDePago = false;
    bool mEsProveedores = false;
    bool mEsModificacion = false;
    bool mEsFacturaContado = false;
    bool PEnControladorFiscal = false;
    Moneda mTotalDebitos;
    Moneda mTotalCobrado;
    Moneda mTotalCreditos;
    Moneda mTotalDescuentos;
    Moneda mTotalRetGan;
    Moneda mTotalRetIB;
    Moneda mTotalRetIVA;
    Moneda mTotalRetOTRAS;
    Moneda mTotalAnticipo;
    bool mTienePagos = false;
    bool mImprimirRecibo = false;
    Moneda mPorcentajeRetGan;
    Moneda mPorcentajeRetIB;
    Moneda mPorcentajeRetIVA;
    double MPorcRecargo = 0;
    double MPorcMDescuento1 = 0;
    double MPorcMDescuento2 = 0;
    double MPorcMDescuento3 = 0;
    double MPorcMDescuento4 = 0;
    double MPorcMDescuento5 = 0;
    Moneda MImpMDescuento1;
    Moneda MImpMDescuento2;
    Moneda MImpMDescuento3;
    Moneda MImpMDescuento4;
    Moneda MImpMDescuento5;
    bool mOcultarTotales = false;
    QString mFechaCpte;
    double gAlicIVA = 0; // general VAT rate (percent): the rate of lines that carry none
    double gAlicIvaRec = 0; // VAT surcharge rate (percent)
    bool gDevolucionProveedor = false;
    QString MpNombreEfectivo;
    QString MpNombreTarjeta;
    Moneda mCotizacion;
    QString mProveedor;
    QString mTc;
    QString mSucursal;
    QString mNumero;
    QString mLetra;
    QString mCondicionIvaEmpresa; // VAT condition code of the issuing company
    bool PIvaComputable = false;

    // --- Settings read once at construction ---
    qint16 ClasePrecioOferta() const { return clasePrecioOferta_; }
    bool OfertaCantidadPrecioUnitario() const { return ofertaCantidadPrecioUnitario_; }
    bool OfertaPorDescuento() const { return ofertaPorDescuento_; }
    bool UsaMultiplesDescuentosCompras() const { return usaMultiplesDescuentosCompras_; }
    bool Clase2ConIVA() const { return clase2ConIVA_; }
    bool MaestroArticuloConIVA() const { return maestroArticuloConIVA_; }
    bool CompraSoloLoDeLista() const { return compraSoloLoDeLista_; }
    // After the override of the running program (purchases: off; point of sale: on).
    bool PreciosFinales() const { return preciosFinales_; }
    bool PreciosFinalesPerc() const { return preciosFinalesPerc_; }
    bool PreciosFinalesNeto() const { return preciosFinalesNeto_; }
    bool CompraImporteListaBruto() const { return compraImporteListaBruto_; }

    // --- Operations ---

    // Reads the VAT rates again and clears the computed amounts; rate texts, per-rate nets
    // after discount, cascaded discounts, payment totals and the "in" members stay.
    void inicializa();
    // The company's VAT condition (the business unit's when it has a CUIT of its own) and
    // the general and surcharge rates; a company in condition 5 or 7 charges no VAT
    // (except in the purchases program or supplier mode).
    void VerAlicIVA();
    // The VAT of the amount at the rate (gAlicIVA when the rate is 0), not rounded.
    double ImporteIVA(const Moneda &Importe, double TasaIVA) const;
    // The price net of VAT when the letter asks for it ("B" or "C" prices carry VAT),
    // else unchanged. Reads the rates again first. Under "PreciosFinales" a letter other
    // than "B" or "C" becomes "B", in the caller's variable too.
    Moneda ImporteSinIvaSegunLetra(
        const Moneda &Importe, QString &Letra, bool Exento, bool ClienteExento, double Alic);
    // The price with VAT for letter "B" when the customer pays VAT, else unchanged.
    Moneda ImporteConIvaSegunLetra(const Moneda &Importe, const QString &Letra, bool Exento,
        bool ClienteExentoIVA, double Alic) const;

    // The VAT surcharge of the amount for a customer in VAT condition "6" or "2" (the
    // totals screen's pCondicionIVA), else 0: at AlicuotaIREC when above 0, else at
    // gAlicIvaRec; rounded to four decimals. Creates the totals screen when there is none.
    Moneda ImporteIVAREC(const Moneda &Importe, const Moneda &AlicuotaIREC);

    // --- Amount operations (rates and percentages in percent; results rounded to four
    // decimals, halves to even; a division by zero or an overflow raises ErrorVB) ---

    // The amount plus its VAT at the rate (the VAT rounded to four decimals).
    static Moneda ImporteConIva(const Moneda &Importe, double Alic);
    // The amount without its VAT at the rate, rounded to four decimals.
    static Moneda ImporteSinAlicIva(const Moneda &Importe, double Alic);
    // Importe x PorcDto / 100; 0 when either is 0.
    static Moneda ImportePorcentajeDto(const Moneda &Importe, double PorcDto);
    // Importe less Importe x PorcDto / 100; Importe when either is 0.
    static Moneda ImporteMenosPorcDto(const Moneda &Importe, double PorcDto);

    // --- Line totals (the grids' columns are described where they are computed) ---

    // Recomputes one row of the articles grid: shown unit price, discount, line amount
    // and line total. Letra may become "B". IdArticulo and Compras are taken as the
    // voucher-entry screens pass them and not consulted. Errors go to the error handler
    // ("TotalizarLineaArticulos").
    void TotalizaLineaArticulos(RejillaTexto &MSFlexGrid2, qint32 Linea, QString &Letra,
        const QVariant &IdArticulo, bool TotalFinal, const QVariant &Compras,
        bool EsExentoDeIvaArticulos, bool Redondear, const QString &TC, bool RobaIvaProforma);
    // Recomputes one row of the tasks grid from its net price per hour and time.
    void TotalizaLineaTareas(RejillaTexto &MSFlexGrid1, qint32 Linea, const QString &Letra,
        const QString &IDTAREA, bool TotalFinal, bool EsExentoDeIvaServicios);
    // Recomputes one row of the other-concepts grid: its amount with VAT. Letra and Compras
    // are taken as the voucher-entry screens pass them and not consulted.
    void TotalizaLineaOtrosConceptos(RejillaTexto &MSFlexGrid3, qint32 Linea, const QString &Letra,
        bool TotalFinal, const QVariant &Compras, bool ExentoIva);

    // --- Voucher totalling ---

    // Totals a voucher from its three item grids (a null grid contributes nothing), with
    // the perceptions; then stores the main totals (SoloTotalizar), or hands the values to
    // the totals screen, shows it or lets it compute, and copies the accepted values back.
    // Errors go to the error handler ("Totalizar").
    void Totalizar(RejillaTexto *MSFlexGrid1, RejillaTexto *MSFlexGrid2, RejillaTexto *MSFlexGrid3,
        qint32 CondIVACliente, const QString &Letra, bool ExIvaServicios, bool ExIvaArticulos,
        bool ExIvaOtros, bool MuestraFormTotales, const QString &Proveedor,
        const QString &CondicionCpra, bool SoloTotalizar, const QString &IDPercIB,
        const QString &IdPercIVA, bool &Totalmanual, const QString &TcCtrol,
        const QString &Sucursal, bool TotalizaTarjeta);
    // mTotal, or the taxed plus the untaxed net, after a silent totalling.
    Moneda ObtieneImporte(RejillaTexto *MSFlexGrid1, RejillaTexto *MSFlexGrid2,
        RejillaTexto *MSFlexGrid3, qint32 CondIVACliente, const QString &Letra,
        const QString &IDPercIB, const QString &IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos,
        bool ExIvaOtros);
    Moneda ObtieneImporteNeto(RejillaTexto *MSFlexGrid1, RejillaTexto *MSFlexGrid2,
        RejillaTexto *MSFlexGrid3, qint32 CondIVACliente, const QString &Letra,
        const QString &IDPercIB, const QString &IdPercIVA, bool ExIvaServicios, bool ExIvaArticulos,
        bool ExIvaOtros);
    // The voucher's perceptions shared out equally over its item lines of amount above 0.
    // With perceptions to share, a grid not given raises ErrorVB 91 to the caller.
    Moneda ImporteProporcionalPercep(const RejillaTexto *MSFlexGrid1,
        const RejillaTexto *MSFlexGrid2, const RejillaTexto *MSFlexGrid3) const;
    // Blanks every cell of the other-concepts rows booked to the card-surcharge account
    // ("CtaRecargo", "43101" when blank). Never fails.
    static void EliminaRecargoTjt(RejillaTexto *MSFlexGrid3);
    static Moneda ImportePercep5329() { return {}; }

    // --- Prices and currencies ---

    // The unit price of an article from the article master (idLista empty) or a price
    // list, through the offers, the currency, the VAT, a purchase's supplier discounts,
    // the caller's surcharge and the pack division. Errors go to the error handler
    // ("ImporteLista"); the price as far as computed is returned.
    Moneda ImporteLista(const QString &idLista, qint16 &ClasePR, QString &CodArticulo,
        bool &TieneIVA, Moneda &PrecioConIVA, const QString &TipoLista, double TasaIVA,
        QString &FechaCPte, double MPorcRecargo, const QString &MonedaCpte, QString &CodArtPro,
        Moneda &Precio_Lista, bool esproveedores, RejillaTexto *MsFlexGrid = nullptr,
        bool SinMensajeError = false, double CantidadOferta = 0, Recordset *RsArt23 = nullptr);
    // Shows the amount in the last panel of the status bar (the one before it when a net is
    // given), the unit totals in the panels keyed "M3", "BL", "KG" and the net in "NETO";
    // and the amount with two decimals and thousands separators in the label's caption.
    // Either may be absent. A net needs at least two panels (ErrorVB 9 otherwise).
    void MuestraImporte(
        const QString &Importe, PanelesEstado *StatB, QString *LblBlack, const QString &neto) const;
    // The amount converted by the exchange rate of the currency ("1" the local one): the
    // rate given, or (Cotizacion -1) the rate stamped with exactly the moment Fecha (a
    // date alone: its midnight; empty: the server's now), a stored 0 read as 1. No such
    // row: the operator's notice, lHayError set and 0. A Fecha that is no date, or a
    // currency without its rate column, raises the error to the caller.
    Moneda ImporteMoneda(const Moneda &Importe, bool &lHayError, const QString &CodigoMoneda,
        Moneda &Cotizacion, qint32 &IdCotizacion, QString &Fecha);

    // The running program's identity as the engine tests it: the suite's purchases
    // program and its two point-of-sale programs (executable names, any case).
    static bool EsProgramaCompras();
    static bool EsProgramaPuntoDeVenta();
    static const QString ProgramaCompras;
    static const QString ProgramaPuntoDeVenta;
    static const QString ProgramaPuntoDeVentaTactil;

private:
    qint16 clasePrecioOferta_ = 0;
    bool ofertaCantidadPrecioUnitario_ = false;
    bool ofertaPorDescuento_ = false;
    bool usaMultiplesDescuentosCompras_ = false;
    bool clase2ConIVA_ = false;
    bool maestroArticuloConIVA_ = false;
    bool compraSoloLoDeLista_ = false;
    bool preciosFinales_ = false;
    bool preciosFinalesPerc_ = false;
    bool preciosFinalesNeto_ = false;
    bool compraImporteListaBruto_ = false;
};
