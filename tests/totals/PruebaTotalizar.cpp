#include "BaseTotales.h"

#include "ServicioDialogos.h"
#include "TotalizacionComprobante.h"

namespace {

using Celdas = std::vector<std::pair<int, const char *>>;
using Importes = TotalizacionComprobante::Importes;

class TotalizarPrueba : public BaseTotales
{
protected:
    // A silent totalling of the grids given (null: no grid), as the silent totals run it.
    Moneda Silencioso(clsTotales &t, RejillaTexto *tareas, RejillaTexto *articulos,
        RejillaTexto *otros, const char *letra = "A", const char *percIB = "",
        const char *percIVA = "")
    {
        return t.ObtieneImporte(tareas, articulos, otros, 1, QString::fromLatin1(letra),
            QString::fromLatin1(percIB), QString::fromLatin1(percIVA), false, false, false);
    }
    // The working amounts after the grids and perceptions of one totalling.
    static Importes Pasadas(clsTotales &t, TotalizacionComprobante::Argumentos a)
    {
        if (!t.FrmMvVTotales)
            t.FrmMvVTotales = CrearPantallaTotales();
        t.FrmMvVTotales->pCondicionIVA = QString::number(a.condIvaCliente);
        TotalizacionComprobante z(t, a);
        Importes i;
        z.SumarTareas(i);
        z.SumarArticulos(i);
        z.SumarOtrosConceptos(i);
        z.Percepciones(i);
        return i;
    }
};

TEST_F(TotalizarPrueba, CasillasDeAlicuotas)
{
    struct Caso
    {
        std::vector<float> tasas;
        float casilla[3];
        const char *iva[3];
    };
    const Caso casos[] = {
        {{21, 10.5f, 21, 27}, {21, 10.5f, 27}, {"42", "10.5", "27"}},
        {{0, 21}, {21, 0, 0}, {"21", "0", "0"}},
        {{10.5f, 10.5f}, {10.5f, 0, 0}, {"21", "0", "0"}},
    };
    for (const Caso &c : casos) {
        Importes a;
        for (const float tasa : c.tasas)
            a.Asignar(tasa, Moneda::DesdeDouble(tasa), Moneda::DesdeEntero(100));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(a.tasa[i], c.casilla[i]) << i;
            EXPECT_EQ(a.ivaTasa[i], M(c.iva[i])) << i;
        }
    }
    // A fourth distinct rate is refused rather than left out of the slot amounts.
    Importes a;
    for (const float tasa : {21.f, 10.5f, 27.f})
        a.Asignar(tasa, Moneda::DesdeEntero(1), Moneda::DesdeEntero(1));
    try {
        a.Asignar(5, Moneda::DesdeEntero(5), Moneda::DesdeEntero(100));
        ADD_FAILURE() << "se esperaba un error";
    } catch (const ErrorVB &e) {
        EXPECT_TRUE(e.Description().contains(QStringLiteral("más de tres alícuotas")));
    }
}

TEST_F(TotalizarPrueba, GrillasEnLosImportesDeTrabajo)
{
    clsTotales t;
    // Task of 1:30 at 100, one at 0 minutes, an exempt one; a concept at 10.5, one exempt,
    // a VAT perception row and a card surcharge row on account 43101.
    RejillaMemoria tareas = Rejilla({{{0, "T1"}, {2, "1:30"}, {6, "100"}},
        {{0, "T1"}, {2, "0:00"}, {6, "100"}}, {{0, "T2"}, {2, "1"}, {5, "1"}, {6, "50"}}});
    RejillaMemoria otros
        = Rejilla({{{0, "C1"}, {1, "100"}, {6, "10,5"}}, {{0, "C2"}, {1, "40"}, {6, "-1"}},
            {{0, "P"}, {1, "12"}, {4, "RI"}}, {{1, "50"}, {3, "43101 "}}});
    TotalizacionComprobante::Argumentos a;
    a.tareas = &tareas;
    a.otros = &otros;
    const Importes i = Pasadas(t, a);
    EXPECT_EQ(i.subtotal, M("340")); // 150 + 0 + 50 + 100 + 40
    EXPECT_EQ(i.netoGravado, M("250"));
    EXPECT_EQ(i.netoNoGravado, M("90"));
    // The task at 0 minutes bears no VAT; the concept's VAT is at its own rate.
    EXPECT_EQ(i.ivaServicios, M("31.5"));
    EXPECT_EQ(i.ivaOtros, M("10.5"));
    EXPECT_EQ(i.iva, M("42"));
    EXPECT_EQ(i.tasa[0], 21.f);
    EXPECT_EQ(i.tasa[1], 10.5f);
    EXPECT_EQ(i.ivaTasa[0], M("31.5"));
    EXPECT_EQ(i.ivaTasa[1], M("10.5"));
    EXPECT_EQ(i.ivaTasa[0] + i.ivaTasa[1] + i.ivaTasa[2], i.iva);
    EXPECT_TRUE(i.diferencial);
    EXPECT_EQ(i.percepcionIVA, M("12"));
    EXPECT_EQ(i.recargoTarjeta, M("50"));
    EXPECT_EQ(i.importeIVAOtros, M("10.5"));
}

