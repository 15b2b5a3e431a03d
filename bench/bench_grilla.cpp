// Paging and spreadsheet export of the data grid on the embedded database, timed against
// the same SQL run bare through the sqlite3 C API on the same file, in the same run.
//
//   bench_grilla [suppliers] [exported rows]      (100000 and 10000 by default)
//
// A fresh database gets N occasional suppliers. The suppliers' grid (2000 rows a page)
// is loaded as its window loads it (count, first page), then taken to its middle and last
// pages; each page statement, adapted to SQLite, is then run bare (prepared, every column
// of every row read, finalized). The export writes the first M suppliers with every value
// rule applied into an .xlsx file, against the bare read of the same rows.

#include "ConsultaGrilla.h"
#include "EntornoBench.h"
#include "FlexGrilla.h"
#include "FuncionesSqlite.h"
#include "ModExportarExcel.h"
#include "QvDbGrid.h"
#include "ServicioDialogos.h"
#include "Sesion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

bool Generar(const QString &archivo, int n)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK)
        return false;
    RegistrarFuncionesQV(db);
    const std::string sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < "
        + std::to_string(n)
        + ") INSERT INTO V_TA_PROVEVENTUALES (NOMBRE, CONDIVA, CUIT) SELECT printf('PROVEEDOR "
          "%06d', (i * 7919) % "
        + std::to_string(n) + "), '   1', printf('20-%08d-1', i) FROM n";
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        std::fprintf(stderr, "%s\n", error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// The statement run bare: prepared, every column of every row read, finalized. Rows read.
long Desnudo(sqlite3 *db, const QString &sql, double &ms)
{
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *s = nullptr;
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(db, texto.constData(), -1, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(db), texto.constData());
        return -1;
    }
    long filas = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            sqlite3_column_text(s, c);
        ++filas;
    }
    sqlite3_finalize(s);
    ms = t.nsecsElapsed() / 1e6;
    return filas;
}

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    const int m = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10000;

    QTemporaryDir carpeta;
    const QString archivo = CrearBaseBench(carpeta, false);
    if (archivo.isEmpty() || !Generar(archivo, n))
        return 1;
    InstalarDialogos(std::make_unique<DialogosMudos>());
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    bd.BaseDeDatos = QStringLiteral("BENCH");
    if (!bd.Conectar()) {
        std::fprintf(stderr, "no se pudo conectar: %s\n", qPrintable(bd.UltimoError()));
        return 1;
    }
    sqlite3 *bare = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivo).constData(), &bare, SQLITE_OPEN_READONLY, nullptr);
    RegistrarFuncionesQV(bare);

    std::printf("Grilla de %d proveedores, 2000 por página\n", n);
    QvDbGrid grilla;
    grilla.resize(1000, 700);
    grilla.SetLineaComando(QStringLiteral(" @Caja=1;"));
    grilla.SetPrimaryKey(QStringLiteral("ID"));
    grilla.SetPageSize(2000);
    grilla.SetSql(QStringLiteral(
        "SELECT NOMBRE,  CONDIVA,CUIT, ID FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE"));
    grilla.pColorIntercalado = true;
    grilla.SetColumnas(true);
    QElapsedTimer t;
    t.start();
    grilla.LoadQvDBGrid();
    const double carga = t.nsecsElapsed() / 1e6;
    double conteo = 0;
    Desnudo(bare, bd.AdaptarSql(grilla.Consulta().SentenciaConteo()), conteo);
    std::printf("  carga (conteo y página 1): %8.1f ms   conteo desnudo: %8.1f ms   páginas: %d\n",
        carga, conteo, grilla.UltimaPagina());

    std::map<int, double> controles;
    for (const int pagina : {1, grilla.UltimaPagina() / 2, grilla.UltimaPagina()}) {
        // The median of five loads of the page: one figure of a shared machine's run can be
        // off by half.
        std::vector<double> veces;
        for (int vez = 0; vez < 5; ++vez) {
            t.restart();
            grilla.CargarPagina(pagina);
            veces.push_back(t.nsecsElapsed() / 1e6);
        }
        const double control = Mediana(veces);
        controles[pagina] = control;
        ConsultaGrilla copia = grilla.Consulta();
        double desnudo = 0;
        const long filas = Desnudo(bare, bd.AdaptarSql(copia.SentenciaPagina(pagina)), desnudo);
        std::printf(
            "  página %5d: control %8.1f ms   SQL desnudo %8.1f ms   filas %ld (grilla %d)\n",
            pagina, control, desnudo, filas, grilla.MsFlexGrid->Rows() - 1);
    }

    if (controles.count(50) && controles[1] > 0)
        std::printf("razón página 50/página 1: %.2f\n", controles[50] / controles[1]);

    const QString sql
        = QStringLiteral("SELECT TOP %1 * FROM V_TA_PROVEVENTUALES ORDER BY NOMBRE").arg(m);
    const QString destino = carpeta.filePath(QStringLiteral("exportacion.xlsx"));
    t.restart();
    const QString hecho = ExportarExcelPorRS(sql, false, {}, {}, destino, nullptr, 0, {});
    const double exportar = t.nsecsElapsed() / 1e6;
    double lectura = 0;
    const long filas = Desnudo(bare, bd.AdaptarSql(sql), lectura);
    std::printf("Exportación de %ld filas: %8.1f ms (%s, %lld bytes)   lectura desnuda: %8.1f ms\n",
        filas, exportar, hecho.isEmpty() ? "falló" : "xlsx",
        static_cast<long long>(QFile(destino).size()), lectura);
    sqlite3_close(bare);
    Sesion::Reiniciar(); // the connection closes while Qt Sql is still there
    return hecho.isEmpty() ? 1 : 0;
}
