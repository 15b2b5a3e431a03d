#include "NucleoTotales.h"

#include "Configuracion.h"
#include "ErrorVB.h"
#include "Formatos.h"
#include "FrmMvVentas.h"
#include "LecturaCeldas.h"
#include "PantallaTotales.h"
#include "Pasos.h"
#include "Recordset.h"
#include "RejillaTexto.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsTotales.h"
#include "clsUtilidades.h"

namespace {

Moneda Abs(const Moneda &m)
{
    return m < Moneda() ? -m : m;
}

Moneda Valor(const QString &texto)
{
    return clsUtilidades::ValorMoneda(texto);
}

bool EsSi(const QString &clave)
{
    return Cfg(clave).trimmed().compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

// The part `parte` of `total` that falls on `base`, by the base's share of `referencia`.
Moneda Proporcion(const Moneda &parte, const Moneda &base, const Moneda &referencia)
{
    if (referencia.EsCero() || base.EsCero() || parte.EsCero())
        return {};
    return Moneda::DesdeDouble(parte.ADouble() * base.ADouble() / referencia.ADouble());
}

const QString kTitulo = QStringLiteral("Aviso al operador!!");
const QString kNumericoIva = QStringLiteral("El campo debe ser numerico!!!");
const QString kNumerico = QStringLiteral("El Campo debe ser numerico");
const QString kAlicuota
    = QStringLiteral("La Alicuota de Iva debe ser mayor a cero y menor o igual a 100");
const QString kPorcentaje = QStringLiteral("El Porcentaje debe ser >= 0 y <= 100");

bool Numerico(const QString &texto)
{
    return clsUtilidades::EsNumero(texto);
}

bool EnRango(double v)
{
    return v >= 0 && v <= 100;
}

} // namespace

NucleoTotales::NucleoTotales(PantallaTotales &miembros, CamposTotales &campos)
    : p_(miembros)
    , c_(campos)
{ }

Moneda NucleoTotales::Porcentaje(const Moneda &x, double p)
{
    return clsTotales::ImportePorcentajeDto(x, p);
}

Moneda NucleoTotales::IvaDe(const Moneda &x, const QString &alicuota)
{
    const Moneda producto = x * Valor(alicuota);
    return Moneda::DesdeDouble(producto.ADouble() / 100);
}

QString NucleoTotales::Mostrar(const Moneda &importe)
{
    return TextoFormateado(importe, -1);
}

void NucleoTotales::Mostrar(const QString &dataField, const Moneda &importe)
{
    c_.FijarTexto(dataField, Mostrar(importe));
}

QString NucleoTotales::TextoPrevio(const QString &dataField) const
{
    const auto it = previos_.find(dataField.toUpper());
    return it == previos_.end() ? QString() : it->second;
}

void NucleoTotales::FijarTextoPrevio(const QString &dataField, const QString &texto)
{
    previos_[dataField.toUpper()] = texto;
}

void NucleoTotales::SetTodosRecalcular()
{
    mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = mRecalcularIVA3 = true;
}

void NucleoTotales::SetTresRecalcular()
{
    mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = true;
}

void NucleoTotales::GuardarBases()
{
    descuentoExcedido_ = false;
    mParcialBase = p_.pParcial;
    mSubServiciosBase = p_.pServiciosSinIVA;
    mSubArticulosBase = p_.pRepuestosSinIVA;
    mSubOtrosConceptosBase = p_.pOtrosSinIVA;
    if (p_.pEsProveedores) {
        mNetoGravadoBase = p_.pNetoGravado;
        mNetoGravado1Base = p_.pNetoGravado1;
        mNetoGravado2Base = p_.pNetoGravado2;
        mNetoGravado3Base = p_.pNetoGravado3;
        mNetoNoGravadoBase = p_.pNetoNoGravado;
    }
}

void NucleoTotales::GuardarTextosPrevios()
{
    for (const char *campo : {"PorcentDescuento", "PorcentDescuento1", "PorcentDescuento2",
             "PorcentDescuento3", "AlicIva", "AlicIvaRec", "AlicIVA2", "AlicIVA3", "ImporteIVA",
             "ImpIVARec", "ImpIVA2", "ImpIVA3", "ImpuestoInt", "PercepIVA", "PercepIb"})
        FijarTextoPrevio(QString::fromLatin1(campo), c_.Texto(QString::fromLatin1(campo)));
}

void NucleoTotales::CalcularTotales(bool calcularIVA, bool reCalcularNeto)
{
    const double R = Valor(Cfg(QStringLiteral("PIVA"))).ADouble();

    mRecargoTarjeta = {};
    mRecargoTarjetaNeto = {};
    RejillaMemoria &otros = Sesion::Actual().Modulo<FrmMvVentas>().MSFlexGrid3;
    if (otros.Filas() > 32767)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    for (int f = 0; f < otros.Filas(); ++f) {
        otros.FijarFilaActual(f);
        if (otros.Texto(f, 0).compare(QLatin1String("Recargo"), Qt::CaseInsensitive) == 0) {
            mRecargoTarjeta += Valor(otros.Texto(f, 2));
            mRecargoTarjetaNeto += Valor(otros.Texto(f, 1));
        }
    }
    const bool S = EsSi(QStringLiteral("cfgRecargoTJTSinIVA"));
    Moneda A = p_.pImporteFCAnticipo;
    mUsaMultiplesDescuentos = EsSi(QStringLiteral("UsaMultiplesDescuentosCompras"));

    // The nets the taxed bases are derived from: the cascade starts again from the bases
    // kept, the rest from the members.
    const bool cascada = p_.pEsProveedores && mUsaMultiplesDescuentos;
    const std::vector<qint64> netos = cascada
        ? std::vector<qint64>{mNetoGravadoBase.Crudo(), mNetoGravado1Base.Crudo(),
            mNetoGravado2Base.Crudo(), mNetoGravado3Base.Crudo()}
        : std::vector<qint64>{p_.pNetoGravado.Crudo(), p_.pNetoGravado1.Crudo(),
            p_.pNetoGravado2.Crudo(), p_.pNetoGravado3.Crudo()};

    // Cascaded purchase discounts, each on what the previous ones left.
    if (cascada) {
        SetTresRecalcular();
        const double porc[5] = {p_.PorcMDescuento1, p_.PorcMDescuento2, p_.PorcMDescuento3,
            p_.PorcMDescuento4, p_.PorcMDescuento5};
        Moneda *imp[5] = {&p_.ImpMDescuento1, &p_.ImpMDescuento2, &p_.ImpMDescuento3,
            &p_.ImpMDescuento4, &p_.ImpMDescuento5};
        p_.pParcial = mParcialBase;
        p_.pNetoGravado = mNetoGravadoBase;
        p_.pNetoGravado1 = mNetoGravado1Base;
        p_.pNetoGravado2 = mNetoGravado2Base;
        p_.pNetoGravado3 = mNetoGravado3Base;
        p_.pNetoNoGravado = mNetoNoGravadoBase;
        Moneda acumulado;
        for (int n = 0; n < 5; ++n) {
            const QString sufijo = QString::number(n + 1);
            c_.FijarTexto(QStringLiteral("PorcMDescuento") + sufijo, TextoDoble(porc[n]));
            *imp[n] = Redondeado(Porcentaje(p_.pParcial, porc[n]), -1);
            acumulado += *imp[n];
            p_.pParcial = mParcialBase - acumulado;
            c_.FijarTexto(QStringLiteral("ImpMDescuento") + sufijo, TextoImporte(p_.pParcial));
            p_.pNetoGravado = clsTotales::ImporteMenosPorcDto(p_.pNetoGravado, porc[n]);
            // The nets of the rate slots take the same discount: each rate's VAT is taken on
            // what the voucher nets after it.
            for (Moneda *neto : {&p_.pNetoGravado1, &p_.pNetoGravado2, &p_.pNetoGravado3})
                *neto = clsTotales::ImporteMenosPorcDto(*neto, porc[n]);
            p_.pNetoNoGravado = clsTotales::ImporteMenosPorcDto(p_.pNetoNoGravado, porc[n]);
        }
        totalDescontado = TextoImporte(acumulado);
        if (porc[0] + porc[1] + porc[2] + porc[3] + porc[4] > 0)
            SetTodosRecalcular();
    }

    // Kind discounts, always from the subtotals as received.
    p_.pParcial = mParcialBase;
    p_.pImporteDescuento1 = Porcentaje(mSubServiciosBase, p_.pDescuento1);
    p_.pImporteDescuento2 = Porcentaje(mSubArticulosBase, p_.pDescuento2);
    p_.pImporteDescuento3 = Porcentaje(mSubOtrosConceptosBase, p_.pDescuento3);
    p_.pParcial -= p_.pImporteDescuento1;
    p_.pParcial -= p_.pImporteDescuento2;
    p_.pParcial -= p_.pImporteDescuento3;
    if (p_.pTieneTasaIVADiferencial)
        p_.pImporteIVA = clsTotales::ImporteMenosPorcDto(p_.pImporteIvaServicios, p_.pDescuento1)
            + clsTotales::ImporteMenosPorcDto(p_.pImporteIvaInsumos, p_.pDescuento2)
            + clsTotales::ImporteMenosPorcDto(p_.pImporteIvaOtrosC, p_.pDescuento3);
    if (p_.pDescuento1 != 0 || p_.pDescuento2 != 0 || p_.pDescuento3 != 0 || p_.pTotalManual)
        SetTodosRecalcular();

    Mostrar(QStringLiteral("Parcial"), p_.pParcial);
    const auto porcentaje = [](double p) { return Mostrar(Moneda::DesdeDouble(p)); };
    c_.FijarTexto(QStringLiteral("PorcentDescuento"), porcentaje(p_.pDescuento));
    p_.pImporteDescuento = Porcentaje(p_.pParcial, DescuentoGeneral());
    if (DescuentoGeneral() != 0 || p_.pImporteFCAnticipo > Moneda())
        SetTodosRecalcular();
    Mostrar(QStringLiteral("ImpDescuento"), p_.pImporteDescuento);
    c_.FijarTexto(QStringLiteral("PorcentDescuento1"), porcentaje(p_.pDescuento1));
    c_.FijarTexto(QStringLiteral("PorcentDescuento2"), porcentaje(p_.pDescuento2));
    c_.FijarTexto(QStringLiteral("PorcentDescuento3"), porcentaje(p_.pDescuento3));
    Mostrar(QStringLiteral("ImpDescuento1"), p_.pImporteDescuento1);
    Mostrar(QStringLiteral("ImpDescuento2"), p_.pImporteDescuento2);
    Mostrar(QStringLiteral("ImpDescuento3"), p_.pImporteDescuento3);
    Mostrar(QStringLiteral("SubTOTAL"), p_.pParcial - p_.pImporteDescuento - p_.pImporteFCAnticipo);

    // Taxed bases. The rate bases follow the taxed base: every reduction of G by the kind
    // discounts and the advance falls on them in proportion to their share of G, so the IVA
    // is computed on the same net the voucher shows. A run asked to take the bases as the
    // members hold them derives them all the same while the nets are the ones the last
    // derivation started from: the members hold the nets before the discounts and the
    // advance, and the page shows, collects and hands back one computation of them. Only a
    // net typed since (a purchase) is taken as it stands, until the next derivation.
    Moneda G = p_.pNetoGravado;
    Moneda Gi[3] = {p_.pNetoGravado1, p_.pNetoGravado2, p_.pNetoGravado3};
    const QString alicuotas[3] = {p_.pAlicIVA, p_.pAlicIVA2, p_.pAlicIVA3};
    const bool derivarBases
        = !p_.pTotalManual && (reCalcularNeto || (netosDerivados_ && *netosDerivados_ == netos));
    if (derivarBases) {
        const bool sinRecargo = mRecargoTarjetaNeto > Moneda() && !S;
        bool conRecargo[3] = {false, false, false};
        if (sinRecargo) {
            G -= mRecargoTarjetaNeto;
            for (int i = 0; i < 3; ++i) {
                // A rate base at the general rate loses the surcharge with G. One the voucher
                // does not use (0) stays out of it: taken below zero, the general discount
                // would leave it a remnant of the surcharge once it is put back, and the
                // main rate's VAT would be taken on that remnant instead of on G.
                conRecargo[i] = !Gi[i].EsCero() && Valor(alicuotas[i]).ADouble() == R;
                if (conRecargo[i])
                    Gi[i] -= mRecargoTarjetaNeto;
            }
        }
        const double porcTipo[3] = {p_.pDescuento1, p_.pDescuento2, p_.pDescuento3};
        const Moneda netoTipo[3]
            = {p_.pNetoGravadoServicios, p_.pNetoGravadoInsumos, p_.pNetoGravadoOtrosC};
        const Moneda G0 = G;
        Moneda descuentoTipos;
        for (int k = 0; k < 3; ++k)
            if (porcTipo[k] != 0 && !G.EsCero()) {
                const Moneda d = Porcentaje(netoTipo[k], porcTipo[k]);
                G -= d;
                descuentoTipos += d;
            }
        for (auto &base : Gi)
            base -= Proporcion(descuentoTipos, base, G0);
        G -= Porcentaje(G, DescuentoGeneral());
        for (auto &base : Gi)
            if (!base.EsCero())
                base -= Porcentaje(base, DescuentoGeneral());
        if (!G.EsCero() && !A.EsCero()) {
            const Moneda antes = G;
            Moneda tomado;
            if (G >= A) {
                tomado = A;
                G -= A;
                A = {};
            } else {
                tomado = G;
                A -= G;
                G = {};
            }
            for (auto &base : Gi)
                base -= Proporcion(tomado, base, antes);
        }
        if (sinRecargo) {
            G += mRecargoTarjetaNeto;
            for (int i = 0; i < 3; ++i)
                if (conRecargo[i])
                    Gi[i] += mRecargoTarjetaNeto;
        }
        netosDerivados_ = netos;
    } else {
        netosDerivados_.reset();
    }
    Mostrar(QStringLiteral("NetoGravado"), G);
    netoGravadoMostrado_ = c_.Texto(QStringLiteral("NetoGravado"));
    p_.pNetoGravado1CDto = Gi[0];
    p_.pNetoGravado2CDto = Gi[1];
    p_.pNetoGravado3CDto = Gi[2];

    // Untaxed base, on every run.
    Moneda U = p_.pNetoNoGravado;
    const bool recargoExento = mRecargoTarjeta > Moneda() && S;
    if (recargoExento && U >= mRecargoTarjeta)
        U -= mRecargoTarjeta;
    const double porcTipo[3] = {p_.pDescuento1, p_.pDescuento2, p_.pDescuento3};
    const Moneda exentoTipo[3]
        = {p_.pNetoNOGravadoServicios, p_.pNetoNOGravadoInsumos, p_.pNetoNOGravadoOtrosC};
    for (int k = 0; k < 3; ++k)
        if (porcTipo[k] != 0 && !U.EsCero())
            U -= Porcentaje(exentoTipo[k], porcTipo[k]);
    U -= Porcentaje(U, DescuentoGeneral());
    if (!U.EsCero() && !A.EsCero()) {
        if (U >= A) {
            U -= A;
            A = {};
        } else {
            A -= U;
            U = {};
        }
    }
    if (recargoExento && p_.pNetoNoGravado >= mRecargoTarjeta)
        U += mRecargoTarjeta;
    Mostrar(QStringLiteral("NetoNoGravado"), U);
    netoNoGravadoMostrado_ = c_.Texto(QStringLiteral("NetoNoGravado"));

    if (p_.pTieneTasaIVADiferencial && !p_.pEsProveedores)
        p_.pImporteIVA -= Porcentaje(p_.pImporteIVA, DescuentoGeneral());
    c_.FijarTexto(QStringLiteral("AlicIva"), Mostrar(Valor(p_.pAlicIVA)));
    const bool derivar = (!p_.pTieneTasaIVADiferencial && !p_.pEsProveedores) || calcularIVA;
    if (derivar && mRecalcularIVA) {
        p_.pImporteIVA = IvaDe(Gi[0] > Moneda() ? Gi[0] : G, p_.pAlicIVA);
        FijarTextoPrevio(QStringLiteral("ImporteIVA"), TextoImporte(p_.pImporteIVA));
    }
    Mostrar(QStringLiteral("ImporteIVA"), p_.pImporteIVA);
    c_.FijarTexto(QStringLiteral("AlicIVARec"), p_.pAlicIVARec);
    if (derivar && mRecalcularIVARec) {
        p_.pImporteIVARec = IvaDe(G, p_.pAlicIVARec);
        FijarTextoPrevio(QStringLiteral("ImpIVARec"), TextoImporte(p_.pImporteIVARec));
    }
    Mostrar(QStringLiteral("ImpIVARec"), p_.pImporteIVARec);
    c_.FijarTexto(QStringLiteral("AlicIVA2"), p_.pAlicIVA2);
    if (derivar && mRecalcularIVA2) {
        p_.pImporteIVA2 = IvaDe(!Gi[1].EsCero() ? Gi[1] : G, p_.pAlicIVA2);
        FijarTextoPrevio(QStringLiteral("ImpIVA2"), TextoImporte(p_.pImporteIVA2));
    }
    Mostrar(QStringLiteral("ImpIVA2"), p_.pImporteIVA2);
    c_.FijarTexto(QStringLiteral("AlicIVA3"), p_.pAlicIVA3);
    if (derivar && mRecalcularIVA3) {
        p_.pImporteIVA3 = IvaDe(!Gi[2].EsCero() ? Gi[2] : G, p_.pAlicIVA3);
        FijarTextoPrevio(QStringLiteral("ImpIVA3"), TextoImporte(p_.pImporteIVA3));
    }
    Mostrar(QStringLiteral("ImpIVA3"), p_.pImporteIVA3);
    Mostrar(QStringLiteral("PercepIVA"), p_.pPercepcionIVA);
    Mostrar(QStringLiteral("PercepIb"), p_.pPercepcionIBrutos);
    Mostrar(QStringLiteral("ImpuestoInt"), p_.pImpuestoInterno);
    Mostrar(QStringLiteral("ITC"), p_.pimpuestoITC);
    Mostrar(QStringLiteral("SubServicios"), p_.pServiciosSinIVA);
    Mostrar(QStringLiteral("SubArticulos"), p_.pRepuestosSinIVA);
    Mostrar(QStringLiteral("SubOtrosConceptos"), p_.pOtrosSinIVA);

    // The total is the sum of the values as shown. A change within 0.02 of the total shown
    // before keeps the earlier one.
    Moneda total;
    for (const char *campo : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2",
             "ImpIVA3", "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
        total += Valor(c_.Texto(QString::fromLatin1(campo)));
    // In a foreign currency the vouchers' amount of the payment page is the total converted:
    // the total shown before is then the TOTAL box's.
    const Moneda anterior = EnOtraMoneda() ? Valor(c_.Texto(QStringLiteral("TOTAL")))
                                           : Valor(c_.Caja(QStringLiteral("TxtTot_Debitos")));
    const Moneda d = anterior - total;
    if ((d < Moneda() ? -d : d) <= Moneda::DesdeCrudo(200))
        total = anterior;
    p_.pTotal = total;
    c_.FijarTexto(QStringLiteral("TOTAL"), FmtMoneda(total.ATexto(), -1, true));
    FijarDebitos(total);
    mRecalcularIVA = mRecalcularIVARec = mRecalcularIVA2 = mRecalcularIVA3 = false;
    if (p_.pImporteFCAnticipo > Moneda())
        notaAnticipo = QStringLiteral("(Incluye Anticipo: ") + Mostrar(p_.pImporteFCAnticipo)
            + QStringLiteral(")  SUBTOTAL: ");
}

void NucleoTotales::NetoGravadoTecleado(const Moneda &neto)
{
    // The nets of the rate slots keep their shares of the taxed net. With the cascade on, the
    // typed net is the one before it, as the bases are.
    const bool cascada = p_.pEsProveedores && mUsaMultiplesDescuentos;
    const Moneda anterior = cascada ? mNetoGravadoBase : p_.pNetoGravado;
    Moneda *bases[3] = {&mNetoGravado1Base, &mNetoGravado2Base, &mNetoGravado3Base};
    Moneda *netosTasa[3] = {&p_.pNetoGravado1, &p_.pNetoGravado2, &p_.pNetoGravado3};
    for (int i = 0; i < 3; ++i) {
        const Moneda desde = cascada ? *bases[i] : *netosTasa[i];
        *netosTasa[i] = *bases[i] = anterior.EsCero() ? desde : Proporcion(neto, desde, anterior);
    }
    p_.pNetoGravado = mNetoGravadoBase = neto;
}

bool NucleoTotales::Rechazar(const QString &mensaje)
{
    mensaje_ = mensaje;
    mValidacionFallida = true;
    return false;
}

void NucleoTotales::Recalcular(bool iva, bool neto)
{
    Sentencia([&] { CalcularTotales(iva, neto); });
}

double NucleoTotales::DescuentoGeneral() const
{
    return descuentoExcedido_ ? 0 : p_.pDescuento;
}

std::optional<QString> NucleoTotales::ExcedeMaximo(const Moneda &porcentaje) const
{
    // The user's maximum holds for a sale's general discount; the whole of it (100 %)
    // passes whatever the maximum.
    if (p_.pEsProveedores || porcentaje <= Moneda() || porcentaje == Moneda::DesdeEntero(100))
        return std::nullopt;
    const Moneda maximo = Sesion::Actual().gMaxDto;
    if (porcentaje <= maximo)
        return std::nullopt;
    return QStringLiteral("* No se puede ingresar un descuento mayor al ") + TextoImporte(maximo)
        + QStringLiteral(" %");
}

bool NucleoTotales::CampoValida(const QString &dataField)
{
    const QString campo = dataField.trimmed();
    const bool existe = c_.Existe(campo);
    Moneda suma;
    for (const char *neto : {"NetoGravado", "NetoNoGravado", "ImpuestoInt"})
        suma += Valor(c_.Texto(QString::fromLatin1(neto)));
    const bool netoDifiere = Valor(c_.Texto(QStringLiteral("SubTOTAL"))) != suma;
    const QString texto = existe ? c_.Texto(campo).trimmed() : QString();
    const bool bloqueado = existe && c_.Buscar(campo).bloqueado;
    mValidacionFallida = false;
    mensaje_.clear();
    return CorrerRegla(
        [&] {
            bool aceptado = existe ? ValidarRegla(campo.toUpper(), texto, bloqueado) : true;
            if (existe && aceptado
                && (campo.compare(QLatin1String("NetoGravado"), Qt::CaseInsensitive) == 0
                    || campo.compare(QLatin1String("NetoNoGravado"), Qt::CaseInsensitive) == 0))
                aceptado = ValidaNetos(campo.toUpper(), texto, bloqueado, netoDifiere);
            return aceptado;
        },
        mensaje_);
}

namespace {

// Thrown by a statement whose error the operator did not retry or ignore.
struct SalirDeLaRegla
{
};

} // namespace

bool NucleoTotales::Sentencia(const std::function<void()> &sentencia)
{
    bool completa = false;
    const bool sigue = EjecutarPaso(
        QStringLiteral("CampoValida"),
        [&] {
            sentencia();
            completa = true;
        },
        [](const ErrorVB &e, const QString &rutina) {
            return Sesion::Actual().gBD().MostrarError(e, -1, rutina);
        });
    if (!sigue)
        throw SalirDeLaRegla{};
    return completa;
}

bool NucleoTotales::CorrerRegla(const std::function<bool()> &regla, const QString &mensaje)
{
    bool aceptado = true;
    try {
        // A statement the rule does not run by itself counts as the whole rule.
        if (!Sentencia([&] { aceptado = regla(); }))
            aceptado = !mValidacionFallida;
    } catch (const SalirDeLaRegla &) {
        // Left on an error: the value is not taken as checked.
        mValidacionFallida = true;
        return false;
    }
    if (!aceptado && !mensaje.isEmpty())
        Dialogos().MsgBox(mensaje, vb::Critical | vb::OKOnly, kTitulo);
    return aceptado;
}

bool NucleoTotales::ValidarRegla(const QString &regla, const QString &texto, bool bloqueado)
{
    if (regla == QLatin1String("ALICIVA") || regla == QLatin1String("ALICIVAREC")
        || regla == QLatin1String("ALICIVA2") || regla == QLatin1String("ALICIVA3"))
        return ValidaAlicuota(regla, texto, bloqueado);
    if (regla == QLatin1String("IMPORTEIVA") || regla == QLatin1String("IMPIVAREC")
        || regla == QLatin1String("IMPIVA2") || regla == QLatin1String("IMPIVA3")
        || regla == QLatin1String("IMPUESTOINT") || regla == QLatin1String("PERCEPIVA")
        || regla == QLatin1String("PERCEPIB"))
        return ValidaImporteIva(regla, texto);
    if (regla == QLatin1String("TOTAL")) {
        if (!Numerico(texto))
            return Rechazar(QStringLiteral("Debe Ingresar un valor numérico."));
        if (!bloqueado && Valor(texto) < Moneda())
            return Rechazar(QStringLiteral("Debe ingresar un positivo."));
        c_.FijarTexto(QStringLiteral("TOTAL"), Mostrar(Valor(texto)));
        return true;
    }
    if (regla == QLatin1String("IMPDESCUENTO"))
        return ValidaImporteDescuento(texto);
    if (regla == QLatin1String("PORCENTDESCUENTO"))
        return ValidaDescuentoGeneral(texto);
    for (int k = 1; k <= 3; ++k)
        if (regla == QStringLiteral("PORCENTDESCUENTO%1").arg(k))
            return ValidaDescuentoPestana(k, texto);
    if (regla == QLatin1String("PARCIAL")) {
        if (!c_.Buscar(regla).habilitado)
            return true;
        if (!Numerico(texto))
            return Rechazar(kNumerico);
        const Moneda v = Valor(texto);
        if (p_.pParcial != v)
            SetTresRecalcular();
        p_.pParcial = mParcialBase = v;
        if (!mAceptando)
            Recalcular(false, false);
        return true;
    }
    for (int n = 1; n <= 5; ++n)
        if (regla == QStringLiteral("PORCMDESCUENTO%1").arg(n)) {
            if (!Numerico(texto))
                return Rechazar(kNumerico);
            double *porc[5] = {&p_.PorcMDescuento1, &p_.PorcMDescuento2, &p_.PorcMDescuento3,
                &p_.PorcMDescuento4, &p_.PorcMDescuento5};
            *porc[n - 1] = clsUtilidades::ValorDoble(texto);
            if (!mAceptando)
                Recalcular(true, false);
            return true;
        }
    if (p_.pEsProveedores) {
        if (regla == QLatin1String("SUBSERVICIOS"))
            p_.pServiciosSinIVA = Valor(texto);
        else if (regla == QLatin1String("SUBARTICULOS"))
            p_.pRepuestosSinIVA = Valor(texto);
        else if (regla == QLatin1String("SUBOTROSCONCEPTOS"))
            p_.pOtrosSinIVA = Valor(texto);
    }
    return true;
}

bool NucleoTotales::ValidaAlicuota(const QString &campo, const QString &texto, bool)
{
    const bool recargo = campo == QLatin1String("ALICIVAREC");
    if (recargo && !Numerico(texto))
        return Rechazar(kNumericoIva);
    if (!EnRango(NumeroInicial(texto)))
        return Rechazar(kAlicuota);
    const QString formateado = Mostrar(Valor(texto));
    const bool cambio = Valor(texto) != Valor(TextoPrevio(campo));
    if (cambio)
        FijarTextoPrevio(campo, texto);
    if (campo == QLatin1String("ALICIVA")) {
        p_.pAlicIVA = formateado;
        if (cambio) {
            mRecalcularIVA = true;
            if (!mAceptando)
                Recalcular(true, Valor(c_.Texto(QStringLiteral("PorcentDescuento"))) > Moneda());
        }
        return true;
    }
    if (recargo) {
        p_.pAlicIVARec = formateado;
        mRecalcularIVARec = mRecalcularIVARec || cambio;
    } else if (campo == QLatin1String("ALICIVA2")) {
        if (cambio) {
            p_.pAlicIVA2 = formateado;
            mRecalcularIVA2 = true;
        }
    } else {
        p_.pAlicIVA3 = formateado;
        mRecalcularIVA3 = mRecalcularIVA3 || cambio;
    }
    if (cambio && !mAceptando)
        Recalcular(false, false);
    return true;
}

bool NucleoTotales::ValidaImporteIva(const QString &campo, const QString &texto)
{
    const bool percepcion = campo.startsWith(QLatin1String("PERCEP"));
    if (!Numerico(texto))
        return Rechazar(percepcion ? kNumerico : kNumericoIva);
    const Moneda v = Valor(texto);
    if (campo == QLatin1String("IMPORTEIVA"))
        p_.pImporteIVA = v;
    else if (campo == QLatin1String("IMPIVAREC"))
        p_.pImporteIVARec = v;
    else if (campo == QLatin1String("IMPIVA2"))
        p_.pImporteIVA2 = v;
    else if (campo == QLatin1String("IMPIVA3"))
        p_.pImporteIVA3 = v;
    else if (campo == QLatin1String("IMPUESTOINT"))
        p_.pImpuestoInterno = v;
    else if (campo == QLatin1String("PERCEPIVA"))
        p_.pPercepcionIVA = p_.mTotalRetIVA = v;
    else
        p_.pPercepcionIBrutos = p_.mTotalRetIB = v;
    // The change is told against the amount last taken: an amount set back to the loaded
    // one (the provinces' lines deleted) is a change too, and the total follows it.
    if (p_.pEsProveedores && !mAceptando && v != Valor(TextoPrevio(campo))) {
        FijarTextoPrevio(campo, texto);
        Recalcular(false, false);
    }
    return true;
}

bool NucleoTotales::ValidaDescuentoGeneral(const QString &texto)
{
    if (!Numerico(texto))
        return Rechazar(kNumerico);
    if (!EnRango(NumeroInicial(texto)))
        return Rechazar(kPorcentaje);
    p_.pDescuento = clsUtilidades::ValorDoble(texto);
    const QString campo = QStringLiteral("PorcentDescuento");
    const bool cambio = Valor(texto) != Valor(TextoPrevio(campo));
    if (cambio) {
        SetTresRecalcular();
        FijarTextoPrevio(campo, texto);
    }
    // The maximum is checked once the percentage is taken: a refused one stays in the
    // member and as the previous text, and this validation recomputes nothing; the later
    // recomputations take it as no discount.
    const auto excede = ExcedeMaximo(Valor(texto));
    descuentoExcedido_ = excede.has_value();
    if (excede)
        return Rechazar(*excede);
    if (!mAceptando && (Valor(texto) <= Moneda() || mRecalcularIVA)) {
        Recalcular(true, true);
        if (!p_.pEsProveedores
            && (p_.pPercepcionIVA > Moneda() || p_.pPercepcionIBrutos > Moneda()))
            Sentencia([&] { RecalculaPercepcion(cambio); });
    }
    return true;
}

void NucleoTotales::RecalculaPercepcion(bool forzarRecalcular)
{
    if (Valor(c_.Texto(QStringLiteral("PorcentDescuento"))).EsCero() && !forzarRecalcular)
        return;
    if (p_.pEsProveedores)
        return;
    if (p_.pPercepcionIVA.EsCero() && p_.pPercepcionIBrutos.EsCero())
        return;
    auto &bd = Sesion::Actual().gBD();
    // The engine has decided who bears a perception; this follows the discount only: the
    // taxed net, the internal taxes and the fuel tax are the base of both.
    const Moneda neto = Valor(c_.Texto(QStringLiteral("NetoGravado")));
    const Moneda base = neto + Valor(c_.Texto(QStringLiteral("ImpuestoInt")))
        + Valor(c_.Texto(QStringLiteral("ITC")));
    const auto leer = [&](const QString &codigo, Recordset &rs) {
        bd.AbrirRecordset(QStringLiteral("Select * from V_Ta_Percepcion  with(nolock)  where "
                                         "IdPercepcion = ")
                + bd.FormatoSql(clsUtilidades::TextoAncho(codigo.trimmed(), 4)),
            rs);
        return rs.Abierto() && !rs.Eof();
    };
    const auto minimo = [](const Recordset &rs) {
        return clsUtilidades::ValorMoneda(
            clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("MinimoNoImponible"))));
    };
    // The VAT perception at the table's rate, kept at four decimals.
    if (!p_.pIdPercepIVA.trimmed().isEmpty()) {
        Recordset rs;
        Moneda v, m;
        if (leer(p_.pIdPercepIVA, rs)) {
            const double tasa = clsUtilidades::ValorDoble(rs.Valor(QStringLiteral("Percepcion")));
            if (tasa > 0) {
                m = minimo(rs);
                v = Moneda::DesdeDouble(base.ADouble() * tasa / 100);
            }
        }
        if (!(Abs(neto) > Abs(m)))
            v = {};
        p_.pPercepcionIVA = v;
        c_.FijarTexto(QStringLiteral("PercepIVA"), TextoImporte(v));
    }
    // The gross-income perception at the rate taken as an amount, rounded to the configured
    // decimals; its minimum as stored.
    if (!p_.pIdPercepIB.trimmed().isEmpty()) {
        Recordset rs;
        Moneda w, m;
        if (leer(p_.pIdPercepIB, rs)) {
            const QVariant tasa = rs.Valor(QStringLiteral("Percepcion"));
            if (tasa.isNull())
                throw ErrorVB(ErrorVB::UsoNoValidoDeNull,
                    QStringLiteral("Uso no válido de Null: la percepción %1 no tiene alícuota")
                        .arg(p_.pIdPercepIB.trimmed()));
            const Moneda r = clsUtilidades::ValorMoneda(tasa);
            if (r > Moneda()) {
                m = minimo(rs);
                w = Moneda::DesdeDouble((base * r).ADouble() / 100);
            }
        }
        if (!(Abs(neto) > m))
            w = {};
        p_.pPercepcionIBrutos = Redondeado(w, -1);
        c_.FijarTexto(QStringLiteral("PercepIb"), TextoImporte(p_.pPercepcionIBrutos));
    }
    Moneda total;
    for (const char *df : {"NetoGravado", "NetoNoGravado", "ImporteIVA", "ImpIVARec", "ImpIVA2",
             "ImpIVA3", "ImpuestoInt", "ITC", "PercepIVA", "PercepIb"})
        total += Valor(c_.Texto(QString::fromLatin1(df)));
    p_.pTotal = total;
    c_.FijarTexto(QStringLiteral("TOTAL"), TextoFormateado(total, -1));
    // The payment page collects the total with its perceptions.
    FijarDebitos(total);
}

