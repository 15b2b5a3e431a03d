/*
 * Gives tests a freshly connected session on a test database and helpers that run SQL on it and
 * return results as text. SesionEnBase resets the global session, points its main connection at
 * the base and keeps the outcome; SesionDePrueba creates one in SetUp and drops it in TearDown,
 * and SesionDeVenta adds a user, decimals and a temporary folder. Bd() looks up the current
 * session at each call, so the fixtures' SQL helpers need SetUp to have connected it.
 */
#include "SesionDePrueba.h"

#include "clsArchivoIni.h"

#include <QDir>

#include "Conexion.h"
#include "Recordset.h"
#include "Sesion.h"

#include "clsAccesoDatos.h"
#include <QFile>

namespace {

// The marker keeps a NULL apart from an empty string when rows are compared.
QString Texto(const QVariant &valor)
{
    return valor.isNull() ? QStringLiteral("<null>") : valor.toString();
}

QString Tabla(const QList<QStringList> &filas)
{
    QString texto;
    for (const QStringList &fila : filas)
        texto += QStringLiteral("  ") + fila.join(QStringLiteral(" | ")) + QLatin1Char('\n');
    return texto.isEmpty() ? QStringLiteral("  (sin filas)\n") : texto;
}

} // namespace

::testing::AssertionResult EjecutarEn(clsAccesoDatos &bd, const QString &sql)
{
    if (bd.Ejecutar(sql))
        return ::testing::AssertionSuccess();
    QString errores;
    for (int i = 0; i < bd.Conexion().Errors().Count(); ++i)
        errores += bd.Conexion().Errors().Item(i).Description + QLatin1Char(' ');
    return ::testing::AssertionFailure() << errores.toStdString() << " en " << sql.toStdString();
}

QString UnoEn(clsAccesoDatos &bd, const QString &sql)
{
    Recordset rs;
    bd.AbrirRecordset(sql, rs);
    if (rs.Eof())
        return QStringLiteral("<ninguna>");
    return Texto(rs.Fields(0).Value());
}

QList<QStringList> FilasEn(clsAccesoDatos &bd, const QString &sql)
{
    Recordset rs;
    bd.AbrirRecordset(sql, rs);
    QList<QStringList> filas;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs.FieldsCount(); ++i)
            fila << Texto(rs.Fields(i).Value());
        filas << fila;
    }
    return filas;
}

void CaminoOdbcSqlite(const BaseDePrueba &base, std::optional<RegistroOdbc> &registro)
{
    // emplace destroys an earlier registration first, so its environment variables are restored
    // before the new one saves them.
    registro.emplace(QDir(base.Carpeta()).filePath(QStringLiteral("odbc")),
        std::vector{std::pair{ControladorSqlitePrueba, RegistroOdbc::BibliotecaSqlite()}});
    clsArchivoIni ini(QDir(base.Carpeta()).filePath(QStringLiteral("Morvelt.INI")));
    ini.Escribir(QStringLiteral("ODBC"), QStringLiteral("Cadena"),
        QStringLiteral("DRIVER={%1};Database=%2;LoadExt=%3;Timeout=5000;")
            .arg(ControladorSqlitePrueba, base.Archivo(),
                QStringLiteral(QV_DIR_LIB) + QStringLiteral("/libqvsqlite.so")));
    ini.Escribir(QStringLiteral("ODBC"), QStringLiteral("Dialecto"), QStringLiteral("SQLite"));
}

SesionEnBase::SesionEnBase(const BaseDePrueba &base)
{
    Sesion::Reiniciar();
    clsAccesoDatos &bd = Sesion::Actual().gBD();
    bd.BaseDeDatos = base.Nombre();
    // QV_PRUEBAS_ODBC: the session reaches the same database through the ODBC engine and
    // the SQLite ODBC driver, the road of a server.
    if (qEnvironmentVariableIsSet("QV_PRUEBAS_ODBC")) {
        // The driver and the INI must be in place before Conectar; odbc_ then keeps the
        // registration alive as long as this object.
        CaminoOdbcSqlite(base, odbc_);
        bd.Servidor = QStringLiteral("servidor-odbc");
    }
    conectada_ = bd.Conectar();
    error_ = bd.UltimoError();
}

SesionEnBase::~SesionEnBase()
{
    // The destructor's body runs before the members are destroyed, so the session is reset while
    // the ODBC registration still stands.
    Sesion::Reiniciar();
}

::testing::AssertionResult SesionEnBase::Conectada() const
{
    if (conectada_)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "No se pudo conectar: " << error_.toStdString();
}

void SesionDePrueba::SetUp()
{
    sesion_.emplace(base);
    // A fatal failure here makes GoogleTest skip the test body, though TearDown still runs.
    ASSERT_TRUE(sesion_->Conectada());
}

void SesionDePrueba::TearDown()
{
    sesion_.reset();
}

clsAccesoDatos &SesionEnBase::Bd()
{
    return Sesion::Actual().gBD();
}

clsAccesoDatos &SesionDePrueba::Bd()
{
    return Sesion::Actual().gBD();
}

void SesionDePrueba::Ejecutar(const QString &sql)
{
    // On failure this returns from the helper alone; the calling test is marked failed but goes on
    // with its next statement.
    ASSERT_TRUE(EjecutarEn(Bd(), sql));
}

int SesionDePrueba::Cuenta(const QString &desde)
{
    // A bare table name would read as a column alias and always count 1.
    EXPECT_TRUE(desde.trimmed().startsWith(QStringLiteral("FROM"), Qt::CaseInsensitive))
        << desde.toStdString();
    // "FROM T WHERE A = 1" runs as "SELECT COUNT(*) FROM T WHERE A = 1". Text that is not a
    // number, such as "<ninguna>", converts to 0.
    return Uno(QStringLiteral("SELECT COUNT(*) ") + desde).toInt();
}

::testing::AssertionResult SesionDePrueba::FilasSon(
    const QString &sql, const QList<QStringList> &esperadas)
{
    const QList<QStringList> filas = FilasEn(Bd(), sql);
    if (filas == esperadas)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << sql.toStdString() << "\ndevolvió:\n"
                                         << Tabla(filas).toStdString() << "se esperaba:\n"
                                         << Tabla(esperadas).toStdString();
}

void SesionDeVenta::SetUp()
{
    // TMPDIR changes before the session starts and is put back after it is reset, so the whole
    // life of the session falls within this test's own folder.
    qputenv("TMPDIR", QFile::encodeName(temporal.path()));
    SesionDePrueba::SetUp();
    auto &s = Sesion::Actual();
    s.gUsuario = QStringLiteral("DEMO");
    s.gPassword = QStringLiteral("demo");
    s.gCantidadDecimales = QStringLiteral("2");
}

void SesionDeVenta::TearDown()
{
    SesionDePrueba::TearDown();
    qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
}
