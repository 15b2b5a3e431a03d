/*
 * Runs the program's start, IniciarAplicacion, against SQLite files in a throwaway program folder
 * and checks what it leaves behind. A test first loads a GuionDialogos with the answers to the
 * messages and dialogs it expects, then calls the start with a connection string. Afterwards it
 * reads the shared Sesion and, over a separate connection, the access and audit rows. A start that
 * must not go on ends in a FinPrograma exception. The session outlives a single start, so it has
 * to be reset before another one, or the next call simply joins the open session. Settings in
 * Morvelt.INI must be written before the call that is to read them.
 */
#include "AjustesConexion.h"
#include "BaseDePrueba.h"
#include "DialogosGuion.h"
#include "Dll_Display.h"
#include "EstadoInicio.h"
#include "IniciarAplicacion.h"
#include "Lbf_CtrlDisplay.h"
#include "Lib_ClsCons3.h"
#include "Recordset.h"
#include "ServicioSalida.h"
#include "Sesion.h"
#include "clsAccesoDatos.h"
#include "clsArchivoIni.h"
#include "clsSistema.h"
#include "clsUtilidades.h"
#include "frmAcceso.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A program folder with the demo database PRUEBA and a statistics database.
class Inicio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The session is shared by the whole process, so one left by an earlier test has to go
        // first. The folder already exists here, because the member "base" is constructed before
        // SetUp runs.
        Sesion::Reiniciar();
        base.CrearOtra(QStringLiteral("XR_PLUMBOTEJIRA"));
    }
    // Runs before the fixture's members are destroyed, so the session is reset while the database
    // folder still exists.
    void TearDown() override { Sesion::Reiniciar(); }

    // A query on a database of the program folder, on a connection of the test's own.
    static QVariant Valor(const QString &sql, const QString &baseDatos = QStringLiteral("PRUEBA"))
    {
        // Being separate from the session, this connection also works after a start that ended in
        // FinPrograma, when the session may have no open database.
        clsAccesoDatos bd;
        bd.BaseDeDatos = baseDatos;
        // A failed connection gives a marker text and an empty result gives a null QVariant. The
        // two differ in a text comparison, but toInt() turns both into 0.
        if (!bd.Conectar())
            return QStringLiteral("<sin conexion>");
        Recordset rs;
        bd.AbrirRecordset(sql, rs);
        return rs.Eof() ? QVariant() : rs.Fields(0).Value();
    }
    static int Accesos(const QString &baseDatos = QStringLiteral("PRUEBA"))
    {
        // An opened session leaves one row here and a refused start none, so the count tells
        // whether the start got through.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM Control_Acceso"), baseDatos).toInt();
    }
    static int IntentosFallidos()
    {
        // Failed tries are told apart by the fixed text in SYSTEMUSER; the name that was typed
        // goes to USUARIO.
        return Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE TIPO_ACCION = "
                                    "'A' AND SYSTEMUSER = 'Intento de inicio de sesion fallido'"))
            .toInt();
    }
    void Ini(const QString &clave, const QString &valor) const
    {
        // The method is const because it changes only the file on disk, not the fixture. Call it
        // before the start, or before the settings function, that should see the value.
        clsArchivoIni(QDir(base.Carpeta()).filePath(QStringLiteral("Morvelt.INI")))
            .Escribir(QStringLiteral("Conexion"), clave, valor);
    }
    static void SinSecretos(const DialogosGuion &guion, const QStringList &secretos)
    {
        // Checks the text of the messages shown so far, so it belongs after the start. The
        // comparison is case-sensitive: the secret "demo" is not found in a message that names the
        // user "DEMO".
        for (const auto &m : guion.Mostrados())
            for (const QString &secreto : secretos)
                EXPECT_FALSE(m.texto.contains(secreto)) << m.texto.toStdString();
    }

    // A try of the connection dialog: the boxes as the operator leaves them, then
    // "Conectar".
    static std::function<int(QDialog &)> Intento(const QString &usuario, const QString &clave)
    {
        // The texts are captured by value because the function runs later, from inside
        // IniciarAplicacion, when the scripted dialog comes up. Accepted is returned for a wrong
        // password too, so that result alone must not open the session.
        return [usuario, clave](QDialog &dialogo) {
            // The cast is unchecked, so this may be scripted only where the dialog shown is
            // frmAcceso.
            auto &d = static_cast<frmAcceso &>(dialogo);
            d.TxtUserId->setText(usuario);
            d.TxtUserPassword->setText(clave);
            d.bcAceptar->click();
            return QDialog::Accepted;
        };
    }

    BaseDePrueba base{true};
};

