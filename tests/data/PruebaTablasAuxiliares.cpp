/*
 * Checks lookups over the tables of the test session: opening a table by key or condition, finding
 * an account by either of its codes, getting the period of a date, building a condition from a
 * list and reading a user's switch. The functions reach the database through the session that the
 * fixture prepares, and a scripted dialog object answers the boxes they show. Several cases pass
 * text with apostrophes or SQL in it, which has to be compared as plain data.
 */
#include "DialogosGuion.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "TablasAuxiliares.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class TablasAuxiliares : public SesionDePrueba
{
protected:
    GuionDialogos guion; // only the boxes a test scripts may be shown
};

TEST_F(TablasAuxiliares, AbrirTablaPorClaveOCondicion)
{
    // In these rows tipo 8 goes with text keys, 2, 3 and 5 with numbers and 7 with a date. When
    // condicion is given, valor and columna stay empty.
    struct Caso
    {
        const char *tabla;
        QVariant valor;
        const char *columna;
        int tipo;
        const char *condicion;
        bool hallada;
    };
    // The expected periods follow today's year, so a fixed year here would stop matching the
    // session's rows.
    const int anio = QDate::currentDate().year();
    // If the quote in "x' OR '1'='1" closed the literal, the condition would hold for every row
    // and the case would come back true. For a year such as 2024, "2024 ej." with type 3 is cut to
    // 2024 and found, while "2024.5" with type 5 keeps its fraction and matches no period.
    const Caso casos[] = {
        // the column is compared trimmed: the stored unit is "   1"
        {"TA_USUARIOS", QStringLiteral("1"), "UNEGOCIO", 8, "", true},
        {"MA_CUENTAS", QStringLiteral("1110101"), "CODIGO", 8, "", true},
        {"MA_CUENTAS", QStringLiteral("O'Brien"), "CODIGO", 8, "", false},
        {"MA_CUENTAS", QStringLiteral("x' OR '1'='1"), "CODIGO", 8, "", false},
        // numbers: the leading number, with "." whatever the locale writes
        {"MV_EJERCICIOS", QString::number(anio) + QStringLiteral(" ej."), "PERIODO", 3, "", true},
        {"MV_EJERCICIOS", QString::number(anio) + QStringLiteral(".5"), "PERIODO", 5, "", false},
        {"MV_EJERCICIOS", QStringLiteral("1; DELETE FROM MV_EJERCICIOS"), "PERIODO", 3, "", false},
        {"MV_EJERCICIOS", QStringLiteral("01/01/%1").arg(anio), "[FECHA DESDE]", 7, "", true},
        {"MV_EJERCICIOS", anio, "PERIODO", 2, "", true},
        // a condition in place of the key, with or without its WHERE
        {"MA_CUENTAS", {}, "", 8, " WHERE CodigoOpcional = 'EF'", true},
        {"MA_CUENTAS", {}, "", 8, "CodigoOpcional = 'EF'", true},
        {"MA_CUENTAS", {}, "", 8, "CodigoOpcional = 'NO'", false},
    };
    for (const Caso &c : casos) {
        // The condition is part of the trace because the rows that use one have an empty key.
        SCOPED_TRACE(c.valor.toString().toStdString() + " " + c.condicion);
        EXPECT_EQ(AbrirTabla(QString::fromLatin1(c.tabla), c.valor, QString::fromLatin1(c.columna),
                      nullptr, c.tipo, QString::fromLatin1(c.condicion)),
            c.hallada);
    }
    // The statement text in a number was not run.
    EXPECT_EQ(Bd().ObtenerValor(QStringLiteral("MV_EJERCICIOS"), QString::number(anio),
                      QStringLiteral("COUNT(*)"), QStringLiteral("PERIODO"), 3)
                  .toInt(),
        1);
}

