#pragma once

#include "MotorBD.h"

// SQL Server through QODBC, DSN-less. The server takes the T-SQL as written; the
// statement text is only split by the component, as for the embedded engine.
class MotorOdbc : public MotorBD
{
public:
    MotorOdbc();
    ~MotorOdbc() override;

    bool Abrir(const DestinoConexion &destino, ErrorConexion &error) override;
    void Cerrar() override;
    bool Abierto() const override { return abierto_; }
    bool Ejecutar(const QString &sql, const QVariantList &parametros, ResultadoSentencia *resultado,
        ErrorConexion &error) override;
    // The command time-out: every statement's query time-out (SQL_ATTR_QUERY_TIMEOUT, set
    // on the statement handle before it runs; 0 waits without end), and the login
    // time-out of the next connection.
    void FijarTiempoEspera(int segundos) override { tiempoEspera_ = qMax(0, segundos); }
    void FijarAislamiento(int nivel) override;
    void FijarBasePorDefecto(const QString &nombre) override;
    bool EnTransaccion() const override;
    QStringList ClaveDeFila(const QString &tabla) override;
    bool TieneIdDeFila() const override { return false; }
    bool AdjuntarBase(const QString &, ErrorConexion &) override { return true; }
    std::vector<ColumnaResultado> ColumnasDeTabla(const QString &tabla) override;

    // The query time-out the driver took for the last statement run (seconds); -1 when it
    // could not be set (no statement handle, or the driver refused it).
    int TiempoEsperaSentencia() const { return tiempoEsperaSentencia_; }

private:
    // Transactions begun and not ended by the statements run here.
    void AnotarTransaccion(const QString &sql);

    QString nombreConexion_;
    int transaccionesAbiertas_ = 0;
    bool abierto_ = false;
    int tiempoEspera_ = 90;
    int tiempoEsperaSentencia_ = -1;
};
