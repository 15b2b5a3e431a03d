/*
 * Checks how selection formula text becomes a parameterised query, how the same text is evaluated
 * against one row, and how name and value assignments for a report are read and merged. The text
 * cases run through Donde, which builds the query from the fixed layout of Diseno and the fake
 * schema of Columnas and returns its WHERE part with the bound values; Rechazo wraps it to turn a
 * refusal into text that can be compared. Two tests then run real queries on a test database,
 * where the layout, connection and formula meet in LeerDatosReporte. Expected SQL depends on the
 * order of the tables in Diseno and on the spelling of the columns in Columnas, so changing either
 * changes the expected strings.
 */
#include "BaseDePrueba.h"
#include "DatosReporte.h"
#include "DisenoReporte.h"
#include "ErrorVB.h"
#include "FormulaSeleccion.h"
#include "FormulasReporte.h"
#include "clsAccesoDatos.h"

#include <QHash>
#include <gtest/gtest.h>

namespace {

// The tables a voucher layout and an entry layout read, as a schema would list them.
QStringList Columnas(const QString &tabla)
{
    // Keys are in upper case because the lookup folds the table name first. The columns keep mixed
    // case on purpose for the comparisons: a formula that says USUARIO is expected to come out as
    // [Usuario], the spelling of the schema and not that of the text.
    static const QHash<QString, QStringList> esquema = {
        {QStringLiteral("V_MV_CPTE"),
            {QStringLiteral("TC"), QStringLiteral("IDCOMPROBANTE"), QStringLiteral("IDCOMPLEMENTO"),
                QStringLiteral("UNEGOCIO")}},
        {QStringLiteral("AUX_MV_CPTE"),
            {QStringLiteral("ID"), QStringLiteral("Usuario"), QStringLiteral("TC"),
                QStringLiteral("IdComprobante"), QStringLiteral("IdComplemento"),
                QStringLiteral("Tipo"), QStringLiteral("Columna1")}},
        {QStringLiteral("MV_ASIENTOS"),
            {QStringLiteral("TC"), QStringLiteral("SUCURSAL"), QStringLiteral("NUMERO"),
                QStringLiteral("LETRA"), QStringLiteral("PERIODO"), QStringLiteral("MES_OPERATIVO"),
                QStringLiteral("NUMERO ASIENTO"), QStringLiteral("Debe-Haber")}},
        {QStringLiteral("V_MV_CIERRECAJA"), {QStringLiteral("IDCIERRE")}},
    };
    // A table that is not listed yields an empty list, since QHash::value returns a default value
    // for a missing key.
    return esquema.value(tabla.toUpper());
}

// The aliases in the expected SQL follow the order of declaration here: V_MV_CPTE is t0,
// Aux_MV_Cpte t1, MV_ASIENTOS t2 and V_MV_CIERRECAJA t3. A table inserted in the middle would
// shift the later ones.
DisenoReporte Diseno()
{
    // In an "on" pair the left name belongs to the joined table and the right one to the table in
    // "to": IDCIERRE=UNEGOCIO pairs V_MV_CIERRECAJA.IDCIERRE with V_MV_CPTE.UNEGOCIO. A single
    // name stands for the same column on both sides.
    return DisenoReporte::Leer(R"(<report><source>
        <table name="V_MV_CPTE"/>
        <table name="Aux_MV_Cpte" to="V_MV_CPTE" on="TC,IDCOMPROBANTE,IDCOMPLEMENTO"/>
        <table name="MV_ASIENTOS" join="left" to="V_MV_CPTE" on="TC"/>
        <table name="V_MV_CIERRECAJA" join="left" to="V_MV_CPTE" on="IDCIERRE=UNEGOCIO"/>
        <order>+{AUX_MV_CPTE.ID}</order></source></report>)",
        QStringLiteral("prueba.rpt"));
}

