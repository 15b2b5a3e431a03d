/*
 * Tests clsAccesoDatos against real SQLite files while the statements are written in SQL Server's
 * manner. The fixture connects to a fresh database and creates PRUEBA before each test; statements
 * then go through the connection, which adapts them, and failures are looked up in its Errors
 * collection under the server's numbers. Three helpers turn a written literal or a stored value
 * back into the type it came from, so that round trips can be compared. The AccesoDatosDestino
 * tests prepare missing, damaged, read-only and shared files themselves and check the reason given
 * and that a refused open left the disk as it was. One of them can start a copy of this program to
 * run as another user.
 */
#include "BaseDePrueba.h"
#include "BaseSqlitePrueba.h"
#include "Carpetas.h"
#include "CreadorBase.h"
#include "DialogosGuion.h"
#include "FuncionesSqlite.h"
#include "Moneda.h"
#include "MotorSqlite.h"
#include "RegistroOdbc.h"
#include "SesionDePrueba.h"
#include "TiposAdo.h"
#include "clsAccesoDatos.h"
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

class AccesoDatos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The base name has to be set before Conectar, which works out the file from it. A failed
        // assertion here ends the set-up and keeps the test body from running.
        bd.BaseDeDatos = base.Nombre();
        ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
        // Under QV, CODIGO compares without regard to case or trailing blanks, so the unique index
        // takes 'A1' and 'a1  ' for the same key. Several tests below provoke their duplicate that
        // way.
        ASSERT_TRUE(bd.Ejecutar(QStringLiteral(
            "CREATE TABLE PRUEBA (ID INTEGER PRIMARY KEY AUTOINCREMENT, CODIGO CHAR(4) COLLATE QV,"
            " NOMBRE VARCHAR(50) COLLATE QV, IMPORTE MONEY, FECHA DATETIME, ACTIVO BIT,"
            " CANTIDAD DECIMAL(12,3));"
            "CREATE UNIQUE INDEX PRUEBA_CODIGO ON PRUEBA (CODIGO);")));
    }

    QString Uno(const QString &sql) { return UnoEn(bd, sql); }

    // Declared before bd, so that bd is destroyed first and its connection ends while base still
    // exists.
    BaseDePrueba base;
    clsAccesoDatos bd;
};

TEST_F(AccesoDatos, UnGuionSigueTrasUnaSentenciaFallidaYJuntaLosErrores)
{
    // The statements have no semicolon between them, and the one inside the quoted text of the
    // third is data. The second repeats the first's key and the fourth names a missing table; the
    // first and third still run, hence the two rows.
    const QString guion = QStringLiteral(
        "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('A1', 'uno')\r\n"
        "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('a1  ', 'repetido')\r\n"
        "INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('B2', 'dos; con punto y coma')\r\n"
        "INSERT INTO NO_EXISTE (X) VALUES (1)");
    EXPECT_FALSE(bd.Ejecutar(guion));
    const auto &errores = bd.Conexion().Errors();
    ASSERT_EQ(errores.Count(), 2);
    // 2627 is the server's number for a repeated key and 208 the one for an unknown object; the
    // errors keep the order of the statements.
    EXPECT_EQ(errores.Item(0).NativeError, 2627);
    EXPECT_TRUE(errores.Item(0).Sql.contains(QStringLiteral("repetido")));
    EXPECT_EQ(errores.Item(1).NativeError, 208);
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("2"));
    EXPECT_THROW(errores.Item(2), ErrorVB);

    // The next execution starts with a clean collection.
    EXPECT_TRUE(bd.Ejecutar(QStringLiteral("UPDATE PRUEBA SET NOMBRE = 'x' WHERE CODIGO = 'b2'")));
    EXPECT_EQ(bd.Conexion().Errors().Count(), 0);
}

TEST_F(AccesoDatos, LaTransaccionDelGuionSeDeshaceCuandoSePide)
{
    // The repeated T1 fails but does not end the transaction: T2 is still inserted, Execute
    // returns false and the transaction stays open until the separate ROLLBACK, which takes both
    // rows away.
    EXPECT_FALSE(
        bd.Conexion().Execute(QStringLiteral("BEGIN TRANSACTION \r\n"
                                             "INSERT INTO PRUEBA (CODIGO) VALUES ('T1')\r\n"
                                             "INSERT INTO PRUEBA (CODIGO) VALUES ('T1')\r\n"
                                             "INSERT INTO PRUEBA (CODIGO) VALUES ('T2')")));
    EXPECT_EQ(bd.Conexion().Errors().Count(), 1);
    EXPECT_TRUE(bd.Conexion().EnTransaccion());
    EXPECT_TRUE(bd.Conexion().Execute(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_FALSE(bd.Conexion().EnTransaccion());
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("0"));

    EXPECT_TRUE(bd.Conexion().Execute(
        QStringLiteral("BEGIN TRANSACTION \r\nINSERT INTO PRUEBA (CODIGO) VALUES ('T1')")));
    EXPECT_TRUE(bd.Conexion().Execute(QStringLiteral("COMMIT TRANSACTION")));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("1"));
}

