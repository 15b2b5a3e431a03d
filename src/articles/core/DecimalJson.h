#pragma once

#include <QString>
#include <optional>

// The exact base-10 value of a JSON number, as the 28-digit decimal type holds it: up to 28
// significant digits, magnitude below 2^96, at most 28 digits after the point.
class DecimalJson
{
public:
    DecimalJson() = default;

    // Reads an optional sign, digits with at most one "." (always the point, whatever the
    // locale) and an optional exponent. Empty or malformed: error 13; too large: error 6.
    static DecimalJson Leer(const QString &texto);

    bool Negativo() const { return negativo_; }
    // Plain text with "." and no exponent ("-12.5", "0", "1000").
    QString Texto() const;
    double ADouble() const;
    // The value times 10^decimales rounded to a whole number (halves to even), when it fits
    // in 64 bits; DiezMilesimos() is the fixed-point currency's raw value.
    std::optional<qint64> Escalado(int decimales) const;
    std::optional<qint64> DiezMilesimos() const { return Escalado(4); }

    friend bool operator==(const DecimalJson &, const DecimalJson &) = default;

private:
    bool negativo_ = false;
    QString cifras_; // significant digits, no leading or trailing zeros; empty for zero
    int exponente_ = 0; // value = cifras_ x 10^exponente_
};
