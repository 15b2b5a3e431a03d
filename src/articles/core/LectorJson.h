#pragma once

#include "JsonValor.h"

#include <QString>
#include <optional>

// The lenient JSON reader of the article screen: single-quoted strings, unquoted keys,
// comments, parentheses as blanks and missing commas are accepted; problems are written to
// JsonErrores() and whatever was built up to there is returned. Numbers are read with "."
// as the decimal point whatever the locale. Nesting deeper than MaximoAnidamiento levels is
// a value error of the enclosing container, so no input can exhaust the stack.
class LectorJson
{
public:
    static constexpr int MaximoAnidamiento = 512;
    // Excerpts of the text in a message, and the error text as a whole, are capped so that a
    // long or hostile answer cannot make the diagnostics grow without bound.
    static constexpr int LargoMaximoExtracto = 200;
    static constexpr int LargoMaximoErrores = 32768;

    // The root object or array; nothing when the first significant character is neither
    // "{" nor "[".
    std::optional<JsonValor> JsonParse(const QString &texto);
    const QString &JsonErrores() const { return errores_; }

private:
    JsonValor JsonParseObject();
    JsonValor JsonParseArray();
    JsonValor JsonParseValue();
    QString JsonParseString();
    JsonValor JsonParseNumber();
    bool JsonParseBoolean();
    JsonValor JsonParseNull();
    QString JsonParseKey();
    void JsonSaltarBlancos();

    bool Dentro() const { return pos_ >= 1 && pos_ <= texto_.size(); }
    QChar Car() const { return Dentro() ? texto_.at(pos_ - 1) : QChar(); }
    bool Sigue(QLatin1StringView palabra) const;
    QString Desde(int largo = -1) const; // characters from the position
    QString Ultimos20() const;
    void Error(const QString &linea);

    QString texto_;
    qsizetype pos_ = 1;
    int nivel_ = 0;
    QString errores_;
};

// One parse with a reader of its own; the error text goes to `errores` when given.
std::optional<JsonValor> JsonParse(const QString &texto, QString *errores = nullptr);
