/*
 * Lays out the three collection lists on real ListaVista widgets, then checks their columns, row
 * keys and cell texts. The layout test compares Encolumnar's result with tables of keys, captions
 * and widths, measuring with each list's own font and delegate. The key test passes composed keys
 * and voucher texts to the functions that split them, so both directions must agree. The last test
 * covers the list itself: a repeated key is refused, and ItemCheck is raised by a direct change of
 * the box but not by SetMarcada. Each test builds its own lists.
 */
#include "DisenoListas.h"
#include "ErrorVB.h"
#include "ListaVista.h"

#include <QFontMetrics>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace {

// The width the list's delegate asks for a cell of that column holding the text.
int CeldaNecesita(ListaVista &lista, int columna, const char *texto)
{
    // The probe row has no caption, so its text comes from SetSubItem alone, in column 0 as in the
    // others.
    auto *fila = lista.AgregarFila(QStringLiteral("prueba"), QString());
    lista.SetSubItem(fila, columna, QString::fromUtf8(texto));
    // initFrom takes palette, direction and metrics from the widget but leaves the item's font
    // alone, so font and metrics are set by hand below.
    QStyleOptionViewItem opcion;
    opcion.initFrom(&lista);
    // The font the view paints its cells in.
    opcion.font = lista.font();
    opcion.fontMetrics = QFontMetrics(opcion.font);
    const int ancho
        = lista.itemDelegate()
              ->sizeHint(opcion, lista.model()->index(lista.indexOfTopLevelItem(fila), columna))
              .width();
    // Keys are unique in a list, so a row left here would make the next call throw on "prueba".
    // This empties the whole list: call it only where the rows can go.
    lista.LimpiarFilas();
    return ancho;
}

} // namespace

TEST(DisenoListas, ColumnasDeLasTresListas)
{
    ListaVista l1, l2, l3;
    l1.SetCasillas(true);
    // The second pass runs on columns already there: a layout that only appended would give 22
    // columns here and 8 in the other two lists.
    for (int vez = 0; vez < 2; ++vez) {
        DisenoListas::Encolumnar(l1, l2, l3);
        ASSERT_EQ(l1.CantidadColumnas(), 11) << "not doubled the second time";
        EXPECT_EQ(l2.CantidadColumnas(), 4);
        EXPECT_EQ(l3.CantidadColumnas(), 4);
    }
    // Key, caption and width in capital "X"s of the list's font, left-aligned, in order.
    struct Columna
    {
        const char *clave;
        const char *titulo;
        int equis;
    };
    // A row's position is the column index expected of it. Key and caption can differ, as in
    // TC_SNL and "Comprobante".
    const Columna comprobantes[]
        = {{"Fecha", "Fecha", 13}, {"Cliente", "Cliente", 30}, {"TC_SNL", "Comprobante", 16},
            {"Importe", "Importe Original", 15}, {"Pagado", "Pagado", 15}, {"Saldo", "Saldo", 15},
            {"Cobrado", "Cobrado", 15}, {"Concepto", "Concepto", 15}, {"Guia", "Guia", 15},
            {"Cant_Bl", "Cant Bl", 15}, {"Cant_Kg", "Cant Kg", 15}};
    // Widths belong to the list, not to the key: TC_SNL takes 17 here and 16 among the vouchers.
    const Columna movimientos[] = {{"Fecha", "Fecha", 13}, {"Concepto", "Concepto", 30},
        {"Importe", "Importe Original", 15}, {"TC_SNL", "Comprobante", 17}};
    // The table comes in as a reference to an array, so its size is kept and the same loop serves
    // 11 columns and 4.
    const auto comparar = [](ListaVista &lista, const auto &columnas) {
        const QFontMetrics medida(lista.font());
        int i = 0;
        for (const Columna &c : columnas) {
            EXPECT_EQ(lista.IndiceColumna(QString::fromUtf8(c.clave)), i) << c.clave;
            EXPECT_EQ(lista.TituloColumna(i), QString::fromUtf8(c.titulo)) << c.clave;
            // The "X"s are measured as one string, not as one "X" times the count, which rounding
            // could make differ.
            const int equis = medida.horizontalAdvance(QString(c.equis, u'X'));
            if (qstrcmp(c.clave, "Fecha") == 0) {
                // Never narrower than its "X"s, and a date and time shows whole (the check
                // box of the voucher list takes room in that column too).
                EXPECT_GE(lista.columnWidth(i), equis);
                EXPECT_GE(lista.columnWidth(i), CeldaNecesita(lista, 0, "27/12/2026 11:05:00"));
            } else {
                EXPECT_EQ(lista.columnWidth(i), equis) << c.clave;
            }
            const int alineacion = lista.headerItem()->textAlignment(i);
            // Only the right and centre bits are refused, so an alignment never set (0) also
            // counts as left.
            EXPECT_EQ(alineacion & (Qt::AlignRight | Qt::AlignHCenter), 0) << c.clave;
            ++i;
        }
    };
    comparar(l1, comprobantes);
    comparar(l2, movimientos);
    comparar(l3, movimientos);
    EXPECT_EQ(l3.IndiceColumna(QStringLiteral("tc_snl")), 3) << "keys without regard to case";
    EXPECT_EQ(l1.IndiceColumna(QStringLiteral("Nada")), -1);
}