TEST_F(TablasAuxiliares, AbrirTablaDejaLasFilasEnElRecordset)
{
    Recordset rs;
    // The final false opens the rows for writing, which the Update below needs.
    ASSERT_TRUE(AbrirTabla(QStringLiteral("MA_CUENTAS"), QStringLiteral("1110101"),
        QStringLiteral("CODIGO"), &rs, 8, QString(), false));
    EXPECT_EQ(rs.Valor(QStringLiteral("DESCRIPCION")).toString(), QStringLiteral("CAJA PESOS"));
    // Opened for update when not read-only.
    rs.Fields(QStringLiteral("DESCRIPCION")).SetValue(QStringLiteral("CAJA CENTRAL"));
    rs.Update();
    // Reads the value back with a separate query, so it proves that the change reached the table
    // and not just the recordset.
    EXPECT_EQ(Bd().ObtenerValor(QStringLiteral("MA_CUENTAS"), QStringLiteral("1110101"),
                      QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO"))
                  .toString(),
        QStringLiteral("CAJA CENTRAL"));

    // An open recordset is closed and reopened on the new rows.
    EXPECT_FALSE(AbrirTabla(
        QStringLiteral("MA_CUENTAS"), QStringLiteral("NO"), QStringLiteral("CODIGO"), &rs));
    // A search without a match still leaves the recordset open, so a caller must go by the return
    // value or Eof, not by Abierto.
    EXPECT_TRUE(rs.Abierto());
    EXPECT_TRUE(rs.Eof());
}

TEST_F(TablasAuxiliares, AbrirTablaPreguntaAnteUnError)
{
    // The answers are used in order. Retry opens the missing table again, which fails again and
    // brings the second box; Ignore then ends the call with false.
    guion->MsgBox(vb::Retry).MsgBox(vb::Ignore);
    EXPECT_FALSE(AbrirTabla(QStringLiteral("NO_EXISTE"), QStringLiteral("1"), QStringLiteral("X")));
    ASSERT_EQ(guion->Mostrados().size(), 2u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::AbortRetryIgnore | vb::Critical);
}

TEST_F(TablasAuxiliares, ExisteCuentaPorCodigoOCodigoOpcional)
{
    // codigo and porOpcional go in and may be rewritten by the call; codigoFinal and opcionalFinal
    // are what they must hold afterwards.
    struct Caso
    {
        const char *codigo;
        bool porOpcional;
        bool existe;
        const char *codigoFinal;
        bool opcionalFinal;
    };
    // EF is no Codigo, so the second search, by optional code, finds 1110101, puts that in codigo
    // and sets the flag. With the flag already true the optional code is tried first, and a match
    // by Codigo leaves the flag true. If both searches fail, the code and the flag stay as they
    // were passed.
    const Caso casos[] = {
        {"1110101", false, true, "1110101", false},
        {"EF", false, true, "1110101", true}, // found by its optional code: the flag is set
        {"EF2", true, true, "1110102", true},
        {"1110201", true, true, "1110201", true}, // by Codigo after the optional code
        {"NO", false, false, "NO", false},
        {"NO", true, false, "NO", true},
        {"E'F", false, false, "E'F", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        QString codigo = QString::fromLatin1(c.codigo);
        bool opcional = c.porOpcional;
        Recordset rs;
        EXPECT_EQ(ExisteCuenta(codigo, &rs, true, &opcional), c.existe);
        EXPECT_EQ(codigo, QString::fromLatin1(c.codigoFinal));
        EXPECT_EQ(opcional, c.opcionalFinal);
        EXPECT_EQ(rs.Eof(), !c.existe) << "the recordset of the last search comes back open";
    }
    QString codigo = QStringLiteral("EF");
    // Without a recordset or a flag, the optional code is still resolved and written back over
    // codigo.
    EXPECT_TRUE(ExisteCuenta(codigo));
    EXPECT_EQ(codigo, QStringLiteral("1110101"));
}

// The search traps nothing: its error reaches the caller, and no box is shown.
TEST_F(TablasAuxiliares, ExisteCuentaDejaLosErroresAlLlamador)
{
    // Removing the table makes the query itself fail, the same kind of error for which AbrirTabla
    // asks the operator.
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("DROP TABLE MA_CUENTAS")));
    QString codigo = QStringLiteral("1");
    EXPECT_THROW(ExisteCuenta(codigo), ErrorVB);
    EXPECT_EQ(codigo, QStringLiteral("1"));
    EXPECT_TRUE(guion->Mostrados().empty());
}

