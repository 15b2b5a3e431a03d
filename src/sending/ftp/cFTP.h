#pragma once

#include "cDirList.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

class QFile;
class QSaveFile;
class VentanasTransferencia;

// One FTP session (libcurl): connects to one server, keeps the remote current directory,
// lists it (MLSD when the server offers it, else LIST in UNIX or DOS style), creates,
// removes, renames and deletes remote items and moves files both ways, at once or in blocks
// of 255 bytes with a progress event per block. The login goes over TLS (AUTH TLS,
// certificate verified), and the data connections too where the server protects them (PROT
// P). A server that offers no TLS gets no login, unless the site allows plain FTP for that
// host: Morvelt.INI, section [FTP], key ServidoresSinCifrar (host names separated by ";").
//
// A failed operation gives its failure value and leaves a Spanish text in
// GetLastErrorMessage (with the server's answer when it refused); a success leaves the text
// as it was. Transfers yield to the event loop after every block; while one runs, any other
// operation of the session is refused.
class cFTP : public QObject
{
    Q_OBJECT

public:
    explicit cFTP(QObject *padre = nullptr);
    ~cFTP() override;

    // Kept for callers that set them; the session uses the system's proxy settings.
    QVariant pProxyName;
    QVariant pProxyPass;
    // False: progress and server answers go to FrmMsg; True: to FrmNotificacionRecepcioon.
    bool OcultarMsg = false;

    // The entries of the last listing (an empty list when there is none).
    cDirList &Directory() { return directorio_; }
    QString GetLastErrorMessage() const { return error_; }

    // Closes the current connection first; the port must lie in 1..65535.
    bool OpenConnection(
        const QString &sServer, const QString &sUser, const QString &sPassword, int sPort);
    void CloseConnection();
    bool Conectada() const { return conectada_; }
    // The control connection of the last OpenConnection went through TLS (false only for a
    // host allowed plain FTP; the caller tells the operator).
    bool Cifrada() const { return cifrada_; }
    // The site allows plain FTP for the host (Morvelt.INI, [FTP] ServidoresSinCifrar).
    static bool SinCifrarPermitido(const QString &servidor);

    // Applied at the next OpenConnection.
    void SetModeActive() { pasivo_ = false; }
    void SetModePassive() { pasivo_ = true; }
    bool ModoPasivo() const { return pasivo_; }
    // Applied to every later transfer; binary after creation. ASCII sends and receives the
    // network's CR LF line ends and keeps LF locally.
    void SetTransferASCII() { ascii_ = true; }
    void SetTransferBinary() { ascii_ = false; }
    bool TransferenciaAscii() const { return ascii_; }
    // A certificate authority file for servers with a private certificate (empty: the
    // system's store).
    void SetArchivoCA(const QString &archivo) { archivoCA_ = archivo; }
    void SetVentanas(VentanasTransferencia *ventanas) { ventanas_ = ventanas; }

    // Remote names are relative to the current directory unless they start with "/".
    QString GetFTPDirectory();
    bool SetFTPDirectory(const QString &sDir);
    bool CreateFTPDirectory(const QString &sDirectory);
    bool RemoveFTPDirectory(const QString &sDirectory);
    bool DeleteFTPFile(const QString &sRemote);
    bool RenameFTPFile(const QString &sExisting, const QString &sNewName);
    // Makes every level of the path exist, from the root, and ends in it.
    void FtpCreaArbolDirectorios(const QString &sDir);
    // The size in bytes; -1 when there is no such file, -2 on any other failure.
    qint64 GetFTPFileSize(const QString &sFile);
    // Rebuilds Directory with the entries whose names match the filter ("*.*" every one);
    // nothing (nullptr) when the directory is empty or the listing failed.
    cDirList *GetDirectoryListing(const QString &sFilter);

    // Whole-file transfers without progress.
    bool SimpleFTPPutFile(const QString &sLocal, const QString &sRemote);
    bool SimpleFTPGetFile(const QString &sLocal, const QString &sRemote);
    // Block transfers with progress. An upload fails when its local file cannot be read to
    // the end. A download fails for a missing or empty remote file, and writes a new local
    // file that replaces the old one only once every byte arrived: a failure leaves the old
    // file as it was and no partial file.
    bool FTPUploadFile(const QString &sLocal, const QString &sRemote);
    bool FTPDownloadFile(const QString &sLocal, const QString &sRemote);

    // "<megabytes so far> de <total megabytes> MB".
    static QString MuestraMB(qint64 actual, qint64 total);

signals:
    void FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    enum class Pedido { Ordenes, Tamano, Listado, Subida, Bajada };

    bool Subir(const QString &sLocal, const QString &sRemote, bool conAvance);
    bool Bajar(const QString &sLocal, const QString &sRemote, bool conAvance);
    // Runs one request on the connection: `ordenes` go before it (QUOTE).
    int Ejecutar(const QString &ruta, Pedido pedido, const QStringList &ordenes = {});
    // One or more commands on a remote path; false with the error text on refusal.
    bool Ordenes(const QStringList &ordenes, const QString &accion);
    QByteArray Url(const QString &ruta, bool carpeta) const;
    QString RutaRemota(const QString &nombre) const;
    // The session can take an operation on `nombre` now; else the error text says why.
    bool Disponible(const QString &nombre = QStringLiteral("-"));
    void Falla(const QString &texto);
    void FallaCurl(int codigo, const QString &accion);
    QString UltimaRespuesta() const;
    void Avance(qint64 cuenta, qint64 total, bool subida);

    static int AlDepurar(void *manija, int tipo, char *datos, size_t largo, void *yo);
    static size_t Descartar(char *datos, size_t tam, size_t n, void *yo);
    static size_t AlRecibir(char *datos, size_t tam, size_t n, void *yo);
    static size_t AlEnviar(char *datos, size_t tam, size_t n, void *yo);
    size_t Recibir(const char *datos, size_t largo);
    size_t Enviar(char *datos, size_t largo);

    void *curl_ = nullptr;
    long modoTls_ = 3; // CURLUSESSL_ALL
    QString servidor_;
    QString usuario_;
    QString clave_;
    int puerto_ = 21;
    bool conectada_ = false;
    bool cifrada_ = false;
    bool mlsd_ = false;
    bool pasivo_ = false;
    bool pasivoConexion_ = false;
    bool ascii_ = false;
    bool ocupada_ = false;
    QString archivoCA_;
    QString directorioActual_ = QStringLiteral("/");
    QString error_;
    cDirList directorio_;
    VentanasTransferencia *ventanas_ = nullptr;

    // The request under way.
    QStringList respuestas_;
    QByteArray listado_;
    QFile *origen_ = nullptr;
    QSaveFile *destino_ = nullptr;
    bool conAvance_ = false;
    bool asciiPedido_ = false;
    bool fallaLocal_ = false;
    QByteArray pendiente_;
    qint64 cuenta_ = 0;
    qint64 proximoBloque_ = 0;
    qint64 total_ = 0;
};
