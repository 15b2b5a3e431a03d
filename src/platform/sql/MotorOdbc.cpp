#include "MotorOdbc.h"

#include "Moneda.h"
#include "TiposAdo.h"

#include <QLibrary>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QUuid>

#include <sql.h>
#include <sqlext.h>

namespace {

int TipoDe(const QSqlField &campo)
{
    switch (campo.metaType().id()) {
    case QMetaType::Bool:
        return ado::adBoolean;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
        return ado::adInteger;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ado::adBigInt;
    case QMetaType::Double:
        // Money and decimal columns come as doubles with a precision of 4 or more.
        return campo.precision() == 4 ? ado::adCurrency : ado::adNumeric;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return ado::adDBTimeStamp;
    case QMetaType::QByteArray:
        return ado::adLongVarBinary;
    default:
        return campo.length() > 8000 || campo.length() <= 0 ? ado::adLongVarWChar : ado::adVarWChar;
    }
}

ErrorConexion ErrorDe(const QSqlError &e, const QString &sql)
{
    ErrorConexion error;
    error.NativeError = e.nativeErrorCode().toInt();
    error.Description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    error.Sql = sql;
    return error;
}

// The statement-attribute call of the ODBC driver manager that Qt's ODBC driver loaded
// (the same library, so the handles it gives out are valid here).
using FijarAtributoSentencia = SQLRETURN (*)(SQLHSTMT, SQLINTEGER, SQLPOINTER, SQLINTEGER);

FijarAtributoSentencia LlamadaFijarAtributo()
{
    static const auto llamada = reinterpret_cast<FijarAtributoSentencia>(
        QLibrary(QStringLiteral("odbc"), 2).resolve("SQLSetStmtAttr"));
    return llamada;
}

// Sets the query time-out on the statement handle of a prepared query: the seconds set,
// or -1 when there is no handle or the driver refused it.
int FijarTiempoEsperaSentencia(const QSqlQuery &q, int segundos)
{
    const FijarAtributoSentencia fijar = LlamadaFijarAtributo();
    const QVariant manejador = q.result() ? q.result()->handle() : QVariant();
    if (!fijar || !manejador.isValid())
        return -1;
    auto *sentencia = *static_cast<SQLHSTMT const *>(manejador.constData());
    if (!sentencia)
        return -1;
    const SQLRETURN r = fijar(sentencia, SQL_ATTR_QUERY_TIMEOUT,
        reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(segundos)), SQL_IS_UINTEGER);
    return SQL_SUCCEEDED(r) ? segundos : -1;
}

// QSqlQuery::prepare turns every ":word" outside apostrophes into a "?" mark, since the ODBC
// driver has no named marks of its own, and that inside comments too ("-- nota:ver" becomes
// "-- nota?", and the statement then fails for a value it lacks). The driver's own prepare,
// which QSqlQuery calls after that rewriting, takes the text as written; the program's
// statements mark their values with "?" alone. It is protected: a pointer to it taken through
// a class derived from QSqlResult reaches it.
struct PrepararComoEsta : QSqlResult
{
    static bool En(QSqlResult &resultado, const QString &sql)
    {
        return (resultado.*&PrepararComoEsta::prepare)(sql);
    }
};

} // namespace

MotorOdbc::MotorOdbc()
    : nombreConexion_(QStringLiteral("qv-odbc-") + QUuid::createUuid().toString(QUuid::Id128))
{ }

MotorOdbc::~MotorOdbc()
{
    Cerrar();
}

bool MotorOdbc::Abrir(const DestinoConexion &destino, ErrorConexion &error)
{
    Cerrar();
    tiempoEspera_ = destino.tiempoEsperaSegundos;
    QSqlDatabase bd = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), nombreConexion_);
    bd.setDatabaseName(destino.cadenaOdbc);
    bd.setConnectOptions(
        QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(qMax(5, qMin(60, tiempoEspera_))));
    if (!bd.open()) {
        error = ErrorDe(bd.lastError(), {});
        bd = QSqlDatabase();
        QSqlDatabase::removeDatabase(nombreConexion_);
        return false;
    }
    abierto_ = true;
    return true;
}

void MotorOdbc::Cerrar()
{
    abierto_ = false;
    transaccionesAbiertas_ = 0;
    if (QSqlDatabase::contains(nombreConexion_)) {
        QSqlDatabase::database(nombreConexion_, false).close();
        QSqlDatabase::removeDatabase(nombreConexion_);
    }
}

