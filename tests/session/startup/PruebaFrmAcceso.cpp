#include "ConexionesRegistradas.h"
#include "DialogosGuion.h"
#include "RevisionVentana.h"
#include "Sesion.h"
#include "SesionDePrueba.h"
#include "clsUtilidades.h"
#include "frmAcceso.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder with its database connected as the session's main connection, and a
// home of its own so that the desktop launcher lands in the test's folder.
class DialogoAcceso : public SesionDePrueba
{
protected:
    void SetUp() override
    {
        SesionDePrueba::SetUp();
        homeAnterior_ = qgetenv("HOME");
        configAnterior_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral(".config"))));
    }
    void TearDown() override
    {
        SesionDePrueba::TearDown();
        qputenv("HOME", homeAnterior_);
        if (configAnterior_.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configAnterior_);
    }

    QString Bases() const { return QDir(base.Carpeta()).filePath(QStringLiteral("BASES.TXT")); }
    void Registrada(const QString &linea) const
    {
        QFile f(Bases());
        f.open(QIODevice::WriteOnly | QIODevice::Append);
        f.write(linea.toLatin1() + "\r\n");
    }

    QTemporaryDir home_;
    QByteArray homeAnterior_;
    QByteArray configAnterior_;
};

TEST_F(DialogoAcceso, AlCargarSinArchivoLaListaEstaVaciaYLasCajasMuestranSuAyuda)
{
    frmAcceso d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Control de Acceso"));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
    // 8685 x 4695 twips at least, grown by the font.
    EXPECT_GE(d.width(), 579);
    EXPECT_GE(d.height(), 313);
    EXPECT_EQ(d.lstBases->count(), 0);
    EXPECT_EQ(d.TxtPuerto->text(), QStringLiteral("1433"));
    EXPECT_EQ(d.CboPlataformaDB->count(), 2);
    EXPECT_EQ(d.TxtPuerto->toolTip(), QStringLiteral("Ingrese el Puerto "));
    // A hint is shown, never taken as the box's value.
    EXPECT_EQ(d.TxtUserId->text(), QString());
    EXPECT_EQ(d.TxtUserId->placeholderText(), QStringLiteral("Ingrese el usuario"));
    EXPECT_EQ(
        d.TxtDbName->placeholderText(), QStringLiteral("ingrese el nombre de la base de datos"));
    d.TxtServidor->setText(QStringLiteral("   "));
    EXPECT_EQ(d.TxtServidor->text(), QString());
    EXPECT_EQ(d.TxtServidor->placeholderText(),
        QStringLiteral("ingrese el nombre del servidor e instancia"));
    EXPECT_EQ(d.TxtUserPassword->echoMode(), QLineEdit::Password);
    for (QPushButton *b : {d.bcAceptar, d.bcCancelar, d.CmdRegistrar, d.CmdLineaComando})
        EXPECT_FALSE(b->isDefault() || b->autoDefault()) << b->objectName().toStdString();
}

// The width a line edit leaves its text: its contents less the text's margins.
int AnchoTexto(const QLineEdit &caja)
{
    QStyleOptionFrame opcion;
    opcion.initFrom(&caja);
    opcion.rect = caja.rect();
    opcion.lineWidth = caja.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcion, &caja);
    opcion.state |= QStyle::State_Sunken;
    const QMargins margenes = caja.textMargins();
    return caja.style()->subElementRect(QStyle::SE_LineEditContents, &opcion, &caja).width()
        - margenes.left() - margenes.right() - 2 * 2;
}

// Every box's hint shows whole, in the desktop's font and in a larger one; the window still
// fits a 1280 x 720 desk.
TEST_F(DialogoAcceso, LasAyudasDeLasCajasSeVenEnteras)
{
    const QFont anterior = QApplication::font();
    for (const int puntos : {0, 11}) {
        SCOPED_TRACE(puntos);
        if (puntos) {
            QFont mayor = anterior;
            mayor.setPointSize(puntos);
            QApplication::setFont(mayor);
        }
        {
            frmAcceso d;
            for (QLineEdit *caja : {d.TxtUserId, d.TxtDbName, d.TxtServidor}) {
                ASSERT_FALSE(caja->placeholderText().isEmpty());
                EXPECT_GE(AnchoTexto(*caja),
                    caja->fontMetrics().horizontalAdvance(caja->placeholderText()))
                    << caja->objectName().toStdString();
                EXPECT_TRUE(d.rect().contains(caja->mapTo(&d, caja->rect().bottomRight())))
                    << caja->objectName().toStdString();
            }
            EXPECT_LE(d.width(), 1280);
            EXPECT_LE(d.height(), 720);
        }
        QApplication::setFont(anterior);
    }
}

