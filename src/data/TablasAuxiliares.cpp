/*
 * Answers small questions about tables through the session's main connection: whether a row or an
 * account exists, which period holds a date, whether a user has a switch on. Values become SQL
 * literals through the connection's FormatoSql before they join the query text. AbrirTabla runs
 * its work as repeatable steps and lets the operator answer an error; ArmaCondicionLista turns
 * errors into a neutral condition; the others let them reach the caller. The two functions that
 * accept a recordset leave it open for the caller to read and close.
 */
#include "TablasAuxiliares.h"

#include "Formatos.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <limits>

namespace {

ErrorVB NoCoinciden(const QString &que)
{
    return ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos: ") + que);
}

QString SentenciaAbrirTabla(const clsAccesoDatos &bd, const QString &tabla, const QVariant &valor,
    const QString &campoClave, int tipo, const QString &condicion)
{
    if (!condicion.isEmpty()) {
        // WHERE is recognised only with a blank on both sides, so a condition that brings its own
        // must start with a blank.
        const bool conWhere = condicion.contains(QLatin1String(" WHERE "), Qt::CaseInsensitive);
        return QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" with(nolock)  ")
            + (conWhere ? QStringLiteral(" ") : QStringLiteral(" WHERE ")) + condicion;
    }
    const QString inicio
        = QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral("  with(nolock)  WHERE ");
    const QString texto = valor.toString();
    switch (tipo) {
    // The column is trimmed in SQL but the value is not trimmed here.
    case 8:
        return inicio + QStringLiteral("LTRIM(RTRIM(") + campoClave + QStringLiteral(")) =")
            + bd.FormatoSql(QVariant(texto.isNull() ? QString(QLatin1String("")) : texto));
    case 7: {
        // A real date value is formatted directly; a text is trimmed and goes through the "#"
        // delimiter as a date literal.
        const int t = valor.typeId();
        const QString literal = (t == QMetaType::QDate || t == QMetaType::QDateTime)
            ? bd.FormatoSql(valor)
            : bd.FormatoSql(texto.trimmed(), QStringLiteral("#"));
        return inicio + campoClave + QStringLiteral(" = ") + literal + QLatin1Char(' ');
    }
    case 3:
    case 4:
    case 5:
        // The number the value begins with, written with "." whatever the workstation uses.
        return inicio + campoClave + QStringLiteral(" = ")
            + bd.FormatoSql(NumeroInicial(texto), QStringLiteral("@"));
    default:
        // With an unlisted type code the value decides: 25 or the text "25" is compared as a
        // number, "A25" as a quoted text.
        return inicio + campoClave + QStringLiteral(" = ")
            + (clsUtilidades::EsNumero(valor) ? bd.FormatoSql(valor, QStringLiteral("@"))
                                              : bd.FormatoSql(texto));
    }
}

} // namespace

bool AbrirTabla(const QString &tabla, const QVariant &valor, const QString &campoClave,
    Recordset *rs, int tipo, const QString &condicion, bool soloLectura)
{
    auto &bd = Sesion::Actual().gBD();
    bool resultado = false;
    // Declared outside the steps because the first fills it and the second reads it; a Retry of
    // the opening step reuses the text already built.
    QString sql;
    const auto manejador = [](const ErrorVB &error, const QString &) {
        return Dialogos().MsgBox(OcultarSecretos(error.Description()),
            vb::AbortRetryIgnore | vb::Critical, QStringLiteral("Aviso al Operador"));
    };
    EjecutarPasos(
        {{QStringLiteral("Sentencia"),
             [&] { sql = SentenciaAbrirTabla(bd, tabla, valor, campoClave, tipo, condicion); }},
            {QStringLiteral("Abrir"),
                [&] {
                    if (rs) {
                        // The caller may pass a recordset still open from an earlier search; it is
                        // closed before being opened on the new query.
                        if (rs->Abierto())
                            rs->Close();
                        bd.AbrirRecordset(
                            sql, *rs, nullptr, soloLectura ? 0 : 2, soloLectura ? 1 : 3);
                        // Right after opening, Bof is true only when there are no rows, so this
                        // tests for existence without moving the cursor.
                        resultado = !rs->Bof();
                    } else {
                        Recordset local;
                        bd.AbrirRecordset(sql, local, nullptr, 0, 1);
                        resultado = !local.Bof();
                        local.Close();
                    }
                }}},
        manejador);
    return resultado;
}

bool ExisteCuenta(QString &codigo, Recordset *rs, bool soloLectura, bool *porCodigoOpcional)
{
    auto &bd = Sesion::Actual().gBD();
    // Read once at the start, since the flag itself may be changed further down.
    const bool opcional = porCodigoOpcional && *porCodigoOpcional;
    Recordset local;
    Recordset &r = rs ? *rs : local;
    // Both searches open the same recordset, so the caller is left with the last one, even when it
    // found nothing.
    const auto buscar = [&](const QString &columna) {
        bd.AbrirRecordset(QStringLiteral("SELECT * FROM MA_CUENTAS  with(nolock)  WHERE ") + columna
                + QStringLiteral(" =  ") + bd.FormatoSql(codigo),
            r, nullptr, soloLectura ? 0 : 2, soloLectura ? 1 : 3);
        return !r.Eof();
    };
    const auto codigoHallado
        = [&] { return clsUtilidades::ValorCampo(r.Valor(QStringLiteral("Codigo"))).toString(); };
    if (buscar(opcional ? QStringLiteral("CodigoOpcional") : QStringLiteral("Codigo"))) {
        codigo = codigoHallado();
        return true;
    }
    // A hit here leaves `codigo` as the caller wrote it and the flag still true, though the row
    // was found by Codigo.
    if (opcional)
        return buscar(QStringLiteral("Codigo"));
    if (!buscar(QStringLiteral("CodigoOpcional")))
        return false;
    // With "A-7" as the optional code of account 1101, the search by Codigo misses, this one hits,
    // and the caller gets 1101 and a true flag. Reusing that flag for another account makes the
    // next search start with CodigoOpcional.
    if (porCodigoOpcional)
        *porCodigoOpcional = true;
    codigo = codigoHallado();
    return true;
}

