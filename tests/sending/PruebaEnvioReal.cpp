// The sending screen against real servers on 127.0.0.1: mail through SMTP with STARTTLS and a
// login, uploads to an HTTPS document server, the instant message through the shell seam.

#include "AperturaEscritorio.h"
#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "DialogosGuion.h"
#include "ExportacionReporte.h"
#include "FrmEnviar.h"
#include "ImprimirComprobante.h"
#include "Lib_FrmCons3.h"
#include "ManejoErrores.h"
#include "PreparacionEnvio.h"
#include "PublicacionWeb.h"
#include "RevisionVentana.h"
#include "SalidasReporte.h"
#include "ServidoresLocales.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsArchivoIni.h"
#include "clsSistema.h"
#include "clsUtilidades.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The account the local SMTP script accepts. SetUp also stores it in the DEMO user's row, so the
// screen picks it up as its own sending account.
const QString Usuario = QStringLiteral("demo@x.test");
// The Ñ makes the password non-ASCII, so a login succeeds only when the screen and the server
// agree on its encoding. Several tests also search mails, boxes and the error log for this text to
// see that it does not show up there.
const QString Clave = QStringLiteral("s3cr3to-Ñ");

// A file that cannot be opened gives an empty array, the same as an empty file. Tests that need to
// tell the two apart check the file count or QFile::exists.
QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, which is why this one returns nothing; on failure
// it ends this helper and not the calling test. The file is flushed and closed when f goes out of
// scope, so it is complete on return.
void Escribir(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// Returns full paths sorted by name, and an empty list when the folder has no match. Tests that
// index the result, such as emls.at(1) for the second mail, rely on the server's file names
// sorting in order of arrival.
QStringList Archivos(const QString &carpeta, const QString &filtro)
{
    QStringList r;
    for (const QString &n : QDir(carpeta).entryList({filtro}, QDir::Files, QDir::Name))
        r << QDir(carpeta).filePath(n);
    return r;
}

} // namespace

