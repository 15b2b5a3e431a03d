#include "AsientosContables.h"
#include "BaseNumeracion.h"
#include "DialogosGuion.h"
#include "ModuloAst.h"
#include "NumeracionComprobantes.h"
#include "TalonariosComprobantes.h"

#include <QDate>

namespace {

struct Numero
{
    QString sucursal;
    QString numero;
    QString letra;
    bool modifica = true;
    bool dado = false;
};

class NumeracionComprobantes : public BaseNumeracion
{
protected:
    static Numero Pedir(const QString &tipo, const QString &letra = QStringLiteral("X"),
        bool verificar = true, const QString &unidad = QStringLiteral("   1"),
        bool claveComoSeDa = false)
    {
        Numero n;
        n.letra = letra;
        n.dado = Obtener_Nro_Comprobante(tipo, n.sucursal, n.numero, n.letra, n.modifica,
            {verificar, {}, unidad, claveComoSeDa});
        return n;
    }
    static Numero Contable(const QString &tipo, const QString &sucursal, const QString &letra,
        const QString &unidad = {}, QString *limite = nullptr)
    {
        Numero n;
        n.sucursal = sucursal;
        n.letra = letra;
        QString tope = QStringLiteral("99999999");
        n.dado = Obtener_Nro_Comprobante_Contable(
            tipo, n.sucursal, n.numero, n.letra, n.modifica, {}, unidad, tope);
        if (limite)
            *limite = tope;
        return n;
    }
    static void Control(const QString &tc, const QString &numero)
    {
        Ejecutar(QStringLiteral("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES "
                                "('%1', '0001', '%2', 'X')")
                     .arg(tc, numero));
    }
    static QString Controles(const QString &tc)
    {
        return Uno(QStringLiteral("SELECT COUNT(*) FROM V_MV_CTROL_CPTE WHERE TC = '%1'").arg(tc));
    }
};

TEST_F(NumeracionComprobantes, LosRecibosTomanElNumeroDeSuTalonario)
{
    const Numero cbct = Pedir(QStringLiteral("CBCT"));
    EXPECT_TRUE(cbct.dado);
    EXPECT_EQ(cbct.sucursal, QStringLiteral("0001"));
    EXPECT_EQ(cbct.numero, QStringLiteral("00000002"));
    EXPECT_EQ(cbct.letra, QStringLiteral("X"));
    EXPECT_FALSE(cbct.modifica);
    EXPECT_EQ(EstadoAst().gTalonario, 1);

    const Numero cbfp = Pedir(QStringLiteral("CBFP"));
    EXPECT_TRUE(cbfp.dado);
    EXPECT_EQ(cbfp.sucursal + cbfp.numero + cbfp.letra, QStringLiteral("000100000001X"));
}

TEST_F(NumeracionComprobantes, UnaPropuestaConAsientosPasaAlMayorNumeroUsado)
{
    // The book stands behind the seeded receipt 0001-00000001-X.
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 1 WHERE CODIGO = 'CBCT'"));
    Ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CBCT', "
                            "'0001', '00000006', 'X'), ('CBCT', '0002', '00000090', 'X')"));
    EXPECT_EQ(Pedir(QStringLiteral("CBCT")).numero, QStringLiteral("00000007"));
    // Without the check the book's proposal comes back as it is.
    EXPECT_EQ(Pedir(QStringLiteral("CBCT"), QStringLiteral("X"), false).numero,
        QStringLiteral("00000001"));
}

TEST_F(NumeracionComprobantes, LosRecibosProformaMiranTambienLosComprobantesDeVenta)
{
    Ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA) VALUES ('CBFP', "
                            "'0001', '00000001', 'X'), ('CBFP', '0001', '00000009', 'X')"));
    Ejecutar(QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE) VALUES ('CBFP', "
                            "'000100000012X'), ('CBFP', '000200000050X')"));
    EXPECT_EQ(Pedir(QStringLiteral("CBFP")).numero, QStringLiteral("00000013"));
    Ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET IDCOMPROBANTE = '000100000010X' WHERE "
                            "IDCOMPROBANTE = '000100000012X'"));
    EXPECT_EQ(Pedir(QStringLiteral("CBFP")).numero, QStringLiteral("00000011"));
    Ejecutar(QStringLiteral("UPDATE V_MV_CPTE SET IDCOMPROBANTE = '000100000004X' WHERE "
                            "IDCOMPROBANTE = '000100000010X'"));
    EXPECT_EQ(Pedir(QStringLiteral("CBFP")).numero, QStringLiteral("00000010"));
}

