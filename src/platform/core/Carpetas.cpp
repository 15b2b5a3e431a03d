/*
 * Finds, creates and restricts the folders the program works in, and resolves file names written
 * with backslashes or in another case. The program folder is made on demand and seeded from the
 * installed defaults, and the data folder hangs from it. Temporary files go two levels deep, a
 * folder per user and inside it one per run, both passing the same ownership check. The run's name
 * is fixed for the life of the process, and its form is what lets a later run recognise and delete
 * folders left by ended ones. Failure to create the program folder or a temporary one throws
 * ErrorVB.
 */
#include "Carpetas.h"

#include "ErrorVB.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString &CarpetaDefectos()
{
    static QString carpeta;
    return carpeta;
}

void CopiarDefectos(const QString &origen, const QString &destino)
{
    if (origen.isEmpty() || !QFileInfo(origen).isDir())
        return;
    QDirIterator it(origen, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString archivo = it.next();
        const QString relativo = QDir(origen).relativeFilePath(archivo);
        const QString copia = QDir(destino).filePath(relativo);
        // A file already at the destination is kept, so defaults never overwrite it.
        if (QFileInfo::exists(copia))
            continue;
        // QFile::copy does not create folders, so the subfolder has to exist first.
        QDir().mkpath(QFileInfo(copia).absolutePath());
        QFile::copy(archivo, copia);
    }
}

QString DefectosInstalados()
{
    if (!CarpetaDefectos().isEmpty())
        return CarpetaDefectos();
    return Carpetas::Instalada(QStringLiteral("defaults"), {});
}

// Makes `carpeta` if it is missing and checks it is ours, a real folder (not a link) and
// closed to others.
void CrearPrivada(const QString &carpeta)
{
    const QByteArray ruta = QFile::encodeName(carpeta);
    // EEXIST is not a failure here: the folder may come from an earlier call or run, and the
    // checks below decide whether it is accepted.
    if (::mkdir(ruta.constData(), 0700) != 0 && errno != EEXIST)
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("No se pudo crear la carpeta temporal: %1").arg(carpeta));
    struct stat datos
    {
    };
    // lstat examines the entry itself; stat would follow a link and report the type and owner of
    // its target.
    if (::lstat(ruta.constData(), &datos) != 0 || !S_ISDIR(datos.st_mode)
        || datos.st_uid != ::getuid())
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("La carpeta temporal no es segura: %1").arg(carpeta));
    // Any group or other bit triggers the change: 0755 & 0077 leaves 0055, so the mode is reset to
    // 0700.
    if ((datos.st_mode & 0077) != 0)
        ::chmod(ruta.constData(), 0700);
}

// This run's own folder inside the user's: two copies of the program open at once never
// write their pages, prints or spreadsheets over each other's.
const QString &NombreInstancia()
{
    // Static, so every call in the process gets the same name. Process 4321 with the random value
    // 0xab gives "p4321-0000ab"; the random part tells apart runs that get the same process
    // number. The pattern in LimpiarInstanciasTerminadas must match any change of this form.
    static const QString nombre
        = QStringLiteral("p%1-%2")
              .arg(QCoreApplication::applicationPid())
              .arg(QRandomGenerator::system()->generate() & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return nombre;
}

// Folders of runs that ended more than a day ago (what they left may still be open in a
// spreadsheet or a browser for a while).
void LimpiarInstanciasTerminadas(const QString &raiz)
{
    static const QRegularExpression patron(QStringLiteral("^p(\\d+)-[0-9a-f]{6}$"));
    const QDateTime limite = QDateTime::currentDateTime().addDays(-1);
    const auto entradas = QDir(raiz).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo &e : entradas) {
        const auto m = patron.match(e.fileName());
        // Names of another form, links and folders modified within the last day are left alone.
        if (!m.hasMatch() || e.isSymLink() || e.lastModified() > limite)
            continue;
        const pid_t pid = static_cast<pid_t>(m.captured(1).toLongLong());
        // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it
        // is gone; another error, such as EPERM, means it may be running, so its folder stays.
        if (::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        QDir(e.filePath()).removeRecursively();
    }
}

} // namespace

bool Carpetas::SoloDelDueno(QFileDevice &archivo, bool ejecutable)
{
    // The set replaces the file's permissions instead of adding to them, which is how group and
    // others lose theirs.
    QFileDevice::Permissions permisos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (ejecutable)
        permisos |= QFileDevice::ExeOwner;
    return archivo.setPermissions(permisos);
}

