/*
 * Checks the QV and QV_AI collations through SQL run on a BaseSqlitePrueba database: first
 * equality and LIKE on literals, then filters, sorting, grouping and unique indexes on table
 * columns, and last the loadable extension in a separate sqlite3 process. Results come back as
 * text, so truth values are compared with "1" and "0" and a null with "NULL". The tests on tables
 * share a fixture that creates ARTICULOS anew for each test, so they can count on row numbers and
 * totals from a known start.
 */
#include "BaseSqlitePrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// One pair of texts with its expected equality under each collation. No row has igualQV true and
// igualQVAI false, because QV_AI drops the accent distinction and adds none.
struct CasoIgualdad
{
    const char16_t *a;
    const char16_t *b;
    bool igualQV;
    bool igualQVAI;
};

// A tab is not a blank, so "abc\t" differs from "abc". "ß" is not expanded to "SS". "Ł" has no
// Unicode decomposition into L plus a mark, so removing combining marks would not be enough to
// make "lodz" equal "Łódź" under QV_AI.
const CasoIgualdad casosIgualdad[] = {
    {u"ABC  ", u"abc", true, true}, // trailing blanks do not count
    {u"abc", u"abc   ", true, true},
    {u"  abc", u"abc", false, false}, // leading ones do
    {u"a b", u"ab", false, false},
    {u"abc\t", u"abc", false, false},
    {u"ábaco", u"ABACO", false, true},
    {u"Ñandú", u"ñANDÚ", true, true},
    {u"ñ", u"n", false, true},
    {u"ÇÀÉÎÕÜÝ", u"çàéîõüý", true, true},
    {u"ÇÀÉÎÕÜÝ", u"caeiouy", false, true},
    {u"Æsir", u"æSIR", true, true},
    {u"straße", u"STRASSE", false, false},
    {u"ŁÓDŹ", u"łódź", true, true}, // Latin Extended-A
    {u"lodz", u"Łódź", false, true},
    {u"ŐŰĞŠŽ", u"őűğšž", true, true},
    {u"ΑΒΓΔ", u"αβγδ", true, true},
    {u"ПРИВЕТ", u"привет", true, true},
    {u"a", u"b", false, false},
};

TEST(Colacion, IgualdadSinMayusculasNiBlancosFinalesConYSinAcentos)
{
    BaseSqlitePrueba base;
    for (const CasoIgualdad &caso : casosIgualdad) {
        const QStringList valores{QString::fromUtf16(caso.a), QString::fromUtf16(caso.b)};
        const std::string nombre = valores.join(u" / "_s).toStdString();
        // COLLATE binds tighter than "=", so it belongs to ?2; an explicit collation on either
        // operand governs the whole comparison in SQLite.
        EXPECT_EQ(
            base.Valor(u"SELECT ?1 = ?2 COLLATE QV"_s, valores), caso.igualQV ? u"1"_s : u"0"_s)
            << nombre;
        EXPECT_EQ(base.Valor(u"SELECT ?1 = ?2 COLLATE QV_AI"_s, valores),
            caso.igualQVAI ? u"1"_s : u"0"_s)
            << nombre;
    }
}

// SQLite's built-in LIKE ignores case for ASCII letters only and takes no notice of collations.
// 'CAÑO' matching '%caño%' therefore depends on the connection having a LIKE of its own.
TEST(Colacion, LikeComparaLasLetrasComoQV)
{
    BaseSqlitePrueba base;
    struct Caso
    {
        const char16_t *sql;
        const char16_t *esperado;
    };
    // With ESCAPE '!', "!%" stands for a real percent sign: "50%" matches '%50!%', while "500" has
    // a 0 where the sign must be. A pattern has to cover the whole text, so 'a_' does not match
    // 'abc'.
    const Caso casos[] = {
        {u"SELECT 'CAÑO DE AGUA' LIKE '%caño%'", u"1"},
        {u"SELECT 'Almacén García' LIKE 'almacén g_rcía'", u"1"},
        {u"SELECT 'CANO' LIKE '%caño%'", u"0"}, // accents count, as in QV
        {u"SELECT 'descuento 50%' LIKE '%50!%' ESCAPE '!'", u"1"},
        {u"SELECT 'descuento 500' LIKE '%50!%' ESCAPE '!'", u"0"},
        {u"SELECT 'O''Higgins' LIKE 'o''h%'", u"1"},
        {u"SELECT 'abc' LIKE 'a%c%'", u"1"},
        {u"SELECT 'abc' LIKE 'a_'", u"0"},
        {u"SELECT NULL LIKE 'a'", u"NULL"},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(base.Valor(QString::fromUtf16(caso.sql), {}), QString::fromUtf16(caso.esperado))
            << QString::fromUtf16(caso.sql).toStdString();
}

class ColacionEnTablas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(base.Ejecutar(u"CREATE TABLE ARTICULOS (ID INTEGER PRIMARY KEY,"
                                u" CODIGO TEXT COLLATE QV, NOMBRE TEXT COLLATE QV,"
                                u" NOMBRE_AI TEXT COLLATE QV_AI)"_s),
            QString());
    }

    // One bound value fills the three columns, so a test can compare the same name under QV and
    // QV_AI. RETURNING ID gives Valor a row to read. A failed ASSERT here leaves only this helper;
    // the calling test goes on.
    void Insertar(const QStringList &nombres) const
    {
        for (const QString &n : nombres)
            ASSERT_EQ(base.Valor(u"INSERT INTO ARTICULOS (CODIGO, NOMBRE, NOMBRE_AI) VALUES"
                                 u" (?1, ?1, ?1) RETURNING ID"_s,
                              {n})
                          .startsWith(u"ERROR"_s),
                false);
    }

    BaseSqlitePrueba base;
};