TEST_F(AccesoDatos, UnaTransaccionQueNoPuedeEmpezarNoDejaElGuionAMedias)
{
    // Another workstation holds the database in a transaction of its own.
    clsAccesoDatos otro;
    otro.BaseDeDatos = base.Nombre();
    ASSERT_TRUE(otro.Conectar());
    ASSERT_TRUE(otro.Conexion().Execute(QStringLiteral("BEGIN TRANSACTION")));
    // No time is allowed for the other connection's lock, so BEGIN fails with 1222, the server's
    // lock time-out.
    bd.Conexion().SetCommandTimeout(0);
    EXPECT_FALSE(bd.Conexion().Execute(
        QStringLiteral("BEGIN TRANSACTION \r\nINSERT INTO PRUEBA (CODIGO) VALUES ('B1')\r\n"
                       "INSERT INTO PRUEBA (CODIGO) VALUES ('B2')")));
    // One error and not three: after the failed BEGIN the inserts are not tried. Run on their own
    // they would have been stored outside the transaction, past the reach of a later ROLLBACK.
    EXPECT_EQ(bd.Conexion().Errors().Count(), 1);
    EXPECT_EQ(bd.Conexion().Errors().Item(0).NativeError, 1222);
    EXPECT_FALSE(bd.Conexion().EnTransaccion());
    ASSERT_TRUE(otro.Conexion().Execute(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("0"));
}

TEST_F(AccesoDatos, FormatoSqlDeCadaTipo)
{
    struct Caso
    {
        QVariant valor;
        // The mark tells how to read the value: ' writes text, @ a number and # a date. In these
        // cases booleans come out as 1 or 0 and nulls as NULL without quotes, and empty text
        // counts as NULL under @ but stays '' under '.
        QString marca;
        QString esperado;
    };
    // Text dates are read day first, so 5/1/2026 is the 5th of January, and a two-digit 26 means
    // 2026. In numbers the dot of 1.500 groups thousands, while the one of 1234.5 marks decimals.
    const Caso casos[] = {
        {QStringLiteral("O'Higgins"), QStringLiteral("'"), QStringLiteral("'O''Higgins'")},
        {QStringLiteral(""), QStringLiteral("'"), QStringLiteral("''")},
        {QVariant(), QStringLiteral("'"), QStringLiteral("NULL")},
        {QStringLiteral("1.234,56"), QStringLiteral("@"), QStringLiteral("1234.56")},
        {QStringLiteral("1234,5"), QStringLiteral("@"), QStringLiteral("1234.5")},
        {QStringLiteral(" 1234.5 "), QStringLiteral("@"), QStringLiteral("1234.5")},
        {QStringLiteral("1.500"), QStringLiteral("@"), QStringLiteral("1500")},
        {QStringLiteral("-0,25"), QStringLiteral("@"), QStringLiteral("-0.25")},
        {QStringLiteral(""), QStringLiteral("@"), QStringLiteral("NULL")},
        {QStringLiteral("   "), QStringLiteral("@"), QStringLiteral("NULL")},
        {42, QStringLiteral("@"), QStringLiteral("42")},
        {0.1, QStringLiteral("@"), QStringLiteral("0.1")},
        {QVariant::fromValue(Moneda::DesdeCrudo(12345678)), QStringLiteral("@"),
            QStringLiteral("1234.5678")},
        {QVariant::fromValue(Moneda::DesdeCrudo(-5000)), QStringLiteral("'"),
            QStringLiteral("'-0.5'")},
        {true, QStringLiteral("@"), QStringLiteral("1")},
        {false, QStringLiteral("'"), QStringLiteral("0")},
        {QDate(2026, 12, 18), QStringLiteral("'"), QStringLiteral("'2026-12-18 00:00:00'")},
        {QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QStringLiteral("'"),
            QStringLiteral("'2026-01-02 03:04:05'")},
        {QStringLiteral("18/12/26"), QStringLiteral("#"), QStringLiteral("'2026-12-18 00:00:00'")},
        {QStringLiteral("5/1/2026 14:30"), QStringLiteral("#"),
            QStringLiteral("'2026-01-05 14:30:00'")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(bd.FormatoSql(c.valor, c.marca), c.esperado)
            << "valor " << c.valor.toString().toStdString();

    // A number is written without quotes, so text that is not a number as a whole has to be
    // refused; otherwise its remainder would become part of the statement.
    for (const QString &malo : {QStringLiteral("1 OR 1=1"), QStringLiteral("12a"),
             QStringLiteral("1,2,3"), QStringLiteral("--1")}) {
        EXPECT_THROW(bd.FormatoSql(malo, QStringLiteral("@")), ErrorVB) << malo.toStdString();
    }
    EXPECT_THROW(bd.FormatoSql(QStringLiteral("31/02/2026"), QStringLiteral("#")), ErrorVB);
    EXPECT_THROW(bd.FormatoSqlFecha(QStringLiteral("' OR ''='")), ErrorVB);
}

QVariant PrimerValor(clsAccesoDatos &bd, const QString &sql)
{
    // The marker text tells a query without rows from one whose first value is null.
    Recordset rs;
    bd.AbrirRecordset(sql, rs);
    return rs.Eof() ? QVariant(u"<ninguna>"_s) : rs.Fields(0).Value();
}

// A literal of the server's text read back by the server's rules: NULL, 0x bytes, 'text' or
// N'text' (a date when the value is one), or a number.
QVariant LeidoComoServidor(const QString &literal, const QVariant &como)
{
    if (literal == QLatin1String("NULL"))
        return {};
    // Money is decided by the type of como before the shape of the literal, because its text looks
    // like another number and would be read as a double.
    if (como.userType() == qMetaTypeId<Moneda>())
        return QVariant::fromValue(Moneda::Leer(literal).value_or(Moneda()));
    if (literal.startsWith(QLatin1String("0x")))
        return QByteArray::fromHex(literal.mid(2).toLatin1());
    if (literal.startsWith(u'\'') || literal.startsWith(QLatin1String("N'"))) {
        // Looking for the first quote serves both forms. In N'ab' it is at 1, so the text starts
        // at 2 and 5 - 2 - 1 = 2 characters remain, without the closing quote; doubled quotes
        // inside are then made single.
        const qsizetype desde = literal.indexOf(u'\'') + 1;
        const QString texto = literal.mid(desde, literal.size() - desde - 1)
                                  .replace(QStringLiteral("''"), QStringLiteral("'"));
        if (como.typeId() == QMetaType::QDate)
            return QDate::fromString(texto, QStringLiteral("yyyyMMdd"));
        if (como.typeId() == QMetaType::QDateTime)
            return QDateTime::fromString(texto,
                texto.contains(u'.') ? QStringLiteral("yyyyMMdd HH:mm:ss.zzz")
                                     : QStringLiteral("yyyyMMdd HH:mm:ss"));
        return texto;
    }
    bool ok = false;
    // Whole numbers go through a 64-bit integer, since a double would lose digits of the largest
    // ones; a dot or an exponent sends the text to double.
    const QVariant numero = literal.contains(QRegularExpression(QStringLiteral("[.eE]")))
        ? QVariant(literal.toDouble(&ok))
        : QVariant(literal.toLongLong(&ok));
    return ok ? numero : QVariant(QStringLiteral("<no es un literal: %1>").arg(literal));
}

// What a value read back from the embedded engine holds, in the value's own type.
QVariant LeidoComo(const QVariant &leido, const QVariant &como)
{
    if (leido.isNull())
        return {};
    if (como.userType() == qMetaTypeId<Moneda>())
        return QVariant::fromValue(Moneda::Leer(leido.toString()).value_or(Moneda()));
    switch (como.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return leido.toDouble();
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return leido.typeId() == QMetaType::QDateTime
            ? leido.toDateTime()
            : QDateTime::fromString(leido.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QByteArray:
        return leido.toByteArray();
    case QMetaType::QString:
        return leido.toString();
    default:
        return leido.toLongLong();
    }
}

bool MismoValor(const QVariant &leido, const QVariant &valor)
{
    // Nulls are settled first: converting one to a number or an amount gives zero, which would
    // then pass for a real zero.
    if (valor.isNull() || leido.isNull())
        return valor.isNull() == leido.isNull();
    if (valor.userType() == qMetaTypeId<Moneda>())
        return leido.value<Moneda>() == valor.value<Moneda>();
    // The comparison goes by the expected value's type, not by QVariant's own equality, because a
    // boolean or an int comes back as a 64-bit number. Doubles are compared exactly, as the
    // literal must carry enough digits to give the same double.
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return leido.toDouble() == valor.toDouble();
    case QMetaType::QDate:
        return leido.toDate() == valor.toDate();
    case QMetaType::QDateTime:
        return leido.toDateTime() == valor.toDateTime();
    case QMetaType::QByteArray:
        return leido.toByteArray() == valor.toByteArray();
    case QMetaType::QString:
        return leido.toString() == valor.toString();
    case QMetaType::ULongLong:
        return leido.toULongLong() == valor.toULongLong();
    default:
        return leido.toLongLong() == valor.toLongLong();
    }
}

// Each value a statement carries, as each dialect writes it (FormatoSql on the embedded
// engine; FormatoSql and the statement's marks on the server) and as it reads back: the
// embedded engine selects its literal, and the server's is read by the server's rules and,
// where SQLite reads the same syntax, selected too. The digits of a double are those that
// read back as that double. The embedded store keeps date-times to the second.
TEST_F(AccesoDatos, CadaValorSeEscribeYSeLeeComoEsEnCadaDialecto)
{
    clsAccesoDatos servidor; // never connected: the server's dialect
    ASSERT_EQ(servidor.Dialecto().motor(), DialectoSql::Motor::SqlServer);
    const QDate dia(2024, 3, 5);
    struct Caso
    {
        QVariant valor;
        QString sqlite;
        QString servidor;
    };
    // 1.1f shows the digits of the float widened to double. The server's text gets the N prefix
    // for 東京 but not for Ñ; its dates have no separators, a form it reads the same under every
    // language setting. The byte array is given its length because a zero byte inside would end it
    // early.
    const Caso casos[] = {
        {-5, u"-5"_s, u"-5"_s},
        {2.25, u"2.25"_s, u"2.25"_s},
        {0.1, u"0.1"_s, u"0.1"_s},
        {0.1 + 0.2, u"0.30000000000000004"_s, u"0.30000000000000004"_s},
        {1.1f, u"1.100000023841858"_s, u"1.100000023841858"_s},
        {1.0 / 3, u"0.3333333333333333"_s, u"0.3333333333333333"_s},
        {-1e20, u"-1e+20"_s, u"-1e+20"_s},
        {std::numeric_limits<double>::max(), u"1.7976931348623157e+308"_s,
            u"1.7976931348623157e+308"_s},
        {std::numeric_limits<qint64>::min(), u"-9223372036854775808"_s, u"-9223372036854775808"_s},
        {QVariant::fromValue(qulonglong(std::numeric_limits<qint64>::max())),
            u"9223372036854775807"_s, u"9223372036854775807"_s},
        {QVariant::fromValue(Moneda::DesdeCrudo(-12345678)), u"-1234.5678"_s, u"-1234.5678"_s},
        {true, u"1"_s, u"1"_s},
        {u"PEÑA"_s, u"'PEÑA'"_s, u"'PEÑA'"_s},
        {u"東京 O'Higgins"_s, u"'東京 O''Higgins'"_s, u"N'東京 O''Higgins'"_s},
        {dia, u"'2024-03-05 00:00:00'"_s, u"'20240305'"_s},
        {QDateTime(dia, QTime(14, 7, 9)), u"'2024-03-05 14:07:09'"_s, u"'20240305 14:07:09'"_s},
        {QDateTime(dia, QTime(14, 7, 9, 250)), u"'2024-03-05 14:07:09'"_s,
            u"'20240305 14:07:09.250'"_s},
        {QByteArray("\x89PN\0'", 5), u"X'89504e0027'"_s, u"0x89504e0027"_s},
        {QVariant(), u"NULL"_s, u"NULL"_s},
    };
    for (const Caso &c : casos) {
        const std::string nombre = c.servidor.toStdString();
        const bool numero = DialectoSql::LiteralNumero(c.valor).has_value();
        const QString marca = numero ? u"@"_s : u"'"_s;
        EXPECT_EQ(bd.FormatoSql(c.valor, marca), c.sqlite) << nombre;
        EXPECT_EQ(servidor.FormatoSql(c.valor, marca), c.servidor) << nombre;
        QString sql = u"SELECT ?"_s;
        QVariantList valores{c.valor};
        // EscribirValores puts the literal in place of the ? in sql itself, and it must give the
        // same text as FormatoSql on the server's side.
        servidor.Dialecto().EscribirValores(sql, valores);
        EXPECT_EQ(sql, u"SELECT "_s + c.servidor) << nombre;

        const QVariant leido = LeidoComo(PrimerValor(bd, u"SELECT "_s + c.sqlite), c.valor);
        // The embedded literal stops at the second, so the expected value loses its milliseconds
        // as well: 14:07:09.250 becomes 14:07:09.
        const QVariant esperado = c.valor.typeId() == QMetaType::QDateTime
            ? QVariant(c.valor.toDateTime().addMSecs(-c.valor.toDateTime().time().msec()))
            : c.valor;
        EXPECT_TRUE(MismoValor(leido, esperado))
            << nombre << " <- " << leido.toString().toStdString();
        EXPECT_TRUE(MismoValor(LeidoComoServidor(c.servidor, c.valor), c.valor)) << nombre;
        // The server's dates and bytes are left out: SQLite takes '20240305' for plain text, which
        // LeidoComo's format does not match, and 0x89504e0027 for an integer.
        if (numero || c.valor.typeId() == QMetaType::QString) {
            const QVariant enSqlite
                = LeidoComo(PrimerValor(bd, u"SELECT "_s + c.servidor), c.valor);
            EXPECT_TRUE(MismoValor(enSqlite, c.valor)) << nombre;
        }
    }
}

// Values no literal carries as they are are refused with the component's error (6, in
// Spanish) by every writer, and a statement carrying one does not run.
TEST_F(AccesoDatos, UnValorQueNingunLiteralLlevaSeRechaza)
{
    clsAccesoDatos servidor;
    // NaN and the infinities have no SQL literal, and the largest qulonglong, 2^64 - 1, is beyond
    // the signed 64-bit range.
    const QVariant malos[] = {std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(), -std::numeric_limits<float>::infinity(),
        QVariant::fromValue(std::numeric_limits<qulonglong>::max())};
    // Turns the outcome into text, number first, so that one check covers number and description.
    // When nothing is raised it gives <escrito>, which fails the comparisons below.
    auto error = [](auto &&escribir) -> QString {
        try {
            escribir();
        } catch (const ErrorVB &e) {
            return QString::number(e.Number()) + u' ' + e.Description();
        }
        return u"<escrito>"_s;
    };
    for (const QVariant &malo : malos) {
        const std::string nombre = malo.toString().toStdString();
        for (const QString &marca : {u"@"_s, u"'"_s}) {
            EXPECT_TRUE(error([&] { bd.FormatoSql(malo, marca); }).startsWith(u"6 Desbordamiento"))
                << nombre;
            EXPECT_TRUE(error([&] { servidor.FormatoSql(malo, marca); }).startsWith(u"6 "))
                << nombre;
        }
        QString sql = u"SELECT ?"_s;
        QVariantList valores{malo};
        EXPECT_TRUE(
            error([&] { servidor.Dialecto().EscribirValores(sql, valores); }).startsWith(u"6 "))
            << nombre;
        // With bound values the refusal does not raise: the call returns false and error 6 is
        // found in Errors. The count of 0 afterwards shows that the row was not stored with a null
        // in its place.
        EXPECT_FALSE(bd.Conexion().EjecutarConValores(
            u"INSERT INTO PRUEBA (CODIGO, CANTIDAD) VALUES ('M1', ?)"_s, {malo}))
            << nombre;
        ASSERT_EQ(bd.Conexion().Errors().Count(), 1) << nombre;
        EXPECT_EQ(bd.Conexion().Errors().Item(0).NativeError, 6) << nombre;
        EXPECT_EQ(Uno(u"SELECT COUNT(*) FROM PRUEBA"_s), u"0"_s) << nombre;
    }
}

TEST_F(AccesoDatos, UnaComillaEnUnValorNoCambiaLaSentencia)
{
    // Closes the quote, ends the insert and adds a statement of its own if the apostrophe is not
    // doubled. With it doubled the text stays one value, which reads back whole from a row that is
    // still there.
    const QString valor = QStringLiteral("x'); DELETE FROM PRUEBA; --");
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral("INSERT INTO PRUEBA (CODIGO, NOMBRE) VALUES ('Z1', %1)")
                                .arg(bd.FormatoSql(valor))));
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO = 'Z1'")), valor);
    // The key is quoted too, so it is compared as text and does not turn into a condition that
    // holds for each row.
    EXPECT_FALSE(bd.ExisteRegistro(
        QStringLiteral("PRUEBA"), QStringLiteral("' OR ''='"), QStringLiteral("CODIGO")));
}

// A statement with its values bound: written for the server (its brackets adapted), run
// again with other values (apostrophes, Null, numbers) as the same statement; a failure is
// in Errors, and more than one statement is refused before it runs.
TEST_F(AccesoDatos, UnaSentenciaConValoresCorreVariasVecesYDaSusErrores)
{
    auto &cn = bd.Conexion();
    // One text serves the three inserts; only the values change. The apostrophe needs no doubling
    // here because a bound value is not part of the statement's text.
    const QString sql
        = QStringLiteral("INSERT INTO PRUEBA ([CODIGO], NOMBRE, CANTIDAD) VALUES (?, ?, ?)");
    long afectados = 0;
    EXPECT_TRUE(cn.EjecutarConValores(
        sql, {QStringLiteral("A1"), QStringLiteral("O'Higgins"), 3}, &afectados));
    EXPECT_EQ(afectados, 1);
    EXPECT_TRUE(cn.EjecutarConValores(sql, {QStringLiteral("B2"), QVariant(), 2.5}));
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO = 'A1'")),
        QStringLiteral("O'Higgins"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA WHERE CODIGO = 'B2' AND NOMBRE IS "
                                 "NULL AND CANTIDAD = 2.5")),
        QStringLiteral("1"));

    EXPECT_FALSE(
        cn.EjecutarConValores(sql, {QStringLiteral("a1  "), QStringLiteral("repetido"), 1}));
    // The failed run leaves one error, and the successful UPDATE after it empties the collection
    // again.
    ASSERT_EQ(cn.Errors().Count(), 1);
    EXPECT_EQ(cn.Errors().Item(0).NativeError, 2627);
    EXPECT_TRUE(
        cn.EjecutarConValores(QStringLiteral("UPDATE PRUEBA SET NOMBRE = ? WHERE CODIGO = ?"),
            {QStringLiteral("x"), QStringLiteral("b2")}, &afectados));
    EXPECT_EQ(cn.Errors().Count(), 0);
    EXPECT_EQ(afectados, 1);

    // Refusing two statements raises instead of returning false, and it happens before the first
    // one runs: both rows are still there, A1 included.
    EXPECT_THROW(cn.EjecutarConValores(
                     QStringLiteral("DELETE FROM PRUEBA WHERE CODIGO = ?; DELETE FROM PRUEBA"),
                     {QStringLiteral("A1")}),
        ErrorVB);
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("2"));
}

