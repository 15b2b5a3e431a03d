/*
 * Runs lists of SQL statements through GActualizarDatoScript on a test database and compares what
 * comes back in its output arguments, in table T, in the AUX_ERR error table and in the message
 * boxes. Box answers are queued before a run and the boxes shown are inspected after it, so the
 * order inside a test matters. The database, the session and the connection's error list are
 * shared state, which is why tests check that a run leaves no open transaction or stale error
 * behind. The last tests exercise the neighbouring helpers directly: MostrarErrorDatos,
 * RegistrarAccionCpte and RegistrarErrorBD.
 */
#include "DialogosGuion.h"
#include "RegistrosAuditoria.h"
#include "ScriptTransaccion.h"
#include "SentenciasSql.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsSistema.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives the tests a fresh table T, a known user and a scripted dialog service. Correr wraps the
// runner call and gathers its outputs, while Filas and FilasError read back what the database
// kept.
class ScriptTransaccion : public SesionDePrueba
{
protected:
    ScriptTransaccion()
        : SesionDePrueba(false)
    { }
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        // Temporary files created during a test go to the fixture's own directory, which is
        // deleted with the fixture.
        qputenv("TMPDIR", QFile::encodeName(temporal.path()));
        Sesion::Actual().gUsuario = QStringLiteral("ANA");
        // COD is four characters wide, so the codes in these tests are written right-aligned, as
        // in '   1'. Its primary key is what makes a repeated insert fail.
        Ejecutar(QStringLiteral(
            "CREATE TABLE T (COD CHAR(4) COLLATE QV PRIMARY KEY, NOMBRE VARCHAR(50) COLLATE QV)"));
    }
    void TearDown() override
    {
        SesionDePrueba::TearDown();
        // The directory set in SetUp disappears with this fixture, so TMPDIR must point back to
        // the suite's directory before another test uses it.
        qputenv("TMPDIR", qgetenv("QV_TMPDIR_PRUEBAS"));
    }
    // Counts come back as text, hence the comparisons with "0" or "2" rather than with numbers.
    QString Filas() { return Uno(QStringLiteral("SELECT COUNT(*) FROM T")); }
    QString FilasError() { return Uno(QStringLiteral("SELECT COUNT(*) FROM AUX_ERR")); }

    // The starting values are markers that show whether the runner wrote an output. For example,
    // nativo stays -1 if nothing was run but becomes 0 after a successful script.
    struct Salida
    {
        bool error = false;
        int nativo = -1;
        QString script = QStringLiteral("previo");
        QString descripcion = QStringLiteral("previa");
    };
    // The flags are in a different order here than in GActualizarDatoScript: mostrar comes before
    // restriccion in this helper and last in the runner. All are bool, so a swapped pair would
    // compile without complaint.
    Salida Correr(const QStringList &sentencias, bool duplicada = false, bool mostrar = true,
        bool restriccion = false)
    {
        Salida s;
        GActualizarDatoScript(sentencias, s.error, s.nativo, duplicada, restriccion, s.script,
            s.descripcion, mostrar);
        return s;
    }

    QTemporaryDir temporal;
    // Answers are queued on it with MsgBox before the code under test runs; Mostrados then holds
    // the boxes that appeared.
    GuionDialogos guion;
};

// Uno1 and Repetida share the key '   1', so running both gives one duplicate key error, 2627. Dos
// has its own key and can only disappear through a rollback.
const QString Uno1 = QStringLiteral("INSERT INTO T (COD, NOMBRE) VALUES ('   1', 'uno')");
const QString Dos = QStringLiteral("INSERT INTO T (COD, NOMBRE) VALUES ('   2', 'dos')");
const QString Repetida = QStringLiteral("INSERT INTO T (COD, NOMBRE) VALUES ('   1', 'otra')");

