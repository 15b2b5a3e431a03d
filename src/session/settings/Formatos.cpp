/*
 * Converts amounts, logical values, dates, durations and paths between text and typed values,
 * following VB's conventions. Amounts are written from the scaled integer inside Moneda, so no
 * floating-point step touches their digits. Dates are written token by token and read through
 * three patterns, and NumeroInicial is the lenient number reader beneath the time and decimals
 * conversions. The locale supplies separators and names, while some functions also consult the
 * session or the settings table on each call, so equal arguments can give another result after a
 * setting changes.
 */
#include "Formatos.h"

#include "Carpetas.h"
#include "Configuracion.h"
#include "ManejoErrores.h"
#include "Moneda.h"
#include "Pasos.h"
#include "Sesion.h"
#include "clsUtilidades.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// Decimals to show: the special values resolved as FmtMoneda's steps 2 to 4 say.
int DecimalesPedidos(int decimales)
{
    // The order of these tests matters. The session's value is resolved first, so a setting of 0
    // still goes on to the locale's digits and one of -2 to no decimals. The test for -2 must
    // follow the test for 0, or "no decimals" would be turned into the currency digits.
    int d = decimales;
    if (d == -1)
        d = static_cast<int>(std::nearbyint(NumeroInicial(Sesion::Actual().gCantidadDecimales)));
    if (d == 0)
        d = DigitosMoneda();
    if (d == -2)
        d = 0;
    if (d < 0)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Llamada a procedimiento o argumento no válidos"));
    return d;
}

// VB's Format of an amount already rounded to d decimals with "###,###,###,###0." or
// "############0." followed by d zeros, with the locale's separators.
QString Formatear(Moneda monto, int d, bool separadores)
{
    const QLocale locale;
    const bool negativo = monto.Crudo() < 0;
    // Negating the lowest signed value would overflow, so 1 is added before the negation and again
    // after it, in unsigned arithmetic: -5 becomes -4, then 4, then 5.
    const std::uint64_t crudo = negativo ? static_cast<std::uint64_t>(-(monto.Crudo() + 1)) + 1
                                         : static_cast<std::uint64_t>(monto.Crudo());
    QString enteros = QString::number(crudo / Moneda::Escala);
    if (separadores) {
        const QString grupo = locale.groupSeparator();
        // Working from the right keeps the remaining positions valid: "1234567" gets a separator
        // at 4 and then at 1, giving 1.234.567 under es-AR.
        for (int i = enteros.size() - 3; i > 0; i -= 3)
            enteros.insert(i, grupo);
    }
    QString texto = negativo ? QStringLiteral("-") + enteros : enteros;
    if (d > 0) {
        // Padding to four digits keeps the leading zeros of the fraction: 5 becomes "0005". Two
        // decimals take the left two digits and six append two zeros. Cutting loses nothing
        // because FmtMoneda has already rounded the amount to d places.
        QString fraccion
            = QStringLiteral("%1").arg(crudo % Moneda::Escala, 4, 10, QLatin1Char('0'));
        fraccion = d <= 4 ? fraccion.left(d) : fraccion + QString(d - 4, QLatin1Char('0'));
        texto += locale.decimalPoint() + fraccion;
    }
    return texto;
}

// The sign goes before the padded magnitude, so -5 gives "-05". Longer numbers keep all their
// digits: 125 gives "125".
QString DosDigitos(qint64 n)
{
    const QString digitos = QStringLiteral("%1").arg(n < 0 ? -n : n, 2, 10, QLatin1Char('0'));
    return n < 0 ? QStringLiteral("-") + digitos : digitos;
}

// "hh:mm" or a number of hours as minutes: the part before the first ":" as hours, the
// part after it as minutes.
double MinutosDeTexto(const QString &texto)
{
    // "1:30" gives 1 * 60 + 30 = 90, and "1.5", having no colon, gives 1.5 * 60 = 90 too.
    const int dos = texto.indexOf(QLatin1Char(':'));
    if (dos >= 0)
        return NumeroInicial(texto.left(dos)) * 60 + NumeroInicial(texto.mid(dos + 1));
    return NumeroInicial(texto) * 60;
}

