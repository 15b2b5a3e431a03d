/*
 * Reads and edits an INI file as a list of lines, keeping each line's own break so that lines it
 * doesn't touch are carried over. Each operation loads the file anew, finds the section by name
 * and works inside that range of lines; the changing ones then save the whole list. Nothing but
 * the path is kept between calls. Section and key names are compared without regard to case, and
 * only the first section of a name is used.
 */
#include "clsArchivoIni.h"

#include "Carpetas.h"

#include "CodecWindows1252.h"

#include <QFile>
#include <QSaveFile>
#include <optional>
#include <vector>

namespace {

struct Linea
{
    QString texto;
    QString fin; // "\r\n", "\n", "\r" or empty on a last line without a line break
};

struct Contenido
{
    std::vector<Linea> lineas;
    // The bytes as read, which Guardar compares with the new ones to avoid rewriting an unchanged
    // file.
    QByteArray original;
    bool existe = false;
};

// Joining the parts again gives the same text. "a\r\nb" becomes "a" with "\r\n" and "b" with no
// break; a text that ends in a break gets no extra empty line.
std::vector<Linea> Dividir(const QString &texto)
{
    std::vector<Linea> lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        const qsizetype largoFin = (c == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n') ? 2 : 1;
        lineas.push_back({texto.mid(inicio, i - inicio), texto.mid(i, largoFin)});
        // Stops on the last character of the break, since the loop's own increment steps past it.
        i += largoFin - 1;
        inicio = i + 1;
    }
    if (inicio < n)
        lineas.push_back({texto.mid(inicio), QString()});
    return lineas;
}

QByteArray Unir(const std::vector<Linea> &lineas)
{
    QString texto;
    for (const Linea &l : lineas)
        texto += l.texto + l.fin;
    return CodecWindows1252::Codificar(texto);
}

// nullopt when the file exists but cannot be read.
std::optional<Contenido> Cargar(const QString &ruta)
{
    Contenido contenido;
    QFile archivo(ruta);
    // A missing file counts as empty, which lets Escribir create it. An unreadable one must stay
    // distinct, or a save would replace its contents.
    if (!archivo.exists())
        return contenido;
    if (!archivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    contenido.existe = true;
    contenido.original = archivo.readAll();
    contenido.lineas = Dividir(CodecWindows1252::Decodificar(contenido.original));
    return contenido;
}

bool Guardar(const QString &ruta, const Contenido &contenido)
{
    const QByteArray bytes = Unir(contenido.lineas);
    if (contenido.existe && bytes == contenido.original)
        return true;
    // QSaveFile replaces the target only on commit, so each early return below leaves the old file
    // in place.
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly))
        return false;
    // The program's INI holds connection data (the fallback login, the database password).
    if (!Carpetas::SoloDelDueno(archivo))
        return false;
    if (archivo.write(bytes) != bytes.size())
        return false; // not committed: the file stays as it was
    return archivo.commit();
}

// The section a line opens, if it is a section line.
std::optional<QString> Seccion(const QString &linea)
{
    // Text after the bracket is ignored: "[ Datos ] x" opens "Datos". A line with no closing
    // bracket opens nothing, and ClaveDe doesn't take it as a key either.
    const QString t = linea.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype cierre = t.indexOf(u']');
    if (cierre < 0)
        return std::nullopt;
    return t.mid(1, cierre - 1).trimmed();
}

struct Clave
{
    QString nombre;
    QString valor;
};

// The key and value a line holds, if it holds one.
std::optional<Clave> ClaveDe(const QString &linea)
{
    const QString t = linea.trimmed();
    if (t.isEmpty() || t.startsWith(u';') || t.startsWith(u'['))
        return std::nullopt;
    // Only the first "=" separates, so "a=b=c" has the key "a" and the value "b=c".
    const qsizetype igual = t.indexOf(u'=');
    if (igual <= 0)
        return std::nullopt;
    Clave clave{t.left(igual).trimmed(), t.mid(igual + 1).trimmed()};
    if (clave.nombre.isEmpty())
        return std::nullopt;
    return clave;
}

bool MismoNombre(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The lines of the first section of that name: the header's index and the index past its
// last line. nullopt when there is no such section.
std::optional<std::pair<std::size_t, std::size_t>> BuscarSeccion(
    const std::vector<Linea> &lineas, const QString &seccion)
{
    const QString buscada = seccion.trimmed();
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const auto nombre = Seccion(lineas[i].texto);
        if (!nombre || !MismoNombre(*nombre, buscada))
            continue;
        // The end is exclusive: a header on the last line gives an empty range, and the callers'
        // loops don't run.
        std::size_t fin = i + 1;
        while (fin < lineas.size() && !Seccion(lineas[fin].texto))
            ++fin;
        return std::pair{i, fin};
    }
    return std::nullopt;
}

// New lines take the first break found in the file, and "\r\n" when it has none.
QString FinDeLinea(const std::vector<Linea> &lineas)
{
    for (const Linea &l : lineas) {
        if (!l.fin.isEmpty())
            return l.fin;
    }
    return QStringLiteral("\r\n");
}

