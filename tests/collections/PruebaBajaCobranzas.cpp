/*
 * Checks the deletion of a trip's receipts and expenses against the demo database, with the
 * message boxes scripted. The tests queue the boxes they expect, each with its answer, before the
 * call, because the deletion asks and reports while it runs. They then hand BajaCobranzas a list
 * row built by Fila or Gasto and look at the returned outcome, the list to be reloaded and the
 * rows left in the tables. Row counts are mostly taken before the call and compared afterwards, so
 * those checks do not depend on how many rows the demo data holds.
 */
#include "BajaCobranzas.h"
#include "BaseGrabacion.h"
#include "clsUtilidades.h"

namespace {

const QString Viaje2 = QStringLiteral("000100000002X");
// In the demo data this receipt pays 300,00 of FC 102, which is why deleting it moves that
// voucher's balance.
const QString ReciboSembrado = QStringLiteral("CBCT 000100000001X");
// Serves both as the row's amount text and as the tail of the expected question, so the padding
// must match the width the question prints.
const QString Importe300 = QStringLiteral("         300,00");

// A row of the collections or the expenses list, from its Comprobante and amount texts.
FilaMovimiento Fila(const QString &comprobante, const QString &importe)
{
    // "CBCT 000100000001X" splits at the blank into CBCT, 0001, 00000001 and X, with the account
    // left empty. A text without a blank, such as an empty cell, leaves the document empty while
    // the amount is still set.
    FilaMovimiento f;
    const int blanco = comprobante.indexOf(QLatin1Char(' '));
    if (blanco > 0) {
        const QString id = comprobante.mid(blanco + 1);
        f.documento = {comprobante.left(blanco), id.mid(0, 4), id.mid(4, 8), id.mid(12), {}};
    }
    f.importe = clsUtilidades::ValorMoneda(importe);
    return f;
}

// An expense row from its key ("d", type in 4, IdComprobante, account), concept and amount.
FilaMovimiento Gasto(const QString &clave, const QString &concepto, const QString &importe)
{
    FilaMovimiento f;
    // "dEGRC000200000001X5110003" gives EGRC, 0002, 00000001, X and account 5110003. The positions
    // are fixed, so a type shorter than four characters must be padded with blanks in the key.
    f.documento
        = {clave.mid(1, 4), clave.mid(5, 4), clave.mid(9, 8), clave.mid(17, 1), clave.mid(18)};
    f.detalle = concepto;
    f.importe = clsUtilidades::ValorMoneda(importe);
    return f;
}

class BajaPrueba : public BaseGrabacion
{
protected:
    // Adds up the voucher's rows in the entries, the applications and the voucher table, so zero
    // means that all three are empty. Only branch 0001 is counted; a voucher with the same number
    // in branch 0002 does not show here.
    static int FilasDe(const char *tc, const char *numero)
    {
        const QString donde
            = QStringLiteral("TC = '%1' AND SUCURSAL = '0001' AND NUMERO = '%2' AND "
                             "LETRA = 'X'")
                  .arg(QLatin1String(tc), QLatin1String(numero));
        return Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE ") + donde)
            + Cuenta(QStringLiteral("FROM MV_APLICACION WHERE ") + donde)
            + Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = '%1' AND IDCOMPROBANTE = '0001%2X'")
                         .arg(QLatin1String(tc), QLatin1String(numero)));
    }
    // Counts the links of all trips, not of one, so a link lost from another trip would show as
    // well.
    static int Vinculos() { return Cuenta(QStringLiteral("FROM MV_APLICACION WHERE TC = 'VJ'")); }
};

TEST_F(BajaPrueba, BorrarUnaCobranzaQuitaSusFilasEnUnaTransaccion)
{
    // The statements are compared as text, without running them. The last one names both the trip,
    // cut from the guide into 0001, 00000002 and X, and the receipt, so the trip's other links
    // stay.
    EXPECT_EQ(BajaCobranzas::SentenciasBorrado(Bd(), Fila(ReciboSembrado, {}).documento, Viaje2),
        QStringList(
            {QStringLiteral("DELETE MV_ASIENTOS WHERE TC = 'CBCT' AND SUCURSAL = '0001' AND "
                            "NUMERO = '00000001' AND LETRA = 'X'"),
                QStringLiteral("DELETE MV_APLICACION WHERE TC = 'CBCT' AND SUCURSAL = '0001' AND "
                               "NUMERO = '00000001' AND LETRA = 'X'"),
                QStringLiteral(
                    "DELETE V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = '000100000001X'"),
                QStringLiteral(
                    "DELETE MV_APLICACION WHERE TC = 'VJ' AND SUCURSAL = '0001' AND NUMERO = "
                    "'00000002' AND LETRA = 'X' AND TCO_ORIGEN = 'CBCT' AND SUCURSAL_ORIGEN "
                    "= '0001' AND NUMERO_ORIGEN = '00000001' AND LETRA_ORIGEN = 'X'")}));

    const int vinculos = Vinculos();
    guion->MsgBox(vb::Yes,
        QStringLiteral("Confirma la anulacion del comprobante CBCT 000100000001X importe ")
            + Importe300);
    guion->MsgBox(vb::OK, BajaCobranzas::Anulado);
    const auto r = BajaCobranzas::BorrarCobranza(Viaje2, Fila(ReciboSembrado, Importe300));
    EXPECT_TRUE(r.anulado);
    // Only the collections are loaded again, as after a refused or empty deletion.
    EXPECT_EQ(r.recarga, BajaCobranzas::Recarga::Cobranzas);
    EXPECT_EQ(FilasDe("CBCT", "00000001"), 0);
    EXPECT_EQ(Vinculos(), vinculos - 1);
    // FC 102 is for 800 and had 300 paid, leaving 500; with the receipt's application gone the
    // whole 800 is owed again.
    EXPECT_EQ(SaldoPendiente(QStringLiteral("00000102")), QStringLiteral("800"));
    // The receipt of the other branch is untouched.
    EXPECT_EQ(Cuenta(QStringLiteral("FROM V_MV_CPTE WHERE TC = 'CBCT' AND IDCOMPROBANTE = "
                                    "'000200000001X'")),
        1);
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
}