TEST_F(NumeracionComprobantes, ViajesStockYOrdenesDeCompraSeBuscanEnSusTablas)
{
    Libro(QStringLiteral("VJ"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("2"));
    // The seeded trips are 000100000001X and 000100000002X.
    EXPECT_EQ(Pedir(QStringLiteral("VJ")).numero, QStringLiteral("00000003"));
    EXPECT_EQ(Pedir(QStringLiteral("vj")).numero, QStringLiteral("00000003"));
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 5 WHERE CODIGO = 'VJ'"));
    EXPECT_EQ(Pedir(QStringLiteral("VJ")).numero, QStringLiteral("00000005"));

    Libro(QStringLiteral("AJP"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("3"));
    Ejecutar(
        QStringLiteral("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE) VALUES ('AJP', "
                       "'000100000003X'), ('AJP', '000100000041X'), ('AJP', '000100000099A')"));
    EXPECT_EQ(Pedir(QStringLiteral("AJP")).numero, QStringLiteral("00000042"));

    Libro(QStringLiteral("OC"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("3"));
    for (const char *n : {"00000001", "00000003", "00000007", "99999999"})
        Ejecutar(
            QStringLiteral("INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, SUCURSAL, NUMERO, LETRA, "
                           "CUENTA) VALUES ('OC', '0001%1X', '0001', '%1', 'X', '2110001')")
                .arg(QLatin1String(n)));
    EXPECT_EQ(Pedir(QStringLiteral("OC")).numero, QStringLiteral("00000008"));
}

TEST_F(NumeracionComprobantes, IgnorarSigueConLaSentenciaSiguienteDeLaVerificacion)
{
    Libro(QStringLiteral("AJP"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("3"));
    Ejecutar(QStringLiteral("ALTER TABLE V_MV_STOCK RENAME TO STOCK_GUARDADO"));
    Ejecutar(QStringLiteral("INSERT INTO STOCK_GUARDADO (TC, IDCOMPROBANTE) VALUES ('AJP', "
                            "'000100000003X'), ('AJP', '000100000041X')"));
    // Reading every column of a voucher fails (an integer overflow); its highest id reads.
    Ejecutar(QStringLiteral("CREATE VIEW V_MV_STOCK AS SELECT TC, IDCOMPROBANTE, "
                            "abs(-9223372036854775807 - 1) AS MALA FROM STOCK_GUARDADO"));
    struct Caso
    {
        const char *tipo;
        int respuesta;
        const char *numero; // empty: nothing given
        size_t cajas;
    };
    // Ignore on the failed look-up goes on: its row test fails too, then the highest id
    // moves the taken proposal on. With the table gone every statement fails in turn and
    // the proposal stays. Abort leaves at the first box.
    const Caso casos[] = {{"AJP", vb::Ignore, "00000042", 2}, {"VJ", vb::Ignore, "00000002", 4},
        {"VJ", vb::Abort, "", 1}};
    Libro(QStringLiteral("VJ"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("2"));
    Ejecutar(QStringLiteral("DROP TABLE MV_VIAJES"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.respuesta));
        GuionDialogos guion;
        for (size_t i = 0; i < c.cajas; ++i)
            guion->MsgBox(c.respuesta);
        const Numero n = Pedir(QLatin1String(c.tipo));
        EXPECT_EQ(guion->Mostrados().size(), c.cajas);
        EXPECT_EQ(n.dado, c.respuesta == vb::Ignore);
        if (n.dado) {
            EXPECT_EQ(n.numero, QLatin1String(c.numero));
        }
    }
}

TEST_F(NumeracionComprobantes, LaFilaDeControlDeLaPropuestaSeBorraDentroDeUnaTransaccion)
{
    Control(QStringLiteral("CBCT"), QStringLiteral("00000002"));
    Control(QStringLiteral("CBCT"), QStringLiteral("00000009"));
    EXPECT_EQ(Pedir(QStringLiteral("CBCT")).numero, QStringLiteral("00000002"));
    EXPECT_EQ(Controles(QStringLiteral("CBCT")), QStringLiteral("1"));
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());

    // Inside the caller's transaction the deletion is the caller's: it comes back with
    // the caller's rollback.
    Control(QStringLiteral("CBCT"), QStringLiteral("00000002"));
    Ejecutar(QStringLiteral("BEGIN TRANSACTION"));
    EXPECT_EQ(Pedir(QStringLiteral("CBCT")).numero, QStringLiteral("00000002"));
    EXPECT_TRUE(Bd().Conexion().EnTransaccion());
    EXPECT_EQ(Controles(QStringLiteral("CBCT")), QStringLiteral("1"));
    Ejecutar(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Controles(QStringLiteral("CBCT")), QStringLiteral("2"));

    // Types the check leaves alone keep their control rows, and so does a proposal that
    // is not checked.
    Libro(QStringLiteral("FC"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("999"), QStringLiteral("4"));
    Control(QStringLiteral("FC"), QStringLiteral("00000004"));
    EXPECT_EQ(Pedir(QStringLiteral("FC")).numero, QStringLiteral("00000004"));
    EXPECT_EQ(Controles(QStringLiteral("FC")), QStringLiteral("1"));
    Pedir(QStringLiteral("CBCT"), QStringLiteral("X"), false);
    EXPECT_EQ(Controles(QStringLiteral("CBCT")), QStringLiteral("2"));
}

TEST_F(NumeracionComprobantes, LaClaveDeNumeracionTomaElTalonarioDeOtroTipo)
{
    Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                            "'NUM_CBFP', ' CBCT ')"));
    EXPECT_EQ(ClaveNumeracion(QStringLiteral(" CBFP ")), QStringLiteral("CBCT"));
    EXPECT_EQ(ClaveNumeracion(QStringLiteral("FC ")), QStringLiteral("FC "));

    Control(QStringLiteral("CBFP"), QStringLiteral("00000002"));
    Control(QStringLiteral("CBCT"), QStringLiteral("00000002"));
    // The CBCT book numbers; the look-ups and the deletion use CBFP.
    EXPECT_EQ(Pedir(QStringLiteral("CBFP")).numero, QStringLiteral("00000002"));
    EXPECT_EQ(Controles(QStringLiteral("CBFP")), QStringLiteral("0"));
    EXPECT_EQ(Controles(QStringLiteral("CBCT")), QStringLiteral("1"));
    // Taking the type as its own key uses the CBFP book.
    EXPECT_EQ(Pedir(QStringLiteral("CBFP"), QStringLiteral("X"), true, QStringLiteral("   1"), true)
                  .numero,
        QStringLiteral("00000001"));
}

TEST_F(NumeracionComprobantes, SinTipoNoHaceNada)
{
    Numero n;
    n.sucursal = QStringLiteral("s");
    n.numero = QStringLiteral("n");
    n.letra = QStringLiteral("l");
    EXPECT_FALSE(Obtener_Nro_Comprobante({}, n.sucursal, n.numero, n.letra, n.modifica));
    EXPECT_EQ(n.sucursal + n.numero + n.letra, QStringLiteral("snl"));
    EXPECT_TRUE(n.modifica);
}

TEST_F(NumeracionComprobantes, SinTalonarioSeRehusaEnLugarDeInventarUnNumero)
{
    // A made-up "1" and "1" would record the receipt as "11X".
    GuionDialogos guion;
    guion->MsgBox(
        vb::OK, QStringLiteral("No se ha configurado ningún talonario para el comprobante ZZZ"));
    const Numero n = Pedir(QStringLiteral("ZZZ"));
    EXPECT_FALSE(n.dado);
    EXPECT_TRUE(n.sucursal.isEmpty());
    EXPECT_TRUE(n.numero.isEmpty());
}

TEST_F(NumeracionComprobantes, ElUltimoNumeroDelRangoSeEmite)
{
    Libro(QStringLiteral("TST"), 1, QStringLiteral("X"), 3, QStringLiteral("1"),
        QStringLiteral("5"), QStringLiteral("5"));
    QString limite;
    Numero n = Contable(QStringLiteral("TST"), {}, QStringLiteral("X"), {}, &limite);
    EXPECT_TRUE(n.dado);
    EXPECT_EQ(n.sucursal + n.numero, QStringLiteral("000300000005"));
    EXPECT_EQ(limite, QStringLiteral("00000005"));

    // Past its last number the book is used up.
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 6 WHERE CODIGO = 'TST'"));
    GuionDialogos guion;
    guion->MsgBox(vb::OK,
        QStringLiteral("Todos los talonarios del comprobante TST se encuentran utilizados, debe "
                       "dar de alta un nuevo talonario para el comprobante TST"));
    n = Contable(QStringLiteral("TST"), {}, QStringLiteral("X"));
    EXPECT_FALSE(n.dado);
    EXPECT_TRUE(n.sucursal.isEmpty());
    EXPECT_TRUE(n.numero.isEmpty());
}

// Two books in a row: the last number of the first one leaves it used up, and the next
// receipt takes the first number of the second one.
TEST_F(NumeracionComprobantes, ElUltimoNumeroDeUnTalonarioLoAgotaYSigueElDeAlLado)
{
    Ejecutar(QStringLiteral("DELETE FROM V_TA_CPTE WHERE CODIGO = 'CBCT'"));
    Libro(QStringLiteral("CBCT"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("3"), QStringLiteral("3"));
    Libro(QStringLiteral("CBCT"), 2, QStringLiteral("X"), 1, QStringLiteral("4"),
        QStringLiteral("10"), QStringLiteral("4"));
    const QString libro = QStringLiteral(
        "SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'CBCT' AND TALONARIO = %1");
    const auto avanzar = [](const Numero &n, bool guion, QString &sentencias) {
        QString letra = n.letra;
        return ConsultaComprobante(QStringLiteral("CBCT"), QStringLiteral("VENTAS"), n.sucursal,
            QLatin1Char(' ') + QString::number(n.numero.toInt() + 1), letra, guion, sentencias);
    };

    Numero n = Pedir(QStringLiteral("CBCT"));
    ASSERT_EQ(n.sucursal + n.numero + n.letra, QStringLiteral("000100000003X"));
    QString sentencias;
    // Script mode: the statements move the book the number came from.
    ASSERT_TRUE(avanzar(n, true, sentencias));
    EXPECT_TRUE(sentencias.contains(QStringLiteral("TALONARIO=1 "))) << sentencias.toStdString();
    ASSERT_TRUE(avanzar(n, false, sentencias));
    EXPECT_EQ(Uno(libro.arg(1)), QStringLiteral("4"));
    EXPECT_EQ(Uno(libro.arg(2)), QStringLiteral("4"));

    n = Pedir(QStringLiteral("CBCT"));
    EXPECT_EQ(n.sucursal + n.numero + n.letra, QStringLiteral("000100000004X"));
    EXPECT_EQ(EstadoAst().gTalonario, 2);
    ASSERT_TRUE(avanzar(n, false, sentencias));
    EXPECT_EQ(Uno(libro.arg(2)), QStringLiteral("5"));
    EXPECT_EQ(Pedir(QStringLiteral("CBCT")).numero, QStringLiteral("00000005"));
}

TEST_F(NumeracionComprobantes, UnTalonarioSinNumerosEmpiezaEnUnoYUnoNuloEstaAgotado)
{
    Libro(QStringLiteral("TST"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("0"));
    EXPECT_EQ(Contable(QStringLiteral("TST"), {}, QString()).numero, QStringLiteral("00000001"));
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = NULL WHERE CODIGO = 'TST'"));
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("se encuentran utilizados"));
    EXPECT_FALSE(Contable(QStringLiteral("TST"), {}, QString()).dado);
}

TEST_F(NumeracionComprobantes, LosTalonariosDeLaUnidadVanAntesQueLosDeTodas)
{
    const QString u2 = QStringLiteral("'   2'");
    Libro(QStringLiteral("FC"), 1, QStringLiteral("A"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("50"));
    Libro(QStringLiteral("FC"), 5, QStringLiteral("A"), 2, QStringLiteral("1"),
        QStringLiteral("10"), QStringLiteral("11"), u2);
    Libro(QStringLiteral("FC"), 6, QStringLiteral("A"), 2, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("7"), u2);
    Numero n = Contable(QStringLiteral("FC"), {}, QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_EQ(n.sucursal + n.numero, QStringLiteral("000200000007"));
    EXPECT_EQ(EstadoAst().gTalonario, 6);

    // The unit's books used up: the book for every unit, without a message.
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET A_ULTIMO_NRO = 101 WHERE TALONARIO = 6"));
    n = Contable(QStringLiteral("FC"), {}, QStringLiteral("A"), QStringLiteral("2"));
    EXPECT_EQ(n.sucursal + n.numero, QStringLiteral("000100000050"));
    EXPECT_EQ(EstadoAst().gTalonario, 1);
    // A unit without books of its own.
    EXPECT_EQ(Contable(QStringLiteral("FC"), {}, QStringLiteral("A"), QStringLiteral("3")).numero,
        QStringLiteral("00000050"));
}

TEST_F(NumeracionComprobantes, LaLetraSeAjustaAlTalonario)
{
    Libro(QStringLiteral("FC"), 1, QStringLiteral("A"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("NULL"), QStringLiteral("AB"));
    Numero n = Contable(QStringLiteral("FC"), {}, QStringLiteral("C"));
    EXPECT_EQ(n.letra, QStringLiteral("A"));
    EXPECT_EQ(n.numero, QStringLiteral("00000003"));

    // "OT" keeps the letter it asked for and reads that letter's columns.
    Libro(QStringLiteral("OT"), 1, QStringLiteral("C"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("9"), QStringLiteral("NULL"), QStringLiteral("AB"));
    n = Contable(QStringLiteral("OT"), {}, QStringLiteral("C"));
    EXPECT_EQ(n.letra, QStringLiteral("C"));
    EXPECT_EQ(n.numero, QStringLiteral("00000009"));
}

TEST_F(NumeracionComprobantes, LetraYSucursalForzadas)
{
    Libro(QStringLiteral("FC"), 1, QStringLiteral("A"), 2, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("3"));
    Libro(QStringLiteral("FC"), 2, QStringLiteral("B"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("8"));
    Numero n = Contable(QStringLiteral("FC"), {}, QStringLiteral("*B"));
    EXPECT_EQ(n.letra + n.numero, QStringLiteral("B00000008"));
    EXPECT_EQ(EstadoAst().gTalonario, 2);

    // Both forced: only the branch condition applies.
    n = Contable(QStringLiteral("FC"), QStringLiteral("*0002"), QStringLiteral("*B"));
    EXPECT_EQ(n.sucursal + n.letra + n.numero, QStringLiteral("0002A00000003"));

    // A forced letter no book issues: no book to number from, and the message names the
    // letter (the voucher has books of other letters).
    GuionDialogos guion;
    guion->MsgBox(vb::OK,
        QStringLiteral("Ningún talonario del comprobante FC emite la letra C, debe dar de alta "
                       "un talonario de la letra C para el comprobante FC"));
    n = Contable(QStringLiteral("FC"), {}, QStringLiteral("*C"));
    EXPECT_FALSE(n.dado);
    EXPECT_EQ(n.letra, QStringLiteral("X"));
}

TEST_F(NumeracionComprobantes, IgnorarSigueConLaSentenciaSiguienteDelMismoTalonario)
{
    // Two books a type, the second one's number in sight should the walk skip the first.
    Libro(QStringLiteral("TSX"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("3"));
    Libro(QStringLiteral("TSX"), 2, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("8"));
    // The first book issues a letter that has no columns.
    Libro(QStringLiteral("TSQ"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("3"), QStringLiteral("NULL"), QStringLiteral("Q"));
    Libro(QStringLiteral("TSQ"), 2, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("8"));
    // The books are read through a view without the expiry columns.
    Ejecutar(QStringLiteral("ALTER TABLE V_TA_CPTE RENAME TO TALONARIOS_GUARDADOS"));
    Ejecutar(QStringLiteral("CREATE VIEW V_TA_CPTE AS SELECT CODIGO, TALONARIO, UNEGOCIO, LETRAS, "
                            "MODIFICANUMERACION, X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, "
                            "X_ULTIMO_NRO FROM TALONARIOS_GUARDADOS"));
    struct Caso
    {
        const char *tipo;
        const char *sucursal;
        int respuesta;
        size_t cajas;
        const char *numero; // empty: no number given
        int talonario;
    };
    // Ignore on the expiry goes on with the same book, which is chosen. A letter without
    // columns fails every statement that reads them, and the book, chosen, gives no number.
    // A forced branch whose column is lacking: its trial query, the test of its rows, the
    // book query and the test of its rows fail one after the other. Abort leaves at the
    // first box.
    const Caso casos[]
        = {{"TSX", "", vb::Ignore, 1, "00000003", 1}, {"TSX", "", vb::Abort, 1, "", 0},
            {"TSQ", "", vb::Ignore, 7, "", 1}, {"TSX", "*0002", vb::Ignore, 4, "", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.sucursal + " " + std::to_string(c.respuesta));
        EstadoAst().gTalonario = 0;
        GuionDialogos guion;
        for (size_t i = 0; i < c.cajas; ++i)
            guion->MsgBox(c.respuesta, QStringLiteral("Ha ocurrido el Siguiente Error"));
        const Numero n
            = Contable(QLatin1String(c.tipo), QLatin1String(c.sucursal), QStringLiteral("X"));
        EXPECT_EQ(guion->Mostrados().size(), c.cajas);
        EXPECT_EQ(n.numero, QLatin1String(c.numero));
        EXPECT_EQ(n.dado, !n.numero.isEmpty());
        EXPECT_EQ(EstadoAst().gTalonario, c.talonario);
    }
}

TEST_F(NumeracionComprobantes, LaSucursalDelUsuarioSeFuerzaEnFacturas)
{
    Sesion::Actual().gUsuario = QStringLiteral("DEMO");
    Libro(QStringLiteral("FC"), 1, QStringLiteral("A"), 1, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("3"));
    Libro(QStringLiteral("FC"), 2, QStringLiteral("A"), 3, QStringLiteral("1"),
        QStringLiteral("100"), QStringLiteral("21"));
    Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET SUCOT = '0003' WHERE NOMBRE = 'DEMO'"));
    EXPECT_EQ(
        Contable(QStringLiteral("FC"), {}, QStringLiteral("A")).numero, QStringLiteral("00000021"));
    Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET SUCOT = '0000' WHERE NOMBRE = 'DEMO'"));
    EXPECT_EQ(
        Contable(QStringLiteral("FC"), {}, QStringLiteral("A")).numero, QStringLiteral("00000003"));
    // A user branch with no book of its own: the branch condition is dropped and every book
    // of the type is read; none fits the branch, so the last one's figures come back.
    Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET SUCOT = '0005' WHERE NOMBRE = 'DEMO'"));
    {
        const Numero n = Contable(QStringLiteral("FC"), {}, QStringLiteral("A"));
        EXPECT_EQ(n.sucursal + n.letra + n.numero, QStringLiteral("0003A00000021"));
    }

    // A user table without the branch column: Ignore goes on and the user's letter is read.
    Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET LETOT = 'B' WHERE NOMBRE = 'DEMO'"));
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET LETRAS = 'AB', B_SUC_DEFAULT = 1, "
                            "B_NRO_DESDE = 1, B_NRO_HASTA = 100, B_ULTIMO_NRO = 40 "
                            "WHERE CODIGO = 'FC' AND TALONARIO = 1"));
    Ejecutar(QStringLiteral("ALTER TABLE TA_USUARIOS RENAME TO USUARIOS_GUARDADOS"));
    Ejecutar(
        QStringLiteral("CREATE VIEW TA_USUARIOS AS SELECT NOMBRE, LETOT FROM USUARIOS_GUARDADOS"));
    GuionDialogos guion;
    guion->MsgBox(vb::Ignore, QStringLiteral("sucot"));
    const Numero n = Contable(QStringLiteral("FC"), {}, QStringLiteral("A"));
    EXPECT_EQ(n.letra + n.numero, QStringLiteral("B00000040"));
}

TEST_F(NumeracionComprobantes, DosPuestosConElMismoNumeroNoGrabanDosRecibos)
{
    // Nothing is reserved: two desks asking before either records get the same number.
    const Numero primero = Pedir(QStringLiteral("CBCT"));
    const Numero segundo = Pedir(QStringLiteral("CBCT"));
    ASSERT_EQ(primero.numero, segundo.numero);
    const QString cabecera = QStringLiteral(
        "INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) VALUES ('CBCT', '%1', 0, "
        "'%2')");
    const QString id = primero.sucursal + primero.numero + primero.letra;
    Ejecutar(cabecera.arg(id, QStringLiteral("1130001")));
    EXPECT_EQ(Falla(cabecera.arg(id, QStringLiteral("1130003"))), 2627);
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTE WHERE TC = 'CBCT' AND "
                                 "IDCOMPROBANTE = '%1'")
                      .arg(id)),
        QStringLiteral("1"));
}

// The collection save's road: number, register type and entry number, the receipt in its
// own transaction, then the book advanced in direct mode.
TEST_F(NumeracionComprobantes, UnReciboDeCobranzaDePuntaAPunta)
{
    const QDate hoy = QDate::currentDate();
    const auto grabar = [&](const Numero &n, qint32 asiento, const QString &tipoReg) {
        const QString linea = QStringLiteral(
            "INSERT INTO MV_ASIENTOS (FECHA, MES_OPERATIVO, [NUMERO ASIENTO], CUENTA, SECUENCIA, "
            "[Debe-Haber], IMPORTE, PERIODO, TC, SUCURSAL, NUMERO, LETRA, TIPO_REG) VALUES "
            "(%1, %2, %3, '%4', %5, '%6', 150, %7, 'CBCT', '%8', '%9', '%10', %11)\r\n");
        QString guion = QStringLiteral("BEGIN TRANSACTION \r\n");
        for (int s = 1; s <= 2; ++s)
            guion += linea.arg(Bd().FormatoSql(QDateTime::currentDateTime()))
                         .arg(hoy.month())
                         .arg(asiento)
                         .arg(s == 1 ? QStringLiteral("1110101") : QStringLiteral("1130001"))
                         .arg(s)
                         .arg(s == 1 ? QStringLiteral("D") : QStringLiteral("H"))
                         .arg(hoy.year())
                         .arg(n.sucursal, n.numero, n.letra, Bd().FormatoSql(tipoReg));
        guion += QStringLiteral("INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA) "
                                "VALUES ('CBCT', '%1', 0, '1130001')")
                     .arg(n.sucursal + n.numero + n.letra);
        const bool ok = Bd().Ejecutar(guion);
        Bd().Ejecutar(
            ok ? QStringLiteral("COMMIT TRANSACTION") : QStringLiteral("ROLLBACK TRANSACTION"));
        return ok;
    };

    const Numero n = Pedir(QStringLiteral("CBCT"));
    ASSERT_TRUE(n.dado);
    const QString tipoReg = ObtieneTipoRegCont(QStringLiteral("CBCT"));
    const qint32 asiento = ValidaTCRegistraciones(hoy.month(), hoy.year(), tipoReg);
    EXPECT_EQ(tipoReg, QStringLiteral("CB  "));
    EXPECT_EQ(asiento, 2);
    ASSERT_TRUE(grabar(n, asiento, tipoReg));

    QString letra = n.letra;
    QString sentencias;
    const QString siguiente
        = QLatin1Char(' ') + QString::number(n.numero.toInt() + 1); // as the save hands it
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("CBCT"), QStringLiteral("VENTAS"), n.sucursal,
        siguiente, letra, false, sentencias));

    const Numero otro = Pedir(QStringLiteral("CBCT"));
    EXPECT_EQ(otro.numero, QStringLiteral("00000003"));
    EXPECT_EQ(ValidaTCRegistraciones(hoy.month(), hoy.year(), tipoReg), 3);

    // A desk that took the same number and entry before the advance cannot record it.
    EXPECT_FALSE(grabar(n, asiento, tipoReg));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE TC = 'CBCT' AND NUMERO = "
                                 "'%1'")
                      .arg(n.numero)),
        QStringLiteral("2"));
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
}

