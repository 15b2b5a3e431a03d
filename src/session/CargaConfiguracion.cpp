/*
 * Fills the current session's global settings from the configuration, the user's row in
 * ta_usuarios and the business unit's data. CargarConfiguracion runs a fixed sequence of small
 * steps through Paso, so one that fails does not stop the next. Most steps read a key with Cfg and
 * convert it with a helper that decides what a blank or odd value means. The order matters in
 * places: the user's row refines a switch loaded earlier and supplies the unit, and the unit then
 * decides the final tax condition. Defaults are applied after the steps that may leave a value
 * empty or zero.
 */
#include "CargaConfiguracion.h"

#include "Configuracion.h"
#include "DatosEmpresa.h"
#include "Formatos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <cmath>
#include <functional>

namespace {

// One step of the load: a failure is skipped without a message.
void Paso(const std::function<void()> &accion)
{
    // The steps compute a value before assigning it, so when that throws the member keeps what it
    // had. Exceptions not derived from std::exception are not caught.
    try {
        accion();
    } catch (const std::exception &) { }
}

bool IgualSinCaja(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// "SI" without regard to case, untrimmed: a missing key is False.
bool Interruptor(const char *clave)
{
    return IgualSinCaja(Cfg(QString::fromLatin1(clave)), "SI");
}

QString Recortado(const char *clave)
{
    return Cfg(QString::fromLatin1(clave)).trimmed();
}

// False when blank, otherwise True unless the value is "NO".
bool NoEsNo(const char *clave)
{
    const QString valor = Cfg(QString::fromLatin1(clave));
    if (valor.trimmed().isEmpty())
        return false;
    return !IgualSinCaja(valor, "NO");
}

// The leading number of the text rounded half to even into the 16-bit range; overflow
// raises ErrorVB 6 (the value then keeps its previous one).
int EnteroCorto(const QString &texto)
{
    // The range is checked after rounding, so 32767.5 rounds to 32768 and overflows.
    const double valor = std::nearbyint(NumeroInicial(texto));
    if (valor < -32768 || valor > 32767)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<int>(valor);
}

// A colour setting: the amount rounded to a whole number.
qint32 Color(const char *clave)
{
    const Moneda valor = clsUtilidades::ValorMoneda(Cfg(QString::fromLatin1(clave))).Redondear(0);
    // Crudo() is the amount multiplied by Escala; once rounded to a whole number the division
    // leaves no remainder. The range test must come before the cast, which would otherwise change
    // the value.
    const qint64 entero = valor.Crudo() / Moneda::Escala;
    if (entero < INT32_MIN || entero > INT32_MAX)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<qint32>(entero);
}

// Takes the unit, the proforma switch and the price classes from the first row that matches the
// user. Each field has its own Paso, so trouble with one column does not lose the others.
void UsuarioDeLaSesion(Sesion &s)
{
    auto &bd = s.gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ")
            + bd.FormatoSql(s.gUsuario),
        rs, nullptr, 0, 1, true, true);
    // With no such user the session keeps the values loaded so far, and the caller supplies the
    // default unit.
    if (rs.Eof())
        return;
    Paso([&] {
        s.gUNegocio = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("UNegocio"))).toString();
    });
    Paso([&] {
        // The user's column can turn the feature off but not on: it is read only when the general
        // setting is on, and a null leaves it on.
        if (s.gUsaFacturaProforma) {
            const QVariant ver = rs.Valor(QStringLiteral("verproforma"));
            if (!ver.isNull())
                s.gUsaFacturaProforma = ValorLogico(ver);
        }
    });
    Paso([&] {
        s.gClasesPrecioUsuario = clsUtilidades::QuitarCaracteres(
            clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("clasepusa"))).toString().trimmed(),
            QStringLiteral(","));
    });
}

} // namespace

