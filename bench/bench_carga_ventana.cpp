// The trip load as the operator waits for it: the collections window on screen (offscreen
// platform), the guide typed in its box and Enter pressed, timed against the same load
// without the window (CargaPlanilla into three bare lists, with and without the banner)
// and against the load's statements run bare through the sqlite3 C API, in the same run.
//
//   bench_carga_ventana [vouchers] [runs] [--primera SIZES]
//
// (1000 vouchers, 5 runs, SIZES "1000,10000" by default; "--primera 0" leaves that part out)
//
// Each figure is the median of the runs; the first load of each kind is a warm-up that
// pays for the page cache. Prints the ratios, the processor time of the loads (steadier than
// the clock when other work shares the machine) and the process's peak memory. The warm-up
// load through the window also counts, per widget, the repaints (and painted pixels) and
// the show, hide, resize, move and layout events it got, and prints those that came more
// than 20 times: a widget listed about once per row is repainted on rows that may not
// change it.
//
// Then, for each size of SIZES, the first load after start as the operator waits for it: a
// fresh database with a trip of that many vouchers, a fresh window opened as the program
// opens it (shown maximised), the guide typed and Enter pressed, timed until no event is
// pending. Against it, in the same run, its bound: the same rows read by one set-based
// query, their cells written with the same texts into bare lists (plain QTreeWidgets in a
// window of the same size, filled at once) and painted once, until no event is pending.
// Prints `razón ventana/cota` for 1,000 vouchers and how the window's load grows from
// 1,000 to 10,000. Runs on whatever platform QT_QPA_PLATFORM names; under an X server
// (DISPLAY set and QT_QPA_PLATFORM=xcb) the window is painted as the operator sees it.

#include "AccesoVentana.h"
#include "CargaPlanilla.h"
#include "DisenoListas.h"
#include "EntornoBench.h"
#include "FormatosVentana.h"
#include "FrmCobranzasReparto.h"
#include "ListaVista.h"
#include "ResumenRemitos.h"
#include "Sesion.h"
#include "VentanaBench.h"
#include "ViajeBench.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintEvent>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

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

// The texts of every row of a list, each row's cells joined, in a fixed order.
QStringList TextosDe(const QTreeWidget &lista)
{
    QStringList filas;
    for (int i = 0; i < lista.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lista.topLevelItem(i);
        QStringList celdas;
        for (int c = 0; c < lista.columnCount(); ++c)
            celdas << item->text(c);
        filas << celdas.join(QLatin1Char('|'));
    }
    filas.sort();
    return filas;
}

Moneda MonedaDe(sqlite3_stmt *s, int columna)
{
    if (sqlite3_column_type(s, columna) == SQLITE_NULL)
        return Moneda();
    return Moneda::Leer(
        QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, columna))))
        .value_or(Moneda());
}

// The bound of the trip load: the trip's voucher rows, their paid amounts and their goods
// read by one query; the cells written with the texts the window shows into bare lists in
// a window of the window's size; painted once. The seconds it took; `textos` gets the
// voucher list's texts.
double Cota(sqlite3 *db, const QStringList &titulos, QStringList &textos)
{
    QWidget ventana;
    auto *disposicion = new QVBoxLayout(&ventana);
    auto *comprobantes = new QTreeWidget(&ventana);
    comprobantes->setHeaderLabels(titulos);
    comprobantes->setRootIsDecorated(false);
    disposicion->addWidget(comprobantes, 3);
    for (int i = 0; i < 3; ++i) // expenses, collections, delivery notes
        disposicion->addWidget(new QTreeWidget(&ventana), 1);
    ventana.showMaximized();
    EsperarReposo();

    QElapsedTimer reloj;
    reloj.start();
    const std::string sql
        = "SELECT g.FECHA, g.CABNOMBRE, g.CUENTA, g.TC, g.SUCURSAL || g.NUMERO || g.LETRA, "
          "g.IMPORTE, c.IMPORTE, (SELECT SUM(a.IMPORTE) FROM MV_APLICACION a WHERE a.TCO_ORIGEN "
          "= c.TC AND a.SUCURSAL_ORIGEN = c.SUCURSAL AND a.NUMERO_ORIGEN = c.NUMERO AND "
          "a.LETRA_ORIGEN = c.LETRA AND a.TC <> 'VJ'), (SELECT SUM(q.CANT_BL) FROM "
          "V_MV_CPTEINSUMOS q WHERE q.TC = g.TC AND q.IDCOMPROBANTE = g.SUCURSAL || g.NUMERO || "
          "g.LETRA), (SELECT SUM(q.CANT_KG) FROM V_MV_CPTEINSUMOS q WHERE q.TC = g.TC AND "
          "q.IDCOMPROBANTE = g.SUCURSAL || g.NUMERO || g.LETRA) FROM VT_GUIADECARGA g LEFT JOIN "
          "V_MV_CPTE c ON c.TC = g.TC AND c.SUCURSAL = g.SUCURSAL AND c.NUMERO = g.NUMERO AND "
          "c.LETRA = g.LETRA AND c.CUENTA = g.CUENTA AND c.TC IN ('FC', 'ND', 'FP', 'TK', "
          "'TKFC') AND IFNULL(c.ANULADO, 0) = 0 WHERE g.NROGUIACARGAR = '"
        + Viaje.toStdString() + "'";
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cota: %s\n", sqlite3_errmsg(db));
        return 0;
    }
    QList<QTreeWidgetItem *> items;
    Moneda sumaImporte, sumaPagado, sumaSaldo, sumaBultos, sumaKilos;
    const auto texto = [&](int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)));
    };
    while (sqlite3_step(s) == SQLITE_ROW) {
        const Moneda importe = MonedaDe(s, 5);
        Moneda pagado = importe;
        Moneda saldo;
        if (sqlite3_column_type(s, 6) != SQLITE_NULL) {
            const Moneda pago = MonedaDe(s, 7);
            if ((MonedaDe(s, 6) - pago).ADouble() > 0.005) {
                pagado = pago;
                saldo = importe - pago;
            }
        }
        const Moneda bultos = MonedaDe(s, 8), kilos = MonedaDe(s, 9);
        auto *item = new QTreeWidgetItem(QStringList{
            TextoFechaHora(QDateTime::fromString(texto(0), QStringLiteral("yyyy-MM-dd HH:mm:ss"))),
            DisenoListas::TextoCliente(texto(1), texto(2)),
            DisenoListas::TextoComprobante(texto(3), texto(4)), DisenoListas::TextoImporte(importe),
            DisenoListas::TextoImporte(pagado), DisenoListas::TextoImporte(saldo),
            QStringLiteral("0"), QString(), QStringLiteral("0"),
            DisenoListas::TextoCantidad(bultos), DisenoListas::TextoCantidad(kilos)});
        item->setCheckState(0, Qt::Unchecked);
        items << item;
        sumaImporte += importe;
        sumaPagado += pagado;
        sumaSaldo += saldo;
        sumaBultos += bultos;
        sumaKilos += kilos;
    }
    sqlite3_finalize(s);
    items << new QTreeWidgetItem(QStringList{QString(), DisenoListas::Totales, QString(),
        DisenoListas::TextoImporte(sumaImporte), DisenoListas::TextoImporte(sumaPagado),
        DisenoListas::TextoImporte(sumaSaldo), QString(), QString(), QString(),
        DisenoListas::TextoCantidad(sumaBultos), DisenoListas::TextoCantidad(sumaKilos)});
    comprobantes->addTopLevelItems(items);
    EsperarReposo();
    const double segundos = reloj.nsecsElapsed() / 1e9;
    textos = TextosDe(*comprobantes);
    return segundos;
}

