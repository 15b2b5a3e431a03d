/*
 * Checks how clsTotales finds an article's price, removes or adds VAT, applies offers, discounts
 * and surcharges, converts currencies and shows amounts on a status bar. A pricing test inserts
 * its rows, stores the settings it needs, queues the answers to the messages it expects and then
 * calls ImporteLista through the Precio helper. The call reports through its return value, through
 * in/out arguments gathered in one struct and through cells of the voucher grid, so the tests
 * compare all three. Settings and queued answers must be in place before the call that uses them.
 * The status bar test works on an in-memory bar instead of a database.
 */
#include "BaseTotales.h"

#include "ErrorVB.h"
#include "PanelesEstado.h"
#include "ServicioDialogos.h"
#include "clsUtilidades.h"

#include <QDate>

namespace {

using Valores = std::vector<std::pair<const char *, QVariant>>;

// Fixture for the price tests. Its helpers write rows in the stored form and call ImporteLista
// with shared defaults, so a case names only what it changes.
class PreciosPrueba : public BaseTotales
{
protected:
    // Rates and currencies are emptied after the base set-up, so the rows a test inserts are the
    // only ones a lookup can find. ConversionDeMoneda depends on this: it expects failures for
    // moments without a rate.
    void SetUp() override
    {
        BaseTotales::SetUp();
        Ejecutar(QStringLiteral("DELETE FROM TA_COTIZACION"));
        Ejecutar(QStringLiteral("DELETE FROM TA_MONEDAS"));
    }
    // Builds one INSERT from column and value pairs. Both lists grow in the same loop, which keeps
    // each literal under its column, and FormatoSql turns the QVariant into an SQL literal.
    // Columns left out get the table's default, and several cases rely on that, such as a discount
    // window without an end date.
    static void Insertar(const char *tabla, const Valores &valores)
    {
        QStringList columnas;
        QStringList literales;
        for (const auto &[columna, valor] : valores) {
            columnas << QString::fromLatin1(columna);
            literales << Bd().FormatoSql(valor);
        }
        Ejecutar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromLatin1(tabla), columnas.join(QLatin1Char(',')),
                         literales.join(QLatin1Char(','))));
    }
    // Article codes are stored at a width of 25, while the calls pass them bare, as "A1". A row
    // inserted without this helper would not have the form the other rows have.
    static QString Codigo(const char *codigo)
    {
        return clsUtilidades::TextoAncho(QString::fromLatin1(codigo), 25);
    }
    // List codes are stored at a width of 4; the calls pass "2", not the widened form.
    static QString Lista(const char *codigo)
    {
        return clsUtilidades::TextoAncho(QString::fromLatin1(codigo), 4);
    }

    // One call with the arguments most cases share; the in/out values stay readable.
    struct Llamada
    {
        // The defaults describe a sale of price class 1 at 21 % VAT, in currency 1, with no list,
        // surcharge or quantity. A call may rewrite fields such as codigo, clase, fecha, tieneIva,
        // conIva, codArtPro and precioLista, so an instance used twice carries the results of its
        // first call into the second.
        QString lista;
        qint16 clase = 1;
        QString codigo;
        bool tieneIva = false;
        Moneda conIva;
        double tasa = 21;
        QString fecha = QStringLiteral("15/03/2024");
        double recargo = 0;
        QString monedaCpte = QStringLiteral("1");
        QString codArtPro = QStringLiteral("x");
        Moneda precioLista;
        bool compra = false;
        bool sinMensaje = false;
        double cantidad = 0;
    };
    // The arguments are positional and many are bool or double, which convert into each other
    // without an error, so their order must follow ImporteLista exactly. The fixed "V" is the
    // TIPOLISTA given to the list rows in these tests. Without a grid or a master row the call
    // receives null for them.
    static Moneda Precio(
        clsTotales &t, Llamada &l, RejillaTexto *grilla = nullptr, Recordset *rsArt23 = nullptr)
    {
        return t.ImporteLista(l.lista, l.clase, l.codigo, l.tieneIva, l.conIva, QStringLiteral("V"),
            l.tasa, l.fecha, l.recargo, l.monedaCpte, l.codArtPro, l.precioLista, l.compra, grilla,
            l.sinMensaje, l.cantidad, rsArt23);
    }
};

