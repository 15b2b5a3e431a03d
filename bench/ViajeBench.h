/*
 * Builds the data the trip benchmarks measure against and gives them the tools to measure it.
 * GenerarViaje, and AgregarAsientosDelMes where a busy month is wanted, write rows through their
 * own short-lived SQLite connections. ConectarSesionBench then opens the program's session and
 * digs out the raw handle under it, on which a trace with AlEjecutar can record what a load runs.
 * CargaSinVentana performs that load into plain lists, and Reproducir repeats the recorded
 * statements on the same handle, so that the program's cost can be set against that of SQLite
 * alone.
 */
#pragma once

// What the trip benchmarks share: a generated trip, the capture of the statements a
// connection runs, their bare replay, and the process's peak memory.

#include "CargaPlanilla.h"
#include "DisenoListas.h"
#include "Dll_Display.h"
#include "EntornoBench.h"
#include "ErrorVB.h"
#include "FuncionesSqlite.h"
#include "ListaVista.h"
#include "ResumenRemitos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

// Branch 0003, number 00000001, letter X. GenerarViaje also writes these three parts as separate
// literals in MV_APLICACION, so a change here has to be made there too.
inline const QString Viaje = QStringLiteral("000300000001X");

// The trip load's banner: silent, or the window's (Dll_Display, as FrmCobranzasReparto).
class AvisoCarga : public CargaPlanilla::Aviso
{
public:
    explicit AvisoCarga(bool conCartel)
        : conCartel_(conCartel)
    { }
    void Inicio() override
    {
        if (conCartel_)
            Dll_Display::Compartido().CartelInicio(QStringLiteral("Cargando Datos"), true);
    }
    // The result tells the load whether to cancel; without the banner it stays false, so a silent
    // load runs to its end.
    bool Mostrar(const QString &linea1) override
    {
        bool cancelado = false;
        if (conCartel_)
            Dll_Display::Compartido().CartelMostrar(cancelado, QVariant(linea1));
        return cancelado;
    }
    void Cerrar() override
    {
        if (conCartel_)
            Dll_Display::Compartido().CartelCerrar();
    }
    // Answers a load error with Abort after printing it, so that no dialog waits for an operator
    // during a run.
    int Error(const ErrorVB &error) override
    {
        std::fprintf(stderr, "error en la carga: %s\n", error.what());
        return vb::Abort;
    }

private:
    bool conCartel_;
};

// Runs every statement in the text, separated by semicolons, and stops at the first that fails.
// Statements before it keep their effect unless the caller's transaction is abandoned. The echo on
// stderr is cut at 300 characters because the batches are long.
inline int Sql(sqlite3 *db, const std::string &sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "%s\n%s\n", error ? error : "?", sql.substr(0, 300).c_str());
    sqlite3_free(error);
    return rc;
}

