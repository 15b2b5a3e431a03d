/*
 * Finds and numbers accounting entries in the database of the current session. One function maps a
 * voucher type to its subledger code, another works out the next entry number for a month, period
 * and register type, and the last builds the reference of a voucher's existing entry. The first
 * two run their queries as named steps through EjecutarPasos, which share results through captured
 * local variables, and they return an empty text or 0 when the steps do not complete. The last one
 * queries directly and reports through its return value.
 */
#include "AsientosContables.h"

#include "ModuloAst.h"
#include "Sesion.h"
#include "clsUtilidades.h"

namespace {

// Four spaces mean that no subledger was found, which callers can tell from the empty text of a
// run that did not complete.
const QString kBlanco = QStringLiteral("    ");

// The register type of entries that have none, besides the empty text.
QString TipoRegistroSinTipo()
{
    return QString(QChar(0xFF)) + QStringLiteral("RS");
}

} // namespace

// Reads the subledger code from the voucher map and returns it only if that code also has a row in
// MA_SUBDIARIOS.
QString ObtieneTipoRegCont(const QString &tipoComprobante)
{
    auto &bd = Sesion::Actual().gBD();
    const QString tipo = clsUtilidades::TextoAncho(tipoComprobante.trimmed());
    Recordset mapa;
    Recordset subdiario;
    QString resultado;
    // Set once the result is settled, so that the later steps, which are still called, do nothing.
    bool listo = false;
    const bool completo = EjecutarPasos(
        {
            {QStringLiteral("Mapa"),
                [&] {
                    bd.AbrirRecordset(QStringLiteral("SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  "
                                                     "with(nolock)  WHERE TC = ")
                            + bd.FormatoSql(tipo),
                        mapa);
                    if (mapa.Eof()) {
                        resultado = kBlanco;
                        listo = true;
                    }
                }},
            {QStringLiteral("Subdiario"),
                [&] {
                    if (listo)
                        return;
                    // A Null code is an error here, unlike a voucher type without a row in the
                    // map, which gives the blank result.
                    const QVariant codigo = mapa.Valor(QStringLiteral("Subdiario"));
                    if (codigo.isNull())
                        throw ErrorVB(
                            ErrorVB::UsoNoValidoDeNull, QStringLiteral("Uso no válido de Null"));
                    // This query only proves that the code exists; the result itself is taken from
                    // mapa.
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = ")
                            + bd.FormatoSql(codigo.toString()),
                        subdiario);
                    if (subdiario.Eof()) {
                        resultado = kBlanco;
                        listo = true;
                    }
                }},
            {QStringLiteral("Resultado"),
                [&] {
                    if (!listo)
                        resultado
                            = clsUtilidades::ValorCampo(mapa.Valor(QStringLiteral("Subdiario")))
                                  .toString();
                }},
        },
        ManejadorAst(QStringLiteral("ObtieneTipoRegCont$")));
    return completo ? resultado : QString();
}

