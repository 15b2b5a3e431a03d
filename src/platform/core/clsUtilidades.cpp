/*
 * Turns loosely typed field values into amounts, whole numbers, doubles and texts, and adds
 * helpers for texts, paths, lists, dates and messages. ClaseDe first sorts a QVariant into a
 * coarse class; ValorMoneda, ValorEntero, ValorDoble, EsNumero and EsEntero each switch on that
 * class, so a new class has to be handled in all five. Number texts are mostly split by
 * Moneda::AnalizarNumero, and EnteroDePartes, DobleDePartes and SinFraccion work on the resulting
 * parts, while Val has a parser of its own. Amounts in words go from ArmarTexto through Palabras
 * and Miles down to Centenas.
 */
#include "clsUtilidades.h"

#include "ErrorVB.h"
#include "ServicioDialogos.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include "ErrorVB.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <limits>
#include <optional>

namespace {

enum class Clase { Nulo, Booleano, Entero, SinSigno, Doble, Importe, Texto, Otro };

// Sorts a value by its stored type, not by its content: the text "12" is Texto, not Entero. Null
// is tested first, so a null of a numeric type is Nulo and not a zero.
Clase ClaseDe(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return Clase::Nulo;
    const QMetaType tipo = valor.metaType();
    // Moneda is compared apart because the id of a custom type is given at run time and cannot be
    // a case label below.
    if (tipo == QMetaType::fromType<Moneda>())
        return Clase::Importe;
    switch (tipo.id()) {
    case QMetaType::Bool:
        return Clase::Booleano;
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Clase::Entero;
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Clase::SinSigno;
    case QMetaType::Double:
    case QMetaType::Float:
        return Clase::Doble;
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return Clase::Texto;
    default:
        return Clase::Otro;
    }
}

// Being noreturn, it lets the conversions call it in the middle of a path without returning a
// value afterwards.
[[noreturn]] void Desbordamiento()
{
    throw ErrorVB(ErrorVB::Desbordamiento, QStringLiteral("Desbordamiento"));
}

// The number a text begins with: the whole text when it is a number, else the longest
// leading part that is one.
std::optional<Moneda::PartesNumero> NumeroInicial(const QString &texto)
{
    if (auto partes = Moneda::AnalizarNumero(texto))
        return partes;
    // Only blanks, signs, "$", digits and marks can be part of a leading number.
    qsizetype largo = 0;
    while (largo < texto.size()) {
        const QChar c = texto.at(largo);
        if (!(c.isSpace() || (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'$'
                || c == u'.' || c == u','))
            break;
        ++largo;
    }
    // The scan gives only an upper bound, since the characters may not form a number together; the
    // end is moved back until a prefix parses. For "2,5x" the scan stops at the "x" and "2,5" is
    // tried first.
    for (; largo > 0; --largo) {
        if (auto partes = Moneda::AnalizarNumero(texto.left(largo)))
            return partes;
    }
    return std::nullopt;
}

// True also when there are no decimals at all, so "7" and "7,00" both count as whole.
bool SinFraccion(const Moneda::PartesNumero &partes)
{
    for (QChar c : partes.decimales) {
        if (c != u'0')
            return false;
    }
    return true;
}

// A double rounded half to even to a 64-bit whole number; ErrorVB 6 outside the range.
qint64 RedondearDouble(double valor)
{
    if (std::isnan(valor))
        return 0;
    double entero = std::floor(valor);
    // After floor the difference is never negative, so one rule serves both signs: 2.5 has the
    // even floor 2 and stays 2, 3.5 goes from 3 to 4, and -2.5 has the odd floor -3 and goes up to
    // -2.
    const double diferencia = valor - entero;
    if (diferencia > 0.5 || (diferencia == 0.5 && std::fmod(entero, 2.0) != 0.0))
        entero += 1.0;
    // This is 2^63, which a double holds exactly; the largest qint64 is not representable, hence
    // the strict comparison at the upper end. Infinities fail the test too and raise the error,
    // and the check must come before the cast, which is undefined outside the range.
    constexpr double limite = 9223372036854775808.0;
    if (!(entero >= -limite && entero < limite))
        Desbordamiento();
    return static_cast<qint64>(entero);
}

// The parts of a number rounded half to even to a 64-bit whole number.
qint64 EnteroDePartes(const Moneda::PartesNumero &partes)
{
    QStringView enteros = partes.enteros;
    // Leading zeros go first so that the length test counts only significant digits.
    while (enteros.startsWith(u'0'))
        enteros = enteros.mid(1);
    // Nineteen digits are enough for any 64-bit value and keep the accumulation from wrapping. The
    // exact range is tested only after rounding.
    if (enteros.size() > 19)
        Desbordamiento();
    unsigned __int128 valor = 0;
    for (QChar c : enteros)
        valor = valor * 10 + (c.unicode() - u'0');
    const QString &decimales = partes.decimales;
    if (!decimales.isEmpty()) {
        const int primero = decimales.front().unicode() - u'0';
        bool subir = primero > 5;
        // An exact half goes to the even neighbour, but any later digit other than zero makes it
        // more than a half: "2,5" gives 2, "3,5" gives 4 and "2,51" gives 3.
        if (primero == 5) {
            subir = valor % 2 != 0;
            for (qsizetype i = 1; i < decimales.size() && !subir; ++i)
                subir = decimales.at(i) != u'0';
        }
        if (subir)
            ++valor;
    }
    // The negative side reaches one further than the positive one. Rounding can cross the limit:
    // 9223372036854775807,5 is odd before the half, becomes ...808 and raises the error, while
    // -9223372036854775808 is accepted.
    const unsigned __int128 limite = partes.negativo
        ? static_cast<unsigned __int128>(std::numeric_limits<qint64>::max()) + 1
        : static_cast<unsigned __int128>(std::numeric_limits<qint64>::max());
    if (valor > limite)
        Desbordamiento();
    // The minimum is returned as a constant because its magnitude does not fit in a qint64 and
    // could not be cast and negated.
    if (partes.negativo)
        return valor == limite ? std::numeric_limits<qint64>::min() : -static_cast<qint64>(valor);
    return static_cast<qint64>(valor);
}

double DobleDePartes(const Moneda::PartesNumero &partes)
{
    QString texto = partes.negativo ? QStringLiteral("-") : QString();
    texto += partes.enteros.isEmpty() ? QStringLiteral("0") : partes.enteros;
    if (!partes.decimales.isEmpty())
        texto += u'.' + partes.decimales;
    return texto.toDouble();
}

// Only ASCII digits count, so a sign, a mark or a digit of another script makes the text an
// ordinary one for TextoAncho.
bool SoloDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// Characters that make up a table name.
bool EsDeNombre(QChar c)
{
    // "@", "#" and "$" belong to names as well, so a search for T does not match inside #T.
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#' || c == u'$';
}

// --- Amounts in words ---

const char *const Menores[30] = {
    "CERO",
    "UNO",
    "DOS",
    "TRES",
    "CUATRO",
    "CINCO",
    "SEIS",
    "SIETE",
    "OCHO",
    "NUEVE",
    "DIEZ",
    "ONCE",
    "DOCE",
    "TRECE",
    "CATORCE",
    "QUINCE",
    "DIECISEIS",
    "DIECISIETE",
    "DIECIOCHO",
    "DIECINUEVE",
    "VEINTE",
    "VEINTIUNO",
    "VEINTIDOS",
    "VEINTITRES",
    "VEINTICUATRO",
    "VEINTICINCO",
    "VEINTISEIS",
    "VEINTISIETE",
    "VEINTIOCHO",
    "VEINTINUEVE",
};

// The first three entries are never read: Centenas takes 1 to 29 from Menores and comes here only
// from 30 on.
const char *const Decenas[10] = {
    "",
    "",
    "",
    "TREINTA",
    "CUARENTA",
    "CINCUENTA",
    "SESENTA",
    "SETENTA",
    "OCHENTA",
    "NOVENTA",
};

const char *const Cientos[10] = {
    "",
    "CIENTO",
    "DOSCIENTOS",
    "TRESCIENTOS",
    "CUATROCIENTOS",
    "QUINIENTOS",
    "SEISCIENTOS",
    "SETECIENTOS",
    "OCHOCIENTOS",
    "NOVECIENTOS",
};

// 1 to 999. With apocope a final "UNO" becomes "UN" (before MIL, MILLON, BILLON).
QString Centenas(int n, bool apocope)
{
    // Only the exact hundred is CIEN; 101 goes on below and gives "CIENTO UNO".
    if (n == 100)
        return QStringLiteral("CIEN");
    QStringList partes;
    if (n >= 100)
        partes << QString::fromLatin1(Cientos[n / 100]);
    // The shortened forms must be tested before the general table lookup, which would give the
    // full "UNO". With apocope 121 gives "CIENTO VEINTIUN" and 31 "TREINTA Y UN"; without it they
    // end in UNO.
    const int resto = n % 100;
    if (resto == 1 && apocope) {
        partes << QStringLiteral("UN");
    } else if (resto == 21 && apocope) {
        partes << QStringLiteral("VEINTIUN");
    } else if (resto > 0 && resto < 30) {
        partes << QString::fromLatin1(Menores[resto]);
    } else if (resto >= 30) {
        QString decena = QString::fromLatin1(Decenas[resto / 10]);
        const int unidad = resto % 10;
        if (unidad == 1 && apocope)
            decena += QStringLiteral(" Y UN");
        else if (unidad > 0)
            decena += QStringLiteral(" Y ") + QString::fromLatin1(Menores[unidad]);
        partes << decena;
    }
    return partes.join(u' ');
}

// 1 to 999999.
QString Miles(int n, bool apocope)
{
    QStringList partes;
    const int miles = n / 1000;
    // One thousand is plain "MIL", without a number before it. Larger counts are always shortened
    // because MIL follows, so 21000 gives "VEINTIUN MIL"; the caller's apocope affects only the
    // last three digits.
    if (miles == 1)
        partes << QStringLiteral("MIL");
    else if (miles > 1)
        partes << Centenas(miles, true) + QStringLiteral(" MIL");
    if (n % 1000 != 0)
        partes << Centenas(n % 1000, apocope);
    return partes.join(u' ');
}

// Splits the number into groups of six digits, as Spanish counts a billon as a million millions.
// Groups of zero are left out, and only the last one keeps its full UNO: 21000001 gives "VEINTIUN
// MILLONES UNO". The top group has to stay below 1000000, the range of Miles.
QString Palabras(std::uint64_t n)
{
    if (n == 0)
        return QStringLiteral("CERO");
    constexpr std::uint64_t Millon = 1000000;
    const auto billones = static_cast<int>(n / (Millon * Millon));
    const auto millones = static_cast<int>(n / Millon % Millon);
    const auto resto = static_cast<int>(n % Millon);
    QStringList partes;
    if (billones == 1)
        partes << QStringLiteral("UN BILLON");
    else if (billones > 1)
        partes << Miles(billones, true) + QStringLiteral(" BILLONES");
    if (millones == 1)
        partes << QStringLiteral("UN MILLON");
    else if (millones > 1)
        partes << Miles(millones, true) + QStringLiteral(" MILLONES");
    if (resto > 0)
        partes << Miles(resto, false);
    return partes.join(u' ');
}

// Codificar writes this mark and Decodificar recognises encoded texts by it. If it changes, texts
// stored with the old one come back still encoded.
constexpr QLatin1String PrefijoCodificado("b64:");

} // namespace

QString clsUtilidades::AlinearDerecha(const QString &texto, int ancho)
{
    return texto.rightJustified(ancho, u' ', false);
}

QString clsUtilidades::AlinearIzquierda(const QString &texto, int ancho)
{
    if (texto.isEmpty() || ancho < 0)
        return texto;
    return texto.leftJustified(ancho, u' ', true);
}

QString clsUtilidades::TextoAncho(const QString &texto, int ancho)
{
    if (ancho < 0)
        return texto;
    const QString limpio = texto.trimmed();
    if (limpio.size() >= ancho)
        return limpio.left(ancho);
    return SoloDigitos(limpio) ? limpio.rightJustified(ancho, u' ')
                               : limpio.leftJustified(ancho, u' ');
}

Moneda clsUtilidades::ValorMoneda(const QVariant &valor)
{
    switch (ClaseDe(valor)) {
    case Clase::Importe:
        return valor.value<Moneda>();
    case Clase::Booleano:
        return Moneda::DesdeEntero(valor.toBool() ? -1 : 0);
    case Clase::Entero:
        return Moneda::DesdeEntero(valor.toLongLong());
    // The range is tested before the cast, which would otherwise turn a large unsigned number into
    // a negative amount.
    case Clase::SinSigno: {
        const qulonglong n = valor.toULongLong();
        if (n > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            Desbordamiento();
        return Moneda::DesdeEntero(static_cast<qint64>(n));
    }
    case Clase::Doble: {
        const double d = valor.toDouble();
        // NaN is taken out here, so DesdeDouble is never given one.
        return std::isnan(d) ? Moneda() : Moneda::DesdeDouble(d);
    }
    case Clase::Texto:
        return Moneda::Leer(valor.toString()).value_or(Moneda());
    case Clase::Nulo:
    case Clase::Otro:
        break;
    }
    return Moneda();
}

QString clsUtilidades::TextoRegional(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    if (valor.userType() == qMetaTypeId<Moneda>())
        return valor.value<Moneda>().ATextoLocal();
    switch (valor.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // The default locale decides the decimal mark. Fifteen significant digits hide the noise
        // of binary fractions: 0.1 + 0.2 is written as 0,3 under es-AR.
        QLocale local;
        local.setNumberOptions(QLocale::OmitGroupSeparator);
        return local.toString(valor.toDouble(), 'g', 15);
    }
    case QMetaType::QDateTime: {
        const QDateTime momento = valor.toDateTime();
        // Midnight stands for "no time", so a moment at exactly 00:00:00 is written as a date
        // alone.
        if (momento.time() == QTime(0, 0))
            return momento.date().toString(QStringLiteral("dd/MM/yyyy"));
        return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("Verdadero") : QStringLiteral("Falso");
    default:
        return valor.toString();
    }
}

QVariant clsUtilidades::ValorCampo(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    return valor;
}

// Differs from ValorEntero only for texts. The part found is rounded in the same way, so "2,5x" is
// cut to "2,5" and gives 2.
qint64 clsUtilidades::EnteroInicial(const QVariant &valor)
{
    if (ClaseDe(valor) == Clase::Texto) {
        const auto partes = NumeroInicial(valor.toString());
        return partes ? EnteroDePartes(*partes) : 0;
    }
    return ValorEntero(valor);
}

qint64 clsUtilidades::ValorEntero(const QVariant &valor)
{
    switch (ClaseDe(valor)) {
    case Clase::Importe: {
        const Moneda m = valor.value<Moneda>();
        // The amount passes through its own text so that it is rounded by the same half-to-even
        // code as the number texts. The result is dereferenced unchecked, which relies on
        // AnalizarNumero accepting whatever ATextoLocal writes.
        return EnteroDePartes(*Moneda::AnalizarNumero(m.ATextoLocal()));
    }
    case Clase::Booleano:
        return valor.toBool() ? -1 : 0;
    case Clase::Entero:
        return valor.toLongLong();
    case Clase::SinSigno: {
        const qulonglong n = valor.toULongLong();
        if (n > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            Desbordamiento();
        return static_cast<qint64>(n);
    }
    case Clase::Doble:
        return RedondearDouble(valor.toDouble());
    case Clase::Texto: {
        const auto partes = Moneda::AnalizarNumero(valor.toString());
        return partes ? EnteroDePartes(*partes) : 0;
    }
    case Clase::Nulo:
    case Clase::Otro:
        break;
    }
    return 0;
}

double clsUtilidades::ValorDoble(const QVariant &valor)
{
    switch (ClaseDe(valor)) {
    case Clase::Importe:
        return valor.value<Moneda>().ADouble();
    case Clase::Booleano:
        return valor.toBool() ? -1.0 : 0.0;
    // Whole numbers beyond 2^53 may lose their last digits here. NaN passes through as it is,
    // whereas ValorMoneda and ValorEntero turn it into 0.
    case Clase::Entero:
    case Clase::SinSigno:
    case Clase::Doble:
        return valor.toDouble();
    case Clase::Texto: {
        const auto partes = Moneda::AnalizarNumero(valor.toString());
        return partes ? DobleDePartes(*partes) : 0.0;
    }
    case Clase::Nulo:
    case Clase::Otro:
        break;
    }
    return 0.0;
}

bool clsUtilidades::EsNumero(const QVariant &valor)
{
    switch (ClaseDe(valor)) {
    case Clase::Importe:
    case Clase::Booleano:
    case Clase::Entero:
    case Clase::SinSigno:
        return true;
    case Clase::Doble:
        // Only NaN is refused; an infinity still counts as a number.
        return !std::isnan(valor.toDouble());
    case Clase::Texto:
        return Moneda::AnalizarNumero(valor.toString()).has_value();
    case Clase::Nulo:
    case Clase::Otro:
        break;
    }
    return false;
}

bool clsUtilidades::EsEntero(const QVariant &valor)
{
    switch (ClaseDe(valor)) {
    case Clase::Importe:
        // The raw value counts units of 1/Escala, so no remainder means no decimals.
        return valor.value<Moneda>().Crudo() % Moneda::Escala == 0;
    case Clase::Booleano:
    case Clase::Entero:
    case Clase::SinSigno:
        return true;
    case Clase::Doble: {
        const double d = valor.toDouble();
        // The finiteness test is needed because an infinity equals its own floor. The range is not
        // tested: 1e30 is whole here, yet ValorEntero raises the overflow error for it.
        return std::isfinite(d) && std::floor(d) == d;
    }
    case Clase::Texto: {
        const auto partes = Moneda::AnalizarNumero(valor.toString());
        return partes && SinFraccion(*partes);
    }
    case Clase::Nulo:
    case Clase::Otro:
        break;
    }
    return false;
}

// Signs and decimal marks go as well, so "-1.234,50" becomes "123450".
QString clsUtilidades::SoloNumeros(const QString &texto)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= u'0' && c <= u'9')
            digitos += c;
    }
    return digitos;
}

