// Trip load and recording of collections on the embedded database, timed against the same
// SQL statements run bare through the sqlite3 C API on the same file, in the same run.
//
//   bench_grabacion [vouchers]       (1000 by default)
//
// A demo database gets a trip of N invoices (each with its header, its two entry lines,
// two goods lines and its trip link). The trip is loaded as the main window loads it
// (CargaPlanilla into the window's three lists), every voucher is checked for its balance
// and the whole trip is recorded (GrabacionCobranzas, one receipt and one transaction per
// voucher, banner included). Every statement the data-access component sends to SQLite is
// captured as it ran (sqlite3_trace_v2, bound values expanded); the captured statements
// are then replayed bare, each prepared, stepped to its end (every column of every row
// read) and finalized, on a copy of the database taken before the recording.

#include "CargaPlanilla.h"
#include "DisenoListas.h"
#include "Dll_Display.h"
#include "EntornoBench.h"
#include "FuncionesSqlite.h"
#include "GrabacionCobranzas.h"
#include "ListaVista.h"
#include "ResumenRemitos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

const QString Viaje = QStringLiteral("000300000001X");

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
    int Error(const ErrorVB &error) override
    {
        std::fprintf(stderr, "error en la carga: %s\n", error.what());
        return vb::Abort;
    }

private:
    bool conCartel_;
};

int Sql(sqlite3 *db, const std::string &sql)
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
bool GenerarViaje(const QString &archivo, int n)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK)
        return false;
    RegistrarFuncionesQV(db);
    const QDate hoy = QDate::currentDate();
    const std::string fecha = hoy.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
    const std::string mes = std::to_string(hoy.month());
    const std::string anio = std::to_string(hoy.year());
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
        std::snprintf(numero, sizeof numero, "%08d", i % 100000000);
        const std::string id = std::string("0003") + numero + "A";
        const std::string cuenta = cuentas[i % 4];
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
        for (int linea = 1; linea <= 2; ++linea)
            s += "INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
                 "SECUENCIA, CANT_BL, CANT_KG, IMPORTE) VALUES ('FC  ', '"
                + id + "', 0, printf('%-25s', 'HAR0050'), " + std::to_string(linea) + ", 2, 50.5, "
                + importe + ");";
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

// The statements a connection runs, as they ran.
struct Captura
{
    bool activa = false;
    std::vector<std::string> sentencias;
};

int AlEjecutar(unsigned, void *contexto, void *p, void *x)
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
    captura->sentencias.emplace_back(expandida ? expandida : texto);
    sqlite3_free(expandida);
    return 0;
}

sqlite3 *ManejadorDe(const QString &archivo)
{
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        QSqlDatabase bd = QSqlDatabase::database(nombre, false);
        if (QFileInfo(bd.databaseName()) == QFileInfo(archivo)) {
            const QVariant h = bd.driver()->handle();
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                return *static_cast<sqlite3 *const *>(h.constData());
        }
    }
    return nullptr;
}