// The cash-movement road: the book's statements go into the caller's transaction and stand
// or fall with it.
TEST_F(NumeracionComprobantes, ElAvanceEnGuionVaConLaTransaccionDelLlamador)
{
    const Numero n = Pedir(QStringLiteral("EGRC"));
    ASSERT_EQ(n.sucursal + n.numero + n.letra, QStringLiteral("000100000002X"));
    QString letra = n.letra;
    QString sentencias;
    ASSERT_TRUE(ConsultaComprobante(QStringLiteral("EGRC"), QStringLiteral("Contable"), n.sucursal,
        QStringLiteral("3"), letra, true, sentencias, true));
    const QString siguiente
        = QStringLiteral("SELECT X_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = 'EGRC'");

    Ejecutar(QStringLiteral("BEGIN TRANSACTION \r\n") + sentencias);
    Ejecutar(QStringLiteral("ROLLBACK TRANSACTION"));
    EXPECT_EQ(Uno(siguiente), QStringLiteral("2"));
    EXPECT_EQ(Controles(QStringLiteral("EGRC")), QStringLiteral("1"));

    Ejecutar(QStringLiteral("BEGIN TRANSACTION \r\n") + sentencias);
    Ejecutar(QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(Uno(siguiente), QStringLiteral("3"));
    EXPECT_EQ(Controles(QStringLiteral("EGRC")), QStringLiteral("2"));
    // The same number recorded again fails on its control row.
    EXPECT_EQ(Falla(sentencias), 2627);
}

} // namespace
