/*
 * Fixes the results of the static helpers of clsUtilidades, mostly through tables of cases that
 * one loop runs, with the input in the failure message. The amount and number readings take text
 * the same way: a comma marks decimals, and a dot groups thousands when three digits follow but
 * marks decimals in 2.5 or 1234.5. They differ in what they do with the rest: ValorEntero and
 * ValorDoble give 0 for a text that is not a number as a whole, while EnteroInicial uses its
 * beginning and Val does so under rules of its own. A number too large for an amount or a whole
 * number raises ErrorVB.
 */
#include "ErrorVB.h"
#include "clsUtilidades.h"

#include <QDate>
#include <QObject>
#include <QTimer>
#include <gtest/gtest.h>
#include <limits>

using U = clsUtilidades;

namespace {

QString T(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(Utilidades, TextoAncho)
{
    // A text of digits alone goes to the right of its width and other text to the left, after the
    // outer blanks are dropped: "1" in 4 becomes three blanks and the 1, "FC" becomes FC and two
    // blanks. A negative width leaves the text untouched.
    const struct
    {
        const char *texto;
        int ancho;
        const char *esperado;
    } casos[] = {
        {"1", 4, "   1"},
        {"FC", 4, "FC  "},
        {" 1", 4, "   1"}, // blanks around are dropped first
        {"   1", 4, "   1"},
        {"FC  ", 4, "FC  "},
        {"  FC", 4, "FC  "},
        {"0001", 4, "0001"},
        {"12345", 4, "1234"}, // a longer text keeps its first n characters
        {"FACTURA", 4, "FACT"},
        {"", 4, "    "}, // empty is not digits: n blanks
        {"   ", 4, "    "},
        {"-1", 4, "-1  "}, // a sign is not a digit
        {"1,5", 4, "1,5 "},
        {"A B", 5, "A B  "},
        {"AB  CD", 3, "AB "},
        {"77", 25, "                       77"},
        {"ART-01", 25, "ART-01                   "},
        {"FC", 0, ""},
        {"  FC ", -1, "  FC "}, // no width: as it is
        {"1", -1, "1"},
    };
    for (const auto &c : casos) {
        const QString una = U::TextoAncho(T(c.texto), c.ancho);
        EXPECT_EQ(una, T(c.esperado)) << '"' << c.texto << "\" a " << c.ancho;
        // A stored code brought to its width again stays the same.
        EXPECT_EQ(U::TextoAncho(una, c.ancho), una) << '"' << c.texto << "\" a " << c.ancho;
    }
    EXPECT_EQ(U::TextoAncho(T("  FC ")), T("  FC "));
}

TEST(Utilidades, AlinearIzquierdaYDerecha)
{
    // Unlike TextoAncho, neither function drops blanks first. At width 2, " x " is cut to a blank
    // and the x on the left side but comes back whole from the right side, so AlinearDerecha may
    // return more than the width.
    const struct
    {
        const char *texto;
        int ancho;
        const char *izquierda;
        const char *derecha;
    } casos[] = {
        {"FC", 4, "FC  ", "  FC"},
        {"FACTURA", 4, "FACT", "FACTURA"}, // cut on the left side only
        {"ABCD", 4, "ABCD", "ABCD"},
        {"", 4, "", "    "}, // empty for empty on the left
        {" x ", 2, " x", " x "},
        {"1.234,50", 12, "1.234,50    ", "    1.234,50"},
        {"abc", 0, "", "abc"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(U::AlinearIzquierda(T(c.texto), c.ancho), T(c.izquierda))
            << '"' << c.texto << "\" a " << c.ancho;
        EXPECT_EQ(U::AlinearDerecha(T(c.texto), c.ancho), T(c.derecha))
            << '"' << c.texto << "\" a " << c.ancho;
    }
}

TEST(Utilidades, ValorMoneda)
{
    const struct
    {
        QVariant valor;
        // The raw value counts ten-thousandths: 1234,56 is 12345600. A double with more decimals
        // is rounded half to even, so 0.03125 makes 312.5 and then 312. True gives -10000 because
        // True is -1 in VB.
        std::int64_t crudo;
    } casos[] = {
        {QVariant::fromValue(Moneda::DesdeCrudo(12345)), 12345},
        {QVariant(QStringLiteral("  1.234,56")), 12345600}, // a list cell
        {QVariant(QStringLiteral("1234,5")), 12345000},
        {QVariant(QStringLiteral("1234.5")), 12345000},
        {QVariant(QStringLiteral("-0,25")), -2500},
        {QVariant(QStringLiteral("$ 10")), 100000},
        {QVariant(1234.56), 12345600},
        {QVariant(0.03125), 312}, // CCur: half to even
        {QVariant(42), 420000},
        {QVariant(qint64{-7}), -70000},
        {QVariant(7u), 70000},
        {QVariant(true), -10000},
        {QVariant(QByteArray("12,5")), 125000},
        {QVariant(), 0},
        {QVariant(QMetaType::fromType<double>()), 0}, // a null field
        {QVariant(QString()), 0},
        {QVariant(QStringLiteral("   ")), 0},
        {QVariant(QStringLiteral("abc")), 0},
        {QVariant(std::numeric_limits<double>::quiet_NaN()), 0},
        {QVariant(QDate(2024, 1, 1)), 0},
    };
    for (const auto &c : casos)
        EXPECT_EQ(U::ValorMoneda(c.valor).Crudo(), c.crudo) << c.valor.toString().toStdString();

    // In ten-thousandths this is 10^19, past the 64-bit limit of about 9.22 x 10^18, so it raises
    // instead of wrapping.
    EXPECT_THROW(U::ValorMoneda(QStringLiteral("1000000000000000")), ErrorVB);
    EXPECT_THROW(U::ValorMoneda(1e16), ErrorVB);
}

TEST(Utilidades, ValorCampo)
{
    // A null or invalid value becomes an empty QString whatever its type was, so a null integer
    // does not come back as an integer; other values pass through.
    const QVariant nulo = U::ValorCampo(QVariant(QMetaType::fromType<int>()));
    EXPECT_EQ(nulo.metaType(), QMetaType::fromType<QString>());
    EXPECT_TRUE(nulo.toString().isEmpty());
    EXPECT_EQ(U::ValorCampo(QVariant()).metaType(), QMetaType::fromType<QString>());
    EXPECT_EQ(U::ValorCampo(QVariant(5)), QVariant(5));
    EXPECT_EQ(U::ValorCampo(QVariant(QStringLiteral("x"))), QVariant(QStringLiteral("x")));
}

TEST(Utilidades, LecturasDeNumeros)
{
    const struct
    {
        QVariant valor;
        // Rounded half to even: 2,5 gives 2, 3,5 gives 4 and -2,5 gives -2, while 2,51 is past the
        // half and gives 3.
        qint64 entero;
        double doble;
        bool esNumero;
        // True when nothing is left after the decimal mark, so 7,00 counts as whole and 2,5 does
        // not.
        bool esEntero;
    } casos[] = {
        {QStringLiteral("7"), 7, 7.0, true, true},
        {QStringLiteral(" -12 "), -12, -12.0, true, true},
        {QStringLiteral("1.234"), 1234, 1234.0, true, true},
        {QStringLiteral("1.234,5"), 1234, 1234.5, true, false}, // half to even: down
        {QStringLiteral("2,5"), 2, 2.5, true, false},
        {QStringLiteral("3,5"), 4, 3.5, true, false},
        {QStringLiteral("-2,5"), -2, -2.5, true, false},
        {QStringLiteral("2,51"), 3, 2.51, true, false},
        {QStringLiteral("2.5"), 2, 2.5, true, false},
        {QStringLiteral("7,00"), 7, 7.0, true, true},
        {QStringLiteral("0,0001"), 0, 0.0001, true, false},
        {QStringLiteral("1,23456789"), 1, 1.23456789, true, false}, // no 4-decimal limit
        // Not a number as a whole: 0, also where the text begins with one.
        {QStringLiteral("12 kg"), 0, 0.0, false, false},
        {QStringLiteral("2,5x"), 0, 0.0, false, false},
        {QStringLiteral("1e3"), 0, 0.0, false, false},
        {QStringLiteral("abc"), 0, 0.0, false, false},
        {QStringLiteral(""), 0, 0.0, false, false},
        {QStringLiteral("   "), 0, 0.0, false, false},
        {QVariant(), 0, 0.0, false, false},
        {QVariant(2.5), 2, 2.5, true, false},
        {QVariant(3.0), 3, 3.0, true, true},
        {QVariant(-7), -7, -7.0, true, true},
        {QVariant::fromValue(Moneda::DesdeCrudo(35000)), 4, 3.5, true, false},
        {QVariant::fromValue(Moneda::DesdeCrudo(30000)), 3, 3.0, true, true},
    };
    for (const auto &c : casos) {
        const std::string nombre = c.valor.toString().toStdString();
        EXPECT_EQ(U::ValorEntero(c.valor), c.entero) << nombre;
        EXPECT_DOUBLE_EQ(U::ValorDoble(c.valor), c.doble) << nombre;
        EXPECT_EQ(U::EsNumero(c.valor), c.esNumero) << nombre;
        EXPECT_EQ(U::EsEntero(c.valor), c.esEntero) << nombre;
    }
    // Whole numbers past the amount range are still whole numbers.
    EXPECT_EQ(
        U::ValorEntero(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(
        U::ValorEntero(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());
    // One past the largest qint64 raises. The upper limit itself, above, comes back digit for
    // digit, which a reading by way of a double could not give, as a double holds 53 bits.
    EXPECT_THROW(U::ValorEntero(QStringLiteral("9223372036854775808")), ErrorVB);
    EXPECT_THROW(U::ValorEntero(1e19), ErrorVB);
}

// The whole number a text begins with, for the readings that take a setting's leading number.
TEST(Utilidades, EnteroInicial)
{
    // The leading number is read with its decimals and then rounded, so "3,5 cuotas" gives 4 and
    // not 3. An exponent is not part of it, which leaves 1 for "1e3", and a text that begins with
    // a letter gives 0.
    const struct
    {
        QVariant valor;
        qint64 entero;
    } casos[] = {
        {QStringLiteral("12 kg"), 12},
        {QStringLiteral(" 2,5x"), 2},
        {QStringLiteral("3,5 cuotas"), 4},
        {QStringLiteral("1.234,5"), 1234},
        {QStringLiteral("-7abc"), -7},
        {QStringLiteral("1e3"), 1},
        {QStringLiteral("kg 12"), 0},
        {QStringLiteral(""), 0},
        {QVariant(), 0},
        {QVariant(2.5), 2},
    };
    for (const auto &c : casos)
        EXPECT_EQ(U::EnteroInicial(c.valor), c.entero) << c.valor.toString().toStdString();
    EXPECT_THROW(U::EnteroInicial(QStringLiteral("9223372036854775808 filas")), ErrorVB);
}

TEST(Utilidades, Textos)
{
    EXPECT_EQ(U::SoloNumeros(T("4509-1234 5678/90ab")), T("45091234567890"));
    EXPECT_EQ(U::SoloNumeros(T("sin")), QString());

    int cantidad = -1;
    EXPECT_EQ(U::ContarPalabras(T("  select *\tfrom\r\n  TABLA  "), cantidad), 4);
    EXPECT_EQ(cantidad, 4);
    EXPECT_EQ(U::ContarPalabras(T("TABLA"), cantidad), 1);
    EXPECT_EQ(cantidad, 1);
    EXPECT_EQ(U::ContarPalabras(T("   "), cantidad), 0);
    EXPECT_EQ(cantidad, 0);

    EXPECT_EQ(U::QuitarCaracteres(T("a=b=c"), T("=")), T("abc"));
    // Each further argument names one more text to remove; an empty one removes nothing.
    EXPECT_EQ(U::QuitarCaracteres(T("-1.234,5-"), T("-"), T("."), T(",")), T("12345"));
    EXPECT_EQ(
        U::QuitarCaracteres(QStringLiteral("AB") + QChar(0) + u'C', QString(QChar(0))), T("ABC"));
    EXPECT_EQ(U::QuitarCaracteres(T("a|b"), QString(), T("|")), T("ab"));

    EXPECT_EQ(U::Reemplazar(T("a.b.c"), T("."), T("->")), T("a->b->c"));
    EXPECT_EQ(U::Reemplazar(T("Aa"), T("a"), T("x")), T("Ax")); // case-sensitive
    EXPECT_EQ(U::Reemplazar(T("abc"), QString(), T("x")), T("abc"));

    // A fixed-size field arrives padded with zero characters. LimpiarTexto drops the control
    // characters, 0x7F included, and the leading blanks; the separators stay.
    const QString fijo = QStringLiteral("  CAMPO|OTRO|") + QString(5, QChar(0));
    EXPECT_EQ(U::LimpiarTexto(fijo), T("CAMPO|OTRO|"));
    EXPECT_EQ(U::LimpiarTexto(T("a\tb\x7F")), T("ab"));

    // Here control characters turn into blanks instead of vanishing, and a CR LF pair gives one
    // blank. Two blanks already in the text stay two, as the last case shows.
    EXPECT_EQ(U::ConvertirTexto(T("  Linea 1\r\nLinea 2\tfin\n")), T("Linea 1 Linea 2 fin"));
    EXPECT_EQ(U::ConvertirTexto(QStringLiteral("x") + QChar(0) + u'y'), T("x y"));
    EXPECT_EQ(U::ConvertirTexto(T("a  b")), T("a  b"));
}

TEST(Utilidades, ReemplazarTabla)
{
    // The name matches whole and without regard to case. A blank, comma, dot or bracket beside it
    // ends the name, but a further letter, digit, # or @ADMIN_ prefix makes it another name, which
    // is left alone.
    const struct
    {
        const char *texto;
        const char *esperado;
    } casos[] = {
        {"SELECT * FROM V_MA_ARTICULOS WHERE 1=1", "SELECT * FROM VT_MA_ARTICULOS WHERE 1=1"},
        {"select * from v_ma_articulos", "select * from VT_MA_ARTICULOS"},
        {"V_MA_ARTICULOS.IDARTICULO, [V_MA_ARTICULOS]",
            "VT_MA_ARTICULOS.IDARTICULO, [VT_MA_ARTICULOS]"},
        {"dbo.V_MA_ARTICULOS a", "dbo.VT_MA_ARTICULOS a"},
        {"VV_MA_ARTICULOS, V_MA_ARTICULOS2, #V_MA_ARTICULOS, @ADMIN_V_MA_ARTICULOS",
            "VV_MA_ARTICULOS, V_MA_ARTICULOS2, #V_MA_ARTICULOS, @ADMIN_V_MA_ARTICULOS"},
        {"V_MA_ARTICULOS,V_MA_ARTICULOS", "VT_MA_ARTICULOS,VT_MA_ARTICULOS"},
        {"", ""},
    };
    for (const auto &c : casos) {
        QString salida = QStringLiteral("previo");
        EXPECT_EQ(U::ReemplazarTabla(T(c.texto), T("V_MA_ARTICULOS"), T("VT_MA_ARTICULOS"), salida),
            T(c.esperado))
            << c.texto;
        EXPECT_EQ(salida, T(c.esperado)) << c.texto;
    }
}

TEST(Utilidades, ArmarTexto)
{
    const struct
    {
        // UNO loses its O before MIL and MILLON, and CIENTO is CIEN when nothing follows in its
        // group. Large amounts go by the long scale: 10^9 is MIL MILLONES and 10^12 is UN BILLON.
        // Cents are rounded before the words are chosen, so 1,995 carries into DOS CON 00/100.
        const char *importe;
        const char *esperado;
    } casos[] = {
        {"1500,5", "MIL QUINIENTOS CON 50/100"},
        {"1", "UNO CON 00/100"},
        {"0", "CERO CON 00/100"},
        {"", "CERO CON 00/100"},
        {"21", "VEINTIUNO CON 00/100"},
        {"16", "DIECISEIS CON 00/100"},
        {"22", "VEINTIDOS CON 00/100"},
        {"30", "TREINTA CON 00/100"},
        {"31", "TREINTA Y UNO CON 00/100"},
        {"99", "NOVENTA Y NUEVE CON 00/100"},
        {"100", "CIEN CON 00/100"},
        {"101", "CIENTO UNO CON 00/100"},
        {"115", "CIENTO QUINCE CON 00/100"},
        {"500", "QUINIENTOS CON 00/100"},
        {"777", "SETECIENTOS SETENTA Y SIETE CON 00/100"},
        {"1000", "MIL CON 00/100"},
        {"1001", "MIL UNO CON 00/100"},
        {"2021", "DOS MIL VEINTIUNO CON 00/100"},
        {"21000", "VEINTIUN MIL CON 00/100"},
        {"31000", "TREINTA Y UN MIL CON 00/100"},
        {"100000", "CIEN MIL CON 00/100"},
        {"101000", "CIENTO UN MIL CON 00/100"},
        {"1000000", "UN MILLON CON 00/100"},
        {"1000001", "UN MILLON UNO CON 00/100"},
        {"2000000", "DOS MILLONES CON 00/100"},
        {"21000000", "VEINTIUN MILLONES CON 00/100"},
        {"1500000000", "MIL QUINIENTOS MILLONES CON 00/100"},
        {"1234567,89",
            "UN MILLON DOSCIENTOS TREINTA Y CUATRO MIL QUINIENTOS SESENTA Y SIETE "
            "CON 89/100"},
        {"1000000000000", "UN BILLON CON 00/100"},
        {"922337203685477",
            "NOVECIENTOS VEINTIDOS BILLONES TRESCIENTOS TREINTA Y SIETE MIL "
            "DOSCIENTOS TRES MILLONES SEISCIENTOS OCHENTA Y CINCO MIL "
            "CUATROCIENTOS SETENTA Y SIETE CON 00/100"},
        {"-1500,5", "MENOS MIL QUINIENTOS CON 50/100"},
        {"0,5", "CERO CON 50/100"},
        {"0,005", "CERO CON 01/100"}, // cents half away from zero
        {"0,015", "CERO CON 02/100"},
        {"0,0049", "CERO CON 00/100"},
        {"-0,004", "CERO CON 00/100"}, // nothing left to be negative
        {"-0,005", "MENOS CERO CON 01/100"},
        {"1,995", "DOS CON 00/100"},
        {"1.500,50", "MIL QUINIENTOS CON 50/100"},
        {"1500.5", "MIL QUINIENTOS CON 50/100"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(U::ArmarTexto(T(c.importe)), T(c.esperado)) << c.importe;
}

TEST(Utilidades, CodificarYDecodificar)
{
    for (const char *texto : {"quenaro", "Dalvect", "con, coma", "  blancos  ", "a=b;c", "Peña €",
             "x", "linea\r\notra"}) {
        const QString codificado = U::Codificar(T(texto));
        // The encoded form has no comma, blank or line break, and trimming leaves it unchanged,
        // even where the text has blanks at its ends.
        EXPECT_TRUE(codificado.startsWith(T("b64:"))) << texto;
        EXPECT_FALSE(codificado.contains(u',')) << texto;
        EXPECT_FALSE(codificado.contains(u' ')) << texto;
        EXPECT_FALSE(codificado.contains(u'\n')) << texto;
        EXPECT_EQ(codificado, codificado.trimmed()) << texto;
        EXPECT_EQ(U::Decodificar(codificado), T(texto)) << texto;
    }
    EXPECT_EQ(U::Codificar(T("quenaro")), T("b64:cXVlbmFybw=="));
    EXPECT_EQ(U::Codificar(QString()), QString());
    EXPECT_EQ(U::Decodificar(QString()), QString());
    // Text without the prefix, or with the prefix but no valid Base64 after it, comes back
    // unchanged, so a value stored in plain form still reads.
    EXPECT_EQ(U::Decodificar(T("sin prefijo")), T("sin prefijo"));
    EXPECT_EQ(U::Decodificar(T("b64:no es base64!")), T("b64:no es base64!"));
}

TEST(Utilidades, Rutas)
{
    EXPECT_EQ(U::RutaConBarra(T("/opt/app")), T("/opt/app/"));
    EXPECT_EQ(U::RutaConBarra(T("/opt/app/")), T("/opt/app/"));
    EXPECT_EQ(U::RutaConBarra(T("datos\\")), T("datos/"));
    EXPECT_EQ(U::RutaConBarra(T("/")), T("/"));
    // Exactly one separator at the end, however many the path had.
    EXPECT_EQ(U::RutaConBarra(T("/opt/app//")), T("/opt/app/"));
    EXPECT_EQ(U::RutaConBarra(T("datos\\/\\")), T("datos/"));
    EXPECT_EQ(U::RutaConBarra(T("//")), T("/"));
    // An empty path stays empty; a separator added to it would name the root folder.
    EXPECT_EQ(U::RutaConBarra(QString()), QString());

    const struct
    {
        // The cut is made after the last separator of either kind, which stays with the folder, so
        // folder and file name joined give the path again. The extension is looked for in the file
        // name alone: the dot in "/v1.2/archivo" does not count, and "Recibo.001.pdf" splits at
        // its last dot.
        const char *ruta;
        const char *carpeta;
        const char *archivo;
        const char *extension;
        const char *nombre;
    } casos[] = {
        {"/tmp/qv/Recibo.001.pdf", "/tmp/qv/", "Recibo.001.pdf", "pdf", "Recibo.001"},
        {"C:\\Datos\\foto.JPG", "C:\\Datos\\", "foto.JPG", "JPG", "foto"},
        {"mixta/a\\b.txt", "mixta/a\\", "b.txt", "txt", "b"},
        {"solo.html", "", "solo.html", "html", "solo"},
        {"sinextension", "", "sinextension", "", "sinextension"},
        {"/carpeta/", "/carpeta/", "", "", ""},
        {"/v1.2/archivo", "/v1.2/", "archivo", "", "archivo"},
        {"", "", "", "", ""},
    };
    for (const auto &c : casos) {
        QString carpeta, archivo, extension, nombre;
        U::SepararRuta(T(c.ruta), carpeta, archivo, extension, nombre);
        EXPECT_EQ(carpeta, T(c.carpeta)) << c.ruta;
        EXPECT_EQ(archivo, T(c.archivo)) << c.ruta;
        EXPECT_EQ(extension, T(c.extension)) << c.ruta;
        EXPECT_EQ(nombre, T(c.nombre)) << c.ruta;
    }
}

TEST(Utilidades, ControlesYListas)
{
    QObject suelto;
    QObject elemento;
    // The property's presence is what counts, not its value: index 0 is a valid element of a
    // control array.
    elemento.setProperty("Index", 0);
    EXPECT_FALSE(U::ValorControl(&suelto));
    EXPECT_TRUE(U::ValorControl(&elemento));
    EXPECT_FALSE(U::ValorControl(nullptr));

    const QStringList tipos{"FC", "NC", "ND ", "fce"};
    // The three names keep one rule and one signature, which lets a single loop hold pointers to
    // them: case and trailing blanks on either side are ignored, but a part of an entry such as
    // "F" does not match.
    for (const auto &prueba : {&U::Separar, &U::EstaEnLista, &U::EnLista}) {
        EXPECT_TRUE(prueba(T("FC"), tipos));
        EXPECT_TRUE(prueba(T("fc  "), tipos));
        EXPECT_TRUE(prueba(T("ND"), tipos));
        EXPECT_TRUE(prueba(T("FCE"), tipos));
        EXPECT_FALSE(prueba(T("F"), tipos));
        EXPECT_FALSE(prueba(T("FP"), tipos));
        EXPECT_FALSE(prueba(T("FC"), QStringList()));
    }
}

TEST(Utilidades, PausaAtiendeEventos)
{
    bool atendido = false;
    // A zero timer fires when events are processed, so Pausa(0) has to run them at least once even
    // though it has no time to wait.
    QTimer::singleShot(0, [&] { atendido = true; });
    U::Pausa(0);
    EXPECT_TRUE(atendido);

    atendido = false;
    QTimer::singleShot(0, [&] { atendido = true; });
    U::Pausa(20);
    EXPECT_TRUE(atendido);
}

TEST(Utilidades, ValComoVB)
{
    // Val follows VB: blanks, tabs and line ends inside the number are skipped, a D or an e starts
    // an exponent, and reading stops at the first character that does not fit. The comma is such a
    // character, so "-3,5" gives -3, and so is a second dot.
    const struct
    {
        const char *texto;
        double valor;
    } casos[] = {
        {"12 kg", 12},
        {" 1 2", 12},
        {"1.5e2", 150},
        {"-3,5", -3},
        {"abc", 0},
        {"", 0},
        {"2.25.1", 2.25},
        {"+7", 7},
        {"1D3", 1000},
        {"\t4\n5", 45},
    };
    for (const auto &c : casos)
        EXPECT_DOUBLE_EQ(clsUtilidades::Val(QString::fromUtf8(c.texto)), c.valor) << c.texto;
}