int clsUtilidades::ContarPalabras(const QString &texto, int &cantidad)
{
    int palabras = 0;
    bool enPalabra = false;
    for (QChar c : texto) {
        const bool separador = c.isSpace();
        // A word is counted at its first character, so runs of separators and blanks at the ends
        // add nothing.
        if (!separador && !enPalabra)
            ++palabras;
        enPalabra = !separador;
    }
    cantidad = palabras;
    return palabras;
}

QString clsUtilidades::QuitarCaracteres(const QString &texto, const QString &caracter1,
    const QString &caracter2, const QString &caracter3)
{
    QString resultado = texto;
    // Each argument is removed as a whole sequence, one after another, so a later one also matches
    // what an earlier removal has joined: taking "-" and then "ab" out of "a-b" leaves nothing.
    for (const QString *c : {&caracter1, &caracter2, &caracter3}) {
        if (!c->isEmpty())
            resultado.remove(*c);
    }
    return resultado;
}

QString clsUtilidades::Reemplazar(
    const QString &texto, const QString &buscado, const QString &reemplazo)
{
    // Without this test QString::replace would insert the replacement around every character.
    if (buscado.isEmpty())
        return texto;
    QString resultado = texto;
    return resultado.replace(buscado, reemplazo);
}

QString clsUtilidades::LimpiarTexto(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (QChar c : texto) {
        // Tabs and line breaks are control characters too and vanish without a blank in their
        // place, so words separated only by them are joined; ConvertirTexto keeps them apart.
        if (c.category() != QChar::Other_Control)
            resultado += c;
    }
    return resultado.trimmed();
}

