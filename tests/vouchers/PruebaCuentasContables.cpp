/*
 * Tests the chart-of-accounts helpers against a demo database: the digit lengths of the six
 * account levels, the accounts for withholdings and discounts, the list of payment-method
 * accounts, and the checks that an account belongs to a payment class. Tests change settings or
 * account rows first, then call the helper and compare its output arguments as well as its result.
 * The level lengths live in state shared through NivelesPlan(), so they must be loaded again after
 * a settings change. Output arguments start with marker texts, which separates a value left alone
 * from one that was cleared.
 */
#include "BaseNumeracion.h"
#include "Configuracion.h"
#include "CuentasContables.h"
#include "DialogosGuion.h"
#include "PlanDeCuentas.h"

#include <array>

namespace {

using Niveles = std::array<qint16, 6>;

// Gives the tests one step each for writing the six level settings, reloading the levels and
// collecting the tax accounts.
class CuentasContables : public BaseNumeracion
{
protected:
    // Needs six values, from chapter to subaccount. A null string leaves that level without a
    // setting, while an empty but non-null one is stored.
    static void Digitos(const QStringList &valores)
    {
        static const char *claves[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
            "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA", "DIGITOS_SUBCUENTA"};
        for (int i = 0; i < 6; ++i) {
            // The old row goes first, so a key never ends up with two values.
            Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'")
                         .arg(QLatin1String(claves[i])));
            if (!valores[i].isNull())
                Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                        "('DATOS', '%1', %2)")
                             .arg(QLatin1String(claves[i]), Bd().FormatoSql(valores[i])));
        }
    }
    // Reloads both arrays from the settings and returns copies, so a later load does not change a
    // result already taken.
    static std::pair<Niveles, Niveles> Cargar()
    {
        LongitudesPlanDeCuentas();
        LongitudesAcumuladasPlanDeCuentas();
        return {NivelesPlan().gDigitosNivel, NivelesPlan().gPosicionNivel};
    }
    struct Impuestos
    {
        QString iva, ingresosBrutos, ganancias, descuento;
        bool operator==(const Impuestos &) const = default;
    };
    // All four accounts start as previa, so a field that the call does not write shows up in the
    // comparison.
    static Impuestos Cuentas(bool cobranzas, const QString &previa = QStringLiteral("previa"))
    {
        Impuestos i{previa, previa, previa, previa};
        CuentaIVADF(i.iva, i.ingresosBrutos, i.ganancias, i.descuento, cobranzas);
        return i;
    }
};

TEST_F(CuentasContables, LongitudesDeLosNivelesDelPlan)
{
    // The demo chart: 1, 1, 1, 2, 2, 3.
    EXPECT_EQ(Cargar(), std::pair(Niveles{1, 1, 1, 2, 2, 3}, Niveles{1, 2, 3, 5, 7, 10}));
    Digitos({"1", "1", "2", "2", "3", "4"});
    // Each end position adds the level's digits to the previous end: 1, 1+1=2, 2+2=4, 4+2=6,
    // 6+3=9, 9+4=13.
    EXPECT_EQ(Cargar(), std::pair(Niveles{1, 1, 2, 2, 3, 4}, Niveles{1, 2, 4, 6, 9, 13}));
    // Halves to the even neighbour: digit counts one by one, end positions on the sum.
    Digitos({"2.5", "1", "2.5", "0.5", " 3 abc", "abc"});
    // Counts: 2.5 gives 2 and 0.5 gives 0. Ends add the unrounded setting to the previous rounded
    // end: 2.5 gives 2, 2+1=3, 3+2.5=5.5 gives 6, 6+0.5=6.5 gives 6, 6+3=9, 9+0=9. Leading digits
    // count and plain text is 0.
    EXPECT_EQ(Cargar(), std::pair(Niveles{2, 1, 2, 0, 3, 0}, Niveles{2, 3, 6, 6, 9, 9}));
    Digitos({"1", "2.5", "1", "1", "1", "1"});
    EXPECT_EQ(Cargar().second[1], 4); // 1 + 2.5 = 3.5 gives 4
    // A level without a setting counts 0 digits and ends where the previous one ends.
    Digitos({"1", "1", QString(), "2", "2", "3"});
    EXPECT_EQ(Cargar(), std::pair(Niveles{1, 1, 0, 2, 2, 3}, Niveles{1, 2, 2, 4, 6, 9}));
}