// Proposes the highest entry number plus one, then checks it against the cost centre entries. If
// the entries reach 41 the candidate is 42; if 42 is already among the cost centre entries and
// those reach 57, the result is 58. Without that collision 42 stands, even if the cost centre
// numbers go higher. The function only reads, so the number is not reserved.
qint32 ValidaTCRegistraciones(
    const QVariant &mesOperativo, const QVariant &periodo, const QString &tipoRegistro)
{
    auto &bd = Sesion::Actual().gBD();
    QString mes;
    QString condicion;
    qint32 candidato = 0;
    bool colision = false;
    Recordset rs;
    Recordset rsCosto;
    const bool completo = EjecutarPasos(
        {
            {QStringLiteral("Condicion"),
                [&] {
                    // The month and the period go in unquoted: both are numbers.
                    mes = bd.FormatoSql(mesOperativo, QStringLiteral("@"));
                    // QString::number writes a decimal point in any locale, as SQL needs, and 15
                    // digits keep a whole period such as 202401 free of an exponent.
                    const QString textoPeriodo
                        = QString::number(clsUtilidades::Val(periodo.toString()), 'g', 15);
                    // The same condition goes into all three queries, so they look at the same
                    // group of entries. It starts with AND because it follows the month. Without a
                    // type, entries holding either the marker or an empty text count as one group.
                    const QString tipo = tipoRegistro.trimmed();
                    if (!tipo.isEmpty())
                        condicion = QStringLiteral(" AND TIPO_REG = ") + bd.FormatoSql(tipo)
                            + QStringLiteral(" AND PERIODO = ") + textoPeriodo;
                    else
                        condicion = QStringLiteral(" AND (TIPO_REG = ")
                            + bd.FormatoSql(TipoRegistroSinTipo())
                            + QStringLiteral(" OR TIPO_REG = '') AND PERIODO = ") + textoPeriodo;
                }},
            {QStringLiteral("Asientos"),
                [&] {
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] "
                                       "FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) WHERE "
                                       "MES_OPERATIVO = ")
                            + mes + condicion,
                        rs);
                    // MAX without grouping returns a row even when nothing matches, with Null in
                    // it, so the Null test is what makes an empty group start at 1.
                    const QVariant maximo
                        = rs.Eof() ? QVariant() : rs.Valor(QStringLiteral("Nro_Asiento"));
                    candidato = maximo.isNull()
                        ? 1
                        : static_cast<qint32>(clsUtilidades::ValorEntero(maximo) + 1);
                    bd.CerrarRecordset(rs);
                }},
            {QStringLiteral("CentrosDeCosto"),
                [&] {
                    bd.AbrirRecordset(QStringLiteral("SELECT [NUMERO ASIENTO] AS [NRO_ASIENTO] "
                                                     "FROM @ADMIN_MV_ASIENTOSCCOSTO WITH(NOLOCK) "
                                                     "WHERE MES_OPERATIVO = ")
                            + mes + condicion + QStringLiteral(" AND [NUMERO ASIENTO] = ")
                            + QString::number(candidato),
                        rsCosto);
                    colision
                        = !rsCosto.Eof() && !rsCosto.Valor(QStringLiteral("Nro_Asiento")).isNull();
                }},
            {QStringLiteral("MaximoCentrosDeCosto"),
                [&] {
                    // Without a collision the candidate from the entries is final.
                    if (!colision)
                        return;
                    bd.AbrirRecordset(
                        QStringLiteral("SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] "
                                       "FROM @ADMIN_MV_ASIENTOSCCOSTO WITH(NOLOCK) "
                                       "WHERE MES_OPERATIVO = ")
                            + mes + condicion,
                        rsCosto);
                    const QVariant maximo
                        = rsCosto.Eof() ? QVariant() : rsCosto.Valor(QStringLiteral("Nro_Asiento"));
                    // A Null maximum leaves the candidate as it was.
                    if (!maximo.isNull())
                        candidato = static_cast<qint32>(clsUtilidades::ValorEntero(maximo) + 1);
                }},
        },
        ManejadorAst(QStringLiteral("ValidaTCRegistraciones")));
    // Closed here as well because a step that fails does not reach its own closing; after a normal
    // run rs is therefore closed a second time.
    bd.CerrarRecordset(rs);
    bd.CerrarRecordset(rsCosto);
    return completo ? candidato : 0;
}

// Returns true and fills referencia when the voucher has an entry; otherwise referencia keeps what
// it held. The type OC, in any letter case, is answered with false before the database is touched.
bool ObtenerNumeroAsiento(const QString &tipoComprobante, const QString &sucursal,
    const QString &numero, const QString &letra, QString &referencia, const QString &cuenta,
    bool sinBloqueos)
{
    if (tipoComprobante.trimmed().compare(QLatin1String("OC"), Qt::CaseInsensitive) == 0)
        return false;
    auto &bd = Sesion::Actual().gBD();
    // An empty account leaves the search open to the voucher's rows of whatever account.
    const QString filtroCuenta
        = cuenta.isEmpty() ? QString() : QStringLiteral(" AND CUENTA = ") + bd.FormatoSql(cuenta);
    // With nolock the query takes no shared locks and so does not wait for writers, but it may
    // read rows that are not yet committed.
    const QString sql
        = (sinBloqueos ? QStringLiteral("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = ")
                       : QStringLiteral("SELECT * FROM MV_ASIENTOS WHERE TC = "))
        + bd.FormatoSql(clsUtilidades::TextoAncho(tipoComprobante, 4))
        + QStringLiteral(" AND SUCURSAL = ") + bd.FormatoSql(sucursal)
        + QStringLiteral(" AND NUMERO = ") + bd.FormatoSql(numero) + QStringLiteral(" AND LETRA = ")
        + bd.FormatoSql(letra) + filtroCuenta;
    Recordset rs;
    bd.AbrirRecordset(sql, rs);
    if (rs.Eof())
        return false;
    // Only the first row is used, and the query sets no order. The text is the operating month, "
    // - " and the entry number, each passed through ConCeros, with 2 and 6.
    referencia = ConCeros(clsUtilidades::ValorEntero(
                              clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Mes_Operativo")))),
                     2)
        + QStringLiteral(" - ")
        + ConCeros(clsUtilidades::ValorEntero(
                       clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("numero asiento")))),
            6);
    return true;
}
