/*
 * Reads and stores banknote counts as lines under a day's cash closing, either the desk's own
 * lines or those of a load guide. For reading, one path totals the counted amount per cash account
 * and another fills the boxes of a single account. Saving opens a transaction, finds or numbers
 * the closing header, replaces the old lines with the boxes' contents and commits. The header step
 * must run inside that open transaction. Box texts are in local number format and are converted to
 * Moneda before they are multiplied, compared or stored.
 */
#include "ConteoBilletes.h"

#include "Configuracion.h"
#include "FechaServidor.h"
#include "Formatos.h"
#include "Recordset.h"
#include "RegistrosAuditoria.h"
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

QString Texto(const QString &valor)
{
    return Bd().FormatoSql(valor, u"'"_s);
}

// Empty or unreadable text becomes zero, so a half-typed box adds nothing to a total instead of
// failing it.
Moneda Leer(const QString &texto)
{
    return Moneda::Leer(texto.trimmed()).value_or(Moneda());
}

// Finds the stored quantity of one denomination, taking the first matching line; CargarArqueo
// multiplies the result by the denomination.
QString ObtieneCantidad(
    const QVariant &denominacion, const QString &cuenta, int idCierre, const QString &nroGuia)
{
    // Without a guide the closing's own lines count: the lines each guide stores under the
    // same closing and account are that trip's count, not the desk's.
    const QString filtro = nroGuia.trimmed().isEmpty()
        ? u"idcierre = "_s + QString::number(idCierre)
            + u" and (nroguiacarga is null or nroguiacarga = '')"_s
        : u"NroGuiaCarga = "_s + Texto(nroGuia.trimmed());
    Recordset rs;
    Bd().AbrirRecordset(u"select * from v_mv_cierrecaja00 where "_s + filtro
            + u" and cuentamoneda = "_s + Texto(cuenta) + u" and denominacion = "_s
            + Bd().FormatoSql(clsUtilidades::ValorMoneda(denominacion).ATexto(), u"@"_s),
        rs);
    QString cantidad = u"0"_s;
    if (!rs.Eof()) {
        const Moneda c = clsUtilidades::ValorMoneda(rs.Valor(u"Cantidad"_s));
        // A zero quantity falls back to the line's Valor. Lines written by Grabar have Valor 0
        // whenever the quantity is 0, so for them the fallback changes nothing.
        cantidad = c == Moneda() ? TextoCaja(rs.Valor(u"Valor"_s)) : c.ATextoLocal();
    }
    Bd().CerrarRecordset(rs);
    return cantidad;
}

} // namespace

QString TextoCaja(const QVariant &valor)
{
    // NULL and blank are sorted out before the conversion so that an absent value shows as an
    // empty box and not as a zero.
    if (valor.isNull() || !valor.isValid() || valor.toString().trimmed().isEmpty())
        return {};
    return clsUtilidades::ValorMoneda(valor).ATextoLocal();
}

QString TextoTotal(const Moneda &total)
{
    return FmtMoneda(total.ATexto(), -1, false);
}

QStringList DenominacionesCuenta(const QString &cuenta)
{
    Recordset rs;
    Bd().AbrirRecordset(u"SELECT * FROM TA_MONEDAS_BILLETE WHERE CUENTA = "_s + Texto(cuenta)
            + u" ORDER BY DENOMINACION DESC"_s,
        rs);
    QStringList denominaciones;
    // The limit protects the callers: they copy the list into the box array by position without
    // checking the size again.
    for (; !rs.Eof() && denominaciones.size() < CantidadPares; rs.MoveNext())
        denominaciones << TextoCaja(rs.Valor(u"DENOMINACION"_s));
    Bd().CerrarRecordset(rs);
    return denominaciones;
}

Moneda ValorPar(const ParBillete &par)
{
    // Denomination "0,5" with quantity "3" gives 1,5.
    return Leer(par.denominacion) * Leer(par.cantidad);
}

QString ObtieneCambio2(const ParesBilletes &pares, const Moneda &denominacion)
{
    // The comparison is between amounts, so "10" and "10,00" are the same denomination. An empty
    // box reads as zero, so a search for zero stops at the first empty box.
    for (const auto &par : pares)
        if (Leer(par.denominacion) == denominacion)
            return par.cantidad.trimmed();
    return u"0"_s;
}

Moneda TotalBilletes(const ParesBilletes &pares)
{
    Moneda total;
    for (const auto &par : pares)
        total += ValorPar(par);
    return total;
}

