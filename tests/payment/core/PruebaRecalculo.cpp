/*
 * Checks how totals are worked out from the screen's amounts when advances, discounts, surcharges
 * and VAT meet. One parameterised body serves the table of cases: it writes the setting and the
 * surcharge grid, lets the case fill the screen fields in p, calls Cargar and compares the boxes
 * as displayed text. The purchase tests after it use the same base fixture directly, for cascading
 * discounts and for the total shown.
 */
#include "BaseNucleo.h"
#include "FrmMvVentas.h"
#include "RejillaTexto.h"
#include "clsUtilidades.h"

#include <functional>

namespace {

struct CasoRecalculo
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold no blanks
    // or punctuation.
    const char *nombre;
    std::function<void(PantallaTotales &)> preparar;
    bool recargoSinIva;
    const char *recargoNeto; // the surcharge row of the host's grid (none when null)
    const char *recargo;
    // The expected values are the boxes' texts, with decimal comma and two decimals, so the
    // rounding for display is tested too.
    const char *netoGravado;
    const char *netoNoGravado;
    const char *importeIva;
    const char *subtotal;
};

// BaseNucleo already brings the gtest Test base, so just the parameter interface is added;
// TestWithParam would bring a second Test.
class Recalculo : public BaseNucleo, public ::testing::WithParamInterface<CasoRecalculo>
{
};

TEST_P(Recalculo, ElCasoDaLasCajas)
{
    const auto &caso = GetParam();
    GrabaDfg(QStringLiteral("cfgRecargoTJTSinIVA"),
        caso.recargoSinIva ? QStringLiteral("SI") : QStringLiteral("NO"));
    // The surcharge row in the sales host form's other-concepts grid, where the screen reads
    // it; the word with a leading blank is no surcharge.
    RejillaMemoria &otros = Sesion::Actual().Modulo<FrmMvVentas>().MSFlexGrid3;
    // A fresh grid drops whatever rows the host form held. Row 1 stays empty when the case has no
    // surcharge.
    otros = RejillaMemoria(3, 3);
    otros.FijarTexto(2, 0, QStringLiteral(" Recargo"));
    // The decoy amount is large on purpose: if this row were taken, the 1000 would show in the
    // boxes.
    otros.FijarTexto(2, 2, QStringLiteral("1000"));
    // recargo is read just when recargoNeto is set, so a case gives both or neither. Column 1
    // holds the surcharge without VAT, column 2 with it.
    if (caso.recargoNeto) {
        otros.FijarTexto(1, 0, QStringLiteral("RECARGO"));
        otros.FijarTexto(1, 1, QString::fromLatin1(caso.recargoNeto));
        otros.FijarTexto(1, 2, QString::fromLatin1(caso.recargo));
    }
    // Set before preparar runs, so that a case can replace the rate, as the one at 10,5 does.
    p.pAlicIVA = QStringLiteral("21");
    caso.preparar(p);
    Cargar();
    EXPECT_EQ(Caja("NetoGravado"), QString::fromLatin1(caso.netoGravado));
    EXPECT_EQ(Caja("NetoNoGravado"), QString::fromLatin1(caso.netoNoGravado));
    EXPECT_EQ(Caja("ImporteIVA"), QString::fromLatin1(caso.importeIva));
    EXPECT_EQ(Caja("SubTOTAL"), QString::fromLatin1(caso.subtotal));
    // A second run with nothing changed gives the same boxes: nothing is applied twice.
    const auto antes = campos.Todos();
    nucleo.mRecalcularIVA = true;
    nucleo.CalcularTotales(true, true);
    for (size_t i = 0; i < antes.size(); ++i)
        EXPECT_EQ(campos.Todos()[i].texto, antes[i].texto) << antes[i].dataField.toStdString();
}

// Takes the partial, the taxed net and the untaxed net, in that order. The returned lambda
// outlives this call, so it copies the pointers; they stay valid because the arguments are string
// literals.
const auto base = [](const char *parcial, const char *g, const char *u) {
    return [=](PantallaTotales &p) {
        p.pParcial = M(parcial);
        p.pNetoGravado = M(g);
        p.pNetoNoGravado = M(u);
    };
};