// A box left showing its hint hands on no value: "Conectar" with the user box as it came
// and the database and server boxes emptied passes an empty user, database and server (the
// embedded database of the program folder), never the hints' texts.
TEST_F(DialogoAcceso, UnaAyudaNoPasaComoValor)
{
    Registrada(QStringLiteral("PRUEBA / ,PRUEBA,PRUEBA,x,"));
    GuionDialogos guion;
    frmAcceso d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    for (QLineEdit *caja : {d.TxtDbName, d.TxtServidor}) {
        caja->setFocus();
        caja->selectAll();
        QTest::keyClick(caja, Qt::Key_Backspace);
    }
    d.TxtUserId->setFocus();
    QTest::keyClick(d.TxtUserId, Qt::Key_Return);
    QTest::keyClick(d.TxtUserPassword, Qt::Key_Return);
    for (QLineEdit *caja : {d.TxtUserId, d.TxtDbName, d.TxtServidor}) {
        EXPECT_EQ(caja->text(), QString()) << caja->objectName().toStdString();
        EXPECT_FALSE(caja->placeholderText().isEmpty());
    }
    d.bcAceptar->click();
    EXPECT_TRUE(d.aceptar);
    EXPECT_EQ(Sesion::Actual().gUsuario, QString());
    EXPECT_EQ(d.TxtDbName->text(), QString());
    EXPECT_EQ(d.TxtServidor->text(), QString());
}

// As the operator sees it: the platform list and its port are part of the window whatever
// the server box holds (the embedded database's empty server or folder included). Every
// button whole.
TEST_F(DialogoAcceso, LaPlataformaYElPuertoSeVenConCualquierServidor)
{
    frmAcceso d;
    RevisarVentana(d, QStringLiteral("acceso_embebida"));
    EXPECT_TRUE(d.CboPlataformaDB->isVisible());
    EXPECT_TRUE(d.TxtPuerto->isVisible());
    EXPECT_EQ(d.TxtPuerto->text(), QStringLiteral("1433"));
    d.TxtServidor->setText(base.Carpeta());
    EXPECT_TRUE(d.TxtPuerto->isVisible()) << "a folder as server";
    d.TxtServidor->setText(QStringLiteral("SERVIDOR\\SQL2019"));
    RevisarVentana(d, QStringLiteral("acceso_servidor"));
    EXPECT_TRUE(d.CboPlataformaDB->isVisible());
    EXPECT_TRUE(d.TxtPuerto->isVisible());
    EXPECT_EQ(d.CboPlataformaDB->currentText(), QStringLiteral("SQL Server"));
}

TEST_F(DialogoAcceso, EnterPasaDeCajaEnCajaSinPulsarConectar)
{
    frmAcceso d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.TxtUserId->setFocus();
    const std::vector<QWidget *> orden
        = {d.TxtUserPassword, d.TxtDbName, d.TxtServidor, d.bcAceptar};
    QWidget *actual = d.TxtUserId;
    for (QWidget *siguiente : orden) {
        QTest::keyClick(actual, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), siguiente) << siguiente->objectName().toStdString();
        actual = siguiente;
    }
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.aceptar);
    // Esc is "Cancelar".
    d.aceptar = true;
    QTest::keyClick(d.TxtUserId, Qt::Key_Escape);
    EXPECT_FALSE(d.aceptar);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialogoAcceso, RegistrarAgregaLaConexionYDejaUsableLaConexionPrincipal)
{
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("La conexion que intenta registrar ya existe "));
    frmAcceso d;
    d.TxtDbName->setText(QStringLiteral("  prueba "));
    d.TxtServidor->clear();
    d.TxtUserId->setText(QStringLiteral("DEMO"));
    d.TxtPuerto->clear();
    d.CmdRegistrar->click();
    EXPECT_EQ(Leer(Bases()),
        "PRUEBA /,prueba,prueba," + clsUtilidades::Codificar(QStringLiteral("prueba")).toLatin1()
            + ",\r\n");
    ASSERT_EQ(d.lstBases->count(), 1);
    EXPECT_EQ(d.lstBases->item(0)->text(), QStringLiteral("PRUEBA /"));
    // The list's first entry was applied: user and password emptied, port remembered.
    EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("prueba"));
    EXPECT_EQ(d.TxtUserId->text(), QString());
    EXPECT_EQ(d.TxtPuerto->text(), QStringLiteral("1433"));
    // The session's connection is still open and answers.
    auto &bd = Sesion::Actual().gBD();
    EXPECT_TRUE(bd.Conectado());
    EXPECT_EQ(bd.BaseDeDatos, base.Nombre());
    Recordset rs;
    EXPECT_NO_THROW(bd.AbrirRecordset(QStringLiteral("SELECT * FROM TA_USUARIOS"), rs));

    // The same name again (typed in other case) is refused and nothing is written.
    d.TxtDbName->setText(QStringLiteral("Prueba"));
    d.CmdRegistrar->click();
    EXPECT_EQ(LeerConexionesBases(Bases()).size(), 1u);
}