TEST_F(ScriptTransaccion, UnArregloEnBlancoNoEnviaNada)
{
    // Null strings and strings of spaces both count as blank. With nothing left to run, the
    // outputs keep the markers from Salida, so a caller sees no error but also no 0 in nativo.
    const Salida s = Correr({QString(), QStringLiteral("  "), QString()});
    EXPECT_FALSE(s.error);
    EXPECT_EQ(s.nativo, -1);
    EXPECT_EQ(s.script, QStringLiteral("previo"));
    EXPECT_EQ(s.descripcion, QStringLiteral("previa"));
}

TEST_F(ScriptTransaccion, DosSentenciasSeConfirmanEnUnaTransaccion)
{
    const Salida s = Correr({QString(), Uno1, QString(), Dos, QString()});
    EXPECT_FALSE(s.error);
    EXPECT_EQ(s.nativo, 0);
    // Blank entries add nothing to the script text: five entries give only two statements, each
    // followed by one \r. The three \r after BEGIN TRANSACTION belong to the header and do not
    // come from the blanks.
    EXPECT_EQ(s.script,
        QStringLiteral("BEGIN TRANSACTION \r\r\r") + Uno1 + QStringLiteral("\r") + Dos
            + QStringLiteral("\r"));
    EXPECT_EQ(s.descripcion, QStringLiteral("previa"));
    EXPECT_EQ(Filas(), QStringLiteral("2"));
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
    EXPECT_EQ(FilasError(), QStringLiteral("0"));
    // The short form, without output arguments, reports success through its return value.
    EXPECT_TRUE(GActualizarDatoScript(
        {QString(), QStringLiteral("UPDATE T SET NOMBRE = 'x' WHERE COD = '   2'")}));
}

TEST_F(ScriptTransaccion, UnaSentenciaFallidaDeshaceTodoYDejaUnaFilaDeError)
{
    guion->MsgBox(vb::OK, QStringLiteral("2627 : "));
    // The failing statement sits between two valid ones, so a count of 0 in T shows that neither
    // the insert before it nor the one after it survived.
    const Salida s = Correr({QString(), Uno1, QString(), Repetida, QString(), Dos, QString()});
    EXPECT_TRUE(s.error);
    EXPECT_EQ(s.nativo, 2627);
    EXPECT_EQ(Filas(), QStringLiteral("0"));
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
    // The runner must empty the connection's error list once it has reported the failure, or later
    // code would read this error as its own.
    EXPECT_EQ(Bd().Conexion().Errors().Count(), 0);

    const auto &caja = guion->Mostrados().front();
    EXPECT_EQ(caja.titulo, QStringLiteral("Aviso al Operador!"));
    EXPECT_EQ(caja.botones, vb::OKOnly | vb::Critical);
    // The pattern allows exactly one line ended by \r\n, so a second error in the box would fail
    // the match.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^2627 : [^\r\n]+\r\n$")).match(caja.texto).hasMatch())
        << caja.texto.toStdString();
    EXPECT_EQ(s.descripcion, caja.texto);

    Recordset rs;
    // T is empty while this row exists, so the error record must be kept out of the work that the
    // rollback undoes.
    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM AUX_ERR"), rs);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Valor(QStringLiteral("Proceso")).toString(), Sesion::NombreEjecutable());
    EXPECT_EQ(rs.Valor(QStringLiteral("Error")).toInt(), 2627);
    EXPECT_EQ(rs.Valor(QStringLiteral("Sql")).toString(), s.script);
    // Both sides are trimmed because the box text ends in \r\n and the stored description is
    // padded with spaces to the column width.
    EXPECT_EQ(rs.Valor(QStringLiteral("Descripcion")).toString().trimmed(), caja.texto.trimmed());
    EXPECT_EQ(rs.Valor(QStringLiteral("Usuario")).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(rs.Valor(QStringLiteral("PC")).toString(), clsSistema::NombreEquipo());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d/\d\d/\d\d \d\d:\d\d$)"))
                    .match(rs.Valor(QStringLiteral("Fecha")).toString())
                    .hasMatch());
}

