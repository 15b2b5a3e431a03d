/*
 * Drives cFTP against a local FTP server and checks the files on both sides, the error texts, the
 * progress events and the calls made to the windows. SesionFtp gives each test its own server,
 * session and temporary folders; SetUp sets the program folder and hooks up the recorders before
 * any connection. Conectar then starts the server and logs in, while tests about refused logins or
 * encryption call Iniciar and OpenConnection themselves. The server's files are written and read
 * through servidor_, past the session, so that cFTP is not checked against itself.
 */
#include "DialogosGuion.h"
#include "ServidorFtp.h"
#include "VentanasTransferencia.h"
#include "cFTP.h"

#include <QDir>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <utility>
#include <vector>

namespace {

using Evento = std::pair<qint64, qint64>;

// What the session writes into the progress windows.
class VentanasGrabadas : public VentanasTransferencia
{
public:
    void IniciarBarra(bool oculto, qint64 maximo) override { inicios.push_back({oculto, maximo}); }
    void AvanzarBarra(bool, qint64 valor) override { ultimoValor = valor; }
    void TextoProgreso(const QString &texto) override { textos.append(texto); }
    void RespuestaServidor(const QString &texto) override { respuestas.append(texto); }

    std::vector<std::pair<bool, qint64>> inicios;
    // Starts at -1 so that a bar never moved differs from one moved to 0, the value expected for
    // an empty file.
    qint64 ultimoValor = -1;
    QStringList textos;
    QStringList respuestas;
};

class SesionFtp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(local_.isValid() && programa_.isValid());
        // A program folder of the test's own, whose site allows plain FTP for the test
        // server's host.
        homeAnterior_ = qgetenv("COBRANZAS_HOME");
        // The environment belongs to the whole process. The former value is kept for TearDown, or
        // later tests would look for a folder that has been removed.
        qputenv("COBRANZAS_HOME", QFile::encodeName(programa_.path()));
        PermitirSinCifrar(QStringLiteral("ftp.otro.test; 127.0.0.1"));
        ftp_.SetVentanas(&ventanas_);
        // Connected without a context object, the lambda runs at the moment of emission, so
        // eventos_ keeps the events in order and a test can read it as soon as a transfer returns.
        QObject::connect(&ftp_, &cFTP::FileTransferProgress, [this](qint64 actual, qint64 total) {
            eventos_.push_back({actual, total});
        });
    }
    void TearDown() override
    {
        // qgetenv gives a null array for a variable that was not set, and such a variable is
        // removed again rather than left empty.
        if (homeAnterior_.isNull())
            qunsetenv("COBRANZAS_HOME");
        else
            qputenv("COBRANZAS_HOME", homeAnterior_);
    }
    // Writes the whole INI anew, so a later call in a test replaces the list made by SetUp instead
    // of adding to it. The file is flushed when ini goes out of scope, before the caller opens a
    // connection.
    void PermitirSinCifrar(const QString &servidores)
    {
        QFile ini(programa_.filePath(QStringLiteral("Morvelt.INI")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[FTP]\r\nServidoresSinCifrar=" + servidores.toUtf8() + "\r\n");
    }
    ::testing::AssertionResult Conectar(const QStringList &opciones = {})
    {
        // ASSERT macros need a function that returns void, so the failure is handed back as a
        // result. The caller's ASSERT_TRUE then stops the test and shows the message.
        if (auto r = servidor_.Iniciar(opciones); !r)
            return r;
        if (!ftp_.OpenConnection(QStringLiteral("127.0.0.1"), ServidorFtp::Usuario,
                ServidorFtp::Clave, servidor_.Puerto()))
            return ::testing::AssertionFailure() << ftp_.GetLastErrorMessage().toStdString();
        return ::testing::AssertionSuccess();
    }
    QString Local(const QString &nombre) const { return local_.filePath(nombre); }
    QStringList NombresLocales() const
    {
        // Hidden and system names are included so that a temporary file left behind by a download
        // would show up, even one starting with a dot.
        return QDir(local_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Reads the listing the session already holds, so GetDirectoryListing must come first.
    // Directories get a closing slash, and sorting makes the result independent of the server's
    // order.
    QStringList NombresListados()
    {
        QStringList nombres;
        for (const cDirItem &item : ftp_.Directory())
            nombres.append(item.Filename + (item.Directory ? QStringLiteral("/") : QString()));
        nombres.sort();
        return nombres;
    }

    ServidorFtp servidor_;
    QTemporaryDir local_;
    QTemporaryDir programa_;
    QByteArray homeAnterior_;
    cFTP ftp_;
    VentanasGrabadas ventanas_;
    std::vector<Evento> eventos_;
};

TEST_F(SesionFtp, ArbolDeCarpetasYDirectorioActual)
{
    // Before any connection the call returns an empty text and leaves the reason in
    // GetLastErrorMessage.
    EXPECT_EQ(ftp_.GetFTPDirectory(), QString());
    EXPECT_EQ(ftp_.GetLastErrorMessage(), QStringLiteral("No hay conexión con un servidor FTP."));
    ASSERT_TRUE(Conectar());
    EXPECT_FALSE(ftp_.Cifrada()); // pyftpdlib's plain handler offers no TLS
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/"));

    // An empty part and a closing slash: /a, then /a/b, and the session ends in it.
    ftp_.FtpCreaArbolDirectorios(QStringLiteral("a//b/"));
    EXPECT_TRUE(QFileInfo(servidor_.Ruta(QStringLiteral("a/b"))).isDir());
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/a/b"));
    ASSERT_TRUE(ftp_.SetFTPDirectory(QStringLiteral("..")));
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/a"));
    // Once the path exists it is only entered, also from elsewhere.
    ftp_.FtpCreaArbolDirectorios(QStringLiteral("/a/b"));
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/a/b"));
    ASSERT_TRUE(ftp_.SetFTPDirectory(QStringLiteral("/a")));

    ASSERT_TRUE(ftp_.CreateFTPDirectory(QStringLiteral("c d")));
    // Paths given to servidor_ start at the server's root and not at the session's current
    // directory, so this lands in /a beside "b" and "c d".
    servidor_.Escribir(QStringLiteral("a/x.txt"), "x");
    // "*.*" also matches names without a dot, as "b" shows. The "*.TXT" further down matches in
    // any case and leaves out the folders, whose names do not fit it.
    ASSERT_NE(ftp_.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    EXPECT_EQ(NombresListados(), (QStringList{"b/", "c d/", "x.txt"}));
    ASSERT_NE(ftp_.GetDirectoryListing(QStringLiteral("*.TXT")), nullptr);
    EXPECT_EQ(NombresListados(), QStringList{"x.txt"});
    // An empty directory lists as nothing, and Directory is an empty list.
    ASSERT_TRUE(ftp_.SetFTPDirectory(QStringLiteral("b")));
    EXPECT_EQ(ftp_.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    EXPECT_EQ(ftp_.Directory().Count(), 0);

    // A directory that is not there: the session stays where it was, and says why.
    EXPECT_FALSE(ftp_.SetFTPDirectory(QStringLiteral("/no/hay")));
    EXPECT_EQ(ftp_.GetFTPDirectory(), QStringLiteral("/a/b"));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(
        QStringLiteral("No se pudo entrar en la carpeta «/no/hay».")));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().contains(QStringLiteral("Respuesta del servidor: 550")))
        << ftp_.GetLastErrorMessage().toStdString();
    // The windows get the server's reply itself, while GetLastErrorMessage puts a sentence of its
    // own before it.
    EXPECT_TRUE(ventanas_.respuestas.last().startsWith(QStringLiteral("550")));
    // A line break in a name would start a second command: refused before the server.
    EXPECT_FALSE(ftp_.CreateFTPDirectory(QStringLiteral("z\r\nRMD /a/c d")));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().contains(QStringLiteral("no es válido")));
    // The session is in /a/b and the folder is empty, so a RMD sent after the line break would
    // have removed it.
    EXPECT_TRUE(QFileInfo(servidor_.Ruta(QStringLiteral("a/c d"))).isDir());
}

TEST_F(SesionFtp, RenombrarEliminarYBorrarCarpetas)
{
    ASSERT_TRUE(Conectar());
    servidor_.Escribir(QStringLiteral("viejo.txt"), "datos");
    // Made directly on the server's disk, so that removing it does not depend on
    // CreateFTPDirectory.
    QDir(servidor_.Raiz()).mkdir(QStringLiteral("vacia"));
    ASSERT_TRUE(ftp_.RenameFTPFile(QStringLiteral("viejo.txt"), QStringLiteral("nuevo.txt")));
    EXPECT_EQ(servidor_.Leer(QStringLiteral("nuevo.txt")), QByteArray("datos"));
    EXPECT_FALSE(QFile::exists(servidor_.Ruta(QStringLiteral("viejo.txt"))));
    // The source went away with the first rename, so the server refuses. Below, deleting and
    // removing are likewise repeated on names already gone: each must return false and not throw.
    EXPECT_FALSE(ftp_.RenameFTPFile(QStringLiteral("viejo.txt"), QStringLiteral("otro.txt")));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(
        QStringLiteral("No se pudo renombrar «viejo.txt» como «otro.txt».")));
    ASSERT_TRUE(ftp_.DeleteFTPFile(QStringLiteral("nuevo.txt")));
    EXPECT_FALSE(QFile::exists(servidor_.Ruta(QStringLiteral("nuevo.txt"))));
    EXPECT_FALSE(ftp_.DeleteFTPFile(QStringLiteral("nuevo.txt")));
    ASSERT_TRUE(ftp_.RemoveFTPDirectory(QStringLiteral("vacia")));
    EXPECT_FALSE(QFileInfo::exists(servidor_.Ruta(QStringLiteral("vacia"))));
    EXPECT_FALSE(ftp_.RemoveFTPDirectory(QStringLiteral("vacia")));
    // After refusals the connection still serves.
    EXPECT_EQ(ftp_.GetFTPFileSize(QStringLiteral("nuevo.txt")), -1);
    // Written past the session, which has made no listing in this test, so the size has to come
    // from asking the server.
    servidor_.Escribir(QStringLiteral("tres.bin"), "abc");
    EXPECT_EQ(ftp_.GetFTPFileSize(QStringLiteral("/tres.bin")), 3);
}

// One combination of data connection and transfer type; the four possible ones are listed where
// the suite is instantiated.
struct Modo
{
    bool pasivo;
    bool ascii;
};

class TransferenciasFtp : public SesionFtp, public ::testing::WithParamInterface<Modo>
{
};

TEST_P(TransferenciasFtp, SubidaYBajadaIdenticas)
{
    // The connection mode is set before connecting and ASCII after it, and this is the order the
    // test covers.
    if (GetParam().pasivo)
        ftp_.SetModePassive();
    else
        ftp_.SetModeActive();
    ASSERT_TRUE(Conectar());
    if (GetParam().ascii)
        ftp_.SetTransferASCII();
    // A text of LF lines (UTF-8) in ASCII; every byte value in binary.
    const QByteArray contenido = GetParam().ascii
        ? QByteArray("línea uno\nlínea dos\n\nfin sin salto").repeated(500)
        : BytesDePrueba(300000);
    // The text has letters outside ASCII, an empty line and no final line end, so in the 500
    // repeats each "fin sin salto" runs into the next "línea uno". ASCII transfers send lines with
    // CR LF, so equal bytes on both sides mean that the conversion was undone.
    EscribirArchivo(Local(QStringLiteral("origen")), contenido);
    ASSERT_TRUE(ftp_.FTPUploadFile(Local(QStringLiteral("origen")), QStringLiteral("subido")))
        << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_EQ(servidor_.Leer(QStringLiteral("subido")), contenido);

    // Onto a longer local file: nothing of it remains past the downloaded bytes.
    EscribirArchivo(Local(QStringLiteral("bajado")), BytesDePrueba(400000));
    ASSERT_TRUE(ftp_.FTPDownloadFile(Local(QStringLiteral("bajado")), QStringLiteral("subido")))
        << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_EQ(LeerArchivo(Local(QStringLiteral("bajado"))), contenido);
    // The simple pair repeats the round trip under other names, so the files of the first one
    // cannot make its checks pass.
    ASSERT_TRUE(ftp_.SimpleFTPPutFile(Local(QStringLiteral("origen")), QStringLiteral("simple")));
    ASSERT_TRUE(ftp_.SimpleFTPGetFile(Local(QStringLiteral("simple")), QStringLiteral("simple")));
    EXPECT_EQ(LeerArchivo(Local(QStringLiteral("simple"))), contenido);
    // Exactly the three files the test named: no temporary file stays after a download.
    EXPECT_EQ(NombresLocales(), (QStringList{"bajado", "origen", "simple"}));
    // The listing in that mode too.
    ASSERT_NE(ftp_.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
    EXPECT_EQ(NombresListados(), (QStringList{"simple", "subido"}));
    // The listed size is that of the stored bytes, also in ASCII, where the bytes on the wire are
    // more.
    EXPECT_EQ(ftp_.Directory().Item(QStringLiteral("subido")).FileSize, contenido.size());
}

INSTANTIATE_TEST_SUITE_P(Modos, TransferenciasFtp,
    ::testing::Values(Modo{true, false}, Modo{false, false}, Modo{true, true}, Modo{false, true}),
    [](const ::testing::TestParamInfo<Modo> &info) {
        // The name becomes part of the test's name, so it has to be unique and made of letters,
        // digits or underscores: the first combination is PasivoBinario and the last ActivoAscii.
        return std::string(info.param.pasivo ? "Pasivo" : "Activo")
            + (info.param.ascii ? "Ascii" : "Binario");
    });

TEST_F(SesionFtp, UnEventoPorBloqueDe255Bytes)
{
    ASSERT_TRUE(Conectar());
    EXPECT_FALSE(ftp_.TransferenciaAscii()); // binary unless told otherwise
    struct Caso
    {
        qsizetype tamano;
        size_t eventos;
    };
    // There is one event for each full block of 255 bytes and a last one at the total, so size /
    // 255 + 1 in whole numbers: 0 gives 1, 255 and 256 give 2, and 1048576 gives 4112 + 1. At 256
    // the last event carries the one byte left over; at 255 it repeats the total.
    for (const Caso c : {Caso{0, 1}, Caso{255, 2}, Caso{256, 2}, Caso{1048576, 4113}}) {
        SCOPED_TRACE(c.tamano);
        EscribirArchivo(Local(QStringLiteral("sube")), BytesDePrueba(c.tamano));
        eventos_.clear();
        // Assigned in place, since the session holds the address of ventanas_; replacing the
        // object would leave it with the old one.
        ventanas_ = {};
        // The flag reaches IniciarBarra as its first argument: true for these uploads, false for
        // the downloads below.
        ftp_.OcultarMsg = true;
        ASSERT_TRUE(ftp_.FTPUploadFile(Local(QStringLiteral("sube")), QStringLiteral("sube")));
        ASSERT_EQ(eventos_.size(), c.eventos);
        EXPECT_EQ(eventos_.back(), Evento(c.tamano, c.tamano));
        // An empty file has the single event (0, 0), so there is no first block to look at.
        if (c.tamano >= 255) {
            EXPECT_EQ(eventos_.front(), Evento(255, c.tamano));
        }
        ASSERT_EQ(ventanas_.inicios.size(), 1u);
        EXPECT_EQ(ventanas_.inicios[0], std::make_pair(true, qint64(c.tamano)));
        EXPECT_EQ(ventanas_.ultimoValor, c.tamano); // the last block moves the bar too
        EXPECT_EQ(ventanas_.textos.last(), cFTP::MuestraMB(c.tamano, c.tamano));
    }
    ftp_.OcultarMsg = false;
    // There is no size 0 here: an empty file can be uploaded, but FTPDownloadFile refuses one.
    for (const Caso c : {Caso{100, 1}, Caso{510, 3}, Caso{1048576, 4113}}) {
        SCOPED_TRACE(c.tamano);
        servidor_.Escribir(QStringLiteral("baja"), BytesDePrueba(c.tamano));
        eventos_.clear();
        ventanas_ = {};
        ASSERT_TRUE(ftp_.FTPDownloadFile(Local(QStringLiteral("baja")), QStringLiteral("baja")));
        ASSERT_EQ(eventos_.size(), c.eventos);
        if (c.tamano == 510) {
            // 510 is two full blocks, giving 255 and 510, and then the closing event repeats 510.
            EXPECT_EQ(eventos_, (std::vector<Evento>{{255, 510}, {510, 510}, {510, 510}}));
        }
        EXPECT_EQ(eventos_.back(), Evento(c.tamano, c.tamano));
        EXPECT_EQ(ventanas_.inicios[0], std::make_pair(false, qint64(c.tamano)));
        EXPECT_EQ(ventanas_.ultimoValor, c.tamano);
        // These downloads, made with OcultarMsg false, write no progress text, whereas the uploads
        // above, made with it true, did.
        EXPECT_TRUE(ventanas_.textos.isEmpty());
    }
    // The simple transfers raise no event.
    eventos_.clear();
    ASSERT_TRUE(ftp_.SimpleFTPGetFile(Local(QStringLiteral("baja")), QStringLiteral("baja")));
    EXPECT_TRUE(eventos_.empty());
}

TEST_F(SesionFtp, LoginRechazadoYServidorAusente)
{
    // Started without Conectar, which would log in with the right password.
    ASSERT_TRUE(servidor_.Iniciar());
    EXPECT_FALSE(ftp_.OpenConnection(QStringLiteral("127.0.0.1"), ServidorFtp::Usuario,
        QStringLiteral("mala"), servidor_.Puerto()));
    EXPECT_FALSE(ftp_.Conectada());
    const QString error = ftp_.GetLastErrorMessage();
    EXPECT_TRUE(error.startsWith(QStringLiteral(
        "No se pudo conectar con el servidor «127.0.0.1».\nEl servidor rechazó el usuario o la "
        "contraseña.")))
        << error.toStdString();
    // The message can reach the screen, so it must not repeat the password that was tried.
    EXPECT_FALSE(error.contains(QStringLiteral("mala")));
    EXPECT_FALSE(ftp_.OpenConnection(
        QStringLiteral("127.0.0.1"), ServidorFtp::Usuario, ServidorFtp::Clave, 0));
    // Compared whole: an invalid port is reported by itself, without the "No se pudo conectar"
    // sentence that precedes the other failures.
    EXPECT_EQ(ftp_.GetLastErrorMessage(), QStringLiteral("El puerto 0 no es válido."));
    // Connected, then a reconnection that fails leaves the session unconnected.
    ASSERT_TRUE(ftp_.OpenConnection(
        QStringLiteral("127.0.0.1"), ServidorFtp::Usuario, ServidorFtp::Clave, servidor_.Puerto()));
    // Read while the server still runs, because the attempt after Cortar needs the number.
    const int puerto = servidor_.Puerto();
    servidor_.Cortar();
    EXPECT_FALSE(ftp_.OpenConnection(
        QStringLiteral("127.0.0.1"), ServidorFtp::Usuario, ServidorFtp::Clave, puerto));
    EXPECT_FALSE(ftp_.Conectada());
    EXPECT_TRUE(ftp_.GetLastErrorMessage().endsWith(
        QStringLiteral("El servidor no acepta conexiones en ese puerto.")));
    // The earlier login succeeded, so this shows that the failed reconnection dropped the old
    // session and did not leave it half usable.
    EXPECT_FALSE(ftp_.DeleteFTPFile(QStringLiteral("x")));
    EXPECT_EQ(ftp_.GetLastErrorMessage(), QStringLiteral("No hay conexión con un servidor FTP."));
}

TEST_F(SesionFtp, BajadasQueNoPuedenHacerseNoTocanElArchivoLocal)
{
    ASSERT_TRUE(Conectar());
    EscribirArchivo(Local(QStringLiteral("bueno")), "contenido bueno");
    struct Caso
    {
        QString local;
        QString remoto;
        QString mensaje;
        // Set for the two cases that end in a dialog; the others report through
        // GetLastErrorMessage alone.
        bool pregunta = false; // the local file is not made: the error box, answered Ignore
    };
    servidor_.Escribir(QStringLiteral("vacio"), "");
    servidor_.Escribir(QStringLiteral("datos"), "123");
    const Caso casos[] = {
        {Local(QStringLiteral("bueno")), QStringLiteral("no-existe.pdf"),
            QStringLiteral("El archivo «no-existe.pdf» no existe en el servidor.")},
        {Local(QStringLiteral("bueno")), QStringLiteral("vacio"),
            QStringLiteral("El archivo «vacio» del servidor está vacío.")},
        // /proc takes no new files, not even from root: a folder without writing.
        {QStringLiteral("/proc/bajada.bin"), QStringLiteral("datos"),
            QStringLiteral("No se pudo crear el archivo local «/proc/bajada.bin»: la carpeta no "
                           "existe o no admite escritura."),
            true},
        {Local(QStringLiteral("bueno/dentro")), QStringLiteral("datos"),
            QStringLiteral("No se pudo crear el archivo local «%1»: la carpeta no existe o no "
                           "admite escritura.")
                .arg(Local(QStringLiteral("bueno/dentro"))),
            true},
        {QString(), QStringLiteral("datos"), QStringLiteral("Falta el nombre del archivo local.")},
    };
    // In "bueno/dentro" the parent is a file, so no folder can hold the new one. The first two
    // cases fail on the remote side although the local name is writable, which shows that the old
    // content is not given up before the remote file is known to be usable.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.remoto.toStdString() + " " + c.local.toStdString());
        eventos_.clear();
        // Made anew in each turn, so an answer left over from one case cannot serve the next.
        GuionDialogos guion;
        if (c.pregunta)
            guion->MsgBox(vb::Ignore, c.mensaje);
        EXPECT_FALSE(ftp_.FTPDownloadFile(c.local, c.remoto));
        EXPECT_EQ(ftp_.GetLastErrorMessage(), c.mensaje);
        // No event means that the failure came before the first block.
        EXPECT_TRUE(eventos_.empty());
        EXPECT_EQ(LeerArchivo(Local(QStringLiteral("bueno"))), QByteArray("contenido bueno"));
        EXPECT_EQ(NombresLocales(), QStringList{"bueno"});
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/bajada.bin")));
}

// A download whose local file cannot be made asks, under the routine's name: Retry makes it
// again (here the folder was made meanwhile) and the download goes on; Abort leaves with
// nothing written. The quick download without progress asks nothing.
TEST_F(SesionFtp, ElArchivoLocalQueNoSeCreaSePreguntaYSeReintenta)
{
    ASSERT_TRUE(Conectar());
    servidor_.Escribir(QStringLiteral("datos"), "123");
    // Makes the folder while the box is being shown, before the answer goes back, so that a Retry
    // finds it in place.
    class CarpetaAlPreguntar : public DialogosGuion
    {
    public:
        using DialogosGuion::MsgBox;
        QString carpeta;
        int MsgBox(const QString &texto, int botones, const QString &titulo) override
        {
            // Left empty in the Abort case, where the folder must stay missing.
            if (!carpeta.isEmpty())
                QDir().mkpath(carpeta);
            return DialogosGuion::MsgBox(texto, botones, titulo);
        }
    };
    const struct
    {
        int respuesta;
        bool bajada;
    } casos[] = {{vb::Retry, true}, {vb::Abort, false}};
    int vez = 0;
    // Each turn has its own folder, nueva1 and then nueva2, so the one made for Retry cannot help
    // the Abort case.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        const QString carpeta = Local(QStringLiteral("nueva%1").arg(++vez));
        auto propio = std::make_unique<CarpetaAlPreguntar>();
        // Taken before the pointer is moved. Moving a unique_ptr hands over ownership and leaves
        // the object where it is, so the reference holds until devuelto is destroyed at the end of
        // the turn.
        CarpetaAlPreguntar &guion = *propio;
        if (c.bajada)
            guion.carpeta = carpeta;
        guion.MsgBox(c.respuesta, QStringLiteral("No se pudo crear el archivo local"));
        auto anterior = InstalarDialogos(std::move(propio));
        const bool bajo
            = ftp_.FTPDownloadFile(carpeta + QStringLiteral("/d.bin"), QStringLiteral("datos"));
        const auto devuelto = InstalarDialogos(std::move(anterior)); // keeps `guion` alive
        EXPECT_EQ(bajo, c.bajada);
        EXPECT_FALSE(guion.Pendientes());
        // One box in both cases: after Retry the second attempt worked and did not ask again. The
        // ASSERT also guards the index used below.
        ASSERT_EQ(guion.Mostrados().size(), 1u);
        EXPECT_TRUE(guion.Mostrados()[0].titulo.contains(QStringLiteral(" - ftpdownloadfile ")))
            << guion.Mostrados()[0].titulo.toStdString();
        EXPECT_EQ(guion.Mostrados()[0].botones, vb::AbortRetryIgnore | vb::Critical);
        EXPECT_EQ(LeerArchivo(carpeta + QStringLiteral("/d.bin")),
            c.bajada ? QByteArray("123") : QByteArray("<no existe>"));
    }
    GuionDialogos nada; // the quick download asks nothing
    EXPECT_FALSE(ftp_.SimpleFTPGetFile(Local(QStringLiteral("no/d.bin")), QStringLiteral("datos")));
}

TEST_F(SesionFtp, DiscoLlenoDejaElArchivoAnterior)
{
    ASSERT_TRUE(Conectar());
    EscribirArchivo(Local(QStringLiteral("bueno")), "contenido bueno");
    // Written before the limit is set, because the limit would cut this file short as well.
    servidor_.Escribir(QStringLiteral("grande"), BytesDePrueba(200000));
    // A process file-size limit stands in for a full disk.
    const auto anterior = std::signal(SIGXFSZ, SIG_IGN);
    // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored the write fails with an error instead, as it does on a full disk.
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    // Only the soft limit goes down. The hard one keeps its value, since without privileges a
    // lowered hard limit could not be raised again.
    const rlimit corto{50000, limite.rlim_max};
    setrlimit(RLIMIT_FSIZE, &corto);
    const bool bajo
        = ftp_.FTPDownloadFile(Local(QStringLiteral("bueno")), QStringLiteral("grande"));
    // Put back before the checks, so that whatever they or later tests write is not held to 50000
    // bytes.
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, anterior);
    EXPECT_FALSE(bajo);
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(
        QStringLiteral("No se pudo escribir el archivo local")))
        << ftp_.GetLastErrorMessage().toStdString();
    // 200000 bytes do not fit in 50000, so the write fails part way; the old content must still be
    // whole and, as the next line checks, no partial file may remain.
    EXPECT_EQ(LeerArchivo(Local(QStringLiteral("bueno"))), QByteArray("contenido bueno"));
    EXPECT_EQ(NombresLocales(), QStringList{"bueno"});
}

