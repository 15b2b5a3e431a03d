#include "BaseDePrueba.h"
#include "BaseSqlitePrueba.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// A connection of the test's own to the database file, waiting for the desks' locks.
class Archivo : public BaseSqlitePrueba
{
public:
    explicit Archivo(const QString &ruta)
        : BaseSqlitePrueba(ruta)
    {
        sqlite3_busy_timeout(db(), 30000);
    }
    QString Uno(const QString &sql) const
    {
        const QStringList v = Columna(sql);
        return v.isEmpty() ? QStringLiteral("<ninguna>") : v.first();
    }
};

QString Viaje(int n)
{
    return QStringLiteral("0001%1X").arg(n, 8, 10, QLatin1Char('0'));
}

// Another program of the user reading the live database: the sqlite3 shell, with the
// program's collations and functions loaded. The first column of each row, or the shell's
// complaint after "ERROR: ".
QStringList LeerDeAfuera(const QString &archivo, const QString &sql)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"),
        {QStringLiteral("-bail"), QStringLiteral("-cmd"),
            QStringLiteral(".load " QV_DIR_LIB "/libqvsqlite"), QStringLiteral("-cmd"),
            QStringLiteral(".timeout 30000"), archivo, sql});
    if (!shell.waitForFinished(60000) || shell.exitStatus() != QProcess::NormalExit
        || shell.exitCode() != 0)
        return {QStringLiteral("ERROR: ") + shell.errorString() + QLatin1Char(' ')
            + QString::fromUtf8(shell.readAllStandardError())};
    return QString::fromUtf8(shell.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The file's identity: a log deleted and created again is another file. 0 when missing.
ino_t Inodo(const QString &archivo)
{
    struct stat datos
    {
    };
    return ::stat(QFile::encodeName(archivo).constData(), &datos) == 0 ? datos.st_ino : 0;
}

// A desk helper process and what it has said so far, line by line.
class Puesto
{
public:
    Puesto(const QProcessEnvironment &entorno, const QStringList &argumentos)
    {
        proceso_.setProcessChannelMode(QProcess::MergedChannels);
        proceso_.setProcessEnvironment(entorno);
        proceso_.start(QStringLiteral(QV_PUESTO_COBRANZA), argumentos);
    }

    // Reads what the desk says, line by line, until `listo` holds; false when the desk
    // ends, or says nothing for a minute, first.
    bool Esperar(const std::function<bool()> &listo)
    {
        while (!listo()) {
            if (proceso_.canReadLine())
                Tomar(proceso_.readLine());
            else if (!proceso_.waitForReadyRead(60000))
                return listo();
        }
        return true;
    }
    // What the desk said meanwhile, without waiting.
    void Recoger()
    {
        proceso_.waitForReadyRead(0);
        while (proceso_.canReadLine())
            Tomar(proceso_.readLine());
    }
    bool Vivo()
    {
        proceso_.waitForFinished(0);
        return proceso_.state() != QProcess::NotRunning;
    }
    // Goes on past a LISTO (to the next trip, or to closing after the last).
    void Seguir() { proceso_.write("SIGA\n"); }
    // The desk ended by itself, normally and with no failure reported.
    ::testing::AssertionResult Terminar()
    {
        const bool termino = proceso_.waitForFinished(120000);
        Resto();
        if (!termino)
            return ::testing::AssertionFailure() << "el puesto no terminó";
        if (proceso_.exitStatus() != QProcess::NormalExit || proceso_.exitCode() != 0
            || Lineas("FALLO") > 0 || Lineas("FIN ") == 0)
            return ::testing::AssertionFailure()
                << "el puesto terminó con " << proceso_.exitCode() << ":\n"
                << lineas_.join(QLatin1Char('\n')).toStdString();
        return ::testing::AssertionSuccess();
    }
    void Matar()
    {
        proceso_.kill();
        proceso_.waitForFinished(30000);
        Resto();
    }
    // The lines said so far that start with `prefijo`.
    qsizetype Lineas(const char *prefijo) const
    {
        return std::count_if(lineas_.begin(), lineas_.end(),
            [&](const QString &l) { return l.startsWith(QLatin1String(prefijo)); });
    }
    // "<type> <branch, number and letter>" of each receipt the desk reported as recorded.
    const QStringList &Recibos() const { return recibos_; }

private:
    void Tomar(const QByteArray &linea)
    {
        const QString l = QString::fromUtf8(linea).trimmed();
        lineas_ << l;
        if (l.startsWith(QLatin1String("RECIBO ")))
            recibos_ << l.section(QLatin1Char(' '), 1, 2);
    }
    void Resto()
    {
        for (const QByteArray &linea : proceso_.readAll().split('\n'))
            if (!linea.trimmed().isEmpty())
                Tomar(linea);
    }

    QProcess proceso_;
    QStringList lineas_;
    QStringList recibos_;
};

// The receipts the desks reported against those a fresh process finds in the file.
struct Cuenta
{
    int informados = 0; // RECIBO lines
    int encontrados = 0; // reported receipts in the file
    int perdidos = 0; // reported, not in the file
    int duplicados = 0; // reported twice: two desks gave one number
};

Cuenta Contar(const QString &archivo, const QStringList &informados)
{
    const QStringList filas = LeerDeAfuera(archivo,
        QStringLiteral("SELECT TC || ' ' || IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN ('CBCT', "
                       "'CBFP')"));
    const std::set<QString> enArchivo(filas.begin(), filas.end());
    const std::set<QString> distintos(informados.begin(), informados.end());
    Cuenta c;
    c.informados = static_cast<int>(informados.size());
    c.duplicados = c.informados - static_cast<int>(distintos.size());
    for (const QString &r : distintos)
        ++(enArchivo.count(r) ? c.encontrados : c.perdidos);
    if (!filas.isEmpty() && filas.first().startsWith(QLatin1String("ERROR: ")))
        ADD_FAILURE() << filas.first().toStdString();
    return c;
}

// The demo database with `viajes` more open trips (`primero`, the next, ...: 3, 4, ... unless
// told) of `porViaje` invoices each, every one owed whole.
class Fiabilidad : public ::testing::Test
{
protected:
    void Viajes(int viajes, int porViaje, int primero = 3)
    {
        Archivo a(base.Archivo());
        QString sql = QStringLiteral(
            "CREATE TEMP TABLE plantilla AS SELECT * FROM V_MV_CPTE WHERE TC = 'FC' AND "
            "IDCOMPROBANTE = '000100000101A';"
            "CREATE TEMP TABLE viaje AS SELECT * FROM MV_VIAJES WHERE IDCOMPROBANTE = "
            "'000100000002X';");
        for (int v = primero; v < primero + viajes; ++v) {
            sql += QStringLiteral("UPDATE viaje SET IDCOMPROBANTE = '%1';"
                                  "INSERT INTO MV_VIAJES SELECT * FROM viaje;")
                       .arg(Viaje(v));
            for (int k = 1; k <= porViaje; ++k) {
                const QString numero
                    = QStringLiteral("%1").arg(v * 1000 + k, 8, 10, QLatin1Char('0'));
                sql += QStringLiteral(
                    "UPDATE plantilla SET IDCOMPROBANTE = '0001%1A', NUMERO = '%1', IMPORTE = %2;"
                    "INSERT INTO V_MV_CPTE SELECT * FROM plantilla;"
                    "INSERT INTO MV_APLICACION (CUENTA, TC, SUCURSAL, NUMERO, LETRA, TCO_ORIGEN, "
                    "SUCURSAL_ORIGEN, NUMERO_ORIGEN, LETRA_ORIGEN, IMPORTE, IDCOMPROBANTE, "
                    "IDCOMPROBANTE_ORIGEN, IDCOMPLEMENTO_ORIGEN) VALUES ('1130001', 'VJ', "
                    "'0001', '%3', 'X', 'FC', '0001', '%1', 'A', 0, '%4', '0001%1A', 0);")
                           .arg(numero)
                           .arg(100 + 7 * k + v)
                           .arg(Viaje(v).mid(4, 8), Viaje(v));
            }
        }
        ASSERT_EQ(a.Ejecutar(sql), QString());
        // The demo's own receipts (one is on account, with no application) stand apart.
        previos_ = QLatin1Char('\'')
            + a.Columna(QStringLiteral("SELECT TC || IDCOMPROBANTE FROM V_MV_CPTE WHERE TC IN "
                                       "('CBCT', 'CBFP')"))
                  .join(QStringLiteral("', '"))
            + QLatin1Char('\'');
        for (const char *tipo : {"CBCT", "CBFP"})
            librosIniciales_[tipo]
                = a.Uno(QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%1'")
                            .arg(QLatin1String(tipo)));
        ASSERT_EQ(Violaciones(), QStringList());
    }

    // What breaks the database or a receipt's invariants, one text each.
    QStringList Violaciones() const
    {
        Archivo a(base.Archivo());
        QStringList v;
        const QString integridad = a.Uno(QStringLiteral("PRAGMA integrity_check"));
        if (integridad != QLatin1String("ok"))
            v << QStringLiteral("integridad: ") + integridad;
        const QString cabecera = QStringLiteral(
            "EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = %1.TC AND c.IDCOMPROBANTE = "
            "%1.SUCURSAL || %1.NUMERO || %1.LETRA)");
        const struct
        {
            const char *que;
            QString sql;
        } reglas[] = {
            {"recibo sin sus dos lineas o con debe distinto del haber",
                QStringLiteral(
                    "SELECT c.TC || c.IDCOMPROBANTE FROM V_MV_CPTE c WHERE c.TC IN ('CBCT', "
                    "'CBFP') AND ((SELECT COUNT(*) FROM MV_ASIENTOS a WHERE a.TC = c.TC AND "
                    "a.SUCURSAL || a.NUMERO || a.LETRA = c.IDCOMPROBANTE) <> 2 OR (SELECT "
                    "ROUND(SUM(CASE WHEN a.[Debe-Haber] = 'D' THEN a.IMPORTE ELSE -a.IMPORTE "
                    "END), 4) FROM MV_ASIENTOS a WHERE a.TC = c.TC AND a.SUCURSAL || a.NUMERO || "
                    "a.LETRA = c.IDCOMPROBANTE) <> 0)")},
            {"linea de asiento sin su recibo",
                QStringLiteral("SELECT a.TC || a.NUMERO FROM MV_ASIENTOS a WHERE a.TC IN "
                               "('CBCT', 'CBFP') AND NOT ")
                    + cabecera.arg(QStringLiteral("a"))},
            {"aplicacion sin su recibo",
                QStringLiteral("SELECT p.TC || p.NUMERO FROM MV_APLICACION p WHERE p.TC IN "
                               "('CBCT', 'CBFP') AND NOT ")
                    + cabecera.arg(QStringLiteral("p"))},
            {"vinculo al viaje sin su recibo",
                QStringLiteral("SELECT p.TCO_ORIGEN || p.NUMERO_ORIGEN FROM MV_APLICACION p "
                               "WHERE p.TC = 'VJ' AND p.TCO_ORIGEN IN ('CBCT', 'CBFP') AND NOT "
                               "EXISTS (SELECT 1 FROM V_MV_CPTE c WHERE c.TC = p.TCO_ORIGEN AND "
                               "c.IDCOMPROBANTE = p.SUCURSAL_ORIGEN || p.NUMERO_ORIGEN || "
                               "p.LETRA_ORIGEN)")},
            {"recibo sin su aplicacion o sin su vinculo al viaje",
                QStringLiteral(
                    "SELECT c.TC || c.IDCOMPROBANTE FROM V_MV_CPTE c WHERE c.TC IN ('CBCT', "
                    "'CBFP') AND c.TC || c.IDCOMPROBANTE NOT IN (%1) AND (NOT EXISTS (SELECT 1 "
                    "FROM MV_APLICACION p WHERE p.TC = c.TC "
                    "AND p.SUCURSAL || p.NUMERO || p.LETRA = c.IDCOMPROBANTE) OR NOT EXISTS "
                    "(SELECT 1 FROM MV_APLICACION p WHERE p.TC = 'VJ' AND p.TCO_ORIGEN = c.TC "
                    "AND p.SUCURSAL_ORIGEN || p.NUMERO_ORIGEN || p.LETRA_ORIGEN = "
                    "c.IDCOMPROBANTE))")
                    .arg(previos_)},
            {"comprobante cobrado de mas",
                QStringLiteral(
                    "SELECT v.TC || v.IDCOMPROBANTE FROM V_MV_CPTE v WHERE v.TC IN ('FC', 'FP') "
                    "AND (SELECT IFNULL(SUM(p.IMPORTE), 0) FROM MV_APLICACION p WHERE "
                    "p.TCO_ORIGEN = v.TC AND p.SUCURSAL_ORIGEN = v.SUCURSAL AND p.NUMERO_ORIGEN "
                    "= v.NUMERO AND p.LETRA_ORIGEN = v.LETRA AND p.TC <> 'VJ') > v.IMPORTE + "
                    "0.005")},
        };
        for (const auto &r : reglas)
            for (const QString &fila : a.Columna(r.sql))
                v << QString::fromLatin1(r.que) + QStringLiteral(": ") + fila;
        for (const auto &[tipo, inicial] : librosIniciales_) {
            const QString libro = a.Uno(
                QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%1'").arg(tipo));
            const QString mayor = a.Uno(QStringLiteral("SELECT MAX(CAST(NUMERO AS INTEGER)) FROM "
                                                       "V_MV_CPTE WHERE TC = '%1'")
                                            .arg(tipo));
            const QString esperado = mayor == QLatin1String("NULL")
                ? inicial
                : QString::number(mayor.toLongLong() + 1);
            if (libro.toLongLong() != esperado.toLongLong())
                v << QStringLiteral("talonario %1 en %2, el mayor recibo es %3")
                         .arg(tipo, libro, mayor);
        }
        return v;
    }

    int Pendientes() const
    {
        return Archivo(base.Archivo())
            .Uno(QStringLiteral("SELECT COUNT(*) FROM VE_CPTES_IMPAGOS WHERE NUMERO >= '00003000'"))
            .toInt();
    }
    int Recibos() const
    {
        return Archivo(base.Archivo())
            .Uno(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP')"))
            .toInt();
    }

    static QString ListaViajes(int desde, int hasta)
    {
        QStringList viajes;
        for (int v = desde; v <= hasta; ++v)
            viajes << Viaje(v);
        return viajes.join(QLatin1Char(','));
    }

    // A desk's environment: the test's program folder, and a temporary folder of its own
    // (as every copy of the program has), not the user's.
    QProcessEnvironment Entorno()
    {
        const QString temporal
            = QDir(base.Carpeta()).filePath(QStringLiteral("temporal-%1").arg(++puestos_));
        QDir().mkpath(temporal);
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("TMPDIR"), temporal);
        return entorno;
    }

    BaseDePrueba base{true};
    int puestos_ = 0;
    std::map<QString, QString> librosIniciales_;
    QString previos_ = QStringLiteral("''");
};

// A desk recording its trips is killed at random moments: after every kill the database is
// sound, every receipt whole (header, both entry lines balanced, application and trip link)
// or absent, no voucher collected twice, and the book neither behind nor ahead.
TEST_F(Fiabilidad, MatarElPuestoMientrasGrabaNoDejaRecibosAMedias)
{
    constexpr int Matanzas = 40;
    Viajes(8, 60);
    const int vouchers = Pendientes();
    ASSERT_EQ(vouchers, 480);
    std::mt19937 azar(15);
    int sobrevividas = 0;
    int muertesGrabando = 0;
    const QString viajes = ListaViajes(3, 10);
    for (int i = 0; i < Matanzas; ++i) {
        QProcess puesto;
        puesto.setProcessChannelMode(QProcess::MergedChannels);
        puesto.setProcessEnvironment(Entorno());
        puesto.start(QStringLiteral(QV_PUESTO_COBRANZA), {base.Nombre(), viajes});
        ASSERT_TRUE(puesto.waitForStarted(10000));
        ASSERT_TRUE(puesto.waitForReadyRead(30000)) << "el puesto no cargó el viaje";
        // Killed at a random moment of its run once it has committed its first receipt:
        // inside a receipt's transaction or between two. The first commit is seen in the
        // write-ahead log growing (a query of the database for the desk's progress takes
        // longer than a receipt does); a desk that has already finished ends the wait.
        const QString diario = base.Archivo() + QStringLiteral("-wal");
        const qint64 tamanio = QFileInfo(diario).size();
        QElapsedTimer reloj;
        reloj.start();
        while (QFileInfo(diario).size() == tamanio && !puesto.waitForFinished(0)
            && reloj.elapsed() < 30000)
            QThread::usleep(100);
        QThread::usleep(std::uniform_int_distribution<int>(0, 6000)(azar));
        const bool vivo = !puesto.waitForFinished(0);
        puesto.kill();
        puesto.waitForFinished(10000);
        // Killed with vouchers still to record: in the middle of the run.
        if (vivo && Pendientes() > 0)
            ++muertesGrabando;
        const QStringList v = Violaciones();
        EXPECT_EQ(v, QStringList()) << "tras la matanza " << i + 1;
        if (v.isEmpty())
            ++sobrevividas;
        else
            break;
    }
    // The kills fell while receipts were being recorded, not only before the first: the
    // killed desks recorded some (beyond the demo data's two), not all.
    const int recibosEntreMatanzas = Recibos();
    EXPECT_GT(recibosEntreMatanzas, 2);
    // A last desk, left alone, records whatever is still owed.
    QProcess puesto;
    puesto.setProcessEnvironment(Entorno());
    puesto.start(QStringLiteral(QV_PUESTO_COBRANZA), {base.Nombre(), viajes});
    ASSERT_TRUE(puesto.waitForFinished(120000));
    EXPECT_EQ(puesto.exitCode(), 0) << puesto.readAll().toStdString();
    EXPECT_EQ(Violaciones(), QStringList());
    EXPECT_EQ(Pendientes(), 0);
    EXPECT_GT(muertesGrabando, Matanzas / 2);
    RecordProperty("matanzas_sobrevividas", sobrevividas);
    RecordProperty("matanzas_grabando", muertesGrabando);
    std::printf("Matanzas sobrevividas: %d de %d (%d con el puesto grabando); %d recibos "
                "grabados entre matanzas, %d en total\n",
        sobrevividas, Matanzas, muertesGrabando, recibosEntreMatanzas, Recibos());
}

// Four desks at once, two on the same trip and two on trips of their own (one of them then
// on the shared trip too): every voucher is collected exactly once, none twice, no number
// is repeated, no desk hangs, and the desks that lost a voucher to another are told which.
TEST_F(Fiabilidad, CuatroPuestosALaVez)
{
    Viajes(3, 20);
    const QString comun = Viaje(3);
    const QStringList encargos = {comun, comun, Viaje(4), Viaje(5) + QLatin1Char(',') + comun};
    const int recibosAntes = Recibos();
    std::vector<std::unique_ptr<QProcess>> puestos;
    for (const QString &encargo : encargos) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(Entorno());
        p->start(QStringLiteral(QV_PUESTO_COBRANZA),
            {base.Nombre(), encargo, QStringLiteral("--espera")});
        ASSERT_TRUE(p->waitForStarted(10000));
        puestos.push_back(std::move(p));
    }
    // Each loads its rows, then all start recording together.
    for (auto &p : puestos) {
        QElapsedTimer reloj;
        reloj.start();
        while (!p->canReadLine() && reloj.elapsed() < 30000)
            p->waitForReadyRead(1000);
        ASSERT_EQ(p->readLine().trimmed(), QByteArray("LISTO"));
    }
    for (auto &p : puestos)
        p->write("SIGA\n");
    int recibos = 0;
    int yaCobrados = 0;
    QStringList numeros;
    for (auto &p : puestos) {
        ASSERT_TRUE(p->waitForFinished(120000)) << "un puesto no terminó";
        EXPECT_EQ(p->exitCode(), 0);
        const QString salida = QString::fromUtf8(p->readAll());
        if (std::getenv("QV_VER_PUESTOS"))
            std::printf("%s\n", salida.toUtf8().constData());
        for (const QString &linea : salida.split(QLatin1Char('\n'))) {
            if (linea.startsWith(QLatin1String("RECIBO "))) {
                ++recibos;
                numeros << linea.section(QLatin1Char(' '), 1, 2);
            } else if (linea.startsWith(QLatin1String("YACOBRADO ")))
                ++yaCobrados;
            EXPECT_FALSE(linea.startsWith(QLatin1String("FALLO"))) << linea.toStdString();
        }
        if (salida.contains(QLatin1String("YACOBRADO"))) {
            EXPECT_TRUE(salida.contains(QLatin1String("fueron cobrados desde otro puesto")));
        }
    }
    EXPECT_EQ(Violaciones(), QStringList());
    EXPECT_EQ(Pendientes(), 0);
    // Every voucher of the three trips got one receipt, and every receipt a number of its
    // own.
    EXPECT_EQ(recibos, 60);
    EXPECT_EQ(Recibos() - recibosAntes, 60);
    numeros.removeDuplicates();
    EXPECT_EQ(numeros.size(), 60);
    // The shared trip was listed by three desks: each of its vouchers was lost by two.
    EXPECT_EQ(yaCobrados, 40);
    RecordProperty("recibos", recibos);
    std::printf(
        "4 puestos: %d recibos, %d comprobantes cobrados por otro puesto\n", recibos, yaCobrados);
}

// Another program of the user reads the live database again and again while a desk records
// (the sqlite3 shell, as the README shows it): the desk keeps its write-ahead log from open
// to close, and a fresh process afterwards finds every receipt the desk reported, whether
// the desk then closed or was killed.
TEST_F(Fiabilidad, UnLectorDeAfueraNoLeBorraAlPuestoElDiarioNiLosRecibos)
{
    constexpr int Pruebas = 6;
    constexpr int PorViaje = 40;
    Viajes(Pruebas, PorViaje);
    const QString diario = base.Archivo() + QStringLiteral("-wal");
    QStringList informados;
    int lecturas = 0;
    int lecturasGrabando = 0;
    int sinSuDiario = 0; // reads after which the open desk's log was gone or another file
    int matados = 0;
    Cuenta c;
    for (int i = 0; i < Pruebas; ++i) {
        Puesto puesto(Entorno(), {base.Nombre(), Viaje(3 + i), QStringLiteral("--paso")});
        const int sinSuDiarioAntes = sinSuDiario;
        ASSERT_TRUE(puesto.Esperar([&] { return puesto.Lineas("LISTO") == 1; }));
        const ino_t propio = Inodo(diario);
        ASSERT_NE(propio, ino_t(0)) << "el puesto abierto no tiene su diario";
        // Read with the desk open: before it records, all along its recording, after it.
        auto leer = [&] {
            const QStringList leido = LeerDeAfuera(base.Archivo(),
                QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC IN ('CBCT', 'CBFP')"));
            ++lecturas;
            EXPECT_FALSE(leido.value(0).startsWith(QLatin1String("ERROR")))
                << leido.value(0).toStdString();
            if (Inodo(diario) != propio)
                ++sinSuDiario;
        };
        leer();
        puesto.Seguir();
        const QDeadlineTimer plazo(120000);
        for (puesto.Recoger(); puesto.Lineas("LISTO") < 2 && puesto.Vivo() && !plazo.hasExpired();
             puesto.Recoger()) {
            leer();
            puesto.Recoger();
            if (puesto.Lineas("LISTO") < 2)
                ++lecturasGrabando;
        }
        ASSERT_EQ(puesto.Lineas("FIN "), 1) << "el puesto no terminó de grabar";
        leer();
        if (i % 2 == 1) {
            puesto.Matar();
            ++matados;
        } else {
            puesto.Seguir();
            EXPECT_TRUE(puesto.Terminar());
        }
        EXPECT_EQ(sinSuDiario - sinSuDiarioAntes, 0)
            << "el lector de afuera borró el diario del puesto abierto, prueba " << i + 1;
        EXPECT_EQ(puesto.Recibos().size(), PorViaje);
        informados += puesto.Recibos();
        c = Contar(base.Archivo(), informados);
        EXPECT_EQ(c.perdidos, 0) << "tras la prueba " << i + 1
                                 << (i % 2 ? ", matado" : ", cerrado");
    }
    EXPECT_EQ(c.duplicados, 0);
    EXPECT_EQ(c.encontrados, Pruebas * PorViaje);
    EXPECT_EQ(Violaciones(), QStringList());
    EXPECT_EQ(Pendientes(), 0);
    EXPECT_GT(lecturasGrabando, 0);
    std::printf("Lector de afuera: %d pruebas (%d cerradas, %d matadas), %d lecturas (%d con el "
                "puesto grabando, %d sin su diario); %d recibos informados, %d encontrados, %d "
                "perdidos, %d duplicados\n",
        Pruebas, Pruebas - matados, matados, lecturas, lecturasGrabando, sinSuDiario, c.informados,
        c.encontrados, c.perdidos, c.duplicados);
}

// Desks that finish and close while others go on recording: three long desks record their
// trips one at a time, and with each a short desk records a trip of its own and closes.
// Every receipt reported is in the file exactly once, no number is given twice, and every
// invariant holds.
TEST_F(Fiabilidad, PuestosQueCierranMientrasOtrosGraban)
{
    constexpr int Largos = 3;
    constexpr int Tramos = 4;
    constexpr int PorTramo = 30;
    constexpr int PorCorto = 5;
    Viajes(Largos * Tramos, PorTramo);
    Viajes(Tramos, PorCorto, 3 + Largos * Tramos);
    std::vector<std::unique_ptr<Puesto>> largos;
    for (int l = 0; l < Largos; ++l)
        largos.push_back(std::make_unique<Puesto>(Entorno(),
            QStringList{base.Nombre(), ListaViajes(3 + l * Tramos, 2 + (l + 1) * Tramos),
                QStringLiteral("--paso")}));
    for (auto &l : largos)
        ASSERT_TRUE(l->Esperar([&] { return l->Lineas("LISTO") == 1; }));
    QStringList informados;
    int cierresConOtrosGrabando = 0;
    for (int t = 0; t < Tramos; ++t) {
        Puesto corto(
            Entorno(), {base.Nombre(), Viaje(3 + Largos * Tramos + t), QStringLiteral("--espera")});
        ASSERT_TRUE(corto.Esperar([&] { return corto.Lineas("LISTO") == 1; }));
        for (auto &l : largos)
            l->Seguir();
        corto.Seguir();
        ASSERT_TRUE(corto.Terminar());
        EXPECT_EQ(corto.Recibos().size(), PorCorto);
        informados += corto.Recibos();
        // A long desk that has not finished this trip was recording as the short one closed.
        bool otrosGrabando = false;
        for (auto &l : largos) {
            l->Recoger();
            otrosGrabando = otrosGrabando || l->Lineas("LISTO") < t + 2;
        }
        cierresConOtrosGrabando += otrosGrabando;
        for (auto &l : largos)
            ASSERT_TRUE(l->Esperar([&] { return l->Lineas("LISTO") == t + 2; }));
    }
    for (auto &l : largos) {
        l->Seguir();
        EXPECT_TRUE(l->Terminar());
        EXPECT_EQ(l->Recibos().size(), Tramos * PorTramo);
        informados += l->Recibos();
    }
    const Cuenta c = Contar(base.Archivo(), informados);
    EXPECT_EQ(c.informados, Largos * Tramos * PorTramo + Tramos * PorCorto);
    EXPECT_EQ(c.perdidos, 0);
    EXPECT_EQ(c.duplicados, 0);
    EXPECT_EQ(Violaciones(), QStringList());
    EXPECT_EQ(Pendientes(), 0);
    EXPECT_GT(cierresConOtrosGrabando, 0);
    std::printf("Puestos que cierran: %d largos y %d cortos, %d cierres con otros grabando; %d "
                "recibos informados, %d encontrados, %d perdidos, %d duplicados\n",
        Largos, Tramos, cierresConOtrosGrabando, c.informados, c.encontrados, c.perdidos,
        c.duplicados);
}

// The kill test with another program reading the file between kills: while each desk
// records, the sqlite3 shell reads the live database; the desk is killed at a random
// moment once it has reported receipts of a trip it began after that read. After every
// kill each receipt reported so far is in the file, no number was given twice and every
// invariant holds.
TEST_F(Fiabilidad, MatarElPuestoConUnLectorDeAfueraEntreMatanzas)
{
    constexpr int Matanzas = 16;
    constexpr int ViajesPrueba = 80;
    Viajes(ViajesPrueba, 5);
    const QString viajes = ListaViajes(3, 2 + ViajesPrueba);
    std::mt19937 azar(35);
    QStringList informados;
    int matanzas = 0;
    int trasLaLectura = 0;
    bool sano = true;
    Cuenta c;
    for (int i = 0; i < Matanzas && Pendientes() > 0; ++i) {
        Puesto puesto(Entorno(), {base.Nombre(), viajes});
        auto termino = [&] { return puesto.Lineas("FIN ") > 0; };
        if (puesto.Esperar([&] { return !puesto.Recibos().isEmpty() || termino(); })
            && !termino()) {
            const QStringList leido = LeerDeAfuera(
                base.Archivo(), QStringLiteral("SELECT COUNT(*) FROM MV_APLICACION"));
            EXPECT_FALSE(leido.value(0).startsWith(QLatin1String("ERROR")))
                << leido.value(0).toStdString();
            // A trip the desk had not begun by the end of the read, and a receipt of it.
            puesto.Recoger();
            const qsizetype viajesAntes = puesto.Lineas("VIAJE ");
            qsizetype recibosAntes = 0;
            if (puesto.Esperar([&] {
                    if (puesto.Lineas("VIAJE ") == viajesAntes)
                        recibosAntes = puesto.Recibos().size();
                    return puesto.Recibos().size() > recibosAntes || termino();
                })
                && !termino()) {
                ++trasLaLectura;
                QThread::usleep(std::uniform_int_distribution<int>(0, 6000)(azar));
            }
        }
        puesto.Matar();
        ++matanzas;
        informados += puesto.Recibos();
        c = Contar(base.Archivo(), informados);
        const QStringList v = Violaciones();
        EXPECT_EQ(c.perdidos, 0) << "tras la matanza " << i + 1;
        EXPECT_EQ(c.duplicados, 0) << "tras la matanza " << i + 1;
        EXPECT_EQ(v, QStringList()) << "tras la matanza " << i + 1;
        sano = c.perdidos == 0 && c.duplicados == 0 && v.isEmpty();
        if (!sano)
            break;
    }
    // A last desk, left alone, records whatever is still owed.
    Puesto ultimo(Entorno(), {base.Nombre(), viajes});
    EXPECT_TRUE(ultimo.Terminar());
    informados += ultimo.Recibos();
    c = Contar(base.Archivo(), informados);
    EXPECT_EQ(c.perdidos, 0);
    EXPECT_EQ(c.duplicados, 0);
    EXPECT_EQ(Violaciones(), QStringList());
    EXPECT_EQ(Pendientes(), 0);
    // Most kills fell after receipts recorded since the read (unless a fault ended them early).
    if (sano) {
        EXPECT_GT(trasLaLectura, Matanzas / 2);
    }
    std::printf("Lector entre matanzas: %d matanzas (%d tras recibos grabados después de la "
                "lectura); %d recibos informados, %d encontrados, %d perdidos, %d duplicados\n",
        matanzas, trasLaLectura, c.informados, c.encontrados, c.perdidos, c.duplicados);
}

} // namespace
