// The sending screen itself, without servers: every way of closing it, the sender and the
// default body it loads with, the test-mail and silent modes, the channel pictures, copying
// the instant message and the picture viewer.

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "DialogosGuion.h"
#include "ErrorVB.h"
#include "FrmEnviar.h"
#include "FrmImgNew.h"
#include "RevisionVentana.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsSistema.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PantallaEnvio : public SesionDeVenta
{
protected:
    void SetUp() override
    {
        SesionDeVenta::SetUp();
        pagina = temporal.filePath(QStringLiteral("FrmConsCpteVtasDetalle.htm"));
        QFile f(pagina);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CodecWindows1252::Codificar(
            QStringLiteral("<HTML><BODY>\r\n<H3>Factura A 0001-00000012</H3>\r\n</BODY></HTML>")));
    }
    void TearDown() override
    {
        if (auto &p = Estado().pantalla)
            delete p.data();
        Procesar();
        SesionDeVenta::TearDown();
    }
    static EstadoEnvio &Estado() { return Sesion::Actual().Modulo<EstadoEnvio>(); }
    static void Procesar()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    static void Ajuste(const QString &clave, const QString &valor, const QString &aux = {})
    {
        Ejecutar(QStringLiteral("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '%1'").arg(clave));
        Ejecutar(QStringLiteral("INSERT INTO TA_CONFIGURACION (GRUPO, CLAVE, VALOR, VALORAUX) "
                                "VALUES ('DATOS', '%1', '%2', '%3')")
                     .arg(clave, valor, aux));
    }
    // The screen loaded for a caller that shows it itself (as the automatic sending does).
    static FrmEnviar &Cargada()
    {
        FrmEnviar &f = FrmEnviar::Instancia();
        f.Form_Load();
        return f;
    }
    // Waits for the condition, as long as the deadline allows.
    static bool Esperar(const std::function<bool()> &condicion)
    {
        QDeadlineTimer limite(20000);
        while (!condicion() && !limite.hasExpired())
            QTest::qWait(10);
        return condicion();
    }

    GuionDialogos guion;
    QString pagina;
};

} // namespace