// The WHERE part of the query and its bound values.
std::pair<QString, QVariantList> Donde(const QString &formula, const QStringList &orden = {})
{
    // The query is only assembled here, with Columnas standing in for the database catalogue, so
    // no connection is needed.
    const ConsultaReporte c = ArmarConsultaReporte(Diseno(), formula, orden, Columnas);
    const qsizetype desde = c.sql.indexOf(QLatin1String(" WHERE "));
    // The layout declares an order of its own, so an ORDER BY closes the query even when the
    // caller passes none. The cut below relies on it as the end of the condition.
    const qsizetype hasta = c.sql.indexOf(QLatin1String(" ORDER BY "));
    // A blank formula produces no WHERE at all. The values are still returned, so a caller can
    // check that none were bound.
    if (desde < 0)
        return {QString(), c.parametros};
    // The 7 is the length of " WHERE ", skipped at the start and taken off the length as well.
    return {c.sql.mid(desde + 7, hasta - desde - 7), c.parametros};
}

// Returns the description of the error, or the marker <aceptada> when the query was built. Because
// it goes through Donde, it catches refusals for syntax as well as those for unknown tables and
// fields. An exception of another type is not caught and fails the test.
QString Rechazo(const QString &formula)
{
    try {
        Donde(formula);
    } catch (const ErrorVB &e) {
        return e.Description();
    }
    return QStringLiteral("<aceptada>");
}

// Each case gives a formula, the exact condition it must produce and the values in the order of
// their question marks. Text from the formula reaches the SQL only as column names taken from the
// schema, operators and keywords; literals travel as bound values.
TEST(FormulaSeleccion, FormasQueElProgramaEscribe)
{
    struct Caso
    {
        // Kept as UTF-8 bytes and converted when the case runs.
        const char *formula;
        const char *sql;
        QVariantList valores;
    };
    // A lone comparison has no parentheses and two terms get one pair. Five terms split into three
    // and two, and the three again into two and one, so the first half takes the odd term. Blanks
    // inside quotes are part of the value: 'FC  ' must be bound with both of its trailing blanks.
    const Caso casos[] = {
        // A voucher and the print user's rows, table names in any case.
        {" {V_MV_CPTE.TC} = 'FC  ' AND {V_MV_CPTE.IDCOMPROBANTE} = '000100000090A' AND "
         "{V_MV_CPTE.IDCOMPLEMENTO} = 0 AND {Aux_MV_CPte.USUARIO} = 'pc1|juan'",
            "((t0.[TC] = ? AND t0.[IDCOMPROBANTE] = ?) AND (t0.[IDCOMPLEMENTO] = ? AND "
            "t1.[Usuario] = ?))",
            {QStringLiteral("FC  "), QStringLiteral("000100000090A"), 0LL,
                QStringLiteral("pc1|juan")}},
        {"{v_mv_cpte.tc} = 'OPG ' and {V_MV_CPTE.IDCOMPROBANTE}='000100000001X'",
            "(t0.[TC] = ? AND t0.[IDCOMPROBANTE] = ?)",
            {QStringLiteral("OPG "), QStringLiteral("000100000001X")}},
        // Longer chains are grouped in halves, the values still in the order of the text.
        {"{AUX_MV_CPTE.TC} = 'A' OR {AUX_MV_CPTE.TC} = 'B' OR {AUX_MV_CPTE.TC} = 'C'",
            "((t1.[TC] = ? OR t1.[TC] = ?) OR t1.[TC] = ?)",
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"{AUX_MV_CPTE.TC} = 'A' OR {AUX_MV_CPTE.TC} = 'B' OR {AUX_MV_CPTE.TC} = 'C' OR "
         "{AUX_MV_CPTE.TC} = 'D' OR {AUX_MV_CPTE.TC} = 'E'",
            "(((t1.[TC] = ? OR t1.[TC] = ?) OR t1.[TC] = ?) OR (t1.[TC] = ? OR t1.[TC] = ?))",
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                QStringLiteral("E")}},
        // Parentheses and OR.
        {"({AUX_MV_CPTE.TC} = 'T3' OR {AUX_MV_CPTE.TC} = 'T4') AND {AUX_MV_CPTE.TIPO} <> 'M'",
            "((t1.[TC] = ? OR t1.[TC] = ?) AND t1.[Tipo] <> ?)",
            {QStringLiteral("T3"), QStringLiteral("T4"), QStringLiteral("M")}},
        // An entry: names with blanks and hyphens, bare numbers, blanks around them.
        {"{MV_ASIENTOS.PERIODO} = '2025' AND {MV_ASIENTOS.MES_OPERATIVO} =  5  AND "
         "{MV_ASIENTOS.NUMERO ASIENTO} = 7 AND {MV_ASIENTOS.Debe-Haber} = 'D'",
            "((t2.[PERIODO] = ? AND t2.[MES_OPERATIVO] = ?) AND (t2.[NUMERO ASIENTO] = ? AND "
            "t2.[Debe-Haber] = ?))",
            {QStringLiteral("2025"), 5LL, 7LL, QStringLiteral("D")}},
        {"{V_MV_CIERRECAJA.IDCIERRE}= 123", "t3.[IDCIERRE] = ?", {123LL}},
        {"{V_MV_CPTE.IDCOMPLEMENTO} >= -1.5", "t0.[IDCOMPLEMENTO] >= ?", {-1.5}},
        // Apostrophes inside values: doubled, or lone inside the value.
        {"{AUX_MV_CPTE.COLUMNA1} = 'O''Higgins'", "t1.[Columna1] = ?",
            {QStringLiteral("O'Higgins")}},
        {"{AUX_MV_CPTE.USUARIO} = 'PC|o'neil' AND {AUX_MV_CPTE.TIPO} = 'IN'",
            "(t1.[Usuario] = ? AND t1.[Tipo] = ?)",
            {QStringLiteral("PC|o'neil"), QStringLiteral("IN")}},
        {"{AUX_MV_CPTE.COLUMNA1} = 'Bolsa (x 25 kg)   '", "t1.[Columna1] = ?",
            {QStringLiteral("Bolsa (x 25 kg)   ")}},
        {"NOT {AUX_MV_CPTE.TIPO} IN ('XX', 'ZZ')", "(NOT t1.[Tipo] IN (?, ?))",
            {QStringLiteral("XX"), QStringLiteral("ZZ")}},
        {"   ", "", {}},
    };
    // The condition and the values are checked separately, since swapped values would leave the
    // SQL text unchanged.
    for (const auto &c : casos) {
        const auto [sql, valores] = Donde(QString::fromUtf8(c.formula));
        EXPECT_EQ(sql, QString::fromUtf8(c.sql)) << c.formula;
        EXPECT_EQ(valores, c.valores) << c.formula;
    }
}

