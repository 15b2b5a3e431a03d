/*
 * Starts another program through a sequence of named steps given to EjecutarPasos: trim the
 * additional parameter, build the session string, split the command, start the process and warn if
 * nothing started. The steps share the locals of MenuExes by reference, so each depends on what
 * the earlier ones left there and their order must hold. An error thrown in a step goes to one
 * handler, whose answer from RegistraError decides how the sequence continues.
 */
#include "MenuExes.h"

#include "CadenaParametros.h"
#include "Carpetas.h"
#include "ManejoErrores.h"
#include "Pasos.h"
#include "ServicioDialogos.h"
#include "Sesion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

ErrorVB ErrorDeInicio(int numero, const QString &descripcion)
{
    return ErrorVB(numero, descripcion, QCoreApplication::applicationName());
}

// Splits a command text into the program's name (up to the first blank, or between
// double quotes) and what follows it.
void SepararNombre(const QString &texto, QString &nombre, QString &resto)
{
    // Blanks before the name are skipped, but those after it stay in resto: "Ventas /a" gives
    // "Ventas" and " /a".
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto.at(inicio).isSpace())
        ++inicio;
    if (inicio < texto.size() && texto.at(inicio) == QLatin1Char('"')) {
        // Without a closing quote the whole remaining text is the name and resto is empty.
        const qsizetype cierre = texto.indexOf(QLatin1Char('"'), inicio + 1);
        const qsizetype fin = cierre < 0 ? texto.size() : cierre;
        nombre = texto.mid(inicio + 1, fin - inicio - 1);
        resto = cierre < 0 ? QString() : texto.mid(cierre + 1);
        return;
    }
    qsizetype fin = inicio;
    while (fin < texto.size() && !texto.at(fin).isSpace())
        ++fin;
    nombre = texto.mid(inicio, fin - inicio);
    resto = texto.mid(fin);
}

// The executable file that the name gives in the folder, found without regard to case,
// with or without ".EXE"; empty when there is none.
QString BuscarEjecutable(const QString &carpeta, const QString &nombre)
{
    // The name is tried as given first, then in its other form: "Ventas" is followed by
    // "Ventas.EXE", and "ventas.exe" by "ventas".
    QStringList candidatos{nombre};
    if (nombre.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        candidatos << nombre.chopped(4);
    else
        candidatos << nombre + QStringLiteral(".EXE");
    for (const QString &candidato : candidatos) {
        // A name that is just ".exe" leaves nothing once the ending is cut, so that candidate is
        // passed over.
        if (candidato.isEmpty())
            continue;
        const QFileInfo archivo(Carpetas::BuscarArchivo(carpeta, candidato));
        // A folder or a file without execute permission does not count, and the search goes on to
        // the next candidate.
        if (archivo.isFile() && archivo.isExecutable())
            return archivo.absoluteFilePath();
    }
    return {};
}

} // namespace

int MenuExes(const QString &programa, QString &parametroAdicional)
{
    // 0 means that nothing was started. It stays so until the process is running, and the last
    // step tests it.
    int resultado = 0;
    QString cadenaSesion;
    QString carpeta;
    QString nombre;
    QString argumentos;
    // The step's name is not used: errors are passed on under "MenuExes" whichever step raised
    // them.
    const auto manejador = [](const ErrorVB &error, const QString &) {
        return RegistraError(error, -1, QStringLiteral("MenuExes"));
    };
    EjecutarPasos(
        {{QStringLiteral("Parametro adicional"),
             [&] {
                 const qsizetype blanco = parametroAdicional.indexOf(QLatin1Char(' '));
                 if (blanco >= 0)
                     parametroAdicional = parametroAdicional.mid(blanco + 1);
             }},
            {QStringLiteral("Cadena de sesion"),
                [&] {
                    auto &sesion = Sesion::Actual();
                    cadenaSesion = CadenaParametros::ArmarParaMenuExes(sesion.gBD().Servidor,
                        sesion.gBD().BaseDeDatos, sesion.gUsuario, sesion.gPassword,
                        parametroAdicional, sesion.gCaja);
                }},
            {QStringLiteral("Linea de comando"),
                [&] {
                    // Each run starts again from programa and SepararNombre overwrites argumentos,
                    // so repeating this step does not append the session string twice.
                    QString texto;
                    if (programa.contains(QLatin1Char('\\'))) {
                        // A path of its own: no folder before it.
                        texto = programa.mid(6);
                        // Done before the split so that QFileInfo can tell folder from name on any
                        // platform; backslashes in the program's own arguments change too.
                        // "SHELL:C:\Apps\Ventas.exe /a" gives the folder "C:/Apps", the name
                        // "Ventas.exe" and the arguments " /a".
                        texto.replace(QLatin1Char('\\'), QLatin1Char('/'));
                        SepararNombre(texto, nombre, argumentos);
                        const QFileInfo ruta(nombre);
                        carpeta = ruta.path();
                        nombre = ruta.fileName();
                    } else {
                        // Six characters is the length of "SHELL:". A text that does not contain
                        // "SHELL" is read whole, from its first character.
                        texto = programa.contains(QLatin1String("SHELL"), Qt::CaseInsensitive)
                            ? programa.mid(6)
                            : programa;
                        SepararNombre(texto, nombre, argumentos);
                        carpeta = Carpetas::Programa();
                    }
                    // What the program finds on its command line after its name.
                    argumentos = QString(argumentos + cadenaSesion).trimmed();
                }},
            {QStringLiteral("Inicio"),
                [&] {
                    // Looked up before starting so that a missing file has its own error, number
                    // 53, apart from a file that exists but does not start.
                    const QString ejecutable = BuscarEjecutable(carpeta, nombre);
                    // The program is named as the suite names it, with or without the
                    // ".EXE" its command gives.
                    if (ejecutable.isEmpty())
                        throw ErrorDeInicio(53,
                            QStringLiteral("No se encontró el archivo: ")
                                + (nombre.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)
                                        ? nombre.chopped(4)
                                        : nombre));
                    qint64 id = 0;
                    // A failed start throws before resultado is set, so it is still 0 if the error
                    // is ignored.
                    if (!QProcess::startDetached(ejecutable, {argumentos}, QString(), &id))
                        throw ErrorDeInicio(ErrorVB::LlamadaNoValida,
                            QStringLiteral("No se pudo iniciar el programa: ") + nombre);
                    resultado = static_cast<int>(id);
                }},
            {QStringLiteral("Aviso"),
                [&] {
                    // With 0 this is reached when an earlier error was answered with Ignore, so
                    // the operator sees this notice after the error itself.
                    if (resultado == 0)
                        Dialogos().MsgBox(QStringLiteral("Opcion no Implementada!\rComuniquese con "
                                                         "su proveedor de sistemas"),
                            vb::Critical, QStringLiteral("Atención"));
                }}},
        manejador);
    return resultado;
}

int MenuExes(const QString &programa, QString &parametroAdicional, int &resultado)
{
    resultado = MenuExes(programa, parametroAdicional);
    return resultado;
}