bool MotorOdbc::Ejecutar(const QString &sql, const QVariantList &parametros,
    ResultadoSentencia *resultado, ErrorConexion &error)
{
    QSqlDatabase bd = QSqlDatabase::database(nombreConexion_, false);
    QSqlResult *crudo = bd.driver()->createResult();
    QSqlQuery q(crudo); // owns it
    q.setForwardOnly(true);
    // Prepared, so that the statement handle exists before it runs and takes the
    // command time-out.
    bool ok = PrepararComoEsta::En(*crudo, sql);
    tiempoEsperaSentencia_ = ok ? FijarTiempoEsperaSentencia(q, tiempoEspera_) : -1;
    for (const QVariant &p : parametros)
        q.addBindValue(
            p.userType() == qMetaTypeId<Moneda>() ? QVariant(p.value<Moneda>().ATexto()) : p);
    ok = ok && q.exec();
    if (!ok) {
        error = ErrorDe(q.lastError(), sql);
        return false;
    }
    AnotarTransaccion(sql);
    if (!resultado)
        return true;
    if (q.isSelect()) {
        const QSqlRecord registro = q.record();
        resultado->columnas.clear();
        resultado->filas.clear();
        for (int i = 0; i < registro.count(); ++i) {
            const QSqlField campo = registro.field(i);
            resultado->columnas.push_back(
                {campo.name(), TipoDe(campo), campo.length(), campo.tableName()});
        }
        while (q.next()) {
            std::vector<QVariant> fila;
            fila.reserve(static_cast<size_t>(registro.count()));
            for (int i = 0; i < registro.count(); ++i) {
                QVariant v = q.value(i);
                if (!v.isNull()
                    && resultado->columnas[static_cast<size_t>(i)].tipo == ado::adCurrency)
                    v = QVariant::fromValue(Moneda::DesdeDouble(v.toDouble()));
                fila.push_back(v.isNull() ? QVariant() : v);
            }
            resultado->filas.push_back(std::move(fila));
        }
    } else {
        resultado->afectadas += q.numRowsAffected();
    }
    return true;
}

void MotorOdbc::FijarAislamiento(int nivel)
{
    QSqlQuery q(QSqlDatabase::database(nombreConexion_, false));
    q.exec(nivel == 256 ? QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED")
                        : QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ COMMITTED"));
}

void MotorOdbc::FijarBasePorDefecto(const QString &nombre)
{
    QString limpio = nombre;
    limpio.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    QSqlQuery q(QSqlDatabase::database(nombreConexion_, false));
    q.exec(QStringLiteral("USE [%1]").arg(limpio));
}

bool MotorOdbc::EnTransaccion() const
{
    // The server knows best (it may have rolled back on its own); a driver without
    // @@TRANCOUNT is answered from the statements run on this connection.
    QSqlQuery q(QSqlDatabase::database(nombreConexion_, false));
    if (q.exec(QStringLiteral("SELECT @@TRANCOUNT")) && q.next())
        return q.value(0).toInt() > 0;
    return transaccionesAbiertas_ > 0;
}

void MotorOdbc::AnotarTransaccion(const QString &sql)
{
    static const QRegularExpression inicio(
        QStringLiteral(R"(^\s*BEGIN(\s+\w+)?\s+TRAN(SACTION)?\b|^\s*BEGIN\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression confirma(
        QStringLiteral(R"(^\s*(COMMIT|END)\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression deshace(
        QStringLiteral(R"(^\s*ROLLBACK\b(?!\s+(TRAN(SACTION)?\s+)?TO\b))"),
        QRegularExpression::CaseInsensitiveOption);
    if (inicio.match(sql).hasMatch())
        ++transaccionesAbiertas_;
    else if (confirma.match(sql).hasMatch())
        transaccionesAbiertas_ = qMax(0, transaccionesAbiertas_ - 1);
    else if (deshace.match(sql).hasMatch())
        transaccionesAbiertas_ = 0;
}

QStringList MotorOdbc::ClaveDeFila(const QString &tabla)
{
    const QSqlIndex indice = QSqlDatabase::database(nombreConexion_, false).primaryIndex(tabla);
    QStringList nombres;
    for (int i = 0; i < indice.count(); ++i)
        nombres << indice.fieldName(i);
    if (!nombres.isEmpty())
        return nombres;
    // A table without a primary key (the settings table, for one): its row is found by
    // the values of all its columns, as ADO does; long texts cannot be compared.
    for (const ColumnaResultado &c : ColumnasDeTabla(tabla))
        if (c.tipo != ado::adLongVarWChar && c.tipo != ado::adLongVarBinary)
            nombres << c.nombre;
    return nombres;
}

std::vector<ColumnaResultado> MotorOdbc::ColumnasDeTabla(const QString &tabla)
{
    const QSqlRecord registro = QSqlDatabase::database(nombreConexion_, false).record(tabla);
    std::vector<ColumnaResultado> columnas;
    for (int i = 0; i < registro.count(); ++i) {
        const QSqlField campo = registro.field(i);
        columnas.push_back({campo.name(), TipoDe(campo), campo.length(), tabla});
    }
    return columnas;
}