// Fixture for the mail channel. SetUp starts an SMTP server, points the INI file and the database
// at it, writes a page and an attachment and replaces the desktop opener. A test then opens the
// screen with Abrir, acts on it, and reads the outcome from the folder recibidos, from the log
// rows through Filas, or from abiertos.
class EnvioReal : public SesionDeVenta
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and, in TearDown, taken down last, so that everything
        // added here lives inside its session.
        SesionDeVenta::SetUp();
        // The certificates must exist before the server starts, because the script receives the
        // paths of the certificate and key. A fatal failure here makes the test framework skip the
        // test body.
        ASSERT_TRUE(certificados.Crear());
        ASSERT_TRUE(smtp.Iniciar(ScriptSmtp,
            {recibidos.path(), certificados.cert(), certificados.clave(), Usuario, Clave}));
        // The path is kept in a field because Ajuste writes to the same INI file later, in the
        // middle of a test.
        ini = Carpetas::Unir(Carpetas::Programa(), QStringLiteral("Morvelt.INI"));
        clsArchivoIni m(ini);
        m.Escribir(QStringLiteral("Envio"), QStringLiteral("CertificadosCA"), certificados.ca());
        // Limits of 5 seconds to connect and 20 in total keep a stuck send from holding up the
        // run. The test of the failures lowers the total to 3 for the server that does not answer.
        m.Escribir(
            QStringLiteral("Envio"), QStringLiteral("SegundosConexion"), QStringLiteral("5"));
        m.Escribir(QStringLiteral("Envio"), QStringLiteral("SegundosTotal"), QStringLiteral("20"));
        m.Escribir(QStringLiteral("Envio"), QStringLiteral("ServidorMensajeria"),
            QStringLiteral("wa.test"));
        // The server name 'Otro' sends the screen to EMAIL_SERVEROTRO for the host. The password
        // is stored in its coded form. Both values go into one call of arg, which replaces in a
        // single pass, so a percent sign inside the coded password is not taken for a placeholder.
        Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET EMAIL_USUARIO = '%1', EMAIL_PASSWORD = "
                                "'%2', EMAIL_SERVER = 'Otro', EMAIL_SERVEROTRO = '127.0.0.1' "
                                "WHERE NOMBRE = 'DEMO'")
                     .arg(Usuario, clsUtilidades::Codificar(Clave)));
        // Clears the mail settings that the demo data may hold, so that the port inserted next is
        // the one in force and a test that checks EMAIL_DE sees what the send itself wrote.
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE LIKE 'EMAIL%'"));
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES "
                                "('DATOS', 'EMAIL_PUERTO', '%1')")
                     .arg(smtp.Puerto()));
        Ejecutar("INSERT INTO MA_CONTACTOS (NOMBRE_Y_APELLIDO, CARGO, CELULAR, EMAIL) VALUES "
                 "('Juan Pérez', 'Compras', '351 555-1234', 'compras@x.test')");
        // The page is written in Windows-1252 with CRLF line ends and accented words, so a wrong
        // decoding or a lost line break shows in the comparisons. It names its style sheet without
        // a folder, which is why the first test looks for that file in the temporary folder.
        pagina = temporal.filePath(QStringLiteral("FrmConsCpteVtasDetalle.htm"));
        Escribir(pagina,
            CodecWindows1252::Codificar(QStringLiteral(
                "<HTML><HEAD><LINK REL=STYLESHEET HREF=\"Style_CtrlDIFF.css\"></HEAD>\r\n"
                "<BODY BGCOLOR=E8E8E8><H3>Factura A 0001-00000012</H3>\r\n"
                "<TABLE BORDER=1 CELLPADDING=3><TR BGCOLOR=000066><TD><FONT COLOR=FFFFFF>Artículo"
                "</FONT></TD><TD><FONT COLOR=FFFFFF>Cantidad</FONT></TD><TD><FONT "
                "COLOR=FFFFFF>Importe</FONT></TD></TR>\r\n"
                "<TR><TD>Yerba mate 1 kg</TD><TD>10</TD><TD>$ 25.400,00</TD></TR>\r\n"
                "<TR><TD>Azúcar 1 kg</TD><TD>5</TD><TD>$ 4.950,00</TD></TR>\r\n"
                "<TR><TD><B>Total</B></TD><TD></TD><TD><B>$ 30.350,00</B></TD></TR>"
                "</TABLE>\r\n<P>Gracias por su compra&nbsp;</P></BODY></HTML>\r\n")));
        // The space and the ñ in the name exercise the encoding of file names in mail headers,
        // multipart bodies and upload paths.
        adjunto = temporal.filePath(QStringLiteral("remito año.pdf"));
        QByteArray bytes("%PDF-1.4\n");
        // The bytes run 0, 7, 14 and so on modulo 256. As 7 is odd, 256 steps in a row pass
        // through each byte value once, zero, CR and LF included, so a transfer that altered line
        // ends or cut at a zero would fail the byte comparison.
        for (int i = 0; i < 3000; ++i)
            bytes.append(char(i * 7 % 256));
        Escribir(adjunto, bytes);
        // The replacement records the address in its encoded form and reports success without
        // starting a program. It captures this fixture, so it must be uninstalled before the
        // fixture is destroyed; the opener it displaces is kept in anterior for that.
        anterior = InstalarAbridorEscritorio([this](const QUrl &url) {
            abiertos << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    // Restores the opener, then deletes a screen the test left open, and runs the pending events
    // before the base ends the session. With another order the screen's destructor or a queued
    // event could run against a session already closed.
    void TearDown() override
    {
        InstalarAbridorEscritorio(anterior);
        if (auto &p = Sesion::Actual().Modulo<EstadoEnvio>().pantalla)
            delete p.data();
        Procesar();
        SesionDeVenta::TearDown();
    }

    // EnviarMail_Especial opens the screen for the account and the page, and Instancia then hands
    // back that same screen. The reference is good until the screen is destroyed, so a test that
    // deletes it calls Abrir again for a new one.
    FrmEnviar &Abrir()
    {
        EnviarMail_Especial(QStringLiteral("1130001"), pagina);
        return FrmEnviar::Instancia();
    }
    // processEvents by itself does not carry out a deleteLater posted from the same loop level, so
    // deferred deletions are sent explicitly first. Without that step Abierta would still find a
    // screen that has already closed itself.
    static void Procesar()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The session's pointer turns null by itself when the screen is destroyed, so this tells
    // whether a screen exists, not whether it is visible.
    static bool Abierta() { return !Sesion::Actual().Modulo<EstadoEnvio>().pantalla.isNull(); }
    // Writes one value of the section Envio straight to the INI file. Settings already read into
    // an object are not touched, so the publication tests build a new PublicacionWeb from
    // AjustesEnvio::Leer after a change.
    void Ajuste(const char *clave, const QString &valor)
    {
        clsArchivoIni(ini).Escribir(QStringLiteral("Envio"), QString::fromLatin1(clave), valor);
    }
    // The statuses of the mail log in the order of their ids, so the last element belongs to the
    // latest attempt.
    QStringList Filas()
    {
        QStringList r;
        for (const QStringList &f : FilasEn(Bd(),
                 QStringLiteral("SELECT STATUS FROM V_MA_EMAILMOV "
                                "ORDER BY IDEMAILMOV")))
            r << f.at(0);
        return r;
    }

    // Members are destroyed in reverse order, so the server object goes before the folder it
    // writes to and the certificates it was started with. Keep smtp declared after both.
    CertificadosPrueba certificados;
    QTemporaryDir recibidos;
    ServidorPython smtp;
    QString ini, pagina, adjunto;
    QStringList abiertos;
    AbridorEscritorio anterior;
    // The script of answers to dialogs and message boxes. These are modal, so an answer has to be
    // queued before the click or key that raises the box.
    GuionDialogos guion;
};

// Follows one invoice mail from the opening of the screen to its arrival. The result is checked as
// raw bytes, as a parsed message, as the SMTP envelope and finally as database rows, because each
// of these can be wrong while the others are right.
TEST_F(EnvioReal, ElCorreoLlegaConSusPartesYQuedaEnElRegistro)
{
    FrmEnviar &f = Abrir();
    EXPECT_EQ(f.windowTitle(), "Formulario Envio de eMail");
    EXPECT_EQ(f.TextoCampo(QStringLiteral("De")), Usuario);
    EXPECT_EQ(f.TextoCampo(QStringLiteral("Para")), "almacen.garcia@gmail.com");
    // The attachment box holds a list separated by semicolons, and a single page leaves one at the
    // end. When the test adds another semicolon and a file, the list has an empty piece in the
    // middle, which must not count: two attachments are expected further down.
    EXPECT_EQ(f.txtAttach->text(), pagina + QLatin1Char(';'));
    EXPECT_FALSE(f.Mensaje->toPlainText().contains(QLatin1Char('\n')));
    EXPECT_TRUE(f.Mensaje->toPlainText().startsWith(QLatin1String("<HTML><HEAD>")));
    EXPECT_TRUE(f.WebBrowser1->isVisible());
    EXPECT_TRUE(f.WebBrowser1->toPlainText().contains(QStringLiteral("Azúcar 1 kg")));
    EXPECT_TRUE(QFile::exists(
        Carpetas::Unir(clsSistema::CarpetaTemporal(), QStringLiteral("Style_CtrlDIFF.css"))));

    // Typing a known recipient fills the contact boxes.
    f.FijarCampo(QStringLiteral("Para"), QStringLiteral(" compras@x.test "));
    // The handler is called directly, so the test does not depend on window focus. The address has
    // spaces around it: the lookup must find the contact all the same, while the log row further
    // down keeps the text as typed.
    f.Para_LostFocus();
    EXPECT_EQ(f.TxtNombre->text(), "Juan Pérez");
    EXPECT_EQ(f.TxtCargo->text(), "Compras");
    EXPECT_EQ(f.TxtTelefono->text(), "351 555-1234");
    RevisarVentana(f, QStringLiteral("FrmEnviar"));

    f.FijarCampo(QStringLiteral("De"), QStringLiteral("ventas@x.test"));
    // The subject checks two things at once. Capitals become sentence case, so "FACTURA Nº"
    // arrives as "Factura nº" and "ÁRBOL" as "árbol". CR and LF turn into a space apiece, which
    // leaves "Bcc: x@y" inside the subject instead of starting a header line of its own.
    f.FijarCampo(
        QStringLiteral("Asunto"), QStringLiteral("FACTURA Nº 0001-00000012 ÁRBOL\r\nBcc: x@y"));
    f.txtAttach->setText(f.txtAttach->text() + QLatin1Char(';') + adjunto);
    // Accepts the confirmation that a send to a single address asks for. The handler runs while
    // that dialog is open, inside the key press below.
    guion->Dialogo([](QDialog &d) {
        EXPECT_TRUE(d.findChild<QLabel *>() != nullptr);
        return int(QDialog::Accepted);
    });
    // F2 sends. A screen whose mail went out closes with a deferred deletion, hence the call of
    // Procesar before asking whether it is still open.
    QTest::keyClick(&f, Qt::Key_F2);
    Procesar();
    EXPECT_FALSE(Abierta());

    const QStringList emls = Archivos(recibidos.path(), QStringLiteral("*.eml"));
    ASSERT_EQ(emls.size(), 1);
    const QByteArray crudo = Leer(emls.at(0));
    // The subject has characters outside ASCII, so the header must carry it as an encoded word in
    // UTF-8 and base64.
    EXPECT_TRUE(crudo.contains("Subject: =?UTF-8?B?")) << crudo.left(600).toStdString();
    EXPECT_FALSE(crudo.contains("\r\nBcc:"));
    EXPECT_FALSE(crudo.contains(Clave.toUtf8()));
    const QJsonObject m = LeerCorreo(emls.at(0));
    // The sender in the header is the account that logged in. The address typed in De travels as
    // the reply address, so answers reach it.
    EXPECT_EQ(m["from"].toString(), Usuario);
    EXPECT_EQ(m["reply_to"].toString(), "ventas@x.test");
    EXPECT_EQ(m["to"].toString(), "compras@x.test");
    EXPECT_EQ(m["subject"].toString(), "Factura nº 0001-00000012 árbol  bcc: x@y");
    // The page goes as it is (the preview covers the box): its lines joined.
    QString esperada = CodecWindows1252::Decodificar(Leer(pagina));
    esperada.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    EXPECT_EQ(m["html"].toString().trimmed(), esperada);
    const QJsonArray adjuntos = m["adjuntos"].toArray();
    ASSERT_EQ(adjuntos.size(), 2);
    EXPECT_EQ(adjuntos[0].toArray()[0].toString(), "FrmConsCpteVtasDetalle.htm");
    // The attachments arrive in the JSON as hexadecimal text, so binary content is compared byte
    // for byte without any text decoding in between.
    EXPECT_EQ(adjuntos[0].toArray()[1].toString(), QString::fromLatin1(Leer(pagina).toHex()));
    EXPECT_EQ(adjuntos[1].toArray()[0].toString(), "remito año.pdf");
    EXPECT_EQ(adjuntos[1].toArray()[1].toString(), QString::fromLatin1(Leer(adjunto).toHex()));
    // The .env file holds the envelope, the sender and recipients given to the server in the SMTP
    // dialogue, which is separate from the From and To headers. The sender there is the account,
    // not the typed address.
    const QString sobre = QString::fromUtf8(Leer(Archivos(recibidos.path(), "*.env").at(0)));
    EXPECT_EQ(sobre, Usuario + "\ncompras@x.test");

    // DE keeps the typed sender and CUENTAEMAIL the account used, and PARA keeps the spaces as
    // typed, although the mail itself went to the trimmed address.
    EXPECT_TRUE(FilasSon("SELECT DE, PARA, STATUS, CUENTAEMAIL, CUENTA, USUARIO FROM V_MA_EMAILMOV",
        {{"ventas@x.test", " compras@x.test ", "OK", Usuario, "", "DEMO"}}));
    // A known address is no new contact; the body is remembered; the sender became the default.
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS WHERE EMAIL IS NOT NULL"), 1);
    EXPECT_EQ(Uno("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'EMAIL_DE'"), "ventas@x.test");
    EXPECT_TRUE(Uno("SELECT VALORAUX FROM TA_CONFIGURACION WHERE CLAVE LIKE 'UM_DEMO%'")
                    .startsWith(QLatin1String("<HTML>")));
}

// Covers a message written by hand. It must go out in two versions, plain and HTML, and the
// recipients that the contacts table lacks must be added to it.
TEST_F(EnvioReal, UnMensajeTipeadoVaComoTextoYHtmlYElDestinatarioNuevoQuedaComoContacto)
{
    FrmEnviar &f = Abrir();
    f.EnvioManual = true;
    // The preview's visibility is worked out from EnvioManual, so this call has to follow the
    // change of the flag. With the preview hidden, the text in the box is what gets sent.
    f.MostrarVistaPrevia();
    ASSERT_FALSE(f.WebBrowser1->isVisible());
    // The trailing semicolon and the space between the addresses must not yield an empty
    // recipient: the header ends up with two addresses joined by a comma.
    f.FijarCampo(QStringLiteral("Para"), QStringLiteral("nuevo@x.test; otro@x.test;"));
    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Saldo"));
    f.Mensaje->setPlainText(
        QStringLiteral("Hola <b>Ana</b> & cía.\nSu saldo: $ 1.234,50 (tel. 351-555)"));
    f.TxtNombre->setText(QStringLiteral("Ana"));
    guion->Dialogo([](QDialog &) { return int(QDialog::Accepted); });
    f.cmdSend_Click();
    Procesar();
    const QStringList emls = Archivos(recibidos.path(), QStringLiteral("*.eml"));
    ASSERT_EQ(emls.size(), 1);
    const QJsonObject m = LeerCorreo(emls.at(0));
    EXPECT_EQ(m["to"].toString(), "nuevo@x.test, otro@x.test");
    // The text part keeps the typed characters as they are, the angle brackets and the accent
    // included, with CRLF line ends.
    EXPECT_EQ(m["texto"].toString().trimmed(),
        "Hola <b>Ana</b> & cía.\r\nSu saldo: $ 1.234,50 (tel. 351-555)");
    // In the HTML part the typed markup is escaped, so the reader sees "<b>" and not bold type. A
    // line break becomes <BR> followed by a line feed, and "cía." loses its accent and arrives as
    // "cia.".
    EXPECT_EQ(m["html"].toString().trimmed(),
        "<HTML><BODY>Hola &lt;b&gt;Ana&lt;/b&gt; &amp; cia.<BR>\nSu saldo: $ 1.234,50 (tel. "
        "351-555)</BODY></HTML>");
    EXPECT_EQ(m["adjuntos"].toArray().size(), 1);
    // With two recipients the typed name "Ana" goes to neither: both contacts are stored with an
    // empty name. The test of the failed send shows the other case, where a single new recipient
    // does take the contact boxes.
    EXPECT_TRUE(FilasSon("SELECT EMAIL, NOMBRE_Y_APELLIDO FROM MA_CONTACTOS WHERE EMAIL LIKE "
                         "'%x.test' ORDER BY EMAIL",
        {{"compras@x.test", "Juan Pérez"}, {"nuevo@x.test", ""}, {"otro@x.test", ""}}));
}

// The recipient typed becomes a contact as the send starts, so also when the server then
// refuses the login.
TEST_F(EnvioReal, ElDestinatarioNuevoQuedaComoContactoAunqueElEnvioFalle)
{
    FrmEnviar &f = Abrir();
    f.FijarCampo(QStringLiteral("Para"), QStringLiteral(" nuevo@x.test "));
    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Saldo"));
    f.TxtNombre->setText(QStringLiteral("Ana"));
    f.TxtTelefono->setText(QStringLiteral("351 555-0000"));
    // Spoils the password in the open screen's copy of the account. The user's row keeps the right
    // one, so the refusal comes from the server during login.
    f.CuentaCorreo_.Clave = QStringLiteral("mala");
    guion->MsgBox(vb::OK, QStringLiteral("No se ha podido autenticar"));
    f.cmdSend_Click();
    // After a failure the screen stays open, so the user can correct the data and try again.
    EXPECT_TRUE(Abierta());
    EXPECT_TRUE(Archivos(recibidos.path(), QStringLiteral("*.eml")).isEmpty());
    // The address is stored trimmed, with the name and the mobile from the boxes. The position was
    // left blank and is stored as an empty text.
    EXPECT_TRUE(FilasSon("SELECT EMAIL, NOMBRE_Y_APELLIDO, CARGO, CELULAR FROM MA_CONTACTOS "
                         "WHERE EMAIL LIKE '%nuevo%'",
        {{"nuevo@x.test", "Ana", "", "351 555-0000"}}));
}

// A budget's signing link reaches the customer as a link: the typed text around it escaped,
// the values inside it escaped in their place.
TEST_F(EnvioReal, ElEnlaceDelPresupuestoLlegaComoEnlace)
{
    // The host of the signing link comes from the INI file. The link itself is switched on by the
    // setting GENERALINKPRESPUESTO, inserted below.
    Ajuste("ServidorPortal", QStringLiteral("portal.test"));
    // A contact kept without an address, entered before the recipient's, is not the recipient.
    Ejecutar("DELETE FROM MA_CONTACTOS WHERE EMAIL = 'compras@x.test';"
             "INSERT INTO MA_CONTACTOS (NOMBRE_Y_APELLIDO, CELULAR, EMAIL) VALUES ('Sin correo', "
             "'351 555-9999', '');"
             "INSERT INTO MA_CONTACTOS (NOMBRE_Y_APELLIDO, CARGO, CELULAR, EMAIL) VALUES "
             "('Juan Pérez', 'Compras', '351 555-1234', 'compras@x.test');"
             "INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
             "'GENERALINKPRESPUESTO', 'SI')");
    FrmEnviar &f = Abrir();
    // The type "PR", the account and manual mode are set by hand here, as Abrir passes just an
    // account and a page. The loop over Para_LostFocus further down then adds the link line to the
    // typed text.
    f.TC = QStringLiteral("PR");
    f.Cuenta = QStringLiteral("1130001");
    f.EnvioManual = true;
    f.MostrarVistaPrevia();
    f.Mensaje->setPlainText(QStringLiteral("Estimado cliente: <su presupuesto> & condiciones."));
    f.FijarCampo(QStringLiteral("Para"), QStringLiteral("compras@x.test"));
    // Leaving the box again and again rewrites the one link line, one line break before it.
    for (int i = 0; i < 3; ++i)
        f.Para_LostFocus();
    EXPECT_EQ(f.Mensaje->toPlainText().count(QLatin1Char('\n')), 1)
        << f.Mensaje->toPlainText().toStdString();
    // The link goes after the typed text on a line of its own, and the text before it must be
    // unchanged. Its angle brackets are still unescaped here, since escaping belongs to the
    // building of the mail.
    EXPECT_TRUE(f.Mensaje->toPlainText().startsWith(
        QLatin1String("Estimado cliente: <su presupuesto> & condiciones.\n<a href='")));
    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Presupuesto"));
    guion->Dialogo([](QDialog &) { return int(QDialog::Accepted); });
    f.cmdSend_Click();
    const QStringList emls = Archivos(recibidos.path(), QStringLiteral("*.eml"));
    ASSERT_EQ(emls.size(), 1);
    const QJsonObject m = LeerCorreo(emls.at(0));
    const QString html = m["html"].toString();
    // Two treatments meet in one body. The link's own markup must survive as markup, while the
    // brackets and the ampersand the user typed must arrive escaped.
    EXPECT_FALSE(html.contains(QLatin1String("&lt;a href"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("&lt;su presupuesto&gt; &amp; condiciones.<BR>")));
    EXPECT_TRUE(html.contains(QLatin1String("'> 'LINK PARA VISUALIZAR Y FIRMAR NUESTRA "
                                            "PROPUESTA, AQUI' </a>.")));
    const QJsonArray enlaces = m["enlaces"].toArray();
    ASSERT_EQ(enlaces.size(), 1) << html.toStdString();
    const QUrl enlace(enlaces[0].toString());
    EXPECT_EQ(enlace.scheme(), "https");
    EXPECT_EQ(enlace.host(), "portal.test");
    EXPECT_EQ(enlace.path(), "/ac/budget_file");
    const QUrlQuery q(enlace.query());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("ib")), "106");
    // The link must carry the id of the contact whose address is the recipient. The contact
    // without an address, inserted just before it, would show up here if the lookup accepted an
    // empty address as a match.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("idc")),
        Uno("SELECT IDCONTACTO FROM MA_CONTACTOS WHERE EMAIL = 'compras@x.test'"));
    // The account mixed among random digits, its place turning with its position.
    const QString id = q.queryItemValue(QStringLiteral("id"));
    ASSERT_EQ(id.size(), 21);
    QString cuenta;
    // The 21 digits form seven groups of three, and account digit i sits at position i * 3 + i %
    // 3, that is at 0, 4, 8, 9, 13, 17 and 18. The other fourteen are filler, so the test reads
    // these seven places and gets the account back.
    for (int i = 0; i < 7; ++i)
        cuenta += id.at(i * 3 + i % 3);
    EXPECT_EQ(cuenta, "1130001");
}

