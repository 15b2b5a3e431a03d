/*
 * Checks how a voucher number is validated against its numbering books, and how a book's last
 * number is advanced once a voucher is recorded. Validation goes through
 * ValidarNumeracionComprobante and may move the current book, EstadoAst().gTalonario, which the
 * tests also set by hand because later calls depend on it. The advance goes through
 * ConsultaComprobante, which either updates the database directly or hands back SQL text for the
 * caller to run. The tests fill books with Libro, make the call, then read the number back or
 * compare the text exactly. Dialogs are answered in advance by a GuionDialogos, in the order they
 * are queued.
 */
#include "BaseNumeracion.h"
#include "DialogosGuion.h"
#include "ModuloAst.h"
#include "TalonariosComprobantes.h"

#include <QDateTime>

namespace {

class TalonariosComprobantes : public BaseNumeracion
{
protected:
    // Gathers the returned flag and the two by-reference outputs of one validation. An empty
    // message does not mean success: type FCC with letter X is refused without any text.
    struct Verificacion
    {
        bool valida;
        // Goes in as the letter asked for and comes out as the one used, so an empty letter ends
        // as "X".
        QString letra;
        QString mensaje;
    };
    static Verificacion Validar(const QString &clave, const QString &sucursal,
        const QString &numero, const QString &letra, const QString &fecha = {})
    {
        // The message starts empty, so whatever it holds afterwards was written by this
        // validation.
        Verificacion v{false, letra, QString()};
        v.valida = ValidarNumeracionComprobante(clave, sucursal, numero, v.letra, v.mensaje, fecha);
        return v;
    }
    // Direct-mode advance of a book after recording `numero`.
    static bool Avanzar(const QString &tipo, const QString &sucursal, const QString &siguiente,
        QString letra = QStringLiteral("X"))
    {
        // Direct mode writes to the database, so the statement text is dropped. The letter is
        // taken by value for the same reason: a caller that needs the rewritten letter has to call
        // ConsultaComprobante itself.
        QString sentencias;
        return ConsultaComprobante(tipo, QStringLiteral("VENTAS"), sucursal, siguiente, letra,
            false, sentencias, false, false);
    }
    // Reads the last number as text. The letter becomes part of the column name, so "X" reads
    // X_ULTIMO_NRO. It looks in V_TA_CPTE alone; a book held only in TA_COMPROBANTES needs its own
    // query.
    static QString Siguiente(const QString &codigo, const QString &letra = QStringLiteral("X"))
    {
        return Uno(QStringLiteral("SELECT %1_ULTIMO_NRO FROM V_TA_CPTE WHERE CODIGO = '%2'")
                       .arg(letra, codigo));
    }
};

// Closing text of the range and expiry refusals. It is also the whole message when the number is
// zero.
const QString kVerifique = QStringLiteral(
    "\r\rVerifique los datos desde la TABLA DE COMPROBANTES y vuelta a Intentarlo");

TEST_F(TalonariosComprobantes, SoloLasLetrasConocidasLleganALasColumnas)
{
    const QString rechazo
        = QStringLiteral(" La letra Informada no es Valida, la misma debe ser A,B,C,E,R,X,M");
    // The letter has to match one entry exactly because it ends up inside a column name. A plain
    // substring search in "A,B,C,E,R,X,M" would let "A,B" and "," through.
    for (const char *letra : {"Q", "A,B", ",", "XX", "X_ULTIMO_NRO = 1 --"}) {
        const Verificacion v = Validar(QStringLiteral("CBCT"), QStringLiteral("0001"),
            QStringLiteral("00000002"), QString::fromLatin1(letra));
        EXPECT_FALSE(v.valida) << letra;
        EXPECT_EQ(v.mensaje, rechazo) << letra;
    }
    // An empty letter is "X"; letters compare in any case.
    Verificacion v = Validar(
        QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral("00000002"), QString());
    EXPECT_TRUE(v.valida) << v.mensaje.toStdString();
    EXPECT_EQ(v.letra, QStringLiteral("X"));
    v = Validar(
        QStringLiteral("CBCT"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("x"));
    EXPECT_TRUE(v.valida) << v.mensaje.toStdString();
}

TEST_F(TalonariosComprobantes, LosTiposExternosNoTienenRango)
{
    // Both books run from 1 to 10 and carry the final argument 1 that makes them external, so
    // 99999 can pass only if the range is not looked at.
    Libro(QStringLiteral("FCC"), 1, QStringLiteral("A"), 1, QStringLiteral("1"),
        QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("AX"),
        QStringLiteral("VENTAS"), 1);
    Libro(QStringLiteral("FC"), 1, QStringLiteral("A"), 1, QStringLiteral("1"),
        QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("AX"),
        QStringLiteral("VENTAS"), 1);
    Verificacion v = Validar(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("99999"),
        QStringLiteral("X"));
    // Validar starts each call with an empty message, so the direct call below is what shows that
    // this refusal leaves an earlier text untouched.
    v.mensaje = QStringLiteral("previo");
    QString letra = QStringLiteral("X");
    EXPECT_FALSE(ValidarNumeracionComprobante(QStringLiteral("FCC"), QStringLiteral("0001"),
        QStringLiteral("99999"), letra, v.mensaje, {}));
    EXPECT_EQ(v.mensaje, QStringLiteral("previo"));
    // Only the letter changes from X to A, and the same out-of-range number is accepted.
    v = Validar(QStringLiteral("FCC"), QStringLiteral("0001"), QStringLiteral("99999"),
        QStringLiteral("A"));
    EXPECT_TRUE(v.valida);
    EXPECT_TRUE(v.mensaje.isEmpty());
    // FC is external too and accepts X, so the refusal above belongs to FCC and not to external
    // types in general.
    EXPECT_TRUE(Validar(
        QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("99999"), QStringLiteral("X"))
                    .valida);
}

TEST_F(TalonariosComprobantes, ElTalonarioDelNumeroEsElDeSuRango)
{
    // Two adjoining books, 1 to 500 and 501 to 1000, so each number up to 1000 belongs to exactly
    // one of them.
    Libro(QStringLiteral("FC"), 1, QStringLiteral("A"), 1, QStringLiteral("1"),
        QStringLiteral("500"), QStringLiteral("1"));
    Libro(QStringLiteral("FC"), 2, QStringLiteral("A"), 1, QStringLiteral("501"),
        QStringLiteral("1000"), QStringLiteral("501"));
    // Starts with no matching current book: 600 lies between 501 and 1000, so validation itself
    // has to select book 2.
    EstadoAst().gTalonario = 0;
    Verificacion v = Validar(
        QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("600"), QStringLiteral("A"));
    EXPECT_TRUE(v.valida);
    EXPECT_EQ(EstadoAst().gTalonario, 2);

    // Outside every range the current book stays and its bounds are reported.
    v = Validar(
        QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("01500"), QStringLiteral("A"));
    EXPECT_FALSE(v.valida);
    EXPECT_EQ(EstadoAst().gTalonario, 2);
    // 1500 is above 1000, the upper bound of book 2, hence the NRO HASTA text. The number is
    // reported as a value, so the leading zero of "01500" is gone.
    EXPECT_EQ(v.mensaje,
        QStringLiteral("\rEl Número de comprobante (1500) no respeta el parametro NRO HASTA del "
                       "comprobante (A_NRO_HASTA) , Nro de Control: 2")
            + kVerifique);
    v = Validar(
        QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("300"), QStringLiteral("A"));
    // The choice also goes back to a lower book: 300 lies in 1 to 500, so book 2 gives way to book
    // 1.
    EXPECT_EQ(EstadoAst().gTalonario, 1);
    // Book 2 is put back by hand so that 300 falls below its lower bound of 501 and the NRO DESDE
    // text is produced. With book 1 current the number would be in range.
    EstadoAst().gTalonario = 2;
    QString letra = QStringLiteral("A");
    QString mensaje;
    // Only the book of the number's branch is looked at: branch 2 has none.
    EXPECT_FALSE(ValidarNumeracionComprobante(
        QStringLiteral("FC"), QStringLiteral("0002"), QStringLiteral("300"), letra, mensaje, {}));
    EXPECT_EQ(mensaje,
        QStringLiteral("\rEl Número de comprobante (300) no respeta el parametro NRO DESDE del "
                       "comprobante (A_NRO_DESDE) , Nro de Control: 2")
            + kVerifique);

    // No number: only the closing text.
    v = Validar(QStringLiteral("FC"), QStringLiteral("0001"), QStringLiteral("00000000"),
        QStringLiteral("A"));
    EXPECT_FALSE(v.valida);
    EXPECT_EQ(v.mensaje, kVerifique);

    // A current book the key does not have.
    EstadoAst().gTalonario = 9;
    v = Validar(
        QStringLiteral("FC"), QStringLiteral("0003"), QStringLiteral("5"), QStringLiteral("A"));
    EXPECT_FALSE(v.valida);
    EXPECT_EQ(v.mensaje, QStringLiteral("Debe configurar la numeracióN de Comprobantes"));
}

TEST_F(TalonariosComprobantes, RangoLibreYVencimiento)
{
    // Both bounds are 0, yet 123456 is accepted: the book is entered with SI, where the dated book
    // below has NO.
    Libro(QStringLiteral("NP"), 1, QStringLiteral("X"), 1, QStringLiteral("0"), QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("NULL"), {}, QStringLiteral("VENTAS"), 0,
        QStringLiteral("SI"));
    // The free range stops the walk: the current book is the one the book choice left.
    EstadoAst().gTalonario = 1;
    EXPECT_TRUE(Validar(
        QStringLiteral("NP"), QStringLiteral("1"), QStringLiteral("123456"), QStringLiteral("X"))
                    .valida);

    Libro(QStringLiteral("FC"), 1, QStringLiteral("A"), 1, QStringLiteral("1"),
        QStringLiteral("500"), QStringLiteral("1"), QStringLiteral("NULL"), {},
        QStringLiteral("VENTAS"), 0, QStringLiteral("NO"), QStringLiteral("31/03/2024"));
    // The expiry day itself still counts as valid.
    EXPECT_TRUE(Validar(QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("5"),
        QStringLiteral("A"), QStringLiteral("31/03/2024"))
                    .valida);
    // One day later is refused. As plain text "01/04/2024" sorts before "31/03/2024", so the two
    // have to be compared as dates.
    const Verificacion v = Validar(QStringLiteral("FC"), QStringLiteral("1"), QStringLiteral("5"),
        QStringLiteral("A"), QStringLiteral("01/04/2024"));
    EXPECT_FALSE(v.valida);
    EXPECT_EQ(v.mensaje,
        QStringLiteral("El rango de numeracion del comprobante FC Control nro: 1 se encuenta "
                       "vencida...! Debe dar de alta un nuevo talonario para el comprobante FC")
            + kVerifique);
}

TEST_F(TalonariosComprobantes, ElAvanceDirectoGuardaElSiguienteNumeroYNoRetrocede)
{
    // The timestamp is cleared first, so a valid one afterwards can only come from the advance.
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 41, FECHAHORA_MODIFICACION = NULL "
                            "WHERE CODIGO = 'CBCT'"));
    // The collection save hands the number with a leading blank.
    EXPECT_TRUE(Avanzar(QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral(" 42")));
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), QStringLiteral("42"));
    Recordset rs;
    Bd().AbrirRecordset(
        QStringLiteral("SELECT FECHAHORA_MODIFICACION FROM V_TA_CPTE WHERE CODIGO = 'CBCT'"), rs);
    const QDateTime marca = rs.Fields(0).Value().toDateTime();
    // Has to stop the test here: secsTo returns 0 for an invalid date, which would pass the check
    // below.
    ASSERT_TRUE(marca.isValid());
    EXPECT_LE(qAbs(marca.secsTo(QDateTime::currentDateTime())), 120);

    // The book is now ahead of the number offered, 45 against 42. The advance still reports
    // success and leaves 45, so a late voucher is not treated as an error.
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 45 WHERE CODIGO = 'CBCT'"));
    EXPECT_TRUE(Avanzar(QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral(" 42")));
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), QStringLiteral("45"));
    // Another branch than the book's: nothing, and no message.
    EXPECT_TRUE(Avanzar(QStringLiteral("CBCT"), QStringLiteral("0002"), QStringLiteral("60")));
    // 60 is above 45, so the rule against moving back cannot explain the unchanged number; the
    // branch does.
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), QStringLiteral("45"));
    // An empty letter is "X".
    QString letra;
    QString sentencias;
    // Called directly because Avanzar would lose the rewritten letter.
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("CBCT"), QStringLiteral("VENTAS"),
        QStringLiteral("0001"), QStringLiteral("46"), letra, false, sentencias));
    EXPECT_EQ(letra, QStringLiteral("X"));
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), QStringLiteral("46"));
}

