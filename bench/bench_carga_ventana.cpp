// The trip load as the operator waits for it: the collections window on screen (offscreen
// platform), the guide typed in its box and Enter pressed, timed against the same load
// without the window (CargaPlanilla into three bare lists, with and without the banner)
// and against the load's statements run bare through the sqlite3 C API, in the same run.
//
//   bench_carga_ventana [vouchers] [runs]      (1000 vouchers, 5 runs by default)
//
// Each figure is the median of the runs; the first load of each kind is a warm-up that
// pays for the page cache. Prints the ratios, the processor time of the loads (steadier than
// the clock when other work shares the machine) and the process's peak memory. The warm-up
// load through the window also counts, per widget, the repaints (and painted pixels) and
// the show, hide, resize, move and layout events it got, and prints those that came more
// than 20 times: a widget listed about once per row is repainted on rows that may not
// change it.

#include "AccesoVentana.h"
#include "CargaPlanilla.h"
#include "DisenoListas.h"
#include "EntornoBench.h"
#include "FrmCobranzasReparto.h"
#include "ListaVista.h"
#include "ResumenRemitos.h"
#include "Sesion.h"
#include "ViajeBench.h"

#include <QApplication>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>

#include <map>

using namespace bench;

namespace {

// Counts the paint events each widget gets while it is installed on the application.
class ContadorPinturas : public QObject
{
public:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        if ((tipo == QEvent::Paint || tipo == QEvent::Show || tipo == QEvent::Hide
                || tipo == QEvent::Resize || tipo == QEvent::Move || tipo == QEvent::LayoutRequest)
            && objeto->isWidgetType()) {
            QString nombre = QString::fromLatin1(tipo == QEvent::Paint ? ""
                                     : tipo == QEvent::Show            ? "[show] "
                                     : tipo == QEvent::Hide            ? "[hide] "
                                     : tipo == QEvent::Resize          ? "[resize] "
                                     : tipo == QEvent::Move            ? "[move] "
                                                                       : "[layout] ")
                + QString::fromLatin1(objeto->metaObject()->className());
            if (!objeto->objectName().isEmpty())
                nombre += QLatin1Char(' ') + objeto->objectName();
            if (const QObject *padre = objeto->parent(); padre && !padre->objectName().isEmpty())
                nombre += QStringLiteral(" en ") + padre->objectName();
            ++cuentas[nombre];
            if (tipo == QEvent::Paint) {
                const QRect r = static_cast<QPaintEvent *>(evento)->rect();
                area[nombre] += static_cast<long long>(r.width()) * r.height();
            }
        }
        return false;
    }
    std::map<QString, int> cuentas;
    std::map<QString, long long> area; // painted pixels
};

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int corridas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    QTemporaryDir carpeta;
    const QString archivo = CrearBaseBench(carpeta, true);
    if (archivo.isEmpty() || !GenerarViaje(archivo, n))
        return 1;

    InstalarDialogos(std::make_unique<DialogosMudos>());
    sqlite3 *manejador = ConectarSesionBench(archivo);
    if (!manejador)
        return 1;
    clsAccesoDatos &bd = Sesion::Actual().gBD();

    // --- Without the window: the load into three bare lists ---
    CargaSinVentana sinVentana(bd);
    ListaVista &comprobantes = sinVentana.comprobantes;
    const auto cargar = [&](bool conCartel) { return sinVentana.Cargar(conCartel); };
    Captura captura;
    sqlite3_trace_v2(manejador, SQLITE_TRACE_STMT, AlEjecutar, &captura);
    cargar(false);
    captura.activa = true;
    cargar(false);
    captura.activa = false;
    const std::vector<std::string> sqlCarga = std::move(captura.sentencias);
    std::vector<double> sinCartel, conCartel, ventana, directo;
    // Processor time of the same loads: steadier than the clock on a machine that runs
    // other work.
    std::vector<double> cpuSinCartel, cpuVentana, cpuDirecto;
    for (int i = 0; i < corridas; ++i) {
        const double cpu = Cpu();
        sinCartel.push_back(cargar(false));
        cpuSinCartel.push_back(Cpu() - cpu);
        conCartel.push_back(cargar(true));
    }
    const int filasSinVentana = comprobantes.CantidadFilas();

    // --- Through the window, as the operator loads the trip ---
    FrmCobranzasReparto v;
    v.Form_Load();
    v.show();
    QApplication::processEvents();
    QLineEdit *caja = Vista(v).txtFields[0];
    const auto cargarVentana = [&] {
        caja->setText(Viaje);
        caja->setFocus();
        QElapsedTimer reloj;
        reloj.start();
        QTest::keyClick(caja, Qt::Key_Return);
        QApplication::processEvents(); // the repaint the operator sees at the end
        return reloj.nsecsElapsed() / 1e9;
    };
    {
        // The warm-up load counts the repaints of every widget (the window and the banner).
        ContadorPinturas pinturas;
        app.installEventFilter(&pinturas);
        cargarVentana();
        app.removeEventFilter(&pinturas);
        std::vector<std::pair<int, QString>> orden;
        for (const auto &[nombre, cuenta] : pinturas.cuentas)
            orden.emplace_back(cuenta, nombre);
        std::sort(orden.rbegin(), orden.rend());
        std::printf("Repintados durante una carga por la ventana (los más frecuentes):\n");
        for (size_t i = 0; i < orden.size() && orden[i].first > 20; ++i)
            std::printf("  %6d  %10lld px  %s\n", orden[i].first, pinturas.area[orden[i].second],
                qPrintable(orden[i].second));
    }
    for (int i = 0; i < corridas; ++i) {
        const double cpu = Cpu();
        ventana.push_back(cargarVentana());
        cpuVentana.push_back(Cpu() - cpu);
    }
    const int filasVentana = Vista(v).ListView1->CantidadFilas();

    // --- The load's statements, bare ---
    int fallas = 0;
    Reproducir(manejador, sqlCarga, fallas);
    for (int i = 0; i < corridas; ++i) {
        const double cpu = Cpu();
        directo.push_back(Reproducir(manejador, sqlCarga, fallas));
        cpuDirecto.push_back(Cpu() - cpu);
    }

    const double mSin = Mediana(sinCartel), mCon = Mediana(conCartel), mVentana = Mediana(ventana),
                 mDirecto = Mediana(directo);
    std::printf("Carga de un viaje de %d comprobantes (%d filas en la ventana, %d sin ella), "
                "mediana de %d corridas:\n",
        n, filasVentana, filasSinVentana, corridas);
    std::printf("  %-34s %8.3f s\n", "ventana (guía y Enter)", mVentana);
    std::printf("  %-34s %8.3f s\n", "sin ventana, con el cartel", mCon);
    std::printf("  %-34s %8.3f s\n", "sin ventana ni cartel", mSin);
    std::printf("  %-34s %8.3f s   (%zu sentencias)\n", "SQL directo", mDirecto, sqlCarga.size());
    const auto razon = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    std::printf("  razones: ventana/sin ventana con cartel %.2f, ventana/sin ventana ni cartel "
                "%.2f, sin ventana/SQL directo %.2f\n",
        razon(mVentana, mCon), razon(mVentana, mSin), razon(mSin, mDirecto));
    std::printf("  tiempo de procesador: ventana %.3f s, sin ventana ni cartel %.3f s, SQL directo "
                "%.3f s\n",
        Mediana(cpuVentana), Mediana(cpuSinCartel), Mediana(cpuDirecto));
    std::printf("  memoria máxima: %.1f MiB\n", MemoriaMaxima());
    if (fallas)
        std::printf("  sentencias que fallaron al repetirlas: %d\n", fallas);
    v.close();
    Sesion::Reiniciar();
    return 0;
}