TEST_F(EnvioReal, UnaSeleccionMultipleVaACadaDireccionElegidaSinAviso)
{
    FrmEnviar &f = Abrir();
    auto &estado = Sesion::Actual().Modulo<EstadoEnvio>();
    // The first element of the list is an empty slot and the addresses start at index 1. The words
    // "Seleccion Multiple" in Para tell the screen to take its recipients from this list.
    estado.gDestinatarios
        = QStringList{QString(), QStringLiteral("uno@x.test"), QStringLiteral("dos@x.test")};
    f.FijarCampo(QStringLiteral("Para"), QStringLiteral("Seleccion Multiple"));
    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Aviso"));
    f.ChkAutomatico->setChecked(true);
    f.cmdSend_Click(); // no confirmation box for several addresses
    // The session state records how the screen was left: 1 here, after a mail was sent, and 2 in
    // the test that leaves with Esc.
    EXPECT_EQ(estado.gModoEnvio, 1);
    const QStringList emls = Archivos(recibidos.path(), QStringLiteral("*.eml"));
    ASSERT_EQ(emls.size(), 1);
    EXPECT_EQ(LeerCorreo(emls.at(0))["to"].toString(), "uno@x.test, dos@x.test");
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("OK")});
    // Under a multiple choice (addresses the lookup knows) no contact is saved.
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS WHERE EMAIL IN ('uno@x.test', 'dos@x.test')"), 0);
    EXPECT_EQ(Cuenta("FROM MA_CONTACTOS WHERE EMAIL = 'Seleccion Multiple'"), 0);
}

