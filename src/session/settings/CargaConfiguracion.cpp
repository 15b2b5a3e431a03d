/*
 * Fills the session's fields from the settings table, the user's row and the data of the user's
 * business unit. Small converters turn each text read by Cfg into a switch, number or colour, and
 * separate guards keep one failure from stopping the rest. The order matters: the table name comes
 * before the first read, and the proforma switch before the user's row, which may withdraw it. The
 * business unit must be known before ObtenerDatosEmpresa runs, and the company's IVA condition is
 * settled only after that call.
 */
#include "CargaConfiguracion.h"
#include "Pasos.h"

#include "Configuracion.h"
#include "DatosEmpresa.h"
#include "Formatos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <cmath>
#include <functional>

namespace {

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
    // Cfg gives a single space for a missing key, so the text is trimmed for this test. The "NO"
    // test below is made on the untrimmed text: "no" gives false, but "NO " with a trailing space
    // gives true.
    if (valor.trimmed().isEmpty())
        return false;
    return !IgualSinCaja(valor, "NO");
}

// The leading number of the text rounded half to even into the 16-bit range; overflow
// raises ErrorVB 6 (the value then keeps its previous one).
int EnteroCorto(const QString &texto)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding, so 32767.4 passes as 32767, while 32767.5 becomes 32768 and raises the error.
    const double valor = std::nearbyint(NumeroInicial(texto));
    if (valor < -32768 || valor > 32767)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<int>(valor);
}

// A colour setting: the amount rounded to a whole number.
qint32 Color(const char *clave)
{
    const Moneda valor = clsUtilidades::ValorMoneda(Cfg(QString::fromLatin1(clave))).Redondear(0);
    // Crudo counts in units of 1/Escala. The amount is already whole, so this division drops no
    // fraction, and the range is checked in 64 bits before the value is narrowed.
    const qint64 entero = valor.Crudo() / Moneda::Escala;
    if (entero < INT32_MIN || entero > INT32_MAX)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    return static_cast<qint32>(entero);
}