// An "ODBC.exe" in the program folder is started once the connection is registered, with
// one argument: the typed server and the database the session reached (not the box's text).
TEST_F(DialogoAcceso, RegistrarIniciaElOdbcDeLaCarpetaDelProgramaConSusArgumentos)
{
    const QString anotado = QDir(base.Carpeta()).filePath(QStringLiteral("argumentos.txt"));
    const QString programa = QDir(base.Carpeta()).filePath(QStringLiteral("ODBC.exe"));
    {
        QFile f(programa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \""
            + QFile::encodeName(anotado) + "\"\n");
    }
    QFile::setPermissions(programa, QFile::permissions(programa) | QFileDevice::ExeOwner);
    GuionDialogos guion;
    frmAcceso d;
    d.TxtDbName->setText(QStringLiteral(" prueba "));
    d.TxtServidor->setText(base.CarpetaDatos());
    d.CmdRegistrar->click();
    EXPECT_EQ(LeerConexionesBases(Bases()).size(), 1u);
    QDeadlineTimer limite(20000);
    while (!QFile::exists(anotado) && !limite.hasExpired())
        QTest::qWait(20);
    EXPECT_EQ(Leer(anotado),
        "1|Server=" + QFile::encodeName(base.CarpetaDatos()) + ";DB=" + base.Nombre().toUtf8()
            + ";|");
}

TEST_F(DialogoAcceso, RegistrarUnaBaseInalcanzableAvisaYNoEscribe)
{
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR "));
    frmAcceso d;
    d.TxtDbName->setText(QStringLiteral("NOEXISTE"));
    d.TxtServidor->clear();
    d.TxtUserPassword->setText(QStringLiteral("secreta"));
    d.CmdRegistrar->click();
    EXPECT_FALSE(QFile::exists(Bases()));
    EXPECT_EQ(guion->Mostrados().at(0).titulo, QStringLiteral("AVISO AL OPERADOR"));
    EXPECT_FALSE(guion->Mostrados().at(0).texto.contains(QStringLiteral("secreta")));
    EXPECT_TRUE(Sesion::Actual().gBD().Conectado());
}

// A dialog service whose box holding `fragmento` raises error `numero` instead of showing.
class AvisoQueFalla : public DialogosGuion
{
public:
    AvisoQueFalla(QString fragmento, int numero)
        : fragmento_(std::move(fragmento))
        , numero_(numero)
    { }
    using DialogosGuion::MsgBox;
    int MsgBox(const QString &texto, int botones, const QString &titulo) override
    {
        if (texto.contains(fragmento_))
            throw ErrorVB(numero_, QStringLiteral("El componente no responde"));
        return DialogosGuion::MsgBox(texto, botones, titulo);
    }

private:
    QString fragmento_;
    int numero_;
};