// Amounts are compared to four decimals: 100 / 1.21 gives 82.6446 and 10 less 33.333333 % gives
// 6.6667. A negative percentage is accepted and gives a negative amount.
TEST_F(PreciosPrueba, OperacionesDeImportes)
{
    struct Caso
    {
        const char *nombre;
        Moneda resultado;
        const char *esperado;
    };
    const Caso casos[] = {
        {"con iva", clsTotales::ImporteConIva(M("100"), 21), "121"},
        {"sin iva", clsTotales::ImporteSinAlicIva(M("121"), 21), "100"},
        {"sin iva de 100", clsTotales::ImporteSinAlicIva(M("100"), 21), "82.6446"},
        {"con iva chico", clsTotales::ImporteConIva(M("0.05"), 21), "0.0605"},
        {"porcentaje", clsTotales::ImportePorcentajeDto(M("33.33"), 15), "4.9995"},
        {"menos porcentaje", clsTotales::ImporteMenosPorcDto(M("10"), 33.333333), "6.6667"},
        {"menos cero", clsTotales::ImporteMenosPorcDto(M("200"), 0), "200"},
        {"porcentaje cero", clsTotales::ImportePorcentajeDto(M("200"), 0), "0"},
        {"porcentaje negativo", clsTotales::ImportePorcentajeDto(M("200"), -10), "-20"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.resultado, M(c.esperado)) << c.nombre;
    // A rate of -100 % makes the divisor 1 - 1 = 0, which must surface as ErrorVB and not as an
    // amount.
    EXPECT_THROW(clsTotales::ImporteSinAlicIva(M("100"), -100), ErrorVB);
}

// With the master's prices marked as including VAT, 121 at 21 % comes back as 100 and 121 is kept
// as the price with VAT. A surcharge of 10 % applies to the price without VAT: 100 becomes 110,
// and 110 x 1.21 = 133.1. Cost is class 0 and is returned as stored.
TEST_F(PreciosPrueba, MaestroDeArticulos)
{
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("A1")}, {"CODIGOBARRA", Codigo("779123")}, {"PRECIO1", 121},
            {"PRECIO2", 60.5}, {"PRECIO5", 80}, {"COSTO", 50}, {"EXENTO", 0}});
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A2")}, {"PRECIO1", 121}, {"EXENTO", 1}});
    GrabaDfg(QStringLiteral("MaestroArticuloConIVA"), QStringLiteral("SI"));
    clsTotales t;
    struct Caso
    {
        const char *nombre;
        const char *codigo;
        qint16 clase;
        double recargo;
        const char *precio;
        bool tieneIva;
        const char *conIva;
    };
    const Caso casos[] = {
        {"con IVA", "A1", 1, 0, "100", true, "121"},
        {"por codigo de barras", "779123", 1, 0, "100", true, "121"},
        {"costo", "A1", 0, 0, "50", false, "7"},
        {"exento", "A2", 1, 0, "121", false, "0"},
        {"recargo", "A1", 1, 10, "110", true, "133.1"},
    };
    for (const Caso &c : casos) {
        Llamada l;
        l.codigo = QString::fromLatin1(c.codigo);
        l.clase = c.clase;
        l.recargo = c.recargo;
        // 7 is a marker that no calculation here yields. Finding it afterwards shows the call left
        // the argument alone, as for the cost, while the exempt article's 0 shows it was written.
        l.conIva = M("7");
        EXPECT_EQ(Precio(t, l), M(c.precio)) << c.nombre;
        EXPECT_EQ(l.tieneIva, c.tieneIva) << c.nombre;
        EXPECT_EQ(l.conIva, M(c.conIva)) << c.nombre;
    }
    // A search by bar code also replaces the caller's code with the article's own, without its
    // padding.
    Llamada barra;
    barra.codigo = QStringLiteral("779123");
    Precio(t, barra);
    EXPECT_EQ(barra.codigo, QStringLiteral("A1"));

    // Bad input: a class outside 0 to 8, an article that does not exist, no code at all.
    dialogos->MsgBox(vb::OK, QStringLiteral("La Clase de Precio informada no es válida!!!"));
    // Answers are queued in the order the messages appear: the class is rejected first, then the
    // unknown article. The call without a code has no answer queued, because it returns 0 without
    // a message.
    dialogos->MsgBox(vb::OK, QStringLiteral("El Artículo informado no existe!!!"));
    Llamada clase;
    clase.codigo = QStringLiteral("A1");
    clase.clase = 9;
    EXPECT_EQ(Precio(t, clase), Moneda());
    Llamada falta;
    falta.codigo = QStringLiteral("ZZ");
    EXPECT_EQ(Precio(t, falta), Moneda());
    Llamada vacio;
    // An empty date is filled in even when there is no article to price, while the supplier's code
    // keeps the value it came with.
    vacio.fecha.clear();
    EXPECT_EQ(Precio(t, vacio), Moneda());
    EXPECT_EQ(vacio.codArtPro, QStringLiteral("x"));
    EXPECT_FALSE(vacio.fecha.isEmpty());
}

