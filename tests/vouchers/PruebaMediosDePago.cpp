#include "DialogosGuion.h"
#include "Lib_ClsCons3.h"
#include "MediosDePago.h"
#include "Recordset.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsUtilidades.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class MediosDePago : public SesionDePrueba
{
protected:
    GuionDialogos guion;
};

TEST_F(MediosDePago, CuentasQuePuedeUsarElUsuario)
{
    Sesion &s = Sesion::Actual();
    struct Caso
    {
        const char16_t *usuario;
        const char16_t *tecleado;
        bool valida;
        const char16_t *cuenta;
    };
    const Caso casos[] = {
        // not restricted: any existing account passes, whatever its payment method
        {u"DEMO", u" EF ", true, u"1110101"},
        {u"DEMO", u"TJ", true, u"1110301"},
        {u"DEMO", u"", false, u""},
        // a code no account has: the restriction decides by it, and it stays as typed
        {u"DEMO", u" ZZ9 ", true, u"ZZ9"},
        // restricted to cash and cheques
        {u"COBRADOR", u"EF", true, u"1110101"},
        {u"COBRADOR", u"CH", true, u"1110201"},
        {u"COBRADOR", u"TJ", false, u"1110301"},
        {u"COBRADOR", u"NO'EXISTE", false, u"NO'EXISTE"},
        {u"COBRADOR", u"1110101", true, u"1110101"},
        {u"O'Brien", u"EF", true, u"1110101"},
    };
    for (const Caso &c : casos) {
        s.gUsuario = QString::fromUtf16(c.usuario);
        QString cuenta = QString::fromUtf16(c.tecleado);
        EXPECT_EQ(ValidaCuentaMedioPago(cuenta), c.valida) << cuenta.toStdString();
        EXPECT_EQ(cuenta, QString::fromUtf16(c.cuenta));
    }

    // The lookup lists only the user's accounts; a cancel returns nothing.
    s.gUsuario = u"COBRADOR"_s;
    guion->Dialogo([](QDialog &) { return QDialog::Rejected; });
    EXPECT_EQ(ConsultaCuentasMedioPago(), QString());
    const QString sql = gConsultas().SentenciaArmada();
    EXPECT_TRUE(sql.contains(u"GrupoUser = 'COBRADOR'"_s)) << sql.toStdString();
    Recordset rs;
    Bd().AbrirRecordset(sql, rs);
    EXPECT_EQ(rs.RecordCount(), 2);
    s.gUsuario = u"DEMO"_s;
    guion->Dialogo([](QDialog &) { return QDialog::Rejected; });
    ConsultaCuentasMedioPago();
    Bd().AbrirRecordset(gConsultas().SentenciaArmada(), rs);
    EXPECT_EQ(rs.RecordCount(), Cuenta(u"FROM MA_CUENTAS WHERE MEDIODEPAGO <> ''"_s));
}

TEST_F(MediosDePago, ChequesEnCarteraYFirmados)
{
    Recordset rs;
    struct Caso
    {
        const char16_t *banco;
        const char16_t *numero;
        Moneda importe;
        bool hallado;
        Moneda enFila;
    };
    const Moneda cien = Moneda::DesdeEntero(100), doscientosCincuenta = Moneda::DesdeEntero(250);
    const Caso casos[] = {
        {u"1", u"00012345", doscientosCincuenta, true, doscientosCincuenta},
        {u"1", u"00012345", Moneda::DesdeEntero(300), true, cien},
        {u"1", u"00012345", Moneda(), true, cien},
        {u"2", u" 00034567 ", Moneda(), true, Moneda::DesdeCrudo(12507500)},
        {u"2", u"00012345", Moneda(), false, Moneda()},
        {u"1", u"x' OR '1'='1", Moneda(), false, Moneda()},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(ImporteChequeEnCartera(
                      QString::fromUtf16(c.banco), QString::fromUtf16(c.numero), rs, c.importe),
            c.hallado);
        if (c.hallado) {
            EXPECT_EQ(clsUtilidades::ValorMoneda(rs.Valor(u"Importe"_s)), c.enFila);
        }
    }
    EXPECT_TRUE(ExisteChequeFirmado(u" 1120101 "_s, u"10000005"_s));
    EXPECT_FALSE(ExisteChequeFirmado(u"1120101"_s, u"10000006"_s));
}

