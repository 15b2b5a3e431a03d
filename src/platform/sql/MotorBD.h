#pragma once

#include "ErroresConexion.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

// One column of a result, with its field type as the program tests it.
struct ColumnaResultado
{
    QString nombre;
    int tipo = 0; // ado::Tipo
    int tamano = 0; // DefinedSize
    QString tabla;
};

// The rows of a result as an engine handed them over, each value made a QVariant only when
// it is read: most queries read a few fields of a few rows of what they select.
class FilasCrudas
{
public:
    virtual ~FilasCrudas() = default;
    virtual int Cantidad() const = 0;
    // The value at a row and column, as a field of the given type (ado::Tipo) reads it.
    virtual QVariant Valor(int fila, int columna, int tipo) const = 0;
};

struct ResultadoSentencia
{
    std::vector<ColumnaResultado> columnas;
    // The rows: in `crudas` when the engine keeps them that way, else here.
    std::vector<std::vector<QVariant>> filas;
    std::shared_ptr<const FilasCrudas> crudas;
    qint64 afectadas = 0;

    int CantidadFilas() const
    {
        return crudas ? crudas->Cantidad() : static_cast<int>(filas.size());
    }
    QVariant Valor(int fila, int columna) const
    {
        if (crudas)
            return crudas->Valor(fila, columna, columnas[static_cast<size_t>(columna)].tipo);
        return filas[static_cast<size_t>(fila)][static_cast<size_t>(columna)];
    }
};

// Where and how to connect, as the component's settings decide it.
struct DestinoConexion
{
    enum class Tipo { Sqlite, Odbc } tipo = Tipo::Sqlite;
    QString archivo; // SQLite: the database file
    QString cadenaOdbc; // ODBC: the DSN-less connection text
    bool odbcHablaSqlite = false; // ODBC: the driver takes SQLite's SQL (a stand-in server)
    QString carpetaDatos; // SQLite: where attached databases are found
    int tiempoEsperaSegundos = 90;
};

// The engine behind one connection: runs statements already adapted to it.
class MotorBD
{
public:
    virtual ~MotorBD() = default;

    virtual bool Abrir(const DestinoConexion &destino, ErrorConexion &error) = 0;
    virtual void Cerrar() = 0;
    virtual bool Abierto() const = 0;

    // Runs one statement with its positional parameters. False on failure, with the
    // engine's error (its native code in NativeError, not yet mapped).
    virtual bool Ejecutar(const QString &sql, const QVariantList &parametros,
        ResultadoSentencia *resultado, ErrorConexion &error)
        = 0;

    virtual void FijarTiempoEspera(int segundos) = 0;
    // Whether a write could start now, waiting as long as the command time-out says: false,
    // with the engine's error, when another program holds the database for writing. A
    // server that locks by row has nothing to check up front.
    virtual bool ComprobarEscritura(ErrorConexion &) { return true; }
    // Isolation level as ADO numbers it (256 read uncommitted, 4096 read committed).
    virtual void FijarAislamiento(int nivel) = 0;
    virtual void FijarBasePorDefecto(const QString &nombre) = 0;
    virtual bool EnTransaccion() const = 0;

    // The columns that identify a row of the table for updates ("rowid" on SQLite).
    virtual QStringList ClaveDeFila(const QString &tabla) = 0;
    // Whether the engine hands out a hidden row id that a SELECT can carry.
    virtual bool TieneIdDeFila() const = 0;
    // Makes another database of the same server reachable by its name.
    virtual bool AdjuntarBase(const QString &nombre, ErrorConexion &error) = 0;
    // The columns of a table: name, field type, size.
    virtual std::vector<ColumnaResultado> ColumnasDeTabla(const QString &tabla) = 0;
};