TEST_F(ScriptTransaccion, SeInformanTodosLosErroresDelGuion)
{
    guion->MsgBox(vb::OK);
    // The first insert works and the other three fail in different ways: repeated key, unknown
    // table, unknown column. Getting three errors back shows that the runner goes on after a
    // failure instead of stopping at the first.
    const Salida s
        = Correr({QString(), Uno1, Repetida, QStringLiteral("INSERT INTO NO_EXISTE (X) VALUES (1)"),
            QStringLiteral("INSERT INTO T (NOMBRE, NADA) VALUES ('x', 1)")});
    EXPECT_TRUE(s.error);
    // With several errors, nativo carries the number of the first one.
    EXPECT_EQ(s.nativo, 2627);
    // The text ends in \r\n, so a plain split would give a fourth, empty piece.
    const QStringList lineas = s.descripcion.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lineas.size(), 3) << s.descripcion.toStdString();
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("2627 : ")));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("208 : ")));
    EXPECT_TRUE(lineas[2].startsWith(QStringLiteral("207 : ")));
    EXPECT_EQ(guion->Mostrados().front().texto, s.descripcion);
    EXPECT_EQ(
        Uno(QStringLiteral("SELECT DESCRIPCION FROM AUX_ERR")).trimmed(), s.descripcion.trimmed());
    EXPECT_EQ(Filas(), QStringLiteral("0"));
}

TEST_F(ScriptTransaccion, ClaveDuplicadaParaElLlamadorYSinCuadro)
{
    // With duplicada set, a duplicate key is left to the caller: no box appears although mostrar
    // is still true, and descripcion comes back without the number in front.
    const Salida s = Correr({QString(), Uno1, Repetida}, true);
    EXPECT_TRUE(s.error);
    EXPECT_EQ(s.nativo, 2627);
    EXPECT_FALSE(s.descripcion.isEmpty());
    EXPECT_FALSE(s.descripcion.startsWith(QStringLiteral("2627")));
    EXPECT_EQ(Filas(), QStringLiteral("0"));
    // The row keeps the number but no description in this case. COALESCE is needed because joining
    // a NULL with || would make the whole result NULL.
    EXPECT_EQ(Uno(QStringLiteral("SELECT COALESCE(DESCRIPCION, '') || '|' || ERROR FROM AUX_ERR")),
        QStringLiteral("|2627"));

    // Without the show flag: no box, the same rollback and row.
    const Salida sinCuadro = Correr({QString(), Uno1, Repetida}, false, false);
    EXPECT_TRUE(sinCuadro.error);
    // One row from each of the two runs; hiding the box does not stop the failure from being
    // recorded.
    EXPECT_EQ(FilasError(), QStringLiteral("2"));
    // Covers both runs, since no dialog answer was queued for either.
    EXPECT_TRUE(guion->Mostrados().empty());
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
}

TEST_F(ScriptTransaccion, RestriccionParaElLlamadorYSinCuadro)
{
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral(
        "PRAGMA foreign_keys = ON; CREATE TABLE HIJA (COD CHAR(4) REFERENCES T (COD))")));
    const QString huerfana = QStringLiteral("INSERT INTO HIJA (COD) VALUES ('   9')");
    // The flags read duplicada off, mostrar on, restriccion on. The key '   9' has no parent in T,
    // so the second insert breaks the reference and the valid first one must be undone with it.
    const Salida s = Correr({Uno1, huerfana}, false, true, true);
    EXPECT_TRUE(s.error);
    EXPECT_EQ(s.nativo, 547);
    EXPECT_FALSE(s.descripcion.isEmpty());
    EXPECT_FALSE(s.descripcion.startsWith(QStringLiteral("547")));
    EXPECT_TRUE(guion->Mostrados().empty());
    EXPECT_EQ(Filas(), QStringLiteral("0"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COALESCE(DESCRIPCION, '') || '|' || ERROR FROM AUX_ERR")),
        QStringLiteral("|547"));
    // Without the flag the same failure is the runner's to show.
    guion->MsgBox(vb::OK, QStringLiteral("547 : "));
    // The previous run left T empty, so Uno1 goes in again and the only error is the missing
    // parent.
    EXPECT_TRUE(Correr({Uno1, huerfana}).error);
}