TEST_F(TotalizarPrueba, CorreccionDePrecioFinal)
{
    struct Caso
    {
        const char *nombre;
        const char *letra;
        const char *tc;
        Celdas celdas;
        const char *neto;
        const char *iva;
        const char *netoPrecio; // the articles' own taxed net and VAT
        const char *ivaPrecio;
    };
    const Caso casos[] = {
        {"corregido", "B", "FC", {{16, "121"}, {19, "99,99"}, {35, "21"}}, "100", "21", "99.99",
            "20.9979"},
        {"dentro de la tolerancia", "B", "FC", {{16, "121"}, {19, "100,0004"}, {35, "21"}},
            "100.0004", "21.0001", "100.0004", "21.0001"},
        {"con descuento", "B", "FC", {{16, "121"}, {19, "99,99"}, {35, "21"}, {13, "5"}}, "94.9905",
            "19,948", "94.9905", "19,948"},
        {"proforma", "B", "FP", {{16, "121"}, {19, "99,99"}, {35, "21"}}, "99.99", "20.9979",
            "99.99", "20.9979"},
        {"letra A", "A", "FC", {{16, "121"}, {19, "99,99"}, {35, "21"}}, "99.99", "20.9979",
            "99.99", "20.9979"},
    };
    for (const Caso &c : casos) {
        clsTotales t;
        t.mTc = QString::fromLatin1(c.tc);
        Celdas celdas = c.celdas;
        celdas.push_back({0, "A1"});
        celdas.push_back({8, "1"});
        RejillaMemoria articulos = Rejilla({celdas});
        TotalizacionComprobante::Argumentos a;
        a.articulos = &articulos;
        a.letra = QString::fromLatin1(c.letra);
        const Importes i = Pasadas(t, a);
        EXPECT_EQ(i.netoGravado, M(c.neto)) << c.nombre;
        EXPECT_EQ(i.iva, M(c.iva)) << c.nombre;
        // The slot carries the corrected amounts; the articles' own subtotals the line as
        // priced.
        EXPECT_EQ(i.ivaTasa[0], i.iva) << c.nombre;
        EXPECT_EQ(i.netoTasa[0], i.netoGravado) << c.nombre;
        EXPECT_EQ(i.ivaArticulos, M(c.ivaPrecio)) << c.nombre;
        EXPECT_EQ(i.netoGravadoArticulos, M(c.netoPrecio)) << c.nombre;
        EXPECT_EQ(i.importeIVAInsumos, M(c.ivaPrecio)) << c.nombre;
    }
}

TEST_F(TotalizarPrueba, ArticulosTotalesFisicosYAdicionales)
{
    clsTotales t;
    // Letter A, 3 units at 100 less 10 %; an exempt row with internal tax and an
    // additional amount; a row without code.
    RejillaMemoria articulos = Rejilla({{{0, "A1"}, {8, "3"}, {13, "10"}, {19, "100"}, {65, "7"}},
        {{0, "A2"}, {8, "2"}, {18, "1"}, {19, "10"}, {42, "1"}, {98, "30"}},
        {{8, "9"}, {19, "1000"}}});
    TotalizacionComprobante::Argumentos a;
    a.articulos = &articulos;
    Importes i = Pasadas(t, a);
    EXPECT_EQ(i.subtotal, M("320"));
    EXPECT_EQ(i.netoGravado, M("300")); // 270 and the additional 30
    EXPECT_EQ(i.netoNoGravado, M("20"));
    EXPECT_EQ(i.iva, M("56.7"));
    EXPECT_EQ(i.impInterno, M("2"));
    EXPECT_EQ(i.totalBL, M("5")); // no bundles unit: the quantities
    Sesion::Actual().gUnidadBL = QStringLiteral("BL");
    i = Pasadas(t, a);
    EXPECT_EQ(i.totalBL, M("7"));
}