TEST_F(Inicio, ConLaCadenaDelUsuarioDemoAbreLaSesionYEscribeUnAcceso)
{
    GuionDialogos guion; // nothing may be asked
    IniciarAplicacion(false, base.CadenaSesion());
    Sesion &s = Sesion::Actual();
    clsAccesoDatos &bd = s.gBD();
    EXPECT_TRUE(bd.Conectado());
    EXPECT_EQ(bd.BaseDeDatos, QStringLiteral("PRUEBA"));
    EXPECT_EQ(bd.Usuario, QStringLiteral("PRUEBA"));
    EXPECT_EQ(bd.Conexion().IsolationLevel(), 256);
    // The same 90 seconds as gTimeOut below: the statistics database has no TIMEOUT row yet, so
    // the default is used.
    EXPECT_EQ(bd.Conexion().CommandTimeout(), 90);
    EXPECT_TRUE(s.gBDSecundaria().Conectado());
    EXPECT_EQ(s.gTimeOut, 90);
    EXPECT_EQ(s.gUsuario, QStringLiteral("DEMO"));
    EXPECT_EQ(s.gCaja, QStringLiteral("1"));
    EXPECT_EQ(s.gDsn, QStringLiteral("DSN=PRUEBA; UID=PRUEBA; PWD=PRUEBA"));
    EXPECT_EQ(s.gCantidadDecimales, QStringLiteral("2")); // the settings were loaded
    // The station key is MACHINE|USER in upper case, cut to 50 characters. A machine "pc1" with
    // user "ana" gives "PC1|ANA".
    EXPECT_EQ(s.gClaveEstacion,
        (clsSistema::NombreEquipo().toUpper() + QLatin1Char('|')
            + clsSistema::NombreUsuario().toUpper())
            .left(50));
    EXPECT_EQ(s.Modulo<EstadoInicio>().gFlatToolbars, 1.0);
    // The report folder got the installed layouts.
    EXPECT_EQ(s.Modulo<EstadoInicio>().RutaReportes, base.Carpeta() + QStringLiteral("/Reportes/"));
    EXPECT_TRUE(QFileInfo::exists(base.Carpeta() + QStringLiteral("/Reportes/Asientos.rpt")));

    // The query definitions were written with their defaults, and the engine points there.
    const QString mascaras = QDir(base.Carpeta()).filePath(QStringLiteral("CONSULTAS.QVT"));
    EXPECT_EQ(QFileInfo(mascaras).size(), 11 * 1202);
    EXPECT_EQ(gConsultas().gRutaMascaraConsultas, mascaras);
    EXPECT_TRUE(gConsultas().gUsarMascarasConsultas);

    // One access row, with the program's task for the user.
    ASSERT_EQ(Accesos(), 1);
    // Joining the columns compares four values in one query. In SQL a NULL in one of them would
    // make the whole text NULL, so this also shows that none is missing.
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO || '|' || FORMULARIO || '|' || TAREA || '|' || "
                                   "NOMBREUSUARIO FROM Control_Acceso"))
                  .toString(),
        QStringLiteral("DEMO|COBRANZASREPARTO|COBRANZAS POR REPARTO|DEMO"));
    // The start itself added this row. It stores "0", which stands for the default, and not the 90
    // seconds in use.
    EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'TIMEOUT' AND "
                                   "GRUPO = 'BaseDeDatos'"),
                  QStringLiteral("XR_PLUMBOTEJIRA"))
                  .toString(),
        QStringLiteral("0"));
    // The banner is closed.
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);

    // A later window's start keeps the session and writes one more row.
    IniciarAplicacion(false, base.CadenaSesion(QStringLiteral("COBRADOR"), QStringLiteral("x")));
    // COBRADOR with the password "x" would not pass a check, yet the script is still empty and no
    // dialog is expected: with a session open, the user and password of the string are not checked
    // again.
    EXPECT_EQ(s.gUsuario, QStringLiteral("DEMO"));
    EXPECT_EQ(Accesos(), 2);
}

TEST_F(Inicio, ElTiempoDeEsperaVieneDeLaBaseDeEstadisticas)
{
    struct Caso
    {
        QString valor; // empty: no row
        int segundos;
        // The text found in the TIMEOUT row after connecting.
        QString queda;
    };
    // A missing row, "0" and "x" all give 90 seconds and leave "0" in the row. "120" is used as it
    // stands. "70000" is too large, so 90 is used, but the row keeps its text. "45.5" is rounded
    // to 46 and also stays as written; rounding half up and half to even agree on that value, so
    // the case does not settle which one applies.
    const std::vector<Caso> casos = {
        {QString(), 90, QStringLiteral("0")},
        {QStringLiteral("0"), 90, QStringLiteral("0")},
        {QStringLiteral("x"), 90, QStringLiteral("0")},
        {QStringLiteral("120"), 120, QStringLiteral("120")},
        {QStringLiteral("70000"), 90, QStringLiteral("70000")},
        {QStringLiteral("45.5"), 46, QStringLiteral("45.5")},
    };
    for (const Caso &c : casos) {
        // The session goes first, since it still holds the connection of the case before. The
        // statistics database is then made again, so that the earlier TIMEOUT row does not carry
        // over.
        Sesion::Reiniciar();
        base.CrearOtra(QStringLiteral("XR_PLUMBOTEJIRA"));
        clsAccesoDatos bd;
        bd.BaseDeDatos = QStringLiteral("XR_PLUMBOTEJIRA");
        ASSERT_TRUE(bd.Conectar());
        if (!c.valor.isEmpty())
            bd.Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                       "('BaseDeDatos', 'TIMEOUT', ")
                + bd.FormatoSql(c.valor) + QLatin1Char(')'));
        // ConectarBaseSecundaria is called here without the rest of the start, so the main
        // connection is opened by hand first.
        Sesion::Actual().gBD().BaseDeDatos = base.Nombre();
        ASSERT_TRUE(Sesion::Actual().gBD().Conectar());
        ConectarBaseSecundaria();
        EXPECT_EQ(Sesion::Actual().gTimeOut, c.segundos) << c.valor.toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = "
                                       "'TIMEOUT'"),
                      QStringLiteral("XR_PLUMBOTEJIRA"))
                      .toString(),
            c.queda)
            << c.valor.toStdString();
    }
}

TEST_F(Inicio, SinBaseDeEstadisticasElTiempoDeEsperaEs90YLaBaseEsUnAjuste)
{
    // SetUp created this file. Without it the start goes on, with the default time-out and no
    // secondary connection, and still writes its access row.
    QFile::remove(QDir(base.CarpetaDatos()).filePath(QStringLiteral("XR_PLUMBOTEJIRA.db")));
    GuionDialogos guion;
    IniciarAplicacion(false, base.CadenaSesion());
    EXPECT_FALSE(Sesion::Actual().gBDSecundaria().Conectado());
    EXPECT_EQ(Sesion::Actual().gTimeOut, 90);
    EXPECT_EQ(Accesos(), 1);

    // Another name for the statistics database, from Morvelt.INI.
    Sesion::Reiniciar();
    base.CrearOtra(QStringLiteral("ESTADISTICAS"));
    // The name is read during the start, so the key has to be in place before the second call.
    Ini(QStringLiteral("BaseEstadisticas"), QStringLiteral("ESTADISTICAS"));
    IniciarAplicacion(false, base.CadenaSesion());
    EXPECT_TRUE(Sesion::Actual().gBDSecundaria().Conectado());
    EXPECT_EQ(Sesion::Actual().gBDSecundaria().BaseDeDatos, QStringLiteral("ESTADISTICAS"));
}

