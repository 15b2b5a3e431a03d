/*
 * Tests the numbering of accounting entries against a demo database: which register type a voucher
 * type maps to, which number comes next in a sequence, and how a recorded voucher's entry is
 * written as a reference. A sequence is one register type within one operating month and period.
 * Tests add rows straight into the entry tables, call the function and compare what it returns.
 * Where an operator message is expected, its answer is scripted before the call. The last test
 * shows that asking for a number reserves nothing, so the table's key is what stops a duplicate.
 */
#include "AsientosContables.h"
#include "BaseNumeracion.h"
#include "DialogosGuion.h"

#include <QDate>

namespace {

// Adds a row builder to the numbering fixture. Linea fills just the columns that place a line in
// its sequence, so a test can leave gaps and choose the highest number freely.
class AsientosContables : public BaseNumeracion
{
protected:
    // An entry line of the sequence (month 7, period 2024) with the given register type.
    static void Linea(const QString &tabla, int numero, const QString &tipoReg, int mes = 7,
        int periodo = 2024, int secuencia = 1)
    {
        // The type goes through FormatoSql because it may be empty or hold character 255; the
        // other values are integers and need no quoting.
        Ejecutar(
            QStringLiteral("INSERT INTO %1 (MES_OPERATIVO, [NUMERO ASIENTO], TIPO_REG, PERIODO, "
                           "SECUENCIA) VALUES (%2, %3, %4, %5, %6)")
                .arg(tabla)
                .arg(mes)
                .arg(numero)
                .arg(Bd().FormatoSql(tipoReg))
                .arg(periodo)
                .arg(secuencia));
    }
};

TEST_F(AsientosContables, TipoDeRegistroPorTipoDeComprobante)
{
    // This row makes ZZ a mapped type, so its four blanks come from the check on the register code
    // QQ and not from a missing mapping.
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('ZZ', 'QQ  ')"));
    const struct
    {
        const char *tipo;
        const char *esperado;
    } casos[] = {
        {"CBCT", "CB  "}, // mapped, stored at width 4
        {" cbfp ", "CB  "}, // trimmed, any case
        {"EGRC", "CJ  "}, {"XXXX", "    "}, // no mapping
        {"ZZ", "    "}, // mapped to a code that is no register type
    };
    for (const auto &c : casos)
        EXPECT_EQ(ObtieneTipoRegCont(QString::fromLatin1(c.tipo)), QString::fromLatin1(c.esperado))
            << c.tipo;
}

TEST_F(AsientosContables, UnSubdiarioNuloEsUnErrorQueElOperadorVe)
{
    // A mapping row with a NULL register differs from no row at all: the first raises an error,
    // the second gives four blanks.
    Ejecutar(QStringLiteral(
        "INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, SUBDIARIO) VALUES ('NUL', NULL)"));
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("Null"));
    // After Abort the result is an empty string, not the four blanks of an unmapped type.
    EXPECT_EQ(ObtieneTipoRegCont(QStringLiteral("NUL")), QString());
    EXPECT_TRUE(guion->Mostrados().front().titulo.contains(QStringLiteral("ObtieneTipoRegCont$")));
}

TEST_F(AsientosContables, SiguienteNumeroDeLaSecuencia)
{
    // The demo's receipt holds entry 1 of register CB in the current month and period.
    const QDate hoy = QDate::currentDate();
    // The type may come padded or bare, and month and period as numbers or as text; all of these
    // name the same sequence, so 1 + 1 = 2 both times.
    EXPECT_EQ(ValidaTCRegistraciones(hoy.month(), hoy.year(), QStringLiteral("CB  ")), 2);
    EXPECT_EQ(ValidaTCRegistraciones(
                  QString::number(hoy.month()), QString::number(hoy.year()), QStringLiteral("CB")),
        2);
    // Another month, another register, another period: each a sequence of its own.
    EXPECT_EQ(ValidaTCRegistraciones(hoy.month() % 12 + 1, hoy.year(), QStringLiteral("CB")), 1);
    // A sequence with no lines starts at 1.
    EXPECT_EQ(ValidaTCRegistraciones(hoy.month(), hoy.year(), QStringLiteral("ZZ")), 1);
    EXPECT_EQ(ValidaTCRegistraciones(hoy.month(), hoy.year() + 1, QStringLiteral("CB")), 1);
}