bool EnOtraMoneda(const PantallaTotales &p)
{
    return p.pCotizacion > Moneda::DesdeEntero(1);
}

Moneda NucleoTotales::ACobrar(const Moneda &total) const
{
    return EnOtraMoneda() ? total * p_.pCotizacion : total;
}

void NucleoTotales::FijarDebitos(const Moneda &total)
{
    c_.FijarCaja(QStringLiteral("TxtTot_Debitos"), Mostrar(ACobrar(total)));
}

void NucleoTotales::TotalTecleado()
{
    // The taxed net is what remains of the typed total after the taxes; the payment page
    // collects the total typed.
    const Moneda total = Valor(c_.Texto(QStringLiteral("TOTAL")));
    Moneda neto = total;
    for (const char *resta : {"PercepIb", "PercepIVA", "ImpuestoInt", "ImpIVA3", "ImpIVA2",
             "ImpIVARec", "ImporteIVA", "NetoNoGravado"})
        neto -= Valor(c_.Texto(QString::fromLatin1(resta)));
    if (neto < Moneda())
        neto = {};
    c_.FijarTexto(QStringLiteral("NetoGravado"), Mostrar(neto));
    p_.pTotal = total;
    FijarDebitos(total);
}

bool NucleoTotales::ValidaDescuentoPestana(int pestana, const QString &texto)
{
    static const char *const mensajes[3] = {
        "No puede descontar Servicios porque el Importe es 0.00",
        "No puede descontar Articulos porque el Importe es 0.00",
        "No puede descontar Otros Conceptos porque el Importe es 0.00",
    };
    const Moneda subtotales[3] = {mSubServiciosBase, mSubArticulosBase, mSubOtrosConceptosBase};
    double *miembros[3] = {&p_.pDescuento1, &p_.pDescuento2, &p_.pDescuento3};
    const QString campo = QStringLiteral("PorcentDescuento%1").arg(pestana);
    if (!Numerico(texto))
        return Rechazar(kNumerico);
    const double inicial = NumeroInicial(texto);
    if (!EnRango(inicial))
        return Rechazar(kPorcentaje);
    if (inicial > 0 && subtotales[pestana - 1].EsCero()) {
        c_.FijarTexto(campo, Mostrar(Moneda()));
        return Rechazar(QString::fromUtf8(mensajes[pestana - 1]));
    }
    *miembros[pestana - 1] = clsUtilidades::ValorDoble(texto);
    if (Valor(texto) != Valor(TextoPrevio(campo))) {
        SetTresRecalcular();
        FijarTextoPrevio(campo, texto);
    }
    if (!mAceptando)
        Recalcular(false, false);
    return true;
}