// A caller that already holds a transaction keeps it: the script neither commits nor
// rolls back the caller's work, and a failure is reported all the same.
TEST_F(ScriptTransaccion, LaTransaccionDelLlamadorQuedaDelLlamador)
{
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(Bd().Ejecutar(Uno1));
    Salida s = Correr({QString(), Dos});
    EXPECT_FALSE(s.error);
    // The text has no BEGIN TRANSACTION header because the caller's transaction is already open.
    // What remains of the header is a single leading \r.
    EXPECT_EQ(s.script, QStringLiteral("\r") + Dos + QStringLiteral("\r"));
    ASSERT_TRUE(Bd().Conexion().EnTransaccion());
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("ROLLBACK TRANSACTION")));
    EXPECT_EQ(Filas(), QStringLiteral("0")); // nothing was committed behind the caller

    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("BEGIN TRANSACTION")));
    ASSERT_TRUE(Bd().Ejecutar(Uno1));
    guion->MsgBox(vb::OK, QStringLiteral("2627 : "));
    // Dos goes in and Repetida then collides with the row the caller inserted, so the failure
    // depends on uncommitted work that the script can see.
    s = Correr({Dos, Repetida});
    EXPECT_TRUE(s.error);
    EXPECT_EQ(s.nativo, 2627);
    ASSERT_TRUE(Bd().Conexion().EnTransaccion());
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("COMMIT TRANSACTION")));
    // The caller's row stands; what the script did is the caller's to keep or undo.
    EXPECT_TRUE(FilasSon(QStringLiteral("SELECT COD FROM T ORDER BY COD"), {{"   1"}, {"   2"}}));
    // The first run succeeded and recorded nothing, so this single row comes from the second.
    EXPECT_EQ(FilasError(), QStringLiteral("1"));
}

// Inside the caller's transaction the error row waits for that transaction to end, so
// the caller's rollback does not take it away.
TEST_F(ScriptTransaccion, LaFilaDeErrorNoSeDeshaceConLaTransaccionDelLlamador)
{
    // Pairs the statement that ends the caller's transaction with the number of rows T must hold
    // afterwards.
    const struct
    {
        const char *fin;
        const char *filas;
    } casos[] = {{"ROLLBACK TRANSACTION", "0"}, {"COMMIT TRANSACTION", "1"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fin);
        // Both passes use the same database. Without this, the row committed or recorded in one
        // pass would upset the counts of the next.
        Ejecutar(QStringLiteral("DELETE FROM T; DELETE FROM AUX_ERR"));
        ASSERT_TRUE(Bd().Ejecutar(QStringLiteral("BEGIN TRANSACTION")));
        ASSERT_TRUE(Bd().Ejecutar(Uno1));
        guion->MsgBox(vb::OK, QStringLiteral("2627 : "));
        EXPECT_TRUE(Correr({Repetida}).error);
        // The failure has already been reported, but its row is not in the table while the
        // transaction is open.
        EXPECT_EQ(FilasError(), QStringLiteral("0"));
        // Ending the transaction through Bd() is what brings the waiting row out: the count is 0
        // before this call and the row is found below with either ending.
        EXPECT_TRUE(Bd().Ejecutar(QString::fromLatin1(c.fin)));
        EXPECT_EQ(Bd().Conexion().Errors().Count(), 0);
        EXPECT_EQ(Filas(), QString::fromLatin1(c.filas));
        EXPECT_TRUE(FilasSon(QStringLiteral("SELECT ERROR, SQL, USUARIO FROM AUX_ERR"),
            {{QStringLiteral("2627"), QStringLiteral("\r") + Repetida + QStringLiteral("\r"),
                QStringLiteral("ANA")}}));
    }
}

