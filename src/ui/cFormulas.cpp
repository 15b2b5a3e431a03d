#include "cFormulas.h"
#include "clsUtilidades.h"

#include "ErrorVB.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// --- A magnitude of any size, for exact decimal arithmetic ------------------------------

class Natural
{
public:
    Natural() = default;
    explicit Natural(std::uint64_t valor)
    {
        while (valor) {
            d_.push_back(static_cast<std::uint32_t>(valor));
            valor >>= 32;
        }
    }

    bool EsCero() const { return d_.empty(); }
    bool EsPar() const { return d_.empty() || (d_[0] & 1) == 0; }

    static int Comparar(const Natural &a, const Natural &b)
    {
        if (a.d_.size() != b.d_.size())
            return a.d_.size() < b.d_.size() ? -1 : 1;
        for (size_t i = a.d_.size(); i-- > 0;) {
            if (a.d_[i] != b.d_[i])
                return a.d_[i] < b.d_[i] ? -1 : 1;
        }
        return 0;
    }
    friend bool operator<(const Natural &a, const Natural &b) { return Comparar(a, b) < 0; }
    friend bool operator==(const Natural &a, const Natural &b) { return Comparar(a, b) == 0; }

    Natural operator+(const Natural &o) const
    {
        Natural r;
        std::uint64_t acarreo = 0;
        for (size_t i = 0; i < std::max(d_.size(), o.d_.size()); ++i) {
            const std::uint64_t s
                = acarreo + (i < d_.size() ? d_[i] : 0) + (i < o.d_.size() ? o.d_[i] : 0);
            r.d_.push_back(static_cast<std::uint32_t>(s));
            acarreo = s >> 32;
        }
        if (acarreo)
            r.d_.push_back(static_cast<std::uint32_t>(acarreo));
        return r;
    }
    // *this - o, with *this >= o.
    Natural operator-(const Natural &o) const
    {
        Natural r;
        std::int64_t prestamo = 0;
        for (size_t i = 0; i < d_.size(); ++i) {
            std::int64_t s = static_cast<std::int64_t>(d_[i]) - prestamo
                - (i < o.d_.size() ? static_cast<std::int64_t>(o.d_[i]) : 0);
            prestamo = s < 0 ? 1 : 0;
            if (s < 0)
                s += (std::int64_t(1) << 32);
            r.d_.push_back(static_cast<std::uint32_t>(s));
        }
        r.Recortar();
        return r;
    }
    Natural operator*(const Natural &o) const
    {
        if (EsCero() || o.EsCero())
            return {};
        Natural r;
        r.d_.assign(d_.size() + o.d_.size(), 0);
        for (size_t i = 0; i < d_.size(); ++i) {
            std::uint64_t acarreo = 0;
            for (size_t j = 0; j < o.d_.size(); ++j) {
                const std::uint64_t t
                    = static_cast<std::uint64_t>(d_[i]) * o.d_[j] + r.d_[i + j] + acarreo;
                r.d_[i + j] = static_cast<std::uint32_t>(t);
                acarreo = t >> 32;
            }
            r.d_[i + o.d_.size()] += static_cast<std::uint32_t>(acarreo);
        }
        r.Recortar();
        return r;
    }
    // Divides by a small number; returns the remainder.
    std::uint32_t DividirPor(std::uint32_t divisor)
    {
        std::uint64_t resto = 0;
        for (size_t i = d_.size(); i-- > 0;) {
            const std::uint64_t actual = (resto << 32) | d_[i];
            d_[i] = static_cast<std::uint32_t>(actual / divisor);
            resto = actual % divisor;
        }
        Recortar();
        return static_cast<std::uint32_t>(resto);
    }
    static void Dividir(const Natural &a, const Natural &b, Natural &cociente, Natural &resto)
    {
        cociente = {};
        resto = {};
        for (int bit = a.Bits() - 1; bit >= 0; --bit) {
            resto = resto.Doble();
            if (a.Bit(bit))
                resto = resto + Natural(1);
            if (!(resto < b)) {
                resto = resto - b;
                cociente.PonerBit(bit);
            }
        }
    }
    static Natural Potencia10(int n)
    {
        Natural r(1);
        for (int i = 0; i < n; ++i)
            r = r * Natural(10);
        return r;
    }
    QString Decimal() const
    {
        if (EsCero())
            return QStringLiteral("0");
        Natural copia = *this;
        QString texto;
        while (!copia.EsCero())
            texto.prepend(QChar(u'0' + copia.DividirPor(10)));
        return texto;
    }
    std::uint64_t Bajo() const
    {
        std::uint64_t r = 0;
        for (size_t i = std::min<size_t>(d_.size(), 2); i-- > 0;)
            r = (r << 32) | d_[i];
        return r;
    }
    int Bits() const
    {
        if (d_.empty())
            return 0;
        int b = static_cast<int>(d_.size() - 1) * 32;
        std::uint32_t alto = d_.back();
        while (alto) {
            ++b;
            alto >>= 1;
        }
        return b;
    }

private:
    bool Bit(int n) const
    {
        const size_t palabra = static_cast<size_t>(n / 32);
        return palabra < d_.size() && ((d_[palabra] >> (n % 32)) & 1);
    }
    void PonerBit(int n)
    {
        const size_t palabra = static_cast<size_t>(n / 32);
        if (d_.size() <= palabra)
            d_.resize(palabra + 1, 0);
        d_[palabra] |= (1u << (n % 32));
    }
    Natural Doble() const { return *this + *this; }
    void Recortar()
    {
        while (!d_.empty() && d_.back() == 0)
            d_.pop_back();
    }
    std::vector<std::uint32_t> d_;
};

