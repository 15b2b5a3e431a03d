#pragma once

#include "JsonValor.h"

#include <QString>

// A compact, unambiguous text of a read value, to compare with what a test expects: texts
// quoted with "\uXXXX" for controls, numbers in their plain form, <vacio> for the empty value.
inline QString Volcar(const JsonValor &v)
{
    const auto texto = [](const QString &t) {
        QString s = QStringLiteral("\"");
        for (const QChar c : t) {
            if (c.unicode() < 0x20 || c == QLatin1Char('"') || c == QLatin1Char('\\'))
                s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                s += c;
        }
        return s + QLatin1Char('"');
    };
    switch (v.tipo()) {
    case JsonValor::Tipo::Vacio:
        return QStringLiteral("<vacio>");
    case JsonValor::Tipo::Nulo:
        return QStringLiteral("null");
    case JsonValor::Tipo::Booleano:
        return v.ComoBooleano() ? QStringLiteral("true") : QStringLiteral("false");
    case JsonValor::Tipo::Numero:
        return v.ComoNumero().Texto();
    case JsonValor::Tipo::Texto:
        return texto(v.ComoTexto());
    case JsonValor::Tipo::Objeto: {
        QStringList partes;
        for (const QString &k : v.Claves())
            partes << texto(k) + QLatin1Char(':') + Volcar(v.Item(k));
        return QLatin1Char('{') + partes.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    case JsonValor::Tipo::Arreglo: {
        QStringList partes;
        for (int i = 1; i <= v.Count(); ++i)
            partes << Volcar(v.Item(i));
        return QLatin1Char('[') + partes.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    }
    return {};
}

inline QString Volcar(const std::optional<JsonValor> &v)
{
    return v ? Volcar(*v) : QStringLiteral("<nada>");
}