TEST_F(TotalizarPrueba, ResultadosSilenciosos)
{
    clsTotales t;
    RejillaMemoria vacia = Rejilla({});
    EXPECT_EQ(Silencioso(t, &vacia, &vacia, &vacia), Moneda());
    EXPECT_EQ(t.mTotalDebitos, Moneda());
    EXPECT_EQ(t.mAlicIVA, QStringLiteral("0,00"));

    RejillaMemoria tareas = Rejilla({{{0, "T1"}, {2, "1:30"}, {6, "100"}}});
    EXPECT_EQ(Silencioso(t, &tareas, nullptr, nullptr), M("181.5"));
    EXPECT_EQ(t.mAlicIVA, QStringLiteral("21,00"));
    EXPECT_EQ(t.mServiciosSinIVA, M("150"));
    EXPECT_EQ(t.ObtieneImporteNeto(
                  &tareas, nullptr, nullptr, 1, QStringLiteral("A"), {}, {}, false, false, false),
        M("150"));
    // The screen holder exists and was never shown.
    ASSERT_TRUE(t.FrmMvVTotales);
    EXPECT_EQ(t.FrmMvVTotales->pCondicionIVA, QStringLiteral("1"));
}

TEST_F(TotalizarPrueba, RecargoDeIvaSegunLaCondicionDelCliente)
{
    clsTotales t;
    RejillaMemoria otros = Rejilla({{{0, "C1"}, {1, "100"}}});
    // A task's surcharge is at half its VAT rate: 1:30 at 100 and 21 % gives 15.75, one hour
    // at 100 and its own 27 % gives 13.5.
    RejillaMemoria tareas = Rejilla({{{0, "T1"}, {2, "1:30"}, {6, "100"}}});
    RejillaMemoria propia = Rejilla({{{0, "T1"}, {2, "1"}, {6, "100"}, {23, "27"}}});
    struct Caso
    {
        int condicion;
        RejillaTexto *tareas, *otros;
        const char *recargo;
    };
    const Caso casos[] = {
        {1, nullptr, &otros, "0"},
        {6, nullptr, &otros, "10.5"},
        {2, nullptr, &otros, "10.5"},
        {1, &tareas, nullptr, "0"},
        {2, &tareas, nullptr, "15.75"},
        {6, &propia, nullptr, "13.5"},
    };
    for (const Caso &c : casos) {
        TotalizacionComprobante::Argumentos a;
        a.tareas = c.tareas;
        a.otros = c.otros;
        a.condIvaCliente = c.condicion;
        EXPECT_EQ(Pasadas(t, a).ivaRec, M(c.recargo)) << c.condicion << " " << c.recargo;
    }
}

// The voucher's exemptions: a customer exempt on services, articles or other concepts pays no
// VAT and no surcharge on that grid's lines, which go to the untaxed nets.
TEST_F(TotalizarPrueba, ExencionesDelComprobante)
{
    RejillaMemoria tareas = Rejilla({{{0, "T1"}, {2, "1:30"}, {6, "100"}}});
    RejillaMemoria articulos = Rejilla({{{0, "A1"}, {8, "1"}, {16, "100"}, {19, "100"}}});
    RejillaMemoria otros = Rejilla({{{0, "C1"}, {1, "100"}}});
    struct Caso
    {
        const char *nombre;
        bool servicios, articulos, otros;
        const char *gravado, *noGravado, *iva, *recargo;
        const char *noGravadoServicios, *noGravadoArticulos, *noGravadoOtros;
    };
    const Caso casos[] = {
        {"ninguna", false, false, false, "350", "0", "73.5", "36.75", "0", "0", "0"},
        {"servicios", true, false, false, "200", "150", "42", "21", "150", "0", "0"},
        {"articulos", false, true, false, "250", "100", "52.5", "26.25", "0", "100", "0"},
        {"otros conceptos", false, false, true, "250", "100", "52.5", "26.25", "0", "0", "100"},
    };
    for (const Caso &c : casos) {
        clsTotales t;
        TotalizacionComprobante::Argumentos a;
        a.tareas = &tareas;
        a.articulos = &articulos;
        a.otros = &otros;
        a.condIvaCliente = 2;
        a.exIvaServicios = c.servicios;
        a.exIvaArticulos = c.articulos;
        a.exIvaOtros = c.otros;
        const Importes i = Pasadas(t, a);
        EXPECT_EQ(i.netoGravado, M(c.gravado)) << c.nombre;
        EXPECT_EQ(i.netoNoGravado, M(c.noGravado)) << c.nombre;
        EXPECT_EQ(i.iva, M(c.iva)) << c.nombre;
        EXPECT_EQ(i.ivaRec, M(c.recargo)) << c.nombre;
        EXPECT_EQ(i.ivaTasa[0], i.iva) << c.nombre;
        EXPECT_EQ(i.netoTasa[0], i.netoGravado) << c.nombre;
        EXPECT_EQ(i.netoNoGravadoServicios, M(c.noGravadoServicios)) << c.nombre;
        EXPECT_EQ(i.netoNoGravadoArticulos, M(c.noGravadoArticulos)) << c.nombre;
        EXPECT_EQ(i.netoNoGravadoOtros, M(c.noGravadoOtros)) << c.nombre;
        EXPECT_EQ(i.importeIVAInsumos, c.articulos ? Moneda() : M("21")) << c.nombre;
    }
}

