// Trip load and recording of collections on the embedded database, timed against the same
// SQL statements run bare through the sqlite3 C API on the same file, in the same run.
//
//   bench_grabacion [vouchers] [--carpeta DIR] [--asientos LINES] [--ventana SIZES]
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
//
// Then, for each size of SIZES (a comma-separated list, "100,1000,10000" by default; "0"
// leaves it out), the same trip of that many vouchers is recorded twice on fresh
// databases: without the window (GrabacionCobranzas on the loaded rows, as above) and
// through the real window, as the operator records it (shown maximised, the trip loaded,
// the cash account chosen, every voucher ticked, F2, with the banner, the reception-detail
// box and every callback the window sets), each until its final message. Prints the cost
// per receipt of both, the ratio window/without window for 1,000 receipts and how the
// window's cost per receipt grows with the size. Sizes up to 1,000 are recorded three times
// each (without and through the window in turns) and give their medians.

#include "CargaPlanilla.h"
#include "DisenoListas.h"
#include "Dll_Display.h"
#include "EntornoBench.h"
#include "FuncionesSqlite.h"
#include "GrabacionCobranzas.h"
#include "ListaVista.h"
#include "Recordset.h"
#include "ResumenRemitos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"
#include "VentanaBench.h"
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
#include <map>
#include <string>
#include <vector>

using namespace bench;

namespace {

// The recording's input from the loaded vouchers list: every voucher row ticked, its whole
// balance collected.
EntradaGrabacion EntradaDeViaje(ListaVista &comprobantes)
{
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
    return entrada;
}

struct Medida
{
    double segundos = 0; // until the final message
    int recibos = 0;
    QString mensaje; // the final message
    double PorRecibo() const { return recibos > 0 ? 1000 * segundos / recibos : 0; }
};

int ContarRecibos()
{
    Recordset rs;
    Sesion::Actual().gBD().AbrirRecordset(
        QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT'"), rs);
    return rs.Eof() ? 0 : rs.Fields(0).Value().toInt();
}

// A trip of n vouchers recorded on a fresh database, without the window or through it.
Medida Grabar(const QString &donde, int n, bool porVentana, DialogosMudos &dialogos)
{
    Medida m;
    QTemporaryDir carpeta(donde + QStringLiteral("/bench_grabacion-XXXXXX"));
    const QString archivo = CrearBaseBench(carpeta, true);
    if (archivo.isEmpty() || !GenerarViaje(archivo, n) || !ConectarSesionBench(archivo))
        return m;
    const int antes = ContarRecibos();
    QElapsedTimer reloj;
    bool corriendo = false;
    dialogos.alMensaje = [&](const QString &texto) {
        if (corriendo && m.mensaje.isEmpty()) {
            m.segundos = reloj.nsecsElapsed() / 1e9;
            m.mensaje = texto;
        }
    };
    if (porVentana) {
        auto v = AbrirVentana();
        CargarViajeEnVentana(*v);
        if (!ElegirCuentaCaja(*v, QStringLiteral("1110101")))
            std::fprintf(stderr, "no está la cuenta de caja 1110101\n");
        QTest::mouseClick(Vista(*v).CmdMarcarTodos, Qt::LeftButton);
        EsperarReposo();
        corriendo = true;
        reloj.start();
        QTest::keyClick(v.get(), Qt::Key_F2);
        corriendo = false;
        EsperarReposo();
        v->close();
    } else {
        CargaSinVentana sinVentana(Sesion::Actual().gBD());
        sinVentana.Cargar(false);
        const EntradaGrabacion entrada = EntradaDeViaje(sinVentana.comprobantes);
        corriendo = true;
        reloj.start();
        GrabacionCobranzas().ActualizarDatos(entrada);
        corriendo = false;
    }
    dialogos.alMensaje = nullptr;
    m.recibos = ContarRecibos() - antes;
    Sesion::Reiniciar();
    return m;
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
    int n = 1000;
    int asientos = 0;
    QString donde = QDir::tempPath();
    QList<int> tamanios = {100, 1000, 10000};
    const QStringList argumentos = QCoreApplication::arguments();
    for (int i = 1; i < argumentos.size(); ++i) {
        if (argumentos[i] == QStringLiteral("--carpeta") && i + 1 < argumentos.size())
            donde = argumentos[++i];
        else if (argumentos[i] == QStringLiteral("--asientos") && i + 1 < argumentos.size())
            asientos = std::max(0, argumentos[++i].toInt());
        else if (argumentos[i] == QStringLiteral("--ventana") && i + 1 < argumentos.size()) {
            tamanios.clear();
            for (const QString &t : argumentos[++i].split(QLatin1Char(',')))
                if (t.toInt() > 0)
                    tamanios << t.toInt();
        } else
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
    const EntradaGrabacion entrada = EntradaDeViaje(comprobantes);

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

    // --- Without the window and through it, per size ---
    std::map<int, std::pair<Medida, Medida>> medidas;
    for (const int t : tamanios) {
        // Up to 1,000 receipts, the median of three recordings of each kind, in turns.
        const int veces = t <= 1000 ? 3 : 1;
        std::vector<Medida> sinVentana, porVentana;
        for (int i = 0; i < veces; ++i) {
            sinVentana.push_back(Grabar(donde, t, false, mensajes));
            porVentana.push_back(Grabar(donde, t, true, mensajes));
        }
        const auto mediana = [](std::vector<Medida> v) {
            std::sort(v.begin(), v.end(),
                [](const Medida &a, const Medida &b) { return a.segundos < b.segundos; });
            return v[v.size() / 2];
        };
        const Medida sin = mediana(sinVentana);
        const Medida con = mediana(porVentana);
        medidas[t] = {sin, con};
        std::printf("grabación de %d comprobantes: sin ventana %8.3f s (%d recibos, %.3f ms por "
                    "recibo), por la ventana %8.3f s (%d recibos, %.3f ms por recibo)%s%s\n",
            t, sin.segundos, sin.recibos, sin.PorRecibo(), con.segundos, con.recibos,
            con.PorRecibo(), con.mensaje == GrabacionCobranzas::Exito ? "" : ", mensaje final: ",
            con.mensaje == GrabacionCobranzas::Exito ? "" : qPrintable(con.mensaje));
        std::fflush(stdout);
    }
    if (const auto it = medidas.find(1000); it != medidas.end() && it->second.first.segundos > 0)
        std::printf("razón grabación ventana/sin ventana: %.2f\n",
            it->second.second.segundos / it->second.first.segundos);
    if (!medidas.empty()) {
        const Medida &menor = medidas.begin()->second.second;
        for (const auto &[t, par] : medidas)
            if (t != medidas.begin()->first && menor.PorRecibo() > 0)
                std::printf("razón por recibo ventana %d/%d: %.2f\n", t, medidas.begin()->first,
                    par.second.PorRecibo() / menor.PorRecibo());
    }
    return 0;
}
