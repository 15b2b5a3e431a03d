/*
 * Tests how ConsultaSearch turns a table name or a SELECT text into the statement that the lookup
 * dialog loads, and what it leaves in the engine afterwards. A GuionDialogos script answers the
 * dialog in place of an operator, so it must be created before the call, and its handler reads the
 * form while the lookup is still running. Armar wraps this for tests that compare statements, with
 * a cancel as the answer; a test that needs more scripts the call itself. Settings and engine
 * members carry over between calls on Motor(), so the order of steps inside a test matters.
 */
#include "Configuracion.h"
#include "ConsultasPrueba.h"
#include "MascaraConsulta.h"

namespace {

class ConsultaSearch : public ConsultasPrueba
{
protected:
    // Holds what one lookup left behind: the statement, plus the search column and condition as
    // ConsultaSearch rewrote them. The flag stays false unless the dialog was really shown.
    struct Armado
    {
        QString sql;
        QString campo;
        QString where;
        bool dialogo = false;
    };

    // Runs a lookup that the operator cancels; the statement must have loaded on SQLite
    // (a failing load would show the error box, which the script does not expect).
    static Armado Armar(
        const QString &sql, QString campo = {}, QString where = {}, const QString &opcional = {})
    {
        // The handler below writes to this through a reference, so it has to outlive the script.
        Armado a;
        GuionDialogos guion;
        guion->Dialogo([&](QDialog &d) {
            a.dialogo = true;
            // The form receives the built statement with one more space at its end.
            EXPECT_EQ(static_cast<Lib_FrmCons3 &>(d).SqlInicial(), Motor().SentenciaArmada() + " ");
            return QDialog::Rejected;
        });
        // The column and condition are by-value copies passed by address, so the call can change
        // them without touching the caller's strings.
        Motor().ConsultaSearch(sql, nullptr, {}, &campo, &where, opcional);
        a.sql = Motor().SentenciaArmada();
        a.campo = campo;
        a.where = where;
        return a;
    }
};

TEST_F(ConsultaSearch, TextosSqlDeLasDefiniciones)
{
    // PRUEBA_SIN_DEF has usual search columns but no definition, and SOLO_ID has nothing but an
    // ID, which forces the case with no column to search by.
    Ejecutar("CREATE TABLE PRUEBA_SIN_DEF (ID INTEGER, CODIGO VARCHAR(10), "
             "DESCRIPCION VARCHAR(50), PRECIO MONEY); CREATE TABLE SOLO_ID (ID INTEGER)");
    // The column and condition are checked after the call too, because both go in and come out.
    struct Caso
    {
        const char *sql;
        const char *campo;
        const char *where;
        const char *esperado;
        const char *campoDespues;
        const char *whereDespues;
    };
    // Spacing counts, since whole texts are compared. A caller's condition replaces the
    // definition's own: VT_CLIENTES filters on Dada_De_Baja = 0 by itself, but only on (Codigo >
    // 5) when given that. A condition that already opens with a parenthesis is not wrapped again.
    // Without a definition the columns come in reverse table order and ID is left out: ID, CODIGO,
    // DESCRIPCION, PRECIO gives PRECIO,DESCRIPCION,CODIGO. SELECT texts get no TOP and no ORDER
    // BY, yet V_MA_ARTICULOS is still replaced by VT_MA_ARTICULOS in them.
    const Caso casos[] = {
        {"MA_CUENTAS", "", "",
            "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY "
            "DESCRIPCION",
            "DESCRIPCION", ""},
        {"ma_cuentas", "",
            "(MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1",
            "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  WHERE "
            "(MEDIODEPAGO='' or MEDIODEPAGO IS NULL) and titulo = 0 AND CAJAYBANCO = 1 ORDER BY "
            "DESCRIPCION",
            "DESCRIPCION", nullptr},
        {"VT_CLIENTES", "", "",
            "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE "
            "Dada_De_Baja = 0 ORDER BY RAZON_SOCIAL",
            "RAZON_SOCIAL", ""},
        {"VT_CLIENTES", "", "Codigo > 5",
            "SELECT TOP 1000 RAZON_SOCIAL,CODIGO,CONTACTO FROM VT_CLIENTES  with(nolock)  WHERE  "
            "(Codigo > 5)  ORDER BY RAZON_SOCIAL",
            "RAZON_SOCIAL", " (Codigo > 5) "},
        {"V_MA_ARTICULOS", "", "",
            "SELECT TOP 1000 DESCRIPCION,IDARTICULO FROM VT_MA_ARTICULOS  with(nolock)  WHERE "
            "SUSPENDIDO = 0 ORDER BY DESCRIPCION",
            "DESCRIPCION", ""},
        {"MA_CUENTAS", "CODIGO", "",
            "SELECT TOP 1000 DESCRIPCION,CODIGO FROM MA_CUENTAS  with(nolock)  ORDER BY CODIGO",
            "CODIGO", ""},
        // Without a definition.
        {"PRUEBA_SIN_DEF", "", "",
            "SELECT TOP 1000 PRECIO,DESCRIPCION,CODIGO FROM PRUEBA_SIN_DEF  ORDER BY DESCRIPCION",
            "DESCRIPCION", ""},
        // No column to search by: every column and no ORDER BY (one ending in "ORDER BY "
        // would not run).
        {"SOLO_ID", "", "", "SELECT TOP 1000  *  FROM SOLO_ID ", "", ""},
        {"V_TA_STATUS", "OTRO", "",
            "SELECT TOP 1000 Descripcion,Tipo,CodigoEstado FROM V_TA_STATUS  ORDER BY CodigoEstado",
            "CodigoEstado", ""},
        {"VT_TA_CPTE", "", "",
            "SELECT TOP 1000 SISTEMA,DESCRIPCION,CODIGO FROM VT_TA_CPTE  ORDER BY DESCRIPCION",
            "DESCRIPCION", ""},
        {"V_TA_UNIDAD", "", "1",
            "SELECT TOP 1000 Descripcion,IdUnidad FROM V_TA_UNIDAD WHERE  1 ORDER BY IdUnidad",
            "IdUnidad", "1"},
        // SELECT texts.
        {"SELECT TC, IDCOMPROBANTE FROM MV_VIAJES", "", "ANULADO = 0",
            "SELECT TC, IDCOMPROBANTE FROM MV_VIAJES WHERE  (ANULADO = 0) ", "", nullptr},
        {"select zona from ma_cuentasadic group by zona", "", "",
            "select zona from ma_cuentasadic group by zona", "", ""},
        {"SELECT * FROM V_MA_ARTICULOS", "", "", "SELECT * FROM VT_MA_ARTICULOS", "", ""},
    };
    for (const auto &c : casos) {
        const Armado a = Armar(
            QString::fromUtf8(c.sql), QString::fromUtf8(c.campo), QString::fromUtf8(c.where));
        // Without this check, a lookup that never reached the dialog would go unnoticed, as its
        // handler's comparison would not run.
        EXPECT_TRUE(a.dialogo) << c.sql;
        EXPECT_EQ(a.sql, QString::fromUtf8(c.esperado)) << c.sql;
        EXPECT_EQ(a.campo, QString::fromUtf8(c.campoDespues)) << c.sql;
        // A null pointer means that the returned condition is not checked, while "" demands an
        // empty one.
        if (c.whereDespues) {
            EXPECT_EQ(a.where, QString::fromUtf8(c.whereDespues)) << c.sql;
        }
    }
    // A one-character condition is not wrapped: appended to a SELECT text as it is.
    EXPECT_EQ(Armar("SELECT TC FROM MV_VIAJES", {}, "1").sql,
        QStringLiteral("SELECT TC FROM MV_VIAJES WHERE 1"));
}

TEST_F(ConsultaSearch, TopeDeFilas)
{
    // The value takes a decimal comma and is rounded, so "249,6" gives 250. MA_CUENTAS has a
    // definition and V_TA_STATUS has none, so the limit is checked on both ways of building the
    // statement.
    for (const char *valor : {"250", "249,6"}) {
        GrabaDfg(QStringLiteral("TopConsArt"), QString::fromLatin1(valor));
        EXPECT_TRUE(Armar("MA_CUENTAS").sql.startsWith(QLatin1String("SELECT TOP 250 "))) << valor;
        EXPECT_TRUE(Armar("V_TA_STATUS").sql.startsWith(QLatin1String("SELECT TOP 250 ")));
    }
    // Zero, empty and non-numeric values fall back to 1000 rows. The engine is the one used above,
    // so the setting has to be read again for each lookup.
    for (const char *valor : {"0", "", "muchas"}) {
        GrabaDfg(QStringLiteral("TopConsArt"), QString::fromLatin1(valor));
        EXPECT_TRUE(Armar("MA_CUENTAS").sql.startsWith(QLatin1String("SELECT TOP 1000 "))) << valor;
    }
}

TEST_F(ConsultaSearch, BusquedaLikeSoloConElValorSi)
{
    // The switch is the setting's value as stored, compared without regard to case.
    const std::pair<const char *, bool> casos[]
        = {{"SI", true}, {"si", true}, {"SI ", false}, {" SI", false}, {"NO", false}};
    for (const auto &[valor, like] : casos) {
        // The old row goes first, so that the value inserted next is the only one stored under
        // this key.
        Ejecutar("DELETE FROM TA_CONFIGURACION WHERE CLAVE = 'UsaConsultaLike'");
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                "('DATOS', 'UsaConsultaLike', '%1')")
                     .arg(QLatin1String(valor)));
        // A new engine for each value keeps anything read for the previous value out of this case.
        // It has to be told by hand to use definitions and where their file is.
        Lib_ClsCons3 motor;
        motor.gUsarMascarasConsultas = true;
        motor.gRutaMascaraConsultas = Motor().gRutaMascaraConsultas;
        // Starts as the wrong answer, so the comparison fails if the dialog never opens.
        bool visto = !like;
        GuionDialogos guion;
        guion->Dialogo([&](QDialog &d) {
            visto = static_cast<Lib_FrmCons3 &>(d).CfgUsaConsultaLIKE;
            return QDialog::Rejected;
        });
        motor.ConsultaSearch(QStringLiteral("MA_CUENTAS"));
        EXPECT_EQ(visto, like) << "\"" << valor << "\"";
    }
}