// A line the totalling cannot take (a fourth VAT rate, a cell that is no number) goes to the
// error box on its own: Ignore leaves that line out and goes on with the rest of its grid
// and the other grids; Abort leaves the record's total as it was. The line is one step: a
// cell that fails after the line's VAT was counted leaves none of the line in the totals, and
// a retry counts it once, so the VAT always agrees with the nets it was taken on.
TEST_F(TotalizarPrueba, LineaQueFallaSeInformaSola)
{
    RejillaMemoria tareas = Rejilla({{{0, "T1"}, {2, "1"}, {6, "100"}}});
    RejillaMemoria otros = Rejilla({{{0, "C1"}, {1, "100"}, {6, "21"}},
        {{0, "C2"}, {1, "100"}, {6, "10,5"}}, {{0, "C3"}, {1, "100"}, {6, "27"}},
        {{0, "C4"}, {1, "100"}, {6, "5"}}, {{0, "C5"}, {1, "10"}, {6, "21"}}});
    RejillaMemoria articulos = Rejilla({{{0, "A1"}, {8, "dos"}, {19, "100"}},
        {{0, "A2"}, {8, "1"}, {19, "50"}}, {{0, "A3"}, {8, "1"}, {19, "1"}, {98, "2"}}});
    // The additional amount is read after the line's VAT is counted.
    RejillaMemoria adicional = Rejilla(
        {{{0, "A1"}, {8, "1"}, {19, "100"}, {98, "x"}}, {{0, "A2"}, {8, "1"}, {19, "50"}}});
    struct Caso
    {
        RejillaTexto *articulos, *otros;
        const char *mensaje;
        std::vector<int> respuestas;
        const char *total;
        const char *neto;
    };
    const Caso casos[] = {
        // 121 of the task, the three first rates' concepts 358.5 and the fifth 12.1.
        {nullptr, &otros, "más de tres alícuotas de IVA distintas", {vb::Ignore}, "491.6", "410"},
        {nullptr, &otros, "más de tres alícuotas de IVA distintas", {vb::Abort}, "99", "0"},
        // The task, then the two good article lines (60.5 and 1.21, its additional 2).
        {&articulos, nullptr, "columna 8 no tiene un número válido: \"dos\"", {vb::Ignore},
            "184.71", "153"},
        {&articulos, nullptr, "columna 8 no tiene un número válido: \"dos\"", {vb::Abort}, "99",
            "0"},
        // The task and the second line: 150 of net and its 31.5 of VAT.
        {&adicional, nullptr, "columna 98 no tiene un número válido: \"x\"", {vb::Ignore}, "181.5",
            "150"},
        {&adicional, nullptr, "columna 98 no tiene un número válido: \"x\"",
            {vb::Retry, vb::Retry, vb::Ignore}, "181.5", "150"},
    };
    for (const Caso &c : casos) {
        clsTotales t;
        t.mTotal = M("99");
        for (const int respuesta : c.respuestas)
            dialogos->MsgBox(respuesta, QString::fromUtf8(c.mensaje));
        Silencioso(t, &tareas, c.articulos, c.otros);
        EXPECT_EQ(t.mTotal, M(c.total)) << c.mensaje << " " << c.respuestas.size();
        EXPECT_EQ(t.mNetoGravado, M(c.neto)) << c.mensaje << " " << c.respuestas.size();
        EXPECT_FALSE(dialogos->Pendientes());
    }
}

