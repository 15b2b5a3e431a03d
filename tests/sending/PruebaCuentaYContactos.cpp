// The sender account, the server of a send, the contacts and the send log.

#include "Contactos.h"
#include "CuentaCorreo.h"
#include "DialogosGuion.h"
#include "RegistroEnvios.h"
#include "Sesion.h"
#include "SesionDePrueba.h"

#include <gtest/gtest.h>

class CuentaYContactos : public SesionDeVenta
{
};

TEST_F(CuentaYContactos, LaCuentaSaleDelUsuarioYSinoDeLaEmpresaSinCuentaIncorporada)
{
    // No user account and no settings: no account at all (nothing built in).
    CuentaCorreo c = CargarCuentaMail();
    EXPECT_EQ(c.Usuario, "");
    EXPECT_EQ(c.Clave, "");

    Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
             "('DATOS', 'EMAIL_USUARIO', 'empresa@x.test'), ('DATOS', 'EMAIL_PASSWORD', "
             "'b64:c2VjcmV0bw=='), ('DATOS', 'EMAIL_SERVER', 'Gmail'), ('DATOS', 'EMAIL_DE', "
             "'ventas@x.test'), ('DATOS', 'EMAIL_NOMBRE', 'Empresa')");
    c = CargarCuentaMail();
    EXPECT_EQ(c.Usuario, "empresa@x.test");
    EXPECT_EQ(c.Clave, "secreto");
    EXPECT_EQ(c.Servidor, "Gmail");
    EXPECT_EQ(c.Puerto, ""); // the settings' kind gives no port
    EXPECT_EQ(c.De, "ventas@x.test");

    Ejecutar("UPDATE TA_USUARIOS SET EMAIL_USUARIO = 'demo@x.test', EMAIL_SERVER = 'otro', "
             "EMAIL_PASSWORD = 'clave', EMAIL_SERVEROTRO = 'smtp.x.test', EMAIL_NOMBRE = NULL "
             "WHERE NOMBRE = 'DEMO'");
    c = CargarCuentaMail();
    EXPECT_EQ(c.Usuario, "demo@x.test");
    EXPECT_EQ(c.Clave, "clave");
    EXPECT_EQ(c.ServidorOtro, "smtp.x.test");
    EXPECT_EQ(c.Puerto, "25");
    EXPECT_EQ(c.Nombre, "Empresa");
}

TEST_F(CuentaYContactos, ServidorYPuertoDeCadaEnvio)
{
    AjustesEnvio a;
    a.smtpGmail = QStringLiteral("g.test");
    a.smtpHotmail = QStringLiteral("h.test");
    struct Caso
    {
        const char *servidor, *puertoCuenta, *puertoAjuste, *host;
        int puerto;
    } casos[] = {
        {"Gmail", "", "", "g.test", 465},
        {"gmail", "", "587", "g.test", 587},
        {"Hotmail", "", "", "h.test", 25},
        {"Otro", "", "", "smtp.x.test", 25},
        {"Otro", "2525", "", "smtp.x.test", 2525},
        {"Otro", "2525", "587", "smtp.x.test", 587},
        {"smtp.propio", "", "abc", "smtp.x.test", 25},
    };
    for (const auto &k : casos) {
        CuentaCorreo c;
        c.Servidor = QString::fromLatin1(k.servidor);
        c.Puerto = QString::fromLatin1(k.puertoCuenta);
        c.ServidorOtro = QStringLiteral("smtp.x.test");
        const DestinoSmtp d = ResolverServidor(c, a, QString::fromLatin1(k.puertoAjuste));
        EXPECT_EQ(d.host, QString::fromLatin1(k.host)) << k.servidor;
        EXPECT_EQ(d.puerto, k.puerto) << k.servidor << " " << k.puertoAjuste;
    }
}