// A list whose prices include VAT: the price comes without it and the price with VAT is
// kept, unless the article is exempt; the cost and a list without VAT leave the caller's
// flag and price with VAT as they came.
TEST_F(PreciosPrueba, ListaConPreciosConIva)
{
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A1")}, {"EXENTO", 0}});
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A2")}, {"EXENTO", 1}});
    // Only the first element names std::tuple; the others take their type from it. List 2 stores
    // prices with VAT and holds a taxed and an exempt article, while list 3 stores the same 121
    // without VAT.
    for (const auto &[lista, articulo, conIva] :
        {std::tuple{"2", "A1", 1}, {"2", "A2", 1}, {"3", "A1", 0}})
        Insertar("V_MA_PRECIOS",
            {{"IDLISTA", Lista(lista)}, {"TIPOLISTA", QStringLiteral("V")},
                {"IDARTICULO", Codigo(articulo)}, {"COSTO", 50}, {"PRECIO1", 121},
                {"CONIVA", conIva}});
    clsTotales t;
    struct Caso
    {
        const char *nombre, *lista, *codigo;
        qint16 clase;
        double tasa;
        const char *precio;
        bool tieneIva;
        const char *conIva;
    };
    // A rate of 0 still counts as a price with VAT: 121 / 1 stays 121 and the flag is set. The
    // exempt article also stays at 121, but its flag is false and its price with VAT becomes 0.
    const Caso casos[] = {
        {"con IVA", "2", "A1", 1, 21, "100", true, "121"},
        {"tasa cero", "2", "A1", 1, 0, "121", true, "121"},
        {"exento", "2", "A2", 1, 21, "121", false, "0"},
        {"costo", "2", "A1", 0, 21, "50", false, "7"},
        {"lista sin IVA", "3", "A1", 1, 21, "121", false, "7"},
    };
    for (const Caso &c : casos) {
        Llamada l;
        l.lista = QString::fromLatin1(c.lista);
        l.codigo = QString::fromLatin1(c.codigo);
        l.clase = c.clase;
        l.tasa = c.tasa;
        l.conIva = M("7");
        EXPECT_EQ(Precio(t, l), M(c.precio)) << c.nombre;
        EXPECT_EQ(l.tieneIva, c.tieneIva) << c.nombre;
        EXPECT_EQ(l.conIva, M(c.conIva)) << c.nombre;
    }
}

// Without a list the caller's master row is the row: its price is taken without a search; a
// closed one goes to the error box (no search either) and, ignored, leaves no row.
TEST_F(PreciosPrueba, FilaDelMaestroDelLlamador)
{
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A1")}, {"PRECIO1", 100}});
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A2")}, {"PRECIO1", 70}});
    clsTotales t;
    Recordset rs;
    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM V_MA_ARTICULOS WHERE IDARTICULO = ")
            + Bd().FormatoSql(Codigo("A1")),
        rs);
    Llamada l;
    // The code says A2, priced 70, while the open row is A1, priced 100. Only a call that takes
    // the given row can return 100.
    l.codigo = QStringLiteral("A2");
    EXPECT_EQ(Precio(t, l, nullptr, &rs), M("100"));
    Bd().CerrarRecordset(rs);
    // Two messages are due in this order: the closed row's error, which is ignored, and then the
    // missing article. A2 does exist in the master, so the 0 shows that no search replaced the
    // lost row.
    dialogos->MsgBox(vb::Ignore, QStringLiteral("objeto está cerrado"));
    dialogos->MsgBox(vb::OK, QStringLiteral("El Artículo informado no existe!!!"));
    EXPECT_EQ(Precio(t, l, nullptr, &rs), Moneda());
    EXPECT_EQ(l.codigo, QStringLiteral("A2"));
}

