/*
 * Checks the functions that turn amounts, dates, times, logical texts and paths into the forms the
 * program shows or stores, and back. Tables of inputs and expected results are run through one
 * function at a time, with a trace or streamed text naming the row that failed. Some results
 * depend on the shared session or on stored settings as well as on the arguments, so the session
 * is restarted around each test, and tests that store settings connect to the database first.
 */
#include "BaseDePrueba.h"
#include "Carpetas.h"
#include "Configuracion.h"
#include "DialogosGuion.h"
#include "Formatos.h"
#include "Sesion.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The members are built before SetUp and destroyed after TearDown, so the temporary folder exists
// for as long as TMPDIR points at it.
class Formatos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Sesion::Reiniciar();
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
    }
    void TearDown() override
    {
        Sesion::Reiniciar();
        // The value put back is read from QV_TMPDIR_PRUEBAS, not from a copy taken in SetUp, so
        // that variable has to hold the run's temporary folder.
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
    }
    // Opens the session's main connection on the test database. It returns void because the ASSERT
    // macros need that; a failed one leaves this helper at once.
    void Conectar()
    {
        auto &bd = Sesion::Actual().gBD();
        bd.BaseDeDatos = base.Nombre();
        ASSERT_TRUE(bd.Conectar());
        // With the table emptied, a key that a test has not stored itself is missing, which the
        // tax rate test relies on.
        ASSERT_TRUE(bd.Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION")));
    }

    QTemporaryDir temporal;
    BaseDePrueba base;
    GuionDialogos guion;
};

TEST_F(Formatos, FmtMonedaComoElFormatoDeVB)
{
    // A positive count of decimals is used as given, 0 takes the locale's, -1 takes the session's
    // setting, -2 gives none and -3 returns the text untouched. Exact halves go to the even digit:
    // 2.5 gives 2 and 3.5 gives 4, while -1234,565 ends in 56 and -1234,575 in 58. A result of
    // zero loses its minus sign.
    const struct
    {
        const char *importe;
        int decimales;
        bool separadores;
        const char *cantidad; // gCantidadDecimales
        const char *esperado;
    } casos[] = {
        {"1234567.891", 2, true, "", "1.234.567,89"},
        {"1234567,891", -2, true, "", "1.234.568"},
        {"1234567.891", -3, true, "", "1234567.891"},
        {" abc ", -3, true, "", " abc "},
        {"2.5", -2, true, "", "2"},
        {"3.5", -2, true, "", "4"},
        {"1234567,891", 2, false, "", "1234567,89"},
        {"-1234,565", 2, true, "", "-1.234,56"},
        {"-1234,575", 2, true, "", "-1.234,58"},
        {"-0,5", -2, true, "", "0"},
        {"-0,25", 2, true, "", "-0,25"},
        {"", 2, true, "", "0,00"},
        {"abc", 2, true, "", "0,00"},
        {"0,5", 2, false, "", "0,50"},
        {"999", 2, true, "", "999,00"},
        {"1000", 0, true, "", "1.000,00"}, // 0: the locale's currency digits
        {"1,2345", -1, true, " 3x", "1,234"},
        {"1,2", -1, true, " ", "1,20"}, // a blank setting: the locale's digits
        {"1,2", -1, true, "0", "1,20"},
        {"1,5", 6, true, "", "1,500000"},
        {"12345678901234", 2, true, "", "12.345.678.901.234,00"},
        {"$ 1.500", -2, true, "", "1.500"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.importe);
        // Set again for each row because the session outlives the iteration. Only the rows asking
        // for -1 carry a text here: " 3x" counts as 3, so 1,2345 becomes 1,234.
        Sesion::Actual().gCantidadDecimales = QString::fromLatin1(caso.cantidad);
        EXPECT_EQ(FmtMoneda(QString::fromUtf8(caso.importe), caso.decimales, caso.separadores),
            QString::fromUtf8(caso.esperado));
    }
}