TEST_F(AccesoDatos, ElRecordsetDaTiposYTamanosYCamposSinDistinguirMayusculas)
{
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral(
        "INSERT INTO PRUEBA (CODIGO, NOMBRE, IMPORTE, FECHA, ACTIVO, CANTIDAD) VALUES "
        "('   1', 'Almacén García', 1500.5, '2026-12-18 10:30:00', 1, 25.5)")));
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("select * from prueba with(nolock) where codigo = '1  '"), rs);
    // CHAR codes compare as the server's: "   1" is not "1  ".
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());

    // A blank after the code is ignored and the blanks before it count, so '   1 ' finds the row
    // that '1  ' missed.
    bd.AbrirRecordset(
        QStringLiteral("select top 1 * from prueba with(nolock) where codigo = '   1 '"), rs);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(
        rs.Fields(QStringLiteral("nombre")).Value().toString(), QStringLiteral("Almacén García"));
    // Size and type come from the column's declaration, not from the stored value: 50 from
    // VARCHAR(50) and 4 from CHAR(4).
    EXPECT_EQ(rs.Fields(QStringLiteral("Nombre")).DefinedSize(), 50);
    EXPECT_EQ(rs.Fields(QStringLiteral("CODIGO")).Type(), ado::adWChar);
    EXPECT_EQ(rs.Fields(QStringLiteral("CODIGO")).DefinedSize(), 4);
    EXPECT_EQ(rs.Fields(QStringLiteral("IMPORTE")).Type(), ado::adCurrency);
    EXPECT_EQ(rs.Valor(QStringLiteral("IMPORTE")).value<Moneda>(), Moneda::DesdeCrudo(15005000));
    EXPECT_EQ(rs.Valor(QStringLiteral("FECHA")).toDateTime(),
        QDateTime(QDate(2026, 12, 18), QTime(10, 30)));
    EXPECT_EQ(rs.Valor(QStringLiteral("ACTIVO")).toBool(), true);
    EXPECT_TRUE(clsAccesoDatos::EsCampoLogico(rs.Fields(QStringLiteral("ACTIVO")).Type()));
    EXPECT_DOUBLE_EQ(rs.Valor(QStringLiteral("CANTIDAD")).toDouble(), 25.5);
    EXPECT_THROW(rs.Fields(QStringLiteral("NO_HAY")), ErrorVB);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    // At the end there is no current row, so reading a field raises. After CerrarRecordset even
    // Eof raises, which keeps a closed recordset from passing for an empty one.
    EXPECT_THROW(rs.Valor(QStringLiteral("NOMBRE")), ErrorVB);
    bd.CerrarRecordset(rs);
    EXPECT_THROW(rs.Eof(), ErrorVB);
}

