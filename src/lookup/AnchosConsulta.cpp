/*
 * Reads and rewrites a text file that holds lines of column widths by table, and converts the
 * widths between text and numbers. Reading goes through LeerArchivo and DesdeLinea to CampoLinea,
 * which cuts a line into its two fields. Grabar reads the same way, builds the whole new content
 * in memory and puts it in place through the auxiliary file. A failure to open, write or replace a
 * file ends in Falla, which throws ErrorVB.
 */
#include "AnchosConsulta.h"

#include "Carpetas.h"
#include "CodecWindows1252.h"
#include "ErrorVB.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

[[noreturn]] void Falla(const QString &ruta, const QString &motivo)
{
    throw ErrorVB(ErrorVB::AccesoArchivo,
        QStringLiteral("Error de acceso a la ruta o el archivo: %1 (%2)").arg(ruta, motivo),
        QStringLiteral("AnchosConsulta"));
}

// One field as VB's Input # reads it: a quoted text up to the next quote, or an unquoted
// one up to the next comma, blanks around it skipped.
QString CampoLinea(const QString &linea, qsizetype &pos)
{
    while (pos < linea.size() && linea.at(pos) == u' ')
        ++pos;
    QString campo;
    if (pos < linea.size() && linea.at(pos) == u'"') {
        const qsizetype cierre = linea.indexOf(u'"', pos + 1);
        // Without a closing quote the field runs to the end of the line and pos lands one past it;
        // the later loops check the size first, so a further field comes out empty.
        const qsizetype fin = cierre < 0 ? linea.size() : cierre;
        campo = linea.mid(pos + 1, fin - pos - 1);
        pos = fin + 1;
        while (pos < linea.size() && linea.at(pos) != u',')
            ++pos;
    } else {
        const qsizetype coma = linea.indexOf(u',', pos);
        const qsizetype fin = coma < 0 ? linea.size() : coma;
        campo = linea.mid(pos, fin - pos).trimmed();
        pos = fin;
    }
    if (pos < linea.size() && linea.at(pos) == u',')
        ++pos;
    return campo;
}

} // namespace

QString AnchosConsulta::RutaArchivo()
{
    return Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("CONSULTASLEN.QVT"));
}

QString AnchosConsulta::RutaAuxiliar()
{
    return Carpetas::BuscarArchivo(Carpetas::Programa(), QStringLiteral("CONSULTASLEN.AUX"));
}

QString AnchosConsulta::Linea() const
{
    return QLatin1Char('"') + Tabla + QStringLiteral("\",\"") + Anchos + QLatin1Char('"');
}

AnchosConsulta AnchosConsulta::DesdeLinea(const QString &linea)
{
    qsizetype pos = 0;
    AnchosConsulta a;
    a.Tabla = CampoLinea(linea, pos);
    a.Anchos = CampoLinea(linea, pos);
    return a;
}

std::vector<AnchosConsulta> AnchosConsulta::LeerArchivo(const QString &ruta)
{
    std::vector<AnchosConsulta> lineas;
    QFile archivo(ruta);
    // A missing file is told apart from one that cannot be opened: the first gives an empty list,
    // which lets Grabar start a new file, while the second raises an error.
    if (!QFileInfo(ruta).isFile())
        return lineas;
    if (!archivo.open(QIODevice::ReadOnly))
        Falla(ruta, archivo.errorString());
    const QString texto = CodecWindows1252::Decodificar(archivo.readAll());
    for (QString linea : texto.split(u'\n')) {
        if (linea.endsWith(u'\r'))
            linea.chop(1);
        if (linea.trimmed().isEmpty())
            continue;
        lineas.push_back(DesdeLinea(linea));
    }
    return lineas;
}

QStringList AnchosConsulta::AnchosDe(const QString &tabla, const QString &ruta)
{
    QStringList anchos;
    for (const auto &linea : LeerArchivo(ruta)) {
        if (linea.Tabla.compare(tabla, Qt::CaseInsensitive) == 0)
            anchos << linea.Anchos;
    }
    return anchos;
}

std::vector<double> AnchosConsulta::Separar(const QString &anchos)
{
    std::vector<double> valores;
    qsizetype desde = 0;
    for (;;) {
        const qsizetype barra = anchos.indexOf(u'|', desde);
        if (barra < 0)
            break;
        QString texto = anchos.mid(desde, barra - desde).trimmed();
        texto.replace(u',', u'.');
        bool ok = false;
        const double valor = texto.toDouble(&ok);
        // A width that cannot be read still takes its place, so the later ones stay with their
        // columns: "|900|" gives 0 and 900. Text after the last bar has already ended the loop and
        // adds nothing.
        valores.push_back(ok ? valor : 0.0);
        desde = barra + 1;
    }
    return valores;
}

QString AnchosConsulta::Unir(const std::vector<double> &anchos)
{
    QString texto;
    // Seven significant digits are what a single-precision value carries: 1529.18847 is written as
    // "1529.188|".
    for (double ancho : anchos)
        texto += QString::number(static_cast<float>(ancho), 'g', 7) + QLatin1Char('|');
    return texto;
}

void AnchosConsulta::Grabar(const QString &tabla, const QString &anchos)
{
    const QString ruta = RutaArchivo();
    const QString auxiliar = RutaAuxiliar();
    QByteArray contenido;
    // The old file is read in full before the auxiliary one is opened, so a read error leaves both
    // untouched. Several lines for the same table, in whatever case, give way to the single line
    // added after the loop.
    for (const auto &linea : LeerArchivo(ruta)) {
        if (linea.Tabla.compare(tabla, Qt::CaseInsensitive) != 0)
            contenido += CodecWindows1252::Codificar(linea.Linea()) + "\r\n";
    }
    contenido += CodecWindows1252::Codificar(AnchosConsulta{tabla, anchos}.Linea()) + "\r\n";

    QFile archivo(auxiliar);
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Falla(auxiliar, archivo.errorString());
    // The flush brings out errors in buffered data while the old file is still in place; a short
    // write stops here too, before the rename.
    if (archivo.write(contenido) != contenido.size() || !archivo.flush())
        Falla(auxiliar, archivo.errorString());
    archivo.close();
    // The rename replaces the old file in one step, so no crash leaves the folder without
    // a width file.
    if (std::rename(QFile::encodeName(auxiliar).constData(), QFile::encodeName(ruta).constData())
        != 0)
        Falla(ruta, QStringLiteral("no se pudo reemplazar el archivo"));
}