TEST_F(CuentasContables, UnNivelFueraDeRangoFallaTrasGuardarLosAnteriores)
{
    // Loads the demo's levels first, so the values left over after the failure are known.
    Cargar();
    // 40000 does not fit the 16-bit level, whose highest value is 32767.
    Digitos({"4", "4", "40000", "4", "4", "4"});
    try {
        LongitudesPlanDeCuentas();
        FAIL() << "sin error";
    } catch (const ErrorVB &e) {
        EXPECT_EQ(e.Number(), ErrorVB::Desbordamiento);
    }
    // The loop stores level by level: the two 4s before the failure are kept, and from the third
    // level on the demo's 1, 2, 2, 3 remain.
    EXPECT_EQ(NivelesPlan().gDigitosNivel, (Niveles{4, 4, 1, 2, 2, 3}));
    EXPECT_THROW(LongitudesAcumuladasPlanDeCuentas(), ErrorVB);
    // The same happens to the end positions: 4 and 4+4=8 are new, 8+40000 overflows, and 3, 5, 7,
    // 10 are the old ones.
    EXPECT_EQ(NivelesPlan().gPosicionNivel, (Niveles{4, 8, 3, 5, 7, 10}));
}

TEST_F(CuentasContables, CuentasDeRetencionesYDescuentos)
{
    EXPECT_EQ(Cuentas(true),
        (Impuestos{QStringLiteral("1140101"), QStringLiteral("1140103"), QStringLiteral("1140102"),
            Cfg(QStringLiteral("CuentaDesCuentosOtorgados"))}));
    EXPECT_EQ(Cfg(QStringLiteral("CuentaDesCuentosOtorgados")), QStringLiteral("5120001"));
    // PG_RETGAN is empty: the common income-tax account.
    EXPECT_EQ(Cuentas(false),
        (Impuestos{QStringLiteral("2120001"), QStringLiteral("2120003"), QStringLiteral("2120002"),
            QStringLiteral("4120001")}));
    // A column of blanks counts as empty.
    Ejecutar(QStringLiteral("UPDATE TA_CUENTASIVA SET CB_RETIVA = '   '"));
    // With the column blank, the VAT withholding falls back to the common account 2120004 in place
    // of 1140101.
    EXPECT_EQ(Cuentas(true).iva, QStringLiteral("2120004"));
}

// A column that cannot be read, Ignore: the account's own fallback still follows, as for
// an empty column (the receipt's print data ask with empty accounts).
TEST_F(CuentasContables, IgnorarUnaColumnaIlegibleDaLaCuentaComun)
{
    Ejecutar(QStringLiteral("ALTER TABLE TA_CUENTASIVA RENAME TO CUENTASIVA_GUARDADAS"));
    // The view takes the table's name but lacks CB_RETIVA and CB_DESCUENTO, so reading either one
    // fails while the other columns still work.
    Ejecutar(QStringLiteral("CREATE VIEW TA_CUENTASIVA AS SELECT CB_RETIB, CB_RETGAN, CFI_RETPERC, "
                            "CFI_RETIBTOS, CFI_RETIGAN FROM CUENTASIVA_GUARDADAS"));
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("CB_RETIVA"));
    guion->MsgBox(vb::Ignore, QStringLiteral("CB_DESCUENTO"));
    // The two unreadable columns give their fallbacks, 2120004 and the discount setting's 5120001;
    // the two readable ones keep their own accounts.
    EXPECT_EQ(Cuentas(true, QString()),
        (Impuestos{QStringLiteral("2120004"), QStringLiteral("1140103"), QStringLiteral("1140102"),
            QStringLiteral("5120001")}));
    EXPECT_FALSE(guion->Pendientes());
}

TEST_F(CuentasContables, SinCuentasDeImpuestos)
{
    Ejecutar(QStringLiteral("DELETE FROM TA_CUENTASIVA"));
    // Without a row the three tax accounts are cleared, previa included, and the discount comes
    // from the "Obtenidos" setting for both values of cobranzas.
    const Impuestos esperado{
        QString(), QString(), QString(), Cfg(QStringLiteral("CuentaDesCuentosObtenidos"))};
    EXPECT_EQ(Cuentas(true), esperado);
    EXPECT_EQ(Cuentas(false), esperado);
    // A missing setting is one blank, as the settings reader gives it.
    Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'CUENTADESCUENTOS%'"));
    EXPECT_EQ(Cuentas(true).descuento, QStringLiteral(" "));
}

TEST_F(CuentasContables, ListaDeCuentasMedioDePago)
{
    QString lineas = QStringLiteral("previas");
    QString codigos = QStringLiteral("previos");
    EXPECT_TRUE(DescripcionCuenta(lineas, codigos).contains(QStringLiteral(" , TJ")));

    // Removes every payment method, so the rows set up next are the whole list.
    Ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = NULL"));
    Ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = 'EF', CODIGOOPCIONAL = 'B2' WHERE "
                            "CODIGO = '112'"));
    Ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = 'CH', CODIGOOPCIONAL = 'A1' WHERE "
                            "CODIGO = '111'"));
    // Account 113 has a payment method but a blank optional code, which keeps it out of all three
    // outputs.
    Ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = 'CH', CODIGOOPCIONAL = '  ' WHERE "
                            "CODIGO = '113'"));
    EXPECT_EQ(DescripcionCuenta(lineas, codigos), QStringLiteral(" , A1 , B2"));
    // Codes and accounts come in the same order, and each entry has the separator before it, the
    // first included. The marker texts are replaced, not appended to.
    EXPECT_EQ(codigos, QStringLiteral(" , 111 , 112"));
    EXPECT_EQ(lineas, QStringLiteral("A1: CAJA Y VALORES\r\nB2: BANCOS\r\n"));

    Ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = ''"));
    EXPECT_EQ(DescripcionCuenta(lineas, codigos), QString());
    EXPECT_TRUE(lineas.isEmpty());
    EXPECT_TRUE(codigos.isEmpty());
}