TEST_F(AccesoDatos, UnRecordsetActualizableAgregaModificaYBorra)
{
    Recordset rs;
    // The arguments 2 and 3 make the recordset writable; the one opened without them at the end
    // refuses AddNew. The table is still empty here, and AddNew works without a current row.
    bd.AbrirRecordset(
        QStringLiteral("select top 1 * from PRUEBA with(nolock) "), rs, nullptr, 2, 3);
    rs.AddNew();
    rs.Fields(QStringLiteral("CODIGO")).SetValue(QStringLiteral("N1"));
    rs.Fields(QStringLiteral("NOMBRE")).SetValue(QStringLiteral("D'Angelo"));
    rs.Fields(QStringLiteral("IMPORTE")).SetValue(QVariant::fromValue(Moneda::DesdeCrudo(12345)));
    rs.Update();
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE || '|' || IMPORTE FROM PRUEBA WHERE CODIGO='n1'")),
        QStringLiteral("D'Angelo|1.2345"));

    bd.AbrirRecordset(
        QStringLiteral("SELECT * FROM PRUEBA WHERE CODIGO = 'N1'"), rs, nullptr, 2, 3);
    ASSERT_FALSE(rs.Eof());
    rs.Fields(QStringLiteral("NOMBRE")).SetValue(QStringLiteral("Nuevo"));
    rs.Update();
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO='N1'")),
        QStringLiteral("Nuevo"));

    // A duplicate key fails as the server's 2627 and is raised.
    rs.AddNew();
    rs.Fields(QStringLiteral("CODIGO")).SetValue(QStringLiteral("n1"));
    try {
        rs.Update();
        ADD_FAILURE() << "Update debía fallar";
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Number(), 2627);
    }
    // The failed new row is still pending. Dropping it first lets MoveFirst and Delete act on the
    // stored N1, which leaves the table empty.
    rs.CancelUpdate();
    rs.MoveFirst();
    rs.Delete();
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM PRUEBA")), QStringLiteral("0"));

    // A read-only recordset refuses writes.
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM PRUEBA"), rs);
    EXPECT_THROW(rs.AddNew(), ErrorVB);
}

