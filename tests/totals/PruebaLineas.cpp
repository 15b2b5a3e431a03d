/*
 * Tests how clsTotales prices a single grid line of articles, tasks or other concepts. Each case
 * builds a one-row grid with Rejilla, calls one TotalizaLinea method on row 1 and compares the
 * cells it wrote back. The comparison is on text, so "121" and "121,00" are different results and
 * the tests fix the format as well as the amount. Errors surface as message boxes, whose answers
 * must be scripted in dialogos before the call. Expected amounts rest on the demo rate of 21 %
 * VAT.
 */
#include "BaseTotales.h"

#include "ServicioDialogos.h"

namespace {

using Celdas = std::vector<std::pair<int, const char *>>;

class LineasPrueba : public BaseTotales
{
};

// With letter B the shown price in column 16 includes VAT, and the discount and line total follow
// from it; with A they stay net. The letter is passed by reference and can come back changed, as C
// does when it returns as B.
TEST_F(LineasPrueba, LineaDeArticulos)
{
    struct Caso
    {
        const char *nombre;
        const char *letra;
        Celdas celdas;
        bool exentoCliente;
        const char *tc;
        const char *letraFinal;
        Celdas esperado;
    };
    // First case: 100 net plus 21 % is 121,00; two units make 242, the 10 % discount in column 13
    // is 24,2 and 217,8 remains. For A, 3 x 100 less 30 gives 270, and column 29 holds the
    // discounted unit price, 90. A -1 in column 28 takes the price from column 29 as it stands,
    // 150. With quantity zero, column 20 still carries the 5 from column 98.
    const Caso casos[] = {
        {"B del ejemplo", "B", {{19, "100"}, {13, "10"}, {8, "2"}, {11, "1"}}, false, "FC", "B",
            {{16, "121,00"}, {31, "24,2"}, {17, "217,8"}, {20, "217,8"}}},
        {"C se vuelve B", "C", {{19, "100"}, {13, "10"}, {8, "2"}}, false, "FC", "B",
            {{16, "121,00"}, {17, "217,8"}}},
        {"A neto", "A", {{19, "100"}, {13, "10"}, {8, "3"}}, false, "FC", "A",
            {{16, "100,00"}, {19, "100,00"}, {31, "30"}, {17, "270"}, {29, "90"}, {20, "270"}}},
        {"articulo exento", "B", {{19, "100"}, {18, "1"}, {8, "1"}}, false, "FC", "B",
            {{16, "100,00"}, {31, "0"}, {17, "100"}}},
        // The discount of an exempt article carries no VAT.
        {"descuento de un articulo exento", "B", {{19, "100"}, {18, "1"}, {13, "10"}, {8, "2"}},
            false, "FC", "B", {{16, "100,00"}, {31, "20"}, {17, "180"}, {20, "180"}}},
        {"proforma sin alicuota", "B", {{19, "100"}, {8, "1"}}, false, "FP", "B",
            {{16, "100,00"}, {17, "100"}}},
        {"precio fijo con IVA", "B", {{19, "100"}, {28, "-1"}, {29, "150"}, {8, "1"}}, false, "FC",
            "B", {{16, "150,00"}, {17, "150"}, {20, "150"}}},
        {"cliente exento", "B", {{19, "100"}, {8, "1"}}, true, "FC", "B",
            {{16, "100,00"}, {31, "0"}, {17, "100"}, {29, "100"}}},
        {"cantidad cero", "A", {{19, "100"}, {13, "10"}, {8, "0"}, {98, "5"}}, false, "FC", "A",
            {{17, "0"}, {31, "0"}, {20, "5"}}},
        {"miles en la celda", "A", {{19, "1.234,5"}, {8, "1"}}, false, "FC", "A",
            {{16, "1234,50"}, {20, "1234,5"}}},
    };
    clsTotales t;
    for (const Caso &c : casos) {
        RejillaMemoria g = Rejilla({c.celdas});
        QString letra = QString::fromLatin1(c.letra);
        t.TotalizaLineaArticulos(g, 1, letra, QStringLiteral("A1"), false, false, c.exentoCliente,
            true, QString::fromLatin1(c.tc), false);
        EXPECT_EQ(letra, QString::fromLatin1(c.letraFinal)) << c.nombre;
        // Only the listed columns are compared; a case says nothing about the others.
        for (const auto &[columna, texto] : c.esperado)
            EXPECT_EQ(g.Texto(1, columna), QString::fromUtf8(texto))
                << c.nombre << ", columna " << columna;
    }
}

// A cell the operator's Ignore passes over leaves that statement alone: the line goes on
// with the next one (a discount that is no word of digits prices the line undiscounted; the
// net price is formatted although the shown one could not be; on a final-total pass the price
// with VAT is still derived).
TEST_F(LineasPrueba, IgnorarPasaSoloLaSentenciaQueFalla)
{
    struct Caso
    {
        const char *nombre;
        const char *letra;
        bool totalFinal;
        Celdas celdas;
        int errores;
        Celdas esperado;
    };
    // A discount of "diez" counts as none, so 2 x 100 stays 200 for A and 2 x 121 gives 242 for B.
    // With bad decimals the prices remain as the plain "100", since neither format statement ran.
    const Caso casos[] = {
        {"descuento con letras", "A", false, {{19, "100"}, {13, "diez"}, {8, "2"}}, 1,
            {{16, "100,00"}, {19, "100,00"}, {31, "0"}, {17, "200"}, {29, "100"}, {20, "200"}}},
        {"descuento con letras en B", "B", false, {{19, "100"}, {13, "diez"}, {8, "2"}}, 1,
            {{16, "121,00"}, {31, "0"}, {17, "242"}, {20, "242"}}},
        // Both formats read the decimals cell: each fails on its own.
        {"decimales con letras", "A", false, {{19, "100"}, {11, "x"}, {8, "1"}}, 2,
            {{16, "100"}, {19, "100"}, {17, "100"}}},
        {"total final con el precio en letras", "A", true, {{16, "abc"}, {29, "5"}}, 1,
            {{31, "0"}, {17, ""}, {29, "0"}}},
    };
    clsTotales t;
    for (const Caso &c : casos) {
        // One Ignore per expected error, scripted ahead of the call. The text is a fragment of the
        // full message, which also names the row and column.
        for (int i = 0; i < c.errores; ++i)
            dialogos->MsgBox(vb::Ignore, QStringLiteral("no tiene un número válido"));
        RejillaMemoria g = Rejilla({c.celdas});
        QString letra = QString::fromLatin1(c.letra);
        t.TotalizaLineaArticulos(g, 1, letra, QStringLiteral("A1"), c.totalFinal, false, false,
            true, QStringLiteral("FC"), false);
        // An answer still pending means fewer errors were raised than the case expects.
        EXPECT_FALSE(dialogos->Pendientes()) << c.nombre;
        for (const auto &[columna, texto] : c.esperado)
            EXPECT_EQ(g.Texto(1, columna), QString::fromUtf8(texto))
                << c.nombre << ", columna " << columna;
    }
}

// With PreciosFinales on, letter A comes back as B and the price takes in both VAT and the tax in
// column 42: 100 + 21 + 10 = 131.
TEST_F(LineasPrueba, PreciosFinalesSumanLosImpuestosUnaSolaVez)
{
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("SI"));
    clsTotales t;
    RejillaMemoria g = Rejilla({{{19, "100"}, {42, "10"}, {8, "1"}}});
    QString letra = QStringLiteral("A");
    t.TotalizaLineaArticulos(
        g, 1, letra, QStringLiteral("A1"), false, false, false, true, QStringLiteral("FC"), false);
    EXPECT_EQ(letra, QStringLiteral("B"));
    EXPECT_EQ(g.Texto(1, 16), QStringLiteral("131,00"));
    EXPECT_EQ(g.Texto(1, 20), QStringLiteral("131"));
    // Final-total passes run over a line that is already priced. They must take column 16 as it
    // is; adding the tax again would give 141 on the first pass.
    for (int vez = 0; vez < 2; ++vez) {
        t.TotalizaLineaArticulos(g, 1, letra, QStringLiteral("A1"), true, false, false, true,
            QStringLiteral("FC"), false);
        EXPECT_EQ(g.Texto(1, 16), QStringLiteral("131,00")) << vez;
    }
}

