// A voucher's documents made ready for its mail and the automatic sending rules: the files of
// each attachment format, the rule chosen for a voucher type, and the mail that reaches a real
// SMTP server on 127.0.0.1 (or does not, when a document is missing).

#include "Carpetas.h"
#include "DialogosGuion.h"
#include "EnvioComprobante.h"
#include "FrmEnviar.h"
#include "ImprimirComprobante.h"
#include "ListaVisual.h"
#include "PreparacionEnvio.h"
#include "ReglasEnvio.h"
#include "RevisionVentana.h"
#include "ServidoresLocales.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "VistaPreviaReporte.h"
#include "clsArchivoIni.h"
#include "clsReportes.h"
#include "clsUtilidades.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBrowser>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QString Usuario = QStringLiteral("demo@x.test");
const QString Clave = QStringLiteral("clave-de-prueba");
const QString Factura = QStringLiteral("000100000090A"); // the demo invoice of 1130001

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The demo database with the report forms of the repository and a temporary folder of its
// own; "FALTA" names a form that is not there.
class Preparacion : public SesionDeVenta
{
protected:
    void SetUp() override
    {
        SesionDeVenta::SetUp();
        // The form of a key with its letter ("FC-A") is the type's; the test's own forms first.
        Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
            = [this](const QString &clave, const QString &, std::array<QString, 4> &a,
                  const QString &) {
                  const QString tipo = clave.section(QLatin1Char('-'), 0, 0);
                  a.fill(formularios.value(
                      tipo, QStringLiteral(QV_DIR_REPORTES "/") + tipo + QStringLiteral(".RPT")));
                  return a[0];
              };
    }
    void TearDown() override
    {
        if (auto &p = Sesion::Actual().Modulo<EstadoEnvio>().pantalla)
            delete p.data();
        QCoreApplication::processEvents();
        SesionDeVenta::TearDown();
    }
    static void Formato(const QString &valor)
    {
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = "
                                "'EMAIL_FORMATOADJUNTO'; INSERT INTO TA_CONFIGURACION (GRUPO, "
                                "CLAVE, VALOR) VALUES ('DATOS', 'EMAIL_FORMATOADJUNTO', '%1')")
                     .arg(valor));
    }
    static void FaltaElFormulario()
    {
        Sesion::Actual().Modulo<ServiciosImpresion>().nombreReporte
            = [](const QString &, const QString &, std::array<QString, 4> &a, const QString &) {
                  a.fill(QStringLiteral("/no/hay/FALTA.RPT"));
                  return a[0];
              };
    }

    // The payment order 0001-00000050X to the supplier 2110001 with a VAT withholding.
    static void OrdenDePago()
    {
        Ejecutar("INSERT INTO V_MV_CPTE (FECHA, TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, NOMBRE, "
                 "IMPORTE, SUCURSAL, NUMERO, LETRA) VALUES ('2026-03-04 11:05:00', 'PG  ', "
                 "'000100000050X', 0, '2110001', 'MOLINO SAN JOSE S.A.', 950, '0001', '00000050', "
                 "'X');"
                 "INSERT INTO MV_ASIENTOS (TC, SUCURSAL, NUMERO, LETRA, CUENTA, [Debe-Haber], "
                 "IMPORTE, MONEDA, COTIZACION, DETALLE, LIVA_RET_PERC) VALUES ('PG', '0001', "
                 "'00000050', 'X', '1110101', 'H', 950, '   1', 1, 'Pago', NULL), ('PG', '0001', "
                 "'00000050', 'X', '2110001', 'D', 1000, '   1', 1, 'Pago', 50)");
    }

    GuionDialogos guion;
    QMap<QString, QString> formularios;
};

} // namespace