TEST_F(AccesoDatos, BusquedasPorClaveConCondicionYMaximo)
{
    // The doubled quote stores the key as C'D, and the lookup below passes it with a single one,
    // since ObtenerValor does the quoting.
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral(
        "INSERT INTO PRUEBA (CODIGO, NOMBRE, CANTIDAD) VALUES ('A', 'uno', 1);"
        "INSERT INTO PRUEBA (CODIGO, NOMBRE, CANTIDAD) VALUES ('B', 'dos', 7);"
        "INSERT INTO PRUEBA (CODIGO, NOMBRE, CANTIDAD) VALUES ('C''D', 'tres', 3)")));
    EXPECT_EQ(bd.ObtenerValor(QStringLiteral("PRUEBA"), QStringLiteral("b"),
                    QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"))
                  .toString(),
        QStringLiteral("dos"));
    EXPECT_EQ(bd.ObtenerValor(QStringLiteral("PRUEBA"), QStringLiteral("C'D"),
                    QStringLiteral("NOMBRE"), QStringLiteral("CODIGO"))
                  .toString(),
        QStringLiteral("tres"));
    EXPECT_EQ(
        bd.ObtenerValor(QStringLiteral("PRUEBA"), QStringLiteral("B"), QStringLiteral("NOMBRE"),
              QStringLiteral("CODIGO"), 8, QStringLiteral(" NOMBRE = 'otro'"))
            .toString(),
        QString());
    // The sixth argument is a condition the row must also meet (the callers that name it a
    // default pass the empty text, which is also what no row gives).
    EXPECT_EQ(
        bd.ObtenerValor(QStringLiteral("PRUEBA"), QStringLiteral("B"), QStringLiteral("NOMBRE"),
              QStringLiteral("CODIGO"), 8, QStringLiteral(" CANTIDAD > 5"))
            .toString(),
        QStringLiteral("dos"));
    Recordset rs;
    // The @ADMIN_ prefix is taken off the table name before the search, and the row found is left
    // in rs.
    EXPECT_TRUE(bd.ExisteRegistro(
        QStringLiteral("@ADMIN_PRUEBA"), QStringLiteral("a"), QStringLiteral("CODIGO"), &rs));
    EXPECT_EQ(rs.Valor(QStringLiteral("NOMBRE")).toString(), QStringLiteral("uno"));
    // This condition may bring its own where; the ones above do without it.
    EXPECT_TRUE(bd.BuscarRegistro(QStringLiteral("PRUEBA"), QStringLiteral("tres"),
        QStringLiteral("NOMBRE"), nullptr, 8, QStringLiteral(" where CANTIDAD > 2")));
    EXPECT_EQ(bd.MaximoValor(QStringLiteral("PRUEBA"), QStringLiteral("CANTIDAD")).toDouble(), 7.0);
    EXPECT_EQ(bd.MaximoValor(QStringLiteral("PRUEBA"), QStringLiteral("CANTIDAD"), 8,
                    QStringLiteral("CANTIDAD < 5"))
                  .toDouble(),
        3.0);
    // CANTIDAD holds 1, 7 and 3, so no row passes 99. The maximum of nothing is null and not 0,
    // which a caller has to tell apart.
    EXPECT_TRUE(bd.MaximoValor(QStringLiteral("PRUEBA"), QStringLiteral("CANTIDAD"), 8,
                      QStringLiteral("CANTIDAD > 99"))
                    .isNull());
}

TEST_F(AccesoDatos, UnaConexionCerradaLevantaElError3704)
{
    bd.SetConectado(false);
    EXPECT_FALSE(bd.Conectado());
    // Caught by hand because the number matters: 3704 is ADO's error for an operation on a closed
    // object. ADD_FAILURE covers the case where nothing is raised.
    try {
        bd.Ejecutar(QStringLiteral("SELECT 1"));
        ADD_FAILURE() << "debía fallar";
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Number(), 3704);
    }
    Recordset rs;
    EXPECT_THROW(bd.AbrirRecordset(QStringLiteral("SELECT 1"), rs), ErrorVB);
}

TEST_F(AccesoDatos, OtraBaseDelMismoServidorSeAlcanzaPorSuNombre)
{
    base.CrearOtra(QStringLiteral("OTRA"));
    {
        // The inner block ends this connection before the first one reads the table by its
        // three-part name, which has to be led to the OTRA database.
        clsAccesoDatos otra;
        otra.BaseDeDatos = QStringLiteral("OTRA");
        ASSERT_TRUE(otra.Conectar());
        ASSERT_TRUE(otra.Ejecutar(QStringLiteral("CREATE TABLE T (V VARCHAR(10) COLLATE QV);"
                                                 "INSERT INTO T VALUES ('remoto')")));
    }
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT V FROM [OTRA].DBO.T with(nolock)")), QStringLiteral("remoto"));
}

// The same query text comes back prepared from the last time: what another desk changed in
// the schema meanwhile is seen, and a query whose table went away fails with its error
// and works again once the table is back.
TEST_F(AccesoDatos, UnaConsultaRepetidaVeElEsquemaComoEstaAhora)
{
    ASSERT_TRUE(bd.Ejecutar(
        QStringLiteral("INSERT INTO PRUEBA (CODIGO, NOMBRE, IMPORTE) VALUES ('A1', 'uno', 1.5)")));
    const QString consulta = QStringLiteral("SELECT * FROM PRUEBA WHERE CODIGO = 'A1'");
    // Changes the schema through a connection of its own, past bd, as another workstation would.
    // The QV functions are registered first because the table's columns name that collation. The
    // result is asserted after the close, so the handle is released in either case.
    const auto otroPuesto = [&](const char *sql) {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(base.Archivo()).constData(), &db), SQLITE_OK);
        RegistrarFuncionesQV(db);
        char *error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK);
    };
    Recordset rs;
    bd.AbrirRecordset(consulta, rs);
    EXPECT_EQ(rs.FieldsCount(), 7);

    otroPuesto("ALTER TABLE PRUEBA ADD COLUMN NOTA VARCHAR(10); UPDATE PRUEBA SET NOTA = 'n'");
    bd.AbrirRecordset(consulta, rs);
    ASSERT_EQ(rs.FieldsCount(), 8);
    EXPECT_EQ(rs.Valor(QStringLiteral("NOTA")).toString(), QStringLiteral("n"));
    EXPECT_EQ(rs.Valor(QStringLiteral("IMPORTE")).value<Moneda>(), Moneda::DesdeDouble(1.5));

    otroPuesto("ALTER TABLE PRUEBA RENAME TO PRUEBA_VIEJA");
    EXPECT_THROW(bd.AbrirRecordset(consulta, rs), ErrorVB);
    ASSERT_EQ(bd.Conexion().Errors().Count(), 1);
    EXPECT_EQ(bd.Conexion().Errors().Item(0).NativeError, 208);

    otroPuesto("ALTER TABLE PRUEBA_VIEJA RENAME TO PRUEBA");
    bd.AbrirRecordset(consulta, rs, nullptr, 2, 3);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Valor(QStringLiteral("NOMBRE")).toString(), QStringLiteral("uno"));

    // Read without building its rows, then changed and written back through the recordset.
    rs.Fields(QStringLiteral("NOMBRE")).SetValue(QStringLiteral("otro"));
    rs.Update();
    EXPECT_EQ(Uno(QStringLiteral("SELECT NOMBRE FROM PRUEBA WHERE CODIGO = 'A1'")),
        QStringLiteral("otro"));
}

