/*
 * Reads lenient JSON in one forward pass by recursive descent. The parse methods share one
 * position, counted from 1: each skips blanks, consumes its part and leaves the position where the
 * next one goes on. The container methods call JsonParseValue, which chooses the reader by the
 * first character and may come back to them one level deeper. Malformed input mostly adds a line
 * to the error text and keeps what was built; an ErrorVB thrown by a value ends the container that
 * holds it, and an exception no container catches leaves the caller without a root.
 */
#include "LectorJson.h"

#include "ErrorVB.h"
#include "NivelAnidado.h"
#include "cStringBuilder.h"

namespace {

const QString Fin = QStringLiteral("\r\n");

// Tells only which characters belong to a number, not their order: "1-2" is collected whole and
// handed to DecimalJson::Leer.
bool EsCaracterDeNumero(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
        || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('e')
        || c == QLatin1Char('E');
}

// A character a key keeps as it is: not a quote, a colon or a blank.
bool EsDeClave(QChar c)
{
    const char16_t u = c.unicode();
    return u != '"' && u != '\'' && u != ':' && u != '\r' && u != '\n' && u != '\t' && u != ' ';
}

int ValorHex(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// A depth error is raised where the nested container would begin, so that the enclosing
// one handles it like any other value error.
[[noreturn]] void DemasiadoAnidado()
{
    throw ErrorVB(28,
        QStringLiteral("Espacio de pila insuficiente: más de %1 niveles anidados")
            .arg(LectorJson::MaximoAnidamiento));
}

} // namespace

std::optional<JsonValor> JsonParse(const QString &texto, QString *errores)
{
    LectorJson lector;
    auto raiz = lector.JsonParse(texto);
    if (errores)
        *errores = lector.JsonErrores();
    return raiz;
}

std::optional<JsonValor> LectorJson::JsonParse(const QString &texto)
{
    // All the state starts over, so one reader can be used for several texts; the errors of the
    // previous one are lost here.
    texto_ = texto;
    pos_ = 1;
    nivel_ = 0;
    errores_.clear();
    try {
        JsonSaltarBlancos();
        // The root is returned as soon as it closes, so whatever follows it in the text is not
        // read and gives no message.
        if (Car() == QLatin1Char('{'))
            return JsonParseObject();
        if (Car() == QLatin1Char('['))
            return JsonParseArray();
    } catch (...) {
        // The messages written before the exception stay in errores_.
        return std::nullopt;
    }
    errores_ = QStringLiteral("Invalid JSON");
    return std::nullopt;
}

bool LectorJson::Sigue(QLatin1StringView palabra) const
{
    // Only the beginning is compared: "trueish" passes for true and "ish" is left to be read next.
    return Dentro() && QStringView(texto_).mid(pos_ - 1).startsWith(palabra);
}

QString LectorJson::Desde(int largo) const
{
    if (!Dentro())
        return {};
    // A negative length asks for the longest excerpt: -1 gives up to 200 characters, 20 gives up
    // to 20.
    const qsizetype n = largo < 0 ? LargoMaximoExtracto : std::min(largo, LargoMaximoExtracto);
    return texto_.mid(pos_ - 1, n);
}

QString LectorJson::Ultimos20() const
{
    return texto_.right(20);
}

void LectorJson::Error(const QString &linea)
{
    // The 2 is the size of the line end. A line that does not fit is dropped whole, though a
    // shorter one may still go in after it.
    if (errores_.size() + linea.size() + 2 <= LargoMaximoErrores)
        errores_ += linea + Fin;
}

void LectorJson::JsonSaltarBlancos()
{
    bool pendiente = false, enComentario = false, enBloque = false;
    for (; Dentro(); ++pos_) {
        const QChar c = Car();
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // A line end finishes a "//" comment, while a block goes on over it.
            if (!enBloque) {
                pendiente = false;
                enComentario = false;
            }
        } else if (c == QLatin1Char('\t') || c == QLatin1Char(' ') || c == QLatin1Char('(')
            || c == QLatin1Char(')')) {
        } else if (c == QLatin1Char('/') && !enBloque) {
            if (pendiente) {
                pendiente = false;
                enComentario = true;
            } else {
                pendiente = true;
                enComentario = false;
                enBloque = false;
            }
        } else if (c == QLatin1Char('/')) {
            if (pendiente) {
                enBloque = false;
                pendiente = false;
                enComentario = false;
            }
        } else if (c == QLatin1Char('*')) {
            if (pendiente) {
                pendiente = false;
                enComentario = true;
                enBloque = true;
            } else {
                pendiente = true;
            }
        } else if (!enComentario) {
            // The position stays on the first significant character. If there is none the loop
            // ends one past the last character, where Dentro() is false.
            return;
        }
    }
}

