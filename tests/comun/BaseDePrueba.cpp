/*
 * Gives each test object its own database file, copied from a template that lasts as long as the
 * process. The constructor redirects COBRANZAS_HOME before making the copy, and the destructor
 * puts the earlier value back. That variable is shared by the whole process, so objects with
 * overlapping lives must be destroyed in reverse order of creation.
 */
#include "BaseDePrueba.h"

#include "CreadorBase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Building the schema once per test process and copying it is much cheaper than
// running every script for every test.
QString Plantilla(bool conDemo)
{
    static QTemporaryDir carpeta;
    static QMap<bool, QString> hechas;
    if (auto it = hechas.find(conDemo); it != hechas.end())
        return *it;
    const QString archivo
        = carpeta.filePath(conDemo ? QStringLiteral("demo.db") : QStringLiteral("vacia.db"));
    const QString error = CreadorBase::Crear(archivo, QStringLiteral(QV_DIR_DB), conDemo);
    if (!error.isEmpty())
        ADD_FAILURE() << "No se pudo crear la base de prueba: " << error.toStdString();
    hechas.insert(conDemo, archivo);
    return archivo;
}

} // namespace

BaseDePrueba::BaseDePrueba(bool conDemo, const QString &nombre)
    : nombre_(nombre)
    , homeAnterior_(qgetenv("COBRANZAS_HOME"))
{
    qputenv("COBRANZAS_HOME", QFile::encodeName(dir_.path()));
    CrearOtra(nombre, conDemo);
}

BaseDePrueba::~BaseDePrueba()
{
    // An unset variable also reads back as empty, so an empty saved value means removing it.
    if (homeAnterior_.isEmpty())
        qunsetenv("COBRANZAS_HOME");
    else
        qputenv("COBRANZAS_HOME", homeAnterior_);
}

QString BaseDePrueba::CarpetaDatos() const
{
    return QDir(dir_.path()).filePath(QStringLiteral("datos"));
}

QString BaseDePrueba::Archivo() const
{
    return QDir(CarpetaDatos()).filePath(nombre_ + QStringLiteral(".db"));
}

QString BaseDePrueba::CrearOtra(const QString &nombre, bool conDemo) const
{
    QDir().mkpath(CarpetaDatos());
    const QString destino = QDir(CarpetaDatos()).filePath(nombre + QStringLiteral(".db"));
    // QFile::copy refuses to overwrite, so removing the old file lets a repeated name start again
    // from the template.
    QFile::remove(destino);
    if (!QFile::copy(Plantilla(conDemo), destino))
        ADD_FAILURE() << "No se pudo copiar la base de prueba a " << destino.toStdString();
    QFile(destino).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return destino;
}

QString BaseDePrueba::CadenaSesion(const QString &usuario, const QString &clave) const
{
    // The three-argument arg() substitutes in one pass, so a "%1" inside the user or password
    // stays literal.
    return QStringLiteral("@Server=; @DbName=%1; @Usuario=%2; @Password=%3; @Caja=1;")
        .arg(nombre_, usuario, clave);
}