[[noreturn]] void Desbordamiento()
{
    throw ErrorVB(
        ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"), QStringLiteral("cFormulas"));
}

// --- OLE Automation's DECIMAL: a 96-bit magnitude, a sign and a scale of 0 to 28 --------

class DecimalOle
{
public:
    static constexpr int EscalaMaxima = 28;

    static const Natural &Limite()
    {
        static const Natural limite
            = Natural(std::uint64_t(1) << 48) * Natural(std::uint64_t(1) << 48);
        return limite; // 2^96
    }

    DecimalOle() = default;

    // Brings any magnitude and scale into range: digits beyond the 28th decimal, or beyond
    // what 96 bits hold, are rounded off half to even. Raises overflow when even the whole
    // number does not fit.
    static DecimalOle Normalizar(Natural magnitud, int escala, bool negativo)
    {
        while (escala < 0) {
            magnitud = magnitud * Natural(10);
            ++escala;
        }
        int ultimo = 0;
        bool resto = false;
        bool cortado = false;
        while (escala > EscalaMaxima || !(magnitud < Limite())) {
            if (escala == 0)
                Desbordamiento();
            resto = resto || ultimo != 0;
            ultimo = static_cast<int>(magnitud.DividirPor(10));
            --escala;
            cortado = true;
        }
        if (cortado && (ultimo > 5 || (ultimo == 5 && (resto || !magnitud.EsPar())))) {
            magnitud = magnitud + Natural(1);
            if (!(magnitud < Limite())) {
                if (escala == 0)
                    Desbordamiento();
                const int d = static_cast<int>(magnitud.DividirPor(10));
                --escala;
                if (d > 5 || (d == 5 && !magnitud.EsPar()))
                    magnitud = magnitud + Natural(1);
            }
        }
        DecimalOle r;
        r.magnitud_ = magnitud;
        r.escala_ = escala;
        r.negativo_ = negativo && !magnitud.EsCero();
        return r;
    }

    // A number text with the given decimal mark: a sign, digits, decimals and an exponent
    // ("1E+15"). Nothing for a text that is not a number.
    static std::optional<DecimalOle> Leer(const QString &texto, QChar marca)
    {
        const QString t = texto.trimmed();
        qsizetype i = 0;
        bool negativo = false;
        if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
            negativo = t[i] == u'-';
            ++i;
        }
        Natural magnitud;
        int escala = 0;
        bool digitos = false;
        bool enDecimales = false;
        for (; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c.isDigit()) {
                magnitud
                    = magnitud * Natural(10) + Natural(static_cast<std::uint64_t>(c.digitValue()));
                digitos = true;
                if (enDecimales)
                    ++escala;
            } else if (c == marca && !enDecimales) {
                enDecimales = true;
            } else {
                break;
            }
        }
        if (!digitos)
            return std::nullopt;
        if (i < t.size() && (t[i] == u'E' || t[i] == u'e')) {
            ++i;
            bool expNegativo = false;
            if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
                expNegativo = t[i] == u'-';
                ++i;
            }
            int exponente = 0;
            bool conExponente = false;
            for (; i < t.size() && t[i].isDigit(); ++i) {
                exponente = std::min(exponente * 10 + t[i].digitValue(), 1000);
                conExponente = true;
            }
            if (!conExponente)
                return std::nullopt;
            escala += expNegativo ? exponente : -exponente;
        }
        if (i != t.size())
            return std::nullopt;
        if (escala > 1000) // far below the smallest decimal: zero
            return DecimalOle();
        return Normalizar(magnitud, escala, negativo);
    }

    QString Texto(QChar marca) const
    {
        QString digitos = magnitud_.Decimal();
        int escala = escala_;
        while (escala > 0 && digitos.endsWith(u'0') && digitos.size() > 1) {
            digitos.chop(1);
            --escala;
        }
        if (escala > 0 && digitos == QLatin1String("0"))
            escala = 0;
        if (escala > 0) {
            if (digitos.size() <= escala)
                digitos = QString(escala - digitos.size() + 1, u'0') + digitos;
            digitos.insert(digitos.size() - escala, marca);
        }
        return negativo_ ? QLatin1Char('-') + digitos : digitos;
    }

    bool EsCero() const { return magnitud_.EsCero(); }

    double ADouble() const { return Texto(u'.').toDouble(); }

    friend DecimalOle operator+(const DecimalOle &a, const DecimalOle &b)
    {
        const int escala = std::max(a.escala_, b.escala_);
        const Natural x = a.magnitud_ * Natural::Potencia10(escala - a.escala_);
        const Natural y = b.magnitud_ * Natural::Potencia10(escala - b.escala_);
        if (a.negativo_ == b.negativo_)
            return Normalizar(x + y, escala, a.negativo_);
        if (x < y)
            return Normalizar(y - x, escala, b.negativo_);
        return Normalizar(x - y, escala, a.negativo_);
    }
    DecimalOle operator-() const
    {
        DecimalOle r = *this;
        r.negativo_ = !negativo_ && !magnitud_.EsCero();
        return r;
    }
    friend DecimalOle operator-(const DecimalOle &a, const DecimalOle &b) { return a + (-b); }
    friend DecimalOle operator*(const DecimalOle &a, const DecimalOle &b)
    {
        return Normalizar(
            a.magnitud_ * b.magnitud_, a.escala_ + b.escala_, a.negativo_ != b.negativo_);
    }
    // a / b, b not zero: the quotient at the largest scale that fits, rounded half to even,
    // trailing zeros dropped.
    friend DecimalOle operator/(const DecimalOle &a, const DecimalOle &b)
    {
        const bool negativo = a.negativo_ != b.negativo_;
        const Natural denominador = b.magnitud_ * Natural::Potencia10(a.escala_);
        for (int escala = EscalaMaxima; escala >= 0; --escala) {
            const Natural numerador = a.magnitud_ * Natural::Potencia10(escala + b.escala_);
            Natural cociente, resto;
            Natural::Dividir(numerador, denominador, cociente, resto);
            const int comparacion = Natural::Comparar(resto + resto, denominador);
            if (comparacion > 0 || (comparacion == 0 && !cociente.EsPar()))
                cociente = cociente + Natural(1);
            if (cociente < Limite()) {
                int e = escala;
                while (e > 0) {
                    Natural copia = cociente;
                    if (copia.DividirPor(10) != 0)
                        break;
                    cociente = copia;
                    --e;
                }
                return Normalizar(cociente, e, negativo);
            }
        }
        Desbordamiento();
    }

    // VB's CLng: rounded half to even; overflow outside 32 bits.
    std::int32_t ALargo() const
    {
        Natural entero = magnitud_;
        int ultimo = 0;
        bool resto = false;
        for (int i = 0; i < escala_; ++i) {
            resto = resto || ultimo != 0;
            ultimo = static_cast<int>(entero.DividirPor(10));
        }
        if (escala_ > 0 && (ultimo > 5 || (ultimo == 5 && (resto || !entero.EsPar()))))
            entero = entero + Natural(1);
        if (entero.Bits() > 32)
            Desbordamiento();
        const std::int64_t valor = static_cast<std::int64_t>(entero.Bajo());
        const std::int64_t conSigno = negativo_ ? -valor : valor;
        if (conSigno > std::numeric_limits<std::int32_t>::max()
            || conSigno < std::numeric_limits<std::int32_t>::min())
            Desbordamiento();
        return static_cast<std::int32_t>(conSigno);
    }