TEST_F(SesionFtp, SubidaIlegibleEsUnaFalla)
{
    ASSERT_TRUE(Conectar());
    EXPECT_FALSE(ftp_.FTPUploadFile(Local(QStringLiteral("no-esta")), QStringLiteral("x")));
    EXPECT_EQ(ftp_.GetLastErrorMessage(),
        QStringLiteral("No se pudo leer el archivo local «%1».").arg(Local("no-esta")));
    // The local file is found unreadable before anything is created on the server, so not even an
    // empty remote file appears.
    EXPECT_FALSE(QFile::exists(servidor_.Ruta(QStringLiteral("x"))));
    EXPECT_FALSE(ftp_.FTPUploadFile(local_.path(), QStringLiteral("x"))); // a folder
    // A file that opens but fails on reading (this process's memory at address 0).
    EXPECT_FALSE(ftp_.FTPUploadFile(QStringLiteral("/proc/self/mem"), QStringLiteral("mem")));
    // Here opening works and reading fails, so the message differs from the one for an absent
    // file: it adds that nothing was uploaded.
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(
        QStringLiteral("No se pudo leer el archivo local «/proc/self/mem»; no se subió.")))
        << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_FALSE(QFile::exists(servidor_.Ruta(QStringLiteral("mem")))); // no cut-short copy;
}

