/*
 * Decides whether a voucher type has an automatic sending rule and what the message boxes hold
 * afterwards. BuscarReglaEnvio reads the active rules and tests each with ActivaTipo, and the
 * caller can pass the rule found to CompletarCampos, where a null pointer means that no rule
 * applies. CompletarCampos works on a copy of the current boxes and touches no database.
 */
#include "ReglasEnvio.h"

#include "Recordset.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

#include <QRegularExpression>

namespace {

QString Recortar(const QString &texto)
{
    return clsUtilidades::RecortarBlancos(texto);
}

QString Texto(const Recordset &rs, const char *campo)
{
    return clsUtilidades::ValorCampo(rs.Valor(QString::fromLatin1(campo))).toString();
}

// A logical column as the suite stores it: a bit, -1 or 1, "SI" or "True".
bool Logico(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool();
    const QString t = valor.toString().trimmed();
    if (t.compare(QLatin1String("SI"), Qt::CaseInsensitive) == 0
        || t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return true;
    // Any number but zero counts as true, which covers both -1 and 1.
    return clsUtilidades::ValorEntero(valor) != 0;
}

} // namespace

bool ActivaTipo(const QString &codigoActivador, const QString &tc)
{
    const QString tipo = tc.trimmed();
    if (tipo.isEmpty())
        return false;
    // The plus sign takes a run of separators as one, so "FC, NC;ND" gives the three entries FC,
    // NC and ND.
    static const QRegularExpression separadores(QStringLiteral("[\\s,;/|]+"));
    const QStringList entradas = codigoActivador.split(separadores, Qt::SkipEmptyParts);
    for (const QString &e : entradas)
        if (e.compare(tipo, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::optional<ReglaEnvio> BuscarReglaEnvio(clsAccesoDatos &bd, const QString &tc)
{
    if (tc.trimmed().isEmpty())
        return std::nullopt;
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("select * from v_ma_email where baja = 0 order by evento"), rs);
    std::optional<ReglaEnvio> regla;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The match is made here and not in the query, since the column holds a list that has to
        // be split first.
        if (!ActivaTipo(Texto(rs, "codigoactivador"), tc))
            continue;
        ReglaEnvio r;
        r.Evento = Texto(rs, "evento");
        r.CodigoActivador = Texto(rs, "codigoactivador");
        // A null column leaves the optional empty, which is a different answer from false.
        const QVariant sin = rs.Valor(QStringLiteral("SinConfirmacion"));
        if (!sin.isNull())
            r.SinConfirmacion = Logico(sin);
        r.De = Texto(rs, "De");
        r.Para = Texto(rs, "Para");
        r.Asunto = Texto(rs, "Asunto");
        r.Mensaje = Texto(rs, "Mensaje");
        regla = r;
        // Leaves the loop and not the function, so the recordset is closed below whether or not a
        // rule was found.
        break;
    }
    bd.CerrarRecordset(rs);
    return regla;
}

CamposMensaje CompletarCampos(
    const CamposMensaje &actuales, const DatosMensaje &d, const ReglaEnvio *regla)
{
    CamposMensaje c = actuales;
    if (regla) {
        c.De = regla->De;
        c.Para = d.Destinatarios;
        if (Recortar(c.Para).isEmpty())
            c.Para = regla->Para;
        // With the rule subject "Aviso", type FC, id 123 and account "Perez" this gives "Aviso(FC
        // 123) Perez".
        c.Asunto = regla->Asunto + QLatin1Char('(') + d.TC + QLatin1Char(' ') + d.IdComprobante
            + QStringLiteral(") ") + d.DescripcionCuenta;
        c.Mensaje = regla->Mensaje;
        return c;
    }
    if (Recortar(c.De).isEmpty())
        c.De = d.DeAjuste;
    if (!Recortar(d.Cuenta).isEmpty() && Recortar(c.Para).isEmpty())
        c.Para = d.Destinatarios;
    if (Recortar(c.Asunto).isEmpty())
        c.Asunto
            = d.TC + QLatin1Char(' ') + d.IdComprobante + QLatin1Char(' ') + d.DescripcionCuenta;
    return c;
}