TEST_F(ColacionEnTablas, WhereOrderByYGroupBy)
{
    Insertar({u"abeja"_s, u"ábaco"_s, u"Zeta"_s, u"zapato"_s, u"Ñandú"_s, u"nube"_s, u"oso"_s,
        u"a"_s, u"Abaco"_s, u"CAJA  "_s, u"caja"_s, u"Cája"_s});

    // 'CAJA  ' and 'caja' match under QV; QV_AI adds 'Cája', which makes three.
    EXPECT_EQ(base.Columna(u"SELECT ID FROM ARTICULOS WHERE NOMBRE = 'CAJA'"_s).size(), 2);
    EXPECT_EQ(base.Columna(u"SELECT ID FROM ARTICULOS WHERE NOMBRE_AI = 'CAJA'"_s).size(), 3);
    EXPECT_EQ(base.Columna(u"SELECT ID FROM ARTICULOS WHERE NOMBRE > 'Z'"_s).size(), 2);

    // Letters first, accents as a tie-break: 'ábaco' before 'abeja', 'Ñandú' before 'nube'.
    EXPECT_EQ(base.Columna(u"SELECT NOMBRE FROM ARTICULOS WHERE NOMBRE NOT LIKE 'c%'"
                           u" ORDER BY NOMBRE"_s)
                  .join(u'|'),
        u"a|Abaco|ábaco|abeja|Ñandú|nube|oso|zapato|Zeta"_s);

    // 'CAJA  ' and 'caja' are one group; 'Cája' is another unless accents do not count.
    EXPECT_EQ(base.Columna(u"SELECT COUNT(*) FROM ARTICULOS WHERE NOMBRE LIKE 'c%'"
                           u" GROUP BY NOMBRE ORDER BY 1"_s)
                  .join(u'|'),
        u"1|2"_s);
    EXPECT_EQ(base.Columna(u"SELECT COUNT(*) FROM ARTICULOS WHERE NOMBRE LIKE 'c%'"
                           u" GROUP BY NOMBRE_AI"_s)
                  .join(u'|'),
        u"3"_s);
    // Twelve names were inserted and only 'CAJA  ' and 'caja' coincide, so eleven remain; 'ábaco'
    // and 'Abaco' count separately.
    EXPECT_EQ(base.Valor(u"SELECT COUNT(DISTINCT NOMBRE) FROM ARTICULOS"_s), u"11"_s);
}

TEST_F(ColacionEnTablas, IndiceUnicoRechazaLoQueLaColacionIguala)
{
    ASSERT_EQ(base.Ejecutar(u"CREATE UNIQUE INDEX UX_CODIGO ON ARTICULOS (CODIGO);"
                            u"CREATE UNIQUE INDEX UX_NOMBRE_AI ON ARTICULOS (NOMBRE_AI)"_s),
        QString());
    // The texts go into the statement unquoted, so they must not contain an apostrophe. Correr
    // gives SQLite's extended result code, which tells a unique index from other constraints.
    auto insertar = [&](const char16_t *codigo, const char16_t *nombreAi) {
        return base.Correr(u"INSERT INTO ARTICULOS (CODIGO, NOMBRE_AI) VALUES ('"_s
            + QString::fromUtf16(codigo) + u"', '"_s + QString::fromUtf16(nombreAi) + u"')"_s);
    };
    // Each row keeps one column new, so a rejection points to the other one: "otro1" and "otro3"
    // are new names and CODIGO fails, while "xyz" is a new code and "CAÑÓN" collides with "canon".
    EXPECT_EQ(insertar(u"ABC", u"canon"), SQLITE_OK);
    EXPECT_EQ(insertar(u"abc ", u"otro1"), SQLITE_CONSTRAINT_UNIQUE);
    EXPECT_EQ(insertar(u"ábc", u"otro2"), SQLITE_OK);
    EXPECT_EQ(insertar(u"ÁBC  ", u"otro3"), SQLITE_CONSTRAINT_UNIQUE);
    EXPECT_EQ(insertar(u"xyz", u"CAÑÓN"), SQLITE_CONSTRAINT_UNIQUE);
    // The index finds what the collation equates.
    EXPECT_EQ(base.Valor(u"SELECT COUNT(*) FROM ARTICULOS INDEXED BY UX_CODIGO"
                         u" WHERE CODIGO = 'Ábc'"_s),
        u"1"_s);
}

