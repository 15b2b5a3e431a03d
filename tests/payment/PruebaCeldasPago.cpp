#include "CamposTotales.h"
#include "CeldasPago.h"
#include "DialogosGuion.h"
#include "NucleoTotales.h"
#include "PagosTotales.h"
#include "PantallaTotales.h"
#include "RejillaTabla.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QTableWidget>

namespace {

// The payment cells' checks on a grid of the screen's 18 columns, over the demo database
// (cash "EF", cheques "CH", own bank "BN", banks 1 and 2 with the checkbooks of bank 1).
class CeldasPagoPrueba : public SesionDeVenta
{
protected:
    void SetUp() override
    {
        SesionDeVenta::SetUp();
        Ejecutar(QStringLiteral(
            "INSERT INTO MA_CUENTAS (CODIGO, DESCRIPCION, CODIGOOPCIONAL, MEDIODEPAGO, TITULO, "
            "CAJAYBANCO, NOPIDEDATOSTARJETA) VALUES ('1110399', 'TARJETA VISA', 'TV', 'TJ', 0, "
            "1, 1);"
            "INSERT INTO V_CHEQUESENCARTERA (IDBANCO, NROCOMPROBANTEBANCARIO, IMPORTE, "
            "VENCIMIENTO, CLEARING, CUENTA, CUENTAORIGEN) VALUES ('  17', '0045-12345678', 500, "
            "'2026-12-20 00:00:00', 48, '1110201', '1130001');"
            "INSERT INTO V_TA_BANCOS (IDBANCO, DESCRIPCION) VALUES ('  17', 'BANCO GALICIA')"));
        tabla.setRowCount(1);
        rejilla.FijarActual(1, 0);
        for (int c = 0; c < 18; ++c)
            tabla.setItem(0, c, new QTableWidgetItem);
        campos.FijarCaja(QStringLiteral("TxtTot_Debitos"), QStringLiteral("1000"));
    }
    bool Validar(const char *df, const char *texto)
    {
        return celdas.CampoValida(QString::fromLatin1(df), QString::fromUtf8(texto));
    }
    QString C(int col, int fila = 1) const { return rejilla.Texto(fila, col); }
    void Linea(int fila, std::initializer_list<std::pair<int, const char *>> celdas_)
    {
        while (rejilla.Filas() <= fila)
            rejilla.AgregarFila();
        for (auto [c, t] : celdas_)
            rejilla.FijarTexto(fila, c, QString::fromUtf8(t));
    }