// Goes through the F5 lookup on both channels: several rows, then a single row for the mail, and
// last a contact's telephone for the instant message.
TEST_F(EnvioReal, LasConsultasLlenanLosDestinatarios)
{
    FrmEnviar &f = Abrir();
    auto &estado = Sesion::Actual().Modulo<EstadoEnvio>();
    // Queues an answer that ticks the given rows and accepts. The inner function runs later, when
    // F5 opens the lookup and this call has long returned, so it holds its own copy of filas. It
    // gives back the dialog's result as the click on accept left it.
    const auto elegir = [this](std::vector<int> filas) {
        guion->Dialogo([filas](QDialog &d) {
            auto &l = static_cast<Lib_FrmCons3 &>(d);
            for (int fila : filas)
                l.ListView1->topLevelItem(fila)->setCheckState(0, Qt::Checked);
            l.CmdAceptar->click();
            return l.result();
        });
    };
    elegir({0, 1});
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(f.TextoCampo(QStringLiteral("Para")), "Seleccion Multiple");
    // Two ticked rows give a list of three, because index 0 is the empty slot. One ticked row
    // gives two elements, and Para then shows the address itself instead of the words for a
    // multiple choice.
    ASSERT_EQ(estado.gDestinatarios.size(), 3);
    EXPECT_TRUE(estado.gDestinatarios.at(1).contains(QLatin1Char('@')));
    elegir({2});
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(estado.gDestinatarios.size(), 2);
    EXPECT_EQ(f.TextoCampo(QStringLiteral("Para")), estado.gDestinatarios.at(1));

    // The contact lookup of the messaging channel (the document's account): the mobile, else
    // the landline.
    f.Cuenta = QStringLiteral("1130001");
    Ejecutar(
        "UPDATE MA_CONTACTOS SET CUENTAREL = '1130001', CELULAR = '', TELEFONO = '011 4444-5555' "
        "WHERE EMAIL = 'compras@x.test'");
    // Choosing the messaging channel tries to publish the document, and this fixture sets up no
    // customer code for that, unlike PublicacionReal with its FTP_CODIGOCTA. The box is answered
    // so that the lookup can be tested.
    guion->MsgBox(vb::OK, QStringLiteral("Debe configurar el codigo de cliente!"));
    f.optMetodoEnvio_Click(1);
    guion->Dialogo([](QDialog &d) {
        auto &l = static_cast<Lib_FrmCons3 &>(d);
        // This lookup takes the current row, not the ticked ones, so the row is selected before
        // accepting.
        l.ListView1->setCurrentItem(l.ListView1->topLevelItem(0));
        l.CmdAceptar->click();
        return l.result();
    });
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_EQ(f.txtParaWhatsapp->text(), "011 4444-5555");
}

// Builds a one-page report snapshot by hand and gives it to the screen as a caller would. The
// report must reach the attachment box as a real PDF.
TEST_F(EnvioReal, UnReporteDelLlamadorSeAdjuntaComoPdf)
{
    ListaVisual lista;
    ElementoVisual texto;
    texto.rect = QRectF(10, 10, 100, 10);
    texto.texto = QStringLiteral("Resumen de cuenta");
    lista.paginas.push_back(PaginaVisual{{texto}});
    const QString rpt = temporal.filePath(QStringLiteral("RESUMEN.RPT"));
    EscribirInstantanea(lista, rpt);
    FrmEnviar &f = FrmEnviar::Instancia();
    // Form_Load reads the attachment path, so archAdjunto is set before it. The screen comes from
    // Instancia here and not from Abrir, which would have opened it with the page.
    f.archAdjunto = rpt;
    f.Form_Load();
    EXPECT_TRUE(f.txtAttach->text().endsWith(QLatin1String(".PDF")));
    // The path of the PDF replaces the report's in archAdjunto as well, so both places name the
    // converted file.
    EXPECT_EQ(f.archAdjunto, f.txtAttach->text());
    EXPECT_TRUE(Leer(f.txtAttach->text()).startsWith("%PDF"));

    // The extension is passed by reference and comes back normalised: "pdf" becomes ".pdf", and
    // the file name is then "doc.pdf" with a single dot.
    QString extension = QStringLiteral("pdf");
    const QString ruta = RutaTemporal(QStringLiteral("doc"), extension);
    EXPECT_EQ(extension, ".pdf");
    EXPECT_EQ(QFileInfo(ruta).fileName(), "doc.pdf");
    guion->MsgBox(vb::OK, QStringLiteral("No se encontró el Reporte: \r\n/no/hay.rpt"));
    // A report that does not exist is told to the user in a box, and no output file is left
    // behind.
    ExportarReporte(QStringLiteral("/no/hay.rpt"), ruta, 31);
    EXPECT_FALSE(QFile::exists(ruta));
}

// Checks what stops a send before the server gets a mail, and in which order. A blank subject is
// refused with a box and leaves no log row, and spaces count as blank. A sender without an at sign
// is refused later, when the attempt has already earned a row with its reason.
TEST_F(EnvioReal, SinRemitenteNiAsuntoNoSeEnvia)
{
    FrmEnviar &f = Abrir();
    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("   "));
    guion->MsgBox(vb::OK, QStringLiteral("Debe informar el asunto del mensaje"));
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_TRUE(Filas().isEmpty());

    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Hola"));
    f.FijarCampo(QStringLiteral("De"), QStringLiteral("sin arroba"));
    guion->MsgBox(vb::OK, QStringLiteral("Por favor escriba el Email De"));
    QTest::keyClick(&f, Qt::Key_F2);
    // The send button must be enabled again after a refusal, or the user could not retry on the
    // same screen.
    EXPECT_TRUE(f.cmdSend->isEnabled());
    EXPECT_EQ(
        Filas(), QStringList{QStringLiteral("Por favor escriba el Email De, y vuelva a intentar")});
    EXPECT_TRUE(Archivos(recibidos.path(), QStringLiteral("*.eml")).isEmpty());

    // Esc leaves the mail channel.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(Abierta());
    EXPECT_EQ(Sesion::Actual().Modulo<EstadoEnvio>().gModoEnvio, 2);
}

