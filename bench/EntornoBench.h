#pragma once

// What the benchmarks share: silent dialogs and a program folder with its database.

#include "CreadorBase.h"
#include "Mediana.h"
#include "ServicioDialogos.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

// Every message box answered with OK, every other interaction cancelled.
class DialogosMudos : public ServicioDialogos
{
public:
    int MsgBox(const QString &texto, int, const QString &) override
    {
        mensajes << texto;
        if (alMensaje)
            alMensaje(texto);
        return vb::OK;
    }
    std::optional<QString> InputBox(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    int EjecutarDialogo(QDialog &) override { return 0; }
    QString ArchivoAbrir(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString ArchivoGuardar(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QStringList mensajes;
    // Called with each message as it is shown (a benchmark stops its clock there).
    std::function<void(const QString &)> alMensaje;
};

// Before the application starts: the X server DISPLAY names when it is set (or the platform
// QT_QPA_PLATFORM names), else no screen; and the program's locale.
inline void PrepararEntornoBench()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
}

// The program folder and the temporary folder in `carpeta` ($COBRANZAS_HOME, TMPDIR) and
// the database BENCH built there from db/, with the demo data when asked. The database
// file, or an empty text when it could not be built (the reason on stderr).
inline QString CrearBaseBench(const QTemporaryDir &carpeta, bool conDemo)
{
    qputenv("COBRANZAS_HOME", QFile::encodeName(carpeta.path()));
    qputenv("TMPDIR", QFile::encodeName(carpeta.path()));
    QDir(carpeta.path()).mkpath(QStringLiteral("datos"));
    const QString archivo = carpeta.filePath(QStringLiteral("datos/BENCH.db"));
    const QString error = CreadorBase::Crear(archivo, QStringLiteral(QV_DIR_DB), conDemo);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "no se pudo crear la base: %s\n", qPrintable(error));
        return {};
    }
    return archivo;
}
