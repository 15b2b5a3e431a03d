#pragma once

#include "MotorBD.h"

#include <QByteArray>
#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The embedded engine: a QSQLITE connection driven through the SQLite C API on its
// handle, with the program's collations and SQL functions registered.
class MotorSqlite : public MotorBD
{
public:
    MotorSqlite();
    ~MotorSqlite() override;

    bool Abrir(const DestinoConexion &destino, ErrorConexion &error) override;
    void Cerrar() override;
    bool Abierto() const override { return db_ != nullptr; }
    bool Ejecutar(const QString &sql, const QVariantList &parametros, ResultadoSentencia *resultado,
        ErrorConexion &error) override;
    void FijarTiempoEspera(int segundos) override;
    bool ComprobarEscritura(ErrorConexion &error) override;
    void FijarAislamiento(int nivel) override;
    // One file is one database: the default database is the file itself.
    void FijarBasePorDefecto(const QString &) override { }
    bool EnTransaccion() const override;
    QStringList ClaveDeFila(const QString &tabla) override;
    bool TieneIdDeFila() const override { return true; }
    bool AdjuntarBase(const QString &nombre, ErrorConexion &error) override;
    std::vector<ColumnaResultado> ColumnasDeTabla(const QString &tabla) override;

    // Field type and size from a declared column type ("VARCHAR(50)", "MONEY", ...).
    static ColumnaResultado TipoDeclarado(const QString &tipoDeclarado);

private:
    void FijarError(ErrorConexion &error, const QString &sql) const;
    ColumnaResultado TipoDeclaradoGuardado(const char *tipoDeclarado);
    // A column or table name as text, decoded once per connection.
    QString NombreGuardado(const char *nombre);

    // A statement kept prepared for the next time its text comes, with the columns of its
    // result as they were read from it.
    struct Preparada
    {
        sqlite3_stmt *sentencia = nullptr;
        std::vector<ColumnaResultado> cabecera;
        bool conCabecera = false;
        int repreparaciones = 0; // the engine's count when the columns were read
        quint64 uso = 0;
    };
    // Runs a prepared statement to its end, reading its rows into `resultado`. `guardada`
    // is its entry among the kept statements, if it is one; the statement is left reset.
    bool Correr(sqlite3_stmt *sentencia, Preparada *guardada, const QVariantList &parametros,
        ResultadoSentencia *resultado, ErrorConexion &error, const QString &sql);
    // Keeps a statement prepared, dropping the one used longest ago when they are many.
    Preparada &Guardar(const QByteArray &texto, sqlite3_stmt *sentencia);
    void Olvidar(const QByteArray &texto);
    void OlvidarTodas();

    QString nombreConexion_;
    QString carpetaDatos_;
    sqlite3 *db_ = nullptr;
    int tiempoEspera_ = 0; // milliseconds a statement waits for another program's lock
    QHash<QByteArray, ColumnaResultado> tiposDeclarados_;
    QHash<QByteArray, QString> nombres_;
    QHash<QByteArray, Preparada> preparadas_;
    quint64 usos_ = 0;
};
