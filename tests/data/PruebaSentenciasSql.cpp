/*
 * Checks how column and value pairs become SQL text, and runs part of that text against a table
 * created for each test. The tests fill one shared list through AgregaCampoSql or
 * AgregarCampoValor and then hand it to ArmaSentenciaSql or ArmaValoresInsert. The last argument
 * of the two filling calls starts the list over when true and appends when false, so a test has to
 * open its list with true before it adds further columns.
 */
#include "SentenciasSql.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SentenciasSql : public SesionDePrueba
{
protected:
    SentenciasSql()
        : SesionDePrueba(false)
    { }
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        // One column for each kind of type that the literal table further down tries. CODIGO is
        // CHAR(4), which is why its expected literals are four characters wide.
        Ejecutar(QStringLiteral(
            "CREATE TABLE FILAS (CODIGO CHAR(4) COLLATE QV, NOMBRE VARCHAR(50) COLLATE QV,"
            " CANT INTEGER, ACTIVO BIT, IMPORTE MONEY, TASA DECIMAL(8,3), FECHA DATETIME,"
            " OBS TEXT COLLATE QV)"));
    }

    // Gives a reference to the shared list, not a copy, so a builder that receives Campos()
    // empties or resets the same list the test inspects afterwards.
    static std::vector<CampoSql> &Campos() { return gCamposSql(); }
};