INSTANTIATE_TEST_SUITE_P(Totales, Recalculo,
    ::testing::Values(CasoRecalculo{"Anticipo30",
                          [](PantallaTotales &p) {
                              // The advance comes off the taxed net first: 100 - 30 = 70, and 21 %
                              // of 70 is 14,70. The untaxed 50 is left whole.
                              base("150", "100", "50")(p);
                              p.pImporteFCAnticipo = M("30");
                          },
                          false, nullptr, nullptr, "70,00", "50,00", "14,70", "120,00"},
        CasoRecalculo{"Anticipo130",
            [](PantallaTotales &p) {
                // The advance exceeds the taxed net: 100 of it brings that net to zero and the
                // other 30 comes off the untaxed net, 50 - 30 = 20.
                base("150", "100", "50")(p);
                p.pImporteFCAnticipo = M("130");
            },
            false, nullptr, nullptr, "0,00", "20,00", "0,00", "20,00"},
        CasoRecalculo{"Anticipo100",
            [](PantallaTotales &p) {
                // The boundary: the advance uses up the taxed net exactly and nothing spills over
                // to the untaxed 50.
                base("150", "100", "50")(p);
                p.pImporteFCAnticipo = M("100");
            },
            false, nullptr, nullptr, "0,00", "50,00", "0,00", "50,00"},
        // The advance also comes off the main-rate base, so the IVA follows the net.
        CasoRecalculo{"AnticipoConBaseDeTasa",
            [](PantallaTotales &p) {
                // With the rate's base left at 100 the IVA would be 21,00; 14,70 shows it was cut
                // to 70 as well.
                base("100", "100", "0")(p);
                p.pNetoGravado1 = M("100");
                p.pImporteFCAnticipo = M("30");
            },
            false, nullptr, nullptr, "70,00", "0,00", "14,70", "70,00"},
        CasoRecalculo{"RecargoGravadoFueraDelDescuento",
            [](PantallaTotales &p) {
                // The net of 110 includes the surcharge of 10. The discount acts on the other 100,
                // giving 90, and the surcharge comes back: 100. The subtotal discounts the whole
                // partial instead: 110 - 11 = 99.
                base("110", "110", "0")(p);
                p.pDescuento = 10;
            },
            false, "10", "12.1", "100,00", "0,00", "21,00", "99,00"},
        // The base at the general rate loses the surcharge and gets it back with the taxed
        // base; the base at another rate keeps it out of the discount's way.
        CasoRecalculo{"RecargoEnLaBaseDeLaTasaGeneral",
            [](PantallaTotales &p) {
                base("110", "110", "0")(p);
                p.pNetoGravado1 = M("110");
                p.pDescuento = 10;
            },
            false, "10", "12.1", "100,00", "0,00", "21,00", "99,00"},
        CasoRecalculo{"RecargoFueraDeLaBaseDeOtraTasa",
            [](PantallaTotales &p) {
                // The IVA here is 10,5 % of 99, that is 10,395 shown as 10,40, while the net box
                // still says 100,00.
                base("110", "110", "0")(p);
                p.pAlicIVA = QStringLiteral("10,5");
                p.pNetoGravado1 = M("110");
                p.pDescuento = 10;
            },
            false, "10", "12.1", "100,00", "0,00", "10,40", "99,00"},
        CasoRecalculo{"RecargoExento",
            [](PantallaTotales &p) {
                // With the setting at SI the surcharge sits in the untaxed net at its amount with
                // VAT: 20 - 12,10 = 7,90, less 10 % is 7,11, plus 12,10 is 19,21.
                base("20", "0", "20")(p);
                p.pDescuento = 10;
            },
            true, "10", "12.1", "0,00", "19,21", "0,00", "18,00"},
        // A services discount on a base at one rate cuts that base as much as the net.
        CasoRecalculo{"DescuentoDeServiciosEnLaBaseDeTasa",
            [](PantallaTotales &p) {
                // 10 % of the 100 in services is 10, so net and base both fall from 200 to 190,
                // and 21 % of 190 is 39,90.
                base("200", "200", "0")(p);
                p.pNetoGravado1 = M("200");
                p.pServiciosSinIVA = M("100");
                p.pNetoGravadoServicios = M("100");
                p.pDescuento1 = 10;
            },
            false, nullptr, nullptr, "190,00", "0,00", "39,90", "190,00"},
        // Each kind's discount takes its share of the untaxed net of that kind only.
        CasoRecalculo{"DescuentosDeTipoSobreElNoGravadoDeCadaTipo",
            [](PantallaTotales &p) {
                // Services lose 10 % of 100 and parts 50 % of 200: 300 - 10 - 100 = 190.
                base("300", "0", "300")(p);
                p.pServiciosSinIVA = p.pNetoNOGravadoServicios = M("100");
                p.pRepuestosSinIVA = p.pNetoNOGravadoInsumos = M("200");
                p.pDescuento1 = 10;
                p.pDescuento2 = 50;
            },
            false, nullptr, nullptr, "0,00", "190,00", "0,00", "190,00"},
        CasoRecalculo{"CompraConIvaDerivado",
            [](PantallaTotales &p) {
                // The IVA set beforehand, 20,50, does not survive: the box shows 21 % of 100.
                base("100", "100", "0")(p);
                p.pEsProveedores = true;
                p.pImporteIVA = M("20.5");
            },
            false, nullptr, nullptr, "100,00", "0,00", "21,00", "100,00"}),
    [](const auto &info) { return std::string(info.param.nombre); });