TEST_F(Inicio, ConClaveIncorrectaElDialogoDaOtroIntentoYElBannerSigueAbierto)
{
    GuionDialogos guion;
    // The message comes before the dialog because the password in the string is tried first,
    // without asking.
    guion->MsgBox(vb::OK, QStringLiteral("El usuario o clave en la base de datos es incorrecto!"))
        .Dialogo([](QDialog &dialogo) {
            // The banner can only be examined from inside the dialog's function, while
            // IniciarAplicacion is still running; once the start is over the window is gone.
            const Lbf_CtrlDisplay *cartel = Dll_Display::Compartido().Ventana();
            EXPECT_TRUE(cartel && cartel->isVisible());
            if (cartel) {
                EXPECT_EQ(cartel->windowTitle(), QStringLiteral("Conectando Base de Datos"));
                EXPECT_EQ(cartel->LblCtrol[0]->text(), QStringLiteral("Iniciando Aplicacion"));
                EXPECT_EQ(cartel->LblCtrol[1]->text(), Sesion::NombreEjecutable());
                EXPECT_EQ(cartel->LblCtrol[2]->text(), QStringLiteral("Espere por favor"));
            }
            auto &d = static_cast<frmAcceso &>(dialogo);
            // The dialog opens with the values of the string, the refused password included, so
            // the operator can correct just one box.
            EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("PRUEBA"));
            EXPECT_EQ(d.TxtUserId->text(), QStringLiteral("DEMO"));
            EXPECT_EQ(d.TxtUserPassword->text(), QStringLiteral("clave-mala-1"));
            return Intento(QStringLiteral("DEMO"), QStringLiteral("demo"))(dialogo);
        });
    IniciarAplicacion(
        false, base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("clave-mala-1")));
    EXPECT_EQ(Sesion::Actual().gUsuario, QStringLiteral("DEMO"));
    EXPECT_EQ(Accesos(), 1);
    // The refusal of the string's own password is not recorded as a failed try; only the tries
    // made in the dialog are.
    EXPECT_EQ(IntentosFallidos(), 0);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Atencion!"));
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::Critical);
    // The good password is checked as well as the bad one: neither may appear in a message.
    SinSecretos(*guion, {QStringLiteral("clave-mala-1"), QStringLiteral("demo")});
}

// A zero-byte main database ends the start with one message and stays as it is; a zero-byte
// statistics database is left out like a damaged one, the session opens without it and the
// file stays empty. A definition file without a valid record is reported once by name.
TEST_F(Inicio, BasesVaciasYDefinicionesDaniadas)
{
    const QString estadisticas
        = QDir(base.CarpetaDatos()).filePath(QStringLiteral("XR_PLUMBOTEJIRA.db"));
    QFile::remove(estadisticas);
    // The temporary QFile closes at the end of the statement, which leaves a file of zero bytes.
    QFile(estadisticas).open(QIODevice::WriteOnly);
    const QString consultas = QDir(base.Carpeta()).filePath(QStringLiteral("CONSULTAS.QVT"));
    {
        QFile f(consultas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
    }
    {
        // The block ends this script before the second start below gets its own, so each count of
        // messages covers one start.
        GuionDialogos guion;
        guion->MsgBox(vb::OK, QStringLiteral("CONSULTAS.QVT"));
        IniciarAplicacion(false, base.CadenaSesion());
        EXPECT_EQ(guion->Mostrados().size(), 1u);
    }
    EXPECT_FALSE(Sesion::Actual().gBDSecundaria().Conectado());
    EXPECT_EQ(QFileInfo(estadisticas).size(), 0);
    // SQLite keeps a "-wal" file beside a database in write-ahead mode. Its absence, with the size
    // still 0, shows that the start did not turn the empty file into a database.
    EXPECT_FALSE(QFileInfo::exists(estadisticas + QStringLiteral("-wal")));
    // The damaged definitions are reported but not overwritten: a file of defaults would measure
    // 11 * 1202 = 13222 bytes, not 5000.
    EXPECT_EQ(QFileInfo(consultas).size(), 5000);
    EXPECT_EQ(Accesos(), 1);

    Sesion::Reiniciar();
    const QString vacia = QDir(base.CarpetaDatos()).filePath(QStringLiteral("VACIA.db"));
    QFile(vacia).open(QIODevice::WriteOnly);
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("vacío (0 bytes)"));
    // The string names VACIA as the main database, so here the empty file is fatal, unlike the
    // empty statistics file above.
    EXPECT_THROW(IniciarAplicacion(false,
                     QStringLiteral("@Server=; @DbName=VACIA; @Usuario=DEMO; @Password=demo;")),
        FinPrograma);
    EXPECT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(QFileInfo(vacia).size(), 0);
}

TEST_F(Inicio, TresIntentosFallidosDejanTresFilasYTerminanElPrograma)
{
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("El usuario o clave en la base de datos es incorrecto!"));
    // Each pass scripts one dialog and its refusal. With the message for the string's password
    // before the loop and the closing one after it, the operator sees five messages and three
    // dialogs.
    for (int i = 1; i <= 3; ++i)
        guion->Dialogo(Intento(QStringLiteral("DEMO"), QStringLiteral("clave-mala-%1").arg(i)))
            .MsgBox(vb::OK, QStringLiteral("Usuario o Clave incorrecta"));
    guion->MsgBox(vb::OK, QStringLiteral("Demasiados intentos para iniciar sesión!"));
    EXPECT_THROW(IniciarAplicacion(false,
                     base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("clave-mala-0"))),
        FinPrograma);
    // Three and not four: "clave-mala-0" came in the string, and that check leaves no row.
    EXPECT_EQ(IntentosFallidos(), 3);
    EXPECT_EQ(Accesos(), 0);
    SinSecretos(*guion,
        {QStringLiteral("clave-mala-0"), QStringLiteral("clave-mala-1"),
            QStringLiteral("clave-mala-2"), QStringLiteral("clave-mala-3")});
    // The audit rows must not keep a typed password either, be it in the name of the failed try or
    // in the user column.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM V_MV_CPTEACCIONES WHERE SYSTEMUSER LIKE "
                                   "'%clave-mala%' OR USUARIO LIKE '%clave-mala%'"))
                  .toInt(),
        0);
}