private:
    Natural magnitud_;
    int escala_ = 0;
    bool negativo_ = false;
};

// VB's text of a double: 15 significant digits, exponent form from 1E+15 and below 1E-4.
QString TextoDoble(double valor, QChar marca)
{
    if (valor == 0)
        return QStringLiteral("0");
    QString texto = QString::number(valor, 'g', 15);
    texto.replace(QLatin1Char('e'), QLatin1Char('E'));
    texto.replace(QLatin1Char('.'), marca);
    return texto;
}

// VB's CDbl of a text already normalised by ConvDecimal: digits and one decimal mark. A
// number beyond the double range comes back infinite.
std::optional<double> LeerDoble(const QString &texto, QChar marca)
{
    if (texto.isEmpty() || texto.count(marca) > 1)
        return std::nullopt;
    bool digitos = false;
    for (const QChar c : texto) {
        if (c.isDigit())
            digitos = true;
        else if (c != marca)
            return std::nullopt;
    }
    if (!digitos)
        return std::nullopt;
    QString invariante = texto;
    invariante.replace(marca, QLatin1Char('.'));
    bool ok = false;
    const double valor = invariante.toDouble(&ok);
    // The text is digits with at most one mark, so a failed conversion is one out of range:
    // too large comes back infinite, too small comes back as zero, its nearest double.
    return ok || std::isinf(valor) || valor == 0 ? std::optional<double>(valor) : std::nullopt;
}

