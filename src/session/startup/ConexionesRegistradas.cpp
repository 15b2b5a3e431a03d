/*
 * Keeps registered database connections in one text file: builds the name they go by, finds the
 * file, adds a line and reads the lines back. Adding uses the path held in the session, while
 * reading takes its path from the caller. Passwords are encoded on the way in and handed back
 * still encoded, so the reader's caller has to decode them.
 */
#include "ConexionesRegistradas.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "ErrorVB.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The file's path, fixed when first asked for in the session.
struct EstadoConexionesRegistradas
{
    // Empty until RutaConexionesBases has found the file; that emptiness is its sign to search.
    QString ruta;
};

} // namespace

QString NombreConexion(const QString &baseDeDatos, const QString &servidor)
{
    QString parteServidor = clsUtilidades::RecortarBlancos(servidor.toUpper());
    const qsizetype dosPuntos = parteServidor.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0)
        parteServidor.truncate(dosPuntos);
    return clsUtilidades::RecortarBlancos(baseDeDatos.toUpper()) + QStringLiteral(" / ")
        + parteServidor;
}

QString RutaConexionesBases()
{
    auto &estado = Sesion::Actual().Modulo<EstadoConexionesRegistradas>();
    if (estado.ruta.isEmpty())
        estado.ruta = Carpetas::BuscarArchivo(
            clsUtilidades::RutaConBarra(Carpetas::Programa()), QStringLiteral("BASES.TXT"));
    return estado.ruta;
}

void AgregarConexionBases(const QString &nombre, const QString &baseDeDatos, const QString &login,
    const QString &clave, const QString &servidor)
{
    const QString ruta = RutaConexionesBases();
    QString ultimo;
    if (QFileInfo::exists(ruta)) {
        QFile lectura(ruta);
        // A file that exists but cannot be read stops the call before anything is added, because
        // the state of its last line would be unknown.
        if (!lectura.open(QIODevice::ReadOnly))
            throw ErrorVB(ErrorVB::AccesoArchivo,
                QStringLiteral("No se pudo leer el archivo %1: %2")
                    .arg(ruta, lectura.errorString()),
                QStringLiteral("AgregarConexionBases"));
        const QString texto = CodecWindows1252::Decodificar(lectura.readAll());
        // split keeps empty parts, so the list has at least one element: text ending in CR LF
        // gives an empty last part, "a\r\nb" gives "b".
        ultimo = texto.split(QStringLiteral("\r\n")).constLast();
    }
    const QString codificada = clsUtilidades::Codificar(clave);

    QString linea = clsUtilidades::RecortarBlancos(nombre) + QLatin1Char(',')
        + clsUtilidades::RecortarBlancos(baseDeDatos) + QLatin1Char(',')
        + clsUtilidades::RecortarBlancos(login) + QLatin1Char(',')
        + clsUtilidades::RecortarBlancos(codificada) + QLatin1Char(',')
        + clsUtilidades::RecortarBlancos(servidor) + QStringLiteral("\r\n");
    // The CR closes the unfinished line, so LeerConexionesBases reads the new name as a value of
    // its own and not as the tail of the old server.
    if (!clsUtilidades::RecortarBlancos(ultimo).isEmpty())
        linea.prepend(QLatin1Char('\r'));

    QFile escritura(ruta);
    // The file holds the encoded database logins: its owner's only, before a byte is added.
    if (!escritura.open(QIODevice::WriteOnly | QIODevice::Append)
        || !Carpetas::SoloDelDueno(escritura))
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("No se pudo escribir el archivo %1: %2")
                .arg(ruta, escritura.errorString()),
            QStringLiteral("AgregarConexionBases"));
    const QByteArray bytes = CodecWindows1252::Codificar(linea);
    // write may only fill a buffer; the flush makes a failure show here, where it can still raise
    // an error.
    if (escritura.write(bytes) != bytes.size() || !escritura.flush())
        throw ErrorVB(ErrorVB::AccesoArchivo,
            QStringLiteral("No se pudo escribir el archivo %1: %2")
                .arg(ruta, escritura.errorString()),
            QStringLiteral("AgregarConexionBases"));
}

std::vector<ConexionRegistrada> LeerConexionesBases(const QString &ruta)
{
    std::vector<ConexionRegistrada> registros;
    QFile archivo(ruta);
    // An unreadable file gives the same empty list as a missing one, so an empty result does not
    // prove that nothing is registered.
    if (!QFileInfo(ruta).isFile() || !archivo.open(QIODevice::ReadOnly))
        return registros;
    const QString texto = CodecWindows1252::Decodificar(archivo.readAll());
    const qsizetype largo = texto.size();
    qsizetype pos = 0;

    // One value: blanks skipped, then everything up to a comma or a line end, which is
    // consumed with it.
    auto leerValor = [&]() {
        while (pos < largo
            && (texto.at(pos) == QLatin1Char(' ') || texto.at(pos) == QLatin1Char('\t')))
            ++pos;
        const qsizetype inicio = pos;
        while (pos < largo && texto.at(pos) != QLatin1Char(',')
            && texto.at(pos) != QLatin1Char('\r') && texto.at(pos) != QLatin1Char('\n'))
            ++pos;
        const QString valor = texto.mid(inicio, pos - inicio);
        if (pos < largo) {
            const QChar fin = texto.at(pos++);
            // CR LF has to count as one end: left behind, the LF would end an extra empty value
            // and shift the later fields by one.
            if (fin == QLatin1Char('\r') && pos < largo && texto.at(pos) == QLatin1Char('\n'))
                ++pos;
        }
        return valor;
    };

    // Each pass consumes at least one character, so the loop ends. "A,B,C\r\nD,E\r\n" gives one
    // record with server "E"; an extra empty line at the end gives a record of five empty values.
    while (pos < largo) {
        ConexionRegistrada r;
        r.Nombre = leerValor();
        r.BaseDeDatos = leerValor();
        r.Login = leerValor();
        r.Clave = leerValor();
        r.Servidor = leerValor();
        registros.push_back(std::move(r));
    }
    return registros;
}