TEST_F(TalonariosComprobantes, UnReintentoDelAvanceVuelveALeerElTalonario)
{
    // An advance that fails and is retried reads the book again and fails again; leaving
    // then leaves the book where it was.
    Ejecutar(QStringLiteral("CREATE TRIGGER NO_AVANZA BEFORE UPDATE ON V_TA_CPTE BEGIN "
                            "SELECT RAISE(ABORT, 'libro bloqueado'); END"));
    GuionDialogos guion;
    // Retry leads to a second attempt, which hits the same trigger, and Abort ends it. A single
    // attempt would use up only the first answer.
    guion->MsgBox(vb::Retry, QStringLiteral("libro bloqueado"));
    guion->MsgBox(vb::Abort, QStringLiteral("libro bloqueado"));
    EXPECT_FALSE(Avanzar(QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral("3")));
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), QStringLiteral("2"));
}

TEST_F(TalonariosComprobantes, ElGuionDejaActualizacionYFilaDeControl)
{
    // The system is stored as "Contable" and asked for as "CONTABLE", so the two have to match in
    // any case.
    Libro(QStringLiteral("PG"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("17"), QStringLiteral("NULL"), {},
        QStringLiteral("Contable"));
    QString letra = QStringLiteral("X");
    QString sentencias = QStringLiteral("previas");
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("PG"), QStringLiteral("CONTABLE"),
        QStringLiteral("0001"), QStringLiteral("18"), letra, true, sentencias));
    // The next number 18 gives an UPDATE to 18 and a control row for the voucher just recorded, 18
    // - 1 = 17, padded to eight digits. The row appears without the control switch because the
    // book is not a sales one. The earlier text "previas" is replaced when an UPDATE is written.
    EXPECT_EQ(sentencias,
        QStringLiteral(" UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 18 WHERE CODIGO = 'PG  ' AND "
                       "TALONARIO=1 AND (X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 18)\r\n"
                       " INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES "
                       "('PG  ','0001','00000017','X')\r\n"));
    // Building the script changes nothing in the database; the book moves only when the caller
    // runs it.
    EXPECT_EQ(Siguiente(QStringLiteral("PG")), QStringLiteral("17"));

    // The caller runs it inside its transaction; a desk that advanced the book further
    // in the meantime is not moved back.
    Ejecutar(QStringLiteral("BEGIN TRANSACTION\r\n") + sentencias
        + QStringLiteral("COMMIT TRANSACTION"));
    EXPECT_EQ(Siguiente(QStringLiteral("PG")), QStringLiteral("18"));
    Ejecutar(QStringLiteral("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 30 WHERE CODIGO = 'PG'"));
    // The second run carries another control number so that it does not insert the same row again.
    // Its UPDATE finds 30, not below 18, and touches nothing.
    Ejecutar(sentencias.replace(QStringLiteral("'00000017'"), QStringLiteral("'00000029'")));
    EXPECT_EQ(Siguiente(QStringLiteral("PG")), QStringLiteral("30"));

    // A book already beyond the number, with the control switch: the INSERT alone, after
    // whatever the text held.
    Libro(QStringLiteral("CJ"), 1, QStringLiteral("X"), 1, QStringLiteral("1"),
        QStringLiteral("99999999"), QStringLiteral("50"));
    sentencias = QStringLiteral("previas");
    // The book stands at 50, so moving to 18 needs no UPDATE. Branch "1" is written as '0001' in
    // the control row.
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("CJ"), QStringLiteral("VENTAS"),
        QStringLiteral("1"), QStringLiteral("18"), letra, true, sentencias, true));
    EXPECT_EQ(sentencias,
        QStringLiteral("previas\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES "
                       "('CJ  ','0001','00000017','X')\r\n"));
    // A voucher of another branch than the book's: nothing, not even with the control switch.
    sentencias = QStringLiteral("previas");
    // The number is not the obstacle to a control row here: the book is not a sales one and the
    // switch is on, so only the branch holds it back.
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("PG"), QStringLiteral("CONTABLE"),
        QStringLiteral("0002"), QStringLiteral("19"), letra, true, sentencias, true));
    EXPECT_EQ(sentencias, QStringLiteral("previas"));
    // No control row for a sales book without the switch; no UPDATE with the no-update switch.
    sentencias.clear();
    // 9 is above the 2 this book starts with, so an UPDATE would be due if the last switch did not
    // suppress it.
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("CBCT"), QStringLiteral("VENTAS"),
        QStringLiteral("1"), QStringLiteral("9"), letra, true, sentencias, false, true));
    EXPECT_TRUE(sentencias.isEmpty());
}