TEST_F(AccesoDatos, ElEsquemaDeColumnasDeUnaTabla)
{
    // The restrictions go in the order catalogue, schema and table; the empty ones restrict
    // nothing. The columns come in the order of the CREATE TABLE.
    Recordset rs = bd.Conexion().OpenSchema(
        ado::adSchemaColumns, {QString(), QString(), QStringLiteral("PRUEBA")});
    QStringList nombres;
    for (; !rs.Eof(); rs.MoveNext())
        nombres << rs.Valor(QStringLiteral("COLUMN_NAME")).toString();
    EXPECT_EQ(nombres.join(QLatin1Char(',')),
        QStringLiteral("ID,CODIGO,NOMBRE,IMPORTE,FECHA,ACTIVO,CANTIDAD"));
}

TEST_F(AccesoDatos, MostrarErrorPreguntaPorElServicioDeDialogos)
{
    GuionDialogos guion;
    // The script supplies the answer before the box is asked for. MostrarError returns that
    // answer, and its title joins the error's source with the routine's name.
    guion->MsgBox(vb::Retry, QStringLiteral("Ha ocurrido el Siguiente Error (13) Tipos"));
    EXPECT_EQ(bd.MostrarError(ErrorVB(13, QStringLiteral("Tipos"), QStringLiteral("Origen")), -1,
                  QStringLiteral("Rutina")),
        vb::Retry);
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Origen - Rutina"));
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::AbortRetryIgnore | vb::Critical);
}

