/*
 * Finds the cash desk's current operating day and checks one that the operator types. Both work
 * against V_MV_COMANDACAB, where a row with CERRADA = 1 marks its day as closed. UltimaFecha
 * starts from the latest sales voucher, walks past closed days and registers the day it stops at,
 * while ValidaFhOperativa runs its rejecting tests before its warnings. Values read from the
 * database pass through FechaDeCampo, so an empty result becomes an invalid date that each caller
 * replaces or skips. The server's time comes from a clock held in the session, which can be
 * swapped.
 */
#include "FechaOperativaCaja.h"

#include "Configuracion.h"
#include "FechaServidor.h"
#include "Pasos.h"
#include "Recordset.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

using namespace Qt::StringLiterals;

namespace {

const QString CRLF = u"\r\n"_s;

// Held as a module of the session, so a replaced clock is shared by the routines here that run
// under that session.
struct RelojFechaOperativa
{
    std::function<QDateTime()> reloj;
};

QDateTime AhoraServidor()
{
    const auto &reloj = Sesion::Actual().Modulo<RelojFechaOperativa>().reloj;
    return reloj ? reloj() : FechaServidor();
}

QString Dia(const QDate &dia)
{
    return dia.toString(u"dd/MM/yyyy"_s);
}

// The first value of a query, or an invalid variant without rows.
QVariant Primero(const QString &sql, const QString &campo)
{
    // Without rows the variant stays invalid, which FechaDeCampo turns into an invalid date. The
    // value is taken before the recordset is closed.
    Recordset rs;
    Sesion::Actual().gBD().AbrirRecordset(sql, rs);
    QVariant valor;
    if (!rs.Eof())
        valor = rs.Valor(campo);
    Sesion::Actual().gBD().CerrarRecordset(rs);
    return valor;
}

// The two output texts are written for a closed day alone; otherwise they keep what the caller had
// in them. A day without a row, or whose CERRADA is null or 0, counts as open.
bool DiaCerrado(const QDate &dia, QString *usuario = nullptr, QString *fechaHora = nullptr)
{
    Recordset rs;
    Sesion::Actual().gBD().AbrirRecordset(u"SELECT * FROM V_MV_COMANDACAB WHERE FECHA = "_s
            + Sesion::Actual().gBD().FormatoSql(dia, u"'"_s) + u" AND CERRADA = 1"_s,
        rs);
    const bool cerrado = !rs.Eof();
    if (cerrado && usuario)
        *usuario = clsUtilidades::ValorCampo(rs.Valor(u"Usuario"_s)).toString();
    if (cerrado && fechaHora) {
        const QDateTime momento = FechaDeCampo(rs.Valor(u"FechaHora"_s));
        *fechaHora = momento.isValid() ? momento.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString();
    }
    Sesion::Actual().gBD().CerrarRecordset(rs);
    return cerrado;
}

} // namespace

// Typed dates are returned directly and a plain date becomes the start of its day. Anything else
// is read as text, ISO forms first and the es-AR reading last.
QDateTime FechaDeCampo(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return {};
    if (valor.metaType().id() == QMetaType::QDateTime)
        return valor.toDateTime();
    if (valor.metaType().id() == QMetaType::QDate)
        return valor.toDate().startOfDay();
    const QString texto = valor.toString().trimmed();
    // Each form must match the whole text, so a value with milliseconds fails the first form and
    // is picked up by the second.
    for (const QString &forma : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm:ss.zzz"_s,
             u"yyyy-MM-ddTHH:mm:ss"_s, u"yyyy-MM-dd"_s}) {
        const QDateTime leida = QDateTime::fromString(texto, forma);
        if (leida.isValid())
            return leida;
    }
    return clsUtilidades::LeerFechaEsAr(texto).value_or(QDateTime());
}

QDate UltimaFechaConMov()
{
    // An aggregate without GROUP BY returns one row even when no voucher matches; its null value
    // then leads to the server's day below.
    const QDateTime ultima = FechaDeCampo(
        Primero(u"select max(fecha) as Fh from v_mv_cpte NOLOCK where (tc = 'tk' or tc = 'tkfc' "
                "or tc = 'fp' or tc = 'fc') "_s,
            u"Fh"_s));
    return ultima.isValid() ? ultima.date() : AhoraServidor().date();
}