// An order that disagrees with itself corrupts indexes: every pair must compare one way
// and its reverse the other, equality must agree with both, and the order must be
// transitive.
TEST_F(ColacionEnTablas, ElOrdenEsTotalYCoherente)
{
    // The list mixes texts that are equal under QV, such as "a" and "A " or " " and "", with
    // accents, ligatures, digits and signs, where a comparison in several steps could contradict
    // itself.
    const QStringList textos{u"a"_s, u"A "_s, u"á"_s, u"Á"_s, u"à"_s, u"ab"_s, u"áb"_s, u"aB"_s,
        u"b"_s, u"ñ"_s, u"n"_s, u"N"_s, u"o"_s, u"æ"_s, u"z"_s, u"_"_s, u"1"_s, u" "_s, u""_s,
        u"ÿ"_s, u"Ÿ"_s, u"y"_s, u"ł"_s, u"l"_s, u"m"_s};
    Insertar(textos);
    for (const char16_t *columna : {u"NOMBRE", u"NOMBRE_AI"}) {
        const QString c = QString::fromUtf16(columna);
        // The self-join yields both (x, y) and (y, x) for every pair as "ID,ID,sign". The 9 marks
        // a pair for which none of the three comparisons holds.
        const QStringList filas
            = base.Columna(u"SELECT x.ID || ',' || y.ID || ',' || (CASE WHEN x.%1 < y.%1 THEN -1"
                           u" WHEN x.%1 = y.%1 THEN 0 WHEN x.%1 > y.%1 THEN 1 ELSE 9 END)"
                           u" FROM ARTICULOS x, ARTICULOS y"_s.arg(c));
        const int n = int(textos.size());
        ASSERT_EQ(filas.size(), n * n);
        // IDs run from 1 to n and index the table as i * n + j, so the largest index is n * n + n.
        // With 25 texts that is 650, hence 651 places.
        std::vector<int> signo(std::size_t(n * n + n + 1), 0);
        for (const QString &fila : filas) {
            const QStringList partes = fila.split(u',');
            signo[std::size_t(partes[0].toInt() * n + partes[1].toInt())] = partes[2].toInt();
        }
        auto s = [&](int i, int j) { return signo[std::size_t(i * n + j)]; };
        for (int i = 1; i <= n; ++i) {
            EXPECT_EQ(s(i, i), 0);
            for (int j = 1; j <= n; ++j) {
                ASSERT_NE(s(i, j), 9);
                EXPECT_EQ(s(i, j), -s(j, i)) << c.toStdString() << " " << i << " " << j;
                for (int k = 1; k <= n; ++k) {
                    if (s(i, j) <= 0 && s(j, k) <= 0) {
                        EXPECT_LE(s(i, k), 0)
                            << c.toStdString() << " " << i << " " << j << " " << k;
                    }
                }
            }
        }
    }
}

// The plain sqlite3 shell reads the databases once the extension is loaded.
TEST(Colacion, LaExtensionCargableDaLaColacionAlShell)
{
    const QString shell = QStandardPaths::findExecutable(u"sqlite3"_s);
    // The path has no suffix because SQLite adds the platform's own when loading; the check below
    // looks for ".so".
    const QString modulo = QStringLiteral(QV_DIR_LIB) + u"/libqvsqlite"_s;
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 shell not installed";
    if (!QFile::exists(modulo + u".so"_s))
        GTEST_SKIP() << "extension not built: " << modulo.toStdString();

    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString archivo = QDir(carpeta.path()).filePath(u"qv.db"_s);
    {
        // The block ends the life of this connection before the shell opens the same file. 'Ñandú
        // ' and 'ñandu' differ by an accent, so the unique index on a QV column takes both.
        BaseSqlitePrueba base(archivo);
        ASSERT_EQ(base.Ejecutar(u"CREATE TABLE T (C TEXT COLLATE QV);"
                                u"CREATE UNIQUE INDEX UX_T ON T (C);"
                                u"INSERT INTO T VALUES ('Ñandú  '), ('ñandu'), ('Otro')"_s),
            QString());
    }
    QProcess proceso;
    // -cmd loads the extension before the statements run; without it the query on T would stop at
    // an unknown collation. The FN_CONVERTIR call checks that functions are registered along with
    // the collations.
    proceso.start(shell,
        {u"-cmd"_s, u".load "_s + modulo, archivo,
            u"SELECT COUNT(*) FROM T WHERE C = 'ÑANDÚ'; SELECT 'ABC  ' = 'abc' COLLATE QV;"
            u" SELECT FN_CONVERTIR('NVARCHAR', '2024-03-05 00:00:00', 103);"_s});
    ASSERT_TRUE(proceso.waitForFinished(30000));
    EXPECT_EQ(proceso.exitCode(), 0) << proceso.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(proceso.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts),
        (QStringList{u"1"_s, u"1"_s, u"05/03/2024"_s}));
}

} // namespace
