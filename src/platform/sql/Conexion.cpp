/*
 * Runs SQL written for the server on whichever engine is open, and turns the results into
 * recordsets. Text is split into statements, the dialect adapts each one, databases it names are
 * attached, and the engine runs it. Engine, dialect and errors live in a shared core that Abrir
 * replaces and Close leaves without an engine. The calls that run SQL require an open connection
 * and clear the errors first; Execute and EjecutarConValores end by running the actions that were
 * waiting for a transaction to finish.
 */
#include "Conexion.h"

#include "ErrorVB.h"
#include "Recordset.h"
#include "TiposAdo.h"

#include <QRegularExpression>
#include <utility>

namespace {

// Name of the row id column that AbrirConsulta adds to an updatable SELECT; Cargar receives it so
// the recordset can tell it from the query's own columns.
const QString ColumnaIdFila = QStringLiteral("__qv_idfila");

// The one table a simple SELECT reads, so that its rows can be written back: no join,
// no grouping, no union. Empty when the query is not of that shape.
QString TablaUnica(const QString &sql, QString &alias)
{
    // Group 1 is the table after the first FROM, group 2 the word that follows it, if any: "SELECT
    // Id FROM Clientes c" gives Clientes and c. DISTINCT is refused because one result row may
    // stand for several stored rows.
    static const QRegularExpression forma(
        QStringLiteral(
            R"(^\s*SELECT\s+(?!DISTINCT\b).*?\bFROM\s+("[^"]+"|\[[^\]]+\]|[A-Za-z_][\w$.]*)(?:\s+(?:AS\s+)?([A-Za-z_]\w*))?)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Looked for anywhere in the text, subqueries and literals included; a needless match only
    // costs the ability to write back.
    static const QRegularExpression excluye(
        QStringLiteral(R"(\b(JOIN|GROUP\s+BY|UNION|INTERSECT|EXCEPT|HAVING)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reservada(
        QStringLiteral(R"(^(WHERE|ORDER|LIMIT|GROUP|INNER|LEFT|RIGHT|CROSS|JOIN|ON|UNION)$)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = forma.match(sql);
    if (!m.hasMatch() || excluye.match(sql).hasMatch())
        return {};
    // A comma right after the table means a second table.
    const QString resto = sql.mid(m.capturedEnd(1)).trimmed();
    if (resto.startsWith(QLatin1Char(',')))
        return {};
    alias = m.captured(2);
    // In "FROM Clientes WHERE ..." group 2 captures WHERE. Kept as an alias, it would later
    // produce "WHERE.rowid".
    if (reservada.match(alias).hasMatch())
        alias.clear();
    return m.captured(1);
}

// The statements of a text. A text with neither ";" nor a line break is one statement:
// the splitter cuts only there, so it is not run for the common single statement.
QStringList Sentencias(const QString &sql)
{
    for (const QChar c : sql) {
        if (c == QLatin1Char(';') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            return DividirSentencias(sql);
    }
    // Blank text gives an empty list: Execute then runs nothing and succeeds, while the calls that
    // demand exactly one statement raise an error.
    const QString limpio = sql.trimmed();
    return limpio.isEmpty() ? QStringList() : QStringList{limpio};
}

// "BEGIN TRAN" / "BEGIN TRANSACTION [name]", as the program writes it.
bool AbreTransaccion(const QString &sentencia)
{
    // TRAN must follow, so a plain BEGIN that opens a block does not count.
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*BEGIN\s+(DISTRIBUTED\s+)?TRAN(SACTION)?\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return forma.match(sentencia).hasMatch();
}

} // namespace

bool NucleoConexion::EjecutarPrograma(
    const QString &sql, const QVariantList &parametros, ResultadoSentencia *resultado, bool lanzar)
{
    // Working copies, because the dialect may write values into the text and change the list; the
    // caller's arguments stay as they were.
    QString texto = sql;
    QVariantList valores = parametros;
    try {
        dialecto->EscribirValores(texto, valores);
    } catch (const ErrorVB &e) {
        // A value no literal carries: the statement does not run.
        errores.Agregar({e.Number(), e.Description(), {}, sql});
        if (lanzar)
            throw;
        return false;
    }
    QStringList bases;
    const QString adaptado = dialecto->AdaptarSql(texto, &bases);
    // Attached before running, since the adapted statement refers to them. The first one that
    // fails stops the statement.
    for (const QString &base : bases) {
        ErrorConexion error;
        if (!motor->AdjuntarBase(base, error)) {
            error.Sql = texto;
            errores.Agregar(error);
            if (lanzar)
                throw ErrorVB(
                    error.NativeError, error.Description, QStringLiteral("clsAccesoDatos"));
            return false;
        }
    }
    // The unadapted text goes along so that an error shows the server's SQL, not the engine's.
    return EjecutarSinAdaptar(adaptado, valores, resultado, lanzar, texto);
}

bool NucleoConexion::EjecutarSinAdaptar(const QString &sql, const QVariantList &parametros,
    ResultadoSentencia *resultado, bool lanzar, const QString &sqlOriginal)
{
    ErrorConexion error;
    if (motor->Ejecutar(sql, parametros, resultado, error))
        return true;
    // Mapped before it is stored, so the collection and the exception carry the same number.
    error.NativeError = dialecto->NumeroErrorNativo(error.NativeError, error.Description);
    error.Sql = sqlOriginal.isEmpty() ? sql : sqlOriginal;
    errores.Agregar(error);
    if (lanzar)
        throw ErrorVB(error.NativeError, error.Description, QStringLiteral("clsAccesoDatos"));
    return false;
}

Conexion::Conexion()
    : nucleo_(std::make_shared<NucleoConexion>())
{
    // The core has a dialect from the start, so Dialecto and Errors can be used before any
    // connection is opened; only the engine is missing.
    nucleo_->dialecto = DialectoSql::Crear(DialectoSql::Motor::SqlServer);
}

Conexion::~Conexion()
{
    Close();
}

bool Conexion::Abrir(const DestinoConexion &destino, std::unique_ptr<MotorBD> motor,
    std::unique_ptr<DialectoSql> dialecto, ErrorConexion &error)
{
    Close();
    // A new core: recordsets of the previous connection no longer reach this one.
    nucleo_ = std::make_shared<NucleoConexion>();
    nucleo_->dialecto = std::move(dialecto);
    // The engine joins the core only after it opens. On failure the connection stays closed, but
    // the new core keeps the error for Errors to show.
    if (!motor->Abrir(destino, error)) {
        nucleo_->errores.Agregar(error);
        return false;
    }
    nucleo_->motor = std::move(motor);
    // The destination's time-out replaces any value set earlier through SetCommandTimeout.
    tiempoEspera_ = destino.tiempoEsperaSegundos;
    nucleo_->motor->FijarTiempoEspera(tiempoEspera_);
    return true;
}

void Conexion::FijarDialecto(std::unique_ptr<DialectoSql> dialecto)
{
    // Ignored while open: the dialect must not change under an engine in use.
    if (!Abierta())
        nucleo_->dialecto = std::move(dialecto);
}

void Conexion::ExigirAbierta() const
{
    if (!Abierta())
        throw ErrorVB(ErrorVB::ObjetoCerrado,
            QStringLiteral("No se permite la operación si el objeto está cerrado."),
            QStringLiteral("clsAccesoDatos"));
}

bool Conexion::Abierta() const
{
    // The engine pointer is null before Abrir succeeds and after Close, so it is tested first.
    return nucleo_->motor && nucleo_->motor->Abierto();
}

int Conexion::State() const
{
    return Abierta() ? 1 : 0;
}

bool Conexion::EnTransaccion() const
{
    return Abierta() && nucleo_->motor->EnTransaccion();
}

bool Conexion::ComprobarEscritura()
{
    // A closed connection has no lock to wait for, so it does not count as blocked.
    if (!Abierta())
        return true;
    ErrorConexion error;
    if (nucleo_->motor->ComprobarEscritura(error))
        return true;
    error.NativeError = nucleo_->dialecto->NumeroErrorNativo(error.NativeError, error.Description);
    nucleo_->errores.Agregar(error);
    return false;
}

void Conexion::TrasLaTransaccion(std::function<void()> accion)
{
    // Queued first even when no transaction is open; the next call then runs it at once. On a
    // closed connection it is discarded without running.
    trasLaTransaccion_.push_back(std::move(accion));
    AtenderFinDeTransaccion();
}

void Conexion::AtenderFinDeTransaccion()
{
    if (trasLaTransaccion_.empty() || EnTransaccion())
        return;
    // The queue is emptied before anything runs, because an action may call Execute, which comes
    // back here and would otherwise run the same actions again.
    auto acciones = std::exchange(trasLaTransaccion_, {});
    // An action that executes SQL clears the shared errors, so they are copied here and put back
    // at the end.
    const ErroresConexion errores = nucleo_->errores;
    for (const auto &accion : acciones) {
        try {
            // Tested for each action, since an earlier one may have closed the connection.
            if (Abierta())
                accion();
        } catch (...) {
            // The action's failure is its own; the statement that ended the transaction
            // keeps its result.
        }
    }
    nucleo_->errores = errores;
}

void Conexion::Close()
{
    trasLaTransaccion_.clear();
    if (nucleo_->motor)
        nucleo_->motor->Cerrar();
    // Only the engine goes; the core stays, so errors and dialect remain readable after closing.
    // Calling Close again does no harm.
    nucleo_->motor.reset();
}

void Conexion::SetCommandTimeout(int segundos)
{
    tiempoEspera_ = segundos;
    if (Abierta())
        nucleo_->motor->FijarTiempoEspera(segundos);
}

void Conexion::SetIsolationLevel(int nivel)
{
    aislamiento_ = nivel;
    if (Abierta())
        nucleo_->motor->FijarAislamiento(nivel);
}

void Conexion::SetDefaultDatabase(const QString &nombre)
{
    baseDefecto_ = nombre;
    if (Abierta())
        nucleo_->motor->FijarBasePorDefecto(nombre);
}

bool Conexion::Execute(const QString &sql, long *registrosAfectados, int, Recordset *rs)
{
    ExigirAbierta();
    nucleo_->errores.Clear();
    qint64 afectados = 0;
    bool conResultado = false;
    const QStringList sentencias = Sentencias(sql);
    for (const QString &sentencia : sentencias) {
        ResultadoSentencia r;
        // Failures are recorded rather than raised, so the loop can go on to the next statement.
        if (!nucleo_->EjecutarPrograma(sentencia, {}, &r, false)) {
            // A transaction that could not begin (another workstation holds the database)
            // ends the batch: its statements would otherwise run and stay one by one.
            if (AbreTransaccion(sentencia))
                break;
            continue;
        }
        // Adds up over the batch: two updates of 3 and 2 rows report 5.
        afectados += r.afectadas;
        // Having columns is what marks a result set, so a SELECT with no rows still counts as the
        // first one.
        if (rs && !conResultado && !r.columnas.empty()) {
            rs->Cargar(std::move(r));
            conResultado = true;
        }
    }
    if (registrosAfectados)
        *registrosAfectados = static_cast<long>(afectados);
    const bool sinErrores = nucleo_->errores.Count() == 0;
    AtenderFinDeTransaccion();
    return sinErrores;
}

void Conexion::AbrirConsulta(const QString &sql, Recordset &rs, bool actualizable)
{
    ExigirAbierta();
    nucleo_->errores.Clear();
    // Closing first lets Abierto tell, in the loop below, whether a result set has already been
    // taken.
    rs.Close();
    const QStringList sentencias = Sentencias(sql);
    for (const QString &sentencia : sentencias) {
        QStringList bases;
        // Adapted here instead of through EjecutarPrograma, because the row id column has to be
        // inserted into the adapted text.
        QString adaptado = nucleo_->dialecto->AdaptarSql(sentencia, &bases);
        for (const QString &base : bases) {
            ErrorConexion error;
            if (!nucleo_->motor->AdjuntarBase(base, error)) {
                error.Sql = sentencia;
                nucleo_->errores.Agregar(error);
                throw ErrorVB(
                    error.NativeError, error.Description, QStringLiteral("clsAccesoDatos"));
            }
        }
        QString tabla;
        QStringList clave;
        QString columnaId;
        if (actualizable && !rs.Abierto()) {
            QString alias;
            tabla = TablaUnica(adaptado, alias);
            if (!tabla.isEmpty()) {
                if (nucleo_->motor->TieneIdDeFila()) {
                    // Once a table has an alias, its columns must be qualified by that alias.
                    const QString origen = alias.isEmpty() ? tabla : alias;
                    const int select
                        = adaptado.indexOf(QLatin1String("SELECT"), 0, Qt::CaseInsensitive);
                    // TablaUnica accepts only text that starts with SELECT, so this is the outer
                    // one and 6 is its length. "SELECT Id FROM Clientes c" becomes "SELECT c.rowid
                    // AS __qv_idfila, Id FROM Clientes c".
                    adaptado.insert(
                        select + 6, QStringLiteral(" %1.rowid AS %2,").arg(origen, ColumnaIdFila));
                    clave << QStringLiteral("rowid");
                    columnaId = ColumnaIdFila;
                } else {
                    // Without row ids the engine supplies the key columns and the query text stays
                    // unchanged.
                    clave = nucleo_->motor->ClaveDeFila(tabla);
                }
            }
        }
        ResultadoSentencia r;
        if (!columnaId.isEmpty()
            && !nucleo_->EjecutarSinAdaptar(adaptado, {}, &r, false, sentencia)) {
            // A view or a table without row ids: read it as it stands, without writes.
            nucleo_->errores.Clear();
            // Adapting again recovers the text without the inserted column. This second attempt
            // raises its failure.
            adaptado = nucleo_->dialecto->AdaptarSql(sentencia);
            clave.clear();
            columnaId.clear();
            tabla.clear();
            r = ResultadoSentencia{};
            nucleo_->EjecutarSinAdaptar(adaptado, {}, &r, true, sentencia);
        } else if (columnaId.isEmpty()) {
            // No row id was added, so this is the only run. When the attempt with the row id
            // succeeds, neither branch applies and r already holds its rows.
            nucleo_->EjecutarSinAdaptar(adaptado, {}, &r, true, sentencia);
        }
        // Core, table and key are what let the recordset write back; an empty table means it
        // cannot.
        if (!rs.Abierto() && !r.columnas.empty())
            rs.Cargar(std::move(r), nucleo_, tabla, clave, columnaId);
    }
    // No statement returned columns, so the caller still receives a loaded recordset, with nothing
    // in it.
    if (!rs.Abierto())
        rs.Cargar(ResultadoSentencia{});
}

void Conexion::AbrirConsultaLectura(
    const QString &sql, const QVariantList &parametros, Recordset &rs)
{
    ExigirAbierta();
    nucleo_->errores.Clear();
    rs.Close();
    const QStringList sentencias = Sentencias(sql);
    static const QRegularExpression select(
        QStringLiteral(R"(^SELECT\b)"), QRegularExpression::CaseInsensitiveOption);
    // Checked before the engine is touched; a query starting with WITH is refused too. By then rs
    // is already closed.
    if (sentencias.size() != 1 || !select.match(sentencias.first()).hasMatch())
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Solo se admite una consulta SELECT de lectura."),
            QStringLiteral("clsAccesoDatos"));
    ResultadoSentencia r;
    nucleo_->EjecutarPrograma(sentencias.first(), parametros, &r, true);
    rs.Cargar(std::move(r));
}

bool Conexion::EjecutarConValores(
    const QString &sql, const QVariantList &valores, long *registrosAfectados)
{
    ExigirAbierta();
    nucleo_->errores.Clear();
    const QStringList sentencias = Sentencias(sql);
    if (sentencias.size() != 1)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Solo se admite una sentencia con sus valores."),
            QStringLiteral("clsAccesoDatos"));
    ResultadoSentencia r;
    const bool hecho = nucleo_->EjecutarPrograma(sentencias.first(), valores, &r, false);
    // Written only on success, unlike Execute, which fills it in either case.
    if (hecho && registrosAfectados)
        *registrosAfectados = static_cast<long>(r.afectadas);
    // Also after a failure, since the engine may have dropped the transaction.
    AtenderFinDeTransaccion();
    return hecho;
}

Recordset Conexion::OpenSchema(int esquema, const QStringList &restricciones)
{
    ExigirAbierta();
    if (esquema != ado::adSchemaColumns)
        throw ErrorVB(
            ErrorVB::LlamadaNoValida, QStringLiteral("Esquema no disponible: %1").arg(esquema));
    // The third restriction is the table; value() gives an empty string when the list is shorter.
    const QString tabla = restricciones.value(2);
    ResultadoSentencia r;
    r.columnas = {{QStringLiteral("TABLE_CATALOG"), ado::adVarWChar, 128, {}},
        {QStringLiteral("TABLE_NAME"), ado::adVarWChar, 128, {}},
        {QStringLiteral("COLUMN_NAME"), ado::adVarWChar, 128, {}},
        {QStringLiteral("ORDINAL_POSITION"), ado::adInteger, 4, {}},
        {QStringLiteral("DATA_TYPE"), ado::adInteger, 4, {}},
        {QStringLiteral("CHARACTER_MAXIMUM_LENGTH"), ado::adInteger, 4, {}}};
    int posicion = 0;
    for (const auto &c : nucleo_->motor->ColumnasDeTabla(tabla)) {
        // Values must follow the order of the columns declared above. Positions start at 1.
        r.filas.push_back({restricciones.value(0), tabla, c.nombre, ++posicion, c.tipo, c.tamano});
    }
    Recordset rs;
    rs.Cargar(std::move(r));
    return rs;
}