QString clsUtilidades::ConvertirTexto(const QString &texto)
{
    QString resultado = texto;
    // The pairs must be replaced first, or the loop would turn each one into two blanks.
    resultado.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : resultado) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return resultado.trimmed();
}

QString clsUtilidades::ReemplazarTabla(
    const QString &texto, const QString &tabla, const QString &tablaNueva, QString &resultado)
{
    QString armado;
    if (tabla.isEmpty()) {
        armado = texto;
    } else {
        // desde is where the next search starts and copiado is the end of the source text already
        // taken into armado. They differ after a rejected match, whose text stays pending until
        // the next replacement or the final copy.
        qsizetype desde = 0;
        qsizetype copiado = 0;
        while (true) {
            const qsizetype pos = texto.indexOf(tabla, desde, Qt::CaseInsensitive);
            if (pos < 0)
                break;
            const qsizetype fin = pos + tabla.size();
            // Both neighbours must be outside a name: for the table CLI, "CLIENTES" is passed over
            // and "cli," is replaced.
            const bool entera = (pos == 0 || !EsDeNombre(texto.at(pos - 1)))
                && (fin == texto.size() || !EsDeNombre(texto.at(fin)));
            if (entera) {
                armado += QStringView(texto).mid(copiado, pos - copiado);
                armado += tablaNueva;
                copiado = fin;
                // The search runs on the source text, so a new name that contains the old one is
                // not replaced again.
                desde = fin;
            } else {
                desde = pos + 1;
            }
        }
        armado += QStringView(texto).mid(copiado);
    }
    // Written only after the last read of the arguments, so resultado may be the same variable as
    // texto.
    resultado = armado;
    return armado;
}

