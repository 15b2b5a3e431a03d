#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the texts the program calls ANSI (INI files, the
// registered-connections file). Every byte decodes to one character and encodes back to
// the same byte: 0x80-0x9F follow the code page, and its five undefined bytes (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) become the C1 controls of the same number, as Windows does.
class CodecWindows1252
{
public:
    // A character with no byte in the code page becomes "?" (one per character, also for
    // characters outside the Basic Multilingual Plane).
    static QByteArray Codificar(const QString &texto);
    static QString Decodificar(const QByteArray &bytes);
};