// A refusal must happen while the query is being built, before anything could be sent to a
// database. The cases cover text left over after a complete condition, broken literals and fields,
// and names that the layout or the schema does not know.
TEST(FormulaSeleccion, LoQueNoEsDeEsasFormasSeRechaza)
{
    struct Caso
    {
        const char *formula;
        // Only a fragment of the expected message, looked for anywhere in the description.
        const char *mensaje;
    };
    const Caso casos[] = {
        {"{V_MV_CPTE.TC} = 'FC' OR 1=1", "Fórmula de selección no válida"},
        {"{V_MV_CPTE.TC} = 'FC'; DELETE FROM V_MV_CPTE", "Fórmula de selección no válida"},
        {"{V_MV_CPTE.TC} = 'FC' -- comentario", "Fórmula de selección no válida"},
        {"{V_MV_CPTE.TC} = 'FC' AND (SELECT 1) = 1", "Fórmula de selección no válida"},
        {"{V_MV_CPTE.TC} = 'FC", "texto sin cerrar"},
        {"{V_MV_CPTE.TC} = {V_MV_CPTE.TC}", "se esperaba un valor"},
        {"{V_MV_CPTE.T]C} = 1", "campo no válido"},
        {"{V_MV_CPTE.TC = 1", "Fórmula de selección no válida"},
        {"{TC} = 'FC'", "campo sin tabla"},
        {"{@EMPRESA} = 'x'", "fórmula en lugar de campo"},
        {"({V_MV_CPTE.TC} = 'FC'", "falta ')'"},
        {"{TA_USUARIOS.PASSWORD} = 'x'", "La tabla TA_USUARIOS no está declarada en el reporte."},
        {"{V_MV_CPTE.NOEXISTE} = 1", "El campo NOEXISTE no existe en la tabla V_MV_CPTE."},
        // Digits of other scripts are no number (they once stopped the reader for good).
        {"{V_MV_CPTE.IDCOMPLEMENTO} = \u0661", "carácter no admitido: \u0661"},
        {"{V_MV_CPTE.IDCOMPLEMENTO} > \u0668 AND {V_MV_CPTE.TC} = 'FC'", "carácter no admitido"},
        {"{V_MV_CPTE.IDCOMPLEMENTO} = -\uFF11", "carácter no admitido"},
        {"{V_MV_CPTE.TC} = 'FC' AND\u0661 {V_MV_CPTE.TC} = 'NC'", "carácter no admitido"},
    };
    for (const auto &c : casos) {
        const QString r = Rechazo(QString::fromUtf8(c.formula));
        // An accepted formula fails here too, because the marker <aceptada> contains none of the
        // fragments.
        EXPECT_TRUE(r.contains(QString::fromUtf8(c.mensaje)))
            << c.formula << " -> " << r.toStdString();
    }
}