const QString OperadoresCorchete = QStringLiteral("%^*/\\");
const QString CaracteresOperador = QStringLiteral("%^*/\\+-()");

bool EsOperador(QChar c)
{
    return CaracteresOperador.contains(c);
}

bool TieneOperadorCorchete(const QString &t)
{
    for (const QChar c : t) {
        if (OperadoresCorchete.contains(c))
            return true;
    }
    return false;
}

// Position (from 1) of the k-th character helpers.
QChar En(const QString &t, int posicion)
{
    return posicion >= 1 && posicion <= t.size() ? t.at(posicion - 1) : QChar();
}

} // namespace

QString cFormulas::TextoDeDoble(double valor) const
{
    return TextoDoble(valor, local_.decimalPoint().at(0));
}

std::optional<double> cFormulas::DobleDeTexto(const QString &texto) const
{
    QString t = texto.trimmed();
    const bool negativo = t.startsWith(QLatin1Char('-'));
    if (negativo || t.startsWith(QLatin1Char('+')))
        t = t.mid(1).trimmed();
    QString d, dn;
    const auto valor = LeerDoble(ConvDecimal(t, d, dn), local_.decimalPoint().at(0));
    if (!valor || std::isinf(*valor))
        return std::nullopt;
    return negativo ? -*valor : *valor;
}

cFormulas::cFormulas()
    : cFormulas(QLocale())
{ }

cFormulas::cFormulas(const QLocale &local)
    : local_(local)
{
    NotacionCientifica = true;
    mOperadores = QStringLiteral(":= < > = >= <= ( ) ^ * / \\ - + $ ! # @ { } [ ] ");
    mSeparadores = QStringLiteral("; ' // ");
    mVariables.push_back({});
    mFunciones.push_back({});
    Registrar(
        QStringLiteral("Sum"), QStringLiteral("Num1,Num2,..."), QStringLiteral("Num1+Num2+..."));
    Registrar(
        QStringLiteral("Subs"), QStringLiteral("Num1,Num2,..."), QStringLiteral("Num1-Num2-..."));
    Registrar(
        QStringLiteral("Mult"), QStringLiteral("Num1,Num2,..."), QStringLiteral("Num1*Num2*..."));
    Registrar(
        QStringLiteral("Max"), QStringLiteral("Num1,Num2"), QStringLiteral("@Max(Num1,Num2)"));
    Registrar(
        QStringLiteral("Min"), QStringLiteral("Num1,Num2"), QStringLiteral("@Min(Num1,Num2)"));
    Registrar(QStringLiteral("Rnd"), QString(), QStringLiteral("@Rnd"));
    Registrar(QStringLiteral("Bin"), QStringLiteral("Num,Precision"),
        QStringLiteral("@Bin(Num,Precision)"));
    Registrar(QStringLiteral("Dec2Bin"), QStringLiteral("Num"), QStringLiteral("Bin(Num)"));
    Registrar(QStringLiteral("Dec2Bin2"), QStringLiteral("Num,Precision"),
        QStringLiteral("Bin(Num,Precision)"));
    Registrar(
        QStringLiteral("LogX"), QStringLiteral("Num,Base"), QStringLiteral("Log(Num)/Log(Base)"));
    mVariables.push_back(
        {QStringLiteral("Pi"), QStringLiteral("3.1415926535897932384626433832795")});
    Registrar(
        QStringLiteral("Grados2Radianes"), QStringLiteral("Num"), QStringLiteral("Num*(Pi/180)"));
    Registrar(
        QStringLiteral("Radianes2Grados"), QStringLiteral("Num"), QStringLiteral("Num*(180/Pi)"));
    const QString lista = QStringLiteral("Int( Fix( Abs( Sgn( Sqr( Cos( Sin( Tan( Atn( Exp( Log( "
                                         "Ln( Log10( Round( Hex( Dec2Hex( Oct( Dec2Oct( Bin2Dec( "
                                         "Hex2Dec( Oct2Dec( ");
    for (const QString &apertura : lista.split(QStringLiteral("( "), Qt::SkipEmptyParts)) {
        const QString nombre = apertura.trimmed();
        if (!nombre.isEmpty())
            Registrar(
                nombre, QStringLiteral("Num"), QLatin1Char('@') + nombre + QStringLiteral("(Num)"));
    }
    Registrar(QStringLiteral("Sec"), QStringLiteral("Num"), QStringLiteral("1/Cos(Num)"));
    Registrar(QStringLiteral("CoSec"), QStringLiteral("Num"), QStringLiteral("1/Sin(Num)"));
    Registrar(QStringLiteral("CoTan"), QStringLiteral("Num"), QStringLiteral("1/Tan(Num)"));
    mFuncionesPropias = static_cast<int>(mFunciones.size()) - 1;
}