TEST_F(Inicio, CancelarTerminaElPrograma)
{
    GuionDialogos guion;
    // No text is given for the message, so this test does not depend on its wording.
    guion->MsgBox(vb::OK).Dialogo([](QDialog &dialogo) {
        static_cast<frmAcceso &>(dialogo).bcCancelar->click();
        return QDialog::Rejected;
    });
    EXPECT_THROW(
        IniciarAplicacion(false, base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("x"))),
        FinPrograma);
    EXPECT_EQ(Accesos(), 0);
}

TEST_F(Inicio, UnIntentoQueSeRompeNoAbreLaSesionSinControlar)
{
    // A run-time error while the dialog shows (an invalid-argument one included) is no
    // accepted try: the session never opens with a user nobody checked, and the operator
    // is told why.
    GuionDialogos guion;
    // The lambda needs its "-> int": with nothing but a throw in the body, the return type would
    // be deduced as void and would not fit the dialog function.
    guion->MsgBox(vb::OK, QStringLiteral("incorrecto"))
        .Dialogo([](QDialog &) -> int { throw std::invalid_argument("sin pantalla"); })
        .MsgBox(vb::OK, QStringLiteral("No se pudo iniciar la sesión"));
    EXPECT_THROW(
        IniciarAplicacion(false, base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("mala"))),
        FinPrograma);
    EXPECT_EQ(Accesos(), 0);
    // The banner has to be closed on the failing path too, not only when the session opens.
    EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
}

TEST_F(Inicio, NadieEntraSinSuClave)
{
    // A user named like the database, with any password, is a failed check like any other.
    struct Caso
    {
        QString usuario;
        QString clave;
    };
    // The three cases are the database's own name, the same name in lower case with an empty
    // password, and a name whose quote would make the condition true if it were pasted into the
    // SQL.
    for (const Caso &c : {Caso{QStringLiteral("PRUEBA"), QStringLiteral("cualquiera")},
             Caso{QStringLiteral("prueba"), QString()},
             Caso{QStringLiteral("DEMO' OR '1'='1"), QStringLiteral("x")}}) {
        Sesion::Reiniciar();
        GuionDialogos guion;
        // The same user and password are refused twice, once from the string and once from the
        // dialog. The second dialog is cancelled so that the start ends before the three tries are
        // used up.
        guion->MsgBox(vb::OK, QStringLiteral("incorrecto"))
            .Dialogo(Intento(c.usuario, c.clave))
            .MsgBox(vb::OK, QStringLiteral("Usuario o Clave incorrecta"))
            .Dialogo([](QDialog &dialogo) {
                static_cast<frmAcceso &>(dialogo).bcCancelar->click();
                return QDialog::Rejected;
            });
        EXPECT_THROW(IniciarAplicacion(false, base.CadenaSesion(c.usuario, c.clave)), FinPrograma)
            << c.usuario.toStdString();
        EXPECT_EQ(Accesos(), 0);
    }
}

TEST_F(Inicio, ElCuadroDeUsuarioNoLlegaAlSqlComoSentencia)
{
    GuionDialogos guion;
    // If the typed name were pasted into a statement, its quote would close the literal and the
    // DELETE would run. The first try must fail as an ordinary wrong user, and the second must
    // still find DEMO.
    guion->MsgBox(vb::OK)
        .Dialogo(Intento(QStringLiteral("x'; DELETE FROM TA_USUARIOS; --"), QStringLiteral("x")))
        .MsgBox(vb::OK, QStringLiteral("Usuario o Clave incorrecta"))
        .Dialogo(Intento(QStringLiteral("DEMO"), QStringLiteral("demo")));
    IniciarAplicacion(false, base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("mala")));
    // Both demo users are still there.
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TA_USUARIOS")).toInt(), 2);
    // The name is stored exactly as typed, quote included. The query needs no filter, because the
    // refused password of the string wrote no row and this try is the only one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT USUARIO FROM V_MV_CPTEACCIONES")).toString(),
        QStringLiteral("x'; DELETE FROM TA_USUARIOS; --"));
    EXPECT_EQ(Accesos(), 1);
}