// Each attachment format: the file the report run writes, the one attached (for PDF a
// converted copy), every preparation in a folder of its own even within one second.
TEST_F(Preparacion, ArchivosPorFormato)
{
    struct Caso
    {
        QString ajuste, corrida, adjunto;
        QByteArray comienzo;
    };
    const Caso casos[] = {
        {"", "1130001_FC1.RPT", "1130001_FC1.PDF", "%PDF"},
        {"pdf", "1130001_FC1.RPT", "1130001_FC1.pdf", "%PDF"},
        {"RPT", "1130001_FC1.RPT", "1130001_FC1.RPT", "{"},
        {"HTML", "1130001_FC1.HTML", "1130001_FC1.HTML", "<"},
        {"htm", "1130001_FC1.htm", "1130001_FC1.htm", "<"},
        {"RTF", "1130001_FC1.RTF", "1130001_FC1.RTF", "{\\rtf"},
        {"XLS", "1130001_FC1.XLS", "1130001_FC1.XLS", "PK"},
    };
    QStringList carpetas;
    for (const Caso &c : casos) {
        Formato(c.ajuste);
        PreparacionEnvio p;
        QString cuenta = QStringLiteral("1130001");
        const auto lista = p.PrepararDocumentoEnvio(cuenta, QStringLiteral("FC"), Factura, false);
        ASSERT_TRUE(lista) << c.ajuste.toStdString();
        EXPECT_EQ(*lista, QDir(p.Carpeta()).filePath(c.adjunto));
        EXPECT_TRUE(QFileInfo::exists(QDir(p.Carpeta()).filePath(c.corrida)));
        EXPECT_TRUE(Leer(*lista).startsWith(c.comienzo)) << c.ajuste.toStdString();
        EXPECT_TRUE(p.Carpeta().startsWith(PreparacionEnvio::CarpetaEnvios()));
        EXPECT_FALSE(carpetas.contains(p.Carpeta()));
        carpetas << p.Carpeta();
    }
    EXPECT_TRUE(Leer(QDir(carpetas[0]).filePath("1130001_FC1.PDF")).contains("/Type /Page"));

    // A blank account: the names start with the voucher id, which the caller gets back.
    Formato({});
    PreparacionEnvio p;
    QString cuenta = QStringLiteral("  ");
    const auto lista = p.PrepararDocumentoEnvio(cuenta, QStringLiteral("fc"), Factura, false);
    ASSERT_TRUE(lista);
    EXPECT_EQ(cuenta, Factura);
    EXPECT_EQ(QFileInfo(*lista).fileName(), Factura + QStringLiteral("_fc1.PDF"));
    // An account that looks like a path stays a file name inside the folder.
    cuenta = QStringLiteral("../../x");
    const auto otra = p.PrepararDocumentoEnvio(cuenta, QStringLiteral("FC"), Factura, false);
    ASSERT_TRUE(otra);
    EXPECT_EQ(QFileInfo(*otra).absolutePath(), p.Carpeta());
}

// Old preparations go; what cannot be prepared is told and gives nothing to send.
TEST_F(Preparacion, AntiguasYFallas)
{
    const QString vieja
        = QDir(PreparacionEnvio::CarpetaEnvios()).filePath(QStringLiteral("01-02-2026/10.00.00"));
    ASSERT_TRUE(QDir().mkpath(vieja));
    const struct timespec hace[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, vieja.toLocal8Bit().constData(), hace, 0), 0);
    PreparacionEnvio p;
    QString cuenta = QStringLiteral("1130001");
    ASSERT_TRUE(p.PrepararDocumentoEnvio(cuenta, QStringLiteral("FC"), Factura, false));
    EXPECT_FALSE(QFileInfo::exists(vieja));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(vieja).absolutePath()));
    EXPECT_TRUE(QFileInfo(p.Carpeta()).isDir());

    guion->MsgBox(vb::OK, QStringLiteral("El comprobante FC 0001-00000404A no existe."));
    EXPECT_FALSE(p.PrepararDocumentoEnvio(
        cuenta, QStringLiteral("FC"), QStringLiteral("000100000404A"), false));

    Formato(QStringLiteral("DOC"));
    guion->MsgBox(vb::OK, QStringLiteral("El formato de adjunto \"DOC\""));
    EXPECT_FALSE(p.PrepararDocumentoEnvio(cuenta, QStringLiteral("FC"), Factura, false));
    Formato({});

    // A report run that writes nothing: the dispatcher's notice, then this one.
    FaltaElFormulario();
    guion->MsgBox(vb::OK, QStringLiteral("No se encuentra el Formulario"));
    guion->MsgBox(vb::OK,
        QStringLiteral("No se generó el documento FC del comprobante FC "
                       "0001-00000090A"));
    EXPECT_FALSE(p.PrepararDocumentoEnvio(cuenta, QStringLiteral("FC"), Factura, false));

    // A temporary folder where no folder can be made (a file stands in its way).
    const QString archivo = temporal.filePath(QStringLiteral("soy-un-archivo"));
    QFile(archivo).open(QIODevice::WriteOnly);
    qputenv("temp", "1");
    qputenv("tmp", archivo.toLocal8Bit());
    guion->MsgBox(vb::OK, QStringLiteral("No se pudo crear la carpeta de los documentos a enviar"));
    const auto sinCarpeta = p.PrepararDocumentoEnvio(cuenta, QStringLiteral("FC"), Factura, false);
    qunsetenv("temp");
    qunsetenv("tmp");
    EXPECT_FALSE(sinCarpeta);
    EXPECT_FALSE(guion->Pendientes());
}