// "[ESC] Salir", Esc, the close box and the messaging frame's "Salir": the screen goes, shown
// without waiting or modally (its exec returns).
TEST_F(PantallaEnvio, CadaSalidaCierraLaPantalla)
{
    struct Caso
    {
        const char *nombre;
        bool mensajeria;
        std::function<void(FrmEnviar &)> salir;
        int modo; // gModoEnvio afterwards
    } casos[] = {
        {"[ESC] Salir", false, [](FrmEnviar &f) { f.cmdExit->click(); }, 2},
        {"Esc", false, [](FrmEnviar &f) { QTest::keyClick(&f, Qt::Key_Escape); }, 2},
        {"cuadro de cierre", false, [](FrmEnviar &f) { f.close(); }, 0},
        {"cuadro de cierre en mensajería", true, [](FrmEnviar &f) { f.close(); }, 0},
        {"Salir de mensajería", true, [](FrmEnviar &f) { f.cmdSalir->click(); }, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Shown without waiting, from the detail page.
        Estado().gModoEnvio = 0;
        EnviarMail_Especial(QString(), pagina);
        QPointer<FrmEnviar> f = &FrmEnviar::Instancia();
        ASSERT_TRUE(f->isVisible());
        // The channel publishes the page at once; no customer code is configured here.
        if (c.mensajeria) {
            guion->MsgBox(vb::OK, QStringLiteral("Debe configurar el codigo de cliente!"));
            f->optMetodoEnvio_Click(1);
        }
        c.salir(*f);
        Procesar();
        EXPECT_TRUE(f.isNull());
        EXPECT_TRUE(Estado().pantalla.isNull());
        EXPECT_EQ(Estado().gModoEnvio, c.modo);

        // Shown modally: exec returns and the screen is released.
        f = &Cargada();
        if (c.mensajeria)
            f->optMetodoEnvio_Click(1);
        bool salio = false;
        QTimer::singleShot(0, f, [&] { c.salir(*f); });
        // Only when closing is broken: ends the run so that the test fails instead of hanging.
        QTimer::singleShot(30000, f, [&] { f->done(-1); });
        salio = f->exec() != -1;
        EXPECT_TRUE(salio);
        Procesar();
        EXPECT_TRUE(f.isNull());
        EXPECT_TRUE(Estado().pantalla.isNull());
    }
    // With the messaging channel selected, Esc leaves the screen open.
    EnviarMail_Especial(QString(), pagina);
    FrmEnviar &f = FrmEnviar::Instancia();
    guion->MsgBox(vb::OK, QStringLiteral("Debe configurar el codigo de cliente!"));
    f.optMetodoEnvio_Click(1);
    QTest::keyClick(&f, Qt::Key_Escape);
    Procesar();
    EXPECT_FALSE(Estado().pantalla.isNull());
}

// A command that fails with a run-time error inside a key of the screen (here the box that
// asks for the subject cannot be shown) is told, and goes no further: nothing leaves the key
// handler, and the screen stays open and usable.
TEST_F(PantallaEnvio, UnErrorDentroDeUnaTeclaNoSaleDeLaPantalla)
{
    class CajaQueFalla : public DialogosGuion
    {
    public:
        using DialogosGuion::MsgBox;
        int MsgBox(const QString &texto, int botones, const QString &titulo) override
        {
            if (texto.contains(QStringLiteral("Debe informar el asunto")))
                throw ErrorVB(ErrorVB::ErrorDeAutomatizacion, QStringLiteral("sin pantalla"));
            return DialogosGuion::MsgBox(texto, botones, titulo);
        }
    };
    auto propio = std::make_unique<CajaQueFalla>();
    CajaQueFalla &dialogos = *propio;
    dialogos.MsgBox(vb::OK, QStringLiteral("(440) sin pantalla"));
    auto anterior = InstalarDialogos(std::move(propio));
    EnviarMail_Especial(QString(), pagina);
    FrmEnviar &f = FrmEnviar::Instancia();
    QLineEdit *asunto = f.Campo(QStringLiteral("Asunto"));
    ASSERT_NE(asunto, nullptr);
    asunto->setFocus();
    QTest::keyClick(asunto, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(asunto, Qt::Key_Delete);
    EXPECT_NO_THROW(QTest::keyClick(&f, Qt::Key_F2));
    const auto devuelto = InstalarDialogos(std::move(anterior)); // keeps `dialogos` alive
    EXPECT_FALSE(dialogos.Pendientes());
    EXPECT_EQ(dialogos.Mostrados().size(), 1u);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    Procesar();
    EXPECT_TRUE(Estado().pantalla.isNull());
}

// "De" as the user's row gives it, empty included; the account's only without a user row.
// The body offered: the last one typed, unless it holds an address; else two line breaks and
// the company's name.
TEST_F(PantallaEnvio, RemitenteYCuerpoConQueCarga)
{
    Ajuste(QStringLiteral("EMAIL_DE"), QStringLiteral("ventas@x.test"));
    Ejecutar("UPDATE TA_USUARIOS SET EMAIL_USUARIO = NULL WHERE NOMBRE = 'DEMO'");
    EnviarMail_Especial(QString(), pagina);
    EXPECT_EQ(FrmEnviar::Instancia().TextoCampo(QStringLiteral("De")), "");
    delete Estado().pantalla.data();

    Ejecutar("UPDATE TA_USUARIOS SET EMAIL_USUARIO = 'demo@x.test' WHERE NOMBRE = 'DEMO'");
    EnviarMail_Especial(QString(), pagina);
    EXPECT_EQ(FrmEnviar::Instancia().TextoCampo(QStringLiteral("De")), "demo@x.test");
    EXPECT_EQ(FrmEnviar::Instancia().Cuenta, "");
    delete Estado().pantalla.data();

    const QString usuario = Sesion::Actual().gUsuario;
    Sesion::Actual().gUsuario = QStringLiteral("SINFILA");
    EnviarMail_Especial(QString(), pagina);
    EXPECT_EQ(FrmEnviar::Instancia().TextoCampo(QStringLiteral("De")), "ventas@x.test");
    delete Estado().pantalla.data();
    Sesion::Actual().gUsuario = usuario;

    const QString clave = QStringLiteral("UM_DEMO") + Sesion::NombreEjecutable().toUpper();
    const QString empresa = Uno("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'");
    ASSERT_FALSE(empresa.trimmed().isEmpty());
    Ajuste(clave, {}, QStringLiteral("Vea el detalle en http://x.test/f"));
    EXPECT_EQ(Cargada().Mensaje->toPlainText(), "\n\n" + empresa.trimmed());
    delete Estado().pantalla.data();
    Ajuste(clave, {}, QStringLiteral("Adjunto la factura del mes."));
    EXPECT_EQ(Cargada().Mensaje->toPlainText(), "Adjunto la factura del mes.");
}

// The start-up parameter "Email_Prueba" fills a test mail; a silent screen starts minimized.
TEST_F(PantallaEnvio, CorreoDePruebaYModoSilencioso)
{
    Sesion::Actual().gParametroAdicional = QStringLiteral("email_PRUEBA");
    FrmEnviar &f = Cargada();
    EXPECT_EQ(f.TextoCampo(QStringLiteral("Asunto")), "MENSAJE DE PRUEBA QUORVAN");
    EXPECT_TRUE(f.Mensaje->toPlainText().startsWith(
        QStringLiteral("Este es un mensaje de prueba para ajustar el envio de e-mail, si lo "
                       "recibe le agradecira responder. \nMuchas gracias\n\n")));
    delete Estado().pantalla.data();
    Sesion::Actual().gParametroAdicional.clear();

    FrmEnviar &s = FrmEnviar::Instancia();
    s.pSilencioso = true;
    s.Form_Load();
    s.show();
    EXPECT_TRUE(s.isMinimized());
}

// The channel pictures switch the channel; "Copiar mensaje" copies and flashes "COPIADO"; the
// picture opens in the viewer. The messaging channel keeps the height that fits 1280 x 720.
TEST_F(PantallaEnvio, FotosDeLosCanalesCopiarYVerImagen)
{
    EnviarMail_Especial(QString(), pagina);
    FrmEnviar &f = FrmEnviar::Instancia();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(f.Image1->pixmap().isNull());
    EXPECT_FALSE(f.Image2->pixmap().isNull());
    const int alto = f.height();
    guion->MsgBox(vb::OK, QStringLiteral("Debe configurar el codigo de cliente!"));
    QTest::mouseClick(f.Image1, Qt::LeftButton);
    EXPECT_TRUE(f.optMetodoEnvio[1]->isChecked());
    EXPECT_EQ(f.windowTitle(), "Formulario Envio de Whatsapp");
    EXPECT_TRUE(f.frameWhatsapp->isVisible());
    // A window frame of up to 40 pixels still fits a 720-pixel desktop.
    EXPECT_EQ(f.height(), alto);
    EXPECT_LE(f.height() + 40, 720);

    f.txtMensajeWhatsapp->setPlainText(QStringLiteral("Su factura\nLink del documento : x"));
    f.CmdCopiar->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "Su factura\nLink del documento : x");
    EXPECT_TRUE(f.lblAviso->isVisible());
    EXPECT_EQ(f.lblAviso->text(), "COPIADO");
    EXPECT_TRUE(Esperar([&] { return !f.lblAviso->isVisible(); }));

    // The viewer: nothing without a picture; the picture given, shown in it.
    f.cmdAbrirImg->click();
    QImage foto(120, 80, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    const QString ruta = temporal.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(foto.save(ruta));
    f.FijarCampo(QStringLiteral("RutaImagen"), ruta);
    guion->Dialogo([&](QDialog &d) {
        auto &visor = static_cast<FrmImgNew &>(d);
        EXPECT_EQ(visor.pImagen, ruta);
        EXPECT_EQ(visor.Image1.size(), QSize(120, 80));
        return int(QDialog::Accepted);
    });
    QTest::mouseDClick(f.PicLogo, Qt::LeftButton);
    EXPECT_FALSE(guion->Pendientes());

    QTest::mouseClick(f.Image2, Qt::LeftButton);
    EXPECT_TRUE(f.optMetodoEnvio[0]->isChecked());
    EXPECT_EQ(f.windowTitle(), "Formulario Envio de eMail");
    EXPECT_TRUE(f.Frame3->isVisible());
    EXPECT_EQ(f.height(), alto);
    RevisarVentana(f, QStringLiteral("FrmEnviar_Canales"));
}

// A style sheet for the page that cannot be written stops the call: the caller hears of it,
// and the screen is neither filled nor shown.
TEST_F(PantallaEnvio, LaHojaDeEstiloQueNoSeEscribeLlegaAlLlamador)
{
    const QString hoja
        = Carpetas::Unir(clsSistema::CarpetaTemporal(), QStringLiteral("Style_CtrlDIFF.css"));
    ASSERT_TRUE(QDir().mkpath(hoja)); // a folder where the sheet should go
    EXPECT_THROW(EnviarMail_Especial(QString(), pagina), ErrorVB);
    FrmEnviar &f = FrmEnviar::Instancia();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.txtAttach->text(), "");

    ASSERT_TRUE(QDir(hoja).removeRecursively());
    EnviarMail_Especial(QString(), pagina);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtAttach->text(), pagina + ";");
}