JsonValor LectorJson::JsonParseObject()
{
    JsonSaltarBlancos();
    const NivelAnidado nivel(nivel_, MaximoAnidamiento, DemasiadoAnidado);
    JsonValor objeto = JsonValor::NuevoObjeto();
    if (Car() != QLatin1Char('{')) {
        Error(QStringLiteral("Invalid Object at position %1 : %2").arg(pos_).arg(Desde()));
        return objeto;
    }
    ++pos_;
    for (;;) {
        JsonSaltarBlancos();
        if (Car() == QLatin1Char('}') && Dentro()) {
            ++pos_;
            return objeto;
        }
        // The comma is optional: without one the next key is read straight away, and one before
        // the first member is passed over too.
        if (Car() == QLatin1Char(',') && Dentro()) {
            ++pos_;
            JsonSaltarBlancos();
        } else if (!Dentro()) {
            Error(QStringLiteral("Missing '}': ") + Ultimos20());
            return objeto;
        }
        const QString clave = JsonParseKey();
        try {
            const JsonValor valor = JsonParseValue();
            // A repeated key keeps its first value. In {"a":1,"a":2} the 2 is read and then
            // refused, so the object returned holds 1 and the position is still on the closing
            // brace.
            if (!objeto.Agregar(clave, valor))
                throw ErrorVB(457,
                    QStringLiteral("Esta clave ya está asociada a un elemento de esta colección"));
        } catch (const ErrorVB &e) {
            Error(e.Description() + QStringLiteral(": ") + clave);
            return objeto;
        }
    }
}

JsonValor LectorJson::JsonParseArray()
{
    JsonSaltarBlancos();
    // The depth is tested before the bracket is consumed, so the message of an enclosing array
    // quotes the text from this bracket on.
    const NivelAnidado nivel(nivel_, MaximoAnidamiento, DemasiadoAnidado);
    JsonValor arreglo = JsonValor::NuevoArreglo();
    if (Car() != QLatin1Char('[')) {
        Error(QStringLiteral("Invalid Array at position %1 : %2").arg(pos_).arg(Desde(20)));
        return arreglo;
    }
    ++pos_;
    for (;;) {
        JsonSaltarBlancos();
        if (Car() == QLatin1Char(']') && Dentro()) {
            ++pos_;
            return arreglo;
        }
        if (Car() == QLatin1Char(',') && Dentro()) {
            ++pos_;
            JsonSaltarBlancos();
        } else if (!Dentro()) {
            Error(QStringLiteral("Missing ']': ") + Ultimos20());
            return arreglo;
        }
        try {
            // A misspelt true, false or null has written its message and not moved.
            const qsizetype antes = pos_;
            // Taken before the value is read, because the test below needs the character the value
            // began with.
            const QChar c = Car();
            const JsonValor valor = JsonParseValue();
            if (pos_ == antes
                && (c == QLatin1Char('t') || c == QLatin1Char('f') || c == QLatin1Char('n')))
                return arreglo;
            arreglo.Agregar(valor);
        } catch (const ErrorVB &e) {
            Error(e.Description() + QStringLiteral(": ") + Desde(20));
            return arreglo;
        }
    }
}

JsonValor LectorJson::JsonParseValue()
{
    JsonSaltarBlancos();
    const QChar c = Dentro() ? Car() : QChar();
    if (Dentro()) {
        if (c == QLatin1Char('{'))
            return JsonParseObject();
        if (c == QLatin1Char('['))
            return JsonParseArray();
        if (c == QLatin1Char('"') || c == QLatin1Char('\''))
            return JsonValor::Texto(JsonParseString());
        if (c == QLatin1Char('t') || c == QLatin1Char('f'))
            return JsonValor::Booleano(JsonParseBoolean());
        if (c == QLatin1Char('n'))
            return JsonParseNull();
    }
    // Whatever begins no other kind is tried as a number; at the end of the text this gives the
    // empty value.
    return JsonParseNumber();
}