TEST_F(CuentasContables, CuentasPorClaseDeMedioDePago)
{
    using Tres = bool (*)(const QString &, QString &, const QString &);
    // The account, when given, wins over the optional code: EF with 1110301 is a card. The
    // optional code may itself be an account code, as 1140104 shows. An account of the wrong class
    // still returns its description; for an unknown one the cash check clears the text, while the
    // cheque and card checks leave it.
    const struct
    {
        Tres verificar;
        const char *opcional;
        const char *cuenta;
        bool es;
        const char *descripcion; // after a description "previa"
    } tres[] = {
        {ValidarCuentaMPEfectivo, "", "1110101", true, "CAJA PESOS"},
        {ValidarCuentaMPEfectivo, "EF2", "", true, "CAJA COBRADORES"},
        {ValidarCuentaMPEfectivo, "rg", "", true, "RETENCION GANANCIAS SUFRIDA"},
        {ValidarCuentaMPEfectivo, "1140104", "", true, "OTRAS RETENCIONES SUFRIDAS"},
        {ValidarCuentaMPEfectivo, "TJ", "", false, "TARJETAS DE CREDITO A COBRAR"},
        {ValidarCuentaMPEfectivo, "ZZ", "", false, ""},
        {ValidarCuentaMPEfectivo, "EF", "   ", false, ""}, // blanks: the empty code
        {ValidarCuentaMPEfectivo, "  ", "", false, ""},
        {ValidarCuentaMPCheque, "CH", "", true, "VALORES A DEPOSITAR"},
        {ValidarCuentaMPCheque, "BN", "", true, "BANCO NACION CTA CTE"},
        {ValidarCuentaMPCheque, "", "1110101", false, "CAJA PESOS"},
        {ValidarCuentaMPCheque, "ZZ", "", false, "previa"},
        {ValidarCuentaMPTarjeta, "TD", "", true, "TARJETAS DE DEBITO A COBRAR"},
        {ValidarCuentaMPTarjeta, "EF", "1110301", true, "TARJETAS DE CREDITO A COBRAR"},
        {ValidarCuentaMPTarjeta, "", "", false, "previa"},
    };
    for (const auto &c : tres) {
        QString descripcion = QStringLiteral("previa");
        EXPECT_EQ(c.verificar(
                      QString::fromLatin1(c.opcional), descripcion, QString::fromLatin1(c.cuenta)),
            c.es)
            << c.opcional << "/" << c.cuenta;
        EXPECT_EQ(descripcion, QString::fromLatin1(c.descripcion)) << c.opcional << "/" << c.cuenta;
    }

    using Cuatro = bool (*)(const QString &, QString &, const QString &, QString &);
    // Here the account is also an output. It is filled in from the optional code even when the
    // class is wrong, as CH gives 1110201 with false, and stays as it was when nothing is found. A
    // given optional code is what decides: ZZ fails despite the valid 1120101, and dbn replaces x.
    const struct
    {
        Cuatro verificar;
        const char *opcional;
        const char *cuenta;
        bool es;
        const char *cuentaDevuelta;
    } cuatro[] = {
        {ValidarCuentaMPBanco, "BN", "", true, "1120101"},
        {ValidarCuentaMPBanco, "", "1120201", true, "1120201"},
        {ValidarCuentaMPBanco, "CH", "", false, "1110201"}, // a cheque account of no bank
        {ValidarCuentaMPBanco, "ZZ", "1120101", false, "1120101"},
        {ValidarCuentaMPDC, "DCN", "", true, "1120103"},
        {ValidarCuentaMPDC, "DBN", "", false, "1120102"},
        {ValidarCuentaMPDB, "dbn", "x", true, "1120102"},
        {ValidarCuentaMPDB, "", " ", false, " "},
    };
    for (const auto &c : cuatro) {
        QString cuenta = QString::fromLatin1(c.cuenta);
        QString descripcion;
        EXPECT_EQ(c.verificar(QString::fromLatin1(c.opcional), cuenta, {}, descripcion), c.es)
            << c.opcional << "/" << c.cuenta;
        EXPECT_EQ(cuenta, QString::fromLatin1(c.cuentaDevuelta)) << c.opcional << "/" << c.cuenta;
    }

    // A payment method stored in lower case counts.
    Ejecutar(QStringLiteral("UPDATE MA_CUENTAS SET MEDIODEPAGO = 'ef' WHERE CODIGO = '1110102'"));
    QString descripcion;
    EXPECT_TRUE(ValidarCuentaMPEfectivo(QStringLiteral("EF2"), descripcion, {}));
}

} // namespace
