/*
 * Tests the payments model over an in-memory grid: the collected, advance, surcharge and change
 * figures, the withholdings by type, and the detection of duplicate payments and cheques. Most
 * tests lay out their lines with a helper that rebuilds the grid and sets the amount owed, then
 * run the model and read the boxes, members or cells it wrote. The helper leaves the discounts box
 * alone, so a value put there carries over to the next layout until it is replaced.
 */
#include "BaseNucleo.h"
#include "PagosTotales.h"
#include "RejillaTexto.h"

namespace {

// The payment grid with the given lines of (amount, remarks, type, account).
struct Linea
{
    const char *importe;
    const char *observaciones = "";
    const char *tipo = "";
    const char *cuenta = "";
};

class Pagos : public BaseNucleo
{
protected:
    // Assigns a new grid to the same object, since pagos was built over it. There is one row more
    // than there are lines because payments start at row 1, and the amount owed goes both to the
    // debits box and to the TOTAL field.
    void Lineas(std::initializer_list<Linea> lineas, const char *debitos = "100")
    {
        rejilla = RejillaMemoria(static_cast<int>(lineas.size()) + 1, 18);
        int f = 1;
        for (const auto &l : lineas) {
            rejilla.FijarTexto(f, PagosTotales::ColImporte, QString::fromUtf8(l.importe));
            rejilla.FijarTexto(
                f, PagosTotales::ColObservaciones, QString::fromUtf8(l.observaciones));
            rejilla.FijarTexto(f, PagosTotales::ColTipo, QString::fromUtf8(l.tipo));
            rejilla.FijarTexto(f, 0, QString::fromUtf8(l.cuenta));
            ++f;
        }
        campos.FijarCaja(QStringLiteral("TxtTot_Debitos"), QString::fromLatin1(debitos));
        campos.FijarTexto(QStringLiteral("TOTAL"), QString::fromLatin1(debitos));
    }
    // Hides the base method of the same name, which reads the record's fields; this one reads the
    // screen's boxes.
    QString Caja(const char *nombre) const { return campos.Caja(QString::fromLatin1(nombre)); }