// Reads the default given to ValorLogico: Null counts as false, the two words match in any case,
// and other values are true when their number is not 0.
bool TextoVerdadero(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return false;
    if (valor.typeId() == QMetaType::QString) {
        const QString t = valor.toString().trimmed();
        if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
            || t.compare(QLatin1String("VERDADERO"), Qt::CaseInsensitive) == 0)
            return true;
        return clsUtilidades::ValorDoble(t) != 0;
    }
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool();
    return clsUtilidades::ValorDoble(valor) != 0;
}

// A Bool becomes a word found in ValorLogico's lists, so it keeps its meaning under either
// default.
QString TextoLogico(const QVariant &valor)
{
    if (valor.typeId() == QMetaType::Bool)
        return valor.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return clsUtilidades::ValorCampo(valor).toString();
}

} // namespace

// Converts the longest prefix that reads as a plain number: "12.5 hs" gives 12.5, "1,5" gives 1
// because the comma ends the scan whatever the locale, and "1e3" gives 1 because exponents are not
// read.
double NumeroInicial(const QString &texto)
{
    int i = 0;
    while (i < texto.size() && (texto[i] == u' ' || texto[i] == u'\t'))
        ++i;
    const int inicio = i;
    if (i < texto.size() && (texto[i] == u'-' || texto[i] == u'+'))
        ++i;
    bool digitos = false;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the scan to ASCII 0 to
    // 9.
    while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128) {
        ++i;
        digitos = true;
    }
    if (i < texto.size() && texto[i] == u'.') {
        ++i;
        while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128) {
            ++i;
            digitos = true;
        }
    }
    // A lone sign or point has been scanned by now but holds no digit, so it gives 0.
    if (!digitos)
        return 0;
    QString numero = texto.mid(inicio, i - inicio);
    if (numero.endsWith(u'.'))
        numero.chop(1);
    return numero.toDouble();
}

// Formats a zero as currency and counts the digits after the last decimal mark: "$ 0,00" gives 2,
// and a sample without a mark gives 0. Searching from the end keeps a mark inside a leading
// currency symbol from being taken for the decimal one.
int DigitosMoneda()
{
    const QLocale locale;
    const QString ejemplo = locale.toCurrencyString(0.0);
    const int marca = ejemplo.lastIndexOf(locale.decimalPoint());
    if (marca < 0)
        return ejemplo.isEmpty() ? 2 : 0;
    int digitos = 0;
    for (int i = marca + 1; i < ejemplo.size() && ejemplo[i].isDigit(); ++i)
        ++digitos;
    return digitos;
}

QString FmtMoneda(const QString &importe, int decimales, bool separadores, int *ancho)
{
    // Returns before the text is parsed, so with -3 it need not be a number.
    if (decimales == -3)
        return importe;
    const int d = DecimalesPedidos(decimales);
    const Moneda monto = clsUtilidades::ValorMoneda(importe);
    // Above four decimals there is nothing to round, as the stored fraction fills four places;
    // Formatear adds the zeros.
    QString texto = Formatear(d <= 4 ? monto.Redondear(d) : monto, d, separadores);
    if (ancho && *ancho > 0) {
        if (*ancho > 25)
            *ancho = 25;
        texto = clsUtilidades::AlinearDerecha(texto, *ancho);
    }
    return texto;
}

bool ValorLogico(const QVariant &valor, const QVariant &defecto)
{
    // The other overload may write "0" into its argument; here that reaches only this local copy.
    QString texto = TextoLogico(valor);
    return ValorLogico(texto, defecto);
}

bool ValorLogico(QString &texto, const QVariant &defecto)
{
    // "0" is in the false list and absent from the true one, so an empty text is false under
    // either default.
    if (texto.isEmpty())
        texto = QStringLiteral("0");
    const QString t = texto.toUpper();
    // Only a text in neither list depends on the default: "X" is true with a true default and
    // false otherwise. Because nothing is trimmed, " NO" is such a text as well.
    if (TextoVerdadero(defecto)) {
        static const QStringList falsos = {QStringLiteral("FALSE"), QStringLiteral("FALSO"),
            QStringLiteral("0"), QStringLiteral("NO"), QStringLiteral("N")};
        return !falsos.contains(t);
    }
    static const QStringList verdaderos = {QStringLiteral("TRUE"), QStringLiteral("VERDADERO"),
        QStringLiteral("-1"), QStringLiteral("1"), QStringLiteral("SI"), QStringLiteral("S")};
    return verdaderos.contains(t);
}