// Covers three kinds of offer: a special price class in the master, a date window in a list row,
// and quantity offers in a list row. The first part sets offer class 5, for which A1 has a price
// and A3 has none.
TEST_F(PreciosPrueba, OfertasDelMaestroYDeLaLista)
{
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A1")}, {"PRECIO1", 100}, {"PRECIO5", 80}});
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A3")}, {"PRECIO1", 100}});
    Insertar("V_MA_PRECIOS",
        {{"IDLISTA", Lista("1")}, {"TIPOLISTA", QStringLiteral("V")}, {"IDARTICULO", Codigo("A1")},
            {"IDARTICULOPROVEEDOR", QStringLiteral("PROV-1")}, {"COSTO", 40}, {"PRECIO1", 100},
            {"PRECIO3", 90}, {"PRECIO9", 60}, {"PRECIO10", 108}, {"CONIVA", 0},
            {"FHOFERTADESDE", QDateTime(QDate(2024, 3, 1), QTime())},
            {"FHOFERTAHASTA", QDateTime(QDate(2024, 3, 15), QTime())}, {"CANTIDADOF2", 6},
            {"CANTIDADOF3", 12}});
    GrabaDfg(QStringLiteral("ClasePrecioOferta"), QStringLiteral("5"));
    {
        clsTotales t;
        // Cell 89 starts with old text and is written both ways: the first call marks the offer,
        // and the second, on the same row with A3, must clear that mark.
        RejillaMemoria g = Rejilla({{{89, "viejo"}}});
        Llamada l;
        l.codigo = QStringLiteral("A1");
        EXPECT_EQ(Precio(t, l, &g), M("80"));
        EXPECT_EQ(l.clase, 5);
        EXPECT_EQ(g.Texto(1, 89), QStringLiteral("Precio Oferta"));
        Llamada sin;
        sin.codigo = QStringLiteral("A3");
        EXPECT_EQ(Precio(t, sin, &g), M("100"));
        EXPECT_TRUE(g.Texto(1, 89).isEmpty());
    }
    struct Caso
    {
        const char *nombre;
        const char *oferta; // ClasePrecioOferta
        const char *modo; // "", "unitario", "descuento"
        const char *fecha;
        double cantidad;
        qint16 clase;
        const char *precio;
        const char *celda13;
    };
    // The window ends on 15 March at midnight and still includes that day. In the default mode the
    // quantity must be a multiple of the pack, and the pack's price is divided: 24 gives 108 / 12
    // = 9, 18 gives 60 / 6 = 10, and 10 fits neither. As a unit price, 7 reaches the 6 level and
    // takes 60 undivided. As a discount, 13 reaches 12, but price and class stay and cell 13
    // receives 108.
    const Caso casos[] = {
        {"ventana", "3", "", "15/03/2024", 0, 3, "90", ""},
        {"fuera de la ventana", "3", "", "16/03/2024", 0, 1, "100", ""},
        {"fecha que no es fecha", "3", "", "nunca", 0, 1, "100", ""},
        // With no offer class of its own the window's class is 0: the cost.
        {"clase de oferta 0", "0", "", "15/03/2024", 0, 0, "40", ""},
        {"bulto de 12", "0", "", "", 24, 10, "9", ""},
        {"bulto de 6", "0", "", "", 18, 9, "10", ""},
        {"sin bulto", "0", "", "", 10, 1, "100", ""},
        {"unitario", "0", "unitario", "", 7, 9, "60", ""},
        {"descuento", "0", "descuento", "", 13, 1, "100", "108"},
    };
    // All three settings are written on every pass, since a value stored for one case would
    // otherwise still hold in the next. The object is created after them.
    for (const Caso &c : casos) {
        GrabaDfg(QStringLiteral("ClasePrecioOferta"), QString::fromLatin1(c.oferta));
        GrabaDfg(QStringLiteral("OfertaCantidadPrecioUnitario"),
            QString::fromLatin1(c.modo) == QLatin1String("unitario") ? QStringLiteral("SI")
                                                                     : QStringLiteral("NO"));
        GrabaDfg(QStringLiteral("OfertaPorDescuento"),
            QString::fromLatin1(c.modo) == QLatin1String("descuento") ? QStringLiteral("SI")
                                                                      : QStringLiteral("NO"));
        clsTotales t;
        RejillaMemoria g = Rejilla({{}});
        Llamada l;
        l.lista = QStringLiteral("1");
        l.codigo = QStringLiteral("A1");
        l.fecha = QString::fromLatin1(c.fecha);
        // The quantity cases need a date outside the window, because inside it the offer class 0
        // would turn the price into the cost, 40, as the case before them shows.
        if (l.fecha.isEmpty())
            l.fecha = QStringLiteral("01/01/2020");
        l.cantidad = c.cantidad;
        EXPECT_EQ(Precio(t, l, &g), M(c.precio)) << c.nombre;
        EXPECT_EQ(l.clase, c.clase) << c.nombre;
        EXPECT_EQ(g.Texto(1, 13), QString::fromLatin1(c.celda13)) << c.nombre;
        // Cell 103 receives 6, the row's first offer quantity, whether or not an offer applies.
        // The supplier's article code is likewise returned in all the cases.
        EXPECT_EQ(g.Texto(1, 103), QStringLiteral("6")) << c.nombre;
        EXPECT_EQ(l.codArtPro, QStringLiteral("PROV-1")) << c.nombre;
    }
}

TEST_F(PreciosPrueba, ArticuloFueraDeLaLista)
{
    // The base price has three decimals, 100.126, and the result is rounded to two: 100.13.
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A1")}, {"PRECIO1", 100.126}});
    clsTotales t;
    dialogos->MsgBox(vb::OK, QStringLiteral("se tomaran los precios de la lista base"));
    Llamada l;
    l.lista = QStringLiteral("7");
    l.codigo = QStringLiteral("A1");
    EXPECT_EQ(Precio(t, l), M("100,13"));
    // The silent call does not fall back to the base list: it returns 0, so a caller that
    // suppresses the message must be ready for a zero price.
    Llamada callado = l;
    callado.sinMensaje = true;
    EXPECT_EQ(Precio(t, callado), Moneda());

    // A list code of blanks chooses no list: with no row in the list the article does not
    // exist, and the base list is not taken.
    dialogos->MsgBox(vb::OK, QStringLiteral("El Artículo informado no existe!!!"));
    Llamada blancos = l;
    blancos.lista = QStringLiteral("    ");
    EXPECT_EQ(Precio(t, blancos), Moneda());
    EXPECT_EQ(dialogos->Mostrados().back().titulo, QStringLiteral("Error de Carga!!!"));

    // With this setting a purchase of an article that its list lacks gets a notice and 0, and the
    // list price handed back is 0 too, where the first call took the base price.
    GrabaDfg(QStringLiteral("CompraSoloLoDeLista"), QStringLiteral("SI"));
    clsTotales compras;
    dialogos->MsgBox(vb::OK, QStringLiteral("no existe en la lista de precios especificada"));
    Llamada compra = l;
    compra.compra = true;
    EXPECT_EQ(Precio(compras, compra), Moneda());
    EXPECT_EQ(compra.precioLista, Moneda());
}