QString Carpetas::Programa()
{
    QString carpeta = qEnvironmentVariable("COBRANZAS_HOME");
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (carpeta.isEmpty())
        carpeta = QDir::home().filePath(QStringLiteral(".local/share/CobranzasReparto"));
    carpeta = QDir::cleanPath(QDir(carpeta).absolutePath());
    // Defaults are copied only when the folder has just been made; an existing one is not
    // refilled, even if files were removed from it.
    if (!QFileInfo(carpeta).isDir()) {
        if (!QDir().mkpath(carpeta))
            throw ErrorVB(ErrorVB::AccesoArchivo,
                QStringLiteral("No se pudo crear la carpeta del programa: %1").arg(carpeta));
        CopiarDefectos(DefectosInstalados(), carpeta);
    }
    return carpeta;
}

QString Carpetas::Datos()
{
    const QString datos = QDir(Programa()).filePath(QStringLiteral("datos"));
    QDir().mkpath(datos);
    // The databases hold every user's password: their folder is closed to other users.
    const QByteArray ruta = QFile::encodeName(datos);
    struct stat modo
    {
    };
    // A failed stat or chmod is not reported: the path is returned either way, unlike the
    // temporary folders, whose checks throw.
    if (::stat(ruta.constData(), &modo) == 0 && (modo.st_mode & 0077) != 0)
        ::chmod(ruta.constData(), 0700);
    return datos;
}

QString Carpetas::TemporalUsuario()
{
    // The system temporary folder is shared, so the uid in the name gives each user a separate
    // folder.
    const QString carpeta
        = QDir(QDir::tempPath()).filePath(QStringLiteral("cobranzas-%1").arg(::getuid()));
    CrearPrivada(carpeta);
    return carpeta;
}

QString Carpetas::Temporal()
{
    const QString raiz = TemporalUsuario();
    const QString carpeta = QDir(raiz).filePath(NombreInstancia());
    // Old runs are swept only while this run's folder is missing, normally on the first call, so
    // later calls skip the scan. The user's folder must already exist, since CrearPrivada makes a
    // single level.
    if (!QFileInfo::exists(carpeta))
        LimpiarInstanciasTerminadas(raiz);
    CrearPrivada(carpeta);
    return carpeta;
}

QString Carpetas::BuscarArchivo(const QString &carpeta, const QString &nombre)
{
    QString limpio = nombre;
    limpio.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString exacto = QDir(carpeta).filePath(limpio);
    // An exact match skips the folder scan and wins over names that differ only in case.
    if (QFileInfo::exists(exacto))
        return exacto;
    // Walk the parts, matching each without regard to case.
    QString actual = carpeta;
    const QStringList partes = limpio.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &parte : partes) {
        // Each part is looked up in the folder found for the previous one: "Sub\Lista.TXT" can end
        // at "sub/lista.txt". One part without a match abandons the walk and returns the path as
        // given, which suits a file about to be created.
        const QDir dir(actual);
        QString hallado;
        const auto entradas = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &e : entradas) {
            if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                hallado = e;
                break;
            }
        }
        if (hallado.isEmpty())
            return exacto;
        actual = dir.filePath(hallado);
    }
    return actual;
}

QString Carpetas::Unir(const QString &a, const QString &b)
{
    QString derecha = b;
    derecha.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString izquierda = a;
    izquierda.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // With nothing on the left, the right part keeps its leading slash and stays absolute if it
    // was.
    if (izquierda.isEmpty())
        return derecha;
    // Exactly one separator is left at the joint: "/a/" and "/b" give "/a/b".
    while (derecha.startsWith(QLatin1Char('/')))
        derecha.remove(0, 1);
    if (!izquierda.endsWith(QLatin1Char('/')))
        izquierda += QLatin1Char('/');
    return izquierda + derecha;
}

QString Carpetas::Instalada(const QString &enFuentes, const QString &enShare)
{
    // build/bin/../../<enFuentes> in the source tree, or share/ beside an installed binary.
    const QString bin = QCoreApplication::applicationDirPath();
    const QString share = QStringLiteral("/../share/CobranzasReparto");
    // The source tree is tried first. An empty enShare means the share folder itself, without a
    // subfolder.
    for (const QString &c : {bin + QStringLiteral("/../../") + enFuentes,
             enShare.isEmpty() ? bin + share : bin + share + QLatin1Char('/') + enShare}) {
        if (QFileInfo(c).isDir())
            return QDir(c).canonicalPath();
    }
    return {};
}

// Takes effect only if set before Programa creates the folder, because the defaults are read at
// that moment.
void Carpetas::FijarCarpetaDefectos(const QString &carpeta)
{
    CarpetaDefectos() = carpeta;
}