TEST_F(CuentaYContactos, UnaDireccionNuevaSeGuardaConLoTipeado)
{
    GuionDialogos guion;
    const QString nuevo = QStringLiteral("nuevo@x.test");
    EXPECT_FALSE(BuscarContacto(nuevo).has_value());
    // The address to save defaults to the "Para" box's.
    GrabarContacto(QStringLiteral(" nuevo@x.test "), QString(),
        DatosContacto{QStringLiteral("O'Brien"), QStringLiteral("null"), QString()});
    EXPECT_TRUE(FilasSon("SELECT NOMBRE_Y_APELLIDO, CARGO, CELULAR, EMAIL FROM MA_CONTACTOS "
                         "WHERE EMAIL = 'nuevo@x.test'",
        {{"OBrien", "<null>", "", "nuevo@x.test"}}));
    const auto c = BuscarContacto(QStringLiteral("  nuevo@x.test"));
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(c->nombre, "OBrien");
    EXPECT_EQ(c->cargo, "");
    const QString id = Uno("SELECT IDCONTACTO FROM MA_CONTACTOS WHERE EMAIL = 'nuevo@x.test'");
    EXPECT_EQ(QString::number(ObtenerIdContacto(nuevo, QString())), id);
    EXPECT_EQ(QString::number(ObtenerIdContacto(QStringLiteral("otro@x.test"), nuevo)), id);
    EXPECT_EQ(ObtenerIdContacto(QStringLiteral("otro@x.test"), QStringLiteral("otro@x.test")), 0);

    // Known addresses (a contact, or only the customer's own mail), under either the "Para"
    // box or the address given, are left alone; so is everything under a multiple selection,
    // and nothing is saved without an address.
    GrabarContacto(nuevo, nuevo, DatosContacto{QStringLiteral("Otro"), {}, {}});
    GrabarContacto(QStringLiteral("nuevo@x.test;tercero@x.test"), nuevo,
        DatosContacto{QStringLiteral("Otro"), {}, {}});
    GrabarContacto(QStringLiteral("almacen.garcia@gmail.com"), QString(),
        DatosContacto{QStringLiteral("X"), {}, {}});
    GrabarContacto(QStringLiteral("Seleccion Multiple"), QStringLiteral("cuarto@x.test"),
        DatosContacto{QStringLiteral("X"), {}, {}});
    GrabarContacto(QStringLiteral("  "), QString(), DatosContacto{QStringLiteral("X"), {}, {}});
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS WHERE EMAIL IS NOT NULL"), 1);
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS WHERE EMAIL = '' OR EMAIL IS NULL"), 0);
    EXPECT_EQ(
        Uno("SELECT NOMBRE_Y_APELLIDO FROM MA_CONTACTOS WHERE EMAIL = 'nuevo@x.test'"), "OBrien");

    // With an account's name a known contact is saved again, and linked once.
    GrabarContacto(nuevo, nuevo, DatosContacto{QStringLiteral("Ana"), {}, {}},
        QStringLiteral("1130001"), QStringLiteral("Almacen"));
    GrabarContacto(nuevo, nuevo, DatosContacto{QStringLiteral("Ana"), {}, {}},
        QStringLiteral("1130001"), QStringLiteral("Almacen"));
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS_CUENTAS WHERE CUENTA = '1130001'"), 1);
    EXPECT_EQ(Uno("SELECT NOMBRE_Y_APELLIDO FROM VT_MA_CUENTAS_CONTACTOS WHERE CUENTA = "
                  "'1130001'"),
        "Ana");
    EXPECT_EQ(Uno("SELECT IDCONTACTO FROM MA_CONTACTOS_CUENTAS WHERE CUENTA = '1130001'"), id);
}

// The account's texts come out trimmed: a kind stored as "Gmail " is Gmail and takes its
// host, though it gives no port of its own (the port setting decides).
TEST_F(CuentaYContactos, LosTextosDeLaCuentaSalenRecortados)
{
    Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
             "'EMAIL_PUERTO', '587')");
    Ejecutar("UPDATE TA_USUARIOS SET EMAIL_USUARIO = ' demo@x.test ', EMAIL_SERVER = 'Gmail ', "
             "EMAIL_SERVEROTRO = ' smtp.x.test ', EMAIL_DE = ' yo@x.test ' WHERE NOMBRE = 'DEMO'");
    const CuentaCorreo c = CargarCuentaMail();
    EXPECT_EQ(c.Servidor, "Gmail");
    EXPECT_EQ(c.Usuario, "demo@x.test");
    EXPECT_EQ(c.ServidorOtro, "smtp.x.test");
    EXPECT_EQ(c.De, "yo@x.test");
    EXPECT_EQ(c.Puerto, "587");
    AjustesEnvio a;
    a.smtpGmail = QStringLiteral("g.test");
    const DestinoSmtp d = ResolverServidor(c, a, QString());
    EXPECT_EQ(d.host, "g.test");
    EXPECT_EQ(d.puerto, 587);
}

// Whether an address is known is asked of the view for the "Para" box or the address given:
// a "Para" box already known there saves nothing, even for an address the view lacks.
TEST_F(CuentaYContactos, LaDireccionConocidaEnElParaNoSeGuarda)
{
    GuionDialogos guion;
    GrabarContacto(QStringLiteral(" almacen.garcia@gmail.com "), QStringLiteral("sexto@x.test"),
        DatosContacto{QStringLiteral("Sexto"), {}, {}});
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS WHERE EMAIL = 'sexto@x.test'"), 0);
    GrabarContacto(QStringLiteral("septimo@x.test"), QStringLiteral("sexto@x.test"),
        DatosContacto{QStringLiteral("Sexto"), {}, {}});
    EXPECT_TRUE(FilasSon("SELECT NOMBRE_Y_APELLIDO FROM MA_CONTACTOS WHERE EMAIL IN "
                         "('sexto@x.test', 'septimo@x.test')",
        {{"Sexto"}}));
}