// Purchase discounts are chained, not added. For C1: 100 less 10 % is 90, less 5 % is 85.5, less 2
// % is 83.79, plus 3 % is 86.3037. Its DTO4 of 50 % is left out because the window has a start but
// no end, which counts as closed; with no dates at all, as in C4, the 50 % applies.
TEST_F(PreciosPrueba, DescuentosYRecargosDeCompra)
{
    // The windows are built around the current day because DTO4 is checked against today and not
    // against the voucher's date, which stays at 15/03/2024 in these calls.
    const QDate hoy = QDate::currentDate();
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("C1")}, {"PRECIO1", 100}, {"DTO4", 50}, {"DTO7", 2}, {"REC1", 3},
            {"FHDTODESDE", QDateTime(hoy.addDays(-10), QTime())}});
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("C2")}, {"PRECIO1", 100}, {"DTO4", 50},
            {"FHDTODESDE", QDateTime(hoy.addDays(-10), QTime())},
            {"FHDTOHASTA", QDateTime(hoy, QTime())}});
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("C3")}, {"PRECIO1", 100}, {"DTO4", 50},
            {"FHDTODESDE", QDateTime(hoy.addDays(-10), QTime())},
            {"FHDTOHASTA", QDateTime(hoy.addDays(-1), QTime())}});
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("C4")}, {"PRECIO1", 100}, {"DTO4", 50}});
    struct Caso
    {
        const char *nombre;
        const char *codigo;
        const char *celdas[3];
        const char *precio;
    };
    const Caso casos[] = {
        {"cascada con ventana cerrada", "C1", {"10", "5", ""}, "86.3037"},
        // A window whose last day is today, without a time, is open all of today.
        {"hasta hoy", "C2", {"", "", ""}, "50"},
        {"hasta ayer", "C3", {"", "", ""}, "100"},
        {"sin fechas", "C4", {"", "", ""}, "50"},
    };
    clsTotales t;
    for (const Caso &c : casos) {
        RejillaMemoria g = Rejilla({{{49, c.celdas[0]}, {50, c.celdas[1]}, {51, c.celdas[2]}}});
        Llamada l;
        l.codigo = QString::fromLatin1(c.codigo);
        l.compra = true;
        EXPECT_EQ(Precio(t, l, &g), M(c.precio)) << c.nombre;
        // The list price is handed back before any discount, and the price with VAT is worked out
        // from the discounted one.
        EXPECT_EQ(l.precioLista, M("100")) << c.nombre;
        // Cell 52 shows DTO4 even when its window is closed and the percentage did not enter the
        // price.
        EXPECT_EQ(g.Texto(1, 52), QStringLiteral("50")) << c.nombre;
        EXPECT_EQ(l.conIva, clsTotales::ImporteConIva(M(c.precio), 21)) << c.nombre;
    }
    RejillaMemoria g = Rejilla({{{49, "10"}}});
    Llamada l;
    l.codigo = QStringLiteral("C1");
    l.compra = true;
    // The flag drops the article's own discounts but keeps the one typed in the grid and the
    // surcharge: 100 x 0.90 x 1.03 = 92.7. Had DTO7 been applied, the result would be 90.846.
    t.NoCalculaDescuentos = true;
    EXPECT_EQ(Precio(t, l, &g), M("92.7")); // 100 - 10 %, + 3 %
    // In gross mode the purchase price is the plain list price: neither the typed 10 % nor the 3 %
    // surcharge is applied, and the discount cells are not filled.
    GrabaDfg(QStringLiteral("CompraImporteListaBruto"), QStringLiteral("SI"));
    clsTotales bruto;
    RejillaMemoria g2 = Rejilla({{{49, "10"}}});
    EXPECT_EQ(Precio(bruto, l, &g2), M("100"));
    EXPECT_TRUE(g2.Texto(1, 52).isEmpty());

    // A discount typed as text that is no number is reported, not taken as 0.
    dialogos->MsgBox(vb::Abort, QStringLiteral("no tiene un número válido"));
    RejillaMemoria mal = Rejilla({{{49, "diez"}}});
    Precio(t, l, &mal);
}