QString TotalBilletesTexto(const ParesBilletes &pares)
{
    return TextoTotal(TotalBilletes(pares));
}

QString CuentaCajaConfigurada()
{
    return Bd()
        .ObtenerValor(u"ma_cuentas"_s, Cfg(u"MedioDePagoContado"_s).trimmed(), u"Codigo"_s,
            u"CodigoOpcional"_s)
        .toString()
        .trimmed();
}

QString CodigoCaja()
{
    // The padded form is used both to search for a closing and to insert one; if the two differed,
    // a header just created would not be found again.
    return clsUtilidades::TextoAncho(Sesion::Actual().gCaja, 4);
}

// Walks the joined rows once, in account order, and starts a new entry when the description
// changes. The counted amount of the current entry builds up in a running total.
std::vector<CuentaArqueo> CargarArqueo(int idCierre, const QString &nroGuia)
{
    // The accounts and codes compare without regard to case through their collation.
    Recordset rs;
    Bd().AbrirRecordset(u"select a.*, b.descripcion from ta_monedas_billete a inner join "
                        "ma_cuentas b on a.cuenta = b.codigo WHERE b.mediodepago = 'EF' order "
                        "by cuenta asc, denominacion desc"_s,
        rs);
    std::vector<CuentaArqueo> cuentas;
    QString anterior;
    Moneda total;
    // Writes the running total into the last entry. The empty test covers the first row, which
    // calls this before there is an entry.
    const auto cerrar = [&] {
        if (!cuentas.empty() && total > Moneda())
            cuentas.back().cantidad = total.ATextoLocal();
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString descripcion
            = clsUtilidades::ValorCampo(rs.Valor(u"descripcion"_s)).toString().trimmed();
        const QString cuenta = clsUtilidades::ValorCampo(rs.Valor(u"cuenta"_s)).toString();
        if (anterior.isEmpty() || descripcion.compare(anterior, Qt::CaseInsensitive) != 0) {
            // The finished account must get its total before the next entry is added, because the
            // total goes to whichever entry is last.
            cerrar();
            cuentas.push_back({cuenta.trimmed(),
                clsUtilidades::ValorCampo(rs.Valor(u"descripcion"_s)).toString(), {}});
            total = Moneda();
        } else {
            // Stores the total of the rows before this one; the next row or the final call
            // overwrites it. With 100 × 2 and 50 × 1 the entry holds 200 at the second row and 250
            // at the end.
            cuentas.back().cantidad = total.ATextoLocal();
        }
        const QVariant denominacion = rs.Valor(u"denominacion"_s);
        const QString cantidad = ObtieneCantidad(denominacion, cuenta.trimmed(), idCierre, nroGuia);
        // Added after the change of account has been handled, so the amount goes to the account
        // this row belongs to.
        total += clsUtilidades::ValorMoneda(denominacion) * Leer(cantidad);
        anterior = descripcion;
    }
    // No further row announces the end of the last account, so its total is written here.
    cerrar();
    Bd().CerrarRecordset(rs);
    return cuentas;
}

std::optional<int> BuscarCierre(const QDate &fechaOperativa)
{
    Recordset rs;
    Bd().AbrirRecordset(u"Select * from V_Mv_CierreCaja where idCaja = "_s + Texto(CodigoCaja())
            + u" and FechaOperativa = "_s + Bd().FormatoSql(fechaOperativa),
        rs);
    std::optional<int> id;
    if (!rs.Eof())
        id = rs.Valor(u"idCierre"_s).toInt();
    Bd().CerrarRecordset(rs);
    return id;
}

// A guide's lines are selected by the guide alone, without regard to the closing or account passed
// in; the account then matters only for the fallback to plain denominations.
ParesBilletes CargaBillCuenta(
    const QString &cuenta, int idCierre, const QString &nroGuia, bool *sinConteo)
{
    ParesBilletes pares{};
    Recordset rs;
    if (nroGuia.trimmed().isEmpty())
        Bd().AbrirRecordset(u"select * from v_mv_cierrecaja00 where idcierre="_s
                + Bd().FormatoSql(idCierre, u"@"_s) + u" and cuentamoneda="_s + Texto(cuenta)
                + u" and (nroguiacarga is null or nroguiacarga = '')"_s,
            rs);
    else
        Bd().AbrirRecordset(
            u"select * from v_mv_cierrecaja00 where nroguiacarga="_s + Texto(nroGuia), rs);
    // Serves as box position and as count of lines read: 0 after the loop means nothing was
    // stored, and rows past the last box are ignored.
    int k = 0;
    for (; !rs.Eof() && k < CantidadPares; rs.MoveNext(), ++k)
        pares[static_cast<size_t>(k)]
            = {TextoCaja(rs.Valor(u"Denominacion"_s)), TextoCaja(rs.Valor(u"Cantidad"_s))};
    Bd().CerrarRecordset(rs);
    // Set before the early return so the caller gets the answer in both cases.
    if (sinConteo)
        *sinConteo = k == 0;
    if (k > 0)
        return pares;
    const QStringList denominaciones = DenominacionesCuenta(cuenta);
    for (k = 0; k < denominaciones.size(); ++k)
        pares[static_cast<size_t>(k)].denominacion = denominaciones[k];
    return pares;
}

