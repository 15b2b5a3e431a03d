/*
 * Converts text to and from Windows-1252, one byte per character. Bytes 0x80 to 0x9F go through
 * the table and the others equal their code point. Any byte sequence survives decoding and
 * encoding again, because the table has no repeated entries.
 */
#include "CodecWindows1252.h"

namespace {

// The characters of the bytes 0x80 to 0x9F.
constexpr char16_t Tabla80a9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, //
};

char ByteDe(char16_t c)
{
    // U+0080 to U+009F are left to the table: U+0081 is in it and gives 0x81, U+0080 is not and
    // gives '?'. The euro sign, entry 0, gives 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i) {
        if (Tabla80a9F[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray CodecWindows1252::Codificar(const QString &texto)
{
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        // A surrogate pair is one character, so it yields a single '?' and its second half is
        // skipped.
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) {
            bytes.append('?');
            ++i;
        } else {
            bytes.append(ByteDe(c.unicode()));
        }
    }
    return bytes;
}

QString CodecWindows1252::Decodificar(const QByteArray &bytes)
{
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar *destino = texto.data();
    for (const char b : bytes) {
        // Unsigned first, since a signed char would make bytes from 0x80 up negative and break the
        // range test and index.
        const auto u = static_cast<unsigned char>(b);
        *destino++ = (u >= 0x80 && u <= 0x9F) ? QChar(Tabla80a9F[u - 0x80]) : QChar(u);
    }
    return texto;
}
