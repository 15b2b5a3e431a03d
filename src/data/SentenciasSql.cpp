/*
 * Collects the columns of one row in a list kept by the session and turns that list into INSERT or
 * UPDATE text. AgregarCampoValor picks text and delimiter from the column's type and passes them
 * to AgregaCampoSql, which stores the finished literal. ArmaSentenciaSql or ArmaValoresInsert then
 * reads the list in order. Literals are made on entry, so the builders join them as they stand. A
 * row has to start with `reiniciar`, or its columns follow whatever the list still holds.
 */
#include "SentenciasSql.h"

#include "Formatos.h"
#include "Recordset.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsUtilidades.h"

namespace {

ErrorVB SubindiceFuera()
{
    return ErrorVB(
        ErrorVB::SubindiceFueraDeIntervalo, QStringLiteral("Subíndice fuera del intervalo"));
}

// The member pointer selects names or values from the same walk, so the n-th name and the n-th
// value in an INSERT belong together.
QString Lista(const std::vector<CampoSql> &campos, QString CampoSql::*parte)
{
    QStringList partes;
    partes.reserve(static_cast<qsizetype>(campos.size()));
    for (const auto &c : campos)
        partes << c.*parte;
    return partes.join(QLatin1Char(','));
}

struct EstadoSentencias
{
    std::vector<CampoSql> campos;
};

} // namespace

std::vector<CampoSql> &gCamposSql()
{
    return Sesion::Actual().Modulo<EstadoSentencias>().campos;
}

void AgregaCampoSql(
    const QString &campo, QString &valor, const QString &delimitador, bool reiniciar)
{
    auto &s = Sesion::Actual();
    auto &campos = gCamposSql();
    if (reiniciar)
        campos.assign(1, CampoSql{});
    else if (campos.empty())
        throw SubindiceFuera();
    else
        campos.emplace_back();
    // Done before the NULL test, so 'NULL' in apostrophes also becomes the bare Null; O'Higgins is
    // stored as OHiggins.
    valor.remove(QLatin1Char('\''));
    CampoSql &ultimo = campos.back();
    ultimo.Campo = campo;
    if (valor.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) {
        ultimo.Valor = QStringLiteral("Null");
        return;
    }
    ultimo.Valor = s.gBD().FormatoSql(valor, delimitador);
}

void AgregaCampoSql(
    const QString &campo, const QString &valor, const QString &delimitador, bool reiniciar)
{
    // The named copy is a modifiable QString, which selects the other overload; passing `valor`
    // itself would call this function again without end.
    QString copia = valor;
    AgregaCampoSql(campo, copia, delimitador, reiniciar);
}

void ArmaSentenciaSql(std::vector<CampoSql> &campos, QStringList &sentencias, const QString &tabla,
    bool actualizar, QString &condicion, bool conservarCampos)
{
    if (campos.empty() || sentencias.isEmpty())
        throw SubindiceFuera();
    QString sentencia;
    if (actualizar) {
        QStringList asignaciones;
        for (const auto &c : campos)
            asignaciones << c.Campo + QStringLiteral(" = ") + c.Valor;
        // The completed condition goes back to the caller's variable, so a second call with it
        // finds WHERE and adds none.
        if (!condicion.contains(QLatin1String("WHERE"), Qt::CaseInsensitive))
            condicion = QStringLiteral(" WHERE ") + condicion;
        sentencia = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ")
            + asignaciones.join(QLatin1Char(',')) + QStringLiteral(" ") + condicion;
    } else {
        sentencia = QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" ")
            + QStringLiteral("(") + Lista(campos, &CampoSql::Campo) + QStringLiteral(")")
            + QStringLiteral(" VALUES (") + Lista(campos, &CampoSql::Valor) + QStringLiteral(")");
    }
    // From one blank entry, two calls give blank, first, blank, second, blank; the script runner
    // skips the blanks.
    sentencias << sentencia << QString();
    // One blank column remains, so the empty-list check no longer stops a later call; the next row
    // must begin with `reiniciar`.
    if (!conservarCampos)
        campos.assign(1, CampoSql{});
}

void ArmaSentenciaSql(std::vector<CampoSql> &campos, QStringList &sentencias, const QString &tabla,
    bool actualizar, const QString &condicion, bool conservarCampos)
{
    QString copia = condicion;
    ArmaSentenciaSql(campos, sentencias, tabla, actualizar, copia, conservarCampos);
}

void ArmaValoresInsert(QString &texto, std::vector<CampoSql> &campos, bool limpiar)
{
    if (campos.empty())
        throw SubindiceFuera();
    texto += QStringLiteral("(") + Lista(campos, &CampoSql::Campo) + QStringLiteral(")")
        + QStringLiteral(" VALUES (") + Lista(campos, &CampoSql::Valor) + QStringLiteral(")");
    // Here nothing remains, so adding a column without `reiniciar` raises the subscript error.
    if (limpiar)
        campos.clear();
}

void AgregarCampoValor(const Recordset &rs, QString &campo, const QString &valor, bool reiniciar)
{
    campo.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    // The type comes from the open recordset, so it must contain the target column; a type matched
    // by no branch below keeps the raw value and the apostrophe delimiter.
    const Campo columna = rs.Fields(campo);
    const int tipo = columna.Type();
    QString texto = valor;
    QString delimitador = QStringLiteral("'");
    if (clsAccesoDatos::EsCampoTexto(tipo)) {
        const int tamano = columna.DefinedSize();
        if (valor.trimmed().isEmpty())
            texto = QStringLiteral("Null");
        else if (tamano > 0 && tamano < 30)
            texto = clsUtilidades::TextoAncho(valor, tamano);
        else
            texto = valor.trimmed();
    } else if (clsAccesoDatos::EsCampoNumerico(tipo)) {
        delimitador = QStringLiteral("@");
    } else if (clsAccesoDatos::EsCampoLogico(tipo)) {
        texto = ValorLogico(valor, true) ? QStringLiteral("1") : QStringLiteral("0");
    } else if (clsAccesoDatos::EsCampoDecimal(tipo)) {
        delimitador = QStringLiteral("@");
    } else if (clsAccesoDatos::EsCampoFecha(tipo)) {
        // The date goes through the engine's date literal, read day first.
        if (const auto fecha = LeerFecha(valor)) {
            // Midnight counts as no time: 05/03/2024 00:00 is written 05/03/2024, while 14:30 that
            // day gives 05/03/2024 14:30:00.
            texto = fecha->time() == QTime(0, 0)
                ? fecha->toString(QStringLiteral("dd/MM/yyyy"))
                : fecha->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            delimitador = QStringLiteral("#");
        } else {
            texto = QStringLiteral("Null");
        }
    }
    AgregaCampoSql(campo, texto, delimitador, reiniciar);
}

bool TieneApostrofe(const QString &texto)
{
    return texto.contains(QLatin1Char('\''));
}