TEST_F(ConsultaSearch, DefinicionDeUnaColumnaSeRechazaSinDevolverElValorAnterior)
{
    // A definition with a single column, which the lookup refuses when no search column is given.
    MascaraConsulta::Agregar(Motor().gRutaMascaraConsultas,
        MascaraConsulta(QStringLiteral("UNA"), QStringLiteral("V_TA_UNIDAD"), "|DESCRIPCION|"));
    auto &motor = Motor();
    // Leftovers of an earlier lookup. If the refusal kept them, the caller would take "anterior"
    // for the operator's choice.
    motor.ValorDevuelto = QStringLiteral("anterior");
    motor.Valores = QStringList{QStringLiteral("anterior")};
    motor.CampoDevuelto = QStringLiteral("IDUNIDAD");
    {
        GuionDialogos guion;
        guion->MsgBox(vb::OK, QStringLiteral("Debe configurar la consulta para esta tabla"));
        QString campo, where;
        motor.ConsultaSearch(
            QStringLiteral("V_TA_UNIDAD"), &motor.CmpsDevueltos, {}, &campo, &where);
        // Read inside the block because the list of shown boxes belongs to the script, which ends
        // with it.
        EXPECT_EQ(guion->Mostrados().at(0).titulo, QStringLiteral("Aviso al operador"));
    }
    EXPECT_TRUE(motor.ValorDevuelto.isEmpty());
    EXPECT_TRUE(motor.Valores.isEmpty());
    // The refusal comes with no statement left to run.
    EXPECT_TRUE(motor.SentenciaArmada().isEmpty());
    // With a search column the same definition lists, ordered by it.
    EXPECT_EQ(Armar("V_TA_UNIDAD", "DESCRIPCION").sql,
        QStringLiteral("SELECT TOP 1000 DESCRIPCION FROM V_TA_UNIDAD  with(nolock)  ORDER BY "
                       "DESCRIPCION"));
}

