#include "DialogosGuion.h"
#include "NumeroRecibo.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

namespace {

using NumeroRecibo = SesionDeVenta;

TEST_F(NumeroRecibo, ElReciboTomaSucursalYNumeroConCeros)
{
    GuionDialogos dialogos;
    // Receipts number on the collections book (branch 1, last number 1).
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                            "('DATOS', 'NUM_CB', 'CBCT')"));
    QString sucursal, numero, letra;
    ASSERT_TRUE(AsignarNumeroComprobante(QStringLiteral("1130003"), sucursal, numero, letra));
    EXPECT_EQ(sucursal, QStringLiteral("0001"));
    EXPECT_EQ(numero, QStringLiteral("00000002"));
    EXPECT_EQ(letra, letra.trimmed());
    EXPECT_FALSE(letra.isEmpty());
}

} // namespace