// Texts of any size: long chains of terms are read, evaluated and written as SQL whatever
// their length; NOT and parentheses nest up to the bound and are refused past it, with the
// text quoted in short. None of these may exhaust the stack.
TEST(FormulaSeleccion, TextosHostilesSeCalculanOSeRechazan)
{
    // Taken from the class, so the cases at the bound and one past it follow a change of its
    // value.
    const int limite = FormulaSeleccion::MaximoAnidamiento;
    const QString termino = QStringLiteral("{V_MV_CPTE.TC} = 'FC'");
    // Wraps one valid term in the given number of openers and closers. With "NOT " and 2 levels it
    // gives NOT NOT {V_MV_CPTE.TC} = 'FC'; an empty closer stays empty however often it is
    // repeated.
    auto anidado = [&](const QString &abre, const QString &cierra, int niveles) {
        return abre.repeated(niveles) + termino + cierra.repeated(niveles);
    };
    // Each term compares with its own index, so two terms with AND give {V_MV_CPTE.TC} = '0' AND
    // {V_MV_CPTE.TC} = '1'. The order of the bound values can then be checked by position.
    auto cadena = [](const char *palabra, int terminos) {
        QStringList t;
        for (int i = 0; i < terminos; ++i)
            t << QStringLiteral("{V_MV_CPTE.TC} = '%1'").arg(i);
        return t.join(QLatin1Char(' ') + QLatin1String(palabra) + QLatin1Char(' '));
    };
    const QString niveles = QStringLiteral("más de %1 niveles anidados").arg(limite);
    struct Caso
    {
        const char *nombre;
        QString formula;
        QString mensaje; // empty: computes
    };
    // The run of unclosed parentheses expects the nesting message and not the one for a missing
    // ')': the depth has to be noticed on the way in, before the end of the text is reached.
    const Caso casos[] = {
        {"30000 paréntesis", anidado(QStringLiteral("("), QStringLiteral(")"), 30000), niveles},
        {"30000 NOT", anidado(QStringLiteral("NOT "), {}, 30000), niveles},
        {"NOT y paréntesis alternados", anidado(QStringLiteral("not ("), QStringLiteral(")"), 300),
            niveles},
        {"paréntesis sin cerrar", QStringLiteral("(").repeated(30000), niveles},
        {"paréntesis en el límite", anidado(QStringLiteral("("), QStringLiteral(")"), limite), {}},
        {"paréntesis pasado el límite",
            anidado(QStringLiteral("("), QStringLiteral(")"), limite + 1), niveles},
        {"NOT en el límite", anidado(QStringLiteral("NOT "), {}, limite), {}},
        {"NOT pasado el límite", anidado(QStringLiteral("NOT "), {}, limite + 1), niveles},
        {"20000 AND", cadena("AND", 20000), {}},
        {"20000 or", cadena("or", 20000), {}},
        {"20000 AND con uno roto", cadena("AND", 20000) + QStringLiteral(" AND {V_MV_CPTE.TC} ="),
            QStringLiteral("se esperaba un valor")},
        // A digit beside half a character pair once stopped the reader for good.
        {"medio carácter", QStringLiteral("{V_MV_CPTE.IDCOMPLEMENTO} = 1 ") + QChar(0xD800),
            QStringLiteral("carácter no admitido")},
    };
    for (const auto &c : casos) {
        const QString r = Rechazo(c.formula);
        if (!c.mensaje.isEmpty()) {
            // The reason must come first inside the parentheses, right after the fixed opening, so
            // a different reason further along cannot satisfy the check.
            EXPECT_TRUE(
                r.startsWith(QStringLiteral("Fórmula de selección no válida (") + c.mensaje))
                << c.nombre << " -> " << r.left(300).toStdString();
            // The formulas refused here for nesting reach tens of thousands of characters, so a
            // limit of 400 proves that the message does not carry the whole text.
            EXPECT_LT(r.size(), 400) << c.nombre;
        } else {
            EXPECT_EQ(r, QStringLiteral("<aceptada>")) << c.nombre << " -> " << r.toStdString();
        }
    }

    // A long chain is written with its terms in the order of the text and nests no deeper
    // than the halves need (engines limit how deep a statement may nest).
    for (const char *palabra : {"AND", "OR"}) {
        // Halving 20000 terms down to single ones takes 15 steps, as 2^14 is 16384 and 2^15 is
        // 32768. That is where the bound of 15 on the depth below comes from.
        const int n = 20000;
        const auto [sql, valores] = Donde(cadena(palabra, n));
        int nivel = 0;
        int hondo = 0;
        for (const QChar c : sql) {
            // Tracks the current depth of parentheses, while hondo keeps the deepest point seen.
            nivel += c == u'(' ? 1 : (c == u')' ? -1 : 0);
            hondo = std::max(hondo, nivel);
            // Going below zero means a parenthesis closed before it was opened, which the final
            // balance of zero alone would not reveal.
            ASSERT_GE(nivel, 0) << palabra;
        }
        EXPECT_EQ(nivel, 0) << palabra;
        EXPECT_LE(hondo, 15) << palabra;
        QString plano = sql;
        // The comparison itself contains no parentheses, so removing them all leaves just the
        // terms and the words between them.
        plano.remove(u'(').remove(u')');
        const QString comparacion = QStringLiteral("t0.[TC] = ?");
        // Compared inside EXPECT_TRUE, so that a failure prints the first 200 characters and not
        // two texts of hundreds of thousands.
        EXPECT_TRUE(plano
            == QStringList(n, comparacion)
                   .join(QLatin1Char(' ') + QLatin1String(palabra) + QLatin1Char(' ')))
            << palabra << ": " << plano.left(200).toStdString();
        // Stops the test here on a wrong count, because the index 12345 below would otherwise read
        // past the end of the list.
        ASSERT_EQ(valores.size(), n) << palabra;
        EXPECT_EQ(valores.first(), QStringLiteral("0"));
        EXPECT_EQ(valores[12345], QStringLiteral("12345"));
        EXPECT_EQ(valores.last(), QStringLiteral("19999"));
    }

    // And evaluated on a row: every term of the chain counts, the last one too.
    auto evaluar = [](const QString &formula, const QString &valor) {
        // The callback answers the same value for whatever field is asked, so the names in the
        // formula need not belong to a layout.
        return FormulaSeleccion::Analizar(formula).Evaluar(
            [&](const QString &, const QString &, bool) { return QVariant(valor); });
    };
    QStringList distintos;
    for (int i = 0; i < 20000; ++i)
        distintos << QStringLiteral("{T.C} <> '%1'").arg(i);
    const QString todos = distintos.join(QStringLiteral(" AND "));
    // The value x differs from all the literals, so the whole AND chain holds. The next two values
    // each break exactly one term, the last and the first, which shows that neither end is
    // skipped.
    EXPECT_TRUE(evaluar(todos, QStringLiteral("x")));
    EXPECT_FALSE(evaluar(todos, QStringLiteral("19999")));
    EXPECT_FALSE(evaluar(todos, QStringLiteral("0")));
    const QString alguno = cadena("OR", 20000);
    EXPECT_TRUE(evaluar(alguno, QStringLiteral("19999")));
    EXPECT_FALSE(evaluar(alguno, QStringLiteral("x")));
    // The same field appears in each term and is counted each time: the list of fields is not
    // reduced to distinct names.
    EXPECT_EQ(FormulaSeleccion::Analizar(alguno).Campos().size(), 20000u);
    // At the bound, an even count of NOT leaves the term as it is.
    EXPECT_TRUE(evaluar(anidado(QStringLiteral("NOT "), {}, limite), QStringLiteral("FC")));
    // The row holds fc and the literal is FC, so this also shows that texts are compared without
    // regard to case.
    EXPECT_TRUE(
        evaluar(anidado(QStringLiteral("("), QStringLiteral(")"), limite), QStringLiteral("fc")));
}