TEST_F(LineasPrueba, LineaDeTareas)
{
    // The codes are stored padded with blanks, while the cases pass "T1" and even "t1", so the
    // lookup has to find them regardless of padding and case.
    Ejecutar(QStringLiteral("INSERT INTO V_TA_TAREAS (IDTAREA, DESCRIPCION, EXENTO) VALUES "
                            "('T1  ', 'Service', 0), ('T2  ', 'Exenta', 1)"));
    struct Caso
    {
        const char *nombre;
        const char *letra;
        const char *tarea;
        Celdas celdas;
        bool totalFinal;
        Celdas esperado;
    };
    // Time is hours and minutes, not a decimal: 1:30 is 1.5 hours, so 1.5 x 121 = 181,50, and 0:45
    // at 100 gives 75,00. No time gives 0,00. A rate in column 23 replaces the general one: 100
    // plus 10,5 % is 110,50. On a final-total pass the price in column 3 is kept, 2 x 50 = 100,00,
    // and the exempt flag in column 5 is not filled in.
    const Caso casos[] = {
        {"1:30 del ejemplo", "B", "T1", {{6, "100"}, {2, "1:30"}}, false,
            {{6, "100"}, {5, "0"}, {3, "121,00"}, {4, "181,50"}}},
        {"horas enteras", "A", "T1", {{6, "100"}, {2, "2"}}, false, {{3, "100,00"}, {4, "200,00"}}},
        {"minutos", "A", "t1", {{6, "100"}, {2, "0:45"}}, false, {{4, "75,00"}}},
        {"sin tiempo", "B", "T1", {{6, "100"}, {2, ""}}, false, {{4, "0,00"}}},
        {"tarea exenta", "B", "T2", {{6, "100"}, {2, "1:30"}}, false,
            {{5, "1"}, {3, "100,00"}, {4, "150,00"}}},
        {"alicuota propia", "B", "T1", {{6, "100"}, {2, "1"}, {23, "10,5"}}, false,
            {{3, "110,50"}, {4, "110,50"}}},
        {"total final", "B", "T1", {{6, "80"}, {3, "50"}, {2, "2"}}, true,
            {{6, "80"}, {3, "50"}, {5, ""}, {4, "100,00"}}},
    };
    clsTotales t;
    for (const Caso &c : casos) {
        RejillaMemoria g = Rejilla({c.celdas});
        t.TotalizaLineaTareas(
            g, 1, QString::fromLatin1(c.letra), QString::fromLatin1(c.tarea), c.totalFinal, false);
        for (const auto &[columna, texto] : c.esperado)
            EXPECT_EQ(g.Texto(1, columna), QString::fromUtf8(texto))
                << c.nombre << ", columna " << columna;
    }

    // A task code with no row is reported; the operator's Abort leaves the line.
    dialogos->MsgBox(vb::Abort, QStringLiteral("La tarea \"T9\" no existe"));
    RejillaMemoria g = Rejilla({{{6, "100"}, {2, "1"}}});
    t.TotalizaLineaTareas(g, 1, QStringLiteral("B"), QStringLiteral("T9"), false, false);
    // Column 4 is the line's amount; left empty, it shows that the abort came before anything was
    // totalled.
    EXPECT_TRUE(g.Texto(1, 4).isEmpty());
}