bool TieneSaltoDeLinea(const QString &texto)
{
    return texto.contains(u'\r') || texto.contains(u'\n');
}

} // namespace

clsArchivoIni::clsArchivoIni(QString ruta)
    : ruta_(std::move(ruta))
{ }

// The default covers an unreadable file and a missing file, section or key. A key present with
// nothing after "=" returns an empty text instead. Among repeated keys the first wins.
QString clsArchivoIni::Leer(
    const QString &seccion, const QString &clave, const QString &defecto) const
{
    const auto contenido = Cargar(ruta_);
    if (!contenido)
        return defecto;
    const auto rango = BuscarSeccion(contenido->lineas, seccion);
    if (!rango)
        return defecto;
    const QString buscada = clave.trimmed();
    for (std::size_t i = rango->first + 1; i < rango->second; ++i) {
        const auto encontrada = ClaveDe(contenido->lineas[i].texto);
        if (!encontrada || !MismoNombre(encontrada->nombre, buscada))
            continue;
        QString valor = encontrada->valor;
        // One matching pair of quotes is removed, which keeps the blanks inside it. The length
        // test leaves a lone quote as it is.
        if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'')
            && valor.back() == valor.front())
            valor = valor.mid(1, valor.size() - 2);
        return valor;
    }
    return defecto;
}

bool clsArchivoIni::Escribir(const QString &seccion, const QString &clave, const QString &valor)
{
    const QString nombreSeccion = seccion.trimmed();
    const QString nombreClave = clave.trimmed();
    // Refuses names that would not read back the same: "]" would cut the section name short, "="
    // would move the split, and a leading ";" or "[" would stop the line from being a key. A line
    // break would spill into a line of its own.
    if (nombreSeccion.isEmpty() || nombreSeccion.contains(u']') || TieneSaltoDeLinea(seccion)
        || nombreClave.isEmpty() || nombreClave.contains(u'=') || nombreClave.startsWith(u';')
        || nombreClave.startsWith(u'[') || TieneSaltoDeLinea(clave) || TieneSaltoDeLinea(valor))
        return false;

    auto contenido = Cargar(ruta_);
    if (!contenido)
        return false;
    std::vector<Linea> &lineas = contenido->lineas;
    const QString fin = FinDeLinea(lineas);

    const auto rango = BuscarSeccion(lineas, nombreSeccion);
    if (!rango) {
        // The former last line must get a break before anything follows it, and a blank line
        // separates the new section unless one is already there.
        if (!lineas.empty()) {
            if (lineas.back().fin.isEmpty())
                lineas.back().fin = fin;
            if (!lineas.back().texto.trimmed().isEmpty())
                lineas.push_back({QString(), fin});
        }
        lineas.push_back({u'[' + nombreSeccion + u']', fin});
        lineas.push_back({nombreClave + u'=' + valor, fin});
        return Guardar(ruta_, *contenido);
    }

    // Starting at the header puts the key right below it when the section has none. Otherwise the
    // new key follows the last one, ahead of trailing blanks or comments: with "[A]", "x=1", "",
    // "[B]" it goes in at index 2.
    std::size_t ultimaClave = rango->first;
    for (std::size_t i = rango->first + 1; i < rango->second; ++i) {
        const auto encontrada = ClaveDe(lineas[i].texto);
        if (!encontrada)
            continue;
        if (MismoNombre(encontrada->nombre, nombreClave)) {
            // The key keeps its spelling in the file, but blanks around "=" and any indentation
            // go. This is the first match, the same one Leer returns.
            lineas[i].texto = encontrada->nombre + u'=' + valor;
            return Guardar(ruta_, *contenido);
        }
        ultimaClave = i;
    }
    Linea nueva{nombreClave + u'=' + valor, fin};
    if (lineas[ultimaClave].fin.isEmpty()) {
        // The section ends the file without a line break: so does the new line.
        lineas[ultimaClave].fin = fin;
        nueva.fin.clear();
    }
    lineas.insert(lineas.begin() + static_cast<std::ptrdiff_t>(ultimaClave) + 1, nueva);
    return Guardar(ruta_, *contenido);
}

bool clsArchivoIni::BorrarClave(const QString &seccion, const QString &clave)
{
    auto contenido = Cargar(ruta_);
    if (!contenido)
        return false;
    std::vector<Linea> &lineas = contenido->lineas;
    const auto rango = BuscarSeccion(lineas, seccion);
    // Nothing to delete counts as success; false is left for a file that can't be read or saved.
    if (!rango)
        return true;
    const QString buscada = clave.trimmed();
    bool borrada = false;
    // Goes backwards so that erasing doesn't shift the lines still to be visited, and stops just
    // below the header: for a range of 2 to 5 it visits 4 and 3. Repeated keys all go, or Leer
    // would then find the next one.
    for (std::size_t i = rango->second; i-- > rango->first + 1;) {
        const auto encontrada = ClaveDe(lineas[i].texto);
        if (encontrada && MismoNombre(encontrada->nombre, buscada)) {
            lineas.erase(lineas.begin() + static_cast<std::ptrdiff_t>(i));
            borrada = true;
        }
    }
    if (!borrada)
        return true;
    return Guardar(ruta_, *contenido);
}