QString LectorJson::JsonParseKey()
{
    JsonSaltarBlancos();
    QString clave;
    bool enDobles = false, enSimples = false;
    while (Dentro()) {
        const QChar c = Car();
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            bool &bandera = c == QLatin1Char('"') ? enDobles : enSimples;
            bandera = !bandera;
            ++pos_;
            // `bandera` is false here when this quote closed the pair that an earlier one opened.
            if (!bandera) {
                JsonSaltarBlancos();
                // The colon is only looked at; the next turn of the loop consumes it and returns
                // the key. With anything else there the key is returned after the message, and its
                // value is read from that point.
                if (!Dentro() || Car() != QLatin1Char(':')) {
                    Error(QStringLiteral("Invalid Key at position %1 : %2").arg(pos_).arg(clave));
                    return clave;
                }
            }
        } else if (c == QLatin1Char(':')) {
            ++pos_;
            if (!enDobles && !enSimples)
                return clave;
            // Between quotes a colon is part of the key: "a:b" stays whole.
            clave += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
            || c == QLatin1Char(' ')) {
            // Blanks are dropped between quotes as well, so "a b" gives the key ab.
            ++pos_;
        } else {
            // The run of ordinary characters from here goes into the key at once.
            const qsizetype inicio = pos_;
            do
                ++pos_;
            while (Dentro() && EsDeClave(Car()));
            // mid counts from 0 and the position from 1: a run from 3 with the position now on 6
            // is mid(2, 3), characters 3 to 5.
            clave += QStringView(texto_).mid(inicio - 1, pos_ - inicio);
        }
    }
    return clave;
}

QString LectorJson::JsonParseString()
{
    JsonSaltarBlancos();
    const QChar comilla = Car();
    ++pos_;
    // Created with the first character, so an empty string needs no builder.
    std::optional<cStringBuilder> sb;
    const auto agregar = [&sb](QChar c) {
        if (!sb)
            sb.emplace();
        sb->Append(c);
    };
    // Only the quote that opened the string closes it; the other kind is ordinary text. Without a
    // closing quote the string takes the rest of the text with no message of its own, and the
    // container then reports its missing bracket.
    while (Dentro()) {
        const QChar c = Car();
        if (c == comilla) {
            ++pos_;
            break;
        }
        if (c != QLatin1Char('\\')) {
            // The run of ordinary characters from here goes into the text at once.
            const qsizetype inicio = pos_;
            do
                ++pos_;
            while (Dentro() && Car() != comilla && Car() != QLatin1Char('\\'));
            if (!sb)
                sb.emplace();
            sb->Append(QStringView(texto_).mid(inicio - 1, pos_ - inicio));
            continue;
        }
        ++pos_;
        if (!Dentro())
            break;
        const QChar e = Car();
        switch (e.unicode()) {
        case '"':
        case '\\':
        case '/':
        case '\'':
            agregar(e);
            ++pos_;
            break;
        case 'b':
            agregar(QChar(8));
            ++pos_;
            break;
        case 'f':
            agregar(QChar(12));
            ++pos_;
            break;
        case 'n':
            agregar(QChar(10));
            ++pos_;
            break;
        case 'r':
            agregar(QChar(13));
            ++pos_;
            break;
        case 't':
            agregar(QChar(9));
            ++pos_;
            break;
        case 'u': {
            ++pos_;
            // Each escape gives one UTF-16 unit: "00e9" is 14 * 16 + 9 = 233. A character beyond
            // 16 bits comes as two escapes in a row, appended one after the other.
            const QString cuatro = texto_.mid(pos_ - 1, 4);
            char16_t codigo = 0;
            for (const QChar h : cuatro) {
                const int v = ValorHex(h);
                if (v < 0)
                    break;
                codigo = static_cast<char16_t>(codigo * 16 + v);
            }
            agregar(QChar(codigo));
            // Advances by what was really taken, which is less than 4 when the text ends inside
            // the escape.
            pos_ += cuatro.size();
            break;
        }
        default:
            break; // the character after the backslash is read as an ordinary one
        }
    }
    return sb ? sb->toString() : QString();
}

JsonValor LectorJson::JsonParseNumber()
{
    JsonSaltarBlancos();
    const qsizetype inicio = pos_;
    while (Dentro() && EsCaracterDeNumero(Car()))
        ++pos_;
    // The root is a container, so in a complete text some bracket still follows the number.
    // Reaching the end means the text was cut: digits that may be incomplete are not kept, and the
    // container reports the missing bracket.
    if (!Dentro())
        return {}; // the text ended while collecting
    return JsonValor::Numero(DecimalJson::Leer(texto_.mid(inicio - 1, pos_ - inicio)));
}

bool LectorJson::JsonParseBoolean()
{
    JsonSaltarBlancos();
    if (Sigue(QLatin1StringView("true"))) {
        pos_ += 4;
        return true;
    }
    if (Sigue(QLatin1StringView("false"))) {
        pos_ += 5;
        return false;
    }
    // The position must not move here: JsonParseArray tells a misspelt word from a real false by
    // that.
    Error(QStringLiteral("Invalid Boolean at position %1 : %2").arg(pos_).arg(Desde()));
    return false;
}

JsonValor LectorJson::JsonParseNull()
{
    JsonSaltarBlancos();
    if (Sigue(QLatin1StringView("null"))) {
        pos_ += 4;
        return JsonValor::Nulo();
    }
    Error(QStringLiteral("Invalid null value at position %1 : %2").arg(pos_).arg(Desde()));
    return {};
}