// A lookup that fails asks the operator under the routine's name: Reintentar runs it again,
// Ignorar goes on with the next statement, whose own failure the save's script reports.
TEST_F(CuentaYContactos, UnContactoQueNoSePuedeGrabarPregunta)
{
    GuionDialogos guion;
    Ejecutar("ALTER TABLE MA_CONTACTOS_CUENTAS RENAME TO ENLACES_APARTE");
    guion->MsgBox(vb::Retry).MsgBox(vb::Ignore).MsgBox(vb::OK);
    GrabarContacto(QStringLiteral("quinto@x.test"), QString(),
        DatosContacto{QStringLiteral("Quinto"), {}, {}}, QStringLiteral("1130001"),
        QStringLiteral("Almacen"));
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(guion->Mostrados().size(), 3u);
    for (int i : {0, 1})
        EXPECT_TRUE(guion->Mostrados()[i].titulo.contains(QLatin1String("GrabarContacto")))
            << guion->Mostrados()[i].titulo.toStdString();
    // The contact itself was written before the link's lookup failed.
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS WHERE EMAIL = 'quinto@x.test'"), 1);
    Ejecutar("ALTER TABLE ENLACES_APARTE RENAME TO MA_CONTACTOS_CUENTAS");
}

TEST_F(CuentaYContactos, ElRegistroDeEnviosGuardaLaFilaComoEs)
{
    FilaEnvio f;
    f.De = QStringLiteral("yo@x.test");
    f.Para = QStringLiteral("o'neil@x.test");
    f.Asunto = QStringLiteral("Asunto ');DROP TABLE V_MA_EMAILMOV;--");
    f.Mensaje = QStringLiteral("cuerpo");
    f.Status = QStringLiteral("OK");
    f.CuentaEmail = QStringLiteral("cuenta@x.test");
    f.TC = QStringLiteral("FC");
    RegistrarEnvio(f);
    EXPECT_TRUE(FilasSon("SELECT DE, PARA, ASUNTO, STATUS, USUARIO, TIPO, CUENTAEMAIL, TC, "
                         "FECHAHORA IS NOT NULL FROM V_MA_EMAILMOV",
        {{"yo@x.test", "o'neil@x.test", "Asunto ');DROP TABLE V_MA_EMAILMOV;--", "OK", "DEMO", "E",
            "cuenta@x.test", "FC", "1"}}));
}

// A received mail marked as answered by its UIDL; an empty UIDL marks nothing.
TEST_F(CuentaYContactos, ElCorreoRecibidoQuedaContestado)
{
    Ejecutar("INSERT INTO V_MA_EMAILMOV (PARA, STATUS, UIDL) VALUES ('a@x.test', 'NUEVO', "
             "'u-1'), ('b@x.test', 'NUEVO', ''), ('c@x.test', 'NUEVO', 'u''2')");
    ActualizaContestado(QStringLiteral(" ANA "), QStringLiteral("u-1"));
    ActualizaContestado(QStringLiteral("ANA"), QStringLiteral("  "));
    ActualizaContestado(QStringLiteral("O'Neil"), QStringLiteral("u'2"));
    EXPECT_TRUE(FilasSon("SELECT PARA, STATUS, CONTESTADOPOR FROM V_MA_EMAILMOV ORDER BY PARA",
        {{"a@x.test", "HTML", "ANA"}, {"b@x.test", "NUEVO", "<null>"},
            {"c@x.test", "HTML", "O'Neil"}}));
}

// A send-log row that cannot be written asks the operator: Retry tries it again, Ignore goes
// on without it; nothing else is written.
TEST_F(CuentaYContactos, LaFilaQueNoSePuedeGrabarPreguntaYNoSeInventa)
{
    GuionDialogos guion;
    Ejecutar("ALTER TABLE V_MA_EMAILMOV RENAME TO V_MA_EMAILMOV_APARTE");
    FilaEnvio f;
    f.Para = QStringLiteral("a@x.test");
    f.Status = QStringLiteral("OK");
    guion->MsgBox(vb::Retry, QStringLiteral("No se pudo grabar el registro de envíos"))
        .MsgBox(vb::Ignore);
    RegistrarEnvio(f);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(guion->Mostrados().size(), 2u);
    EXPECT_TRUE(guion->Mostrados().front().titulo.contains(QLatin1String("RegistrarEnvio")));
    Ejecutar("ALTER TABLE V_MA_EMAILMOV_APARTE RENAME TO V_MA_EMAILMOV");
    EXPECT_EQ(Cuenta("FROM V_MA_EMAILMOV"), 0);
    // Back in place, the row is written.
    RegistrarEnvio(f);
    EXPECT_EQ(Cuenta("FROM V_MA_EMAILMOV WHERE PARA = 'a@x.test'"), 1);
}
