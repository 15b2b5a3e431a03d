// Trip load and recording of collections on the embedded database, timed against the same
// SQL statements run bare through the sqlite3 C API on the same file, in the same run.
//
//   bench_grabacion [vouchers] [--carpeta DIR] [--asientos LINES]
//
// vouchers: 1000 by default. DIR: where the database lives (the temporary folder by
// default; /dev/shm for a memory file system, where nothing waits on the disk). LINES:
// entry lines of other vouchers already in the month, for the per-receipt cost as the
// month fills up (0 by default). With BENCH_SENTENCIAS=FILE set, the captured statements
// are written to FILE, each followed by a line ";;".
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
#include "ViajeBench.h"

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

using namespace bench;

namespace {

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
    int n = 1000;
    int asientos = 0;
    QString donde = QDir::tempPath();
    const QStringList argumentos = QCoreApplication::arguments();
    for (int i = 1; i < argumentos.size(); ++i) {
        if (argumentos[i] == QStringLiteral("--carpeta") && i + 1 < argumentos.size())
            donde = argumentos[++i];
        else if (argumentos[i] == QStringLiteral("--asientos") && i + 1 < argumentos.size())
            asientos = std::max(0, argumentos[++i].toInt());
        else
            n = std::max(1, argumentos[i].toInt());
    }

    QTemporaryDir carpeta(donde + QStringLiteral("/bench_grabacion-XXXXXX"));
    const QString archivo = CrearBaseBench(carpeta, true);
    if (archivo.isEmpty() || !GenerarViaje(archivo, n) || !AgregarAsientosDelMes(archivo, asientos))
        return 1;

    auto dialogos = std::make_unique<DialogosMudos>();
    DialogosMudos &mensajes = *dialogos;
    InstalarDialogos(std::move(dialogos));
    sqlite3 *manejador = ConectarSesionBench(archivo);
    if (!manejador)
        return 1;
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    Captura captura;
    sqlite3_trace_v2(manejador, SQLITE_TRACE_STMT, AlEjecutar, &captura);

    // --- The trip load, as the window runs it ---
    CargaSinVentana sinVentana(bd);
    ListaVista &comprobantes = sinVentana.comprobantes;
    const auto cargar = [&](bool conCartel) { return sinVentana.Cargar(conCartel); };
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

    // The captured statements, for a look at their plans, when asked.
    if (const QString destino = qEnvironmentVariable("BENCH_SENTENCIAS"); !destino.isEmpty()) {
        if (FILE *f = std::fopen(QFile::encodeName(destino).constData(), "w")) {
            for (const auto *lista : {&sqlCarga, &sqlGrabacion})
                for (const std::string &sql : *lista)
                    std::fprintf(f, "%s\n;;\n", sql.c_str());
            std::fclose(f);
        }
    }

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

    std::printf("Viaje de %d comprobantes en %s, %d líneas de asiento de otros comprobantes en el "
                "mes: %d filas cargadas, %zu recibos grabados%s\n",
        n, qPrintable(donde), asientos, comprobantes.CantidadFilas(), r.recibos.size(),
        r.fallo ? " (la grabación se detuvo)" : "");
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
    if (!r.recibos.empty())
        std::printf("%-28s %8.3f ms por recibo (SQL directo %.3f ms)\n", "costo por recibo",
            1000 * tGrabacion / r.recibos.size(), 1000 * dGrabacion / r.recibos.size());
    std::printf("memoria máxima: %.1f MiB\n", MemoriaMaxima());
    if (fallasCarga || fallasGrabacion)
        std::printf("sentencias que fallaron al repetirlas: carga %d, grabación %d\n", fallasCarga,
            fallasGrabacion);
    if (!mensajes.mensajes.isEmpty())
        std::printf("mensaje final: %s\n", qPrintable(mensajes.mensajes.last()));
    Sesion::Reiniciar();
    return 0;
}