// A trip of n invoices on branch 0003, linked to trip 000300000001X, over the four demo
// customers.
inline bool GenerarViaje(const QString &archivo, int n)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK)
        return false;
    // SQLite keeps application-defined functions per connection, so this new one needs its own
    // registration before it runs any statement.
    RegistrarFuncionesQV(db);
    const QDate hoy = QDate::currentDate();
    const std::string fecha = hoy.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
    const std::string mes = std::to_string(hoy.month());
    const std::string anio = std::to_string(hoy.year());
    // One transaction for the whole trip: it avoids a disk commit per row, and when any step fails
    // COMMIT is skipped and closing the connection rolls everything back.
    bool ok = Sql(db, "BEGIN") == SQLITE_OK;
    ok = ok
        && Sql(db,
               "INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, NOMBRE_CHOFER, VEHICULO, ANULADO) "
               "VALUES ('VJ  ', '000300000001X', '"
                   + fecha + "', 'BENCH', 'AA000AA', 0)")
            == SQLITE_OK;
    const char *cuentas[] = {"1130001", "1130002", "1130003", "1130004"};
    for (int i = 1; ok && i <= n; ++i) {
        char numero[16];
        // The remainder keeps the number within eight digits, which the buffer holds. Invoice 1
        // becomes 00000001 and its id 000300000001A, which differs from the trip's id only in the
        // letter.
        std::snprintf(numero, sizeof numero, "%08d", i % 100000000);
        const std::string id = std::string("0003") + numero + "A";
        const std::string cuenta = cuentas[i % 4];
        // For i = 57 this gives 107.57, and for i = 7 it gives 107.7, since the fraction is not
        // padded.
        const std::string importe = std::to_string(100 + i % 50) + "." + std::to_string(i % 100);
        const std::string asiento = std::to_string(1000 + i);
        std::string s = "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, "
                        "NOMBRE, IMPORTE, SUCURSAL, NUMERO, LETRA, UNEGOCIO, ANULADO) VALUES ('"
            + fecha + "', 'FC  ', '" + id + "', 0, '" + cuenta + "', 'CLIENTE " + cuenta + "', "
            + importe + ", '0003', '" + numero + "', 'A', '   1', 0);";
        for (int secuencia = 1; secuencia <= 2; ++secuencia)
            s += "INSERT INTO MV_ASIENTOS (FECHA, FECHASUBDIARIO, MES_OPERATIVO, [NUMERO ASIENTO], "
                 "CUENTA, SECUENCIA, CABIMPORTE, [Debe-Haber], IMPORTE, PERIODO, TC, SUCURSAL, "
                 "NUMERO, LETRA, TIPO_REG, DETALLE, MONEDA, COTIZACION, IDCAJAS, UNEGOCIO, "
                 "CPTE_ORIGEN) VALUES ('"
                + fecha + "', '" + fecha + "', " + mes + ", " + asiento + ", '"
                + (secuencia == 1 ? cuenta : std::string("4110001")) + "', "
                + std::to_string(secuencia) + ", " + importe + ", '" + (secuencia == 1 ? "D" : "H")
                + "', " + importe + ", " + anio + ", 'FC', '0003', '" + numero
                + "', 'A', 'VT  ', 'Factura A 0003-" + numero + "', '   1', 1, '   1', '   1', '"
                + Viaje.toStdString() + "');";
        // Two goods lines of 2 and 50.5, so each invoice adds up to 4 in CANT_BL and 101 in
        // CANT_KG. The article code is padded to 25 characters.
        for (int linea = 1; linea <= 2; ++linea)
            s += "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
                 "SECUENCIA, CANT_BL, CANT_KG, IMPORTE) VALUES ('FC  ', '"
                + id + "', 0, printf('%-25s', 'HAR0050'), " + std::to_string(linea) + ", 2, 50.5, "
                + importe + ");";
        // This row is what ties the invoice to the trip: VJ is the applying voucher and FC the
        // origin. Its amount is 0, so the link itself pays nothing of the invoice.
        s += "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
             "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
             "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES ('"
            + cuenta + "', 'VJ', '0003', '00000001', 'X', 'FC', '0003', '" + numero + "', 'A', 0, '"
            + Viaje.toStdString() + "', '" + id + "', 0);";
        ok = Sql(db, s) == SQLITE_OK;
    }
    ok = ok && Sql(db, "COMMIT") == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// `lineas` entry lines of other vouchers in the current month (branch 0009, register
