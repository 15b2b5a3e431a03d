#pragma once

#include "MotorBD.h"

#include <QByteArray>
#include <QHash>
#include <QString>

struct sqlite3;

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

    QString nombreConexion_;
    QString carpetaDatos_;
    sqlite3 *db_ = nullptr;
    QHash<QByteArray, ColumnaResultado> tiposDeclarados_;
    QHash<QByteArray, QString> nombres_;
};
