/*
 * Collects the mail addresses for a voucher from the account's contacts, falling back to the
 * account's own address. The query picks the candidates, then the voucher's type decides which
 * mark each contact must also carry. Accepted addresses are joined in the order the query returns
 * them.
 */
#include "MailsComprobante.h"

#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

namespace {

// Accepts "true" in any case or any number other than zero, so 1 and -1 both count; null, "False"
// and other words do not.
bool Marca(const QVariant &valor)
{
    if (valor.isNull())
        return false;
    const QString texto = valor.toString().trimmed();
    return texto.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0
        || texto.toDouble() != 0.0;
}

bool EnLista(const QString &tc, std::initializer_list<const char *> lista)
{
    for (const char *e : lista)
        if (tc.compare(QString::fromUtf8(e), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QString ObtieneMailsComprobante(const QString &tc, const QString &cuenta)
{
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("Select * from ma_contactos where mailPGCB = 1 and CuentaRel = ")
            + bd.FormatoSql(cuenta) + QStringLiteral(" and email <> ''"),
        rs);
    QString lista;
    while (!rs.Eof()) {
        const QString mail
            = clsUtilidades::ValorCampo(rs.Valor(QStringLiteral("EMail"))).toString();
        bool cuenta_ = false;
        if (EnLista(tc, {"PG", "OPG", "PGFP", "CB", "CBFP", "CBCT"}))
            cuenta_ = Marca(rs.Valor(QStringLiteral("MAILPGCB")));
        else if (EnLista(tc, {"OT"}))
            cuenta_ = Marca(rs.Valor(QStringLiteral("MAILOT")));
        else if (EnLista(tc, {"OC"}))
            cuenta_ = Marca(rs.Valor(QStringLiteral("MAILOC")));
        else
            cuenta_ = !mail.isEmpty();
        if (cuenta_)
            lista += mail + QLatin1Char(';');
        rs.MoveNext();
    }
    bd.CerrarRecordset(rs);
    // Each accepted contact adds at least a ";", so the list is blank only when none was accepted.
    if (lista.trimmed().isEmpty())
        lista = clsUtilidades::ValorCampo(bd.ObtenerValor(QStringLiteral("ma_cuentasadic"), cuenta,
                                              QStringLiteral("mail"), QStringLiteral("Codigo"), 8))
                    .toString();
    // Drops one separator: "uno;dos;" becomes "uno;dos".
    const QString recortada = lista.trimmed();
    if (!recortada.isEmpty() && recortada.endsWith(QLatin1Char(';')))
        return recortada.chopped(1);
    return lista;
}