// An error while the account is read ends the reading there (the account keeps what was read
// until then) and the rest of the load still runs: the default body, the contact boxes.
TEST_F(PantallaEnvio, UnErrorAlLeerLaCuentaNoCortaLaCarga)
{
    Ejecutar("UPDATE TA_USUARIOS SET EMAIL_USUARIO = 'demo@x.test', EMAIL_SERVER = 'Gmail', "
             "EMAIL_NOMBRE = 'Demo' WHERE NOMBRE = 'DEMO'");
    Ejecutar("ALTER TABLE TA_USUARIOS RENAME COLUMN EMAIL_DE TO EMAIL_DE_APARTE");
    const QString empresa = Uno("SELECT VALOR FROM TA_CONFIGURACION WHERE CLAVE = 'NOMBRE'");
    FrmEnviar &f = Cargada();
    EXPECT_EQ(f.CuentaCorreo_.Usuario, "demo@x.test");
    EXPECT_EQ(f.CuentaCorreo_.Nombre, "Demo");
    EXPECT_EQ(f.CuentaCorreo_.Puerto, ""); // the kind's port comes after the failing read
    EXPECT_EQ(f.Mensaje->toPlainText(), "\n\n" + empresa.trimmed());
    EXPECT_TRUE(f.Mensaje->isVisibleTo(&f));
    Ejecutar("ALTER TABLE TA_USUARIOS RENAME COLUMN EMAIL_DE_APARTE TO EMAIL_DE");
}