// Takes the business unit, the proforma permission and the price classes from the row of the
// session's user. Without such a row the three values stay as they were. Each field has its own
// guard, so a column that cannot be read does not block the others.
void UsuarioDeLaSesion(Sesion &s)
{
    auto &bd = s.gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("Select * from ta_usuarios  with(nolock)  where Nombre = ")
            + bd.FormatoSql(s.gUsuario),
        rs, nullptr, 0, 1, true, true);
    if (rs.Eof())
        return;
    SeguirSiFalla([&] {
        s.gUNegocio = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("UNegocio"))).toString();
    });
    SeguirSiFalla([&] {
        // The row can only withdraw the permission: with the general switch off the column is not
        // read, and a null column leaves the switch on.
        if (s.gUsaFacturaProforma) {
            const QVariant ver = rs.Valor(QStringLiteral("verproforma"));
            if (!ver.isNull())
                s.gUsaFacturaProforma = ValorLogico(ver);
        }
    });
    SeguirSiFalla([&] {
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

    // With the main database not connected, Cfg returns an empty text instead of throwing, so the
    // switches read this way become false rather than keeping their previous values.
    SeguirSiFalla([&] { s.gMostrarStockEnConsultas = Interruptor("MostrarStockenConsultas"); });
    SeguirSiFalla([&] { s.gTituloClientes = Recortado("TituloClientes"); });
    SeguirSiFalla([&] { s.gTituloProveedores = Recortado("TituloProveedores"); });
    SeguirSiFalla([&] {
        s.gRutaDocTareas
            = clsUtilidades::RutaConBarra(carpetaPrograma) + QStringLiteral("QVDOCTareas.qvt");
    });
    SeguirSiFalla([&] {
        s.gExigeClaveConsultaLikeArticulos = Interruptor("EXIGECLAVECONSULTALIKEARTICULOS");
    });
    SeguirSiFalla([&] { s.gUsaConsultaLike = Interruptor("UsaConsultaLike"); });
    SeguirSiFalla([&] { s.gCantidadDecimales = Cfg(QStringLiteral("CantidadDecimales")); });
    SeguirSiFalla([&] { s.gConfidencialidad = Interruptor("SS_CONFIDENCIALIDAD"); });
    // The sales programs take "CantidadDecimalesVentas" instead; this program is none of
    // them.
    SeguirSiFalla([&] { s.gUsaMultiplesMonedas = Interruptor("UsaMultilesMonedas"); });
    SeguirSiFalla([&] { s.gUsaFacturaProforma = Interruptor("UsaFacturaProforma"); });
    SeguirSiFalla([&] { s.gUsaCCosto = Interruptor("USACCOSTO"); });
    SeguirSiFalla([&] { s.gUsaStockUdKg = Interruptor("USA_STK_STOCK_UDKG"); });

    // This outer guard covers the query itself; the guards inside the function cover the single
    // fields.
    SeguirSiFalla([&] { UsuarioDeLaSesion(s); });
    // The default unit is four characters, three spaces and a 1. The test does not trim, so a unit
    // made only of spaces is kept.
    if (s.gUNegocio.isEmpty())
        s.gUNegocio = QStringLiteral("   1");

    SeguirSiFalla([&] { s.gUnidadM3 = Recortado("UNIDADDEMEDIDA_M3"); });
    SeguirSiFalla([&] { s.gUnidadBL = Recortado("UNIDADDEMEDIDA_BL"); });
    SeguirSiFalla([&] { s.gUnidadKG = Recortado("UNIDADDEMEDIDA_KG"); });
    SeguirSiFalla([&] { s.gPeriodo = EnteroCorto(Cfg(QStringLiteral("PERIODO"))); });
    SeguirSiFalla(
        [&] { s.gRazonSocialPorUneg = IgualSinCaja(Recortado("RazonSocialPorUneg"), "SI"); });
    SeguirSiFalla([&] {
        const QString valor = Recortado("VALIDACODIGOBARRA");
        s.gValidaCodigoBarra = !valor.isEmpty() && IgualSinCaja(valor, "SI");
    });
    SeguirSiFalla([&] { s.gColorFondo = Color("CFondo"); });
    SeguirSiFalla([&] { s.gColorLetra = Color("CLetra"); });
    // A background still 0 after the read, which a stored black also gives, becomes full blue and
    // green without red, that is cyan in the &HBBGGRR order. The letter colour may stay 0.
    if (s.gColorFondo == 0)
        s.gColorFondo = 0xFFFF00;

    // Here a blank value means yes, unlike in NoEsNo: a missing key is read as " ", trimmed to "",
    // and that differs from "NO", so the module is on.
    SeguirSiFalla(
        [&] { s.gModuloOrdenDeTrabajo = !IgualSinCaja(Recortado("ModuloOrdenDeTrabajo"), "NO"); });
    SeguirSiFalla([&] { s.gVentasModificaCPrecio = NoEsNo("V_ModificaCPrecio"); });
    SeguirSiFalla([&] { s.gComprasModificaCPrecio = NoEsNo("C_ModificaCPrecio"); });
    SeguirSiFalla([&] { s.gMaderera = NoEsNo("MADERERA"); });
    SeguirSiFalla([&] { s.gMadTiras = Recortado("MAD_TIRAS"); });
    SeguirSiFalla([&] { s.gMadP2 = Recortado("MAD_P2"); });
    SeguirSiFalla([&] { s.gMadMl = Recortado("MAD_ML"); });
    SeguirSiFalla([&] { s.gMadM2 = Recortado("MAD_M2"); });
    SeguirSiFalla([&] { s.gMadHojas = Recortado("MAD_HOJAS"); });
    SeguirSiFalla([&] { s.gMadMlP2 = Recortado("MAD_ML_P2"); });
    SeguirSiFalla([&] { s.gMadM2P2 = Recortado("MAD_M2_P2"); });
    SeguirSiFalla([&] { s.gMadMlM2 = Recortado("MAD_ML_M2"); });
    SeguirSiFalla([&] { s.gCuentaCtroDist = Recortado("CuentaCtroDist"); });
    SeguirSiFalla([&] { s.gMaxDto = clsUtilidades::ValorMoneda(Recortado("MaxDto")); });
    SeguirSiFalla(
        [&] { s.gMaxDtoProforma = clsUtilidades::ValorMoneda(Recortado("MaxDtoProforma")); });
    SeguirSiFalla([&] { s.gPideClaveStockNeg = NoEsNo("PideClave_StockNeg"); });
    SeguirSiFalla([&] { s.gPideClaveMarkUpBase = NoEsNo("PideClave_MarkUpBase"); });
    SeguirSiFalla([&] { s.gPideClaveLimiteCredito = NoEsNo("PideClave_LimiteCredito"); });
    SeguirSiFalla([&] { s.gBloqueoActivo = Interruptor("SS_BloqueoActivo"); });
    SeguirSiFalla([&] { s.gUtilizarFechaDia = Interruptor("UTILIZARFECHADIA"); });
    SeguirSiFalla(
        [&] { s.gAsignacionAutomaticaLoteING = Interruptor("AsignacionAutomaticaDeLoteING"); });
    SeguirSiFalla(
        [&] { s.gAsignacionAutomaticaLoteINGOP = Interruptor("AsignacionAutomaticaDeLoteINGOP"); });
    SeguirSiFalla([&] { s.gCondIvaEmpresa = EnteroCorto(Cfg(QStringLiteral("CONDIVAEMPRESA"))); });
    SeguirSiFalla([&] {
        // The second key is tried only when the first left 0. A conversion that failed on a fresh
        // session leaves 0 too and so also leads here.
        if (s.gCondIvaEmpresa == 0)
            s.gCondIvaEmpresa = EnteroCorto(Cfg(QStringLiteral("CONDIVA")));
    });

    // The unit's identity sets gCondIvaUNegocio (and gCondIvaEmpresa from it).
    SeguirSiFalla([&] { ObtenerDatosEmpresa(s.gUNegocio); });
    // A numeric condition of the unit takes precedence over the settings: with 1 read above and
    // "6" in the unit, the company's condition ends as 6. A text that is not a number changes
    // nothing.
    SeguirSiFalla([&] {
        const QString condicion = s.gCondIvaUNegocio;
        if (clsUtilidades::EsNumero(condicion))
            s.gCondIvaEmpresa = EnteroCorto(condicion);
    });
    // Last resort when none of the sources above gave a condition, so the load does not end with
    // 0.
    if (s.gCondIvaEmpresa == 0)
        s.gCondIvaEmpresa = 1;

    SeguirSiFalla([&] {
        s.gTopDefault = Cfg(QStringLiteral("Top_Default"));
        // Trimming matters because a missing key arrives as one space, which isEmpty alone would
        // accept as a value.
        if (s.gTopDefault.trimmed().isEmpty())
            s.gTopDefault = QStringLiteral("1000");
    });
}