TEST_F(Inicio, LaClaveGuardadaSePideConElMarcadorOConLaClaveIgualALaBase)
{
    struct Caso
    {
        QString clave;
        QString marcador; // "-": the built-in default
        QString claveIgualBase; // "-": the built-in default
        bool entra;
    };
    // "PRUEBA" is accepted as a password when it equals the database name, ClaveIgualBase is "SI"
    // and MarcadorClave has a value; "prueba" with "si" shows that case does not matter in either.
    // "~ ~" is accepted when MarcadorClave holds that same text, whatever ClaveIgualBase says, and
    // "##" shows that a site may choose another marker. With MarcadorClave written as empty, both
    // ways are off, even with "SI".
    const std::vector<Caso> casos = {
        // A fresh install: neither placeholder opens a session.
        {QStringLiteral("PRUEBA"), QStringLiteral("-"), QStringLiteral("-"), false},
        {QStringLiteral("~ ~"), QStringLiteral("-"), QStringLiteral("-"), false},
        {QStringLiteral("~ ~"), QStringLiteral("-"), QStringLiteral("SI"), false},
        // A site that turns them on.
        {QStringLiteral("PRUEBA"), QStringLiteral("~ ~"), QStringLiteral("SI"), true},
        {QStringLiteral("prueba"), QStringLiteral("~ ~"), QStringLiteral("si"), true},
        {QStringLiteral("~ ~"), QStringLiteral("~ ~"), QStringLiteral("-"), true},
        {QStringLiteral("PRUEBA"), QStringLiteral("~ ~"), QStringLiteral("-"), false},
        {QStringLiteral("PRUEBA"), QStringLiteral("~ ~"), QStringLiteral("NO"), false},
        {QStringLiteral("~ ~"), QString(), QStringLiteral("SI"), false},
        {QStringLiteral("PRUEBA"), QString(), QStringLiteral("SI"), false},
        {QStringLiteral("##"), QStringLiteral("##"), QStringLiteral("-"), true},
    };
    for (const Caso &c : casos) {
        Sesion::Reiniciar();
        // The keys of the case before would otherwise remain and hide the built-in defaults that
        // "-" asks for.
        QFile::remove(QDir(base.Carpeta()).filePath(QStringLiteral("Morvelt.INI")));
        if (c.marcador != QLatin1String("-"))
            Ini(QStringLiteral("MarcadorClave"), c.marcador);
        if (c.claveIgualBase != QLatin1String("-"))
            Ini(QStringLiteral("ClaveIgualBase"), c.claveIgualBase);
        GuionDialogos guion;
        // Only the refused cases get a script. An accepted one must open the session without a
        // message or a dialog.
        if (!c.entra)
            guion->MsgBox(vb::OK, QStringLiteral("incorrecto")).Dialogo([](QDialog &dialogo) {
                static_cast<frmAcceso &>(dialogo).bcCancelar->click();
                return QDialog::Rejected;
            });
        const QString cadena = base.CadenaSesion(QStringLiteral("DEMO"), c.clave);
        if (c.entra) {
            EXPECT_NO_THROW(IniciarAplicacion(false, cadena)) << c.clave.toStdString();
            // The session holds the user's stored password, not the placeholder that was passed
            // in.
            EXPECT_EQ(Sesion::Actual().gPassword, QStringLiteral("demo"));
        } else {
            EXPECT_THROW(IniciarAplicacion(false, cadena), FinPrograma) << c.clave.toStdString();
        }
    }
}

TEST_F(Inicio, ElIngresoDeLaBaseSeTomaDeLosAjustes)
{
    // With a login of its own configured, the database is reached with it.
    Ini(QStringLiteral("LoginBase"), QStringLiteral("operador"));
    GuionDialogos guion;
    IniciarAplicacion(false, base.CadenaSesion());
    // LoginBase replaces the login on both connections. The password is a separate setting and
    // keeps its default, the name of the database.
    EXPECT_EQ(Sesion::Actual().gBD().Usuario, QStringLiteral("operador"));
    EXPECT_EQ(Sesion::Actual().gBD().Clave, QStringLiteral("PRUEBA"));
    EXPECT_EQ(Sesion::Actual().gBDSecundaria().Usuario, QStringLiteral("operador"));
    // The access row's task does not depend on the convention when the user has one.
    EXPECT_EQ(Valor(QStringLiteral("SELECT TAREA FROM Control_Acceso")).toString(),
        QStringLiteral("COBRANZAS POR REPARTO"));
}

TEST_F(Inicio, SinConexionElOperadorSabePorQueTermina)
{
    // A folder where the database file should be, and a file whose pages past the first are
    // overwritten.
    const QDir datos(base.CarpetaDatos());
    ASSERT_TRUE(datos.mkdir(QStringLiteral("CARPETA.db")));
    {
        QFile sana(base.Archivo());
        ASSERT_TRUE(sana.open(QIODevice::ReadOnly));
        const QByteArray bytes = sana.readAll();
        QFile rota(datos.filePath(QStringLiteral("ROTA.db")));
        ASSERT_TRUE(rota.open(QIODevice::WriteOnly));
        // The first 4096 bytes keep the SQLite header, so the file still looks like a database and
        // the damage shows only when later pages are read. The length stays the same, so the file
        // is not merely cut short.
        rota.write(bytes.left(4096) + QByteArray(bytes.size() - 4096, '\xA5'));
    }
    struct Caso
    {
        QString cadena;
        QString aviso;
    };
    // The blank string counts as no database given because the first argument of the start is
    // false; with true, the connection would be looked up in Morvelt.INI.
    const std::vector<Caso> casos = {
        {QStringLiteral("@Server=; @DbName=NOEXISTE; @Usuario=DEMO; @Password=secreto-1;"),
            QStringLiteral("No se pudo conectar con la base de datos NOEXISTE")},
        {QStringLiteral(" "), QStringLiteral("No se indicó la base de datos")},
        {QStringLiteral("@Server=; @DbName=CARPETA; @Usuario=DEMO; @Password=demo;"),
            QStringLiteral("no es un archivo: en su lugar hay una carpeta")},
        {QStringLiteral("@Server=; @DbName=ROTA; @Usuario=DEMO; @Password=demo;"),
            QStringLiteral("está dañada o no es una base de datos: su contenido está dañado")},
    };
    for (const Caso &c : casos) {
        Sesion::Reiniciar();
        GuionDialogos guion;
        guion->MsgBox(vb::OK, c.aviso);
        EXPECT_THROW(IniciarAplicacion(false, c.cadena), FinPrograma);
        // The mask checks only the critical icon, so other flags in the value do not matter.
        EXPECT_EQ(guion->Mostrados().at(0).botones & vb::Critical, vb::Critical);
        SinSecretos(*guion, {QStringLiteral("secreto-1")});
        EXPECT_EQ(Dll_Display::Compartido().Ventana(), nullptr);
    }
}

TEST_F(Inicio, UnErrorDeLaBaseTerminaConSuMotivoALaVista)
{
    {
        // The connection closes with the block, before the start. After the rename the database
        // still opens, so the failure comes later, when the users are looked up.
        clsAccesoDatos bd;
        bd.BaseDeDatos = base.Nombre();
        ASSERT_TRUE(bd.Conectar());
        bd.Ejecutar(QStringLiteral("ALTER TABLE TA_USUARIOS RENAME TO TA_USUARIOS_OTRA"));
    }
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se pudo iniciar la sesión"));
    EXPECT_THROW(IniciarAplicacion(false, base.CadenaSesion()), FinPrograma);
    // The general message must carry the cause: it names the table that could not be read.
    EXPECT_TRUE(guion->Mostrados().at(0).texto.contains(QStringLiteral("TA_USUARIOS")))
        << guion->Mostrados().at(0).texto.toStdString();
}