QString FormatoFechaHora()
{
    return QStringLiteral("dd/mm/yy hh:mm");
}

QString FormatoFecha()
{
    return QStringLiteral("dd/mm/yy");
}

QString FormatoHora()
{
    return QStringLiteral("hh:mm");
}

// Each run of one letter, in any case, is a token. With "dd/mm/yy hh:mm", 5 March 2024 at 09:07
// gives "05/03/24 09:07": the first "mm" is the month, the second the minutes because an hour
// token came before it.
QString AplicarFormatoFecha(const QDateTime &momento, const QString &formato)
{
    const QLocale locale;
    const QDate f = momento.date();
    const QTime h = momento.time();
    QString salida;
    bool trasHora = false;
    for (int i = 0; i < formato.size();) {
        const QChar c = formato[i].toLower();
        int n = 1;
        while (i + n < formato.size() && formato[i + n].toLower() == c)
            ++n;
        const auto resto = [&] {
            // The next letter token, for "m" before seconds.
            for (int j = i + n; j < formato.size(); ++j)
                if (formato[j].isLetter())
                    return formato[j].toLower();
            return QChar();
        };
        switch (c.unicode()) {
        case 'd':
            if (n <= 2)
                salida += n == 1 ? QString::number(f.day()) : DosDigitos(f.day());
            else
                salida += n == 3 ? locale.dayName(f.dayOfWeek(), QLocale::ShortFormat)
                                 : locale.dayName(f.dayOfWeek());
            trasHora = false;
            break;
        case 'm':
            if (n <= 2 && (trasHora || resto() == u's'))
                salida += n == 1 ? QString::number(h.minute()) : DosDigitos(h.minute());
            else if (n <= 2)
                salida += n == 1 ? QString::number(f.month()) : DosDigitos(f.month());
            else
                salida += n == 3 ? locale.monthName(f.month(), QLocale::ShortFormat)
                                 : locale.monthName(f.month());
            trasHora = false;
            break;
        case 'y':
            // Three or more letters give the full year, two its last two digits, and a single one
            // the day of the year.
            salida += n >= 3
                ? QString::number(f.year())
                : (n == 2 ? DosDigitos(f.year() % 100) : QString::number(f.dayOfYear()));
            trasHora = false;
            break;
        case 'h':
            salida += n == 1 ? QString::number(h.hour()) : DosDigitos(h.hour());
            trasHora = true;
            break;
        case 'n':
            salida += n == 1 ? QString::number(h.minute()) : DosDigitos(h.minute());
            trasHora = false;
            break;
        case 's':
            salida += n == 1 ? QString::number(h.second()) : DosDigitos(h.second());
            trasHora = false;
            break;
        default:
            // Copied from the format itself, not from the lower-cased character, so case survives.
            // trasHora is left alone here so that the ":" between "hh" and "mm" does not make the
            // minutes a month.
            salida += formato.mid(i, n);
            break;
        }
        i += n;
    }
    return salida;
}