TEST_F(EnvioReal, CadaFallaAvisaDejaSuFilaYLaPantallaUsable)
{
    // Declared before the table because one of the cases captures it by reference. It has to keep
    // running until the loop is done.
    ServidorPython mudo;
    // This server takes the connection but does not answer, which makes the send run into its
    // total time limit.
    ASSERT_TRUE(mudo.Iniciar(ScriptMudo, {}));
    // Empties the attachment for the case of the unusable files. The other cases send just the
    // page that Abrir attaches, so they are not affected.
    QFile::resize(adjunto, 0);
    // The notice (the row's Status) and the detail, which the box shows after it and the
    // error log keeps, never the Status.
    struct Caso
    {
        // One row of the table. preparar spoils one thing on an open screen or in the settings,
        // status is the notice expected in the box and in the log row, and detalle is the extra
        // text expected in the error log.
        const char *nombre;
        std::function<void(FrmEnviar &)> preparar;
        QString status;
        QString detalle;
        // False for a case whose box must leave the detail out; the error log is still expected to
        // hold it.
        bool detalleEnAviso = true;
    } casos[] = {
        {"contraseña", [](FrmEnviar &f) { f.CuentaCorreo_.Clave = QStringLiteral("mala"); },
            "No se ha podido autenticar en el server SMTP con los parametros indicados\r\n"
            "Verifique los puertos habituales son: 587 465 25 verifique tambien usuario y "
            "contraseña\r\ny vuelva a intentarlo",
            "rechazó el usuario o la contraseña"},
        {"destinatario rechazado",
            [](FrmEnviar &f) {
                f.FijarCampo(QStringLiteral("Para"), QStringLiteral("rechazado@x.test"));
            },
            "No se ha podido agregar los destinatarios el correo con los parametros indicados, "
            "verifiquelo y vuelva a intentarlo",
            "rechazó un destinatario"},
        {"dirección sin arroba",
            [](FrmEnviar &f) {
                f.FijarCampo(QStringLiteral("Para"), QStringLiteral("compras.x.test"));
            },
            "No se ha podido agregar los destinatarios el correo con los parametros indicados, "
            "verifiquelo y vuelva a intentarlo",
            "no es una dirección de correo"},
        {"adjuntos vacío y ausente",
            [this](FrmEnviar &f) {
                // Two faults in one send: an attachment of zero bytes and one that does not exist.
                // The expected detail names both, so the check of the list must not stop at the
                // first bad file.
                f.txtAttach->setText(
                    pagina + QLatin1Char(';') + adjunto + QStringLiteral(";/no/hay/remito.pdf"));
            },
            "No se ha podido Adjuntar al correo con los parametros indicados, verifiquelo y "
            "vuelva a intentarlo",
            "El archivo " + adjunto
                + " está vacío\r\nNo se puede leer el archivo "
                  "/no/hay/remito.pdf"},
        {"mensaje rechazado",
            [](FrmEnviar &f) {
                // The mail server script refuses a message with this subject after the login and
                // the recipients have been accepted, so this covers a failure at the last step.
                f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Rechazar"));
            },
            "No se pudo enviar el correo, verifique la configuracion de la cuenta",
            "554 5.6.0 Mensaje rechazado", false},
        {"servidor mudo",
            [&mudo, this](FrmEnviar &) {
                // The port is changed with the screen already open, so the send has to read it
                // afresh. This case and the next leave their changes in the database and the INI
                // file, which is why they come after the cases that need the real server. The last
                // case has no account and does not need one.
                Ejecutar(QStringLiteral("UPDATE TA_CONFIGURACION SET VALOR = '%1' WHERE CLAVE = "
                                        "'EMAIL_PUERTO'")
                             .arg(mudo.Puerto()));
                Ajuste("SegundosTotal", QStringLiteral("3"));
            },
            " No hay conexión a internet. Proceso cancelado.", "no respondió a tiempo"},
        {"sin servidor",
            [this](FrmEnviar &) {
                // Nothing is expected to listen on port 1, so the connection itself fails. The
                // notice is the same as for the server that does not answer, and just the detail
                // tells the two apart.
                Ejecutar("UPDATE TA_CONFIGURACION SET VALOR = '1' WHERE CLAVE = 'EMAIL_PUERTO'");
            },
            " No hay conexión a internet. Proceso cancelado.", "No se pudo conectar"},
        {"sin cuenta", [](FrmEnviar &f) { f.CuentaCorreo_.Usuario.clear(); },
            "No hay una cuenta de correo configurada para enviar.", "Configure la cuenta"},
    };
    // Counts the log rows expected so far. A failed attempt must add exactly one, so the total
    // goes up by one with each case.
    int filas = 0;
    for (auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A new screen for each case, so that a wrong password or recipient from the case before
        // is not carried over.
        FrmEnviar &f = Abrir();
        f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Prueba"));
        c.preparar(f);
        guion->MsgBox(vb::OK, c.status);
        QElapsedTimer reloj;
        reloj.start();
        f.cmdSend_Click();
        // The bound of 15 seconds lies below the total limit of 20 set in SetUp, so a case that
        // ran to that limit would fail. The silent server, with its limit of 3, fits well within
        // it.
        EXPECT_LT(reloj.elapsed(), 15000);
        Procesar();
        ASSERT_TRUE(Abierta());
        EXPECT_TRUE(f.cmdSend->isEnabled());
        const QStringList status = Filas();
        ASSERT_EQ(status.size(), ++filas);
        EXPECT_EQ(status.last(), c.status);
        // Compares two truth values, so the check works both ways: the detail must be in the box
        // when detalleEnAviso is true and absent when it is false.
        EXPECT_EQ(guion->Mostrados().back().texto.contains(c.detalle), c.detalleEnAviso)
            << guion->Mostrados().back().texto.toStdString();
        // The log keeps an entry's detail on one line, with a space where the notice has CRLF. The
        // text is copied before the replacement because replace changes the string it is called
        // on.
        EXPECT_TRUE(QString::fromUtf8(Leer(RutaLogErrores()))
                        .contains(QString(c.detalle).replace(QStringLiteral("\r\n"), " ")))
            << Leer(RutaLogErrores()).toStdString();
        EXPECT_EQ(guion->Mostrados().back().texto.contains(Clave), false);
        // Deletes the screen that the failure left open, so that the next Abrir builds another one
        // instead of reusing it.
        delete Sesion::Actual().Modulo<EstadoEnvio>().pantalla.data();
    }
    EXPECT_FALSE(QString::fromUtf8(Leer(RutaLogErrores())).contains(Clave));
    EXPECT_TRUE(Archivos(recibidos.path(), QStringLiteral("*.eml")).isEmpty());
    // After the failed attempts the number of rows marked OK must be zero.
    EXPECT_FALSE(Uno("SELECT COUNT(*) FROM V_MA_EMAILMOV WHERE STATUS = 'OK'") != "0");
}

// Extends the mail fixture with publication. It connects a second database that holds the customer
// code and opens the gate in the INI file. The HTTPS server is left to the tests, which start it
// through Servidor with the status it should answer and then read what arrived in subidos.
class PublicacionReal : public EnvioReal
{
protected:
    void SetUp() override
    {
        EnvioReal::SetUp();
        auto &sesion = Sesion::Actual();
        base.CrearOtra(QStringLiteral("XR_PLUMBOTEJIRA"));
        // The database name must be set before Conectar. The code 123 inserted after it becomes
        // part of the upload paths, as in /Clientes/123/.
        sesion.gBDSecundaria().BaseDeDatos = QStringLiteral("XR_PLUMBOTEJIRA");
        ASSERT_TRUE(sesion.gBDSecundaria().Conectar());
        ASSERT_TRUE(EjecutarEn(sesion.gBDSecundaria(),
            QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
                           "'FTP_CODIGOCTA', '123')")));
        // The value SI lets documents be published; tests that need the gate closed write NO over
        // it.
        Ajuste("Publicacion", QStringLiteral("SI"));
        Ajuste("PaginaSubida", QStringLiteral("/subir.php"));
    }
    // Starts a server that answers uploads with the given status, and writes its address into the
    // settings. A second call replaces the server and takes its new port, while the folder of
    // uploads stays the same. It returns false, with the address unchanged, when the script does
    // not start.
    bool Servidor(int estado)
    {
        servidor = std::make_unique<ServidorPython>();
        if (!servidor->Iniciar(ScriptHttps,
                {subidos.path(), certificados.cert(), certificados.clave(),
                    QString::number(estado)}))
            return false;
        host = QStringLiteral("127.0.0.1:%1").arg(servidor->Puerto());
        Ajuste("ServidorDocumentos", host);
        return true;
    }
    // The description of upload n, counted from 0 and padded to three digits, so n = 2 reads
    // "002.json". A file that is not there gives an empty object, and the comparison in the test
    // fails on an empty text.
    QJsonObject Subida(int n)
    {
        return QJsonDocument::fromJson(
            Leer(subidos.filePath(QStringLiteral("%1.json").arg(n, 3, 10, QLatin1Char('0')))))
            .object();
    }
    QTemporaryDir subidos;
    // Held by pointer so that a test can replace the server or stop it halfway with reset. It is
    // declared after subidos, so the server object goes before its folder.
    std::unique_ptr<ServidorPython> servidor;
    QString host;
};

// Calls PublicacionWeb directly, without the screen, and compares the request received by the
// server with the expected one down to the body bytes.
TEST_F(PublicacionReal, ElDocumentoSubeConElCuerpoYLaConsultaExactos)
{
    ASSERT_TRUE(Servidor(200));
    PublicacionWeb p(AjustesEnvio::Leer());
    QString nombre, ext = QStringLiteral(".pdf");
    bool mantener = false;
    // Name, extension and the keep flag are passed by reference and come back changed: the empty
    // name becomes "DOCUMENTO_TMP" and ".pdf" loses its dot.
    p.uploadAdjuntoWeb(adjunto, nombre, ext, mantener, false, false);
    EXPECT_EQ(nombre, "DOCUMENTO_TMP");
    EXPECT_EQ(ext, "pdf");
    const QJsonObject s = Subida(0);
    const QString destino = s["ruta_destino"].toString();
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    // The path is made of the customer code, the year and month, and the name followed by 14
    // digits and ten random characters. Those parts cannot be predicted, so a pattern checks their
    // form and the rest of the test uses the path received.
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^/Clientes/123/%1/DOCUMENTO_TMP_\\d{14}_[a-z0-9]{10}\\.pdf$").arg(mes))
                    .match(destino)
                    .hasMatch())
        << destino.toStdString();
    EXPECT_EQ(s["ruta"].toString(), "/subir.php");
    // The query is compared in its raw form, so the encoding of the path counts too, not just its
    // decoded value.
    EXPECT_EQ(s["consulta"].toString(), "ruta_destino=" + URLEncode(destino));
    EXPECT_EQ(s["cache"].toString(), "no-cache");
    EXPECT_EQ(p.LinkDocumento, "https://" + host + destino);
    const QString tipo = s["tipo"].toString();
    ASSERT_TRUE(tipo.startsWith(QLatin1String("multipart/form-data; boundary=")));
    // The boundary differs from upload to upload, so it is taken from the header, after the first
    // equals sign. The expected body is then rebuilt with it and compared whole.
    const QByteArray frontera = tipo.section(QLatin1Char('='), 1).toLatin1();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-{27}[0-9A-F]{1,7}$"))
                    .match(QString::fromLatin1(frontera))
                    .hasMatch());
    EXPECT_EQ(Leer(subidos.filePath(QStringLiteral("000.body"))),
        CuerpoMultipart(frontera, QStringLiteral("remito año.pdf"), Leer(adjunto)));
    // ComandosI.txt must hold the last part of the path, the published file name, followed by
    // CRLF.
    EXPECT_EQ(QString::fromLatin1(
                  Leer(Carpetas::Unir(Carpetas::Programa(), QStringLiteral("ComandosI.txt")))),
        destino.section(QLatin1Char('/'), -1) + "\r\n");

    // A contract keeps its name in its folder; a page keeps its own name.
    QString contrato = QStringLiteral("0001A"), pdf = QStringLiteral("PDF");
    // The contract call returns with the keep flag set to true, and the path has neither the month
    // folder nor the random suffix. The flag is put back to false before the next upload, which
    // would otherwise inherit it.
    p.uploadAdjuntoWeb(adjunto, contrato, pdf, mantener, true, false);
    EXPECT_TRUE(mantener);
    EXPECT_EQ(Subida(1)["ruta_destino"].toString(), "/Clientes/123/CONTRATOS/0001A.PDF");
    QString vacio, htm = QStringLiteral("PDF");
    mantener = false;
    const QString css = temporal.filePath(QStringLiteral("Style_CtrlDIFF.css"));
    Escribir(css, "body {}\r\n");
    // The caller asks for "PDF" with no name, but the style sheet must keep its own name and
    // extension, as a page refers to it by that name.
    p.uploadAdjuntoWeb(css, vacio, htm, mantener, false, false);
    EXPECT_EQ(Subida(2)["ruta_destino"].toString(), "/Clientes/123/" + mes + "/Style_CtrlDIFF.css");
}