bool NucleoTotales::ValidaImporteDescuento(const QString &texto)
{
    if (texto.isEmpty())
        return true;
    if (!Numerico(texto))
        return Rechazar(kNumerico);
    if (mAceptando)
        return true;
    if (Mostrar(Valor(texto)) == Mostrar(p_.pImporteDescuento))
        return true;
    // The amount is what comes off the voucher's total: its percentage of the TOTAL box.
    // A TOTAL of zero is a division by zero; ignored, the percentage stays 0.
    double porcentaje = 0;
    Sentencia([&] {
        const Moneda total = Valor(c_.Texto(QStringLiteral("TOTAL")));
        if (total.EsCero())
            throw ErrorVB(ErrorVB::DivisionPorCero, QStringLiteral("División por cero"));
        porcentaje = Valor(texto).ADouble() * 100 / total.ADouble();
    });
    c_.FijarTexto(QStringLiteral("PorcentDescuento"), Moneda::DesdeDouble(porcentaje).ATexto());
    const bool ok = CampoValida(QStringLiteral("PorcentDescuento"));
    // The inner call has shown its own message.
    mensaje_.clear();
    return ok;
}

bool NucleoTotales::ValidaNetos(
    const QString &campo, const QString &texto, bool bloqueado, bool netoDifiere)
{
    if (!Numerico(texto))
        return Rechazar(kNumerico);
    const Moneda v = Valor(texto);
    if (campo == QLatin1String("NETOGRAVADO")) {
        // Only a net typed by hand (the box open, the sum of the nets no longer the
        // subtotal) is taken and recomputed, also while accepting. A locked box (a sale)
        // recomputes nothing: from the members as they stand the bases would come back
        // without the discounts the boxes show.
        if (netoDifiere && !bloqueado) {
            const bool cambio = v != Redondeado(p_.pNetoGravado, -1);
            if (cambio) {
                SetTresRecalcular();
                NetoGravadoTecleado(v);
            }
            // A new net brings its VAT with it; a VAT typed on the same net stays.
            Recalcular(cambio, false);
        }
        return true;
    }
    if (netoDifiere && !bloqueado) {
        if (p_.pNetoNoGravado != v)
            SetTresRecalcular();
        p_.pNetoNoGravado = mNetoNoGravadoBase = v;
        if (!mAceptando)
            Recalcular(false, false);
    }
    return true;
}