TEST_F(SentenciasSql, AgregaCampoSqlQuitaApostrofesYReconoceNull)
{
    // The text sits in a variable because the call changes it too: O'Higgins comes back as
    // OHiggins, and the list stores it wrapped in the delimiter.
    QString calle = QStringLiteral("O'Higgins");
    AgregaCampoSql(QStringLiteral("Calle"), calle, QStringLiteral("'"), true);
    EXPECT_EQ(calle, QStringLiteral("OHiggins"));
    // With "@" as delimiter the value is written as a bare number: 1.234,5 loses its thousands
    // point and its comma becomes a point, giving 1234.5.
    AgregaCampoSql(
        QStringLiteral("Importe"), QStringLiteral("1.234,5"), QStringLiteral("@"), false);
    // A written null, quoted or in mixed case, becomes an unquoted Null, while an empty value
    // gives NULL in capitals.
    AgregaCampoSql(QStringLiteral("Obs"), QStringLiteral("'null'"), QStringLiteral("'"), false);
    AgregaCampoSql(QStringLiteral("Otra"), QStringLiteral("NuLl"), QStringLiteral("@"), false);
    AgregaCampoSql(QStringLiteral("Vacio"), QString(), QStringLiteral("@"), false);
    const std::vector<std::pair<QString, QString>> esperado = {
        {QStringLiteral("Calle"), QStringLiteral("'OHiggins'")},
        {QStringLiteral("Importe"), QStringLiteral("1234.5")},
        {QStringLiteral("Obs"), QStringLiteral("Null")},
        {QStringLiteral("Otra"), QStringLiteral("Null")},
        {QStringLiteral("Vacio"), QStringLiteral("NULL")},
    };
    ASSERT_EQ(Campos().size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(Campos()[i].Campo, esperado[i].first);
        EXPECT_EQ(Campos()[i].Valor, esperado[i].second);
    }
    // Restarting keeps one column only.
    AgregaCampoSql(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    EXPECT_EQ(Campos().size(), 1u);
    EXPECT_TRUE(TieneApostrofe(QStringLiteral("D'Alessandro")));
    EXPECT_FALSE(TieneApostrofe(QStringLiteral("Dalessandro")));
}

TEST_F(SentenciasSql, TextosExactosDeInsertYUpdate)
{
    // Each build adds two entries, the statement and a blank one. Starting from one blank entry,
    // three builds give seven, with the statements at 1, 3 and 5.
    QStringList sentencias{QString()};
    AgregaCampoSql(QStringLiteral("NOMBRE"), QStringLiteral("Ana"), QStringLiteral("'"), true);
    AgregaCampoSql(QStringLiteral("CANT"), QStringLiteral("5"), QStringLiteral("@"), false);
    QString condicion = QStringLiteral("CODIGO = '   1'");
    // The fourth argument chooses UPDATE over INSERT and the last keeps the column list for the
    // next build. The condition is completed in place with its WHERE.
    ArmaSentenciaSql(Campos(), sentencias, QStringLiteral("FILAS"), true, condicion, true);
    EXPECT_EQ(condicion, QStringLiteral(" WHERE CODIGO = '   1'"));
    // The same list, kept, gives the INSERT.
    ArmaSentenciaSql(Campos(), sentencias, QStringLiteral("FILAS"), false, QString(), false);
    AgregaCampoSql(QStringLiteral("CANT"), QStringLiteral("6"), QStringLiteral("@"), true);
    // A condition that already holds a where, here in lower case and after other text, is used as
    // it stands.
    QString conWhere = QStringLiteral("x where CANT = 5");
    ArmaSentenciaSql(Campos(), sentencias, QStringLiteral("FILAS"), true, conWhere, false);
    EXPECT_EQ(conWhere, QStringLiteral("x where CANT = 5"));
    EXPECT_EQ(sentencias,
        QStringList({QString(),
            QStringLiteral("UPDATE FILAS SET NOMBRE = 'Ana',CANT = 5  WHERE "
                           "CODIGO = '   1'"),
            QString(), QStringLiteral("INSERT INTO FILAS (NOMBRE,CANT) VALUES ('Ana',5)"),
            QString(), QStringLiteral("UPDATE FILAS SET CANT = 6 x where CANT = 5"), QString()}));
    // Without keeping, the list is left with one empty entry.
    ASSERT_EQ(Campos().size(), 1u);
    EXPECT_EQ(Campos()[0].Campo, QString());

    auto &bd = Sesion::Actual().gBD();
    // Running the texts shows that the engine accepts them. The inserted row has no CODIGO, so the
    // UPDATE matches nothing and still returns true.
    EXPECT_TRUE(bd.Ejecutar(sentencias[3]));
    EXPECT_TRUE(bd.Ejecutar(sentencias[1]));
}

TEST_F(SentenciasSql, ArmaValoresInsertYLasListasSinArmar)
{
    AgregaCampoSql(QStringLiteral("NOMBRE"), QStringLiteral("Ana"), QStringLiteral("'"), true);
    AgregaCampoSql(QStringLiteral("CANT"), QStringLiteral("7"), QStringLiteral("@"), false);
    QString sql = QStringLiteral(" INSERT INTO FILAS ");
    // The columns and values are appended to the caller's text, which must already hold the
    // opening of the INSERT. Unlike ArmaSentenciaSql, this leaves the list with no entry at all,
    // and the error cases below need that.
    ArmaValoresInsert(sql, Campos(), true);
    EXPECT_EQ(sql, QStringLiteral(" INSERT INTO FILAS (NOMBRE,CANT) VALUES ('Ana',7)"));
    EXPECT_TRUE(Campos().empty());
    EXPECT_TRUE(Sesion::Actual().gBD().Ejecutar(sql));

    // Turns the outcome of an action into a number: that of the ErrorVB it threw, or 0 if it
    // returned normally.
    const auto subindice = [](const std::function<void()> &accion) {
        try {
            accion();
        } catch (const ErrorVB &e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(subindice([] {
        AgregaCampoSql(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), false);
    }),
        9);
    QStringList sinArmar;
    // Has to run while the list is still empty, before the next line fills it.
    EXPECT_EQ(subindice([&] { ArmaValoresInsert(sql, Campos(), false); }), 9);
    AgregaCampoSql(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    // Here the column list is good and the statement list is the empty one: it needs at least one
    // entry beforehand, hence the blank one in the other tests.
    EXPECT_EQ(subindice([&] {
        ArmaSentenciaSql(Campos(), sinArmar, QStringLiteral("T"), false, QString(), false);
    }),
        9);
}

TEST_F(SentenciasSql, AgregarCampoValorSegunElTipoDeLaColumna)
{
    auto &bd = Sesion::Actual().gBD();
    Recordset rs;
    bd.AbrirRecordset(QStringLiteral("SELECT * FROM FILAS"), rs);
    const struct
    {
        const char *campo;
        const char *valor;
        QString literal;
    } casos[] = {
        {"[CODIGO]", "1", QStringLiteral("'   1'")},
        {"CODIGO", "FC", QStringLiteral("'FC  '")},
        {"NOMBRE", "  Juan  ", QStringLiteral("'Juan'")},
        {"NOMBRE", "   ", QStringLiteral("Null")},
        {"CANT", "12", QStringLiteral("12")},
        {"ACTIVO", "SI", QStringLiteral("'1'")},
        {"ACTIVO", "N", QStringLiteral("'0'")},
        {"IMPORTE", "1.234,50", QStringLiteral("1234.50")},
        {"TASA", "10,5", QStringLiteral("10.5")},
        {"FECHA", "25/12/2024", bd.FormatoSqlFecha(QStringLiteral("25/12/2024"))},
        {"FECHA", "25/12/2024 10:30", bd.FormatoSqlFecha(QStringLiteral("25/12/2024 10:30:00"))},
        {"FECHA", "no es fecha", QStringLiteral("Null")},
        {"OBS", " texto largo ", QStringLiteral("'texto largo'")},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.campo);
        QString campo = QString::fromLatin1(caso.campo);
        // The name is passed in a variable because its brackets are removed in place. Starting
        // over for each case keeps its column at index 0.
        AgregarCampoValor(rs, campo, QString::fromLatin1(caso.valor), true);
        EXPECT_EQ(campo, QString::fromLatin1(caso.campo).remove('[').remove(']'));
        ASSERT_EQ(Campos().size(), 1u);
        EXPECT_EQ(Campos()[0].Campo, campo);
        EXPECT_EQ(Campos()[0].Valor, caso.literal);
    }
    // A row built this way is accepted by the engine.
    QString campo = QStringLiteral("CODIGO");
    AgregarCampoValor(rs, campo, QStringLiteral("7"), true);
    for (const char *c : {"NOMBRE", "CANT", "ACTIVO", "IMPORTE", "FECHA"}) {
        campo = QString::fromLatin1(c);
        AgregarCampoValor(rs, campo, QStringLiteral("1"), false);
    }
    QStringList sentencias{QString()};
    ArmaSentenciaSql(Campos(), sentencias, QStringLiteral("FILAS"), false, QString(), false);
    EXPECT_TRUE(bd.Ejecutar(sentencias[1])) << sentencias[1].toStdString();
}

} // namespace