TEST_F(ConsultaSearch, LosMiembrosDeUnSoloUsoSeLimpian)
{
    auto &motor = Motor();
    // These three members hold for one lookup only, so a caller has to set them again before the
    // next one. UsaCantidades is set beside them to show a member that lasts.
    motor.Checks = true;
    motor.CampoDevuelto = QStringLiteral("CODIGO");
    motor.CmpsDevueltos << QStringLiteral("DESCRIPCION");
    motor.UsaCantidades = true;
    {
        GuionDialogos guion;
        guion->Dialogo([](QDialog &d) {
            auto &f = static_cast<Lib_FrmCons3 &>(d);
            // The form must have its values while it is open; the clearing checked below may not
            // come before that.
            EXPECT_TRUE(f.CheckBoxes);
            EXPECT_EQ(f.CampoDevuelto, QStringLiteral("CODIGO"));
            EXPECT_EQ(f.CmpsDevueltos, QStringList{QStringLiteral("DESCRIPCION")});
            EXPECT_FALSE(f.OrdenarPorLwv);
            EXPECT_TRUE(f.GrabarCfg);
            return QDialog::Rejected;
        });
        // The list passed is the engine's own member, so emptying it after the lookup also empties
        // what the caller handed over.
        motor.ConsultaSearch(QStringLiteral("MA_CUENTAS"), &motor.CmpsDevueltos);
    }
    // The clearing happens even though the dialog was cancelled.
    EXPECT_FALSE(motor.Checks);
    EXPECT_TRUE(motor.CampoDevuelto.isEmpty());
    EXPECT_TRUE(motor.CmpsDevueltos.isEmpty());
    EXPECT_TRUE(motor.UsaCantidades);
    EXPECT_FALSE(motor.gConnString.isEmpty());
}

} // namespace