TEST_F(LineasPrueba, LineaDeOtrosConceptos)
{
    struct Caso
    {
        Celdas celdas;
        bool exento;
        bool totalFinal;
        const char *columna1;
        const char *columna2;
    };
    // Column 1 is the net amount and column 2 the amount with VAT. Column 6 decides the rate:
    // empty uses the general 21 %, -1 marks the concept exempt and 10,5 is a rate of its own. An
    // exempt customer gets the net amount in both columns. On a final-total pass neither cell is
    // touched, not even to format it, hence "100" and "7".
    const Caso casos[] = {
        {{{1, "100"}}, false, false, "100,00", "121,00"},
        {{{1, "100"}, {6, "-1"}}, false, false, "100,00", "100,00"},
        {{{1, "100"}}, true, false, "100,00", "100,00"},
        // The concept's own rate, the one the totalling books it at.
        {{{1, "100"}, {6, "10,5"}}, false, false, "100,00", "110,50"},
        {{{1, "100"}, {2, "7"}}, false, true, "100", "7"},
    };
    clsTotales t;
    for (const Caso &c : casos) {
        RejillaMemoria g = Rejilla({c.celdas});
        t.TotalizaLineaOtrosConceptos(g, 1, QStringLiteral("B"), c.totalFinal, false, c.exento);
        EXPECT_EQ(g.Texto(1, 1), QString::fromLatin1(c.columna1));
        EXPECT_EQ(g.Texto(1, 2), QString::fromLatin1(c.columna2));
    }
}

TEST_F(LineasPrueba, CeldasQueNoSonNumerosSeInformanYNoCuentanComoCero)
{
    struct Caso
    {
        Celdas celdas;
        const char *mensaje;
    };
    // The last two cases raise the same kind of error, a rate in column 35 outside 0 to 100, one
    // from above and one from below; each checks a different part of the message.
    const Caso casos[] = {
        {{{19, "abc"}, {8, "1"}}, "fila 1, columna 19 no tiene un número válido: \"abc\""},
        {{{19, "100"}, {8, "1"}, {35, "150"}}, "La alícuota de IVA 150 no es válida"},
        {{{19, "100"}, {8, "1"}, {35, "-5"}}, "debe estar entre 0 y 100"},
    };
    clsTotales t;
    for (const Caso &c : casos) {
        dialogos->MsgBox(vb::Abort, QString::fromUtf8(c.mensaje));
        RejillaMemoria g = Rejilla({c.celdas});
        QString letra = QStringLiteral("B");
        t.TotalizaLineaArticulos(g, 1, letra, QStringLiteral("A1"), false, false, false, true,
            QStringLiteral("FC"), false);
        // Column 17 must stay empty: a 0 there would pass for a valid line total.
        EXPECT_TRUE(g.Texto(1, 17).isEmpty()) << c.mensaje;
    }
    // A row outside the grid is an error too, not a crash.
    dialogos->MsgBox(vb::Abort, QStringLiteral("Subíndice fuera del intervalo"));
    // The grid has a header and one row, so row 5 does not exist.
    RejillaMemoria g = Rejilla({{{1, "100"}}});
    t.TotalizaLineaOtrosConceptos(g, 5, QStringLiteral("A"), false, false, false);
}

} // namespace