TEST_F(SesionFtp, CorteDeConexionALaMitad)
{
    // The server is slowed down so that the file is still on its way when the first event cuts the
    // connection.
    ASSERT_TRUE(Conectar({QStringLiteral("--lento"), QStringLiteral("100000")}));
    EscribirArchivo(Local(QStringLiteral("bueno")), "contenido bueno");
    servidor_.Escribir(QStringLiteral("grande"), BytesDePrueba(1000000));
    QObject::connect(&ftp_, &cFTP::FileTransferProgress, [this](qint64 actual, qint64) {
        // The running count passes 255 once, at the first block, so Cortar is called a single time
        // and from inside the transfer. The recorder connected in SetUp goes on receiving the
        // events too.
        if (actual == 255)
            servidor_.Cortar();
    });
    EXPECT_FALSE(ftp_.FTPDownloadFile(Local(QStringLiteral("bueno")), QStringLiteral("grande")));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(
        QStringLiteral("No se pudo bajar el archivo «grande».\n")))
        << ftp_.GetLastErrorMessage().toStdString();
    // By then at least 255 bytes had arrived, and none of them may replace the old content.
    EXPECT_EQ(LeerArchivo(Local(QStringLiteral("bueno"))), QByteArray("contenido bueno"));
    EXPECT_EQ(NombresLocales(), QStringList{"bueno"});
}