// The rule of a voucher type: its entry named whole, active rules only, in the order of
// their event; the type never reaches the SQL.
TEST_F(Preparacion, TablaDeReglas)
{
    Ejecutar("DELETE FROM V_MA_EMAIL; INSERT INTO V_MA_EMAIL (EVENTO, CODIGOACTIVADOR, BAJA, "
             "SINCONFIRMACION, DE, PARA, ASUNTO, MENSAJE) VALUES "
             "('C_FACTURAS', 'FC', 0, 0, 'c@x.test', NULL, 'C', NULL), "
             "('A_COMPRAS', 'FCC', 0, NULL, 'a@x.test', NULL, 'A', NULL), "
             "('B_VENTAS', 'FC; NC,ND  PR', 0, 1, 'b@x.test', 'p@x.test', 'B', 'Hola'), "
             "('0_BAJA', 'FC NC', 1, 1, 'z@x.test', NULL, 'Z', NULL)");
    const struct
    {
        const char *tc, *evento;
    } casos[] = {{"FC", "B_VENTAS"}, {" nc ", "B_VENTAS"}, {"PR", "B_VENTAS"}, {"FCC", "A_COMPRAS"},
        {"F", ""}, {"", ""}, {"FC'--", ""}, {"%", ""}};
    for (const auto &c : casos) {
        const auto r = BuscarReglaEnvio(Bd(), QString::fromLatin1(c.tc));
        EXPECT_EQ(r ? r->Evento : QString(), QString::fromLatin1(c.evento)) << c.tc;
    }
    const auto b = BuscarReglaEnvio(Bd(), QStringLiteral("FC"));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->SinConfirmacion, std::optional<bool>(true));
    EXPECT_EQ(b->Mensaje, "Hola");
    EXPECT_EQ(BuscarReglaEnvio(Bd(), QStringLiteral("FCC"))->SinConfirmacion, std::nullopt);

    // The message boxes: the direct mode fills only the empty ones, a rule replaces them.
    const DatosMensaje d{QStringLiteral("FC"), Factura, QStringLiteral("1130001"),
        QStringLiteral("ALMACEN GARCIA"), QStringLiteral("a@x.test;b@x.test"),
        QStringLiteral("ventas@x.test")};
    const CamposMensaje vacios{QStringLiteral(" "), {}, {}, QStringLiteral("cuerpo")};
    const CamposMensaje directo = CompletarCampos(vacios, d, nullptr);
    EXPECT_EQ(directo.De, "ventas@x.test");
    EXPECT_EQ(directo.Para, "a@x.test;b@x.test");
    EXPECT_EQ(directo.Asunto, "FC 000100000090A ALMACEN GARCIA");
    EXPECT_EQ(directo.Mensaje, "cuerpo");
    const CamposMensaje llenos{
        QStringLiteral("yo@x.test"), QStringLiteral("el@x.test"), QStringLiteral("Mi asunto"), {}};
    const CamposMensaje conservados = CompletarCampos(llenos, d, nullptr);
    EXPECT_EQ(conservados.De, "yo@x.test");
    EXPECT_EQ(conservados.Para, "el@x.test");
    EXPECT_EQ(conservados.Asunto, "Mi asunto");
    DatosMensaje sinContactos = d;
    sinContactos.Destinatarios.clear();
    const CamposMensaje regla = CompletarCampos(llenos, sinContactos, &*b);
    EXPECT_EQ(regla.De, "b@x.test");
    EXPECT_EQ(regla.Para, "p@x.test");
    EXPECT_EQ(regla.Asunto, "B(FC 000100000090A) ALMACEN GARCIA");
    EXPECT_EQ(regla.Mensaje, "Hola");
}

