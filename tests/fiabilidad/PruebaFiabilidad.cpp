#include "BaseDePrueba.h"
#include "BaseSqlitePrueba.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>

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

// The demo database with `viajes` more open trips (3, 4, ...) of `porViaje` invoices each,
// every one owed whole.
class Fiabilidad : public ::testing::Test
{
protected:
    void Viajes(int viajes, int porViaje)
    {
        Archivo a(base.Archivo());
        QString sql = QStringLiteral(
            "CREATE TEMP TABLE plantilla AS SELECT * FROM V_MV_CPTE WHERE TC = 'FC' AND "
            "IDCOMPROBANTE = '000100000101A';"
            "CREATE TEMP TABLE viaje AS SELECT * FROM MV_VIAJES WHERE IDCOMPROBANTE = "
            "'000100000002X';");
        for (int v = 3; v < 3 + viajes; ++v) {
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

    BaseDePrueba base{true};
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

} // namespace
