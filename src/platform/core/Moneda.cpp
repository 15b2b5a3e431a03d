/*
 * Does currency arithmetic on whole ten-thousandths held in 64 bits, widening to 128 bits so that
 * sums, products and scaled dividends are exact before rounding. Wide results come back through
 * DesdeAmplio, the range check that raises the overflow error; DesdeDouble makes its own check.
 * Texts are split by AnalizarNumero and turned into an amount by Leer, while both text forms are
 * written by TextoCrudo.
 */
#include "Moneda.h"

#include "ErrorVB.h"

#include <QList>
#include <QMetaType>
#include <cmath>
#include <limits>

namespace {

using Entero128 = __int128;

// The limits are held in the wide type so that DesdeAmplio compares before narrowing, when an
// excess can still be seen.
constexpr Entero128 MinimoCrudo = std::numeric_limits<std::int64_t>::min();
constexpr Entero128 MaximoCrudo = std::numeric_limits<std::int64_t>::max();

[[noreturn]] void Desbordamiento()
{
    throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
}

Moneda DesdeAmplio(Entero128 crudo)
{
    if (crudo < MinimoCrudo || crudo > MaximoCrudo)
        Desbordamiento();
    return Moneda::DesdeCrudo(static_cast<std::int64_t>(crudo));
}

// Taking the wide type matters: the lowest 64-bit value has no positive counterpart in 64 bits.
Entero128 Absoluto(Entero128 v)
{
    return v < 0 ? -v : v;
}

// n / d rounded to a whole number; half to even when lejos is false, half away from zero
// when it is true. d is never 0.
Entero128 DividirRedondeando(Entero128 n, Entero128 d, bool lejos)
{
    // Division truncates towards zero and the remainder takes the sign of n. For -25 / 10 the
    // quotient is -2 and the remainder -5, an exact tie: half to even keeps -2, half away from
    // zero gives -3.
    Entero128 cociente = n / d;
    const Entero128 resto = n % d;
    if (resto == 0)
        return cociente;
    // The direction comes from the operands because a zero quotient has lost its sign: -7 / 10
    // gives 0 and must step to -1.
    const Entero128 paso = ((n < 0) != (d < 0)) ? -1 : 1;
    const Entero128 doble = 2 * Absoluto(resto);
    const Entero128 divisor = Absoluto(d);
    if (doble > divisor || (doble == divisor && (lejos || cociente % 2 != 0)))
        cociente += paso;
    return cociente;
}

Entero128 PotenciaDeDiez(int exponente)
{
    Entero128 p = 1;
    for (int i = 0; i < exponente; ++i)
        p *= 10;
    return p;
}

// An empty text passes, so callers that need digits check the length themselves. Only ASCII digits
// count, which lets Leer subtract '0' from each one.
bool SoloDigitos(QStringView texto)
{
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// A first group of thousands: one to three digits, not led by a zero.
bool PrimerGrupo(QStringView grupo)
{
    return !grupo.isEmpty() && grupo.size() <= 3 && grupo.front() != u'0' && SoloDigitos(grupo);
}

// The integer part of a text with "." as thousands separator: a first group as above and
// three digits after every ".".
std::optional<QString> EnterosAgrupados(QStringView texto)
{
    // Empty pieces are kept by the split, so "1..234" has an empty group and is refused.
    const QList<QStringView> grupos = texto.split(u'.');
    QString digitos;
    for (qsizetype i = 0; i < grupos.size(); ++i) {
        const QStringView grupo = grupos.at(i);
        const bool valido = i == 0 ? PrimerGrupo(grupo) : grupo.size() == 3 && SoloDigitos(grupo);
        if (!valido)
            return std::nullopt;
        digitos += grupo;
    }
    return digitos;
}

// For the raw value -12500 the whole part is 1 and the fraction 2500, cut to "25", which gives
// "-1.25".
QString TextoCrudo(std::int64_t crudo, QChar separadorDecimal)
{
    const bool negativo = crudo < 0;
    const Entero128 absoluto = Absoluto(crudo);
    const auto enteros = static_cast<unsigned long long>(absoluto / Moneda::Escala);
    const auto decimales = static_cast<int>(absoluto % Moneda::Escala);
    QString texto = QString::number(enteros);
    if (decimales != 0) {
        // Padding to four digits keeps the leading zeros of the fraction: 500 becomes "0500" and
        // then "05", not "5".
        QString fraccion = QStringLiteral("%1").arg(decimales, 4, 10, QLatin1Char('0'));
        while (fraccion.endsWith(u'0'))
            fraccion.chop(1);
        // "1.125" would read back as a thousands group under es-AR: a "." text never has
        // exactly three decimals ("1.1250").
        if (separadorDecimal == u'.' && fraccion.size() == 3)
            fraccion += u'0';
        texto += separadorDecimal + fraccion;
    }
    if (negativo)
        texto.prepend(u'-');
    return texto;
}

// QVariant reads a Moneda as text in the es-AR form ("1234,5", as VB's CStr), which reads
// back unambiguously ("1.001" would read as a thousand and one), and as double. SQL
// literals and bound values take ATexto explicitly.
const bool conversionesRegistradas = [] {
    // Registration happens as this constant is initialised, so no caller has to ask for it.
    QMetaType::registerConverter<Moneda, QString>(&Moneda::ATextoLocal);
    QMetaType::registerConverter<Moneda, double>(&Moneda::ADouble);
    return true;
}();

} // namespace

Moneda Moneda::DesdeEntero(std::int64_t entero)
{
    return DesdeAmplio(static_cast<Entero128>(entero) * Escala);
}

Moneda Moneda::DesdeDouble(double valor)
{
    const double escalado = valor * static_cast<double>(Escala);
    // Catches NaN and infinity, and also a finite value whose scaling overflows a double.
    if (!std::isfinite(escalado))
        Desbordamiento();
    // Rounding down leaves a difference from 0 up to 1 for negative values too. A scaled -2.5
    // gives -3 and 0.5; -3 is odd, so the result is -2, the even neighbour.
    double entero = std::floor(escalado);
    const double diferencia = escalado - entero;
    if (diferencia > 0.5 || (diferencia == 0.5 && std::fmod(entero, 2.0) != 0.0))
        entero += 1.0;
    // 2^63 is exact as a double; the range of the raw value is [-2^63, 2^63).
    constexpr double limite = 9223372036854775808.0;
    // The upper limit itself is refused because converting 2^63 to a 64-bit integer is undefined.
    if (entero < -limite || entero >= limite)
        Desbordamiento();
    return DesdeCrudo(static_cast<std::int64_t>(entero));
}

// Splits the text without computing anything. With a comma, the comma is the decimal mark and
// points can only group thousands; without one, a single point is read by what surrounds it, and
// several points must form valid groups.
std::optional<Moneda::PartesNumero> Moneda::AnalizarNumero(const QString &texto)
{
    const QString limpio = texto.trimmed();
    qsizetype pos = 0;
    bool conSigno = false;
    bool conPesos = false;
    PartesNumero partes;
    // A sign and a "$" in either order, with blanks between them and the digits.
    while (pos < limpio.size()) {
        const QChar c = limpio.at(pos);
        if (c.isSpace()) {
            ++pos;
        } else if ((c == u'-' || c == u'+') && !conSigno) {
            conSigno = true;
            partes.negativo = c == u'-';
            ++pos;
        } else if (c == u'$' && !conPesos) {
            conPesos = true;
            ++pos;
        } else {
            break;
        }
    }
    // Past the prefix only digits, points and commas may remain, so a trailing sign ("5-") or an
    // inner blank ("1 234") yields nullopt.
    const QStringView cuerpo = QStringView(limpio).mid(pos);
    qsizetype digitos = 0;
    for (QChar c : cuerpo) {
        if (c >= u'0' && c <= u'9')
            ++digitos;
        else if (c != u'.' && c != u',')
            return std::nullopt;
    }
    if (digitos == 0)
        return std::nullopt;

    const qsizetype comas = cuerpo.count(u',');
    const qsizetype puntos = cuerpo.count(u'.');
    if (comas > 1)
        return std::nullopt;
    if (comas == 1) {
        const qsizetype coma = cuerpo.indexOf(u',');
        const QStringView antes = cuerpo.left(coma);
        const QStringView despues = cuerpo.mid(coma + 1);
        if (!SoloDigitos(despues))
            return std::nullopt;
        // "1.234,56" gives "1234" and "56", while "1234.567,8" is refused because its first group
        // is too long.
        if (puntos > 0) {
            const auto enteros = EnterosAgrupados(antes);
            if (!enteros)
                return std::nullopt;
            partes.enteros = *enteros;
        } else {
            partes.enteros = antes.toString();
        }
        partes.decimales = despues.toString();
    } else if (puntos == 1) {
        const qsizetype punto = cuerpo.indexOf(u'.');
        const QStringView antes = cuerpo.left(punto);
        const QStringView despues = cuerpo.mid(punto + 1);
        // "1.234" is read as 1234, but "1234.567" keeps 567 as decimals and ".5" has an empty
        // whole part.
        if (PrimerGrupo(antes) && despues.size() == 3) {
            partes.enteros = antes.toString();
            partes.enteros += despues;
        } else {
            partes.enteros = antes.toString();
            partes.decimales = despues.toString();
        }
    } else if (puntos > 1) {
        const auto enteros = EnterosAgrupados(cuerpo);
        if (!enteros)
            return std::nullopt;
        partes.enteros = *enteros;
    } else {
        partes.enteros = cuerpo.toString();
    }
    return partes;
}

std::optional<Moneda> Moneda::Leer(const QString &texto)
{
    const auto partes = AnalizarNumero(texto);
    if (!partes)
        return std::nullopt;
    QStringView enteros = partes->enteros;
    // Leading zeros are dropped first so that they don't count towards the digit limit below.
    while (enteros.startsWith(u'0'))
        enteros = enteros.mid(1);
    // 19 digits already exceed the range; stopping here keeps the arithmetic exact.
    if (enteros.size() > 19)
        Desbordamiento();
    Entero128 crudo = 0;
    for (QChar c : enteros)
        crudo = crudo * 10 + (c.unicode() - u'0');
    const QString &decimales = partes->decimales;
    // The first four decimals are appended to the whole digits, with zeros for those not given:
    // "1,5" becomes 15000.
    for (int i = 0; i < 4; ++i)
        crudo = crudo * 10 + (i < decimales.size() ? decimales.at(i).unicode() - u'0' : 0);
    if (decimales.size() > 4) {
        // Half to even on the digits that do not fit.
        const QStringView resto = QStringView(decimales).mid(4);
        // "0,00015" leaves 1 with a remaining 5: a tie on an odd number, so it rises to 2.
        // "0,00025" stays at 2, and "0,000251" rises to 3 because a nonzero digit follows the 5.
        const int primero = resto.front().unicode() - u'0';
        bool masDeLaMitad = primero > 5;
        if (primero == 5) {
            for (QChar c : resto.mid(1)) {
                if (c != u'0') {
                    masDeLaMitad = true;
                    break;
                }
            }
            if (!masDeLaMitad && crudo % 2 != 0)
                masDeLaMitad = true;
        }
        if (masDeLaMitad)
            ++crudo;
    }
    // The sign is applied before the range check, so the lowest amount, whose magnitude is one
    // unit above the highest, can still be read.
    return DesdeAmplio(partes->negativo ? -crudo : crudo);
}

Moneda Moneda::Redondear(int decimales) const
{
    if (decimales < 0 || decimales > 4)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Llamada a procedimiento o argumento no válido"));
    // The factor is the number of raw units in one step of the wanted precision. For 1.225 at two
    // decimals, 12250 / 100 is a tie at 122, which is even, so the result is 1.22; RedondearLejos
    // gives 1.23. Multiplying back can leave the range and raise the overflow error.
    const Entero128 factor = PotenciaDeDiez(4 - decimales);
    return DesdeAmplio(DividirRedondeando(crudo_, factor, false) * factor);
}

Moneda Moneda::RedondearLejos(int decimales) const
{
    if (decimales < 0 || decimales > 4)
        throw ErrorVB(ErrorVB::LlamadaNoValida,
            QStringLiteral("Llamada a procedimiento o argumento no válido"));
    const Entero128 factor = PotenciaDeDiez(4 - decimales);
    return DesdeAmplio(DividirRedondeando(crudo_, factor, true) * factor);
}

QString Moneda::ATexto() const
{
    return TextoCrudo(crudo_, u'.');
}

QString Moneda::ATextoLocal() const
{
    return TextoCrudo(crudo_, u',');
}

Moneda Moneda::operator-() const
{
    // Negating the lowest amount fits only in the wide type; DesdeAmplio then reports it as
    // overflow.
    return DesdeAmplio(-static_cast<Entero128>(crudo_));
}

Moneda Moneda::operator+(Moneda o) const
{
    return DesdeAmplio(static_cast<Entero128>(crudo_) + o.crudo_);
}

Moneda Moneda::operator-(Moneda o) const
{
    return DesdeAmplio(static_cast<Entero128>(crudo_) - o.crudo_);
}

Moneda Moneda::operator*(Moneda o) const
{
    // The product carries the scale twice and one is divided out: 1.5 by 2 is 15000 * 20000 =
    // 300000000, then 30000.
    const Entero128 producto = static_cast<Entero128>(crudo_) * o.crudo_;
    return DesdeAmplio(DividirRedondeando(producto, Escala, false));
}

Moneda Moneda::operator*(std::int64_t n) const
{
    // The integer carries no scale, so nothing is divided out and nothing is rounded.
    return DesdeAmplio(static_cast<Entero128>(crudo_) * n);
}

Moneda Moneda::operator/(Moneda o) const
{
    if (o.crudo_ == 0)
        throw ErrorVB(ErrorVB::DivisionPorCero, QStringLiteral("División por cero"));
    // Scaling the dividend first makes up for the scale that cancels in the division: 1 / 3 is
    // 100000000 / 30000, giving 3333, or 0.3333.
    const Entero128 dividendo = static_cast<Entero128>(crudo_) * Escala;
    return DesdeAmplio(DividirRedondeando(dividendo, o.crudo_, false));
}