void CargarConfiguracion(const QString &carpetaPrograma)
{
    auto &s = Sesion::Actual();
    // The random-number generator needs no seeding: QRandomGenerator seeds itself.
    s.gTablaConfiguracion = QStringLiteral("ta_configuracion");

    Paso([&] { s.gMostrarStockEnConsultas = Interruptor("MostrarStockenConsultas"); });
    Paso([&] { s.gTituloClientes = Recortado("TituloClientes"); });
    Paso([&] { s.gTituloProveedores = Recortado("TituloProveedores"); });
    // This path comes from the caller's folder, not from a configuration key.
    Paso([&] {
        s.gRutaDocTareas
            = clsUtilidades::RutaConBarra(carpetaPrograma) + QStringLiteral("QVDOCTareas.qvt");
    });
    Paso([&] {
        s.gExigeClaveConsultaLikeArticulos = Interruptor("EXIGECLAVECONSULTALIKEARTICULOS");
    });
    Paso([&] { s.gUsaConsultaLike = Interruptor("UsaConsultaLike"); });
    Paso([&] { s.gCantidadDecimales = Cfg(QStringLiteral("CantidadDecimales")); });
    Paso([&] { s.gConfidencialidad = Interruptor("SS_CONFIDENCIALIDAD"); });
    // The sales programs take "CantidadDecimalesVentas" instead; this program is none of
    // them.
    Paso([&] { s.gUsaMultiplesMonedas = Interruptor("UsaMultilesMonedas"); });
    Paso([&] { s.gUsaFacturaProforma = Interruptor("UsaFacturaProforma"); });
    Paso([&] { s.gUsaCCosto = Interruptor("USACCOSTO"); });
    Paso([&] { s.gUsaStockUdKg = Interruptor("USA_STK_STOCK_UDKG"); });

    // Has to follow the UsaFacturaProforma step, whose value it may override, and precede the uses
    // of gUNegocio. The outer Paso catches a failed query, so the load goes on with the default
    // unit.
    Paso([&] { UsuarioDeLaSesion(s); });
    // The three leading blanks belong to the value and must be kept.
    if (s.gUNegocio.isEmpty())
        s.gUNegocio = QStringLiteral("   1");

    Paso([&] { s.gUnidadM3 = Recortado("UNIDADDEMEDIDA_M3"); });
    Paso([&] { s.gUnidadBL = Recortado("UNIDADDEMEDIDA_BL"); });
    Paso([&] { s.gUnidadKG = Recortado("UNIDADDEMEDIDA_KG"); });
    // A text outside the 16-bit range throws inside the step, and gPeriodo stays unchanged.
    Paso([&] { s.gPeriodo = EnteroCorto(Cfg(QStringLiteral("PERIODO"))); });
    // The value is trimmed first, so " si " counts as on here, while Interruptor would reject it.
    Paso([&] { s.gRazonSocialPorUneg = IgualSinCaja(Recortado("RazonSocialPorUneg"), "SI"); });
    Paso([&] {
        const QString valor = Recortado("VALIDACODIGOBARRA");
        s.gValidaCodigoBarra = !valor.isEmpty() && IgualSinCaja(valor, "SI");
    });
    Paso([&] { s.gColorFondo = Color("CFondo"); });
    Paso([&] { s.gColorLetra = Color("CLetra"); });
    // Zero counts as not set, so a background stored as 0 is replaced too. The letter colour has
    // no such default.
    if (s.gColorFondo == 0)
        s.gColorFondo = 0xFFFF00;

    // A missing key leaves this module on, since anything but "NO" counts; NoEsNo gives False for
    // a blank value.
    Paso([&] { s.gModuloOrdenDeTrabajo = !IgualSinCaja(Recortado("ModuloOrdenDeTrabajo"), "NO"); });
    // The switches read with NoEsNo are on for a value such as "1", whereas Interruptor accepts
    // nothing but "SI".
    Paso([&] { s.gVentasModificaCPrecio = NoEsNo("V_ModificaCPrecio"); });
    Paso([&] { s.gComprasModificaCPrecio = NoEsNo("C_ModificaCPrecio"); });
    Paso([&] { s.gMaderera = NoEsNo("MADERERA"); });
    Paso([&] { s.gMadTiras = Recortado("MAD_TIRAS"); });
    Paso([&] { s.gMadP2 = Recortado("MAD_P2"); });
    Paso([&] { s.gMadMl = Recortado("MAD_ML"); });
    Paso([&] { s.gMadM2 = Recortado("MAD_M2"); });
    Paso([&] { s.gMadHojas = Recortado("MAD_HOJAS"); });
    Paso([&] { s.gMadMlP2 = Recortado("MAD_ML_P2"); });
    Paso([&] { s.gMadM2P2 = Recortado("MAD_M2_P2"); });
    Paso([&] { s.gMadMlM2 = Recortado("MAD_ML_M2"); });
    Paso([&] { s.gCuentaCtroDist = Recortado("CuentaCtroDist"); });
    // An amount that cannot be converted and throws leaves the previous maximum in place.
    Paso([&] { s.gMaxDto = clsUtilidades::ValorMoneda(Recortado("MaxDto")); });
    Paso([&] { s.gMaxDtoProforma = clsUtilidades::ValorMoneda(Recortado("MaxDtoProforma")); });
    Paso([&] { s.gPideClaveStockNeg = NoEsNo("PideClave_StockNeg"); });
    Paso([&] { s.gPideClaveMarkUpBase = NoEsNo("PideClave_MarkUpBase"); });
    Paso([&] { s.gPideClaveLimiteCredito = NoEsNo("PideClave_LimiteCredito"); });
    Paso([&] { s.gBloqueoActivo = Interruptor("SS_BloqueoActivo"); });
    Paso([&] { s.gUtilizarFechaDia = Interruptor("UTILIZARFECHADIA"); });
    Paso([&] { s.gAsignacionAutomaticaLoteING = Interruptor("AsignacionAutomaticaDeLoteING"); });
    Paso(
        [&] { s.gAsignacionAutomaticaLoteINGOP = Interruptor("AsignacionAutomaticaDeLoteINGOP"); });
    Paso([&] { s.gCondIvaEmpresa = EnteroCorto(Cfg(QStringLiteral("CONDIVAEMPRESA"))); });
    // CONDIVA is a fallback, read only while the company's condition is still 0. This is a
    // separate step, so it also runs when the one before has failed.
    Paso([&] {
        if (s.gCondIvaEmpresa == 0)
            s.gCondIvaEmpresa = EnteroCorto(Cfg(QStringLiteral("CONDIVA")));
    });

    // The unit's identity sets gCondIvaUNegocio (and gCondIvaEmpresa from it).
    Paso([&] { ObtenerDatosEmpresa(s.gUNegocio); });
    // A numeric condition of the unit wins over both keys. With CONDIVAEMPRESA 0, CONDIVA 2 and a
    // unit condition of "4" the result is 4; if the unit's text is not a number it stays 2.
    Paso([&] {
        const QString condicion = s.gCondIvaUNegocio;
        if (clsUtilidades::EsNumero(condicion))
            s.gCondIvaEmpresa = EnteroCorto(condicion);
    });
    // Last resort, placed after all the sources because any of them, the unit included, may give
    // 0.
    if (s.gCondIvaEmpresa == 0)
        s.gCondIvaEmpresa = 1;

    // The limit is kept as text. The default covers a blank setting; if Cfg itself throws, the
    // step ends before reaching it and the earlier value remains.
    Paso([&] {
        s.gTopDefault = Cfg(QStringLiteral("Top_Default"));
        if (s.gTopDefault.trimmed().isEmpty())
            s.gTopDefault = QStringLiteral("1000");
    });
}