// A leading minus in an entry becomes DESC, a plus adds nothing, and the empty entry in the middle
// is skipped without leaving a stray comma.
TEST(FormulaSeleccion, OrdenDeLosGruposYDeLaLista)
{
    const ConsultaReporte c = ArmarConsultaReporte(Diseno(), {},
        {QStringLiteral("-{v_mv_cpte.IDCOMPROBANTE}"), QString(),
            QStringLiteral("+{AUX_MV_CPTE.ID}")},
        Columnas);
    // The ID is named both by the list and by the layout, yet it must appear once, after the field
    // that the list puts first.
    EXPECT_TRUE(c.sql.endsWith(QLatin1String(" ORDER BY t0.[IDCOMPROBANTE] DESC, t1.[ID]")))
        << c.sql.toStdString();
    // A list of one empty entry leaves the layout's own order.
    const ConsultaReporte d = ArmarConsultaReporte(Diseno(), {}, {QString()}, Columnas);
    EXPECT_TRUE(d.sql.endsWith(QLatin1String(" ORDER BY t1.[ID]"))) << d.sql.toStdString();
    // An entry has to name a field in braces. Plain SQL text such as ID DESC is refused and not
    // copied into the query.
    EXPECT_THROW(
        ArmarConsultaReporte(Diseno(), {}, {QStringLiteral("ID DESC")}, Columnas), ErrorVB);
    // Result columns are named table and field, joined by a dot. The first column of the first
    // table leads, and names with blanks are kept whole.
    EXPECT_EQ(c.columnas.first(), QStringLiteral("V_MV_CPTE.TC"));
    EXPECT_TRUE(c.columnas.contains(QStringLiteral("MV_ASIENTOS.NUMERO ASIENTO")));
}