// Covers three uploads that must not count as published: one answered with a status other than
// 200, one to a server whose certificate cannot be verified, and one with the gate closed.
TEST_F(PublicacionReal, SoloCuentaElEstado200YElCertificadoSeVerifica)
{
    ASSERT_TRUE(Servidor(201));
    PublicacionWeb p(AjustesEnvio::Leer());
    QString nombre = QStringLiteral("DOC"), ext = QStringLiteral("pdf");
    bool mantener = true;
    guion->MsgBox(vb::OK, QStringLiteral("Error en la subida: 201 - respuesta del servidor"));
    p.uploadAdjuntoWeb(adjunto, nombre, ext, mantener, false, false);
    // After a failure LinkDocumento holds an error text instead of an address. Code that puts the
    // link into a message has to tell the two apart.
    EXPECT_EQ(p.LinkDocumento, "** Error al subir el archivo DOC.pdf");

    // Without the test CA the server's certificate is not trusted: nothing is sent.
    Ajuste("CertificadosCA", QStringLiteral("/etc/ssl/certs/ca-certificates.crt"));
    PublicacionWeb sinCa(AjustesEnvio::Leer());
    guion->MsgBox(vb::OK, QStringLiteral("Se produjo un error: "));
    EXPECT_FALSE(sinCa.SubirArchivoHTTPS("https://" + host + "/subir.php", adjunto, "/x.pdf"));
    // The single body is the one from the upload answered with 201, which did reach the server.
    // The refused connection must not have added another.
    EXPECT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 1);

    // Off the gate nothing is published and the link is left as it was.
    Ajuste("Publicacion", QStringLiteral("NO"));
    PublicacionWeb cerrada(AjustesEnvio::Leer());
    cerrada.LinkDocumento = QStringLiteral("anterior");
    guion->MsgBox(vb::OK, QStringLiteral("no está habilitada"));
    cerrada.uploadAdjuntoWeb(adjunto, nombre, ext, mantener, false, false);
    EXPECT_EQ(cerrada.LinkDocumento, "anterior");
}

// Follows the messaging channel in one long run: the page, a pasted picture, a searched picture,
// the sending and then a list of documents. The upload numbers passed to Subida go on from step to
// step, so a new upload in the middle shifts the ones after it.
TEST_F(PublicacionReal, ElMensajeInstantaneoPublicaAlElegirloYAbreLaDireccion)
{
    ASSERT_TRUE(Servidor(200));
    FrmEnviar &f = Abrir();
    f.TC = QStringLiteral("FC");
    f.IdComprobante = QStringLiteral("0001000000120");
    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Su factura & remito"));
    // A link left over from an earlier document. The message compared below must carry the new
    // address in its place.
    f.LinkDocumento() = QStringLiteral("https://viejo/enlace.pdf");
    f.optMetodoEnvio_Click(1);
    EXPECT_EQ(f.windowTitle(), "Formulario Envio de Whatsapp");
    // Choosing the channel publishes the page (the list's empty piece names no file) under the
    // voucher's name with its own extension (the page is no PDF).
    ASSERT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 1);
    const QString destino = Subida(0)["ruta_destino"].toString();
    EXPECT_TRUE(destino.contains(QLatin1String("/FC0001000000120_"))) << destino.toStdString();
    EXPECT_TRUE(destino.endsWith(QLatin1String(".htm"))) << destino.toStdString();
    const QString mensaje
        = "\nSu factura & remito\n\nLink del documento : https://" + host + destino + "\n";
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(), mensaje);
    EXPECT_TRUE(f.frmEspera->isHidden());
    // Esc does nothing on this channel.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(Abierta());
    RevisarVentana(f, QStringLiteral("FrmEnviar_Whatsapp"));

    // A pasted picture: its reduced copy is published at once and its link joins the message.
    QApplication::clipboard()->clear();
    guion->MsgBox(vb::OK, QStringLiteral("Imagen no válida"));
    f.cmdPegar_Click();
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(), mensaje);
    // The picture of 2200 by 1100 must come out as 1100 by 550, half the size with the same
    // proportions. The last test shows that one of 300 by 200 is not enlarged.
    QImage foto(2200, 1100, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    QApplication::clipboard()->setImage(foto);
    f.cmdPegar_Click();
    const QString reducida = f.TextoCampo(QStringLiteral("RutaImagen"));
    EXPECT_TRUE(reducida.contains(QLatin1String("/IMAGENES/thumbs5/")));
    EXPECT_EQ(QImage(reducida).size(), QSize(1100, 550));
    ASSERT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 2);
    const QString imagen = Subida(1)["ruta_destino"].toString();
    EXPECT_TRUE(imagen.contains(QLatin1String("/DOCUMENTO_IMAGEN_"))) << imagen.toStdString();
    EXPECT_TRUE(imagen.endsWith(QLatin1String(".bmp")));
    // A searched picture as well: one more line.
    const QString buscada = temporal.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(foto.save(buscada));
    guion->Archivo(buscada);
    f.CmdBuscar_Click();
    ASSERT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 3);
    const QString otra = Subida(2)["ruta_destino"].toString();
    EXPECT_TRUE(otra.contains(QLatin1String("/DOCUMENTO_IMAGEN_"))) << otra.toStdString();
    // The searched picture gets a reduced copy of its own and does not overwrite the path of the
    // pasted one with the same name.
    EXPECT_NE(f.TextoCampo(QStringLiteral("RutaImagen")), reducida);
    // The expected text grows in the order of the actions: the pasted picture's line first, then
    // the searched one, with no line break at the end.
    const QString conImagen = mensaje + "\nLink del documento : https://" + host + imagen
        + "\nLink del documento : https://" + host + otra;
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(), conImagen);

    // Sending publishes nothing more: it opens the address with the message.
    guion->MsgBox(vb::OK, QStringLiteral("Debe informar el número de contacto"));
    QTest::keyClick(&f, Qt::Key_F2);
    // The log row keeps the digits "03515551234", without the space and the hyphen. The address
    // puts "+549" before the same digits, which gives "+54903515551234".
    f.txtParaWhatsapp->setText(QStringLiteral("0351 555-1234"));
    QTest::keyClick(&f, Qt::Key_F2);
    EXPECT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 3);
    ASSERT_EQ(abiertos.size(), 1);
    const QUrl url(abiertos.at(0));
    EXPECT_EQ(url.host(), "wa.test");
    EXPECT_EQ(url.path(), "/send");
    const QUrlQuery q(url.query());
    EXPECT_EQ(q.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded), "+54903515551234");
    // The message contains an ampersand and line breaks. Had they not been encoded in the address,
    // the query would split at the ampersand and the text would come back cut.
    EXPECT_EQ(q.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), conImagen);
    EXPECT_TRUE(FilasSon("SELECT DE, PARA, ASUNTO, CUENTAEMAIL, STATUS, TC FROM V_MA_EMAILMOV",
        {{"DEMO", "03515551234", "Enviado Via Whatsapp", "Whatsapp", "OK", "FC"}}));
    // Unlike a mail, an instant message leaves the screen open, and pSalir is set to mark that it
    // went out.
    EXPECT_TRUE(Abierta());
    EXPECT_TRUE(f.pSalir);

    // Several documents: each published, the style sheet not listed, the links after one
    // label in the reverse order of the list; the message is built anew.
    const QString rtf = temporal.filePath(QStringLiteral("presupuesto.rtf"));
    Escribir(rtf, "{\\rtf1 Presupuesto}");
    const QString css = temporal.filePath(QStringLiteral("Style_CtrlDIFF.css"));
    Escribir(css, "body {}\r\n");
    // The list holds a PDF, the style sheet and an RTF file, which become uploads 3, 4 and 5. The
    // number in the published name is the place in the list and counts the style sheet too, so the
    // PDF has _0_ and the RTF file _2_.
    f.archAdjunto = adjunto + ";" + css + ";" + rtf;
    f.optMetodoEnvio_Click(1);
    ASSERT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 6);
    const QString hoy = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString primero = Subida(3)["ruta_destino"].toString();
    const QString tercero = Subida(5)["ruta_destino"].toString();
    EXPECT_TRUE(primero.contains("/" + hoy + "_0_")) << primero.toStdString();
    EXPECT_TRUE(primero.endsWith(QLatin1String(".PDF")));
    EXPECT_TRUE(
        Subida(4)["ruta_destino"].toString().endsWith(QLatin1String("/Style_CtrlDIFF.css")));
    EXPECT_TRUE(tercero.contains("/" + hoy + "_2_")) << tercero.toStdString();
    EXPECT_TRUE(tercero.endsWith(QLatin1String(".rtf")));
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(),
        "\nSu factura & remito\n\nLink del documento : \nhttps://" + host + tercero + "\nhttps://"
            + host + primero + "\n\n\n");

    // One document of no voucher: a PDF goes as PDF under today's date.
    f.TC.clear();
    f.archAdjunto = adjunto;
    f.optMetodoEnvio_Click(1);
    ASSERT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 7);
    const QString solo = Subida(6)["ruta_destino"].toString();
    EXPECT_TRUE(solo.contains("/" + hoy + "_")) << solo.toStdString();
    EXPECT_TRUE(solo.endsWith(QLatin1String(".PDF"))) << solo.toStdString();
}