// The first load of a fresh window on a fresh database with a trip of n vouchers, and its
// bound; false when the database could not be made.
bool PrimeraCarga(int n, double &ventana, double &cota, int &distintas)
{
    QTemporaryDir carpeta;
    const QString archivo = CrearBaseBench(carpeta, true);
    if (archivo.isEmpty() || !GenerarViaje(archivo, n))
        return false;
    sqlite3 *manejador = ConectarSesionBench(archivo);
    if (!manejador)
        return false;
    QStringList titulos, deVentana, deCota;
    {
        auto v = AbrirVentana();
        ventana = CargarViajeEnVentana(*v);
        ListaVista &lista = *Vista(*v).ListView1;
        for (int c = 0; c < lista.CantidadColumnas(); ++c)
            titulos << lista.TituloColumna(c);
        deVentana = TextosDe(lista);
        v->close();
    }
    cota = Cota(manejador, titulos, deCota);
    distintas = 0;
    for (int i = 0; i < std::max(deVentana.size(), deCota.size()); ++i)
        if (deVentana.value(i) != deCota.value(i))
            ++distintas;
    Sesion::Reiniciar();
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QApplication app(argc, argv);
    std::vector<int> posicionales;
    QList<int> tamanios = {1000, 10000};
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--primera" && i + 1 < argc) {
            tamanios.clear();
            for (const QString &t : QString::fromLocal8Bit(argv[++i]).split(QLatin1Char(',')))
                if (t.toInt() > 0)
                    tamanios << t.toInt();
        } else {
            posicionales.push_back(std::atoi(argv[i]));
        }
    }
    const int n = posicionales.size() > 0 ? std::max(1, posicionales[0]) : 1000;
    const int corridas = posicionales.size() > 1 ? std::max(1, posicionales[1]) : 5;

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

    // --- The first load after start, against its bound ---
    std::map<int, std::pair<double, double>> primeras;
    for (const int t : tamanios) {
        double ventanaPrimera = 0, cota = 0;
        int distintas = 0;
        if (!PrimeraCarga(t, ventanaPrimera, cota, distintas))
            return 1;
        primeras[t] = {ventanaPrimera, cota};
        std::printf("Primera carga de %d comprobantes en una ventana nueva (%s): ventana %8.3f s, "
                    "cota %8.3f s%s\n",
            t, qPrintable(QGuiApplication::platformName()), ventanaPrimera, cota,
            distintas
                ? qPrintable(QStringLiteral(" (%1 filas con textos distintos)").arg(distintas))
                : "");
        std::fflush(stdout);
    }
    if (const auto it = primeras.find(1000); it != primeras.end() && it->second.second > 0) {
        std::printf("razón ventana/cota: %.2f\n", it->second.first / it->second.second);
        for (const auto &[t, par] : primeras)
            if (t != 1000)
                std::printf("razón ventana %d/1000: %.2f\n", t, par.first / it->second.first);
    }
    return 0;
}