TEST_F(Formatos, FmtMonedaAlineaEnElAncho)
{
    // The width goes in and out through the pointer. A request for 30 comes back as 25: 17 blanks
    // plus the 8 characters of "1.234,50".
    int ancho = 30;
    EXPECT_EQ(FmtMoneda(QStringLiteral("1234,5"), 2, true, &ancho),
        QString(17, QLatin1Char(' ')) + QStringLiteral("1.234,50"));
    EXPECT_EQ(ancho, 25);
    ancho = 10;
    EXPECT_EQ(FmtMoneda(QStringLiteral("-5"), 2, true, &ancho), QStringLiteral("     -5,00"));
    // A width of zero or less means no padding, and the caller's variable keeps its value.
    for (int sinAncho : {0, -4}) {
        ancho = sinAncho;
        EXPECT_EQ(FmtMoneda(QStringLiteral("5"), 2, true, &ancho), QStringLiteral("5,00"));
        EXPECT_EQ(ancho, sinAncho);
    }
}

// The formatter traps nothing: its errors reach the caller, and no box is shown.
TEST_F(Formatos, FmtMonedaDejaSusErroresAlLlamador)
{
    const struct
    {
        const char *importe;
        int decimales;
        const char *cantidadDecimales;
        int numero;
    } casos[] = {
        {"99999999999999999999", 2, "2", ErrorVB::Desbordamiento}, // beyond the currency type
        {"5", -4, "2", ErrorVB::LlamadaNoValida},
        {"5", -1, "-3", ErrorVB::LlamadaNoValida}, // the session's decimals below -2
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.decimales);
        Sesion::Actual().gCantidadDecimales = QString::fromLatin1(c.cantidadDecimales);
        int ancho = 3;
        try {
            FmtMoneda(QString::fromLatin1(c.importe), c.decimales, true, &ancho);
            // Reached only when the call did not throw. It is not fatal, so the remaining rows
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), c.numero);
        }
    }
    EXPECT_TRUE(guion->Mostrados().empty());
}

