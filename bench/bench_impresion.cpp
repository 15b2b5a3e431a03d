// A long voucher printed to PDF as the program prints it (its print rows built, then its
// form run with the file destination), timed against the PDF writer alone on the same
// pages, in the same run.
//
//   bench_impresion [lines] [times]      (500 and 5 by default)
//
// A fresh database gets one FC-B voucher of N item lines: every line its own article with
// a supplier code, every fifth line a lot with a dispatch, some descriptions with
// apostrophes. Each run prepares the print rows (GeneraAuxiliarComprobantes) and prints the
// "FC" form to a PDF file; the bound writes the display list of that run to another PDF
// file with the writer alone. Medians of the given number of runs; the statements each print
// sends to the settings and the articles are counted too.

#include "EntornoBench.h"
#include "EstadoInicio.h"
#include "FuncionesSqlite.h"
#include "GeneraAuxiliarComprobantes.h"
#include "SalidasReporte.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsReportes.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <time.h>
#include <vector>

namespace {

// Branch 0001, number 00001234 and letter B run together. Sembrar's SQL spells the same key out by
// hand and main passes the three pieces separately to GeneraAuxiliarComprobantes, so a change here
// has to be made in all three places.
const QString Id = QStringLiteral("000100001234B");
// Serves twice: as the session's gClaveEstacion while the print rows are prepared, and as the
// USUARIO the form's selection asks for. Both uses must stay equal for the form to pick up the
// rows of this run.
const char *const Usuario = "EQUIPO1|ANA";

// Fills the database over a connection of its own, closed again before the session connects. The
// script has no transaction around it, so an error keeps the statements already done; main then
// gives up on the whole database.
bool Sembrar(const QString &archivo, int lineas)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK)
        return false;
    // Has to come before the inserts: the indexes on text columns are ordered by collations
    // registered here.
    RegistrarFuncionesQV(db);
    const std::string n = std::to_string(lineas);
    const std::string sql
        = "INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
          "DOMICILIO, LOCALIDAD, DOCUMENTOTIPO, DOCUMENTONUMERO, CONDICIONIVA, IMPORTE, "
          "IMPORTE_S_IVA, IMPORTEIVA, SUCURSAL, NUMERO, LETRA, UNEGOCIO, MONEDA, CODCPTEAFIP) "
          "VALUES ('2024-12-19 00:00:00', 'FC  ', '000100001234B', 0, '1001', "
          "'FERRETERIA O''HIGGINS', 'Av. Mitre 123', 'Rosario', '   3', '20.123.456', '   4', "
          "847.00, 700.00, 147.00, '0001', '00001234', 'B', '   1', '1', 6);"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + n
        + ") INSERT INTO V_MV_CPTEINSUMOS (TC, IDCOMPROBANTE, IDCOMPLEMENTO, IDARTICULO, "
          "SECUENCIA, ID, DESCRIPCION, IDUNIDAD, CANTIDAD, IMPORTE, TOTAL, IMPORTE_S_IVA, "
          "ALICIVA, NRO_LOTE, NRO_SERIE, PORCDTO, IMPUESTOS, CANTIDAD_ORIGEN) SELECT 'FC  ', "
          "'000100001234B', 0, printf('ART%05d', i), i, i, CASE WHEN i % 7 = 0 THEN "
          "printf('Caño 3/4'''' galvanizado %d', i) ELSE printf('Tornillo autoperforante %d', i) "
          "END, 'UN  ', 1 + i % 9, 100 + i % 50, (100 + i % 50) * (1 + i % 9), 100 + i % 50, "
          "CASE WHEN i % 3 = 0 THEN 0 ELSE 21 END, CASE WHEN i % 5 = 0 THEN printf('L%04d', i) "
          "END, NULL, 0, 0, 1 + i % 9 FROM n;"
          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
        + n
        + ") INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CODIGOARTPROVEEDOR) SELECT "
          "printf('ART%05d', i), printf('Artículo %d', i), printf('PRV-%d', i) FROM n;"
          "WITH RECURSIVE n(i) AS (SELECT 5 UNION ALL SELECT i + 5 FROM n WHERE i + 5 <= "
        + n
        + ") INSERT INTO STK_DESPACHOS (NROLOTE, CONTROLADOPOR, DESCRIPCION) SELECT "
          "printf('L%04d', i), printf('DESPACHO 24%03dIC04', i % 1000), 'BRASIL' FROM n;"
          "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) VALUES "
          "('DATOS', 'FORMADEPAGO_UN_1', '1', 'Contado');";
    // Stays null unless sqlite3_exec fails with a message; sqlite3_free accepts null, so one path
    // serves both results.
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "%s\n", error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// The sqlite3 handle of the session's main connection (the only one open here).
sqlite3 *Manejador()
{
    for (const QString &nombre : QSqlDatabase::connectionNames()) {
        // The false keeps Qt from opening a connection just because it is looked up. The type name
        // is compared before the cast because the variant's content is only a sqlite3 pointer when
        // the driver says so.
        const QVariant h = QSqlDatabase::database(nombre, false).driver()->handle();
        if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
            return *static_cast<sqlite3 *const *>(h.constData());
    }
    return nullptr;
}