    GuionDialogos dialogos;
    QTableWidget tabla{0, 18};
    RejillaTabla rejilla{tabla};
    PantallaTotales p;
    CamposTotales campos;
    PagosTotales pagos{p, campos, rejilla};
    NucleoTotales nucleo{p, campos};
    CeldasPago celdas{p, campos, rejilla, pagos, nucleo};
};

// The refusals with their messages, a line as the operator left it.
TEST_F(CeldasPagoPrueba, CadaReglaRechazaConSuMensaje)
{
    struct Caso
    {
        const char *cuenta, *dataField, *texto, *mensaje;
        bool compras;
    };
    const Caso casos[] = {
        {"EF", "MP_Importe", "", "Debe informar el Importe", false},
        {"EF", "MP_Importe", "12a", "Campo Importe: Se requiere un valor numerico", false},
        {"EF", "MP_Importe", "5-5", "Campo Importe: Se requiere un valor numerico", false},
        {"EF", "MP_Importe", "-100", "", false},
        {"EF", "MP_Importe", "1234567890123456", "Campo Importe: El importe es demasiado grande",
            false},
        {"EF", "MP_Importe", "999999999999999", "Campo Importe: El importe es demasiado grande",
            true},
        {"EF", "MP_Importe", "922337203685477", "", false},
        {"EF", "MP_Clearing", "36", "Campo Clearing: Valor incorrecto", false},
        {"EF", "MP_Clearing", "0", "Campo Clearing: Valor incorrecto", false},
        {"EF", "MP_Clearing", "x", "Campo Clearing: Se requiere un valor numerico", false},
        {"EF", "MP_Clearing", "168", "", false},
        {"CH", "MP_Comprobante", "", "Numero Comprobante: Se requiere un valor", false},
        {"EF", "MP_Comprobante", "", "", false},
        {"CH", "MP_Comprobante", "12b", "Numero Comprobante: Se requiere un valor numerico", false},
        {"CH", "MP_Banco", "", "Codigo de Banco: Se requiere un valor", false},
        {"CH", "MP_Banco", "99", "Codigo de Banco Inexistente!!1", false},
        {"CH", "MP_Vencimiento", "", "Campo Vencimiento: Se requiere una Fecha", false},
        {"CH", "MP_Vencimiento", "31/02/2026", "Campo Vencimiento: Se requiere una Fecha", false},
        {"CH", "MP_Vencimiento", "09/12/2026",
            "Campo Vencimiento: La fecha no puede ser menor a la fecha del Comprobante "
            "(10/12/2026)",
            false},
        {"CH", "MP_Vencimiento", "10/12/2026", "", false},
        {"EF", "MP_Vencimiento", "", "", false},
        {"ZZ", "MP_Cuenta", "ZZ", "Tipo de Movimiento Incorrecto!!!\r\rPosibles Valores:\r", false},
        {"", "MP_Cuenta", "", "Debe informar el Medio de Pago\r", false},
        {"CH", "MP_Comprobante", "123", "El Cheque Informado es Inexistente!!", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.dataField) + " " + c.texto);
        p.pEsProveedores = c.compras;
        p.pFechaCpte = QStringLiteral("10/12/2026");
        Linea(1, {{0, c.cuenta}, {2, "   1"}, {4, "A"}});
        if (*c.mensaje)
            dialogos->MsgBox(vb::OK, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(Validar(c.dataField, c.texto), !*c.mensaje);
        EXPECT_EQ(celdas.mValidacionFallida, *c.mensaje != 0);
    }
}

TEST_F(CeldasPagoPrueba, UnaCuentaLlenaSuLinea)
{
    ASSERT_TRUE(Validar("MP_Cuenta", "EF"));
    EXPECT_EQ(C(1), QStringLiteral("CAJA PESOS"));
    EXPECT_EQ(C(15), QStringLiteral("EF"));
    EXPECT_EQ(C(17), QStringLiteral("1"));
    // The own bank account takes its bank from the checkbooks.
    ASSERT_TRUE(Validar("MP_Cuenta", "BN"));
    EXPECT_EQ(C(2).trimmed(), QStringLiteral("1"));
    // A user that MA_CUENTAS_USUARIOS limits to the cash account.
    Sesion::Actual().gUsuario = QStringLiteral("COBRADOR");
    dialogos->MsgBox(vb::OK, QStringLiteral("No esta Autorizado para utilizar este Medio de Pago"));
    EXPECT_FALSE(Validar("MP_Cuenta", "BN"));
    EXPECT_TRUE(Validar("MP_Cuenta", "EF"));
}

TEST_F(CeldasPagoPrueba, LaTarjetaLlevaElPlanElegidoOElSaldo)
{
    int pedidos = 0;
    bool cancelar = false;
    celdas.VerCuotas = [&](const QString &cuenta, qint64 &cuotas, Moneda &importe,
                           Moneda &recargoPlan, Moneda &, QString &socio, QString &, QString &) {
        ++pedidos;
        EXPECT_EQ(cuenta, QStringLiteral("1110399"));
        if (cancelar)
            return;
        cuotas = 6;
        importe = *Moneda::Leer(QStringLiteral("1150"));
        recargoPlan = *Moneda::Leer(QStringLiteral("150"));
        socio = QStringLiteral("4500");
    };
    ASSERT_TRUE(Validar("MP_Cuenta", "TV"));
    EXPECT_EQ(C(7), QStringLiteral("1150,00"));
    EXPECT_EQ(C(11), QStringLiteral("6"));
    EXPECT_EQ(C(13), QStringLiteral("@150"));
    EXPECT_EQ(C(9), QStringLiteral("4500"));
    // Cancelled: the account goes in without a plan, its card data "1" and the pending
    // balance; the earlier line's plan and surcharge do not come back on it.
    Linea(2, {{0, "TV"}});
    rejilla.FijarActual(2, 0);
    cancelar = true;
    EXPECT_TRUE(Validar("MP_Cuenta", "TV"));
    EXPECT_EQ(C(13, 2), QStringLiteral("1"));
    EXPECT_EQ(C(9, 2), QStringLiteral("1"));
    EXPECT_TRUE(C(11, 2).isEmpty());
    EXPECT_EQ(C(7, 2), QStringLiteral("1000,00"));
    EXPECT_EQ(C(17, 2), QStringLiteral("1"));
    // A plan without surcharge on a line of 0: the pending balance.
    cancelar = false;
    celdas.VerCuotas = [&](const QString &, qint64 &, Moneda &, Moneda &, Moneda &, QString &,
                           QString &, QString &) {};
    campos.FijarCaja(QStringLiteral("TxtTot_Cobrado"), QStringLiteral("400"));
    Linea(2, {{7, "0"}});
    ASSERT_TRUE(Validar("MP_Cuenta", "TV"));
    EXPECT_EQ(C(7, 2), QStringLiteral("600,00"));
    EXPECT_EQ(pedidos, 2);
}

TEST_F(CeldasPagoPrueba, ElChequeDeCarteraLlenaLaLineaUnaSolaVez)
{
    p.pEsProveedores = true;
    Linea(1, {{0, "CH"}, {2, "17"}, {4, "0045"}});
    ASSERT_TRUE(Validar("MP_Comprobante", "12345678"));
    EXPECT_EQ(C(2), QStringLiteral("17"));
    EXPECT_EQ(C(3), QStringLiteral("BANCO GALICIA"));
    EXPECT_EQ(C(4), QStringLiteral("0045"));
    EXPECT_EQ(C(5), QStringLiteral("12345678"));
    EXPECT_EQ(C(7), QStringLiteral("500,00"));
    EXPECT_EQ(C(6), QStringLiteral("20/12/2026"));
    EXPECT_EQ(C(8), QStringLiteral("48"));
    EXPECT_EQ(C(0), QStringLiteral("CH"));
    EXPECT_EQ(C(14), QStringLiteral("1130001"));
    ASSERT_EQ(rejilla.Filas(), 3);
    // The same cheque loaded again on the blank line: the first line goes.
    rejilla.FijarActual(2, 0);
    dialogos->MsgBox(vb::OK, QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 1"));
    celdas.AgregaCheque(QStringLiteral("17"), QStringLiteral("0045-12345678"));
    ASSERT_EQ(rejilla.Filas(), 3);
    EXPECT_EQ(C(5), QStringLiteral("12345678"));
    EXPECT_TRUE(C(0, 2).isEmpty());
    EXPECT_TRUE(celdas.CargoMediosDePago());
}

TEST_F(CeldasPagoPrueba, ElChequePropioSeControlaContraChequerasFirmadosYLineas)
{
    p.pEsProveedores = true;
    Linea(1, {{0, "BN"}, {2, "   1"}, {4, "A"}});
    dialogos->MsgBox(vb::OK, QStringLiteral("Rangos Habilitados"));
    dialogos->MsgBox(vb::OK,
        QStringLiteral("El Numero informado no es valido, verifique el control de Chequeras"));
    EXPECT_FALSE(Validar("MP_Comprobante", "123"));
    EXPECT_TRUE(Validar("MP_Comprobante", "10000007"));
    Ejecutar(QStringLiteral("INSERT INTO V_CHEQUESFIRMADOS (CUENTA, NROCOMPROBANTEBANCARIO) "
                            "VALUES ('1120201', 'A-10000008')"));
    dialogos->MsgBox(vb::OK, QStringLiteral("El Numero de Cheque ya se encuentra registrado"));
    EXPECT_FALSE(Validar("MP_Comprobante", "10000008"));
    // Another line with the same bank, series and number; a split of the same digits
    // between series and number is another cheque.
    Linea(2, {{0, "BN"}, {2, "   1"}, {4, "A"}, {5, "10000009"}});
    dialogos->MsgBox(vb::OK, QStringLiteral("El Cheque Informado Ya fue Cargado en la Fila 2"));
    EXPECT_FALSE(Validar("MP_Comprobante", "10000009"));
    Linea(2, {{4, "A1"}, {5, "0000009"}});
    EXPECT_TRUE(Validar("MP_Comprobante", "10000009"));
}

// A lookup that fails inside a cell's rule (the banks' table gone) goes to the error box:
// Retry runs the lookup again, Ignore goes on with the statement after it (the bank's name
// is not written, and a line without one refuses the code), any other answer leaves the
// cell refused with no refusal message.
TEST_F(CeldasPagoPrueba, ElErrorDeUnaReglaSeAtiende)
{
    Linea(1, {{0, "CH"}});
    Ejecutar(QStringLiteral("DROP TABLE V_TA_BANCOS"));
    dialogos->MsgBox(vb::Retry, QStringLiteral("V_TA_BANCOS"));
    dialogos->MsgBox(vb::Ignore, QStringLiteral("V_TA_BANCOS"));
    dialogos->MsgBox(vb::OK, QStringLiteral("Codigo de Banco Inexistente!!1"));
    EXPECT_FALSE(Validar("MP_Banco", "1"));
    EXPECT_EQ(dialogos->Mostrados().size(), 3u);
    // The name an earlier code wrote stays, and the code passes.
    Linea(1, {{3, "BANCO NACION"}});
    dialogos->MsgBox(vb::Ignore, QStringLiteral("V_TA_BANCOS"));
    EXPECT_TRUE(Validar("MP_Banco", "1"));
    EXPECT_FALSE(celdas.mValidacionFallida);
    EXPECT_EQ(C(3), QStringLiteral("BANCO NACION"));
    dialogos->MsgBox(vb::Abort, QStringLiteral("V_TA_BANCOS"));
    EXPECT_FALSE(Validar("MP_Banco", "1"));
    EXPECT_TRUE(celdas.mValidacionFallida);
    EXPECT_EQ(dialogos->Mostrados().size(), 5u);
}

// A column of the account's row that cannot be read is a step of its own: Retry reads it
// again (the instalments are not asked twice), Ignore goes on with the next statement, so the
// line still takes its plan, type and rate; a cheque whose account type cannot be read is
// still checked.
TEST_F(CeldasPagoPrueba, UnaColumnaQueNoSeLeeDetieneSoloSuSentencia)
{
    int pedidos = 0;
    celdas.VerCuotas = [&](const QString &cuenta, qint64 &cuotas, Moneda &importe,
                           Moneda &recargoPlan, Moneda &, QString &, QString &, QString &) {
        ++pedidos;
        EXPECT_EQ(cuenta, QStringLiteral("1110399"));
        cuotas = 6;
        importe = *Moneda::Leer(QStringLiteral("1150"));
        recargoPlan = *Moneda::Leer(QStringLiteral("150"));
    };
    Ejecutar(QStringLiteral("ALTER TABLE MA_CUENTAS RENAME COLUMN MONEDA TO MONEDA_APARTE"));
    Linea(1, {{16, "9"}});
    dialogos->MsgBox(vb::Retry, QStringLiteral("Moneda"));
    dialogos->MsgBox(vb::Ignore, QStringLiteral("Moneda"));
    EXPECT_TRUE(Validar("MP_Cuenta", "TV"));
    EXPECT_EQ(pedidos, 1);
    EXPECT_EQ(C(1), QStringLiteral("TARJETA VISA"));
    EXPECT_EQ(C(7), QStringLiteral("1150,00"));
    EXPECT_EQ(C(13), QStringLiteral("@150"));
    EXPECT_EQ(C(17), QStringLiteral("1"));
    EXPECT_EQ(C(16), QStringLiteral("9"));
    Ejecutar(
        QStringLiteral("ALTER TABLE MA_CUENTAS RENAME COLUMN MONEDA_APARTE TO MONEDA;"
                       "ALTER TABLE MA_CUENTAS RENAME COLUMN DESCRIPCION TO DESCRIPCION_APARTE"));
    Linea(2, {{16, "9"}});
    rejilla.FijarActual(2, 0);
    dialogos->MsgBox(vb::Ignore, QStringLiteral("Descripcion"));
    EXPECT_TRUE(Validar("MP_Cuenta", "EF"));
    EXPECT_TRUE(C(1, 2).isEmpty());
    EXPECT_EQ(C(15, 2), QStringLiteral("EF"));
    EXPECT_EQ(C(17, 2), QStringLiteral("1"));
    EXPECT_TRUE(C(16, 2).trimmed().isEmpty());
    Ejecutar(
        QStringLiteral("ALTER TABLE MA_CUENTAS RENAME COLUMN DESCRIPCION_APARTE TO DESCRIPCION;"
                       "ALTER TABLE MA_CUENTAS RENAME COLUMN TIPOVISTA TO TIPOVISTA_APARTE"));
    p.pEsProveedores = true;
    Linea(2, {{0, "BN"}, {2, "   1"}, {4, "A"}});
    dialogos->MsgBox(vb::Ignore, QStringLiteral("TipoVista"));
    dialogos->MsgBox(vb::OK, QStringLiteral("El Cheque Informado es Inexistente!!"));
    EXPECT_FALSE(Validar("MP_Comprobante", "10000007"));
    EXPECT_EQ(dialogos->Mostrados().size(), 5u);
}

TEST_F(CeldasPagoPrueba, VaciarLaUnicaLineaLaDejaEnBlanco)
{
    Linea(1, {{0, "EF"}, {7, "100"}});
    celdas.PagoCpteMPVaciaLinea(1);
    EXPECT_EQ(rejilla.Filas(), 2);
    EXPECT_TRUE(C(0).isEmpty());
    EXPECT_FALSE(celdas.CargoMediosDePago());
    Linea(1, {{0, "   "}});
    EXPECT_FALSE(celdas.CargoMediosDePago());
    Linea(2, {{0, "EF"}});
    Linea(3, {{0, "CH"}});
    celdas.PagoCpteMPVaciaLinea(2);
    EXPECT_EQ(rejilla.Filas(), 3);
    EXPECT_EQ(C(0, 2), QStringLiteral("CH"));
    // Part of a line blanked from a column on; past the last column nothing changes.
    Linea(2, {{0, "CH"}, {2, "17"}, {4, "0045"}, {17, "1"}});
    CeldasPago::BlanqueaFila(rejilla, 2, 2);
    EXPECT_EQ(C(0, 2), QStringLiteral("CH"));
    EXPECT_TRUE(C(2, 2).isEmpty() && C(4, 2).isEmpty() && C(17, 2).isEmpty());
    Linea(2, {{17, "1"}});
    CeldasPago::BlanqueaFila(rejilla, 2, 18);
    EXPECT_EQ(C(17, 2), QStringLiteral("1"));
}

} // namespace