TEST_F(Formatos, ValorLogico)
{
    // The first expected value is for a call without the second argument, the other for an
    // explicit false. They differ only for texts that are not recognised, which take the default;
    // an empty text is False under both.
    const struct
    {
        const char *texto;
        bool conDefectoVerdadero;
        bool conDefectoFalso;
    } casos[] = {
        {"S", true, true},
        {"SI", true, true},
        {"si", true, true},
        {"1", true, true},
        {"-1", true, true},
        {"Verdadero", true, true},
        {"TRUE", true, true},
        {"N", false, false},
        {"no", false, false},
        {"0", false, false},
        {"Falso", false, false},
        {"false", false, false},
        {"cualquiera", true, false},
        {" SI", true, false}, // texts are not trimmed
        {"", false, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        EXPECT_EQ(ValorLogico(QString::fromLatin1(caso.texto)), caso.conDefectoVerdadero);
        EXPECT_EQ(ValorLogico(QString::fromLatin1(caso.texto), false), caso.conDefectoFalso);
    }
    // A Null default counts as False; field values of logical columns read as themselves.
    EXPECT_FALSE(ValorLogico(QStringLiteral("x"), QVariant()));
    EXPECT_TRUE(ValorLogico(QVariant(true), false));
    EXPECT_FALSE(ValorLogico(QVariant(false), true));
    // A Null value is False even when the default is True, so the default does not stand in for
    // it.
    EXPECT_FALSE(ValorLogico(QVariant(), true));
    EXPECT_TRUE(ValorLogico(QVariant(1), false));
    // An empty text in the caller's variable becomes "0".
    QString texto;
    // A named variable is passed, not a temporary, because the call writes to it.
    EXPECT_FALSE(ValorLogico(texto, true));
    EXPECT_EQ(texto, QStringLiteral("0"));
}

TEST_F(Formatos, TextosDeFormatoDeFechaYHora)
{
    EXPECT_EQ(FormatoFechaHora(), QStringLiteral("dd/mm/yy hh:mm"));
    EXPECT_EQ(FormatoFecha(), QStringLiteral("dd/mm/yy"));
    EXPECT_EQ(FormatoHora(), QStringLiteral("hh:mm"));
    // Day, month, minute and second are all single digits, so zero padding shows, and month 3 and
    // minute 7 cannot be mistaken for each other.
    const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The same "mm" gives the month 03 after "dd/" and the minutes 07 after "hh:".
    EXPECT_EQ(AplicarFormatoFecha(momento, FormatoFechaHora()), QStringLiteral("05/03/24 14:07"));
    EXPECT_EQ(AplicarFormatoFecha(momento, FormatoFecha()), QStringLiteral("05/03/24"));
    EXPECT_EQ(AplicarFormatoFecha(momento, FormatoHora()), QStringLiteral("14:07"));
    EXPECT_EQ(AplicarFormatoFecha(momento, QStringLiteral("d/m/yyyy h:nn:ss")),
        QStringLiteral("5/3/2024 14:07:09"));
    // Without an hour in the format, "mm" next to "ss" still means minutes.
    EXPECT_EQ(AplicarFormatoFecha(momento, QStringLiteral("mm:ss")), QStringLiteral("07:09"));
}

TEST_F(Formatos, NumeroInicialYFechas)
{
    // Reading skips leading blanks and stops at the first character that cannot continue the
    // number. The comma is such a character, so "1,5" gives 1, and a text with no digits gives 0.
    const std::pair<const char *, double> numeros[] = {{" 12.5x", 12.5}, {"-3", -3}, {"1 2", 1},
        {"abc", 0}, {"+.5", 0.5}, {"", 0}, {"1,5", 1}, {"  7.", 7}, {"-", 0}};
    for (const auto &[texto, valor] : numeros)
        EXPECT_DOUBLE_EQ(NumeroInicial(QString::fromLatin1(texto)), valor) << texto;

    EXPECT_EQ(LeerFecha(QStringLiteral("25/12/2024")), QDateTime(QDate(2024, 12, 25), QTime(0, 0)));
    EXPECT_EQ(
        LeerFecha(QStringLiteral(" 5/1/24 10:30")), QDateTime(QDate(2024, 1, 5), QTime(10, 30)));
    EXPECT_EQ(LeerFecha(QStringLiteral("2024-02-29 08:00:01")),
        QDateTime(QDate(2024, 2, 29), QTime(8, 0, 1)));
    // A time alone falls on 30 December 1899, day zero of Visual Basic dates.
    EXPECT_EQ(LeerFecha(QStringLiteral("1:30")), QDateTime(QDate(1899, 12, 30), QTime(1, 30)));
    for (const char *no : {"", "31/02/2024", "25:30", "hoy", "12/2024"})
        EXPECT_FALSE(LeerFecha(QString::fromLatin1(no))) << no;
    EXPECT_EQ(DigitosMoneda(), 2);
}

TEST_F(Formatos, HorasYMinutos)
{
    // A time text that is not blank decides the result: 25:30 is 25 * 60 + 30 = 1530, with no
    // limit at 24 hours. A blank one leaves it to the other two texts, 2 * 60 + 15 = 135, where
    // letters such as "HHHH" count as 0.
    const struct
    {
        const char *tiempo, *horas, *minutos;
        bool directo;
        double esperado;
    } casos[] = {
        {"1:30", "", "", true, 90},
        {"1:30", "", "", false, 90},
        {"25:30", "", "", true, 1530},
        {"25:30", "", "", false, 1530},
        {"", "2", "15", false, 135},
        {"  ", "2", "15", false, 135},
        {"", "0", "0", false, 0},
        {"2", "", "", false, 120},
        {"", "HHHH", "MM", false, 0},
        {"", "1.5", "", false, 90},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tiempo);
        EXPECT_DOUBLE_EQ(HorasAMinutos(QString::fromLatin1(c.tiempo), QString::fromLatin1(c.horas),
                             QString::fromLatin1(c.minutos), c.directo),
            c.esperado);
    }

    // Without a connection "SeparadorHora" reads empty: ":".
    qint32 horas = -1, minutos = -1;
    EXPECT_EQ(MinutosAHoras(135, &horas, &minutos), QStringLiteral("02:15"));
    EXPECT_EQ(horas, 2);
    EXPECT_EQ(minutos, 15);
    EXPECT_EQ(MinutosAHoras(QStringLiteral("1530")), QStringLiteral("25:30"));
    EXPECT_EQ(MinutosAHoras(5), QStringLiteral("00:05"));

    Conectar();
    ASSERT_TRUE(GrabaDfg(QStringLiteral("SeparadorHora"), QStringLiteral(".")));
    // Both are set back to -1 so that the check below can tell that nothing was written to them.
    horas = minutos = -1;
    // A "." as separator switches to decimal hours: 135 / 60 = 2.25. The two outputs are left
    // alone in this form.
    EXPECT_EQ(MinutosAHoras(135, &horas, &minutos), QStringLiteral("2.25"));
    EXPECT_EQ(horas, -1);
    EXPECT_EQ(MinutosAHoras(30), QStringLiteral(".50"));
    // The last argument set to true forces hours and minutes with a colon, whatever separator is
    // stored.
    EXPECT_EQ(MinutosAHoras(135, nullptr, nullptr, true), QStringLiteral("02:15"));
    ASSERT_TRUE(GrabaDfg(QStringLiteral("SeparadorHora"), QStringLiteral("h")));
    EXPECT_EQ(MinutosAHoras(135), QStringLiteral("02h15"));
}

