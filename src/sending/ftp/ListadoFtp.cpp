/*
 * Turns the bytes of an FTP directory listing into entries with name, size, date and attributes.
 * Leer cuts the data into lines, decodes each one and hands it to LineaMlsd or, for the older LIST
 * command, to LineaList, which tries the Unix layout and then the DOS one. A line that fits no
 * layout, or that stands for the folder itself or its parent, gives nullopt and is left out.
 */
#include "ListadoFtp.h"

#include "CodecWindows1252.h"
#include "cDirItem.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

bool EsPuntoOPuntoPunto(const QString &nombre)
{
    return nombre == QLatin1String(".") || nombre == QLatin1String("..");
}

// Gives 1 to 12 for an English abbreviation and 0 for any other, since indexOf answers -1 when
// nothing matches.
int Mes(const QString &abreviatura)
{
    static const QStringList meses = {QStringLiteral("jan"), QStringLiteral("feb"),
        QStringLiteral("mar"), QStringLiteral("apr"), QStringLiteral("may"), QStringLiteral("jun"),
        QStringLiteral("jul"), QStringLiteral("aug"), QStringLiteral("sep"), QStringLiteral("oct"),
        QStringLiteral("nov"), QStringLiteral("dec")};
    return static_cast<int>(meses.indexOf(abreviatura.toLower())) + 1;
}

std::optional<EntradaListado> LineaUnix(const QString &linea, const QDateTime &ahora)
{
    // type and permissions, links, owner [group], size, month, day, time or year, name.
    static const QRegularExpression patron(
        QStringLiteral("^([-dlbcps])([-rwxsStTlL]{9})\\S*\\s+\\d+\\s+.*?(\\d+)\\s+"
                       "([A-Za-z]{3})\\s+(\\d{1,2})\\s+(\\d{1,2}:\\d{2}|\\d{4})\\s(.+)$"));
    // The size is the number right before the month, whatever owner and group columns precede it.
    const QRegularExpressionMatch m = patron.match(linea);
    if (!m.hasMatch())
        return std::nullopt;
    const QChar tipo = m.captured(1).at(0);
    const QString permisos = m.captured(2);
    const int mes = Mes(m.captured(4));
    const int dia = m.captured(5).toInt();
    if (mes < 1)
        return std::nullopt;
    EntradaListado e;
    e.tamano = m.captured(3).toLongLong();
    // Just one blank is taken as separator after the date, so further leading blanks stay in the
    // name.
    QString nombre = m.captured(7);
    // A link is listed as "name -> target"; only the part before the arrow is its name.
    if (tipo == u'l') {
        const qsizetype flecha = nombre.indexOf(QLatin1String(" -> "));
        if (flecha > 0)
            nombre.truncate(flecha);
    }
    if (EsPuntoOPuntoPunto(nombre))
        return std::nullopt;
    e.nombre = nombre;
    const QString cuando = m.captured(6);
    if (cuando.contains(u':')) {
        // Pads "9:05" to "09:05", as the format asks for two digits.
        const QTime hora
            = QTime::fromString(cuando.rightJustified(5, u'0'), QStringLiteral("HH:mm"));
        QDate fecha(ahora.date().year(), mes, dia);
        // A line with a time carries no year. The current one is tried first, and a date over a
        // day ahead belongs to the year before: on 10 January 2024, "Dec 31 23:50" becomes 2023.
        // The day of margin allows for a server clock in another time zone.
        if (QDateTime(fecha, hora) > ahora.addDays(1))
            fecha = QDate(ahora.date().year() - 1, mes, dia);
        e.modificado = QDateTime(fecha, hora);
    } else {
        e.modificado = QDateTime(QDate(cuando.toInt(), mes, dia), QTime(0, 0));
    }
    if (tipo == u'd') {
        e.atributos = cDirItem::ATTR_DIRECTORY;
        e.tamano = 0;
    } else {
        e.atributos = cDirItem::ATTR_NORMAL;
        // Position 1 of the nine permission letters is the owner's write right; group and others
        // are not looked at.
        if (permisos.at(1) != u'w')
            e.atributos |= cDirItem::ATTR_READONLY;
    }
    return e;
}