QString clsUtilidades::ArmarTexto(const QString &importe)
{
    // Rounding comes before the split so that a carry reaches the whole part: "1,999" becomes 2,00
    // and reads "DOS CON 00/100".
    const Moneda redondeado = ValorMoneda(importe).RedondearLejos(2);
    const std::int64_t crudo = redondeado.Crudo();
    // The magnitude fits: an amount rounded to cents is never the 64-bit minimum.
    const auto absoluto = static_cast<std::uint64_t>(crudo < 0 ? -crudo : crudo);
    const std::uint64_t enteros = absoluto / Moneda::Escala;
    // The division by 100 turns the fraction into cents on the basis of four decimals per amount:
    // for "1500,5" the fraction is 5000 and gives 50.
    const auto centavos = static_cast<int>(absoluto % Moneda::Escala / 100);
    QString texto
        = Palabras(enteros) + QStringLiteral(" CON %1/100").arg(centavos, 2, 10, QLatin1Char('0'));
    // The sign is that of the rounded amount, so "-0,001" gives "CERO CON 00/100" without MENOS.
    if (crudo < 0)
        texto.prepend(QStringLiteral("MENOS "));
    return texto;
}

QString clsUtilidades::Codificar(const QString &texto)
{
    // A text that itself begins with the prefix is encoded like any other, and Decodificar takes
    // off just one layer.
    if (texto.isEmpty())
        return QString();
    return QString(PrefijoCodificado) + QString::fromLatin1(texto.toUtf8().toBase64());
}