// A warning that ends the registration ends it also when its box raises one of the errors
// the registration passes over: nothing is written behind it.
TEST_F(DialogoAcceso, UnAvisoQueFallaTerminaIgualElRegistro)
{
    const struct
    {
        const char *base;
        const char *aviso;
    } casos[] = {
        {"prueba", "La conexion que intenta registrar ya existe "},
        {"NOEXISTE", "NO SE PUDO CONECTAR AL SERVIDOR "},
    };
    Registrada(QStringLiteral("PRUEBA / ,PRUEBA,PRUEBA,x,"));
    const QByteArray antes = Leer(Bases());
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aviso);
        auto propio = std::make_unique<AvisoQueFalla>(QString::fromLatin1(c.aviso), 440);
        AvisoQueFalla &dialogos = *propio;
        auto anterior = InstalarDialogos(std::move(propio));
        {
            frmAcceso d;
            d.TxtDbName->setText(QString::fromLatin1(c.base));
            d.TxtServidor->clear();
            d.CmdRegistrar->click();
        }
        const auto devuelto = InstalarDialogos(std::move(anterior)); // keeps `dialogos` alive
        EXPECT_TRUE(dialogos.Mostrados().empty());
        EXPECT_EQ(Leer(Bases()), antes);
    }
}

TEST_F(DialogoAcceso, UnErrorAlEscribirElArchivoSeInformaComoElSistemaLoHace)
{
    QDir().mkpath(Bases()); // a folder in the file's place: it can be neither read nor written
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("SQL Server start failed.  \rSQL-DMO error:   75 "));
    frmAcceso d;
    d.TxtDbName->setText(base.Nombre());
    d.TxtServidor->clear();
    d.CmdRegistrar->click();
    EXPECT_EQ(d.lstBases->count(), 0);
}

TEST_F(DialogoAcceso, ConectarSinArchivoRegistraPrimeroYPasaLoEscrito)
{
    GuionDialogos guion;
    frmAcceso d;
    d.TxtDbName->setText(base.Nombre());
    d.TxtServidor->clear();
    d.TxtUserId->setText(QStringLiteral(" DEMO "));
    d.TxtUserPassword->setText(QStringLiteral("demo"));
    d.show();
    d.bcAceptar->click();
    EXPECT_TRUE(d.aceptar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Sesion::Actual().gUsuario, QStringLiteral(" DEMO "));
    EXPECT_EQ(Sesion::Actual().gPassword, QStringLiteral("demo"));
    EXPECT_EQ(LeerConexionesBases(Bases()).size(), 1u);
    // The registration's refill emptied the user and password boxes.
    EXPECT_EQ(d.TxtUserId->text(), QString());
}

TEST_F(DialogoAcceso, ElegirUnaConexionConPuertoLlenaLasCajas)
{
    Registrada(QStringLiteral("OTRA / HOST,Otra,Otra,x,host:1500"));
    Registrada(QStringLiteral("PRUEBA / ,PRUEBA,PRUEBA,x,"));
    frmAcceso d;
    ASSERT_EQ(d.lstBases->count(), 2);
    EXPECT_EQ(d.lstBases->currentRow(), 0);
    EXPECT_EQ(d.TxtServidor->text(), QStringLiteral("HOST"));
    EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("Otra"));
    EXPECT_EQ(d.TxtPuerto->text(), QStringLiteral("1500"));
    d.TxtUserId->setText(QStringLiteral("alguien"));
    d.lstBases->setCurrentRow(1);
    EXPECT_EQ(d.TxtServidor->text(), QString());
    EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("PRUEBA"));
    EXPECT_EQ(d.TxtPuerto->text(), QStringLiteral("1500"));
    EXPECT_EQ(d.TxtUserId->text(), QString());

    // A key in the list applies the entry and Enter never accepts.
    d.show();
    d.TxtDbName->setText(QStringLiteral("x"));
    QTest::keyClick(d.lstBases, Qt::Key_Return);
    EXPECT_EQ(d.TxtDbName->text(), QStringLiteral("PRUEBA"));
    EXPECT_TRUE(d.isVisible());

    // A double click empties user and password, then accepts.
    Sesion::Actual().gUsuario = QStringLiteral("previo");
    d.TxtUserId->setText(QStringLiteral("alguien"));
    QListWidgetItem *item = d.lstBases->item(1);
    const QPoint centro = d.lstBases->visualItemRect(item).center();
    QTest::mouseClick(d.lstBases->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(d.lstBases->viewport(), Qt::LeftButton, {}, centro);
    EXPECT_TRUE(d.aceptar);
    EXPECT_EQ(Sesion::Actual().gUsuario, QString());
    EXPECT_EQ(Sesion::Actual().gPassword, QString());
}

