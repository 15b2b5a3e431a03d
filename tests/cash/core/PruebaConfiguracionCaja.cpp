/*
 * Runs DatosObligatorios on a demo database whose settings each test first spoils, with the
 * operator's answers scripted in GuionDialogos. The results are read back from the tables, or,
 * where the program must end, seen as a FinPrograma exception.
 */
#include "ConfiguracionCaja.h"
#include "DialogosGuion.h"
#include "ServicioSalida.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using ConfiguracionCaja = SesionDePrueba;

// Defaults for empty values, the two warnings, and the default denominations of a cash
// account without any.
TEST_F(ConfiguracionCaja, CompletaValoresYDenominaciones)
{
    Ejecutar(u"UPDATE TA_CONFIGURACION SET VALOR = '' WHERE CLAVE IN ('TPV_CAJADESTINO', "
             "'EQU_CYB_CREDITOCAJA')"_s);
    Ejecutar(u"DELETE FROM TA_MONEDAS_BILLETE"_s);
    GuionDialogos guion;
    guion->MsgBox(vb::OK, u"diferencias de Balanceo \r\nDesde Utilidades"_s);
    // The text names CC although the setting was emptied above, so the default is already in use
    // when the voucher is looked up.
    guion->MsgBox(
        vb::OK, u"Error, Comprobante CC , no se ha encontrado el comprobante configurado"_s);
    DatosObligatorios();
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Uno(u"SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TPV_CAJADESTINO'"_s), u"1"_s);
    EXPECT_EQ(
        Uno(u"SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'EQU_CYB_CREDITOCAJA'"_s), u"CC"_s);
    // Grouping gives one row per account, so the single expected row also shows that no other
    // account received denominations.
    EXPECT_TRUE(FilasSon(u"SELECT CUENTA, COUNT(*), MIN(DENOMINACION), MAX(DENOMINACION) FROM "
                         "TA_MONEDAS_BILLETE GROUP BY CUENTA"_s,
        {{"1110101", "11", "0.05", "100"}}));
}

// Without an account of the cash payment method the operator is told and the program ends.
TEST_F(ConfiguracionCaja, SinCuentaDeCajaTerminaElPrograma)
{
    Ejecutar(u"UPDATE TA_CONFIGURACION SET VALOR = 'ZZ' WHERE CLAVE = 'MEDIODEPAGOCONTADO'"_s);
    Ejecutar(u"INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, POLITICANEGOCIO) VALUES "
             "('DATOS', 'TPV_CUENTADIF', '5110001', 0)"_s);
    GuionDialogos guion;
    guion->MsgBox(vb::OK, u"con el codigo opcional ZZ\r\nNo podra continuar"_s);
    // The handler does nothing, so the test process survives and the exit arrives as the exception
    // expected below.
    const auto anterior = InstalarSalida([](int) {});
    EXPECT_THROW(DatosObligatorios(), FinPrograma);
    // EXPECT_THROW does not leave the test when it fails, so the earlier handler is put back in
    // either case.
    InstalarSalida(anterior);
    EXPECT_FALSE(guion->Pendientes());
}