std::optional<EntradaListado> LineaDos(const QString &linea)
{
    static const QRegularExpression patron(
        QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{2}|\\d{4})\\s+(\\d{1,2}):(\\d{2})\\s*([AaPp][Mm])?"
                       "\\s+(<DIR>|\\d+)\\s(.+)$"));
    const QRegularExpressionMatch m = patron.match(linea);
    if (!m.hasMatch())
        return std::nullopt;
    int anio = m.captured(3).toInt();
    // Two-digit years turn at 70: 69 gives 2069 and 70 gives 1970.
    if (m.capturedLength(3) == 2)
        anio += anio < 70 ? 2000 : 1900;
    int hora = m.captured(4).toInt();
    const QString ampm = m.captured(6).toUpper();
    // 12 PM stays 12 and 12 AM becomes 0; a time without the mark is taken as a 24-hour one.
    if (ampm == QLatin1String("PM") && hora < 12)
        hora += 12;
    else if (ampm == QLatin1String("AM") && hora == 12)
        hora = 0;
    EntradaListado e;
    // The name starts after the blanks that pad the size column.
    e.nombre = m.captured(8);
    while (e.nombre.startsWith(u' '))
        e.nombre.remove(0, 1);
    if (e.nombre.isEmpty() || EsPuntoOPuntoPunto(e.nombre))
        return std::nullopt;
    // The date comes as month, day, year, so the first captured number is the month.
    e.modificado = QDateTime(QDate(anio, m.captured(1).toInt(), m.captured(2).toInt()),
        QTime(hora, m.captured(5).toInt()));
    if (m.captured(7).compare(QLatin1String("<DIR>"), Qt::CaseInsensitive) == 0) {
        e.atributos = cDirItem::ATTR_DIRECTORY;
    } else {
        e.atributos = cDirItem::ATTR_NORMAL;
        e.tamano = m.captured(7).toLongLong();
    }
    return e;
}

} // namespace

std::optional<EntradaListado> ListadoFtp::LineaMlsd(const QString &linea)
{
    // The first blank ends the facts and all the rest is the name, blanks included:
    // "type=file;size=12; a b.txt" names "a b.txt".
    const qsizetype blanco = linea.indexOf(u' ');
    if (blanco < 0)
        return std::nullopt;
    const QString nombre = linea.mid(blanco + 1);
    if (nombre.isEmpty() || EsPuntoOPuntoPunto(nombre))
        return std::nullopt;
    EntradaListado e;
    e.nombre = nombre;
    QString tipo;
    QString permisos;
    bool conPermisos = false;
    for (const QString &dato : linea.left(blanco).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype igual = dato.indexOf(u'=');
        if (igual < 0)
            continue;
        const QString clave = dato.left(igual).toLower();
        const QString valor = dato.mid(igual + 1);
        if (clave == QLatin1String("type")) {
            tipo = valor.toLower();
        } else if (clave == QLatin1String("size")) {
            e.tamano = valor.toLongLong();
        } else if (clave == QLatin1String("modify")) {
            // The first 14 digits drop a fraction of a second. The time is in UTC, so it is marked
            // as such, without shifting it, before the change to local time.
            QDateTime utc = QDateTime::fromString(valor.left(14), QStringLiteral("yyyyMMddHHmmss"));
            utc.setTimeSpec(Qt::UTC);
            if (utc.isValid())
                e.modificado = utc.toLocalTime();
        } else if (clave == QLatin1String("perm")) {
            permisos = valor.toLower();
            conPermisos = true;
        }
    }
    // These types are the listed folder and its parent, which may come under names other than "."
    // and "..".
    if (tipo == QLatin1String("cdir") || tipo == QLatin1String("pdir"))
        return std::nullopt;
    if (tipo == QLatin1String("dir")) {
        e.atributos = cDirItem::ATTR_DIRECTORY;
        e.tamano = 0;
    } else {
        e.atributos = cDirItem::ATTR_NORMAL;
        // A server that sends no permissions leaves the file normal; only a stated list without
        // "w" makes it read-only.
        if (conPermisos && !permisos.contains(u'w'))
            e.atributos |= cDirItem::ATTR_READONLY;
    }
    return e;
}

std::optional<EntradaListado> ListadoFtp::LineaList(const QString &linea, const QDateTime &ahora)
{
    // The order cannot change a result: a Unix line starts with a letter or a dash, a DOS one with
    // a digit.
    if (auto e = LineaUnix(linea, ahora))
        return e;
    return LineaDos(linea);
}

std::vector<EntradaListado> ListadoFtp::Leer(const QByteArray &datos, bool mlsd)
{
    std::vector<EntradaListado> entradas;
    const QDateTime ahora = QDateTime::currentDateTime();
    for (QByteArray bytes : datos.split('\n')) {
        if (bytes.endsWith('\r'))
            bytes.chop(1);
        if (bytes.isEmpty())
            continue;
        // Each line gets its own decoder, so one name that is not valid UTF-8 falls back to
        // Windows-1252 without affecting the others.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString linea = utf8.decode(bytes);
        if (utf8.hasError())
            linea = CodecWindows1252::Decodificar(bytes);
        auto e = mlsd ? LineaMlsd(linea) : LineaList(linea, ahora);
        if (e)
            entradas.push_back(std::move(*e));
    }
    return entradas;
}