TEST_F(Formatos, RutaAbsolutaDesdeLaCarpetaDelPrograma)
{
    const QString f = Carpetas::Programa() + QStringLiteral("/");
    // A last part with an extension is kept as a file, and anything else gets a closing "/". A
    // leading dot alone is no extension, so ".oculta" is a folder. Paths starting with a drive or
    // "\\" keep their backslashes and are not joined to the program folder, and the two-letter
    // text gives an empty string.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("Imagenes"), f + QStringLiteral("Imagenes/")},
        {QStringLiteral("img\\logos\\"), f + QStringLiteral("img/logos/")},
        {QStringLiteral("logo.jpg"), f + QStringLiteral("logo.jpg")},
        {QStringLiteral("Imagenes\\logo.jpg"), f + QStringLiteral("Imagenes/logo.jpg")},
        {QStringLiteral("/srv/imagenes"), QStringLiteral("/srv/imagenes/")},
        {QStringLiteral("/srv/imagenes/logo.jpg"), QStringLiteral("/srv/imagenes/logo.jpg")},
        {QStringLiteral("C:\\imagenes"), QStringLiteral("C:\\imagenes/")},
        {QStringLiteral("\\\\srv\\logo.jpg"), QStringLiteral("\\\\srv\\logo.jpg")},
        {QStringLiteral(".oculta"), f + QStringLiteral(".oculta/")},
        {QStringLiteral("ab"), QString()},
    };
    for (const auto &[ruta, esperado] : casos)
        EXPECT_EQ(RutaAbsoluta(ruta), esperado) << ruta.toStdString();
}

TEST_F(Formatos, EsAlicuotaIVA)
{
    Conectar();
    ASSERT_TRUE(GrabaDfg(QStringLiteral("PIVA"), QStringLiteral("21")));
    // Stored with a decimal comma, yet it has to match 10.5f below.
    ASSERT_TRUE(GrabaDfg(QStringLiteral("PIVAREC"), QStringLiteral("10,5")));
    EXPECT_TRUE(EsAlicuotaIVA(21.0f));
    EXPECT_TRUE(EsAlicuotaIVA(10.5f));
    EXPECT_FALSE(EsAlicuotaIVA(27.0f));
    EXPECT_TRUE(EsAlicuotaIVA(0.0f)); // a missing key reads as 0
    // Once these three keys hold 27, no rate is left reading as 0, so 0 stops matching and 27
    // starts to.
    for (const char *clave : {"PIVADIF", "PIVADIF1", "PIVADIF2"})
        ASSERT_TRUE(GrabaDfg(QString::fromLatin1(clave), QStringLiteral("27")));
    EXPECT_FALSE(EsAlicuotaIVA(0.0f));
    EXPECT_TRUE(EsAlicuotaIVA(27.0f));
}

} // namespace