TEST_F(ScriptTransaccion, UnaConexionCerradaNoEsUnExito)
{
    Bd().SetConectado(false);
    // A closed connection must come out as an error with its own box, even though no statement
    // could reach the database.
    guion->MsgBox(vb::OK, QStringLiteral("3704 : "));
    const Salida s = Correr({QString(), Uno1});
    EXPECT_TRUE(s.error);
    EXPECT_EQ(s.nativo, 3704);
}

TEST_F(ScriptTransaccion, UnCommitRechazadoSeDeshaceYSeInforma)
{
    // A deferred foreign key is checked only at COMMIT, which the engine then refuses.
    ASSERT_TRUE(Bd().Ejecutar(QStringLiteral(
        "PRAGMA foreign_keys = ON;"
        "CREATE TABLE HIJA (COD CHAR(4) REFERENCES T (COD) DEFERRABLE INITIALLY DEFERRED)")));
    guion->MsgBox(vb::OK, QStringLiteral("547 : "));
    // Both inserts are accepted when they run; the missing parent '   9' only matters at COMMIT.
    // Dos is valid on its own and must still vanish with the refused commit.
    const Salida s
        = Correr({QString(), QStringLiteral("INSERT INTO HIJA (COD) VALUES ('   9')"), Dos});
    EXPECT_TRUE(s.error);
    EXPECT_EQ(s.nativo, 547);
    // SQLite keeps the transaction open when a deferred key makes COMMIT fail, so the runner has
    // to roll back explicitly.
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
    EXPECT_EQ(Filas(), QStringLiteral("0"));
    EXPECT_EQ(Uno(QStringLiteral("SELECT COUNT(*) FROM HIJA")), QStringLiteral("0"));
    EXPECT_EQ(FilasError(), QStringLiteral("1"));
}

// A dialog service whose "Aviso al Operador!" box fails (the first `fallas` times), as a
// run-time error inside the runner.
class CuadroQueFalla : public DialogosGuion
{
public:
    using DialogosGuion::MsgBox;
    // The using declaration above keeps the inherited overloads visible, among them the one that
    // queues answers; this override alone would hide them.
    int MsgBox(const QString &texto, int botones, const QString &titulo) override
    {
        // The title is tested first, so other boxes do not use up the counter. With fallas at 1,
        // the first matching box throws and leaves 0, and the next one is shown normally. A box
        // that throws never reaches the base class, so it takes no queued answer.
        if (titulo == QLatin1String("Aviso al Operador!") && fallas-- > 0)
            throw ErrorVB(7, QStringLiteral("Memoria insuficiente"));
        return DialogosGuion::MsgBox(texto, botones, titulo);
    }
    // High enough to fail on every attempt within a test; set it to 1 to make only the first
    // attempt fail.
    int fallas = 1000;
};

TEST_F(ScriptTransaccion, UnErrorInternoVaAlCuadroYNoDejaLaTransaccionAbierta)
{
    auto propio = std::make_unique<CuadroQueFalla>();
    // Ownership moves to the dialog service on the next line, so this reference is the way to
    // queue answers and inspect boxes afterwards.
    CuadroQueFalla &cuadro = *propio;
    auto anterior = InstalarDialogos(std::move(propio));
    // Answers the box that reports the runner's internal error, not the operator notice, which
    // throws before it can be shown.
    cuadro.MsgBox(vb::Abort, QStringLiteral("Ha ocurrido el Siguiente Error (7) Memoria"));
    const Salida s = Correr({QString(), Uno1, Repetida});
    const auto devuelto = InstalarDialogos(std::move(anterior)); // keeps `cuadro` alive
    EXPECT_TRUE(s.error);
    // No queued answer is left over, so the internal error box did appear.
    EXPECT_FALSE(cuadro.Pendientes());
    EXPECT_TRUE(cuadro.Mostrados().back().titulo.contains(
        QStringLiteral(" - GActualizarDatoScript Aviso")));
    // The notice fails after the rollback and the error record are done, so aborting there leaves
    // no transaction open and loses no row.
    EXPECT_FALSE(Bd().Conexion().EnTransaccion());
    EXPECT_EQ(Filas(), QStringLiteral("0"));
    EXPECT_EQ(FilasError(), QStringLiteral("1"));
}

