/*
 * Tests the conversion between Windows-1252 bytes and QString in both directions. The first test
 * covers the round trip of all byte values, the second fixes the characters of the irregular range
 * one by one, and the third shows what becomes of characters that have no byte.
 */
#include "CodecWindows1252.h"

#include <gtest/gtest.h>

TEST(CodecWindows1252, CadaByteVuelveASiMismo)
{
    QByteArray todos;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        todos.append(static_cast<char>(b));
    const QString texto = CodecWindows1252::Decodificar(todos);
    // Stops here on a wrong length, since the loop below indexes 256 characters.
    ASSERT_EQ(texto.size(), 256);
    EXPECT_EQ(CodecWindows1252::Codificar(texto), todos);
    // Outside 0x80-0x9F each byte is the character of the same number.
    for (int b = 0; b < 256; ++b) {
        if (b < 0x80 || b > 0x9F) {
            EXPECT_EQ(texto.at(b).unicode(), b) << b;
        }
    }
}

TEST(CodecWindows1252, TablaDe80a9F)
{
    // The code page leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D unassigned. They map to the control
    // character of the same number, without which they could not come back as the same byte.
    const struct
    {
        unsigned char byte;
        char16_t caracter;
    } casos[] = {
        {0x80, u'€'},
        {0x81, 0x0081},
        {0x82, u'‚'},
        {0x83, u'ƒ'},
        {0x84, u'„'},
        {0x85, u'…'},
        {0x86, u'†'},
        {0x87, u'‡'},
        {0x88, u'ˆ'},
        {0x89, u'‰'},
        {0x8A, u'Š'},
        {0x8B, u'‹'},
        {0x8C, u'Œ'},
        {0x8D, 0x008D},
        {0x8E, u'Ž'},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x91, u'‘'},
        {0x92, u'’'},
        {0x93, u'“'},
        {0x94, u'”'},
        {0x95, u'•'},
        {0x96, u'–'},
        {0x97, u'—'},
        {0x98, u'˜'},
        {0x99, u'™'},
        {0x9A, u'š'},
        {0x9B, u'›'},
        {0x9C, u'œ'},
        {0x9D, 0x009D},
        {0x9E, u'ž'},
        {0x9F, u'Ÿ'},
        {0xA0, 0x00A0},
        {0xE9, u'é'},
        {0xF1, u'ñ'},
        {0xD1, u'Ñ'},
        {0xBF, u'¿'},
        {0xFF, u'ÿ'},
    };
    for (const auto &c : casos) {
        // Builds a one-byte array; the cast keeps the bit pattern where char is signed.
        const QByteArray byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(CodecWindows1252::Decodificar(byte), QString(QChar(c.caracter))) << c.byte;
        EXPECT_EQ(CodecWindows1252::Codificar(QString(QChar(c.caracter))), byte) << c.byte;
    }
}

TEST(CodecWindows1252, CaracteresSinByteDanSignoDePregunta)
{
    EXPECT_EQ(CodecWindows1252::Codificar(QStringLiteral("€")), QByteArray("\x80"));
    EXPECT_EQ(CodecWindows1252::Codificar(QStringLiteral("Año 2024: 10€")),
        QByteArray("A\xF1o 2024: 10\x80"));
    // U+0080 is not in the code page: its byte is the euro sign's.
    EXPECT_EQ(CodecWindows1252::Codificar(QString(QChar(0x0080))), QByteArray("?"));
    // There is no fallback to a similar letter: Ā becomes "?", not "A".
    EXPECT_EQ(CodecWindows1252::Codificar(QStringLiteral("aĀbЖc")), QByteArray("a?b?c"));
    // A character outside the BMP is one "?", not two.
    EXPECT_EQ(CodecWindows1252::Codificar(QStringLiteral("x😀y")), QByteArray("x?y"));
    // A lone surrogate too.
    EXPECT_EQ(CodecWindows1252::Codificar(QString(QChar(0xD800)) + u'z'), QByteArray("?z"));
    // Empty input gives empty output in both directions.
    EXPECT_TRUE(CodecWindows1252::Codificar(QString()).isEmpty());
    EXPECT_TRUE(CodecWindows1252::Decodificar(QByteArray()).isEmpty());
}
