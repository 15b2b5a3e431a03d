#include "ImportesLibroIva.h"
#include "Sesion.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The panel with two configured decimals, every amount and rate box at "0,00".
CajasLibroIva Panel(const QString &total)
{
    Sesion::Actual().gCantidadDecimales = u"2"_s;
    CajasLibroIva c;
    for (int i : liva::Totalizadores)
        c[i] = u"0,00"_s;
    for (int i : liva::Alicuotas)
        c[i] = u"0,00"_s;
    c[liva::TOTAL] = total;
    return c;
}

struct CasoIva
{
    const char *total;
    const char *tasa; // AlicIva
    const char *tasa2; // AlicIVA2
    const char *impuestoInterno;
    const char *neto;
    const char *iva;
    const char *iva2;
    const char *total2;
    bool balancea;
};

} // namespace

// Enter in a rate box: the net and VAT amounts from TOTAL and the rates alone.
TEST(ImportesLibroIva, ImportesDesdeLasAlicuotas)
{
    const CasoIva casos[] = {
        {"121,00", "21", "0", "0", "100,00", "21,00", "0,00", "121,00", true},
        {"100,00", "21", "0", "0", "82,64", "17,36", "0,00", "100,00", true},
        // internal taxes are not subtracted: the panel does not balance
        {"121,00", "21", "0", "5,00", "100,00", "21,00", "0,00", "126,00", false},
        // 10.5 % and 2.5 % divide by the whole rate (1.105, 1.025), not one cut to 0.10
        {"110,50", "10,5", "0", "0", "100,00", "10,50", "0,00", "110,50", true},
        {"102,50", "2,5", "0", "0", "100,00", "2,50", "0,00", "102,50", true},
        // two rates share one net amount
        {"131,50", "21", "10,5", "0", "100,00", "21,00", "10,50", "131,50", true},
        {"50,00", "0", "0", "0", "50,00", "0,00", "0,00", "50,00", true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.total) + " / " + k.tasa + " / " + k.tasa2);
        CajasLibroIva c = Panel(QString::fromUtf8(k.total));
        c[liva::AlicIva] = QString::fromUtf8(k.tasa);
        c[liva::AlicIVA2] = QString::fromUtf8(k.tasa2);
        c[liva::ImpuestoInt] = QString::fromUtf8(k.impuestoInterno);
        CalculaImportesIVA(c);
        EXPECT_EQ(c[liva::NetoGravado], QString::fromUtf8(k.neto));
        EXPECT_EQ(c[liva::ImporteIVA], QString::fromUtf8(k.iva));
        EXPECT_EQ(c[liva::ImpIVA2], QString::fromUtf8(k.iva2));
        EXPECT_EQ(c[liva::TOTAL2], QString::fromUtf8(k.total2));
        EXPECT_EQ(AsientoBalancea(c), k.balancea);
        EXPECT_EQ(TotalesCoinciden(c), k.balancea);
    }
}

// Enter in an amount box: the net amount absorbs every difference and the panel balances,
// going negative when the other amounts exceed the total.
TEST(ImportesLibroIva, NetoGravadoAbsorbeLaDiferencia)
{
    CajasLibroIva c = Panel(u"121,00"_s);
    c[liva::AlicIva] = u"21"_s;
    c[liva::ImpuestoInt] = u"5,00"_s;
    CalculaImportesIVA(c);
    ASSERT_FALSE(AsientoBalancea(c));
    RecalculaNetoGravado(c);
    EXPECT_EQ(c[liva::NetoGravado], u"95,00"_s);
    EXPECT_EQ(c[liva::TOTAL2], u"121,00"_s);
    EXPECT_TRUE(AsientoBalancea(c));

    c[liva::PercepIb] = u"200"_s;
    RecalculaNetoGravado(c);
    EXPECT_EQ(c[liva::NetoGravado], u"-105,00"_s);
    EXPECT_TRUE(AsientoBalancea(c));
}