TEST_F(TablasAuxiliares, PeriodoDelEjercicioDeUnaFecha)
{
    const int anio = QDate::currentDate().year();
    const QString a = QString::number(anio);
    // Both ends of the year belong to its period. A time after the date makes no difference, and a
    // date written year first is read as well.
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("01/01/") + a), anio);
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("31/12/") + a), anio);
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("31/12/%1").arg(anio - 1)), anio - 1);
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("15/06/%1 10:30").arg(anio)), anio);
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("%1-03-01").arg(anio)), anio);
    // A valid date as old as 1990 gives 1 and no error, while text that is not a date throws.
    EXPECT_EQ(ObtienePeriodoEjercicio(QStringLiteral("01/01/1990")), 1);
    EXPECT_THROW(ObtienePeriodoEjercicio(QStringLiteral("x' OR 1=1 --")), ErrorVB);
}

TEST(ArmaCondicionLista, ArmaLaCondicionOUnoIgualUno)
{
    struct Caso
    {
        QStringList lista;
        const char *delimitador;
        bool incluirNulo, omitirVacios;
        const char *esperada;
    };
    // The blank item is dropped in the first case, where both flags are true, and kept in the
    // third, where it opens the list and incluirNulo is false. With an apostrophe as delimiter,
    // inner ones are doubled. Without a delimiter the values go in bare, so one that is not a
    // number turns the whole condition into 1=1, as an empty list does.
    const Caso casos[] = {
        {{QStringLiteral("A"), QStringLiteral(" "), QStringLiteral("B")}, "'", true, true,
            "col='A' OR col='B' OR col is null "},
        {{QStringLiteral("A"), QStringLiteral(" ")}, "'", false, false, "col='A' OR col=' '"},
        {{QStringLiteral(" "), QStringLiteral("B")}, "'", false, true, "col=' ' OR col='B'"},
        {{QStringLiteral("O'Brien")}, "'", false, false, "col='O''Brien'"},
        {{QStringLiteral("1"), QStringLiteral("3")}, "", false, false, "col=1 OR col=3"},
        {{QStringLiteral("1"), QStringLiteral("1 OR 1=1")}, "", false, false, "1=1"},
        {{}, "'", true, true, "1=1"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.esperada);
        EXPECT_EQ(ArmaCondicionLista(QStringLiteral("col"), QStringLiteral("="), c.lista,
                      QStringLiteral(" OR "), QString::fromLatin1(c.delimitador), c.incluirNulo,
                      c.omitirVacios),
            QString::fromLatin1(c.esperada));
    }
}

TEST_F(TablasAuxiliares, EsAdminCentralLeeElInterruptorDelUsuario)
{
    // The name is matched without regard to case, since the stored user is DEMO.
    EXPECT_TRUE(EsAdminCentral(QStringLiteral("demo")));
    EXPECT_FALSE(EsAdminCentral(QStringLiteral("COBRADOR")));
    EXPECT_FALSE(EsAdminCentral(QStringLiteral("NADIE")));
    EXPECT_FALSE(EsAdminCentral(QStringLiteral("O'Neill")));
    // This user's switch was on a moment ago, so the later false comes from the NULL alone.
    ASSERT_TRUE(Bd().Ejecutar(
        QStringLiteral("UPDATE TA_USUARIOS SET ADMINCENTRAL = NULL WHERE NOMBRE = 'DEMO'")));
    EXPECT_FALSE(EsAdminCentral(QStringLiteral("DEMO")));
}

} // namespace