TEST_F(AsientosContables, LosCentrosDeCostoMuevenElNumeroSoloSiChocan)
{
    // Numbers 1, 11, 21, 31 and 41: the next one follows the highest, 41 + 1 = 42, and the gaps
    // are not filled.
    for (int n = 1; n <= 41; n += 10)
        Linea(QStringLiteral("MV_ASIENTOS"), n, QStringLiteral("VT  "));
    // A cost-centre line numbered 40 lies below the candidate 42 and does not occupy it, so the
    // result stays 42.
    Linea(QStringLiteral("MV_ASIENTOSCCOSTO"), 40, QStringLiteral("VT"));
    EXPECT_EQ(ValidaTCRegistraciones(7, 2024, QStringLiteral("VT")), 42);

    // Now 42 is taken among the cost centres. The answer jumps past their highest number, 45 + 1 =
    // 46, and does not stop at the free 43.
    Linea(QStringLiteral("MV_ASIENTOSCCOSTO"), 42, QStringLiteral("VT"));
    Linea(QStringLiteral("MV_ASIENTOSCCOSTO"), 45, QStringLiteral("VT"));
    EXPECT_EQ(ValidaTCRegistraciones(7, 2024, QStringLiteral("VT")), 46);
}

TEST_F(AsientosContables, ElTipoEnBlancoCuentaLasLineasSinTipo)
{
    Linea(QStringLiteral("MV_ASIENTOS"), 3, QString());
    // Character 255 followed by RS counts as a blank type, while plain RS below is a type of its
    // own. The blank sequence therefore holds 3 and 8, and 20 and 30 do not affect it: 8 + 1 = 9.
    Linea(QStringLiteral("MV_ASIENTOS"), 8, QString(QChar(0xFF)) + QStringLiteral("RS"));
    Linea(QStringLiteral("MV_ASIENTOS"), 20, QStringLiteral("RS"));
    Linea(QStringLiteral("MV_ASIENTOS"), 30, QStringLiteral("VT"));
    EXPECT_EQ(ValidaTCRegistraciones(7, 2024, QString()), 9);
    EXPECT_EQ(ValidaTCRegistraciones(7, 2024, QStringLiteral("    ")), 9);
    // A period that is no number reads as 0.
    Linea(QStringLiteral("MV_ASIENTOS"), 4, QStringLiteral("VT"), 7, 0);
    EXPECT_EQ(ValidaTCRegistraciones(7, QStringLiteral("abc"), QStringLiteral("VT")), 5);
    // A trailing blank does not spoil the period: this is still 2024, where VT reaches 30, so 31
    // follows.
    EXPECT_EQ(ValidaTCRegistraciones(7, QStringLiteral("2024 "), QStringLiteral("VT")), 31);
}

TEST_F(AsientosContables, UnMesQueNoEsNumeroNoLlegaAlSql)
{
    GuionDialogos guion;
    guion->MsgBox(vb::Abort, QStringLiteral("no es un número"));
    // Text that merely begins with a number is refused as a whole. The 0 returned cannot be
    // mistaken for an entry number, as an empty sequence already starts at 1.
    EXPECT_EQ(ValidaTCRegistraciones(QStringLiteral("7 OR 1=1"), 2024, QStringLiteral("VT")), 0);
}