// A statement of the totalling's start or of its silent results that fails and is ignored
// is passed over alone: the statements after it still run.
TEST_F(TotalizarPrueba, IgnorarPasaSoloLaSentenciaQueFalla)
{
    // The totals screen fails to load once: the customer's condition is still handed to the
    // screen the next statement makes, and the surcharge VAT of a condition "2" customer is
    // counted (100 + 21 + 10.5).
    int creadas = 0;
    Sesion::Actual().Modulo<FabricaPantallaTotales>().Crear = [&creadas] {
        if (++creadas == 1)
            throw ErrorVB(ErrorVB::LlamadaNoValida, QStringLiteral("La pantalla no pudo cargarse"));
        return std::make_shared<PantallaTotales>();
    };
    RejillaMemoria otros = Rejilla({{{0, "C1"}, {1, "100"}}});
    dialogos->MsgBox(vb::Ignore, QStringLiteral("La pantalla no pudo cargarse"));
    clsTotales t;
    bool manual = false;
    t.Totalizar(nullptr, nullptr, &otros, 2, QStringLiteral("A"), false, false, false, false,
        QStringLiteral("NOENVIADO"), {}, true, {}, {}, manual, {}, {}, false);
    EXPECT_FALSE(dialogos->Pendientes());
    EXPECT_EQ(creadas, 2);
    ASSERT_TRUE(t.FrmMvVTotales);
    EXPECT_EQ(t.FrmMvVTotales->pCondicionIVA, QStringLiteral("2"));
    EXPECT_EQ(t.mTotal, M("131.5"));
    Sesion::Actual().Modulo<FabricaPantallaTotales>().Crear = nullptr;

    // A total beyond the currency's range (a concept of 500 billion with its VAT and a typed
    // gross-income perception of 400 billion): the total is left as it was, the other
    // results are still stored, and a silent totalling still ends without the screen.
    RejillaMemoria grandes = Rejilla(
        {{{0, "C1"}, {1, "500000000000000"}}, {{0, "P"}, {1, "400000000000000"}, {4, "RB"}}});
    dialogos->MsgBox(vb::Ignore, QStringLiteral("Desbordamiento"));
    clsTotales g;
    Silencioso(g, nullptr, nullptr, &grandes);
    EXPECT_FALSE(dialogos->Pendientes());
    EXPECT_EQ(g.mTotal, M("605000000000000")); // the total before perceptions
    EXPECT_EQ(g.mOtrosSinIVA, M("500000000000000"));
    EXPECT_EQ(g.mAlicIVA, QStringLiteral("21,00"));
    EXPECT_EQ(g.mTotalDebitos, g.mTotal);
    EXPECT_EQ(g.mNetoGravado, M("500000000000000"));
    EXPECT_FALSE(g.aceptar);
    EXPECT_TRUE(g.FrmMvVTotales);
}

TEST_F(TotalizarPrueba, PorcionProporcionalYRecargoDeTarjeta)
{
    clsTotales t;
    t.mPercepcionIVA = M("10");
    RejillaMemoria tareas = Rejilla({{{4, "1"}}, {{4, "-3"}}});
    RejillaMemoria articulos = Rejilla({{{17, "5"}}, {{17, "0"}}});
    RejillaMemoria otros = Rejilla({{{2, "8"}}});
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), M("3.3333"));
    // A grid missing is the caller's error, not a grid without lines.
    for (int falta = 0; falta < 3; ++falta) {
        const RejillaTexto *g[3] = {&tareas, &articulos, &otros};
        g[falta] = nullptr;
        try {
            t.ImporteProporcionalPercep(g[0], g[1], g[2]);
            ADD_FAILURE() << "sin la grilla " << falta;
        } catch (const ErrorVB &e) {
            EXPECT_EQ(e.Number(), ErrorVB::ObjetoNoEstablecido);
        }
    }
    t.mPercepcionIVA = Moneda();
    EXPECT_EQ(t.ImporteProporcionalPercep(&tareas, &articulos, &otros), Moneda());
    EXPECT_EQ(t.ImporteProporcionalPercep(nullptr, nullptr, nullptr), Moneda());

    RejillaMemoria recargos
        = Rejilla({{{0, "R"}, {1, "10"}, {3, "43101 "}}, {{0, "X"}, {1, "20"}, {3, "11101"}},
                      {{0, "R"}, {1, "30"}, {3, "43101"}}},
            7);
    clsTotales::EliminaRecargoTjt(&recargos);
    EXPECT_TRUE(recargos.Texto(1, 0).isEmpty() && recargos.Texto(1, 1).isEmpty());
    EXPECT_TRUE(recargos.Texto(3, 3).isEmpty());
    EXPECT_EQ(recargos.Texto(2, 1), QStringLiteral("20"));
    clsTotales::EliminaRecargoTjt(nullptr);
}

} // namespace
