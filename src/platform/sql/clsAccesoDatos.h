#pragma once

#include "Conexion.h"
#include "ErrorVB.h"
#include "Recordset.h"

#include <QString>
#include <QVariant>

// The data-access component: one object per connection, holding its settings and the
// live connection. Callers write T-SQL; the component adapts it to the engine.
//
// Engine choice: an empty server, or one naming an existing folder, is the embedded
// database <folder or the program's datos folder>/<BaseDeDatos>.db; any other server
// is SQL Server through ODBC, DSN-less, with the driver named in "Morvelt.INI"
// (section ODBC, key Driver).
class clsAccesoDatos
{
public:
    clsAccesoDatos();
    ~clsAccesoDatos();
    clsAccesoDatos(const clsAccesoDatos &) = delete;
    clsAccesoDatos &operator=(const clsAccesoDatos &) = delete;

    // Settings, read and written by callers before Conectar.
    QString Servidor;
    QString BaseDeDatos;
    QString Usuario;
    QString Clave;
    QString Proveedor;

    // The connection text in use (without the password).
    QString CadenaConexion() const;
    // "SQLITE" for the embedded engine, "SQLOLEDB" for SQL Server.
    QString ProveedorConexion() const;

    // Connects with the settings made before. `cadenaExtra`, when not empty, is a full
    // ODBC connection text used as it stands. True when connected; on failure the
    // reason is in Conexion().Errors() and in UltimoError().
    bool Conectar(bool pedirDatos = false, long opciones = 0, const QString &cadenaExtra = {},
        bool reservado1 = false, bool reservado2 = false);
    bool Conectado() const;
    // Writing false closes the connection.
    void SetConectado(bool conectado);
    QString UltimoError() const { return ultimoError_; }

    class Conexion &Conexion() { return conexion_; }
    const class Conexion &Conexion() const { return conexion_; }

    // Opens a query. Cursor 0 and lock 1 read; lock 2 or 3 give a recordset that writes
    // back to its one table. Run-time errors (a failing query, a closed connection)
    // are raised as ErrorVB and kept in the connection's Errors.
    bool AbrirRecordset(const QString &sql, Recordset &rs, class Conexion *cn = nullptr,
        int cursor = 0, int bloqueo = 1, bool reservado1 = true, bool reservado2 = true);
    void CerrarRecordset(Recordset &rs);

    // Runs one statement or a script (see Conexion::Execute): failures are not raised
    // but stay in the connection's Errors. True when none failed.
    bool Ejecutar(const QString &sql, long *registrosAfectados = nullptr, Recordset *rs = nullptr);

    // The value as an SQL literal. Mark "'": a text as the engine's text literal (quoted,
    // apostrophes doubled; N'...' on the server beyond Latin-1), a date or date-time in
    // the engine's form, bytes as the engine's binary literal, a number quoted, True/False
    // as 1/0. Mark "@": a bare number ("." as decimal mark, an empty text gives NULL, a
    // text that is not a number raises ErrorVB 13). Mark "#": a date (an es-AR text
    // "dd/mm/yyyy [hh:mm[:ss]]" is read as such). A null value gives NULL. Numbers are
    // written as DialectoSql::LiteralNumero writes them: NaN, an infinity or a whole
    // number beyond the 64-bit range raise ErrorVB 6.
    QString FormatoSql(const QVariant &valor, const QString &marca = QStringLiteral("'")) const;
    // An es-AR date text as a date literal; ErrorVB 13 when it is not a date. Two-digit
    // years are 20yy.
    QString FormatoSqlFecha(const QString &textoEsAr) const;
    QString AdaptarSql(const QString &sql) const;
    const DialectoSql &Dialecto() const { return conexion_.Dialecto(); }

    // The column of the first row whose key column holds the value and that meets the
    // extra condition; the empty text when there is none. Key type 8 is a text key.
    QVariant ObtenerValor(const QString &tabla, const QVariant &valorClave, const QString &campo,
        const QString &campoClave, int tipoClave = 8, const QString &condicion = {},
        bool reservado1 = true, int reservado2 = 0);
    // True when such a row exists; it comes back in `rs` when given.
    bool ExisteRegistro(const QString &tabla, const QVariant &valorClave, const QString &campoClave,
        Recordset *rs = nullptr, int tipoClave = 8, const QString &condicion = {},
        bool reservado = true);
    bool BuscarRegistro(const QString &tabla, const QVariant &valorClave, const QString &campoClave,
        Recordset *rs = nullptr, int tipoClave = 8, const QString &condicion = {},
        bool reservado = false);
    // The highest value of the column over the rows that meet the condition.
    QVariant MaximoValor(const QString &tabla, const QString &columna, int tipoClave = 8,
        const QString &condicion = {});

    // The component's error box; returns the VB answer (4 retry, 5 ignore, ...).
    int MostrarError(const ErrorVB &error, int botones = -1, const QString &rutina = {});

    static bool EsCampoFecha(int tipo);
    static bool EsCampoTexto(int tipo);
    static bool EsCampoNumerico(int tipo);
    static bool EsCampoDecimal(int tipo);
    static bool EsCampoLogico(int tipo);

    // Where the settings point: the engine and its file or connection text.
    DestinoConexion Destino(const QString &cadenaExtra = {}) const;
    bool EsEmbebida() const;
    // The rule for a server text: empty, or naming an existing folder, is the embedded
    // database.
    static bool EsServidorEmbebido(const QString &servidor);

private:
    QString CondicionClave(const QString &campoClave, const QVariant &valorClave, int tipoClave,
        const QString &condicion) const;

    class Conexion conexion_;
    QString ultimoError_;
    QString cadenaSinClave_;
};