TEST_F(AsientosContables, ReferenciaDelAsientoDeUnComprobante)
{
    // The marker text shows whether the call wrote to its output argument.
    QString referencia = QStringLiteral("sin tocar");
    const QString mes = QString::number(QDate::currentDate().month()).rightJustified(2, '0');
    EXPECT_TRUE(ObtenerNumeroAsiento(QStringLiteral("CBCT"), QStringLiteral("0001"),
        QStringLiteral("00000001"), QStringLiteral("X"), referencia));
    // The reference is the month in two digits and the entry in six, so entry 1 in July reads "07
    // - 000001".
    EXPECT_EQ(referencia, mes + QStringLiteral(" - 000001"));
    // Only the lines of the account given count.
    EXPECT_TRUE(ObtenerNumeroAsiento(QStringLiteral("CBCT"), QStringLiteral("0001"),
        QStringLiteral("00000001"), QStringLiteral("X"), referencia, QStringLiteral("1130002")));
    referencia = QStringLiteral("sin tocar");
    EXPECT_FALSE(ObtenerNumeroAsiento(QStringLiteral("CBCT"), QStringLiteral("0001"),
        QStringLiteral("00000001"), QStringLiteral("X"), referencia, QStringLiteral("4110001"),
        false));
    EXPECT_FALSE(ObtenerNumeroAsiento(QStringLiteral("CBCT"), QStringLiteral("0001"),
        QStringLiteral("00000002"), QStringLiteral("X"), referencia));
    // Neither failed call, for an account without lines or for an unknown voucher, touched the
    // caller's text.
    EXPECT_EQ(referencia, QStringLiteral("sin tocar"));
    // "OC" never has one.
    Ejecutar(QStringLiteral("INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, "
                            "[NUMERO ASIENTO], PERIODO, TIPO_REG, SECUENCIA) VALUES ('OC', '0001', "
                            "'00000001', 'X', 3, 15, 2024, 'CP', 1)"));
    // The row just added would match, so the refusal rests on the voucher type, compared without
    // regard to case.
    EXPECT_FALSE(ObtenerNumeroAsiento(QStringLiteral("oc"), QStringLiteral("0001"),
        QStringLiteral("00000001"), QStringLiteral("X"), referencia));
}

TEST_F(AsientosContables, UnNumeroDadoDosVecesFallaAlGrabarElSegundo)
{
    // Two desks that ask before either records get the same entry number; the second
    // recording of it fails as a duplicate key instead of making two entries of one number.
    const QString linea = QStringLiteral(
        "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, MES_OPERATIVO, [NUMERO ASIENTO], "
        "PERIODO, TIPO_REG, SECUENCIA, CUENTA) VALUES ('CBCT', '0001', '%1', 'X', 7, %2, 2024, "
        "'CB  ', 1, '1110101')");
    const qint32 primero = ValidaTCRegistraciones(7, 2024, QStringLiteral("CB"));
    const qint32 segundo = ValidaTCRegistraciones(7, 2024, QStringLiteral("CB"));
    // The rest of the test needs both desks to hold the same number, so it stops here if they
    // differ.
    ASSERT_EQ(primero, segundo);
    Ejecutar(linea.arg(QStringLiteral("00000007")).arg(primero));
    // The second line belongs to another voucher, 00000008, so the entry number is what collides.
    // Falla would return 0 had the insert succeeded.
    EXPECT_EQ(Falla(linea.arg(QStringLiteral("00000008")).arg(segundo)), 2627);
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM MV_ASIENTOS WHERE PERIODO = 2024 AND "
                                 "MES_OPERATIVO = 7")),
        QStringLiteral("1"));
    // The default sequence folds char(255) + "RS" into the empty type.
    const QString sinTipo = QStringLiteral(
        "INSERT INTO MV_ASIENTOS (MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, SECUENCIA) "
        "VALUES (8, 1, 2024, %1, 1)");
    Ejecutar(sinTipo.arg(QStringLiteral("''")));
    EXPECT_EQ(
        Falla(sinTipo.arg(Bd().FormatoSql(QString(QChar(0xFF)) + QStringLiteral("RS")))), 2627);
}

} // namespace