TEST_F(TalonariosComprobantes, UnaLetraDesconocidaNoEscribeNada)
{
    const QString antes = Siguiente(QStringLiteral("CBCT"));
    // The second text, put in front of _ULTIMO_NRO in a SET clause, would reset column X and then
    // set column A. The third would name two columns.
    for (const char *l : {"Q", "X_ULTIMO_NRO = 0, A", "A,B"}) {
        GuionDialogos guion;
        // One answer for each of the two calls below, since script mode and direct mode both
        // report the letter.
        guion->MsgBox(vb::OK, QStringLiteral("La letra Informada no es Valida"));
        guion->MsgBox(vb::OK, QStringLiteral("La letra Informada no es Valida"));
        QString letra = QString::fromLatin1(l);
        QString sentencias = QStringLiteral("previas");
        EXPECT_FALSE(ConsultaComprobante(QStringLiteral("CBCT"), QStringLiteral("VENTAS"),
            QStringLiteral("0001"), QStringLiteral("90"), letra, true, sentencias, true))
            << l;
        EXPECT_EQ(sentencias, QStringLiteral("previas"));
        EXPECT_FALSE(ConsultaComprobante(QStringLiteral("CBCT"), QStringLiteral("VENTAS"),
            QStringLiteral("0001"), QStringLiteral("90"), letra, false, sentencias))
            << l;
    }
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), antes);
}