void cFormulas::Registrar(const QString &nombre, const QString &parametros, const QString &formula)
{
    mFunciones.push_back({nombre.trimmed(), parametros.trimmed(), formula.trimmed()});
}

// --- Text helpers ----------------------------------------------------------------------

int cFormulas::MultInStr(
    const QString &string1, const QString &string2, QString &sSimb, int start) const
{
    if (start < 1 || string1.size() < start)
        return 0;
    int mejor = 0;
    QString simbolo;
    for (const QString &s : string2.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype p = string1.indexOf(s, start - 1, Qt::CaseInsensitive);
        if (p < 0)
            continue;
        const int posicion = static_cast<int>(p) + 1;
        if (mejor == 0 || posicion < mejor) {
            mejor = posicion;
            simbolo = s;
            if (posicion == start)
                break;
        }
    }
    if (mejor > 0)
        sSimb = simbolo;
    return mejor;
}

int cFormulas::RInStr(const QString &texto, const QString &buscado)
{
    return RInStr(static_cast<int>(texto.size()), texto, buscado);
}

int cFormulas::RInStr(int fin, const QString &texto, const QString &buscado)
{
    if (buscado.isEmpty() || fin < buscado.size())
        return 0;
    const int ultimoInicio
        = std::min(fin, static_cast<int>(texto.size())) - static_cast<int>(buscado.size());
    if (ultimoInicio < 0)
        return 0;
    const qsizetype p = texto.lastIndexOf(buscado, ultimoInicio, Qt::CaseInsensitive);
    return p < 0 ? 0 : static_cast<int>(p) + 1;
}

QString cFormulas::ConvDecimal(const QString &strNum, QString &sDecimal, QString &sDecimalNo) const
{
    const bool punto = local_.decimalPoint() == QLatin1String(".");
    sDecimal = punto ? QStringLiteral(".") : QStringLiteral(",");
    sDecimalNo = punto ? QStringLiteral(",") : QStringLiteral(".");
    QString t = strNum.trimmed();
    if (t.startsWith(sDecimalNo))
        t.replace(0, 1, sDecimal);
    const qsizetype n = t.count(sDecimalNo);
    if (n == 1) {
        const qsizetype p = t.indexOf(sDecimalNo);
        t.replace(p, 1, t.contains(sDecimal) ? QStringLiteral(" ") : sDecimal);
    } else if (n >= 2) {
        const qsizetype ultima = t.lastIndexOf(sDecimalNo);
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (t.mid(i, 1) == sDecimalNo)
                t.replace(i, 1, i == ultima ? sDecimal : QStringLiteral(" "));
        }
    }
    t.remove(QLatin1Char(' '));
    return t;
}