TEST_F(DialogoAcceso, ElArgumentoDeExecSeCitaSegunLaEspecificacionDeEscritorio)
{
    const std::vector<std::pair<QString, QString>> casos = {
        {QStringLiteral("/usr/bin/prog"), QStringLiteral("/usr/bin/prog")},
        {QStringLiteral(""), QStringLiteral("\"\"")},
        {QStringLiteral("con blanco"), QStringLiteral("\"con blanco\"")},
        {QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {QStringLiteral("comilla\"y`y$y\\"), QStringLiteral("\"comilla\\\"y\\`y\\$y\\\\\"")},
        {QStringLiteral("~usuario|x"), QStringLiteral("\"~usuario|x\"")},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(frmAcceso::ArgumentoExec(entrada), esperado) << entrada.toStdString();

    // The string escapes come after the quoting: a backslash inside quotes is four, a
    // dollar "\\$", and "%" is doubled.
    const QString entrada = frmAcceso::EntradaEscritorio(QStringLiteral("Cobranzas"),
        QStringLiteral("/opt/x y/prog"), {QStringLiteral("@a=1\\2; $HOME 50%")});
    EXPECT_EQ(entrada,
        QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=Cobranzas\n"
                       "Exec=\"/opt/x y/prog\" \"@a=1\\\\\\\\2; \\\\$HOME 50%%\"\n"
                       "Terminal=false\n"));
}

TEST_F(DialogoAcceso, CrearAccesoDirectoEscribeElLanzadorUnaSolaVez)
{
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("Acceso directo creado correctamente en el escritorio."))
        .MsgBox(vb::OK, QStringLiteral("El acceso directo ya existe."));
    frmAcceso d;
    d.TxtServidor->setText(QStringLiteral("srv"));
    d.TxtDbName->setText(QStringLiteral("REPARTO"));
    d.TxtUserId->setText(QStringLiteral("ANA'S"));
    d.CmdLineaComando->click();
    const QString ruta = frmAcceso::RutaAccesoDirecto();
    EXPECT_TRUE(ruta.startsWith(home_.path()));
    const QByteArray texto = Leer(ruta);
    EXPECT_TRUE(texto.contains(
        " \" ; @server=srv; @dbname=REPARTO; @usuario=ANA'S; @Password=; @ParametroAdicional=; "
        "quorvan@ ; @UsuarioLogeado = ; @Caja=;\"\n"))
        << texto.toStdString();
    EXPECT_TRUE(QFile(ruta).permissions() & QFileDevice::ExeOwner);

    d.TxtServidor->setText(QStringLiteral("otro"));
    d.CmdLineaComando->click();
    EXPECT_EQ(Leer(ruta), texto);
}

// A box of the launcher's own that fails is reported as every failing step of it is.
TEST_F(DialogoAcceso, UnCuadroDelAccesoDirectoQueFallaSeInformaComoSusPasos)
{
    for (const char *aviso :
        {"Acceso directo creado correctamente en el escritorio.", "El acceso directo ya existe."}) {
        SCOPED_TRACE(aviso);
        auto propio = std::make_unique<AvisoQueFalla>(QString::fromLatin1(aviso), 440);
        AvisoQueFalla &dialogos = *propio;
        dialogos.MsgBox(
            vb::OK, QStringLiteral("Se ha producido un error: El componente no responde"));
        auto anterior = InstalarDialogos(std::move(propio));
        frmAcceso d;
        d.TxtServidor->setText(QStringLiteral("srv"));
        d.CmdLineaComando->click();
        const auto devuelto = InstalarDialogos(std::move(anterior)); // keeps `dialogos` alive
        EXPECT_FALSE(dialogos.Pendientes());
        ASSERT_EQ(dialogos.Mostrados().size(), 1u);
        EXPECT_EQ(dialogos.Mostrados()[0].titulo, QStringLiteral("Error"));
        EXPECT_EQ(dialogos.Mostrados()[0].botones, vb::Critical);
        // The launcher the first time wrote stays as it was.
        EXPECT_TRUE(Leer(frmAcceso::RutaAccesoDirecto()).contains("@server=srv;"));
    }
}

