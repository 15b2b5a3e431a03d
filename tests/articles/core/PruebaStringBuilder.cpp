/*
 * Checks the text, length and capacity of a string builder after each kind of edit, and the error
 * numbers of refused calls. Capacity is expected in whole chunks, 8192 characters unless the step
 * is changed, and a refused call must leave text, step and capacity as they were.
 */
#include "ErrorVB.h"
#include "cStringBuilder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns 0 when f raises nothing, so a call that wrongly succeeds shows up as 0 against the
// number expected.
int NumeroDeError(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ErrorVB &e) {
        return e.Number();
    }
    return 0;
}

// Room grows in whole chunks of blanks; sizes are reported in characters.
TEST(cStringBuilder, CapacidadCreceEnTrozosEnteros)
{
    cStringBuilder sb;
    sb.Append(QString());
    EXPECT_EQ(sb.Length(), 0);
    EXPECT_EQ(sb.Capacity(), 0);
    EXPECT_EQ(sb.ChunkSize(), 8192);
    sb.Append(QStringLiteral("abc"));
    EXPECT_EQ(sb.Capacity(), 8192);
    EXPECT_EQ(sb.Length(), 3);
    // 3 and 8190 characters make 8193, one more than a chunk, so a second one is needed and
    // HeapMinimize cannot give it back.
    sb.Append(QString(8190, QLatin1Char('x')));
    EXPECT_EQ(sb.Length(), 8193);
    EXPECT_EQ(sb.Capacity(), 16384);
    sb.HeapMinimize();
    EXPECT_EQ(sb.Capacity(), 16384);

    cStringBuilder grande;
    grande.Append(QString(20000, QLatin1Char('y')));
    EXPECT_EQ(grande.Capacity(), 24576);
    // Of 20000 characters 1000 stay, which fit in one chunk instead of three.
    grande.Remove(0, 19000);
    grande.HeapMinimize();
    EXPECT_EQ(grande.Capacity(), 8192);
    EXPECT_EQ(grande.toString(), QString(1000, QLatin1Char('y')));

    cStringBuilder insertado;
    insertado.Append(QStringLiteral("ab"));
    insertado.Insert(1, QString(20000, QLatin1Char('-')));
    EXPECT_EQ(insertado.Capacity(), 24576);
    EXPECT_EQ(insertado.toString(), QLatin1Char('a') + QString(20000, QLatin1Char('-')) + 'b');
}

TEST(cStringBuilder, InsertarQuitarBuscarYReemplazar)
{
    cStringBuilder sb;
    sb.Append(QStringLiteral("Hola"));
    sb.Insert(4, QStringLiteral(" mundo")); // at Length: an append
    sb.Insert(0, QStringLiteral("¡"));
    EXPECT_EQ(sb.toString(), QStringLiteral("¡Hola mundo"));
    sb.Remove(1, 5);
    EXPECT_EQ(sb.toString(), QStringLiteral("¡mundo"));
    // Find counts from 1 and answers 0 for no match, whereas Insert and Remove count from 0. In
    // ¡mundo the u is character 3, so a search starting at 4 misses it; a third argument of 1
    // ignores case.
    EXPECT_EQ(sb.Find(QStringLiteral("o")), sb.Length()); // last character
    EXPECT_EQ(sb.Find(QStringLiteral(" ")), 0); // only in the spare room
    EXPECT_EQ(sb.Find(QStringLiteral("MUN")), 0);
    EXPECT_EQ(sb.Find(QStringLiteral("MUN"), 0, 1), 2);
    EXPECT_EQ(sb.Find(QStringLiteral("u"), 4), 0);
    // Removing all the text keeps the chunk, while setting an empty text or calling Clear, further
    // down, brings the capacity to 0.
    sb.Remove(0, sb.Length());
    EXPECT_EQ(sb.toString(), QString());
    EXPECT_EQ(sb.Capacity(), 8192);

    sb.SetTheString(QStringLiteral("seis!!"));
    sb.SetTheString(QStringLiteral("do"));
    EXPECT_EQ(sb.toString(), QStringLiteral("do"));
    EXPECT_EQ(sb.Capacity(), 8192);
    sb.AppendNL(QStringLiteral("x"));
    EXPECT_EQ(sb.toString(), QStringLiteral("dox\r\n"));
    sb.SetTheString(QString());
    EXPECT_EQ(sb.Capacity(), 0);
    sb.SetChunkSize(4);
    sb.Append(QStringLiteral("12345"));
    EXPECT_EQ(sb.Capacity(), 8);
    sb.Clear();
    EXPECT_EQ(sb.Capacity(), 0);
}

// Positions outside the text raise error 9, a step below one character error 5; nothing
// changes.
TEST(cStringBuilder, ErroresDejanElTextoComoEstaba)
{
    cStringBuilder sb;
    sb.Append(QStringLiteral("abc"));
    EXPECT_EQ(NumeroDeError([&] { sb.Insert(4, QStringLiteral("x")); }), 9);
    EXPECT_EQ(NumeroDeError([&] { sb.Insert(-1, QStringLiteral("x")); }), 9);
    // Position 2 is inside the text, but two characters from there would end at 4, past the length
    // of 3.
    EXPECT_EQ(NumeroDeError([&] { sb.Remove(2, 2); }), 9);
    EXPECT_EQ(NumeroDeError([&] { sb.Remove(-1, 1); }), 9);
    EXPECT_EQ(NumeroDeError([&] { sb.Remove(1, -1); }), 9);
    EXPECT_EQ(NumeroDeError([&] { sb.SetChunkSize(0); }), 5);
    EXPECT_EQ(NumeroDeError([&] { sb.SetChunkSize(0x7fffffff); }), 6);
    EXPECT_EQ(sb.toString(), QStringLiteral("abc"));
    EXPECT_EQ(sb.ChunkSize(), 8192);
    EXPECT_EQ(sb.Capacity(), 8192);
}

} // namespace