TEST_F(BajaPrueba, NegativasDeLosBotones)
{
    const int antes = FilasDe("CBCT", "00000001");
    // A guide that is no 13-character trip number.
    guion->MsgBox(vb::OK, QStringLiteral("NUMERO DE REPARTO INCORRECTO"));
    guion->MsgBox(vb::OK, QStringLiteral("NUMERO DE REPARTO INCORRECTO"));
    // This guide has 12 characters, one zero short, and the next is three blanks. The row is a
    // valid one in both calls, so the refusal can only come from the guide.
    EXPECT_FALSE(BajaCobranzas::BorrarCobranza(
        QStringLiteral("00010000002X"), Fila(ReciboSembrado, Importe300))
                     .anulado);
    EXPECT_FALSE(BajaCobranzas::BorrarGasto(QStringLiteral("   "), Fila(ReciboSembrado, Importe300))
                     .anulado);
    // No selected row: nothing, not even a message.
    EXPECT_EQ(BajaCobranzas::BorrarCobranza(Viaje2, std::nullopt).recarga,
        BajaCobranzas::Recarga::Ninguna);
    // An empty Comprobante cell.
    guion->MsgBox(vb::OK, QStringLiteral("Debe seleccionar un comprobante"));
    EXPECT_FALSE(BajaCobranzas::BorrarCobranza(Viaje2, Fila(QString(), Importe300)).anulado);
    // No to the question.
    guion->MsgBox(vb::No, QStringLiteral("Confirma la anulacion"));
    const auto no = BajaCobranzas::BorrarCobranza(Viaje2, Fila(ReciboSembrado, Importe300));
    EXPECT_FALSE(no.anulado);
    // Declining leaves the lists as they are, whereas a confirmed deletion that fails or finds
    // nothing still asks for the collections to be reloaded.
    EXPECT_EQ(no.recarga, BajaCobranzas::Recarga::Ninguna);
    EXPECT_EQ(FilasDe("CBCT", "00000001"), antes);
}

TEST_F(BajaPrueba, UnaBajaQueNoEncuentraNadaLoDice)
{
    guion->MsgBox(vb::Yes, QStringLiteral("Confirma la anulacion"));
    guion->MsgBox(vb::OK, QStringLiteral("No se encontró el comprobante CBCT 000100000099X"));
    // The row is well formed and the question is answered yes, so only the missing voucher
    // 00000099 can make the result negative.
    const auto r = BajaCobranzas::BorrarCobranza(
        Viaje2, Fila(QStringLiteral("CBCT 000100000099X"), Importe300));
    EXPECT_FALSE(r.anulado);
    EXPECT_EQ(r.recarga, BajaCobranzas::Recarga::Cobranzas);
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
}

// A deletion the server refuses half-way deletes nothing.
TEST_F(BajaPrueba, UnFalloDeshaceTodaLaBaja)
{
    // The trigger stops the third of the four statements, when the entries and applications are
    // already deleted. The unchanged counts below therefore prove a rollback, not merely an early
    // stop.
    Crudo("CREATE TRIGGER TR_NO_BORRAR BEFORE DELETE ON V_MV_CPTE "
          "BEGIN SELECT RAISE(ABORT, 'comprobante protegido'); END;");
    const int antes = FilasDe("CBCT", "00000001");
    const int vinculos = Vinculos();
    guion->MsgBox(vb::Yes, QStringLiteral("Confirma la anulacion"));
    guion->MsgBox(vb::OK, BajaCobranzas::ErrorAlAnular);
    const auto r = BajaCobranzas::BorrarCobranza(Viaje2, Fila(ReciboSembrado, Importe300));
    EXPECT_FALSE(r.anulado);
    EXPECT_EQ(r.recarga, BajaCobranzas::Recarga::Cobranzas);
    EXPECT_EQ(FilasDe("CBCT", "00000001"), antes);
    EXPECT_EQ(Vinculos(), vinculos);
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
}