// The launcher reads the boxes and leaves them as the operator typed them, the second time
// (it exists already) too.
TEST_F(DialogoAcceso, CrearAccesoDirectoDejaLasCajasComoEstaban)
{
    Registrada(QStringLiteral("\"OTRA / SRV\",\"OTRA\",\"OTRA\",\"OTRA\",\"SRV\""));
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("creado correctamente"))
        .MsgBox(vb::OK, QStringLiteral("ya existe"));
    frmAcceso d;
    d.show();
    const std::vector<std::pair<QLineEdit *, QString>> tipeado = {{d.TxtUserId, "ana"},
        {d.TxtUserPassword, "secreta"}, {d.TxtDbName, "REPARTO"}, {d.TxtServidor, "srv"}};
    for (const auto &[caja, texto] : tipeado)
        caja->setText(texto);
    for (int vez = 0; vez < 2; ++vez) {
        QTest::mouseClick(d.CmdLineaComando, Qt::LeftButton);
        for (const auto &[caja, texto] : tipeado)
            EXPECT_EQ(caja->text(), texto) << caja->objectName().toStdString() << " " << vez;
    }
    EXPECT_FALSE(guion->Pendientes());
}

// A NUL character typed or pasted into a box is refused there, with a message: the user
// check never gets it, and "Conectar" goes on with the texts as they were.
TEST_F(DialogoAcceso, UnCaracterNuloSeRechazaEnLaCaja)
{
    Registrada(QStringLiteral("\"REPARTO / SRV\",\"REPARTO\",\"REPARTO\",\"REPARTO\",\"SRV\""));
    GuionDialogos guion;
    frmAcceso d;
    d.show();
    d.TxtUserId->setText(QStringLiteral("ana"));
    d.TxtUserPassword->setText(QStringLiteral("clave"));
    for (QLineEdit *caja : {d.TxtUserId, d.TxtUserPassword}) {
        const QString antes = caja->text();
        QApplication::clipboard()->setText(
            QStringLiteral("x") + QChar(u'\0') + QStringLiteral("y"));
        caja->setFocus();
        caja->end(false);
        guion->MsgBox(vb::OK, QStringLiteral("carácter nulo"));
        QTest::keyClick(caja, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(caja->text(), antes);
    }
    d.bcAceptar->click();
    EXPECT_TRUE(d.aceptar);
    EXPECT_EQ(Sesion::Actual().gUsuario, QStringLiteral("ana"));
    EXPECT_EQ(Sesion::Actual().gPassword, QStringLiteral("clave"));
    EXPECT_FALSE(guion->Pendientes());
}

// The run-and-wait routine: a command line split into its program and arguments (no
// shell), the event loop served while it runs, false with its message when nothing ran.
TEST_F(DialogoAcceso, EjecutarYEsperarUnComando)
{
    frmAcceso d;
    QTemporaryDir carpeta;
    const QString marca = carpeta.filePath(QStringLiteral("hecho ya"));
    bool atendido = false;
    QTimer::singleShot(0, [&] { atendido = true; });
    QString error = QStringLiteral("antes");
    // The command line takes double quotes (three for a quote inside them).
    EXPECT_TRUE(d.EjecutarCmdRegDB(QStringLiteral("/bin/sh -c \"sleep 0.2; : > \"\"\"$0\"\"\"\" \"")
            + marca + QLatin1Char('"'),
        error));
    EXPECT_TRUE(QFileInfo::exists(marca)); // it had ended when the routine returned
    EXPECT_TRUE(atendido);
    EXPECT_EQ(error, QStringLiteral("antes"));
    // A command that fails still ran.
    EXPECT_TRUE(d.EjecutarCmdRegDB(QStringLiteral("/bin/sh -c 'exit 3'"), error));
    for (const QString &nada : {QStringLiteral("/no/existe/programa"), QString()}) {
        error.clear();
        EXPECT_FALSE(d.EjecutarCmdRegDB(nada, error));
        EXPECT_EQ(error, QStringLiteral("Error al ejecutar el comando"));
    }
}

TEST_F(DialogoAcceso, CrearAccesoDirectoNoAnunciaExitoSiNoPudoEscribir)
{
    // The desktop folder is a file: nothing can be written there.
    const QString ruta = frmAcceso::RutaAccesoDirecto();
    QDir().mkpath(QFileInfo(QFileInfo(ruta).absolutePath()).absolutePath());
    QFile bloqueo(QFileInfo(ruta).absolutePath());
    ASSERT_TRUE(bloqueo.open(QIODevice::WriteOnly));
    bloqueo.close();
    GuionDialogos guion;
    guion->MsgBox(vb::OK, QStringLiteral("Se ha producido un error: "));
    frmAcceso d;
    d.CmdLineaComando->click();
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Error"));
}

} // namespace