TEST_F(Inicio, UnaCarpetaDondeNoSePuedenEscribirLasConsultasTerminaConAviso)
{
    // A folder where the query definitions should go makes writing them fail.
    QDir().mkpath(QDir(base.Carpeta()).filePath(QStringLiteral("CONSULTAS.QVT")));
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se pudo iniciar la sesión"));
    EXPECT_THROW(IniciarAplicacion(false, base.CadenaSesion()), FinPrograma);
    // Definitions that cannot be written end the start before an access row exists, whereas a
    // damaged but readable file only gives a notice.
    EXPECT_EQ(Accesos(), 0);
}

TEST_F(Inicio, TrasRegistrarLaConexionElSiguienteIntentoFunciona)
{
    GuionDialogos guion;
    guion->MsgBox(vb::OK).Dialogo([](QDialog &dialogo) {
        auto &d = static_cast<frmAcceso &>(dialogo);
        // click() runs the button's handler before it returns, so the list already holds the new
        // entry on the next line.
        d.CmdRegistrar->click();
        EXPECT_EQ(d.lstBases->count(), 1);
        return Intento(QStringLiteral("DEMO"), QStringLiteral("demo"))(dialogo);
    });
    IniciarAplicacion(false, base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("mala")));
    EXPECT_TRUE(Sesion::Actual().gBD().Conectado());
    EXPECT_EQ(Accesos(), 1);
    EXPECT_TRUE(QFile::exists(QDir(base.Carpeta()).filePath(QStringLiteral("BASES.TXT"))));
}

TEST_F(Inicio, OtraBaseEscritaEnElDialogoMueveLaSesionAEsaBase)
{
    // The login is repeated on OTRA, so that database needs its own users and access table; DEMO
    // with "demo" passes there too.
    base.CrearOtra(QStringLiteral("OTRA"), true);
    GuionDialogos guion;
    guion->MsgBox(vb::OK).Dialogo([](QDialog &dialogo) {
        auto &d = static_cast<frmAcceso &>(dialogo);
        d.TxtDbName->setText(QStringLiteral("OTRA"));
        // With no connections file, "Conectar" registers the typed one first and the list
        // then shows it.
        return Intento(QStringLiteral("DEMO"), QStringLiteral("demo"))(dialogo);
    });
    IniciarAplicacion(false, base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("mala")));
    EXPECT_EQ(Sesion::Actual().gBD().BaseDeDatos, QStringLiteral("OTRA"));
    EXPECT_EQ(Accesos(QStringLiteral("OTRA")), 1);
    // The access row goes only to the database the session ended on, not to the one named in the
    // string.
    EXPECT_EQ(Accesos(), 0);
}

// The user passes on the database of the string and moves to another one where the check
// fails: three new tries start there, and the third opens the session on that database.
TEST_F(Inicio, OtraBaseDondeElUsuarioNoPasaDaTresIntentosNuevos)
{
    base.CrearOtra(QStringLiteral("OTRA"), true);
    {
        clsAccesoDatos otra;
        otra.BaseDeDatos = QStringLiteral("OTRA");
        ASSERT_TRUE(otra.Conectar());
        // Passwords are stored encoded, so the new one goes through Codificar; as plain text it
        // would not match at login. From here on "demo" is right on PRUEBA and wrong on OTRA.
        ASSERT_TRUE(otra.Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET Password = ")
            + otra.FormatoSql(clsUtilidades::Codificar(QStringLiteral("de-otra")))
            + QStringLiteral(" WHERE NOMBRE = 'DEMO'")));
    }
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("El usuario o clave en la base de datos es incorrecto!"))
        .Dialogo([](QDialog &dialogo) {
            // DEMO with "demo" passes on PRUEBA and is then refused on OTRA, which brings the
            // second general message instead of "Usuario o Clave incorrecta".
            static_cast<frmAcceso &>(dialogo).TxtDbName->setText(QStringLiteral("OTRA"));
            return Intento(QStringLiteral("DEMO"), QStringLiteral("demo"))(dialogo);
        })
        .MsgBox(vb::OK, QStringLiteral("El usuario o clave en la base de datos es incorrecto!"));
    // Two refusals on OTRA are followed by a good third try. If the dialog that made the move
    // counted as a try, the second refusal here would be the third and would end the program.
    for (int i = 1; i <= 2; ++i)
        guion
            ->Dialogo([](QDialog &dialogo) {
                // The dialog now shows the database the session moved to.
                EXPECT_EQ(
                    static_cast<frmAcceso &>(dialogo).TxtDbName->text(), QStringLiteral("OTRA"));
                return Intento(QStringLiteral("DEMO"), QStringLiteral("demo"))(dialogo);
            })
            .MsgBox(vb::OK, QStringLiteral("Usuario o Clave incorrecta"));
    guion->Dialogo(Intento(QStringLiteral("DEMO"), QStringLiteral("de-otra")));
    IniciarAplicacion(false, base.CadenaSesion(QStringLiteral("DEMO"), QStringLiteral("mala")));
    // With nothing left in the script, the start is known to have shown as many dialogs and
    // messages as were planned.
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Sesion::Actual().gBD().BaseDeDatos, QStringLiteral("OTRA"));
    EXPECT_EQ(Accesos(QStringLiteral("OTRA")), 1);
    EXPECT_EQ(Accesos(), 0);
}

// The cash register: the @Caja value, "1" when the token is absent.
TEST_F(Inicio, LaCajaSinTokenEsLaUno)
{
    const struct
    {
        const char *cola;
        const char *caja;
    } casos[] = {{"", "1"}, {" @Caja=3;", "3"}, {" @Caja = 12 ;", "12"}};
    // The tail is added to a string that is otherwise complete. In the last case " @Caja = 12 ;"
    // gives "12", so the blanks around the name and the value are dropped.
    for (const auto &c : casos) {
        Sesion::Reiniciar();
        GuionDialogos guion;
        IniciarAplicacion(false,
            QStringLiteral("@Server=; @DbName=PRUEBA; @Usuario=DEMO; @Password=demo;")
                + QString::fromLatin1(c.cola));
        EXPECT_EQ(Sesion::Actual().gCaja, QString::fromLatin1(c.caja)) << c.cola;
    }
}

