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

QString TextoCampo(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid() || valor.toString().trimmed().isEmpty())
        return {};
    return clsUtilidades::ValorMoneda(valor).ATextoLocal();
}

// The change block: the closing's lines of the day in the boxes, locked, with their sum.
Moneda BloqueCambio(const QDate &dia, const QString &columna, PropuestaCambio &p)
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
    for (int i = 0; !rs.Eof() && i < CantidadPares; rs.MoveNext(), ++i) {
        auto &par = p.pares[static_cast<size_t>(i)];
        par = {TextoCampo(rs.Valor(u"Denominacion"_s)), TextoCampo(rs.Valor(columna))};
        p.cantidadesBloqueadas = true;
        p.hayDenominaciones = true;
        total += ValorPar(par);
    }
    Bd().CerrarRecordset(rs);
    return total;
}

} // namespace

namespace {

// The initial change of the first line the filter and the account and denomination name.
QString CambioInicial(const QString &filtro, const QString &cuenta, const Moneda &denominacion)
{
    Recordset rs;
    Bd().AbrirRecordset(u"select * from v_mv_cierrecaja00 where "_s + filtro
            + u" and cuentamoneda = "_s + Bd().FormatoSql(cuenta) + u" and denominacion = "_s
            + Bd().FormatoSql(denominacion.ATexto(), u"@"_s),
        rs);
    QString cambio;
    if (!rs.Eof())
        cambio = TextoCampo(rs.Valor(u"CambioInicial"_s));
    Bd().CerrarRecordset(rs);
    return cambio.isEmpty() ? u"0"_s : cambio;
}

} // namespace

QString ObtieneCambio(const Moneda &denominacion, const QString &cuenta, int idCierre)
{
    return CambioInicial(u"idcierre = "_s + QString::number(idCierre), cuenta, denominacion);
}

QString ObtieneInicial(
    const Moneda &denominacion, const QString &cuenta, int idCierre, bool conGuia)
{
    if (!conGuia)
        return ObtieneCambio(denominacion, cuenta, idCierre);
    return CambioInicial(
        u"nroguiacarga = "_s + Bd().FormatoSql(QString::number(idCierre)), cuenta, denominacion);
}

PropuestaCambio CargarCierreCaja(const QString &cuenta)
{
    PropuestaCambio p;
    if (!cuenta.isEmpty()) {
        if (BloqueCambio(UltimaFecha(false), u"CambioInicial"_s, p) > Moneda())
            return p;
        p = PropuestaCambio{};
        if (BloqueCambio(UltimaFechaConMov(), u"CambioFinal"_s, p) > Moneda())
            return p;
        p = PropuestaCambio{};
    }
    p.sinCambio = true;
    p.idCierre = BuscarCierre(UltimaFecha(false));
    p.cantidadesBloqueadas = p.idCierre.has_value();
    Recordset rs;
    Bd().AbrirRecordset(u"SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = "_s
            + Bd().FormatoSql(cuenta) + u" ORDER BY DENOMINACION DESC"_s,
        rs);
    for (int i = 0; !rs.Eof() && i < CantidadPares; rs.MoveNext(), ++i) {
        p.pares[static_cast<size_t>(i)].denominacion = TextoCampo(rs.Valor(u"DENOMINACION"_s));
        p.hayDenominaciones = true;
    }
    Bd().CerrarRecordset(rs);
    if (!p.hayDenominaciones)
        return p;
    for (int i = 0; i < CantidadPares; ++i) {
        auto &par = p.pares[static_cast<size_t>(i)];
        par.cantidad = p.idCierre
            ? ObtieneCambio(clsUtilidades::ValorMoneda(par.denominacion), cuenta, *p.idCierre)
            : Cfg(u"Cantidad_"_s + QString::number(i));
    }
    return p;
}

GrabacionConteo GrabaCambio(const QString &cuenta, const ParesBilletes &pares, const QDate &dia)
{
    GrabacionConteo g;
    TransaccionGuion transaccion(Bd());
    if (!AbrirGrabacion(transaccion, g))
        return g;
    bool nuevo = false;
    QStringList sentencias = CabeceraCierre(dia, g.idCierre, nuevo);
    if (!nuevo) {
        transaccion.Deshacer();
        g.grabado = true;
        return g;
    }
    const QString id = QString::number(g.idCierre);
    for (const auto &par : pares) {
        if (par.denominacion.trimmed().isEmpty())
            continue;
        const auto numero = Moneda::Leer(par.denominacion.trimmed());
        AgregaCampoSql(u"IdCierre"_s, id, u"@"_s, true);
        AgregaCampoSql(u"cuentamoneda"_s, cuenta.trimmed(), u"'"_s, false);
        AgregaCampoSql(u"Denominacion"_s, numero ? numero->ATexto() : QString(), u"@"_s, false);
        AgregaCampoSql(u"cantidad"_s, u"0"_s, u"@"_s, false);
        AgregaCampoSql(u"Valor"_s, u"0"_s, u"@"_s, false);
        const auto cambio = Moneda::Leer(par.cantidad.trimmed());
        AgregaCampoSql(u"CambioInicial"_s, cambio ? cambio->ATexto() : QString(), u"@"_s, false);
        AgregaCampoSql(u"CambioFinal"_s, u"0"_s, u"@"_s, false);
        AgregaCampoSql(u"Cotizacion"_s, u"1"_s, u"@"_s, false);
        ArmaSentenciaSql(gCamposSql(), sentencias, u"v_mv_cierrecaja00"_s, false, QString(), false);
    }
    TerminarGrabacion(transaccion, sentencias, g);
    return g;
}