// type VT, two lines per entry), as a busy month holds them before the trip is recorded.
inline bool AgregarAsientosDelMes(const QString &archivo, int lineas)
{
    // Asking for no lines counts as success, and the database is not even opened.
    if (lineas <= 0)
        return true;
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK)
        return false;
    RegistrarFuncionesQV(db);
    const QDate hoy = QDate::currentDate();
    const std::string fecha = hoy.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
    const std::string mes = std::to_string(hoy.month());
    const std::string anio = std::to_string(hoy.year());
    bool ok = Sql(db, "BEGIN") == SQLITE_OK;
    sqlite3_stmt *s = nullptr;
    // Prepared once and run per line; just the five values that vary are parameters, the rest is
    // fixed in the text.
    const std::string sql = "INSERT INTO MV_ASIENTOS (FECHA, FECHASUBDIARIO, MES_OPERATIVO, "
                            "[NUMERO ASIENTO], CUENTA, SECUENCIA, CABIMPORTE, [Debe-Haber], "
                            "IMPORTE, PERIODO, TC, SUCURSAL, NUMERO, LETRA, TIPO_REG, DETALLE, "
                            "MONEDA, COTIZACION, IDCAJAS, UNEGOCIO) VALUES ('"
        + fecha + "', '" + fecha + "', " + mes + ", ?1, ?2, ?3, 100, ?4, 100, " + anio
        + ", 'FC', '0009', ?5, 'A', 'VT  ', 'Factura de otro reparto', '   1', 1, '   1', "
          "'   1')";
    ok = ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK;
    for (int i = 0; ok && i < lineas; ++i) {
        const int asiento = 500000 + i / 2;
        const int secuencia = i % 2 + 1;
        char numero[16];
        std::snprintf(numero, sizeof numero, "%08d", asiento);
        sqlite3_bind_int(s, 1, asiento);
        sqlite3_bind_text(s, 2, secuencia == 1 ? "1130001" : "4110001", -1, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, secuencia);
        sqlite3_bind_text(s, 4, secuencia == 1 ? "D" : "H", -1, SQLITE_STATIC);
        // `numero` is a local of this pass, so SQLite is told to copy it; the literals bound above
        // outlive the statement and need no copy.
        sqlite3_bind_text(s, 5, numero, -1, SQLITE_TRANSIENT);
        ok = sqlite3_step(s) == SQLITE_DONE;
        if (!ok)
            std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        sqlite3_reset(s);
    }
    // Must come before the close, which SQLite refuses while a statement is still alive. A null
    // statement, left by a failed prepare, is accepted.
    sqlite3_finalize(s);
    ok = ok && Sql(db, "COMMIT") == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The statements a connection runs, as they ran.
struct Captura
{
    // Lets the trace stay installed while warm-up loads go unrecorded.
    bool activa = false;
    std::vector<std::string> sentencias;
};

// Callback for sqlite3_trace_v2 with SQLITE_TRACE_STMT: `p` is the statement about to run and `x`
// its text, which for a trigger's statement is a comment starting with two dashes. Those are left
// out because replaying the outer statement fires the trigger again.
inline int AlEjecutar(unsigned, void *contexto, void *p, void *x)
{
    auto *captura = static_cast<Captura *>(contexto);
    const char *texto = static_cast<const char *>(x);
    if (!captura->activa || (texto && texto[0] == '-' && texto[1] == '-'))
        return 0; // a trigger's statement
    auto *sentencia = static_cast<sqlite3_stmt *>(p);
    if (sqlite3_bind_parameter_count(sentencia) == 0) {
        captura->sentencias.emplace_back(texto);
        return 0;
    }
    // Bound values written into the text, so that the bare run does the same.
    char *expandida = sqlite3_expanded_sql(sentencia);
    // The expansion is null when memory runs out or the text would pass SQLite's length limit; the
    // text with its placeholders is kept then.
    captura->sentencias.emplace_back(expandida ? expandida : texto);
    sqlite3_free(expandida);
    return 0;
}

// Finds the handle among Qt's open connections by comparing files, so the path may be spelt
// differently. The handle still belongs to the Qt connection: callers must not close it, nor use
// it once that connection is gone.
inline sqlite3 *ManejadorDe(const QString &archivo)
{
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a closed connection merely because it is being looked
        // at.
        QSqlDatabase bd = QSqlDatabase::database(nombre, false);
        if (QFileInfo(bd.databaseName()) == QFileInfo(archivo)) {
            const QVariant h = bd.driver()->handle();
            // The variant holds a pointer whose type depends on the driver, so the type name is
            // checked before the cast.
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                return *static_cast<sqlite3 *const *>(h.constData());
        }
    }
    return nullptr;
}

