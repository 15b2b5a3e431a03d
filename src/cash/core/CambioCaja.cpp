#include "CambioCaja.h"

#include "Configuracion.h"
#include "FechaOperativaCaja.h"
#include "Recordset.h"
#include "SentenciasSql.h"
#include "Sesion.h"
#include "TransaccionGuion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

using namespace Qt::StringLiterals;

namespace {

clsAccesoDatos &Bd()
{
    return Sesion::Actual().gBD();
}

// The change block: the lines of the day's closing in the boxes from the first, with the
// change column under each denomination and that count box locked; the sum of what they
// show. Nothing changes when the day has no closing or its closing no lines.
Moneda BloqueCambio(const QDate &dia, const QString &columna, CajasCambio &c)
{
    const auto id = BuscarCierre(dia);
    if (!id)
        return {};
    Recordset rs;
    Bd().AbrirRecordset(u"Select * from V_Mv_CierreCaja00 where idcierre = "_s
            + QString::number(*id)
            + u" and (nroguiacarga is null or nroguiacarga = '') order by denominacion desc"_s,
        rs);
    Moneda total;
    size_t i = 0;
    for (; !rs.Eof() && i < CantidadPares; rs.MoveNext(), ++i) {
        c.pares[i] = {TextoCaja(rs.Valor(u"Denominacion"_s)), TextoCaja(rs.Valor(columna))};
        c.cantidadHabilitada[i] = false;
        total += ValorPar(c.pares[i]);
    }
    Bd().CerrarRecordset(rs);
    if (i > 0)
        c.total = TextoTotal(total);
    return total;
}

} // namespace

QString ObtieneCambio(const Moneda &denominacion, const QString &cuenta, int idCierre)
{
    Recordset rs;
    Bd().AbrirRecordset(u"select * from v_mv_cierrecaja00 where idcierre = "_s
            + QString::number(idCierre) + u" and cuentamoneda = "_s + Bd().FormatoSql(cuenta)
            + u" and denominacion = "_s + Bd().FormatoSql(denominacion.ATexto(), u"@"_s),
        rs);
    QString cambio;
    if (!rs.Eof())
        cambio = TextoCaja(rs.Valor(u"CambioInicial"_s));
    Bd().CerrarRecordset(rs);
    return cambio.isEmpty() ? u"0"_s : cambio;
}

void CargarCierreCaja(const QString &cuenta, CajasCambio &c)
{
    Moneda total;
    const QDate operativo = UltimaFecha();
    if (!cuenta.isEmpty()) {
        total = BloqueCambio(operativo, u"CambioInicial"_s, c);
        if (total > Moneda())
            return;
        total = BloqueCambio(UltimaFechaConMov(), u"CambioFinal"_s, c);
    }
    if (total > Moneda())
        return;
    c.sinCambio = true;
    const auto id = BuscarCierre(operativo);
    c.cantidadHabilitada.fill(!id);
    if (id)
        c.idCierre = *id;
    const QStringList denominaciones = DenominacionesCuenta(cuenta);
    if (denominaciones.isEmpty())
        return;
    for (qsizetype i = 0; i < denominaciones.size(); ++i)
        c.pares[static_cast<size_t>(i)].denominacion = denominaciones[i];
    for (size_t i = 0; i < CantidadPares; ++i) {
        auto &par = c.pares[i];
        par.cantidad = c.idCierre == 0
            ? Cfg(u"Cantidad_"_s + QString::number(i))
            : ObtieneCambio(clsUtilidades::ValorMoneda(par.denominacion), cuenta, c.idCierre);
        total += ValorPar(par);
    }
    c.total = TextoTotal(total);
}

GrabacionConteo GrabaCambio(const QString &cuenta, const ParesBilletes &pares, const QDate &dia)
{
    GrabacionConteo g;
    TransaccionGuion transaccion(Bd());
    if (!AbrirGrabacion(transaccion, g))
        return g;
    bool nuevo = false;
    const QStringList cabecera = CabeceraCierre(dia, g.idCierre, nuevo);
    if (!nuevo) {
        transaccion.Deshacer();
        g.grabado = true;
        return g;
    }
    // Lines of a closing that could not be stored would belong to no closing, or to the
    // one of another desk that took the number: nothing more is written.
    if (!transaccion.Continuar(cabecera)) {
        g.fallaCabecera = true;
        g.descripcion = transaccion.Error().Description;
        g.nativo = transaccion.Error().NativeError;
        return g;
    }
    const QString id = QString::number(g.idCierre);
    QStringList sentencias{QString()}; // the statement list starts with an empty element
    for (const auto &par : pares) {
        if (par.denominacion.trimmed().isEmpty())
            continue;
        const auto numero = Moneda::Leer(par.denominacion.trimmed());
        AgregaCampoSql(u"IdCierre"_s, id, u"@"_s, true);
        AgregaCampoSql(u"cuentamoneda"_s, cuenta.trimmed(), u"'"_s, false);
        AgregaCampoSql(u"Denominacion"_s, numero ? numero->ATexto() : QString(), u"@"_s, false);
        AgregaCampoSql(u"cantidad"_s, u"0"_s, u"@"_s, false);
        AgregaCampoSql(u"Valor"_s, u"0"_s, u"@"_s, false);
        // A count that is no number goes to the number literal as typed, which refuses it
        // (error 13): the change fund is not stored without it.
        const auto cambio = Moneda::Leer(par.cantidad.trimmed());
        AgregaCampoSql(
            u"CambioInicial"_s, cambio ? cambio->ATexto() : par.cantidad.trimmed(), u"@"_s, false);
        AgregaCampoSql(u"CambioFinal"_s, u"0"_s, u"@"_s, false);
        AgregaCampoSql(u"Cotizacion"_s, u"1"_s, u"@"_s, false);
        ArmaSentenciaSql(gCamposSql(), sentencias, u"v_mv_cierrecaja00"_s, false, QString(), false);
    }
    TerminarGrabacion(transaccion, sentencias, g);
    return g;
}