// A next number that is not a whole number is refused whatever the answer: Ignore goes on
// with nothing to write, in direct mode and in script mode (no UPDATE, no control row of
// number -1), and the caller is told it was not advanced.
TEST_F(TalonariosComprobantes, UnNumeroQueNoEsNumeroNoLlegaAlSql)
{
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("no es un número"));
    // Placed unchecked after the equals sign, this text would close the assignment and comment out
    // the real condition, so every book would be updated.
    EXPECT_FALSE(
        Avanzar(QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral("1 WHERE 1=1 --")));
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), QStringLiteral("2"));
    guion->MsgBox(vb::Ignore, QStringLiteral("no es un número"));
    // 13.5 is a number but not a whole one; it is refused, not cut down to 13.
    EXPECT_FALSE(Avanzar(QStringLiteral("CBCT"), QStringLiteral("0001"), QStringLiteral("13.5")));
    EXPECT_EQ(Siguiente(QStringLiteral("CBCT")), QStringLiteral("2"));
    // Both queued answers were used, so each refusal asked exactly once.
    EXPECT_FALSE(guion->Pendientes());

    guion->MsgBox(vb::Ignore, QStringLiteral("no es un número"));
    QString letra = QStringLiteral("X");
    QString sentencias = QStringLiteral("previas");
    EXPECT_FALSE(ConsultaComprobante(QStringLiteral("EGRC"), QStringLiteral("Contable"),
        QStringLiteral("0001"), QStringLiteral("13.5"), letra, true, sentencias, true));
    EXPECT_EQ(sentencias, QStringLiteral("previas"));
    // Retry asks again.
    guion->MsgBox(vb::Retry, QStringLiteral("no es un número"));
    guion->MsgBox(vb::Ignore, QStringLiteral("no es un número"));
    EXPECT_FALSE(ConsultaComprobante(QStringLiteral("EGRC"), QStringLiteral("Contable"),
        QStringLiteral("0001"), QStringLiteral("x"), letra, true, sentencias, true));
    EXPECT_EQ(sentencias, QStringLiteral("previas"));
}

