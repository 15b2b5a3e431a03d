#pragma once

#include "DialectoSql.h"
#include "ErroresConexion.h"
#include "MotorBD.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Recordset;

// What a connection's recordsets share with it: the engine, its dialect and the error
// collection. Recordsets hold it weakly, so a closed connection makes them read-only.
struct NucleoConexion
{
    std::unique_ptr<MotorBD> motor;
    std::unique_ptr<DialectoSql> dialecto;
    ErroresConexion errores;

    // Runs one statement written for the server: adapted to the engine, with any other
    // database it names made reachable. A failure is added to the errors (its number
    // mapped to the server's) and, when `lanzar`, raised as an ErrorVB.
    bool EjecutarPrograma(const QString &sql, const QVariantList &parametros,
        ResultadoSentencia *resultado, bool lanzar);
    // The same for a statement already in the engine's own SQL.
    bool EjecutarSinAdaptar(const QString &sql, const QVariantList &parametros,
        ResultadoSentencia *resultado, bool lanzar, const QString &sqlOriginal = {});
};

// The live connection of a data-access object: its Errors, time-out, isolation level,
// default database, Execute and Close.
class Conexion
{
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;

    ErroresConexion &Errors() { return nucleo_->errores; }
    const ErroresConexion &Errors() const { return nucleo_->errores; }

    // Runs one statement or a whole script: the text is split into statements, each is
    // run in turn and each failure is added to Errors, going on with the next one, as
    // the server does in a batch. BEGIN/COMMIT/ROLLBACK TRANSACTION are real
    // transactions. Errors is cleared first. True when no statement failed. The first
    // result set, if any, fills `rs`. A closed connection raises ErrorVB 3704.
    bool Execute(const QString &sql, long *registrosAfectados = nullptr, int opciones = -1,
        Recordset *rs = nullptr);

    int CommandTimeout() const { return tiempoEspera_; }
    void SetCommandTimeout(int segundos);
    int IsolationLevel() const { return aislamiento_; }
    void SetIsolationLevel(int nivel);
    QString DefaultDatabase() const { return baseDefecto_; }
    void SetDefaultDatabase(const QString &nombre);

    void Close();
    int State() const; // 0 closed, 1 open
    bool Abierta() const;
    bool EnTransaccion() const;
    // Runs `accion` once the transaction open now has ended (committed, rolled back, or
    // dropped by the engine), right after the statement that ended it; at once when none
    // is open. What the action runs on this connection leaves the caller's Errors as the
    // ending statement left them; its own failures are dropped. Closing the connection
    // first drops it. For what must not be undone with the transaction: an error row.
    void TrasLaTransaccion(std::function<void()> accion);
    // Whether a write could start now (waiting the command time-out): false when another
    // program holds the database for writing, with the reason added to Errors.
    bool ComprobarEscritura();

    // adSchemaColumns (4) with restrictions {catalog, schema, table}: TABLE_NAME,
    // COLUMN_NAME, ORDINAL_POSITION, DATA_TYPE (field type numbers),
    // CHARACTER_MAXIMUM_LENGTH.
    Recordset OpenSchema(int esquema, const QStringList &restricciones);

    const DialectoSql &Dialecto() const { return *nucleo_->dialecto; }

    // Component use.
    bool Abrir(const DestinoConexion &destino, std::unique_ptr<MotorBD> motor,
        std::unique_ptr<DialectoSql> dialecto, ErrorConexion &error);
    // Opens a query into `rs`; `actualizable` asks for a recordset that can write back
    // to its one table. Failures raise ErrorVB and are added to Errors.
    void AbrirConsulta(const QString &sql, Recordset &rs, bool actualizable);
    // Opens one SELECT written for the server with its values for the positional "?" marks
    // (bound, or written in where the dialect says so: DialectoSql::EscribirValores),
    // read-only. Anything but a single SELECT raises ErrorVB 5 before it reaches
    // the engine; failures raise ErrorVB and are added to Errors.
    void AbrirConsultaLectura(const QString &sql, const QVariantList &parametros, Recordset &rs);
    // Runs one statement written for the server with its values for the positional "?"
    // marks, as AbrirConsultaLectura takes them. Where they stay bound the engine keeps the
    // statement prepared, so running it again with other values does not read it again. Errors is
    // cleared first; a failure is added to it and gives false. More than one statement raises
    // ErrorVB 5 before it reaches the engine.
    bool EjecutarConValores(
        const QString &sql, const QVariantList &valores, long *registrosAfectados = nullptr);
    void FijarDialecto(std::unique_ptr<DialectoSql> dialecto);

private:
    void ExigirAbierta() const;
    // Runs the actions waiting for the end of a transaction once none is open.
    void AtenderFinDeTransaccion();

    std::shared_ptr<NucleoConexion> nucleo_;
    int tiempoEspera_ = 30;
    int aislamiento_ = 4096;
    QString baseDefecto_;
    std::vector<std::function<void()>> trasLaTransaccion_;
};