// An error the operator ignores passes over the failing statement alone: the price goes on
// through the statements after it. A list row that lacks a column (a view of another
// version), a discount cell typed as a word.
TEST_F(PreciosPrueba, IgnorarSaltaSoloLaSentenciaQueFalla)
{
    Insertar("V_MA_ARTICULOS", {{"IDARTICULO", Codigo("A1")}, {"EXENTO", 0}});
    Insertar("V_MA_PRECIOS",
        {{"IDLISTA", Lista("2")}, {"TIPOLISTA", QStringLiteral("V")}, {"IDARTICULO", Codigo("A1")},
            {"PRECIO1", 121}, {"CONIVA", 1}, {"IDMONEDA", QStringLiteral("1")}});
    // The full set of columns for the view that joins list and master. Each case takes a fresh
    // copy and removes one, so the column missing in the first case is back in the second.
    const QStringList columnas
        = {"P.IDLISTA", "P.TIPOLISTA", "P.IDARTICULO", "P.IDARTICULOPROVEEDOR", "P.IDMONEDA",
            "P.CONIVA", "P.COSTO", "P.PRECIO1", "P.FHOFERTADESDE", "P.FHOFERTAHASTA",
            "P.CANTIDADOF2", "P.CANTIDADOF3", "A.EXENTO", "A.IMPUESTOS"};
    struct Caso
    {
        const char *nombre;
        const char *falta;
        bool preciosFinales;
    };
    const Caso casos[] = {
        {"sin la moneda de la lista", "IdMoneda", false},
        {"sin impuestos internos con precios finales", "Impuestos", true},
    };
    for (const Caso &c : casos) {
        QStringList vista = columnas;
        // The suffix is compared without regard to case, so "IdMoneda" removes P.IDMONEDA and
        // "Impuestos" removes A.IMPUESTOS, and nothing else in the list.
        vista.removeIf([&](const QString &col) {
            return col.endsWith(QString::fromLatin1(c.falta), Qt::CaseInsensitive);
        });
        // The view has to be dropped first because a second CREATE VIEW under the same name would
        // fail.
        Ejecutar(QStringLiteral("DROP VIEW VT_MA_PRECIOS_ARTICULOS"));
        Ejecutar(QStringLiteral("CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS SELECT %1 FROM "
                                "V_MA_PRECIOS P INNER JOIN V_MA_ARTICULOS A ON "
                                "A.IDARTICULO = P.IDARTICULO")
                     .arg(vista.join(QStringLiteral(", "))));
        GrabaDfg(QStringLiteral("PreciosFinales"),
            c.preciosFinales ? QStringLiteral("SI") : QStringLiteral("NO"));
        clsTotales t;
        // The queued text is the name of the removed column, which ties the ignored error to that
        // column. The price must still be 121 / 1.21 = 100, with the flag and the price with VAT
        // set by later statements.
        dialogos->MsgBox(vb::Ignore, QString::fromLatin1(c.falta));
        Llamada l;
        l.lista = QStringLiteral("2");
        l.codigo = QStringLiteral("A1");
        EXPECT_EQ(Precio(t, l), M("100")) << c.nombre;
        EXPECT_TRUE(l.tieneIva) << c.nombre;
        EXPECT_EQ(l.conIva, M("121")) << c.nombre;
    }

    // A purchase: the word in the first discount cell is passed over, the second discount,
    // the row's discount and surcharge and the nine cells follow.
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("C1")}, {"PRECIO1", 100}, {"DTO7", 2}, {"REC1", 3}});
    // The last case left final prices switched on; they are turned off so that the purchase
    // depends only on its discounts.
    GrabaDfg(QStringLiteral("PreciosFinales"), QStringLiteral("NO"));
    clsTotales t;
    dialogos->MsgBox(vb::Ignore, QStringLiteral("no tiene un número válido"));
    RejillaMemoria g = Rejilla({{{49, "diez"}, {50, "5"}}});
    Llamada l;
    l.codigo = QStringLiteral("C1");
    l.compra = true;
    EXPECT_EQ(Precio(t, l, &g), M("95,893")); // 100 - 5 %, - 2 %, + 3 %
    EXPECT_EQ(l.precioLista, M("100"));
    // Cells 55 and 58 receive the row's DTO7 and REC1. They are filled after the typed discounts
    // are read, so their values show that the ignored word did not end the work early.
    EXPECT_EQ(g.Texto(1, 55), QStringLiteral("2"));
    EXPECT_EQ(g.Texto(1, 58), QStringLiteral("3"));
    EXPECT_EQ(l.conIva, clsTotales::ImporteConIva(M("95,893"), 21));
}

TEST_F(PreciosPrueba, MonedaDelArticuloYDelComprobante)
{
    // This switch belongs to the session and not to t; it has to be on before the prices are asked
    // for.
    Sesion::Actual().gUsaMultiplesMonedas = true;
    Insertar("TA_COTIZACION",
        {{"FECHA_HORA", QDateTime(QDate(2024, 3, 1), QTime(10, 0))}, {"MONEDA2", 350},
            {"MONEDA3", 0}});
    // At a rate of 350, D1's 10 becomes 3500 in a voucher of currency 1, and P1's 3500 becomes 10
    // in one of currency 2. P1's currency code 0 is handled like currency 1. The rate is from 1
    // March and the voucher from 15 March, so this path does not ask for a rate at the exact
    // moment, as ImporteMoneda does.
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("D1")}, {"PRECIO1", 10}, {"MONEDA", QStringLiteral("   2")}});
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("P1")}, {"PRECIO1", 3500}, {"MONEDA", QStringLiteral("   0")}});
    Insertar("V_MA_ARTICULOS",
        {{"IDARTICULO", Codigo("E1")}, {"PRECIO1", 10}, {"MONEDA", QStringLiteral("3")}});
    clsTotales t;
    struct Caso
    {
        const char *codigo;
        const char *monedaCpte;
        const char *precio;
    };
    // A voucher in dollars gets dollar prices, a peso voucher peso prices.
    const Caso casos[]
        = {{"D1", "1", "3500"}, {"D1", "2", "10"}, {"P1", "2", "10"}, {"P1", "1", "3500"}};
    for (const Caso &c : casos) {
        Llamada l;
        l.codigo = QString::fromLatin1(c.codigo);
        l.monedaCpte = QString::fromLatin1(c.monedaCpte);
        EXPECT_EQ(Precio(t, l), M(c.precio)) << c.codigo << " en " << c.monedaCpte;
    }
    // A stored rate of 0 is treated as missing here: the operator is told and the price is 0.
    // ImporteMoneda, in the next test, takes the same stored 0 as a rate of 1.
    dialogos->MsgBox(vb::Abort, QStringLiteral("No se ha informado la cotización de la moneda 3"));
    Llamada sinTasa;
    sinTasa.codigo = QStringLiteral("E1");
    EXPECT_EQ(Precio(t, sinTasa), Moneda());
}

