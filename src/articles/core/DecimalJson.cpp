/*
 * Reads decimal text into a sign, a string of significant digits and a power of ten, and converts
 * that form to plain text, to a double or to a scaled integer. Working on digit strings keeps
 * decimal fractions exact. Reading strips the zeros at both ends, rounds to what the decimal type
 * can hold and strips again, so equal values end with equal fields, which the defaulted comparison
 * relies on.
 */
#include "DecimalJson.h"

#include "ErrorVB.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

[[noreturn]] void ErrorConversion()
{
    throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
}

// Rounds the digit text to `n` leading digits, halves to even; may carry into a new digit.
QString Redondear(const QString &cifras, int n, int &exponente)
{
    // When digits are dropped, `exponente` grows by their number, so the caller must use the
    // digits and the exponent together.
    if (cifras.size() <= n)
        return cifras;
    const int quitadas = static_cast<int>(cifras.size()) - n;
    QString resto = cifras.mid(n);
    QString cabeza = cifras.left(n);
    exponente += quitadas;
    const QChar primera = resto.at(0);
    bool subir = primera > QLatin1Char('5');
    // A first dropped digit of 5 is an exact half only if nothing but zeros follows. "125" cut to
    // two digits stays 12, "135" becomes 14, and "1251" becomes 13.
    if (primera == QLatin1Char('5')) {
        const bool masDeMedio = resto.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
        const bool impar = !cabeza.isEmpty() && (cabeza.back().digitValue() % 2 == 1);
        subir = masDeMedio || impar;
    }
    if (subir) {
        int i = static_cast<int>(cabeza.size()) - 1;
        // Trailing nines turn to zeros as the carry moves left. "996" cut to two digits runs out
        // of digits and becomes "100", one digit longer than asked.
        while (i >= 0 && cabeza.at(i) == QLatin1Char('9')) {
            cabeza[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            cabeza.prepend(QLatin1Char('1'));
        else
            cabeza[i] = QChar(cabeza.at(i).unicode() + 1);
    }
    return cabeza;
}

// Leading zeros are simply dropped, while each trailing zero moves into the exponent: "01200" with
// exponent 0 becomes "12" with 2. Zero is the empty text with exponent 0.
void Normalizar(QString &cifras, int &exponente)
{
    int ceros = 0;
    while (ceros < cifras.size() && cifras.at(ceros) == QLatin1Char('0'))
        ++ceros;
    cifras.remove(0, ceros);
    while (!cifras.isEmpty() && cifras.back() == QLatin1Char('0')) {
        cifras.chop(1);
        ++exponente;
    }
    if (cifras.isEmpty())
        exponente = 0;
}

} // namespace

DecimalJson DecimalJson::Leer(const QString &texto)
{
    DecimalJson d;
    int i = 0;
    const int n = static_cast<int>(texto.size());
    if (i < n && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-')))
        d.negativo_ = texto.at(i++) == QLatin1Char('-');
    QString cifras;
    int decimales = 0;
    bool punto = false;
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        // isDigit also accepts digits of other scripts, hence the ASCII test.
        if (c.isDigit() && c.unicode() < 128) {
            cifras.append(c);
            if (punto)
                ++decimales;
        } else if (c == QLatin1Char('.') && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    // ".5" and "5." are both accepted; a sign or a point alone is not.
    if (cifras.isEmpty())
        ErrorConversion();
    qint64 exponente = 0;
    if (i < n && (texto.at(i) == QLatin1Char('e') || texto.at(i) == QLatin1Char('E'))) {
        ++i;
        bool negativo = false;
        if (i < n && (texto.at(i) == QLatin1Char('+') || texto.at(i) == QLatin1Char('-')))
            negativo = texto.at(i++) == QLatin1Char('-');
        const int inicio = i;
        // The cap keeps a very long exponent from overflowing the integer.
        for (; i < n && texto.at(i).isDigit() && texto.at(i).unicode() < 128; ++i)
            exponente = std::min<qint64>(exponente * 10 + texto.at(i).digitValue(), 1000000);
        if (i == inicio)
            ErrorConversion();
        if (negativo)
            exponente = -exponente;
    }
    // Whatever stopped the reading early, such as a second point or a blank, makes the text
    // malformed.
    if (i != n)
        ErrorConversion();
    int exp = static_cast<int>(std::clamp<qint64>(exponente - decimales, -3000000, 3000000));
    // "-12.50" arrives as digits 1250 with exponent -2 and leaves as 125 with -1.
    Normalizar(cifras, exp);
    // "-0" loses its sign, so it equals a plain zero.
    if (cifras.isEmpty()) {
        d.negativo_ = false;
        return d;
    }
    const int largo = static_cast<int>(cifras.size());
    // Digits plus exponent give the count of digits before the point: "1e29" would need 30 and is
    // refused.
    if (largo + exp > 29)
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    // No more than 28 digits after the point, nor 28 significant digits.
    if (exp < -28)
        cifras = Redondear(cifras, std::max(0, largo - (-28 - exp)), exp);
    // The 96-bit mantissa holds 29 digits while they stay below its limit, else 28.
    if (cifras.size() > 28) {
        // Comparing as text is valid because both sides have 29 digits. The attempt works on
        // copies, so rounding to 28 starts from the same digits and not from an already rounded
        // value.
        const QString limite = QStringLiteral("79228162514264337593543950335");
        int exp29 = exp;
        const QString con29 = Redondear(cifras, 29, exp29);
        if (con29.size() == 29 && con29 <= limite) {
            cifras = con29;
            exp = exp29;
        } else {
            cifras = Redondear(cifras, 28, exp);
        }
    }
    Normalizar(cifras, exp);
    if (cifras.isEmpty()) {
        d.negativo_ = false;
        return d;
    }
    // Checked again because rounding may have carried into a new digit.
    if (cifras.size() + exp > 29
        || (cifras.size() + exp == 29
            && (cifras + QString(exp, QLatin1Char('0')))
                > QLatin1String("79228162514264337593543950335")))
        throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
    d.cifras_ = cifras;
    d.exponente_ = exp;
    return d;
}

QString DecimalJson::Texto() const
{
    if (cifras_.isEmpty())
        return QStringLiteral("0");
    QString t;
    if (exponente_ >= 0) {
        t = cifras_ + QString(exponente_, QLatin1Char('0'));
    } else {
        // Digits before the point: 125 with exponent -1 gives 2 and "12.5"; 5 with -3 gives -2, so
        // two zeros precede it in "0.005".
        const int enteras = static_cast<int>(cifras_.size()) + exponente_;
        if (enteras > 0)
            t = cifras_.left(enteras) + QLatin1Char('.') + cifras_.mid(enteras);
        else
            t = QStringLiteral("0.") + QString(-enteras, QLatin1Char('0')) + cifras_;
    }
    return negativo_ ? QLatin1Char('-') + t : t;
}

double DecimalJson::ADouble() const
{
    if (cifras_.isEmpty())
        return 0.0;
    const QString t = (negativo_ ? QStringLiteral("-") : QString()) + cifras_ + QLatin1Char('e')
        + QString::number(exponente_);
    return t.toDouble(); // QString::toDouble reads the C form, whatever the locale
}

std::optional<qint64> DecimalJson::Escalado(int decimales) const
{
    if (cifras_.isEmpty())
        return qint64(0);
    int exp = exponente_ + decimales;
    QString cifras = cifras_;
    // 1.23455 at 4 decimals has one digit too many; the half goes to the even side, 12346, while
    // 1.23445 gives 12344.
    if (exp < 0)
        cifras = Redondear(cifras, std::max(0, static_cast<int>(cifras.size()) + exp), exp);
    if (cifras.isEmpty())
        return qint64(0);
    // A 64-bit integer has at most 19 digits; toLongLong then refuses the 19-digit values beyond
    // its limit.
    if (cifras.size() + exp > 19)
        return std::nullopt;
    bool ok = false;
    const qint64 v = (cifras + QString(exp, QLatin1Char('0'))).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return negativo_ ? -v : v;
}