bool cFormulas::MultipleStr2InStr1(const QString &str1, const QString &str2)
{
    int cuenta = 0;
    for (const QChar c : str2) {
        if (str1.contains(c, Qt::CaseInsensitive) && ++cuenta >= 2)
            return true;
    }
    return false;
}

QString cFormulas::MTrim(const QString &sVar, const QString &noEval)
{
    QString resultado;
    const QChar comilla = noEval.isEmpty() ? QChar() : noEval.at(0);
    for (qsizetype i = 0; i < sVar.size(); ++i) {
        const QChar c = sVar.at(i);
        if (!noEval.isEmpty() && c == comilla) {
            const qsizetype cierre = sVar.indexOf(comilla, i + 1);
            if (cierre < 0) {
                resultado += sVar.mid(i) + comilla;
                return resultado;
            }
            resultado += sVar.mid(i, cierre - i + 1);
            i = cierre;
        } else if (c != u' ' && c != u'\t' && c != QChar(0)) {
            resultado += c;
        }
    }
    return resultado;
}

void cFormulas::LeerNumero(QString &texto, QString &numero) const
{
    const QChar marca = local_.decimalPoint().at(0);
    while (texto.startsWith(QLatin1Char(' ')))
        texto.remove(0, 1);
    if (texto.startsWith(QLatin1Char('"')))
        return;
    int signo = 1;
    if (texto.startsWith(QLatin1Char('-'))) {
        signo = -1;
        texto.remove(0, 1);
    }
    const QString validos = QStringLiteral("0123456789., ");
    qsizetype largo = 0;
    while (largo < texto.size() && validos.contains(texto.at(largo)))
        ++largo;
    const QString digitos = texto.left(largo);
    if (!digitos.isEmpty()) {
        QString d, dn;
        const auto valor = LeerDoble(ConvDecimal(digitos, d, dn), marca);
        // A number too large even for a double is beyond the decimal range as well: it
        // overflows as one of 29 digits does, instead of leaving the previous number
        // standing in its place ("5-" and 309 nines would give 5).
        if (valor && std::isinf(*valor))
            Desbordamiento();
        if (valor)
            numero = TextoDoble(*valor * signo, marca);
    } else {
        numero.clear();
    }
    texto = texto.mid(largo);
    while (texto.startsWith(QLatin1Char(' ')))
        texto.remove(0, 1);
    if (texto.startsWith(QLatin1Char('E'), Qt::CaseInsensitive)) {
        const double n = std::nearbyint(clsUtilidades::Val(texto.mid(2)));
        const auto base = DecimalOle::Leer(numero, marca);
        if (base) {
            // The number times or over the power of ten. Beyond the double range it
            // overflows, as a number of 309 digits does; one too small for a double is 0,
            // never the number before its exponent ("5-1E+400" is no 4).
            const double potencia = std::pow(10.0, n);
            double resultado = 0;
            if (!base->EsCero())
                resultado = En(texto, 2) == u'-' ? base->ADouble() / potencia
                                                 : base->ADouble() * potencia;
            if (std::isinf(resultado))
                Desbordamiento();
            numero = TextoDoble(resultado, marca);
        }
        texto = texto.mid(4);
    }
}

QString cFormulas::ExtraerToken(QString &texto, QString &sSimb) const
{
    if (texto.trimmed().isEmpty()) {
        texto.clear();
        return QString();
    }
    const QString simbolos = mOperadores + mSeparadores + QStringLiteral(" \" ");
    const int a = MultInStr(texto, simbolos, sSimb, 1);
    if (a == 0) {
        const QString todo = texto;
        texto.clear();
        return todo;
    }
    const qsizetype comilla = texto.indexOf(QLatin1Char('"'));
    if (comilla >= 0) {
        qsizetype cierre = texto.indexOf(QLatin1Char('"'), comilla + 1);
        if (cierre < 0) {
            texto += QLatin1Char('"');
            cierre = texto.size() - 1;
        }
        const QString token = texto.mid(comilla, cierre - comilla + 1);
        texto.remove(comilla, cierre - comilla + 1);
        sSimb.clear();
        return token;
    }
    QString token = texto.left(a - 1);
    texto = texto.mid(a - 1 + sSimb.size());
    if (token.endsWith(QLatin1Char('E'), Qt::CaseInsensitive)) {
        bool todosDigitos = true;
        for (const QChar c : token.left(token.size() - 1))
            todosDigitos = todosDigitos && c.isDigit();
        if (todosDigitos) {
            token += sSimb + texto.left(2);
            texto = texto.mid(2);
            sSimb.clear();
        }
    }
    return token;
}