// A layout that prints a field its tables lack is refused before any query.
TEST(FormulaSeleccion, CampoDelDisenoQueNoExiste)
{
    const DisenoReporte d
        = DisenoReporte::Leer(R"(<report><source><table name="V_MV_CPTE"/></source>
        <detail height="5"><text>{V_MV_CPTE.TOTAL}</text></detail></report>)",
            QStringLiteral("x.rpt"));
    try {
        // The formula and the order are empty, so the only possible source of the error is the
        // field printed in the detail band.
        ArmarConsultaReporte(d, {}, {}, Columnas);
        // Reached only if nothing was thrown. FAIL records the failure and returns from the test,
        // so the handler below does not see it.
        FAIL();
    } catch (const ErrorVB &e) {
        EXPECT_EQ(
            e.Description(), QStringLiteral("El campo TOTAL no existe en la tabla V_MV_CPTE."));
    }
}

// On the embedded database the query prepares and binds: a value built to break out of
// its quotes selects nothing and changes nothing.
TEST(FormulaSeleccion, ConsultaSobreLaBase)
{
    // Declared before the connection, so it is destroyed after it: C++ destroys locals in reverse
    // order, and the database outlives the object that uses it.
    BaseDePrueba base(true);
    clsAccesoDatos bd;
    bd.BaseDeDatos = base.Nombre();
    ASSERT_TRUE(bd.Conectar());
    const DisenoReporte d = DisenoReporte::Leer(R"(<report><source>
        <table name="mv_asientos"/>
        <table name="MA_CUENTAS" join="left" to="mv_asientos" on="CODIGO=CUENTA"/>
        </source><detail height="5"><text>{MA_CUENTAS.DESCRIPCION}</text></detail></report>)",
        QStringLiteral("x.rpt"));
    // The minus sorts by SECUENCIA from high to low, which fixes which account comes first in the
    // two rows checked below.
    const DatosReporte filas = LeerDatosReporte(bd, d,
        QStringLiteral("{MV_ASIENTOS.NUMERO} = '00000090' AND {MV_ASIENTOS.TC} = 'fc'"),
        {QStringLiteral("-{MV_ASIENTOS.SECUENCIA}")});
    // The row count is asserted first because the reads below address rows 0 and 1 directly.
    ASSERT_EQ(filas.Filas(), 2);
    // Table and column are asked for in lower case here and in upper case for the next row; both
    // must find the value.
    EXPECT_EQ(
        filas.Valor(0, QStringLiteral("ma_cuentas"), QStringLiteral("descripcion")).toString(),
        QStringLiteral("VENTAS"));
    EXPECT_EQ(
        filas.Valor(1, QStringLiteral("MA_CUENTAS"), QStringLiteral("DESCRIPCION")).toString(),
        QStringLiteral("ALMACEN GARCIA"));

    // Counted before the next query so that a deleted row would show up in the comparison at the
    // end.
    const QString antes = QString::number(bd.ObtenerValor(QStringLiteral("MV_ASIENTOS"), 1,
                                                QStringLiteral("COUNT(*)"), QStringLiteral("1"), 3)
                                              .toInt());
    // Doubled apostrophes read as one, so the first value is x' OR '1'='1 and the second x');
    // DELETE FROM MV_ASIENTOS; --. Both are bound as plain texts, and no row equals them.
    const DatosReporte nada = LeerDatosReporte(bd, d,
        QStringLiteral("{MV_ASIENTOS.NUMERO} = 'x'' OR ''1''=''1' AND {MV_ASIENTOS.TC} = 'x''); "
                       "DELETE FROM MV_ASIENTOS; --'"),
        {});
    EXPECT_EQ(nada.Filas(), 0);
    EXPECT_EQ(QString::number(bd.ObtenerValor(QStringLiteral("MV_ASIENTOS"), 1,
                                    QStringLiteral("COUNT(*)"), QStringLiteral("1"), 3)
                                  .toInt()),
        antes);
}