QByteArray Huella(const QString &archivo)
{
    // A hash of the whole content shows a changed byte even when size and name stay the same.
    QFile f(archivo);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(AccesoDatosDestino, SinBaseODaniadaNoConectaYNoEscribeNada)
{
    BaseDePrueba base;
    clsAccesoDatos bd;
    bd.BaseDeDatos = QStringLiteral("NO_EXISTE");
    EXPECT_FALSE(bd.Conectar());
    EXPECT_TRUE(bd.UltimoError().contains(QStringLiteral("No existe la base de datos")));
    // SQLite creates a missing file when opened with its default flags, so the check is that
    // nothing appeared on disk.
    EXPECT_FALSE(
        QFileInfo::exists(QDir(base.CarpetaDatos()).filePath(QStringLiteral("NO_EXISTE.db"))));

    // A folder where the file should be is named as such.
    ASSERT_TRUE(QDir(base.CarpetaDatos()).mkdir(QStringLiteral("CARPETA.db")));
    bd.BaseDeDatos = QStringLiteral("CARPETA");
    EXPECT_FALSE(bd.Conectar());
    EXPECT_TRUE(bd.UltimoError().contains(QStringLiteral("no es un archivo: en su lugar hay una "
                                                         "carpeta con ese nombre")))
        << bd.UltimoError().toStdString();

    const QString daniada = QDir(base.CarpetaDatos()).filePath(QStringLiteral("ROTA.db"));
    {
        QFile f(daniada);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    const QByteArray antes = Huella(daniada);
    bd.BaseDeDatos = QStringLiteral("ROTA");
    EXPECT_FALSE(bd.Conectar());
    EXPECT_TRUE(bd.UltimoError().contains(QStringLiteral("dañada")));
    EXPECT_EQ(Huella(daniada), antes);
    EXPECT_FALSE(QFileInfo::exists(daniada + QStringLiteral("-wal")));
}

// A file whose first pages are sound but one of its table's pages is damaged: the open reads
// only the schema, and the quick check refuses it before anything is written.
TEST(AccesoDatosDestino, UnaPaginaDaniadaFueraDelEsquemaNoConecta)
{
    BaseDePrueba base;
    const QString archivo = QDir(base.CarpetaDatos()).filePath(QStringLiteral("PAGINA.db"));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(archivo.toUtf8().constData(), &db), SQLITE_OK);
        // 300 rows of 500 characters make about 150,000 bytes, or more than 35 pages of 4096, so
        // the table reaches far past the schema in page 1.
        ASSERT_EQ(sqlite3_exec(db,
                      "PRAGMA page_size=4096; CREATE TABLE t(a TEXT);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<300)"
                      " INSERT INTO t SELECT printf('%0500d', i) FROM n;",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }
    {
        QFile f(archivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Makes sure that the page to be damaged lies well inside the file; otherwise the write
        // would only lengthen it.
        ASSERT_GT(f.size(), 20 * 4096);
        // Offset 12 x 4096 is the start of page 13, as SQLite counts pages from 1. Page 1, with
        // the header and the schema, stays whole.
        f.seek(12 * 4096);
        f.write(QByteArray(4096, 'x'));
    }
    const QByteArray antes = Huella(archivo);
    clsAccesoDatos bd;
    bd.BaseDeDatos = QStringLiteral("PAGINA");
    EXPECT_FALSE(bd.Conectar());
    EXPECT_TRUE(bd.UltimoError().contains(
        QStringLiteral("está dañada o no es una base de datos: hay páginas del archivo dañadas")))
        << bd.UltimoError().toStdString();
    EXPECT_EQ(Huella(archivo), antes);
    EXPECT_FALSE(QFileInfo::exists(archivo + QStringLiteral("-wal")));
}

TEST(AccesoDatosDestino, ElMotorSaleDelServidorYLaBase)
{
    BaseDePrueba base;
    clsAccesoDatos bd;
    bd.BaseDeDatos = QStringLiteral("prueba"); // found without regard to case
    EXPECT_TRUE(bd.EsEmbebida());
    EXPECT_EQ(bd.Destino().archivo, base.Archivo());
    // A server name that is the data folder's path still means the embedded engine; a host with an
    // instance, as below, means ODBC.
    bd.Servidor = base.CarpetaDatos();
    EXPECT_TRUE(bd.EsEmbebida());
    EXPECT_TRUE(bd.Conectar());
    EXPECT_EQ(bd.ProveedorConexion(), QStringLiteral("SQLITE"));

    clsAccesoDatos servidor;
    servidor.Servidor = QStringLiteral("srv-central\\SQL2019");
    servidor.BaseDeDatos = QStringLiteral("EMPRESA");
    servidor.Usuario = QStringLiteral("EMPRESA");
    servidor.Clave = QStringLiteral("p;w}d");
    EXPECT_FALSE(servidor.EsEmbebida());
    EXPECT_EQ(servidor.ProveedorConexion(), QStringLiteral("SQLOLEDB"));

    // The configured driver when it is installed; FreeTDS when only that one is; the
    // configured name when neither is (the connection then says which driver is missing).
    const QString carpeta = QDir(base.Carpeta()).filePath(QStringLiteral("odbc"));
    const QString microsoft = QStringLiteral("ODBC Driver 18 for SQL Server");
    const QString freetds = QStringLiteral("FreeTDS");
    // In an ODBC string a semicolon ends a value, so the password goes in braces and its own
    // closing brace is doubled.
    const QString resto
        = QStringLiteral("SERVER=srv-central\\SQL2019;DATABASE=EMPRESA;UID=EMPRESA;PWD={p;w}}d};");
    struct Caso
    {
        std::vector<std::pair<QString, QString>> instalados;
        QString cadena;
    };
    const Caso casos[] = {
        {{{microsoft, QStringLiteral("libmsodbcsql-18.so")},
             {freetds, QStringLiteral("libtdsodbc.so")}},
            QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};") + resto},
        {{{freetds, QStringLiteral("libtdsodbc.so")}},
            QStringLiteral("DRIVER={FreeTDS};") + resto + QStringLiteral("TDS_Version=7.4;")},
        {{}, QStringLiteral("DRIVER={ODBC Driver 18 for SQL Server};") + resto},
    };
    for (const auto &c : casos) {
        // Lives for one round, so each case works with its own list of installed drivers. Destino
        // is asked afterwards, as the driver is chosen at that moment; no connection is made.
        RegistroOdbc registro(carpeta, c.instalados);
        ASSERT_TRUE(registro.Escrito());
        const DestinoConexion d = servidor.Destino();
        EXPECT_EQ(d.tipo, DestinoConexion::Tipo::Odbc);
        EXPECT_FALSE(d.odbcHablaSqlite);
        EXPECT_EQ(d.cadenaOdbc, c.cadena) << c.instalados.size();
    }
}

// Files that are no database, whole or in part: each is refused with its reason and left
// as it was, with nothing created beside it.
TEST(AccesoDatosDestino, ArchivosQueNoSonBasesSeRechazanSinEscribirlos)
{
    BaseDePrueba base;
    QFile real(base.Archivo());
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    const QByteArray bytes = real.readAll();
    real.close();
    // Ensures that there is content past the first 4096 bytes for the cases below to cut away or
    // spoil.
    ASSERT_GT(bytes.size(), 8192);
    const struct
    {
        const char *nombre;
        // CABECERA keeps 60 of the 100 bytes of SQLite's header. PAGINAS_ROTAS keeps the first
        // 4096 bytes and the full length, so that neither the header nor the size gives the damage
        // away.
        QByteArray contenido;
        const char *motivo;
    } casos[] = {
        {"VACIA", QByteArray(), "vacío (0 bytes)"},
        {"BASURA", QByteArray(8192, 'x'), "cabecera"},
        {"TEXTO", QByteArray("@Server=; @DbName=REPARTO;\r\n"), "cabecera"},
        {"CABECERA", bytes.left(60), "dañada o no es una base de datos: su contenido está dañado"},
        {"MITAD", bytes.left(bytes.size() / 2), "su contenido está dañado"},
        {"PAGINAS_ROTAS", bytes.left(4096) + QByteArray(bytes.size() - 4096, '\xA5'),
            "su contenido está dañado"},
    };
    for (const auto &c : casos) {
        const QString nombre = QString::fromLatin1(c.nombre);
        const QString archivo = QDir(base.CarpetaDatos()).filePath(nombre + QStringLiteral(".db"));
        {
            QFile f(archivo);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contenido);
        }
        const QByteArray antes = Huella(archivo);
        clsAccesoDatos bd;
        bd.BaseDeDatos = nombre;
        // Two outcomes are accepted: the open is refused with the reason, or it succeeds and the
        // first read of a table fails. In both the file must end as it was.
        if (bd.Conectar()) {
            // Damaged pages past the first show when they are read.
            bool leida = false;
            try {
                leida = bd.Ejecutar(QStringLiteral("SELECT count(*) FROM TA_CONFIGURACION"));
            } catch (const std::exception &) {
                // A read that raises is the failure the case expects.
            }
            EXPECT_FALSE(leida) << c.nombre;
            bd.SetConectado(false);
        } else {
            EXPECT_TRUE(bd.UltimoError().contains(QString::fromUtf8(c.motivo)))
                << c.nombre << ": " << bd.UltimoError().toStdString();
        }
        EXPECT_EQ(Huella(archivo), antes) << c.nombre;
        EXPECT_EQ(QFileInfo(archivo).size(), c.contenido.size()) << c.nombre;
        EXPECT_FALSE(QFileInfo::exists(archivo + QStringLiteral("-wal"))) << c.nombre;
    }
}

// The child of the read-only test: opens the file named in QV_BASE_A_ABRIR and prints why
// it could not.
TEST(AccesoDatosDestino, DISABLED_AbrirComoOtroUsuario)
{
    // The DISABLED_ prefix keeps this out of ordinary runs; the parent asks for it by name with
    // --gtest_also_run_disabled_tests.
    MotorSqlite motor;
    DestinoConexion destino;
    destino.archivo = qEnvironmentVariable("QV_BASE_A_ABRIR");
    ErrorConexion error;
    const bool abierta = motor.Abrir(destino, error);
    // The marks around the reason let the parent find it among the test framework's own output.
    printf("MOTIVO<%s>\n", abierta ? "abierta" : error.Description.toUtf8().constData());
}

// A database that cannot be written, or whose folder cannot be written, is reported as
// such with the reason, not as damaged. Run as root, the check runs in a child process as
// an unprivileged user, for whom the permissions hold; the child is a copy of this binary
// in the test's own folder, so that it starts wherever the build lies (a home or a
// temporary folder other users cannot enter).
TEST(AccesoDatosDestino, UnaBaseOCarpetaDeSoloLecturaDiceQueNoSePuedeEscribir)
{
    // Under the system folder itself: the test process's own temporary root is closed to the
    // other user the check runs as.
    QTemporaryDir temporal(QStringLiteral("/tmp/qv-solo-lectura-XXXXXX"));
    ASSERT_TRUE(temporal.isValid());
    // 0755: others may enter and read, but not write. The read-only set below is 0555.
    const QFileDevice::Permissions abierta = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions soloLectura = QFileDevice::ReadOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
        | QFileDevice::ExeOther;
    // A QTemporaryDir is made for its owner alone, so without this the other user could not reach
    // the files inside.
    QFile::setPermissions(temporal.path(), abierta);
    auto crear = [&](const QString &carpeta) {
        QDir().mkpath(carpeta);
        const QString archivo = QDir(carpeta).filePath(QStringLiteral("BASE.db"));
        {
            // The inner block ends the connection before the permissions change. The WAL mode
            // stays recorded in the file, and a WAL database needs to create files beside itself
            // when it is opened, which is what a read-only folder prevents.
            BaseSqlitePrueba bd(archivo);
            bd.Ejecutar(QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE T (X); "
                                       "INSERT INTO T VALUES (1);"));
        }
        return archivo;
    };
    // First pair: an ordinary folder with a file of mode 0444. Second pair: a file of mode 0666 in
    // a folder of mode 0555, which is closed last because the database could not be created in it
    // otherwise.
    const QString carpetaArchivo = temporal.filePath(QStringLiteral("archivo"));
    const QString archivoSoloLectura = crear(carpetaArchivo);
    QFile::setPermissions(carpetaArchivo, abierta);
    QFile::setPermissions(archivoSoloLectura,
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString carpetaSoloLectura = temporal.filePath(QStringLiteral("carpeta"));
    const QString archivoEnCarpeta = crear(carpetaSoloLectura);
    QFile::setPermissions(archivoEnCarpeta,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    QFile::setPermissions(carpetaSoloLectura, soloLectura);

    const QString copia = temporal.filePath(QStringLiteral("hijo"));
    // Permission bits do not hold root back, so root needs the child process; another user can
    // open the file directly in motivo.
    if (geteuid() == 0) {
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), copia));
        QFile::setPermissions(copia, abierta);
    }
    auto motivo = [&](const QString &archivo) -> QString {
        if (geteuid() != 0) {
            MotorSqlite motor;
            DestinoConexion destino;
            destino.archivo = archivo;
            ErrorConexion error;
            return motor.Abrir(destino, error) ? QStringLiteral("abierta") : error.Description;
        }
        QProcess hijo;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QV_BASE_A_ABRIR"), archivo);
        // The child could not use root's own home or temporary folder, so it is given this one.
        entorno.insert(QStringLiteral("HOME"), temporal.path());
        entorno.insert(QStringLiteral("TMPDIR"), temporal.path());
        hijo.setProcessEnvironment(entorno);
        hijo.setWorkingDirectory(temporal.path());
        // Runs in the child between fork and exec. The group goes first, because after setuid the
        // process may no longer change it; _exit leaves without running the handlers inherited
        // from the parent.
        hijo.setChildProcessModifier([] {
            // nobody: the permissions hold for it.
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(3);
        });
        hijo.start(copia,
            {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=AccesoDatosDestino.DISABLED_AbrirComoOtroUsuario")});
        if (!hijo.waitForFinished(60000))
            return QStringLiteral("el proceso hijo no terminó");
        const QString salida = QString::fromUtf8(hijo.readAllStandardOutput());
        // Searching for > with the line end lets the reason contain a > of its own. The 7 is the
        // length of MOTIVO<, and without that mark the whole output is returned for the failure
        // message.
        const qsizetype desde = salida.indexOf(QStringLiteral("MOTIVO<"));
        const qsizetype hasta = salida.indexOf(QStringLiteral(">\n"), desde);
        return desde < 0 ? salida : salida.mid(desde + 7, hasta - desde - 7);
    };
    const QByteArray antesArchivo = Huella(archivoSoloLectura);
    const QByteArray antesCarpeta = Huella(archivoEnCarpeta);
    const QString porArchivo = motivo(archivoSoloLectura);
    EXPECT_TRUE(porArchivo.contains(QStringLiteral("No se puede escribir"))
        && porArchivo.contains(QStringLiteral("el archivo es de solo lectura")))
        << porArchivo.toStdString();
    const QString porCarpeta = motivo(archivoEnCarpeta);
    EXPECT_TRUE(porCarpeta.contains(QStringLiteral("No se puede escribir"))
        && porCarpeta.contains(QStringLiteral("la carpeta")))
        << porCarpeta.toStdString();
    EXPECT_FALSE(porArchivo.contains(QStringLiteral("dañada")));
    EXPECT_FALSE(porCarpeta.contains(QStringLiteral("dañada")));
    EXPECT_EQ(Huella(archivoSoloLectura), antesArchivo);
    EXPECT_EQ(Huella(archivoEnCarpeta), antesCarpeta);
    // Without write permission on the folder an ordinary user could not delete the file in it, and
    // the temporary directory would remain.
    QFile::setPermissions(carpetaSoloLectura, abierta);
}

} // namespace

namespace {

// The POSIX locks this process holds on a file, as the kernel lists them.
int BloqueosPropios(const QString &archivo)
{
    struct stat datos
    {
    };
    if (::stat(QFile::encodeName(archivo).constData(), &datos) != 0)
        return -1;
    // -1 means that the file or the list could not be read, which a count of 0 must not hide.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    // The sixth field reads major:minor:inode. The colon before the number keeps inode 678 from
    // matching 5678.
    const QString inodo = QStringLiteral(":%1").arg(static_cast<qulonglong>(datos.st_ino));
    const QString pid = QString::number(::getpid());
    int n = 0;
    for (const QByteArray &linea : locks.readAll().split('\n')) {
        // simplified() folds the list's runs of blanks so that the fields fall on fixed positions.
        // A waiting lock has -> in the second place and is not counted.
        const QStringList c = QString::fromLatin1(linea).simplified().split(QLatin1Char(' '));
        // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"
        if (c.size() > 5 && c[1] == QLatin1String("POSIX") && c[4] == pid && c[5].endsWith(inodo))
            ++n;
    }
    return n;
}

QString LeerDeAfuera(const QString &archivo, const QString &sql)
{
    // A process apart is needed: POSIX locks belong to the process, and closing the file here
    // would drop the ones the desk's connection holds on it.
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {archivo, sql});
    if (!sqlite.waitForFinished(30000) || sqlite.exitCode() != 0)
        return QStringLiteral("<fallo: %1>").arg(QString::fromUtf8(sqlite.readAllStandardError()));
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

} // namespace

// An open database keeps its engine's locks from open to close: the start-up checks read the
// file through the engine, so another program that reads the live file and closes it neither
// deletes the write-ahead log under the desk nor misses what the desk commits afterwards.
TEST(AccesoDatosDestino, UnaBaseAbiertaConservaSuBloqueoFrenteAUnLectorDeAfuera)
{
    BaseDePrueba base;
    clsAccesoDatos bd;
    bd.BaseDeDatos = base.Nombre();
    ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral("CREATE TABLE MARCAS (N INTEGER);"
                                           "INSERT INTO MARCAS VALUES (1)")));
    // A connection in WAL mode keeps a shared lock while it is open. The lock tells another
    // process that it is not the last one to close, so that it leaves the log in place.
    EXPECT_GT(BloqueosPropios(base.Archivo()), 0);
    const QString wal = base.Archivo() + QStringLiteral("-wal");
    ASSERT_TRUE(QFileInfo::exists(wal));

    EXPECT_EQ(LeerDeAfuera(base.Archivo(), QStringLiteral("SELECT COUNT(*) FROM MARCAS")),
        QStringLiteral("1"));
    EXPECT_TRUE(QFileInfo::exists(wal)) << "el lector de afuera borró el diario del puesto";
    EXPECT_TRUE(QFileInfo::exists(base.Archivo() + QStringLiteral("-shm")));

    // Had the log been deleted under the open connection, this row would go into a file no other
    // process can see and the count would stay at 1.
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral("INSERT INTO MARCAS VALUES (2)")));
    EXPECT_EQ(LeerDeAfuera(base.Archivo(), QStringLiteral("SELECT COUNT(*) FROM MARCAS")),
        QStringLiteral("2"));
    EXPECT_GT(BloqueosPropios(base.Archivo()), 0);
}