// --- Calcular --------------------------------------------------------------------------

namespace {

// Bounds of one evaluation. The rewriting of some malformed texts ("2*-*3-1") doubles the
// working text at every step of a nested evaluation and never reaches a value, and some
// ("\-^"%-12345") hand an evaluation its own text again. The second kind is caught for
// certain; the first by bounds well beyond what the texts that end need: sound amounts and
// the worked examples stay under a few hundred characters (336 is the longest known) and a
// few calls deep, where a text that never ends doubles past the bound in a dozen calls.
constexpr int ProfundidadMaxima = 256;
constexpr long PasosBase = 200000;
constexpr long PasosPorCaracter = 100;
constexpr qsizetype LargoMaximoBase = 1 << 12;
constexpr qsizetype CrecimientoPorCaracter = 16;

} // namespace

void cFormulas::NoComputable()
{
    throw ErrorVB(ErrorVB::ExpresionDemasiadoCompleja,
        QStringLiteral("Expresión demasiado compleja: no se puede calcular"),
        QStringLiteral("cFormulas"));
}

void cFormulas::Paso()
{
    if (--pasosRestantes_ < 0)
        NoComputable();
}

QString cFormulas::Corchetes(QString t)
{
    int tope = static_cast<int>(t.size());
    for (const QChar op : OperadoresCorchete) {
        const QString operador(op);
        for (;;) {
            Paso();
            const int j = RInStr(tope, t, operador);
            if (j == 0)
                break;
            int k = 0;
            for (int p = j - 1; p >= 1; --p) {
                if (EsOperador(En(t, p))) {
                    k = p;
                    break;
                }
            }
            if (k != 0 && En(t, k) != u')') {
                int m = 0;
                for (int p = j + 1; p <= t.size(); ++p) {
                    if (EsOperador(En(t, p))) {
                        m = p;
                        break;
                    }
                }
                const QString izquierda = t.left(k);
                if (m == 0) {
                    t = izquierda + QLatin1Char('(') + t.mid(k) + QLatin1Char(')');
                } else {
                    QString par;
                    const int r = MultInStr(t, QStringLiteral("*- /- \\- "), par, 1);
                    if (r > 0) {
                        t = izquierda + QLatin1Char('(') + t.mid(k, std::max(0, m - 2 - k))
                            + QLatin1Char(')') + t.mid(r - 1);
                    } else if (En(t, m - 1) == u'*' && En(t, m) == u'(') {
                        t = izquierda + QLatin1Char('(') + t.mid(k) + QLatin1Char(')');
                    } else {
                        t = izquierda + QLatin1Char('(') + t.mid(k, m - 1 - k) + QLatin1Char(')')
                            + t.mid(m - 1);
                    }
                }
                // A "*-" pair away from the operator copies text the rewriting has already
                // passed: such a text only grows.
                if (t.size() > largoMaximo_)
                    NoComputable();
            }
            tope = RInStr(tope, t, operador) - 1;
            if (tope < 1)
                break;
        }
    }
    return t;
}

