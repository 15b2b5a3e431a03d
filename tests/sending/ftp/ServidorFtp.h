/*
 * Runs a Python FTP server as a child process for the tests and gives direct access to the folder
 * it serves. Iniciar launches the script and waits for the port it prints, which Puerto then
 * returns; Escribir, Leer and Ruta work on the disk without going through FTP, so tests can
 * prepare files and verify results independently of the client. The process is ended by Cortar or
 * by the destructor. The free functions at the end make test data and handle files outside the
 * served folder.
 */
#pragma once

#include "CarpetaFuente.h"
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The tests' FTP server (pyftpdlib, started with the system Python) on 127.0.0.1 and a free
// port, serving a fresh temporary folder to one user.
class ServidorFtp
{
public:
    static inline const QString Usuario = QStringLiteral("cobranzas");
    static inline const QString Clave = QStringLiteral("s3creta");

    // Options of servidor_ftp.py: "--solo-list", "--tls" <pem>, "--lento" <bytes/s>.
    ::testing::AssertionResult Iniciar(const QStringList &opciones = {})
    {
        if (!raiz_.isValid())
            return ::testing::AssertionFailure() << "sin carpeta temporal";
        // Keeps error output apart, so that a warning from Python cannot be read as the port line.
        proceso_.setProcessChannelMode(QProcess::SeparateChannels);
        proceso_.start(QStringLiteral("/usr/bin/python3"),
            QStringList{CarpetaDeFuente(__FILE__) + QStringLiteral("/servidor_ftp.py"),
                raiz_.path(), Usuario, Clave}
                + opciones);
        if (!proceso_.waitForStarted(5000))
            return ::testing::AssertionFailure() << "no arrancó /usr/bin/python3";
        // A read may bring only part of a line, hence the loop until a whole one is there. It
        // gives up when 10 seconds pass without output or the process ends.
        while (!proceso_.canReadLine())
            if (!proceso_.waitForReadyRead(10000))
                return ::testing::AssertionFailure()
                    << "el servidor no dio su puerto: "
                    << proceso_.readAllStandardError().toStdString();
        // toInt gives 0 for text that is no number, which the check below rejects.
        puerto_ = proceso_.readLine().trimmed().toInt();
        if (puerto_ <= 0)
            return ::testing::AssertionFailure() << "puerto no válido";
        return ::testing::AssertionSuccess();
    }
    // Ends the server at once, as a broken connection.
    void Cortar()
    {
        // Makes a second call do nothing, as when the destructor follows an explicit Cortar.
        if (proceso_.state() != QProcess::NotRunning) {
            proceso_.kill();
            proceso_.waitForFinished(3000);
        }
    }
    ~ServidorFtp() { Cortar(); }

    int Puerto() const { return puerto_; }
    QString Raiz() const { return raiz_.path(); }
    QString Ruta(const QString &relativa) const { return raiz_.filePath(relativa); }
    void Escribir(const QString &relativa, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(Ruta(relativa)).absolutePath());
        QFile f(Ruta(relativa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Leer(const QString &relativa) const
    {
        QFile f(Ruta(relativa));
        // The marker tells a missing file from an empty one in a failed comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
    }

private:
    // Declared before the process, so it is destroyed after it and the folder outlives the server.
    QTemporaryDir raiz_;
    QProcess proceso_;
    int puerto_ = 0;
};

// Bytes of every value, repeated up to `largo`.
inline QByteArray BytesDePrueba(qsizetype largo)
{
    QByteArray bytes(largo, Qt::Uninitialized);
    // The i / 251 term shifts the pattern so that it does not simply repeat every 256 bytes: index
    // 0 gives 0, but index 256 gives (1792 + 1) & 0xFF = 1. A block lost or written twice
    // therefore shows up.
    for (qsizetype i = 0; i < largo; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Replaces any earlier content; the bytes reach the disk when f is closed at the end of the
// function.
inline void EscribirArchivo(const QString &ruta, const QByteArray &bytes)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << ruta.toStdString();
    f.write(bytes);
}

inline QByteArray LeerArchivo(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}