// The box that fails is the closing's last statement: Retry shows it again without undoing
// or recording the failure a second time, Ignore leaves the runner with what it found.
TEST_F(ScriptTransaccion, ElAvisoQueFallaSeReintentaSoloYSeIgnoraSinPerderLaFila)
{
    for (const int respuesta : {vb::Retry, vb::Ignore}) {
        SCOPED_TRACE(respuesta);
        // Only the error table needs clearing between passes, as the rollback already leaves T
        // empty.
        Ejecutar(QStringLiteral("DELETE FROM AUX_ERR"));
        auto propio = std::make_unique<CuadroQueFalla>();
        CuadroQueFalla &cuadro = *propio;
        cuadro.fallas = 1;
        auto anterior = InstalarDialogos(std::move(propio));
        cuadro.MsgBox(respuesta, QStringLiteral("Ha ocurrido el Siguiente Error (7) Memoria"));
        // Retry shows the notice a second time, and it then needs an OK. With Ignore it is not
        // shown again, and an extra answer would be left pending.
        if (respuesta == vb::Retry)
            cuadro.MsgBox(vb::OK, QStringLiteral("2627 : "));
        const Salida s = Correr({QString(), Uno1, Repetida});
        const auto devuelto = InstalarDialogos(std::move(anterior));
        EXPECT_FALSE(cuadro.Pendientes());
        EXPECT_TRUE(s.error);
        EXPECT_EQ(s.nativo, 2627);
        EXPECT_EQ(Filas(), QStringLiteral("0"));
        EXPECT_FALSE(Bd().Conexion().EnTransaccion());
        EXPECT_EQ(Bd().Conexion().Errors().Count(), 0);
        // Exactly one row for both answers: retrying the box does not write the error again, and
        // ignoring it does not lose the record.
        EXPECT_TRUE(FilasSon(QStringLiteral("SELECT ERROR FROM AUX_ERR"), {{"2627"}}));
    }
}

TEST_F(ScriptTransaccion, MostrarErrorDatos)
{
    // 3421: the conversion text, whatever the connection holds.
    guion->MsgBox(vb::OK, QStringLiteral("En el campo: Importe"));
    // The field name given as the second argument is what appears in the box text.
    EXPECT_EQ(
        MostrarErrorDatos(ErrorVB(3421, QStringLiteral("conversion")), QStringLiteral("Importe")),
        0);
    EXPECT_EQ(guion->Mostrados().back().titulo, QStringLiteral("Error en conversion de datos"));

    // A duplicate key left in the connection's errors.
    Bd().Ejecutar(Uno1 + QStringLiteral(";") + Repetida);
    // The batch above leaves 2627 on the connection, and that number chooses the message. The
    // error passed in carries a different number and only "x" as text.
    guion->MsgBox(vb::OK, QStringLiteral("Descripcion del Error: 2627 - "));
    EXPECT_EQ(
        MostrarErrorDatos(ErrorVB(-2147217873, QStringLiteral("x")), QStringLiteral("Cod")), 0);
    EXPECT_EQ(guion->Mostrados().back().titulo, QStringLiteral("Clave Duplicada"));
    EXPECT_TRUE(guion->Mostrados().back().texto.endsWith(
        QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e intente "
                       "grabar nuevamente")));
    // The list must be emptied here, or the next case could still find the duplicate key.
    EXPECT_EQ(Bd().Conexion().Errors().Count(), 0);

    // A NULL where none is allowed.
    Bd().Ejecutar(
        QStringLiteral("CREATE TABLE NN (X INTEGER NOT NULL); INSERT INTO NN (X) VALUES (NULL)"));
    guion->MsgBox(vb::OK, QStringLiteral("Descripcion del Error: 515 - "));
    // The error passed in is number 5, yet the title speaks of nulls: again the connection's
    // error, 515, decides.
    EXPECT_EQ(MostrarErrorDatos(ErrorVB(5, QStringLiteral("x")), QStringLiteral("Cod")), 0);
    EXPECT_EQ(guion->Mostrados().back().titulo,
        QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO"));

    // Anything else goes to the central error box.
    guion->MsgBox(vb::Retry, QStringLiteral("(94)"));
    // The result is 4 after a Retry answer, against 0 for the cases handled with their own box, so
    // a caller can tell the two apart.
    EXPECT_EQ(MostrarErrorDatos(
                  ErrorVB(94, QStringLiteral("Uso no valido de Null")), QStringLiteral("Cod")),
        4);
    EXPECT_TRUE(
        guion->Mostrados().back().titulo.contains(QStringLiteral(" - Actualizar Datos Aviso")));
}