// Replays the statements bare; returns the seconds taken and counts the failures.
inline double Reproducir(sqlite3 *db, const std::vector<std::string> &sentencias, int &fallas)
{
    QElapsedTimer reloj;
    reloj.start();
    long long suma = 0;
    for (const std::string &sql : sentencias) {
        sqlite3_stmt *s = nullptr;
        // Compiling is inside the timed span, once per recorded statement, even for repeated
        // texts. `fallas` is added to, not reset, so it accumulates over several replays.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ++fallas;
            continue;
        }
        const int columnas = sqlite3_column_count(s);
        int rc;
        // Each column of each row is read, so that the replay also pays for fetching the values
        // and not just for stepping.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW)
            for (int i = 0; i < columnas; ++i)
                suma += sqlite3_column_bytes(s, i) + sqlite3_column_type(s, i);
        if (rc != SQLITE_DONE)
            ++fallas;
        sqlite3_finalize(s);
    }
    const double segundos = reloj.nsecsElapsed() / 1e9;
    if (suma < 0) // keeps the reads from being optimised away
        std::puts("");
    return segundos;
}

// Copies the whole database through SQLite's backup interface, replacing what `destino` held. The
// step of -1 takes all pages in one call, and finishing a null backup is harmless.
inline bool Copiar(sqlite3 *origen, const QString &destino)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(destino).constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_backup *copia = sqlite3_backup_init(db, "main", origen, "main");
    const bool ok = copia && sqlite3_backup_step(copia, -1) == SQLITE_DONE;
    sqlite3_backup_finish(copia);
    sqlite3_close(db);
    return ok;
}

// Seconds of processor time of the process so far (the waits for the disk left out).
inline double Cpu()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// The session as the demo user, connected to the benchmark's database: the engine's
// SQLite connection, or nullptr (the reason on stderr).
inline sqlite3 *ConectarSesionBench(const QString &archivo)
{
    Sesion &sesion = Sesion::Actual();
    sesion.gUsuario = QStringLiteral("DEMO");
    sesion.gPassword = QStringLiteral("demo");
    sesion.gCaja = QStringLiteral("1");
    sesion.gPeriodo = QDate::currentDate().year();
    clsAccesoDatos &bd = sesion.gBD();
    // The name matches the BENCH.db file that CrearBaseBench makes; it and the user must be set
    // before Conectar.
    bd.BaseDeDatos = QStringLiteral("BENCH");
    bd.Usuario = QStringLiteral("DEMO");
    if (!bd.Conectar()) {
        std::fprintf(stderr, "no se pudo conectar: %s\n", qPrintable(bd.UltimoError()));
        return nullptr;
    }
    // Searched for after connecting, because the connection has to be in Qt's list by then.
    sqlite3 *manejador = ManejadorDe(archivo);
    if (!manejador)
        std::fprintf(stderr, "no se encontró la conexión SQLite del componente\n");
    return manejador;
}

// The trip load as the window runs it, without the window: CargaPlanilla into three
// bare lists.
struct CargaSinVentana
{
    explicit CargaSinVentana(clsAccesoDatos &bd)
        : cantidades(bd)
        , carga(bd, cantidades)
    {
        comprobantes.SetCasillas(true);
        p.guia = Viaje;
        p.tcCreditoCaja = QStringLiteral("EGRC");
    }
    // One load, with or without the banner; the seconds it took.
    double Cargar(bool conCartel)
    {
        // Columns are laid out and old rows removed before the clock starts, so repeated loads
        // begin from empty lists and the clearing is not measured.
        DisenoListas::Encolumnar(comprobantes, gastos, cobranzas);
        comprobantes.LimpiarFilas();
        gastos.LimpiarFilas();
        cobranzas.LimpiarFilas();
        AvisoCarga aviso(conCartel);
        QElapsedTimer reloj;
        reloj.start();
        carga.Cargar(p, true, true, true, {&comprobantes, &gastos, &cobranzas}, totales, aviso);
        return reloj.nsecsElapsed() / 1e9;
    }

    ListaVista comprobantes, gastos, cobranzas;
    // Declared before `carga`, which is constructed from it: members are initialised in
    // declaration order.
    const ResumenRemitos cantidades;
    const CargaPlanilla carga;
    CargaPlanilla::Parametros p;
    TotalesCarga totales;
};

// The process's peak resident memory so far, in MiB.
inline double MemoriaMaxima()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Linux reports ru_maxrss in KiB, hence the division. It is a high-water mark that does not go
    // down, so it covers everything run before the call.
    return uso.ru_maxrss / 1024.0;
}

} // namespace bench
