/*
 * Checks how a list of offers becomes display rows, each with a mark and formatted texts, and how
 * web addresses and picture names are filtered. The offers are dated relative to one fixed day
 * that is also passed as today, so the results do not depend on the clock.
 */
#include "PreciosReferencia.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

PrecioReferencia Oferta(int diasDesdeHoy, double precio, int cantidad = 1, bool hay = true)
{
    PrecioReferencia r;
    r.commerce = u"C"_s + QString::number(precio);
    r.priceDate = QDate(2024, 3, 7).addDays(diasDesdeHoy);
    r.currentPrice = Moneda::DesdeDouble(precio);
    r.availableQuantity = cantidad;
    r.isAvailable = hay;
    return r;
}

using M = FilaPrecioReferencia::Marca;

} // namespace

// The best current offer and the stale ones, over the cases of the list.
TEST(PreciosReferencia, MejorOfertaYVencidas)
{
    const QDate hoy(2024, 3, 7);
    // An offer five days old is marked Vencida and one four days old is not, though neither can be
    // Mejor. Having no stock, or not being available, also gives Vencida even for today's date,
    // while an offer dated three days ahead can still be Mejor.
    const struct
    {
        std::vector<PrecioReferencia> ofertas;
        std::vector<M> marcas;
    } casos[] = {
        {{Oferta(0, 100), Oferta(0, 90)}, {M::Ninguna, M::Mejor}},
        {{Oferta(0, 90), Oferta(0, 90)}, {M::Mejor, M::Ninguna}}, // ties keep the first
        {{Oferta(-1, 50), Oferta(0, 90)}, {M::Ninguna, M::Mejor}}, // yesterday is never best
        {{Oferta(-5, 50), Oferta(-4, 60)}, {M::Vencida, M::Ninguna}},
        {{Oferta(0, 50, 0), Oferta(0, 60, 2, false)}, {M::Vencida, M::Vencida}},
        {{Oferta(3, 70)}, {M::Mejor}},
    };
    for (const auto &c : casos) {
        const auto filas = FilasPreciosReferencia(c.ofertas, hoy);
        // The loop indexes marcas by the rows' positions, so a different count has to stop the
        // test here.
        ASSERT_EQ(filas.size(), c.marcas.size());
        for (size_t i = 0; i < filas.size(); ++i)
            EXPECT_EQ(filas[i].marca, c.marcas[i]) << c.ofertas[i].commerce.toStdString();
    }
    PrecioReferencia r = Oferta(0, 12.5, 12);
    const FilaPrecioReferencia f = FilasPreciosReferencia({r}, hoy).front();
    EXPECT_EQ(f.fecha, u"07/03/24"_s);
    EXPECT_EQ(f.precio, u"$ 12,50"_s);
    EXPECT_EQ(f.cantidad, u"12"_s);
    EXPECT_EQ(f.disponible, u"SI"_s);
}

// Only web addresses are opened; the cached picture's name is safe and never empty.
TEST(PreciosReferencia, DireccionesYNombresDeImagen)
{
    EXPECT_TRUE(EsDireccionWeb(u"https://uno.example/p?q=1"_s));
    EXPECT_TRUE(EsDireccionWeb(u" http://ml.example/q "_s));
    for (const char *d : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x/y", "//x/y",
             "cmd.exe", "http://", ""})
        EXPECT_FALSE(EsDireccionWeb(QString::fromLatin1(d))) << d;
    // The name is cut at its first dot, so a.b.jpeg gives a.jpg. A name that starts with a dot
    // leaves nothing and falls back to the second argument, and slashes inside a name become
    // underscores.
    EXPECT_EQ(NombreImagenProducto(u"abc.png"_s, u"779"_s), u"abc.jpg"_s);
    EXPECT_EQ(NombreImagenProducto(u"a.b.jpeg"_s, u"779"_s), u"a.jpg"_s);
    EXPECT_EQ(NombreImagenProducto({}, u"779"_s), u"779.jpg"_s);
    EXPECT_EQ(NombreImagenProducto(u"../../etc/x"_s, u"779"_s), u"779.jpg"_s);
    EXPECT_EQ(NombreImagenProducto(u"sub/dir/foto.png"_s, u"779"_s), u"sub_dir_foto.jpg"_s);
}