TEST_F(MediosDePago, CuentasDeBancos)
{
    // Title 11201 ends level 4; level 5 has two digits.
    EXPECT_EQ(ObtenerCuentaBanco(u"1"_s, false, false), u"1120101"_s);
    EXPECT_EQ(ObtenerCuentaBanco(u"1"_s, true, false), u"1120201"_s);
    EXPECT_EQ(ObtenerCuentaBanco(u"7"_s, false, false), u"1120107"_s);
    EXPECT_EQ(ObtenerCuentaBanco(u"7"_s, true, false), u"1120207"_s);
    // A bank code that is a number with a fraction is rounded to its digits as a number
    // pattern rounds, halves away from zero; a text that is no number is kept as typed.
    for (const auto &[banco, cuenta] :
        std::vector<std::pair<QString, QString>>{{u"7.5"_s, u"1120108"_s}, {u"6,5"_s, u"1120107"_s},
            {u"6.4"_s, u"1120106"_s}, {u"AB"_s, u"11201AB"_s}})
        EXPECT_EQ(ObtenerCuentaBanco(banco, false, false), cuenta) << banco.toStdString();
    EXPECT_EQ(ObtenerCuentaBanco(u"1120201"_s, false, false), u"1120201"_s);
    EXPECT_EQ(ObtenerCuentaBanco(u"1120199"_s, false, false), QString());
    EXPECT_EQ(ObtenerCuentaBanco(u"1120101"_s, false, true), u"1120101"_s);
    EXPECT_EQ(ObtenerBancoDeCuenta(u"1120201"_s).trimmed(), u"1"_s);
    EXPECT_EQ(ObtenerBancoDeCuenta(u"1120199"_s), u"1120199"_s);
    EXPECT_EQ(ObtenerBancoDeCuenta(u"7"_s), u"7"_s);

    // The deferred title's own length gives the digit count: 1120201 ends level 5, so the
    // bank takes the three digits of level 6 (the other title would give two).
    Ejecutar(u"UPDATE TA_CONFIGURACION SET VALOR = '1120201' WHERE CLAVE = "
             "'TITULOBANCOSDIFERIDO'"_s);
    EXPECT_EQ(ObtenerCuentaBanco(u"7"_s, true, false), u"1120201007"_s);
    EXPECT_EQ(ObtenerCuentaBanco(u"7"_s, false, false), u"1120107"_s);

    // A title whose length ends no level: the operator is told, the count is 0.
    Ejecutar(u"UPDATE TA_CONFIGURACION SET VALOR = '112011' WHERE CLAVE = 'TITULOBANCOS'"_s);
    guion->MsgBox(vb::OK, u"Incoherencia en la configuracion"_s);
    EXPECT_EQ(ObtenerCuentaBanco(u"8"_s, false, false), u"112011"_s);
}

TEST_F(MediosDePago, NumerosDeCheque)
{
    EXPECT_TRUE(ValidarNumeroCheque(u"1"_s, u"A"_s, 10000001, true));
    EXPECT_TRUE(ValidarNumeroCheque(u"1"_s, u" A "_s, 10000050, true));
    EXPECT_TRUE(ValidarNumeroCheque(u"1"_s, u"A"_s, 10000120, true));
    EXPECT_FALSE(ValidarNumeroCheque(u"1"_s, u"A"_s, 10000060, false));
    guion->MsgBox(vb::OK, u"Rangos Habilitados: \r\nSerie: A Desde: 10000101 Hasta: 10000150"_s);
    EXPECT_FALSE(ValidarNumeroCheque(u"1"_s, u"A"_s, 10000060, true));
    // A series the bank has no checkbook for lists the bank's, the last read first.
    guion->MsgBox(vb::OK,
        u"Chequeras Habilitadas:\r\nSerie: B Desde: 20000001 Hasta: 20000025\r\n"
        "Serie: A Desde: 10000101"_s);
    EXPECT_FALSE(ValidarNumeroCheque(u"1"_s, u"Z"_s, 1, false));
    guion->MsgBox(vb::OK, u"No hay Chequeras Habilitadas "_s);
    EXPECT_FALSE(ValidarNumeroCheque(u"2"_s, u"A"_s, 1, false));
}

} // namespace