TEST_F(TalonariosComprobantes, TalonariosDeLaTablaGeneralYTiposSinTalonario)
{
    // A book only in TA_Comprobantes, by system: advanced there, never backwards.
    Ejecutar(
        QStringLiteral("INSERT INTO TA_COMPROBANTES (CODIGO, SISTEMA, TALONARIO, LETRAS, "
                       "X_SUC_DEFAULT, X_NRO_DESDE, X_NRO_HASTA, X_ULTIMO_NRO) VALUES ('RC  ', "
                       "'VENTAS', 1, 'X', 1, 1, 999, 10)"));
    // The current book has to be 1, the TALONARIO of the row just inserted, for the advance to
    // find it.
    EstadoAst().gTalonario = 1;
    EXPECT_TRUE(Avanzar(QStringLiteral("RC"), QStringLiteral("0001"), QStringLiteral("12")));
    const QString rc
        = QStringLiteral("SELECT X_ULTIMO_NRO FROM TA_COMPROBANTES WHERE CODIGO = 'RC'");
    EXPECT_EQ(Uno(rc), QStringLiteral("12"));
    EXPECT_TRUE(Avanzar(QStringLiteral("RC"), QStringLiteral("0001"), QStringLiteral("11")));
    EXPECT_EQ(Uno(rc), QStringLiteral("12"));
    // Its script carries the same guard.
    QString letraRc = QStringLiteral("X");
    QString guionRc;
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("RC"), QStringLiteral("VENTAS"),
        QStringLiteral("0001"), QStringLiteral("13"), letraRc, true, guionRc));
    // The comparison is exact: this script holds no control row and, unlike the one for PG, ends
    // without a line break.
    EXPECT_EQ(guionRc,
        QStringLiteral(" UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 13 WHERE CODIGO = 'RC  ' AND "
                       "TALONARIO =1 AND (X_ULTIMO_NRO IS NULL OR X_ULTIMO_NRO < 13)"));

    // Nor for a voucher of another branch.
    guionRc = QStringLiteral("previas");
    // 14 is above the stored 12 and the control switch is on, so the branch alone keeps the text
    // unchanged.
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("RC"), QStringLiteral("VENTAS"),
        QStringLiteral("0002"), QStringLiteral("14"), letraRc, true, guionRc, true));
    EXPECT_EQ(guionRc, QStringLiteral("previas"));

    // An external type without the current book: the statements come back empty.
    Libro(QStringLiteral("FCE"), 3, QStringLiteral("X"), 1, QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("NULL"), {},
        QStringLiteral("VENTAS"), 1);
    // The type has only book 3. With 7 current there is nothing to advance, which counts as
    // success but clears the earlier text, unlike the branch case above.
    EstadoAst().gTalonario = 7;
    QString letra = QStringLiteral("X");
    QString sentencias = QStringLiteral("previas");
    EXPECT_TRUE(ConsultaComprobante(QStringLiteral("FCE"), QStringLiteral("VENTAS"),
        QStringLiteral("0001"), QStringLiteral("5"), letra, true, sentencias));
    EXPECT_TRUE(sentencias.isEmpty());

    // A type with no book anywhere.
    GuionDialogos guion;
    guion->MsgBox(vb::OK,
        QStringLiteral("Error en grabación del Comprobante, no se ha encontrado el comprobante "
                       "configurado"));
    EXPECT_FALSE(Avanzar(QStringLiteral("ZZZ"), QStringLiteral("0001"), QStringLiteral("5")));
    // Mostrados keeps the dialogs already shown, so the last entry is the one the failed advance
    // raised.
    EXPECT_EQ(guion->Mostrados().back().titulo, QStringLiteral("ATENCION"));
    EXPECT_EQ(guion->Mostrados().back().botones, vb::Critical);
}

} // namespace
