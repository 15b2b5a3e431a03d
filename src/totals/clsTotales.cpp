#include "clsTotales.h"

#include "Configuracion.h"
#include "ErrorVB.h"
#include "Formatos.h"
#include "Recordset.h"
#include "Sesion.h"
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
    return Cfg(clave).compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// The number the setting's text begins with, rounded half to even to a 16-bit whole
// number; ErrorVB 6 past that range.
qint16 Entero16(const QString &texto)
{
    const double valor = NumeroInicial(texto);
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double redondeado = std::nearbyint(valor);
    std::fesetround(modo);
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
    clasePrecioOferta_ = Entero16(Cfg(QStringLiteral("ClasePrecioOferta")));
    ofertaCantidadPrecioUnitario_ = Interruptor(QStringLiteral("OfertaCantidadPrecioUnitario"));
    ofertaPorDescuento_ = Interruptor(QStringLiteral("OfertaPorDescuento"));
    VerAlicIVA();
    usaMultiplesDescuentosCompras_ = Interruptor(QStringLiteral("UsaMultiplesDescuentosCompras"));
    clase2ConIVA_ = Interruptor(QStringLiteral("Clase2ConIVA"));
    maestroArticuloConIVA_ = Interruptor(QStringLiteral("MaestroArticuloConIVA"));
    compraSoloLoDeLista_ = Interruptor(QStringLiteral("CompraSoloLoDeLista"));
    preciosFinales_ = Interruptor(QStringLiteral("PreciosFinales"));
    preciosFinalesPerc_ = Interruptor(QStringLiteral("PreciosFinalesPerc"));
    preciosFinalesNeto_ = Interruptor(QStringLiteral("PreciosFinalesNeto"));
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

void clsTotales::inicializa()
{
    VerAlicIVA();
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
    if (condicionDeUnidad)
        mCondicionIvaEmpresa
            = Cfg(QStringLiteral("CONDICIONIVA_UN_") + mUnegocio.trimmed()).trimmed();
    else
        mCondicionIvaEmpresa = Cfg(QStringLiteral("CONDIVAEMPRESA"));

    const double condicion = NumeroInicial(mCondicionIvaEmpresa);
    if (condicion == 5 || condicion == 7) {
        gAlicIVA = 0;
        gAlicIvaRec = 0;
        if (!EsProgramaCompras() && !mEsProveedores)
            return;
    }
    gAlicIVA = Tasa(QStringLiteral("PIVA"));
    gAlicIvaRec = Tasa(QStringLiteral("PIVAREC"));
}

double clsTotales::ImporteIVA(const Moneda &Importe, double TasaIVA) const
{
    const double tasa = TasaIVA == 0 ? gAlicIVA : TasaIVA;
    return Importe.ADouble() * tasa / 100;
}

Moneda clsTotales::ImporteConIva(const Moneda &Importe, double Alic)
{
    return Importe + Moneda::DesdeDouble(Importe.ADouble() * Alic / 100);
}

Moneda clsTotales::ImporteSinAlicIva(const Moneda &Importe, double Alic)
{
    return Moneda::DesdeDouble(Importe.ADouble() / (1 + Alic / 100));
}

Moneda clsTotales::ImporteSinIvaSegunLetra(
    const Moneda &Importe, QString &Letra, bool Exento, bool ClienteExento, double Alic)
{
    VerAlicIVA();
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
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
    const double tasa = Alic == 0 ? gAlicIVA : Alic;
    if (!EsLetra(Letra, "B") || ClienteExentoIVA)
        return Importe;
    return ImporteConIva(Importe, tasa);
}