TEST_F(ScriptTransaccion, FilaDeAccionDeComprobante)
{
    auto &s = Sesion::Actual();
    // The apostrophe checks that text values are escaped when the row is inserted; unescaped, it
    // would end the SQL string early.
    s.gUsuario = QStringLiteral("O'Brien");
    s.gParametroAdicional = QStringLiteral("FC");
    // Leaves a field pending in the shared list, to check that recording an action does not leave
    // it there for a later statement.
    AgregaCampoSql(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("@"), true);
    QString complemento;
    RegistrarAccionCpte(QStringLiteral(" FC "), QStringLiteral("0001-00000001"), complemento, true,
        true, false, QStringLiteral("  Intento de inicio de sesion fallido "),
        QStringLiteral(" 1.1.01 "), false);
    // An empty complement is replaced by "0" in the caller's own variable as well as in the row.
    EXPECT_EQ(complemento, QStringLiteral("0"));
    EXPECT_TRUE(gCamposSql().empty());
    // Differs from the first call in its last flag, which turns the recorded type from A into ER.
    // The next call has its first flag off and is recorded as B.
    RegistrarAccionCpte(
        QString(), QString(), QStringLiteral("3"), true, true, false, QString(), QString(), true);
    RegistrarAccionCpte(QString(), QString(), QStringLiteral("4"), false, false, false, QString(),
        QString(), false);

    Recordset rs;
    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM V_MV_CPTEACCIONES ORDER BY ID"), rs);
    ASSERT_EQ(rs.RecordCount(), 3);
    // The value " FC " is trimmed first and then padded to four characters by the column.
    EXPECT_EQ(rs.Valor(QStringLiteral("TC")).toString(), QStringLiteral("FC  "));
    EXPECT_EQ(
        rs.Valor(QStringLiteral("IdComprobante")).toString(), QStringLiteral("0001-00000001"));
    EXPECT_EQ(rs.Valor(QStringLiteral("IdComplemento")).toInt(), 0);
    EXPECT_EQ(rs.Valor(QStringLiteral("Tipo_accion")).toString(), QStringLiteral("A"));
    EXPECT_EQ(rs.Valor(QStringLiteral("Usuario")).toString(), QStringLiteral("O'Brien"));
    EXPECT_EQ(rs.Valor(QStringLiteral("SYSTEMUSER")).toString(),
        QStringLiteral("Intento de inicio de sesion fallido"));
    // The process is the program name followed by the session's additional parameter, padded to
    // 255 characters.
    EXPECT_EQ(rs.Valor(QStringLiteral("Proceso")).toString(),
        QStringLiteral("CobranzasReparto FC").leftJustified(255, QLatin1Char(' ')));
    EXPECT_EQ(rs.Valor(QStringLiteral("ProcesoLote")).toString(), QString());
    EXPECT_EQ(rs.Valor(QStringLiteral("Cuenta")).toString(), QStringLiteral("1.1.01"));
    EXPECT_EQ(rs.Valor(QStringLiteral("PC")).toString(), clsSistema::NombreEquipo());
    const QDateTime fecha = rs.Valor(QStringLiteral("FECHAHORA")).toDateTime();
    // Allows a minute either way, since the clock moves between the insert and this check.
    EXPECT_LE(qAbs(fecha.secsTo(QDateTime::currentDateTime())), 60);
    EXPECT_TRUE(FilasSon(QStringLiteral("SELECT Tipo_accion, IdComplemento FROM "
                                        "V_MV_CPTEACCIONES ORDER BY ID"),
        {{"A", "0"}, {"ER", "3"}, {"B", "4"}}));

    // The account is cut to 15 characters.
    RegistrarAccionCpte(QString(), QString(), QStringLiteral("5"), true, false, false, QString(),
        QStringLiteral("  1.1.01.001.0002.77  "), false);
    // Spaces are removed before the cut: "1.1.01.001.0002.77" has 18 characters and keeps its
    // first 15. Cutting first would spend two of those on the leading spaces.
    EXPECT_EQ(Uno(QStringLiteral("SELECT Cuenta FROM V_MV_CPTEACCIONES WHERE IdComplemento = 5")),
        QStringLiteral("1.1.01.001.0002"));

    // Failures stay silent.
    Bd().SetConectado(false);
    // With the connection closed, these two calls only have to return; an exception escaping from
    // either would fail the test.
    RegistrarAccionCpte(
        QString(), QString(), QStringLiteral("x"), true, false, false, QString(), QString(), false);
    RegistrarErrorBD(QStringLiteral("sql"), QString(), 1, QStringLiteral("d"));
}

