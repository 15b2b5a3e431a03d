#include "DialogosGuion.h"
#include "NumeroRecibo.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

namespace {

class NumeroRecibo : public SesionDeVenta
{
protected:
    // Receipts number on a book of letters A (branch 3, next number 9) and B (branch 4,
    // next number 19).
    static void LibroDeRecibos()
    {
        Ejecutar(QStringLiteral(
            "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'NUM_CB', "
            "'RCAB');"
            "INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, DESCRIPCION, LETRAS, SISTEMA, EXTERNO, "
            "MODIFICANUMERACION, A_SUC_DEFAULT, A_NRO_DESDE, A_NRO_HASTA, A_ULTIMO_NRO, "
            "B_SUC_DEFAULT, B_NRO_DESDE, B_NRO_HASTA, B_ULTIMO_NRO) VALUES ('RCAB', 1, "
            "'RECIBOS', 'AB', 'VENTAS', 0, 'NO', 3, 1, 99999999, 9, 4, 1, 99999999, 19)"));
    }
};

// The letter follows the company's IVA condition (1) and the customer's: "A" for a
// registered customer or a monotributo one (these days), "B" for a customer without IVA
// data; branch and number come with their zeros from the receipts' book of that letter.
TEST_F(NumeroRecibo, ElReciboTomaLetraSucursalYNumeroConCeros)
{
    GuionDialogos dialogos;
    LibroDeRecibos();
    const struct
    {
        const char *cuenta, *letra, *sucursal, *numero;
    } casos[] = {{"1130003", "A", "0003", "00000009"}, {"1130001", "A", "0003", "00000009"},
        {"1130005", "B", "0004", "00000019"}};
    for (const auto &c : casos) {
        QString sucursal, numero, letra;
        ASSERT_TRUE(
            AsignarNumeroComprobante(QString::fromLatin1(c.cuenta), sucursal, numero, letra))
            << c.cuenta;
        EXPECT_EQ(letra, QString::fromLatin1(c.letra)) << c.cuenta;
        EXPECT_EQ(sucursal, QString::fromLatin1(c.sucursal)) << c.cuenta;
        EXPECT_EQ(numero, QString::fromLatin1(c.numero)) << c.cuenta;
    }
}

// A step that fails goes to the error box: Ignore goes on without the customer's condition
// (so with the letter of a customer without IVA data); any other answer leaves without a
// number.
TEST_F(NumeroRecibo, UnPasoQueFallaSeInforma)
{
    GuionDialogos dialogos;
    LibroDeRecibos();
    Ejecutar(QStringLiteral("DROP TABLE MA_CUENTASADIC"));
    QString sucursal, numero, letra;
    dialogos->MsgBox(vb::Ignore, QStringLiteral("MA_CUENTASADIC"));
    ASSERT_TRUE(AsignarNumeroComprobante(QStringLiteral("1130003"), sucursal, numero, letra));
    EXPECT_EQ(letra, QStringLiteral("B"));
    EXPECT_EQ(numero, QStringLiteral("00000019"));
    sucursal = numero = letra = QStringLiteral("x");
    dialogos->MsgBox(vb::Abort, QStringLiteral("MA_CUENTASADIC"));
    EXPECT_FALSE(AsignarNumeroComprobante(QStringLiteral("1130003"), sucursal, numero, letra));
    EXPECT_EQ(numero, QStringLiteral("x"));
    EXPECT_EQ(
        dialogos->Mostrados().back().titulo.contains(QStringLiteral("AsignarNumeroComprobante")),
        true);
}

} // namespace
