/*
 * Feeds texts to JsonParse and checks the two things it gives back: the tree, which Volcar turns
 * into compact text for comparison, and the messages written to the QString passed by pointer.
 * Hand-written rows pin the lenient rules, then separate tests cover lookups, number precision and
 * nesting depth. The documents in the jsontestsuite folder, found by CarpetaSuite and read by
 * Leer, serve three times: with exact expected values, as invalid input that must end, and as
 * seeds for random mutations. The tests share the process-wide default QLocale, which the number
 * test changes and leaves at Spanish (Argentina).
 */
#include "CarpetaFuente.h"
#include "LectorJson.h"
#include "VolcadoJson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>
#include <map>
#include <random>

namespace {

const QString FinLinea = QStringLiteral("\r\n");

// One row of the table: entrada is parsed, and the other two members are what must come out. The
// texts are UTF-8, since some rows hold accented letters.
struct CasoLenient
{
    const char *entrada;
    const char *volcado;
    const char *errores; // lines joined by "|", each written with CR LF by the reader
};

// Builds the full error text a row expects, so the test compares it exactly, line ends included.
// "a|b" becomes "a", CR LF, "b", CR LF.
QString Errores(const char *lineas)
{
    // This message comes back without a line end, unlike the others, so it must bypass the loop
    // below.
    if (QString(QLatin1String(lineas)) == QLatin1String("Invalid JSON"))
        return QStringLiteral("Invalid JSON");
    QString t;
    // Skipping empty parts makes a row with "" expect an empty error text instead of a lone CR LF.
    for (const QString &l : QString::fromUtf8(lineas).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        t += l + FinLinea;
    return t;
}

// Every lenient rule of the reader and every message it writes, one row each.
TEST(LectorJson, ReglasYMensajes)
{
    // Positions in the messages count from 1: in {"a" 1} the 1 is at position 6. The "Missing"
    // messages quote the end of the text, 20 characters in the row that shows just "alor bastante
    // largo" and its quote. Each container left open reports on its own, hence three equal lines
    // for [[1,[2, with its three open arrays. A value error drops the value and ends its
    // container, as [1-2] gives [].
    const CasoLenient casos[] = {
        {"abc", "<nada>", "Invalid JSON"},
        {"", "<nada>", "Invalid JSON"},
        {"  /* c */ ( {\"a\":1} ) resto", "{\"a\":1}", ""},
        {"// linea\n[1]", "[1]", ""},
        {"[1 /* x */ 2 // y\n 3]", "[1,2,3]", ""},
        {"[1 / 2 * 3]", "[1,2,3]", ""},
        {"[1 */ x\n 2]", "[1,2]", ""},
        {"[1 /* a b */ 2]", "[1,2]", ""},
        // a second star clears the pending one, so "* b */" does not end the block
        {"[1 /* a * b */ 2]", "[1]", "Missing ']': [1 /* a * b */ 2]"},
        {"{a:1 b:2}", "{\"a\":1,\"b\":2}", ""},
        {"[1 2 3]", "[1,2,3]", ""},
        {"[1,2,]", "[1,2]", "No coinciden los tipos: ]"},
        {"{\"a\":1,}", "{\"a\":1,\"}\":<vacio>}", "Missing '}': {\"a\":1,}"},
        {"{\"a b\":1}", "{\"ab\":1}", ""},
        {"{'a':1, \"b:c\":2}", "{\"a\":1,\"b:c\":2}", ""},
        {"{\"a\\\"b\":1}", "{}", "Invalid Key at position 6 : a\\|No coinciden los tipos: a\\"},
        {"{\"a\":1,\"a\":2,\"b\":3}", "{\"a\":1}",
            "Esta clave ya está asociada a un elemento de esta colección: a"},
        {"['di \"hola\"', \"it's\"]", "[\"di \\u0022hola\\u0022\",\"it's\"]", ""},
        {"[\"\\u00e9\\x\"]", "[\"éx\"]", ""},
        {"[\"\\u41zz!\"]", "[\"A!\"]", ""},
        {"[\"a\tb\nc\"]", "[\"a\\u0009b\\u000ac\"]", ""},
        {"[\"abc", "[\"abc\"]", "Missing ']': [\"abc"},
        {"[\"a\\", "[\"a\"]", "Missing ']': [\"a\\"},
        {"[12", "[<vacio>]", "Missing ']': [12"},
        {"[True]", "[]", "No coinciden los tipos: True]"},
        {"[1.5, -2e3, 0.1, 1,5]", "[1.5,-2000,0.1,1,5]", ""},
        {"[1e999]", "[]", "Desbordamiento: ]"},
        {"[1-2]", "[]", "No coinciden los tipos: ]"},
        {"{\"a\":tru, \"b\":1}", "{\"a\":false,\"tru,b\":1}",
            "Invalid Boolean at position 6 : tru, \"b\":1}"},
        {"[nul, 1]", "[]", "Invalid null value at position 2 : nul, 1]"},
        {"[1, fals]", "[1]", "Invalid Boolean at position 5 : fals]"},
        {"{\"a\" 1}", "{\"a\":1}", "Invalid Key at position 6 : a"},
        {"{\"a\":[1,2], \"b\":{\"c\":null}, \"d\":true}",
            "{\"a\":[1,2],\"b\":{\"c\":null},\"d\":true}", ""},
        {"[truex]", "[true]", "No coinciden los tipos: x]"},
        {"{\"clave\":\"un valor bastante largo\"", "{\"clave\":\"un valor bastante largo\"}",
            "Missing '}': alor bastante largo\""},
        {"[[1,[2,", "[[1,[2,<vacio>]]]",
            "Missing ']': [[1,[2,|Missing ']': [[1,[2,|Missing ']': [[1,[2,"},
    };
    for (const CasoLenient &c : casos) {
        QString errores;
        const auto raiz = JsonParse(QString::fromUtf8(c.entrada), &errores);
        EXPECT_EQ(Volcar(raiz), QString::fromUtf8(c.volcado)) << c.entrada;
        EXPECT_EQ(errores, Errores(c.errores)) << c.entrada;
    }
}

// Lookups that find nothing yield an empty value instead of failing, so calls to Item can be
// chained without a check at each step.
TEST(LectorJson, ClaveAusenteYPosicionesFueraDanElValorVacio)
{
    const auto raiz = JsonParse(QStringLiteral("{\"a\":{\"B\":[10]}}"));
    ASSERT_TRUE(raiz);
    EXPECT_TRUE(raiz->Item(QStringLiteral("x")).EsVacio());
    EXPECT_TRUE(raiz->Item(QStringLiteral("A")).EsVacio()); // keys compare exactly
    const JsonValor &b = raiz->Item(QStringLiteral("a")).Item(QStringLiteral("B"));
    // Positions start at 1: the single element 10 is Item(1), while 0 and 2 fall outside on either
    // side. The last check asks for a position inside a number, which also gives the empty value.
    EXPECT_EQ(b.Item(1).ComoTexto(), QStringLiteral("10"));
    EXPECT_TRUE(b.Item(0).EsVacio());
    EXPECT_TRUE(b.Item(2).EsVacio());
    EXPECT_TRUE(
        raiz->Item(QStringLiteral("a")).Item(QStringLiteral("B")).Item(1).Item(1).EsVacio());
}

// Numbers are read with "." whatever the workstation's locale, exactly to 28 digits.
TEST(LectorJson, NumerosConPuntoEnCualquierLocale)
{
    for (const QLocale &l : {QLocale(QLocale::Spanish, QLocale::Argentina), QLocale::c(),
             QLocale(QLocale::German, QLocale::Germany)}) {
        // The default locale is global to the process. Two of the three use a decimal comma, so a
        // conversion that followed the locale would misread 1234.56 here.
        QLocale::setDefault(l);
        const auto raiz = JsonParse(
            QStringLiteral("[1234.56, 0.1, 12.50, 1e-30, 0.00005, 79228162514264337593543950335, "
                           "1.2345678901234567890123456789, 1.23456789012345678901234567891, "
                           "1234567890123456789012345678.9, 9234567890123456789012345678.9]"));
        ASSERT_TRUE(raiz);
        // 1e-30 lies below the 28 decimals kept and becomes 0, and a 29th decimal is rounded away.
        // 1234567890123456789012345678.9 keeps its 29 digits because they fit in 96 bits as an
        // integer. The same length starting with 9 does not fit, so it loses its decimal and
        // rounds up to end in 679.
        EXPECT_EQ(Volcar(*raiz),
            QStringLiteral("[1234.56,0.1,12.5,0,0.00005,79228162514264337593543950335,"
                           "1.2345678901234567890123456789,1.2345678901234567890123456789,"
                           "1234567890123456789012345678.9,9234567890123456789012345679]"));
        // The value in ten-thousandths: 1234.56 * 10000 = 12345600.
        EXPECT_EQ(raiz->Item(1).ComoNumero().DiezMilesimos(), qint64(12345600));
        EXPECT_DOUBLE_EQ(raiz->Item(2).ComoNumero().ADouble(), 0.1);
    }
    // The loop ends on the German locale; this sets the Argentine one for the check below and for
    // whatever runs later in the process.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    QString errores;
    // This is 2^96, one more than the largest value accepted in the loop above. The number is
    // dropped and the overflow reported, leaving an empty array.
    EXPECT_EQ(Volcar(JsonParse(QStringLiteral("[79228162514264337593543950336]"), &errores)),
        QStringLiteral("[]"));
    EXPECT_EQ(errores, QStringLiteral("Desbordamiento: ]\r\n"));
}

// Nesting beyond the cap is a value error of the container at the cap; it never recurses
// further, whatever the depth of the text.
TEST(LectorJson, AnidamientoProfundoSeCortaSinCaerse)
{
    // The third step opens two containers per repetition, an object and an array, so objects and
    // arrays are also tested alternating.
    for (const QString &paso :
        {QStringLiteral("["), QStringLiteral("{\"a\":"), QStringLiteral("{a:[")}) {
        QString errores;
        const auto raiz = JsonParse(paso.repeated(100000), &errores);
        // Reaching the cap still returns a root: the levels read so far are kept.
        ASSERT_TRUE(raiz) << qPrintable(paso);
        EXPECT_TRUE(errores.contains(QStringLiteral("Espacio de pila insuficiente")))
            << qPrintable(paso);
        EXPECT_LE(errores.size(), LectorJson::LargoMaximoErrores);
        // The root counts as level 1 and each step down to a first child adds one. Walking with a
        // pointer keeps this check itself free of recursion.
        int nivel = 1;
        const JsonValor *v = &*raiz;
        while (v->Count() > 0) {
            v = &v->Item(1);
            ++nivel;
        }
        EXPECT_LE(nivel, LectorJson::MaximoAnidamiento);
    }
    // Exactly as many nested arrays as the cap allows, all closed, must parse without a message:
    // the limit itself is still valid.
    const QString justo = QStringLiteral("[").repeated(LectorJson::MaximoAnidamiento)
        + QStringLiteral("]").repeated(LectorJson::MaximoAnidamiento);
    QString errores;
    EXPECT_TRUE(JsonParse(justo, &errores));
    EXPECT_EQ(errores, QString());
}

QString CarpetaSuite()
{
    return CarpetaDeFuente(__FILE__) + QStringLiteral("/jsontestsuite");
}

// A failed open is recorded as a test failure but does not stop the caller, which then goes on
// with an empty text. EXPECT is needed because ASSERT cannot be used in a function that returns a
// value.
QString Leer(const QString &archivo)
{
    QFile f(archivo);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(archivo);
    return QString::fromUtf8(f.readAll());
}

// The valid documents of the suite come out with their values. A few differ from plain JSON
// by the reader's own rules, and say so.
TEST(LectorJson, DocumentosValidosDeLaSuite)
{
    // Keys are file names without ".json"; values are the Volcar text. A document added to the
    // folder under y_ needs its row here.
    const std::map<QString, QString> esperado = {
        {"y_array_arraysWithSpaces", "[[]]"},
        {"y_array_empty", "[]"},
        {"y_array_empty-string", "[\"\"]"},
        {"y_array_false", "[false]"},
        {"y_array_heterogeneous", "[null,1,\"1\",{}]"},
        {"y_array_with_several_null", "[1,null,null,null,2]"},
        {"y_array_with_leading_space", "[1]"},
        {"y_array_with_trailing_space", "[2]"},
        {"y_array_ending_with_newline", "[\"a\"]"},
        {"y_number_0e+1", "[0]"},
        {"y_number_after_space", "[4]"},
        {"y_number_int_with_exp", "[200]"},
        {"y_number_minus_zero", "[0]"},
        {"y_number_negative_int", "[-123]"},
        {"y_number_real_capital_e", "[10000000000000000000000]"},
        {"y_number_real_neg_exp", "[0.01]"},
        {"y_number_real_pos_exponent", "[100]"},
        {"y_number_simple_real", "[123.456789]"},
        {"y_number_real_fraction_exponent", "[0.0015]"},
        {"y_object", "{\"asd\":\"sdf\",\"dfg\":\"fgh\"}"},
        {"y_object_empty", "{}"},
        {"y_object_empty_key", "{\"\":0}"},
        {"y_object_extreme_numbers",
            "{\"min\":-10000000000000000000000000000,\"max\":10000000000000000000000000000}"},
        {"y_object_simple", "{\"a\":[]}"},
        {"y_object_string_unicode", "{\"title\":\"Полтора Землекопа\"}"},
        {"y_object_with_newlines", "{\"a\":\"b\"}"},
        {"y_object_nested",
            "{\"data\":{\"prices\":[{\"currentPrice\":1234.56,\"isAvailable\":true},"
            "{\"currentPrice\":0.5,\"isAvailable\":false}]}}"},
        {"y_string_1_2_3_bytes_UTF-8_sequences", "[\"`Īካ\"]"},
        {"y_string_accepted_surrogate_pair", "[\"𐐷\"]"},
        {"y_string_allowed_escapes", "[\"\\u0022\\u005c/\\u0008\\u000c\\u000a\\u000d\\u0009\"]"},
        {"y_string_backslash_and_u_escaped_zero", "[\"\\u005cu0000\"]"},
        {"y_string_comments", "[\"a/*b*/c/*d//e\"]"},
        {"y_string_double_escape_a", "[\"\\u005ca\"]"},
        {"y_string_escaped_control_character", "[\"\\u0012\"]"},
        {"y_string_null_escape", "[\"\\u0000\"]"},
        {"y_string_unicode_escaped_double_quote", "[\"\\u0022\"]"},
        {"y_string_utf8", "[\"€𝄞\"]"},
        {"y_string_with_del_character",
            "[\"a\x7f"
            "a\"]"},
        {"y_string_in_array", "[\"asd\"]"},
        {"y_structure_true_in_array", "[true]"},
        {"y_structure_whitespace_array", "[]"},
        // The reader's own rules: the root is an object or an array;
        {"y_structure_lonely_int", "<nada>"},
        {"y_string_space", "<nada>"},
        // blanks inside keys are dropped and backslashes in keys are plain characters;
        {"y_object_key_with_space", "{\"ab\":1}"},
        {"y_object_escaped_null_in_key", "{\"foo\\u005cu0000bar\":42}"},
        // the first of a repeated key stays (and the object ends there);
        {"y_object_duplicated_key", "{\"a\":\"b\"}"},
        // numbers are the 28-digit decimal: beyond 2^96 is an overflow.
        {"y_number_real_exponent", "[]"},
    };
    const QStringList archivos = QDir(CarpetaSuite()).entryList({QStringLiteral("y_*.json")});
    // Equal counts, together with the lookup of each file below, pair files and rows one to one.
    // It also fails when the folder is not found, since the list would be empty.
    ASSERT_EQ(archivos.size(), static_cast<qsizetype>(esperado.size()));
    for (const QString &archivo : archivos) {
        const QString nombre = QFileInfo(archivo).completeBaseName();
        const auto it = esperado.find(nombre);
        // Must stop the test here, because the next line dereferences the iterator.
        ASSERT_NE(it, esperado.end()) << qPrintable(nombre);
        EXPECT_EQ(Volcar(JsonParse(Leer(CarpetaSuite() + QLatin1Char('/') + archivo))), it->second)
            << qPrintable(nombre);
    }
}

// The invalid documents: each one ends, with what the rules make of it and a bounded text.
TEST(LectorJson, DocumentosInvalidosDeLaSuiteTerminan)
{
    const QStringList archivos = QDir(CarpetaSuite()).entryList({QStringLiteral("n_*.json")});
    // Without a minimum, an empty list would let the loop below pass without having parsed
    // anything.
    ASSERT_GE(archivos.size(), 25);
    for (const QString &archivo : archivos) {
        QString errores;
        const auto raiz = JsonParse(Leer(CarpetaSuite() + QLatin1Char('/') + archivo), &errores);
        EXPECT_LE(errores.size(), LectorJson::LargoMaximoErrores) << qPrintable(archivo);
        // The text is discarded; the call walks the resulting tree to show that it can be rendered
        // whatever the input was.
        Volcar(raiz);
    }
    EXPECT_EQ(Volcar(JsonParse(Leer(CarpetaSuite() + QStringLiteral("/n_structure_no_data.json")))),
        QStringLiteral("<nada>"));
}

// Mutations of the valid documents, from a fixed seed: none may escape, hang or let the
// error text grow past its cap.
TEST(LectorJson, EntradasMutadasNoLoRompen)
{
    QStringList semillas;
    // The pattern takes the n_ documents as well as the y_ ones, so some seeds are already invalid
    // before any change.
    for (const QString &a : QDir(CarpetaSuite()).entryList({QStringLiteral("*.json")}))
        semillas << Leer(CarpetaSuite() + QLatin1Char('/') + a);
    // The standard fixes the sequence this engine gives for a seed, so a failing case comes up
    // again on the next run.
    std::mt19937 azar(20261219);
    const QString piezas = QStringLiteral("{}[]\"':,/*()\\u0e+-.tfn \n9");
    // Each round starts from a fresh copy of a seed and applies 1 to 6 changes, which add up on
    // the same text.
    for (int i = 0; i < 20000; ++i) {
        QString t = semillas[azar() % semillas.size()];
        const int cambios = 1 + azar() % 6;
        for (int k = 0; k < cambios; ++k) {
            // The range includes t.size(), so insertions can also land at the very end. The
            // branches that remove or overwrite a character must therefore check p < t.size()
            // first.
            const int p = t.isEmpty() ? 0 : static_cast<int>(azar() % (t.size() + 1));
            switch (azar() % 5) {
            case 0:
                t.insert(p, piezas.at(azar() % piezas.size()));
                break;
            case 1:
                if (p < t.size())
                    t.remove(p, 1 + azar() % 3);
                break;
            case 2:
                // Values stay below 0x3000, which includes control characters but no surrogates.
                if (p < t.size())
                    t[p] = QChar(static_cast<char16_t>(azar() % 0x3000));
                break;
            case 3:
                t.truncate(p);
                break;
            default:
                // Copies up to 40 characters of the text and repeats them up to 50 times, at most
                // 2000 characters per change. A piece with opening brackets thus produces deep
                // nesting.
                t.insert(
                    p, t.mid(azar() % (t.size() + 1), 1 + azar() % 40).repeated(1 + azar() % 50));
            }
        }
        QString errores;
        // Volcar runs inside the check too, so the tree made from a broken text must also be
        // rendered without an exception. The mutated text is printed on failure.
        EXPECT_NO_THROW({
            const auto raiz = JsonParse(t, &errores);
            Volcar(raiz);
        }) << t.toStdString();
        ASSERT_LE(errores.size(), LectorJson::LargoMaximoErrores);
    }
}

} // namespace