// A chain of thousands of terms runs on the embedded database (whose parser refuses about a
// hundred nested parentheses, and a flat chain of more than a thousand terms) and selects
// what its one decisive term selects.
TEST(FormulaSeleccion, CadenaLargaSobreLaBase)
{
    // With the decisive term each chain has 3001 terms. Grouped in halves that is 12 levels, since
    // 2^11 is 2048 and 2^12 is 4096, far below what the parser accepts.
    BaseDePrueba base(true);
    clsAccesoDatos bd;
    bd.BaseDeDatos = base.Nombre();
    ASSERT_TRUE(bd.Conectar());
    const DisenoReporte d = DisenoReporte::Leer(R"(<report><source><table name="mv_asientos"/>
        </source><detail height="5"><text>{MV_ASIENTOS.SECUENCIA}</text></detail></report>)",
        QStringLiteral("x.rpt"));
    const QString decisivo = QStringLiteral("{MV_ASIENTOS.NUMERO} = '00000090'");
    const int esperadas = LeerDatosReporte(bd, d, decisivo, {}).Filas();
    // Without this, chains that wrongly select nothing would match an expected count of zero and
    // the test would pass.
    ASSERT_GT(esperadas, 0);
    QStringList todos;
    QStringList alguno;
    for (int i = 0; i < 3000; ++i) {
        // For rows whose TC is none of X0 to X2999 each of these terms is true, so it leaves the
        // AND chain to the decisive term. The NUMERO comparisons are false in the same way and
        // leave the OR chain to it.
        todos << QStringLiteral("{MV_ASIENTOS.TC} <> 'X%1'").arg(i);
        alguno << QStringLiteral("{MV_ASIENTOS.NUMERO} = 'X%1'").arg(i);
    }
    // Placed with 1500 terms on either side, so the result depends on a term deep inside the
    // groups and not on one at an end.
    todos.insert(1500, decisivo);
    alguno.insert(1500, decisivo);
    EXPECT_EQ(LeerDatosReporte(bd, d, todos.join(QStringLiteral(" AND ")), {}).Filas(), esperadas);
    EXPECT_EQ(LeerDatosReporte(bd, d, alguno.join(QStringLiteral(" OR ")), {}).Filas(), esperadas);
}