// Statements that read the settings table or the articles, while counting.
struct Cuenta
{
    // Statements pass uncounted while this is false; main turns it on for the last run only.
    bool activa = false;
    int configuracion = 0;
    int articulos = 0;
};

// SQLite calls this once as a statement starts to run, not once per row, with the prepared
// statement in p. The match is on the upper-cased SQL text, without bound values, so a statement
// naming both tables adds to both counters.
int AlEjecutar(unsigned, void *contexto, void *p, void *)
{
    auto &c = *static_cast<Cuenta *>(contexto);
    if (!c.activa)
        return 0;
    const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(p))).toUpper();
    if (sql.contains(QLatin1String("TA_CONFIGURACION")))
        ++c.configuracion;
    if (sql.contains(QLatin1String("V_MA_ARTICULOS")))
        ++c.articulos;
    return 0;
}

// Processor time of the whole process, all threads included, in milliseconds: 1 s and 500,000,000
// ns give 1500. Only the difference between two calls means anything.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, so there is at least one line and
    // one kept run.
    const int lineas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const int veces = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;

    // Holds the database and both PDF files, and removes them when main ends.
    QTemporaryDir carpeta(QDir::tempPath() + QStringLiteral("/bench_impresion-XXXXXX"));
    const QString archivo = CrearBaseBench(carpeta, true);
    if (archivo.isEmpty() || !Sembrar(archivo, lineas))
        return 1;

    auto dialogos = std::make_unique<DialogosMudos>();
    // Taken before the move: ownership passes to the installed service, but the object stays where
    // it is, so its messages can still be read after the runs.
    DialogosMudos &mensajes = *dialogos;
    InstalarDialogos(std::move(dialogos));
    Sesion &sesion = Sesion::Actual();
    sesion.gUsuario = QStringLiteral("DEMO");
    sesion.gCantidadDecimales = QStringLiteral("2");
    sesion.gClaveEstacion = QString::fromLatin1(Usuario);
    sesion.Modulo<EstadoInicio>().RutaReportes = QStringLiteral(QV_DIR_REPORTES);
    clsAccesoDatos &bd = sesion.gBD();
    bd.BaseDeDatos = QStringLiteral("BENCH");
    bd.Usuario = QStringLiteral("DEMO");
    if (!bd.Conectar()) {
        std::fprintf(stderr, "no se pudo conectar: %s\n", qPrintable(bd.UltimoError()));
        return 1;
    }
    // Needs the connection already open, since the trace is set on that very handle.
    sqlite3 *manejador = Manejador();
    if (!manejador) {
        std::fprintf(stderr, "no se encontró la conexión SQLite del componente\n");
        return 1;
    }
    Cuenta cuenta;
    // SQLite keeps the address of cuenta, so the variable must outlive the trace; the trace is
    // taken off before main returns.
    sqlite3_trace_v2(manejador, SQLITE_TRACE_STMT, AlEjecutar, &cuenta);

    Reportes().AsignarFormulas({QStringLiteral("NombreEmpresa = 'DISTRIBUIDORA LOS ALAMOS S.A.'"),
        QStringLiteral("Direccion = 'Ruta 9 km 312'"), QStringLiteral("Localidad = 'Rosario'"),
        QStringLiteral("CodigoPostal = '2000'"), QStringLiteral("Telefono = '0341 455-0000'"),
        QStringLiteral("CUIT = '30-71234567-1'"),
        QStringLiteral("Condicion IVA= 'IVA:Resp. Inscripto'"),
        QStringLiteral("PieDePagina = 'Su pago: EFECTIVO 847'"), QString()});
    const QString pdf = carpeta.filePath(QStringLiteral("FC.pdf"));
    const QString soloEscritor = carpeta.filePath(QStringLiteral("escritor.pdf"));
    // The TC keeps its two trailing spaces, as stored by Sembrar. The USUARIO condition limits the
    // print rows to those of this station.
    const QString seleccion
        = QStringLiteral("{V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '%1' AND "
                         "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = '%2'")
              .arg(Id, QString::fromLatin1(Usuario));

    std::vector<double> total, filas, cpuFilas, escritor;
    int paginas = 0;
    // Runs from 0 to veces inclusive: 5 times means six passes, of which five are kept.
    for (int i = 0; i <= veces; ++i) { // the first run warms the caches and is not kept
        // Zeroes the counters in place on each pass, so the trace's pointer stays good, and counts
        // only on the last one. The figures printed are therefore for a single print, not a sum.
        cuenta = Cuenta{i == veces};
        QElapsedTimer reloj;
        reloj.start();
        const double cpu = CpuMs();
        // Declared inside the loop, so each pass starts from the same padded value whatever the
        // call does with it.
        QString tc = QStringLiteral("FC  ");
        if (GeneraAuxiliarComprobantes(tc, QStringLiteral("0001"), QStringLiteral("00001234"),
                QStringLiteral("B"), QStringLiteral("0"), 3)
            != 1) {
            std::fprintf(stderr, "no se preparó el comprobante\n");
            return 1;
        }
        // The clock is not restarted here, so the total read after printing includes this time.
        const double tFilas = reloj.nsecsElapsed() / 1e6;
        const double cFilas = CpuMs() - cpu;
        try {
            Reportes().Destino = clsReportes::DestinoArchivo();
            Reportes().AsignarOpcion(QStringLiteral("PrintFileName"), pdf);
            Reportes().AsignarOpcion(QStringLiteral("PrintFileType"), 31);
            Reportes().Imprimir(QStringLiteral("FC"), {QStringLiteral("+{AUX_MV_CPTE.ID}")},
                seleccion, QString(), QStringLiteral("Encabezado = 'ORIGINAL'"));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "la impresión falló: %s\n", e.what());
            return 1;
        }
        const double tTotal = reloj.nsecsElapsed() / 1e6;
        const auto lista = Reportes().UltimaLista();
        if (!lista || !QFileInfo(pdf).size()) {
            std::fprintf(stderr, "la impresión no escribió el PDF\n");
            return 1;
        }
        paginas = static_cast<int>(lista->paginas.size());
        // Restarted so the writer's figure holds nothing of the print. It writes the list just
        // printed, to a different file, so both figures of a pass cover the same pages.
        reloj.restart();
        EscribirPdf(*lista, soloEscritor);
        const double tEscritor = reloj.nsecsElapsed() / 1e6;
        // Skipped only here, at the end, so that the warm-up pass has also gone through the
        // writer.
        if (i == 0)
            continue;
        total.push_back(tTotal);
        filas.push_back(tFilas);
        cpuFilas.push_back(cFilas);
        escritor.push_back(tEscritor);
    }
    if (!mensajes.mensajes.isEmpty())
        std::fprintf(stderr, "mensajes: %s\n", qPrintable(mensajes.mensajes.join(" | ")));
    const double tTotal = Mediana(total), tEscritor = Mediana(escritor);
    std::printf("comprobante de %d líneas, %d páginas: impresión %.1f ms (filas %.1f ms, de CPU "
                "%.1f ms), escritor PDF solo %.1f ms\n",
        lineas, paginas, tTotal, Mediana(filas), Mediana(cpuFilas), tEscritor);
    std::printf("lecturas por impresión: configuración %d, artículos %d\n", cuenta.configuracion,
        cuenta.articulos);
    // With medians of 120 ms for the print, 50 ms for the rows and 40 ms for the writer, this
    // prints 3.00 and the next ratio (120 - 50) / 40 = 1.75. That second one subtracts medians,
    // which may come from different runs.
    std::printf("razón impresión/escritor PDF %d líneas: %.2f\n", lineas, tTotal / tEscritor);
    // What the report run alone (its rows read, laid out and written) costs on the same bound.
    std::printf("razón informe sin filas/escritor PDF %d líneas: %.2f\n", lineas,
        (tTotal - Mediana(filas)) / tEscritor);
    // A zero mask and a null callback take the trace off while the handle is still open; the
    // session is reset only afterwards.
    sqlite3_trace_v2(manejador, 0, nullptr, nullptr);
    Sesion::Reiniciar();
    return 0;
}