std::optional<QDateTime> LeerFecha(const QString &texto)
{
    const QString t = texto.trimmed();
    static const QRegularExpression local(QStringLiteral(
        R"(^(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?$)"));
    static const QRegularExpression hora(QStringLiteral(R"(^(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?$)"));
    QDate fecha;
    QTime tiempo(0, 0);
    // The day comes first in this pattern. An ISO text cannot match it, since its four-digit year
    // does not fit the leading one or two digits.
    if (const auto m = local.match(t); m.hasMatch()) {
        int anio = m.captured(3).toInt();
        if (m.captured(3).size() == 2)
            anio += 2000;
        fecha = QDate(anio, m.captured(2).toInt(), m.captured(1).toInt());
        // Seconds that were not written give an empty capture, which toInt turns into 0.
        if (m.hasCaptured(4))
            tiempo = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (const auto m = iso.match(t); m.hasMatch()) {
        fecha = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (m.hasCaptured(4))
            tiempo = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    } else if (const auto m = hora.match(t); m.hasMatch()) {
        fecha = QDate(1899, 12, 30);
        tiempo = QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else {
        return std::nullopt;
    }
    // The patterns check only the number of digits, so "31/02/2024" and "25:00" match above and
    // are turned down here.
    if (!fecha.isValid() || !tiempo.isValid())
        return std::nullopt;
    return QDateTime(fecha, tiempo);
}

double HorasAMinutos(
    const QString &tiempo, const QString &horas, const QString &minutos, bool directo)
{
    if (directo)
        return MinutosDeTexto(tiempo);
    // A valid date or clock time comes first, and its date and seconds are dropped. "25:30" is no
    // clock time, so it falls through to MinutosDeTexto and gives 25 * 60 + 30 = 1530.
    if (const auto momento = LeerFecha(tiempo))
        return momento->time().hour() * 60 + momento->time().minute();
    if (!tiempo.trimmed().isEmpty())
        return MinutosDeTexto(tiempo);
    // The separate hours and minutes count only when tiempo is blank. One positive value is
    // enough: 0 and 45 give 45.
    const double h = NumeroInicial(horas);
    const double m = NumeroInicial(minutos);
    if (h > 0 || m > 0)
        return h * 60 + m;
    return 0;
}

QString MinutosAHoras(const QVariant &minutos, qint32 *horas, qint32 *resto, bool dosPuntos)
{
    QString separador = QStringLiteral(":");
    if (!dosPuntos) {
        separador = Cfg(QStringLiteral("SeparadorHora"));
        if (separador.trimmed().isEmpty())
            separador = QStringLiteral(":");
    }
    const double total = clsUtilidades::ValorDoble(minutos);
    // Only this branch writes horas and resto; with "." they keep the caller's values. 90 minutes
    // give 1 and 30, written "01:30" with the ":" separator.
    if (separador != QLatin1String(".")) {
        const auto enteros = static_cast<qint64>(std::nearbyint(total));
        const qint64 h = enteros / 60;
        const qint64 m = enteros % 60;
        if (horas)
            *horas = static_cast<qint32>(h);
        if (resto)
            *resto = static_cast<qint32>(m);
        return DosDigitos(h) + separador + DosDigitos(m);
    }
    // "#####.00": no leading zero, two decimals rounded half away from zero.
    const double valor = total / 60;
    // Rounding whole hundredths first carries correctly into the hours: 100 minutes are 1.6667
    // hours, 167 hundredths, "1.67", and 30 minutes give ".50".
    const auto centesimos = static_cast<qint64>(std::round(std::fabs(valor) * 100));
    QString texto = (centesimos / 100 == 0 ? QString() : QString::number(centesimos / 100))
        + QLatin1Char('.') + QStringLiteral("%1").arg(centesimos % 100, 2, 10, QLatin1Char('0'));
    // The sign returns only if something is left after rounding: -0.2 minutes give ".00".
    return valor < 0 && centesimos != 0 ? QStringLiteral("-") + texto : texto;
}

QString RutaAbsoluta(const QString &ruta)
{
    // This also guarantees that the second character, tested below for a drive colon, exists.
    if (ruta.size() < 3)
        return {};
    // A path with no dot after its first character is taken as a folder. The search starts at 1 so
    // that the leading dot of "./datos" does not make it a file.
    const bool carpeta = ruta.indexOf(QLatin1Char('.'), 1) < 0;
    const bool absoluta = ruta.startsWith(QLatin1Char('/'))
        || ruta.startsWith(QLatin1String("\\\\")) || ruta.at(1) == u':';
    if (absoluta)
        return carpeta ? clsUtilidades::RutaConBarra(ruta) : ruta;
    const QString completa = Carpetas::Unir(Carpetas::Programa(), ruta);
    return carpeta ? clsUtilidades::RutaConBarra(completa) : completa;
}

bool EsAlicuotaIVA(float tasa)
{
    // Both sides are compared as fixed-point amounts, because a float such as 10.1 widened to
    // double does not equal the double 10.1.
    const Moneda buscada = Moneda::DesdeDouble(static_cast<double>(tasa));
    for (const char *clave : {"PIVA", "PIVAREC", "PIVADIF", "PIVADIF1", "PIVADIF2"}) {
        // Each pass queries the settings table, so the loop stops at the first match; a rate that
        // matches none costs five queries.
        if (clsUtilidades::ValorMoneda(Cfg(QString::fromLatin1(clave))) == buscada)
            return true;
    }
    return false;
}