    RejillaMemoria rejilla{1, 18};
    // Has to stay declared after rejilla: members are built in order of declaration, and this one
    // takes the grid in its constructor.
    PagosTotales pagos{p, campos, rejilla};
};

TEST_F(Pagos, LasCajasYElVueltoSalenDeLasLineas)
{
    struct Caso
    {
        std::initializer_list<Linea> lineas;
        const char *descuentos;
        const char *cobrado;
        const char *anticipo;
        const char *recargo;
        const char *vuelto;
        bool rojo;
        const char *celda;
    };
    // Against 100 owed, 60 and 50 leave 10 over, shown as advance and as change in red. In the
    // third case the @5 remark makes 5 of the 105 a surcharge, so nothing is left to give back.
    const Caso casos[] = {
        {{{""}}, "", "0,00", "0,00", "0,00", "Faltante: 100,00", false, "0,00"},
        {{{"60"}, {"50"}}, "", "110,00", "10,00", "0,00", "Su vuelto: 10,00", true, "60,00"},
        {{{"105", "@5"}}, "", "105,00", "0,00", "5,00", "Su vuelto: 0", false, "105,00"},
        {{{"100"}}, "", "100,00", "0,00", "0,00", "Su vuelto: 0", false, "100,00"},
        // A typed discount counts once.
        {{{"90"}}, "10", "100,00", "0,00", "0,00", "Su vuelto: 0", false, "90,00"},
    };
    for (const auto &caso : casos) {
        Lineas(caso.lineas);
        // Set after Lineas and in every case, blank included, so that no discount is inherited
        // from the case before.
        campos.FijarCaja(QStringLiteral("TxtTot_Descuentos"), QString::fromLatin1(caso.descuentos));
        const auto vuelto = pagos.MuestraVuelto();
        SCOPED_TRACE(caso.vuelto);
        EXPECT_EQ(Caja("TxtTot_Cobrado"), QString::fromLatin1(caso.cobrado));
        EXPECT_EQ(Caja("TxtAnticipo"), QString::fromLatin1(caso.anticipo));
        EXPECT_EQ(Caja("TxtImporteRecargo"), QString::fromLatin1(caso.recargo));
        EXPECT_EQ(Caja("TxtTot_Creditos"), QStringLiteral("0,00"));
        EXPECT_EQ(vuelto.texto, QString::fromLatin1(caso.vuelto));
        EXPECT_EQ(vuelto.enRojo, caso.rojo);
        // Amounts come back in the amount format, a blank one as a formatted zero.
        EXPECT_EQ(rejilla.Texto(1, PagosTotales::ColImporte), QString::fromLatin1(caso.celda));
    }
    Lineas({{"105", "@5"}});
    pagos.ObtieneTotales();
    EXPECT_EQ(pagos.TextoTotal(), QStringLiteral("Total :   105,00"));
    // The change lines written (negative lines of the cash account) are the change given;
    // a negative line of another account is none.
    campos.FijarCaja(QStringLiteral("TxtTot_Descuentos"), QString());
    // 121 less the 21 given back covers the 100, so no advance remains, yet the 21 is still
    // reported as change. The trailing blanks in the second account don't stop it from matching
    // EF.
    Lineas({{"121", "", "", "EF"}, {"-21", "", "", "EF  "}});
    auto vuelto = pagos.MuestraVuelto(true, QStringLiteral("EF"));
    EXPECT_EQ(vuelto.texto, QStringLiteral("Su vuelto: 21,00"));
    EXPECT_TRUE(vuelto.enRojo);
    EXPECT_EQ(Caja("TxtAnticipo"), QStringLiteral("0,00"));
    // The amounts are the same, but the negative line belongs to CH, so the text goes back to zero
    // change.
    Lineas({{"121", "", "", "EF"}, {"-21", "", "", "CH"}});
    vuelto = pagos.MuestraVuelto(true, QStringLiteral("EF"));
    EXPECT_EQ(vuelto.texto, QStringLiteral("Su vuelto: 0"));
    EXPECT_FALSE(vuelto.enRojo);
}

TEST_F(Pagos, LasRetencionesSeSumanPorTipo)
{
    // The type is compared without regard to case or outer blanks: RI and ri add up to 15, and the
    // padded RB gives 7. The 9 of RO enters none of the three totals checked.
    Lineas(
        {{"10", "", "RI"}, {"5", "", "ri"}, {"7", "", " RB "}, {"3", "", "RG"}, {"9", "", "RO"}});
    pagos.ObtieneTotales();
    EXPECT_EQ(p.mTotalRetIVA, M("15"));
    EXPECT_EQ(p.mTotalRetIB, M("7"));
    EXPECT_EQ(p.mTotalRetGan, M("3"));
}

TEST_F(Pagos, SoloUnPagoDobleEsDuplicado)
{
    // The voucher paid twice: refused, once.
    Lineas({{"100"}, {"100"}, {"-100"}});
    // The expected box is queued before the call that raises it; the call then returns true to
    // report the duplicate.
    dialogos->MsgBox(vb::OK, QStringLiteral("Medios de pago incorrectos, verifique duplicados."));
    EXPECT_TRUE(pagos.ObtieneTotales());
    // The voucher is paid once by 60 and 40 together and again by the single 100, so a duplicate
    // need not be two equal lines.
    Lineas({{"60"}, {"40"}, {"100"}, {"-100"}});
    dialogos->MsgBox(vb::OK, QStringLiteral("verifique duplicados"));
    EXPECT_TRUE(pagos.ObtieneTotales());
    // A note of twice the voucher and its change line: no duplicate.
    Lineas({{"100"}, {"-50"}}, "50");
    EXPECT_FALSE(pagos.ObtieneTotales());
    // One note of 200 with 99.99 back leaves 100.01, a cent over the voucher, and is still no
    // duplicate.
    Lineas({{"200"}, {"-99.99"}});
    EXPECT_FALSE(pagos.ObtieneTotales());
}

// The last argument is the row being edited, which is skipped so that a cheque does not match
// itself; the result is the row of the other match, or 0 for none. Rows 2 and 4 match each other
// despite the blank and the lower case. Row 3 would join into the same 11A123 as row 2, so
// comparing joined text would confuse them.
TEST_F(Pagos, ElChequeSeComparaCampoPorCampo)
{
    rejilla = RejillaMemoria(5, 18);
    const auto cheque = [&](int f, const char *banco, const char *serie, const char *numero) {
        rejilla.FijarTexto(f, PagosTotales::ColBanco, QString::fromLatin1(banco));
        rejilla.FijarTexto(f, PagosTotales::ColSerie, QString::fromLatin1(serie));
        rejilla.FijarTexto(f, PagosTotales::ColNumero, QString::fromLatin1(numero));
    };
    cheque(2, "11", "A", "123");
    cheque(3, "1", "1A", "123");
    cheque(4, "11 ", "a", "123");
    EXPECT_EQ(pagos.PagoCpteMPDuplicado(
                  QStringLiteral("11"), QStringLiteral("A"), QStringLiteral("123"), 4),
        2);
    EXPECT_EQ(pagos.PagoCpteMPDuplicado(
                  QStringLiteral("11"), QStringLiteral("A"), QStringLiteral("123"), 2),
        4);
    // The same digits split another way are another cheque.
    EXPECT_EQ(pagos.PagoCpteMPDuplicado(
                  QStringLiteral("1"), QStringLiteral("1A"), QStringLiteral("123"), 3),
        0);
    EXPECT_EQ(PagosTotales::FNTC(), QStringLiteral("CB"));
}

} // namespace