TEST_F(SesionFtp, CorteDeConexionEnUnaSubida)
{
    ASSERT_TRUE(Conectar({QStringLiteral("--lento"), QStringLiteral("100000")}));
    // Sent bytes go into socket buffers first, so a small file could be handed over whole before
    // the cut is noticed. 8000000 bytes leave plenty to send after the first block.
    EscribirArchivo(Local(QStringLiteral("grande")), BytesDePrueba(8000000));
    QObject::connect(&ftp_, &cFTP::FileTransferProgress, [this](qint64 actual, qint64) {
        if (actual == 255)
            servidor_.Cortar();
    });
    EXPECT_FALSE(ftp_.FTPUploadFile(Local(QStringLiteral("grande")), QStringLiteral("grande")));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().startsWith(
        QStringLiteral("No se pudo subir el archivo «grande».\n")))
        << ftp_.GetLastErrorMessage().toStdString();
}

TEST_F(SesionFtp, ServidorSinMlsdListaConList)
{
    ASSERT_TRUE(Conectar({QStringLiteral("--solo-list")}));
    // The path has a folder in it, which then appears as "docs/" in the listing of the root.
    servidor_.Escribir(QStringLiteral("docs/Factura A.pdf"), BytesDePrueba(1234));
    servidor_.Escribir(QStringLiteral("léame.txt"), "hola");
    ASSERT_NE(ftp_.GetDirectoryListing(QStringLiteral("*.*")), nullptr)
        << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_EQ(NombresListados(), (QStringList{"docs/", "léame.txt"}));
    // The look-up ignores case for accented letters too, É and é. The reference points into the
    // current listing, so it is used before the next GetDirectoryListing replaces that.
    const cDirItem &leame = ftp_.Directory().Item(QStringLiteral("LÉAME.TXT"));
    EXPECT_EQ(leame.FileSize, 4);
    EXPECT_TRUE(leame.Normal);
    // Only the day is compared, not the time.
    EXPECT_EQ(leame.LastWriteTime.date(),
        QFileInfo(servidor_.Ruta(QStringLiteral("léame.txt"))).lastModified().date());
    ASSERT_TRUE(ftp_.SetFTPDirectory(QStringLiteral("docs")));
    // The pattern applies to the directory just entered, and the download below names the file
    // relative to it.
    ASSERT_NE(ftp_.GetDirectoryListing(QStringLiteral("*.pdf")), nullptr);
    EXPECT_EQ(NombresListados(), QStringList{"Factura A.pdf"});
    EXPECT_EQ(ftp_.Directory().Item(1).FileSize, 1234);
    ASSERT_TRUE(
        ftp_.FTPDownloadFile(Local(QStringLiteral("f.pdf")), QStringLiteral("Factura A.pdf")));
    EXPECT_EQ(LeerArchivo(Local(QStringLiteral("f.pdf"))), BytesDePrueba(1234));
}

