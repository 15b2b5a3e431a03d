#include "BaseNucleo.h"
#include "clsUtilidades.h"

#include <vector>

namespace {

struct CasoValidacion
{
    const char *nombre;
    const char *campo;
    const char *texto;
    bool compra;
    bool desbloqueado;
    const char *mensaje; // null: accepted
};

class Validacion : public BaseNucleo, public ::testing::WithParamInterface<CasoValidacion>
{
};

TEST_P(Validacion, ElCampoDaSuMensaje)
{
    const auto &caso = GetParam();
    Sesion::Actual().gMaxDto = M("10");
    p.pEsProveedores = caso.compra;
    p.pParcial = p.pNetoGravado = p.pServiciosSinIVA = M("1000");
    p.pAlicIVA = QStringLiteral("21");
    Cargar();
    campos.Buscar(QString::fromLatin1(caso.campo)).bloqueado = !caso.desbloqueado;
    if (caso.mensaje)
        dialogos->MsgBox(vb::OK, QString::fromUtf8(caso.mensaje));
    EXPECT_EQ(Teclear(caso.campo, caso.texto), caso.mensaje == nullptr);
    EXPECT_EQ(nucleo.mValidacionFallida, caso.mensaje != nullptr);
    if (caso.mensaje) {
        ASSERT_FALSE(dialogos->Mostrados().empty());
        EXPECT_EQ(dialogos->Mostrados().back().texto, QString::fromUtf8(caso.mensaje));
        EXPECT_EQ(dialogos->Mostrados().back().titulo, QStringLiteral("Aviso al operador!!"));
    }
}

const char *const kAlic = "La Alicuota de Iva debe ser mayor a cero y menor o igual a 100";
const char *const kPorc = "El Porcentaje debe ser >= 0 y <= 100";

INSTANTIATE_TEST_SUITE_P(Totales, Validacion,
    ::testing::Values(CasoValidacion{"AlicCero", "AlicIva", "0", false, true, nullptr},
        CasoValidacion{"AlicCien", "AlicIva", "100", false, true, nullptr},
        CasoValidacion{"AlicPasada", "AlicIva", "100.01", false, true, kAlic},
        CasoValidacion{"AlicNegativa", "AlicIva", "-1", false, true, kAlic},
        CasoValidacion{"AlicLetrasEsCero", "alicIVA2", "abc", false, true, nullptr},
        CasoValidacion{
            "RecargoLetras", "AlicIvaRec", "abc", false, true, "El campo debe ser numerico!!!"},
        CasoValidacion{
            "ImporteIvaLetras", "ImporteIVA", "12x", false, true, "El campo debe ser numerico!!!"},
        CasoValidacion{
            "PercepcionLetras", "PercepIB", "x", false, true, "El Campo debe ser numerico"},
        CasoValidacion{"DescuentoEnElMaximo", "PorcentDescuento", "10", false, true, nullptr},
        CasoValidacion{"DescuentoSobreElMaximo", "PorcentDescuento", "10.5", false, true,
            "* No se puede ingresar un descuento mayor al 10 %"},
        CasoValidacion{"CienPorCientoPasa", "PorcentDescuento", "100", false, true, nullptr},
        CasoValidacion{"CompraSinMaximo", "PorcentDescuento", "50", true, true, nullptr},
        CasoValidacion{"DescuentoFueraDeRango", "PorcentDescuento", "101", false, true, kPorc},
        CasoValidacion{"PestanaSinMaximo", "PorcentDescuento1", "20", false, true, nullptr},
        CasoValidacion{"PestanaSinImporte", "PorcentDescuento2", "5", false, true,
            "No puede descontar Articulos porque el Importe es 0.00"},
        CasoValidacion{"PestanaCeroSinImporte", "PorcentDescuento3", "0", false, true, nullptr},
        CasoValidacion{
            "TotalNegativoLibre", "TOTAL", "-5", false, true, "Debe ingresar un positivo."},
        CasoValidacion{"TotalNegativoBloqueado", "total", "-5", false, false, nullptr},
        CasoValidacion{
            "TotalLetras", "Total", "abc", false, false, "Debe Ingresar un valor numérico."},
        CasoValidacion{"SinRegla", "SubTOTAL", "abc", false, true, nullptr}),
    [](const auto &info) { return std::string(info.param.nombre); });

class ValidacionDescuentos : public BaseNucleo
{
};

// A discount above the maximum is refused after it is taken: the member and the previous
// text hold it, and the totals are not recomputed.
TEST_F(ValidacionDescuentos, UnDescuentoSobreElMaximoQuedaTomadoSinRecalcular)
{
    Sesion::Actual().gMaxDto = M("10");
    p.pParcial = p.pNetoGravado = M("1000");
    p.pAlicIVA = QStringLiteral("21");
    Cargar();
    dialogos->MsgBox(vb::OK, QStringLiteral("descuento mayor"));
    EXPECT_FALSE(Teclear("PorcentDescuento", "50"));
    EXPECT_DOUBLE_EQ(p.pDescuento, 50);
    EXPECT_EQ(nucleo.TextoPrevio(QStringLiteral("PorcentDescuento")), QStringLiteral("50"));
    EXPECT_TRUE(nucleo.mRecalcularIVA);
    EXPECT_TRUE(p.pImporteDescuento.EsCero());
    EXPECT_EQ(Caja("TOTAL"), QStringLiteral("1.210,00"));
}

// A discount amount is what comes off the voucher's total: its percentage of the TOTAL box
// becomes the general discount, which the totals then apply to the partial.
TEST_F(ValidacionDescuentos, ElImporteSeVuelvePorcentajeDelTotal)
{
    Sesion::Actual().gMaxDto = M("50");
    p.pParcial = p.pNetoGravado = M("1000");
    p.pAlicIVA = QStringLiteral("21");
    Cargar();
    ASSERT_EQ(Caja("TOTAL"), QStringLiteral("1.210,00"));
    EXPECT_TRUE(Teclear("ImpDescuento", "121"));
    EXPECT_DOUBLE_EQ(p.pDescuento, 10);
    EXPECT_EQ(p.pImporteDescuento, M("100"));
    EXPECT_EQ(Caja("ImpDescuento"), QStringLiteral("100,00"));
    EXPECT_EQ(Caja("NetoGravado"), QStringLiteral("900,00"));
    EXPECT_EQ(p.pImporteIVA, M("189"));
    EXPECT_EQ(Caja("TOTAL"), QStringLiteral("1.089,00"));
    // The amount the box shows again changes nothing.
    EXPECT_TRUE(Teclear("ImpDescuento", "100,00"));
    EXPECT_DOUBLE_EQ(p.pDescuento, 10);
    // The percentage is kept at four decimals: 50 of 1089 is 4,5914 %.
    EXPECT_TRUE(Teclear("ImpDescuento", "50"));
    EXPECT_DOUBLE_EQ(p.pDescuento, 4.5914);
    EXPECT_EQ(Caja("PorcentDescuento"), QStringLiteral("4,59"));
    // 200 of a total of 1089 with its VAT is 18,3655 % of the net: 183,66 off it.
    EXPECT_TRUE(Teclear("PorcentDescuento", "10"));
    ASSERT_EQ(Caja("TOTAL"), QStringLiteral("1.089,00"));
    EXPECT_TRUE(Teclear("ImpDescuento", "200"));
    EXPECT_EQ(Caja("ImpDescuento"), QStringLiteral("183,66"));
}

// With a TOTAL of zero the amount cannot be turned into a percentage: the division error
// goes to the error box. Ignore goes on with the next statement: a percentage of 0 goes into
// its box and is validated, the discount the voucher carried is gone; any other answer
// refuses the amount and leaves the discount alone. An empty amount does nothing.
TEST_F(ValidacionDescuentos, SinTotalElImporteEsUnaDivisionPorCero)
{
    const struct
    {
        int respuesta;
        bool aceptado;
        double descuento;
    } casos[] = {{vb::Abort, false, 10}, {vb::Ignore, true, 0}};
    for (const auto &c : casos) {
        p.pDescuento = 10;
        Cargar();
        ASSERT_EQ(Caja("TOTAL"), QStringLiteral("0,00"));
        dialogos->MsgBox(c.respuesta, QStringLiteral("División por cero"));
        EXPECT_EQ(Teclear("ImpDescuento", "10"), c.aceptado) << c.respuesta;
        EXPECT_TRUE(dialogos->Mostrados().back().titulo.contains(QStringLiteral("CampoValida")));
        EXPECT_DOUBLE_EQ(p.pDescuento, c.descuento) << c.respuesta;
        EXPECT_DOUBLE_EQ(clsUtilidades::ValorDoble(Caja("PorcentDescuento")), c.descuento)
            << c.respuesta;
    }
    EXPECT_TRUE(Teclear("ImpDescuento", ""));
}

// A run-time error inside a rule (the perceptions' table gone while a sale's discount is
// recomputed) goes to the error box: Retry runs the failing statement again, Ignore goes on
// with the statement after it, any other answer leaves the value refused; no refusal
// message either way.
TEST_F(ValidacionDescuentos, ElErrorDeUnaReglaSeAtiende)
{
    GrabaDfg(QStringLiteral("AGENTEDERETENCIONGAN"), QStringLiteral("SI"));
    p.pParcial = p.pNetoGravado = M("1000");
    p.pAlicIVA = QStringLiteral("21");
    p.pIdPercepIVA = QStringLiteral("1");
    p.pPercepcionIVA = M("30");
    Cargar();
    Ejecutar(QStringLiteral("DROP TABLE V_TA_PERCEPCION"));
    Sesion::Actual().gMaxDto = M("50");
    const struct
    {
        std::vector<int> respuestas;
        const char *texto;
        bool aceptado;
        const char *neto;
    } casos[] = {
        // The lookup is tried again and fails again.
        {{vb::Retry, vb::Ignore}, "10", true, "900,00"},
        {{vb::Ignore}, "20", true, "800,00"},
        {{vb::Abort}, "30", false, "700,00"},
    };
    for (const auto &c : casos) {
        for (int r : c.respuestas)
            dialogos->MsgBox(r, QStringLiteral("no such table"));
        const size_t antes = dialogos->Mostrados().size();
        EXPECT_EQ(Teclear("PorcentDescuento", c.texto), c.aceptado) << c.texto;
        EXPECT_EQ(nucleo.mValidacionFallida, !c.aceptado) << c.texto;
        EXPECT_EQ(dialogos->Mostrados().size() - antes, c.respuestas.size()) << c.texto;
        EXPECT_TRUE(dialogos->Mostrados().back().titulo.contains(QStringLiteral("CampoValida")));
        EXPECT_EQ(Caja("NetoGravado"), QString::fromLatin1(c.neto)) << c.texto;
    }
}

TEST_F(ValidacionDescuentos, UnaTasaNuevaRecalculaElIva)
{
    p.pParcial = p.pNetoGravado = M("1000");
    p.pAlicIVA = QStringLiteral("21");
    Cargar();
    EXPECT_TRUE(Teclear("AlicIva", "10.5"));
    EXPECT_EQ(p.pImporteIVA, M("105"));
    EXPECT_EQ(Caja("TOTAL"), QStringLiteral("1.105,00"));
}

} // namespace