// Replays the statements bare; returns the seconds taken and counts the failures.
double Reproducir(sqlite3 *db, const std::vector<std::string> &sentencias, int &fallas)
{
    QElapsedTimer reloj;
    reloj.start();
    long long suma = 0;
    for (const std::string &sql : sentencias) {
        sqlite3_stmt *s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            ++fallas;
            continue;
        }
        const int columnas = sqlite3_column_count(s);
        int rc;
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

bool Copiar(sqlite3 *origen, const QString &destino)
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
double Cpu()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void Informe(const char *que, double componente, double directo, size_t sentencias)
{
    std::printf("%-28s componente %8.3f s   SQL directo %8.3f s   razón %5.2f   (%zu sentencias)\n",
        que, componente, directo, directo > 0 ? componente / directo : 0.0, sentencias);
}

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;

    QTemporaryDir carpeta;
    const QString archivo = CrearBaseBench(carpeta, true);
    if (archivo.isEmpty() || !GenerarViaje(archivo, n))
        return 1;

    auto dialogos = std::make_unique<DialogosMudos>();
    DialogosMudos &mensajes = *dialogos;
    InstalarDialogos(std::move(dialogos));
    Sesion &sesion = Sesion::Actual();
    sesion.gUsuario = QStringLiteral("DEMO");
    sesion.gCaja = QStringLiteral("1");
    sesion.gPeriodo = QDate::currentDate().year();
    clsAccesoDatos &bd = sesion.gBD();
    bd.BaseDeDatos = QStringLiteral("BENCH");
    bd.Usuario = QStringLiteral("DEMO");
    if (!bd.Conectar()) {
        std::fprintf(stderr, "no se pudo conectar: %s\n", qPrintable(bd.UltimoError()));
        return 1;
    }
    sqlite3 *manejador = ManejadorDe(archivo);
    if (!manejador) {
        std::fprintf(stderr, "no se encontró la conexión SQLite del componente\n");
        return 1;
    }
    Captura captura;
    sqlite3_trace_v2(manejador, SQLITE_TRACE_STMT, AlEjecutar, &captura);

    // --- The trip load, as the window runs it ---
    ListaVista comprobantes, gastos, cobranzas;
    comprobantes.SetCasillas(true);
    const ResumenRemitos cantidades(bd);
    const CargaPlanilla carga(bd, cantidades);
    CargaPlanilla::Parametros p;
    p.guia = Viaje;
    p.tcCreditoCaja = QStringLiteral("EGRC");
    TotalesCarga totales;
    const auto cargar = [&](bool conCartel) {
        DisenoListas::Encolumnar(comprobantes, gastos, cobranzas);
        comprobantes.LimpiarFilas();
        gastos.LimpiarFilas();
        cobranzas.LimpiarFilas();
        AvisoCarga aviso(conCartel);
        QElapsedTimer reloj;
        reloj.start();
        carga.Cargar(p, true, true, true, {&comprobantes, &gastos, &cobranzas}, totales, aviso);
        return reloj.nsecsElapsed() / 1e9;
    };
    cargar(false); // warm-up: the first load pays for the page cache
    captura.activa = true;
    double cpu = Cpu();
    const double tCarga = cargar(false);
    const double cCarga = Cpu() - cpu;
    captura.activa = false;
    const std::vector<std::string> sqlCarga = std::move(captura.sentencias);
    captura.sentencias.clear();
    const double tCargaCartel = cargar(true);

    // Every voucher checked for its balance, as the selection leaves the rows.
    EntradaGrabacion entrada;
    for (int i = 0; i < comprobantes.CantidadFilas(); ++i) {
        QTreeWidgetItem *item = comprobantes.Fila(i);
        FilaCobranza f;
        f.clave = ListaVista::Clave(item);
        f.marcada = f.clave.startsWith(QLatin1Char('d'));
        f.datos = FilasPlanilla::Comprobante(item);
        f.datos.cobrado = DisenoListas::ImporteMostrado(f.datos.saldo);
        entrada.filas.push_back(f);
    }
    entrada.cuentaCaja = QStringLiteral("1110101");
    entrada.guia = Viaje;
    entrada.fechaCobranza
        = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    entrada.unegocio = QStringLiteral("1");

    // --- The recording ---
    const QString previa = carpeta.filePath(QStringLiteral("previa.db"));
    if (!Copiar(manejador, previa)) {
        std::fprintf(stderr, "no se pudo copiar la base\n");
        return 1;
    }
    captura.activa = true;
    QElapsedTimer reloj;
    cpu = Cpu();
    reloj.start();
    const ResultadoGrabacion r = GrabacionCobranzas().ActualizarDatos(entrada);
    const double tGrabacion = reloj.nsecsElapsed() / 1e9;
    const double cGrabacion = Cpu() - cpu;
    captura.activa = false;
    const std::vector<std::string> sqlGrabacion = std::move(captura.sentencias);

    // The banner alone, as the recording drives it.
    reloj.restart();
    Dll_Display::Compartido().CartelInicio(QStringLiteral("Aplicando Cobranzas"), false);
    for (const FilaCobranza &f : entrada.filas) {
        bool cancelado = false;
        Dll_Display::Compartido().CartelMostrar(
            cancelado, f.clave.mid(18), f.clave.mid(1, 17), QString());
    }
    Dll_Display::Compartido().CartelCerrar();
    const double tCartel = reloj.nsecsElapsed() / 1e9;

    // --- The same statements, bare ---
    sqlite3 *directa = nullptr;
    sqlite3_open(QFile::encodeName(previa).constData(), &directa);
    RegistrarFuncionesQV(directa);
    sqlite3_busy_timeout(directa, 90000);
    Sql(directa, "PRAGMA journal_mode=WAL");
    int fallasCarga = 0;
    int fallasGrabacion = 0;
    Reproducir(directa, sqlCarga, fallasCarga); // the same warm-up
    fallasCarga = 0;
    cpu = Cpu();
    const double dCarga = Reproducir(directa, sqlCarga, fallasCarga);
    const double dcCarga = Cpu() - cpu;
    cpu = Cpu();
    const double dGrabacion = Reproducir(directa, sqlGrabacion, fallasGrabacion);
    const double dcGrabacion = Cpu() - cpu;
    sqlite3_close(directa);

    std::printf("Viaje de %d comprobantes: %d filas cargadas, %zu recibos grabados%s\n", n,
        comprobantes.CantidadFilas(), r.recibos.size(), r.fallo ? " (la grabación se detuvo)" : "");
    Informe("carga (sin cartel)", tCarga, dCarga, sqlCarga.size());
    std::printf("%-28s componente %8.3f s\n", "carga con el cartel", tCargaCartel);
    Informe("grabación (con cartel)", tGrabacion, dGrabacion, sqlGrabacion.size());
    std::printf("%-28s %8.3f s de la grabación (%d actualizaciones)\n", "cartel solo", tCartel,
        static_cast<int>(entrada.filas.size()));
    Informe("grabación sin el cartel", tGrabacion - tCartel, dGrabacion, sqlGrabacion.size());
    std::printf("tiempo de procesador: carga %.3f s contra %.3f s (%.2f), grabación %.3f s contra "
                "%.3f s (%.2f)\n",
        cCarga, dcCarga, dcCarga > 0 ? cCarga / dcCarga : 0.0, cGrabacion, dcGrabacion,
        dcGrabacion > 0 ? cGrabacion / dcGrabacion : 0.0);
    if (fallasCarga || fallasGrabacion)
        std::printf("sentencias que fallaron al repetirlas: carga %d, grabación %d\n", fallasCarga,
            fallasGrabacion);
    if (!mensajes.mensajes.isEmpty())
        std::printf("mensaje final: %s\n", qPrintable(mensajes.mensajes.last()));
    Sesion::Reiniciar();
    return 0;
}