// The guide box's text reaches the statement as a literal: a guide that is an SQL
// fragment deletes no other trip's links.
TEST_F(BajaPrueba, LaGuiaEsSiempreUnLiteral)
{
    const int vinculos = Vinculos();
    guion->MsgBox(vb::Yes, QStringLiteral("Confirma la anulacion"));
    guion->MsgBox(vb::OK, BajaCobranzas::Anulado);
    // The text is exactly 13 characters long, so it passes the length check that stops shorter
    // guides and does reach the statement.
    const auto r = BajaCobranzas::BorrarCobranza(
        QStringLiteral("0001' OR ''='"), Fila(ReciboSembrado, Importe300));
    EXPECT_TRUE(r.anulado);
    EXPECT_EQ(FilasDe("CBCT", "00000001"), 0);
    // The receipt's own rows are gone, but no trip has that text as its number, so even the
    // receipt's own link stays.
    EXPECT_EQ(Vinculos(), vinculos);
}

TEST_F(BajaPrueba, BorrarYAnularUnGasto)
{
    const int vinculos = Vinculos();
    guion->MsgBox(vb::Yes,
        QStringLiteral("Confirma la anulacion del comprobante EGRC 000100000001X importe ")
            + QStringLiteral("         450,00"));
    guion->MsgBox(vb::OK, BajaCobranzas::Anulado);
    // The button's deletion takes the guide and reloads the expenses; AnularGasto further down
    // takes only the row and asks for no reload.
    const auto r = BajaCobranzas::BorrarGasto(
        Viaje2, Fila(QStringLiteral("EGRC 000100000001X"), QStringLiteral("         450,00")));
    EXPECT_TRUE(r.anulado);
    EXPECT_EQ(r.recarga, BajaCobranzas::Recarga::Gastos);
    EXPECT_EQ(FilasDe("EGRC", "00000001"), 0);
    EXPECT_EQ(Vinculos(), vinculos - 1);

    // The menu's cancellation: the entry lines and every trip link of the expense of the
    // other branch, read from its row key.
    const QString clave = QStringLiteral("dEGRC000200000001X5110003");
    // Unlike the button's deletion, the link is matched by the expense alone, without a trip
    // number, and the voucher table is not touched.
    EXPECT_EQ(BajaCobranzas::SentenciasAnulacion(Bd(), Gasto(clave, {}, {}).documento),
        QStringList({QStringLiteral(
                         "DELETE MV_ASIENTOS WHERE TC = 'EGRC' AND SUCURSAL = '0002' AND "
                         "NUMERO = '00000001' AND LETRA = 'X'"),
            QStringLiteral("DELETE MV_APLICACION WHERE TCO_ORIGEN = 'EGRC' AND SUCURSAL_ORIGEN = "
                           "'0002' AND NUMERO_ORIGEN = '00000001' AND LETRA_ORIGEN = 'X' AND TC = "
                           "'VJ'")}));
    // Without a row the cancellation shows a message, while BorrarCobranza returns silently.
    guion->MsgBox(vb::OK, QStringLiteral("Debe seleccionar un cliente!!!"));
    EXPECT_FALSE(BajaCobranzas::AnularGasto(std::nullopt).anulado);
    // The question joins type, branch and number without the letter, then adds the concept and the
    // padded amount on lines of their own.
    guion->MsgBox(vb::Yes,
        QStringLiteral("Esta seguro que desea anular el gasto EGRC000200000001\r\nPeajes\r\n"
                       "Importe:          120,00"));
    guion->MsgBox(vb::OK, BajaCobranzas::Anulado);
    const auto anulado = BajaCobranzas::AnularGasto(
        Gasto(clave, QStringLiteral("Peajes"), QStringLiteral("         120,00")));
    EXPECT_TRUE(anulado.anulado);
    EXPECT_EQ(anulado.recarga, BajaCobranzas::Recarga::Ninguna);
    EXPECT_EQ(
        Cuenta(QStringLiteral("FROM MV_ASIENTOS WHERE TC = 'EGRC' AND SUCURSAL = '0002'")), 0);

    // Again: nothing left to cancel.
    guion->MsgBox(vb::Yes, QStringLiteral("Esta seguro"));
    // The second attempt uses the same row key, as a list that was not reloaded would; the message
    // now writes the voucher with a blank and its letter.
    guion->MsgBox(vb::OK, QStringLiteral("No se encontró el comprobante EGRC 000200000001X"));
    EXPECT_FALSE(
        BajaCobranzas::AnularGasto(Gasto(clave, QStringLiteral("Peajes"), QString())).anulado);
}

} // namespace