TEST_F(PreciosPrueba, ConversionDeMoneda)
{
    Insertar("TA_MONEDAS",
        {{"CODIGO", QStringLiteral("   3")}, {"DESCRIPCION", QStringLiteral("Euro")}});
    Insertar("TA_COTIZACION",
        {{"FECHA_HORA", QDateTime(QDate(2024, 3, 1), QTime(10, 0))}, {"MONEDA2", 350},
            {"MONEDA3", 0}});
    Insertar("TA_COTIZACION",
        {{"FECHA_HORA", QDateTime(QDate(2024, 3, 2), QTime(9, 0))}, {"MONEDA2", 360},
            {"MONEDA3", 0}});
    // Inserted last although its time is earlier than the previous row's, so a lookup by order of
    // insertion would not pass for one by date. It is the row a date without a time must find.
    Insertar("TA_COTIZACION",
        {{"FECHA_HORA", QDateTime(QDate(2024, 3, 2), QTime(0, 0))}, {"MONEDA2", 370}});
    const qint32 primera = static_cast<qint32>(clsUtilidades::ValorEntero(
        Bd().ObtenerValor(QStringLiteral("TA_COTIZACION"), QStringLiteral("2024-03-01 10:00:00"),
            QStringLiteral("ID"), QStringLiteral("FECHA_HORA"))));
    // The expected ids are counted from this one, so a failed lookup must stop the test before
    // wrong ids are compared.
    ASSERT_GT(primera, 0);
    clsTotales t;
    struct Caso
    {
        const char *moneda;
        const char *cotizacion;
        const char *fecha;
        const char *resultado;
        const char *usada;
        qint32 id;
    };
    // A rate of -1 asks for a lookup; another value, 0 included, is used as given, so 2 at 0 gives
    // 0. Currency 1 needs no lookup and its rate becomes 1. The time may leave out the seconds.
    // The last column is 77 when the id must stay untouched, otherwise the position of the rate
    // row.
    const Caso casos[] = {
        {"1", "-1", "01/03/2024", "2", "1", 77},
        {"2", "350", "01/03/2024", "700", "350", 77},
        {"2", "0", "01/03/2024", "0", "0", 77},
        {"2", "-1", "01/03/2024 10:00:00", "700", "350", 1},
        {"2", "-1", "01/03/2024 10:00", "700", "350", 1},
        // A stored 0 is the rate 1.
        {"3", "-1", "01/03/2024 10:00:00", "2", "1", 1},
        // A date alone is its midnight, not the day's last rate.
        {"2", "-1", "02/03/2024", "740", "370", 3},
        {"2", "-1", "02/03/2024 09:00:00", "720", "360", 2},
    };
    for (const Caso &c : casos) {
        bool error = false;
        Moneda cotizacion = M(c.cotizacion);
        qint32 id = 77;
        QString fecha = QString::fromLatin1(c.fecha);
        EXPECT_EQ(
            t.ImporteMoneda(M("2"), error, QString::fromLatin1(c.moneda), cotizacion, id, fecha),
            M(c.resultado))
            << c.moneda << " " << c.fecha;
        EXPECT_FALSE(error);
        EXPECT_EQ(cotizacion, M(c.usada)) << c.fecha;
        // Row ids are consecutive from the first insert, so position 3 means primera + 2.
        EXPECT_EQ(id, c.id == 77 ? 77 : primera + c.id - 1) << c.fecha;
    }
    // No rate at exactly that moment (an earlier one does not count), or none at all; an
    // empty date is the server's now: the operator's notice, an error and 0.
    for (const auto &[moneda, fecha] : {std::pair("2", "01/03/2024 10:30:00"),
             std::pair("   3", "28/02/2024"), std::pair("2", "")}) {
        dialogos->MsgBox(vb::OK, QStringLiteral("No se ha informado la cotización de "));
        bool error = false;
        Moneda cotizacion = M("-1");
        qint32 id = 77;
        QString f = QString::fromLatin1(fecha);
        EXPECT_EQ(t.ImporteMoneda(M("2"), error, QString::fromLatin1(moneda), cotizacion, id, f),
            Moneda())
            << fecha;
        EXPECT_TRUE(error);
        // After a failed lookup the id is reset to 0 but the rate stays at -1, so a caller has to
        // check the error flag before using the rate.
        EXPECT_EQ(id, 0);
        EXPECT_EQ(cotizacion, M("-1"));
        EXPECT_FALSE(f.isEmpty());
    }
    // The second notice belongs to currency 3 and must show its description from TA_MONEDAS, not
    // just its code.
    EXPECT_TRUE(dialogos->Mostrados()[1].texto.contains(QStringLiteral("Euro")));
    // A code whose rate column the table lacks, or a date that is none, reaches the caller.
    for (const auto &[moneda, fecha] : {std::pair("   2", "01/03/2024 10:00:00"),
             std::pair("2; DROP", "01/03/2024 10:00:00"), std::pair("2", "mañana")}) {
        // These failures arrive as exceptions and leave the error flag false, so a caller must
        // handle both ways. The padded "   2" fails at a moment where the bare "2" finds 350: the
        // code has to come without blanks.
        bool error = false;
        Moneda cotizacion = M("-1");
        qint32 id = 0;
        // Read as UTF-8 because the invalid date contains a letter outside ASCII.
        QString f = QString::fromUtf8(fecha);
        EXPECT_THROW(
            t.ImporteMoneda(M("2"), error, QString::fromLatin1(moneda), cotizacion, id, f), ErrorVB)
            << moneda << " " << fecha;
        EXPECT_FALSE(error);
    }
}

} // namespace