// Sends three mails with a stale link set beforehand in each: one whose documents are published,
// one whose upload fails, and one with a single document. The body may carry a link in the first
// case alone, and it must be the new one.
TEST_F(PublicacionReal, ElCorreoConEnlaceLlevaSoloUnEnlaceBuenoYActual)
{
    ASSERT_TRUE(Servidor(200));
    FrmEnviar &f = Abrir();
    f.FijarCampo(QStringLiteral("Para"), QStringLiteral("compras@x.test"));
    f.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Factura"));
    // The page in a folder with a dot in its name: its extension is the file's own.
    ASSERT_TRUE(QDir(temporal.path()).mkdir(QStringLiteral("ana.perez")));
    const QString enCarpeta = temporal.filePath(QStringLiteral("ana.perez/FrmConsCpteVtas.htm"));
    ASSERT_TRUE(QFile::copy(pagina, enCarpeta));
    // The double semicolon leaves an empty piece between the two files. It must not be published
    // or attached, so two uploads and two attachments are expected.
    f.txtAttach->setText(enCarpeta + QStringLiteral(";;") + adjunto);
    f.LinkDocumento() = QStringLiteral("https://viejo/enlace.pdf");
    guion->Dialogo([](QDialog &) { return int(QDialog::Accepted); });
    f.cmdSend_Click();
    ASSERT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 2);
    // The second entry first, under its own name (the page may refer to it by that name).
    const QString mes = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    EXPECT_EQ(Subida(0)["ruta_destino"].toString(), "/Clientes/123/" + mes + "/remito año.pdf");
    const QString pagina0 = Subida(1)["ruta_destino"].toString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^/Clientes/123/%1/%2_\\d{14}_[a-z0-9]{10}\\.htm$")
                               .arg(mes, QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))))
            .match(pagina0)
            .hasMatch())
        << pagina0.toStdString();
    const QJsonObject m = LeerCorreo(Archivos(recibidos.path(), QStringLiteral("*.eml")).at(0));
    // When the publication succeeds, the body is replaced by one line with the page's address; the
    // files themselves are still attached.
    EXPECT_EQ(m["html"].toString().trimmed(),
        "Adjunto link con la informacion: https://" + host + pagina0);
    EXPECT_EQ(m["adjuntos"].toArray().size(), 2);
    // Deletes the screen at once instead of waiting for its deferred deletion, so that the next
    // Abrir builds a new one.
    delete Sesion::Actual().Modulo<EstadoEnvio>().pantalla.data();

    // A failed publication is never mailed as a link: the page goes as it is.
    ASSERT_TRUE(Servidor(500));
    FrmEnviar &g = Abrir();
    g.FijarCampo(QStringLiteral("Para"), QStringLiteral("compras@x.test"));
    g.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Factura"));
    g.txtAttach->setText(pagina + QLatin1Char(';') + adjunto);
    g.LinkDocumento() = QStringLiteral("https://viejo/enlace.pdf");
    // One failure box is queued although the list has two documents. The confirmation of the mail
    // follows it, as the failed upload does not stop the send.
    guion->MsgBox(vb::OK, QStringLiteral("Error en la subida: 500"));
    guion->Dialogo([](QDialog &) { return int(QDialog::Accepted); });
    g.cmdSend_Click();
    const QStringList emls = Archivos(recibidos.path(), QStringLiteral("*.eml"));
    ASSERT_EQ(emls.size(), 2);
    EXPECT_TRUE(
        LeerCorreo(emls.at(1))["html"].toString().startsWith(QLatin1String("<HTML><HEAD>")));
    Procesar();
    delete Sesion::Actual().Modulo<EstadoEnvio>().pantalla.data();

    // One document (the empty piece after it names none): nothing is published, and the
    // earlier link is not mailed either.
    ASSERT_TRUE(Servidor(200));
    // Both servers write to the same folder, so the count is taken just before the send and
    // compared afterwards, instead of expecting a fixed number.
    const qsizetype subidas = Archivos(subidos.path(), QStringLiteral("*.body")).size();
    FrmEnviar &h = Abrir();
    h.FijarCampo(QStringLiteral("Para"), QStringLiteral("compras@x.test"));
    h.FijarCampo(QStringLiteral("Asunto"), QStringLiteral("Factura"));
    h.LinkDocumento() = QStringLiteral("https://viejo/enlace.pdf");
    guion->Dialogo([](QDialog &) { return int(QDialog::Accepted); });
    h.cmdSend_Click();
    EXPECT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), subidas);
    const QStringList todos = Archivos(recibidos.path(), QStringLiteral("*.eml"));
    ASSERT_EQ(todos.size(), 3);
    const QString html = LeerCorreo(todos.at(2))["html"].toString();
    EXPECT_TRUE(html.startsWith(QLatin1String("<HTML><HEAD>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QLatin1String("viejo")));
}

// Export mode of the budget link: the budget's report run as HTML and as the attachment,
// the document published in the customer's budgets folder with its own extension, recorded
// once among the account's related files, the message the link line; nothing published or
// recorded without the document or after a failed upload.
TEST_F(PublicacionReal, ElPresupuestoSeExportaPublicaYRegistra)
{
    ASSERT_TRUE(Servidor(200));
    Ajuste("ServidorPortal", QStringLiteral("portal.test"));
    Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
             "'GENERALINKPRESPUESTO', 'SI')");
    // The budget 0001-00000007X of 1130001: the demo invoice's header and lines as a budget.
    Ejecutar("CREATE TEMP TABLE C AS SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE = "
             "'000100000090A'; UPDATE C SET TC = 'PR  ', IDCOMPROBANTE = '000100000007X', "
             "NUMERO = '00000007', LETRA = 'X'; INSERT INTO V_MV_CPTE SELECT * FROM C; "
             "CREATE TEMP TABLE I AS SELECT * FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = "
             "'000100000090A'; UPDATE I SET TC = 'PR  ', IDCOMPROBANTE = '000100000007X'; "
             "INSERT INTO V_MV_CPTEINSUMOS SELECT * FROM I");
    // The repository's budget form for the budget's key ("PR-X").
    Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
        = [](const QString &clave, const QString &, std::array<QString, 4> &a, const QString &) {
              // The four report names get the same file, built from the part of the key before the
              // hyphen: "PR-X" gives PR.RPT in the repository's report folder.
              a.fill(QStringLiteral(QV_DIR_REPORTES "/") + clave.section(QLatin1Char('-'), 0, 0)
                  + QStringLiteral(".RPT"));
              return a[0];
          };
    const QString id = QStringLiteral("000100000007X");
    FrmEnviar &f = Abrir();
    f.TC = QStringLiteral("PR");
    f.IdComprobante = id;
    f.Cuenta = QStringLiteral("1130001");
    f.FijarCampo(QStringLiteral("Para"), QStringLiteral("compras@x.test"));
    // Both texts are filled by ObtenerLink. Left empty, they make it export the budget itself; a
    // path in archivo would be taken as an export already made. The local adjunto hides the
    // fixture's field of that name for the rest of this test.
    QString archivo, adjunto;
    ASSERT_TRUE(f.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000007"),
        QStringLiteral("X"), false, archivo, adjunto));
    // The page is named after the account and must be gone once its text has been used. The
    // attachment is the account followed by a 1, "11300011", and stays, next to the report
    // snapshot it was made from.
    EXPECT_EQ(QFileInfo(archivo).fileName(), "1130001.htm");
    EXPECT_FALSE(QFile::exists(archivo));
    EXPECT_EQ(QFileInfo(adjunto).fileName(), "11300011.PDF");
    EXPECT_TRUE(QFile::exists(QFileInfo(adjunto).absolutePath() + "/11300011.RPT"));
    EXPECT_TRUE(adjunto.startsWith(PreparacionEnvio::CarpetaEnvios()));
    ASSERT_TRUE(Leer(adjunto).startsWith("%PDF"));
    ASSERT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 1);
    EXPECT_EQ(Subida(0)["ruta_destino"].toString(), "/Clientes/123/PRESUPUESTOS/" + id + ".PDF");
    // The upload body wraps the file in multipart headers, so the test looks for the attachment's
    // bytes inside it instead of comparing the whole.
    EXPECT_TRUE(Leer(subidos.filePath(QStringLiteral("000.body"))).contains(Leer(adjunto)));
    EXPECT_TRUE(FilasSon("SELECT CUENTA, RUTA_ARCHIVO, OBSERVACIONES, ESPRESUPUESTO, "
                         "NROPRESUPUESTO FROM MA_CUENTAS_ARCHIVOS_RELACIONADOS",
        {{"1130001", id + ".PDF", id + ".PDF", "true", id}}));
    const QString contacto = Uno("SELECT IDCONTACTO FROM MA_CONTACTOS WHERE EMAIL = "
                                 "'compras@x.test'");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^<a href='https://portal\\.test/ac/"
                                                  "budget_file\\?id=\\d{21}&ib=106&idc=%1'> "
                                                  "'LINK PARA VISUALIZAR Y FIRMAR NUESTRA "
                                                  "PROPUESTA, AQUI' </a>\\.$")
                                       .arg(contacto))
                    .match(f.Mensaje->toPlainText())
                    .hasMatch())
        << f.Mensaje->toPlainText().toStdString();
    EXPECT_EQ(f.txtAttach->text(), adjunto);
    // The message is now the link line, so the preview is hidden and the text box is what the user
    // sees before sending.
    EXPECT_TRUE(f.MostrarAntes);
    EXPECT_TRUE(f.WebBrowser1->isHidden());

    // A spreadsheet goes as one; the budget stays recorded once.
    Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
             "'EMAIL_FORMATOADJUNTO', 'XLS')");
    // The paths from the first export must be cleared, or the next call would take the page,
    // already deleted, as a given export.
    archivo.clear();
    adjunto.clear();
    ASSERT_TRUE(f.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000007"),
        QStringLiteral("X"), false, archivo, adjunto));
    EXPECT_EQ(QFileInfo(adjunto).fileName(), "11300011.XLS");
    // "PK" is how a zip container begins, so the content really is a spreadsheet package and not a
    // PDF under another extension.
    EXPECT_TRUE(Leer(adjunto).startsWith("PK"));
    EXPECT_EQ(Subida(1)["ruta_destino"].toString(), "/Clientes/123/PRESUPUESTOS/" + id + ".XLS");
    EXPECT_EQ(Cuenta("FROM MA_CUENTAS_ARCHIVOS_RELACIONADOS"), 1);

    // A given export that is not there: nothing is published.
    archivo = temporal.filePath(QStringLiteral("no-esta.htm"));
    // A given export that is missing raises an error, whereas a failed upload below returns false.
    // A caller has to handle both.
    EXPECT_THROW(f.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000007"),
                     QStringLiteral("X"), false, archivo, adjunto),
        ErrorVB);
    EXPECT_EQ(Archivos(subidos.path(), QStringLiteral("*.body")).size(), 2);

    // A failed upload (the server is gone) records nothing and leaves the message as it was.
    Ejecutar("DELETE FROM MA_CUENTAS_ARCHIVOS_RELACIONADOS");
    // Stops the server while the settings still hold its port, so the export works and the upload
    // then finds nobody there.
    servidor.reset();
    f.Mensaje->setPlainText(QStringLiteral("Hola"));
    archivo.clear();
    adjunto.clear();
    guion->MsgBox(vb::OK, QStringLiteral("Se produjo un error: "));
    EXPECT_FALSE(f.ObtenerLink(QStringLiteral("0001"), QStringLiteral("00000007"),
        QStringLiteral("X"), false, archivo, adjunto));
    EXPECT_EQ(Cuenta("FROM MA_CUENTAS_ARCHIVOS_RELACIONADOS"), 0);
    EXPECT_EQ(f.Mensaje->toPlainText(), "Hola");
}