// A pasted picture whose copy cannot be saved asks the error box under "Click": Reintentar
// tries again, another answer ends the command; Ignorar goes on, the reduced copy then fails
// and says so, and no link line joins the message, an earlier link included.
TEST_F(PantallaEnvio, LaImagenPegadaQueNoSePuedeGuardarPregunta)
{
    FrmEnviar &f = Cargada();
    QImage foto(300, 200, QImage::Format_RGB32);
    foto.fill(Qt::darkBlue);
    QApplication::clipboard()->setImage(foto);
    // A file where the images folder should be: nothing can be written in it.
    QFile estorbo(Carpetas::Unir(Carpetas::Programa(), QStringLiteral("IMAGENES")));
    ASSERT_TRUE(estorbo.open(QIODevice::WriteOnly));
    estorbo.close();
    f.LinkDocumento() = QStringLiteral("https://docs.x.test/anterior.bmp");
    f.txtMensajeWhatsapp->setPlainText(QStringLiteral("Su factura"));

    guion->MsgBox(vb::Retry, QStringLiteral("No se pudo guardar la imagen pegada"))
        .MsgBox(vb::Abort, QStringLiteral("No se pudo guardar la imagen pegada"));
    f.cmdPegar->click();
    EXPECT_FALSE(guion->Pendientes());
    ASSERT_EQ(guion->Mostrados().size(), 2u);
    for (const auto &m : guion->Mostrados())
        EXPECT_TRUE(m.titulo.contains(QLatin1String(" - Click "))) << m.titulo.toStdString();
    EXPECT_TRUE(f.frmEspera->isHidden());

    guion->MsgBox(vb::Ignore, QStringLiteral("No se pudo guardar la imagen pegada"))
        .MsgBox(vb::OK, QStringLiteral("No se pudo cargar la imagen "))
        .MsgBox(vb::OK, QStringLiteral("Error al subir la imagen. Intente nuevamente."));
    f.cmdPegar->click();
    EXPECT_FALSE(guion->Pendientes());
    EXPECT_EQ(f.txtMensajeWhatsapp->toPlainText(), "Su factura");
    EXPECT_TRUE(f.frmEspera->isHidden());
    QFile::remove(estorbo.fileName());
}

// "Buscar" offers the image files of its filter; a cancelled search changes nothing.
TEST_F(PantallaEnvio, BuscarImagenConSuFiltro)
{
    FrmEnviar &f = Cargada();
    guion->Archivo(QString());
    f.CmdBuscar->click();
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, "Buscar Archivos");
    EXPECT_EQ(guion->Mostrados()[0].filtro, "Archivos de Imagenes (*.Bmp *.Wmf *.Jpg *.Gif *.ico)");
    EXPECT_EQ(f.TextoCampo(QStringLiteral("RutaImagen")), "");
    EXPECT_TRUE(f.PicLogo->pixmap().isNull());
}