TEST(DisenoListas, ClavesYCeldas)
{
    // A key has no separators; its parts are found by position: one prefix character, the type
    // padded to 4, the 13 characters of the id, then the account. PartirClave also takes the
    // padding off the type again.
    const QString clave = QStringLiteral("d")
        + DisenoListas::CuerpoClave(
            QStringLiteral("FC"), QStringLiteral("000100000101A"), QStringLiteral("1130001"));
    EXPECT_EQ(clave, QStringLiteral("dFC  000100000101A1130001"));
    const auto partes = DisenoListas::PartirClave(clave);
    EXPECT_EQ(partes.tc, QStringLiteral("FC"));
    EXPECT_EQ(partes.idComprobante, QStringLiteral("000100000101A"));
    EXPECT_EQ(partes.cuenta, QStringLiteral("1130001"));

    const QString comprobante
        = DisenoListas::TextoComprobante(QStringLiteral("FC  "), QStringLiteral("000100000101A"));
    EXPECT_EQ(comprobante, QStringLiteral("FC 000100000101A"));
    QString tc, id;
    ASSERT_TRUE(DisenoListas::PartirComprobante(comprobante, tc, id));
    EXPECT_EQ(tc, QStringLiteral("FC"));
    EXPECT_EQ(id, QStringLiteral("000100000101A"));

    // In parentheses go the last four characters of the account, 1130001 giving 0001; a shorter
    // account such as 12 goes in whole.
    EXPECT_EQ(DisenoListas::TextoCliente(QStringLiteral("GARCIA"), QStringLiteral("1130001")),
        QStringLiteral("GARCIA (0001)"));
    EXPECT_EQ(DisenoListas::TextoCliente(QStringLiteral("X"), QStringLiteral("12")),
        QStringLiteral("X (12)"));
    // Amounts are padded on the left to 15 characters and quantities to 12, with a comma for
    // decimals and a point for thousands.
    EXPECT_EQ(DisenoListas::TextoImporte(Moneda::Leer(QStringLiteral("1234,5")).value()),
        QStringLiteral("       1.234,50"));
    EXPECT_EQ(DisenoListas::TextoCantidad(Moneda::DesdeEntero(12)), QStringLiteral("       12,00"));
    // Three decimals are not read back as a thousands group (rounding is half to even).
    EXPECT_EQ(DisenoListas::TextoCantidad(Moneda::Leer(QStringLiteral("2,125")).value()),
        QStringLiteral("        2,12"));
    EXPECT_EQ(DisenoListas::TextoImporte(Moneda::Leer(QStringLiteral("1,125")).value()),
        QStringLiteral("           1,12"));
    // The plain form has no padding and drops the trailing zero of the cents.
    EXPECT_EQ(DisenoListas::TextoImportePlano(Moneda::Leer(QStringLiteral("150,50")).value()),
        QStringLiteral("150,5"));
    // The customer text is cut at 30 characters, here after "SUC", before the voucher is added;
    // the complete form below keeps all of it.
    EXPECT_EQ(DisenoListas::ConceptoCorto(
                  QStringLiteral("SUPERMERCADO EL SOL S.R.L. SUCURSAL 2 (0003)"), comprobante),
        QStringLiteral("SUPERMERCADO EL SOL S.R.L. SUC Cob. FC 000100000101A"));
    EXPECT_EQ(DisenoListas::ConceptoCompleto(QStringLiteral("A (0001)"), comprobante),
        QStringLiteral("A (0001) Cob. FC 000100000101A"));
}

TEST(ListaVista, ClavesUnicasYCasillas)
{
    ListaVista lista;
    lista.SetCasillas(true);
    lista.AgregarColumna(QStringLiteral("A"), QStringLiteral("A"), 10);
    auto *fila = lista.AgregarFila(QStringLiteral("k1"), QStringLiteral("uno"));
    // The refused row must leave nothing behind, hence the count of 1 after the throw.
    EXPECT_THROW(lista.AgregarFila(QStringLiteral("k1"), QStringLiteral("otro")), ErrorVB);
    EXPECT_EQ(lista.CantidadFilas(), 1);

    int avisos = 0;
    QObject::connect(&lista, &ListaVista::ItemCheck, [&] { ++avisos; });
    lista.SetMarcada(fila, true);
    EXPECT_TRUE(ListaVista::Marcada(fila));
    EXPECT_EQ(avisos, 0) << "code does not raise ItemCheck";
    fila->setCheckState(0, Qt::Unchecked); // as the operator's click does
    EXPECT_EQ(avisos, 1);
    // A new text in the check box's column changes the item too, but not its box, so the count
    // stays at 1.
    lista.SetSubItem(fila, 0, QStringLiteral("dos"));
    EXPECT_EQ(avisos, 1);
}
