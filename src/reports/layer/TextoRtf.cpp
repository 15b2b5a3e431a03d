#include "TextoRtf.h"

#include "CodecWindows1252.h"

#include <QStringList>
#include <vector>

namespace {

// A control word's parameter is written with the digits 0 to 9 only.
bool EsDigito(QChar c)
{
    // QChar::isDigit would also accept the digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The character of "\uN": N is a signed 16-bit number (a negative one stands for N + 65536);
// a number outside that range, or too long to read, is no character and gives U+FFFD.
QChar CaracterUnicode(const QString &numero)
{
    bool ok = false;
    const int codigo = numero.toInt(&ok);
    if (!ok || codigo < -32768 || codigo > 65535)
        return QChar::ReplacementCharacter;
    return QChar(static_cast<char16_t>(codigo < 0 ? codigo + 65536 : codigo));
}

} // namespace

// Looks only at the opening, after any leading blanks; an empty text gives false.
bool EsTextoRtf(const QString &texto)
{
    return texto.trimmed().startsWith(QLatin1String("{\\rtf"), Qt::CaseInsensitive);
}

QString RtfATexto(const QString &rtf)
{
    static const QStringList destinos = {QStringLiteral("fonttbl"), QStringLiteral("colortbl"),
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"),
        QStringLiteral("header"), QStringLiteral("footer"), QStringLiteral("object"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"), QStringLiteral("themedata"), QStringLiteral("datastore"),
        QStringLiteral("latentstyles")};
    QString salida;
    // The first entry stands for the text outside any group and is never popped, so back() is
    // valid even with more closing braces than opening ones.
    std::vector<bool> omitir{false};
    int saltarTras = 1; // \ucN: characters after \uN
    int pendientes = 0;
    qsizetype i = 0;
    const qsizetype n = rtf.size();
    auto escribir = [&](const QString &s) {
        if (omitir.back())
            return;
        if (pendientes > 0) {
            --pendientes;
            return;
        }
        salida += s;
    };
    while (i < n) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            // A group inside one that is left out is left out too.
            omitir.push_back(omitir.back());
            ++i;
        } else if (c == QLatin1Char('}')) {
            if (omitir.size() > 1)
                omitir.pop_back();
            ++i;
        } else if (c == QLatin1Char('\\')) {
            if (i + 1 >= n)
                break;
            const QChar s = rtf[i + 1];
            if (s == QLatin1Char('\\') || s == QLatin1Char('{') || s == QLatin1Char('}')) {
                escribir(QString(s));
                i += 2;
            } else if (s == QLatin1Char('*')) {
                // "\*" marks a destination that a reader may ignore; the rest of its group is
                // dropped.
                omitir.back() = true;
                i += 2;
            } else if (s == QLatin1Char('\'')) {
                bool ok = false;
                // Two hexadecimal digits give one Windows-1252 byte: "\'f1" is "ñ". Four
                // characters are passed over even if they are no number.
                const int byte = rtf.mid(i + 2, 2).toInt(&ok, 16);
                if (ok)
                    escribir(CodecWindows1252::Decodificar(QByteArray(1, char(byte))));
                i += 4;
            } else if (s == QLatin1Char('\n') || s == QLatin1Char('\r')) {
                escribir(QStringLiteral("\n"));
                i += 2;
            } else if (s.isLetter()) {
                qsizetype j = i + 1;
                while (j < n && rtf[j].isLetter())
                    ++j;
                const QString palabra = rtf.mid(i + 1, j - i - 1);
                qsizetype k = j;
                if (k < n && (rtf[k] == QLatin1Char('-') || EsDigito(rtf[k]))) {
                    ++k;
                    while (k < n && EsDigito(rtf[k]))
                        ++k;
                }
                const QString numero = rtf.mid(j, k - j);
                // One space after a control word only ends it and is not text: "\par Hola" gives a
                // line break and "Hola".
                if (k < n && rtf[k] == QLatin1Char(' '))
                    ++k;
                i = k;
                if (destinos.contains(palabra))
                    omitir.back() = true;
                else if (palabra == QLatin1String("par") || palabra == QLatin1String("line"))
                    escribir(QStringLiteral("\n"));
                else if (palabra == QLatin1String("tab"))
                    escribir(QStringLiteral("\t"));
                else if (palabra == QLatin1String("uc"))
                    saltarTras = numero.toInt();
                else if (palabra == QLatin1String("u")) {
                    escribir(QString(CaracterUnicode(numero)));
                    // Set after the character is written, or it would swallow that very character.
                    // Inside a left-out group it would stay pending and eat text after the group.
                    if (!omitir.back())
                        pendientes = saltarTras;
                }
            } else {
                i += 2;
            }
        } else {
            // Bare line breaks only lay out the RTF source; real ones come as "\par" or "\line".
            if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
                escribir(QString(c));
            ++i;
        }
    }
    // Drops the breaks left by closing paragraphs; those between lines stay.
    while (salida.endsWith(QLatin1Char('\n')))
        salida.chop(1);
    return salida;
}