namespace {

// The preparation with the demo user's account on a real SMTP server.
class EnvioComprobante : public Preparacion
{
protected:
    void SetUp() override
    {
        Preparacion::SetUp();
        ASSERT_TRUE(certificados.Crear());
        ASSERT_TRUE(smtp.Iniciar(ScriptSmtp,
            {recibidos.path(), certificados.cert(), certificados.clave(), Usuario, Clave}));
        clsArchivoIni m(Carpetas::Unir(Carpetas::Programa(), QStringLiteral("Morvelt.INI")));
        m.Escribir(QStringLiteral("Envio"), QStringLiteral("CertificadosCA"), certificados.ca());
        m.Escribir(
            QStringLiteral("Envio"), QStringLiteral("SegundosConexion"), QStringLiteral("5"));
        m.Escribir(QStringLiteral("Envio"), QStringLiteral("SegundosTotal"), QStringLiteral("20"));
        Ejecutar(QStringLiteral("UPDATE TA_USUARIOS SET EMAIL_USUARIO = '%1', EMAIL_PASSWORD = "
                                "'%2', EMAIL_SERVER = 'Otro', EMAIL_SERVEROTRO = '127.0.0.1' "
                                "WHERE NOMBRE = 'DEMO'; DELETE FROM TA_CONFIGURACION WHERE "
                                "CLAVE LIKE 'EMAIL%'; INSERT INTO TA_CONFIGURACION (GRUPO, "
                                "CLAVE, VALOR) VALUES ('DATOS', 'EMAIL_PUERTO', '%3'); "
                                "UPDATE VT_CLIENTES SET FAX = '351 555-0001' WHERE CODIGO = "
                                "'1130001'; DELETE FROM V_MA_EMAIL")
                     .arg(Usuario, clsUtilidades::Codificar(Clave))
                     .arg(smtp.Puerto()));
    }
    static void Regla(const QString &sinConfirmacion)
    {
        Ejecutar(QStringLiteral("INSERT INTO V_MA_EMAIL (EVENTO, CODIGOACTIVADOR, BAJA, "
                                "SINCONFIRMACION, DE, PARA, ASUNTO, MENSAJE) VALUES ('FACTURA', "
                                "'FC NC', 0, %1, 'ventas@x.test', 'respaldo@x.test', 'Su "
                                "factura ', 'Le enviamos su factura.')")
                     .arg(sinConfirmacion));
    }
    QStringList Recibidos() const
    {
        QStringList r;
        for (const QString &n :
            QDir(recibidos.path()).entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name))
            r << QDir(recibidos.path()).filePath(n);
        return r;
    }
    // The screen's "sent" notice.
    void Aviso()
    {
        guion->Dialogo([](QDialog &) { return int(QDialog::Accepted); });
    }

    CertificadosPrueba certificados;
    QTemporaryDir recibidos;
    ServidorPython smtp;
};

} // namespace

// A rule without confirmation: the invoice goes out at once as PDF with the rule's sender,
// subject and body to the account's address, and the send is logged.
TEST_F(EnvioComprobante, ReglaSinConfirmacionEnviaElPdf)
{
    Regla(QStringLiteral("1"));
    QString cuenta = QStringLiteral("1130001");
    bool pantalla = false, forzar = false;
    Aviso();
    VerificaeMail(cuenta, QStringLiteral("FC"), Factura, pantalla, forzar, {});
    EXPECT_FALSE(guion->Pendientes());
    const QStringList emls = Recibidos();
    ASSERT_EQ(emls.size(), 1);
    const QJsonObject m = LeerCorreo(emls.at(0));
    EXPECT_EQ(m["to"].toString(), "almacen.garcia@gmail.com");
    EXPECT_EQ(m["reply_to"].toString(), "ventas@x.test");
    EXPECT_EQ(m["subject"].toString(), "Su factura (fc 000100000090a) almacen garcia");
    EXPECT_TRUE(m["texto"].toString().contains("Le enviamos su factura."));
    const QJsonArray adjuntos = m["adjuntos"].toArray();
    ASSERT_EQ(adjuntos.size(), 1);
    EXPECT_EQ(adjuntos[0].toArray()[0].toString(), "1130001_FC1.PDF");
    EXPECT_TRUE(
        QByteArray::fromHex(adjuntos[0].toArray()[1].toString().toLatin1()).startsWith("%PDF"));
    EXPECT_TRUE(FilasSon("SELECT TC, IDCOMPROBANTE, CUENTA, STATUS FROM V_MA_EMAILMOV",
        {{"FC", Factura, "1130001", "OK"}}));
    EXPECT_TRUE(Sesion::Actual().Modulo<EstadoEnvio>().pantalla.isNull());
}