TEST_F(ScriptTransaccion, FilaDeError)
{
    // The password is the database's name, as the suite has it: the statement is kept
    // whole, the password of a connection text is not.
    Sesion::Actual().gPassword = QStringLiteral("REPARTO");
    Bd().Clave = QStringLiteral("REPARTO");
    QString proceso;
    const QString larga = QString(300, QLatin1Char('x'));
    // The password appears inside both names here. Replacing it blindly would store "UPDATE
    // ****_HIST SET ID**** = 1", useless for finding the failed statement.
    const QString sentencia = QStringLiteral("UPDATE REPARTO_HIST SET IDREPARTO = 1");
    // proceso is passed empty and comes back filled with the executable's name.
    RegistrarErrorBD(sentencia, proceso, 547, larga);
    EXPECT_EQ(proceso, Sesion::NombreEjecutable());
    RegistrarErrorBD(QStringLiteral("DRIVER={x};PWD=REPARTO;"),
        QStringLiteral("CobranzasReparto/SRV"), 1, QStringLiteral("corta"));
    Recordset rs;
    Bd().AbrirRecordset(QStringLiteral("SELECT * FROM AUX_ERR ORDER BY ID"), rs);
    ASSERT_EQ(rs.RecordCount(), 2);
    // The 300 characters are cut to the 250 that the column holds, instead of the insert being
    // lost.
    EXPECT_EQ(rs.Valor(QStringLiteral("Descripcion")).toString(), QString(250, QLatin1Char('x')));
    EXPECT_EQ(rs.Valor(QStringLiteral("Sql")).toString(), sentencia);
    EXPECT_EQ(rs.Valor(QStringLiteral("Error")).toInt(), 547);
    rs.MoveNext();
    EXPECT_EQ(
        rs.Valor(QStringLiteral("Proceso")).toString(), QStringLiteral("CobranzasReparto/SRV"));
    // A short text is padded to the same width: 5 letters and 245 spaces.
    EXPECT_EQ(rs.Valor(QStringLiteral("Descripcion")).toString(),
        QStringLiteral("corta").leftJustified(250, QLatin1Char(' ')));
    // Only the value after PWD= is masked; the rest of the connection text stays readable.
    EXPECT_EQ(rs.Valor(QStringLiteral("Sql")).toString(), QStringLiteral("DRIVER={x};PWD=****;"));
}

} // namespace