// A server without TLS gets no login unless the site allows plain FTP for its host.
TEST_F(SesionFtp, SinTlsNoHayLoginSalvoQueElSitioLoPermita)
{
    // The server writes the commands it receives here, which lets the test see what was sent and
    // not only what cFTP reports.
    const QString ordenes = Local(QStringLiteral("ordenes.txt"));
    ASSERT_TRUE(servidor_.Iniciar({QStringLiteral("--ordenes"), ordenes}));
    PermitirSinCifrar(QStringLiteral("ftp.otro.test"));
    EXPECT_FALSE(ftp_.OpenConnection(
        QStringLiteral("127.0.0.1"), ServidorFtp::Usuario, ServidorFtp::Clave, servidor_.Puerto()));
    EXPECT_FALSE(ftp_.Conectada());
    EXPECT_TRUE(ftp_.GetLastErrorMessage().contains(
        QStringLiteral("El servidor no ofrece conexión cifrada (TLS)")))
        << ftp_.GetLastErrorMessage().toStdString();
    const QString recibidas = QString::fromUtf8(LeerArchivo(ordenes));
    // AUTH shows that the session asked for TLS. The absence of USER and PASS shows that it gave
    // up before any credentials left in clear.
    EXPECT_TRUE(recibidas.contains(QLatin1String("AUTH"))) << recibidas.toStdString();
    EXPECT_FALSE(recibidas.contains(QLatin1String("USER")));
    EXPECT_FALSE(recibidas.contains(QLatin1String("PASS")));

    // Allowed (any case): the login goes, and the session says it is not encrypted.
    PermitirSinCifrar(QStringLiteral("ftp.otro.test;127.0.0.1"));
    EXPECT_TRUE(cFTP::SinCifrarPermitido(QStringLiteral(" 127.0.0.1 ")));
    EXPECT_FALSE(cFTP::SinCifrarPermitido(QStringLiteral("127.0.0.2")));
    ASSERT_TRUE(ftp_.OpenConnection(
        QStringLiteral("127.0.0.1"), ServidorFtp::Usuario, ServidorFtp::Clave, servidor_.Puerto()))
        << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_FALSE(ftp_.Cifrada());
    // The same file had no USER after the first attempt, so this one comes from the login just
    // made.
    EXPECT_TRUE(QString::fromUtf8(LeerArchivo(ordenes)).contains(QLatin1String("USER")));
}