bool AbrirGrabacion(TransaccionGuion &transaccion, GrabacionConteo &g)
{
    if (transaccion.Abrir())
        return true;
    g.descripcion = transaccion.Error().Description;
    g.nativo = transaccion.Error().NativeError;
    return false;
}

void TerminarGrabacion(
    TransaccionGuion &transaccion, const QStringList &sentencias, GrabacionConteo &g)
{
    // Kept before anything runs, so the error row can list the statements even when the first one
    // fails.
    g.sentencias = sentencias;
    // The commit is attempted only if the statements succeeded.
    g.grabado = transaccion.Continuar(sentencias) && transaccion.Confirmar();
    if (!g.grabado) {
        g.descripcion = transaccion.Error().Description;
        g.nativo = transaccion.Error().NativeError;
    }
}

// An existing header gives an empty list, which callers can run or extend like any other; a
// missing one gives its insert. Nothing is written here.
QStringList CabeceraCierre(const QDate &fechaOperativa, int &idCierre, bool &nuevo)
{
    // Read inside the caller's transaction, which holds the write lock: two desks cannot
    // create the same day twice or take the same number.
    const auto cierre = BuscarCierre(fechaOperativa);
    nuevo = !cierre;
    if (cierre) {
        idCierre = *cierre;
        return {};
    }
    // With 41 as the highest number the new closing is 42. A result that does not convert to a
    // number counts as 0 and gives 1.
    idCierre = Bd().MaximoValor(u"V_MV_CIERRECAJA"_s, u"IDCIERRE"_s, 3).toInt() + 1;
    return {u"INSERT INTO V_MV_CIERRECAJA (IdCierre,FechaOperativa,Usuario,Unegocio,IdCaja,"
            "FechaApertura) values("_s
        + QString::number(idCierre) + u","_s + Bd().FormatoSql(fechaOperativa) + u","_s
        + Texto(Sesion::Actual().gUsuario) + u","_s + Texto(Sesion::Actual().gUNegocio) + u","_s
        + Texto(CodigoCaja()) + u","_s + Bd().FormatoSql(FechaServidor()) + u") "_s};
}

CierreDelDia BuscarOCrearCierre(const QDate &busqueda, const QDate &alta)
{
    CierreDelDia c;
    // The usual case ends here without opening a transaction, so looking up an existing closing
    // does not take the write lock.
    if (const auto id = BuscarCierre(busqueda)) {
        c.idCierre = *id;
        return c;
    }
    TransaccionGuion transaccion(Bd());
    if (!transaccion.Abrir()) {
        c.error = transaccion.Error().Description;
        return c;
    }
    // The day to create may have its header already (a load looks up the preset day and
    // creates the operating day): that one is taken, not a second one for the same day.
    const QStringList insercion = CabeceraCierre(alta, c.idCierre, c.creado);
    if (!transaccion.Continuar(insercion) || !transaccion.Confirmar()) {
        c.error = transaccion.Error().Description;
        // CabeceraCierre had already set this to true when it prepared the insert, before knowing
        // whether it would be stored.
        c.creado = false;
    }
    return c;
}

