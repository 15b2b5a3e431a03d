/*
 * Drives the FTP client window against a real local server and checks what the operator sees, what
 * lands on either disk and what stays in the settings. The fixture points settings and program
 * folder at temporary directories, starts the server and seeds it with three files. Each test
 * scripts its dialog answers before the click that opens them, because the command runs to its end
 * inside that click. The window, its session object and the script are then compared, and
 * Pendientes tells whether a scripted dialog was left unused. Steps within a test build on each
 * other: current directory, selected row and transfer mode carry over.
 */
#include "Captura.h"
#include "DialogosGuion.h"
#include "FrmMsg.h"
#include "FrmNotificacionRecepcioon.h"
#include "ListaVista.h"
#include "ServidorFtp.h"
#include "Sesion.h"
#include "frmMainFTP.h"
#include "modFTP.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTreeWidgetItem>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class VentanaFtp : public ::testing::Test
{
protected:
    // Must run before a window is built: QSettings::setPath affects only QSettings objects created
    // after it. A fatal assertion here makes gtest skip the test body.
    void SetUp() override
    {
        ASSERT_TRUE(ajustes_.isValid() && local_.isValid());
        // The settings store and the program folder (where the skin is looked for) of the test.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, ajustes_.path());
        // Kept so that TearDown can give the process back its own value; the environment is shared
        // by the tests that run later in the same process.
        homeAnterior_ = qgetenv("COBRANZAS_HOME");
        qputenv("COBRANZAS_HOME", QFile::encodeName(ajustes_.filePath(QStringLiteral("programa"))));
        // The site allows plain FTP for the test server (which offers no TLS).
        QDir().mkpath(ajustes_.filePath(QStringLiteral("programa")));
        QFile ini(ajustes_.filePath(QStringLiteral("programa/Morvelt.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[FTP]\r\nServidoresSinCifrar=127.0.0.1\r\n");
        // Closing flushes the text to disk, so the setting is there for whoever opens the file
        // next.
        ini.close();
        ASSERT_TRUE(servidor_.Iniciar());
        servidor_.Escribir(QStringLiteral("Factura A 0001-00001234.pdf"), BytesDePrueba(70000));
        servidor_.Escribir(QStringLiteral("docs/leame.txt"), "hola\n");
        servidor_.Escribir(QStringLiteral("resumen.xlsx"), BytesDePrueba(3000));
    }
    void TearDown() override
    {
        // qgetenv gives a null array for a variable that was not set, as opposed to an empty one,
        // so that case is restored by unsetting it.
        if (homeAnterior_.isNull())
            qunsetenv("COBRANZAS_HOME");
        else
            qputenv("COBRANZAS_HOME", homeAnterior_);
    }
    // Opens the store anew at each call. QSettings cannot be copied; returning the temporary
    // directly builds it in the caller's place.
    QSettings Ajustes() const
    {
        return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("PTFTPCliente"),
            QStringLiteral("PTFTPCliente"));
    }
    // Makes the row whose first column is exactly `nombre` the current one, which the window's
    // commands then act on. A failed assertion leaves only this helper: the calling test goes on
    // with the old selection.
    void Elegir(frmMainFTP &v, const QString &nombre)
    {
        const auto filas = v.lv->findItems(nombre, Qt::MatchExactly, 0);
        ASSERT_EQ(filas.size(), 1) << nombre.toStdString();
        v.lv->setCurrentItem(filas.first());
    }
    // Renders each row as "name|size|attributes" for comparison as a whole. Column 2, the date, is
    // left out because it changes with every run.
    QStringList Filas(const frmMainFTP &v) const
    {
        QStringList filas;
        for (int i = 0; i < v.lv->CantidadFilas(); ++i) {
            const QTreeWidgetItem *f = v.lv->Fila(i);
            filas.append(QStringList{f->text(0), f->text(1), f->text(3)}.join(u'|'));
        }
        // ".." first; the entries in the server's order, which the test does not fix.
        std::sort(filas.begin() + qMin<qsizetype>(1, filas.size()), filas.end());
        return filas;
    }
    // Connects; the operator is told that the connection is not encrypted.
    void Conectar(frmMainFTP &v, DialogosGuion &guion)
    {
        // Scripted before the click below, which opens this box while it connects. Call this only
        // where the login is expected to succeed; the refused login shows a different box.
        guion.MsgBox(
            vb::OK, QStringLiteral("La conexión con el servidor 127.0.0.1 no está cifrada"));
        v.Puerto = servidor_.Puerto();
        v.txtServer->setText(QStringLiteral("127.0.0.1"));
        v.txtUser->setText(ServidorFtp::Usuario);
        v.txtPassword->setText(ServidorFtp::Clave);
        v.cmdConnect->click();
    }

    QTemporaryDir ajustes_;
    QTemporaryDir local_;
    QByteArray homeAnterior_;
    // Declared last, so it is destroyed first: the server process ends before the temporary
    // directories are removed.
    ServidorFtp servidor_;
};

// One long session in a single window, from old settings to the disconnect. A step moved or
// removed changes the directory, selection or files that later steps expect.
TEST_F(VentanaFtp, ConectaListaYTransfiereConSusVentanasDeProgreso)
{
    {
        // The block ends this object's life, and so writes its values out, before the window reads
        // the store.
        QSettings viejos = Ajustes();
        viejos.setValue(QStringLiteral("Settings/Server"), QStringLiteral("ftp.ejemplo.com.ar"));
        viejos.setValue(QStringLiteral("Settings/User"), QStringLiteral("viejo"));
        // Seeds a stored password so that the checks below mean something: the window must not
        // show it, and the key must be gone once the connection is made.
        viejos.setValue(QStringLiteral("Settings/Password"), QStringLiteral("en-claro"));
    }
    GuionDialogos guion;
    frmMainFTP v;
    EXPECT_EQ(v.windowTitle(), QStringLiteral("No Conectado."));
    EXPECT_EQ(v.txtServer->text(), QStringLiteral("ftp.ejemplo.com.ar"));
    EXPECT_EQ(v.txtUser->text(), QStringLiteral("viejo"));
    EXPECT_EQ(v.txtPassword->text(), QString()); // typed for every connection
    // The options show what the session does: passive, binary.
    EXPECT_TRUE(v.optPassive->isChecked());
    EXPECT_TRUE(v.mFTP.ModoPasivo());
    EXPECT_TRUE(v.optBin->isChecked());
    EXPECT_FALSE(v.mFTP.TransferenciaAscii());
    // From here on this test runs in active mode. The transfer in
    // DuranteUnaTransferenciaNadaMasCorre keeps the passive default, so both modes get exercised.
    v.optActive->click();
    EXPECT_FALSE(v.mFTP.ModoPasivo());

    Conectar(v, *guion);
    EXPECT_TRUE(v.windowTitle().startsWith(
        QStringLiteral("Conectado a 127.0.0.1 como cobranzas a la hora: ")))
        << v.windowTitle().toStdString();
    EXPECT_EQ(v.TxtDir->text(), QStringLiteral("/"));
    // The attributes column of a plain file. Directories leave it empty and show their mark in the
    // size column; \"..\" leaves both empty.
    const QString archivo = QStringLiteral(" -  -  -  -  N  -  -  -  - ");
    EXPECT_EQ(Filas(v),
        (QStringList{"..||", "Factura A 0001-00001234.pdf|70000|" + archivo, "docs|< DIRECTORIO >|",
            "resumen.xlsx|3000|" + archivo}));
    // The expected date is read from the file on the server's disk, since it is created anew for
    // each test, and is shown in local time.
    EXPECT_EQ(v.lv->findItems(QStringLiteral("resumen.xlsx"), Qt::MatchExactly)[0]->text(2),
        FechaGeneral(QFileInfo(servidor_.Ruta(QStringLiteral("resumen.xlsx")))
                         .lastModified()
                         .toUTC()
                         .toLocalTime()));
    // An accepted login replaces the old server and user in the store; the refused login in the
    // next test stores nothing.
    EXPECT_EQ(Ajustes().value(QStringLiteral("Settings/Server")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Ajustes().value(QStringLiteral("Settings/User")), ServidorFtp::Usuario);
    EXPECT_FALSE(Ajustes().contains(QStringLiteral("Settings/Password")));

    v.show();
    // The window holds the bar that shows during a transfer (at 6840 twips, 375 high).
    EXPECT_TRUE(v.rect().contains(v.pb->geometry()));
    Elegir(v, QStringLiteral("Factura A 0001-00001234.pdf"));
    EXPECT_TRUE(GuardarCaptura(v, QStringLiteral("ventana_ftp")));

    // On ".." the file commands do nothing (no dialog is scripted).
    Elegir(v, QStringLiteral(".."));
    v.cmdDownload->click();
    v.cmdRename->click();
    v.cmdDelete->click();

    // A double click on a file downloads it. The window's bar follows the events while bytes
    // remain: the last one (all 70000 bytes moved) leaves it at the last full block of 255.
    const QString bajada = local_.filePath(QStringLiteral("factura.pdf"));
    guion->Archivo(bajada).MsgBox(vb::OK, QStringLiteral("Bajada completada en "));
    Elegir(v, QStringLiteral("Factura A 0001-00001234.pdf"));
    // Called directly instead of through a mouse event; it acts on the current row, so Elegir has
    // to come first.
    v.lv_DblClick();
    EXPECT_EQ(LeerArchivo(bajada), BytesDePrueba(70000));
    EXPECT_FALSE(v.pb->isVisible());
    // 274 × 255 = 69870; the remaining 130 bytes arrive with the final event, which this bar does
    // not follow.
    EXPECT_EQ(v.pb->value(), 274 * 255);
    EXPECT_EQ(v.pb->maximum(), 70000);
    // The session itself moves FrmMsg's bar with its last block.
    FrmMsg &msg = Sesion::Actual().Modulo<VentanasProgreso>().Msg();
    EXPECT_EQ(msg.pb->value(), 70000);
    EXPECT_FALSE(msg.isVisible());
    // Shown again only for the capture; the bar still holds the value of the finished transfer.
    msg.show();
    EXPECT_TRUE(GuardarCaptura(msg, QStringLiteral("progreso_ftp_msg")));
    msg.hide();

    // Into a directory and back.
    Elegir(v, QStringLiteral("docs"));
    v.lv_DblClick();
    EXPECT_EQ(v.TxtDir->text(), QStringLiteral("/docs"));
    EXPECT_EQ(Filas(v), (QStringList{"..||", "leame.txt|5|" + archivo}));
    Elegir(v, QStringLiteral(".."));
    v.lv_DblClick();
    EXPECT_EQ(v.TxtDir->text(), QStringLiteral("/"));
    v.TxtDir->setText(QStringLiteral("/docs"));
    v.TxtDir_Enter();
    // The root had four rows, so two (\"..\" and leame.txt) prove that the typed path was entered.
    // The window stays in /docs, where the upload, rename and delete steps below work.
    EXPECT_EQ(v.lv->CantidadFilas(), 2);

    // An upload goes into the current directory under the local file's name; with OcultarMsg
    // the notice window gets the bar and the megabytes.
    const QString subida = local_.filePath(QStringLiteral("Planilla 12.csv"));
    EscribirArchivo(subida, BytesDePrueba(600000));
    // Stays set for the rest of this test and sends the progress to the notice window instead of
    // FrmMsg.
    v.mFTP.OcultarMsg = true;
    guion->Archivo(subida).MsgBox(vb::OK, QStringLiteral("Subida de archivos completa en "));
    v.cmdUpload->click();
    EXPECT_EQ(servidor_.Leer(QStringLiteral("docs/Planilla 12.csv")), BytesDePrueba(600000));
    FrmNotificacionRecepcioon *aviso
        = Sesion::Actual().Modulo<VentanasProgreso>().NotificacionSiExiste();
    // The pointer is null while no notice window has been created; stopping here keeps the lines
    // below from using it.
    ASSERT_NE(aviso, nullptr);
    EXPECT_FALSE(aviso->isVisible());
    // 600000 / 1048576 = 0.572, shown with two decimals, a decimal comma and no leading zero.
    EXPECT_EQ(aviso->LblProgreso->text(), QStringLiteral(",57 de ,57 MB"));
    EXPECT_EQ(aviso->pb->value(), 600000);
    aviso->show();
    EXPECT_TRUE(GuardarCaptura(*aviso, QStringLiteral("progreso_ftp")));
    aviso->hide();

    // Rename, create, delete.
    guion->InputBox(QStringLiteral(" planilla.csv "), QStringLiteral("nuevo nombre"))
        .MsgBox(vb::OK, QStringLiteral("Se ha renombrado al archivo correctamente"));
    Elegir(v, QStringLiteral("Planilla 12.csv"));
    v.cmdRename->click();
    // The scripted answer has a space on either side, and the file is found without them: the new
    // name is trimmed before it is sent.
    EXPECT_TRUE(QFile::exists(servidor_.Ruta(QStringLiteral("docs/planilla.csv"))));
    guion->InputBox(QStringLiteral("nueva"), QStringLiteral("nombre para el directorio"))
        .MsgBox(vb::OK, QStringLiteral("El Directorio nueva fue creado correctamente"));
    v.cmdCreateDir->click();
    EXPECT_TRUE(QFileInfo(servidor_.Ruta(QStringLiteral("docs/nueva"))).isDir());
    // Answering No must leave the file in place and open no second box, so none is scripted after
    // it.
    guion->MsgBox(vb::No, QStringLiteral("Esta usted seguro que desea eliminarplanilla.csv?"));
    Elegir(v, QStringLiteral("planilla.csv"));
    v.cmdDelete->click();
    EXPECT_TRUE(QFile::exists(servidor_.Ruta(QStringLiteral("docs/planilla.csv"))));
    guion->MsgBox(vb::Yes, QStringLiteral("eliminarplanilla.csv?"))
        .MsgBox(vb::OK, QStringLiteral("El Archivo planilla.csv fue eliminado correctamente."));
    // No new Elegir: the row chosen before the No answer is still the current one.
    v.cmdDelete->click();
    EXPECT_FALSE(QFile::exists(servidor_.Ruta(QStringLiteral("docs/planilla.csv"))));
    guion->MsgBox(vb::Yes, QStringLiteral("eliminarnueva?"))
        .MsgBox(vb::OK, QStringLiteral("El directorio nueva fue eliminado correctamente"));
    Elegir(v, QStringLiteral("nueva"));
    v.cmdDelete->click();
    EXPECT_FALSE(QFileInfo::exists(servidor_.Ruta(QStringLiteral("docs/nueva"))));
    // A refusal shows the session's reason.
    guion->InputBox(QStringLiteral("leame.txt"))
        .MsgBox(vb::OK, QStringLiteral("No se pudo crear la carpeta «leame.txt»."));
    // The name is already taken by the file in /docs, so the server cannot create a folder with
    // it.
    v.cmdCreateDir->click();

    ASSERT_FALSE(guion->Pendientes());
    // The three confirmations are No and Yes for planilla.csv and Yes for nueva. The delete click
    // on \"..\" added none.
    EXPECT_EQ(std::count_if(guion->Mostrados().begin(), guion->Mostrados().end(),
                  [](const auto &r) { return r.titulo == QStringLiteral("Delete?"); }),
        3);
    v.cmdDisconnect->click();
    // No full stop here, unlike the title of a new window or of one whose login was refused; the
    // comparison is exact.
    EXPECT_EQ(v.windowTitle(), QStringLiteral("No Conectado"));
    EXPECT_EQ(v.lv->CantidadFilas(), 0);
}

// Two failures in one window: a wrong password, then a download of a file that vanished after it
// was listed.
TEST_F(VentanaFtp, LoginRechazadoYArchivoQueYaNoEsta)
{
    GuionDialogos guion;
    frmMainFTP v;
    v.Puerto = servidor_.Puerto();
    v.txtServer->setText(QStringLiteral("127.0.0.1"));
    v.txtUser->setText(ServidorFtp::Usuario);
    v.txtPassword->setText(QStringLiteral("equivocada"));
    guion->MsgBox(vb::OK, QStringLiteral("No se pudo conectar"));
    v.cmdConnect->click();
    // Just one box: the notice about the unencrypted connection does not appear when the login is
    // refused. The assertion also guards the [0] accesses below.
    ASSERT_EQ(guion->Mostrados().size(), 1u);
    EXPECT_EQ(guion->Mostrados()[0].titulo, QStringLiteral("Aviso al Operador"));
    EXPECT_EQ(guion->Mostrados()[0].botones, vb::Critical);
    // The notice alone, without the session's reason.
    EXPECT_EQ(guion->Mostrados()[0].texto, QStringLiteral("No se pudo conectar"));
    EXPECT_TRUE(v.mFTP.GetLastErrorMessage().contains(
        QStringLiteral("El servidor rechazó el usuario o la contraseña.")));
    EXPECT_EQ(v.windowTitle(), QStringLiteral("No Conectado."));
    EXPECT_FALSE(Ajustes().contains(QStringLiteral("Settings/Server")));

    Conectar(v, *guion);
    // Removed after Conectar has filled the list, so the row is still there to be chosen although
    // the file is gone.
    QFile::remove(servidor_.Ruta(QStringLiteral("resumen.xlsx")));
    const QString local = local_.filePath(QStringLiteral("resumen.xlsx"));
    // An existing local file is the target, to prove that a failed download neither empties nor
    // replaces it.
    EscribirArchivo(local, "mi copia");
    guion->Archivo(local).MsgBox(
        vb::OK, QStringLiteral("El archivo «resumen.xlsx» no existe en el servidor."));
    Elegir(v, QStringLiteral("resumen.xlsx"));
    v.cmdDownload->click();
    EXPECT_EQ(LeerArchivo(local), QByteArray("mi copia"));
    // The list shows the directory as it stands now.
    EXPECT_TRUE(v.lv->findItems(QStringLiteral("resumen.xlsx"), Qt::MatchExactly).isEmpty());
    ASSERT_FALSE(guion->Pendientes());
}

// While a transfer runs, every command of the window and every operation of the session is
// refused (no dialog is scripted for them: one that ran would fail the test), the window
// stays open and connected, and the transfer ends as usual.
TEST_F(VentanaFtp, DuranteUnaTransferenciaNadaMasCorre)
{
    GuionDialogos guion;
    frmMainFTP v;
    Conectar(v, *guion);
    v.show();
    int probadas = 0;
    QObject::connect(&v.mFTP, &cFTP::FileTransferProgress, &v, [&](qint64 actual, qint64 total) {
        // Lets the body run once, at the first event with bytes still to come. At the last event
        // the transfer is complete and the refusals would prove nothing.
        if (probadas > 0 || actual >= total)
            return;
        ++probadas;
        const int filas = v.lv->CantidadFilas();
        for (QPushButton *b : {v.cmdDownload, v.cmdUpload, v.cmdRename, v.cmdDelete, v.cmdCreateDir,
                 v.cmdRefresh, v.cmdConnect, v.cmdDisconnect})
            b->click();
        // Called directly, these two do not depend on any button being enabled, so they have to
        // refuse by themselves. The current row is a file, which a double click would otherwise
        // download again.
        v.lv_DblClick();
        v.TxtDir_Enter();
        v.close();
        EXPECT_TRUE(v.isVisible());
        EXPECT_EQ(v.lv->CantidadFilas(), filas);
        // Goes past the window to the session, which must refuse on its own; the file is looked
        // for on the server after the transfer.
        EXPECT_FALSE(v.mFTP.DeleteFTPFile(QStringLiteral("resumen.xlsx")));
        EXPECT_EQ(v.mFTP.GetLastErrorMessage(),
            QStringLiteral(
                "Hay una transferencia en curso con el servidor; espere a que termine."));
    });
    const QString bajada = local_.filePath(QStringLiteral("factura.pdf"));
    guion->Archivo(bajada).MsgBox(vb::OK, QStringLiteral("Bajada completada en "));
    Elegir(v, QStringLiteral("Factura A 0001-00001234.pdf"));
    v.cmdDownload->click();
    // Without this the test could pass with no check made, had no event arrived while bytes
    // remained.
    EXPECT_EQ(probadas, 1);
    EXPECT_EQ(LeerArchivo(bajada), BytesDePrueba(70000));
    EXPECT_TRUE(QFile::exists(servidor_.Ruta(QStringLiteral("resumen.xlsx"))));
    EXPECT_TRUE(v.windowTitle().startsWith(QStringLiteral("Conectado a 127.0.0.1")));
    EXPECT_TRUE(v.mFTP.Conectada());
    ASSERT_FALSE(guion->Pendientes());
}

} // namespace