// The name is the trimmed text before the first '=', so 'a = b' keeps its own sign inside the
// value. The outer quotes go, while blanks and apostrophes between them stay. A bare number is
// taken as text, and an empty quoted value still counts as an assignment.
TEST(FormulasReporte, AsignacionesLeidasConIndulgencia)
{
    struct Caso
    {
        const char *texto;
        const char *nombre; // nullptr: nothing
        const char *valor;
    };
    const Caso casos[] = {
        {"Condicion IVA= 'IVA:Resp. Inscripto'", "Condicion IVA", "IVA:Resp. Inscripto"},
        {"CodigoPostal='ORIGINAL' ", "CodigoPostal", "ORIGINAL"},
        {"NombreEmpresa = 'O'Higgins S.A.'", "NombreEmpresa", "O'Higgins S.A."},
        {"Localidad = '  (1870) Avellaneda  '", "Localidad", "  (1870) Avellaneda  "},
        {"PieDePagina = 'Su pago: EFECTIVO 1210'", "PieDePagina", "Su pago: EFECTIVO 1210"},
        {"Leyenda = 'a = b'", "Leyenda", "a = b"},
        {"ENQUEMONEDA = 1", "ENQUEMONEDA", "1"},
        {"EMPRESA = ''", "EMPRESA", ""},
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"SinIgual", nullptr, nullptr},
        {" = 'x'", nullptr, nullptr},
    };
    for (const auto &c : casos) {
        const auto a = FormulasReporte::LeerAsignacion(QString::fromUtf8(c.texto));
        // Text that is blank, has no '=' or has no name before it must give no result at all,
        // which differs from a name with an empty value.
        if (!c.nombre) {
            EXPECT_FALSE(a) << c.texto;
            continue;
        }
        // Asserted and not just expected, because the lines below dereference the result.
        ASSERT_TRUE(a) << c.texto;
        EXPECT_EQ(a->first, QString::fromUtf8(c.nombre)) << c.texto;
        EXPECT_EQ(a->second, QString::fromUtf8(c.valor)) << c.texto;
    }

    // The run's formulas replace list entries of the same name, in any case.
    const FormulasReporte f
        = FormulasReporte::Combinar({QStringLiteral("Encabezado = 'ORIGINAL'"),
                                        QStringLiteral("Direccion = 'Mitre 1'"), QString()},
            {QStringLiteral("encabezado = 'DUPLICADO'")});
    EXPECT_EQ(f.Valor(QStringLiteral("ENCABEZADO")), QStringLiteral("DUPLICADO"));
    EXPECT_EQ(f.Valor(QStringLiteral("Direccion")), QStringLiteral("Mitre 1"));
    // A name that was never set reads as an empty text and raises no error.
    EXPECT_EQ(f.Valor(QStringLiteral("Telefono")), QString());
    // Four entries went in. The two spellings of Encabezado count as one and the empty entry is
    // dropped, which leaves 2.
    EXPECT_EQ(f.Cantidad(), 2);
}

} // namespace
