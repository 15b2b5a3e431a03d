/*
 * Takes the next number of a voucher from its book and, when asked, moves it past numbers already
 * recorded. Obtener_Nro_Comprobante does this as a list of named steps sharing local variables:
 * the first obtains the proposal, the second chooses the kind of check, and each later one asks
 * `en` whether it applies. A query step leaves its rows in the one shared recordset for the step
 * after it, so the order of the steps matters. BloquearNumeracion is a separate call, made earlier
 * in the caller's transaction, so that the numbers read stay valid until the commit.
 */
#include "NumeracionComprobantes.h"

#include "AsientosContables.h"
#include "Configuracion.h"
#include "ModuloAst.h"
#include "Sesion.h"
#include "TalonariosComprobantes.h"
#include "clsUtilidades.h"

#include <algorithm>

namespace {

// Where a proposal is checked. With Ninguna no later step applies and the number stays as the book
// gave it.
enum class Verificacion { Viajes, Stock, Asientos, Ninguna, OrdenCompra, Control };

// Number part (characters 5 to 12) of a 13-character voucher id.
Moneda NumeroDeId(const QVariant &id)
{
    // The position counts from 0: in "000100000042A" the branch is "0001", the eight characters
    // from position 4 are "00000042", and the result is 42.
    return clsUtilidades::ValorMoneda(clsUtilidades::ValorCampo(id).toString().mid(4, 8));
}

} // namespace

QString ClaveNumeracion(const QString &tipoComprobante)
{
    const QString clave = Cfg(QStringLiteral("NUM_") + tipoComprobante.trimmed()).trimmed();
    return clave.isEmpty() ? tipoComprobante : clave;
}

void BloquearNumeracion(const QString &tipoComprobante, int mesOperativo, const QString &periodo,
    const QString &tipoRegistro)
{
    auto &bd = Sesion::Actual().gBD();
    const QString bloqueo = bd.Dialecto().BloqueoLecturaEscritura();
    if (bloqueo.trimmed().isEmpty())
        return;
    // In the order every desk takes them: the book, then the entry numbers.
    Recordset rs;
    // The values read here are not used; the query is run for the locks its hint requests. Those
    // belong to the transaction, so closing the recordset does not give them up. Two desks taking
    // the two locks in opposite orders could block each other.
    bd.AbrirRecordset(QStringLiteral("SELECT CODIGO FROM V_TA_CPTE") + bloqueo
            + QStringLiteral("WHERE CODIGO = ")
            + bd.FormatoSql(
                clsUtilidades::TextoAncho(ClaveNumeracion(tipoComprobante).trimmed(), 4)),
        rs);
    bd.CerrarRecordset(rs);
    // The filters limit the read to one month, register type and period. Fifteen significant
    // digits keep a period such as 20240115 from being written as 2.02401e+07, which the default
    // six would give.
    bd.AbrirRecordset(QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS NRO_ASIENTO FROM MV_ASIENTOS")
            + bloqueo + QStringLiteral("WHERE MES_OPERATIVO = ") + QString::number(mesOperativo)
            + QStringLiteral(" AND TIPO_REG = ") + bd.FormatoSql(tipoRegistro.trimmed())
            + QStringLiteral(" AND PERIODO = ")
            + QString::number(clsUtilidades::Val(periodo), 'g', 15),
        rs);
    bd.CerrarRecordset(rs);
}