namespace {

// Status bar held in memory: the keys are fixed at construction and the texts are kept for
// comparison. Panels are numbered from 1 and the vectors from 0, hence the subtraction; at() makes
// a panel number out of range throw instead of touching other memory.
class PanelesPrueba : public PanelesEstado
{
public:
    // Must be declared before textos: members are initialised in this order, and textos takes its
    // size from claves once the argument has been moved into it.
    std::vector<QString> claves;
    std::vector<QString> textos;
    explicit PanelesPrueba(std::vector<QString> c)
        : claves(std::move(c))
        , textos(claves.size())
    { }
    int CantidadPaneles() const override { return static_cast<int>(claves.size()); }
    QString Clave(int panel) const override { return claves.at(static_cast<size_t>(panel - 1)); }
    void FijarTexto(int panel, const QString &texto) override
    {
        textos.at(static_cast<size_t>(panel - 1)) = texto;
    }
};

TEST_F(PreciosPrueba, ImporteEnLaBarraDeEstado)
{
    clsTotales t;
    t.mTotalM3 = M("1.5");
    t.mTotalKG = M("20");
    PanelesPrueba barra({QStringLiteral("m3"), QStringLiteral("KG"), QStringLiteral("NETO"),
        QStringLiteral("TOTAL")});
    QString etiqueta;
    // Keys match in any case, "m3" as well as "KG". The panel text has no thousands separator,
    // 1234,50, while the label has one, 1.234,50.
    t.MuestraImporte(QStringLiteral("1234,5"), &barra, &etiqueta, {});
    const std::vector<QString> esperados = {QStringLiteral("M3: 1,50"), QStringLiteral("KG: 20,00"),
        QStringLiteral("NETO: 0,00"), QStringLiteral("1234,50")};
    EXPECT_EQ(barra.textos, esperados);
    EXPECT_EQ(etiqueta, QStringLiteral("1.234,50"));
    // With a net the total goes one panel before the last, and wins over its key; the
    // panel keyed NETO elsewhere shows the net.
    t.MuestraImporte(QStringLiteral("10"), &barra, nullptr, QStringLiteral("1500"));
    // The total lands on the third of four panels although its key is NETO, and the fourth still
    // shows the text of the previous call because this one does not write it.
    EXPECT_EQ(barra.textos[2], QStringLiteral("10,00"));
    EXPECT_EQ(barra.textos[3], QStringLiteral("1234,50"));
    PanelesPrueba conNeto({QStringLiteral("Neto"), QStringLiteral("BL"), QStringLiteral("TOTAL"),
        QStringLiteral("FECHA")});
    t.MuestraImporte(QStringLiteral("10"), &conNeto, nullptr, QStringLiteral("1500"));
    // The panel keyed FECHA stays empty: a key without a value of its own is left untouched.
    EXPECT_EQ(conNeto.textos,
        (std::vector<QString>{QStringLiteral("NETO: 1500,00"), QStringLiteral("BL: 0,00"),
            QStringLiteral("10,00"), QString()}));
    // Both the bar and the label are optional; with neither, the call must simply return.
    t.MuestraImporte(QStringLiteral("10"), nullptr, nullptr, {});
    PanelesPrueba uno({QStringLiteral("TOTAL")});
    // With a single panel, the one before the last would be number 0. The result must be ErrorVB,
    // not the out-of-range exception that at() would throw in the bar above.
    EXPECT_THROW(
        t.MuestraImporte(QStringLiteral("10"), &uno, nullptr, QStringLiteral("5")), ErrorVB);
}

} // namespace