// A rule that asks: the screen is shown filled in (no preview, the customer's number); the
// operator sends. No rule for the type, or the report window asked for: nothing is sent.
TEST_F(EnvioComprobante, ReglaConConfirmacionMuestraLaPantalla)
{
    Regla(QStringLiteral("NULL"));
    QString cuenta = QStringLiteral("1130001");
    bool pantalla = false, forzar = false;
    guion->Dialogo([this](QDialog &d) {
        auto &f = static_cast<FrmEnviar &>(d);
        EXPECT_EQ(f.TextoCampo(QStringLiteral("De")), "ventas@x.test");
        EXPECT_EQ(f.TextoCampo(QStringLiteral("Para")), "almacen.garcia@gmail.com");
        EXPECT_EQ(
            f.TextoCampo(QStringLiteral("Asunto")), "Su factura (FC 000100000090A) ALMACEN GARCIA");
        EXPECT_TRUE(f.txtAttach->text().endsWith(QLatin1String("/1130001_FC1.PDF")));
        EXPECT_EQ(f.txtParaWhatsapp->text(), "351 555-0001");
        EXPECT_TRUE(f.WebBrowser1->isHidden());
        EXPECT_TRUE(f.MostrarAntes);
        f.show();
        RevisarVentana(f, QStringLiteral("FrmEnviar_VerificaeMail"));
        Aviso();
        f.cmdSend_Click();
        return int(QDialog::Accepted);
    });
    VerificaeMail(cuenta, QStringLiteral("FC"), Factura, pantalla, forzar, {});
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(Recibidos().size(), 1);

    VerificaeMail(cuenta, QStringLiteral("RM"), Factura, pantalla, forzar, {});
    EXPECT_EQ(Recibidos().size(), 1);
    EXPECT_EQ(Cuenta("FROM V_MA_EMAILMOV"), 1);
}

// The direct mode: the fixed address, the screen's sender and default subject; a missing
// form leaves the mail unsent whatever the mode.
TEST_F(EnvioComprobante, ModoDirectoYReporteFallido)
{
    auto &estado = Sesion::Actual().Modulo<EstadoEnvio>();
    estado.gModoEnvio = 1; // the last send ran with "ENVIO AUTOMATICO"
    Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', 'EMAIL_DE', "
             "'cobranzas@x.test')");
    QString cuenta = QStringLiteral("1130001");
    bool pantalla = true, forzar = true;
    Aviso();
    VerificaeMail(
        cuenta, QStringLiteral("FC"), Factura, pantalla, forzar, QStringLiteral("fijo@x.test"));
    EXPECT_FALSE(pantalla);
    ASSERT_EQ(Recibidos().size(), 1);
    const QJsonObject m = LeerCorreo(Recibidos().at(0));
    EXPECT_EQ(m["to"].toString(), "fijo@x.test");
    EXPECT_EQ(m["reply_to"].toString(), "cobranzas@x.test");
    EXPECT_EQ(m["subject"].toString(), "Fc 000100000090a almacen garcia");
    EXPECT_EQ(m["adjuntos"].toArray().size(), 1);

    Regla(QStringLiteral("1"));
    FaltaElFormulario();
    for (bool directo : {true, false}) {
        guion->MsgBox(vb::OK, QStringLiteral("No se encuentra el Formulario"));
        guion->MsgBox(vb::OK, QStringLiteral("El correo no se envía."));
        forzar = directo;
        VerificaeMail(cuenta, QStringLiteral("FC"), Factura, pantalla, forzar, {});
        EXPECT_FALSE(guion->Pendientes());
    }
    EXPECT_EQ(Recibidos().size(), 1);
    EXPECT_EQ(Cuenta("FROM V_MA_EMAILMOV"), 1);
    EXPECT_TRUE(estado.pantalla.isNull());
}