bool Obtener_Nro_Comprobante(const QString &tipoComprobante, QString &sucursal, QString &numero,
    QString &letra, bool &modificaNumeracion, const OpcionesNumeracion &opciones)
{
    const bool verificar = opciones.verificar;
    const QString &unidadNegocio = opciones.unidadNegocio;
    const bool claveComoSeDa = opciones.claveComoSeDa;
    if (tipoComprobante.isEmpty())
        return false;
    auto &bd = Sesion::Actual().gBD();
    const QString tipo = tipoComprobante;
    bool propuesto = false;
    Verificacion verificacion = Verificacion::Ninguna;
    Recordset rs;

    const QString literalTipo = bd.FormatoSql(tipo);
    // The parts are read when the lambda is called, not when it is defined, so it gives the
    // proposal only after the book step has filled them.
    const auto id = [&] { return bd.FormatoSql(sucursal + numero + letra); };
    // SQL counts from 1: characters 1 to 4 of the id are the branch and character 13 is the
    // letter. Numbers are thus compared only within the same branch and letter.
    const auto enId = [&] {
        return QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,1,4)= ") + bd.FormatoSql(sucursal)
            + QStringLiteral(" AND SUBSTRING(IDCOMPROBANTE,13,1) = ") + bd.FormatoSql(letra);
    };
    const auto siguienteDe
        = [&](const Moneda &ultimo) { return ConCeros(ultimo + Moneda::DesdeEntero(1), 8); };
    // MAX over no rows still returns one row, holding null, so testing for the end of the
    // recordset alone would not detect an empty table.
    const auto ultimoNulo = [&] { return rs.Eof() || rs.Valor(QStringLiteral("ULTIMO")).isNull(); };
    // A proposal found taken goes past the highest id of the table.
    const auto pasarElId = [&] {
        if (ultimoNulo())
            return;
        const Moneda ultimo = NumeroDeId(rs.Valor(QStringLiteral("ULTIMO")));
        // The number only ever rises here. With a highest id of 120, proposal 100 becomes
        // "00000121" and proposal 130 stays.
        if (clsUtilidades::ValorMoneda(numero) <= ultimo)
            numero = siguienteDe(ultimo);
    };
    // Every look-up is a statement of its own: Ignore on a failed one goes on with the next.
    // `fin` is set where the check ends early (the proposal is free, or no number was used).
    bool fin = false;
    // The common guard of the checking steps: it is false when the book gave no number, when no
    // check was asked for, when an earlier step set `fin`, or when another kind of check was
    // chosen.
    const auto en = [&](std::initializer_list<Verificacion> clases) {
        return propuesto && verificar && !fin
            && std::find(clases.begin(), clases.end(), verificacion) != clases.end();
    };
    // Called only for the three kinds in `porId`, so the last branch stands for purchase orders.
    const auto tablaPorId = [&] {
        return verificacion == Verificacion::Viajes ? QStringLiteral("MV_VIAJES")
            : verificacion == Verificacion::Stock   ? QStringLiteral("V_MV_STOCK")
                                                    : QStringLiteral("C_MV_CPTE");
    };
    const std::initializer_list<Verificacion> porId
        = {Verificacion::Viajes, Verificacion::Stock, Verificacion::OrdenCompra};
    const std::initializer_list<Verificacion> viajesOStock
        = {Verificacion::Viajes, Verificacion::Stock};

    // The steps run in the order listed, each with its own error handling through ManejadorAst.
    // They capture the locals by reference, so whatever a step changed before it failed is seen by
    // the steps after it.
    const bool completo = EjecutarPasos(
        {
            {QStringLiteral("Talonario"),
                [&] {
                    const QString clave = claveComoSeDa ? tipo : ClaveNumeracion(tipo);
                    // The highest number that fits in eight digits.
                    QString limite = QStringLiteral("99999999");
                    // This fills branch, number and letter, which the later steps put into their
                    // queries. When it returns false, none of them does anything.
                    propuesto = Obtener_Nro_Comprobante_Contable(clave, sucursal, numero, letra,
                        modificaNumeracion, QString(), unidadNegocio, limite);
                }},
            {QStringLiteral("Clase"),
                [&] {
                    // Returning here leaves Ninguna in place, as does an error in this step before
                    // a kind is assigned.
                    if (!propuesto || !verificar)
                        return;
                    const QString t = tipo.trimmed();
                    // The order of the tests decides. Trips and stock types are settled by type
                    // alone, but the entry look-up comes before the two remaining type tests, so
                    // an "FC" whose proposal already has entries is checked as Asientos and one
                    // without them as Ninguna.
                    QString referencia;
                    if (t.compare(QLatin1String("VJ"), Qt::CaseInsensitive) == 0)
                        verificacion = Verificacion::Viajes;
                    else if (clsUtilidades::EstaEnLista(t,
                                 {QStringLiteral("AJP"), QStringLiteral("AJN"),
                                     QStringLiteral("VS"), QStringLiteral("IR")}))
                        verificacion = Verificacion::Stock;
                    else if (ObtenerNumeroAsiento(
                                 tipo, sucursal, numero, letra, referencia, {}, true))
                        verificacion = Verificacion::Asientos;
                    else if (clsUtilidades::EstaEnLista(t,
                                 {QStringLiteral("OPG"), QStringLiteral("PG"), QStringLiteral("FC"),
                                     QStringLiteral("NC"), QStringLiteral("ND"),
                                     QStringLiteral("NP"), QStringLiteral("GF"),
                                     QStringLiteral("PR"), QStringLiteral("RM"),
                                     QStringLiteral("TK"), QStringLiteral("TKFC"),
                                     QStringLiteral("FP"), QStringLiteral("EEFC"),
                                     QStringLiteral("EEND"), QStringLiteral("EENC"),
                                     QStringLiteral("SI"), QStringLiteral("TRP")}))
                        verificacion = Verificacion::Ninguna;
                    else if (t.compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0)
                        verificacion = Verificacion::OrdenCompra;
                    else
                        verificacion = Verificacion::Control;
                }},
            // Trips, stock vouchers and purchase orders: is the proposal taken?
            {QStringLiteral("Existe"),
                [&] {
                    if (en(porId))
                        bd.AbrirRecordset(QStringLiteral("SELECT * From ") + tablaPorId()
                                + QStringLiteral("  with(nolock)  WHERE TC = ") + literalTipo
                                + QStringLiteral(" AND IDCOMPROBANTE = ") + id(),
                            rs);
                }},
            {QStringLiteral("Libre"),
                [&] {
                    // Reads the rows of the step before. No row means that the proposal is free,
                    // and `fin` then keeps the remaining steps from changing it.
                    if (en(porId) && rs.Eof())
                        fin = true;
                }},
            {QStringLiteral("Ultimo"),
                [&] {
                    // Within one branch and letter the ids differ only in eight zero-padded
                    // digits, so the highest text is also the highest number. Purchase orders are
                    // searched by their separate columns, leaving out 99999999, whose successor
                    // would need nine digits.
                    if (en(viajesOStock))
                        bd.AbrirRecordset(
                            QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From ")
                                + tablaPorId() + QStringLiteral(" WHERE TC = ") + literalTipo
                                + enId(),
                            rs);
                    else if (en({Verificacion::OrdenCompra}))
                        bd.AbrirRecordset(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From "
                                                         "C_MV_CPTE  with(nolock) WHERE TC = ")
                                + literalTipo + QStringLiteral(" AND SUCURSAL = ")
                                + bd.FormatoSql(sucursal) + QStringLiteral(" AND NUMERO < ")
                                + bd.FormatoSql(QStringLiteral("99999999"))
                                + QStringLiteral(" AND LETRA = ") + bd.FormatoSql(letra)
                                + QLatin1Char(' '),
                            rs);
                }},
            {QStringLiteral("Siguiente"),
                [&] {
                    // Trips and stock vouchers keep a proposal above the highest id, whereas a
                    // purchase order takes the number after the highest found, even if that is
                    // below the proposal: a highest of 57 gives "00000058".
                    if (en(viajesOStock))
                        pasarElId();
                    else if (en({Verificacion::OrdenCompra}))
                        numero = ultimoNulo()
                            ? QStringLiteral("00000001")
                            : siguienteDe(clsUtilidades::ValorMoneda(
                                clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("ULTIMO")))));
                }},
            // A proposal that already carries accounting entries goes past the highest entry.
            {QStringLiteral("UltimoAsiento"),
                [&] {
                    if (en({Verificacion::Asientos}))
                        bd.AbrirRecordset(QStringLiteral("SELECT MAX(NUMERO) AS ULTIMO From "
                                                         "MV_ASIENTOS with(nolock) WHERE TC = ")
                                + literalTipo + QStringLiteral(" AND SUCURSAL= ")
                                + bd.FormatoSql(sucursal) + QStringLiteral(" AND LETRA = ")
                                + bd.FormatoSql(letra),
                            rs);
                }},
            {QStringLiteral("SiguienteAsiento"),
                [&] {
                    if (!en({Verificacion::Asientos}))
                        return;
                    // With no entry for the branch and letter the numbering starts at 1, and `fin`
                    // skips the sales comparison that follows.
                    if (ultimoNulo()) {
                        numero = QStringLiteral("00000001");
                        fin = true;
                        return;
                    }
                    // The book's proposal is replaced even when it was higher: a highest entry of
                    // 57 gives "00000058".
                    numero = siguienteDe(clsUtilidades::ValorMoneda(
                        clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("ULTIMO")))));
                }},
            {QStringLiteral("UltimaVenta"),
                [&] {
                    // "CBFP" is compared with the sales vouchers as well, starting from the number
                    // the entries gave. If that is 58 and the highest sales id carries 60, the
                    // result is "00000061".
                    if (en({Verificacion::Asientos})
                        && tipo.trimmed().compare(QLatin1String("CBFP"), Qt::CaseInsensitive) == 0)
                        bd.AbrirRecordset(QStringLiteral("SELECT MAX(idcomprobante) AS ULTIMO From "
                                                         "V_MV_CPTE WHERE TC = ")
                                + literalTipo + enId(),
                            rs);
                }},
            {QStringLiteral("SiguienteVenta"),
                [&] {
                    // The condition must match that of the query step. For another type the
                    // recordset still holds a plain entry number, and taking characters 5 to 12 of
                    // it as an id would give a wrong value.
                    if (en({Verificacion::Asientos})
                        && tipo.trimmed().compare(QLatin1String("CBFP"), Qt::CaseInsensitive) == 0)
                        pasarElId();
                }},
            {QStringLiteral("Control"),
                [&] {
                    // Reached by types that matched no earlier test; the proposed number itself is
                    // not changed here.
                    if (!en({Verificacion::Control}))
                        return;
                    // A stale control row of the proposal would block its recording.
                    // It goes inside a transaction: the caller's when one is open (it then
                    // comes back if the caller's recording is rolled back), else its own.
                    const QString borrar = QStringLiteral("DELETE V_MV_CTROL_CPTE WHERE TC = ")
                        + literalTipo + QStringLiteral(" AND SUCURSAL = ") + bd.FormatoSql(sucursal)
                        + QStringLiteral(" AND NUMERO = ") + bd.FormatoSql(numero)
                        + QStringLiteral(" AND LETRA = ") + bd.FormatoSql(letra);
                    // Inside the caller's transaction a failure is only raised, and ending the
                    // transaction is left to the caller.
                    if (bd.Conexion().EnTransaccion()) {
                        EjecutarOFallar(bd, borrar);
                        return;
                    }
                    // This stands outside the try block because a transaction that failed to open
                    // leaves nothing to roll back.
                    EjecutarOFallar(bd, QStringLiteral("BEGIN TRANSACTION"));
                    try {
                        EjecutarOFallar(bd, borrar);
                        EjecutarOFallar(bd, QStringLiteral("COMMIT TRANSACTION"));
                    } catch (...) {
                        // The server may already have ended the transaction because of the error,
                        // so its state is asked first. The result of the rollback is not examined,
                        // and the first error goes on to the step handler.
                        if (bd.Conexion().EnTransaccion())
                            bd.Ejecutar(QStringLiteral("ROLLBACK TRANSACTION"));
                        throw;
                    }
                }},
        },
        ManejadorAst(QStringLiteral("Obtener_Nro_Comprobante")));
    bd.CerrarRecordset(rs);
    // Both are needed: `completo` fails when an error left the routine, `propuesto` when the book
    // gave no number.
    return completo && propuesto;
}