// The session's user is the logged-in user the string carries, over "@Usuario"; a blank one
// leaves "@Usuario". The password given passes only the user meant, so the other one would
// be refused and asked for again.
TEST_F(Inicio, ElUsuarioLogeadoPrevaleceYUnoEnBlancoDejaElUsuario)
{
    const struct
    {
        const char *cadena;
        const char *usuario;
    } casos[] = {
        {"@Usuario=COBRADOR; @Password=demo; @UsuarioLogeado = DEMO;", "DEMO"},
        {"@Usuario=DEMO; @Password=cobrador; @UsuarioLogeado = COBRADOR;", "COBRADOR"},
        {"@Usuario= DEMO ; @Password=demo; @UsuarioLogeado =  ;", "DEMO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cadena);
        Sesion::Reiniciar();
        GuionDialogos guion; // no dialog: the user is the one the password passes
        EXPECT_NO_THROW(IniciarAplicacion(
            false, QStringLiteral("@Server=; @DbName=PRUEBA; ") + QString::fromLatin1(c.cadena)));
        EXPECT_EQ(Sesion::Actual().gUsuario, QString::fromLatin1(c.usuario));
        // The database is not made again between cases, so the rows add up; the highest rowid is
        // the one this start has just written.
        EXPECT_EQ(
            Valor(QStringLiteral("SELECT USUARIO FROM Control_Acceso ORDER BY rowid DESC LIMIT 1"))
                .toString(),
            QString::fromLatin1(c.usuario));
    }
}

TEST_F(Inicio, UnaCarpetaComoServidorEsLaBaseEmbebida)
{
    GuionDialogos guion;
    IniciarAplicacion(false,
        QStringLiteral("@Server=%1; @DbName=PRUEBA; @Usuario=DEMO; @Password=demo;")
            .arg(base.CarpetaDatos()));
    // The folder path is kept as the server name. No separate server is involved: the database
    // file is opened from that folder.
    EXPECT_EQ(Sesion::Actual().gBD().Servidor, base.CarpetaDatos());
    EXPECT_EQ(Accesos(), 1);
}

TEST_F(Inicio, SinCadenaYConElIniPermitidoLaSesionSaleDelIni)
{
    clsArchivoIni ini(QDir(base.Carpeta()).filePath(QStringLiteral("Morvelt.INI")));
    // The section is MACHINE|USER in upper case followed directly by "BaseDeDatos", with no
    // separator between them.
    const QString seccion = clsSistema::NombreEquipo().toUpper() + QLatin1Char('|')
        + clsSistema::NombreUsuario().toUpper() + QStringLiteral("BaseDeDatos");
    // The "|" inside the stored name is dropped on reading, so "PRU|EBA" becomes PRUEBA. The
    // database name is kept in clear, while the user and password below are stored encoded.
    ini.Escribir(seccion, QStringLiteral("DbName"), QStringLiteral("PRU|EBA"));
    ini.Escribir(
        seccion, QStringLiteral("Usuario"), clsUtilidades::Codificar(QStringLiteral("DEMO")));
    ini.Escribir(
        seccion, QStringLiteral("UserPassWord"), clsUtilidades::Codificar(QStringLiteral("demo")));
    GuionDialogos guion;
    // The string must be blank and the first argument true for the start to take the connection
    // from the INI file.
    IniciarAplicacion(true, QStringLiteral(" "));
    EXPECT_EQ(Sesion::Actual().gBD().BaseDeDatos, QStringLiteral("PRUEBA"));
    EXPECT_EQ(Sesion::Actual().gUsuario, QStringLiteral("DEMO"));
    EXPECT_EQ(Accesos(), 1);
}

TEST_F(Inicio, LosValoresIncorporadosSonLosDefectosDeSusAjustes)
{
    EXPECT_EQ(BaseEstadisticas(), QStringLiteral("XR_PLUMBOTEJIRA"));
    // The password placeholders are off until a site turns them on.
    EXPECT_EQ(MarcadorClave(), QString());
    EXPECT_FALSE(ClaveIgualBaseEsMarcador());
    // Without settings, the login and password for the database are both the database's own name.
    EXPECT_EQ(LoginDeBase(QStringLiteral("REPARTO")), QStringLiteral("REPARTO"));
    EXPECT_EQ(ClaveDeBase(QStringLiteral("REPARTO")), QStringLiteral("REPARTO"));
    EXPECT_EQ(UsuarioIniPorDefecto(), QStringLiteral("Dalvect"));
    EXPECT_EQ(ClaveIniPorDefecto(), QStringLiteral("quenaro"));
    EXPECT_EQ(LoginSupervisor(), QStringLiteral("SUPERVISOR DALVECT MC"));
    // ClaveBase is written encoded and comes back decoded, while UsuarioIni is plain text. The
    // same functions were called a few lines above, so the new values also show that the settings
    // are read on each call and not remembered.
    Ini(QStringLiteral("ClaveBase"), clsUtilidades::Codificar(QStringLiteral("s3creta")));
    Ini(QStringLiteral("UsuarioIni"), QStringLiteral("otro"));
    EXPECT_EQ(ClaveDeBase(QStringLiteral("REPARTO")), QStringLiteral("s3creta"));
    EXPECT_EQ(UsuarioIniPorDefecto(), QStringLiteral("otro"));
}

TEST(ExtraerServidor, SoloElHost)
{
    // The text up to the first "/" is dropped and so is the port after ":", which makes
    // "pre/host:1433" into "host". Only the first slash counts: "a/b/c" gives "b/c". A backslash,
    // as in a named instance, stays.
    const std::vector<std::pair<QString, QString>> casos = {
        {QStringLiteral("srv"), QStringLiteral("srv")},
        {QStringLiteral("pre/host:1433"), QStringLiteral("host")},
        {QStringLiteral("host:1433"), QStringLiteral("host")},
        {QStringLiteral("a/b/c"), QStringLiteral("b/c")},
        {QStringLiteral("SRV\\INST"), QStringLiteral("SRV\\INST")},
        {QString(), QString()},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(ExtraerServidor(entrada), esperado) << entrada.toStdString();
    // An existing folder is returned whole, although its path has slashes; cutting it at the first
    // one would break the embedded database's path.
    QTemporaryDir carpeta;
    EXPECT_EQ(ExtraerServidor(carpeta.path()), carpeta.path());
}

TEST(ExisteArchivo, SoloArchivosLegibles)
{
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("a.txt"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The file is empty, so having content is not required; a folder, a missing file and an empty
    // path are all refused.
    EXPECT_TRUE(ExisteArchivo(archivo));
    EXPECT_FALSE(ExisteArchivo(carpeta.path()));
    EXPECT_FALSE(ExisteArchivo(carpeta.filePath(QStringLiteral("no.txt"))));
    EXPECT_FALSE(ExisteArchivo(QString()));
}

} // namespace

// A server value "#" + name marks an Oracle server: the name is the server and an empty
// connection-text argument receives the Oracle provider text; a server without "#" leaves
// the connection text empty.
TEST_F(Inicio, ServidorOracleConNumeral)
{
    {
        GuionDialogos guion;
        QString conexion;
        IniciarAplicacion(false, base.CadenaSesion(), &conexion, 3);
        // The string has no "#" server, so the argument is left as it came.
        EXPECT_TRUE(conexion.isEmpty());
    }
    Sesion::Reiniciar();
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("No se pudo conectar con la base de datos PRUEBA"));
    QString conexion;
    const QString cadena
        = QStringLiteral("@Server=#ORASRV; @DbName=PRUEBA; @Usuario=DEMO; @Password=demo;");
    // A plain try is used instead of EXPECT_THROW because the checks that follow must hold whether
    // or not the start throws.
    try {
        IniciarAplicacion(false, cadena, &conexion, 3);
    } catch (const FinPrograma &) {
        // No Oracle provider here: the connection fails and the program ends.
    }
    // The text is handed out through the pointer before the connection is tried, since it is there
    // even after the start has failed.
    EXPECT_EQ(conexion,
        QStringLiteral(
            "Provider=OraOLEDB.Oracle.1;Data Source=PRUEBA;User Id=DEMO;Password=demo;"));
    EXPECT_EQ(Sesion::Actual().gBD().Servidor, QStringLiteral("ORASRV"));
    SinSecretos(*guion, {QStringLiteral("Password=demo")});
    // The password goes only to the caller's argument; the connection string the session reports
    // must not contain it.
    EXPECT_FALSE(Sesion::Actual().gBD().CadenaConexion().contains(QStringLiteral("demo")));
}

namespace {

// Another program holding a write transaction on a database file until the object goes.
class Escritor
{
public:
    explicit Escritor(const QString &archivo)
    {
        // The sqlite3 command-line program has to be on the path, since the lock must belong to a
        // process other than the test.
        sqlite_.start(QStringLiteral("sqlite3"), {archivo});
        sqlite_.waitForStarted();
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write. LISTO is
        // printed after the two statements, so its arrival means they have already been run.
        sqlite_.write("BEGIN IMMEDIATE;\nCREATE TABLE OCUPADA (N INTEGER);\n.print LISTO\n");
        // Waits for a full line, or for the process to end. If sqlite3 could not be started the
        // state is not Running, so the loop stops and Listo() returns false.
        while (!sqlite_.canReadLine() && sqlite_.state() == QProcess::Running)
            sqlite_.waitForReadyRead(1000);
    }
    ~Escritor()
    {
        // The rollback discards the table OCUPADA, so the database is left as it was. The input is
        // then closed and the process waited for, so that the lock is gone before the folder is
        // removed.
        sqlite_.write("ROLLBACK;\n.quit\n");
        sqlite_.closeWriteChannel();
        sqlite_.waitForFinished();
    }
    // Reading takes the line out of the buffer, so a second call would not find it again.
    bool Listo() { return sqlite_.readLine().trimmed() == "LISTO"; }

private:
    QProcess sqlite_;
};

} // namespace

// A start while another program holds a write transaction on the database: the start waits as
// long as the command time-out says (here the statistics database's 1 second), then ends as a
// failed start does, with one message in Spanish that names the busy file; no main window.
TEST_F(Inicio, UnaBaseOcupadaPorOtroProgramaTerminaElInicioConSuNombre)
{
    {
        // The block closes this connection before the start, which reads the one-second time-out
        // from the row written here.
        clsAccesoDatos bd;
        bd.BaseDeDatos = QStringLiteral("XR_PLUMBOTEJIRA");
        ASSERT_TRUE(bd.Conectar());
        bd.Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                   "('BaseDeDatos', 'TIMEOUT', '1')"));
    }
    // Declared before the script and the clock, this object lives until the end of the test, so
    // the lock is held during the whole start.
    Escritor otro(base.Archivo());
    ASSERT_TRUE(otro.Listo());
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral(".db está ocupada por otro programa"));
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_THROW(IniciarAplicacion(false, base.CadenaSesion()), FinPrograma);
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    const QString texto = guion->Mostrados().at(0).texto;
    EXPECT_TRUE(texto.contains(QDir(base.CarpetaDatos()).filePath(QStringLiteral("PRUEBA.db"))))
        << texto.toStdString();
    // SQLite's own English wording must not reach the operator.
    EXPECT_FALSE(texto.contains(QStringLiteral("database is locked"))) << texto.toStdString();
    EXPECT_EQ(guion->Mostrados().at(0).botones & vb::Critical, vb::Critical);
    // Twenty seconds leaves ample room for a slow machine, yet it is well below the default of 90,
    // so a start that ignored the one-second setting would fail here.
    EXPECT_LT(reloj.elapsed(), 20000);
}