class RecalculoCompras : public BaseNucleo
{
};

// Each percentage applies to what the one before left: 10 % of 1000 is 100, then 5 % of 900 is 45.
// The members hold the amounts taken off, the boxes the remainder, and the fifth box repeats 855
// as no later discount is set. The partial itself stays at 1000.
TEST_F(RecalculoCompras, LosDescuentosEnCascadaParten)
{
    GrabaDfg(QStringLiteral("UsaMultiplesDescuentosCompras"), QStringLiteral("SI"));
    p.pEsProveedores = true;
    p.pParcial = p.pNetoGravado = M("1000");
    p.pAlicIVA = QStringLiteral("21");
    p.PorcMDescuento1 = 10;
    p.PorcMDescuento2 = 5;
    Cargar();
    EXPECT_EQ(p.ImpMDescuento1, M("100"));
    EXPECT_EQ(p.ImpMDescuento2, M("45"));
    EXPECT_EQ(Caja("ImpMDescuento1"), QStringLiteral("900"));
    EXPECT_EQ(Caja("ImpMDescuento2"), QStringLiteral("855"));
    EXPECT_EQ(Caja("ImpMDescuento5"), QStringLiteral("855"));
    EXPECT_EQ(nucleo.totalDescontado, QStringLiteral("145"));
    EXPECT_EQ(p.pParcial, M("1000"));
    EXPECT_EQ(Caja("NetoGravado"), QStringLiteral("855,00"));
    EXPECT_EQ(p.pImporteIVA, M("179.55"));
}

// A computed total one cent away from the displayed 100,00 leaves it alone; three cents away
// replaces it, in the member and in both boxes. CalcularTotales is called directly so that the IVA
// set by hand is the one added.
TEST_F(RecalculoCompras, ElTotalMostradoNoSeMuevePorDosCentavos)
{
    p.pEsProveedores = true;
    p.pParcial = p.pNetoGravado = M("100");
    campos.FijarCaja(QStringLiteral("TxtTot_Debitos"), QStringLiteral("100,00"));
    p.pImporteIVA = M("0.01");
    nucleo.CalcularTotales(false, false);
    EXPECT_EQ(p.pTotal, M("100"));
    p.pImporteIVA = M("0.03");
    nucleo.CalcularTotales(false, false);
    EXPECT_EQ(p.pTotal, M("100.03"));
    EXPECT_EQ(campos.Caja(QStringLiteral("TxtTot_Debitos")), QStringLiteral("100,03"));
    EXPECT_EQ(Caja("total"), QStringLiteral("100,03"));
}

// The thousands point must survive the way back: 12.100,00 has to read as 12100, not as 12,1.
TEST_F(RecalculoCompras, ElTotalMilesSeLeeBien)
{
    p.pParcial = p.pNetoGravado = M("10000");
    p.pAlicIVA = QStringLiteral("21");
    Cargar();
    EXPECT_EQ(Caja("TOTAL"), QStringLiteral("12.100,00"));
    EXPECT_EQ(clsUtilidades::ValorMoneda(Caja("TOTAL")), M("12100"));
}

} // namespace