// Covers the file dialogs with publication closed: adding attachments to the mail, choosing
// pictures for the instant message, and cancelling both.
TEST_F(PublicacionReal, AgregarYBuscarSumanArchivosEImagenes)
{
    Ajuste("Publicacion", QStringLiteral("NO"));
    FrmEnviar &f = Abrir();
    // Three files at once, in the dialog with the program's own title and filters.
    const QString hoja = temporal.filePath(QStringLiteral("lista.xlsx"));
    const QString nota = temporal.filePath(QStringLiteral("nota.rtf"));
    Escribir(hoja, "PK");
    Escribir(nota, "{\\rtf1 }");
    guion->Dialogo([&](QDialog &d) {
        auto &elegir = static_cast<QFileDialog &>(d);
        EXPECT_EQ(elegir.windowTitle(), "Select File Attachment(s)");
        EXPECT_EQ(elegir.fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(elegir.nameFilters(),
            QStringList({"All Files (*)", "HTML Files (*.htm *.html *.shtml)",
                "Images (*.bmp *.jpg *.gif)"}));
        EXPECT_EQ(elegir.selectedNameFilter(), "All Files (*)");
        elegir.setDirectory(temporal.path());
        // The names go in quotes and separated by spaces, the form in which the dialog's name box
        // takes several files. The quotes matter, as the first name contains a space.
        elegir.selectFile(QStringLiteral("\"remito año.pdf\" \"lista.xlsx\" \"nota.rtf\""));
        return int(QDialog::Accepted);
    });
    f.cmdBrowse_Click();
    // The list already ended in a semicolon and the new files are added after another one, so the
    // double semicolon is expected and harmless to the later steps.
    EXPECT_EQ(f.txtAttach->text(), pagina + ";;" + adjunto + ";" + hoja + ";" + nota);
    // Cancelled: said so, nothing added.
    guion->Dialogo([](QDialog &) { return int(QDialog::Rejected); })
        .MsgBox(vb::OK, QStringLiteral("No se eligió ningún archivo"));
    f.cmdBrowse_Click();
    EXPECT_EQ(f.txtAttach->text(), pagina + ";;" + adjunto + ";" + hoja + ";" + nota);

    QImage foto(300, 200, QImage::Format_RGB32);
    foto.fill(Qt::blue);
    const QString ruta = temporal.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(foto.save(ruta));
    // Off the gate nothing is published, and the operator is told for each document.
    for (int i = 0; i < 4; ++i)
        guion->MsgBox(vb::OK, QStringLiteral("no está habilitada"));
    f.optMetodoEnvio_Click(1);
    // Four boxes were queued, for the page and the three added files. None left over means that
    // each document raised its own and the empty piece of the list raised none.
    EXPECT_FALSE(guion->Pendientes());
    // The chosen file is kept until its reduced copy exists (here the images folder cannot
    // be made).
    const QString imagenes = Carpetas::Unir(Carpetas::Programa(), QStringLiteral("IMAGENES"));
    // A plain file put in the place of the folder IMAGENES makes it impossible to create the
    // folder, whatever rights the user running the test has.
    QDir(imagenes).removeRecursively();
    Escribir(imagenes, "no es carpeta");
    // The path comes with spaces around it, and RutaImagen must hold it trimmed. It still names
    // the chosen file, since no reduced copy could be made.
    guion->Archivo(" " + ruta + " ");
    f.CmdBuscar_Click();
    EXPECT_EQ(f.TextoCampo(QStringLiteral("RutaImagen")), ruta);
    // With the plain file out of the way the folder can be created, and choosing the same picture
    // again must now give the reduced copy.
    QFile::remove(imagenes);
    guion->Archivo(ruta).MsgBox(vb::OK, QStringLiteral("no está habilitada"));
    f.CmdBuscar_Click();
    const QString reducida = f.TextoCampo(QStringLiteral("RutaImagen"));
    EXPECT_TRUE(reducida.contains(QLatin1String("/IMAGENES/thumbs5/"))) << reducida.toStdString();
    EXPECT_EQ(QImage(reducida).size(), QSize(300, 200));
    EXPECT_FALSE(f.PicLogo->pixmap().isNull());
    // Kept before the cancelled search, to show that cancelling changes neither the picture nor
    // the text.
    const QString mensaje = f.txtMensajeWhatsapp->toPlainText();
    guion->Archivo(QString());
    f.CmdBuscar_Click(); // cancelled: nothing changes
    EXPECT_EQ(f.TextoCampo(QStringLiteral("RutaImagen")), reducida);
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(), mensaje);

    // The message goes without links.
    f.txtParaWhatsapp->setText(QStringLiteral("3515551234"));
    f.cmdEnviarWhatsapp_Click();
    ASSERT_EQ(abiertos.size(), 1);
    EXPECT_FALSE(QUrlQuery(QUrl(abiertos.at(0)).query())
                     .queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded)
                     .contains(QLatin1String("https://")));
    EXPECT_TRUE(Archivos(subidos.path(), QStringLiteral("*.body")).isEmpty());
}