namespace {

struct VistaGrabada : VistaPreviaReporte
{
    void Mostrar(std::shared_ptr<const ListaVisual>, bool) override { ++*vistas; }
    std::shared_ptr<int> vistas = std::make_shared<int>(0);
};

} // namespace

// A payment order with only a VAT withholding: its own document, then the certificate; the
// report window asked for instead shows both runs and leaves nothing to send.
TEST_F(Preparacion, OrdenDePagoConCertificado)
{
    QTemporaryDir formas;
    QFile f(formas.filePath(QStringLiteral("RETIVA.RPT")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report page="A4" title="Certificado"><source><table name="V_MV_CPTE"/></source>
<detail height="10"><text x="0" y="0" w="150" h="6">CERTIFICADO DE RETENCION DE IVA {V_MV_CPTE.NOMBRE}</text></detail>
</report>
)");
    f.close();
    formularios.insert(QStringLiteral("RETIVA"), f.fileName());
    OrdenDePago();
    PreparacionEnvio p;
    QString cuenta = QStringLiteral("2110001");
    const auto lista = p.PrepararDocumentoEnvio(
        cuenta, QStringLiteral("PG"), QStringLiteral("000100000050X"), false);
    ASSERT_TRUE(lista);
    const QDir d(p.Carpeta());
    EXPECT_EQ(*lista, d.filePath("2110001_PG1.PDF") + ";" + d.filePath("2110001_IVA1.PDF"));
    EXPECT_TRUE(Leer(d.filePath("2110001_PG1.PDF")).startsWith("%PDF"));
    EXPECT_TRUE(Leer(d.filePath("2110001_IVA1.PDF")).startsWith("%PDF"));
    EXPECT_FALSE(QFileInfo::exists(d.filePath("2110001_GAN1.RPT")));

    auto vista = std::make_unique<VistaGrabada>();
    const auto vistas = vista->vistas;
    Reportes().FijarVistaPrevia(std::move(vista));
    const auto enPantalla = p.PrepararDocumentoEnvio(
        cuenta, QStringLiteral("PG"), QStringLiteral("000100000050X"), true);
    ASSERT_TRUE(enPantalla);
    EXPECT_EQ(*enPantalla, QString());
    EXPECT_EQ(*vistas, 2);
}

// A run-time error while the documents are prepared, passed over by the operator, still
// leaves the mail unsent: it would go without them.
TEST_F(EnvioComprobante, ErrorAlPrepararNoEnvia)
{
    Ejecutar("INSERT INTO V_MA_EMAIL (EVENTO, CODIGOACTIVADOR, BAJA, SINCONFIRMACION, DE) "
             "VALUES ('PAGOS', 'PG', 0, 1, 'pagos@x.test')");
    OrdenDePago();
    Ejecutar("ALTER TABLE MV_ASIENTOS RENAME COLUMN LIVA_RET_PERC TO OTRA");
    guion->MsgBox(vb::Ignore, QStringLiteral("LIVA_Ret_Perc"));
    QString cuenta = QStringLiteral("2110001");
    bool pantalla = false, forzar = false;
    VerificaeMail(
        cuenta, QStringLiteral("PG"), QStringLiteral("000100000050X"), pantalla, forzar, {});
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(Recibidos().isEmpty());
    EXPECT_EQ(Cuenta("FROM V_MA_EMAILMOV"), 0);
}

// A statement of the hand-over that fails and is passed over skips itself alone: the
// account's contacts cannot be read, so the rule's own recipients go in, and the rule's
// sender and subject are set as ever.
TEST_F(EnvioComprobante, IgnorarUnaLecturaDeLaEntregaSigueConLaSiguiente)
{
    Regla(QStringLiteral("NULL"));
    Ejecutar("ALTER TABLE MA_CONTACTOS RENAME COLUMN MAILPGCB TO OTRA");
    guion->MsgBox(vb::Ignore, QStringLiteral("mailPGCB"));
    guion->Dialogo([](QDialog &d) {
        auto &f = static_cast<FrmEnviar &>(d);
        EXPECT_EQ(f.TextoCampo(QStringLiteral("De")), "ventas@x.test");
        EXPECT_EQ(f.TextoCampo(QStringLiteral("Para")), "respaldo@x.test");
        EXPECT_EQ(
            f.TextoCampo(QStringLiteral("Asunto")), "Su factura (FC 000100000090A) ALMACEN GARCIA");
        EXPECT_EQ(f.txtParaWhatsapp->text(), "351 555-0001");
        return int(QDialog::Rejected);
    });
    QString cuenta = QStringLiteral("1130001");
    bool pantalla = false, forzar = false;
    VerificaeMail(cuenta, QStringLiteral("FC"), Factura, pantalla, forzar, {});
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_FALSE(guion->Mostrados().empty());
    EXPECT_TRUE(guion->Mostrados().front().titulo.contains(QLatin1String("VerificaeMail")));
    EXPECT_TRUE(Recibidos().isEmpty());
    Ejecutar("ALTER TABLE MA_CONTACTOS RENAME COLUMN OTRA TO MAILPGCB");
}

// A budget under a rule that asks: the signing link joins the rule's body; the rule's subject
// and body stay (also in the test-mail mode) and the contact boxes are not looked up again.
TEST_F(EnvioComprobante, ElPresupuestoDeUnaReglaSumaSuEnlaceSinTocarLoDemas)
{
    clsArchivoIni(Carpetas::Unir(Carpetas::Programa(), QStringLiteral("Morvelt.INI")))
        .Escribir(QStringLiteral("Envio"), QStringLiteral("ServidorPortal"),
            QStringLiteral("portal.test"));
    // The budget 0001-00000007X of 1130001: the demo invoice's header and lines as a budget.
    Ejecutar("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR) VALUES ('DATOS', "
             "'GENERALINKPRESPUESTO', 'SI');"
             "INSERT INTO V_MA_EMAIL (EVENTO, CODIGOACTIVADOR, BAJA, SINCONFIRMACION, DE, PARA, "
             "ASUNTO, MENSAJE) VALUES ('PRESUPUESTO', 'PR', 0, NULL, 'ventas@x.test', NULL, 'Su "
             "presupuesto ', 'Le enviamos su presupuesto.');"
             "CREATE TEMP TABLE C AS SELECT * FROM V_MV_CPTE WHERE IDCOMPROBANTE = "
             "'000100000090A'; UPDATE C SET TC = 'PR  ', IDCOMPROBANTE = '000100000007X', "
             "NUMERO = '00000007', LETRA = 'X'; INSERT INTO V_MV_CPTE SELECT * FROM C; "
             "CREATE TEMP TABLE I AS SELECT * FROM V_MV_CPTEINSUMOS WHERE IDCOMPROBANTE = "
             "'000100000090A'; UPDATE I SET TC = 'PR  ', IDCOMPROBANTE = '000100000007X'; "
             "INSERT INTO V_MV_CPTEINSUMOS SELECT * FROM I");
    Sesion::Actual().gParametroAdicional = QStringLiteral("Email_Prueba");
    QString cuenta = QStringLiteral("1130001");
    bool pantalla = false, forzar = false;
    bool mostrada = false;
    guion->Dialogo([&](QDialog &d) {
        auto &f = static_cast<FrmEnviar &>(d);
        mostrada = true;
        EXPECT_EQ(f.TextoCampo(QStringLiteral("Para")), "almacen.garcia@gmail.com");
        EXPECT_EQ(f.TextoCampo(QStringLiteral("Asunto")),
            "Su presupuesto (PR 000100000007X) ALMACEN GARCIA");
        const QString mensaje = f.Mensaje->toPlainText();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Le enviamos su presupuesto\\.\\n<a "
                                                      "href='https://portal\\.test/ac/"
                                                      "budget_file\\?id=\\d{21}&ib=106&idc=0'> "
                                                      "'LINK PARA VISUALIZAR Y FIRMAR NUESTRA "
                                                      "PROPUESTA, AQUI' </a>\\.$"))
                        .match(mensaje)
                        .hasMatch())
            << mensaje.toStdString();
        // As the load left them, for the empty "Para" box it had.
        EXPECT_EQ(f.TxtNombre->text(), "");
        EXPECT_EQ(f.TxtTelefono->text(), "");
        return int(QDialog::Rejected);
    });
    VerificaeMail(
        cuenta, QStringLiteral("PR"), QStringLiteral("000100000007X"), pantalla, forzar, {});
    Sesion::Actual().gParametroAdicional.clear();
    EXPECT_TRUE(mostrada);
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_TRUE(Recibidos().isEmpty());
}
