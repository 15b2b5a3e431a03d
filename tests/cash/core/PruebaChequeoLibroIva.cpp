/*
 * Runs ChequeoCampoLibroIva over a table of single-box cases and compares the message it returns
 * with the expected one. An empty message means the box passed, and then the text left in the box
 * is compared too, since the check may rewrite it: a branch typed as "12" comes back as "0012".
 * Each case gets its own set of boxes, so no row depends on an earlier one, while the decimals
 * setting lives in the session and is shared by all rows.
 */
#include "ChequeoLibroIva.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using ChequeoLibroIva = SesionDePrueba;

// Each box's check as the dialog runs it: the message, or what the box holds after a pass.
TEST_F(ChequeoLibroIva, MensajesYFormatosPorCaja)
{
    // The passing amounts and rates are expected with this many decimals, so "5" becomes "5,00"
    // and "10,5" becomes "10,50".
    Sesion::Actual().gCantidadDecimales = u"2"_s;
    const struct
    {
        int indice;
        const char *texto;
        const char *mensaje;
        // Compared only when mensaje is empty; in a rejected row the "" says nothing about what
        // the box holds afterwards.
        const char *queda;
    } casos[] = {
        {liva::FechaSubDiario, " ", "Debe informar la fecha de Factura", ""},
        {liva::FechaSubDiario, "cualquiera", "", "cualquiera"},
        {liva::LIVA_SUC, "12", "", "0012"},
        {liva::LIVA_SUC, "ab", "Debe informar la sucursal del comprobante", ""},
        {liva::LIVA_SUC, "", "Debe informar la sucursal del comprobante", ""},
        {liva::LIVA_SUC, "1,5", "Debe informar la sucursal del comprobante", ""},
        {liva::LIVA_SUC, "-1", "Debe informar la sucursal del comprobante", ""},
        {liva::LIVA_NRO, "", "Debe informar el Numero del comprobante", ""},
        {liva::LIVA_NRO, "12a", "Debe informar un numero de comprobante", ""},
        {liva::LIVA_NRO, "345", "", "00000345"},
        {liva::LIVA_NRO, "1,5", "Debe informar un numero de comprobante", ""},
        {liva::LIVA_NRO, "-1", "Debe informar un numero de comprobante", ""},
        {liva::LIVA_LET, "x", "", "x"},
        {liva::LIVA_LET, "Z", "La letra informada no es correcta!!! debe ser A,B,C,E,R,X o M", ""},
        {liva::LIVA_LET, "", "Debe informar la letra del comprobante", ""},
        {liva::CONDIVA, " ", "Debe ingresar una condición de iva.", ""},
        {liva::CONDIVA, "77", "La condición ingresada no es válida.", ""},
        {liva::CONDIVA, "1", "", "   1"},
        {liva::AlicIva, "0", "", "0,00"},
        {liva::AlicIva, "21", "", "21,00"},
        {liva::AlicIva, "10,5", "", "10,50"},
        {liva::AlicIVA2, "100", "Alicuota de IVA no habilitada en configuración", ""},
        {liva::AlicIVA2, "100,01",
            "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100", ""},
        {liva::AlicIVA3, "-1", "Alicuota de IVA debe ser Mayor o Igual a 0 y menor o igual a 100",
            ""},
        {liva::AlicIVA3, "15", "Alicuota de IVA no habilitada en configuración", ""},
        {liva::ivacuit, "   ", "Debe ingresar un C.U.I.T.", ""},
        {liva::ivacuit, "20-12345678-5", "C.U.I.T. incorrecto.", ""},
        {liva::ivacuit, "20-12345678-6", "", "20-12345678-6"},
        {liva::ImpuestoInt, "5", "", "5,00"},
        // The currency's range, not a count of digits, decides.
        {liva::ImpuestoInt, "922337203685477", "", "922337203685477,00"},
        {liva::ImpuestoInt, "999999999999999",
            "El importe ingresado no es un número válido: 999999999999999", ""},
        {liva::TOTAL2, "121", "", "121,00"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::to_string(k.indice) + " '" + k.texto + "'");
        // Only the box under check gets a text; the others stay as a new panel has them.
        CajasLibroIva cajas;
        cajas[static_cast<size_t>(k.indice)] = QString::fromUtf8(k.texto);
        QString descripcion;
        // The boxes are passed themselves, not a copy, because the rewritten text is read back
        // from them below. The content of descripcion is not compared.
        EXPECT_EQ(
            ChequeoCampoLibroIva(cajas, k.indice, &descripcion), QString::fromUtf8(k.mensaje));
        if (!*k.mensaje) {
            EXPECT_EQ(cajas[static_cast<size_t>(k.indice)], QString::fromUtf8(k.queda));
        }
    }
}