qint16 ObtienePeriodoEjercicio(const QString &fecha)
{
    auto &bd = Sesion::Actual().gBD();
    const auto leida = LeerFecha(fecha.trimmed());
    if (!leida)
        throw NoCoinciden(QStringLiteral("'%1' no es una fecha").arg(fecha));
    // The time is dropped so that 31/12/2024 15:00 still falls within a year whose FECHA HASTA is
    // 31/12/2024 at midnight.
    const QString literal = bd.FormatoSql(leida->date());
    Recordset rs;
    bd.AbrirRecordset(
        QStringLiteral("Select * from MV_EJERCICIOS  with(nolock)  where [FECHA DESDE] <= ")
            + literal + QStringLiteral(" and [FECHA HASTA] >= ") + literal,
        rs, nullptr, 0, 1);
    qint16 periodo = 1;
    // The query has no ORDER BY, so if several years contain the date, the period is that of
    // whichever row comes first.
    if (!rs.Eof()) {
        const qint64 valor = clsUtilidades::ValorEntero(rs.Valor(QStringLiteral("Periodo")));
        // Checked before narrowing: 32768 raises the overflow error instead of turning into a
        // negative period.
        if (valor < std::numeric_limits<qint16>::min()
            || valor > std::numeric_limits<qint16>::max())
            throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
        periodo = static_cast<qint16>(valor);
    }
    bd.CerrarRecordset(rs);
    return periodo;
}

QString ArmaCondicionLista(const QString &columna, const QString &operador,
    const QStringList &lista, const QString &conector, const QString &delimitador, bool incluirNulo,
    bool omitirVacios)
{
    try {
        const auto &bd = Sesion::Actual().gBD();
        const auto valor = [&](const QString &item) {
            if (delimitador == QLatin1String("'"))
                return bd.FormatoSql(QVariant(item.isNull() ? QString(QLatin1String("")) : item));
            if (delimitador.isEmpty()) {
                if (!clsUtilidades::EsNumero(item))
                    throw NoCoinciden(QStringLiteral("'%1' no es un número").arg(item));
                return bd.FormatoSql(item, QStringLiteral("@"));
            }
            // Other delimiters are put around the raw text, so an item that could close the
            // literal early is rejected.
            if (item.contains(delimitador) || item.contains(QLatin1Char('\'')))
                throw NoCoinciden(QStringLiteral("'%1' no cabe entre %2").arg(item, delimitador));
            return delimitador + item + delimitador;
        };
        if (lista.isEmpty())
            throw ErrorVB(ErrorVB::SubindiceFueraDeIntervalo,
                QStringLiteral("El subíndice está fuera del intervalo"));
        // Item 0 is written even when blank, whatever `omitirVacios` says. Column Zona, operator
        // "=", connector " OR " and items 1 and 2 without delimiter give Zona=1 OR Zona=2. No
        // parentheses are added, so a caller joining this to other tests must supply them.
        QString condicion = columna + operador + valor(lista.at(0));
        for (qsizetype i = 1; i < lista.size(); ++i) {
            if (omitirVacios && lista.at(i).trimmed().isEmpty())
                continue;
            condicion += conector + columna + operador + valor(lista.at(i));
        }
        if (incluirNulo)
            condicion += conector + columna + QStringLiteral(" is null ");
        return condicion;
    } catch (...) {
        // This holds for every row: after an error the caller's query runs without the list's
        // filter, and no message tells of it.
        return QStringLiteral("1=1");
    }
}

bool EsAdminCentral(const QString &usuario)
{
    auto &bd = Sesion::Actual().gBD();
    const QVariant valor = bd.ObtenerValor(QStringLiteral("TA_USUARIOS"), usuario,
        QStringLiteral("ADMINCENTRAL"), QStringLiteral("NOMBRE"), 8, QString());
    if (!valor.isValid() || valor.isNull() || valor.toString().trimmed().isEmpty())
        return false;
    // The column may arrive as a Boolean, a word or a number, so the forms are tried in turn; any
    // nonzero number, such as -1, counts as true.
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool();
    const QString texto = valor.toString().trimmed();
    if (texto.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
        || texto.compare(QLatin1String("Verdadero"), Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0
        || texto.compare(QLatin1String("Falso"), Qt::CaseInsensitive) == 0)
        return false;
    if (clsUtilidades::EsNumero(valor))
        return clsUtilidades::ValorDoble(valor) != 0;
    throw NoCoinciden(QStringLiteral("'%1' no es un valor lógico").arg(texto));
}
