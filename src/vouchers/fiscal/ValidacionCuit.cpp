/*
 * Checks tax identifiers by their check digit and decides whether the user's unit acts as a
 * withholding agent. ValidaCuit first asks EsTipoDocumentoCuit whether the rule applies at all,
 * then computes a weighted sum. Both agent functions share UnidadConInterruptor, which reads the
 * session's database and reports two things: whether a switch row is on, and whether one names
 * this unit. They differ in how the company switch combines with that answer.
 */
#include "ValidacionCuit.h"

#include "Configuracion.h"
#include "Sesion.h"
#include "clsUtilidades.h"

namespace {

// True when a row of the per-unit switches names the user's unit.
bool UnidadConInterruptor(const QString &prefijo, bool &hayFilas)
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM TA_CONFIGURACION WHERE CLAVE LIKE ")
            + bd.FormatoSql(prefijo + QLatin1Char('%')) + QStringLiteral(" AND VALOR='SI'"),
        rs);
    // Taken before the loop, which moves the recordset on. The query keeps just rows at "SI", so
    // switches set to another value count as no rows.
    hayFilas = !rs.Eof();
    const QString clave = prefijo + Sesion::Actual().gUNegocio.trimmed();
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString c
            = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Clave"))).toString().trimmed();
        const QString v = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("Valor"))).toString();
        if (c.compare(clave, Qt::CaseInsensitive) == 0
            && v.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool EsSi(const QString &valor)
{
    return valor.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool EsTipoDocumentoCuit(const QString &tipoDocumento)
{
    const QString descripcion = clsUtilidades::ValorCampo(
        Sesion::Actual().gBD().ObtenerValor(QStringLiteral("TA_TIPODOCUMENTO"), tipoDocumento,
            QStringLiteral("Descripcion"), QStringLiteral("Codigo"), 8))
                                    .toString()
                                    .trimmed()
                                    .toUpper();
    // Entries must stay in upper case, because the description is upper-cased before this exact
    // comparison.
    static const QStringList aceptadas = {QStringLiteral("CUIT"), QStringLiteral("CUIT."),
        QStringLiteral("C.U.I.T"), QStringLiteral("C.U.I.T."), QStringLiteral("CUIL"),
        QStringLiteral("CUIL."), QStringLiteral("C.U.I.L"), QStringLiteral("C.U.I.L.")};
    return aceptadas.contains(descripcion);
}

bool ValidaCuit(const QString &identificador, const QString &tipoDocumento)
{
    if (!EsTipoDocumentoCuit(tipoDocumento))
        return true;
    QString limpio = clsUtilidades::QuitarCaracteres(
        identificador, QStringLiteral("-"), QStringLiteral("/"), QStringLiteral("."));
    limpio.remove(QLatin1Char(' '));
    static const QString pesos = QStringLiteral("54327654321");
    int suma = 0;
    int posicion = 0;
    for (const QChar c : limpio) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            continue;
        // The bound keeps digits past the eleventh from reading beyond the weights. For
        // 20-12345678-6 the first ten digits give 148 and the check digit 6 makes 154, which is 14
        // × 11.
        if (posicion < pesos.size())
            suma += (c.unicode() - '0') * (pesos[posicion].unicode() - '0');
        ++posicion;
    }
    // An empty identifier sums to 0, a multiple of 11, so the length test is what rejects it.
    return limpio.size() >= 11 && limpio.size() <= 13 && suma % 11 == 0;
}

bool EsAgenteRetPerc()
{
    if (!EsSi(Cfg(QStringLiteral("AGENTEDERETENCION"))))
        return false;
    bool hayFilas = false;
    const bool unidad = UnidadConInterruptor(QStringLiteral("AGENTE_RETPERC_UN_"), hayFilas);
    return !hayFilas || unidad;
}

bool EsAgenteRetGanancias()
{
    bool hayFilas = false;
    const bool unidad = UnidadConInterruptor(QStringLiteral("AGENTE_RETGAN_UN_"), hayFilas);
    if (!hayFilas && EsSi(Cfg(QStringLiteral("AGENTEDERETENCIONGAN"))))
        return true;
    // Without rows this is false, since no row could match the unit.
    return unidad;
}