TEST_F(SesionFtp, FtpsCuandoElServidorLoOfrece)
{
    // A certificate for 127.0.0.1, made for the test.
    const QString pem = Local(QStringLiteral("servidor.pem"));
    const QString clave = Local(QStringLiteral("clave.pem"));
    const QString cert = Local(QStringLiteral("cert.pem"));
    QProcess openssl;
    // The certificate signs itself, so the same file can later act as the authority that vouches
    // for it.
    openssl.start(QStringLiteral("openssl"),
        {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", clave, "-out", cert});
    ASSERT_TRUE(openssl.waitForFinished(60000));
    ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    // The server's option takes one file, so the certificate and its key are joined in it.
    EscribirArchivo(pem, LeerArchivo(cert) + LeerArchivo(clave));
    ASSERT_TRUE(servidor_.Iniciar({QStringLiteral("--tls"), pem}));
    // With an empty list a plain login is not allowed, so the connection further down can succeed
    // only through TLS.
    PermitirSinCifrar({});

    // Without the authority the server's certificate cannot be trusted: no login in clear.
    EXPECT_FALSE(ftp_.OpenConnection(
        QStringLiteral("127.0.0.1"), ServidorFtp::Usuario, ServidorFtp::Clave, servidor_.Puerto()));
    EXPECT_TRUE(ftp_.GetLastErrorMessage().contains(
        QStringLiteral("No se pudo verificar el certificado del servidor.")))
        << ftp_.GetLastErrorMessage().toStdString();

    // The same server and login as before; the authority is what turns the refusal into a
    // connection.
    ftp_.SetArchivoCA(cert);
    ftp_.SetModePassive();
    ASSERT_TRUE(ftp_.OpenConnection(
        QStringLiteral("127.0.0.1"), ServidorFtp::Usuario, ServidorFtp::Clave, servidor_.Puerto()))
        << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_TRUE(ftp_.Cifrada());
    // An upload, a download and a listing each open a data connection, so all three are tried in
    // the encrypted session.
    EscribirArchivo(Local(QStringLiteral("origen")), BytesDePrueba(70000));
    ASSERT_TRUE(ftp_.FTPUploadFile(Local(QStringLiteral("origen")), QStringLiteral("cifrado")))
        << ftp_.GetLastErrorMessage().toStdString();
    ASSERT_TRUE(ftp_.FTPDownloadFile(Local(QStringLiteral("vuelta")), QStringLiteral("cifrado")))
        << ftp_.GetLastErrorMessage().toStdString();
    EXPECT_EQ(LeerArchivo(Local(QStringLiteral("vuelta"))), BytesDePrueba(70000));
    ASSERT_NE(ftp_.GetDirectoryListing(QStringLiteral("*.*")), nullptr);
}

} // namespace