QString cFormulas::Calcular(const QString &sFormula)
{
    // The outermost call fixes the bounds; the recursion shares them.
    struct Nivel
    {
        explicit Nivel(cFormulas &f, const QString &texto)
            : f_(f)
        {
            if (f_.textosEnCurso_.empty()) {
                f_.pasosRestantes_ = PasosBase + PasosPorCaracter * texto.size();
                f_.largoMaximo_ = std::max(LargoMaximoBase, CrecimientoPorCaracter * texto.size());
            }
            // The evaluation depends on its text alone: meeting the text of an evaluation
            // still in course means it would recur without end.
            const QString propio = texto.trimmed();
            if (f_.textosEnCurso_.size() >= size_t(ProfundidadMaxima)
                || std::find(f_.textosEnCurso_.begin(), f_.textosEnCurso_.end(), propio)
                    != f_.textosEnCurso_.end())
                NoComputable();
            f_.textosEnCurso_.push_back(propio);
        }
        ~Nivel() { f_.textosEnCurso_.pop_back(); }
        Nivel(const Nivel &) = delete;
        Nivel &operator=(const Nivel &) = delete;
        cFormulas &f_;
    } nivel(*this, sFormula);
    Paso();

    const QChar marca = local_.decimalPoint().at(0);
    QString t = sFormula.trimmed();
    if (TieneOperadorCorchete(t))
        mResultadoFuncion = false;
    if (mResultadoFuncion) {
        if (t.startsWith(QLatin1Char('@')))
            t = t.mid(1).trimmed();
        while (t.startsWith(QLatin1Char('('))) {
            t.remove(0, 1);
            if (t.endsWith(QLatin1Char(')')))
                t.chop(1);
            t = t.trimmed();
        }
        return t;
    }

    if (TieneOperadorCorchete(t))
        t = Corchetes(t);

    // Brackets, innermost first. A ")" with no "(" before it is dropped, so that a text
    // such as 2)+(3 ends.
    while (t.contains(QLatin1Char('('))) {
        Paso();
        const qsizetype q = t.indexOf(QLatin1Char(')'));
        if (q < 0) {
            t += QLatin1Char(')');
            continue;
        }
        const qsizetype p = t.lastIndexOf(QLatin1Char('('), q);
        if (p < 0) {
            t.remove(q, 1);
            continue;
        }
        const QString valor = Calcular(t.mid(p + 1, q - p - 1));
        const QString nuevo = t.left(p) + valor + t.mid(q + 1);
        if (nuevo == t)
            break;
        t = nuevo;
    }

    bool conOperador = false;
    for (const QChar c : t)
        conOperador = conOperador || QStringLiteral("%^*/\\+-").contains(c);
    if (!conOperador) {
        if (t.startsWith(QLatin1Char('"')))
            return t;
        QString limpio;
        for (const QChar c : t) {
            if (QStringLiteral("0123456789,.ABCDEF").contains(c, Qt::CaseInsensitive))
                limpio += c;
        }
        return limpio;
    }

    auto decimal = [&](const QString &texto) {
        if (texto.isEmpty())
            return DecimalOle();
        const auto d = DecimalOle::Leer(texto, marca);
        if (!d)
            throw ErrorVB(ErrorVB::TiposNoCoinciden, QStringLiteral("No coinciden los tipos"),
                QStringLiteral("cFormulas"));
        return *d;
    };

    QString acumulado, derecho, valor;
    for (;;) {
        Paso();
        if (acumulado.isEmpty())
            LeerNumero(t, acumulado);
        const QChar op = t.isEmpty() ? QChar() : t.at(0);
        if (!t.isEmpty())
            t.remove(0, 1);
        LeerNumero(t, derecho);
        const DecimalOle a = decimal(acumulado);
        const DecimalOle b = decimal(derecho);
        if (op == u'"') {
            const qsizetype q = t.indexOf(QLatin1Char('"'));
            if (q < 0)
                return QLatin1Char('"') + t;
            return QLatin1Char('"') + t.left(q + 1) + Calcular(t.mid(q + 1));
        }
        if (op == u'+') {
            valor = (a + b).Texto(marca);
        } else if (op == u'-') {
            valor = (a - b).Texto(marca);
        } else if (op == u'*') {
            valor = (a * b).Texto(marca);
        } else if (op == u'/') {
            valor = b.EsCero() ? QStringLiteral("0") : (a / b).Texto(marca);
        } else if (op == u'\\') {
            if (b.EsCero()) {
                valor = QStringLiteral("0");
            } else {
                const std::int32_t x = a.ALargo();
                const std::int32_t y = b.ALargo();
                if (y == 0)
                    throw ErrorVB(ErrorVB::DivisionPorCero, QStringLiteral("División por cero"),
                        QStringLiteral("cFormulas"));
                if (x == std::numeric_limits<std::int32_t>::min() && y == -1)
                    Desbordamiento();
                valor = QString::number(x / y);
            }
        } else if (op == u'^') {
            const double resultado = std::pow(a.ADouble(), b.ADouble());
            if (std::isnan(resultado))
                throw ErrorVB(ErrorVB::LlamadaNoValida,
                    QStringLiteral("Llamada a procedimiento o argumento no válidos"),
                    QStringLiteral("cFormulas"));
            if (std::isinf(resultado))
                Desbordamiento();
            valor = TextoDoble(resultado, marca);
        } else if (op == u'%') {
            valor = (a * (b / decimal(QStringLiteral("100")))).Texto(marca);
        } else {
            valor = (!acumulado.isEmpty() || !derecho.isEmpty()) ? (a + b).Texto(marca)
                                                                 : QStringLiteral("0");
        }
        acumulado = valor;
        if (op.isNull() || t.isEmpty())
            break;
    }
    return valor;
}