// The databases hold every user's password: a new database file is its owner's alone, and the
// program's data folder is closed to other users, even one made open before.
TEST(AccesoDatosDestino, LasBasesYSuCarpetaSonSoloDelDueno)
{
    BaseDePrueba base;
    const auto modo = [](const QString &ruta) {
        struct stat datos
        {
        };
        return ::stat(QFile::encodeName(ruta).constData(), &datos) == 0 ? (datos.st_mode & 0777)
                                                                        : -1u;
    };
    const QString nueva = QDir(base.CarpetaDatos()).filePath(QStringLiteral("NUEVA.db"));
    ASSERT_EQ(CreadorBase::Crear(nueva, QStringLiteral(QV_DIR_DB), false), QString());
    EXPECT_EQ(modo(nueva), 0600u);
    clsAccesoDatos bd;
    bd.BaseDeDatos = QStringLiteral("NUEVA");
    ASSERT_TRUE(bd.Conectar()) << bd.UltimoError().toStdString();
    ASSERT_TRUE(bd.Ejecutar(QStringLiteral("CREATE TABLE MARCAS (N INTEGER)")));
    // The log holds the same data as the database, so it needs the same mode.
    EXPECT_EQ(modo(nueva + QStringLiteral("-wal")), 0600u);

    ::chmod(QFile::encodeName(Carpetas::Datos()).constData(), 0755);
    // The Datos() inside the chmod call runs first and the folder is opened to 0755 afterwards;
    // this second call is what closes it again before modo looks.
    EXPECT_EQ(modo(Carpetas::Datos()), 0700u);
}