QDate UltimaFecha()
{
    // Each step's error goes to the error box alone, without a routine name: Reintentar runs
    // the step again, Ignorar goes on with the next one, any other answer returns the day
    // worked out so far (day zero of the date type when none was).
    QDate dia(1899, 12, 30);
    const auto manejador
        = [](const ErrorVB &error, const QString &) { return clsUtilidades::MostrarError(error); };
    EjecutarPasos(
        {
            {u"Inicio"_s, [&] { dia = UltimaFechaConMov(); }},
            {u"Cerrados"_s,
                [&] {
                    // With the 5th and 6th closed and a start on the 5th, the loop stops on the
                    // 7th. Since dia lives outside the step, running the step again after an error
                    // resumes from the day already reached.
                    while (DiaCerrado(dia))
                        dia = dia.addDays(1);
                }},
            {u"Registro"_s,
                [&] {
                    // The test and the insert are one statement, so two desks register the day
                    // once.
                    const QString literal = Sesion::Actual().gBD().FormatoSql(dia, u"'"_s);
                    Sesion::Actual().gBD().Ejecutar(u"INSERT INTO V_MV_COMANDACAB (FECHA) SELECT "_s
                        + literal
                        + u" WHERE NOT EXISTS (SELECT 1 FROM V_MV_COMANDACAB WHERE FECHA = "_s
                        + literal + u")"_s);
                }},
        },
        manejador);
    return dia;
}

std::function<QDateTime()> FijarRelojFechaOperativa(std::function<QDateTime()> reloj)
{
    // After the swap the parameter holds the previous clock, so the caller can hand it back later
    // to restore it.
    std::swap(Sesion::Actual().Modulo<RelojFechaOperativa>().reloj, reloj);
    return reloj;
}

qint64 HorasEntre(const QDateTime &desde, const QDateTime &hasta)
{
    const auto hora = [](const QDateTime &m) {
        // The wall-clock reading is taken as if it were UTC, so a daylight-saving change between
        // the two moments neither adds nor removes an hour. From 10:59 to 11:01 counts 1, from
        // 10:01 to 10:59 counts 0.
        const qint64 segundos = QDateTime(m.date(), m.time(), Qt::UTC).toSecsSinceEpoch();
        // Rounds down before 1970 as well: -1 second gives (-1 - 3599) / 3600 = -1, where plain
        // division would give 0 and merge two different hours.
        return segundos >= 0 ? segundos / 3600 : (segundos - 3599) / 3600;
    };
    return hora(hasta) - hora(desde);
}

bool ValidaFhOperativa(const QDate &dia)
{
    const QString cierreVentas = Cfg(u"CIERREVENTAS"_s).trimmed();
    const auto cierre = clsUtilidades::LeerFechaEsAr(cierreVentas);
    // A setting that is empty or cannot be read as a date skips this test. The closing day itself
    // is rejected too, not just the days before it.
    if (cierre && dia <= cierre->date()) {
        Dialogos().MsgBox(
            u"La fecha operativa ingresada debe ser mayor al cierre de ventas: "_s + cierreVentas,
            vb::Information | vb::OKOnly, u"Aviso al Usuario"_s);
        return false;
    }
    QString usuario;
    QString fechaHora;
    if (DiaCerrado(dia, &usuario, &fechaHora)) {
        Dialogos().MsgBox(u"La fecha operativa ingresada se encuentra cerrada!!!"_s + CRLF + CRLF
                + u"Datos de Cierre:"_s + CRLF + u"Usuario: "_s + usuario + CRLF + u"Fecha: "_s
                + fechaHora,
            vb::Critical | vb::OKOnly, u"Atención"_s);
        return false;
    }
    // The day being checked is left out, so its own open row does not count as pending.
    const QDateTime pendiente = FechaDeCampo(
        Primero(u"Select max(fecha) as fhoperativa from v_mv_comandacab where (cerrada is null or "
                "cerrada = 0) and fecha <> "_s
                + Sesion::Actual().gBD().FormatoSql(dia, u"'"_s),
            u"fhoperativa"_s));
    const QDate diaPendiente = pendiente.isValid() ? pendiente.date() : AhoraServidor().date();
    // This warns and goes on. With 03/05 pending, 04/05 brings the message and 02/05 does not;
    // with nothing pending the limit is the server's day.
    if (dia > diaPendiente)
        Dialogos().MsgBox(u"Antes de abrir una nueva fecha operativa debe cerrar el dia "_s
                + Dia(diaPendiente) + u"!!!"_s + CRLF + CRLF,
            vb::Critical | vb::OKOnly, u"AVISO AL OPERADOR"_s);
    const QDateTime ultimoCierre = FechaDeCampo(
        Primero(u" SELECT  MAX(Fechahora) AS fechahora From V_MV_COMANDACAB"_s, u"fechahora"_s));
    if (!ultimoCierre.isValid())
        return true;
    // The server is asked for its time once to count and once more for the message.
    if (HorasEntre(ultimoCierre, AhoraServidor()) > 24)
        Dialogos().MsgBox(u" El ultimo cierre de caja se realizo hace mas de 24 horas,  se "
                          "recomienda realizar el cierre de caja "_s
                + CRLF + CRLF + u" Ultimo cierre: "_s
                + ultimoCierre.toString(u"dd/MM/yyyy HH:mm:ss"_s) + CRLF + u" Dato Actual: "_s
                + AhoraServidor().toString(u"dd/MM/yyyy HH:mm:ss"_s),
            vb::Critical | vb::OKOnly, u"AVISO AL OPERADOR"_s);
    return true;
}
