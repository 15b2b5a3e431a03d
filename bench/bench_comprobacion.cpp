// What the quick check of the embedded database costs when it opens: the check alone and the
// whole open through the data-access component, on the demo database and on a large one.
//
//   bench_comprobacion [--grande archivo.db] [--megas N]
//
// The large database is generated at the path given when it does not exist (N megabytes of
// rows in a table with an index, 1024 by default); it is left there for the next run. Each
// figure is taken with the file in the page cache ("en caché") and right after the file's
// pages were dropped from it ("en frío", through posix_fadvise).

#include "ComprobacionSqlite.h"
#include "EntornoBench.h"
#include "FuncionesSqlite.h"
#include "clsAccesoDatos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vector>

namespace {

void SoltarDeLaCache(const QString &archivo)
{
    const int fd = ::open(QFile::encodeName(archivo).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Seconds of one quick check on its own connection.
double Comprobar(const QString &archivo)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(archivo).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    RegistrarFuncionesQV(db); // the indexes of text columns are ordered by its collations
    QElapsedTimer reloj;
    reloj.start();
    const auto falla = FallaComprobacionRapida(db);
    const double segundos = reloj.nsecsElapsed() / 1e9;
    sqlite3_close(db);
    if (falla)
        std::fprintf(stderr, "la comprobación falló: %s\n", qPrintable(*falla));
    return segundos;
}

// Seconds of a whole open of the database BaseDeDatos in its folder through the component.
double Abrir(const QString &archivo)
{
    clsAccesoDatos bd;
    bd.Servidor = QFileInfo(archivo).absolutePath();
    bd.BaseDeDatos = QFileInfo(archivo).completeBaseName();
    QElapsedTimer reloj;
    reloj.start();
    const bool conectada = bd.Conectar();
    const double segundos = reloj.nsecsElapsed() / 1e9;
    if (!conectada)
        std::fprintf(stderr, "no se pudo conectar: %s\n", qPrintable(bd.UltimoError()));
    return segundos;
}

void Medir(const char *nombre, const QString &archivo, int veces)
{
    std::vector<double> frio, cache, apertura;
    for (int i = 0; i < veces; ++i) {
        SoltarDeLaCache(archivo);
        frio.push_back(Comprobar(archivo));
        cache.push_back(Comprobar(archivo));
        apertura.push_back(Abrir(archivo));
    }
    std::printf("%-8s %8.1f MB  comprobación en frío %8.3f s  en caché %8.3f s  "
                "apertura completa en caché %8.3f s\n",
        nombre, QFileInfo(archivo).size() / 1048576.0, Mediana(frio), Mediana(cache),
        Mediana(apertura));
}

bool Generar(const QString &archivo, int megas)
{
    std::printf("generando %s (%d MB)...\n", qPrintable(archivo), megas);
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(archivo).constData(), &db) != SQLITE_OK)
        return false;
    const int filas = megas * 1024; // about one kilobyte a row, index included
    const std::string sql = "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
                            "CREATE TABLE RELLENO(ID INTEGER PRIMARY KEY, CLAVE TEXT, DATOS BLOB);"
                            "CREATE INDEX IX_RELLENO_CLAVE ON RELLENO(CLAVE);"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < "
        + std::to_string(filas)
        + ") INSERT INTO RELLENO SELECT i, hex(randomblob(16)), randomblob(900) FROM n;";
    char *error = nullptr;
    const bool bien = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK;
    if (!bien)
        std::fprintf(stderr, "%s\n", error ? error : "?");
    sqlite3_free(error);
    sqlite3_close(db);
    return bien;
}

} // namespace

int main(int argc, char **argv)
{
    PrepararEntornoBench();
    QCoreApplication app(argc, argv);
    QString grande;
    int megas = 1024;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--grande"))
            grande = args[i + 1];
        else if (args[i] == QLatin1String("--megas"))
            megas = args[i + 1].toInt();
    }
    QTemporaryDir carpeta;
    const QString demo = CrearBaseBench(carpeta, true);
    if (demo.isEmpty())
        return 1;
    Medir("demo", demo, 9);
    if (!grande.isEmpty()) {
        if (!QFileInfo::exists(grande) && !Generar(grande, megas))
            return 1;
        Medir("grande", grande, 3);
    }
    return 0;
}