QString clsUtilidades::Decodificar(const QString &texto)
{
    if (!texto.startsWith(PrefijoCodificado))
        return texto;
    // The strict option is what makes broken base64 detectable; by default Qt skips invalid
    // characters and would return altered text. Characters outside Latin-1 become "?" here, which
    // base64 also refuses.
    const auto decodificado = QByteArray::fromBase64Encoding(
        texto.mid(PrefijoCodificado.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decodificado)
        return texto;
    return QString::fromUtf8(*decodificado);
}

QString clsUtilidades::RutaConBarra(const QString &ruta)
{
    if (ruta.isEmpty())
        return ruta;
    qsizetype largo = ruta.size();
    // A path made only of separators shrinks to nothing and comes back as "/", so the root is
    // preserved.
    while (largo > 0 && (ruta.at(largo - 1) == u'/' || ruta.at(largo - 1) == u'\\'))
        --largo;
    return ruta.left(largo) + u'/';
}

void clsUtilidades::SepararRuta(
    const QString &ruta, QString &carpeta, QString &archivo, QString &extension, QString &nombre)
{
    // With no separator barra is -1, which makes the folder empty and the file name the whole
    // path. ruta is read again after carpeta is written, so the two must not be the same variable.
    const qsizetype barra = std::max(ruta.lastIndexOf(u'/'), ruta.lastIndexOf(u'\\'));
    carpeta = ruta.left(barra + 1);
    archivo = ruta.mid(barra + 1);
    // The dot is looked for in the file name alone, so one in a folder name does not count.
    // "/a/b.tar.gz" gives the extension "gz" and the name "b.tar"; ".x" gives "x" and an empty
    // name.
    const qsizetype punto = archivo.lastIndexOf(u'.');
    extension = punto < 0 ? QString() : archivo.mid(punto + 1);
    nombre = punto < 0 ? archivo : archivo.left(punto);
}

bool clsUtilidades::ValorControl(const QObject *control)
{
    return control != nullptr && control->property("Index").isValid();
}

bool clsUtilidades::Separar(const QString &valor, const QStringList &lista)
{
    // A blank value is not special: it matches when the list has a blank entry.
    const QString buscado = valor.trimmed();
    for (const QString &entrada : lista) {
        if (entrada.trimmed().compare(buscado, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool clsUtilidades::EstaEnLista(const QString &valor, const QStringList &lista)
{
    return Separar(valor, lista);
}

bool clsUtilidades::EnLista(const QString &valor, const QStringList &lista)
{
    return Separar(valor, lista);
}

void clsUtilidades::Pausa(int milisegundos)
{
    // Without an application object there are no events to process, so the thread just sleeps.
    if (QCoreApplication::instance() == nullptr) {
        if (milisegundos > 0)
            QThread::msleep(static_cast<unsigned long>(milisegundos));
        return;
    }
    if (milisegundos <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    // Other slots and timers run during this nested loop, so the caller's code can be entered
    // again before Pausa returns.
    QEventLoop espera;
    QTimer::singleShot(milisegundos, &espera, &QEventLoop::quit);
    espera.exec();
}

int clsUtilidades::MostrarError(const ErrorVB &error, int botones, const QString &rutina)
{
    const int juego = botones < 0 ? (vb::AbortRetryIgnore | vb::Critical) : botones;
    QString titulo = error.Source();
    // The dash appears only when there are both a source and a routine to separate.
    if (!rutina.isEmpty())
        titulo += (titulo.isEmpty() ? QString() : QStringLiteral(" - ")) + rutina;
    // The description is filled in last, so a percent mark in its text is not taken as a
    // placeholder.
    return Dialogos().MsgBox(QStringLiteral("Ha ocurrido el Siguiente Error (%1) %2")
                                 .arg(error.Number())
                                 .arg(error.Description()),
        juego, titulo);
}

std::optional<QDateTime> clsUtilidades::LeerFechaEsAr(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral(
        R"(^\s*(\d{1,2})[/\-.](\d{1,2})[/\-.](\d{2}|\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    const auto m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    int anio = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        anio += 2000;
    // The groups come as day, month, year, so "5/3/24" is 5 March 2024. The pattern checks only
    // the shape; QDate rejects dates such as 31/02.
    const QDate fecha(anio, m.captured(2).toInt(), m.captured(1).toInt());
    // Groups that did not take part are empty and read as 0, so a date without a time gets
    // midnight.
    const QTime hora(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!fecha.isValid() || !hora.isValid())
        return std::nullopt;
    return QDateTime(fecha, hora);
}

QString clsUtilidades::RecortarBlancos(const QString &texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    // The bound at inicio stops this loop on a text of blanks only, which gives the empty text.
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    return texto.mid(inicio, fin - inicio);
}

double clsUtilidades::Val(const QString &texto)
{
    QString s;
    // Blanks are dropped before parsing, so they do not end the number: "1 234" is 1234.
    for (const QChar c : texto) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n')
            && c != QLatin1Char('\r'))
            s += c;
    }
    int i = 0;
    const int n = s.size();
    QString numero;
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        numero += s[i++];
    bool digitos = false;
    while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
        numero += s[i++];
        digitos = true;
    }
    // Only "." is a decimal mark; a comma ends the number, so "1,5" gives 1.
    if (i < n && s[i] == QLatin1Char('.')) {
        numero += s[i++];
        while (i < n && s[i].isDigit() && s[i].unicode() < 128) {
            numero += s[i++];
            digitos = true;
        }
    }
    // A lone sign or point is not a number.
    if (!digitos)
        return 0;
    if (i < n && (s[i].toUpper() == QLatin1Char('E') || s[i].toUpper() == QLatin1Char('D'))) {
        int j = i + 1;
        QString exponente = QStringLiteral("e");
        if (j < n && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
            exponente += s[j++];
        bool conDigitos = false;
        while (j < n && s[j].isDigit() && s[j].unicode() < 128) {
            exponente += s[j++];
            conDigitos = true;
        }
        if (conDigitos)
            numero += exponente;
    }
    bool ok = false;
    const double valor = numero.toDouble(&ok);
    // A number too large for a double, such as "1e999", gives 0 instead of an infinity.
    return ok && std::isfinite(valor) ? valor : 0;
}