namespace {

// Builds one statement list in the order it must run: header insert if needed, removal of the
// account's desk lines, the new desk lines, then the guide's lines. With a guide the same count is
// stored twice, once as desk lines and once under the guide.
GrabacionConteo Grabar(const QString &cuenta, const ParesBilletes &pares, const QString &nroGuia,
    const QDate &fechaOperativa)
{
    GrabacionConteo g;
    TransaccionGuion transaccion(Bd());
    if (!AbrirGrabacion(transaccion, g))
        return g;
    bool nuevo = false;
    QStringList sentencias = CabeceraCierre(fechaOperativa, g.idCierre, nuevo);
    const QString id = QString::number(g.idCierre);
    // The account's lines of the closing; the lines of each guide under the same closing
    // and account stay, since the route closing report reads them by guide.
    sentencias << u"DELETE FROM V_MV_CIERRECAJA00 where CUENTAMONEDA="_s + Texto(cuenta.trimmed())
            + u" AND IDCIERRE="_s + id + u" AND (NROGUIACARGA IS NULL OR NROGUIACARGA = '')"_s;
    // Converts box text into the form the SQL number literals take; unreadable text becomes an
    // empty string, not zero.
    const auto numero = [](const QString &texto) {
        const auto valor = Moneda::Leer(texto.trimmed());
        return valor ? valor->ATexto() : QString();
    };
    for (const auto &par : pares) {
        if (par.denominacion.trimmed().isEmpty())
            continue;
        // The fields collect in the shared list behind gCamposSql() until ArmaSentenciaSql turns
        // them into a statement, so the calls for one row must stay together and in this order.
        AgregaCampoSql(u"IdCierre"_s, id, u"@"_s, true);
        AgregaCampoSql(u"cuentamoneda"_s, cuenta.trimmed(), u"'"_s, false);
        AgregaCampoSql(u"Denominacion"_s, numero(par.denominacion), u"@"_s, false);
        AgregaCampoSql(u"cantidad"_s, numero(par.cantidad), u"@"_s, false);
        AgregaCampoSql(u"Valor"_s, ValorPar(par).ATexto(), u"@"_s, false);
        // Takes the quantity of the first box with this denomination. Normally that is this same
        // box; if 100 stood in two boxes with 3 and 5, both lines would get a final change of 3.
        AgregaCampoSql(
            u"CambioFinal"_s, numero(ObtieneCambio2(pares, Leer(par.denominacion))), u"@"_s, false);
        AgregaCampoSql(u"CambioInicial"_s, u"0"_s, u"@"_s, false);
        AgregaCampoSql(u"NroGuiaCarga"_s, QString(), u"@"_s, false);
        ArmaSentenciaSql(gCamposSql(), sentencias, u"v_mv_cierrecaja00"_s, false, QString(), false);
    }
    if (!nroGuia.trimmed().isEmpty()) {
        const QString cuentaCaja = CuentaCajaConfigurada();
        // Deletes by guide without looking at the closing, so a guide saved again on another day
        // moves to that day's closing instead of being counted under both.
        sentencias << u"delete from v_mv_cierrecaja00 where nroguiacarga="_s + Texto(nroGuia);
        // Unlike the desk lines above, boxes without a denomination are stored too, so a guide has
        // one line per box.
        for (const auto &par : pares) {
            AgregaCampoSql(u"IDCIERRE"_s, id, u"'"_s, true);
            AgregaCampoSql(u"CUENTAMONEDA"_s, cuentaCaja, u"'"_s, false);
            AgregaCampoSql(u"DENOMINACION"_s, numero(par.denominacion), u"@"_s, false);
            AgregaCampoSql(u"CANTIDAD"_s, numero(par.cantidad), u"@"_s, false);
            AgregaCampoSql(u"VALOR"_s, ValorPar(par).ATexto(), u"@"_s, false);
            AgregaCampoSql(u"COTIZACION"_s, u"1"_s, u"@"_s, false);
            AgregaCampoSql(u"NROGUIACARGA"_s, nroGuia, u"'"_s, false);
            ArmaSentenciaSql(
                gCamposSql(), sentencias, u"V_MV_CIERRECAJA00"_s, false, QString(), false);
        }
    }
    TerminarGrabacion(transaccion, sentencias, g);
    return g;
}

} // namespace

GrabacionConteo GrabarConteo(const QString &cuenta, const ParesBilletes &pares,
    const QString &nroGuia, const QDate &fechaOperativa)
{
    // The transaction is a local of Grabar and is gone once it returns, which is why the error row
    // is written out here. If the transaction never opened, the statement list is empty and the
    // row holds just the opening text.
    GrabacionConteo g = Grabar(cuenta, pares, nroGuia, fechaOperativa);
    // A count that could not be stored leaves its error row, with what was run; the
    // transaction is closed by then, so the row stays.
    if (!g.grabado)
        RegistrarErrorBD(TransaccionGuion::Comienzo + u"\r"_s + g.sentencias.join(u'\r'), QString(),
            g.nativo, g.descripcion);
    return g;
}
