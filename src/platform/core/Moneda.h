#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <cstdint>
#include <optional>

// A currency amount as VB's Currency: a 64-bit integer scaled by 10,000. Arithmetic
// never goes through double. Overflow raises ErrorVB 6.
class Moneda
{
public:
    static constexpr std::int64_t Escala = 10000;

    constexpr Moneda() = default;
    static constexpr Moneda DesdeCrudo(std::int64_t crudo)
    {
        Moneda m;
        m.crudo_ = crudo;
        return m;
    }
    static Moneda DesdeEntero(std::int64_t entero);
    // As VB's CCur: rounded half to even at the fourth decimal.
    static Moneda DesdeDouble(double valor);
    // Reads an amount text: blanks around, a leading sign, "$", thousands separators and
    // either decimal mark. Under es-AR "1.234,56" and "1234,56"; a text with a single
    // "." not followed by exactly three digits ("1234.5") is taken as a plain decimal
    // text as SQL and code write them. Empty or non-numeric: nullopt.
    // A "." read as thousands separator follows a first group of one to three digits not
    // led by a zero ("1.234", "12.345.678"); "1234.567" and "0.500" are plain decimals.
    // A number written too large for an amount raises ErrorVB 6; decimals past the
    // fourth are rounded half to even, as CCur does.
    static std::optional<Moneda> Leer(const QString &texto);

    // The parts of a number text read by the same rules as Leer, with no limit of size or
    // decimals, so that every reader of number texts takes the same texts: the sign, the
    // digits before the decimal mark (thousands separators removed, possibly empty as in
    // ",5") and the digits after it. Empty or non-numeric: nullopt.
    struct PartesNumero
    {
        bool negativo = false;
        QString enteros;
        QString decimales;
    };
    static std::optional<PartesNumero> AnalizarNumero(const QString &texto);

    constexpr std::int64_t Crudo() const { return crudo_; }
    double ADouble() const { return static_cast<double>(crudo_) / Escala; }

    // Rounded to the given decimals (0 to 4): half to even (VB Round, CCur, CLng).
    Moneda Redondear(int decimales) const;
    // Rounded half away from zero (VB Format).
    Moneda RedondearLejos(int decimales) const;

    // "1234.5", "-0.25", "0": the shortest exact text with "." (SQL literals, invariant),
    // except that three decimals are written as four ("1.1250"), so that the text never
    // looks like a thousands group and always reads back through Leer.
    QString ATexto() const;
    // The same with the es-AR decimal comma, as VB's CStr gives it: "1234,5".
    QString ATextoLocal() const;

    Moneda operator-() const;
    Moneda operator+(Moneda o) const;
    Moneda operator-(Moneda o) const;
    Moneda operator*(Moneda o) const; // result rounded half to even at 4 decimals
    Moneda operator*(std::int64_t n) const;
    Moneda operator/(Moneda o) const; // ErrorVB 11 on division by zero
    Moneda &operator+=(Moneda o) { return *this = *this + o; }
    Moneda &operator-=(Moneda o) { return *this = *this - o; }

    constexpr auto operator<=>(const Moneda &) const = default;
    bool EsCero() const { return crudo_ == 0; }

private:
    std::int64_t crudo_ = 0;
};

Q_DECLARE_METATYPE(Moneda)
