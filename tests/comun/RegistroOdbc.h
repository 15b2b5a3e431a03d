#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <utility>
#include <vector>

// ODBC drivers registered for one test: an odbcinst.ini of its own in a folder of the test,
// which ODBCSYSINI and ODBCINSTINI point at while the object lives (no root, no system file
// touched). Each registration writes a file of another name, so that the driver manager
// never answers from what it read before.
class RegistroOdbc
{
public:
    // Drivers by name and library.
    RegistroOdbc(const QString &carpeta, const std::vector<std::pair<QString, QString>> &drivers)
        : sys_(qgetenv("ODBCSYSINI"))
        , inst_(qgetenv("ODBCINSTINI"))
    {
        static int numero = 0;
        QDir().mkpath(carpeta);
        const QString nombre = QStringLiteral("odbcinst-%1.ini").arg(++numero);
        QFile ini(QDir(carpeta).filePath(nombre));
        ok_ = ini.open(QIODevice::WriteOnly | QIODevice::Text);
        for (const auto &[driver, biblioteca] : drivers)
            ini.write(QStringLiteral("[%1]\nDescription=%1\nDriver=%2\n\n")
                          .arg(driver, biblioteca)
                          .toUtf8());
        ini.close();
        qputenv("ODBCSYSINI", QFile::encodeName(carpeta));
        qputenv("ODBCINSTINI", QFile::encodeName(nombre));
    }
    ~RegistroOdbc()
    {
        Restaurar("ODBCSYSINI", sys_);
        Restaurar("ODBCINSTINI", inst_);
    }
    RegistroOdbc(const RegistroOdbc &) = delete;
    RegistroOdbc &operator=(const RegistroOdbc &) = delete;

    bool Escrito() const { return ok_; }

    // Where Debian puts the SQLite ODBC driver (the multiarch folder differs between
    // machines); empty when it is not installed.
    static QString BibliotecaSqlite()
    {
        for (const char *carpeta :
            {"/usr/lib/x86_64-linux-gnu/odbc", "/usr/lib/aarch64-linux-gnu/odbc", "/usr/lib/odbc",
                "/usr/lib64/odbc", "/usr/local/lib/odbc"}) {
            const QString ruta
                = QDir(QString::fromLatin1(carpeta)).filePath(QStringLiteral("libsqlite3odbc.so"));
            if (QFileInfo::exists(ruta))
                return ruta;
        }
        return {};
    }

private:
    static void Restaurar(const char *variable, const QByteArray &valor)
    {
        if (valor.isNull())
            qunsetenv(variable);
        else
            qputenv(variable, valor);
    }
    QByteArray sys_;
    QByteArray inst_;
    bool ok_ = false;
};
